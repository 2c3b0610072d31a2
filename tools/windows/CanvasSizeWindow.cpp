/*
 * Gives the picture a new canvas, either from typed sizes or from a rectangle dragged over a
 * preview. FormActivate measures the flattened picture and sets the ratio that ties the two size
 * fields together. Button3Click widens the window and draws the preview; the mouse handlers keep
 * DragRect in preview pixels, and Button4Click turns it into SourceRect in picture pixels.
 * Button1Click goes by SourceRect unless it is empty, else by the typed size. Changing a size by
 * hand empties SourceRect, so the last input decides.
 */
#include "tools/windows/CanvasSizeWindow.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>
#include <cmath>

#include "app/MainWindow.h"
#include "platform/g32/Resample.h"
#include "tools/windows/Controls.h"

using namespace g32;

using tools::Place;

THolst* Holst = nullptr;

namespace {
// The preview and Button4 start at x = 315, beyond the narrow width, so they come into view only
// at the wide one (315 + 285 = 600).
constexpr int kNarrowWidth = 300, kWideWidth = 610, kHeight = 240;
constexpr int kPreviewWidth = 285, kPreviewHeight = 184;

// A click on the colour panel opens the colour dialog.
class PanelClick : public QObject {
 public:
  PanelClick(QObject* parent, std::function<void()> f) : QObject(parent), f_(std::move(f)) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    // The filter only watches: the base class call returns false, so the panel still gets the
    // event.
    if (e->type() == QEvent::MouseButtonRelease) f_();
    return QObject::eventFilter(o, e);
  }

 private:
  std::function<void()> f_;
};
}  // namespace

THolst::THolst(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Holst");
  setWindowTitle("Velikost plátna");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(kNarrowWidth, kHeight);
  tools::Caption(this, "Šířka", 10, 16);
  Edit1 = tools::SpinField(this, "Edit1", 1, 10000, 1, QRect(70, 12, 90, 22));
  tools::Caption(this, "bodů", 168, 16);
  tools::Caption(this, "Výška", 10, 46);
  Edit2 = tools::SpinField(this, "Edit2", 1, 10000, 1, QRect(70, 42, 90, 22));
  tools::Caption(this, "bodů", 168, 46);
  CheckBox1 = Place<QCheckBox>(this, "CheckBox1", "Zaplnit prázdné oblasti", QRect(10, 80, 0, 0));
  CheckBox1->setChecked(true);
  Panel1 = tools::Swatch(this, "Panel1", QRect(220, 78, 40, 22));
  tools::ShowSwatchColor(Panel1, Panel1Color);
  // The filter is a child of the panel it watches and is destroyed with it.
  Panel1->installEventFilter(new PanelClick(Panel1, [this] { GuardedCall([this] { Panel1Click(); }); }));
  CheckBox2 = Place<QCheckBox>(this, "CheckBox2", "Umístit/vyřezávat ze středu", QRect(10, 110, 0, 0));
  CheckBox2->setChecked(true);
  Button3 = Place<QPushButton>(this, "Button3", "Vizuálně", QRect(10, 150, 130, 26));
  Button4 = Place<QPushButton>(this, "Button4", "Použít oddělování", QRect(315, 204, 160, 26));
  Button1 = Place<QPushButton>(this, "Button1", "ANO", QRect(110, 204, 85, 26));
  Button2 = Place<QPushButton>(this, "Button2", "Zrušit", QRect(203, 204, 85, 26));
  Image1 = tools::PlainView(this, "Image1", QRect(315, 12, kPreviewWidth, kPreviewHeight));
  // This layer serves only to draw the drag frame over the preview, so the preview bitmap itself
  // is never drawn on.
  auto* frame = Image1->Layers().Add<TPositionedLayer>();
  frame->OnPaint = [this](TPositionedLayer*, TBitmap32& b) { GuardedCall([&] { PaintDragRect(b); }); };
  Image1->OnMouseDown = [this](TMouseButton, TShiftState, int x, int y, TCustomLayer*) {
    GuardedCall([&] { Image1MouseDown(x, y); });
  };
  Image1->OnMouseMove = [this](TShiftState s, int x, int y, TCustomLayer*) {
    GuardedCall([&] { Image1MouseMove(s, x, y); });
  };
  Image1->OnMouseUp = [this](TMouseButton, TShiftState, int, int, TCustomLayer*) { dragging_ = false; };

  // Connected after the fields have their first values, so building the form runs no change
  // handler.
  tools::Connect(this, Edit1, &QSpinBox::valueChanged, &THolst::Edit1Change);
  tools::Connect(this, Edit2, &QSpinBox::valueChanged, &THolst::Edit2Change);
  tools::Connect(this, Button3, &QPushButton::clicked, &THolst::Button3Click);
  tools::Connect(this, Button4, &QPushButton::clicked, &THolst::Button4Click);
  tools::Connect(this, Button1, &QPushButton::clicked, &THolst::Button1Click);
  BindModalResult(Button1, vcl::mrOk);
  BindModalResult(Button2, vcl::mrCancel);
  OnActivate = [this] { GuardedCall([this] { FormActivate(); }); };
}

void THolst::FormActivate() {
  // Must come first: FlatImage is read just below and again by Button3Click.
  MainForm->RenderFlatImage();
  const TBitmap32& flat = *MainForm->FlatImage;
  // A ratio of 0 marks an empty picture and switches off the tie between the two fields.
  ratio_ = flat.Empty() ? 0 : static_cast<long double>(flat.Width()) / flat.Height();
  // With the signals blocked, each field takes the picture's own measure and not one computed from
  // the other. The fields' range still holds, so an empty picture shows 1 x 1.
  const QSignalBlocker b1(Edit1), b2(Edit2);
  Edit1->setValue(flat.Width());
  Edit2->setValue(flat.Height());
  SourceRect = TRect{};
  DragRect = TRect{};
  setFixedSize(kNarrowWidth, kHeight);
}

void THolst::Edit1Change() {
  SourceRect = TRect{};
  if (ratio_ <= 0) return;
  // Without the block the new height would run Edit2Change, which would compute the width back
  // from the rounded height: with a ratio of 4, a width of 101 gives a height of 25, and that
  // would change the width to 100.
  const QSignalBlocker block(Edit2);
  Edit2->setValue(rtl::Round(Edit1->value() / ratio_));
}

void THolst::Edit2Change() {
  SourceRect = TRect{};
  if (ratio_ <= 0) return;
  const QSignalBlocker block(Edit1);
  // The field's range limits the result: with a ratio of 4, a height of 3000 gives 10000, not
  // 12000.
  Edit1->setValue(rtl::Round(Edit2->value() * ratio_));
}

void THolst::Panel1Click() {
  TColorDialogState dialog;
  dialog.Color = Panel1Color;
  if (!dialog.Execute(this)) return;
  Panel1Color = dialog.Color;
  tools::ShowSwatchColor(Panel1, Panel1Color);
}

// With the box unchecked, empty areas become white; they are not left transparent.
TColor32 THolst::FillColor() const { return CheckBox1->isChecked() ? rtl::Color32(Panel1Color) : clWhite32; }

void THolst::Button3Click() {
  setFixedSize(kWideWidth, kHeight);
  const TBitmap32& flat = *MainForm->FlatImage;
  TBitmap32& preview = Image1->Bitmap();
  preview.SetSize(kPreviewWidth, kPreviewHeight);
  preview.Clear(clBlack32);
  if (flat.Empty()) return;
  // The smaller scale lets the whole picture fit: 1140 x 368 gives min(0.25, 0.5) = 0.25, so it is
  // drawn as 285 x 92 and PreviewFactor is 4. A picture smaller than the view is enlarged, with a
  // factor below 1.
  const long double s = std::min(static_cast<long double>(kPreviewWidth) / flat.Width(),
                                 static_cast<long double>(kPreviewHeight) / flat.Height());
  PreviewFactor = 1 / s;
  // Keeps very thin pictures visible: 1 x 1000 is scaled by 0.184, and its width would round to 0.
  const int w = std::max(1, rtl::Round(flat.Width() * s)), h = std::max(1, rtl::Round(flat.Height() * s));
  StretchTransfer(preview, TRect{0, 0, w, h}, preview.BoundsRect(), flat, flat.BoundsRect(), TStretchFilter::sfLinear,
                  TDrawMode::dmOpaque, 255);
  preview.Changed();
}

void THolst::Image1MouseDown(int x, int y) {
  dragging_ = true;
  dragStart_ = TPoint{x, y};
  // Starts empty, so a click without a drag draws no frame and Button4Click ignores it.
  DragRect = TRect{x, y, x, y};
  Image1->UpdateLayers();
}

void THolst::Image1MouseMove(TShiftState, int x, int y) {
  if (!dragging_) return;
  // Sorted, so the drag may go in any direction: from (50, 40) to (20, 60) gives left 20, top 40,
  // right 50, bottom 60.
  DragRect = TRect{std::min(dragStart_.X, x), std::min(dragStart_.Y, y), std::max(dragStart_.X, x),
                   std::max(dragStart_.Y, y)};
  Image1->UpdateLayers();
}

void THolst::PaintDragRect(TBitmap32& buffer) {
  const TRect& r = DragRect;
  if (r.IsEmpty()) return;
  // A dotted frame: every other pixel black.
  for (int x = r.Left; x < r.Right; ++x)
    if (x % 2 == 0) {
      // Right and Bottom lie just outside the rectangle, hence the - 1 for the far edges. The dots
      // go by the buffer's coordinates and not by the distance from the corner, so they stay in
      // place while the frame is dragged larger.
      buffer.SetPixelS(x, r.Top, clBlack32);
      buffer.SetPixelS(x, r.Bottom - 1, clBlack32);
    }
  for (int y = r.Top; y < r.Bottom; ++y)
    if (y % 2 == 0) {
      buffer.SetPixelS(r.Left, y, clBlack32);
      buffer.SetPixelS(r.Right - 1, y, clBlack32);
    }
}

void THolst::Button4Click() {
  if (DragRect.IsEmpty()) return;
  const long double f = PreviewFactor;
  // With a factor of 4, a drag of 10, 5, 60, 45 becomes 40, 20, 240, 180 in the picture.
  SourceRect = TRect{rtl::Round(DragRect.Left * f), rtl::Round(DragRect.Top * f), rtl::Round(DragRect.Right * f),
                     rtl::Round(DragRect.Bottom * f)};
  // The block is essential: the change handlers of both fields would empty the SourceRect just
  // set. The fields only show the size here, as Button1Click takes it from SourceRect.
  const QSignalBlocker b1(Edit1), b2(Edit2);
  Edit1->setValue(rtl::Round(DragRect.Width() * f));
  Edit2->setValue(rtl::Round(DragRect.Height() * f));
}

void THolst::Button1Click() {
  // Stored before anything below changes the picture.
  MainForm->SaveUndoCanvas();
  TBitmap32& picture = MainForm->Background();
  const int W = picture.Width(), H = picture.Height();
  TBitmap32 result;
  if (!SourceRect.IsEmpty()) {
    // The rectangle dragged in the preview, exactly.
    result.SetSize(SourceRect.Width(), SourceRect.Height());
    result.Clear(FillColor());
    // The negative offset brings the rectangle's corner to (0, 0): for one starting at (40, 20)
    // the picture is placed at (-40, -20). Where the rectangle reaches past the picture, the fill
    // colour stays.
    BlockTransfer(result, -SourceRect.Left, -SourceRect.Top, picture, picture.BoundsRect(), TDrawMode::dmOpaque, 255);
  } else {
    const int nw = Edit1->value(), nh = Edit2->value();
    if ((nw == W && nh == H) || nw == W) return;
    const bool centre = CheckBox2->isChecked();
    result.SetSize(nw, nh);
    result.Clear(FillColor());
    // The width alone chooses between cutting and growing, as the height follows it through the
    // ratio.
    if (nw < W) {
      // Cut: the middle or the top-left part.
      const int ox = centre ? rtl::Round(std::abs(W - nw) / 2.0L) : 0;
      const int oy = centre ? rtl::Round(std::abs(H - nh) / 2.0L) : 0;
      // From 400 x 200 to 200 x 100, centred, ox is 100 and oy is 50, so the middle of the picture
      // remains. Not centred, both are 0 and the top-left part remains.
      BlockTransfer(result, -ox, -oy, picture, picture.BoundsRect(), TDrawMode::dmOpaque, 255);
    } else {
      // Grow: the picture on a canvas of the fill colour.
      const int ox = centre ? rtl::Round((nw - W) / 2.0L) : 0;
      const int oy = centre ? rtl::Round((nh - H) / 2.0L) : 0;
      // From 200 x 100 to 400 x 200, centred, the picture is placed at (100, 50) with fill on all
      // sides; otherwise the fill lies to the right and below.
      BlockTransfer(result, ox, oy, picture, picture.BoundsRect(), TDrawMode::dmOpaque, 255);
    }
  }
  // The picture is the source of the transfers above, so the new canvas is built apart and
  // replaces it only here.
  picture.CopyPixels(result);
  picture.Changed();
}
