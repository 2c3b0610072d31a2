/*
 * Bends a picture to a four-cornered outline, on a small copy while the user drags and on the
 * full-size one when Button2 is pressed. FormActivate fills PerspectiveSource and
 * PerspectivePreview and puts Corners on the edges of the preview, so it has to run before the
 * rest is of use. The mouse handlers move Corners and call DoTransform, which redraws the view's
 * bitmap, while PaintOutline draws the same Corners above it. Corners stay in preview pixels
 * throughout; Button2Click scales them up to source pixels for the final picture.
 */
#include "tools/windows/KeystoneWindow.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <cmath>

#include "platform/g32/Limits.h"
#include "platform/vcl/Dialogs.h"
#include "tools/windows/Controls.h"

using namespace g32;

TProGeomo* ProGeomo = nullptr;
TBitmap32 PerspectiveSource;
TBitmap32 PerspectivePreview;

namespace {

const char* const kFlatOutline = "Obrys nemá žádnou plochu, není co opravit.";
const char* const kTooLarge = "Opravený obrázek by byl příliš velký (%1 x %2 bodů).";

// The view's bitmap has this size too and is shown at scale 1, so the mouse handlers can compare
// positions with Corners directly.
constexpr int kViewWidth = 528, kViewHeight = 313;
// The preview leaves this much of the view free for dragging the corners.
constexpr int kPreviewMargin = 50;

// The cross product of b - a and c - a is zero when the points share a line: (0,0), (2,1), (4,2)
// give 2*2 - 1*4 = 0. Two equal points count as collinear as well. The factors are widened to 64
// bits before multiplying, so that far-off corners do not overflow the product.
bool Collinear(const TPoint& a, const TPoint& b, const TPoint& c) {
  return static_cast<int64_t>(b.X - a.X) * (c.Y - a.Y) - static_cast<int64_t>(b.Y - a.Y) * (c.X - a.X) == 0;
}

// Four corners of which three lie on one line have no projective map from
// a rectangle.
bool FlatOutline(const std::array<TPoint, 4>& p) {
  // These are the four ways to pick three corners out of four, so two corners dragged onto the
  // same spot are caught too.
  return Collinear(p[0], p[1], p[2]) || Collinear(p[0], p[1], p[3]) || Collinear(p[0], p[2], p[3]) ||
         Collinear(p[1], p[2], p[3]);
}

// Squares of 16 pixels, the top-left one grey.
void Checkerboard(TBitmap32& b) {
  for (int y = 0; y < b.Height(); ++y) {
    TColor32* row = b.ScanLine(y);
    const int by = (y >> 4) & 1;
    // Shifting by 4 gives the number of the square, and equal parity across and down means grey.
    // Pixel (20, 0) has parities 1 and 0 and is white; (20, 20) has 1 and 1 and is grey.
    for (int x = 0; x < b.Width(); ++x) row[x] = ((x >> 4) & 1) == by ? 0xFF7F7F7Fu : 0xFFFFFFFFu;
  }
  b.Changed();
}

// A line whose dashes run black, black, white, white; the counter moves by
// half a pattern entry per pixel, so each colour covers two pixels.
void StippledLine(TBitmap32& b, const TPoint& from, const TPoint& to, float& counter) {
  static const TColor32 pattern[4] = {clBlack32, clBlack32, clWhite32, clWhite32};
  const int dx = to.X - from.X, dy = to.Y - from.Y;
  // One step per pixel of the longer axis leaves no gaps. Equal end points give n = 0, so the
  // loop, and with it the division by n, is skipped. The end point itself is not painted; the next
  // side of the outline starts there.
  const int n = std::max(std::abs(dx), std::abs(dy));
  for (int i = 0; i < n; ++i) {
    const int x = from.X + rtl::Round(static_cast<long double>(dx) * i / n);
    const int y = from.Y + rtl::Round(static_cast<long double>(dy) * i / n);
    const int k = static_cast<int>(std::floor(counter));
    // The phase runs downwards from zero, so k can be negative, and % keeps the sign in C++.
    // Adding 4 brings it back into the table: a counter of -0.05 gives k = -1, then -1 + 4 = 3,
    // the last entry.
    b.SetPixelS(x, y, pattern[((k % 4) + 4) % 4]);
    counter += 0.5f;
  }
}

}  // namespace

TProGeomo::TProGeomo(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("ProGeomo");
  setWindowTitle("Геометрия: перемещайте углы слоя, удерживая кнопку мыши");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(545, 399);

  Dst = tools::PlainView(this, "Dst", QRect(8, 8, kViewWidth, kViewHeight));
  Dst->OnMouseDown = [this](TMouseButton b, TShiftState s, int x, int y, TCustomLayer*) {
    GuardedCall([&] { RubberLayerMouseDown(b, s, x, y); });
  };
  Dst->OnMouseMove = [this](TShiftState s, int x, int y, TCustomLayer*) {
    GuardedCall([&] { RubberLayerMouseMove(s, x, y); });
  };
  Dst->OnMouseUp = [this](TMouseButton b, TShiftState s, int x, int y, TCustomLayer*) {
    GuardedCall([&] { RubberLayerMouseUp(b, s, x, y); });
  };

  Label1 = tools::Caption(this, "Цвет фона", 8, 332);
  Panel1 = tools::Swatch(this, "Panel1", QRect(80, 328, 40, 22));
  SetPanel1Color(rtl::clWhite);
  SpeedButton1 = tools::Place<QToolButton>(this, "SpeedButton1", QRect(124, 328, 24, 22));
  SpeedButton1->setText("...");
  CheckBox1 = tools::Place<QCheckBox>(this, "CheckBox1", "Билинейная интерполяция", QRect(170, 330, 0, 0));
  CheckBox1->setChecked(true);
  Button4 = tools::Place<QPushButton>(this, "Button4", "Сброс", QRect(8, 364, 90, 26));
  Button2 = tools::Place<QPushButton>(this, "Button2", "ANO", QRect(352, 364, 90, 26));
  Button3 = tools::Place<QPushButton>(this, "Button3", "Zrušit", QRect(447, 364, 90, 26));

  tools::Connect(this, SpeedButton1, &QToolButton::clicked, &TProGeomo::SpeedButton1Click);
  tools::Connect(this, Button4, &QPushButton::clicked, &TProGeomo::Button4Click);
  tools::Connect(this, Button2, &QPushButton::clicked, &TProGeomo::Button2Click);
  BindModalResult(Button2, vcl::mrOk);
  BindModalResult(Button3, vcl::mrCancel);
  SetEscapeButton(Button3);
  OnActivate = [this] { GuardedCall([this] { FormActivate(); }); };
  tools::Connect(this, &idleTimer_, &QTimer::timeout, &TProGeomo::AppEventsIdle);
  // This only sets the interval; the timer starts in showEvent.
  idleTimer_.setInterval(30);
  // FormCreate comes last because it redraws, which needs the view and the state of CheckBox1.
  GuardedCall([this] { FormCreate(); });
}

void TProGeomo::SetPanel1Color(rtl::TColor c) {
  Panel1Color = c;
  tools::ShowSwatchColor(Panel1, c);
}

// A default step has the kind None, which DoTransform passes over, so filling the array with it
// empties the list.
void TProGeomo::ClearAffineSteps() { AffineSteps.fill(TAffineStep{}); }

// ---- Creation, activation, redrawing -----------------------------------------

void TProGeomo::FormCreate() {
  Outline = Dst->Layers().Add<TPositionedLayer>();
  // The outline is painted into the buffer and not into the view's bitmap, so it can move without
  // the picture being transformed again.
  Outline->OnPaint = [this](TPositionedLayer*, TBitmap32& buffer) { GuardedCall([&] { PaintOutline(buffer); }); };
  DragIndex = -1;
  Dst->Bitmap().SetSize(kViewWidth, kViewHeight);
  ClearAffineSteps();
  Transformation = &AffineTransformation;
  DoTransform();
}

// Each activation starts afresh from the current target, dropping any corners dragged before.
void TProGeomo::FormActivate() {
  if (TBitmapLayer* bl = MainForm->SelectedBitmapLayer()) {
    PerspectiveSource.Assign(bl->Bitmap());
    // A layer's surroundings become transparent whatever the swatch shows, so choosing a colour is
    // offered only for the background.
    SpeedButton1->setEnabled(false);
  } else {
    PerspectiveSource.Assign(MainForm->Background());
    SpeedButton1->setEnabled(true);
  }
  // The preview fits the view less the margin, keeping the source's ratio.
  int pw = 0, ph = 0;
  if (!PerspectiveSource.Empty()) {
    // The wider shape is limited by the view's width, the taller by its height. A 1000 x 500
    // source has ratio 2, above 528/313 (about 1.69), so pw = 528 - 50 = 478 and ph = 478 / 2 =
    // 239.
    const long double r = static_cast<long double>(PerspectiveSource.Width()) / PerspectiveSource.Height();
    if (r >= static_cast<long double>(kViewWidth) / kViewHeight) {
      pw = kViewWidth - kPreviewMargin;
      ph = rtl::Round(pw / r);
    } else {
      ph = kViewHeight - kPreviewMargin;
      pw = rtl::Round(ph * r);
    }
    // A very long, thin picture still gets a preview of one pixel across.
    pw = std::max(pw, 1);
    ph = std::max(ph, 1);
  }
  TBitmap32 preview(pw, ph);
  // An empty source leaves pw and ph at 0, and there is then nothing to draw.
  if (!preview.Empty()) preview.Draw(preview.BoundsRect(), PerspectiveSource.BoundsRect(), PerspectiveSource);
  PerspectivePreview = std::move(preview);
  Src.Assign(PerspectivePreview);
  // Mode and Transformation have to change together: DoTransform fills in the transformation that
  // Mode names but draws through the pointer.
  Mode = mdProjective;
  ClearAffineSteps();
  Transformation = &ProjectiveTransformation;
  // The corners come from the preview's size, so this must follow its replacement above.
  ResetCorners();
  DoTransform();
}

void TProGeomo::ResetCorners() {
  const int w = PerspectivePreview.Width(), h = PerspectivePreview.Height();
  // The corners sit on the last pixels, not past them: a 478 x 239 preview ends at (477, 238).
  // DoTransform uses the same width - 1 and height - 1 for its source rectangle, so a reset
  // outline shows the preview unchanged.
  Corners = {TPoint{0, 0}, TPoint{w - 1, 0}, TPoint{w - 1, h - 1}, TPoint{0, h - 1}};
}

void TProGeomo::DoTransform() {
  // Pending messages run first (mouse moves and the idle handler among
  // them); only the outermost redraw lets them run.
  if (!pumping_) {
    pumping_ = true;
    QCoreApplication::processEvents();
    pumping_ = false;
  }
  // Corners and the preview are read only after the pending messages have run, so mouse moves
  // handled there already count in this redraw.
  TBitmap32& preview = PerspectivePreview;
  const TFloatRect src{0, 0, static_cast<float>(preview.Width() - 1), static_cast<float>(preview.Height() - 1)};
  bool drawable = !preview.Empty();
  if (Mode == mdProjective) {
    ProjectiveTransformation.SrcRect = src;
    ProjectiveTransformation.X0 = static_cast<float>(Corners[0].X);
    ProjectiveTransformation.Y0 = static_cast<float>(Corners[0].Y);
    ProjectiveTransformation.X1 = static_cast<float>(Corners[1].X);
    ProjectiveTransformation.Y1 = static_cast<float>(Corners[1].Y);
    ProjectiveTransformation.X2 = static_cast<float>(Corners[2].X);
    ProjectiveTransformation.Y2 = static_cast<float>(Corners[2].Y);
    ProjectiveTransformation.X3 = static_cast<float>(Corners[3].X);
    ProjectiveTransformation.Y3 = static_cast<float>(Corners[3].Y);
    // While an outline is flat the view shows just the checkerboard; the picture returns as soon
    // as the corners span an area again.
    drawable = drawable && !FlatOutline(Corners);
  } else {
    AffineTransformation.Clear();
    AffineTransformation.SrcRect = src;
    // The steps are composed anew in array order, and the order matters: x = 1 moved by 10 and
    // then doubled is 22, doubled first and then moved it is 12.
    for (const TAffineStep& s : AffineSteps) switch (s.Kind) {
        case TAffineStepKind::Translate: AffineTransformation.Translate(s.A, s.B); break;
        case TAffineStepKind::Scale: AffineTransformation.Scale(s.A, s.B); break;
        case TAffineStepKind::Rotate: AffineTransformation.Rotate(s.A, s.B, s.C); break;
        case TAffineStepKind::Skew: AffineTransformation.Skew(s.A, s.B); break;
        case TAffineStepKind::None: break;
      }
  }
  TBitmap32& view = Dst->Bitmap();
  // The board covers the whole bitmap and so wipes the previous picture; it has to be drawn before
  // the transformed copy.
  Checkerboard(view);
  preview.StretchFilter = CheckBox1->isChecked() ? TStretchFilter::sfLinear : TStretchFilter::sfNearest;
  if (drawable) Transform(view, preview, *Transformation);
  Dst->Invalidate();
}

void TProGeomo::PaintOutline(TBitmap32& buffer) {
  const auto& p = Corners;
  // One counter runs through all four sides, so the dashes go round the corners without a break.
  // It is a copy, so repainting between two ticks draws the same dashes.
  float counter = StipplePhase;
  StippledLine(buffer, p[3], p[0], counter);
  StippledLine(buffer, p[0], p[1], counter);
  StippledLine(buffer, p[1], p[2], counter);
  StippledLine(buffer, p[2], p[3], counter);
  // The handles are drawn after the lines and cover their ends.
  for (const TPoint& c : p) {
    buffer.FillRectS(c.X - 2, c.Y - 2, c.X + 2, c.Y + 2, clWhite32);
    buffer.FrameRectS(c.X - 3, c.Y - 3, c.X + 3, c.Y + 3, clBlack32);
  }
}

void TProGeomo::AppEventsIdle() {
  // Lowering the phase makes the dashes travel in the drawing direction. A pixel is worth 0.5, so
  // a tick moves them a tenth of a pixel, and the four-entry pattern repeats after 80 ticks, about
  // 2.4 seconds at 30 ms.
  StipplePhase = rtl::F32(StipplePhase - 0.05L);
  Dst->UpdateLayers();
}

void TProGeomo::showEvent(QShowEvent* e) {
  vcl::TForm::showEvent(e);
  idleTimer_.start();
}

void TProGeomo::hideEvent(QHideEvent* e) {
  // A hidden window needs no moving dashes, so the timer runs only between showing and hiding.
  idleTimer_.stop();
  vcl::TForm::hideEvent(e);
}

// ---- Mouse ----------------------------------------------------------------------

void TProGeomo::RubberLayerMouseDown(TMouseButton, TShiftState, int x, int y) {
  // DragIndex stays -1 in the affine mode, so the moves that follow are ignored.
  if (Mode != mdProjective) return;
  // A press that hits no corner drags the whole outline, even when it lies outside it.
  DragIndex = 4;
  for (int i = 0; i < 4; ++i)
    if (std::abs(Corners[i].X - x) < 3 && std::abs(Corners[i].Y - y) < 3) {
      // A corner is hit within 2 pixels each way: for one at (0, 0) a press at (2, 2) counts and
      // one at (3, 0) does not. If corners overlap, the lowest index wins.
      DragIndex = i;
      break;
    }
  LastPoint = TPoint{x, y};
}

void TProGeomo::RubberLayerMouseMove(TShiftState, int x, int y) {
  if (DragIndex < 0) return;
  const int dx = x - LastPoint.X, dy = y - LastPoint.Y;
  // LastPoint is moved on before DoTransform, which may let another mouse move in; that nested
  // call would otherwise count this distance a second time.
  LastPoint = TPoint{x, y};
  for (int i = 0; i < 4; ++i)
    if (DragIndex == 4 || DragIndex == i) {
      Corners[i].X += dx;
      Corners[i].Y += dy;
    }
  DoTransform();
}

void TProGeomo::RubberLayerMouseUp(TMouseButton, TShiftState, int, int) { DragIndex = -1; }

// ---- Buttons ----------------------------------------------------------------------

void TProGeomo::Button4Click() {
  // Reset puts back the geometry only; the colour and the interpolation setting stay.
  ClearAffineSteps();
  ResetCorners();
  DoTransform();
}

void TProGeomo::SpeedButton1Click() {
  // The swatch keeps its colour unless Execute reports a choice.
  if (ColorDialog1.Execute(this)) SetPanel1Color(ColorDialog1.Color);
}

void TProGeomo::PageControl1Change() {
  Mode = mdProjective;
  Transformation = &ProjectiveTransformation;
  ResetCorners();
  DoTransform();
}

void TProGeomo::OpacityChange() { DoTransform(); }

void TProGeomo::Button2Click() {
  // This also keeps the division by the preview's width below from meeting a zero.
  if (PerspectiveSource.Empty() || PerspectivePreview.Empty()) return;
  // Source pixels per preview pixel: a source 1000 wide with a preview 478 wide gives about 2.09.
  // The same factor serves both directions.
  const long double k = static_cast<long double>(PerspectiveSource.Width()) / PerspectivePreview.Width();
  const auto& p = Corners;
  const int mx = std::min(p[0].X, p[3].X), my = std::min(p[0].Y, p[1].Y);
  // The result reaches from the leftmost left corner to the rightmost right one. With that factor,
  // corners from x = 10 to x = 249 span 239 preview pixels, which makes 500 pixels of output.
  const int ow = rtl::Round(std::fabs(static_cast<long double>(mx - std::max(p[1].X, p[2].X))) * k);
  const int oh = rtl::Round(std::fabs(static_cast<long double>(my - std::max(p[3].Y, p[2].Y))) * k);
  // Nothing is applied, and nothing recorded, for an outline without an
  // area or a result that no bitmap can hold.
  if (FlatOutline(p) || ow <= 0 || oh <= 0) {
    vcl::ShowMessage(kFlatOutline);
    return;
  }
  // The product is formed in 64 bits, since 50000 x 50000 would already overflow an int.
  if (static_cast<int64_t>(ow) * oh > kMaxBitmapPixels) {
    vcl::ShowMessage(QString(kTooLarge).arg(ow).arg(oh));
    return;
  }
  TBitmap32 output(ow, oh);
  TBitmapLayer* layer = MainForm->SelectedBitmapLayer();
  long double sx = 1, sy = 1;
  if (layer) {
    // The undo state is saved after the checks and before the target changes, so a refused outline
    // leaves the history alone.
    MainForm->SaveUndoGeometry();
    // A layer keeps transparent surroundings: the swatch's value, white,
    // taken as it is, is transparent white.
    SetPanel1Color(rtl::clWhite);
    output.Clear(static_cast<TColor32>(Panel1Color));
    const TFloatRect& loc = layer->Location();
    // The layer's display scale has to be measured while it still holds its old bitmap: 200 pixels
    // shown 100 wide give 0.5.
    sx = std::fabs(static_cast<long double>(loc.Right) - loc.Left) / layer->Bitmap().Width();
    sy = std::fabs(static_cast<long double>(loc.Bottom) - loc.Top) / layer->Bitmap().Height();
  } else {
    MainForm->SaveUndoCanvas();
    output.Clear(rtl::Color32(Panel1Color));
  }
  TProjectiveTransformation t;
  TBitmap32& source = PerspectiveSource;
  const int sw = source.Width(), sh = source.Height();
  t.SrcRect = TFloatRect{0, 0, static_cast<float>(sw), static_cast<float>(sh)};
  source.DrawMode = TDrawMode::dmBlend;
  // Transparent edge pixels give the corrected picture soft edges.
  for (int x = 0; x < sw; ++x) {
    // Only the alpha is cleared and the colour stays. The change hits the working copy, which the
    // next activation replaces, and not the target itself.
    source.SetPixel(x, 0, SetAlpha(source.Pixel(x, 0), 0));
    source.SetPixel(x, sh - 1, SetAlpha(source.Pixel(x, sh - 1), 0));
  }
  for (int y = 0; y < sh; ++y) {
    source.SetPixel(0, y, SetAlpha(source.Pixel(0, y), 0));
    source.SetPixel(sw - 1, y, SetAlpha(source.Pixel(sw - 1, y), 0));
  }
  source.StretchFilter = CheckBox1->isChecked() ? TStretchFilter::sfLinear : TStretchFilter::sfNearest;
  // Subtracting mx and my moves the outline to the output's origin before scaling: with mx = 10, a
  // corner at 249 lands at 500.
  t.X0 = rtl::F32((p[0].X - mx) * k);
  t.Y0 = rtl::F32((p[0].Y - my) * k);
  t.X1 = rtl::F32((p[1].X - mx) * k);
  t.Y1 = rtl::F32((p[1].Y - my) * k);
  t.X2 = rtl::F32((p[2].X - mx) * k);
  t.Y2 = rtl::F32((p[2].Y - my) * k);
  t.X3 = rtl::F32((p[3].X - mx) * k);
  t.Y3 = rtl::F32((p[3].Y - my) * k);
  Transform(output, source, t);
  output.DrawMode = TDrawMode::dmBlend;
  if (layer) {
    // The layer keeps its scale and its top-left corner.
    const TFloatRect loc = layer->Location();
    layer->Bitmap().Assign(output);
    // The new size is the output's size times the old scale: 500 pixels at 0.5 are shown 250 wide.
    layer->SetLocation(TFloatRect{loc.Left, loc.Top, rtl::F32(loc.Left + ow * sx), rtl::F32(loc.Top + oh * sy)});
    // Clearing the selection first makes the second call a real change, although the layer is the
    // same one.
    MainForm->SetSelection(nullptr);
    MainForm->SetSelection(layer);
  } else {
    AssignPicture(MainForm->Background(), output);
  }
}
