// A small player of Windows metafiles (EMF, and WMF placeable or plain)
// that draws onto a white TBitmap32 of the metafile's frame size with
// QPainter: lines, polylines, polygons, Bézier curves, rectangles, rounded
// rectangles, ellipses, arcs, chords, pies, paths, text, embedded bitmaps
// (StretchDIBits and the blits), clipping rectangles and the mapping modes.
// Records it does not know are skipped; every record's size, and every
// count and offset inside a record, is checked against the data first.
#include <iconv.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include "platform/imagepack/CodecSupport.h"
#include "platform/imagepack/Codecs.h"

namespace imagepack {

using namespace detail;

namespace {

// A metafile's picture size is not bound by its data (it is a drawing), but
// a sensible one stays within this many pixels, or 4096 per byte of file.
constexpr int64_t kMetafileMinPixelBudget = int64_t(4) << 20;
// The two limits meet at a file of 1024 bytes: 1024 * 4096 = 4194304 = 4 << 20. Longer files get a
// budget that grows with their length.
constexpr int64_t kMetafilePixelsPerByte = 4096;
// Output coordinates beyond this are dropped: no picture needs them and the
// rasteriser should not see them.
constexpr double kCoordLimit = 1 << 22;

// A COLORREF keeps red in its lowest byte, the reverse of Qt's 0xRRGGBB: 0x0000FF is red and
// 0xFF0000 is blue.
QColor ColorRef(uint32_t c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// Text of the 8-bit records by the font's character set.
QString DecodeAnsi(const uint8_t* s, size_t n, int charset) {
  // Character sets not listed below are read as Western European text.
  const char* code = "CP1252";
  if (charset == 238) code = "CP1250";       // EASTEUROPE_CHARSET
  else if (charset == 204) code = "CP1251";  // RUSSIAN_CHARSET
  else if (charset == 161) code = "CP1253";  // GREEK_CHARSET
  else if (charset == 162) code = "CP1254";  // TURKISH_CHARSET
  // Naming the byte order in UTF-16LE keeps iconv from putting a byte-order mark in front of the
  // text. Without a converter the bytes are taken as Latin-1, so the text still comes out, with
  // its ASCII part intact.
  iconv_t cd = iconv_open("UTF-16LE", code);
  if (cd == reinterpret_cast<iconv_t>(-1)) return QString::fromLatin1(reinterpret_cast<const char*>(s), qsizetype(n));
  // These code pages turn one byte into one 2-byte unit, so four bytes of room per input byte are
  // more than enough.
  std::vector<char> out(n * 4 + 4);
  char* in = const_cast<char*>(reinterpret_cast<const char*>(s));
  size_t inLeft = n, outLeft = out.size();
  char* o = out.data();
  while (inLeft > 0) {
    // iconv stops with its input pointer on the byte it could not convert, which is what lets the
    // loop step over that byte and go on with the rest. A full output buffer ends the loop
    // instead.
    if (iconv(cd, &in, &inLeft, &o, &outLeft) == static_cast<size_t>(-1)) {
      if (outLeft < 2) break;
      // An unmapped byte: skip it.
      ++in;
      --inLeft;
    }
  }
  iconv_close(cd);
  // The length is what was written, in 16-bit units: for n = 3 the buffer has 16 bytes, 10 are
  // left over, and (16 - 10) / 2 gives 3 characters.
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(out.data()), qsizetype((out.size() - outLeft) / 2));
}

// Sizes are in logical units and are scaled when text is drawn. A height of 0 means a default of
// 16, a negative one the size of the letters, a positive one the whole cell; escapement is in
// tenths of a degree.
struct TFontDef {
  int height = 0, escapement = 0, weight = 400;
  bool italic = false, underline = false, strikeOut = false;
  int charset = 0;
  QString face;
};

// The width is in logical units and counts only for a pen that is not cosmetic; a cosmetic pen is
// drawn one picture pixel wide whatever the mapping.
struct TPenDef {
  int style = 0;  // PS_SOLID; PS_NULL is 5
  double width = 0;
  bool cosmetic = true;
  QColor color = Qt::black;
  Qt::PenCapStyle cap = Qt::RoundCap;
  Qt::PenJoinStyle join = Qt::RoundJoin;
};

// An entry of the metafile's object table. Only the member that matches kind means anything;
// kOther marks a slot taken by an object that has no effect when selected.
struct TGdiObject {
  enum class Kind { kNone, kPen, kBrush, kFont, kOther } kind = Kind::kNone;
  TPenDef pen;
  QBrush brush;
  TFontDef font;
};

// The part of the device context that SaveDC copies and RestoreDC brings back. Pen, brush and font
// are held by value, so deleting or replacing a table entry does not change what is currently
// selected. The clip is not here: it lives in the painter and is saved along with it.
struct TDcState {
  int mapMode = 1;  // MM_TEXT
  QPointF winOrg{0, 0}, vpOrg{0, 0};
  QSizeF winExt{1, 1}, vpExt{1, 1};
  QTransform world;
  TPenDef pen;
  QBrush brush{Qt::white};
  TFontDef font;
  QColor textColor = Qt::black, bkColor = Qt::white;
  int bkMode = 2;  // OPAQUE
  int textAlign = 0;
  int polyFill = 1;  // ALTERNATE
  int arcDirection = 1;  // counter-clockwise
  QPointF current{0, 0};
};

[[noreturn]] void Damaged(const char* format, const char* what) { FailDamaged(format, what); }

// The drawing state and primitives shared by the two players. Geometry is
// given in logical units; it is mapped to the picture and drawn there.
class TGdiPlayer {
 public:
  // The image is a view of the canvas's own pixels, not a copy, so the canvas must already have
  // its final size and must outlive the player without being reallocated. The drawing ends up in
  // the canvas with no copying step.
  explicit TGdiPlayer(g32::TBitmap32& canvas)
      : image_(reinterpret_cast<uchar*>(canvas.Bits()), canvas.Width(), canvas.Height(), canvas.Width() * 4,
               QImage::Format_RGB32),
        canvas_(canvas) {
    image_.fill(Qt::white);
    painter_.begin(&image_);
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    // Fonts in Qt need a running QGuiApplication. Without one the player still draws everything
    // else and Text() leaves out the characters.
    canText_ = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
  }
  ~TGdiPlayer() {
    // Saves that the metafile never restored are unwound first, so that the painter ends with a
    // balanced stack.
    for (; !saved_.empty(); saved_.pop_back()) painter_.restore();
    painter_.end();
    // Format_RGB32 ignores the top byte and the raster operations may change it, so every pixel is
    // made opaque once the painter has finished. The canvas is therefore complete only after the
    // player is destroyed.
    g32::TColor32* p = canvas_.Bits();
    for (int64_t i = 0, n = canvas_.PixelCount(); i < n; ++i) p[i] |= 0xFF000000u;
  }

  // The players write the simple state records straight into this; nothing is cached from it, so a
  // change takes effect with the next drawing call.
  TDcState dc;
  // WMF: the window is mapped onto the whole picture; EMF: the page and
  // world transforms map to the reference device, which deviceToPicture maps on.
  bool windowToPicture = false;
  // Stays the identity for WMF, where Page() already ends in picture pixels.
  QTransform deviceToPicture;
  double pxPerMmX = 96 / 25.4, pxPerMmY = 96 / 25.4;

  // Builds the logical-to-device step. QTransform products apply from left to right: first the
  // window origin is taken away, then the scale is applied, then the viewport origin is added.
  QTransform Page() const {
    // A zero extent would divide by zero below, so it counts as 1.
    const double wx = dc.winExt.width() != 0 ? dc.winExt.width() : 1;
    const double wy = dc.winExt.height() != 0 ? dc.winExt.height() : 1;
    QTransform toOrigin = QTransform::fromTranslate(-dc.winOrg.x(), -dc.winOrg.y());
    // For a window origin of (100, 50), an extent of 200 x 100 and a picture of 400 x 200, the
    // point (200, 100) lands on ((200 - 100) * 2, (100 - 50) * 2) = (200, 100). The mapping mode
    // and the viewport play no part here.
    if (windowToPicture) return toOrigin * QTransform::fromScale(image_.width() / wx, image_.height() / wy);
    double sx = 1, sy = 1;
    switch (dc.mapMode) {
      // The metric and English modes have y pointing up, hence the negative vertical scale. At 96
      // dots per inch, 254 units of 0.1 mm give 254 * 0.1 * 96 / 25.4 = 96 pixels.
      case 2: sx = pxPerMmX * 0.1, sy = -pxPerMmY * 0.1; break;       // MM_LOMETRIC
      case 3: sx = pxPerMmX * 0.01, sy = -pxPerMmY * 0.01; break;     // MM_HIMETRIC
      case 4: sx = pxPerMmX * 0.254, sy = -pxPerMmY * 0.254; break;   // MM_LOENGLISH
      case 5: sx = pxPerMmX * 0.0254, sy = -pxPerMmY * 0.0254; break; // MM_HIENGLISH
      case 6: sx = pxPerMmX * 25.4 / 1440, sy = -pxPerMmY * 25.4 / 1440; break;  // MM_TWIPS
      case 7:  // MM_ISOTROPIC
      case 8: {  // MM_ANISOTROPIC
        sx = dc.vpExt.width() / wx;
        sy = dc.vpExt.height() / wy;
        if (dc.mapMode == 7) {
          // Both axes take the smaller scale, and copysign keeps the direction of each: 2 and -0.5
          // become 0.5 and -0.5, so a flipped axis stays flipped.
          const double m = std::min(std::fabs(sx), std::fabs(sy));
          sx = std::copysign(m, sx);
          sy = std::copysign(m, sy);
        }
        break;
      }
      default: break;  // MM_TEXT
    }
    return toOrigin * QTransform::fromScale(sx, sy) * QTransform::fromTranslate(dc.vpOrg.x(), dc.vpOrg.y());
  }
  // The whole way from logical units to picture pixels: world transform, then page, then device to
  // picture. Swapping the factors would move and scale the drawing wrongly as soon as one of them
  // holds an offset.
  QTransform Total() const { return dc.world * Page() * deviceToPicture; }
  double Scale() const {
    const QTransform t = Total();
    // The root of the determinant is the mean scale of the mapping, independent of rotation and
    // mirroring: scales of 2 and 8 give 4. Pen widths use it, since a pen has one width for both
    // directions.
    return std::sqrt(std::fabs(t.m11() * t.m22() - t.m12() * t.m21()));
  }

  // Used on picture coordinates before they reach the painter. Float transforms in a record may
  // hold infinities or NaN, so finiteness is tested as well as size.
  static bool Sane(const QRectF& r) {
    return std::isfinite(r.left()) && std::isfinite(r.top()) && std::isfinite(r.right()) &&
           std::isfinite(r.bottom()) && std::fabs(r.left()) < kCoordLimit && std::fabs(r.right()) < kCoordLimit &&
           std::fabs(r.top()) < kCoordLimit && std::fabs(r.bottom()) < kCoordLimit;
  }

  // ---- state -------------------------------------------------------------
  void SaveDC() {
    // The saved states and the painter's own stack must stay the same depth, so beyond 1024 levels
    // neither is pushed.
    if (saved_.size() >= 1024) return;
    saved_.push_back(dc);
    painter_.save();
  }
  void RestoreDC(int relative) {
    // Negative: that many levels back; positive: the level of that number.
    int levels = relative < 0 ? -relative : static_cast<int>(saved_.size()) - relative + 1;
    // With three saved states, -1 goes back one level, while 1 gives 3 - 1 + 1 = 3 and returns to
    // the oldest. A request for a level that does not exist changes nothing.
    if (levels <= 0 || levels > static_cast<int>(saved_.size())) return;
    for (int i = 0; i < levels; ++i) {
      // The states are popped one by one rather than skipped, because painter_.restore() undoes
      // one save at a time and carries the clip.
      dc = saved_.back();
      saved_.pop_back();
      painter_.restore();
    }
  }
  // Starts a new path and drops an earlier one. Until PathEnd() the shapes are collected in path_
  // instead of being painted, already mapped to picture pixels, so later changes of the transforms
  // do not move them.
  void PathBegin() {
    pathOpen_ = true;
    path_ = QPainterPath();
  }
  // Ends the collecting but keeps the path, which PathDraw() or PathClip() then uses.
  void PathEnd() { pathOpen_ = false; }
  void PathClose() { path_.closeSubpath(); }
  void PathAbort() {
    pathOpen_ = false;
    path_ = QPainterPath();
  }
  void PathDraw(bool fill, bool stroke) {
    // Drawing uses the path up: it is taken out and cleared first, so a second fill or stroke
    // record without a new path paints nothing.
    QPainterPath p = path_;
    path_ = QPainterPath();
    pathOpen_ = false;
    Paint(p, fill, stroke);
  }
  void PathClip() {
    QPainterPath p = path_;
    path_ = QPainterPath();
    pathOpen_ = false;
    // The path collected in path_ does not carry the fill mode of the device context, so it is set
    // here before the inside of the clip is worked out.
    p.setFillRule(dc.polyFill == 2 ? Qt::WindingFill : Qt::OddEvenFill);
    if (Sane(p.boundingRect())) painter_.setClipPath(p, Qt::IntersectClip);
  }

  void IntersectClip(const QRectF& logical) {
    QPainterPath p;
    // The rectangle is mapped as a polygon, corner by corner, so that under a rotating or shearing
    // transform the clip follows its true outline and not its bounding box.
    p.addPolygon(Total().map(QPolygonF(logical)));
    p.closeSubpath();
    if (Sane(p.boundingRect())) painter_.setClipPath(p, Qt::IntersectClip);
  }
  void ExcludeClip(const QRectF& logical) {
    QPainterPath all, cut;
    // The painter can intersect clips but not subtract from them, so the cut is taken out of a
    // rectangle that covers the picture with one pixel to spare on each side, and the clip is
    // intersected with what remains.
    all.addRect(QRectF(-1, -1, image_.width() + 2, image_.height() + 2));
    cut.addPolygon(Total().map(QPolygonF(logical)));
    cut.closeSubpath();
    if (Sane(cut.boundingRect())) painter_.setClipPath(all.subtracted(cut), Qt::IntersectClip);
  }
  // Region rectangles in device units; an empty list with copy resets the clip.
  void SelectClipRects(const std::vector<QRectF>& deviceRects, int mode) {
    if (deviceRects.empty()) {
      if (mode == 5) painter_.setClipping(false);  // RGN_COPY
      return;
    }
    QPainterPath p;
    // Region rectangles are already in device units, so neither the world nor the page transform
    // applies to them; only the step to the picture does.
    for (const QRectF& r : deviceRects) p.addPolygon(deviceToPicture.map(QPolygonF(r)));
    if (!Sane(p.boundingRect())) return;
    // Mode 5 replaces the clip; the other modes are all carried out as an intersection.
    painter_.setClipPath(p, mode == 5 ? Qt::ReplaceClip : Qt::IntersectClip);
  }

  // ---- drawing -------------------------------------------------------------
  void Shape(const QPainterPath& logical, bool fill, bool stroke) {
    // The common way for shapes given in logical units: they are mapped once here, and from then
    // on both path_ and Paint() hold picture pixels. While a path is open, fill and stroke are
    // ignored because the later path record decides them.
    QPainterPath p = Total().map(logical);
    if (pathOpen_) {
      path_.addPath(p);
      return;
    }
    Paint(p, fill, stroke);
  }
  void Polyline(const QPolygonF& pts) {
    if (pts.size() < 2) return;
    QPainterPath p;
    p.addPolygon(pts);
    Shape(p, false, true);
  }
  // All the polygons go into one path and are filled together, so that overlapping ones follow the
  // fill mode: under ALTERNATE a polygon inside another cuts a hole. Those with fewer than two
  // points are left out.
  void Polygon(const std::vector<QPolygonF>& polys) {
    QPainterPath p;
    p.setFillRule(dc.polyFill == 2 ? Qt::WindingFill : Qt::OddEvenFill);
    for (const QPolygonF& poly : polys) {
      if (poly.size() < 2) continue;
      p.addPolygon(poly);
      p.closeSubpath();
    }
    Shape(p, true, true);
  }
  // Each curve takes three points: two controls and an end, which is also the start of the next
  // curve. Seven points without the current position are a start and two curves; with it, six
  // points do the same. Points left over at the end draw nothing.
  void Beziers(const QPolygonF& pts, bool fromCurrent) {
    QPainterPath p;
    int i = 0;
    if (fromCurrent) {
      // The curves start at the current position, so it must be read before the line below moves
      // it to the last point.
      p.moveTo(dc.current);
    } else {
      if (pts.isEmpty()) return;
      p.moveTo(pts[0]);
      i = 1;
    }
    for (; i + 2 < pts.size(); i += 3) p.cubicTo(pts[i], pts[i + 1], pts[i + 2]);
    if (fromCurrent && !pts.isEmpty()) dc.current = pts.back();
    Shape(p, false, true);
  }
  void LineTo(const QPointF& to) {
    QPainterPath p;
    p.moveTo(dc.current);
    p.lineTo(to);
    dc.current = to;
    Shape(p, false, true);
  }
  void Rect(const QRectF& r) {
    QPainterPath p;
    p.addRect(r.normalized());
    Shape(p, true, true);
  }
  void RoundRect(const QRectF& r, double cw, double ch) {
    QPainterPath p;
    p.addRoundedRect(r.normalized(), std::fabs(cw) / 2, std::fabs(ch) / 2);
    Shape(p, true, true);
  }
  void Ellipse(const QRectF& r) {
    QPainterPath p;
    p.addEllipse(r.normalized());
    Shape(p, true, true);
  }
  // kind 0 arc, 1 chord, 2 pie; the box and radial points are logical.
  void Arc(const QRectF& box, QPointF start, QPointF end, int kind) {
    // The arc is worked out in picture pixels, because the mapping may flip an axis and so turn
    // the direction round. For the same reason it does not go through Shape(), which would map it
    // a second time.
    const QTransform t = Total();
    const QRectF r = t.mapRect(box.normalized());
    const QPointF c = r.center(), s = t.map(start), e = t.map(end);
    // Picture y grows downwards while Qt measures angles counter-clockwise, hence the minus sign.
    // With the centre at (50, 50), a start at (100, 50) is 0 degrees and an end at (50, 0) is 90.
    const double a1 = std::atan2(-(s.y() - c.y()), s.x() - c.x()) * 180 / M_PI;
    const double a2 = std::atan2(-(e.y() - c.y()), e.x() - c.x()) * 180 / M_PI;
    // The loops below bring the sweep to the sign of the drawing direction. Going from 0 to 90
    // degrees gives 90 counter-clockwise, or 90 - 360 = -270 clockwise.
    double sweep = a2 - a1;
    // Drawn counter-clockwise on the picture unless set clockwise; equal
    // radials draw the whole ellipse.
    if (dc.arcDirection == 2) {
      while (sweep >= 0) sweep -= 360;
    } else {
      while (sweep <= 0) sweep += 360;
    }
    QPainterPath p;
    if (kind == 2) {
      p.moveTo(c);
      p.arcTo(r, a1, sweep);
      p.closeSubpath();
    } else {
      p.arcMoveTo(r, a1);
      p.arcTo(r, a1, sweep);
      if (kind == 1) p.closeSubpath();
    }
    if (pathOpen_) {
      path_.addPath(p);
      return;
    }
    // An open arc is only stroked; chords and pies are filled too.
    Paint(p, kind != 0, true);
  }
  // Paints at once with the given brush and no outline, in whatever composition mode the painter
  // is in; PatternBlit() relies on that for its inverting operations.
  void FillRect(const QRectF& logical, const QBrush& brush) {
    QPainterPath p;
    p.addRect(logical.normalized());
    p = Total().map(p);
    if (!Sane(p.boundingRect())) return;
    painter_.fillPath(p, brush);
  }

  void Text(QPointF ref, const QString& text, const QRectF* opaqueRect, bool useCurrent) {
    // The background rectangle is painted before the checks below, so it appears even for an empty
    // string or when characters cannot be drawn.
    if (opaqueRect) FillRect(*opaqueRect, dc.bkColor);
    if (!canText_ || text.isEmpty() || pathOpen_) return;
    if (useCurrent) ref = dc.current;
    const QTransform t = Total();
    const QPointF at = t.map(ref);
    // The font height in picture pixels: the vertical scale of the mapping.
    const double vScale = std::hypot(t.m21(), t.m22());
    // A height of -12 at a vertical scale of 2 gives letters of 24 pixels.
    double px = (dc.font.height == 0 ? 16.0 : std::fabs(dc.font.height)) * vScale;
    if (!std::isfinite(px) || px < 1 || px > 4096 || !Sane(QRectF(at, QSizeF(1, 1)))) return;
    QFont font(dc.font.face.isEmpty() ? QStringLiteral("Sans Serif") : dc.font.face);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(px))));
    if (dc.font.height > 0) {
      // A positive height is the cell height (ascent and descent).
      QFontMetricsF probe(font);
      // The probe tells how high a cell the font has at px, and the size is reduced in proportion:
      // px = 24 with a cell of 30 gives 24 * 24 / 30 = 19.2, so 19 pixels.
      if (probe.height() > 0) font.setPixelSize(std::max(1, static_cast<int>(std::lround(px * px / probe.height()))));
    }
    font.setWeight(static_cast<QFont::Weight>(std::clamp(dc.font.weight == 0 ? 400 : dc.font.weight, 100, 900)));
    font.setItalic(dc.font.italic);
    font.setUnderline(dc.font.underline);
    font.setStrikeOut(dc.font.strikeOut);
    const QFontMetricsF fm(font);
    const double width = fm.horizontalAdvance(text);
    // The offset from the reference point to the left end of the baseline, which is where
    // drawText() starts. For TA_TOP the baseline lies one ascent below the point; for TA_BASELINE
    // it needs no shift.
    double dx = 0, dy = 0;
    switch (dc.textAlign & 6) {
      case 2: dx = -width; break;      // TA_RIGHT
      case 6: dx = -width / 2; break;  // TA_CENTER
      default: break;
    }
    switch (dc.textAlign & 24) {
      case 8: dy = -fm.descent(); break;  // TA_BOTTOM
      case 24: break;                     // TA_BASELINE
      default: dy = fm.ascent(); break;   // TA_TOP
    }
    painter_.save();
    painter_.translate(at);
    // Escapement counts counter-clockwise in tenths of a degree and QPainter turns clockwise, so
    // 900 becomes -90. Rotating before the offsets are used makes the background box and the
    // alignment turn with the text.
    if (dc.font.escapement != 0) painter_.rotate(-dc.font.escapement / 10.0);
    painter_.setFont(font);
    if (dc.bkMode == 2)
      painter_.fillRect(QRectF(dx, dy - fm.ascent(), width, fm.height()), dc.bkColor);
    painter_.setPen(dc.textColor);
    painter_.drawText(QPointF(dx, dy), text);
    painter_.restore();
  }

  // Draws the src rectangle of img into the logical destination rectangle.
  void Blit(const QRectF& dst, const QImage& img, QRectF src, uint32_t rop, double opacity = 1.0) {
    if (pathOpen_) return;
    src = src.intersected(QRectF(img.rect()));
    if (src.isEmpty() || dst.width() == 0 || dst.height() == 0) return;
    // Read from left to right: source pixels are scaled to the size of the destination, moved to
    // its corner and then mapped like any other shape. A negative destination width or height
    // gives a negative scale and so a mirrored image.
    const QTransform t = QTransform::fromScale(dst.width() / src.width(), dst.height() / src.height()) *
                         QTransform::fromTranslate(dst.left(), dst.top()) * Total();
    if (!Sane(t.mapRect(QRectF(0, 0, src.width(), src.height())))) return;
    // The rest of the player draws in picture pixels with an untransformed painter, so the
    // transform, the opacity and the composition mode set here must be undone again.
    painter_.save();
    painter_.setWorldTransform(t);
    painter_.setOpacity(opacity);
    painter_.setCompositionMode(CompositionFor(rop));
    painter_.drawImage(QPointF(0, 0), img, src);
    painter_.restore();
  }
  // The blits without a source: fills by the raster operation.
  void PatternBlit(const QRectF& dst, uint32_t rop) {
    // The codes are the Windows ternary raster operations. The inverting ones change the painter's
    // composition mode and therefore sit between save and restore; otherwise all later drawing
    // would be inverted too.
    switch (rop) {
      case 0x00000042: FillRect(dst, Qt::black); break;  // BLACKNESS
      case 0x00FF0062: FillRect(dst, Qt::white); break;  // WHITENESS
      case 0x00550009: {                                 // DSTINVERT
        painter_.save();
        painter_.setCompositionMode(QPainter::RasterOp_NotDestination);
        // The operation inverts what is already there, so the colour of the fill has no influence.
        FillRect(dst, Qt::black);
        painter_.restore();
        break;
      }
      case 0x005A0049: {  // PATINVERT
        painter_.save();
        painter_.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        FillRect(dst, dc.brush);
        painter_.restore();
        break;
      }
      case 0x00AA0029: break;  // destination unchanged
      default: FillRect(dst, dc.brush); break;  // PATCOPY and the rest
    }
  }

  // ---- objects -------------------------------------------------------------
  void Select(const TGdiObject& o) {
    // Copies the object into the state, so the table slot may be deleted or reused while the copy
    // stays selected. Empty slots and kOther change nothing.
    switch (o.kind) {
      case TGdiObject::Kind::kPen: dc.pen = o.pen; break;
      case TGdiObject::Kind::kBrush: dc.brush = o.brush; break;
      case TGdiObject::Kind::kFont: dc.font = o.font; break;
      default: break;
    }
  }
  void SelectStock(uint32_t id) {
    // Stock brushes 0 to 3, from white to dark grey. The three bytes of each colour are equal, so
    // the byte order of ColorRef() does not matter.
    static const uint32_t greys[4] = {0xFFFFFF, 0xC0C0C0, 0x808080, 0x404040};
    if (id <= 3) dc.brush = QBrush(ColorRef(greys[id]));
    else if (id == 4) dc.brush = QBrush(Qt::black);
    else if (id == 5) dc.brush = QBrush(Qt::NoBrush);
    else if (id == 6 || id == 7 || id == 8 || id == 19) {
      dc.pen = TPenDef{};
      if (id == 6) dc.pen.color = Qt::white;
      if (id == 8) dc.pen.style = 5;
    } else if (id == 18) {
      dc.brush = QBrush(Qt::white);
    } else if (id >= 10 && id <= 17 && id != 15) {
      // The stock fonts all become the default font; number 15 is excluded because it is the stock
      // palette.
      dc.font = TFontDef{};
    }
  }

  // The style packs several fields: the line pattern in the low four bits, then the cap, the join
  // and, for extended pens, the type. For example 0x11200 is a solid geometric pen with flat caps
  // and bevelled joins.
  static TGdiObject MakePen(int style, double width, uint32_t colour, bool extended) {
    TGdiObject o;
    o.kind = TGdiObject::Kind::kPen;
    o.pen.style = style & 0x0F;
    o.pen.color = ColorRef(colour);
    o.pen.width = width;
    // Widths of 0 and 1 mean the thinnest line. An extended pen is also cosmetic when its type
    // bits are zero, whatever width it gives.
    o.pen.cosmetic = width <= 1 || (extended && (style & 0xF0000) == 0);
    if (extended) {
      const int cap = style & 0x0F00, join = style & 0xF000;
      o.pen.cap = cap == 0x100 ? Qt::SquareCap : cap == 0x200 ? Qt::FlatCap : Qt::RoundCap;
      o.pen.join = join == 0x1000 ? Qt::BevelJoin : join == 0x2000 ? Qt::MiterJoin : Qt::RoundJoin;
    }
    return o;
  }
  static TGdiObject MakeBrush(uint32_t style, uint32_t colour, uint32_t hatch) {
    TGdiObject o;
    o.kind = TGdiObject::Kind::kBrush;
    if (style == 1) {  // BS_NULL
      o.brush = QBrush(Qt::NoBrush);
    } else if (style == 2) {  // BS_HATCHED
      static const Qt::BrushStyle hatches[6] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                                Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
      // A hatch number outside the table falls back to a solid brush of the same colour.
      o.brush = QBrush(ColorRef(colour), hatch < 6 ? hatches[hatch] : Qt::SolidPattern);
    } else {
      o.brush = QBrush(ColorRef(colour));
    }
    return o;
  }
  // flags: the LOGFONT bytes italic, underline, strike-out, character set.
  static TGdiObject MakeFont(int height, int escapement, int weight, TByteSpan flags, const QString& face) {
    // The flags span must hold at least four bytes, as they are read without a check; both players
    // make sure of that through the record length.
    TGdiObject o;
    o.kind = TGdiObject::Kind::kFont;
    o.font.height = height;
    o.font.escapement = escapement;
    o.font.weight = weight;
    o.font.italic = flags[0];
    o.font.underline = flags[1];
    o.font.strikeOut = flags[2];
    o.font.charset = flags[3];
    o.font.face = face;
    return o;
  }
  static TGdiObject MakePatternBrush(const QImage& img) {
    TGdiObject o;
    o.kind = TGdiObject::Kind::kBrush;
    // Grey stands in for a pattern that could not be decoded, so the filled area still shows.
    o.brush = img.isNull() ? QBrush(Qt::gray) : QBrush(img);
    return o;
  }

 private:
  static QPainter::CompositionMode CompositionFor(uint32_t rop) {
    switch (rop) {
      case 0x00EE0086: return QPainter::RasterOp_SourceOrDestination;   // SRCPAINT
      case 0x008800C6: return QPainter::RasterOp_SourceAndDestination;  // SRCAND
      case 0x00660046: return QPainter::RasterOp_SourceXorDestination;  // SRCINVERT
      case 0x00330008: return QPainter::RasterOp_NotSource;             // NOTSRCCOPY
      // Plain copying arrives here too: for an opaque image, drawing over the destination replaces
      // it.
      default: return QPainter::CompositionMode_SourceOver;
    }
  }
  QPen PicturePen() const {
    if (dc.pen.style == 5) return QPen(Qt::NoPen);
    // The paths are in picture pixels by the time they are stroked, so the logical width has to be
    // scaled here: width 3 at a scale of 2.5 is 7.5 pixels.
    double w = dc.pen.cosmetic ? 1.0 : dc.pen.width * Scale();
    if (!std::isfinite(w) || w < 1) w = 1;
    // A pen of this width already covers the picture; the limit keeps extreme widths away from the
    // stroker.
    w = std::min(w, 4.0 * (image_.width() + image_.height()));
    QPen pen(dc.pen.color, w);
    switch (dc.pen.style) {
      case 1: pen.setStyle(Qt::DashLine); break;
      case 2: pen.setStyle(Qt::DotLine); break;
      case 3: pen.setStyle(Qt::DashDotLine); break;
      case 4: pen.setStyle(Qt::DashDotDotLine); break;
      default: pen.setStyle(Qt::SolidLine); break;
    }
    pen.setCapStyle(dc.pen.cap);
    pen.setJoinStyle(dc.pen.join);
    return pen;
  }
  void Paint(QPainterPath p, bool fill, bool stroke) {
    if (!Sane(p.boundingRect())) return;
    // Set at painting time from the current state, because a path collected in path_ does not
    // bring a fill mode of its own.
    p.setFillRule(dc.polyFill == 2 ? Qt::WindingFill : Qt::OddEvenFill);
    // In opaque mode the gaps of a hatched brush are filled with the background colour; in
    // transparent mode the picture shows through them.
    painter_.setBackgroundMode(dc.bkMode == 2 ? Qt::OpaqueMode : Qt::TransparentMode);
    painter_.setBackground(dc.bkColor);
    // The fill goes first so that the outline lies on top of it and keeps its full width.
    if (fill && dc.brush.style() != Qt::NoBrush) painter_.fillPath(p, dc.brush);
    if (stroke && dc.pen.style != 5) painter_.strokePath(p, PicturePen());
  }

  QImage image_;
  g32::TBitmap32& canvas_;
  QPainter painter_;
  std::vector<TDcState> saved_;
  bool pathOpen_ = false;
  QPainterPath path_;
  bool canText_ = false;
};

// Decodes a DIB of a metafile record; a null image when it cannot be read.
QImage RecordDib(TByteSpan info, TByteSpan bits, bool packed, bool alpha, g32::TBitmap32& holder) {
  // The returned image is a view of holder's pixels. The caller must keep holder alive and
  // unchanged while using the image, or take a copy.
  TDibOptions options;
  options.alpha32 = alpha;
  try {
    DecodeDibParts(info, bits, packed, options, holder);
  } catch (const EPictureError&) {
    // A bitmap that cannot be read costs only its own record: the error ends here and the rest of
    // the metafile is still played.
    return QImage();
  } catch (const g32::EBitmapSizeError&) {
    return QImage();
  }
  return QImage(reinterpret_cast<const uchar*>(holder.Bits()), holder.Width(), holder.Height(), holder.Width() * 4,
                alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

// The source rectangle of a DIB blit: for a bottom-up DIB the y offset is
// measured from the bottom row.
QRectF DibSource(const QImage& img, double x, double y, double w, double h, bool bottomUp) {
  // In an image 100 rows high, 30 rows from y = 10 measured from the bottom start at row 100 - 10
  // - 30 = 60 from the top.
  if (bottomUp) y = img.height() - y - h;
  return QRectF(x, y, w, h);
}

bool DibIsBottomUp(TByteSpan info) {
  if (info.size() < 12) return true;
  // A 12-byte header is the old core header, whose height has no sign and whose rows run from the
  // bottom up. In the longer headers the signed height is at offset 8, and a negative value means
  // top-down.
  if (Le32(info.data()) == 12) return true;
  return info.size() >= 12 && LeI32(info.data() + 8) > 0;
}

// Decodes a record's DIB and draws its part (x, y, w, h in the DIB's own
// coordinates) into the logical destination; an unreadable DIB draws nothing.
void BlitDib(TGdiPlayer& g, TByteSpan info, TByteSpan bits, bool packed, const QRectF& dst, double x, double y,
             double w, double h, uint32_t rop, bool alphaBlend = false, double opacity = 1.0) {
  // Declared here because img only points into it; it has to last until Blit() has drawn.
  g32::TBitmap32 holder;
  QImage img = RecordDib(info, bits, packed, alphaBlend, holder);
  if (img.isNull()) return;
  if (alphaBlend)  // the source of an alpha blend holds premultiplied colours
    img = QImage(reinterpret_cast<const uchar*>(holder.Bits()), holder.Width(), holder.Height(), holder.Width() * 4,
                 QImage::Format_ARGB32_Premultiplied);
  g.Blit(dst, img, DibSource(img, x, y, w, h, DibIsBottomUp(info)), rop, opacity);
}

int64_t PixelBudget(size_t bytes) {
  return std::max<int64_t>(kMetafileMinPixelBudget, static_cast<int64_t>(bytes) * kMetafilePixelsPerByte);
}

// ---- EMF -----------------------------------------------------------------------

class TEmfReader {
 public:
  // Offsets count from the start of the record, so its type and size take bytes 0 to 7 and the
  // parameters start at 8.
  TEmfReader(TByteSpan rec) : r_(rec) {}
  size_t Size() const { return r_.size(); }
  // The plain getters below do not check bounds, so a record's handler calls this with the end of
  // its fixed part before reading. Points() and Part() check their own variable parts.
  void Need(size_t bytes) const {
    if (r_.size() < bytes) Damaged("EMF", "záznam je kratší než jeho obsah");
  }
  int32_t I32(size_t off) const { return LeI32(r_.data() + off); }
  uint32_t U32(size_t off) const { return Le32(r_.data() + off); }
  float F32(size_t off) const { return LeF32(r_.data() + off); }
  QPointF Pt(size_t off) const { return QPointF(I32(off), I32(off + 4)); }
  QRectF Box(size_t off) const { return QRectF(QPointF(I32(off), I32(off + 4)), QPointF(I32(off + 8), I32(off + 12))); }
  // count points of 8 (wide) or 4 bytes from off, checked against the record.
  QPolygonF Points(size_t off, uint64_t count, bool wide) const {
    const uint64_t each = wide ? 8 : 4;
    // The count is compared with the room left by dividing, so a huge count cannot overflow a
    // product. A record of 60 bytes with points from 28 has room for (60 - 28) / 8 = 4 wide ones.
    // The test of off comes first, or the subtraction would wrap.
    if (off > r_.size() || count > (r_.size() - off) / each) Damaged("EMF", "záznam obsahuje méně bodů, než udává");
    QPolygonF pts;
    pts.reserve(static_cast<qsizetype>(count));
    for (uint64_t i = 0; i < count; ++i) {
      const uint8_t* p = r_.data() + off + i * each;
      pts.append(wide ? QPointF(LeI32(p), LeI32(p + 4)) : QPointF(LeI16(p), LeI16(p + 2)));
    }
    return pts;
  }
  // A part of the record given by an offset and a size inside it.
  TByteSpan Part(uint32_t off, uint32_t size) const {
    // Comparing size with what remains after off avoids the sum off + size, which could overflow
    // 32 bits.
    if (off > r_.size() || size > r_.size() - off) Damaged("EMF", "záznam odkazuje mimo sebe");
    return r_.subspan(off, size);
  }

 private:
  TByteSpan r_;
};

void PlayEmf(TByteSpan data, g32::TBitmap32& picture) {
  // The smallest header has 88 bytes; it starts with record type 1 and has the EMF signature at
  // offset 40.
  if (data.size() < 88 || Le32(data.data()) != 1 || Le32(data.data() + 40) != 0x464D4520)
    FailNotPicture("EMF");
  const uint32_t headerSize = Le32(data.data() + 4);
  if (headerSize < 88 || headerSize > data.size() || headerSize % 4) Damaged("EMF", "hlavička má chybnou velikost");
  TEmfReader h(data.subspan(0, headerSize));
  const QRectF bounds = h.Box(8);
  const int32_t fl = h.I32(24), ft = h.I32(28), fr = h.I32(32), fb = h.I32(36);
  const uint32_t handles = std::min<uint32_t>(Le16(data.data() + 56), 65535);
  double devX = h.I32(72), devY = h.I32(76), mmX = h.I32(80), mmY = h.I32(84);
  // Longer headers also give the device size in micrometres, which is finer than the whole
  // millimetres read above and so gives a more exact resolution.
  if (headerSize >= 108 && h.I32(100) > 0 && h.I32(104) > 0) {
    mmX = h.I32(100) / 1000.0;
    mmY = h.I32(104) / 1000.0;
  }
  // Pixels per millimetre of the reference device, for example 1920 / 344 = 5.58. Without usable
  // sizes, 96 dots per inch are assumed.
  double ppmX = devX > 0 && mmX > 0 ? devX / mmX : 96 / 25.4;
  double ppmY = devY > 0 && mmY > 0 ? devY / mmY : 96 / 25.4;

  // The picture: the frame (hundredths of a millimetre) at the reference
  // device's resolution; the bounds (device pixels) when the frame is empty.
  double left = fl * ppmX / 100, top = ft * ppmY / 100;
  // The frame is in hundredths of a millimetre: a width of 10000 at 5 pixels per millimetre is 500
  // pixels. The subtraction is done in double because the difference of two 32-bit values may not
  // fit in an int.
  double w = (double(fr) - fl) * ppmX / 100, ht = (double(fb) - ft) * ppmY / 100;
  // Written as a negated comparison so that NaN counts as empty too.
  if (!(w >= 0.5 && ht >= 0.5)) {
    left = bounds.left();
    top = bounds.top();
    // The bounds include their last pixel, hence the + 1: from 0 to 99 is 100 pixels.
    w = bounds.right() - bounds.left() + 1;
    ht = bounds.bottom() - bounds.top() + 1;
  }
  // The upper limit keeps the rounding to int below in range; the pixel budget is applied
  // afterwards.
  if (!(w >= 0.5 && ht >= 0.5) || w > 1e9 || ht > 1e9) Damaged("EMF", "rámec obrázku je prázdný");
  const int pw = std::max(1, static_cast<int>(std::lround(w))), ph = std::max(1, static_cast<int>(std::lround(ht)));
  AllocatePicture(picture, pw, ph, PixelBudget(data.size()), "EMF");

  TGdiPlayer g(picture);
  g.pxPerMmX = ppmX;
  g.pxPerMmY = ppmY;
  // Moves the frame's corner to (0, 0) and evens out the rounding of the size: a width of 99.6
  // becomes 100 pixels and a scale of about 1.004, so the drawing reaches the edge.
  g.deviceToPicture = QTransform::fromTranslate(-left, -top) * QTransform::fromScale(pw / w, ph / ht);
  std::vector<TGdiObject> objects(handles);
  // Records name their slot themselves. An index beyond the table gives null, and the handlers
  // then ignore the record.
  auto object = [&](uint32_t index) -> TGdiObject* { return index < objects.size() ? &objects[index] : nullptr; };

  size_t pos = headerSize;  // the header is the first record
  for (;;) {
    // pos never passes the end of the data, because a record's size is checked before it is added,
    // so this subtraction cannot wrap. Data that runs out before the EOF record is reported as
    // damaged.
    if (data.size() - pos < 8) Damaged("EMF", "končí před posledním záznamem");
    const uint32_t type = Le32(data.data() + pos), size = Le32(data.data() + pos + 4);
    // The minimum of 8 bytes also guarantees that the loop moves on; a size of 0 would otherwise
    // repeat forever.
    if (size < 8 || size % 4 || size > data.size() - pos) Damaged("EMF", "velikost záznamu neodpovídá souboru");
    const TEmfReader r(data.subspan(pos, size));
    pos += size;
    switch (type) {
      case 14: return;  // EMR_EOF
      case 2: case 85: case 3: case 86: case 4: case 87: case 5: case 88: case 6: case 89: {
        // POLYBEZIER, POLYGON, POLYLINE, POLYBEZIERTO, POLYLINETO (32 and 16 bits)
        r.Need(28);
        const bool wide = type < 85;
        // The 16-bit variants 85 to 89 fall onto the numbers 2 to 6 of the 32-bit ones: 87 - 83 =
        // 4 is a polyline.
        const int kind = wide ? int(type) : int(type) - 83;
        QPolygonF pts = r.Points(28, r.U32(24), wide);
        if (kind == 2) g.Beziers(pts, false);
        else if (kind == 3) g.Polygon({pts});
        else if (kind == 4) g.Polyline(pts);
        else if (kind == 5) g.Beziers(pts, true);
        else {
          // The line continues from the current position and leaves it at the last point. With no
          // points in the record the list holds only the old position, so nothing is drawn or
          // moved.
          pts.prepend(g.dc.current);
          if (!pts.isEmpty()) g.dc.current = pts.back();
          g.Polyline(pts);
        }
        break;
      }
      case 7: case 8: case 90: case 91: {  // POLYPOLYLINE, POLYPOLYGON (32 and 16 bits)
        r.Need(32);
        const bool wide = type < 90;
        const uint32_t polys = r.U32(24), total = r.U32(28);
        // Checked before the offset of the points is computed from it: the table of counts lies
        // between the fixed part and the points.
        if (polys > (r.Size() - 32) / 4) Damaged("EMF", "záznam obsahuje méně mnohoúhelníků, než udává");
        QPolygonF pts = r.Points(32 + 4 * size_t(polys), total, wide);
        std::vector<QPolygonF> list;
        uint64_t at = 0;
        for (uint32_t i = 0; i < polys; ++i) {
          const uint32_t n = r.U32(32 + 4 * i);
          // at never exceeds total, so total - at is the number of points not yet given out.
          // Counts of 3 and 4 with a total of 7 fit; a third polygon could then only be empty.
          if (n > total - at) Damaged("EMF", "mnohoúhelníky záznamu mají víc bodů, než záznam obsahuje");
          list.push_back(pts.mid(qsizetype(at), qsizetype(n)));
          at += n;
        }
        if (type == 8 || type == 91) {
          // Polygons are handed over together because they share one fill; polylines have none and
          // can be drawn one by one.
          g.Polygon(list);
        } else {
          for (const QPolygonF& p : list) g.Polyline(p);
        }
        break;
      }
      case 9: r.Need(16); g.dc.winExt = QSizeF(r.I32(8), r.I32(12)); break;     // SETWINDOWEXTEX
      case 10: r.Need(16); g.dc.winOrg = r.Pt(8); break;                         // SETWINDOWORGEX
      case 11: r.Need(16); g.dc.vpExt = QSizeF(r.I32(8), r.I32(12)); break;      // SETVIEWPORTEXTEX
      case 12: r.Need(16); g.dc.vpOrg = r.Pt(8); break;                          // SETVIEWPORTORGEX
      case 31: case 32: {  // SCALEVIEWPORTEXTEX, SCALEWINDOWEXTEX
        r.Need(24);
        const int32_t xn = r.I32(8), xd = r.I32(12), yn = r.I32(16), yd = r.I32(20);
        if (xd == 0 || yd == 0) break;
        QSizeF& e = type == 31 ? g.dc.vpExt : g.dc.winExt;
        // The numerator is applied in floating point before dividing, so a ratio such as 1/3 is
        // not cut to zero. Records with a zero denominator are skipped above.
        e = QSizeF(e.width() * xn / xd, e.height() * yn / yd);
        break;
      }
      case 17: r.Need(12); g.dc.mapMode = r.I32(8); break;      // SETMAPMODE
      case 18: r.Need(12); g.dc.bkMode = r.I32(8); break;       // SETBKMODE
      case 19: r.Need(12); g.dc.polyFill = r.I32(8); break;     // SETPOLYFILLMODE
      case 22: r.Need(12); g.dc.textAlign = r.I32(8); break;    // SETTEXTALIGN
      case 24: r.Need(12); g.dc.textColor = ColorRef(r.U32(8)); break;  // SETTEXTCOLOR
      case 25: r.Need(12); g.dc.bkColor = ColorRef(r.U32(8)); break;    // SETBKCOLOR
      case 27: r.Need(16); g.dc.current = r.Pt(8); break;       // MOVETOEX
      case 54: r.Need(16); g.LineTo(r.Pt(8)); break;            // LINETO
      case 57: r.Need(12); g.dc.arcDirection = r.I32(8); break; // SETARCDIRECTION
      case 29: r.Need(24); g.ExcludeClip(r.Box(8)); break;      // EXCLUDECLIPRECT
      case 30: r.Need(24); g.IntersectClip(r.Box(8)); break;    // INTERSECTCLIPRECT
      case 33: g.SaveDC(); break;                               // SAVEDC
      case 34: r.Need(12); g.RestoreDC(r.I32(8)); break;        // RESTOREDC
      case 35: {                                                // SETWORLDTRANSFORM
        r.Need(32);
        // The record stores m11, m12, m21, m22, dx, dy, the same order as this constructor takes.
        g.dc.world = QTransform(r.F32(8), r.F32(12), r.F32(16), r.F32(20), r.F32(24), r.F32(28));
        break;
      }
      case 36: {  // MODIFYWORLDTRANSFORM
        r.Need(36);
        const QTransform x(r.F32(8), r.F32(12), r.F32(16), r.F32(20), r.F32(24), r.F32(28));
        switch (r.U32(32)) {
          case 1: g.dc.world = QTransform(); break;
          // Mode 2 puts the new matrix in front, so it acts on the logical points before the old
          // transform; mode 3 puts it behind. The two differ as soon as a scale meets an offset.
          case 2: g.dc.world = x * g.dc.world; break;
          case 3: g.dc.world = g.dc.world * x; break;
          case 4: g.dc.world = x; break;
          default: break;
        }
        break;
      }
      case 37: {  // SELECTOBJECT
        r.Need(12);
        const uint32_t index = r.U32(8);
        // The top bit marks a stock object, which has no slot in the table.
        if (index & 0x80000000u) g.SelectStock(index & 0x7FFFFFFFu);
        else if (TGdiObject* o = object(index)) g.Select(*o);
        break;
      }
      case 40: {  // DELETEOBJECT
        r.Need(12);
        // Frees the slot only. Whatever was selected from it goes on being used, since the state
        // holds a copy.
        if (TGdiObject* o = object(r.U32(8))) *o = TGdiObject{};
        break;
      }
      case 38: {  // CREATEPEN
        r.Need(28);
        if (TGdiObject* o = object(r.U32(8))) *o = TGdiPlayer::MakePen(r.I32(12), r.I32(16), r.U32(24), false);
        break;
      }
      case 95: {  // EXTCREATEPEN
        r.Need(52);
        if (TGdiObject* o = object(r.U32(8))) *o = TGdiPlayer::MakePen(r.I32(28), r.U32(32), r.U32(40), true);
        break;
      }
      case 39: {  // CREATEBRUSHINDIRECT
        r.Need(24);
        if (TGdiObject* o = object(r.U32(8))) *o = TGdiPlayer::MakeBrush(r.U32(12), r.U32(16), r.U32(20));
        break;
      }
      case 93: case 94: {  // CREATEMONOBRUSH, CREATEDIBPATTERNBRUSHPT
        r.Need(32);
        TGdiObject* o = object(r.U32(8));
        if (!o) break;
        // The brush outlives this case while the decoded pixels in holder do not, which is why the
        // image is copied when the brush is made.
        g32::TBitmap32 holder;
        QImage img = r.U32(12) == 0 ? RecordDib(r.Part(r.U32(16), r.U32(20)), r.Part(r.U32(24), r.U32(28)), false,
                                                false, holder)
                                    : QImage();
        *o = TGdiPlayer::MakePatternBrush(img.copy());
        break;
      }
      case 49: {  // CREATEPALETTE: takes a slot
        r.Need(12);
        if (TGdiObject* o = object(r.U32(8))) o->kind = TGdiObject::Kind::kOther;
        break;
      }
      case 82: {  // EXTCREATEFONTINDIRECTW
        r.Need(104);
        TGdiObject* o = object(r.U32(8));
        if (!o) break;
        // These 72 bytes begin at the font's italic flag: eight single-byte fields, then the face
        // name of 32 two-byte characters, 8 + 64 = 72. The name ends at a zero or after all 32.
        const TByteSpan b = r.Part(32, 72);
        std::u16string face;
        for (size_t i = 0; i < 32; ++i) {
          const char16_t c = static_cast<char16_t>(Le16(b.data() + 8 + 2 * i));
          if (c == 0) break;
          face.push_back(c);
        }
        *o = TGdiPlayer::MakeFont(r.I32(12), r.I32(20), r.I32(28), b, QString::fromStdU16String(face));
        break;
      }
      case 42: r.Need(24); g.Ellipse(r.Box(8)); break;                             // ELLIPSE
      case 43: r.Need(24); g.Rect(r.Box(8)); break;                                // RECTANGLE
      case 44: r.Need(32); g.RoundRect(r.Box(8), r.I32(24), r.I32(28)); break;     // ROUNDRECT
      case 45: case 46: case 47: case 55: {                                        // ARC, CHORD, PIE, ARCTO
        r.Need(40);
        g.Arc(r.Box(8), r.Pt(24), r.Pt(32), type == 46 ? 1 : type == 47 ? 2 : 0);
        if (type == 55) g.dc.current = r.Pt(32);
        break;
      }
      case 15: {  // SETPIXELV
        r.Need(20);
        const QPointF p = r.Pt(8);
        // The pixel is one logical unit square, so it grows and shrinks with the mapping.
        g.FillRect(QRectF(p, QSizeF(1, 1)), ColorRef(r.U32(16)));
        break;
      }
      case 59: g.PathBegin(); break;            // BEGINPATH
      case 60: g.PathEnd(); break;              // ENDPATH
      case 61: g.PathClose(); break;            // CLOSEFIGURE
      case 62: g.PathDraw(true, false); break;  // FILLPATH
      case 63: g.PathDraw(true, true); break;   // STROKEANDFILLPATH
      case 64: g.PathDraw(false, true); break;  // STROKEPATH
      case 67: g.PathClip(); break;             // SELECTCLIPPATH
      case 68: g.PathAbort(); break;            // ABORTPATH
      case 75: {                                // EXTSELECTCLIPRGN
        r.Need(16);
        const uint32_t bytes = r.U32(8), mode = r.U32(12);
        std::vector<QRectF> rects;
        // The region data start with a 32-byte header that holds the number of rectangles at
        // offset 8; 16 bytes for each rectangle follow. Shorter data leave the list empty, which
        // in copy mode removes the clip.
        if (bytes >= 32) {
          TByteSpan rgn = r.Part(16, bytes);
          const uint32_t count = Le32(rgn.data() + 8);
          if (count > (rgn.size() - 32) / 16) Damaged("EMF", "oblast ořezu obsahuje méně obdélníků, než udává");
          for (uint32_t i = 0; i < count; ++i) {
            const uint8_t* q = rgn.data() + 32 + 16 * i;
            rects.emplace_back(QPointF(LeI32(q), LeI32(q + 4)), QPointF(LeI32(q + 8), LeI32(q + 12)));
          }
        }
        g.SelectClipRects(rects, int(mode));
        break;
      }
      case 83: case 84: {  // EXTTEXTOUTA, EXTTEXTOUTW
        r.Need(76);
        const QPointF ref = r.Pt(36);
        const uint32_t chars = r.U32(44), off = r.U32(48), options = r.U32(52);
        const bool wide = type == 84;
        // The limit keeps chars * 2 in the call below within 32 bits; a wrapped product would pass
        // the size check with too small a part.
        if (chars > 0xFFFFFF) Damaged("EMF", "textový záznam obsahuje méně znaků, než udává");
        TByteSpan s = r.Part(off, chars * (wide ? 2 : 1));
        QString text;
        if (wide) {
          std::u16string u(chars, u'\0');
          for (uint32_t i = 0; i < chars; ++i) u[i] = static_cast<char16_t>(Le16(s.data() + 2 * i));
          text = QString::fromStdU16String(u);
        } else {
          // The bytes are read by the character set of the font selected at this moment, so the
          // result depends on the order of the records.
          text = DecodeAnsi(s.data(), s.size(), g.dc.font.charset);
        }
        const QRectF rect = r.Box(56);
        // Option bit 2 asks for the rectangle to be filled behind the text. Bit 1 of the alignment
        // makes the text start at the current position instead of the reference point.
        g.Text(ref, text, (options & 2) ? &rect : nullptr, (g.dc.textAlign & 1) != 0);
        break;
      }
      case 76: case 77: case 114: {  // BITBLT, STRETCHBLT, ALPHABLEND
        r.Need(type == 76 ? 100 : 108);
        const QRectF dst(r.I32(24), r.I32(28), r.I32(32), r.I32(36));
        const uint32_t rop = r.U32(40);
        const uint32_t offBmi = r.U32(84), cbBmi = r.U32(88), offBits = r.U32(92), cbBits = r.U32(96);
        // Without a bitmap header the record is a pure pattern operation. An alpha blend has
        // nothing to draw in that case.
        if (cbBmi == 0) {
          if (type != 114) g.PatternBlit(dst, rop);
          break;
        }
        if (r.U32(80) != 0) break;  // DIB_PAL_COLORS: indices into a palette we do not keep
        // BITBLT does not scale and stores no source size, so the destination's is used.
        const double sw = type == 76 ? dst.width() : r.I32(100), sh = type == 76 ? dst.height() : r.I32(104);
        // For ALPHABLEND the field read as rop holds the blend function: bit 24 asks for per-pixel
        // alpha and bits 16 to 23 give the overall opacity. 0x01800000 means both, with an opacity
        // of 128 / 255, about 0.5.
        const bool alpha = type == 114 && ((rop >> 24) & 1);
        const double opacity = type == 114 ? ((rop >> 16) & 0xFF) / 255.0 : 1.0;
        BlitDib(g, r.Part(offBmi, cbBmi), r.Part(offBits, cbBits), false, dst, r.I32(44), r.I32(48), sw, sh,
                type == 114 ? 0 : rop, alpha, opacity);
        break;
      }
      case 80: case 81: {  // SETDIBITSTODEVICE, STRETCHDIBITS
        r.Need(type == 80 ? 76 : 80);
        const uint32_t offBmi = r.U32(48), cbBmi = r.U32(52), offBits = r.U32(56), cbBits = r.U32(60);
        if (r.U32(64) != 0 || cbBmi == 0) break;
        const double sx = r.I32(32), sy = r.I32(36), sw = r.I32(40), sh = r.I32(44);
        // SETDIBITSTODEVICE copies without scaling and stores neither a destination size nor a
        // raster operation, so it takes the source size and plain copying.
        const QRectF dst(r.I32(24), r.I32(28), type == 80 ? sw : r.I32(72), type == 80 ? sh : r.I32(76));
        BlitDib(g, r.Part(offBmi, cbBmi), r.Part(offBits, cbBits), false, dst, sx, sy, sw, sh,
                type == 80 ? 0x00CC0020 : r.U32(68));
        break;
      }
      case 1: Damaged("EMF", "má druhou hlavičku");
      default: break;  // records without effect on the picture, or not played
    }
  }
}

// ---- WMF -----------------------------------------------------------------------

class TWmfReader {
 public:
  // Parameters are numbered in 16-bit words after the 6-byte head, which holds a 32-bit size and
  // the function number. They are stored in the reverse order of the drawing call's arguments,
  // which is why y usually comes before x.
  TWmfReader(TByteSpan rec) : r_(rec) {}
  size_t Size() const { return r_.size(); }
  // n 16-bit parameters after the record's 6-byte head.
  void Need(size_t words) const {
    if (r_.size() < 6 + 2 * words) Damaged("WMF", "záznam je kratší než jeho obsah");
  }
  int16_t S(size_t i) const { return LeI16(r_.data() + 6 + 2 * i); }
  uint16_t U(size_t i) const { return Le16(r_.data() + 6 + 2 * i); }
  uint32_t U32(size_t i) const { return Le32(r_.data() + 6 + 2 * i); }
  // A rectangle stored bottom, right, top, left from parameter i.
  QRectF Box(size_t i) const { return QRectF(QPointF(S(i + 3), S(i + 2)), QPointF(S(i + 1), S(i))); }
  // Gives the rest of the record from word i, or an empty span when the record ends before it.
  TByteSpan From(size_t i) const { return 6 + 2 * i <= r_.size() ? r_.subspan(6 + 2 * i) : TByteSpan(); }
  QPolygonF Points(size_t i, uint64_t count) const {
    // A point takes two words, x before y, so 4 bytes each; the position is tested first so that
    // the subtraction cannot wrap.
    if (6 + 2 * i > r_.size() || count > (r_.size() - 6 - 2 * i) / 4)
      Damaged("WMF", "záznam obsahuje méně bodů, než udává");
    QPolygonF pts;
    pts.reserve(static_cast<qsizetype>(count));
    for (uint64_t k = 0; k < count; ++k) pts.append(QPointF(S(i + 2 * k), S(i + 2 * k + 1)));
    return pts;
  }

 private:
  TByteSpan r_;
};

// Walks the records of a WMF, checking each size; f gets (function, record).
template <class F>
void WalkWmf(TByteSpan data, size_t pos, F&& f) {
  for (;;) {
    if (data.size() - pos < 6) Damaged("WMF", "končí před posledním záznamem");
    const uint64_t words = Le32(data.data() + pos);
    const uint16_t function = Le16(data.data() + pos + 4);
    // Sizes are in 16-bit words and include the head, so 3 is the least possible and a size of 7
    // means 14 bytes. Dividing the remaining bytes by two, rather than doubling the size, keeps
    // the comparison free of overflow.
    if (words < 3 || words > (data.size() - pos) / 2) Damaged("WMF", "velikost záznamu neodpovídá souboru");
    const TByteSpan rec = data.subspan(pos, static_cast<size_t>(words * 2));
    pos += static_cast<size_t>(words * 2);
    // The end record stops the walk without reaching f; a false result from f stops it early.
    if (function == 0) return;  // META_EOF
    if (!f(function, TWmfReader(rec))) return;
  }
}

void PlayWmf(TByteSpan data, g32::TBitmap32& picture) {
  size_t pos = 0;
  bool placeable = false;
  QRectF box;
  int inch = 1440;
  // The optional placeable header: 22 bytes with the picture's box in logical units and the number
  // of those units per inch. The ordinary header follows it.
  if (data.size() >= 4 && Le32(data.data()) == 0x9AC6CDD7u) {
    if (data.size() < 22) Damaged("WMF", "hlavička je neúplná");
    placeable = true;
    box = QRectF(QPointF(LeI16(data.data() + 6), LeI16(data.data() + 8)),
                 QPointF(LeI16(data.data() + 10), LeI16(data.data() + 12)));
    inch = Le16(data.data() + 14);
    if (inch == 0) inch = 1440;
    pos = 22;
  }
  if (data.size() - pos < 18) {
    // With the placeable mark present the file is known to be a WMF, so a short header counts as
    // damage and not as another format.
    if (placeable) Damaged("WMF", "hlavička je neúplná");
    FailNotPicture("WMF");
  }
  const uint8_t* hdr = data.data() + pos;
  const uint16_t type = Le16(hdr), headerWords = Le16(hdr + 2), version = Le16(hdr + 4);
  if ((type != 1 && type != 2) || headerWords != 9 || (version != 0x0100 && version != 0x0300))
    FailNotPicture("WMF");
  const uint16_t objectCount = Le16(hdr + 10);
  pos += 18;

  double w = 0, h = 0;
  QPointF org;
  QSizeF ext;
  if (placeable) {
    // Converts logical units to pixels at 96 per inch: a box 2880 units wide at 1440 units per
    // inch is 2 inches and gives 192 pixels.
    w = std::fabs(box.width()) * 96.0 / inch;
    h = std::fabs(box.height()) * 96.0 / inch;
    org = box.topLeft();
    ext = box.size();
  } else {
    // No header size: the first window origin and extent give it, one
    // logical unit a pixel.
    bool haveExt = false;
    // A first pass that only looks for the window size and draws nothing. It stops at the first
    // extent, so an origin counts here only if it comes earlier.
    WalkWmf(data, pos, [&](uint16_t function, const TWmfReader& r) {
      if (function == 0x020B && r.Size() >= 10) org = QPointF(r.S(1), r.S(0));
      if (function == 0x020C && r.Size() >= 10) {
        ext = QSizeF(r.S(1), r.S(0));
        haveExt = true;
        return false;
      }
      return true;
    });
    if (!haveExt) Fail("Obrázek WMF nemá velikost (neudává rozměr okna).");
    w = std::fabs(ext.width());
    h = std::fabs(ext.height());
  }
  if (!(w >= 0.5 && h >= 0.5)) Damaged("WMF", "rámec obrázku je prázdný");
  const int pw = std::max(1, static_cast<int>(std::lround(w))), ph = std::max(1, static_cast<int>(std::lround(h)));
  AllocatePicture(picture, pw, ph, PixelBudget(data.size()), "WMF");

  TGdiPlayer g(picture);
  g.windowToPicture = true;
  // The starting window comes from the header or the first pass; window records met while playing
  // replace it, but the size of the picture stays as allocated.
  g.dc.winOrg = org;
  g.dc.winExt = ext;
  std::vector<TGdiObject> objects(objectCount);
  std::vector<bool> used(objectCount, false);
  // WMF records that create an object do not name a slot: the object takes the lowest free one,
  // and later records refer to that number. After filling 0, 1 and 2 and deleting 1, the next
  // object becomes 1. When the table is full the object is dropped.
  auto add = [&](const TGdiObject& o) {
    for (size_t i = 0; i < objects.size(); ++i)
      if (!used[i]) {
        objects[i] = o;
        used[i] = true;
        return;
      }
  };

  WalkWmf(data, pos, [&](uint16_t function, const TWmfReader& r) {
    // Viewport and mapping mode records fall through to the default, since Page() lays the window
    // over the whole picture and reads neither.
    switch (function) {
      case 0x001E: g.SaveDC(); break;
      case 0x0127: r.Need(1); g.RestoreDC(r.S(0)); break;
      case 0x0201: r.Need(2); g.dc.bkColor = ColorRef(r.U32(0)); break;
      case 0x0209: r.Need(2); g.dc.textColor = ColorRef(r.U32(0)); break;
      case 0x0102: r.Need(1); g.dc.bkMode = r.U(0); break;
      case 0x0106: r.Need(1); g.dc.polyFill = r.U(0); break;
      case 0x012E: r.Need(1); g.dc.textAlign = r.U(0); break;
      case 0x020B: r.Need(2); g.dc.winOrg = QPointF(r.S(1), r.S(0)); break;
      case 0x020C: r.Need(2); g.dc.winExt = QSizeF(r.S(1), r.S(0)); break;
      // Moves the origin relative to the present one, unlike the two records above, which set
      // values.
      case 0x020F: r.Need(2); g.dc.winOrg += QPointF(r.S(1), r.S(0)); break;
      case 0x0410: {  // SCALEWINDOWEXT
        r.Need(4);
        // The words are the y denominator, y numerator, x denominator and x numerator; a zero
        // denominator leaves the window as it is.
        if (r.S(0) != 0 && r.S(2) != 0)
          g.dc.winExt = QSizeF(g.dc.winExt.width() * r.S(3) / r.S(2), g.dc.winExt.height() * r.S(1) / r.S(0));
        break;
      }
      case 0x0213: r.Need(2); g.LineTo(QPointF(r.S(1), r.S(0))); break;
      case 0x0214: r.Need(2); g.dc.current = QPointF(r.S(1), r.S(0)); break;
      case 0x0415: r.Need(4); g.ExcludeClip(r.Box(0)); break;
      case 0x0416: r.Need(4); g.IntersectClip(r.Box(0)); break;
      case 0x0817: case 0x0830: case 0x081A: {  // ARC, CHORD, PIE
        r.Need(8);
        g.Arc(r.Box(4), QPointF(r.S(3), r.S(2)), QPointF(r.S(1), r.S(0)),
              function == 0x0830 ? 1 : function == 0x081A ? 2 : 0);
        break;
      }
      case 0x0418: r.Need(4); g.Ellipse(r.Box(0)); break;
      case 0x041B: r.Need(4); g.Rect(r.Box(0)); break;
      case 0x061C: r.Need(6); g.RoundRect(r.Box(2), r.S(1), r.S(0)); break;
      case 0x061D: {  // PATBLT
        r.Need(6);
        g.PatternBlit(QRectF(r.S(5), r.S(4), r.S(3), r.S(2)), r.U32(0));
        break;
      }
      case 0x041F: {  // SETPIXEL
        r.Need(4);
        g.FillRect(QRectF(QPointF(r.S(3), r.S(2)), QSizeF(1, 1)), ColorRef(r.U32(0)));
        break;
      }
      case 0x0324: case 0x0325: {  // POLYGON, POLYLINE
        r.Need(1);
        QPolygonF pts = r.Points(1, r.U(0));
        if (function == 0x0324) g.Polygon({pts});
        else g.Polyline(pts);
        break;
      }
      case 0x0538: {  // POLYPOLYGON
        // The count must be readable before it can tell how long the table after it is, hence two
        // checks.
        r.Need(1);
        const uint16_t polys = r.U(0);
        r.Need(1 + size_t(polys));
        std::vector<QPolygonF> list;
        // The points start after the count and the table, and each takes two words. With polygons
        // of 3 and 4 points they start at words 3 and 3 + 2 * 3 = 9.
        size_t at = 1 + polys;
        for (uint16_t i = 0; i < polys; ++i) {
          const uint16_t n = r.U(1 + i);
          list.push_back(r.Points(at, n));
          at += 2 * size_t(n);
        }
        g.Polygon(list);
        break;
      }
      case 0x0521: {  // TEXTOUT: count, string, y, x
        r.Need(1);
        const uint16_t count = r.U(0);
        // The string is padded to whole words: 5 characters take 3 words, so y is word 4 and x is
        // word 5.
        const size_t words = (size_t(count) + 1) / 2;
        r.Need(1 + words + 2);
        const TByteSpan s = r.From(1);
        g.Text(QPointF(r.S(1 + words + 1), r.S(1 + words)), DecodeAnsi(s.data(), count, g.dc.font.charset), nullptr,
               (g.dc.textAlign & 1) != 0);
        break;
      }
      case 0x0A32: {  // EXTTEXTOUT: y, x, count, options, [rect], string
        r.Need(4);
        const uint16_t count = r.U(2), options = r.U(3);
        size_t at = 4;
        QRectF rect;
        // Either of the two option bits, fill or clip, means that four words of rectangle stand
        // before the string, so the string's position depends on both. Only the fill bit has the
        // rectangle painted.
        const bool hasRect = (options & 6) != 0;
        if (hasRect) {
          r.Need(8);
          rect = QRectF(QPointF(r.S(4), r.S(5)), QPointF(r.S(6), r.S(7)));
          at = 8;
        }
        r.Need(at + (size_t(count) + 1) / 2);
        const TByteSpan s = r.From(at);
        g.Text(QPointF(r.S(1), r.S(0)), DecodeAnsi(s.data(), count, g.dc.font.charset),
               (options & 2) ? &rect : nullptr, (g.dc.textAlign & 1) != 0);
        break;
      }
      case 0x012D: {  // SELECTOBJECT
        r.Need(1);
        const uint16_t i = r.U(0);
        // Slots never filled or already deleted are ignored, and the selected objects stay as they
        // are.
        if (i < objects.size() && used[i]) g.Select(objects[i]);
        break;
      }
      case 0x01F0: {  // DELETEOBJECT
        r.Need(1);
        const uint16_t i = r.U(0);
        if (i < objects.size()) {
          // Clearing the used mark is what makes the slot available to the next created object.
          objects[i] = TGdiObject{};
          used[i] = false;
        }
        break;
      }
      case 0x02FA: {  // CREATEPENINDIRECT: style, width x, width y, colour
        r.Need(5);
        // Only the horizontal width counts; the colour takes words 3 and 4.
        add(TGdiPlayer::MakePen(r.U(0), r.S(1), r.U32(3), false));
        break;
      }
      case 0x02FC: {  // CREATEBRUSHINDIRECT: style, colour, hatch
        r.Need(4);
        add(TGdiPlayer::MakeBrush(r.U(0), r.U32(1), r.U(3)));
        break;
      }
      case 0x0142: {  // DIBCREATEPATTERNBRUSH: style, usage, DIB
        r.Need(2);
        g32::TBitmap32 holder;
        // A packed DIB has its pixels right behind the header and colour table, so no separate
        // span is given. The pixels belong to holder, which ends with this case, so the brush gets
        // a copy.
        QImage img = r.U(1) == 0 ? RecordDib(r.From(2), {}, true, false, holder) : QImage();
        add(TGdiPlayer::MakePatternBrush(img.copy()));
        break;
      }
      case 0x02FB: {  // CREATEFONTINDIRECT
        r.Need(9);
        // The flags start at word 5 and the face name 8 bytes later. The check above guarantees
        // those 8 bytes; the name may be shorter than its 32, so the loop also stops at the end of
        // the record.
        const TByteSpan b = r.From(5);
        size_t n = 0;
        while (8 + n < b.size() && n < 32 && b[8 + n]) ++n;
        add(TGdiPlayer::MakeFont(r.S(0), r.S(2), r.S(4), b, DecodeAnsi(b.data() + 8, n, b[3])));
        break;
      }
      case 0x00F7: case 0x01F9: case 0x06FF: {  // CREATEPALETTE, CREATEPATTERNBRUSH, CREATEREGION
        TGdiObject o;
        o.kind = function == 0x01F9 ? TGdiObject::Kind::kBrush : TGdiObject::Kind::kOther;
        if (function == 0x01F9) o.brush = QBrush(Qt::gray);
        // Objects that are not played are still added. Leaving one out would shift the numbers of
        // all objects created later, and select records would then pick the wrong ones.
        add(o);
        break;
      }
      case 0x0940: case 0x0B41: {  // DIBBITBLT, DIBSTRETCHBLT
        const bool stretch = function == 0x0B41;
        // The high byte of the function number gives the parameter words of the form without a
        // bitmap, and the head adds 3: a 0x0940 record of exactly 9 + 3 = 12 words carries no DIB.
        const bool withBitmap = r.Size() / 2 != size_t(function >> 8) + 3;
        if (!withBitmap) {
          r.Need(stretch ? 11 : 9);
          const size_t d = stretch ? 6 : 4;
          g.PatternBlit(QRectF(r.S(d + 3), r.S(d + 2), r.S(d + 1), r.S(d)), r.U32(0));
          break;
        }
        r.Need(stretch ? 10 : 8);
        // rop, [srcHeight, srcWidth,] ySrc, xSrc, [destHeight, destWidth | height, width], yDest, xDest, DIB
        double sh, sw, sy, sx, dh, dw, dy, dx;
        if (stretch) {
          sh = r.S(2), sw = r.S(3), sy = r.S(4), sx = r.S(5), dh = r.S(6), dw = r.S(7), dy = r.S(8), dx = r.S(9);
        } else {
          // Without stretching, one height and one width serve both the source and the
          // destination.
          sy = r.S(2), sx = r.S(3), dh = sh = r.S(4), dw = sw = r.S(5), dy = r.S(6), dx = r.S(7);
        }
        BlitDib(g, r.From(stretch ? 10 : 8), {}, true, QRectF(dx, dy, dw, dh), sx, sy, sw, sh, r.U32(0));
        break;
      }
      case 0x0F43: {  // STRETCHDIB: rop, usage, srcH, srcW, ySrc, xSrc, destH, destW, yDest, xDest, DIB
        r.Need(11);
        // A usage other than 0 means colours given as palette indices; palettes are not kept, so
        // such a bitmap is not drawn.
        if (r.U(2) != 0) break;
        BlitDib(g, r.From(11), {}, true, QRectF(r.S(10), r.S(9), r.S(8), r.S(7)), r.S(6), r.S(5), r.S(4), r.S(3),
                r.U32(0));
        break;
      }
      case 0x0D33: {  // SETDIBTODEV: usage, scans, start, ySrc, xSrc, height, width, yDest, xDest, DIB
        r.Need(9);
        if (r.U(0) != 0) break;
        // This record does not scale, so one size serves for both rectangles, and the operation is
        // a plain copy.
        const double w2 = r.S(6), h2 = r.S(5);
        BlitDib(g, r.From(9), {}, true, QRectF(r.S(8), r.S(7), w2, h2), r.S(4), r.S(3), w2, h2, 0x00CC0020);
        break;
      }
      default: break;  // records without effect on the picture, or not played
    }
    return true;
  });
}

}  // namespace

void DecodeEmf(TByteSpan data, g32::TBitmap32& dst) {
  Guarded([&] {
    // The metafile is played into a local picture and handed to dst only at the end, so an
    // exception from a damaged record leaves dst untouched. The player inside PlayEmf is destroyed
    // before the hand-over, which finishes the alpha bytes.
    g32::TBitmap32 picture;
    PlayEmf(data, picture);
    CommitPicture(dst, std::move(picture));
  });
}

void DecodeWmf(TByteSpan data, g32::TBitmap32& dst) {
  Guarded([&] {
    // As for EMF, dst is not touched until the whole file has been played without an error.
    g32::TBitmap32 picture;
    PlayWmf(data, picture);
    CommitPicture(dst, std::move(picture));
  });
}

}  // namespace imagepack
