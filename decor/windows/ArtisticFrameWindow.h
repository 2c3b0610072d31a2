// The artistic frames: Framing builds a frame of edge tiles around the
// whole picture from the decoration tab's settings (the tile chosen in
// ARTOS, the width ArtDal, "Udržet poměr"), optionally with a shadow. The
// window itself is never shown.
#pragma once

#include <memory>

#include "decor/DecorShared.h"
#include "platform/g32/Bitmap32.h"
#include "platform/vcl/Forms.h"

namespace decor {
struct TChosenPictures;
}

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

class TSuper : public vcl::TForm {
 public:
  explicit TSuper(QWidget* parent = nullptr);
  std::unique_ptr<decor::TThumbBrowser> FView;  // "Super\"; Framing does not read it
  QLabel* Label1 = nullptr;
  QSpinBox* Dal = nullptr;  // with its edit Edit2: the frame width in percent
  QPushButton* Button3 = nullptr;  // "Prohlížení"
  QPushButton* Button4 = nullptr;  // "ANO"
  QPushButton* Button2 = nullptr;  // "Zrušit"
  QPushButton* Button1 = nullptr;  // the shadow settings
  QCheckBox* CheckBox1 = nullptr;  // hidden: linear stretching of the frame
  QCheckBox* FITA = nullptr;       // hidden: fit the view after a preview
  QCheckBox* SaveProp = nullptr;   // nothing reads it
  QLabel *Label2 = nullptr, *Label3 = nullptr;  // hidden notes

  void Framing();
  // The same with the tile its check found.
  void Framing(const decor::TChosenPictures& found);
  // Two methods nothing calls: the frame at the picture's own scale, and an
  // unfinished start that lays only the top band.
  void FramingNew();
  void UNIVERS();
  void FormCreate();
  void FormActivate();
  void FormClose();
  void Button3Click();
  void Button4Click();
  void Button2Click();
  void Button1Click();

 private:
  g32::TBitmap32 copy_;
};

extern TSuper* Super;
