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

// Qt's form: "description (mask mask)"; a description that already ends in
// its own masks is taken as it is.
QString QtFilter(const TFileType& t) {
  const QString masks = QString(t.Masks).replace(';', ' ');
  if (t.Description.endsWith("(" + masks + ")")) return t.Description;
  return t.Description + " (" + masks + ")";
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
  const vcl::TSystemDialogScope scope;
  if (const TFileDialogHook& hook = save ? g_saveHook : g_openHook) return hook(state);
  const std::vector<TFileType>& types = save ? SavePictureTypes() : OpenPictureTypes();
  QStringList filters;
  for (const TFileType& t : types) filters << QtFilter(t);
  QFileDialog dlg(parent, state.Title);
  dlg.setOption(QFileDialog::DontUseNativeDialog);
  dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (save) dlg.setOption(QFileDialog::DontConfirmOverwrite);
  dlg.setNameFilters(filters);
  dlg.selectNameFilter(filters.value(std::clamp(state.FilterIndex, 1, static_cast<int>(filters.size())) - 1));
  if (!state.FileName.isEmpty()) dlg.selectFile(state.FileName);
  auto* preview = new TPicturePreview(&dlg);
  if (auto* grid = qobject_cast<QGridLayout*>(dlg.layout()))
    grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
  QObject::connect(&dlg, &QFileDialog::currentChanged, preview, [preview](const QString& p) { preview->Show(p); });
  vcl::FitFileDialog(dlg, QSize(860, 480));
  const bool ok = dlg.exec() == QDialog::Accepted;
  if (!ok || dlg.selectedFiles().isEmpty() || dlg.selectedFiles().front().isEmpty()) return false;
  state.FileName = dlg.selectedFiles().front();
  state.FilterIndex = static_cast<int>(filters.indexOf(dlg.selectedNameFilter())) + 1;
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
