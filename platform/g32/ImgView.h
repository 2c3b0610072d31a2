// TImgView32: the document view. It shows its bitmap at a zoom factor with
// scroll bars, centred when smaller than the viewport, paints the layer
// collection over it and routes the mouse to the layers.
#pragma once

#include <functional>
#include <vector>

#include <QAbstractScrollArea>

#include "platform/g32/Bitmap32.h"
#include "platform/g32/Layers.h"

class QMenu;

namespace g32 {

enum TPaintStageKind { PST_CUSTOM, PST_CLEAR_BACKGND, PST_DRAW_BITMAP, PST_DRAW_LAYERS, PST_CONTROL_FRAME };

struct TPaintStage {
  TPaintStageKind Stage = PST_CUSTOM;
  unsigned Parameter = 0;
};

// How bitmap coordinates map onto the buffer being painted.
struct TViewMapping {
  double scaleX = 1, scaleY = 1;
  double offsetX = 0, offsetY = 0;
};

class TImgView32 : public QAbstractScrollArea {
 public:
  explicit TImgView32(QWidget* parent = nullptr);
  ~TImgView32() override;

  TBitmap32& Bitmap() { return bitmap_; }
  const TBitmap32& Bitmap() const { return bitmap_; }
  TLayerCollection& Layers() { return layers_; }
  const TLayerCollection& Layers() const { return layers_; }

  float Scale() const { return scale_; }
  // Any scale of 0.001 or more; reports a change.
  void SetScale(float s);

  std::vector<TPaintStage>& PaintStages() { return stages_; }
  // Background colour of the stock clearing stage.
  TColor32 Color = 0xFF808080;

  // The area inside the scroll bars, in control coordinates.
  TRect GetViewportRect() const;
  // Where the bitmap is drawn, in control coordinates.
  TFloatRect GetBitmapRect() const;
  TFloatPoint ControlToBitmapF(double x, double y) const;
  TPoint ControlToBitmap(TPoint p) const;
  TFloatPoint BitmapToControlF(double x, double y) const;
  TPoint BitmapToControl(TPoint p) const;
  // The current mapping (the screen's, or the one of a PaintTo in progress).
  const TViewMapping& Mapping() const { return mapping_; }

  // Renders all paint stages into dest with the bitmap filling destRect.
  void PaintTo(TBitmap32& dest, const TRect& destRect);

  // Reports a change of the document (OnChange runs at once) and repaints.
  void Changed();
  // Repaints everything (for instance after the editor background changed).
  void Invalidate();
  // Repaints the layers over the cached bitmap.
  void UpdateLayers();
  // Ends a mouse drag in progress.
  void ReleaseMouseCapture();
  void ScrollToCenter(int x, int y);

  // Events, named as the editor's handlers expect them.
  std::function<void()> OnChange;
  std::function<void(TImgView32*, TBitmap32& buffer, unsigned stageNum)> OnPaintStage;
  std::function<void(TMouseButton, TShiftState, int x, int y, TCustomLayer* layer)> OnMouseDown;
  std::function<void(TShiftState, int x, int y, TCustomLayer* layer)> OnMouseMove;
  std::function<void(TMouseButton, TShiftState, int x, int y, TCustomLayer* layer)> OnMouseUp;
  std::function<void(TShiftState, TPoint, bool& handled)> OnMouseWheelUp, OnMouseWheelDown;
  std::function<void(int& key, TShiftState)> OnKeyDown;
  std::function<void(TPoint, bool& handled)> OnContextPopup;
  std::function<void()> OnDblClick;
  // Shown on a right click after OnContextPopup, when set.
  QMenu* PopupMenu = nullptr;

  // Paints the viewport into the internal buffer now (what paintEvent
  // shows); used by the tests and the benchmarks.
  const TBitmap32& RenderBuffer();
  // Test support: dispatch mouse input as a user would.
  void SimulateMouseDown(TMouseButton b, TShiftState s, int x, int y);
  void SimulateMouseMove(TShiftState s, int x, int y);
  void SimulateMouseUp(TMouseButton b, TShiftState s, int x, int y);

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void wheelEvent(QWheelEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void contextMenuEvent(QContextMenuEvent*) override;

 private:
  void UpdateScrollBars();
  void UpdateMapping();
  void RenderStages(TBitmap32& buffer, const TRect& clip, bool useCache);
  void DrawBitmapStage(TBitmap32& buffer, const TRect& clip);
  void DrawLayersStage(TBitmap32& buffer, unsigned mask);
  void BitmapChanged();

  TBitmap32 bitmap_;
  TLayerCollection layers_;
  float scale_ = 1.0f;
  std::vector<TPaintStage> stages_;
  TViewMapping mapping_;
  TBitmap32 buffer_;
  TBitmap32 baseCache_;  // stages before the layers, for the screen mapping
  bool baseValid_ = false;
  bool inPaintTo_ = false;
  bool mouseCaptured_ = false;
};

// TImage32: a plain picture control, the bitmap shown centred and scaled
// to fit (proportional resize mode) on a black background.
class TImage32 : public QWidget {
 public:
  explicit TImage32(QWidget* parent = nullptr);
  TBitmap32& Bitmap() { return bitmap_; }
  std::function<void()> OnClick;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;

 private:
  TBitmap32 bitmap_;
};

// The shift state of Qt's modifiers and buttons.
TShiftState ShiftStateOf(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons);

}  // namespace g32
