// The decoration tab's preview. The tab sets FrameSet and PN2 and defines
// the preview itself; until it does, there is no border preview to rebuild.
#include "app/MainUnit.h"

void TMainForm::Button4Click() {}
