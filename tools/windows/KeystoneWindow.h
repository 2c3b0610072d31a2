// The perspective correction window: a reduced copy of the target (the
// selected picture layer, else the background image) on a checkerboard with
// a four-cornered outline whose corners, or the whole outline, the user
// drags; the copy is redrawn through the projective transformation that
// takes its corners to the outline's, and "ANO" applies the same
// transformation to the full-size target.
#pragma once

#include <array>

#include <QTimer>

#include "app/MainWindow.h"
#include "platform/g32/Bitmap32.h"
#include "platform/g32/ImgView.h"
#include "platform/g32/Transforms.h"
#include "platform/rtl/Rtl.h"
#include "platform/vcl/Forms.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

// A full-size copy of the target and that copy scaled to fit the view, both
// made anew at every activation.
extern g32::TBitmap32 PerspectiveSource;
extern g32::TBitmap32 PerspectivePreview;

class TProGeomo : public vcl::TForm {
 public:
  explicit TProGeomo(QWidget* parent = nullptr);

  // The working view (528 x 313, top-left aligned, scale 1): its bitmap is
  // the checkerboard with the transformed copy, its one layer the outline.
  g32::TImgView32* Dst = nullptr;
  g32::TPositionedLayer* Outline = nullptr;
  QLabel* Label1 = nullptr;        // background colour
  QFrame* Panel1 = nullptr;        // the colour swatch
  QToolButton* SpeedButton1 = nullptr;
  QCheckBox* CheckBox1 = nullptr;  // bilinear interpolation
  QPushButton* Button4 = nullptr;  // reset
  QPushButton* Button2 = nullptr;  // "ANO"
  QPushButton* Button3 = nullptr;  // "Zrušit"
  g32::TBitmap32 Src;              // the hidden copy of the preview
  rtl::TColor Panel1Color = rtl::clWhite;
  void SetPanel1Color(rtl::TColor c);
  TColorDialogState ColorDialog1;  // the swatch's colour dialog

  // Dialog state.
  enum TMode { mdAffine = 0, mdProjective = 1 };
  TMode Mode = mdAffine;
  std::array<g32::TPoint, 4> Corners{};  // P0 top-left, P1 top-right, P2 bottom-right, P3 bottom-left
  int DragIndex = -1;                    // -1 none, 0..3 a corner, 4 the whole outline
  g32::TPoint LastPoint{};
  float StipplePhase = 0;
  g32::TAffineTransformation AffineTransformation;
  g32::TProjectiveTransformation ProjectiveTransformation;
  g32::TTransformation* Transformation = nullptr;  // the one in use
  // The affine steps, composed into the affine transformation in order.
  enum class TAffineStepKind { None, Translate, Scale, Rotate, Skew };
  struct TAffineStep {
    TAffineStepKind Kind = TAffineStepKind::None;
    double A = 0, B = 0, C = 0;  // dx, dy / sx, sy / cx, cy, angle / fx, fy
  };
  std::array<TAffineStep, 8> AffineSteps{};
  void ClearAffineSteps();

  void FormCreate();
  void FormActivate();
  void RubberLayerMouseDown(g32::TMouseButton button, g32::TShiftState shift, int x, int y);
  void RubberLayerMouseMove(g32::TShiftState shift, int x, int y);
  void RubberLayerMouseUp(g32::TMouseButton button, g32::TShiftState shift, int x, int y);
  void AppEventsIdle();
  void Button4Click();
  void Button2Click();
  void SpeedButton1Click();
  void PageControl1Change();
  void OpacityChange();
  // Paints the outline and its corner handles into the view's buffer.
  void PaintOutline(g32::TBitmap32& buffer);
  // Redraws the transformed preview (after letting pending messages run).
  void DoTransform();

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  void ResetCorners();
  QTimer idleTimer_;
  bool pumping_ = false;
};

extern TProGeomo* ProGeomo;
