// What the two tone dialogs ("Jas / kontrast", "Vyvážení barev") share:
// their opener and their own copy of the target.
#pragma once

#include "platform/g32/Bitmap32.h"
#include "platform/vcl/Forms.h"

namespace tonedialog {

// The opener: records the history step, shows a selected layer fully
// opaque while the dialog is open (the layer-opacity slider at 255) and
// gives the slider its old position back however the dialog ends.
void Open(vcl::TForm& dialog);

// "ANO": the result stays and the opener's step can no longer be undone.
void Confirm();

// backup := an exact copy of the target's pixels (alpha included).
void TakeCopy(g32::TBitmap32& backup);
// The target := an exact copy of backup; its drawing properties stay.
void RestoreCopy(const g32::TBitmap32& backup);

}  // namespace tonedialog
