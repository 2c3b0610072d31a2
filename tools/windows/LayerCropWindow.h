// The layer crop window: the selected picture layer shown darkened in its
// own view, with a bright crop window that the user moves and sizes freely;
// "ANO" keeps only the part under the window.
#pragma once

#include "platform/g32/ImgView.h"
#include "platform/g32/Layers.h"
#include "platform/vcl/Forms.h"

class QCheckBox;
class QPushButton;
namespace imagepack {
class TImageEnMView;
}

class TCropLa : public vcl::TForm {
 public:
  explicit TCropLa(QWidget* parent = nullptr);
  g32::TImgView32* Cropos = nullptr;  // the layer, darkened
  QPushButton* Button2 = nullptr;     // "ANO"
  QPushButton* Button4 = nullptr;     // "Zrušit"
  QCheckBox* CMSK = nullptr;          // never seen
  imagepack::TImageEnMView* DAVIS = nullptr;  // never seen
  // The dialog's own selection and rubber band, on Cropos's layers.
  g32::TPositionedLayer* Selection = nullptr;
  g32::TRubberbandLayer* RBLayer = nullptr;
  // The crop window, in the layer bitmap's pixels.
  g32::TPositionedLayer* CropWindow = nullptr;

  void FormActivate();
  void CreateCropRect();
  void SetSelection(g32::TPositionedLayer* layer);
  void LayerMouseDown(g32::TCustomLayer* layer, g32::TMouseButton button, g32::TShiftState shift, int x, int y);
  void RBResizing(g32::TRubberbandLayer* sender, const g32::TFloatRect& oldLocation, g32::TFloatRect& newLocation,
                  g32::TDragState dragState, g32::TShiftState shift) {}
  void PaintCropWindow(g32::TPositionedLayer* layer, g32::TBitmap32& buffer);
  void Button2Click();  // "ANO"
  void FormClose();
  void CMSKClick();
};

extern TCropLa* CropLa;
