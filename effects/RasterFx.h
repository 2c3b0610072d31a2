// The raster effects on 24-bit bitmaps: plain routines without state of
// their own. A parameter called bitmap is changed in place; a source is only
// read and a destination only written. Rows hold blue, green, red bytes,
// row 0 at the top.
//
// The noise and spray routines draw from the program-wide generator
// (rtl::Random) in a fixed order that is part of their result: noise takes
// its draws pixel by pixel along the rows, spray three draws per pixel going
// down the columns. Work is spread over threads only where that changes no
// byte of the result and leaves the generator exactly where drawing one by
// one would leave it.
//
// Arguments the routines cannot use are refused without touching the
// picture: a zero (or undefined) period, scale, step or amount that would be
// divided by, a negative distance, shift or wave amount, an empty bitmap.
// Refused for its divisor, a routine with a destination leaves the
// destination a copy of the source, so the picture comes back unchanged. A
// destination of another size than its source is given the source's size;
// a source that is also the destination is read from a copy.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/rtl/Rtl.h"
#include "platform/vcl/Bitmap24.h"

namespace fx {

// Value limited to 0..255.
int ClampByte(int value);

// Noise: every channel moves by Random(amount) - (amount shr 1), clamped;
// the colour noise draws once per channel, the mono noise once per pixel.
void FxColorNoise(vcl::TBitmap& bitmap, int amount);
void FxMonoNoise(vcl::TBitmap& bitmap, int amount);

// Grey: Round(0.3 red + 0.59 green + 0.11 blue) into all three channels.
void FxGrayscale(vcl::TBitmap& bitmap);

// One blur step in place: the mean of the four diagonal neighbours at the
// distance, read as the bitmap stands while the rows are worked through
// from the top. Distance 0 (or below) changes nothing.
void FxQuadAverage(vcl::TBitmap& bitmap, int distance);
// count + 1 blur steps at distance 3; a negative count does nothing.
void FxBlurPasses(vcl::TBitmap& bitmap, int count);
// The same steps on a single channel of h rows of w bytes, stride bytes
// apart: what FxBlurPasses does to each channel of a grey picture.
void FxBlurPassesGrey(uint8_t* rows, size_t stride, int w, int h, int count);

// Rain drops: the destination is the source with every pixel also copied to
// a point moved by a sine and a cosine of its column and row.
void FxTurbulence(const vcl::TBitmap& source, vcl::TBitmap& destination, int period, long double scale);

// Spray: going down the columns, each pixel takes the colour of a random
// neighbour as the picture stands at that moment.
void FxScatter(vcl::TBitmap& bitmap, int amount);

// Square blocks of size x size pixels, each of its top-left pixel's colour.
void FxBlockMosaic(vcl::TBitmap& bitmap, int size);

// Fish-eye lens around the centre with radius width * amount.
void FxLensWarp(const vcl::TBitmap& source, vcl::TBitmap& destination, long double amount);

// Angle of the vector (x, y): arctan(y / x), plus pi for x < 0; +-pi/2 on
// the vertical axis.
float VectorAngle(float x, float y);

// Twist around the centre, stronger the smaller the amount; a quarter turn
// is part of it.
void FxSwirl(const vcl::TBitmap& source, vcl::TBitmap& destination, int amount);

// Columns moved down by a wave of the given amount (style 0 sine, 1 cosine
// times sine, 2 interference of two sines, others a plain shift).
void FxWaveShift(vcl::TBitmap& bitmap, int amount, int interference, int style);

// Escape count 1..65 of the point c = cRe + i cIm.
int MandelbrotIterations(long double cRe, long double cIm);
// White where the escape count exceeds the factor, black elsewhere; the
// picture covers real parts -2..1.25 and imaginary parts -1.25..1.25.
void RenderMandelbrot(vcl::TBitmap& bitmap, int factor);
// Black where RenderMandelbrot would paint black; other pixels keep their colour.
void FxFractalOverlay(vcl::TBitmap& bitmap, int factor);

// Displacement by the blue byte of a map picture; the amplitude is at
// least 5 and the divisor of the angle at least 10.
void FxDisplaceByMap(const vcl::TBitmap& source, const vcl::TBitmap& map, vcl::TBitmap& destination,
                     long double amplitude, long double divisor);

// Emboss: (c + 255 - c(x + 3, y + 1)) shr 1.
void FxRelief(vcl::TBitmap& bitmap);
// 255 - c in every channel.
void FxNegative(vcl::TBitmap& bitmap);

// Column x moves down by x mod (A + 1) rows, A = min(height div 2, amplitude).
void FxSawtoothShift(vcl::TBitmap& bitmap, int amplitude);
// Column shifts run 0, 1, ..., A, A - 1, ..., 1, 0, 1, ...
void FxTriangleShift(vcl::TBitmap& bitmap, int amplitude);

// Posterize: step * Round(c / step), at most 255.
void FxQuantizeLevels(const vcl::TBitmap& source, vcl::TBitmap& destination, int step);

// Lightened top and left bands, darkened bottom and right bands of depth + 1
// pixels; depth 0 changes nothing.
void FxBevelFrame(vcl::TBitmap& bitmap, uint8_t depth, int weight);

// Everything outside the inscribed ellipse painted in the colour.
void FxOvalFrame(vcl::TBitmap& bitmap, rtl::TColor colour);

}  // namespace fx
