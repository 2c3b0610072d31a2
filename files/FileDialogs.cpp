#include "files/FileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Picture.h"

namespace files {

namespace {

TFileDialogHook g_openHook, g_saveHook;

// The types in the dialogs' '|'-separated form.
QString Filter(const std::vector<TFileType>& types) {
  QStringList parts;
  for (const TFileType& t : types) parts << t.Description << t.Masks;
  return parts.join('|');
}

// The preview pane: the picture scaled into the pane and its size.
class TPicturePreview : public QWidget {
 public:
  explicit TPicturePreview(QWidget* parent) : QWidget(parent) {
    auto* lay = new QVBoxLayout(this);
    picture_ = new QLabel(this);
    picture_->setFixedSize(160, 160);
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setFrameShape(QFrame::StyledPanel);
    size_ = new QLabel(this);
    size_->setAlignment(Qt::AlignCenter);
    lay->addWidget(picture_);
    lay->addWidget(size_);
    lay->addStretch();
  }
  void Show(const QString& path) {
    picture_->clear();
    size_->clear();
    if (!QFileInfo(path).isFile() || !TMainForm::IsPreviewableFile(path)) return;
    g32::TBitmap32 b;
    try {
      vcl::LoadPictureFromFile(path, b);
    } catch (const std::exception&) {
      return;  // no reader for it: the pane stays empty
    }
    const QImage img = b.ToQImage().scaled(picture_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    picture_->setPixmap(QPixmap::fromImage(img));
    size_->setText(QString::number(b.Width()) + " x " + QString::number(b.Height()));
  }

 private:
  QLabel* picture_;
  QLabel* size_;
};

bool Execute(bool save, TFileDialogState& state, QWidget* parent) {
  vcl::FileDialogRequest request{state.Title, Filter(save ? SavePictureTypes() : OpenPictureTypes()),
                                 state.FilterIndex, state.FileName};
  request.Save = save;
  request.MinimumSize = QSize(860, 480);
  request.Extend = [](QFileDialog& dlg) {
    auto* preview = new TPicturePreview(&dlg);
    if (auto* grid = qobject_cast<QGridLayout*>(dlg.layout()))
      grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
    QObject::connect(&dlg, &QFileDialog::currentChanged, preview, [preview](const QString& p) { preview->Show(p); });
  };
  // The hook answers on the state itself.
  if (const TFileDialogHook& hook = save ? g_saveHook : g_openHook) {
    request.Answer = [&] { return hook(state); };
    return vcl::ExecuteFileDialog(request, parent);
  }
  if (!vcl::ExecuteFileDialog(request, parent)) return false;
  state.FileName = request.FileName;
  state.FilterIndex = request.FilterIndex;
  return true;
}

}  // namespace

const std::vector<TFileType>& OpenPictureTypes() {
  static const std::vector<TFileType> types = {
      {"Všechny podporované formáty", "*.lvx;*.gif;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf;*png"},
      {"GIF obrázky (*.gif)", "*.gif"},
      {"JPEG obrazový formát (*.jpg)", "*.jpg;*.jpeg"},
      {"Bitmaps (*.bmp)", "*.bmp"},
      {"Icons (*.ico)", "*.ico"},
      {"Rozšířené metasoubory (*.emf)", "*.emf"},
      {"Metasoubory (*.wmf)", "*.wmf"},
      {"Foto koláže (*.lvx)", "*.lvx"},
      {"PNG obrázky", "*.png"},
  };
  return types;
}

const std::vector<TFileType>& SavePictureTypes() {
  static const std::vector<TFileType> types = {
      {"Bitmaps (*.bmp)", "*.bmp"},
      {"JPEG obrazové soubory (*.jpg)", "*.jpg"},
      {"CompuServe GIF obrázky (*.gif)", "*.gif"},
      {"PNG obrázky (*.png)", "*.png"},
      {"TIFF obrázky (*.tif)", "*.tif"},
  };
  return types;
}

QString SaveTypeExtension(int filterIndex) {
  static const char* const ext[] = {".bmp", ".jpg", ".gif", ".png", ".tif"};
  return filterIndex >= 1 && filterIndex <= 5 ? QString(ext[filterIndex - 1]) : QString();
}

bool ExecuteOpenPictureDialog(TFileDialogState& state, QWidget* parent) { return Execute(false, state, parent); }
bool ExecuteSavePictureDialog(TFileDialogState& state, QWidget* parent) { return Execute(true, state, parent); }

void SetOpenDialogHook(TFileDialogHook hook) { g_openHook = std::move(hook); }
void SetSaveDialogHook(TFileDialogHook hook) { g_saveHook = std::move(hook); }

}  // namespace files
