#include "decor/windows/ArtisticFrameWindow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/MainWindow.h"
#include "decor/DecorChecks.h"
#include "decor/DecorEngine.h"
#include "decor/windows/FrameShadowWindow.h"
#include "effects/DataPicture.h"
#include "effects/windows/EffectWindowParts.h"
#include "platform/imagepack/ThumbView.h"
#include "decor/Controls.h"

using namespace g32;

TSuper* Super = nullptr;

namespace {
// The tile chosen in the tab's gallery, made square; false when there is
// no tile or no picture to frame, and, after a message naming the file,
// when the tile cannot be read.
bool ChosenTile(TBitmap32& tile) {
  TMainForm& m = *MainForm;
  const QString file = m.GalleryFile(*m.ARTOS, m.AFS);
  if (file.isEmpty() || m.Background().Empty()) return false;
  TDataPictures pictures;
  const TBitmap32* picture = pictures.Get(file);
  if (!picture) return false;
  tile.Assign(*picture);
  decor::MakeTileSquare(tile);
  return !tile.Empty();
}
}  // namespace

TSuper::TSuper(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Super");
  setWindowTitle("Художественные рамки");
  QHBoxLayout* row;
  QVBoxLayout* lay =
      decor::BrowserHeader(*this, FView, "Super\\", 64, Label1, "Размер рамки (в %)", Dal, 1, 35, 10, row);
  SaveProp = decor::NamedCheck(this, "SaveProp", "Сохранить пропорции фотографии", false);
  row->addWidget(SaveProp, 1);
  CheckBox1 = decor::NamedCheck(this, "CheckBox1", "Интерполяция", true);
  CheckBox1->hide();
  FITA = decor::NamedCheck(this, "FITA", "Umístiti do okna při prohlížení", true);
  FITA->hide();
  Label2 = new QLabel("Рамка строится из одной плитки.", this);
  Label2->hide();
  Label3 = new QLabel("Плитка должна быть квадратной.", this);
  Label3->hide();
  auto* buttons = new QHBoxLayout();
  lay->addLayout(buttons);
  Button3 = decor::WindowButton(*this, buttons, "Button3", "Prohlížení", [this] { Button3Click(); });
  Button4 = decor::WindowButton(*this, buttons, "Button4", "ANO", [this] { Button4Click(); }, vcl::mrOk);
  Button2 = decor::WindowButton(*this, buttons, "Button2", "Zrušit", [this] { Button2Click(); }, vcl::mrCancel);
  Button1 = decor::WindowButton(*this, buttons, "Button1", "Настройки тени", [this] { Button1Click(); });
  effectdialog::SetGuarded(FView->View->OnDblClick, [this] { Button3Click(); });
  effectdialog::SetGuarded(OnShow, [this] { FView->Fill(); });
  effectdialog::SetGuarded(OnActivate, [this] { FormActivate(); });
  effectdialog::SetGuarded(OnClose, [this] { FormClose(); });
  FormCreate();
}

void TSuper::FormCreate() {
  // The browser's folder is set here; it is read when the window is first shown.
}

void TSuper::Framing() {
  TMainForm& m = *MainForm;
  // The tile and the sizes of the frame before anything changes.
  TDataPictures pictures;
  decor::TChosenPictures found;
  if (decor::ArtisticFrameReady(m, m.Background().Width(), m.Background().Height(), pictures, found)) Framing(found);
}

void TSuper::Framing(const decor::TChosenPictures& found) {
  TMainForm& m = *MainForm;
  // 1. The bottom layer is hidden (the tab's flatten then leaves it out).
  if (m.Layers().Count() > 0) m.Layers()[0]->SetVisible(false);
  // 2. The width percentage comes from the tab.
  Dal->setValue(m.ArtDal->Position());
  const int a = Dal->value();
  // 3. The tile chosen in the tab's gallery, made square.
  const TBitmap32& tile = found.squareTile;
  // 4. to 7. The sizes; without a frame width nothing is made.
  decor::TArtFrameLayout layout;
  if (!decor::ArtisticFrameLayout(m.Background().Width(), m.Background().Height(), tile.Width(), a,
                                  m.SaveProp->isChecked(), layout))
    return;
  // 8. to 12. The frame, stretched around the picture.
  TBitmap32 framed;
  decor::FrameWithTiles(m.Background(), tile, layout,
                        CheckBox1->isChecked() ? TStretchFilter::sfLinear : TStretchFilter::sfNearest, framed);
  // 13. The shadow, when its settings ask for one.
  if (Shadow->CheckBox2->isChecked()) {
    TBitmap32 shadowed;
    decor::AddFrameShadow(framed, Shadow->Shada->value(), Shadow->Rasm->value(), rtl::Color32(Shadow->Panel3->Color()),
                          shadowed);
    m.Background().CopyPixels(shadowed);
  } else {
    m.Background().CopyPixels(framed);
  }
}


void TSuper::FramingNew() {
  TMainForm& m = *MainForm;
  TBitmap32 tile;
  if (!ChosenTile(tile)) return;
  const int t = tile.Width();
  TBitmap32 frame(m.Background().Width() + 2 * t, m.Background().Height() + 2 * t);
  TBitmap32 picture;
  picture.Assign(m.Background());
  picture.DrawMode = TDrawMode::dmOpaque;
  frame.Draw(t, t, picture);
  decor::BuildTileFramePicture(tile, frame);
  m.Background().CopyPixels(frame);
}

void TSuper::UNIVERS() {
  TMainForm& m = *MainForm;
  TBitmap32 tile;
  if (!ChosenTile(tile)) return;
  // Only the top band: the tile repeated along the picture's top edge.
  const int t = tile.Width();
  for (int x = 0; x < m.Background().Width(); x += t) m.Background().Draw(x, 0, tile);
}

void TSuper::FormActivate() {
  if (!Reactivated()) copy_.Assign(MainForm->Background());
}

void TSuper::FormClose() { copy_.Delete(); }

void TSuper::Button3Click() {
  if (FView->View->SelectedImage() < 0 && FView->View->ImageCount() > 0) FView->View->SetSelectedImage(0);
  Framing();
  if (FITA->isChecked()) MainForm->N35Click();
}

void TSuper::Button4Click() {
  // The layers go only when the frame can be made.
  TMainForm& m = *MainForm;
  TDataPictures pictures;
  decor::TChosenPictures found;
  if (!decor::ArtisticFrameReady(m, m.Background().Width(), m.Background().Height(), pictures, found)) return;
  decor::RemoveAllLayers(m);
  Button3Click();
}

void TSuper::Button2Click() {
  TMainForm& m = *MainForm;
  if (m.Layers().Count() > 0) m.Layers()[0]->SetVisible(true);
  m.Background().CopyPixels(copy_);
}

void TSuper::Button1Click() { Shadow->ShowModal(); }
