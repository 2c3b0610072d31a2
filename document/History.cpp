// One step of undo and redo, revert to the opened picture, and the preview
// protocol of the panels (see History.h).
#include "document/History.h"

#include <cmath>

#include "app/MainWindow.h"
#include "platform/rtl/Rtl.h"
#include "platform/vcl/Dialogs.h"

using namespace g32;

TLayerCopy CopyOfLayer(const TPositionedLayer& layer) {
  TLayerCopy c;
  if (auto* bl = dynamic_cast<const TBitmapLayer*>(&layer)) {
    c.Bitmap.Assign(bl->Bitmap());
    c.Cropped = bl->Cropped;
  } else {
    c.IsBitmapLayer = false;
    c.OnPaint = layer.OnPaint;
  }
  c.Location = layer.Location();
  c.Tag = layer.Tag;
  c.Visible = layer.Visible();
  c.Scaled = layer.Scaled;
  c.MouseEvents = layer.MouseEvents;
  return c;
}

TPositionedLayer* TMainForm::PutBackLayer(const TLayerCopy& c) {
  TPositionedLayer* p;
  if (c.IsBitmapLayer) {
    auto* bl = Layers().Add<TBitmapLayer>();
    bl->Bitmap().Assign(c.Bitmap);
    bl->Cropped = c.Cropped;
    p = bl;
  } else {
    p = Layers().Add<TPositionedLayer>();
    p->OnPaint = c.OnPaint;
  }
  AdoptLayer(p);
  p->SetLocation(c.Location);
  p->Tag = c.Tag;
  p->Scaled = c.Scaled;
  p->MouseEvents = c.MouseEvents;
  p->SetVisible(c.Visible);
  return p;
}

namespace {

bool NamesLayer(const Glop& g) { return g.LayerIndex != BackgroundIndex; }

// The live picture layer a record names, or null when it is gone or is no
// longer a picture layer. A record made without an identity names the layer
// at its index.
TBitmapLayer* LayerOfRecord(const TLayerCollection& layers, const Glop& g) {
  if (!NamesLayer(g)) return nullptr;
  if (g.LayerSerial == 0) {
    if (g.LayerIndex < 0 || g.LayerIndex >= layers.Count()) return nullptr;
    return dynamic_cast<TBitmapLayer*>(layers[g.LayerIndex]);
  }
  for (TCustomLayer* l : layers.All())
    if (l->Serial() == g.LayerSerial) return dynamic_cast<TBitmapLayer*>(l);
  return nullptr;
}

bool IsTemporaryFrame(const TCustomLayer* l) { return l->Tag == SelectionFrameTag || l->Tag == CropFrameTag; }

// A copy of every layer of the document but the rubber band and the
// temporary frames, which no step brings back.
std::vector<TLayerCopy> CopyLayers(const TLayerCollection& layers) {
  std::vector<TLayerCopy> copies;
  for (TCustomLayer* l : layers.All()) {
    auto* p = dynamic_cast<TPositionedLayer*>(l);
    if (!p || dynamic_cast<TRubberbandLayer*>(p) || IsTemporaryFrame(p)) continue;
    copies.push_back(CopyOfLayer(*p));
  }
  return copies;
}

// What a new step keeps besides its snapshot: the background image too (a
// layer's step), the layers too (a step of the background image).
struct TAlsoKept {
  const TBitmap32* background = nullptr;
  const TLayerCollection* layers = nullptr;
};

// The record takes a new step. Every copy is made before the record
// changes, so a copy that fails (no memory for it) leaves the record as it
// was; what the record held before is given back only then.
void Record(Glop& g, const QString& kind, const TBitmap32& snapshot, TAlsoKept also) {
  TBitmap32 copy;
  copy.Assign(snapshot);
  TBitmap32 background;
  if (also.background) background.Assign(*also.background);
  std::vector<TLayerCopy> layerCopies;
  if (also.layers) layerCopies = CopyLayers(*also.layers);
  g.Kind = kind;
  g.PanelPreview = false;
  g.Snapshot = std::move(copy);
  g.AlsoBackground = also.background != nullptr;
  g.BackgroundSnapshot = std::move(background);
  g.KeepsLayers = also.layers != nullptr;
  g.LayerCopies = std::move(layerCopies);
}

// A new step of a kind that changes the background image; with `layers`
// it keeps the document's layers as well.
void RecordBackground(Glop& g, const QString& kind, const TBitmap32& background,
                      const TLayerCollection* layers = nullptr) {
  Record(g, kind, background, {nullptr, layers});
  g.LayerIndex = BackgroundIndex;
  g.LayerSerial = 0;
}

// A new step of a kind that changes one layer; with `background` it keeps
// the background image as well.
void RecordLayer(Glop& g, const QString& kind, const TLayerCollection& layers, TBitmapLayer& layer,
                 const TBitmap32* background = nullptr) {
  Record(g, kind, layer.Bitmap(), {background, nullptr});
  g.LayerIndex = layers.IndexOf(&layer);
  g.LayerSerial = layer.Serial();
  g.Location = layer.Location();
}

// The document's layers become the ones the record keeps; nothing is
// selected afterwards.
void PutBackLayers(TMainForm& f, const Glop& g) {
  f.SetSelection(nullptr);
  f.Layers().Clear();
  f.RBLayer = nullptr;
  for (const TLayerCopy& c : g.LayerCopies) f.PutBackLayer(c);
}

}  // namespace

// ---- Recorders ---------------------------------------------------------------

// A new step has replaced the undo record: it is not a panel preview (the
// preview marks its own step afterwards). What could be redone belonged to
// the state before the new step, so it can no longer be redone.
void TMainForm::StepRecorded() {
  ++historySteps_;
  PreviewPending = 0;
  RedoRecord.Kind = "none";
  RedoRecord.PanelPreview = false;
  N18->SetEnabled(false);
}

void TMainForm::SaveUndoEffect() {
  // A selection without a bitmap (a frame) changes no layer pixels: the
  // step keeps the background image.
  if (TBitmapLayer* bl = SelectedBitmapLayer())
    RecordLayer(UndoRecord, "effect", Layers(), *bl);
  else
    RecordBackground(UndoRecord, "effect", Background());
  StepRecorded();
}

void TMainForm::SaveUndoEffectOf(TEffectScope scope) {
  TBitmapLayer* bl = SelectedBitmapLayer();
  if (scope == TEffectScope::Target || !bl) {
    SaveUndoEffect();
    return;
  }
  if (scope == TEffectScope::Background) {
    RecordBackground(UndoRecord, "effect", Background());
  } else {
    RecordLayer(UndoRecord, "effect", Layers(), *bl, &Background());
  }
  StepRecorded();
}

void TMainForm::SaveUndoDecoration() {
  RecordBackground(UndoRecord, "effect", Background(), &Layers());
  StepRecorded();
}

void TMainForm::SaveUndoSize() {
  RecordBackground(UndoRecord, "size", Background());
  StepRecorded();
}

void TMainForm::SaveUndoCanvas() {
  RecordBackground(UndoRecord, "holst", Background());
  StepRecorded();
}

void TMainForm::SaveUndoCrop() {
  // The crop command sets CropLeft and CropTop after recording.
  RecordBackground(UndoRecord, "crop", Background());
  StepRecorded();
}

void TMainForm::SaveUndoGeometry() {
  TBitmapLayer* bl = SelectedBitmapLayer();
  if (!bl) return;  // only a picture layer has a geometry to take back
  RecordLayer(UndoRecord, "geom", Layers(), *bl);
  StepRecorded();
}

// ---- Restoring -----------------------------------------------------------------

void AssignPicture(TBitmap32& background, const TBitmap32& source) {
  const TStretchFilter filter = background.StretchFilter;
  background.Assign(source);
  background.StretchFilter = filter;
}

namespace {

// A restored layer that is selected is framed again: the rubber band takes
// its restored location, and a drag in progress ends.
void ReselectRestored(TMainForm& f, TBitmapLayer* layer) {
  if (f.Selection != layer) return;
  f.SetSelection(nullptr);
  f.ImgView->ReleaseMouseCapture();
  f.SetSelection(layer);
}

bool HoldsPanelPreview(const Glop& g) { return g.Kind != "none" && g.PanelPreview; }

// The step of `from` goes back into the document, and `to` takes the state
// it replaces, so that the other command brings that back. A step whose
// layer is gone (or is no longer a picture layer) restores nothing and
// leaves `to` as it was.
void PutBackStep(TMainForm& f, const Glop& from, Glop& to, THistorySide side) {
  const QString kind = from.Kind;
  if (kind == "effect") {
    if (!NamesLayer(from)) {
      RecordBackground(to, "effect", f.Background(), from.KeepsLayers ? &f.Layers() : nullptr);
      AssignPicture(f.Background(), from.Snapshot);
      if (from.KeepsLayers) PutBackLayers(f, from);
    } else if (TBitmapLayer* bl = LayerOfRecord(f.Layers(), from)) {
      RecordLayer(to, "effect", f.Layers(), *bl, from.AlsoBackground ? &f.Background() : nullptr);
      bl->Bitmap().Assign(from.Snapshot);
      if (from.AlsoBackground) AssignPicture(f.Background(), from.BackgroundSnapshot);
    } else {
      return;
    }
  } else if (kind == "size") {
    RecordBackground(to, "size", f.Background());
    f.RescaleLayersToSnapshot(side);
    AssignPicture(f.Background(), from.Snapshot);
  } else if (kind == "holst") {
    RecordBackground(to, "holst", f.Background());
    AssignPicture(f.Background(), from.Snapshot);
  } else if (kind == "geom") {
    TBitmapLayer* bl = LayerOfRecord(f.Layers(), from);
    if (!bl) return;
    RecordLayer(to, "geom", f.Layers(), *bl);
    bl->Bitmap().Assign(from.Snapshot);
    bl->SetLocation(from.Location);
    ReselectRestored(f, bl);
  } else if (kind == "crop") {
    RecordBackground(to, "crop", f.Background());
    // The offsets of the crop travel with it, whatever `to` held.
    to.CropLeft = from.CropLeft;
    to.CropTop = from.CropTop;
    f.ShiftLayersForCrop(side);
  } else {
    return;
  }
  // An unconfirmed preview stays one on the other side.
  to.PanelPreview = from.PanelPreview;
}

// Undo and Redo: the side's record goes back into the document and is
// empty afterwards; the other record keeps what it replaced. The side's
// menu item is disabled and the other one enabled.
void SwapStep(TMainForm& f, THistorySide side) {
  const bool undo = side == THistorySide::Undo;
  Glop& from = undo ? f.UndoRecord : f.RedoRecord;
  Glop& to = undo ? f.RedoRecord : f.UndoRecord;
  PutBackStep(f, from, to, side);
  from.Kind = "none";
  from.PanelPreview = false;
  f.PreviewPending = HoldsPanelPreview(f.UndoRecord) ? PreviewMark : 0;
  (undo ? f.N17 : f.N18)->SetEnabled(false);
  (undo ? f.N18 : f.N17)->SetEnabled(true);
}

}  // namespace

void TMainForm::N17Click() { SwapStep(*this, THistorySide::Undo); }

void TMainForm::N18Click() { SwapStep(*this, THistorySide::Redo); }

void TMainForm::RescaleLayersToSnapshot(THistorySide side) {
  const TBitmap32& snap = side == THistorySide::Undo ? UndoRecord.Snapshot : RedoRecord.Snapshot;
  if (snap.Empty() || Background().Empty()) return;
  const long double rx = static_cast<long double>(Background().Width()) / snap.Width();
  const long double ry = static_cast<long double>(Background().Height()) / snap.Height();
  RescaleLayers(rx, ry);
}

void TMainForm::ShiftLayersForCrop(THistorySide side) {
  const bool undo = side == THistorySide::Undo;
  const Glop& g = undo ? UndoRecord : RedoRecord;
  AssignPicture(Background(), g.Snapshot);
  // Every layer moves but the rubber band, which then frames its child again.
  ShiftLayers(undo ? g.CropLeft : -g.CropLeft, undo ? g.CropTop : -g.CropTop, false);
}

void TMainForm::RestoreLayerBitmap(const TBitmap32& bitmap, int index, const TFloatRect& location) {
  if (index == BackgroundRestoreIndex) {
    AssignPicture(Background(), bitmap);
    return;
  }
  if (index < 0 || index >= Layers().Count()) return;
  auto* bl = dynamic_cast<TBitmapLayer*>(Layers()[index]);
  if (!bl) return;
  bl->Bitmap().Assign(bitmap);
  bl->SetLocation(location);
}

// ---- Revert and the preview protocol -------------------------------------------

namespace {
// Undo of a step that is to be forgotten: what it took back cannot be redone.
void UndoForGood(TMainForm& f) {
  f.N17Click();
  f.RedoRecord.Kind = "none";
  f.RedoRecord.PanelPreview = false;
  f.N18->SetEnabled(false);
}
}  // namespace

void TMainForm::LbButton5Click() {
  // Before a picture is opened or pasted there is nothing to go back to.
  if (!OpenedImage || OpenedImage->Empty()) return;
  // An unconfirmed preview is taken back first: the layers it flattened or
  // hid come back, and a layer it changed is as it was. What could be redone
  // before the preview stays (the preview's own step left nothing there).
  if (HoldsPanelPreview(UndoRecord)) UndoForGood(*this);
  AssignPicture(Background(), *OpenedImage);
  UndoRecord.Kind = "none";
  UndoRecord.PanelPreview = false;
  PreviewPending = 0;
  N35Click();
}

void TMainForm::N137Click() { LbButton5Click(); }

void TMainForm::RecordKeptPreview(const TBitmap32& before, const TFloatRect& beforeLocation,
                                  void (TMainForm::*recorder)()) {
  TBitmapLayer* layer = SelectedBitmapLayer();
  TBitmap32& target = layer ? layer->Bitmap() : Background();
  const TFloatRect location = layer ? layer->Location() : TFloatRect{};
  if (before.Empty() || (target.SamePixels(before) && (!layer || location == beforeLocation))) return;
  TBitmap32 preview;
  preview.Assign(target);
  const TStretchFilter filter = target.StretchFilter;
  target.Assign(before);
  if (layer) layer->SetLocation(beforeLocation);
  (this->*recorder)();
  target.Assign(preview);
  target.StretchFilter = filter;
  if (layer) {
    layer->SetLocation(location);
    if (RBLayer && Selection == layer) RBLayer->SetChildLayer(layer);
  }
}

void TMainForm::RollBackFailedCommand(uint64_t stepsBefore) {
  if (historySteps_ == stepsBefore || UndoRecord.Kind == "none") return;
  UndoForGood(*this);
}

void TMainForm::ClearHistory() {
  for (Glop* g : {&UndoRecord, &RedoRecord}) {
    g->Kind = "none";
    g->PanelPreview = false;
  }
  PreviewPending = 0;
  N17->SetEnabled(false);
  N18->SetEnabled(false);
}

void TMainForm::RunPanelPreview(const std::function<void()>& apply) {
  // 1. The unconfirmed preview goes; any other step stays.
  if (HoldsPanelPreview(UndoRecord)) N17Click();
  const uint64_t before = historySteps_;
  // 4. The step the preview recorded is its own, even when it ended early
  // with an error: the next preview or "Zrušit" takes it back.
  auto mark = [this, before] {
    if (historySteps_ != before && UndoRecord.Kind != "none") {
      UndoRecord.PanelPreview = true;
      PreviewPending = PreviewMark;
    }
  };
  try {
    const vcl::TBusyCursor busy;
    apply();  // 2. and 3.: records its step and changes the document
  } catch (...) {
    mark();
    throw;
  }
  mark();
}

QSize TMainForm::PanelPreviewStartSize() const {
  const Glop& u = UndoRecord;
  const g32::TBitmap32* b = &ImgView->Bitmap();
  if (HoldsPanelPreview(u) && u.Kind == "effect") {
    if (!NamesLayer(u)) b = &u.Snapshot;
    else if (u.AlsoBackground) b = &u.BackgroundSnapshot;
  }
  return QSize(b->Width(), b->Height());
}

void TMainForm::ConfirmPanelPreview() {
  if (!HoldsPanelPreview(UndoRecord)) return;
  UndoRecord.Kind = "none";
  UndoRecord.PanelPreview = false;
  PreviewPending = 0;
  N17->SetEnabled(false);
}

void TMainForm::CancelPanelPreview() {
  if (HoldsPanelPreview(UndoRecord)) N17Click();
}

void TMainForm::Button6Click() { ConfirmPanelPreview(); }
