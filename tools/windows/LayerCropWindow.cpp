/*
 * Crops the selected layer to a rectangle the user places over a darkened copy of it. FormActivate
 * loads and scales the copy, CreateCropRect adds CropWindow in its middle, and SetSelection hangs
 * the rubber band RBLayer on it for moving and resizing. CropWindow's location is in pixels of the
 * copy, which are those of the layer, so Button2Click can crop by it directly. FormClose removes
 * CropWindow, and only then does another activation prepare the view again.
 */
#include "tools/windows/LayerCropWindow.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QResizeEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "app/MainWindow.h"
#include "effects/Engine.h"
#include "platform/imagepack/ThumbView.h"
#include "platform/rtl/Rtl.h"
#include "tools/PictureOps.h"

using namespace g32;

TCropLa* CropLa = nullptr;

namespace {
using engine::AdjustBrightness;

constexpr int kViewWidth = 577, kViewHeight = 401;
// How much darker the layer shows around the crop window, and how much
// brighter inside it.
constexpr int kDarken = -130, kBrighten = 200;
}  // namespace

TCropLa::TCropLa(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("CropLa");
  setWindowTitle("Визуальная обрезка слоя");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(592, 447);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(7, 7, 7, 7);
  Cropos = new TImgView32(this);
  Cropos->setObjectName("Cropos");
  Cropos->setFixedSize(kViewWidth, kViewHeight);
  Cropos->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  Cropos->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  outer->addWidget(Cropos);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  Button2 = new QPushButton("ANO", this);
  Button2->setObjectName("Button2");
  Button4 = new QPushButton("Zrušit", this);
  Button4->setObjectName("Button4");
  buttons->addWidget(Button2);
  buttons->addWidget(Button4);
  outer->addLayout(buttons);
  // Outside the client area: nothing shows them.
  CMSK = new QCheckBox("Обрезать по маске", this);
  CMSK->setObjectName("CMSK");
  CMSK->setGeometry(600, 10, 150, 20);
  CMSK->hide();
  DAVIS = new imagepack::TImageEnMView(this);
  DAVIS->setObjectName("DAVIS");
  DAVIS->setGeometry(600, 40, 150, 300);
  DAVIS->hide();

  // The crop has to run before the window ends, because FormClose deletes the CropWindow it reads.
  connect(Button2, &QPushButton::clicked, this, [this] {
    GuardedCall([this] { Button2Click(); });
    SetModalResult(vcl::mrOk);
  });
  BindModalResult(Button4, vcl::mrCancel);
  SetEscapeButton(Button4);
  connect(CMSK, &QCheckBox::toggled, this, [this] { GuardedCall([this] { CMSKClick(); }); });
  OnActivate = [this] { GuardedCall([this] { FormActivate(); }); };
  OnClose = [this] { GuardedCall([this] { FormClose(); }); };
}

void TCropLa::FormActivate() {
  TBitmapLayer* layer = MainForm->SelectedBitmapLayer();
  if (!layer || CropWindow) return;  // prepared once per opening
  // The view lays out its viewport now, also when it is prepared before it
  // is first shown.
  if (!Cropos->isVisible()) {
    QResizeEvent resize(Cropos->size(), Cropos->size());
    QCoreApplication::sendEvent(Cropos, &resize);
  }
  TBitmap32& view = Cropos->Bitmap();
  // The view works on its own copy, so the darkening never reaches the layer.
  view.Assign(layer->Bitmap());
  AdjustBrightness(view, kDarken);
  // Fit the layer into the view by its limiting side, with a margin.
  const TRect vp = Cropos->GetViewportRect();
  // A viewport without a size falls back to the view's fixed size, which also keeps ch from being
  // zero in the division below.
  const long double cw = vp.Width() > 0 ? vp.Width() : kViewWidth, ch = vp.Height() > 0 ? vp.Height() : kViewHeight;
  long double scale = 1;
  if (!view.Empty()) {
    if (static_cast<long double>(view.Width()) / view.Height() >= cw / ch)
      scale = cw / view.Width();
    else
      scale = ch / view.Height();
  }
  // Dividing by 1.1 leaves the margin. A 1000 x 500 layer in a 577 x 401 viewport is limited by
  // its width: 577 / 1000 = 0.577, which becomes about 0.525.
  Cropos->SetScale(static_cast<float>(scale / 1.1L));
  // This must follow SetScale, as the viewport's centre is converted to layer pixels at the
  // current scale.
  CreateCropRect();
  SetSelection(CropWindow);
}

void TCropLa::CreateCropRect() {
  const TRect vp = Cropos->GetViewportRect();
  const TFloatPoint c = Cropos->ControlToBitmapF((vp.Left + vp.Right) / 2, (vp.Top + vp.Bottom) / 2);
  CropWindow = Cropos->Layers().Add<TPositionedLayer>();
  // The first window is 64 x 64 layer pixels whatever the layer's size, so it may reach past a
  // small layer's edges.
  CropWindow->SetLocation(TFloatRect{c.X - 32, c.Y - 32, c.X + 32, c.Y + 32});
  CropWindow->Scaled = true;
  CropWindow->MouseEvents = true;
  CropWindow->OnPaint = [this](TPositionedLayer* l, TBitmap32& buffer) {
    GuardedCall([&] { PaintCropWindow(l, buffer); });
  };
  CropWindow->OnMouseDown = [this](TCustomLayer* l, TMouseButton b, TShiftState s, int x, int y) {
    GuardedCall([&] { LayerMouseDown(l, b, s, x, y); });
  };
}

void TCropLa::SetSelection(TPositionedLayer* layer) {
  if (layer == Selection) return;
  // The old layer is let go first, so a call with null leaves the band hidden and without a child.
  // The band itself is kept and used again for the next selection.
  if (RBLayer) {
    RBLayer->SetChildLayer(nullptr);
    RBLayer->SetVisible(false);
    RBLayer->MouseEvents = false;
  }
  Selection = layer;
  if (!layer) return;
  if (RBLayer) {
    RBLayer->BringToFront();
  } else {
    RBLayer = Cropos->Layers().Add<TRubberbandLayer>();
  }
  RBLayer->SetChildLayer(layer);
  RBLayer->SetVisible(true);
  RBLayer->MouseEvents = true;
  RBLayer->OnResizing = [this](TRubberbandLayer* rb, const TFloatRect& o, TFloatRect& n, TDragState d, TShiftState s) {
    RBResizing(rb, o, n, d, s);
  };
}

void TCropLa::LayerMouseDown(TCustomLayer* layer, TMouseButton, TShiftState, int, int) {
  // A layer that is not a TPositionedLayer casts to null and so clears the selection.
  if (layer) SetSelection(dynamic_cast<TPositionedLayer*>(layer));
}

void TCropLa::PaintCropWindow(TPositionedLayer* layer, TBitmap32& buffer) {
  TBitmap32 m;
  TRect v;
  // When nothing can be grabbed from under the window, the buffer stays as it is.
  if (!picture::GrabUnderLayer(*layer, buffer, m, v)) return;
  // The grabbed piece comes from the darkened view, is brightened apart and then put back at its
  // own place, so only the inside of the window stands out.
  AdjustBrightness(m, kBrighten);
  m.DrawMode = TDrawMode::dmBlend;
  buffer.Draw(v.Left, v.Top, m);
}

void TCropLa::Button2Click() {
  TBitmapLayer* layer = MainForm->SelectedBitmapLayer();
  if (!layer || !CropWindow) return;
  TBitmap32& bmp = layer->Bitmap();
  // The old size is kept here because the crop below changes the bitmap that `bmp` refers to,
  // while the scale is worked out from the size before it.
  const int w = bmp.Width(), h = bmp.Height();
  const picture::TCropArea area = picture::CropArea(CropWindow->Location(), w, h);
  // A window that holds no pixel of the layer crops nothing: the layer and
  // the history stay as they were.
  if (!area.HoldsPixels) return;
  // The undo state is saved once it is certain that something will be cropped, and before the
  // first change.
  MainForm->SaveUndoGeometry();
  // The layer's present scale.
  const TFloatRect& loc = layer->Location();
  const long double sx = std::fabs(static_cast<long double>(loc.Right) - loc.Left) / w;
  const long double sy = std::fabs(static_cast<long double>(loc.Top) - loc.Bottom) / h;
  // The pixels are copied as they are, alpha included.
  const int nw = area.Width, nh = area.Height;
  picture::Crop(bmp, area.Source);
  bmp.DrawMode = TDrawMode::dmBlend;
  MainForm->LayerResetScaleClick();
  // The location is read again because the reset above may have changed it; the scale measured
  // earlier is then put back.
  const TFloatRect now = layer->Location();
  // A cropped width of 100 pixels at a scale of 0.5 is shown 50 wide, from the same top-left
  // corner as after the reset.
  layer->SetLocation(TFloatRect{now.Left, now.Top, static_cast<float>(now.Left + nw * sx),
                                static_cast<float>(now.Top + nh * sy)});
  MainForm->SetSelection(nullptr);
  MainForm->SetSelection(layer);
  MainForm->UndoRecord.Kind = "none";
  MainForm->N17->SetEnabled(false);
}

void TCropLa::FormClose() {
  Cropos->Bitmap().Delete();
  // The selection is cleared before the delete, so neither Selection nor the rubber band still
  // points to the freed layer.
  SetSelection(nullptr);
  delete CropWindow;
  // The null pointer is the mark by which FormActivate knows that the view has to be prepared
  // anew.
  CropWindow = nullptr;
}

void TCropLa::CMSKClick() { DAVIS->setVisible(CMSK->isChecked()); }
