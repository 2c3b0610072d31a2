// The layer effects: the transparent colour (its pixel step, the pick on
// the view and the tool window), the mask dialog, the glow and the drop
// shadow with their sizes and places, and the shadow dialog.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include "decor/Controls.h"
#include "decor/windows/GlowFillWindow.h"
#include "decor/LayerEffects.h"
#include "decor/windows/LayerMaskWindow.h"
#include "decor/windows/DropShadowWindow.h"
#include "decor/windows/TransparentColourWindow.h"
#include "decor/windows/GlowWindow.h"
#include "effects/Engine.h"
#include "platform/g32/Filters.h"
#include "tests/decor/DecorFixture.h"

using namespace g32;
using lvxtest::SameBitmap;

namespace {

class LayerEffects : public lvxtest::DecorFixture {
 protected:
  // A picture with a layer of w x h, selected, at (10, 10) at its own size.
  TBitmapLayer* SelectLayer(const TBitmap32& b) {
    form->CreateNewImage(400, 300, 0xFFFFFFFF);
    TBitmapLayer* l = AddLayer(b, FloatRect(10, 10, 10.f + b.Width(), 10.f + b.Height()));
    form->SetSelection(l);
    return l;
  }
  static TBitmap32 Opaque(int w, int h, TColor32 c = 0xFF3366CC) {
    return lvxtest::MakeBitmap32(w, h, [c](int, int) { return c; });
  }
  TPoint OnScreen(float x, float y) {
    const TFloatPoint p = form->ImgView->BitmapToControlF(x, y);
    return TPoint{static_cast<int>(p.X), static_cast<int>(p.Y)};
  }
  void Press(float x, float y) {
    const TPoint p = OnScreen(x, y);
    form->ImgView->SimulateMouseDown(TMouseButton::mbLeft, ssLeft, p.X, p.Y);
    form->ImgView->SimulateMouseUp(TMouseButton::mbLeft, 0, p.X, p.Y);
  }
};

// ---- Transparent colour ------------------------------------------------------------------

TEST(TransparentColour, OnlyExactMatchesGoAndEarlierTransparencyIsReplaced) {
  const TColor32 a = 0xFF102030, b = 0xFF102031;
  TBitmap32 bmp = lvxtest::MakeBitmap32(4, 1, [&](int x, int) {
    const TColor32 px[] = {a, b, SetAlpha(a, 0x80), SetAlpha(b, 0)};
    return px[x];
  });
  layerfx::MakeColorTransparent(bmp, a);
  // The colour channels stay; the alpha is 0 for the match and 255 for
  // everything else, half-transparent copies of the colour included.
  EXPECT_EQ(bmp.Pixel(0, 0), SetAlpha(a, 0));
  EXPECT_EQ(bmp.Pixel(1, 0), b);
  EXPECT_EQ(bmp.Pixel(2, 0), a);
  EXPECT_EQ(bmp.Pixel(3, 0), b);
}

TEST_F(LayerEffects, PickOnTheLayerMakesThatColourTransparentAsOneStep) {
  TBitmap32 pic = lvxtest::MakeBitmap32(20, 10, [](int x, int) { return x < 10 ? 0xFFAA0000u : 0xFF00AA00u; });
  TBitmapLayer* l = SelectLayer(pic);
  form->N23Click();
  EXPECT_TRUE(form->PickMode());
  EXPECT_TRUE(STC->isVisible());
  // The swatch follows the pointer over the layer.
  const TPoint p = OnScreen(25.5f, 15.5f);
  form->ImgView->SimulateMouseMove(0, p.X, p.Y);
  EXPECT_EQ(STC->Panel1->Color(), rtl::WinColor(0xFF00AA00u));
  Press(25.5f, 15.5f);  // column 15: green
  EXPECT_FALSE(form->PickMode());
  EXPECT_FALSE(STC->isVisible());
  EXPECT_EQ(AlphaComponent(l->Bitmap().Pixel(15, 5)), 0);
  EXPECT_EQ(AlphaComponent(l->Bitmap().Pixel(5, 5)), 255);
  EXPECT_EQ(form->UndoRecord.Kind, "effect");
  form->N17Click();
  EXPECT_TRUE(SameBitmap(l->Bitmap(), pic));
  // The next press is an ordinary one again: no colour is picked.
  Press(25.5f, 15.5f);
  EXPECT_EQ(form->UndoRecord.Kind, "none");
}

TEST_F(LayerEffects, PickOnTheBareBackgroundTakesBlack) {
  TBitmap32 pic = lvxtest::MakeBitmap32(20, 10, [](int x, int) { return x < 10 ? 0xFF000000u : 0xFF00AA00u; });
  TBitmapLayer* l = SelectLayer(pic);
  form->N23Click();
  Press(200, 200);  // far outside the layer
  EXPECT_EQ(form->Selection, l);
  EXPECT_EQ(AlphaComponent(l->Bitmap().Pixel(3, 3)), 0);     // the black half
  EXPECT_EQ(AlphaComponent(l->Bitmap().Pixel(13, 3)), 255);
}

TEST_F(LayerEffects, PickOnAnotherLayerChangesThatLayer) {
  TBitmapLayer* a = SelectLayer(Opaque(20, 10, 0xFF00AA00));
  TBitmapLayer* b = AddLayer(Opaque(20, 10, 0xFF00AA00), FloatRect(100, 100, 120, 110));
  form->N23Click();
  Press(105, 105);  // the press selects b first
  EXPECT_EQ(form->Selection, b);
  EXPECT_EQ(AlphaComponent(b->Bitmap().Pixel(5, 5)), 0);
  EXPECT_EQ(AlphaComponent(a->Bitmap().Pixel(5, 5)), 255);
}

TEST_F(LayerEffects, PickInTheLastColumnsRightHalfReadsThatColumn) {
  // Column 19 ends at x = 30; x = 29.9 rounds to column 20, which lies
  // outside the bitmap: the last column is read, not the outer colour.
  TBitmap32 pic = lvxtest::MakeBitmap32(20, 10, [](int x, int y) { return x == 19 && y == 9 ? 0xFF0000FFu : 0xFF000000u; });
  TBitmapLayer* l = SelectLayer(pic);
  form->N23Click();
  Press(29.9f, 19.9f);
  EXPECT_EQ(AlphaComponent(l->Bitmap().Pixel(19, 9)), 0);
  EXPECT_EQ(AlphaComponent(l->Bitmap().Pixel(0, 0)), 255);
}

TEST_F(LayerEffects, ZavritEndsPickModeAndAPickWithoutALayerChangesNothing) {
  TBitmapLayer* l = SelectLayer(Opaque(20, 10));
  form->N23Click();
  STC->Button1->click();
  EXPECT_FALSE(form->PickMode());
  EXPECT_FALSE(STC->isVisible());
  // The layer goes while the tool waits: the pick reads nothing.
  form->N23Click();
  form->mnDeleteClick();
  ASSERT_EQ(form->Layers().IndexOf(l), -1);
  const TBitmap32 before = Copy(form->Background());
  Press(15, 15);
  EXPECT_FALSE(form->PickMode());
  EXPECT_EQ(form->UndoRecord.Kind, "none");
  EXPECT_TRUE(SameBitmap(form->Background(), before));
}

// ---- Glow ----------------------------------------------------------------------------------

TEST_F(LayerEffects, GlowGrowsByTheWidthAndPlacesThePicture) {
  // 200 x 100 with SVS 15: growth Round(200 * 0.15 * 2) = 60 both ways, the
  // picture at Round(200 * 0.15) = 30.
  TBitmapLayer* l = SelectLayer(Opaque(200, 100, 0xFF00FF00));
  const TFloatRect loc = l->Location();
  form->AddGlow(rtl::clRed);
  const TBitmap32& b = l->Bitmap();
  ASSERT_EQ(b.Width(), 260);
  ASSERT_EQ(b.Height(), 160);
  EXPECT_EQ(l->Location(), loc);
  EXPECT_EQ(b.DrawMode, TDrawMode::dmBlend);
  EXPECT_EQ(b.Pixel(29, 29) & 0xFFFFFF, 0xFF0000u);  // the fill
  EXPECT_EQ(b.Pixel(30, 30) & 0xFFFFFF, 0x00FF00u);  // the picture
  EXPECT_EQ(b.Pixel(229, 129) & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(b.Pixel(230, 130) & 0xFFFFFF, 0xFF0000u);
  // The alpha is the mask stretched over the grown bitmap: black left half,
  // white right half.
  EXPECT_EQ(AlphaComponent(b.Pixel(0, 80)), 0);
  EXPECT_EQ(AlphaComponent(b.Pixel(129, 80)), 0);
  EXPECT_EQ(AlphaComponent(b.Pixel(130, 80)), 255);
  EXPECT_EQ(AlphaComponent(b.Pixel(259, 80)), 255);
  // Twice grows twice; the rectangle stays.
  form->AddGlow(rtl::clRed);
  EXPECT_EQ(b.Width(), 338);  // 260 + Round(260 * 0.3)
  EXPECT_EQ(l->Location(), loc);
}

TEST_F(LayerEffects, GlowRoundsGrowthAndPlaceSeparately) {
  // 10 x 10, k = 0.15: the place Round(1.5) = 2, the growth Round(3) = 3,
  // so the right margin is 1 and the left one 2.
  TBitmapLayer* l = SelectLayer(Opaque(10, 10, 0xFF00FF00));
  form->AddGlow(rtl::clRed);
  ASSERT_EQ(l->Bitmap().Width(), 13);
  EXPECT_EQ(l->Bitmap().Pixel(1, 5) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(l->Bitmap().Pixel(2, 5) & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(l->Bitmap().Pixel(11, 5) & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(l->Bitmap().Pixel(12, 5) & 0xFFFFFF, 0xFF0000u);
  // SVS 20: k = 0.2, growth 4, place 2.
  SVCH->SVS->SetPosition(20);
  l->Bitmap().Assign(Opaque(10, 10));
  form->AddGlow(rtl::clRed);
  EXPECT_EQ(l->Bitmap().Width(), 14);
}

TEST_F(LayerEffects, GlowWithTheGradientFillAndWithoutALayer) {
  TBitmapLayer* l = SelectLayer(Opaque(20, 10));
  LSHAD->GK->setChecked(true);
  LSHAD->GradType->setCurrentIndex(1);  // downwards from GC1
  form->AddGlow(rtl::clRed);
  // 26 x 16: row 0 is GC1 (red 0, green 84, blue 227), the fill ignores the colour passed.
  EXPECT_EQ(l->Bitmap().Pixel(0, 0) & 0xFFFFFF, 0x0054E3u);
  form->SetSelection(nullptr);
  const TBitmap32 bg = Copy(form->Background());
  form->AddGlow(rtl::clRed);
  EXPECT_TRUE(SameBitmap(form->Background(), bg));
}

TEST_F(LayerEffects, GlowDialogRecordsTheLayerGeometryFirst) {
  TBitmapLayer* l = SelectLayer(Opaque(20, 10));
  const TBitmap32 before = Copy(l->Bitmap());
  modalAnswer = [](vcl::TForm&) {
    SVCH->Button2->click();  // "Zavřít" adds the glow too
    return vcl::mrCancel;
  };
  form->Button14Click();
  EXPECT_EQ(l->Bitmap().Width(), 26);
  EXPECT_EQ(form->UndoRecord.Kind, "geom");
  form->N17Click();
  EXPECT_TRUE(SameBitmap(l->Bitmap(), before));
}

// ---- Drop shadow -------------------------------------------------------------------------

// The shadow's alpha as the steps build it, from the blur and a silhouette
// drawn here: the picture's alpha at (d, d) on black, w x h.
TBitmap32 ExpectedShadowAlpha(const TBitmap32& picture, int w, int h, int d, int blur) {
  TBitmap32 s(w, h);
  s.Clear(clBlack32);
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) s.SetPixelS(x + d, y + d, Gray32(AlphaComponent(picture.Pixel(x, y))));
  engine::BlurScaled(s, blur);
  return s;
}

TEST_F(LayerEffects, ShadowSizeAndPlace) {
  // SDAL 8 on 300 x 200: growth Round(300 * 8 / 150) = 16, the silhouette
  // at Round(8) = 8, the picture at (0, 0).
  const TBitmap32 pic = Opaque(300, 200);
  TBitmapLayer* l = SelectLayer(pic);
  const TFloatRect loc = l->Location();
  form->AddDropShadow(0x808080);
  const TBitmap32& b = l->Bitmap();
  ASSERT_EQ(b.Width(), 316);
  ASSERT_EQ(b.Height(), 216);
  EXPECT_EQ(l->Location(), loc);
  const TBitmap32 alpha = ExpectedShadowAlpha(pic, 316, 216, 8, 15);
  for (int y = 0; y < 216; ++y)
    for (int x = 0; x < 316; ++x) {
      const TColor32 c = b.Pixel(x, y);
      if (x < 300 && y < 200)
        ASSERT_EQ(c, pic.Pixel(x, y)) << x << "," << y;
      else
        ASSERT_EQ(c, SetAlpha(0, RedComponent(alpha.Pixel(x, y)))) << x << "," << y;  // black
    }
  // The band right of and below the picture shows the shadow, fading out
  // towards the corner that the silhouette leaves free.
  EXPECT_GT(AlphaComponent(b.Pixel(304, 100)), 150);
  EXPECT_GT(AlphaComponent(b.Pixel(150, 204)), 150);
  EXPECT_LT(AlphaComponent(b.Pixel(315, 2)), AlphaComponent(b.Pixel(315, 100)));
}

TEST_F(LayerEffects, AShadowSmallerThanHalfAPixelStaysUnderThePicture) {
  // W 60, SDAL 1: 60 / 150 = 0.4 rounds to 0. The size stays, so the pixels
  // are kept: a transparent part keeps its colour and takes the shadow's
  // alpha, which lies wholly under the picture.
  form->SDAL->SetPosition(1);
  form->RSM->SetPosition(0);
  const TBitmap32 pic = lvxtest::MakeBitmap32(60, 40, [](int x, int) { return x < 30 ? 0x00123456u : 0xFF3366CCu; });
  TBitmapLayer* l = SelectLayer(pic);
  form->AddDropShadow(0xFF7F7F7F);
  const TBitmap32& b = l->Bitmap();
  ASSERT_EQ(b.Width(), 60);
  ASSERT_EQ(b.Height(), 40);
  const TBitmap32 alpha = ExpectedShadowAlpha(pic, 60, 40, 0, 0);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) {
      if (x >= 30)
        ASSERT_EQ(b.Pixel(x, y), 0xFF3366CCu);
      else
        ASSERT_EQ(b.Pixel(x, y), SetAlpha(0x123456, RedComponent(alpha.Pixel(x, y)))) << x << "," << y;
    }
}

TEST_F(LayerEffects, APartlyTransparentEdgeLetsTheShadowShowThroughAsFarAsItGoes) {
  // W 60, SDAL 5: growth Round(2) = 2, silhouette at Round(1) = 1. The red
  // picture is half transparent (128) at (0, 0) and (1, 1). Each of them is
  // laid over the black shadow of alpha sa there: alpha 128 + sa * 127 / 255,
  // red 255 * 128 / that alpha (both rounded); where there is no shadow it
  // stays half transparent red, and it never turns opaque and dark.
  form->SDAL->SetPosition(5);
  form->RSM->SetPosition(0);
  TBitmap32 pic = lvxtest::MakeBitmap32(60, 40, [](int, int) { return clRed32; });
  pic.SetPixel(0, 0, 0x80FF0000u);
  pic.SetPixel(1, 1, 0x80FF0000u);
  TBitmapLayer* l = SelectLayer(pic);
  form->AddDropShadow(0x808080);
  const TBitmap32& b = l->Bitmap();
  ASSERT_EQ(b.Width(), 62);
  const TBitmap32 shadow = ExpectedShadowAlpha(pic, 62, 42, 1, 0);
  for (auto [x, y] : {std::pair{0, 0}, {1, 1}}) {
    const uint32_t sa = RedComponent(shadow.Pixel(x, y));
    const uint32_t out = 128 + (sa * 127 + 127) / 255;
    const uint32_t red = (255 * 128 + out / 2) / out;
    EXPECT_EQ(b.Pixel(x, y), (out << 24) | (red << 16)) << x << "," << y << " over shadow " << sa;
  }
  EXPECT_LT(AlphaComponent(b.Pixel(0, 0)), 255);
  EXPECT_EQ(b.Pixel(5, 5), clRed32);
  EXPECT_EQ(b.Pixel(61, 20), SetAlpha(0, RedComponent(shadow.Pixel(61, 20))));  // the shadow right of the picture
}

// The shadow step by step as it is described, with the graphics pack's
// filters and the scaled blur of a 32-bit bitmap: the plate, the inverted
// silhouette, the blur, the alpha, the picture over it.
void PlainDropShadow(TBitmap32& bitmap, int size, int blur) {
  const long double x = static_cast<long double>(size) / 150;
  const int w = bitmap.Width(), h = bitmap.Height();
  TBitmap32 picture;
  picture.Assign(bitmap);
  const int g = rtl::Round(w * x);
  TBitmap32 plate(w + g, h + g);
  plate.Clear(0x00FFFFFFu);
  TBitmap32 silhouette;
  AlphaToGrayscale(silhouette, bitmap);
  InvertRGB(silhouette, silhouette);
  const int d = rtl::Round(w * x / 2);
  plate.Draw(d, d, silhouette);
  if (g != 0) bitmap.SetSize(w + g, h + g);
  bitmap.DrawMode = TDrawMode::dmBlend;
  InvertRGB(silhouette, plate);
  engine::BlurScaled(silhouette, blur);
  IntensityToAlpha(bitmap, silhouette);
  if (picture.DrawMode != TDrawMode::dmBlend) {
    bitmap.Draw(0, 0, picture);
    return;
  }
  // Each picture pixel over the shadow's own transparency.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const TColor32 s = picture.Pixel(x, y), u = bitmap.Pixel(x, y);
      const uint32_t a = (AlphaComponent(s) * picture.MasterAlpha + 127) / 255;
      if (a == 0) continue;
      if (a == 255) {
        bitmap.SetPixel(x, y, s);
        continue;
      }
      const uint32_t under = (AlphaComponent(u) * (255 - a) + 127) / 255, out = a + under;
      auto mix = [&](int shift) { return (((s >> shift) & 0xFF) * a + ((u >> shift) & 0xFF) * under + out / 2) / out; };
      bitmap.SetPixel(x, y, (out << 24) | (mix(16) << 16) | (mix(8) << 8) | mix(0));
    }
}

TEST(DropShadow, TheSameBytesAsTheStepsOneByOne) {
  // Pictures with soft, partly transparent edges (a bent or rounded photo)
  // and opaque ones; sizes where the shadow grows and where it does not;
  // blurs from none to the most, on bitmaps wide enough for many steps.
  auto soft = [](int w, int h) {
    return lvxtest::MakeBitmap32(w, h, [w, h](int x, int y) {
      const int edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
      const uint32_t a = edge >= 12 ? 255u : static_cast<uint32_t>(edge * 21);
      return (a << 24) | static_cast<uint32_t>((x * 13) & 0xFF) << 16 | static_cast<uint32_t>((y * 7) & 0xFF) << 8 | 0x40u;
    });
  };
  struct Case {
    int w, h, size, blur;
    TDrawMode mode;
    uint8_t master;
  } const cases[] = {
      {300, 200, 8, 15, TDrawMode::dmBlend, 255},   {301, 150, 25, 100, TDrawMode::dmOpaque, 255},
      {60, 40, 1, 0, TDrawMode::dmBlend, 255},      {60, 40, 1, 100, TDrawMode::dmOpaque, 255},
      {520, 333, 13, 57, TDrawMode::dmBlend, 128},  {250, 700, 25, 100, TDrawMode::dmBlend, 255},
      {3, 2, 25, 100, TDrawMode::dmBlend, 255},     {800, 130, 4, 3, TDrawMode::dmBlend, 255},
  };
  for (const Case& c : cases) {
    TBitmap32 want = soft(c.w, c.h);
    want.DrawMode = c.mode;
    want.MasterAlpha = c.master;
    TBitmap32 got;
    got.Assign(want);
    PlainDropShadow(want, c.size, c.blur);
    layerfx::DropShadow(got, c.size, c.blur);
    EXPECT_TRUE(SameBitmap(got, want)) << c.w << "x" << c.h << ", size " << c.size << ", blur " << c.blur;
    EXPECT_EQ(got.DrawMode, TDrawMode::dmBlend);
    EXPECT_EQ(got.MasterAlpha, c.master);
  }
}

TEST_F(LayerEffects, ShadowDialogPreviewCancelAndOk) {
  // A layer whose pixel (2, 3) is opaque grey 250: every preview starts
  // again from the layer as it was, and cancel puts that back.
  TBitmap32 pic = Opaque(60, 40);
  pic.SetPixel(2, 3, 0xFFFAFAFA);
  TBitmapLayer* l = SelectLayer(pic);
  modalAnswer = [](vcl::TForm&) {
    NadSha->Button3->click();
    NadSha->Button3->click();
    NadSha->Button2->click();
    return vcl::mrCancel;
  };
  form->N135Click();
  EXPECT_TRUE(SameBitmap(l->Bitmap(), pic));
  EXPECT_EQ(l->Bitmap().DrawMode, TDrawMode::dmBlend);
  EXPECT_EQ(form->UndoRecord.Kind, "none");
  EXPECT_EQ(NadSha->Backup, nullptr);

  // Two previews and OK: one shadow, one "geom" step.
  modalAnswer = [](vcl::TForm&) {
    NadSha->SDAL->SetPosition(5);  // 60 * 5 / 150 = 2
    NadSha->Button3->click();
    NadSha->Button3->click();
    NadSha->Button1->click();
    return vcl::mrOk;
  };
  form->N135Click();
  EXPECT_EQ(l->Bitmap().Width(), 62);
  EXPECT_EQ(form->UndoRecord.Kind, "geom");
  form->N17Click();
  EXPECT_TRUE(SameBitmap(l->Bitmap(), pic));
}

TEST_F(LayerEffects, ShadowDialogClosedByTheTitleBarKeepsThePreview) {
  TBitmapLayer* l = SelectLayer(Opaque(60, 40));
  modalAnswer = [](vcl::TForm&) {
    NadSha->Button3->click();
    return vcl::mrCancel;  // no button: the title bar's close
  };
  form->N135Click();
  EXPECT_EQ(l->Bitmap().Width(), 63);  // Round(60 * 8 / 150) = Round(3.2)
  EXPECT_EQ(form->UndoRecord.Kind, "none");
}

// ---- Mask dialog ----------------------------------------------------------------------

TEST_F(LayerEffects, MaskDialogPreviewOkAndCancel) {
  ASSERT_EQ(Maski->View->ImageCount(), 3);  // M01.png, M02.png, M11.jpg
  EXPECT_EQ(Maski->View->SelectedImage(), -1);
  TBitmapLayer* l = SelectLayer(Opaque(8, 8));
  const TBitmap32 before = Copy(l->Bitmap());
  // M02: black top half, white bottom half; inverted with Obrat.
  modalAnswer = [](vcl::TForm&) {
    Maski->View->SetSelectedImage(1);
    Maski->Button3->click();
    EXPECT_EQ(AlphaComponent(MainForm->SelectedBitmapLayer()->Bitmap().Pixel(3, 1)), 0);
    Maski->Obrat->setChecked(true);
    Maski->Button3->click();  // previews replace each other: only the alpha is rewritten
    Maski->Button1->click();
    return vcl::mrOk;
  };
  form->N69Click();
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(AlphaComponent(l->Bitmap().Pixel(x, 1)), 255);
    EXPECT_EQ(AlphaComponent(l->Bitmap().Pixel(x, 6)), 0);
    EXPECT_EQ(l->Bitmap().Pixel(x, 6) & 0xFFFFFF, 0x3366CCu);
  }
  EXPECT_EQ(form->UndoRecord.Kind, "effect");
  EXPECT_TRUE(form->PreviewBackup->Empty());
  form->N17Click();
  EXPECT_TRUE(SameBitmap(l->Bitmap(), before));

  modalAnswer = [](vcl::TForm&) {
    Maski->Button3->click();
    Maski->Button2->click();
    return vcl::mrCancel;
  };
  const QString kindBefore = form->UndoRecord.Kind;
  form->N69Click();
  EXPECT_TRUE(SameBitmap(l->Bitmap(), before));
  EXPECT_EQ(form->UndoRecord.Kind, kindBefore);
  EXPECT_TRUE(form->PreviewBackup->Empty());
}

TEST_F(LayerEffects, MaskDialogOkWithoutAChosenMaskStillRecords) {
  TBitmapLayer* l = SelectLayer(Opaque(8, 8));
  const TBitmap32 before = Copy(l->Bitmap());
  Maski->View->SetSelectedImage(-1);
  modalAnswer = [](vcl::TForm&) {
    Maski->Button1->click();
    return vcl::mrOk;
  };
  form->N69Click();
  EXPECT_TRUE(SameBitmap(l->Bitmap(), before));
  EXPECT_EQ(form->UndoRecord.Kind, "effect");
}

TEST_F(LayerEffects, MaskDialogWithADamagedMaskSaysWhichAndRecordsNothing) {
  TBitmapLayer* l = SelectLayer(Opaque(8, 8));
  const TBitmap32 before = Copy(l->Bitmap());
  Folder().Write("Masks/M02.png", Folder().Read("Masks/M02.png").left(40));
  lvxtest::MessageCatcher messages;
  modalAnswer = [](vcl::TForm&) {
    Maski->View->SetSelectedImage(1);
    Maski->Button3->click();  // the preview
    Maski->Button1->click();  // "ANO"
    return vcl::mrOk;
  };
  form->N69Click();
  ASSERT_EQ(messages.Count(), 2);
  for (const vcl::MessageRecord& m : messages.shown)
    EXPECT_EQ(m.text, "Datový soubor programu chybí nebo je poškozený: " + Folder().File("Masks/M02.png"));
  EXPECT_TRUE(SameBitmap(l->Bitmap(), before));
  EXPECT_EQ(form->UndoRecord.Kind, "none");
}

TEST_F(LayerEffects, GlowFillDialogMasksGlowsAndMasksAgain) {
  // Never shown, but its preview works on the selected layer from the copy
  // its activation took: mask M01 (all white), a glow of k = 0.05 filled
  // with SColor, the mask once more over the grown size.
  TBitmapLayer* l = SelectLayer(Opaque(40, 20));
  LSHAD->SColor->SetColor(rtl::clYellow);
  LSHAD->Activate();
  LSHAD->View->SetSelectedImage(0);
  LSHAD->Button3Click();
  LSHAD->Button3Click();  // from the copy again: grows once
  const TBitmap32& b = l->Bitmap();
  ASSERT_EQ(b.Width(), 44);  // 40 + Round(40 * 0.1)
  ASSERT_EQ(b.Height(), 24);
  EXPECT_EQ(b.Pixel(0, 0), 0xFFFFFF00u);   // the fill, opaque under the white mask
  EXPECT_EQ(b.Pixel(2, 2), 0xFF3366CCu);   // the picture at Round(40 * 0.05)
  LSHAD->Button2Click();
  EXPECT_EQ(b.Width(), 40);
  EXPECT_TRUE(form->PreviewBackup->Empty());
}

}  // namespace
