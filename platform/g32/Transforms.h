// Affine and projective transformations and the transforming draw.
#pragma once

#include <array>
#include <cstdint>

#include "platform/g32/Bitmap32.h"

namespace g32 {

class TTransformation {
 public:
  virtual ~TTransformation() = default;
  // The source area that is transformed (default: none; set before use).
  TFloatRect SrcRect;
  // Source point to destination point, and back.
  virtual TFloatPoint Transform(TFloatPoint p) const = 0;
  virtual bool ReverseTransform(double x, double y, double& u, double& v) const = 0;
  // ReverseTransform of the pixel centres (left + i + 0.5, y + 0.5) of n
  // pixels of one row, i = 0 .. n - 1, into u[i] and v[i]; ok[i] tells
  // whether the point maps back. The same values as the single calls give;
  // the transformations below work out several pixels at once. Transform
  // calls it after the transformation is made ready (GetTransformedBounds).
  virtual void ReverseTransformRow(int left, int y, int n, double* u, double* v, uint8_t* ok) const;
  // Bounding rectangle of the transformed SrcRect.
  TFloatRect GetTransformedBounds() const;
};

// A 3x3 matrix acting on column vectors (x, y, 1); operations are applied
// after the ones already there. Angles are in degrees, positive turning
// counter-clockwise as the picture is seen (y grows downwards).
class TAffineTransformation : public TTransformation {
 public:
  TAffineTransformation() { Clear(); }
  void Clear();
  void Translate(double dx, double dy);
  void Scale(double sx, double sy);
  void Scale(double s) { Scale(s, s); }
  void Rotate(double cx, double cy, double alpha);
  void Skew(double fx, double fy);
  TFloatPoint Transform(TFloatPoint p) const override;
  bool ReverseTransform(double x, double y, double& u, double& v) const override;
  void ReverseTransformRow(int left, int y, int n, double* u, double* v, uint8_t* ok) const override;
  std::array<std::array<double, 3>, 3> Matrix;

 private:
  void Multiply(const std::array<std::array<double, 3>, 3>& m);
};

// Maps SrcRect's corners (top-left, top-right, bottom-right, bottom-left)
// onto (X0, Y0) .. (X3, Y3).
class TProjectiveTransformation : public TTransformation {
 public:
  float X0 = 0, Y0 = 0, X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, X3 = 0, Y3 = 0;
  TFloatPoint Transform(TFloatPoint p) const override;
  bool ReverseTransform(double x, double y, double& u, double& v) const override;
  void ReverseTransformRow(int left, int y, int n, double* u, double* v, uint8_t* ok) const override;

 private:
  void Prepare() const;
  mutable std::array<double, 9> m_{}, inv_{};
  mutable bool valid_ = false;
};

// Draws src through the transformation onto dst: each destination pixel
// whose centre maps back inside SrcRect is sampled from src (by src's
// stretch filter: nearest, otherwise bilinear) and combined by src's draw
// mode and master alpha. Only pixels inside clip are touched.
void Transform(TBitmap32& dst, const TBitmap32& src, const TTransformation& t);
void Transform(TBitmap32& dst, const TBitmap32& src, const TTransformation& t, const TRect& clip);

}  // namespace g32
