// Saving: Save by the document's name, Save As by the type chosen in the
// save dialog, and the quick conversions.
//
// The document is marked clean only once a file was written: a cancelled
// dialog, an options dialog closed without "Uložit", a declined overwrite
// or a write error leave it modified (and the save question then keeps the
// program from closing). Every writer builds the file in memory and renames
// a temporary file over the target only when it is complete.
#include <QFileInfo>

#include "app/MainWindow.h"
#include "files/FileCommands.h"
#include "files/FileDialogs.h"
#include "platform/imagepack/GifImage.h"
#include "platform/vcl/Dialogs.h"
#include "tools/windows/JpegQualityWindow.h"
#include "tools/windows/GifColoursWindow.h"

namespace {

// Without a picture there is nothing to write: the user is told, and no
// file is made.
bool NothingToSave(TMainForm& f) {
  if (!f.Background().Empty()) return false;
  vcl::ShowMessage("Dokument neobsahuje žádný obrázek, není co uložit.");
  return true;
}

// Save As's writers of the five picture types (the save dialog's type
// index 1..5); true when the file was written.
bool WritePicture(TMainForm& f, int type, const QString& target) {
  f.RenderFlatImage();
  bool written = false;
  switch (type) {
    case 1:
      written = files::RunReported([&] { imagepack::SaveBmp(target, *f.FlatImage, 32); });
      break;
    case 2:
      f.ImgView->Invalidate();
      Compress->FileName = target;
      written = Compress->ShowModal() == vcl::mrOk;
      break;
    case 3:
      GifType->FileName = target;
      written = GifType->ShowModal() == vcl::mrOk;
      break;
    case 4:
      written = files::RunReported([&] { imagepack::SavePng(target, *f.FlatImage); });
      break;
    default:
      written = files::RunReported([&] { imagepack::SaveTiff(target, *f.FlatImage); });
      break;
  }
  if (type <= 3) f.FlatImage.reset();
  return written;
}

}  // namespace

void TMainForm::Save1Click() {
  if (NothingToSave(*this)) return;
  if (OpenPictureDialog1.FileName.isEmpty() && SavePictureDialog1.FileName.isEmpty()) {
    N3Click();
    return;
  }
  const QString name = !OpenPictureDialog1.FileName.isEmpty() ? OpenPictureDialog1.FileName : SavePictureDialog1.FileName;
  const QString ext = files::DotExtension(name);
  std::function<void()> write;
  if (ext == ".bmp" || ext == ".BMP") {
    write = [&] { imagepack::SaveBmp(name, *FlatImage, 32); };
  } else if (files::IsProjectName(name)) {
    write = [&] { SaveProject(name); };
  } else if (ext == ".gif" || ext == ".GIF") {
    write = [&] {
      imagepack::TGIFImage gif;  // the GIF class chooses the colours itself
      gif.Assign(*FlatImage);
      gif.SaveToFile(name);
    };
  } else if (ext == ".jpg" || ext == ".jpeg" || ext == ".JPG" || ext == ".JPEG") {
    write = [&] { imagepack::SaveJpeg(name, *FlatImage, 100); };
  } else {
    // A name Save cannot write (another extension, or none): the user
    // chooses a type.
    N3Click();
    return;
  }
  if (files::IsProjectName(name)) SetSelection(nullptr);  // the project keeps the layers, not the flattened picture
  else RenderFlatImage();
  if (files::RunReported(write)) ModifiedFlag = CleanMark;
}

void TMainForm::N3Click() {
  if (NothingToSave(*this)) return;
  TFileDialogState chosen = SavePictureDialog1;
  if (!files::ExecuteSavePictureDialog(chosen, this)) return;
  SavePictureDialog1.FilterIndex = chosen.FilterIndex;
  const int type = std::clamp(chosen.FilterIndex, 1, 5);
  // A project is written under the name as typed, whatever the type; a
  // picture gets the type's extension, unless the name already ends in it.
  const bool project = files::IsProjectName(chosen.FileName);
  const QString ext = files::SaveTypeExtension(type);
  QString target = chosen.FileName;
  if (!project && !target.endsWith(ext, Qt::CaseInsensitive)) target += ext;
  if (QFileInfo::exists(target) &&
      vcl::ConfirmYesNo(QFileInfo(target).fileName() + " již existuje.\nChcete jej nahradit?") != vcl::mrYes)
    return;
  bool written = false;
  if (project) {
    // The project keeps the layers; the document keeps its name, so Save
    // writes the project again.
    SetSelection(nullptr);
    written = files::RunReported([&] { SaveProject(target); });
  } else {
    written = WritePicture(*this, type, target);
  }
  if (written) {
    OpenPictureDialog1.FileName.clear();
    SavePictureDialog1.FileName = target;
    ModifiedFlag = CleanMark;
    if (!project && type == 1 && IsNewRecentFile(target)) AddToRecentList(target);
  }
  SetStatusText(0, target);
  ImgView->Invalidate();
}

void TMainForm::BMP1Click(vcl::TMenuItem* sender) {
  if (NothingToSave(*this)) return;
  SavePictureDialog1.FilterIndex = sender->Parent()->IndexOf(sender) + 1;
  N3Click();
}
