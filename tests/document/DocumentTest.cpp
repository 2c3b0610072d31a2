/*
 * Drives the main form through layer work and checks what it leaves behind: proportional resizing,
 * crop frames, mouse selection, flattening, layer menus, layer settings and colour picking. The
 * tests build a page with CreateNewImage, put pictures or frames on it, then call the form's
 * handlers directly or send simulated mouse events to ImgView. Selecting a layer comes before the
 * resize checks, because it provides the RBLayer they pass on. Expected rectangles are worked out
 * by hand, with halves rounded to the even neighbour. State such as ModifiedFlag, the crop list
 * and the check boxes lives on the form, so steps within a test depend on their order.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>

#include "platform/g32/Blend.h"
#include "tests/common/AppFixture.h"
#include "tools/windows/CanvasCropWindow.h"

using namespace g32;

namespace {

class Document : public lvxtest::AppFixture {
 protected:
  // The base set-up comes first because form is used straight after it. The explicit size and
  // show() give ImgView a laid-out area for the tests that convert coordinates and click.
  void SetUp() override {
    AppFixture::SetUp();
    form->resize(1100, 800);
    form->show();
  }
  // The bitmap size and the place on the page are independent: 1000 x 2 pixels may be shown in a
  // 300 x 1 rectangle. The layer belongs to the form's collection, so the returned pointer must
  // not be deleted, nor followed once the layer has been removed.
  TBitmapLayer* AddPicture(int w, int h, TFloatRect loc, TColor32 fill = 0xFF336699) {
    auto* l = form->Layers().Add<TBitmapLayer>();
    l->Bitmap().SetSize(w, h);
    l->Bitmap().Clear(fill);
    l->Bitmap().DrawMode = TDrawMode::dmBlend;
    l->SetLocation(loc);
    form->AdoptLayer(l);
    return l;
  }
  // The frame gets no location here; tests that need one set it before selecting the frame. The
  // paint handler captures the fixture, so it must not run after the fixture is gone.
  TPositionedLayer* AddFrame(int tag) {
    TPositionedLayer* f = form->CreatePositionedLayer();
    f->Tag = tag;
    f->OnPaint = [this](TPositionedLayer* l, TBitmap32& b) { form->PaintSelectionFrame(l, b); };
    return f;
  }
  // Picture coordinates to whole control pixels. The casts cut the fraction off instead of
  // rounding, so the result may lie up to one pixel before the exact point.
  TPoint OnScreen(float x, float y) {
    const TFloatPoint p = form->ImgView->BitmapToControlF(x, y);
    return TPoint{static_cast<int>(p.X), static_cast<int>(p.Y)};
  }
};

// One drag step: proposed goes in as the rectangle the mouse asks for, and want is what RBResizing
// must have turned it into.
struct ResizeCase {
  const char* what;
  TDragState drag;
  TShiftState shift;
  TFloatRect proposed;
  TFloatRect want;
};

// The height follows the width as Round(width / q), whichever edge is dragged. That is why the
// bottom edge springs back (40 / 2 = 20, bottom 30), and why the top edge shifts the layer at its
// old height.
TEST_F(Document, RBResizingKeepsProportionsAndCtrlIsSymmetric) {
  form->CreateNewImage(200, 100, 0xFFFFFFFF);
  TBitmapLayer* pic = AddPicture(40, 20, FloatRect(10, 10, 50, 30));  // q = 2
  form->SetSelection(pic);
  const TFloatRect old = pic->Location();
  // With Ctrl the width is mirrored about the old centre, x = 30, while the top stays put. Right
  // edge at 55: half width 25, so 5 to 55, height 50 / 2 = 25, bottom 35. Right edge at 30.5: half
  // width 0.5 is raised to 2, so 28 to 32, height 2.
  const ResizeCase cases[] = {
      // Width 51: 25.5 rounds to the even 26; width 53: 26.5 to 26.
      {"right edge, half to even up", TDragState::dsSizeR, ssLeft, FloatRect(10, 10, 61, 30), FloatRect(10, 10, 61, 36)},
      {"right edge, half to even down", TDragState::dsSizeR, ssLeft, FloatRect(10, 10, 63, 30), FloatRect(10, 10, 63, 36)},
      {"corner: only the bottom follows", TDragState::dsSizeBR, ssLeft, FloatRect(10, 10, 70, 90), FloatRect(10, 10, 70, 40)},
      {"top edge moves the layer", TDragState::dsSizeT, ssLeft, FloatRect(10, 4, 50, 30), FloatRect(10, 4, 50, 24)},
      {"bottom edge changes nothing", TDragState::dsSizeB, ssLeft, FloatRect(10, 10, 50, 45), FloatRect(10, 10, 50, 30)},
      {"ctrl right edge", TDragState::dsSizeR, ssLeft | ssCtrl, FloatRect(10, 10, 55, 30), FloatRect(5, 10, 55, 35)},
      {"ctrl never below half size 2", TDragState::dsSizeR, ssLeft | ssCtrl, FloatRect(10, 10, 30.5f, 30), FloatRect(28, 10, 32, 12)},
      {"ctrl left edge", TDragState::dsSizeL, ssLeft | ssCtrl, FloatRect(0, 10, 50, 30), FloatRect(0, 10, 60, 40)},
      {"a move is left alone", TDragState::dsMove, ssLeft, FloatRect(13, 17, 53, 37), FloatRect(13, 17, 53, 37)},
      {"no shift state, no rule", TDragState::dsSizeR, 0, FloatRect(10, 10, 61, 30), FloatRect(10, 10, 61, 30)},
  };
  for (const auto& c : cases) {
    // Cleared for each case, otherwise the mark left by an earlier one would satisfy the check
    // below.
    form->ModifiedFlag = 0;
    TFloatRect n = c.proposed;
    form->RBResizing(form->RBLayer, old, n, c.drag, c.shift);
    EXPECT_EQ(n, c.want) << c.what;
    // The mark depends on the rule having run, not on a different size: the bottom edge case ends
    // at the old rectangle and still marks the document.
    const bool acts = c.drag != TDragState::dsMove && c.shift != 0;
    EXPECT_EQ(form->ModifiedFlag, acts ? ModifiedMark : 0) << c.what;
  }
  // The cases above rely on this box being checked. Without it the first case's rectangle passes
  // through with its height of 20.
  form->Propos->setChecked(false);
  TFloatRect n = FloatRect(10, 10, 61, 30);
  form->RBResizing(form->RBLayer, old, n, TDragState::dsSizeR, ssLeft);
  EXPECT_EQ(n, FloatRect(10, 10, 61, 30));
}

// The least height of one pixel matters because a layer of zero height would leave nothing to
// click on. The test checks the rule by itself first, then the same rule through a real drag.
TEST_F(Document, AVeryThinLayerResizedInProportionKeepsOnePixelAndCanBeClickedAgain) {
  form->CreateNewImage(400, 300, 0xFFFFFFFF);
  TBitmapLayer* line = AddPicture(1000, 2, FloatRect(10, 50, 310, 51));  // q = 500
  form->SetSelection(line);
  // The rule alone: widths whose proportional height rounds to nothing.
  struct Case {
    float right, bottom;
  };
  // 190 / 500, 1 / 500 and 250 / 500 = 0.5 round to 0 (halves to even);
  // 750 / 500 = 1.5 rounds to 2.
  for (const Case c : {Case{200, 51}, Case{11, 51}, Case{260, 51}, Case{760, 52}}) {
    TFloatRect n = FloatRect(10, 50, c.right, 51);
    form->RBResizing(form->RBLayer, line->Location(), n, TDragState::dsSizeR, ssLeft);
    EXPECT_EQ(n, FloatRect(10, 50, c.right, c.bottom)) << c.right;
  }
  // Dragged narrower at its right end with the mouse at 100 %: the layer
  // stays one pixel high.
  form->ImgView->SetScale(1.0f);
  // The press goes one pixel inside the corner so that it lands on the layer's handle.
  const TPoint corner = OnScreen(310, 51);
  form->ImgView->SimulateMouseDown(TMouseButton::mbLeft, ssLeft, corner.X - 1, corner.Y - 1);
  // Read while the button is still down. On a layer one pixel high the top and bottom right
  // handles overlap, so either is accepted.
  const TDragState drag = form->RBLayer->CurrentDrag();
  ASSERT_TRUE(drag == TDragState::dsSizeTR || drag == TDragState::dsSizeBR) << static_cast<int>(drag);
  // 150 pixels to the left at 100 % puts the right edge near 160. The width of about 150 gives 150
  // / 500 = 0.3, which rounds to 0 and is raised to 1.
  form->ImgView->SimulateMouseMove(ssLeft, corner.X - 151, corner.Y - 1);
  form->ImgView->SimulateMouseUp(TMouseButton::mbLeft, 0, corner.X - 151, corner.Y - 1);
  EXPECT_EQ(line->Location().Bottom - line->Location().Top, 1.0f);
  EXPECT_LT(line->Location().Right, 200.0f);
  // Deselected by a click beside it, it is selected again by a click on it.
  const TPoint beside = OnScreen(100, 200);
  form->ImgView->SimulateMouseDown(TMouseButton::mbLeft, ssLeft, beside.X, beside.Y);
  form->ImgView->SimulateMouseUp(TMouseButton::mbLeft, 0, beside.X, beside.Y);
  // Must hold before the last click, or the final check would pass on a selection that had never
  // been lost.
  ASSERT_EQ(form->Selection, nullptr);
  // Half way down the single row the layer covers, and left of its new right edge.
  const TPoint on = OnScreen(60, 50.5f);
  form->ImgView->SimulateMouseDown(TMouseButton::mbLeft, ssLeft, on.X, on.Y);
  form->ImgView->SimulateMouseUp(TMouseButton::mbLeft, 0, on.X, on.Y);
  EXPECT_EQ(form->Selection, line);
}

// For a crop frame the proportion comes from the list in the crop window, not from a bitmap. The
// status text is built from the rectangle before the drag: it reads 100 wide although the proposed
// width is 80.
TEST_F(Document, RBResizingHoldsTheCropFrameToItsProportion) {
  form->CreateNewImage(400, 300, 0xFFFFFFFF);
  TPositionedLayer* frame = AddFrame(CropFrameTag);
  frame->SetLocation(FloatRect(10, 20, 110.5f, 70));
  form->SetSelection(frame);
  ASSERT_FALSE(form->Crops->isHidden());
  TFloatRect n = FloatRect(10, 20, 90, 70);
  CropCanvas->CropsP->setCurrentIndex(0);  // "Volný": free
  form->RBResizing(form->RBLayer, frame->Location(), n, TDragState::dsSizeR, ssLeft);
  EXPECT_EQ(n, FloatRect(10, 20, 90, 70));
  EXPECT_EQ(form->StatusText(1), "100x50");  // |Round(10 - 110.5)| = 100 (half to even)
  CropCanvas->CropsP->setCurrentIndex(1);  // "1 : 1"
  // n still holds the free result, 80 wide, so 1 : 1 gives a height of 80 and the bottom at 100.
  form->RBResizing(form->RBLayer, frame->Location(), n, TDragState::dsSizeR, ssLeft);
  EXPECT_EQ(n, FloatRect(10, 20, 90, 100));
  CropCanvas->CropsP->setCurrentIndex(4);  // "10 x 15" portrait: p = 2/3
  CropCanvas->Obrat->setChecked(true);
  // Set afresh because the call before wrote its answer into n. Width 20 / (2/3) = 30, so the
  // bottom goes to 50.
  n = FloatRect(10, 20, 30, 70);
  form->RBResizing(form->RBLayer, frame->Location(), n, TDragState::dsSizeR, ssLeft);
  EXPECT_EQ(n, FloatRect(10, 20, 30, 50));
}

// Without a frame the call must leave a selected picture alone; with one it removes the frame and
// clears the selection that pointed at it.
TEST_F(Document, RemoveTempLayersRemovesTheFirstFrameOnly) {
  form->CreateNewImage(100, 100, 0xFFFFFFFF);
  TBitmapLayer* pic = AddPicture(10, 10, FloatRect(0, 0, 10, 10));
  form->SetSelection(pic);
  form->RemoveTempLayers();  // no frame: the selection stays
  EXPECT_EQ(form->Selection, pic);
  TPositionedLayer* frame = AddFrame(SelectionFrameTag);
  form->SetSelection(frame);
  form->RemoveTempLayers();
  EXPECT_EQ(form->Selection, nullptr);
  // The pointer serves as a search key here and is not followed, since the layer has left the
  // collection.
  EXPECT_EQ(form->Layers().IndexOf(frame), -1);
  EXPECT_EQ(form->Layers().IndexOf(pic), 0);
}

TEST_F(Document, ClicksOnTheBackgroundAndOnLayersAndTheCropFrame) {
  form->CreateNewImage(300, 200, 0xFFFFFFFF);
  TBitmapLayer* pic = AddPicture(50, 50, FloatRect(20, 20, 70, 70));
  TPositionedLayer* frame = AddFrame(CropFrameTag);
  frame->SetLocation(FloatRect(150, 100, 250, 180));
  form->SetSelection(frame);
  // A click on the crop frame itself keeps it.
  TPoint p = OnScreen(200, 140);
  form->ImgView->SimulateMouseDown(TMouseButton::mbLeft, ssLeft, p.X, p.Y);
  form->ImgView->SimulateMouseUp(TMouseButton::mbLeft, 0, p.X, p.Y);
  EXPECT_EQ(form->Selection, frame);
  // A click on the picture layer selects it and removes the frame.
  p = OnScreen(45, 45);
  form->ImgView->SimulateMouseDown(TMouseButton::mbLeft, ssLeft, p.X, p.Y);
  form->ImgView->SimulateMouseUp(TMouseButton::mbLeft, 0, p.X, p.Y);
  EXPECT_EQ(form->Selection, pic);
  // Checked before the next frame is created, because a new layer could be given the address of
  // the removed one.
  EXPECT_EQ(form->Layers().IndexOf(frame), -1);
  // A click on the bare background clears the selection.
  TPositionedLayer* frame2 = AddFrame(CropFrameTag);
  frame2->SetLocation(FloatRect(150, 100, 250, 180));
  form->SetSelection(frame2);
  // Inside the 300 x 200 page, but right of the picture, which ends at 70, and left of the frame,
  // which starts at 150.
  p = OnScreen(120, 180);
  // No release follows: the press alone must already drop the selection and the frame.
  form->ImgView->SimulateMouseDown(TMouseButton::mbLeft, ssLeft, p.X, p.Y);
  EXPECT_EQ(form->Selection, nullptr);
  EXPECT_EQ(form->Layers().IndexOf(frame2), -1);
}

// The layer covers the page one to one, so no filter has anything to interpolate and each must
// return the source pixels unchanged.
TEST_F(Document, PictureToLayerAndFlattenAreExactAtIdentityForEveryFilter) {
  auto pic = lvxtest::MakeBitmap32(64, 48, [](int x, int y) { return Color32(x * 4, y * 5, (x * y) & 0xFF); });
  for (bool interpolate : {false, true}) {
    // The page is built again on each pass because the click and the flattening below both replace
    // its contents.
    form->CreateNewImage(64, 48, 0);
    form->Background().CopyPixels(pic);
    form->ImageInterpolate->setChecked(interpolate);
    form->N63Click();
    ASSERT_EQ(form->Layers().Count(), 2);  // the layer and the rubber band
    auto* layer = dynamic_cast<TBitmapLayer*>(form->Layers()[0]);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(form->Selection, layer);
    EXPECT_EQ(layer->Location(), FloatRect(0, 0, 64, 48));
    EXPECT_TRUE(layer->Bitmap().SamePixels(pic));
    EXPECT_EQ(layer->Bitmap().DrawMode, TDrawMode::dmBlend);
    // The picture has moved into the layer and left transparent white behind. Its zero alpha keeps
    // the old background from showing in the flattened result.
    EXPECT_EQ(form->Background().Pixel(10, 10), 0x00FFFFFFu);
    EXPECT_EQ(form->Background().DrawMode, TDrawMode::dmOpaque);
    for (auto f : {TStretchFilter::sfNearest, TStretchFilter::sfLinear, TStretchFilter::sfSpline}) {
      layer->Bitmap().StretchFilter = f;
      form->RenderFlatImage();
      EXPECT_TRUE(form->FlatImage->SamePixels(pic)) << static_cast<int>(f);
    }
    form->mnFlattenClick();
    EXPECT_EQ(form->Layers().Count(), 0);
    EXPECT_EQ(form->RBLayer, nullptr);
    EXPECT_TRUE(form->Background().SamePixels(pic));
  }
}

TEST_F(Document, RenderFlatImageLeavesTheCropFrameOut) {
  auto pic = lvxtest::MakeBitmap32(80, 60, [](int x, int y) { return Color32(200, x * 3, y * 4); });
  form->CreateNewImage(80, 60, 0);
  form->Background().CopyPixels(pic);
  TPositionedLayer* frame = AddFrame(CropFrameTag);
  frame->SetLocation(FloatRect(10, 10, 50, 40));
  form->SetSelection(frame);
  // On screen the frame shows its area in grey ...
  form->ImgView->SetScale(1.0f);
  const TBitmap32& screen = form->ImgView->RenderBuffer();
  const TPoint inside = OnScreen(20, 20);
  // Red is 200 throughout the picture and green is a multiple of 3, so the two are never equal in
  // the source. Equal values here can only come from the frame's painting, even if the point is a
  // pixel off.
  const TColor32 shown = screen.Pixel(inside.X, inside.Y);
  EXPECT_EQ(RedComponent(shown), GreenComponent(shown));
  // ... but the flattened picture has none of it.
  form->RenderFlatImage();
  EXPECT_TRUE(form->FlatImage->SamePixels(pic));
  EXPECT_EQ(form->SelectionOverlayAlpha, 255);
  EXPECT_EQ(form->Selection, nullptr);
  // Rendering drops the selection but leaves the frame in the collection, unlike RemoveTempLayers.
  EXPECT_NE(form->Layers().IndexOf(frame), -1);
}

TEST_F(Document, TheLayerMenusFollowTheSelection) {
  form->CreateNewImage(100, 100, 0xFFFFFFFF);
  TBitmapLayer* pic = AddPicture(10, 10, FloatRect(0, 0, 10, 10));
  bool handled = false;
  form->ImgViewContextPopup(TPoint{5, 5}, handled);
  EXPECT_EQ(form->ImgView->PopupMenu, nullptr);  // nothing selected: no menu
  TPositionedLayer* frame = AddFrame(SelectionFrameTag);
  form->SetSelection(frame);
  form->ImgViewContextPopup(TPoint{5, 5}, handled);
  ASSERT_NE(form->ImgView->PopupMenu, nullptr);
  form->LayerPopupPopup();
  const int n = form->LayerPopup->Count();
  // Guards the index 14 used below: for a frame just the last three entries, 14 to 16, are
  // enabled. If entries are added or moved, both numbers have to follow.
  ASSERT_EQ(n, 17);
  for (int i = 0; i < n; ++i) EXPECT_EQ(form->LayerPopup->Items(i)->Enabled(), i >= 14) << i;
  form->SetSelection(pic);
  form->LayerPopupPopup();
  for (int i = 0; i < n; ++i) EXPECT_TRUE(form->LayerPopup->Items(i)->Enabled()) << i;
  // The enabled states are worked out from the selection when the menu is opened, so the handler
  // is called again after each change of selection.
  form->mnArrangeClick();
  EXPECT_TRUE(form->N88->Enabled());
  form->SetSelection(nullptr);
  form->mnArrangeClick();
  EXPECT_FALSE(form->N88->Enabled());
  EXPECT_FALSE(form->mnDelete->Enabled());
  EXPECT_FALSE(form->Item("mnBringFront")->Enabled());
}

TEST_F(Document, SelectingAPictureLayerLoadsItsSettingsAndTheGaugesMarkTheDocument) {
  form->CreateNewImage(100, 100, 0xFFFFFFFF);
  TBitmapLayer* pic = AddPicture(10, 10, FloatRect(0, 0, 10, 10));
  pic->Bitmap().MasterAlpha = 90;
  pic->Bitmap().StretchFilter = TStretchFilter::sfSpline;  // not linear: becomes nearest
  // Selecting also writes to the layer: the check box knows two states, so a spline filter ends as
  // nearest. Opacity and filter are therefore set beforehand.
  form->SetSelection(pic);
  EXPECT_FALSE(form->pnlBitmapLayer->isHidden());
  EXPECT_EQ(form->LayerOpacity->Position(), 90);
  EXPECT_FALSE(form->LayerInterpolate->isChecked());
  EXPECT_EQ(pic->Bitmap().StretchFilter, TStretchFilter::sfNearest);
  // Reset after the selection, so that the mark checked below can only come from moving the gauge.
  form->ModifiedFlag = CleanMark;
  form->LayerOpacity->SetPosition(40);
  EXPECT_EQ(pic->Bitmap().MasterAlpha, 40);
  EXPECT_EQ(form->ModifiedFlag, ModifiedMark);
}

TEST_F(Document, ColourPickReadsOnlyAnExistingPictureLayerInsideItsBitmap) {
  form->CreateNewImage(100, 100, 0xFFFFFFFF);
  TColor32 c = 0;
  EXPECT_FALSE(form->PickSelectedLayerColor(TFloatPoint{5, 5}, c));
  // Each bitmap pixel covers 10 x 10 units of the page. The point (39, 1) gives column 3.9, which
  // rounds to 4 and is held at 3, and row 0.1, which rounds to 0: the pixel set below.
  TBitmapLayer* pic = AddPicture(4, 4, FloatRect(0, 0, 40, 40));
  pic->Bitmap().SetPixel(3, 0, 0x80112233);
  form->SetSelection(pic);
  // Far to the right of the layer: outside it, the bitmap's outer colour.
  EXPECT_TRUE(form->PickSelectedLayerColor(TFloatPoint{95, 1}, c));
  EXPECT_EQ(c, pic->Bitmap().OuterColor);
  // In the right half of the last column the column rounds to 4: it is
  // kept at the last one.
  EXPECT_TRUE(form->PickSelectedLayerColor(TFloatPoint{39, 1}, c));
  EXPECT_EQ(c, 0x80112233u);
  pic->SetLocation(FloatRect(0, 0, 0, 40));  // zero width: nothing is divided by it
  EXPECT_FALSE(form->PickSelectedLayerColor(TFloatPoint{0, 1}, c));
}

TEST_F(Document, PictureToLayerOnA640x480Picture) {
  form->CreateNewImage(640, 480, 0xFF808080);
  form->N63Click();
  auto* layer = dynamic_cast<TBitmapLayer*>(form->Selection);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->Location(), FloatRect(0, 0, 640, 480));
  EXPECT_EQ(form->Background().Width(), 640);
  // The far corner shows that the clearing reaches the last column and row of a picture that is
  // not square.
  EXPECT_EQ(form->Background().Pixel(639, 479), 0x00FFFFFFu);
}

}  // namespace
