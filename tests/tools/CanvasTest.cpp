// Turning and flipping the whole picture, and the canvas crop with its
// frame and tool window.
#include <gtest/gtest.h>

#include <QTest>

#include "tests/tools/ToolsFixture.h"
#include "tools/windows/CanvasCropWindow.h"

using namespace g32;
using lvxtest::SameBitmap;

namespace {

// The column sits in the low 12 bits and the row in the 12 above, so colours stay distinct while
// both are below 4096. (300, 200) gives 0xFF0C812C: 200 << 12 is 0xC8000 and 300 is 0x12C.
TColor32 Unique(int x, int y) { return 0xFF000000u | (static_cast<uint32_t>(y) << 12) | static_cast<uint32_t>(x); }

class Canvas : public lvxtest::ToolsFixture {
 protected:
  void UniquePicture(int w, int h) { SetBackground(lvxtest::MakeBitmap32(w, h, Unique)); }
  // Runs a command of the hidden background menu by its item.
  void Run(const char* item) { form->Item(item)->Click(); }
};

// One menu command and the pixel move expected of it. In `to`, w and h are the size before the
// turn, also when the command swaps them.
struct TurnCase {
  const char* item;
  bool swaps;
  // Where pixel (x, y) of a W x H picture lands.
  TPoint (*to)(int x, int y, int w, int h);
};

// For the 7 x 4 picture used below, the clockwise turn gives 4 x 7: (0, 0) lands at (3, 0) and (6,
// 3) at (0, 6).
const TurnCase kTurns[] = {
    {"N906", true, [](int x, int y, int, int h) { return TPoint{h - 1 - y, x}; }},          // clockwise
    {"N907", true, [](int x, int y, int w, int) { return TPoint{y, w - 1 - x}; }},          // counter-clockwise
    {"N1802", false, [](int x, int y, int w, int h) { return TPoint{w - 1 - x, h - 1 - y}; }},  // half turn
    {"N118", false, [](int x, int y, int, int h) { return TPoint{x, h - 1 - y}; }},          // top to bottom
    {"N117", false, [](int x, int y, int w, int) { return TPoint{w - 1 - x, y}; }},          // left to right
};

TEST_F(Canvas, TurnsAndFlipsMoveEveryPixelRecordTheCanvasAndLeaveTheLayers) {
  // Unequal sides, so that a quarter turn which kept the width and height would fail the size
  // checks.
  const int w = 7, h = 4;
  for (const TurnCase& c : kTurns) {
    UniquePicture(w, h);
    TBitmapLayer* layer = AddLayer(Pattern(3, 2, 5), FloatRect(1.5f, 2, 4.5f, 3));
    // Background() is the live picture that the command changes, so the comparison after the undo
    // needs a copy.
    const TBitmap32 before = Copy(form->Background());
    Run(c.item);
    const TBitmap32& pic = form->Background();
    ASSERT_EQ(pic.Width(), c.swaps ? h : w) << c.item;
    ASSERT_EQ(pic.Height(), c.swaps ? w : h) << c.item;
    // Each of the 28 source pixels has its own target and the result has 28 pixels, so this loop
    // checks the whole result too.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const TPoint p = c.to(x, y, w, h);
        ASSERT_EQ(pic.Pixel(p.X, p.Y), Unique(x, y)) << c.item << " (" << x << ", " << y << ")";
      }
    EXPECT_EQ(layer->Location(), FloatRect(1.5f, 2, 4.5f, 3)) << c.item;
    EXPECT_EQ(form->UndoRecord.Kind, "holst") << c.item;
    // Undo has to bring back the old size as well as the pixels, because the quarter turns changed
    // both.
    form->N17Click();
    EXPECT_TRUE(SameBitmap(form->Background(), before)) << c.item;
    // Every round adds its own layer, so this one must not stay for the next command.
    delete layer;
  }
}

TEST_F(Canvas, TwoFlipsOfTheSameKindGiveThePictureBack) {
  UniquePicture(6, 5);
  const TBitmap32 before = Copy(form->Background());
  for (const char* item : {"N118", "N117"}) {
    Run(item);
    // Without this check a command that did nothing would pass the comparison after the second
    // flip.
    EXPECT_FALSE(SameBitmap(form->Background(), before)) << item;
    Run(item);
    EXPECT_TRUE(SameBitmap(form->Background(), before)) << item;
  }
}

// ---- Canvas crop ---------------------------------------------------------------------

TEST_F(Canvas, CropStartReplacesAnyFrameAndSelectsANewCropFrame) {
  UniquePicture(400, 300);
  form->N71Click();  // a selection frame
  // The serial number is kept instead of the pointer, since a new frame could be allocated at the
  // old one's address.
  const uint64_t old = form->Selection->Serial();
  // A choice other than 0 is set first, so that the index 0 expected at the end has to come from a
  // reset.
  CropCanvas->CropsP->setCurrentIndex(3);
  form->Item("N114")->Click();
  TPositionedLayer* frame = form->Selection;
  ASSERT_NE(frame, nullptr);
  EXPECT_NE(frame->Serial(), old);
  EXPECT_EQ(frame->Tag, CropFrameTag);
  EXPECT_EQ(frame->Location().Right - frame->Location().Left, 64);
  EXPECT_EQ(frame->Location().Bottom - frame->Location().Top, 64);
  EXPECT_EQ(form->Layers().Count(), 2);  // the frame and the rubber band
  EXPECT_FALSE(form->Crops->isHidden());
  EXPECT_TRUE(CropCanvas->isVisible());
  // Every activation of the tool window starts with "Volný".
  CropCanvas->Activate();
  EXPECT_EQ(CropCanvas->CropsP->currentIndex(), 0);
}

struct CropCase {
  const char* name;
  TFloatRect frame;
  TRect taken;  // the part of the picture the result shows
};

// Each edge of the frame is rounded by itself, then the rectangle is cut to the 400 x 300 picture.
// In the last row 390.6 becomes 391 and 420.2 becomes 420, cut to 400, so the result is 9 pixels
// wide.
const CropCase kCrops[] = {
    {"Inside", {100, 50, 300, 250}, {100, 50, 300, 250}},
    {"BeyondRightAndBottom", {300, 200, 480, 390}, {300, 200, 400, 300}},
    {"BeyondLeftAndTop", {-50, -20, 100, 80}, {0, 0, 100, 80}},
    // 10 x 6 pixels from (Round(10.5), Round(1.5)) = (10, 2): halves go to even.
    {"HalfPixelEdges", {10.5f, 1.5f, 20.5f, 7.5f}, {10, 2, 20, 8}},
    // The edges a mouse drag gives: Round(10.3) .. Round(20.8) is 11 pixels
    // where Round(20.8 - 10.3) = 10, and Round(4.6) .. Round(12.2) is 7
    // where Round(7.6) = 8.
    {"FractionalEdges", {10.3f, 4.6f, 20.8f, 12.2f}, {10, 5, 21, 12}},
    {"FractionalEdgesRoundingTogether", {100.7f, 50.2f, 344.4f, 251.4f}, {101, 50, 344, 251}},
    {"FractionalEdgesBeyondTheRight", {390.6f, 0.4f, 420.2f, 9.5f}, {391, 0, 400, 10}},
};

class CanvasCrop : public Canvas, public ::testing::WithParamInterface<CropCase> {};

// Crops through the tool window's button. That route empties the undo record's kind after the
// crop, while CropLeft and CropTop keep the offset.
TEST_P(CanvasCrop, TheToolsAnoCropsShiftsTheLayersAndLeavesNothingToUndo) {
  const CropCase& c = GetParam();
  UniquePicture(400, 300);
  TBitmapLayer* layer = AddLayer(Pattern(5, 5, 2), FloatRect(120, 70, 170, 120));
  // A layer with another tag and no picture of its own, to show that the shift is not limited to
  // bitmap layers.
  TPositionedLayer* other = AddFrame(PlaceholderTag, FloatRect(0, 0, 10, 10));
  // The backup is filled beforehand, otherwise finding it empty after the crop would prove
  // nothing.
  form->PreviewBackup->Assign(Pattern(3, 3, 1));
  form->N114Click();
  form->Selection->SetLocation(c.frame);
  CropCanvas->Button1->click();
  const TRect& t = c.taken;
  ASSERT_EQ(form->Background().Width(), t.Width());
  ASSERT_EQ(form->Background().Height(), t.Height());
  for (int y = 0; y < t.Height(); ++y)
    for (int x = 0; x < t.Width(); ++x) ASSERT_EQ(form->Background().Pixel(x, y), Unique(x + t.Left, y + t.Top));
  // Layers move by the rounded and cut corner, not by the frame's own. For HalfPixelEdges the
  // shift is (10, 2), not (10.5, 1.5); for BeyondLeftAndTop it is (0, 0), so they stay in place.
  const float dx = static_cast<float>(t.Left), dy = static_cast<float>(t.Top);
  EXPECT_EQ(layer->Location(), FloatRect(120 - dx, 70 - dy, 170 - dx, 120 - dy));
  EXPECT_EQ(other->Location(), FloatRect(-dx, -dy, 10 - dx, 10 - dy));
  EXPECT_TRUE(layer->Cropped);
  EXPECT_EQ(form->UndoRecord.CropLeft, t.Left);
  EXPECT_EQ(form->UndoRecord.CropTop, t.Top);
  EXPECT_EQ(form->UndoRecord.Kind, "none");
  EXPECT_EQ(form->Selection, nullptr);
  for (TCustomLayer* l : form->Layers().All()) EXPECT_NE(l->Tag, CropFrameTag);
  EXPECT_EQ(form->StatusText(1), QString("%1x%2").arg(t.Width()).arg(t.Height()));
  EXPECT_TRUE(form->PreviewBackup->Empty());
  EXPECT_FALSE(CropCanvas->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Table, CanvasCrop, ::testing::ValuesIn(kCrops),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Canvas, TheCropRecordsItsStepBeforeTheToolEmptiesIt) {
  UniquePicture(400, 300);
  TBitmapLayer* layer = AddLayer(Pattern(5, 5, 2), FloatRect(120, 70, 170, 120));
  const TBitmap32 before = Copy(form->Background());
  form->N114Click();
  form->Selection->SetLocation(FloatRect(100, 50, 300, 250));
  // The form's own handler is called here instead of the tool window's button, so the "crop" step
  // is still in the record and can be checked and undone.
  ASSERT_TRUE(form->Button1Click());
  EXPECT_EQ(form->UndoRecord.Kind, "crop");
  EXPECT_TRUE(SameBitmap(form->UndoRecord.Snapshot, before));
  // The shift is the frame's corner (100, 50): 120 - 100 = 20 and 70 - 50 = 20.
  EXPECT_EQ(layer->Location(), FloatRect(20, 20, 70, 70));
  // The step itself can be undone: the layers move back.
  form->N17Click();
  EXPECT_TRUE(SameBitmap(form->Background(), before));
  EXPECT_EQ(layer->Location(), FloatRect(120, 70, 170, 120));
}

TEST_F(Canvas, AnoCropsToTheLayerSelectedInsteadOfTheFrame) {
  UniquePicture(400, 300);
  TBitmapLayer* layer = AddLayer(Pattern(5, 5, 2), FloatRect(390, 250, 450, 280));
  form->N114Click();
  // A click on a layer is played as two calls, first the layer's handler and then the view's with
  // the same layer. After both, the selection is the layer and no longer the crop frame.
  form->LayerMouseDown(layer, TMouseButton::mbLeft, ssLeft, 0, 0);
  form->ImgViewMouseDown(TMouseButton::mbLeft, ssLeft, 0, 0, layer);  // the frame goes
  ASSERT_EQ(form->Selection, layer);
  CropCanvas->Button1->click();
  ASSERT_EQ(form->Background().Width(), 10);  // cut at the right edge
  ASSERT_EQ(form->Background().Height(), 30);
  EXPECT_EQ(form->Background().Pixel(0, 0), Unique(390, 250));
  // Only the picture is cut to 10 pixels. The layer keeps its full 60 x 30 and now reaches beyond
  // the right edge.
  EXPECT_EQ(layer->Location(), FloatRect(0, 0, 60, 30));
  EXPECT_EQ(form->RBLayer->Location(), FloatRect(0, 0, 60, 30));  // still framed
}

TEST_F(Canvas, NothingToCropLeavesThePictureTheLayersAndTheHistory) {
  UniquePicture(40, 30);
  TBitmapLayer* layer = AddLayer(Pattern(5, 5, 2), FloatRect(10, 10, 20, 20));
  // Gives the history a step, so that a crop which wrongly emptied or replaced it would be
  // noticed.
  form->SaveUndoCanvas();
  // Each frame comes out empty on the 40 x 30 picture: the first starts at 50, past the width; the
  // second ends at -2; the third has both side edges rounded to 10.
  const TFloatRect frames[] = {
      {50, 5, 70, 25},      // wholly beyond the right edge
      {5, -30, 25, -2},     // wholly above
      {10, 10, 10.4f, 20},  // less than half a pixel wide
  };
  for (const TFloatRect& f : frames) {
    // Taken before the crop frame exists, so the comparison also demands that the frame is gone
    // afterwards.
    const Snapshot before = Take();
    form->N114Click();
    form->Selection->SetLocation(f);
    CropCanvas->Button1->click();
    ExpectSame(before, "after ANO");
    EXPECT_EQ(form->Layers().IndexOf(layer), 0);
    EXPECT_FALSE(CropCanvas->isVisible());
  }
  // No layer selected at all: a click on the bare picture removed the frame.
  form->N114Click();
  form->ImgViewMouseDown(TMouseButton::mbLeft, ssLeft, 0, 0, nullptr);
  // Here the snapshot follows the click that removed the frame, so only the effect of the button
  // is compared.
  const Snapshot before = Take();
  CropCanvas->Button1->click();
  ExpectSame(before, "with nothing selected");
}

TEST_F(Canvas, ZrusitRemovesTheFrameOnly) {
  UniquePicture(40, 30);
  form->SaveUndoCanvas();
  const Snapshot before = Take();
  form->N114Click();
  CropCanvas->Button2->click();
  ExpectSame(before, "after Zrušit");
  EXPECT_EQ(form->Selection, nullptr);
  EXPECT_FALSE(CropCanvas->isVisible());
}

// The width given to the frame and the height that must follow from it. `bottom` is really that
// height: the frame's top is at 10, so the test adds 10 to it.
struct ProportionCase {
  int index;
  bool portrait;
  float right;  // left is 0
  float bottom;
};

// 320 / 1.778 = 179.97..., 320 / 0.562429696287964 = 568.96...;
// golden: 100 / 1.618 = 61.8, 100 / 0.618047 = 161.8; 10 x 15: 90 / 1.5 = 60,
// portrait 90 / (2/3) = 135; 15 x 21: 70 / 1.4 = 50, portrait 70 / (5/7) = 98.
const ProportionCase kProportions[] = {
    {3, false, 320, 180}, {3, true, 320, 569}, {2, false, 100, 62}, {2, true, 100, 162},
    {4, false, 90, 60},   {4, true, 90, 135},  {5, false, 70, 50},  {5, true, 70, 98},
};

TEST_F(Canvas, TheCropFrameFollowsTheChosenProportionAtTheNextResizeStep) {
  UniquePicture(1000, 1000);
  form->N114Click();
  TPositionedLayer* frame = form->Selection;
  for (const ProportionCase& c : kProportions) {
    // Every round starts again from the 64 x 64 frame, so no case depends on the shape left by the
    // one before.
    frame->SetLocation(FloatRect(0, 10, 64, 74));
    CropCanvas->CropsP->setCurrentIndex(c.index);
    CropCanvas->Obrat->setChecked(c.portrait);
    EXPECT_EQ(frame->Location(), FloatRect(0, 10, 64, 74)) << "choosing reshapes nothing";
    // The proposed rectangle changes the right edge only, and RBResizing corrects n in place. For
    // index 3 and width 320 the height becomes Round(179.97) = 180, so the bottom moves from 74 to
    // 190.
    TFloatRect n = FloatRect(0, 10, c.right, 74);
    form->RBResizing(form->RBLayer, frame->Location(), n, TDragState::dsSizeR, ssLeft);
    EXPECT_EQ(n, FloatRect(0, 10, c.right, 10 + c.bottom)) << c.index << " " << c.portrait;
  }
}

// The frame's right edge dragged with the mouse at 100 %: the status bar
// tells the frame's size at each step and after the release, not the
// picture's; a click beside the frame brings the picture's size back.
TEST_F(Canvas, WhileTheCropFrameIsDraggedTheStatusBarShowsItsSize) {
  UniquePicture(400, 300);
  // At this scale one view pixel is one picture pixel, so a mouse move of 10 widens the frame by
  // exactly 10.
  form->ImgView->SetScale(1.0f);
  form->N114Click();
  TPositionedLayer* frame = form->Selection;
  frame->SetLocation(FloatRect(100, 50, 164, 114));
  // The press below has to hit the rubber band at the frame's new place, so the frame is selected
  // afresh after SetLocation.
  form->SetSelection(nullptr);
  form->SetSelection(frame);
  QWidget* view = form->ImgView->viewport();
  auto at = [&](float x, float y) {
    const TFloatPoint p = form->ImgView->BitmapToControlF(x, y);
    return QPoint(static_cast<int>(std::lround(p.X)), static_cast<int>(std::lround(p.Y)));
  };
  // (164, 80) lies on the frame's right edge and near the middle of its height (82), away from the
  // corners, so only the width is dragged.
  QTest::mousePress(view, Qt::LeftButton, {}, at(164, 80));
  ASSERT_EQ(form->RBLayer->CurrentDrag(), TDragState::dsSizeR);
  struct Step {
    int dx;
    const char* shown;
  };
  // Offsets count from the press point, not from the previous step: -20 after 36 gives 64 - 20 =
  // 44.
  for (const Step st : {Step{10, "74x64"}, Step{36, "100x64"}, Step{-20, "44x64"}}) {
    QTest::mouseMove(view, at(164 + static_cast<float>(st.dx), 80));
    EXPECT_EQ(frame->Location().Right, 164 + st.dx);
    EXPECT_EQ(form->StatusText(1), st.shown) << st.dx;
  }
  QTest::mouseRelease(view, Qt::LeftButton, {}, at(144, 80));
  EXPECT_EQ(form->StatusText(1), "44x64");
  // Moving the whole frame is a drag too; it keeps telling the frame's size.
  QTest::mousePress(view, Qt::LeftButton, {}, at(120, 80));
  ASSERT_EQ(form->RBLayer->CurrentDrag(), TDragState::dsMove);
  QTest::mouseMove(view, at(130, 90));
  EXPECT_EQ(form->StatusText(1), "44x64");
  QTest::mouseRelease(view, Qt::LeftButton, {}, at(130, 90));
  QTest::mouseClick(view, Qt::LeftButton, {}, at(350, 250));
  EXPECT_EQ(form->StatusText(1), "400x300");
}

}  // namespace

namespace {

TEST_F(Canvas, ALayerAddedAboveTheRubberbandMovesWithTheOthers) {
  UniquePicture(400, 300);
  form->N114Click();
  form->Selection->SetLocation(FloatRect(100, 50, 300, 250));
  TBitmapLayer* top = AddLayer(Pattern(5, 5, 2), FloatRect(120, 70, 170, 120));
  // The layer must be last in the list, behind the crop frame and the rubber band. A shift that
  // stopped at the band, or skipped an entry when the frame was removed, would miss it.
  ASSERT_EQ(form->Layers().IndexOf(top), form->Layers().Count() - 1);
  CropCanvas->Button1->click();
  EXPECT_EQ(top->Location(), FloatRect(20, 20, 70, 70));
  EXPECT_TRUE(top->Cropped);
}

}  // namespace
