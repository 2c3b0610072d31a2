// The "Efekty" tab of the main window: the category list, the preset
// gallery, the manual tint and the light brightness, the area list and the
// preview buttons, with the handlers that change the category, preview,
// confirm and cancel, and the main window's preset members.
//
// A preview goes through the panel preview protocol (RunPanelPreview): the
// unconfirmed preview before it is taken back, the preset records its step
// and applies. Every data picture a preview needs (light map, displacement
// map, overlay, vignette, area mask) is read before anything changes, so a
// missing or damaged file gives a message and leaves the document and the
// history as they were. With a layer selected, the step keeps the bitmaps
// the preset writes: the layer, the background image, or both.
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

#include "app/MainWindow.h"
#include "decor/Controls.h"
#include "effects/DataPicture.h"
#include "effects/windows/BlurWindow.h"
#include "effects/windows/EffectWindowParts.h"
#include "effects/windows/SharpenWindow.h"
#include "effects/Gallery.h"
#include "effects/Presets.h"
#include "effects/windows/WavesWindow.h"
#include "platform/imagepack/ThumbView.h"
#include "platform/rtl/Progress.h"

using g32::TBitmap32;

namespace {

// The preview folder of each category.
const char* const kCategoryFolders[presets::kCategoryCount] = {
    "\\Prev\\Effects\\Color", "\\Prev\\Effects\\Svetos", "\\Prev\\Effects\\Tradic", "\\Prev\\Effects\\Geom",
    "\\Prev\\Effects\\Art"};

// The number of the latest category change: a change made while an earlier
// one fills the gallery takes the panel over, and the earlier one leaves it.
unsigned g_categoryChange = 0;

// The preset's history step: of the bitmaps it writes, and of the
// background image as well when an area is chosen (the restriction writes it).
void RecordPresetStep(TMainForm& f, bool onTarget, bool onBackground) {
  if (f.Accent->currentIndex() != presets::kWholePicture) onBackground = true;
  using S = TEffectScope;
  f.SaveUndoEffectOf(onTarget && onBackground ? S::TargetAndBackground : onTarget ? S::Target : S::Background);
}

// The data picture a preview of the category needs for its preset.
QString PresetFile(int category, int index) {
  if (category == presets::kLight) return presets::LightMapFile(index);
  if (category == presets::kArtistic) return presets::ArtisticFile(index);
  return {};
}

// ---- Building the tab ---------------------------------------------------------------------

QLabel* AddCaption(QWidget* parent, QBoxLayout* lay, const QString& text, int width = 0) {
  auto* l = new QLabel(text, parent);
  if (width) l->setFixedWidth(width);
  lay->addWidget(l);
  return l;
}

QComboBox* AddList(QWidget* parent, QBoxLayout* lay, const QString& name, const QStringList& items) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  c->addItems(items);
  c->setCurrentIndex(0);
  lay->addWidget(c, 1);
  return c;
}

g32::TGaugeBar* AddSlider(QWidget* parent, QBoxLayout* lay, const QString& name, int lo, int hi, int pos) {
  auto* g = new g32::TGaugeBar(parent);
  g->setObjectName(name);
  g->SetRange(lo, hi);
  g->SetPosition(pos);
  lay->addWidget(g, 1);
  return g;
}

// A row of the tab: a caption of the common width, then the control.
constexpr int kCaptionWidth = 62;
QHBoxLayout* AddRow(QBoxLayout* lay) {
  auto* row = new QHBoxLayout();
  row->setSpacing(6);
  lay->addLayout(row);
  return row;
}

}  // namespace

void TMainForm::BuildEffectsTab() {
  auto* lay = new QVBoxLayout(TabSheet7);
  lay->setContentsMargins(6, 6, 6, 6);
  lay->setSpacing(5);

  QHBoxLayout* row = AddRow(lay);
  AddCaption(TabSheet7, row, "Název", kCaptionWidth);
  EFBox = AddList(TabSheet7, row, "EFBox",
                  {"Barevné efekty", "Efekty osvětlení", "Tradiční efekty", "Efekty pokřivení", "Umělecké efekty"});

  Prev = new imagepack::TImageEnMView(TabSheet7);
  Prev->setObjectName("Prev");
  Prev->ThumbWidth = 80;
  Prev->ThumbHeight = 70;
  Prev->HorizBorder = Prev->VertBorder = 10;
  Prev->SelectionWidth = 3;
  Prev->setFrameShape(QFrame::StyledPanel);
  Prev->setMinimumHeight(2 * (70 + 10) + 12);
  Prev->OnDblClick = [this] { Guard([this] { PrevClick(); }); };
  Prev->OnClick = [this] { Guard([this] { APPClick(); }); };
  lay->addWidget(Prev, 1);

  // The manual tint, shown for the colour presets.
  Colororing = new QWidget(TabSheet7);
  Colororing->setObjectName("Colororing");
  auto* tint = new QVBoxLayout(Colororing);
  tint->setContentsMargins(0, 0, 0, 0);
  tint->setSpacing(3);
  Precig = new QCheckBox("Použít ruční nastavení", Colororing);
  Precig->setObjectName("Precig");
  tint->addWidget(Precig);
  row = AddRow(tint);
  AddCaption(Colororing, row, "Barva", kCaptionWidth);
  ColCol = new decor::TColorSwatch(Colororing, "ColCol", rtl::clWhite, 60, 21);
  row->addWidget(ColCol);
  CEB = new QToolButton(Colororing);
  CEB->setObjectName("CEB");
  CEB->setText("…");
  CEB->setToolTip("Barva");
  CEB->setEnabled(false);
  row->addWidget(CEB);
  row->addStretch(1);
  row = AddRow(tint);
  AddCaption(Colororing, row, "Jas", kCaptionWidth);
  BridBar = AddSlider(Colororing, row, "BridBar", 1, 250, presets::kPresetBrightness);
  BridBar->setEnabled(false);
  lay->addWidget(Colororing);

  // The brightness of the light presets.
  Light = new QWidget(TabSheet7);
  Light->setObjectName("Light");
  auto* light = new QVBoxLayout(Light);
  light->setContentsMargins(0, 0, 0, 0);
  row = AddRow(light);
  AddCaption(Light, row, "Jas", kCaptionWidth);
  LBrid = AddSlider(Light, row, "LBrid", 1, 250, presets::kPresetBrightness);
  Light->hide();
  lay->addWidget(Light);

  // The area the result stays in.
  row = AddRow(lay);
  AddCaption(TabSheet7, row, "Zdůraznit", kCaptionWidth);
  Accent = AddList(TabSheet7, row, "Accent",
                   {"Všechny obrázky", "Pouze okraje", "Jen uprostřed", "Oválný okraj", "Ovál na střed ",
                    "Horní část", "Spodní část"});
  row = AddRow(lay);
  AcCont = new QCheckBox("Okraj", TabSheet7);
  AcCont->setObjectName("AcCont");
  AcCont->setChecked(true);
  AcCont->setEnabled(false);
  AcCont->setFixedWidth(kCaptionWidth);
  row->addWidget(AcCont);
  AddCaption(TabSheet7, row, "Tloušťka");
  Thicka = AddSlider(TabSheet7, row, "Thicka", 1, 35, 7);
  Thicka->setEnabled(false);

  // Náhled, Použít, Zrušit.
  row = AddRow(lay);
  PVIEW = effectdialog::AddButton(TabSheet7, row, "PVIEW", "Náhled", [this] { PrevClick(); });
  QFont bold = PVIEW->font();
  bold.setBold(true);
  PVIEW->setFont(bold);
  APP = effectdialog::AddButton(TabSheet7, row, "APP", "Použít", [this] { Button15Click(); });
  APP->setEnabled(false);
  Button16 = effectdialog::AddButton(TabSheet7, row, "Button16", "Zrušit", [this] { Button16Click(); });
  Button15 = effectdialog::AddButton(TabSheet7, row, "Button15", "Button15", [this] { Button15Click(); });
  Button15->hide();

  connect(EFBox, &QComboBox::currentIndexChanged, this, [this] { Guard([this] { DAVISClick(); }); });
  connect(Accent, &QComboBox::currentIndexChanged, this, [this] { Guard([this] { AccentChange(); }); });
  connect(Precig, &QCheckBox::toggled, this, [this] { Guard([this] { PrecigClick(); }); });
  connect(CEB, &QToolButton::clicked, this, [this] { Guard([this] { SpeedButton7Click(); }); });
  for (g32::TGaugeBar* g : {Thicka, BridBar, LBrid}) g->OnChange = [this] { Guard([this] { LayerOpacityChange(); }); };
}

// ---- Handlers of the tab -------------------------------------------------------------------

int TMainForm::PresetIndex() const { return Prev ? Prev->SelectedImage() : -1; }

void TMainForm::ResetEffectsPanel() {
  // The lists go back to their first entries without their change handlers.
  {
    const QSignalBlocker categories(EFBox), areas(Accent);
    EFBox->setCurrentIndex(presets::kColour);
    Accent->setCurrentIndex(presets::kWholePicture);
  }
  DAVISClick();
}

void TMainForm::DAVISClick() {
  const int category = EFBox->currentIndex();
  const unsigned change = ++g_categoryChange;
  Light->setVisible(category == presets::kLight);
  Colororing->setVisible(category == presets::kColour);
  if (category < 0 || category >= presets::kCategoryCount) return;
  if (category == presets::kColour) BridBar->SetPosition(presets::kPresetBrightness);
  // A folder that does not exist leaves the gallery empty (the activation
  // runs this after every message, so it stays silent).
  if (!FillGallery(*Prev, FLBD, rtl::DataPath(kCategoryFolders[category]))) return;
  if (change != g_categoryChange) return;  // a later change took the panel over
  APP->setEnabled(true);
}

void TMainForm::PrevClick() {
  // With no picture there is nothing to preview on, and the start page stays.
  if (PanelPreviewStartSize().isEmpty()) return;
  const int category = EFBox->currentIndex();
  const int index = PresetIndex();
  const int area = Accent->currentIndex();
  const bool manual = Precig->isChecked();
  // A colour cell without a tint (an extra picture in the folder) applies
  // nothing and records nothing, but the unconfirmed preview before it is
  // still taken back, as by every preview.
  if (category == presets::kColour && !manual && (index < 0 || index >= presets::kPresetCount[presets::kColour])) {
    RunPanelPreview([] {});
    return;
  }
  // Every data picture first: without one, nothing changes.
  TDataPictures pictures;
  const QString maskFile = presets::AreaMaskFile(area);
  if (!pictures.NeedData(PresetFile(category, index)) || !pictures.NeedData(maskFile)) return;

  RunPanelPreview([&] {
    // The progress: the preset, then the area restriction.
    const bool restricted = area != presets::kWholePicture;
    std::optional<rtl::TProgressPart> step(std::in_place, 0.0, restricted ? 0.8 : 1.0);
    TBitmap32 untouched;
    if (restricted) untouched.Assign(Background());
    switch (category) {
      case presets::kColour:
        if (manual) ApplyColorPreset(ColCol->Color(), BridBar->Position());
        else ApplyColorPreset(presets::kTintColours[index], presets::kPresetBrightness);
        break;
      case presets::kLight: ApplyLightPreset(Background()); break;
      case presets::kTraditional: ApplyTraditionalPreset(index); break;
      case presets::kDistortion: ApplyDistortionPreset(index); break;
      case presets::kArtistic: ApplyArtisticPreset(index); break;
      default: return;
    }
    if (restricted) {
      step.emplace(0.8, 1.0);
      presets::RestrictToArea(Background(), untouched, area, Thicka->Position(), AcCont->isChecked(),
                              TDataPictures::FindData(maskFile));
    }
  });
}

void TMainForm::APPClick() {}

void TMainForm::Button15Click() { ConfirmPanelPreview(); }

void TMainForm::Button16Click() { CancelPanelPreview(); }

void TMainForm::PrecigClick() {
  const bool on = Precig->isChecked();
  CEB->setEnabled(on);
  BridBar->setEnabled(on);
}

void TMainForm::AccentChange() {
  const int area = Accent->currentIndex();
  const bool rectangle = area == presets::kBorders || area == presets::kMiddle;
  AcCont->setEnabled(rectangle);
  Thicka->setEnabled(rectangle);
}

void TMainForm::SpeedButton7Click() {
  if (AllColor.Execute(this)) ColCol->SetColor(AllColor.Color);
}

// ---- The presets ------------------------------------------------------------------------------

void TMainForm::ApplyColorPreset(rtl::TColor colour, int brightness) {
  engine::TEmptiedOnExit backup(PreviewBackup.get());
  RecordPresetStep(*this, true, false);
  AllColor.Color = colour;
  presets::ColorPreset(TargetBitmap(), TargetKind(), colour, brightness, EffectCopies());
  ColCol->SetColor(colour);
}

void TMainForm::ApplyLightPreset(TBitmap32& picture) {
  const QString file = presets::LightMapFile(PresetIndex());
  TDataPictures pictures;
  if (!pictures.NeedData(file)) return;
  engine::TEmptiedOnExit backup(PreviewBackup.get());
  RecordPresetStep(*this, false, true);
  if (const TBitmap32* map = TDataPictures::FindData(file))
    presets::LightPreset(picture, *map, presets::LightBrightness(LBrid->Position()));
}

void TMainForm::ApplyTraditionalPreset(int n) {
  engine::TEmptiedOnExit backup(PreviewBackup.get());
  const bool onBackground = presets::TraditionalOnBackground(n);
  RecordPresetStep(*this, !onBackground, onBackground);
  // The values the preset sets stay in the dialogs.
  engine::TEffectSettings s = EffectSettings();
  presets::SetTraditionalParameters(n, s);
  if (n == 2) Waves->Nu->setCurrentIndex(s.WaveStyle);
  if (n == 6 || n == 7) {
    DeFoc->Value->SetPosition(s.BlurValue);
    DeFoc->Ras->setChecked(s.BlurDefocus);
  }
  if (n == 8) Effect->Value->SetPosition(static_cast<int>(s.SharpenStrength));
  presets::TraditionalPreset(n, TargetBitmap(), TargetKind(), Background(), s, EffectCopies());
}

void TMainForm::ApplyDistortionPreset(int n) {
  engine::TEmptiedOnExit backup(PreviewBackup.get());
  RecordPresetStep(*this, false, true);
  presets::DistortionPreset(n, Background());
}

void TMainForm::ApplyArtisticPreset(int n) {
  const QString file = presets::ArtisticFile(n);
  TDataPictures pictures;
  if (!pictures.NeedData(file)) return;
  engine::TEmptiedOnExit backup(PreviewBackup.get());
  RecordPresetStep(*this, presets::ArtisticOnTarget(n), true);
  if (n == 0 || n == 1) presets::DisplacePreset(Background(), *TDataPictures::FindData(file));
  else if (n == 2) ApplyOldPhoto();
  else if (const int k = presets::OverlayNumber(n)) OverlayPlasma(Background(), k);
}

void TMainForm::OverlayPlasma(TBitmap32& picture, int k) {
  const QString file = presets::OverlayFile(k);
  if (file.isEmpty()) return;
  TDataPictures pictures;
  if (!pictures.NeedData(file)) return;
  presets::OverlayPicture(picture, *TDataPictures::FindData(file));
}

void TMainForm::ApplyOldPhoto() {
  const QString file = presets::ArtisticFile(2);
  TDataPictures pictures;
  if (!pictures.NeedData(file)) return;
  AllColor.Color = engine::SepiaColour;
  presets::OldPhoto(TargetBitmap(), TargetKind(), Background(), *TDataPictures::FindData(file), EffectCopies());
}
