// Commands on the selected layer.
#include "app/MainUnit.h"

using namespace g32;

void TMainForm::mnDeleteClick() {
  TPositionedLayer* layer = Selection;
  if (!layer) return;
  const int i = Layers().IndexOf(layer);
  // A history step of the deleted layer can no longer be undone or redone;
  // the steps of the layers above it keep naming them at their new places.
  for (Glop* g : {&UndoRecord, &RedoRecord}) {
    const bool layerStep = g->Kind == "effect" || g->Kind == "geom";
    const bool names = g->LayerIndex != BackgroundIndex &&
                       (g->LayerSerial != 0 ? g->LayerSerial == layer->Serial() : g->LayerIndex == i);
    if (layerStep && names) {
      g->Kind = "none";
      g->PanelPreview = false;
    } else if (g->LayerIndex > i && g->LayerIndex != BackgroundIndex) {
      --g->LayerIndex;
    }
  }
  if (UndoRecord.Kind == "none") PreviewPending = 0;
  SetSelection(nullptr);
  delete layer;
}
