// Helpers shared by the frame and border windows: the thumbnail browser of
// a data folder, the frame layer over the whole picture, and the backup
// through which the layer dialogs preview on their target.
#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "platform/g32/Bitmap32.h"
#include "platform/g32/Layers.h"
#include "platform/vcl/Files.h"
#include "platform/vcl/Forms.h"

class QBoxLayout;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpinBox;
class QVBoxLayout;
class QWidget;
class TMainForm;
namespace imagepack {
class TImageEnMView;
}

namespace decor {

// A thumbnail browser of one data folder: the picker, its hidden lister and
// the folder. It reads the folder when it is first needed (its window is
// shown) and keeps the thumbnails afterwards; nothing is chosen until the
// user clicks a thumbnail.
class TThumbBrowser {
 public:
  TThumbBrowser(QWidget* parent, QBoxLayout* layout, const QString& name, const QString& folder, int thumbSize);
  imagepack::TImageEnMView* View = nullptr;
  vcl::TFileListBox Lister;
  QString Folder;  // as the program writes it
  // Fills the browser unless it holds thumbnails already.
  void Fill();
  // The file behind the selected thumbnail, or empty.
  QString SelectedFile() const;
};

// A button of a frame window, added to the row: its handler runs inside the
// event guard, and a result other than mrNone then closes the window with it.
QPushButton* WindowButton(vcl::TForm& form, QBoxLayout* row, const QString& name, const QString& caption,
                          std::function<void()> onClick, vcl::TModalResult result = vcl::mrNone);

// A spin box (an up-down with its edit) of a range and a first value.
QSpinBox* NamedSpin(QWidget* parent, const QString& name, int lo, int hi, int value);
// A check box of a first state.
QCheckBox* NamedCheck(QWidget* parent, const QString& name, const QString& caption, bool checked);

// The top of the frame windows: the thumbnail browser of a data folder
// and, under it, a row that starts with a label and a spin box. Returns the
// window's layout; the row is left open for more controls.
QVBoxLayout* BrowserHeader(vcl::TForm& form, std::unique_ptr<TThumbBrowser>& browser, const QString& folder,
                           int thumbSize, QLabel*& label, const QString& caption, QSpinBox*& spin, int lo, int hi,
                           int value, QHBoxLayout*& row);

// Every layer is removed, the rubber band with them, and nothing is selected.
void RemoveAllLayers(TMainForm& m);
// The selection is cleared, a running drag ends and the layer at the index
// is selected again, so that the rubber band frames it where it now is.
void ReselectLayerAt(TMainForm& m, int index);
// A new picture layer on top with a copy of the bitmap, in the blend mode,
// stretched over the whole background image, with the document's mouse
// handling; it becomes the selection.
g32::TBitmapLayer* AddPictureLayer(TMainForm& m, const g32::TBitmap32& bitmap);
// A new picture layer on top holding the frame picture at its own size,
// opaque, in the blend mode, stretched (linear) over the whole background
// image, with the document's mouse handling; it becomes the selection.
g32::TBitmapLayer* AddFrameLayer(TMainForm& m, const g32::TBitmap32& frame);

// What a layer dialog works on: the selected picture layer's bitmap, or the
// background image when no picture layer is selected; kept when the dialog
// opens and put back before every preview and on "Zrušit".
class TTargetBackup {
 public:
  void Take(TMainForm& m);
  // The target gets the kept pixels back (a layer its location too, and it
  // is framed again by the rubber band).
  void Restore(TMainForm& m) const;
  bool OnLayer() const { return index_ >= 0; }
  int LayerIndex() const { return index_; }
  const g32::TBitmap32& Bitmap() const { return bitmap_; }
  const g32::TFloatRect& Location() const { return location_; }
  void Clear() { bitmap_.Delete(); }

 private:
  g32::TBitmap32 bitmap_;
  g32::TFloatRect location_;
  int index_ = -1;  // the layer's index, or -1 for the background image
};

// A layer dialog closed by its title bar keeps its last preview: the step
// its "ANO" records ("geom" for a layer, "effect" for the background image)
// is recorded from the backup, so that Undo brings the target back.
void RecordKeptPreview(TMainForm& m, const TTargetBackup& backup);

// The bitmap the layer dialogs change: the selected picture layer's, else
// the background image.
g32::TBitmap32& DialogTarget(TMainForm& m);

}  // namespace decor
