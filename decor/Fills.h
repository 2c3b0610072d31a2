// The fills shared by the borders, backgrounds, glows and compositions:
// two-colour linear gradients into 24-bit bitmaps, the gradient chosen by a
// kind number, the styled gradient control, and tiling a picture over a
// bitmap. None of them keeps state; the caller sizes the target and owns it.
//
// Colours are class-library colour values (red in the lowest byte). The
// linear gradients take the bytes exactly as stored, so a system colour is
// not translated; the styled gradient control translates system colours
// itself.
#pragma once

#include <QString>
#include <QWidget>

#include "platform/g32/Bitmap32.h"
#include "platform/rtl/Rtl.h"
#include "platform/vcl/Bitmap24.h"

namespace fills {

// Vertical gradient: row y of every column is c1 - Round(y / H * (c1 - c2))
// per channel (the quotient first, in extended precision, then the product,
// rounded half to even). Row 0 is c1; the last row stops one step short of
// c2 because the divisor is H.
void GradientDown(rtl::TColor c1, rtl::TColor c2, vcl::TBitmap& target);
// Horizontal gradient: the same along the columns, with the width.
void GradientRight(rtl::TColor c1, rtl::TColor c2, vcl::TBitmap& target);

// The target becomes an opaque gradient of its own size: kind 0 runs from
// second at the left towards first at the right, kind 1 from first at the
// top towards second at the bottom. Any other kind leaves it as it is.
void GradientByKind(g32::TBitmap32& target, int kind, rtl::TColor first, rtl::TColor second);

// Draws tile over target with the tile's own draw mode, its top-left corner
// at (a * tw, b * th) for every column a = 0 .. W div tw and every row
// b = 0 .. H div th (the last ones cut by the target's edges). A tile with
// no pixels draws nothing.
void TileBitmap(const g32::TBitmap32& tile, g32::TBitmap32& target);
// Loads the picture file (any format of the picture registry) and tiles it
// unscaled over target. False, with nothing drawn, when the file does not
// exist (or holds no pixels); a file that cannot be read throws the
// loader's error.
bool TilePatternFile(const QString& fileName, g32::TBitmap32& target);

// Stretches the whole picture (linear filter) into a tile tileWidth wide
// and Round(picture height / picture width * tileWidth) high, and tiles
// that over target. A tile is at least 1 x 1 pixel.
void TileScaledBitmap(const g32::TBitmap32& picture, int tileWidth, g32::TBitmap32& target);

// The styles of the gradient control, in the order of its style list.
enum class TGradientStyle {
  gsCustom, gsRadialC, gsRadialT, gsRadialB, gsRadialL, gsRadialR, gsRadialTL, gsRadialTR, gsRadialBL,
  gsRadialBR, gsLinearH, gsLinearV, gsReflectedH, gsReflectedV, gsDiagonalLF, gsDiagonalLB, gsDiagonalRF,
  gsDiagonalRB, gsArrowL, gsArrowR, gsArrowU, gsArrowD, gsDiamond, gsButterfly
};
constexpr int kGradientStyleCount = 24;

// The gradient control: it renders its style from the begin colour to the
// end colour into a pattern bitmap, which callers stretch where they need
// it. The custom style has no pattern of its own: a 2 x 2 pattern with the
// begin colour at the top-left and bottom-right and the end colour at the
// other corners, which a linear stretch turns into a mirrored diagonal.
class TGradient : public QWidget {
 public:
  explicit TGradient(QWidget* parent = nullptr);
  // Drawn without shift or rotation.
  TGradientStyle Style = TGradientStyle::gsRadialC;
  rtl::TColor BeginColor = rtl::clWhite;
  rtl::TColor EndColor = rtl::clBlack;
  // The pattern of the current settings (opaque).
  const g32::TBitmap32& Pattern();
  // Side of the pattern of every style but the custom one.
  static constexpr int kPatternSize = 256;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  g32::TBitmap32 pattern_;
};

// Position 0..1 of a pattern pixel between the begin (0) and the end colour
// (1) in a style; u and v are the pixel centre's coordinates across the
// pattern, each 0..1.
float GradientPosition(TGradientStyle style, float u, float v);

// The styled background: gde takes the style (an index outside the list
// gives the custom style) and the two colours; its pattern, stretched with the linear filter, covers the
// whole of target.
void FillGradientBackground(g32::TBitmap32& target, TGradient& gde, int styleIndex, rtl::TColor beginColor,
                            rtl::TColor endColor);

}  // namespace fills
