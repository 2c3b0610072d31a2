/*
 * Previews and applies a mask with a filled glow on the selected layer. Opening the window copies
 * the target into the main window's PreviewBackup, and AppplyMask starts again from that copy, so
 * the backup has to stay filled until the last run is over. Cancel puts the copy back and empties
 * it.
 */
#include "decor/windows/GlowFillWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/MainWindow.h"
#include "decor/Controls.h"
#include "decor/Fills.h"
#include "decor/LayerEffects.h"
#include "effects/windows/EffectWindowParts.h"

TLSHAD* LSHAD = nullptr;

TLSHAD::TLSHAD(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("LSHAD");
  setWindowTitle("Заливка свечения");
  auto* lay = new QVBoxLayout(this);
  auto* fill = new QGridLayout();
  lay->addLayout(fill);
  SK = new QRadioButton("Monotónní", this);
  SK->setObjectName("SK");
  SK->setChecked(true);
  SColor = new decor::TColorSwatch(this, "SColor", rtl::clScrollBar);
  GK = new QRadioButton("Градиент", this);
  GK->setObjectName("GK");
  GradType = new QComboBox(this);
  GradType->setObjectName("GradType");
  GradType->addItems({"Слева направо", "Dolů"});
  GradType->setCurrentIndex(0);
  GC1 = new decor::TColorSwatch(this, "GC1", 14898176);
  GC2 = new decor::TColorSwatch(this, "GC2", 8388863);
  fill->addWidget(SK, 0, 0);
  fill->addWidget(SColor, 0, 1);
  fill->addWidget(GK, 1, 0);
  fill->addWidget(GradType, 1, 1);
  fill->addWidget(GC1, 1, 2);
  fill->addWidget(GC2, 1, 3);
  auto* buttons = new QHBoxLayout();
  Col = effectdialog::AddButton(this, buttons, "Col", "...", [this] { ColClick(); });
  Col1 = effectdialog::AddButton(this, buttons, "Col1", "1", [this] { Col1Click(); });
  Col2 = effectdialog::AddButton(this, buttons, "Col2", "2", [this] { Col2Click(); });
  lay->addLayout(buttons);
  // Build returns just the shared controls, so the cast assigns the TControls base and leaves the
  // form and its own members alone. The three handlers go in as preview, OK, cancel.
  static_cast<maskdialog::TControls&>(*this) = maskdialog::Build(
      *this, lay, FLB, [this] { Button3Click(); }, [this] { Button1Click(); }, [this] { Button2Click(); });
  // AppplyMask passes false for the inversion, so the box would have no effect in this window.
  Obrat->hide();
  effectdialog::SetGuarded(OnActivate, [this] { FormActivate(); });
}

void TLSHAD::FormActivate() {
  // A repeated activation must not copy again: the target may already show a preview, and cancel
  // would then bring that preview back as the original.
  if (!Reactivated()) maskdialog::TakeBackup();
}

void TLSHAD::ColClick() { decor::ChooseColor(MainForm->AllColor, *SColor, this); }
void TLSHAD::Col1Click() { decor::ChooseColor(MainForm->AllColor, *GC1, this); }
void TLSHAD::Col2Click() { decor::ChooseColor(MainForm->AllColor, *GC2, this); }

void TLSHAD::AppplyMask() {
  g32::TBitmapLayer* layer = MainForm->SelectedBitmapLayer();
  if (!layer) return;
  // Starting from the untouched copy keeps repeated previews from piling one glow on another. It
  // comes before the mask is loaded, so a mask that cannot be read leaves the layer without any
  // effect.
  effectdialog::RestorePreviewBackup();
  g32::TBitmap32 mask;
  if (!maskdialog::LoadChosen(*View, mask)) return;
  g32::TBitmap32& bitmap = layer->Bitmap();
  layerfx::ApplyMaskPicture(bitmap, mask, false);
  layerfx::Glow(bitmap, 0.05L, mask, [this](g32::TBitmap32& grown) {
    if (SK->isChecked())
      grown.Clear(rtl::Color32(SColor->Color()));
    else if (GK->isChecked())
      fills::GradientByKind(grown, GradType->currentIndex(), GC1->Color(), GC2->Color());
  });
}

void TLSHAD::Button3Click() { AppplyMask(); }

void TLSHAD::Button1Click() {
  MainForm->SaveUndoEffect();
  if (View->SelectedImage() >= 0) AppplyMask();
  // Dropped last, because AppplyMask restores from this copy.
  MainForm->PreviewBackup->Delete();
}

void TLSHAD::Button2Click() { maskdialog::RestoreAndDropBackup(); }
