/*
 * Opens the tone dialogs, ends their undo step on OK and copies the target to and from their
 * backup.
 */
#include "effects/windows/ToneWindowParts.h"

#include "app/MainWindow.h"

namespace tonedialog {

void Open(vcl::TForm& dialog) {
  TMainForm& f = *MainForm;
  f.SaveUndoEffect();
  g32::TGaugeBar& opacity = *f.LayerOpacity;
  // The destructor restores the slider on a normal return and on an exception alike: 128 becomes
  // 255 for the dialog, then 128 again.
  struct PutBack {
    g32::TGaugeBar& slider;
    int position;
    ~PutBack() {
      if (slider.Position() != position) GuardedCall([this] { slider.SetPosition(position); });
    }
  } putBack{opacity, opacity.Position()};
  if (putBack.position != 255) opacity.SetPosition(255);
  dialog.ShowModal();
}

void Confirm() {
  MainForm->UndoRecord.Kind = "none";
  MainForm->UndoRecord.PanelPreview = false;
  MainForm->N17->SetEnabled(false);
}

void TakeCopy(g32::TBitmap32& backup) { backup.CopyPixels(MainForm->TargetBitmap()); }

void RestoreCopy(const g32::TBitmap32& backup) { MainForm->TargetBitmap().CopyPixels(backup); }

}  // namespace tonedialog
