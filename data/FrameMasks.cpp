// The shape masks of "Frames" that the complex-shape layer loads (and the
// layer-frame dialog shows): the shape in black on white, because the layer
// takes the inverted intensity of the mask as its opacity, so black is
// opaque and white transparent. Pure grey, 800 x 600, stretched to the layer.
#include <QPainter>
#include <QTransform>

#include "data/Generator.h"
#include "data/Raster.h"
#include "data/Save.h"
#include "data/Shapes.h"

namespace datagen {
namespace {

constexpr int kW = 800, kH = 600;

g32::TBitmap32 BlackOnWhite(Field f) {
  Negate(f);
  return ToGrey(f);
}

Field SprayedOval() {
  const Field ramp = SoftOval(kW, kH, 0.62f, 1.f);
  return Spray(ramp, 0x0fa1, 2);
}

Field OneHeart() {
  Field f = PaintCoverage(kW, kH, [](QPainter& p) { p.drawPath(HeartPath(QPointF(kW / 2.0, kH / 2.0), kH * 0.98)); });
  Blur(f, 1.5f);
  return f;
}

Field TwoHearts() {
  Field f = PaintCoverage(kW, kH, [](QPainter& p) {
    // Two overlapping hearts leaning towards each other, the left one a
    // little larger.
    QTransform right;
    right.translate(0.69 * kW, 0.46 * kH);
    right.rotate(14);
    p.drawPath(right.map(HeartPath(QPointF(0, 0), kH * 0.56)));
    QTransform left;
    left.translate(0.34 * kW, 0.54 * kH);
    left.rotate(-12);
    p.drawPath(left.map(HeartPath(QPointF(0, 0), kH * 0.64)));
  });
  Blur(f, 1.5f);
  return f;
}

DataFolderRegistration frameMasks("frame masks", [](const QString& root) {
  SavePictures(MakeFolder(root, "Frames"),
               {{"mask_grad.jpg", [] { return BlackOnWhite(SoftOval(kW, kH, 0.4f, 1.f)); }},
                {"mask_blur.gif", [] { return BlackOnWhite(SoftOval(kW, kH, 0.74f, 0.97f)); }},
                {"mask_spray.gif", [] { return BlackOnWhite(SprayedOval()); }},
                {"mask_heart2.gif", [] { return BlackOnWhite(OneHeart()); }},
                {"mask_heart.gif", [] { return BlackOnWhite(TwoHearts()); }}});
});

}  // namespace
}  // namespace datagen
