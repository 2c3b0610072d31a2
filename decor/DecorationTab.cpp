// The "Dekorace" tab of the main window: the mode list, the option panels
// of the five decorations, the galleries of their data folders and the
// preview buttons, with the handlers that switch, preview, confirm and
// cancel.
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/MainWindow.h"
#include "decor/windows/BevelWindow.h"
#include "decor/windows/ChildrensFrameWindow.h"
#include "decor/DecorChecks.h"
#include "decor/windows/ArtisticFrameWindow.h"
#include "effects/DataPicture.h"
#include "effects/Gallery.h"
#include "platform/imagepack/ThumbView.h"
#include "decor/Controls.h"

using namespace g32;

namespace {

QLabel* Caption(QWidget* parent, const QString& text) {
  auto* l = new QLabel(text, parent);
  return l;
}

// OnChange is still unset while the bar gets its range and first position, so building the tab
// does not reach LayerOpacityChange; the connections are made once every control exists.
TGaugeBar* Slider(QWidget* parent, QVBoxLayout* lay, const QString& name, const QString& label, int lo, int hi,
                  int pos) {
  lay->addWidget(Caption(parent, label));
  auto* g = new TGaugeBar(parent);
  g->setObjectName(name);
  g->SetRange(lo, hi);
  g->SetPosition(pos);
  lay->addWidget(g);
  return g;
}

QCheckBox* Check(QWidget* parent, QVBoxLayout* lay, const QString& name, const QString& caption) {
  auto* c = new QCheckBox(caption, parent);
  c->setObjectName(name);
  lay->addWidget(c);
  return c;
}

imagepack::TImageEnMView* Gallery(QWidget* parent, QVBoxLayout* lay, const QString& name, int w, int h) {
  auto* g = new imagepack::TImageEnMView(parent);
  g->setObjectName(name);
  g->ThumbWidth = w;
  g->ThumbHeight = h;
  // Room for three thumbnail heights and 40 pixels more: 280 for the galleries 80 high, 211 for
  // CHADO (57) and 166 for ARTOS (42).
  g->setMinimumHeight(3 * h + 40);
  lay->addWidget(g, 1);
  return g;
}

// Makes one mode's panel and hands its new layout back through lay. BuildDecorationTab passes the
// same variable p each time, so a control added after a call lands in the newest panel. The panels
// share baseLay, and since a hidden widget takes no room in a Qt layout, the visible one gets the
// whole of Base.
QWidget* OptionPanel(QWidget* base, QVBoxLayout* baseLay, const QString& name, QVBoxLayout*& lay) {
  auto* p = new QWidget(base);
  p->setObjectName(name);
  lay = new QVBoxLayout(p);
  lay->setContentsMargins(4, 4, 4, 4);
  baseLay->addWidget(p, 1);
  return p;
}

}  // namespace

// Creates the controls first and connects them last, because the connection loops dereference the
// pointers set here. TabSheet8 must exist before the call. The widgets made here have Qt parents
// that delete them, so the pointer members own nothing.
void TMainForm::BuildDecorationTab() {
  auto* tabLay = new QVBoxLayout(TabSheet8);
  tabLay->setContentsMargins(0, 0, 0, 0);
  FrameSet = new QWidget(TabSheet8);
  FrameSet->setObjectName("FrameSet");
  tabLay->addWidget(FrameSet);
  auto* lay = new QVBoxLayout(FrameSet);
  lay->setContentsMargins(4, 4, 4, 4);

  auto* typeRow = new QHBoxLayout();
  typeRow->addWidget(Caption(FrameSet, "Typ"));
  FMode = new QComboBox(FrameSet);
  FMode->setObjectName("FMode");
  FMode->addItems({"Efekt tlačítka", "Jednoduché ohraničení", "Originální rámečky", "Efekt okraje",
                   "Umělecké rámečky"});
  FMode->setCurrentIndex(0);
  typeRow->addWidget(FMode, 1);
  lay->addLayout(typeRow);

  Base = new QWidget(FrameSet);
  Base->setObjectName("Base");
  auto* baseLay = new QVBoxLayout(Base);
  baseLay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(Base, 1);
  QVBoxLayout* p;

  // Button bevel.
  PN1 = OptionPanel(Base, baseLay, "PN1", p);
  PDM = Slider(PN1, p, "PDM", "Šířka reliéfu", 1, 9, 2);
  Glub = Slider(PN1, p, "Glub", "Hloubka reliéfu", 1, 100, 50);
  RCNT = Check(PN1, p, "RCNT", "Obrys reliéfu uvnitř");
  p->addStretch();

  // Simple border.
  PN2 = OptionPanel(Base, baseLay, "PN2", p);
  UpDown1 = Slider(PN2, p, "UpDown1", "Šířka okraje", 1, 50, 10);
  UpDown4 = Slider(PN2, p, "UpDown4", "Výška okraje", 1, 50, 10);
  Button18 = new QPushButton("Nastavení pozadí", PN2);
  Button18->setObjectName("Button18");
  p->addWidget(Button18);
  CInner = Check(PN2, p, "CInner", "Vnitřní obrys");
  COut = Check(PN2, p, "COut", "Vnější obrys");
  UpDown2 = Slider(PN2, p, "UpDown2", "Tloušťka", 1, 95, 10);
  auto* colourRow = new QHBoxLayout();
  colourRow->addWidget(Caption(PN2, "Barva obrysu"));
  BrColor = new decor::TColorSwatch(PN2, "BrColor", 14898176);
  BrColor->setFixedSize(60, 20);
  colourRow->addWidget(BrColor);
  SpeedButton12 = new QToolButton(PN2);
  SpeedButton12->setObjectName("SpeedButton12");
  SpeedButton12->setText("…");
  colourRow->addWidget(SpeedButton12);
  colourRow->addStretch();
  p->addLayout(colourRow);
  p->addStretch();

  // Picture frames.
  PN3 = OptionPanel(Base, baseLay, "PN3", p);
  OFrame = Gallery(PN3, p, "OFrame", 80, 80);
  Dal = Slider(PN3, p, "Dal", "Zmenšit", 0, 30, 2);

  // Edge mask.
  PN4 = OptionPanel(Base, baseLay, "PN4", p);
  DAMAS = Gallery(PN4, p, "DAMAS", 80, 80);
  ShadOn = Check(PN4, p, "ShadOn", "Stín");
  SDAL = Slider(PN4, p, "SDAL", "Velikost stínu", 1, 25, 8);
  RSM = Slider(PN4, p, "RSM", "Rozostření stínu", 0, 100, 15);
  // A new QCheckBox is unchecked, so both shadow bars start disabled to match ShadOn; ShadOnClick
  // keeps them in step afterwards.
  SDAL->setEnabled(false);
  RSM->setEnabled(false);
  Button17 = new QPushButton("Nastavení pozadí", PN4);
  Button17->setObjectName("Button17");
  Button17->hide();

  // Artistic frames.
  PN5 = OptionPanel(Base, baseLay, "PN5", p);
  ARTOS = Gallery(PN5, p, "ARTOS", 42, 42);
  ArtDal = Slider(PN5, p, "ArtDal", "Velikost rámečku", 1, 35, 10);
  SaveProp = Check(PN5, p, "SaveProp", "Udržet poměr");

  // Children's frames: no mode shows this panel.
  PN6 = OptionPanel(Base, baseLay, "PN6", p);
  CHADO = Gallery(PN6, p, "CHADO", 80, 57);
  CHDal = Slider(PN6, p, "CHDal", "Zvětšit obrázek", 0, 30, 2);

  // PN1 stays visible to go with entry 0 chosen above. The start state is set by hand because
  // setCurrentIndex does not emit activated, so FModeChange is not run from here and the galleries
  // are still empty when this method ends.
  for (QWidget* panel : {PN2, PN3, PN4, PN5, PN6}) panel->hide();
  for (vcl::TFileListBox* lister : {&OFS, &FLM, &AFS, &CFS}) lister->Mask = kGalleryMask;

  Panel13 = new QWidget(FrameSet);
  Panel13->setObjectName("Panel13");
  auto* buttons = new QHBoxLayout(Panel13);
  buttons->setContentsMargins(0, 0, 0, 0);
  const decor::TPreviewButtons preview = decor::AddPreviewButtons(Panel13, buttons, "Button20", "Button22", "Button21");
  Button20 = preview.preview;
  Button22 = preview.apply;
  Button21 = preview.cancel;
  lay->addWidget(Panel13);

  // Events. Only a choice by the user is a change of the mode list.
  connect(FMode, &QComboBox::activated, this, [this] { Guard([this] { FModeChange(); }); });
  for (TGaugeBar* g : {PDM, Glub, UpDown1, UpDown4, UpDown2, Dal, ArtDal, CHDal})
    g->OnChange = [this] { Guard([this] { LayerOpacityChange(); }); };
  connect(Button18, &QPushButton::clicked, this, [this] { Guard([this] { Button18Click(); }); });
  connect(Button17, &QPushButton::clicked, this, [this] { Guard([this] { Button17Click(); }); });
  connect(SpeedButton12, &QToolButton::clicked, this, [this] { Guard([this] { SpeedButton12Click(); }); });
  connect(ShadOn, &QCheckBox::clicked, this, [this] { Guard([this] { ShadOnClick(); }); });
  // A double click on a thumbnail takes the same path as the preview button, Button20.
  for (imagepack::TImageEnMView* g : {OFrame, DAMAS, ARTOS})
    g->OnDblClick = [this] { Guard([this] { Button4Click(); }); };
  connect(Button20, &QPushButton::clicked, this, [this] { Guard([this] { Button4Click(); }); });
  connect(Button22, &QPushButton::clicked, this, [this] { Guard([this] { Button6Click(); }); });
  connect(Button21, &QPushButton::clicked, this, [this] { Guard([this] { Button21Click(); }); });
}

// The mode is the position in FMode's list, so the order of the entries added in
// BuildDecorationTab must match the decor mode constants. With no entry chosen the index is -1,
// which is no list position. PN6 is not touched and stays hidden.
void TMainForm::FModeChange() {
  const int i = FMode->currentIndex();
  PN1->setVisible(i == decor::kButtonBevelMode);
  PN2->setVisible(i == decor::kSimpleBorderMode);
  PN3->setVisible(i == decor::kPictureFramesMode);
  PN4->setVisible(i == decor::kEdgeMaskMode);
  PN5->setVisible(i == decor::kArtisticFramesMode);
  // Each gallery is filled the first time its mode is chosen (and again
  // while it is still empty).
  if (i == decor::kPictureFramesMode && OFrame->ImageCount() == 0)
    FillGallery(*OFrame, OFS, rtl::DataPath("\\Original"));
  if (i == decor::kEdgeMaskMode && DAMAS->ImageCount() == 0) FillGallery(*DAMAS, FLM, rtl::DataPath("\\Masks"));
  if (i == decor::kArtisticFramesMode && ARTOS->ImageCount() == 0)
    FillGallery(*ARTOS, AFS, rtl::DataPath("\\Super"));
}

// The index of the selected thumbnail is used directly in the lister's items, so gallery and
// lister must hold the same files in the same order. With items a.png and b.png, selection 1 gives
// Directory + "/b.png"; no selection (-1) or an index past the list gives an empty string.
QString TMainForm::GalleryFile(const imagepack::TImageEnMView& gallery, const vcl::TFileListBox& lister) const {
  const int i = gallery.SelectedImage();
  if (i < 0 || i >= lister.Items.size()) return QString();
  return lister.Directory + "/" + lister.Items[i];
}

// Works in two stages: DecorationReady checks the mode and fills found, then RunPanelPreview runs
// the lambda that saves the undo step and builds the decoration from found. A new check belongs
// before RunPanelPreview, where returning still changes nothing.
void TMainForm::Button4Click() {
  // The data pictures the decoration reads and the sizes it makes are
  // checked first, on the picture the preview will start from: when the
  // decoration cannot be made, the document, the unconfirmed preview and
  // the history stay as they are.
  const int mode = FMode->currentIndex();
  const QSize start = PanelPreviewStartSize();
  // With no picture there is nothing to decorate, and the start page stays.
  if (start.isEmpty()) return;
  // Both live until this method returns. The lambda below holds found by reference, so it must not
  // be kept and run later.
  TDataPictures pictures;
  decor::TChosenPictures found;
  if (!decor::DecorationReady(*this, mode, start.width(), start.height(), pictures, found)) return;
  // The preview replaces an unconfirmed one; its step keeps the picture
  // and every layer, so that "Zrušit" brings back the document exactly,
  // whatever the decoration flattens, removes or hides.
  RunPanelPreview([this, mode, &found] {
    // Has to come before the switch: a step saved after the decoration or mnFlattenClick would
    // hold the changed picture, and cancelling could not bring back the layers.
    SaveUndoDecoration();
    switch (mode) {
      case decor::kButtonBevelMode:
        EButos->ButtonEffect();
        break;
      case decor::kSimpleBorderMode:
        BuildSimpleBorder(found);
        mnFlattenClick();
        break;
      case decor::kPictureFramesMode:
        AddOriginalFrame(found);
        mnFlattenClick();
        break;
      case decor::kEdgeMaskMode:
        ApplyEdgeMask(found);
        mnFlattenClick();
        break;
      case decor::kArtisticFramesMode:
        Super->Framing(found);
        mnFlattenClick();
        break;
      case decor::kChildrensFramesMode:
        Clasa->LiteFrame();
        mnFlattenClick();
        break;
      default:
        break;
    }
    N35Click();
  });
  // Reached only after the preview has run; the early returns above leave PreviewBackup as it was.
  PreviewBackup->Delete();
}

void TMainForm::Button21Click() { CancelPanelPreview(); }

void TMainForm::SpeedButton12Click() { decor::ChooseColor(AllColor, *BrColor, this); }

// Connected to clicked, which Qt emits for the user's clicks but not for setChecked. Code that
// sets ShadOn itself has to call this too, or the two bars keep their old enabled state.
void TMainForm::ShadOnClick() {
  SDAL->setEnabled(ShadOn->isChecked());
  RSM->setEnabled(ShadOn->isChecked());
}

void TMainForm::N121Click() { EButos->ShowModal(); }
