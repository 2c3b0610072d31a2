/*
 * Changes the canvas size of the picture, cutting or padding it without scaling its pixels. On
 * activation the flattened image fills the two size fields and gives the ratio that ties them.
 * Button3 opens a preview, a drag there sets DragRect, Button4 turns that into SourceRect in
 * picture pixels, and Button1 applies SourceRect or, when it is empty, the fields. A change in a
 * field clears SourceRect, so code that fills the fields itself must block their signals first.
 */
#include "tools/Holst_rasm.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>
#include <cmath>

#include "app/MainUnit.h"
#include "platform/g32/Resample.h"

using namespace g32;

THolst* Holst = nullptr;

namespace {
// Image1 and Button4 start at x = 315, outside the narrow window, and come into view at the wide
// size: 315 + 285 = 600 fits in 610.
constexpr int kNarrowWidth = 300, kWideWidth = 610, kHeight = 240;
constexpr int kPreviewWidth = 285, kPreviewHeight = 184;

// A click on the colour panel opens the colour dialog.
class PanelClick : public QObject {
 public:
  PanelClick(QObject* parent, std::function<void()> f) : QObject(parent), f_(std::move(f)) {}
  // Reacts to the release of any mouse button and passes the event on, so the panel still gets it.
  bool eventFilter(QObject* o, QEvent* e) override {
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
  auto field = [this](const char* name, int y) {
    auto* f = new QSpinBox(this);
    f->setObjectName(name);
    f->setRange(1, 10000);
    f->setGeometry(70, y, 90, 22);
    (new QLabel("bodů", this))->move(168, y + 4);
    return f;
  };
  (new QLabel("Šířka", this))->move(10, 16);
  Edit1 = field("Edit1", 12);
  (new QLabel("Výška", this))->move(10, 46);
  Edit2 = field("Edit2", 42);
  CheckBox1 = new QCheckBox("Zaplnit prázdné oblasti", this);
  CheckBox1->setObjectName("CheckBox1");
  CheckBox1->setChecked(true);
  CheckBox1->move(10, 80);
  Panel1 = new QFrame(this);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->setGeometry(220, 78, 40, 22);
  Panel1->setStyleSheet("background: white;");
  // The filter is a child of the panel it watches, so Qt deletes both together.
  Panel1->installEventFilter(new PanelClick(Panel1, [this] { GuardedCall([this] { Panel1Click(); }); }));
  CheckBox2 = new QCheckBox("Umístit/vyřezávat ze středu", this);
  CheckBox2->setObjectName("CheckBox2");
  CheckBox2->setChecked(true);
  CheckBox2->move(10, 110);
  Button3 = new QPushButton("Vizuálně", this);
  Button3->setObjectName("Button3");
  Button3->setGeometry(10, 150, 130, 26);
  Button4 = new QPushButton("Použít oddělování", this);
  Button4->setObjectName("Button4");
  Button4->setGeometry(315, 204, 160, 26);
  Button1 = new QPushButton("ANO", this);
  Button1->setObjectName("Button1");
  Button1->setGeometry(110, 204, 85, 26);
  Button2 = new QPushButton("Zrušit", this);
  Button2->setObjectName("Button2");
  Button2->setGeometry(203, 204, 85, 26);
  Image1 = new TImgView32(this);
  Image1->setObjectName("Image1");
  Image1->setFrameShape(QFrame::NoFrame);
  Image1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Image1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Image1->setGeometry(315, 12, kPreviewWidth, kPreviewHeight);
  // This layer holds no picture; it is there to draw the drag frame over the preview, so moving
  // the frame never alters the preview's pixels.
  auto* frame = Image1->Layers().Add<TPositionedLayer>();
  frame->OnPaint = [this](TPositionedLayer*, TBitmap32& b) { GuardedCall([&] { PaintDragRect(b); }); };
  Image1->OnMouseDown = [this](TMouseButton, TShiftState, int x, int y, TCustomLayer*) {
    GuardedCall([&] { Image1MouseDown(x, y); });
  };
  Image1->OnMouseMove = [this](TShiftState s, int x, int y, TCustomLayer*) {
    GuardedCall([&] { Image1MouseMove(s, x, y); });
  };
  Image1->OnMouseUp = [this](TMouseButton, TShiftState, int, int, TCustomLayer*) { dragging_ = false; };

  connect(Edit1, &QSpinBox::valueChanged, this, [this] { GuardedCall([this] { Edit1Change(); }); });
  connect(Edit2, &QSpinBox::valueChanged, this, [this] { GuardedCall([this] { Edit2Change(); }); });
  connect(Button3, &QPushButton::clicked, this, [this] { GuardedCall([this] { Button3Click(); }); });
  connect(Button4, &QPushButton::clicked, this, [this] { GuardedCall([this] { Button4Click(); }); });
  connect(Button1, &QPushButton::clicked, this, [this] { GuardedCall([this] { Button1Click(); }); });
  BindModalResult(Button1, vcl::mrOk);
  BindModalResult(Button2, vcl::mrCancel);
  OnActivate = [this] { GuardedCall([this] { FormActivate(); }); };
}

// Rendering comes first, as the sizes and the ratio are read from FlatImage. An empty picture
// gives ratio 0, which unties the fields, and both then show 1, the low end of their range.
// Clearing both rectangles keeps a selection from an earlier opening out of this one.
void THolst::FormActivate() {
  MainForm->RenderFlatImage();
  const TBitmap32& flat = *MainForm->FlatImage;
  ratio_ = flat.Empty() ? 0 : static_cast<long double>(flat.Width()) / flat.Height();
  const QSignalBlocker b1(Edit1), b2(Edit2);
  Edit1->setValue(flat.Width());
  Edit2->setValue(flat.Height());
  SourceRect = TRect{};
  DragRect = TRect{};
  setFixedSize(kNarrowWidth, kHeight);
}

// The block stops Edit2Change from answering and rewriting the number being typed. On a 200 x 100
// picture width 3 gives Round(1.5) = 2, and height 2 sent back would turn the width into 4. A
// result of 0 is raised to 1 by the field's range.
void THolst::Edit1Change() {
  SourceRect = TRect{};
  if (ratio_ <= 0) return;
  const QSignalBlocker block(Edit2);
  Edit2->setValue(rtl::Round(Edit1->value() / ratio_));
}

void THolst::Edit2Change() {
  SourceRect = TRect{};
  if (ratio_ <= 0) return;
  const QSignalBlocker block(Edit1);
  Edit1->setValue(rtl::Round(Edit2->value() * ratio_));
}

void THolst::Panel1Click() {
  TColorDialogState dialog;
  dialog.Color = Panel1Color;
  if (!dialog.Execute(this)) return;
  Panel1Color = dialog.Color;
  // The mask drops the alpha byte, and padding to six digits keeps a dark colour such as 00000a a
  // valid style sheet value.
  const TColor32 c = rtl::Color32(Panel1Color);
  Panel1->setStyleSheet(QString("background: #%1;").arg(c & 0xFFFFFF, 6, 16, QChar('0')));
}

TColor32 THolst::FillColor() const { return CheckBox1->isChecked() ? rtl::Color32(Panel1Color) : clWhite32; }

void THolst::Button3Click() {
  setFixedSize(kWideWidth, kHeight);
  const TBitmap32& flat = *MainForm->FlatImage;
  TBitmap32& preview = Image1->Bitmap();
  preview.SetSize(kPreviewWidth, kPreviewHeight);
  preview.Clear(clBlack32);
  if (flat.Empty()) return;
  // The smaller ratio makes the whole picture fit: 800 x 600 gives min(0.356, 0.307), so it is
  // drawn 245 x 184. PreviewFactor is the inverse, about 3.26 picture pixels for each preview
  // pixel. The picture is drawn from 0, 0, so multiplying is enough to get from a preview point to
  // a picture point.
  const long double s = std::min(static_cast<long double>(kPreviewWidth) / flat.Width(),
                                 static_cast<long double>(kPreviewHeight) / flat.Height());
  PreviewFactor = 1 / s;
  // A very thin picture would round to no height: 12000 x 20 gives 20 * 0.02375 = 0.475, kept at
  // 1.
  const int w = std::max(1, rtl::Round(flat.Width() * s)), h = std::max(1, rtl::Round(flat.Height() * s));
  StretchTransfer(preview, TRect{0, 0, w, h}, preview.BoundsRect(), flat, flat.BoundsRect(), TStretchFilter::sfLinear,
                  TDrawMode::dmOpaque, 255);
  preview.Changed();
}

void THolst::Image1MouseDown(int x, int y) {
  dragging_ = true;
  dragStart_ = TPoint{x, y};
  // The rectangle has no area until the mouse moves, so a plain click removes the old frame and
  // leaves Button4Click nothing to use.
  DragRect = TRect{x, y, x, y};
  Image1->UpdateLayers();
}

void THolst::Image1MouseMove(TShiftState, int x, int y) {
  if (!dragging_) return;
  // Sorting the corners lets the drag go in any direction: from 100, 80 to 40, 90 gives 40, 80,
  // 100, 90.
  DragRect = TRect{std::min(dragStart_.X, x), std::min(dragStart_.Y, y), std::max(dragStart_.X, x),
                   std::max(dragStart_.Y, y)};
  Image1->UpdateLayers();
}

// Right and Bottom are exclusive, hence the - 1. The dots depend on the coordinate itself, not on
// the distance from the corner, so they stay in place while the frame grows.
void THolst::PaintDragRect(TBitmap32& buffer) {
  const TRect& r = DragRect;
  if (r.IsEmpty()) return;
  // A dotted frame: every other pixel black.
  for (int x = r.Left; x < r.Right; ++x)
    if (x % 2 == 0) {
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
  // Each edge is scaled and rounded by itself. On an 800 x 600 picture an edge at 46 in the
  // preview becomes 150 and one at 92 becomes 300.
  SourceRect = TRect{rtl::Round(DragRect.Left * f), rtl::Round(DragRect.Top * f), rtl::Round(DragRect.Right * f),
                     rtl::Round(DragRect.Bottom * f)};
  // Without the blocks Edit1Change would clear the SourceRect just set, and the fields would pull
  // each other back to the picture's ratio.
  const QSignalBlocker b1(Edit1), b2(Edit2);
  Edit1->setValue(rtl::Round(DragRect.Width() * f));
  Edit2->setValue(rtl::Round(DragRect.Height() * f));
}

void THolst::Button1Click() {
  // The undo step has to be taken while the picture still has its old pixels and size.
  MainForm->SaveUndoCanvas();
  TBitmap32& picture = MainForm->Background();
  const int W = picture.Width(), H = picture.Height();
  TBitmap32 result;
  if (!SourceRect.IsEmpty()) {
    // The rectangle dragged in the preview, exactly.
    result.SetSize(SourceRect.Width(), SourceRect.Height());
    result.Clear(FillColor());
    // The negative offsets bring the rectangle's top-left corner to 0, 0: with Left = 150 picture
    // column 150 lands in column 0. What the picture does not cover keeps the fill colour.
    BlockTransfer(result, -SourceRect.Left, -SourceRect.Top, picture, picture.BoundsRect(), TDrawMode::dmOpaque, 255);
  } else {
    const int nw = Edit1->value(), nh = Edit2->value();
    if ((nw == W && nh == H) || nw == W) return;
    const bool centre = CheckBox2->isChecked();
    result.SetSize(nw, nh);
    result.Clear(FillColor());
    if (nw < W) {
      // Cut: the middle or the top-left part.
      const int ox = centre ? rtl::Round(std::abs(W - nw) / 2.0L) : 0;
      const int oy = centre ? rtl::Round(std::abs(H - nh) / 2.0L) : 0;
      // Cutting 800 x 600 to 400 x 300 from the centre gives offsets 200 and 150, so equal strips
      // go on opposite sides; without centring the right and bottom parts go.
      BlockTransfer(result, -ox, -oy, picture, picture.BoundsRect(), TDrawMode::dmOpaque, 255);
    } else {
      // Grow: the picture on a canvas of the fill colour.
      const int ox = centre ? rtl::Round((nw - W) / 2.0L) : 0;
      const int oy = centre ? rtl::Round((nh - H) / 2.0L) : 0;
      // Growing 400 x 300 to 800 x 600 centred puts the picture at 200, 150. An odd difference
      // cannot be split evenly: 5 extra columns give Round(2.5) = 2 on the left and 3 on the
      // right.
      BlockTransfer(result, ox, oy, picture, picture.BoundsRect(), TDrawMode::dmOpaque, 255);
    }
  }
  // The new canvas is built in a separate bitmap because the picture is the source of the transfer
  // until this point.
  picture.CopyPixels(result);
  picture.Changed();
}
