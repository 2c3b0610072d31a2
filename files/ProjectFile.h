// The collage project file (".lvx"), as bytes: a document's background and
// layers written out and read back, with no window involved (the editor's
// SaveProject and LoadProject, the tests and the fuzz target use these).
//
// Layout, all integers little-endian:
//   layer blobs   one BMP file for each bitmap layer, bottom layer first
//                 (only when there are layers)
//   background    the background image as a BMP file
//   record blob   one 108-byte record for each layer, bitmap or not, in the
//                 same order (only when there are layers)
//   size list     the byte size of each blob above, in order, as decimal
//                 text, each line ended by CR LF
//   trailer       int32: the byte length of the size list plus 4
// A BMP blob is 32 bits per pixel, bottom-up, blue, green, red, alpha as
// held: 54 + 4 * W * H bytes.
//
// Record (108 bytes):
//   0   72  kind: length byte, characters, zeros ("bitmap", or empty)
//   72   4  int32 master alpha, 0..255
//   76  16  four floats: left, top, right, bottom
//   92   1  scaled (0/1)       93  1  cropped (0/1)
//   94  10  zero               104 1  interpolated (0/1)   105 3 zero
// The record of a layer without a bitmap is all zero.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/g32/Bitmap32.h"
#include "platform/g32/Types.h"
#include "platform/imagepack/Codecs.h"

namespace project {

constexpr int kRecordSize = 108;
constexpr int kKindBytes = 72;
constexpr const char* kBitmapKind = "bitmap";

// One 108-byte layer record.
struct ProjectLayerRecord {
  std::string Kind;  // "bitmap" for a bitmap layer, else empty
  int32_t MasterAlpha = 0;
  g32::TFloatRect Location;
  bool Scaled = false;
  bool Cropped = false;
  bool Interpolated = false;

  bool IsBitmap() const { return Kind == kBitmapKind; }
};

std::array<uint8_t, kRecordSize> EncodeRecord(const ProjectLayerRecord& r);
// Takes the kind at its length byte (at most 71 characters); the reserved
// bytes are not looked at.
ProjectLayerRecord DecodeRecord(const uint8_t* bytes);

// A layer to write: its record and, for a bitmap layer, its picture.
struct TLayerToWrite {
  ProjectLayerRecord Record;
  const g32::TBitmap32* Bitmap = nullptr;  // null: no blob, an all-zero record
};

// The whole file. Throws imagepack::EPictureError for an empty background.
imagepack::TBytes EncodeProject(const g32::TBitmap32& background, const std::vector<TLayerToWrite>& layers);

// A project as read: the background and the bitmap layers, bottom first.
struct TProjectLayer {
  g32::TBitmap32 Bitmap;
  ProjectLayerRecord Record;
};
struct TProject {
  g32::TBitmap32 Background;
  std::vector<TProjectLayer> Layers;
};

// Reads a whole project file. Everything is checked before anything is
// decoded: the trailer against the file's size, each size line a plain
// decimal number and their sum inside the file, the record blob a positive
// multiple of 108 bytes, no more bitmap records than layer blobs, every
// record's opacity and location, every blob the start of a BMP file; each
// blob's BMP header is then checked against the blob by the BMP reader
// before it allocates. Blobs in front of the ones the records use are
// passed over. Throws imagepack::EPictureError ("The project file is
// damaged: ..."); `out` is replaced only when the whole file was read.
void ParseProject(imagepack::TByteSpan file, TProject& out);

}  // namespace project
