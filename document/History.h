// The one-step history record.
//
// The document keeps one step of undo (TMainForm::UndoRecord) and one of
// redo (TMainForm::RedoRecord). A recorder (SaveUndoEffect, SaveUndoSize,
// SaveUndoCanvas, SaveUndoCrop, SaveUndoGeometry) replaces the undo record
// with the state it is about to change and empties the redo record, whose
// step belonged to the state before; Undo (N17Click) puts it back and
// keeps the state it replaces as the redo record; Redo (N18Click) does the
// reverse, through the same swap of the two records.
//
// Panel previews (the effects panel, the decoration tab, the composition
// tab) go through three calls of TMainForm:
//   RunPanelPreview(apply)  takes back the unconfirmed preview, if the undo
//                           record holds one, runs apply (which records its
//                           "effect" step with SaveUndoEffect and changes the
//                           document), and marks the step it recorded as an
//                           unconfirmed preview;
//   ConfirmPanelPreview()   "Použít": the preview stays and cannot be undone;
//   CancelPanelPreview()    "Zrušit": the preview is undone (Redo brings it
//                           back, still unconfirmed).
// A panel preset that changes the background image while a layer is
// selected records its step with SaveUndoEffectOf: of the background image
// alone, or of the layer and the background image together, so that Undo,
// "Zrušit" and the next preview restore what the preset changed.
// The revert ("Obnovit", "Zrušit všechny efekty") takes back an
// unconfirmed preview before it puts the opened picture back, so the layers
// a decoration preview flattened and a layer a preview changed come back.
// A recorder makes every copy of its step before the record changes: a
// copy that cannot be had leaves the record (and the picture) as it was.
// Only a step recorded by a preview is ever taken back by the next preview,
// "Použít" or "Zrušit": any other step recorded in between (a resize, a
// crop) is the user's work and stays. PreviewPending holds PreviewMark
// exactly while the undo record holds an unconfirmed panel preview; the
// history keeps it up to date, and nothing else should write it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QString>

#include "platform/g32/Bitmap32.h"
#include "platform/g32/Layers.h"

// The layer index that stands for the background image.
constexpr int BackgroundIndex = 777;
// RestoreLayerBitmap's index for the background image.
constexpr int BackgroundRestoreIndex = 999;
// PreviewPending while the undo record holds an unconfirmed panel preview.
constexpr int PreviewMark = 50;

// What a step keeps of one layer when it keeps the layers (see
// Glop::KeepsLayers): enough to make the layer again as it was.
struct TLayerCopy {
  bool IsBitmapLayer = true;
  g32::TBitmap32 Bitmap;
  g32::TFloatRect Location;
  int Tag = 0;
  bool Visible = true;
  bool Scaled = true;
  bool Cropped = false;
  bool MouseEvents = true;
  std::function<void(g32::TPositionedLayer*, g32::TBitmap32&)> OnPaint;
};

// A copy of one layer for a later PutBackLayer (TMainForm).
TLayerCopy CopyOfLayer(const g32::TPositionedLayer& layer);

struct Glop {
  g32::TBitmap32 Snapshot;
  g32::TBitmap32 FrameSnapshot;  // of the "frame" kind, which nothing records
  QString Kind = "none";
  int LayerIndex = 0;
  QString FrameKind;
  g32::TFloatRect Location;
  int CropLeft = 0;
  int CropTop = 0;
  // The layer the step belongs to (its TCustomLayer::Serial; 0 for the
  // background image). A restore goes only into that layer, wherever it
  // stands now, so it never writes into another layer that has come to
  // stand at the same index; a step whose layer is gone is dropped.
  uint64_t LayerSerial = 0;
  // The step is a panel preview that has been neither confirmed nor
  // cancelled; it travels with the step between the two records.
  bool PanelPreview = false;
  // A layer's "effect" step that keeps the background image too (a panel
  // preset that changes both): Undo and Redo put back both bitmaps.
  bool AlsoBackground = false;
  g32::TBitmap32 BackgroundSnapshot;
  // A step of the background image that also keeps the document's layers
  // (the decoration previews flatten, remove or hide them): Undo and Redo
  // put the kept layers back in place of the ones there are then.
  bool KeepsLayers = false;
  std::vector<TLayerCopy> LayerCopies;
};

// The background image takes another bitmap's pixels and properties; its
// stretch filter is the view's setting ("Vkládat") and stays.
void AssignPicture(g32::TBitmap32& background, const g32::TBitmap32& source);

// Which bitmaps an "effect" step keeps: the effect target (the selected
// picture layer's bitmap, else the background image), the background image
// whatever is selected, or both.
enum class TEffectScope { Target, Background, TargetAndBackground };

// Which record a restore helper works from.
enum class THistorySide { Undo, Redo };
