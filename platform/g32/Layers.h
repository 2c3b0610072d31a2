// Layers: the ordered collection of things painted over the view's bitmap.
// TPositionedLayer is placed by a float rectangle in bitmap pixels,
// TBitmapLayer carries its own TBitmap32, TRubberbandLayer frames another
// layer and lets the user move and resize it.
#pragma once

#include <functional>
#include <vector>

#include "platform/g32/Bitmap32.h"
#include "platform/g32/Transforms.h"
#include "platform/g32/Types.h"

namespace g32 {

class TLayerCollection;
class TImgView32;

// Modifier keys and mouse buttons held, as flags.
enum : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64 };
using TShiftState = unsigned;
enum class TMouseButton { mbLeft, mbRight, mbMiddle };

using TLayerMouseEvent = std::function<void(class TCustomLayer*, TMouseButton, TShiftState, int, int)>;
using TLayerMouseMoveEvent = std::function<void(class TCustomLayer*, TShiftState, int, int)>;

class TCustomLayer {
 public:
  explicit TCustomLayer(TLayerCollection* owner);
  virtual ~TCustomLayer();
  TCustomLayer(const TCustomLayer&) = delete;
  TCustomLayer& operator=(const TCustomLayer&) = delete;

  TLayerCollection* LayerCollection() const { return collection_; }
  // A number no other layer of the run has: a layer made after another was
  // freed may get its address, never its serial.
  uint64_t Serial() const { return serial_; }
  int Index() const;
  void SetIndex(int index);
  void BringToFront();
  void SendToBack();

  int Tag = 0;
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  // Whether the layer takes mouse events.
  bool MouseEvents = false;

  TLayerMouseEvent OnMouseDown, OnMouseUp;
  TLayerMouseMoveEvent OnMouseMove;

  // Reports a change to the collection (and so to the view).
  void Changed();
  // Repaints without reporting a change of the document.
  void Update();

  // Painting and mouse handling, in control coordinates of the view.
  virtual void Paint(TBitmap32& buffer) {}
  virtual bool HitTest(int x, int y) const { return false; }
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  // Another layer of the collection is being removed.
  virtual void LayerRemoved(TCustomLayer* layer) {}

 private:
  friend class TLayerCollection;
  TLayerCollection* collection_;
  uint64_t serial_;
  bool visible_ = true;
};

class TPositionedLayer : public TCustomLayer {
 public:
  explicit TPositionedLayer(TLayerCollection* owner) : TCustomLayer(owner) {}
  const TFloatRect& Location() const { return location_; }
  virtual void SetLocation(const TFloatRect& r);
  // Follows the view's zoom and scrolling.
  bool Scaled = false;
  // Location in control coordinates of the view it is painted in.
  TFloatRect GetAdjustedLocation() const;
  // Paint handler of a layer without a bitmap.
  std::function<void(TPositionedLayer*, TBitmap32& buffer)> OnPaint;

  void Paint(TBitmap32& buffer) override;
  bool HitTest(int x, int y) const override;

 protected:
  TFloatRect location_;
};

class TBitmapLayer : public TPositionedLayer {
 public:
  explicit TBitmapLayer(TLayerCollection* owner);
  TBitmap32& Bitmap() { return bitmap_; }
  const TBitmap32& Bitmap() const { return bitmap_; }
  // Painted only inside the view's bitmap area.
  bool Cropped = false;
  void Paint(TBitmap32& buffer) override;

 private:
  TBitmap32 bitmap_;
};

// A picture turned about a point of its own: BitmapCenter (bitmap pixels,
// the middle when not set) is drawn at Position and the picture turned by
// Angle degrees, counter-clockwise on the screen. Position is in bitmap
// pixels of the view when Scaled, else in control pixels.
class TRotLayer : public TCustomLayer {
 public:
  explicit TRotLayer(TLayerCollection* owner);
  TBitmap32& Bitmap() { return bitmap_; }
  const TBitmap32& Bitmap() const { return bitmap_; }
  float Angle = 0;
  TFloatPoint Position{0, 0};
  bool Scaled = false;
  // The turning point inside the picture; the picture's middle when unset.
  void SetBitmapCenter(TFloatPoint p);
  TFloatPoint BitmapCenter() const;

  void Paint(TBitmap32& buffer) override;
  bool HitTest(int x, int y) const override;

 private:
  TAffineTransformation Transformation() const;
  TBitmap32 bitmap_;
  TFloatPoint centre_{0, 0};
  bool centreSet_ = false;
};

enum class TDragState { dsNone, dsMove, dsSizeL, dsSizeT, dsSizeR, dsSizeB, dsSizeTL, dsSizeTR, dsSizeBL, dsSizeBR };

class TRubberbandLayer : public TPositionedLayer {
 public:
  explicit TRubberbandLayer(TLayerCollection* owner);
  TPositionedLayer* ChildLayer() const { return child_; }
  void SetChildLayer(TPositionedLayer* child);
  void SetLocation(const TFloatRect& r) override;
  float MinWidth = 1, MinHeight = 1;
  int HandleSize = 3;
  // Runs before every resize step; it may change the new location.
  std::function<void(TRubberbandLayer*, const TFloatRect& oldLocation, TFloatRect& newLocation, TDragState,
                     TShiftState)>
      OnResizing;

  void Paint(TBitmap32& buffer) override;
  bool HitTest(int x, int y) const override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void LayerRemoved(TCustomLayer* layer) override;
  TDragState DragStateAt(int x, int y) const;
  TDragState CurrentDrag() const { return drag_; }

 private:
  TPositionedLayer* child_ = nullptr;
  TDragState drag_ = TDragState::dsNone;
  TFloatPoint dragStart_;  // bitmap coordinates of the press
  TFloatRect startLocation_;
};

// A view's rubber band following the selection. Detach: the band lets go
// of the layer it frames, hides and takes no mouse events. Attach: the band
// (made at the end of the collection when there is none, with a minimum size
// of 1 x 1, else moved to the end) frames the layer, shows and takes mouse
// events, with the resizing event given; returns the band.
void DetachRubberband(TRubberbandLayer& band);
TRubberbandLayer* AttachRubberband(TLayerCollection& layers, TRubberbandLayer* band, TPositionedLayer* layer,
                                   decltype(TRubberbandLayer::OnResizing) onResizing);

// The symmetric resize (Ctrl held during a rubber-band resize): the new
// location is centred on the old one's centre; the dragged edges (both of
// a corner) set the half width and half height, each at least minHalf.
void ResizeAboutCentre(const TFloatRect& oldLocation, TFloatRect& newLocation, TDragState drag, float minHalf);

class TLayerCollection {
 public:
  explicit TLayerCollection(TImgView32* owner = nullptr) : owner_(owner) {}
  ~TLayerCollection();
  TLayerCollection(const TLayerCollection&) = delete;
  TLayerCollection& operator=(const TLayerCollection&) = delete;

  int Count() const { return static_cast<int>(items_.size()); }
  TCustomLayer* Items(int i) const { return items_.at(static_cast<size_t>(i)); }
  TCustomLayer* operator[](int i) const { return Items(i); }
  int IndexOf(const TCustomLayer* layer) const;
  // Appends a new layer of type T (owned by the collection).
  template <typename T>
  T* Add() {
    return new T(this);
  }
  // Frees every layer.
  void Clear();
  void Delete(int index);
  TImgView32* Owner() const { return owner_; }

  // Mouse routing: the topmost visible layer taking mouse events under the
  // point gets the press and keeps the mouse until release.
  TCustomLayer* FindLayerAtPos(int x, int y) const;
  TCustomLayer* MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  TCustomLayer* MouseMove(TShiftState shift, int x, int y);
  TCustomLayer* MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  TCustomLayer* MouseListener() const { return listener_; }
  void ReleaseMouse() { listener_ = nullptr; }

  void Changed();
  void Update();
  std::function<void()> OnChange;

  const std::vector<TCustomLayer*>& All() const { return items_; }

 private:
  friend class TCustomLayer;
  void Insert(TCustomLayer* layer);
  void Remove(TCustomLayer* layer);
  void Move(TCustomLayer* layer, int index);
  TImgView32* owner_;
  std::vector<TCustomLayer*> items_;
  TCustomLayer* listener_ = nullptr;
  bool clearing_ = false;
};

}  // namespace g32
