/*
 * Runs the open and save picture dialogs and adds a preview pane to them. Execute builds the
 * request from the caller's state and writes the answer back; a hook, when set, answers in place
 * of the user. In the pane, Show hands the newest path to a worker thread under a mutex, Run
 * decodes it with LoadPreviewPicture, and Arrived displays the result back on the window's thread.
 * Ticket numbers tie each result to its selection, so late ones can be told apart.
 */
#include "files/FileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/imagepack/Codecs.h"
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

// The preview pane: the picture scaled into the pane and its size. The
// file is read on a thread of its own, so that the dialog answers the keys
// while a large photo is decoded; a newer selection replaces one that
// waits, and a picture that comes after a newer selection is not shown.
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
  // The worker uses this object's members, so it must end before they do. Joining waits for a
  // decode already under way; results still queued for the pane are discarded by Qt along with it.
  ~TPicturePreview() override {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
  }
  void Show(const QString& path) {
    picture_->clear();
    size_->clear();
    // The ticket advances even for a folder or an unsupported file, so a picture still being
    // decoded for the earlier selection cannot appear in the cleared pane. Tickets start at 1,
    // which leaves 0 free for "nothing waits".
    const uint64_t ticket = ++newest_;
    if (!QFileInfo(path).isFile() || !TMainForm::IsPreviewableFile(path)) return;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      pending_ = path;
      pendingBox_ = picture_->size();
      pendingTicket_ = ticket;
    }
    wake_.notify_one();
    // The thread starts with the first previewable file, so a dialog without one never has it. The
    // request is stored before the start, and the wait checks for it first, so the earlier notify
    // need not be heard.
    if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
  }

 private:
  void Run() {
    for (;;) {
      QString path;
      QSize box;
      uint64_t ticket = 0;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        // The condition guards against spurious wake-ups and against a notify sent while a decode
        // was running.
        wake_.wait(lock, [this] { return stop_ || pendingTicket_ != 0; });
        if (stop_) return;
        path = std::move(pending_);
        box = pendingBox_;
        // Taking the ticket empties the slot. The lock is released before decoding, so Show can
        // store a newer path without waiting for the file.
        ticket = std::exchange(pendingTicket_, 0);
      }
      TPreviewPicture shown;
      bool read = true;
      try {
        shown = LoadPreviewPicture(path, box);
      } catch (...) {
        read = false;  // no reader for it, or a broken file: the pane stays empty
      }
      // Widgets may be touched only on the window's thread, so the result is queued there. The
      // picture travels as a QImage, and the QPixmap is made in Arrived.
      QMetaObject::invokeMethod(
          this, [this, ticket, read, shown] { Arrived(ticket, read, shown); }, Qt::QueuedConnection);
    }
  }
  void Arrived(uint64_t ticket, bool read, const TPreviewPicture& shown) {
    // Select A (ticket 1), then B (ticket 2) while A is decoding: A arrives with 1, newest_ is 2,
    // and A is dropped.
    if (ticket != newest_ || !read) return;
    picture_->setPixmap(QPixmap::fromImage(shown.Image));
    size_->setText(QString::number(shown.Size.width()) + " x " + QString::number(shown.Size.height()));
  }

  QLabel* picture_;
  QLabel* size_;
  uint64_t newest_ = 0;  // the selection shown last (the window's thread only)
  std::mutex mutex_;
  std::condition_variable wake_;
  QString pending_;
  QSize pendingBox_;
  uint64_t pendingTicket_ = 0;  // 0: nothing waits
  bool stop_ = false;
  std::thread worker_;
};

// A cancel leaves the state untouched. On the hook's path nothing is copied back from the request,
// since that would overwrite what the hook put into the state.
bool Execute(bool save, TFileDialogState& state, QWidget* parent) {
  vcl::FileDialogRequest request{state.Title, Filter(save ? SavePictureTypes() : OpenPictureTypes()),
                                 state.FilterIndex, state.FileName};
  request.Save = save;
  request.MinimumSize = QSize(860, 480);
  request.Extend = [](QFileDialog& dlg) {
    auto* preview = new TPicturePreview(&dlg);
    // The pane takes a new column at the right edge, spanning all existing rows.
    if (auto* grid = qobject_cast<QGridLayout*>(dlg.layout()))
      grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
    QObject::connect(&dlg, &QFileDialog::currentChanged, preview, [preview](const QString& p) { preview->Show(p); });
    // The file chosen when the dialog opens is previewed too.
    if (!dlg.selectedFiles().isEmpty()) preview->Show(dlg.selectedFiles().front());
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

// Runs on the preview's worker thread, so it keeps to images and local data and touches no widget.
// Errors leave as exceptions, which the caller handles.
TPreviewPicture LoadPreviewPicture(const QString& path, const QSize& box) {
  TPreviewPicture p;
  g32::TBitmap32 b;
  if (imagepack::FormatFromExtension(path) == imagepack::TPictureFormat::Jpeg && vcl::IsRegisteredPictureFile(path)) {
    // The JPEG reader may deliver a reduced bitmap, so the photo's real size comes through p.Size
    // and not from b.
    imagepack::LoadJpegScaled(path, box.width(), box.height(), b, &p.Size);
  } else {
    vcl::LoadPictureFromFile(path, b);
    p.Size = QSize(b.Width(), b.Height());
  }
  // This image can refer to b's own pixels, and b ends with the function; a result that still
  // shares them needs the deep copy below.
  const QImage whole = b.AsQImage();
  // The proportions are kept: 4000 x 3000 in a 160 x 160 box gives 160 x 120. Small pictures are
  // enlarged, so a 16 x 16 icon fills the box.
  const QImage scaled = whole.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  // (a picture already of the box's size comes back as the bitmap's own pixels)
  p.Image = scaled.constBits() == whole.constBits() ? scaled.copy() : scaled;
  return p;
}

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

// The index counts from 1 in the order of SavePictureTypes, so the two lists must change together:
// 2 gives ".jpg", while 0 or 6 gives an empty string.
QString SaveTypeExtension(int filterIndex) {
  static const char* const ext[] = {".bmp", ".jpg", ".gif", ".png", ".tif"};
  return filterIndex >= 1 && filterIndex <= 5 ? QString(ext[filterIndex - 1]) : QString();
}

bool ExecuteOpenPictureDialog(TFileDialogState& state, QWidget* parent) { return Execute(false, state, parent); }
bool ExecuteSavePictureDialog(TFileDialogState& state, QWidget* parent) { return Execute(true, state, parent); }

void SetOpenDialogHook(TFileDialogHook hook) { g_openHook = std::move(hook); }
void SetSaveDialogHook(TFileDialogHook hook) { g_saveHook = std::move(hook); }

}  // namespace files
