// The print window: the printer's page at the printer's own resolution (one
// page pixel per device pixel) with the flattened picture on it as a layer
// that the user moves and resizes with a rubber band, placed at its own
// size, fitted or stretched to the page's 100-pixel margin, or at a size
// typed in centimetres or inches (converted by the printer's resolution, so
// that the size comes out on paper); "Tisk" prints the picture at the placed
// rectangle, over white.
#pragma once

#include "platform/g32/ImgView.h"
#include "platform/g32/Layers.h"
#include "platform/vcl/Forms.h"


class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;

class TLVXPrint : public vcl::TForm {
 public:
  explicit TLVXPrint(QWidget* parent = nullptr);

  g32::TImgView32* PrintView = nullptr;  // the page view
  QComboBox* MyPrinters = nullptr;       // "Tiskárna"
  QPushButton* Button3 = nullptr;        // "Nastavení"
  QSpinBox* UpDown3 = nullptr;           // "Kopie": the edit Edit1 with its up-down, 1..2000
  QRadioButton *Book = nullptr, *Album = nullptr;
  QRadioButton *Orig = nullptr, *Fit = nullptr, *Fill = nullptr, *Custom = nullptr;
  QDoubleSpinBox *ImageWidth = nullptr, *ImageHeight = nullptr;  // "Vlastní velikost"
  QComboBox* Mera = nullptr;      // "Cm", "Palce"
  QCheckBox* propos = nullptr;    // "Udržet poměr"
  QComboBox* ScaleCombo = nullptr;  // "Měřítko"
  QProgressBar* Prog = nullptr;
  QPushButton* Button1 = nullptr;  // "Tisk"
  QPushButton* Button2 = nullptr;  // "Zrušit"

  // The selected layer (the page layer) and the rubber band that frames it.
  g32::TPositionedLayer* Selection = nullptr;
  g32::TRubberbandLayer* RBLayer = nullptr;
  // The page layer: the first layer of the page view, if there is one.
  g32::TBitmapLayer* PageLayer() const;

  void FormActivate();
  void FormClose();
  void MyPrintersChange();
  void Button3Click();
  void BookClick();
  void AlbumClick();
  void OrigClick();
  void FitClick();
  void FillClick();
  void CustomClick();
  void ImageWidthChange();
  void ImageHeightChange();
  void MeraChange();
  void ScaleComboChange();
  void PrintViewMouseWheelUp();
  void PrintViewMouseWheelDown();
  void LayerMouseDown(g32::TCustomLayer* layer, g32::TMouseButton button, g32::TShiftState shift, int x, int y);
  void RBResizing(g32::TRubberbandLayer* sender, const g32::TFloatRect& oldLocation, g32::TFloatRect& newLocation,
                  g32::TDragState dragState, g32::TShiftState shift);
  void Button1Click();

  void SetPage32();
  void SetLayer();
  void SetSelection(g32::TPositionedLayer* layer);
  void TransMera();
  void CorrectSize();

 private:
  // Deselects, then removes every layer of the page view.
  void ClearPageLayers();
  // The picture the page layer shows (the main window's flattened picture).
  const g32::TBitmap32* Picture() const;
  // Width-to-height ratio of the picture (0 when it is empty).
  double PictureRatio() const;
  // Page pixels per centimetre or per inch, as "Mera" shows.
  double UnitFactor() const;
  void ShowZoom();
};

extern TLVXPrint* LVXPrint;
