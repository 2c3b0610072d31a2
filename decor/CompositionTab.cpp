// The "Kompozice" tab of the main window: the layout gallery, the options
// (rounded corners, shadow, glow) with their interlocks, the background
// choice (one colour, a styled gradient, a ready-made card) and the
// composition preview. Also the old composition panel of the side panel,
// which is built hidden: its background, underlay and decoration pages.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <initializer_list>
#include <optional>

#include "app/MainWindow.h"
#include "decor/windows/CardPickerWindow.h"
#include "decor/windows/BackgroundLayerWindow.h"
#include "decor/Composition.h"
#include "decor/Controls.h"
#include "decor/DecorChecks.h"
#include "decor/DecorShared.h"
#include "decor/windows/TextureWindow.h"
#include "effects/DataPicture.h"
#include "effects/Gallery.h"
#include "platform/imagepack/ThumbView.h"
#include "platform/rtl/Progress.h"

using namespace g32;

namespace {

// The colour of the shadow a composition asks for.
constexpr rtl::TColor kShadowColour = 0x808080;

QToolButton* ColourButton(QWidget* parent, const QString& name) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText("…");
  return b;
}

// A control's clicks run a handler of the main window inside its guard.
template <typename Control>
void OnClick(TMainForm& m, Control* control, void (TMainForm::*handler)()) {
  QObject::connect(control, &Control::clicked, &m, [&m, handler] { m.Guard([&m, handler] { (m.*handler)(); }); });
}

QCheckBox* Option(QWidget* parent, const QString& name, const QString& caption) {
  auto* c = new QCheckBox(caption, parent);
  c->setObjectName(name);
  return c;
}

}  // namespace

void TMainForm::BuildCompositionTab() {
  auto* lay = new QVBoxLayout(TabSheet9);
  lay->setContentsMargins(6, 6, 6, 6);
  lay->setSpacing(5);

  CPVIS = new imagepack::TImageEnMView(TabSheet9);
  CPVIS->setObjectName("CPVIS");
  CPVIS->ThumbWidth = CPVIS->ThumbHeight = 120;
  CPVIS->HorizBorder = CPVIS->VertBorder = 10;
  CPVIS->SelectionWidth = 3;
  CPVIS->MultiSelect = true;  // the layout is the cell chosen last
  CPVIS->setFrameShape(QFrame::StyledPanel);
  CPVIS->setMinimumHeight(120 + 2 * 10 + 12);
  CPVIS->OnDblClick = [this] { Guard([this] { Button13Click(); }); };
  lay->addWidget(CPVIS, 1);
  FCT.Mask = kGalleryMask;

  // The options.
  auto* options = new QHBoxLayout();
  PRound = Option(TabSheet9, "PRound", "Kulaté rohy");
  ShadP = Option(TabSheet9, "ShadP", "Stín");
  SvechP = Option(TabSheet9, "SvechP", "Žhnoucí");
  for (QCheckBox* c : {PRound, ShadP, SvechP}) options->addWidget(c);
  options->addStretch(1);
  lay->addLayout(options);

  // The background: one of three kinds, each with its own controls.
  auto* kinds = new QFrame(TabSheet9);
  kinds->setObjectName("CompositionBackground");
  kinds->setFrameShape(QFrame::StyledPanel);
  auto* grid = new QGridLayout(kinds);
  grid->setContentsMargins(6, 6, 6, 6);
  grid->setHorizontalSpacing(6);
  SK = decor::AddRadio(kinds, "SK", "Pevná barva", [this] { SKClick(); });
  SK->setChecked(true);
  SColor = new decor::TColorSwatch(kinds, "SColor", rtl::clWhite, 60, 21);
  Col = ColourButton(kinds, "Col");
  grid->addWidget(SK, 0, 0);
  grid->addWidget(SColor, 0, 1);
  grid->addWidget(Col, 0, 2);

  GK = decor::AddRadio(kinds, "GK", "Sklon", [this] { GKClick(); });
  GradType = new QComboBox(kinds);
  GradType->setObjectName("GradType");
  GradType->addItems({"Úhlopříčné - zrcadlení", "Paprskovitě - ze středu", "Paprskovitě - nahoru",
                      "Paprskovitě - dolů", "Paprskovitě - vlevo", "Paprskovitě - vpravo",
                      "Paprskovitě - nahoru vlevo", "Paprskovitě - nahoru vpravo", "Paprskovitě - vlevo dolů",
                      "Paprskovitě - vpravo dolů", "Přímočarý - vodorovný", "Přímočarý - svislý",
                      "Zrcadlení - vodorovně", "Zrcadlení - svisle", "Úhlopříčný - přímočarý vpřed",
                      "Úhlopříčný - přímočarý zpět", "Úhlopříčné - zrcadlení vpřed", "Úhlopříčné - zrcadlení zpět",
                      "Šipka - vlevo", "Šipka - vpravo", "Šipka - nahoru", "Šipka - dolů", "Diamant", "Butterfy"});
  GradType->setCurrentIndex(0);
  grid->addWidget(GK, 1, 0);
  grid->addWidget(GradType, 1, 1, 1, 4);
  auto* colours = new QHBoxLayout();
  GC2 = new decor::TColorSwatch(kinds, "GC2", 0x8000FF, 60, 21);
  Col2 = ColourButton(kinds, "Col2");
  GC1 = new decor::TColorSwatch(kinds, "GC1", 0xE35400, 60, 21);
  Col1 = ColourButton(kinds, "Col1");
  for (QWidget* w : std::initializer_list<QWidget*>{GC2, Col2, GC1, Col1}) colours->addWidget(w);
  colours->addStretch(1);
  grid->addLayout(colours, 2, 1, 1, 4);

  GCard = decor::AddRadio(kinds, "GCard", "Připravený", [this] { ALBClick(); });
  Button10 = new QPushButton("Vyberte připravené pozadí", kinds);
  Button10->setObjectName("Button10");
  grid->addWidget(GCard, 3, 0);
  grid->addWidget(Button10, 3, 1, 1, 4);
  grid->setColumnStretch(4, 1);
  lay->addWidget(kinds);

  // Náhled, Použít, Zrušit.
  auto* buttons = new QHBoxLayout();
  const decor::TPreviewButtons preview = decor::AddPreviewButtons(TabSheet9, buttons, "Button19", "Button23", "Button24");
  Button19 = preview.preview;
  Button23 = preview.apply;
  Button24 = preview.cancel;
  lay->addLayout(buttons);

  auto click = [this](auto* control, void (TMainForm::*handler)()) { OnClick(*this, control, handler); };
  click(PRound, &TMainForm::PRoundClick);
  click(ShadP, &TMainForm::ShadPClick);
  click(SvechP, &TMainForm::SvechPClick);
  click(Col, &TMainForm::ColClick);
  click(Col1, &TMainForm::Col1Click);
  click(Col2, &TMainForm::Col2Click);
  click(Button10, &TMainForm::Button10Click);
  click(Button19, &TMainForm::Button13Click);
  click(Button23, &TMainForm::Button6Click);
  click(Button24, &TMainForm::Button21Click);
}

// ---- Options and background choice ----------------------------------------------------------

void TMainForm::PRoundClick() { SvechP->setEnabled(!PRound->isChecked() && !ShadP->isChecked()); }

void TMainForm::ShadPClick() { PRoundClick(); }

void TMainForm::SvechPClick() {
  ShadP->setEnabled(!SvechP->isChecked());
  PRound->setEnabled(!SvechP->isChecked());
}

void TMainForm::UpdateBackgroundControls() {
  Col->setEnabled(SK->isChecked());
  for (QWidget* w : std::initializer_list<QWidget*>{GradType, Col1, Col2}) w->setEnabled(GK->isChecked());
  Button10->setEnabled(GCard->isChecked());
  Button3->setEnabled(TK->isChecked());
  Button6->setEnabled(OTH->isChecked());
}

void TMainForm::ALBClick() {
  UpdateBackgroundControls();
  Album->ShowModal();
}

void TMainForm::Button10Click() { Album->ShowModal(); }
void TMainForm::SKClick() { UpdateBackgroundControls(); }
void TMainForm::GKClick() { UpdateBackgroundControls(); }
void TMainForm::ColClick() { decor::ChooseColor(AllColor, *SColor, this); }
void TMainForm::Col1Click() { decor::ChooseColor(AllColor, *GC1, this); }
void TMainForm::Col2Click() { decor::ChooseColor(AllColor, *GC2, this); }

// ---- The composition preview -------------------------------------------------------------------

void TMainForm::Button13Click() {
  // Without a layout there is nothing to bend the picture into, and without
  // a picture nothing to compose. The masks, the card and the size of the
  // glowing or shadowed layer are checked on the picture the preview will
  // start from, before anything changes: when the composition cannot be
  // made, the document, the unconfirmed preview and the history stay.
  const int layout = CPVIS->SelectedImage();
  const QSize start = PanelPreviewStartSize();
  TDataPictures pictures;
  if (!decor::CompositionReady(*this, start.width(), start.height(), pictures)) return;

  RunPanelPreview([&] {
    // The progress goes through the steps below in these shares.
    std::optional<rtl::TProgressPart> step(std::in_place, 0.0, 0.15);
    // The step keeps the layers as well, as they are all flattened below.
    SaveUndoDecoration();
    // 1. The picture becomes the selected layer.
    N63Click();
    // 2. The glow grows the layer's bitmap, so the whole glowing picture is bent.
    step.emplace(0.15, 0.3);
    if (SvechP->isChecked()) AddGlow(Panel4->Color());
    step.emplace(0.3, 0.65);
    TBitmapLayer* layer = SelectedBitmapLayer();
    if (!layer) return;
    TBitmap32 s;
    s.Assign(layer->Bitmap());
    if (PRound->isChecked()) compo::RoundCorners(s, *TDataPictures::FindData(decor::kRoundCornersMask));
    // 3. The on-screen scale of the layer, kept through the bend.
    const int w = s.Width(), h = s.Height();
    const TFloatRect loc = layer->Location();
    const long double rx = std::abs(static_cast<long double>(loc.Right) - loc.Left) / layer->Bitmap().Width();
    const long double ry = std::abs(static_cast<long double>(loc.Top) - loc.Bottom) / layer->Bitmap().Height();
    compo::TCorners corners;
    compo::LayoutCorners(layout, w, h, corners);
    TBitmap32 d = compo::Bend(s, corners);
    layer->Bitmap().Assign(d);
    layer->Bitmap().DrawMode = TDrawMode::dmBlend;
    layer->SetLocation(TFloatRect{loc.Left, loc.Top, static_cast<float>(loc.Left + w * rx),
                                  static_cast<float>(loc.Top + h * ry)});
    decor::ReselectLayerAt(*this, layer->Index());
    step.emplace(0.65, 0.7);
    // 4. The background under it.
    if (SK->isChecked()) {
      Background().Clear(rtl::Color32(SColor->Color()));
    } else if (GK->isChecked()) {
      FillGradientBackground(GradType->currentIndex(), GC1->Color(), GC2->Color());
    } else if (GCard->isChecked()) {
      Album->Button1Click();
    }
    layer->Bitmap().StretchFilter = TStretchFilter::sfLinear;
    LayerInterpolate->setChecked(true);
    // 5. The shadow, then everything flattened into the picture.
    step.emplace(0.7, 0.9);
    if (ShadP->isChecked()) AddDropShadow(kShadowColour);
    step.emplace(0.9, 1.0);
    mnFlattenClick();
  });
}

// ---- The old composition panel (hidden) ---------------------------------------------------------

void TMainForm::BuildUnderlayPanel() {
  PageControl1 = new QTabWidget(Panel1);
  PageControl1->setObjectName("PageControl1");
  static_cast<QVBoxLayout*>(Panel1->layout())->insertWidget(1, PageControl1, 1);

  // Background: a texture or an album.
  auto* page = new QWidget(PageControl1);
  page->setObjectName("TabSheet1");
  auto* grid = new QGridLayout(page);
  TK = decor::AddRadio(page, "TK", "Текстура", [this] { TKClick(); });
  Button3 = new QPushButton("Выбрать...", page);
  Button3->setObjectName("Button3");
  OTH = decor::AddRadio(page, "OTH", "Альбом", [this] { OTHClick(); });
  // Button6 has no action of its own.
  Button6 = new QPushButton("Выбрать...", page);
  Button6->setObjectName("Button6");
  grid->addWidget(TK, 0, 0);
  grid->addWidget(Button3, 0, 1);
  grid->addWidget(OTH, 1, 0);
  grid->addWidget(Button6, 1, 1);
  grid->setRowStretch(2, 1);
  PageControl1->addTab(page, "Фон");

  // Underlay: one colour, a gradient or a texture, and the button that adds
  // it; each choice with its controls on the row below it.
  page = new QWidget(PageControl1);
  page->setObjectName("TabSheet2");
  auto* under = new QVBoxLayout(page);
  under->setSpacing(3);
  auto controls = [under] {
    auto* row = new QHBoxLayout();
    row->setContentsMargins(20, 0, 0, 4);
    under->addLayout(row);
    return row;
  };
  OCL = decor::AddRadio(page, "OCL", "Monotónní", [this] { OCLClick(); });
  OCL->setChecked(true);
  under->addWidget(OCL);
  QHBoxLayout* row = controls();
  Panel4 = new decor::TColorSwatch(page, "Panel4", rtl::clWhite);
  SpeedButton7 = ColourButton(page, "SpeedButton7");
  row->addWidget(Panel4);
  row->addWidget(SpeedButton7);
  row->addStretch(1);
  GCL = decor::AddRadio(page, "GCL", "Градиент", [this] { GCLClick(); });
  under->addWidget(GCL);
  row = controls();
  PDGT = new QComboBox(page);
  PDGT->setObjectName("PDGT");
  PDGT->addItems({"Слева направо", "Сверху вниз"});
  PDGT->setCurrentIndex(0);
  row->addWidget(PDGT, 1);
  row = controls();
  Panel7 = new decor::TColorSwatch(page, "Panel7", 0x8000FF);
  SpeedButton8 = ColourButton(page, "SpeedButton8");
  Panel8 = new decor::TColorSwatch(page, "Panel8", 0xE35400);
  SpeedButton9 = ColourButton(page, "SpeedButton9");
  for (QWidget* w : std::initializer_list<QWidget*>{Panel7, SpeedButton8, Panel8, SpeedButton9}) row->addWidget(w);
  row->addStretch(1);
  TXR = decor::AddRadio(page, "TXR", "Текстура", [this] { TXRClick(); });
  under->addWidget(TXR);
  row = controls();
  Button4 = new QPushButton("Выбрать...", page);
  Button4->setObjectName("Button4");
  row->addWidget(Button4, 1);
  Button11 = new QPushButton("Добавить подложку", page);
  Button11->setObjectName("Button11");
  under->addWidget(Button11);
  under->addStretch(1);
  PageControl1->addTab(page, "Подложка");

  // Decorations: its only button is not offered.
  page = new QWidget(PageControl1);
  page->setObjectName("TabSheet3");
  PageControl1->addTab(page, "Декор");

  auto click = [this](auto* control, void (TMainForm::*handler)()) { OnClick(*this, control, handler); };
  click(Button3, &TMainForm::Button3Click);
  click(Button4, &TMainForm::Button3Click);
  click(SpeedButton7, &TMainForm::SpeedButton7Click);
  click(SpeedButton8, &TMainForm::SpeedButton8Click);
  click(SpeedButton9, &TMainForm::SpeedButton9Click);
  click(Button11, &TMainForm::Button11Click);
}

void TMainForm::UpdateUnderlayControls() {
  SpeedButton7->setEnabled(OCL->isChecked());
  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton8, SpeedButton9, PDGT}) w->setEnabled(GCL->isChecked());
  Button4->setEnabled(TXR->isChecked());
}

void TMainForm::OCLClick() { UpdateUnderlayControls(); }
void TMainForm::GCLClick() { UpdateUnderlayControls(); }
void TMainForm::TXRClick() { UpdateUnderlayControls(); }
void TMainForm::SpeedButton8Click() { decor::ChooseColor(AllColor, *Panel7, this); }
void TMainForm::SpeedButton9Click() { decor::ChooseColor(AllColor, *Panel8, this); }

void TMainForm::Button11Click() {
  const int w = Background().Width(), h = Background().Height();
  const int fw = w - rtl::Round(static_cast<long double>(w) / 10);
  const int fh = h - rtl::Round(static_cast<long double>(h) / 10);
  // A picture too small for an underlay gets none.
  if (fw <= 0 || fh <= 0) return;
  TBitmap32 fill(fw, fh);
  if (GCL->isChecked()) {
    vcl::TBitmap b24;
    b24.SetSize(fw, fh);
    if (PDGT->currentIndex() == 1) GradientDown(Panel7->Color(), Panel8->Color(), b24);
    else TBackLa::Gradient(Panel7->Color(), Panel8->Color(), b24);
    fill.Assign(b24);
  } else {
    fill.Clear(rtl::Color32(Panel4->Color()));
  }
  auto* layer = Layers().Add<TBitmapLayer>();
  layer->Bitmap().Assign(fill);
  layer->Bitmap().DrawMode = TDrawMode::dmBlend;
  const float n = static_cast<float>(rtl::Round(static_cast<long double>(fw) / 30));
  layer->SetLocation(TFloatRect{n, n, w - n, h - n});
  AdoptLayer(layer);
  SetSelection(layer);
  layer->SendToBack();
}

void TMainForm::TKClick() {
  UpdateBackgroundControls();
  if (Textur->View->SelectedImage() < 0) return;
  UndoRecord.LayerIndex = BackgroundIndex;
  SaveUndoCanvas();
  Textur->Button1Click();
}

void TMainForm::OTHClick() { UpdateBackgroundControls(); }

void TMainForm::Button5Click() { mnNewBitmapLayerClick(); }
