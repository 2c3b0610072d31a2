// What the two mask dialogs (the layer mask TMaski and the glow fill
// TLSHAD) share: the gallery of the masks folder, the hidden folder group,
// the three buttons, and the copy of the target they keep while they
// preview (the main window's PreviewBackup).
#pragma once

#include <QString>

#include "platform/g32/Bitmap32.h"
#include "platform/imagepack/ThumbView.h"
#include "platform/vcl/Files.h"
#include "platform/vcl/Forms.h"

class QBoxLayout;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace maskdialog {

struct TControls {
  imagepack::TImageEnMView* View = nullptr;  // the masks, sorted, thumbnails of 65
  QCheckBox* Obrat = nullptr;                // invert the mask
  QGroupBox* GroupBox1 = nullptr;            // "Parametry masky", hidden
  QLineEdit* Edit1 = nullptr;                // its read-only folder field
  QPushButton* Button4 = nullptr;            // "Desky"
  QLineEdit* DirectoryEdit1 = nullptr;       // its folder picker
  QPushButton* Button3 = nullptr;            // "Prohlížení"
  QPushButton* Button1 = nullptr;            // "ANO", closes with OK
  QPushButton* Button2 = nullptr;            // "Zrušit", closes with Cancel
};

// Builds the gallery (filled from the program's folder + "/Masks" through
// lister, nothing chosen), the invert box and the hidden folder group into
// layout, and the three buttons with their handlers below them.
TControls Build(vcl::TForm& form, QBoxLayout* layout, vcl::TFileListBox& lister, std::function<void()> preview,
                std::function<void()> ok, std::function<void()> cancel);

// The file of the chosen mask, or empty when none is chosen.
QString ChosenFile(const imagepack::TImageEnMView& view);
// The chosen mask picture (as read by a live TDataPictures scope, if one
// holds it); false when none is chosen, and, after a message naming the
// file, when it cannot be read.
bool LoadChosen(const imagepack::TImageEnMView& view, g32::TBitmap32& picture);

// PreviewBackup := an exact copy of the target (the selected layer's
// bitmap, else the background image).
void TakeBackup();
// The target gets the copy back (when there is one), which is then emptied.
void RestoreAndDropBackup();

}  // namespace maskdialog
