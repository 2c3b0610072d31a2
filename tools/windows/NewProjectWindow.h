// The new project window: the canvas size in pixels, or in millimetres at a
// resolution in dots per inch, or one of the paper, photo and screen
// formats; it shows the page's proportion and the size in kilobytes. The
// size goes back to the main window through NewCanvasWidth and
// NewCanvasHeight.
#pragma once

#include <cstdint>

#include <QTimer>

#include "platform/vcl/Forms.h"

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The canvas size in pixels that the window last computed: 0 until the
// window is created, then 800 x 600.
extern int NewCanvasWidth;
extern int NewCanvasHeight;

// Pixels of a length of mm millimetres at dpi dots per inch, and back.
int MillimetresToPixels(int mm, int dpi);
int PixelsToMillimetres(int pixels, int dpi);
// The memory estimate of a canvas, in kilobytes (4 bytes a pixel).
int64_t CanvasKilobytes(int width, int height);

class TTemplates : public vcl::TForm {
 public:
  explicit TTemplates(QWidget* parent = nullptr);

  QComboBox* Shabl = nullptr;  // the formats
  // The width and height fields: each edit (Edit1, Edit2) with its up-down
  // (WI, HE) is one spin box, whose value is the up-down's position.
  QSpinBox* WI = nullptr;
  QSpinBox* HE = nullptr;
  QSpinBox*& Edit1 = WI;
  QSpinBox*& Edit2 = HE;
  QComboBox* CEP = nullptr;    // unit: points or millimetres
  QLabel* Label3 = nullptr;    // the unit's caption
  QSpinBox* Resol = nullptr;   // dots per inch (the edit Edit3 with its up-down)
  QSpinBox*& Edit3 = Resol;
  QRadioButton *Book = nullptr, *Alba = nullptr;  // portrait, landscape
  QLabel* Label7 = nullptr;    // kilobytes
  QFrame* Shape1 = nullptr;    // the grey area of the page preview
  QFrame* SP = nullptr;        // the page inside it
  QComboBox* Ratio = nullptr;  // hidden proportion list, read by nothing
  QTimer* Timer1 = nullptr;    // the delayed recomputation (50 ms)
  QPushButton* Button1 = nullptr;  // OK
  QPushButton* Button2 = nullptr;  // Cancel

  void FormCreate();
  void Perev();
  void ViewPage();
  void Timer1Timer();
  void ShablChange();
  void CEPChange();
  // The width or height edited, by typing or by the arrows.
  void Edit1Change();
  void Edit2Change();
  // The resolution edited (its field or its arrows).
  void Edit3Change();
  void BookClick();
  void AlbaClick();
  void FormActivate() {}
  void Button1Click() {}

  bool Millimetres() const;

 private:
  // The fields from a size in pixels, in the unit now selected.
  void ShowSize(int width, int height);
  void ShowKilobytes();
  // The orientation buttons follow the size (equal sides leave them).
  void ShowOrientation();
  // A size the window sets itself (a format, a turn of the page) stands as
  // it is: the fields show it in their unit, and it is not recomputed from
  // their rounded values.
  void KeepSize(int width, int height);
};

extern TTemplates* Templates;
