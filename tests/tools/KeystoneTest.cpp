// The outline-straightening window: the preview's size, the corners and
// their dragging, the corrected picture and layer, and the projective
// mapping checked against an independent solution of the four-point system.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QToolButton>

#include <array>
#include <cmath>
#include <set>

#include "tests/document/DocumentFixture.h"
#include "tools/windows/KeystoneWindow.h"

using namespace g32;

namespace {

class Perspective : public lvxtest::DocumentFixture {
 protected:
  // Opens the window (as the processing menu's item does) and runs `inside`
  // while it is open.
  void Open(const std::function<vcl::TModalResult(TProGeomo&)>& inside) {
    modalAnswer = [&](vcl::TForm& f) { return inside(static_cast<TProGeomo&>(f)); };
    form->N124Click();
    modalAnswer = nullptr;
  }
  static void Drag(TProGeomo& d, TPoint from, TPoint to) {
    d.Dst->SimulateMouseDown(TMouseButton::mbLeft, ssLeft, from.X, from.Y);
    d.Dst->SimulateMouseMove(ssLeft, to.X, to.Y);
    d.Dst->SimulateMouseUp(TMouseButton::mbLeft, 0, to.X, to.Y);
  }
  // A picture whose pixels name their own column and row.
  static TBitmap32 Coordinates(int w, int h) {
    return lvxtest::MakeBitmap32(w, h, [](int x, int y) { return Color32(uint8_t(x), uint8_t(y), 77); });
  }
};

// ---- Preview and corners -------------------------------------------------------

TEST_F(Perspective, PreviewFitsTheViewLessFiftyPixelsAndCornersStartAtItsLastPixels) {
  // The view is 528 x 313 (ratio 1.687).
  struct Case {
    int w, h, pw, ph;
  };
  const Case cases[] = {
      {800, 600, 351, 263},   // taller than the view: height 313 - 50, width Round(263 * 4 / 3)
      {600, 800, 197, 263},   // Round(263 * 0.75) = Round(197.25)
      {1000, 200, 478, 96},   // wider: width 528 - 50, height Round(478 / 5) = Round(95.6)
      {528, 313, 478, 283},   // the view's own ratio counts as wider: Round(283.36)
      {3000, 1, 478, 1},      // Round(478 / 3000) would be 0: one row is kept
  };
  for (const Case& c : cases) {
    SetBackground(Pattern(c.w, c.h, 3));
    Open([&](TProGeomo& d) {
      EXPECT_EQ(PerspectiveSource.Width(), c.w);
      EXPECT_EQ(PerspectivePreview.Width(), c.pw) << c.w << "x" << c.h;
      EXPECT_EQ(PerspectivePreview.Height(), c.ph) << c.w << "x" << c.h;
      const std::array<TPoint, 4> start{TPoint{0, 0}, TPoint{c.pw - 1, 0}, TPoint{c.pw - 1, c.ph - 1},
                                        TPoint{0, c.ph - 1}};
      EXPECT_EQ(d.Corners, start);
      EXPECT_EQ(d.Mode, TProGeomo::mdProjective);
      EXPECT_TRUE(d.SpeedButton1->isEnabled());
      return vcl::mrCancel;
    });
  }
}

TEST_F(Perspective, MouseDragsTheNearestCornerOrTheWholeOutline) {
  SetBackground(Pattern(800, 600, 1));  // preview 351 x 263
  Open([&](TProGeomo& d) {
    // Both distances below 3: the corner P1 at (350, 0).
    Drag(d, {352, 2}, {340, 12});
    EXPECT_EQ(d.Corners[1], (TPoint{338, 10}));
    EXPECT_EQ(d.Corners[0], (TPoint{0, 0}));
    EXPECT_EQ(d.DragIndex, -1);
    // Three pixels off is not near: the whole outline moves.
    Drag(d, {341, 10}, {346, 13});
    EXPECT_EQ(d.Corners[0], (TPoint{5, 3}));
    EXPECT_EQ(d.Corners[1], (TPoint{343, 13}));
    EXPECT_EQ(d.Corners[2], (TPoint{355, 265}));
    EXPECT_EQ(d.Corners[3], (TPoint{5, 265}));
    // Two corners close together: the earlier one, P0, wins.
    d.Button4Click();
    Drag(d, {350, 0}, {2, 1});
    EXPECT_EQ(d.Corners[1], (TPoint{2, 1}));
    d.Dst->SimulateMouseDown(TMouseButton::mbLeft, ssLeft, 1, 1);
    EXPECT_EQ(d.DragIndex, 0);
    // Corners may leave the view.
    d.Dst->SimulateMouseMove(ssLeft, -40, 1);
    EXPECT_EQ(d.Corners[0], (TPoint{-41, 0}));
    d.Dst->SimulateMouseUp(TMouseButton::mbLeft, 0, -40, 1);
    // Moving without a press drags nothing.
    d.Dst->SimulateMouseMove(0, 100, 100);
    EXPECT_EQ(d.Corners[0], (TPoint{-41, 0}));
    // "Reset" puts them back.
    d.Button4->click();
    EXPECT_EQ(d.Corners[2], (TPoint{350, 262}));
    return vcl::mrCancel;
  });
}

TEST_F(Perspective, TheViewShowsTheCheckerboardAndTheOutlineHandles) {
  SetBackground(Pattern(800, 600, 1));
  Open([&](TProGeomo& d) {
    const TBitmap32& b = d.Dst->Bitmap();
    EXPECT_EQ(b.Width(), 528);
    EXPECT_EQ(b.Height(), 313);
    // Outside the preview: 16-pixel squares, grey where bit 4 of x and y agree.
    EXPECT_EQ(b.Pixel(520, 300), 0xFF7F7F7Fu);
    EXPECT_EQ(b.Pixel(527, 312), 0xFFFFFFFFu);
    EXPECT_EQ(b.Pixel(367, 270), 0xFF7F7F7Fu);
    EXPECT_EQ(b.Pixel(368, 270), 0xFFFFFFFFu);
    // Handles: a white square (x - 2 .. x + 1) in a black frame (x - 3 .. x + 2).
    const TBitmap32& screen = d.Dst->RenderBuffer();
    EXPECT_EQ(screen.Pixel(349, 261), 0xFFFFFFFFu);
    EXPECT_EQ(screen.Pixel(351, 263), 0xFFFFFFFFu);
    EXPECT_EQ(screen.Pixel(352, 264), 0xFF000000u);
    EXPECT_EQ(screen.Pixel(347, 259), 0xFF000000u);
    EXPECT_EQ(screen.Pixel(352, 259), 0xFF000000u);
    // The moving dashes: the idle handler lowers the phase by 0.05 each time.
    const float before = d.StipplePhase;
    for (int i = 0; i < 3; ++i) d.AppEventsIdle();
    EXPECT_FLOAT_EQ(d.StipplePhase, before - 0.15f);
    return vcl::mrCancel;
  });
}

// ---- Applying ------------------------------------------------------------------------

TEST_F(Perspective, UntouchedCornersGiveASlightlySmallerPictureAndAHolstStep) {
  SetBackground(Pattern(800, 600, 1));
  const TBitmap32 before = Copy(form->Background());
  Open([&](TProGeomo& d) {
    d.Button2->click();
    return vcl::mrNone;
  });
  // 350 * 800 / 351 = 797.7 and 262 * 800 / 351 = 597.2.
  EXPECT_EQ(form->Background().Width(), 798);
  EXPECT_EQ(form->Background().Height(), 597);
  EXPECT_EQ(form->UndoRecord.Kind, "holst");
  form->N17Click();
  EXPECT_TRUE(lvxtest::SameBitmap(form->Background(), before));
}

TEST_F(Perspective, PictureSurroundingsTakeTheSwatchColourOpaque) {
  SetBackground(Pattern(800, 600, 1));
  Open([&](TProGeomo& d) {
    d.SetPanel1Color(rtl::clRed);
    Drag(d, {0, 0}, {30, 0});  // the top-left corner moves right
    d.Button2->click();
    return vcl::mrNone;
  });
  const TBitmap32& b = form->Background();
  EXPECT_EQ(b.Width(), 798);
  EXPECT_EQ(b.Pixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(b.Pixel(30, 1), 0xFFFF0000u);  // still left of the slanted edge
  EXPECT_EQ(AlphaComponent(b.Pixel(400, 300)), 255);
}

TEST_F(Perspective, ALayerKeepsItsScaleAndCornerAndGetsTransparentSurroundings) {
  SetBackground(Pattern(300, 300, 1));
  TBitmapLayer* layer = AddLayer(Pattern(100, 80, 5), TFloatRect{10, 20, 210, 180});  // shown at twice its size
  form->SetSelection(layer);
  Open([&](TProGeomo& d) {
    EXPECT_FALSE(d.SpeedButton1->isEnabled());
    // 100 x 80 (ratio 1.25): preview 329 x 263, k = 100 / 329.
    EXPECT_EQ(PerspectivePreview.Width(), 329);
    d.SetPanel1Color(rtl::clRed);
    Drag(d, {0, 0}, {40, 0});
    d.Button2->click();
    return vcl::mrNone;
  });
  // Round(328 * 100 / 329) = 100, Round(262 * 100 / 329) = 80.
  ASSERT_EQ(layer->Bitmap().Width(), 100);
  ASSERT_EQ(layer->Bitmap().Height(), 80);
  EXPECT_EQ(layer->Location(), (TFloatRect{10, 20, 210, 180}));
  EXPECT_EQ(form->Selection, layer);
  EXPECT_EQ(form->RBLayer->Location(), layer->Location());
  EXPECT_EQ(form->UndoRecord.Kind, "geom");
  EXPECT_EQ(layer->Bitmap().Pixel(0, 0), 0x00FFFFFFu);  // transparent white, not the red swatch
  EXPECT_EQ(ProGeomo->Panel1Color, rtl::clWhite);
  EXPECT_EQ(layer->Bitmap().DrawMode, TDrawMode::dmBlend);
}

// The homography taking the rectangle (0, 0, w, h) to four corners, solved
// as an 8 x 8 linear system, and its inverse applied to a point.
struct Homography {
  double m[9];
  Homography(double w, double h, const std::array<std::array<double, 2>, 4>& dst) {
    const double src[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    double a[8][9] = {};
    for (int i = 0; i < 4; ++i) {
      const double x = src[i][0], y = src[i][1], u = dst[i][0], v = dst[i][1];
      double r1[9] = {x, y, 1, 0, 0, 0, -u * x, -u * y, u};
      double r2[9] = {0, 0, 0, x, y, 1, -v * x, -v * y, v};
      std::copy(r1, r1 + 9, a[2 * i]);
      std::copy(r2, r2 + 9, a[2 * i + 1]);
    }
    for (int c = 0; c < 8; ++c) {
      int p = c;
      for (int r = c + 1; r < 8; ++r)
        if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
      std::swap(a[c], a[p]);
      for (int r = 0; r < 8; ++r)
        if (r != c) {
          const double f = a[r][c] / a[c][c];
          for (int k = c; k < 9; ++k) a[r][k] -= f * a[c][k];
        }
    }
    for (int i = 0; i < 8; ++i) m[i] = a[i][8] / a[i][i];
    m[8] = 1;
  }
  // Destination point to source point (Cramer's rule on the 3 x 3 matrix).
  void Back(double x, double y, double& u, double& v) const {
    const double a = m[0] - x * m[6], b = m[1] - x * m[7], c = x - m[2];
    const double d = m[3] - y * m[6], e = m[4] - y * m[7], f = y - m[5];
    const double det = a * e - b * d;
    u = (c * e - b * f) / det;
    v = (a * f - c * d) / det;
  }
};

TEST_F(Perspective, NearestSamplingFollowsTheProjectiveMapOfTheCorners) {
  SetBackground(Coordinates(200, 150));  // preview 351 x 263, k = 200 / 351
  Open([&](TProGeomo& d) {
    d.CheckBox1->setChecked(false);
    Drag(d, {350, 0}, {330, 10});
    Drag(d, {350, 262}, {340, 250});
    Drag(d, {0, 262}, {12, 240});
    d.Button2->click();
    return vcl::mrNone;
  });
  const TBitmap32& out = form->Background();
  const long double k = 200.0L / 351;
  // |0 - 340| * k = 193.7 and |0 - 250| * k = 142.5 (max of P3.y 240 and P2.y 250).
  ASSERT_EQ(out.Width(), 194);
  ASSERT_EQ(out.Height(), 142);
  const std::array<std::array<double, 2>, 4> corners{
      {{0, 0}, {double(float(330 * k)), double(float(10 * k))}, {double(float(340 * k)), double(float(250 * k))},
       {double(float(12 * k)), double(float(240 * k))}}};
  const Homography hm(200, 150, corners);
  int checked = 0;
  for (int y = 0; y < out.Height(); ++y)
    for (int x = 0; x < out.Width(); ++x) {
      double u, v;
      hm.Back(x + 0.5, y + 0.5, u, v);
      // Away from the outline, from the transparent edge pixels and from
      // the boundaries between source pixels.
      if (u < 1.01 || v < 1.01 || u > 198.99 || v > 148.99) continue;
      if (u - std::floor(u) < 0.01 || u - std::floor(u) > 0.99 || v - std::floor(v) < 0.01 || v - std::floor(v) > 0.99)
        continue;
      const TColor32 expected = Color32(uint8_t(std::floor(u)), uint8_t(std::floor(v)), 77);
      ASSERT_EQ(out.Pixel(x, y), expected) << x << "," << y << " from " << u << "," << v;
      ++checked;
    }
  EXPECT_GT(checked, 20000);
  // Outside the outline: the swatch colour, white.
  EXPECT_EQ(out.Pixel(193, 0), 0xFFFFFFFFu);
  EXPECT_EQ(out.Pixel(0, 141), 0xFFFFFFFFu);
}

TEST_F(Perspective, BilinearSamplingMixesColoursAndNearestDoesNot) {
  for (bool bilinear : {false, true}) {
    SetBackground(lvxtest::MakeBitmap32(200, 150, [](int x, int) { return x < 100 ? 0xFF000000u : 0xFFFFFFFFu; }));
    Open([&](TProGeomo& d) {
      d.CheckBox1->setChecked(bilinear);
      Drag(d, {350, 0}, {320, 20});
      EXPECT_EQ(PerspectivePreview.StretchFilter, bilinear ? TStretchFilter::sfLinear : TStretchFilter::sfNearest);
      d.Button2->click();
      return vcl::mrNone;
    });
    std::set<TColor32> colours;
    const TBitmap32& out = form->Background();
    for (int y = 10; y < out.Height() - 10; ++y)
      for (int x = 10; x < 150; ++x) colours.insert(out.Pixel(x, y));
    if (bilinear) {
      EXPECT_GT(colours.size(), 2u);
    } else {
      EXPECT_EQ(colours, (std::set<TColor32>{0xFF000000u, 0xFFFFFFFFu}));
    }
  }
}

// ---- What is not applied -------------------------------------------------------------

TEST_F(Perspective, FlatOrHugeOutlinesAndEmptyPicturesChangeNothing) {
  struct Case {
    const char* what;
    int w, h;
    std::function<void(TProGeomo&)> drag;
    QString message;
  };
  const Case cases[] = {
      {"flat outline", 800, 600,
       [](TProGeomo& d) {
         Drag(d, {350, 0}, {0, 0});
         Drag(d, {350, 262}, {0, 262});
       },
       "Obrys nemá žádnou plochu, není co opravit."},
      {"huge result", 800, 600, [](TProGeomo& d) { Drag(d, {350, 262}, {100000, 100000}); },
       "Opravený obrázek by byl příliš velký (227920 x 227920 bodů)."},
      {"empty picture", 0, 0, [](TProGeomo&) {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    form->CreateNewImage(c.w, c.h, 0xFF336699u);
    form->UndoRecord.Kind = "none";
    lvxtest::MessageCatcher messages;
    Open([&](TProGeomo& d) {
      c.drag(d);
      d.Button2->click();
      return vcl::mrNone;
    });
    EXPECT_EQ(form->Background().Width(), c.w);
    EXPECT_EQ(form->UndoRecord.Kind, "none");
    if (c.message.isEmpty()) {
      EXPECT_EQ(messages.Count(), 0);
    } else {
      EXPECT_EQ(messages.LastText(), c.message);
    }
  }
}

TEST_F(Perspective, CancelAppliesNothing) {
  SetBackground(Pattern(800, 600, 1));
  const TBitmap32 before = Copy(form->Background());
  Open([&](TProGeomo& d) {
    Drag(d, {0, 0}, {30, 30});
    d.Button3->click();
    return vcl::mrNone;
  });
  EXPECT_EQ(ProGeomo->ModalResult(), vcl::mrCancel);
  EXPECT_TRUE(lvxtest::SameBitmap(form->Background(), before));
  EXPECT_EQ(form->UndoRecord.Kind, "none");
}

}  // namespace
