// The one-step history record.
#pragma once

#include <QString>

#include "platform/g32/Bitmap32.h"
#include "platform/g32/Layers.h"

// The layer index that stands for the background image.
constexpr int BackgroundIndex = 777;
// RestoreLayerBitmap's index for the background image.
constexpr int BackgroundRestoreIndex = 999;
// PreviewPending once a panel preview has been applied.
constexpr int PreviewMark = 50;

struct Glop {
  g32::TBitmap32 Snapshot;
  g32::TBitmap32 FrameSnapshot;  // of the "frame" kind, which nothing records
  QString Kind = "none";
  int LayerIndex = 0;
  QString FrameKind;
  g32::TFloatRect Location;
  int CropLeft = 0;
  int CropTop = 0;
  // The layer the step belongs to, so that a restore never writes into
  // another layer that has come to stand at the same index.
  const g32::TCustomLayer* Layer = nullptr;
};
