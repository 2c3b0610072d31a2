/*
 * Lays a frame picture over the whole image as a layer and makes its centre colour transparent.
 * Opening the window keeps copies of the background and the bottom layer, cancel rebuilds the
 * picture from them, and closing frees them. Preview and OK go through two replaceable function
 * members, so a derived window can reuse the buttons with its own frame routine.
 */
#include "decor/windows/LightFrameWindow.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/MainWindow.h"
#include "decor/DecorChecks.h"
#include "decor/DecorEngine.h"
#include "effects/DataPicture.h"
#include "effects/windows/EffectWindowParts.h"
#include "platform/g32/Geometry.h"
#include "platform/imagepack/ThumbView.h"

using namespace g32;

TLites* Lites = nullptr;

TLites::TLites(QWidget* parent) : TLites(parent, "Lites", "Световые рамки", "Lite\\") {}

TLites::TLites(QWidget* parent, const QString& name, const QString& title, const QString& folder)
    : vcl::TForm(parent) {
  setObjectName(name);
  setWindowTitle(title);
  resize(429, 334);
  // Left unset here because BrowserHeader fills it in, along with FView, Label1 and Dal; nothing
  // may use these before that call.
  QHBoxLayout* row;
  QVBoxLayout* lay = decor::BrowserHeader(*this, FView, folder, 200, Label1, "Отодвинуть (в %)", Dal, 0, 30, 3, row);
  FITA = decor::NamedCheck(this, "FITA", "Umístiti do okna při prohlížení", true);
  row->addWidget(FITA, 1);
  auto* buttons = new QHBoxLayout();
  lay->addLayout(buttons);
  // The children's-frame window runs its own frame from the same buttons.
  Button3 = decor::WindowButton(*this, buttons, "Button3", "Prohlížení", [this] { RunPreview(); });
  Button4 = decor::WindowButton(*this, buttons, "Button4", "ANO", [this] { RunOk(); }, vcl::mrOk);
  Button2 = decor::WindowButton(*this, buttons, "Button2", "Zrušit", [this] { Button2Click(); }, vcl::mrCancel);
  effectdialog::SetGuarded(FView->View->OnDblClick, [this] { RunPreview(); });
  effectdialog::SetGuarded(OnShow, [this] { FView->Fill(); });
  effectdialog::SetGuarded(OnActivate, [this] { FormActivate(); });
  effectdialog::SetGuarded(OnClose, [this] { FormClose(); });
  // The buttons look these members up at the moment of the click, so a derived constructor can
  // assign its own functions after this one has run.
  RunPreview = [this] { Button3Click(); };
  RunOk = [this] { Button4Click(); };
  FormCreate();
}

void TLites::FormCreate() {
  // The browser's folder is set here; it is read when the window is first shown.
}

void TLites::MarginAround(int percent) {
  // Pending messages are processed once before the picture grows.
  QCoreApplication::processEvents();
  decor::AddWhiteMargin(MainForm->Background(), percent);
}

void TLites::AddBorder() { MarginAround(MainForm->Dal->Position()); }

void TLites::BuildFrame(const QString& file, int marginPercent) {
  TMainForm& m = *MainForm;
  if (file.isEmpty() || m.Background().Empty()) return;
  // The frame and the size of the margin before the layers go.
  TDataPictures pictures;
  const TBitmap32* picture = pictures.Get(file);
  if (!picture) return;
  TBitmap32 frame;
  // A copy of its own, since the frame may be rotated below while the picture read from the file
  // must stay unchanged.
  frame.Assign(*picture);
  const int w = m.Background().Width(), h = m.Background().Height();
  // The margin is derived from the width and used on all four sides. A 1000 by 600 picture at 5
  // percent gives a = 50, so the size checked is 1100 by 700. The 64-bit type keeps the sums from
  // overflowing before the check.
  const int64_t a = marginPercent != 0 ? decor::WhiteMarginWidth(w, marginPercent) : 0;
  // Stands before anything is changed, so a refused size leaves the picture and its layers as they
  // were.
  if (!decor::SizeFitsOrReport("Rámeček", w + 2 * a, h + 2 * a)) return;
  if (decor::FrameNeedsTurn(frame.Width(), frame.Height(), w, h)) g32::Rotate(frame, g32::TTurn::Clockwise);
  decor::RemoveAllLayers(m);
  // The picture grows before the frame layer is added, so that the frame is laid over the final
  // size including the margin.
  if (marginPercent != 0) MarginAround(marginPercent);
  TBitmapLayer* layer = decor::AddFrameLayer(m, frame);
  // The window is the colour of the frame's centre, made transparent with
  // a history step of its own.
  const TBitmap32& b = layer->Bitmap();
  const TColor32 centre = b.PixelS(rtl::Round(b.Width() / 2.0L), rtl::Round(b.Height() / 2.0L));
  m.MakeColorTransparent(centre);
}

void TLites::LiteFrame() {
  BuildFrame(FView->SelectedFile(), MainForm->Dal->Position());
  if (FITA->isChecked()) MainForm->N35Click();
}

void TLites::Button3Click() { LiteFrame(); }
void TLites::Button4Click() { LiteFrame(); }

void TLites::FormActivate() {
  TMainForm& m = *MainForm;
  if (!Reactivated()) {
    // An empty copy is how Button2Click knows there was no bottom bitmap layer, so a leftover from
    // an earlier opening has to go first. A bottom layer that is not a bitmap layer also leaves it
    // empty.
    layerCopy_.Delete();
    if (m.Layers().Count() > 0)
      if (auto* bl = dynamic_cast<TBitmapLayer*>(m.Layers()[0])) layerCopy_.Assign(bl->Bitmap());
    backgroundCopy_.Assign(m.Background());
  }
  m.SetStatusText(1, QString::number(m.Background().Width()) + "x" + QString::number(m.Background().Height()));
}

void TLites::Button2Click() {
  TMainForm& m = *MainForm;
  m.Background().CopyPixels(backgroundCopy_);
  // Takes away the previewed frame before the kept bottom layer is added again.
  decor::RemoveAllLayers(m);
  if (!layerCopy_.Empty()) decor::AddPictureLayer(m, layerCopy_);
}

void TLites::FormClose() {
  // Button2Click reads both copies, so it has to run before the window closes.
  layerCopy_.Delete();
  backgroundCopy_.Delete();
}
