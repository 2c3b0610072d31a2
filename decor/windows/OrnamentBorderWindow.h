// The border window: a margin of ornament tiles or of one colour around the
// selected layer (or the picture), with a contour of its own colour next
// to the picture. The border itself is TMainForm::AddPatternBorder, which
// reads this window's settings.
#pragma once

#include "decor/DecorShared.h"
#include "platform/g32/Bitmap32.h"
#include "platform/vcl/Forms.h"

class QCheckBox;
class QListWidget;
class QPushButton;
class QSpinBox;
class QToolButton;
struct TColorDialogState;
namespace decor {
class TColorSwatch;
}

// The ornament tiles: "/Patterns/pat" + N + ".bmp", N = 1 .. 38.
constexpr int kOrnamentCount = 38;
QString OrnamentFile(int n);

class TSbor : public vcl::TForm {
 public:
  explicit TSbor(QWidget* parent = nullptr);
  ~TSbor() override;
  QSpinBox* Wd = nullptr;            // border width, 1..1000 (with its "Šířka" edit)
  decor::TColorSwatch* Panel3 = nullptr;  // border colour
  QToolButton* SpeedButton1 = nullptr;
  QCheckBox* CheckBox1 = nullptr;    // tile the margin with the chosen ornament
  QListWidget* ListView1 = nullptr;  // the 38 ornaments
  QSpinBox* Cont = nullptr;          // contour width, 0..Wd-1 (a value set above stays)
  decor::TColorSwatch* Panel1 = nullptr;  // contour colour
  QToolButton* SpeedButton2 = nullptr;
  QPushButton* Button3 = nullptr;    // "Náhled"
  QPushButton* Button1 = nullptr;    // "ANO"
  QPushButton* Button2 = nullptr;    // "Zrušit"
  TColorDialogState* ColorDialog1 = nullptr;

  void FormCreate();
  void FormActivate();
  void FormClose();
  void WdChange();
  void SpeedButton1Click();
  void SpeedButton2Click();
  void Button3Click();
  void Button1Click();
  void Button2Click();
  // The ornament chosen (1 .. 38; 1 when none is selected).
  int ChosenOrnament() const;

 private:
  void FollowBorderWidth();
  decor::TTargetBackup backup_;
};

extern TSbor* Sbor;
