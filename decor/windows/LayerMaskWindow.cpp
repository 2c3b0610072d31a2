/*
 * Turns a picture from the masks gallery into the alpha of the selected layer. Opening the window
 * backs up the target, preview applies the mask directly, and both OK and cancel first put the
 * backup back. Closing by the title bar keeps the preview and records it as a history step
 * instead.
 */
#include "decor/windows/LayerMaskWindow.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include "app/MainWindow.h"
#include "decor/LayerEffects.h"
#include "effects/DataPicture.h"
#include "effects/windows/EffectWindowParts.h"

TMaski* Maski = nullptr;

TMaski::TMaski(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Maski");
  setWindowTitle("Выбор маски");
  setWindowFlag(Qt::Tool);
  auto* lay = new QVBoxLayout(this);
  static_cast<maskdialog::TControls&>(*this) = maskdialog::Build(
      *this, lay, FLB, [this] { Button3Click(); }, [this] { Button1Click(); }, [this] { Button2Click(); });
  effectdialog::SetGuarded(OnActivate, [this] { FormActivate(); });
  effectdialog::SetGuarded(OnClose, [this] { FormClose(); });
}

void TMaski::FormActivate() {
  if (!Reactivated()) maskdialog::TakeBackup();
}

void TMaski::FormClose() {
  // Closed by the title bar: the previewed mask stays, and Undo takes it back.
  if (!ClosingByCloseBox() || !MainForm->PreviewBackup) return;
  const g32::TBitmapLayer* layer = MainForm->SelectedBitmapLayer();
  // Hands over the bitmap from before the preview, so that undo returns to it. Without a selected
  // layer an empty rectangle stands in for the location.
  MainForm->RecordKeptPreview(*MainForm->PreviewBackup, layer ? layer->Location() : g32::TFloatRect{},
                              &TMainForm::SaveUndoEffect);
}

void TMaski::AppplyMask() {
  g32::TBitmap32 mask;
  if (!maskdialog::LoadChosen(*View, mask)) return;
  if (g32::TBitmapLayer* layer = MainForm->SelectedBitmapLayer())
    layerfx::ApplyMaskPicture(layer->Bitmap(), mask, Obrat->isChecked());
}

void TMaski::Button3Click() { AppplyMask(); }

void TMaski::Button1Click() {
  // Must come before SaveUndoEffect, or the recorded step would hold the previewed mask instead of
  // the original layer.
  maskdialog::RestoreAndDropBackup();
  // The mask is read before the step: one that cannot be read records nothing.
  TDataPictures pictures;
  // This scope stays alive to the end of the method, so LoadChosen inside AppplyMask can use the
  // picture already read here.
  if (!pictures.Need(maskdialog::ChosenFile(*View))) return;
  MainForm->SaveUndoEffect();
  AppplyMask();
}

void TMaski::Button2Click() { maskdialog::RestoreAndDropBackup(); }
