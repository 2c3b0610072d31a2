// The canvas size window (opened by nothing): the size fields tied by the
// picture's ratio, cutting from the middle or the corner, growing with the
// fill colour, and the rectangle dragged in the visual preview.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QSpinBox>

#include "tests/document/DocumentFixture.h"
#include "tools/windows/CanvasSizeWindow.h"

using namespace g32;

namespace {

class CanvasSize : public lvxtest::DocumentFixture {
 protected:
  THolst& H() { return *Holst; }
  // A picture whose pixels name their own column and row (both below 1024).
  static TBitmap32 Coordinates(int w, int h) {
    return lvxtest::MakeBitmap32(w, h, [](int x, int y) {
      return Color32(uint8_t(x), uint8_t(y), uint8_t(((x >> 8) << 4) | (y >> 8)));
    });
  }
  static TColor32 At(int x, int y) { return Color32(uint8_t(x), uint8_t(y), uint8_t(((x >> 8) << 4) | (y >> 8))); }
};

TEST_F(CanvasSize, FieldsStartAtThePictureSizeAndKeepItsRatio) {
  SetBackground(Coordinates(800, 600));
  H().Activate();
  EXPECT_EQ(H().Edit1->value(), 800);
  EXPECT_EQ(H().Edit2->value(), 600);
  H().Edit1->setValue(400);
  EXPECT_EQ(H().Edit2->value(), 300);
  H().Edit2->setValue(151);
  EXPECT_EQ(H().Edit1->value(), 201);  // Round(151 * 4 / 3) = Round(201.3)
}

TEST_F(CanvasSize, CutFromTheMiddleOrTheCornerAndGrowWithTheFillColour) {
  struct Case {
    int w, h;        // the picture
    int nw;          // the width typed (the height follows the ratio)
    bool centre;
    int nh, ox, oy;  // the new height and where the old picture's (0, 0) lands
  };
  const Case cases[] = {
      {800, 600, 400, true, 300, -200, -150},
      {801, 601, 400, true, 300, -200, -150},  // offsets Round(200.5) and Round(150.5): halves go to even
      {800, 600, 400, false, 300, 0, 0},
      {800, 600, 1000, true, 750, 100, 75},
      {800, 600, 1001, true, 751, 100, 76},    // Round(100.5) = 100, Round(75.5) = 76
      {800, 600, 1000, false, 750, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " to " << c.nw << (c.centre ? " centred" : " corner"));
    SetBackground(Coordinates(c.w, c.h));
    H().Activate();
    H().CheckBox2->setChecked(c.centre);
    H().Panel1Color = rtl::clRed;
    H().Edit1->setValue(c.nw);
    ASSERT_EQ(H().Edit2->value(), c.nh);
    H().Button1Click();
    const TBitmap32& b = form->Background();
    ASSERT_EQ(b.Width(), c.nw);
    ASSERT_EQ(b.Height(), c.nh);
    EXPECT_EQ(form->UndoRecord.Kind, "holst");
    // A picture pixel and, when the canvas grew, the fill around it.
    const int px = std::max(0, -c.ox) + 5, py = std::max(0, -c.oy) + 7;
    EXPECT_EQ(b.Pixel(px + c.ox, py + c.oy), At(px, py));
    if (c.ox > 0) {
      EXPECT_EQ(b.Pixel(c.ox - 1, c.oy + 1), 0xFFFF0000u);
    }
    if (c.oy > 0) {
      EXPECT_EQ(b.Pixel(c.ox + 1, c.oy - 1), 0xFFFF0000u);
    }
    if (c.nw > c.w && !c.centre) {
      EXPECT_EQ(b.Pixel(c.nw - 1, c.nh - 1), 0xFFFF0000u);
    }
  }
}

TEST_F(CanvasSize, TheSameWidthChangesNothing) {
  SetBackground(Coordinates(800, 600));
  const TBitmap32 before = Copy(form->Background());
  H().Activate();
  H().Button1Click();
  EXPECT_TRUE(lvxtest::SameBitmap(form->Background(), before));
  EXPECT_EQ(form->UndoRecord.Kind, "holst");
}

TEST_F(CanvasSize, TheDraggedRectangleIsCutExactly) {
  SetBackground(Coordinates(800, 600));
  H().Activate();
  H().Button3Click();  // the picture fits 285 x 184 at 184 / 600: 3.26 picture pixels a preview pixel
  EXPECT_EQ(H().width(), 610);
  H().Image1->SimulateMouseDown(TMouseButton::mbLeft, ssLeft, 60, 40);
  H().Image1->SimulateMouseMove(ssLeft, 10, 10);
  H().Image1->SimulateMouseUp(TMouseButton::mbLeft, 0, 10, 10);
  EXPECT_EQ(H().DragRect, (TRect{10, 10, 60, 40}));
  H().Button4Click();
  // 10 * 3.26 = 32.6, 60 * 3.26 = 195.7, 40 * 3.26 = 130.4; the fields show
  // the size: 50 * 3.26 = 163.0 by 30 * 3.26 = 97.8.
  EXPECT_EQ(H().SourceRect, (TRect{33, 33, 196, 130}));
  EXPECT_EQ(H().Edit1->value(), 163);
  EXPECT_EQ(H().Edit2->value(), 98);
  H().Button1Click();
  ASSERT_EQ(form->Background().Width(), 163);
  ASSERT_EQ(form->Background().Height(), 97);
  EXPECT_EQ(form->Background().Pixel(0, 0), At(33, 33));
  EXPECT_EQ(form->Background().Pixel(162, 96), At(195, 129));
}

}  // namespace
