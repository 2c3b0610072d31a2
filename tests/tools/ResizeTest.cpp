// The picture size window and the resize command.
#include <gtest/gtest.h>

#include <QTest>

#include "tests/tools/ToolsFixture.h"
#include "tools/windows/ResizeWindow.h"

using namespace g32;
using lvxtest::SameBitmap;

namespace {

class Resize : public lvxtest::ToolsFixture {
 protected:
  // Opens the window on the picture, lets f change its fields, and closes
  // it with result.
  void Open(const std::function<void(TRasm&)>& f, vcl::TModalResult result = vcl::mrCancel) {
    Answer<TRasm>([f, result](TRasm& r) {
      f(r);
      if (result == vcl::mrOk) r.Button1->click();
      if (result == vcl::mrCancel) r.Button3->click();
      return result;
    });
    form->N37Click();
  }
};

struct RatioCase {
  const char* name;
  int w, h;         // the picture
  bool typeWidth;   // which field is set
  int typed;
  int other;        // what the other field then shows
};

// Round is half to even: on a 2 x 1 picture width 3 gives Round(1.5) = 2
// and width 5 gives Round(2.5) = 2.
const RatioCase kRatio[] = {
    {"Width400Of800x600", 800, 600, true, 400, 300},
    {"Width333Of1000x750", 1000, 750, true, 333, 250},  // Round(249.75)
    {"Width3Of2x1", 2, 1, true, 3, 2},
    {"Width5Of2x1", 2, 1, true, 5, 2},
    {"Height150Of800x600", 800, 600, false, 150, 200},
    {"Height7Of2x1", 2, 1, false, 7, 14},
};

class KeepRatio : public Resize, public ::testing::WithParamInterface<RatioCase> {};

TEST_P(KeepRatio, TheOtherFieldFollowsAndTheKilobytesWithIt) {
  const RatioCase& c = GetParam();
  form->CreateNewImage(c.w, c.h, 0xFF808080);
  int width = 0, height = 0, kb = 0;
  Open([&](TRasm& r) {
    EXPECT_TRUE(r.Prop->isChecked());
    (c.typeWidth ? r.UpDown1 : r.UpDown2)->SetPosition(c.typed);
    width = r.UpDown1->Position();
    height = r.UpDown2->Position();
    kb = r.UpDown3->Position();
  });
  EXPECT_EQ(c.typeWidth ? height : width, c.other);
  // Kept within the field's range 1..32000.
  EXPECT_EQ(kb, std::clamp(rtl::Round(width * height * 4 / 1024.0L), 1, 32000));
}

INSTANTIATE_TEST_SUITE_P(Table, KeepRatio, ::testing::ValuesIn(kRatio),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Resize, TypingTheWidthKeyByKeyEndsAtTheProportionalHeight) {
  form->CreateNewImage(800, 600, 0xFF808080);
  int height = 0;
  Open([&](TRasm& r) {
    r.Edit1->selectAll();
    QTest::keyClicks(r.Edit1, "400");
    height = r.UpDown2->Position();
  });
  EXPECT_EQ(height, 300);
}

TEST_F(Resize, WithoutKeepRatioTheFieldsAreFree) {
  form->CreateNewImage(800, 600, 0xFF808080);
  int height = 0;
  Open([&](TRasm& r) {
    r.Prop->setChecked(false);
    r.UpDown1->SetPosition(400);
    height = r.UpDown2->Position();
  });
  EXPECT_EQ(height, 600);
  // The check box keeps its state to the next opening.
  bool prop = true;
  Open([&](TRasm& r) { prop = r.Prop->isChecked(); });
  EXPECT_FALSE(prop);
}

TEST_F(Resize, EachOpeningShowsThePicturesOwnSizeAndTheFirstFilter) {
  form->CreateNewImage(800, 600, 0xFF808080);
  Open([](TRasm& r) { r.Resample->setCurrentIndex(2); });
  form->CreateNewImage(300, 500, 0xFF808080);
  int w = 0, h = 0, filter = -1, kb = 0;
  Open([&](TRasm& r) {
    w = r.UpDown1->Position();
    h = r.UpDown2->Position();
    filter = r.Resample->currentIndex();
    kb = r.UpDown3->Position();
    r.UpDown1->SetPosition(150);  // the portrait proportion now
    h = r.UpDown2->Position() == 250 ? h : -1;
  });
  EXPECT_EQ(w, 300);
  EXPECT_EQ(h, 500);
  EXPECT_EQ(filter, 0);
  EXPECT_EQ(kb, 586);  // Round(585.9375)
  EXPECT_DOUBLE_EQ(PictureAspect, 0.6);
}

TEST_F(Resize, APictureAboveTheKilobyteRangeStillShowsItsOwnSize) {
  // 5000 x 4000 is 78125 KB, beyond the hidden field's 32000: loading the
  // field must not scale the size fields down.
  form->CreateNewImage(5000, 4000, 0xFF808080);
  int w = 0, h = 0, kb = 0;
  Open([&](TRasm& r) {
    w = r.UpDown1->Position();
    h = r.UpDown2->Position();
    kb = r.UpDown3->Position();
  });
  EXPECT_EQ(w, 5000);
  EXPECT_EQ(h, 4000);
  EXPECT_EQ(kb, 32000);
}

TEST_F(Resize, TheKilobyteFieldSetsBothSidesFromThePicture) {
  // 800 x 600 x 4 / 1024 = 1875; K = 469 gives s = sqrt(1875 / 469) = 1.99947,
  // so 800 / s = 400.1 and 600 / s = 300.08.
  form->CreateNewImage(800, 600, 0xFF808080);
  int w = 0, h = 0;
  Open([&](TRasm& r) {
    r.UpDown3->SetPosition(469);
    w = r.UpDown1->Position();
    h = r.UpDown2->Position();
  });
  EXPECT_EQ(w, 400);
  EXPECT_EQ(h, 300);
}

TEST_F(Resize, CancelLeavesEverythingAsItWas) {
  SetBackground(Pattern(40, 30, 3));
  AddLayer(Pattern(5, 5, 7), FloatRect(3, 4, 13, 14));
  form->SaveUndoCanvas();
  const Snapshot before = Take();
  Open([](TRasm& r) { r.UpDown1->SetPosition(20); }, vcl::mrCancel);
  ExpectSame(before, "after Zrušit");
  // Closing the window by its title bar is a cancel too.
  Open([](TRasm& r) { r.UpDown1->SetPosition(20); }, vcl::mrNone);
  ExpectSame(before, "after closing");
}

TEST_F(Resize, TheOwnSizeRecordsTheStepAndChangesNothingElse) {
  SetBackground(Pattern(40, 30, 3));
  AddLayer(Pattern(5, 5, 7), FloatRect(3.5f, 4, 13, 14));
  Snapshot before = Take();
  form->SetStatusText(1, "something else");
  Open([](TRasm&) {}, vcl::mrOk);
  EXPECT_EQ(form->UndoRecord.Kind, "size");
  EXPECT_TRUE(SameBitmap(form->UndoRecord.Snapshot, before.background));
  before.undoKind = "size";
  ExpectSame(before, "after ANO");
  EXPECT_EQ(form->StatusText(1), "40x30");
}

TEST_F(Resize, LayersFollowThePictureRoundedHalfToEven) {
  form->CreateNewImage(800, 600, 0xFF808080);
  TBitmapLayer* layer = AddLayer(Pattern(4, 4, 1), FloatRect(15, 10, 115, 60));
  TPositionedLayer* frame = AddFrame(SelectionFrameTag, FloatRect(1, 3, 5, 7));
  form->SetSelection(layer);
  Open([](TRasm& r) { r.UpDown1->SetPosition(400); }, vcl::mrOk);
  ASSERT_EQ(form->Background().Width(), 400);
  ASSERT_EQ(form->Background().Height(), 300);
  // 7.5 -> 8, 57.5 -> 58; 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, 3.5 -> 4.
  EXPECT_EQ(layer->Location(), FloatRect(8, 5, 58, 30));
  EXPECT_EQ(frame->Location(), FloatRect(0, 2, 2, 4));
  EXPECT_EQ(form->RBLayer->Location(), FloatRect(8, 5, 58, 30));
  EXPECT_EQ(form->StatusText(1), "400x300");
  // Undo scales them back.
  form->N17Click();
  EXPECT_EQ(form->Background().Width(), 800);
  EXPECT_EQ(layer->Location(), FloatRect(16, 10, 116, 60));
}

TEST_F(Resize, AResizeAfterUndoLeavesNothingToRedo) {
  SetBackground(Pattern(80, 60, 3));
  TBitmapLayer* layer = AddLayer(Pattern(5, 5, 7), FloatRect(10, 10, 20, 16));
  form->N84Click();  // the negative, on the picture
  form->N17Click();
  ASSERT_TRUE(form->N18->Enabled());
  Open([](TRasm& r) { r.UpDown1->SetPosition(40); }, vcl::mrOk);
  const Snapshot resized = Take();
  ASSERT_EQ(resized.background.Width(), 40);
  EXPECT_EQ(layer->Location(), FloatRect(5, 5, 10, 8));
  EXPECT_FALSE(form->N18->Enabled());
  EXPECT_FALSE(form->N18->ShortCutPressed());  // Ctrl+Y
  ExpectSame(resized, "after Ctrl+Y");
  // Undo still takes the resize back.
  form->N17Click();
  EXPECT_EQ(form->Background().Width(), 80);
  EXPECT_EQ(layer->Location(), FloatRect(10, 10, 20, 16));
}

TEST_F(Resize, ALayerThatWouldRoundToNothingKeepsOnePixel) {
  // 1000 x 100 resized to 100 x 10: every edge divided by 10, rounded half
  // to even; a side left without size keeps one pixel on the side it had.
  struct Case {
    TFloatRect before, after;
  };
  const Case cases[] = {
      {{0, 11, 100, 12}, {0, 1, 10, 2}},        // 1.1 and 1.2 both round to 1
      {{40, 0, 44, 100}, {4, 0, 5, 10}},        // 4.0 and 4.4
      {{23, 26, 27, 34}, {2, 3, 3, 4}},         // 2.3, 2.7; 2.6 and 3.4 round to 3
      {{60, 50, 56, 54}, {6, 5, 5, 6}},         // drawn from right to left: 6.0, 5.6
      {{15, 5, 25, 15}, {2, 0, 3, 2}},          // 1.5 and 2.5 both round to 2; 0.5 to 0, 1.5 to 2
  };
  form->CreateNewImage(1000, 100, 0xFF808080);
  std::vector<TBitmapLayer*> layers;
  for (const Case& c : cases) layers.push_back(AddLayer(Pattern(2, 2, 7), c.before));
  Open(
      [](TRasm& r) {
        r.UpDown1->SetPosition(100);
        EXPECT_EQ(r.UpDown2->Position(), 10);
      },
      vcl::mrOk);
  ASSERT_EQ(form->Background().Width(), 100);
  for (size_t i = 0; i < layers.size(); ++i) EXPECT_EQ(layers[i]->Location(), cases[i].after) << i;
}

// Sides beyond what a 16-bit field holds, or beyond 10000.
struct LargeCase {
  const char* name;
  int w, h;
};
const LargeCase kLarge[] = {{"Panorama", 12000, 20}, {"Tall", 20, 40000}, {"Beyond16Bits", 70000, 3}};

class LargeSides : public Resize, public ::testing::WithParamInterface<LargeCase> {};

TEST_P(LargeSides, TheWindowShowsThePicturesOwnSizeAndAnoUntouchedChangesNothing) {
  const LargeCase& c = GetParam();
  form->CreateNewImage(c.w, c.h, 0xFF808080);
  form->Background().SetPixel(c.w - 1, c.h - 1, 0xFF123456);
  AddLayer(Pattern(2, 2, 7), FloatRect(1, 1, 3, 3));
  Snapshot before = Take();
  int w = 0, h = 0;
  Open(
      [&](TRasm& r) {
        w = r.UpDown1->Position();
        h = r.UpDown2->Position();
      },
      vcl::mrOk);
  EXPECT_EQ(w, c.w);
  EXPECT_EQ(h, c.h);
  before.undoKind = "size";
  ExpectSame(before, "after ANO");
  // Enter in the width field keeps the proportional height.
  Open(
      [&](TRasm& r) {
        r.Edit1->setFocus();
        r.Edit1->selectAll();
        QTest::keyClicks(r.Edit1, QString::number(c.w));
        QTest::keyClick(r.Edit1, Qt::Key_Return);
        h = r.UpDown2->Position();
      },
      vcl::mrOk);
  EXPECT_EQ(h, c.h);
  ExpectSame(before, "after Enter");
}

INSTANTIATE_TEST_SUITE_P(Table, LargeSides, ::testing::ValuesIn(kLarge),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Resize, ASizeBeyondTheProgramsLimitIsRefusedWithAMessage) {
  SetBackground(Pattern(40, 30, 3));
  const Snapshot before = Take();
  struct Case {
    int w, h;
    bool allowed;
  };
  // 2^28 pixels are allowed, one row or column more is not.
  const Case cases[] = {{16384, 16384, true}, {268435456, 1, true}, {16384, 16385, false},
                        {16385, 16384, false}, {268435456, 2, false}, {65536, 65536, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    lvxtest::MessageCatcher messages;
    bool allowed = !c.allowed, stayedOpen = false;
    Answer<TRasm>([&](TRasm& r) {
      r.Prop->setChecked(false);
      r.UpDown1->SetPosition(c.w);
      r.UpDown2->SetPosition(c.h);
      EXPECT_EQ(r.UpDown1->Position(), c.w);
      EXPECT_EQ(r.UpDown2->Position(), c.h);
      allowed = r.SizeAllowed();
      if (!c.allowed) {
        r.Button1->click();
        stayedOpen = r.ModalResult() == vcl::mrNone;
      }
      return vcl::mrCancel;  // then closed with "Zrušit"
    });
    form->N37Click();
    EXPECT_EQ(allowed, c.allowed);
    if (!c.allowed) {
      EXPECT_TRUE(stayedOpen);
      ASSERT_EQ(messages.Count(), 1);
      EXPECT_EQ(messages.shown[0].title, "Lumivex");
      EXPECT_EQ(messages.LastText(), QString("Obrázek %1 x %2 bodů je příliš velký (nejvýše 268435456 bodů).")
                                         .arg(c.w)
                                         .arg(c.h));
    }
    ExpectSame(before, "after the window closed");
  }
}

struct FilterCase {
  int index;
  uint8_t left, right;
};

// One row 0, 80, 160, 240 halved. Nearest takes columns 1 and 3. Linear
// weighs four pixels by 1/8, 3/8, 3/8, 1/8 (the one beyond the edge folded
// onto it): 3/8 * 80 + 1/8 * 160 = 50 and 1/8 * 80 + 3/8 * 160 + 1/2 * 240
// = 190. The cubic B-spline spreads over eight pixels: in units of 2^-14
// the folded weights are 8193, 5013, 2581, 597 for the left pixel, so
// (5013 * 80 + 2581 * 160 + 597 * 240 + 8192) >> 14 = 58, and 597, 2581,
// 5013, 8193 for the right one: (2581 * 80 + 5013 * 160 + 8193 * 240 +
// 8192) >> 14 = 182.
const FilterCase kFilters[] = {{0, 80, 240}, {1, 50, 190}, {2, 58, 182}};

TEST_F(Resize, TheChosenFilterResamplesAndTheViewKeepsItsOwn) {
  for (const FilterCase& c : kFilters) {
    const uint8_t v[] = {0, 80, 160, 240};
    SetBackground(lvxtest::MakeBitmap32(4, 1, [&](int x, int) { return Gray32(v[x]); }));
    form->Background().StretchFilter = TStretchFilter::sfLinear;  // "Vkládat"
    Open(
        [&](TRasm& r) {
          r.UpDown1->SetPosition(2);
          r.UpDown2->SetPosition(1);
          r.Resample->setCurrentIndex(c.index);
        },
        vcl::mrOk);
    ASSERT_EQ(form->Background().Width(), 2) << c.index;
    EXPECT_EQ(form->Background().Pixel(0, 0), Gray32(c.left)) << c.index;
    EXPECT_EQ(form->Background().Pixel(1, 0), Gray32(c.right)) << c.index;
    EXPECT_EQ(form->Background().StretchFilter, TStretchFilter::sfLinear) << c.index;
  }
}

}  // namespace

namespace {

TEST_F(Resize, WithoutAPictureNothingIsScaledOrDividedByZero) {
  TPositionedLayer* frame = AddFrame(PlaceholderTag, FloatRect(1, 2, 3, 4));
  int w = -1, h = -1;
  Open(
      [&](TRasm& r) {
        r.UpDown3->SetPosition(100);  // the kilobyte rule has no size to scale
        w = r.UpDown1->Position();
        h = r.UpDown2->Position();
        r.UpDown1->SetPosition(50);
      },
      vcl::mrOk);
  EXPECT_EQ(w, 1);
  EXPECT_EQ(h, 1);
  EXPECT_TRUE(form->Background().Empty());
  EXPECT_EQ(frame->Location(), FloatRect(1, 2, 3, 4));
}

}  // namespace
