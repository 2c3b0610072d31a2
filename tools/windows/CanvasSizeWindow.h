// The canvas size window: a new canvas size with the picture's ratio kept,
// cut from the picture's middle or top-left corner, or grown with a fill
// colour around the picture; "Vizuálně" shows the picture and lets the user
// drag the rectangle to cut out. No command opens it.
#pragma once

#include "platform/g32/ImgView.h"
#include "platform/rtl/Rtl.h"
#include "platform/vcl/Forms.h"

class QCheckBox;
class QFrame;
class QPushButton;
class QSpinBox;

class THolst : public vcl::TForm {
 public:
  explicit THolst(QWidget* parent = nullptr);

  QSpinBox* Edit1 = nullptr;        // width, "bodů", 1..10000
  QSpinBox* Edit2 = nullptr;        // height, "bodů", 1..10000
  QCheckBox* CheckBox1 = nullptr;   // "Zaplnit prázdné oblasti"
  QFrame* Panel1 = nullptr;         // the fill colour
  rtl::TColor Panel1Color = rtl::clWhite;
  QCheckBox* CheckBox2 = nullptr;   // "Umístit/vyřezávat ze středu"
  QPushButton* Button3 = nullptr;   // "Vizuálně"
  QPushButton* Button4 = nullptr;   // "Použít oddělování"
  QPushButton* Button1 = nullptr;   // "ANO"
  QPushButton* Button2 = nullptr;   // "Zrušit"
  g32::TImgView32* Image1 = nullptr;  // the picture in the visual mode
  // The dragged rectangle, in preview pixels, and the taken-over source
  // rectangle in picture pixels (empty while none is taken over).
  g32::TRect DragRect{};
  g32::TRect SourceRect{};
  // Picture pixels per preview pixel.
  long double PreviewFactor = 1;

  void FormActivate();
  void Edit1Change();
  void Edit2Change();
  void Panel1Click();
  void Button3Click();
  void Button4Click();
  void Button1Click();
  void Image1MouseDown(int x, int y);
  void Image1MouseMove(g32::TShiftState shift, int x, int y);
  void PaintDragRect(g32::TBitmap32& buffer);
  // The fill colour of grown areas (opaque).
  g32::TColor32 FillColor() const;

 private:
  long double ratio_ = 0;
  g32::TPoint dragStart_{};
  bool dragging_ = false;
};

extern THolst* Holst;
