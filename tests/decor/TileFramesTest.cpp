// Frames of edge tiles: the construction with its mirrored and turned
// bands and mitred corners, the sizes of the artistic frame with and
// without kept proportions, the artistic frame of the tab with its shadow
// settings, and the tile-frame window on a layer shown at half scale.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>

#include "decor/DecorEngine.h"
#include "decor/windows/TileFrameWindow.h"
#include "decor/windows/FrameShadowWindow.h"
#include "decor/windows/ArtisticFrameWindow.h"
#include "tests/decor/DecorationFixture.h"

using namespace g32;
using lvxtest::SameBitmap;

namespace {

constexpr TColor32 kUntouched = 0xFF123456;

// A tile whose every pixel tells where it comes from: red = column,
// green = row of the top tile.
TColor32 TilePixel(int u, int v) { return Color32(static_cast<uint8_t>(10 + u), static_cast<uint8_t>(100 + v), 200); }
TBitmap32 CodedTile(int t) { return lvxtest::MakeBitmap32(t, t, TilePixel); }
int RowOf(TColor32 c) { return GreenComponent(c) - 100; }

// Which tile pixel each corner pixel (u, v) shows: the top tile T, its
// mirror R1 (T at (u, t-1-v)), its quarter turns R2 (clockwise: T at
// (v, t-1-u)) and R3 (counter-clockwise: T at (t-1-v, u)).
TColor32 T(int t, int u, int v) { return TilePixel(u, v); }
TColor32 R1(int t, int u, int v) { return TilePixel(u, t - 1 - v); }
TColor32 R2(int t, int u, int v) { return TilePixel(v, t - 1 - u); }
TColor32 R3(int t, int u, int v) { return TilePixel(t - 1 - v, u); }

TEST(TileFrame, CornersAreSplitAlongTheirDiagonals) {
  const int t = 6, fw = 30, fh = 20;
  TBitmap32 f = lvxtest::MakeBitmap32(fw, fh, [](int, int) { return kUntouched; });
  decor::BuildTileFramePicture(CodedTile(t), f);
  for (int v = 0; v < t; ++v)
    for (int u = 0; u < t; ++u) {
      SCOPED_TRACE(testing::Message() << "u " << u << " v " << v);
      // Top left: the top tile on and above the diagonal, the left tile below it.
      EXPECT_EQ(f.Pixel(u, v), u >= v ? T(t, u, v) : R3(t, u, v));
      // Top right: the top tile on and above the anti-diagonal, the right tile below.
      EXPECT_EQ(f.Pixel(fw - t + u, v), u <= t - 1 - v ? T(t, u, v) : R2(t, u, v));
      // Bottom right: the right tile on and above the diagonal, the mirror below.
      EXPECT_EQ(f.Pixel(fw - t + u, fh - t + v), u >= v ? R2(t, u, v) : R1(t, u, v));
      // Bottom left: the left tile on and above the anti-diagonal, the mirror below.
      EXPECT_EQ(f.Pixel(u, fh - t + v), u <= t - 1 - v ? R3(t, u, v) : R1(t, u, v));
    }
}

TEST(TileFrame, BandsKeepTheOuterEdgeOutsideAndTheMiddleIsNotWritten) {
  const int t = 6, fw = 30, fh = 20;
  TBitmap32 f = lvxtest::MakeBitmap32(fw, fh, [](int, int) { return kUntouched; });
  decor::BuildTileFramePicture(CodedTile(t), f);
  // Each band shows tile rows by their distance from the frame's outside.
  for (int x = t; x < fw - t; ++x)
    for (int d = 0; d < t; ++d) {
      EXPECT_EQ(RowOf(f.Pixel(x, d)), d) << "top " << x;
      EXPECT_EQ(RowOf(f.Pixel(x, fh - 1 - d)), d) << "bottom " << x;
    }
  for (int y = t; y < fh - t; ++y)
    for (int d = 0; d < t; ++d) {
      EXPECT_EQ(RowOf(f.Pixel(d, y)), d) << "left " << y;
      EXPECT_EQ(RowOf(f.Pixel(fw - 1 - d, y)), d) << "right " << y;
    }
  for (int y = t; y < fh - t; ++y)
    for (int x = t; x < fw - t; ++x) ASSERT_EQ(f.Pixel(x, y), kUntouched) << x << "," << y;
  // The top band squeezes Round(30 / 6) = 5 copies into 18 pixels: every
  // column of the tile shows up in it.
  bool seen[6] = {};
  for (int x = t; x < fw - t; ++x) seen[RedComponent(f.Pixel(x, 0)) - 10] = true;
  for (bool s : seen) EXPECT_TRUE(s);
}

struct LayoutCase {
  const char* name;
  int w, h, t, percent;
  bool keep;
  bool made;
  int p, r, fw, fh, ow, oh, px, py;
};

TEST(TileFrame, ArtisticFrameSizes) {
  const LayoutCase cases[] = {
      {"1000 x 600, 10 %, a 50-pixel tile", 1000, 600, 50, 10, false, true, 100, 100, 600, 400, 1200, 800, 100, 100},
      {"kept proportions, landscape", 1000, 600, 50, 10, true, true, 100, 60, 600, 360, 1198, 720, 99, 60},
      {"kept proportions, portrait", 600, 1000, 50, 10, true, true, 46, 77, 449, 749, 692, 1154, 45, 77},
      {"W x percent <= 50: no frame", 25, 40, 50, 2, false, false, 0, 0, 0, 0, 0, 0, 0, 0},
      {"W x percent just above 50", 26, 40, 10, 2, false, true, 1, 1, 280, 420, 28, 42, 1, 1},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    decor::TArtFrameLayout l;
    ASSERT_EQ(decor::ArtisticFrameLayout(c.w, c.h, c.t, c.percent, c.keep, l), c.made);
    if (!c.made) continue;
    EXPECT_EQ(l.p, c.p);
    EXPECT_EQ(l.r, c.r);
    EXPECT_EQ(l.frameWidth, c.fw);
    EXPECT_EQ(l.frameHeight, c.fh);
    EXPECT_EQ(l.outWidth, c.ow);
    EXPECT_EQ(l.outHeight, c.oh);
    EXPECT_EQ(l.pictureX, c.px);
    EXPECT_EQ(l.pictureY, c.py);
    EXPECT_EQ(l.frameOver, c.keep);
  }
}

TEST(TileFrame, ALightTopAndADarkBottomGiveALightOutsideAndADarkInside) {
  const TBitmap32 tile = lvxtest::MakeBitmap32(8, 8, [](int, int y) { return Gray32(static_cast<uint8_t>(250 - 30 * y)); });
  TBitmap32 f(40, 32);
  decor::BuildTileFramePicture(tile, f);
  for (int x = 0; x < 40; ++x) {
    EXPECT_EQ(f.Pixel(x, 0), Gray32(250));
    EXPECT_EQ(f.Pixel(x, 31), Gray32(250));
  }
  for (int y = 0; y < 32; ++y) {
    EXPECT_EQ(f.Pixel(0, y), Gray32(250));
    EXPECT_EQ(f.Pixel(39, y), Gray32(250));
  }
  for (int x = 8; x < 32; ++x) EXPECT_EQ(f.Pixel(x, 7), Gray32(40)) << x;
  for (int y = 8; y < 24; ++y) EXPECT_EQ(f.Pixel(32, y), Gray32(40)) << y;
}

// ---- The artistic frame of the tab ---------------------------------------------------------

class ArtisticFrames : public lvxtest::DecorationFixture {
 protected:
  void DataFiles(lvxtest::TempProgramFolder& folder) override {
    Save(folder, "Super/tile.png", lvxtest::MakeBitmap32(50, 50, [](int, int y) {
           return Gray32(static_cast<uint8_t>(200 - 2 * y));
         }));
    Save(folder, "SFrames/tile.png", CodedTile(10));
  }
};

TEST_F(ArtisticFrames, ThePictureSitsInsideTheFrame) {
  const TBitmap32 picture = Pattern(1000, 600, 5);
  SetBackground(picture);
  ChooseMode(4);
  form->ArtDal->SetPosition(10);
  form->Button4Click();
  ASSERT_EQ(form->Background().Width(), 1200);
  ASSERT_EQ(form->Background().Height(), 800);
  EXPECT_EQ(form->Background().Pixel(100, 100), picture.Pixel(0, 0));
  EXPECT_EQ(form->Background().Pixel(1099, 699), picture.Pixel(999, 599));
  EXPECT_EQ(form->Background().Pixel(600, 0), Gray32(200));  // the tile's outer row
}

TEST_F(ArtisticFrames, KeptProportionsLayTheFrameOverThePicturesEdges) {
  const TBitmap32 picture = Pattern(1000, 600, 5);
  SetBackground(picture);
  ChooseMode(4);
  form->SaveProp->setChecked(true);
  form->Button4Click();
  ASSERT_EQ(form->Background().Width(), 1198);
  ASSERT_EQ(form->Background().Height(), 720);
  // The picture is drawn at (99, 60); the frame's middle lets it through.
  EXPECT_EQ(form->Background().Pixel(99 + 500, 60 + 300), picture.Pixel(500, 300));
  // The bands are about p = 100 thick, so they cover the picture's top rows.
  EXPECT_NE(form->Background().Pixel(99 + 500, 60 + 10), picture.Pixel(500, 10));
}

TEST_F(ArtisticFrames, TheBottomLayerIsHiddenAndLeftOutAndATooThinFrameIsNone) {
  SetBackground(Plain(100, 60, 0xFF0000FF));
  AddLayer(Plain(100, 60, 0xFFFF0000), FloatRect(0, 0, 100, 60));
  ChooseMode(4);
  form->ArtDal->SetPosition(1);  // 100 x 1 % = 1 pixel
  form->Button4Click();
  EXPECT_EQ(form->Background().Width(), 102);
  EXPECT_EQ(form->Background().Pixel(50, 30), 0xFF0000FFu);  // no red: the layer was left out
  form->Button21Click();
  // 40 pixels wide at 1 %: Round(0.4) = 0, no frame; the layer is hidden all the same.
  SetBackground(Plain(40, 60, 0xFF0000FF));
  form->Layers()[0]->SetVisible(true);
  Super->Framing();
  EXPECT_EQ(form->Background().Width(), 40);
  EXPECT_FALSE(form->Layers()[0]->Visible());
}

TEST_F(ArtisticFrames, TheShadowSettingsPutAShadowBehindTheFrame) {
  // Shadow distance 20 %: the framed 120 x 80 picture on a canvas grown by
  // Round(24) = 24, drawn at j = Round((0.2 - 0.2 / 1.5) 120) = 8; the black
  // rectangle at k = Round((0.2 - 0.2 / 2.5) 120) = 14 is blurred.
  const TBitmap32 picture = Pattern(100, 60, 2);
  SetBackground(picture);
  ChooseMode(4);
  form->ArtDal->SetPosition(10);
  Shadow->CheckBox2->setChecked(true);
  Shadow->CheckBox2Click();
  EXPECT_TRUE(Shadow->Shada->isEnabled());
  Shadow->Shada->setValue(20);
  Shadow->Rasm->setValue(1);
  form->Button4Click();
  ASSERT_EQ(form->Background().Width(), 144);
  ASSERT_EQ(form->Background().Height(), 104);
  EXPECT_EQ(form->Background().Pixel(8 + 10, 8 + 10), picture.Pixel(0, 0));
  EXPECT_EQ(form->Background().Pixel(0, 0), clWhite32);        // the background colour
  EXPECT_LT(RedComponent(form->Background().Pixel(130, 90)), 150);  // the shadow to the lower right
  Shadow->CheckBox2->setChecked(false);
}

TEST_F(ArtisticFrames, TheArtisticFrameWindowPutsThePictureAndTheBottomLayerBack) {
  const TBitmap32 picture = Pattern(100, 60, 2);
  SetBackground(picture);
  TBitmapLayer* bottom = AddLayer(Plain(10, 10, 0xFFFF0000), FloatRect(0, 0, 10, 10));
  ChooseMode(4);
  modalAnswer = [&](vcl::TForm& f) {
    auto& d = static_cast<TSuper&>(f);
    d.Button3->click();
    EXPECT_EQ(form->Background().Width(), 120);
    EXPECT_FALSE(bottom->Visible());
    d.Button2->click();
    return vcl::mrNone;
  };
  Super->ShowModal();
  EXPECT_TRUE(SameBitmap(form->Background(), picture));
  EXPECT_TRUE(bottom->Visible());
}

// ---- The tile-frame window ------------------------------------------------------------------

TEST_F(ArtisticFrames, ATileFrameOnALayerKeepsItsScaleAndOpacity) {
  SetBackground(Plain(400, 300, 0xFFFFFFFF));
  const TBitmap32 picture = Pattern(200, 100, 4);
  TBitmapLayer* l = AddLayer(picture, FloatRect(10, 20, 110, 70));  // shown at half its size
  l->Bitmap().MasterAlpha = 128;
  form->SetSelection(l);
  form->Dal->SetPosition(10);  // d = Round(0.1 x 200) = 20
  TBitmap32 afterOne, afterTwo;
  modalAnswer = [&](vcl::TForm& f) {
    auto& d = static_cast<TFrama&>(f);
    EXPECT_EQ(d.FView->View->ImageCount(), 1);
    d.FView->View->SetSelectedImage(0);
    d.Button3->click();
    afterOne.Assign(l->Bitmap());
    d.Button3->click();  // each preview starts from the layer as it was
    afterTwo.Assign(l->Bitmap());
    d.Button4->click();
    return vcl::mrNone;
  };
  form->N11Click();
  EXPECT_EQ(modalCount, 1);
  EXPECT_TRUE(SameBitmap(afterOne, afterTwo));
  ASSERT_EQ(l->Bitmap().Width(), 240);
  ASSERT_EQ(l->Bitmap().Height(), 140);
  EXPECT_EQ(l->Location(), FloatRect(10, 20, 130, 90));
  EXPECT_EQ(l->Bitmap().MasterAlpha, 128);
  EXPECT_EQ(l->Bitmap().DrawMode, TDrawMode::dmBlend);
  EXPECT_EQ(l->Bitmap().Pixel(20, 20), picture.Pixel(0, 0));
  EXPECT_EQ(form->Selection, l);
  // "ANO" recorded the layer's geometry: Undo puts it back.
  EXPECT_EQ(form->UndoRecord.Kind, "geom");
  form->N17Click();
  EXPECT_TRUE(SameBitmap(l->Bitmap(), picture));
  EXPECT_EQ(l->Location(), FloatRect(10, 20, 110, 70));
}

TEST_F(ArtisticFrames, TheTileFrameWindowsCancelPutsThePictureBack) {
  const TBitmap32 picture = Pattern(200, 100, 4);
  SetBackground(picture);
  form->Dal->SetPosition(10);
  modalAnswer = [&](vcl::TForm& f) {
    auto& d = static_cast<TFrama&>(f);
    d.FView->View->SetSelectedImage(0);
    d.Button3->click();
    EXPECT_EQ(form->Background().Width(), 240);
    d.Button2->click();
    return vcl::mrNone;
  };
  form->N11Click();
  EXPECT_TRUE(SameBitmap(form->Background(), picture));
  EXPECT_EQ(form->UndoRecord.Kind, "none");
}

}  // namespace
