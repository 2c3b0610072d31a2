/*
 * Measures and draws a line of text through Qt. The measuring functions and RenderText turn a
 * TFont32 into a QFont by the same route, ToQFont, so they work from the same metrics. RenderText
 * has QPainter rasterise the line into a temporary 8-bit coverage mask, then blends the colour
 * into the bitmap through that mask.
 */
#include "platform/g32/Text.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>

#include "platform/g32/Blend.h"

namespace g32 {

namespace {
constexpr double kItalicSlant = 0.2;  // horizontal shift per pixel upwards
}

int PointsToPixels(int points) {
  // MulDiv(points, 96, 72): rounded to the nearest, halves away from zero.
  const long long n = static_cast<long long>(points) * 96;
  // Integer division truncates towards zero, so a negative value is negated, rounded and negated
  // back. 8 points: (768 + 36) / 72 = 11; -8 points give -11.
  return static_cast<int>(n >= 0 ? (n + 36) / 72 : -((-n + 36) / 72));
}

QFont ToQFont(const TFont32& font) {
  QFont f(font.Name);
  f.setPixelSize(std::max(1, PointsToPixels(font.Size)));
  f.setBold(font.Bold);
  f.setItalic(false);
  f.setUnderline(font.Underline);
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferAntialias));
  f.setKerning(true);
  return f;
}

int TextWidth(const TFont32& font, const QString& text) {
  return QFontMetrics(ToQFont(font)).horizontalAdvance(text);
}

int TextHeight(const TFont32& font, const QString&) { return QFontMetrics(ToQFont(font)).height(); }

void RenderText(TBitmap32& dst, int x, int y, const QString& text, int, TColor32 colour, const TFont32& font) {
  if (dst.Empty() || text.isEmpty()) return;
  const QFont qf = ToQFont(font);
  const QFontMetrics fm(qf);
  const int h = fm.height();
  const int slant = font.Italic ? static_cast<int>(kItalicSlant * h) + 2 : 0;
  const int w = fm.horizontalAdvance(text) + fm.maxWidth() + slant;
  // The coverage of the line, drawn into a grey mask with a margin for
  // overhanging glyphs.
  const int margin = fm.maxWidth();
  QImage mask(w + 2 * margin, h, QImage::Format_Alpha8);
  mask.fill(0);
  {
    QPainter p(&mask);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(qf);
    p.setPen(QColor(0, 0, 0, 255));
    // The shear is x' = x - 0.2 y + 0.2 ascent: the baseline stays in place and the top of the
    // line moves right by 0.2 ascent.
    if (font.Italic) p.setTransform(QTransform(1, 0, -kItalicSlant, 1, kItalicSlant * fm.ascent(), 0));
    p.drawText(QPointF(margin, fm.ascent()), text);
  }
  const uint32_t ca = AlphaComponent(colour);
  for (int my = 0; my < mask.height(); ++my) {
    const int dy = y + my;
    if (dy < 0 || dy >= dst.Height()) continue;
    const uchar* m = mask.constScanLine(my);
    TColor32* row = dst.ScanLine(dy);
    for (int mx = 0; mx < mask.width(); ++mx) {
      // Mask column margin lands on x; columns before it hold overhang to the left.
      const int dx = x - margin + mx;
      if (m[mx] == 0 || dx < 0 || dx >= dst.Width()) continue;
      const uint32_t a = ca == 255 ? m[mx] : Div255(m[mx] * ca);
      row[dx] = BlendPixel(SetAlpha(colour, static_cast<uint8_t>(a)), row[dx]);
    }
  }
  dst.Changed();
}

}  // namespace g32
