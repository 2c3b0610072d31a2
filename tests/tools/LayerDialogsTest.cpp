// The layer rotation window and the layer crop window, driven as a user
// would through their controls.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/tools/ToolsFixture.h"
#include "tools/windows/LayerCropWindow.h"
#include "tools/windows/LayerRotationWindow.h"

using namespace g32;
using lvxtest::SameBitmap;

namespace {

// Packs y above x in the 24 colour bits under an opaque alpha, so Unique(3, 2) is 0xFF002003. Two
// pixels never share a colour while both coordinates stay below 4096, which lets a test tell
// exactly which source pixel landed where.
TColor32 Unique(int x, int y) { return 0xFF000000u | (static_cast<uint32_t>(y) << 12) | static_cast<uint32_t>(x); }
// Drops alpha, because the turn fades the outer pixels by their alpha while leaving the colour
// bits to be compared.
uint32_t Rgb(TColor32 c) { return c & 0x00FFFFFFu; }

// Both windows work on the form's selected layer, so the shared base supplies a 400 x 300 white
// image and a way to add and select a layer on it.
class LayerDialogs : public lvxtest::ToolsFixture {
 protected:
  void SetUp() override {
    ToolsFixture::SetUp();
    form->CreateNewImage(400, 300, 0xFFFFFFFF);
  }
  // The menu handlers that open the windows take no layer argument, so the layer reaches them
  // through the form's selection. The returned pointer lets a test inspect that same layer after
  // the window has closed.
  TBitmapLayer* Selected(const TBitmap32& b, const TFloatRect& loc) {
    TBitmapLayer* l = AddLayer(b, loc);
    form->SetSelection(l);
    return l;
  }
};

// ---- Rotation ----------------------------------------------------------------------

class Rotation : public LayerDialogs {
 protected:
  // Opens the window; f works its controls; the window closes with what f returns.
  void Open(const std::function<vcl::TModalResult(TPovor&)>& f) {
    // The answer is registered before the click because the window is modal: N13Click comes back
    // only when the window has closed, and by then f must have run.
    Answer<TPovor>(f);
    form->N13Click();
  }
  // Types the angle and turns the layer with "ANO".
  void TurnBy(const QString& angle, bool linear = true) {
    Open([=](TPovor& p) {
      p.Inter->setChecked(linear);
      p.Edit1->setText(angle);
      p.Button4->click();
      return vcl::mrOk;
    });
  }
};

TEST_F(Rotation, FortyFiveDegreesGivesTheBoundingSquareAtTheOldCorner) {
  TBitmapLayer* l = Selected(lvxtest::MakeBitmap32(100, 50, Unique), FloatRect(10, 20, 110, 70));
  // The turn rewrites the layer's bitmap in place, so the original pixels have to be copied out
  // first for the undo comparison below.
  const TBitmap32 before = Copy(l->Bitmap());
  TurnBy("45");
  // Only the text field was written, so this shows that typing moves the slider too.
  EXPECT_EQ(Povor->Angle->Position(), 45);
  // (100 + 50) cos 45 = 106.066: a 106 x 106 bitmap, shown 106.066 wide and high.
  EXPECT_EQ(l->Bitmap().Width(), 106);
  EXPECT_EQ(l->Bitmap().Height(), 106);
  EXPECT_EQ(l->Location().Left, 10);
  EXPECT_EQ(l->Location().Top, 20);
  // The location keeps the fraction that the bitmap's whole size drops: right is 116.066 and
  // bottom 126.066. A tolerance is needed because the edges are floats.
  EXPECT_NEAR(l->Location().Right, 10 + 150 * std::sqrt(0.5), 1e-4);
  EXPECT_NEAR(l->Location().Bottom, 20 + 150 * std::sqrt(0.5), 1e-4);
  EXPECT_EQ(form->Selection, l);
  EXPECT_EQ(form->RBLayer->Location(), l->Location());
  // The corners of the square are outside the turned picture.
  EXPECT_EQ(AlphaComponent(l->Bitmap().Pixel(0, 0)), 0);
  // 53 is half of 106, the centre of the square, which the turned picture covers at any angle.
  EXPECT_EQ(AlphaComponent(l->Bitmap().Pixel(53, 53)), 255);
  // "ANO" recorded the layer as it was.
  EXPECT_EQ(form->UndoRecord.Kind, "geom");
  EXPECT_TRUE(SameBitmap(form->UndoRecord.Snapshot, before));
  EXPECT_EQ(form->UndoRecord.Location, FloatRect(10, 20, 110, 70));
  // Undo has to restore pixels and location together, since the turn changed both.
  form->N17Click();
  EXPECT_TRUE(SameBitmap(l->Bitmap(), before));
  EXPECT_EQ(l->Location(), FloatRect(10, 20, 110, 70));
}

TEST_F(Rotation, NinetyDegreesByNearestPixelTurnsClockwiseAndKeepsTheFilter) {
  const int w = 12, h = 8;
  TBitmapLayer* l = Selected(lvxtest::MakeBitmap32(w, h, Unique), FloatRect(0, 0, 12, 8));
  Open([](TPovor& p) {
    // Nearest-pixel sampling copies source pixels unblended, so the colours can be compared for
    // equality below.
    p.Inter->setChecked(false);
    p.Angle->SetPosition(90);  // the slider writes the field
    EXPECT_EQ(p.Edit1->text(), "90");
    p.Button4->click();
    return vcl::mrOk;
  });
  ASSERT_EQ(l->Bitmap().Width(), h);
  ASSERT_EQ(l->Bitmap().Height(), w);
  EXPECT_EQ(l->Location(), FloatRect(0, 0, 8, 12));
  EXPECT_EQ(l->Bitmap().StretchFilter, TStretchFilter::sfNearest);
  // The source pixel (x, y) lands at (h - 1 - y, x): (2, 3) goes to (4, 2). The loops stay two
  // pixels inside the border, leaving x 2 to 9 and y 2 to 5.
  for (int y = 2; y < h - 2; ++y)
    for (int x = 2; x < w - 2; ++x) EXPECT_EQ(Rgb(l->Bitmap().Pixel(h - 1 - y, x)), Rgb(Unique(x, y)));
}

TEST_F(Rotation, ZeroDegreesKeepsSizeAndColoursAndFadesTwoPixelsOnEachSide) {
  TBitmapLayer* l = Selected(lvxtest::MakeBitmap32(9, 7, Unique), FloatRect(3, 3, 12, 10));
  TurnBy("0", false);
  ASSERT_EQ(l->Bitmap().Width(), 9);
  ASSERT_EQ(l->Bitmap().Height(), 7);
  EXPECT_EQ(l->Location(), FloatRect(3, 3, 12, 10));
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 9; ++x) {
      // In a 9 x 7 picture this leaves x 2 to 6 and y 2 to 4 untouched. An edge pixel is expected
      // to keep its colour with alpha 0, which is what Rgb returns.
      const bool edge = x < 2 || y < 2 || x >= 7 || y >= 5;
      EXPECT_EQ(l->Bitmap().Pixel(x, y), edge ? Rgb(Unique(x, y)) : Unique(x, y)) << x << ", " << y;
    }
}

TEST_F(Rotation, ALayerShownLargerIsTurnedAtTheSizeItIsShown) {
  TBitmapLayer* l = Selected(Pattern(20, 10, 4), FloatRect(5, 5, 45, 25));
  // A half turn gives back the same width and height, so the growth from 20 x 10 to 40 x 20 can
  // come only from resampling to the shown size.
  TurnBy("180");
  EXPECT_EQ(l->Bitmap().Width(), 40);
  EXPECT_EQ(l->Bitmap().Height(), 20);
  EXPECT_EQ(l->Location(), FloatRect(5, 5, 45, 25));
  EXPECT_EQ(RotatedWidth, 40);
  EXPECT_EQ(RotatedHeight, 20);
}

TEST_F(Rotation, OutOfRangeAnglesAreRefusedWithTheMessage) {
  Selected(Pattern(10, 10, 4), FloatRect(0, 0, 10, 10));
  lvxtest::MessageCatcher messages;
  int after181 = 0, afterMinus180 = 0, afterMinus = 0;
  Open([&](TPovor& p) {
    // A valid angle goes in first, so that the refused 181 has a slider position to leave alone:
    // 30, not a starting value.
    p.Edit1->setText("30");
    p.Edit1->setText("181");
    after181 = p.Angle->Position();
    p.Edit1->setText("-");  // typing a minus sign changes nothing
    afterMinus = p.Angle->Position();
    p.Edit1->setText("-180");
    afterMinus180 = p.Angle->Position();
    return vcl::mrCancel;
  });
  // The single message belongs to 181. The lone minus sign raises none, and -180 is accepted
  // because the range includes its ends.
  ASSERT_EQ(messages.Count(), 1);
  EXPECT_EQ(messages.LastText(), "Значения могут лежать в диапазоне от -180 до 180 градусов.");
  EXPECT_EQ(after181, 30);
  EXPECT_EQ(afterMinus, 30);
  EXPECT_EQ(afterMinus180, -180);
}

TEST_F(Rotation, PreviewsThenZrusitLeaveTheLayerExactlyAsItWas) {
  TBitmapLayer* l = Selected(Pattern(30, 20, 4, 180), FloatRect(7.5f, 8, 52.5f, 38));
  l->Bitmap().MasterAlpha = 140;
  // The filter is set explicitly because a turn writes its own filter to the bitmap; the restore
  // must bring back this one too.
  l->Bitmap().StretchFilter = TStretchFilter::sfLinear;
  form->SaveUndoCanvas();
  const Snapshot before = Take();
  lvxtest::MessageCatcher messages;
  Open([&](TPovor& p) {
    p.Edit1->setText("30");
    p.Button3->click();
    // The layer is shown at 45 x 30, so at 30 degrees the turned width is 45 cos 30 + 30 sin 30 =
    // 53.97, well away from the original 30.
    EXPECT_NE(l->Bitmap().Width(), 30);  // the preview is on the layer itself
    p.Edit1->setText("-75");
    p.Button3->click();
    // The range message hands the focus back: the window keeps the layer
    // as it was when it opened, not the preview.
    p.Edit1->setText("200");
    p.Button2->click();
    return vcl::mrCancel;
  });
  ExpectSame(before, "after Zrušit");
  EXPECT_EQ(l->Bitmap().StretchFilter, TStretchFilter::sfLinear);
  EXPECT_EQ(form->Selection, l);
  EXPECT_EQ(form->RBLayer->Location(), before.locations[0]);
  EXPECT_TRUE(RotationBackup.Empty());  // freed on closing
}

TEST_F(Rotation, AnAngleThatIsNoNumberRecordsAndTurnsNothing) {
  TBitmapLayer* l = Selected(Pattern(20, 10, 4), FloatRect(5, 5, 45, 25));
  vcl::TModalResult result = vcl::mrNone;
  // Goes round Open, whose menu click gives no modal result back. The callback returns mrNone, so
  // the mrOk checked below has to come from the button.
  modalAnswer = [](vcl::TForm& w) {
    auto& p = dynamic_cast<TPovor&>(w);
    p.Edit1->setText("");
    p.Button4->click();
    return vcl::mrNone;
  };
  result = Povor->ShowModal();
  EXPECT_EQ(result, vcl::mrOk);  // "ANO" still closes the window
  EXPECT_EQ(form->UndoRecord.Kind, "geom");
  // Put back and resampled to its shown size, but not turned.
  EXPECT_EQ(l->Bitmap().Width(), 40);
  EXPECT_EQ(l->Bitmap().Height(), 20);
  // Even a turn by 0 degrees fades the two outermost pixels to alpha 0, so an opaque corner proves
  // that the turn was skipped, not run with a zero angle.
  EXPECT_EQ(AlphaComponent(l->Bitmap().Pixel(0, 0)), 255);
}

TEST_F(Rotation, ClosingByTheTitleBarKeepsThePreviewAndUndoBringsBackTheLayer) {
  const TBitmap32 picture = Pattern(20, 10, 4);
  TBitmapLayer* l = Selected(picture, FloatRect(0, 0, 20, 10));
  Open([](TPovor& p) {
    p.Edit1->setText("90");
    p.Button3->click();
    // The close box ends the window itself, so the callback adds no result of its own.
    p.CloseByCloseBox();
    return vcl::mrNone;
  });
  EXPECT_EQ(l->Bitmap().Width(), 10);
  EXPECT_EQ(l->Bitmap().Height(), 20);
  EXPECT_EQ(form->UndoRecord.Kind, "geom") << "the step \"ANO\" records";
  form->N17Click();
  EXPECT_TRUE(lvxtest::SameBitmap(l->Bitmap(), picture));
  EXPECT_EQ(l->Location(), FloatRect(0, 0, 20, 10));
}

TEST_F(Rotation, ClosingWithoutAPreviewRecordsNothing) {
  Selected(Pattern(20, 10, 4), FloatRect(0, 0, 20, 10));
  Open([](TPovor& p) {
    // The angle is typed but Button3 is not pressed. With the layer still unchanged, closing
    // leaves no undo step, in contrast to the test above.
    p.Edit1->setText("90");
    p.CloseByCloseBox();
    return vcl::mrNone;
  });
  EXPECT_EQ(form->UndoRecord.Kind, "none");
}

// ---- Layer crop --------------------------------------------------------------------

class LayerCrop : public LayerDialogs {
 protected:
  // Opens the window; f places the crop window and says how to close.
  void Open(const std::function<vcl::TModalResult(TCropLa&)>& f) {
    Answer<TCropLa>(f);
    form->N54Click();
  }
  // Places the crop window and presses "ANO".
  void CropTo(const TFloatRect& window) {
    Open([window](TCropLa& c) {
      // The rectangle is in the layer's own bitmap pixels, not in image coordinates: a window 50
      // wide keeps 50 pixels, whatever size the layer is shown at.
      c.CropWindow->SetLocation(window);
      c.Button2->click();
      return vcl::mrOk;
    });
  }
  // A 100 x 60 layer whose alpha varies, shown at twice its size.
  TBitmapLayer* Doubled() {
    // Alpha runs from 60 to 60 + 99 + 59 = 218, so it fits a byte and varies across the picture. A
    // crop that lost or replaced alpha would show up.
    return Selected(lvxtest::MakeBitmap32(100, 60, [](int x, int y) { return SetAlpha(Unique(x, y), 60 + x + y); }),
                    FloatRect(5, 7, 205, 127));
  }
};

TEST_F(LayerCrop, TheViewShowsTheLayerDarkenedWithACropWindowSelected) {
  Selected(lvxtest::MakeBitmap32(50, 40, [](int, int) { return Color32(200, 255, 1, 77); }), FloatRect(0, 0, 50, 40));
  // The expectations in the callback count only if it runs; this flag makes the test fail if the
  // window never opened.
  bool checked = false;
  Open([&](TCropLa& c) {
    // c + (-130 c) div 255: 200 -> 99, 255 -> 125, 1 -> 1; alpha kept.
    const TBitmap32& view = c.Cropos->Bitmap();
    EXPECT_EQ(view.Width(), 50);
    // The division truncates towards zero: -26000 / 255 gives -101, so 200 becomes 99, while -130
    // / 255 gives 0 and leaves 1 as it was.
    EXPECT_EQ(view.Pixel(7, 9), Color32(99, 125, 1, 77));
    EXPECT_NE(c.CropWindow, nullptr);
    EXPECT_EQ(c.Selection, c.CropWindow);
    EXPECT_EQ(c.RBLayer->ChildLayer(), c.CropWindow);
    // The crop window starts 64 wide even on this layer of 50, so it may reach past the picture's
    // edges.
    EXPECT_EQ(c.CropWindow->Location().Right - c.CropWindow->Location().Left, 64);
    checked = true;
    return vcl::mrCancel;
  });
  EXPECT_TRUE(checked);
  // Closing empties the view and frees the crop window.
  EXPECT_TRUE(CropLa->Cropos->Bitmap().Empty());
  EXPECT_EQ(CropLa->CropWindow, nullptr);
  EXPECT_EQ(CropLa->RBLayer->ChildLayer(), nullptr);
}

TEST_F(LayerCrop, AnoKeepsTheWindowsPartAtTheLayersScaleAndCorner) {
  TBitmapLayer* l = Doubled();
  CropTo(FloatRect(10, 10, 60, 40));
  ASSERT_EQ(l->Bitmap().Width(), 50);
  ASSERT_EQ(l->Bitmap().Height(), 30);
  // The layer's own pixels, alpha included (not the darkened view).
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 50; ++x)
      ASSERT_EQ(l->Bitmap().Pixel(x, y), SetAlpha(Unique(x + 10, y + 10), 60 + x + 10 + y + 10)) << x << ", " << y;
  EXPECT_EQ(l->Bitmap().DrawMode, TDrawMode::dmBlend);
  // The scale of 2 survives: 50 x 30 pixels are shown as 100 x 60, measured from the unchanged
  // corner (5, 7).
  EXPECT_EQ(l->Location(), FloatRect(5, 7, 105, 67));
  EXPECT_EQ(form->Selection, l);
  EXPECT_EQ(form->RBLayer->Location(), FloatRect(5, 7, 105, 67));
  // Unlike the rotation window, which records "geom", cropping with "ANO" leaves the undo record
  // at "none".
  EXPECT_EQ(form->UndoRecord.Kind, "none");
}

// A crop window with the fractional edges a mouse drag gives keeps exactly
// the layer's pixels between its rounded edges, none resampled, and the
// layer keeps its scale of 2.
TEST_F(LayerCrop, FractionalEdgesKeepTheExactPixelsBetweenTheRoundedEdges) {
  struct Case {
    TFloatRect window;
    TRect kept;
  };
  const Case cases[] = {
      {FloatRect(10.3f, 4.6f, 20.8f, 12.2f), {10, 5, 21, 12}},  // 11 x 7, not Round(10.5) x Round(7.6) = 10 x 8
      {FloatRect(0.5f, 0.5f, 99.5f, 59.5f), {0, 0, 100, 60}},   // the whole layer, not 99 x 59
      {FloatRect(33.7f, 20.2f, 95.4f, 59.9f), {34, 20, 95, 60}}, // 61 x 40, not 62 x 40
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.window.Left << ", " << c.window.Top << ", " << c.window.Right << ", "
                                    << c.window.Bottom);
    // A crop rewrites the layer's bitmap, so each case starts from a fresh one.
    TBitmapLayer* l = Doubled();
    CropTo(c.window);
    const TRect& k = c.kept;
    ASSERT_EQ(l->Bitmap().Width(), k.Width());
    ASSERT_EQ(l->Bitmap().Height(), k.Height());
    for (int y = 0; y < k.Height(); ++y)
      for (int x = 0; x < k.Width(); ++x)
        ASSERT_EQ(l->Bitmap().Pixel(x, y), SetAlpha(Unique(x + k.Left, y + k.Top), 60 + x + k.Left + y + k.Top))
            << x << ", " << y;
    // For the first case, 11 x 7 pixels at scale 2 end at 5 + 22 = 27 and 7 + 14 = 21.
    EXPECT_EQ(l->Location(), FloatRect(5, 7, 5 + 2.0f * k.Width(), 7 + 2.0f * k.Height()));
    // The selection is cleared before the delete so that the form does not go on pointing at a
    // freed layer.
    form->SetSelection(nullptr);
    delete l;
  }
}

TEST_F(LayerCrop, AWindowPastTheRightAndBottomEdgesIsCutThere) {
  TBitmapLayer* l = Doubled();
  // On the 100 x 60 bitmap, 80 to 130 is cut at 100 and 40 to 90 at 60, leaving 20 x 20 pixels
  // shown as 40 x 40.
  CropTo(FloatRect(80, 40, 130, 90));
  ASSERT_EQ(l->Bitmap().Width(), 20);
  ASSERT_EQ(l->Bitmap().Height(), 20);
  EXPECT_EQ(Rgb(l->Bitmap().Pixel(0, 0)), Rgb(Unique(80, 40)));
  EXPECT_EQ(l->Location(), FloatRect(5, 7, 45, 47));
}

TEST_F(LayerCrop, ZrusitAndAWindowOffTheLayerChangeNothing) {
  Doubled();
  form->SaveUndoCanvas();
  const Snapshot before = Take();
  Open([](TCropLa& c) {
    // This window would give a real crop with "ANO", so the unchanged layer is due to the button
    // alone.
    c.CropWindow->SetLocation(FloatRect(10, 10, 60, 40));
    c.Button4->click();
    return vcl::mrCancel;
  });
  ExpectSame(before, "after Zrušit");
  // The first window starts right of the 100-pixel width, the second lies wholly at negative
  // coordinates, and the third has both side edges rounding to 20, which leaves no column.
  for (TFloatRect win : {FloatRect(150, 10, 200, 40), FloatRect(-80, -50, -10, -5), FloatRect(20, 20, 20.3f, 40)}) {
    CropTo(win);
    ExpectSame(before, "after ANO off the layer");
  }
}

}  // namespace

namespace {

TEST_F(LayerCrop, TheCropWindowShowsTheLayerBrighterThanItsDarkenedSurroundings) {
  // Darkened by -130 and brightened by 200: 100 -> 50 -> 89, 140 -> 69 ->
  // 123, 180 -> 89 -> 158.
  Selected(lvxtest::MakeBitmap32(300, 200, [](int, int) { return Color32(100, 140, 180); }), FloatRect(0, 0, 300, 200));
  TColor32 inside = 0, outside = 0;
  Open([&](TCropLa& c) {
    const TFloatRect& win = c.CropWindow->Location();
    const TFloatPoint centre = c.Cropos->BitmapToControlF((win.Left + win.Right) / 2, (win.Top + win.Bottom) / 2);
    // Samples 20 bitmap pixels left of the window, level with its top. The point is on the
    // darkened layer only while the window starts at least 20 pixels in from the left edge.
    const TFloatPoint aside = c.Cropos->BitmapToControlF(win.Left - 20, win.Top);
    const TBitmap32& buffer = c.Cropos->RenderBuffer();
    // The pixels are read while the window is open, since closing it empties the view.
    inside = buffer.PixelS(static_cast<int>(centre.X), static_cast<int>(centre.Y));
    outside = buffer.PixelS(static_cast<int>(aside.X), static_cast<int>(aside.Y));
    return vcl::mrCancel;
  });
  // Both steps truncate: 100 - 13000 div 255 = 50, then 50 + 200 * 50 div 255 = 50 + 39 = 89.
  EXPECT_EQ(Rgb(inside), Rgb(Color32(89, 123, 158)));
  EXPECT_EQ(Rgb(outside), Rgb(Color32(50, 69, 89)));
}

}  // namespace

namespace {

TEST_F(LayerCrop, TheLayerIsFittedByItsLimitingSideWithAMargin) {
  struct Case {
    int w, h;
    bool byWidth;
  };
  for (const Case& c : {Case{300, 100, true}, Case{100, 300, false}}) {
    // The layer is shown at 10 x 10 whatever its bitmap size, so the expected scale can only come
    // from the bitmap's sides, not from the location.
    TBitmapLayer* l = Selected(Pattern(c.w, c.h, 3), FloatRect(0, 0, 10, 10));
    float scale = 0, want = 0;
    Open([&](TCropLa& v) {
      const TRect vp = v.Cropos->GetViewportRect();
      // The limiting side would fill the viewport exactly; dividing by 1.1 leaves the margin. A
      // 660-pixel viewport and a 300-pixel side would give 2.2 / 1.1 = 2.
      want = static_cast<float>((c.byWidth ? static_cast<long double>(vp.Width()) / c.w
                                           : static_cast<long double>(vp.Height()) / c.h) /
                                1.1L);
      scale = v.Cropos->Scale();
      return vcl::mrCancel;
    });
    EXPECT_FLOAT_EQ(scale, want) << c.w << "x" << c.h;
    // The delete command works on the selection, so the test stops here if that is no longer this
    // case's layer.
    ASSERT_EQ(form->Selection, l);
    form->mnDeleteClick();
  }
}

TEST_F(LayerCrop, AnEmptyLayerIsShownAtAScaleAndCropsNothing) {
  TBitmapLayer* l = Selected(TBitmap32(), FloatRect(0, 0, 10, 10));
  float scale = 0;
  Open([&](TCropLa& c) {
    scale = c.Cropos->Scale();
    c.Button2->click();
    return vcl::mrOk;
  });
  // Fitting divides the viewport by the layer's sides, which are 0 here; the scale must still come
  // out finite and positive.
  EXPECT_TRUE(std::isfinite(scale));
  EXPECT_GT(scale, 0);
  EXPECT_TRUE(l->Bitmap().Empty());
  EXPECT_EQ(l->Location(), FloatRect(0, 0, 10, 10));
  EXPECT_EQ(form->UndoRecord.Kind, "none");
}

TEST_F(Rotation, AnEmptyLayerTurnsWithoutHarm) {
  // Bitmap and shown rectangle both have zero size, so the turn has neither pixels nor an extent
  // to work from and must leave the corner at (4, 4).
  TBitmapLayer* l = Selected(TBitmap32(), FloatRect(4, 4, 4, 4));
  TurnBy("45");
  EXPECT_TRUE(l->Bitmap().Empty());
  EXPECT_EQ(l->Location(), FloatRect(4, 4, 4, 4));
}

}  // namespace
