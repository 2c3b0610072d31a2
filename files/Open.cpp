// Opening pictures and collage projects, the recent-file list, the start
// page's recent links and the save question.
//
// An open reads the whole file first, into memory of its own; only a file
// that was read replaces the document. A file that cannot be read (a broken
// picture, an unknown extension, a FIFO or device, a missing file) is
// reported with the reader's message and leaves the document, its name, the
// recent list and the history as they were.
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>

#include "app/MainWindow.h"
#include "files/FileCommands.h"
#include "files/FileDialogs.h"
#include "platform/g32/Filters.h"
#include "platform/imagepack/GifImage.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Picture.h"

namespace {

// The placeholder of an empty recent list.
const QString kNoRecentFile = QStringLiteral("Prázdné");
// The menu picture that marks the recent entry opened or added last.
constexpr int kRecentMark = 15;
constexpr int kMaxRecentFiles = 5;

bool RecentListEmpty(const vcl::TMenuItem& list) {
  return list.Count() == 1 && list.Items(0)->Caption() == kNoRecentFile;
}

void MarkRecentEntry(vcl::TMenuItem& list, vcl::TMenuItem* marked) {
  for (int i = 0; i < list.Count(); ++i) list.Items(i)->SetImageIndex(list.Items(i) == marked ? kRecentMark : -1);
}

// A start-page link opens its recent entry unless it shows no file.
void RecentLinkClick(TMainForm& f, const QLabel* link, int entry) {
  const QString text = link->text();
  if (text.isEmpty() || text == QString::fromUtf8(kEmptyLink) || text == kNoRecentFile || entry >= f.N14->Count()) return;
  f.RecentItemClick(f.N14->Items(entry));
}

}  // namespace

void TMainForm::ResetDocument() {
  SetSelection(nullptr);
  RBLayer = nullptr;
  Layers().Clear();
  ImgView->SetScale(1.0f);
}

void TMainForm::OpenImage(const QString& fileName, bool skip) {
  if (skip) return;
  // The registry's reader replaces the background only when it has read
  // the whole picture.
  vcl::LoadPictureFromFile(fileName, Background());
  ResetDocument();
}

bool TMainForm::OpenDialogFile(const QString& fileName) {
  const QString ext = files::DotExtension(fileName);
  const bool opened = files::RunReported([&] {
    if (ext == ".gif" || ext == ".GIF") {
      // Through the GIF picture class, as a class-library bitmap takes it:
      // opaque, the transparent colour black.
      imagepack::TGIFImage gif;
      gif.LoadFromFile(fileName);
      ResetDocument();
      gif.AssignTo(Background());
      g32::SetAlphaAll(Background(), 255);
    } else if (files::IsProjectName(fileName)) {
      LoadProject(fileName);
    } else {
      OpenImage(fileName, false);
    }
  });
  if (!opened) return false;
  pnlImage->setVisible(!Background().Empty());
  OpenPictureDialog1.FileName = fileName;
  SavePictureDialog1.FileName.clear();
  N3->SetEnabled(true);
  if (IsNewRecentFile(fileName)) AddToRecentList(fileName);
  StatusPanel0->setFixedWidth(std::max(0, statusBar()->width() - 400));
  SetStatusText(0, fileName);
  SetStatusText(1, QString::number(Background().Width()) + "x" + QString::number(Background().Height()));
  Start->hide();
  OpenedImage->Assign(Background());
  PreviewBackup->Delete();
  ClearHistory();
  return true;
}

bool TMainForm::OpenWithDialog() {
  TFileDialogState chosen = OpenPictureDialog1;
  if (!files::ExecuteOpenPictureDialog(chosen, this)) return false;
  OpenPictureDialog1.FilterIndex = chosen.FilterIndex;
  return OpenDialogFile(chosen.FileName);
}

void TMainForm::FitOpenedPicture() {
  const int clientWidth = ImgView->width() - 2 * ImgView->frameWidth();
  const int clientHeight = ImgView->height() - 2 * ImgView->frameWidth();
  if (Background().Width() > clientWidth - 20 || Background().Height() > clientHeight - 20) N35Click();
}

void TMainForm::mnFileOpenClick() {
  if (!Background().Empty() && !QuerySaveChanges()) return;
  if (OpenWithDialog()) {
    FitOpenedPicture();
    ModifiedFlag = CleanMark;
  }
  ImgView->Invalidate();
}

bool TMainForm::QuerySaveChanges() {
  if (ModifiedFlag != ModifiedMark) return true;
  const vcl::TModalResult r = vcl::ConfirmYesNoCancel("Save changes to the file?");
  if (r == vcl::mrYes) {
    // Going on only when the document was saved: a cancelled or failed
    // save keeps it modified.
    Save1Click();
    return ModifiedFlag != ModifiedMark;
  }
  return r == vcl::mrNo;
}

bool TMainForm::IsNewRecentFile(const QString& path) const {
  for (int i = 0; i < N14->Count(); ++i)
    if (N14->Items(i)->Caption() == path) return false;
  return true;
}

void TMainForm::AddToRecentList(const QString& path) {
  if (!RecentListEmpty(*N14)) {
    if (N14->Count() < kMaxRecentFiles)
      for (vcl::TMenuItem* spare : RecentExtraItems)
        if (N14->IndexOf(spare) < 0) {
          N14->Add(spare);
          break;
        }
    for (int i = N14->Count() - 1; i > 0; --i) N14->Items(i)->SetCaption(N14->Items(i - 1)->Caption());
  }
  N14->Items(0)->SetCaption(path);
  MarkRecentEntry(*N14, N14->Items(0));
}

void TMainForm::BindRecentItems() {
  for (int i = 0; i < N14->Count(); ++i) {
    vcl::TMenuItem* item = N14->Items(i);
    item->OnClick = [this, item] { Guard([this, item] { RecentItemClick(item); }); };
  }
}

void TMainForm::N14Click() { BindRecentItems(); }
void TMainForm::N15Click() { RecentItemClick(N15); }

void TMainForm::RecentItemClick(vcl::TMenuItem* item) {
  if (!item || RecentListEmpty(*N14)) return;
  if (!Background().Empty() && !QuerySaveChanges()) return;
  if (!OpenDialogFile(item->Caption())) return;
  MarkRecentEntry(*N14, item);
  ModifiedFlag = CleanMark;
  FitOpenedPicture();
}

void TMainForm::Lab1Click() { RecentLinkClick(*this, Lab1, 0); }
void TMainForm::Lab2Click() { RecentLinkClick(*this, Lab2, 1); }
void TMainForm::Lab3Click() { RecentLinkClick(*this, Lab3, 2); }
void TMainForm::Lab4Click() { RecentLinkClick(*this, Lab4, 3); }

bool TMainForm::IsPreviewableFile(const QString& fileName) {
  const QFileInfo info(fileName);
  // No such file, or a FIFO, device or folder: nothing to preview.
  if (!info.exists() || !info.isFile()) return false;
  const QString ext = files::DotExtension(fileName);
  return ext != ".lvx" && ext != ".lnk" && ext != ".tif" && ext != ".tiff";
}
