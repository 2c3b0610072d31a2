// The pixel work of the frames and borders, as plain routines over
// TBitmap32: the windows and the decoration tab read their controls and
// call these; the tests and the data generator call them too.
#pragma once

#include "platform/g32/Bitmap32.h"

namespace decor {

// ---- Button bevel -------------------------------------------------------------
// Rings b = 0 .. n-1 of raised-rectangle outlines on a W x H picture, with
// n = Round(W / 100 * widthPercent) and the contrast of ring b
// Round((n - k b) * (2400 / W) * (depth / 50)), k = 2 with the inner
// counter-outline, else 1.
void DrawButtonBevel(g32::TBitmap32& picture, int widthPercent, int depth, bool innerOutline);
// The contrast of one ring (exposed for the bevel dialog's tests and the
// relief outline, which use the same outline).
int BevelRingContrast(int width, int widthPercent, int depth, bool innerOutline, int ring);

// ---- Simple border -------------------------------------------------------------
// Margins of the simple border: both are percentages of the picture's width.
struct TBorderMargins {
  int x = 0;  // left and right
  int y = 0;  // top and bottom
};
TBorderMargins SimpleBorderMargins(int width, int sidePercent, int topPercent);
// The inner outline's band: Round(outlinePercent * x / 100).
int InnerOutlineWidth(int sideMargin, int outlinePercent);
// The outer outline's band: Round(x * (outlinePercent / 100)).
int OuterOutlineWidth(int sideMargin, int outlinePercent);

// ---- Orientation ----------------------------------------------------------------
// Whether a frame of wf x hf must be turned for a picture of w x h: when
// one is at least as wide as high and the other at most as wide as high
// (a square frame or picture always counts as mismatched). The turn itself
// is g32::Rotate (platform/g32/Geometry.h).
bool FrameNeedsTurn(int wf, int hf, int w, int h);

// ---- Frame pictures ------------------------------------------------------------
// The frame picture's alpha from its mask canvas (of the frame's size):
// the canvas's colours are inverted and its intensity becomes the frame's
// alpha, so white in the mask is a window and black is frame. The mask's
// colours are inverted in place.
void ApplyFrameMaskTo(g32::TBitmap32& frame, g32::TBitmap32& mask);
// The mask canvas: opaque black of the stored frame's size with the mask
// picture copied in at (x0, y0).
void MakeMaskCanvas(int frameWidth, int frameHeight, const g32::TBitmap32& maskPicture, int x0, int y0,
                    g32::TBitmap32& canvas);
// The white margin around a picture: a := Round(percent * W / 100) on every
// side; the picture keeps its pixels in the middle of an opaque white canvas.
void AddWhiteMargin(g32::TBitmap32& picture, int percent);
// a of the white margin for a picture W wide.
int WhiteMarginWidth(int width, int percent);

// ---- Tile frames ---------------------------------------------------------------
// Makes a non-square tile square: it is stretched (linear) to a square of
// its width. A square tile is left alone.
void MakeTileSquare(g32::TBitmap32& tile);
// The frame of edge tiles at the tile's resolution: frame must already
// have its size (at least 2t by 2t) and its contents are kept where the
// construction writes nothing (the middle). The tile, t by t, is drawn for
// the top edge (its top row outside); the bottom band is its mirror image,
// the side bands its quarter turns, and each corner is split along the
// diagonal from the frame's outer corner to its inner corner. Every band
// holds Round(length of the frame's side / t) copies of its tile squeezed
// into the space between the corners.
void BuildTileFramePicture(const g32::TBitmap32& tile, g32::TBitmap32& frame);

// Sizes of an artistic frame around a W x H picture with a t-pixel tile.
struct TArtFrameLayout {
  int p = 0;              // side band width on the picture
  int r = 0;              // top and bottom band width (with kept proportions)
  int frameWidth = 0;     // the frame at the tile's resolution
  int frameHeight = 0;
  int outWidth = 0;       // the framed picture
  int outHeight = 0;
  int pictureX = 0;       // where the picture goes in it
  int pictureY = 0;
  bool frameOver = false; // the frame is blended over the picture (kept proportions)
};
// False when the frame width rounds to 0 (no frame is made).
bool ArtisticFrameLayout(int w, int h, int t, int percent, bool keepProportions, TArtFrameLayout& out);
// The framed picture: out becomes the picture inside the frame of tiles,
// the frame stretched by the given filter, the picture drawn by its own
// draw mode and master alpha.
void FrameWithTiles(const g32::TBitmap32& picture, const g32::TBitmap32& tile, const TArtFrameLayout& layout,
                    g32::TStretchFilter frameFilter, g32::TBitmap32& out);
// The shadow behind a framed picture O (Wo x Ho), s = distance / 100: the
// result is (Wo + Round(Wo s)) x (Ho + Round(Wo s)) of the background colour,
// a black rectangle at k = Round((s - s / 2.5) Wo) blurred by blurPasses
// passes, and O on top at j = Round((s - s / 1.5) Wo).
void AddFrameShadow(const g32::TBitmap32& framed, int distance, int blurPasses, uint32_t backgroundColor,
                    g32::TBitmap32& out);
// Round(Wo s), the shadow's growth in both directions.
int FrameShadowGrowth(int width, int distance);

// ---- Ornament border and relief outline ----------------------------------------
// Rings k = 0 .. a-1 of raised-rectangle outlines with contrast a - 2k:
// raised outside, sunken inside.
void DrawReliefRings(g32::TBitmap32& bitmap, int a);
// A plain frame d pixels wide around the bitmap, of an opaque colour; the
// bitmap is drawn back into the middle by its own draw mode.
void AddPlainFrame(g32::TBitmap32& bitmap, int d, uint32_t color);

}  // namespace decor
