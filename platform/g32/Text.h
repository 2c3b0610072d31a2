// Text measurement and rendering on a TBitmap32, with the fonts the program
// ships with (the DejaVu families), so that text looks the same on every
// machine: no hinting, grey-level coverage from the font rasteriser, and
// italics made by slanting the upright face.
#pragma once

#include <QFont>
#include <QString>

#include "platform/g32/Bitmap32.h"

namespace g32 {

struct TFont32 {
  QString Name = "DejaVu Sans";
  int Size = 8;  // points, at 96 pixels per inch
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  friend bool operator==(const TFont32&, const TFont32&) = default;
};

// Pixel height of a point size at 96 pixels per inch, rounded (MulDiv).
int PointsToPixels(int points);
// The Qt font of a TFont32 (upright; the renderer slants italics itself).
QFont ToQFont(const TFont32& font);

// Advance width of the text in pixels.
int TextWidth(const TFont32& font, const QString& text);
// The font's line height (ascent + descent), whatever the text.
int TextHeight(const TFont32& font, const QString& text);

// Draws text with the top-left corner of its line box at (x, y): colour is
// blended into dst by each pixel's coverage (times colour's own alpha).
// aaLevel 0 takes the rasteriser's coverage as it comes; the program uses
// no other level. Clipped to dst.
void RenderText(TBitmap32& dst, int x, int y, const QString& text, int aaLevel, TColor32 colour,
                const TFont32& font);

}  // namespace g32
