#include "decor/windows/DropShadowWindow.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "app/MainWindow.h"
#include "decor/LayerEffects.h"
#include "effects/windows/EffectWindowParts.h"

TNadSha* NadSha = nullptr;

TNadSha::TNadSha(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("NadSha");
  setWindowTitle("Добавление тени");
  setWindowFlag(Qt::Tool);
  auto* lay = new QVBoxLayout(this);
  SDAL = effectdialog::AddGauge(this, lay, "SDAL", "Размер и расстояние", 1, 25, 8);
  RSM = effectdialog::AddGauge(this, lay, "RSM", "Уровень размытия", 0, 100, 15);
  effectdialog::TakeButtons(*this, effectdialog::AddButtons(
                                       *this, lay, [this] { Button3Click(); }, [this] { Button2Click(); },
                                       "Prohlížení", [this] { Button1Click(); }));
  Button2->setText("Отмена");
  effectdialog::SetGuarded(OnActivate, [this] { FormActivate(); });
  effectdialog::SetGuarded(OnClose, [this] { FormClose(); });
}

void TNadSha::FormActivate() {
  g32::TBitmapLayer* layer = MainForm->SelectedBitmapLayer();
  if (!layer) return;
  // Taken once per opening: a preview never becomes the state that cancel
  // and the next preview go back to.
  if (Backup) return;
  Backup = std::make_unique<g32::TBitmap32>();
  Backup->Assign(layer->Bitmap());
}

void TNadSha::FormClose() {
  // Closed by the title bar: the previewed shadow stays, and Undo takes it back.
  if (ClosingByCloseBox() && Backup) {
    if (const g32::TBitmapLayer* layer = MainForm->SelectedBitmapLayer())
      MainForm->RecordKeptPreview(*Backup, layer->Location(), &TMainForm::SaveUndoGeometry);
  }
  Backup.reset();
}

void TNadSha::RestoreAndShade() {
  g32::TBitmapLayer* layer = MainForm->SelectedBitmapLayer();
  if (!layer) return;
  const vcl::TBusyCursor busy;  // a strong blur on a large layer takes a while
  if (Backup) layer->Bitmap().Assign(*Backup);
  layerfx::DropShadow(layer->Bitmap(), SDAL->Position(), RSM->Position());
}

void TNadSha::Button3Click() { RestoreAndShade(); }

void TNadSha::Button1Click() {
  g32::TBitmapLayer* layer = MainForm->SelectedBitmapLayer();
  if (!layer) return;
  if (Backup) layer->Bitmap().Assign(*Backup);
  MainForm->SaveUndoGeometry();
  RestoreAndShade();
}

void TNadSha::Button2Click() {
  if (g32::TBitmapLayer* layer = MainForm->SelectedBitmapLayer(); layer && Backup) layer->Bitmap().Assign(*Backup);
}
