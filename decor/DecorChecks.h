// What the decorations of the "Dekorace" tab and the composition read, and
// how large the bitmaps they make become, checked before they change
// anything.
//
// Each check takes the size of the picture the command will work on (the
// tab's preview passes the size it starts from once the unconfirmed preview
// is taken back), reads every data picture the command needs into the live
// TDataPictures scope, hands the command what it found, and measures every
// bitmap the command makes against the program's limit. It is false when
// the command is not to run: after a message naming the file or the size
// when it cannot be made, or silently when there is nothing to make (no
// thumbnail chosen, no picture).
#pragma once

#include <cstdint>

#include <QString>

#include "platform/g32/Bitmap32.h"

class TDataPictures;
class TMainForm;

namespace decor {

// Whether a bitmap of w x h pixels (worked out in 64 bits) stays within the
// largest bitmap the program makes; otherwise the user is told, with the
// command's name and the size, and the answer is false.
bool SizeFitsOrReport(const QString& command, int64_t w, int64_t h);

// A frame picture's description (its name with the extension ".INI",
// whatever the case of the extension): the mask picture named in it, by its
// full path in the frame folder's "Mask" (empty for none), and where the
// mask's top-left corner lies in the stored frame. A missing description
// reads as no mask.
struct TFrameDescription {
  QString maskFile;
  int x0 = 0;
  int y0 = 0;
};
// False, after a message naming the description, when the offset of a
// named mask is not a whole number.
bool ReadFrameDescription(const QString& frameFile, TFrameDescription& out);
// The description file of a frame picture ("Frame02.jpg": "Frame02.INI",
// or "Frame02.ini" and the like), or empty when it has none.
QString FrameDescriptionFile(const QString& frameFile);

// What a decoration's check found, for the decoration to use as it is (the
// pictures are held by the check's TDataPictures scope): the picture chosen
// in the gallery or the fill dialog (frame, edge mask, edge tile, texture;
// null for none), a frame's description and its mask (null for none), and
// an edge tile made square.
struct TChosenPictures {
  const g32::TBitmap32* picture = nullptr;
  TFrameDescription description;
  const g32::TBitmap32* mask = nullptr;
  g32::TBitmap32 squareTile;
};

// The entries of the tab's mode list; the last one the list does not offer.
enum TDecorationMode {
  kButtonBevelMode = 0,
  kSimpleBorderMode,
  kPictureFramesMode,
  kEdgeMaskMode,
  kArtisticFramesMode,
  kChildrensFramesMode
};

// The masks of the glow and of the rounded corners.
inline const QString kGlowMask = "\\Masks\\M11.jpg";
inline const QString kRoundCornersMask = "/Masks/M01.png";

bool SimpleBorderReady(TMainForm& m, int w, int h, TDataPictures& pictures, TChosenPictures& found);
bool PictureFrameReady(TMainForm& m, int w, int h, TDataPictures& pictures, TChosenPictures& found);
bool EdgeMaskReady(TMainForm& m, int w, int h, TDataPictures& pictures, TChosenPictures& found);
bool ArtisticFrameReady(TMainForm& m, int w, int h, TDataPictures& pictures, TChosenPictures& found);
bool CompositionReady(TMainForm& m, int w, int h, TDataPictures& pictures);
// The check of the decoration of an index of the tab's mode list (the
// button bevel, and an index the list does not offer, need nothing).
bool DecorationReady(TMainForm& m, int mode, int w, int h, TDataPictures& pictures, TChosenPictures& found);

}  // namespace decor
