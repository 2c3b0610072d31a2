// The commands on one layer: reorder, delete, clone, the quarter turns and
// flips, removing the mask, a picture file as a new layer, and the handlers
// of the hidden controls.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <QLineEdit>

#include "decor/windows/TransparentColourWindow.h"
#include "decor/windows/TextureWindow.h"
#include "effects/windows/ComplexShapeWindow.h"
#include "effects/Gallery.h"
#include "platform/g32/ImgView.h"
#include "platform/imagepack/Codecs.h"
#include "tests/document/DocumentFixture.h"
#include "tools/windows/CanvasCropWindow.h"

using namespace g32;
using lvxtest::SameBitmap;

namespace {

// Packs y from bit 12 up and x into the low bits under alpha 255, so a colour tells which pixel it
// came from: Unique(7, 9) is 0xFF009007. Colours stay distinct, and alpha stays 255, while both
// coordinates are below 4096.
TColor32 Unique(int x, int y) { return 0xFF000000u | (static_cast<uint32_t>(y) << 12) | static_cast<uint32_t>(x); }

// Each test starts with the form shown and a white 100 x 80 picture as the background. Expected
// positions and sizes below, such as the nine-tenths height, count on those numbers.
class LayerCommands : public lvxtest::DocumentFixture {
 protected:
  void SetUp() override {
    DocumentFixture::SetUp();
    form->resize(1100, 800);
    // Qt gives keyboard focus only to a visible widget in an active window, so the Del key test
    // depends on the form being shown here.
    form->show();
    form->CreateNewImage(100, 80, 0xFFFFFFFF);
  }
  void TearDown() override {
    // The hook set by Choose captures the test object. It is cleared before the object goes away,
    // or a later dialog would call into a destroyed fixture.
    vcl::SetFileDialogHook(nullptr);
    DocumentFixture::TearDown();
  }
  // The picture layers (and frames) in collection order, by their tags.
  std::vector<int> Order() {
    // The rubber band is left out by its type, not by its tag. Layers of other kinds, such as crop
    // frames and placeholders, are listed too.
    std::vector<int> out;
    for (TCustomLayer* l : form->Layers().All())
      if (!dynamic_cast<TRubberbandLayer*>(l)) out.push_back(l->Tag);
    return out;
  }
  // The band has to hold the last index of the collection; a picture moved to the front ends at
  // Count() - 2.
  bool RubberbandIsLast() { return form->Layers().IndexOf(form->RBLayer) == form->Layers().Count() - 1; }
  // Layers A, B, C, D tagged 10, 11, 12, 13, bottom to top.
  std::vector<TBitmapLayer*> FourLayers() {
    std::vector<TBitmapLayer*> v;
    for (int i = 0; i < 4; ++i) {
      // Each layer lies one unit further right and down than the one before and has its own
      // pattern number. The tags start at 10, so an order can be compared as a plain list of
      // numbers.
      v.push_back(AddLayer(Pattern(2, 2, static_cast<uint8_t>(i)), FloatRect(i, i, i + 2, i + 2)));
      v.back()->Tag = 10 + i;
    }
    return v;
  }
};

// ---- Reorder -----------------------------------------------------------------------

struct ReorderCase {
  // Looked up with form->Item and also used as the name of the generated test, so it must be
  // unique in the table and hold only letters, digits or underscores.
  const char* item;
  int selected;  // of A..D
  // The tags from bottom to top after one click on the item.
  std::vector<int> want;
};

// Every move appears twice, through two different menu items. For N46 the selected layer is index
// 1, tag 11; one step up swaps it with 12 and gives 10, 12, 11, 13. The two LevelUp and LevelDown
// rows by mn names start at an end, where the order must not change.
const ReorderCase kReorder[] = {
    {"N32", 2, {10, 11, 13, 12}},          // to the front: directly below the rubber band
    {"mnBringFront", 0, {11, 12, 13, 10}},
    {"N44", 1, {11, 10, 12, 13}},          // to the back
    {"mnSendBack", 3, {13, 10, 11, 12}},
    {"N46", 1, {10, 12, 11, 13}},          // one up
    {"mnLevelUp", 3, {10, 11, 12, 13}},    // the topmost stays: it never passes the rubber band
    {"N55", 2, {10, 12, 11, 13}},          // one down
    {"mnLevelDown", 0, {10, 11, 12, 13}},  // the bottom one stays
};

// The fixture already derives from a gtest class, so only the parameter interface is added to it.
class Reorder : public LayerCommands, public ::testing::WithParamInterface<ReorderCase> {};

TEST_P(Reorder, TheItemsTagChoosesTheMoveAndTheRubberbandStaysLast) {
  const ReorderCase& c = GetParam();
  std::vector<TBitmapLayer*> l = FourLayers();
  form->SetSelection(l[c.selected]);
  form->Item(c.item)->Click();
  EXPECT_EQ(Order(), c.want) << c.item;
  EXPECT_TRUE(RubberbandIsLast()) << c.item;
  // The move changes the place in the collection but keeps the same object selected, so the user
  // can press the command again.
  EXPECT_EQ(form->Selection, l[c.selected]);
  // A reorder leaves no undo record.
  EXPECT_EQ(form->UndoRecord.Kind, "none");
}

// Without the generator gtest would number the cases; with it a failing case shows the menu item
// in its name.
INSTANTIATE_TEST_SUITE_P(Table, Reorder, ::testing::ValuesIn(kReorder),
                         [](const auto& info) { return std::string(info.param.item); });

TEST_F(LayerCommands, ReorderWithNothingSelectedOrAnotherTagDoesNothing) {
  std::vector<TBitmapLayer*> l = FourLayers();
  // The handler is called directly with the item as its sender, because it reads the move from the
  // sender's Tag. With no selection even a valid Tag changes nothing.
  form->mnReorder(form->Item("N32"));
  EXPECT_EQ(Order(), (std::vector<int>{10, 11, 12, 13}));
  form->SetSelection(l[1]);
  vcl::TMenuItem other("other");
  // 7 belongs to none of the moves, so the call must leave the order alone although a layer is
  // selected.
  other.Tag = 7;
  form->mnReorder(&other);
  EXPECT_EQ(Order(), (std::vector<int>{10, 11, 12, 13}));
  // A layer added above the rubber band: the front is still below the band.
  TBitmapLayer* e = AddLayer(Pattern(2, 2, 9), FloatRect(0, 0, 2, 2));
  e->Tag = 14;
  // The selection is still l[1], tag 11, since adding a layer here does not change it. Tag 11
  // therefore passes 12, 13 and the new 14.
  form->Item("N32")->Click();
  EXPECT_EQ(Order(), (std::vector<int>{10, 12, 13, 14, 11}));
  EXPECT_TRUE(RubberbandIsLast());
}

// ---- Delete and clone ----------------------------------------------------------------

TEST_F(LayerCommands, DeleteByKeyMenuOrPanelButtonAndNothingWithoutSelection) {
  std::vector<TBitmapLayer*> l = FourLayers();
  form->ModifiedFlag = 0;
  // The result tells whether the shortcut was acted on: false without a selection, true for the
  // deletion further down.
  EXPECT_FALSE(form->mnDelete->ShortCutPressed());  // nothing selected: Del does nothing
  EXPECT_EQ(Order().size(), 4u);
  form->SetSelection(l[1]);
  EXPECT_TRUE(form->mnDelete->ShortCutPressed());
  EXPECT_EQ(Order(), (std::vector<int>{10, 12, 13}));
  // A deletion leaves nothing selected, so each of the next two ways of deleting needs its own
  // SetSelection first.
  EXPECT_EQ(form->Selection, nullptr);
  form->SetSelection(l[3]);
  form->LayerPopup->Click();
  form->Item("N80")->Click();
  EXPECT_EQ(Order(), (std::vector<int>{10, 12}));
  form->SetSelection(l[0]);
  // Cleared again after the earlier deletions and the selection, so that the mark checked at the
  // end can come only from the panel button.
  form->ModifiedFlag = 0;
  form->pnlBitmapLayer->findChild<QPushButton*>("Button8")->click();
  EXPECT_EQ(Order(), (std::vector<int>{12}));
  EXPECT_EQ(form->ModifiedFlag, ModifiedMark);
}

TEST_F(LayerCommands, ADelKeyPressInTheViewDeletesExactlyOneLayer) {
  std::vector<TBitmapLayer*> l = FourLayers();
  // The view must be in the active window and have the focus before the key is sent. Unlike the
  // test above, which calls ShortCutPressed itself, this one goes through Qt's own key handling.
  form->activateWindow();
  form->ImgView->setFocus();
  form->SetSelection(l[2]);
  QTest::keyClick(form->ImgView, Qt::Key_Delete);
  EXPECT_EQ(Order(), (std::vector<int>{10, 11, 13}));
  EXPECT_EQ(form->Selection, nullptr);
  QTest::keyClick(form->ImgView, Qt::Key_Delete);  // nothing selected now
  EXPECT_EQ(Order(), (std::vector<int>{10, 11, 13}));
}

TEST_F(LayerCommands, CloneOfAPictureLayerIsASelectedCopyOnTop) {
  TBitmapLayer* a = AddLayer(Pattern(5, 4, 3, 120), FloatRect(10, 10, 110, 60));
  // The four settings are given unusual values on purpose, so that a copied value can be told from
  // a default one. DrawMode is the exception: the source is dmOpaque and the copy is expected to
  // be dmBlend.
  a->Bitmap().MasterAlpha = 90;
  a->Bitmap().StretchFilter = TStretchFilter::sfNearest;
  a->Bitmap().OuterColor = 0x11223344;
  a->Bitmap().DrawMode = TDrawMode::dmOpaque;
  // A second layer above the source makes the place of the copy meaningful: it must go above all
  // pictures, not merely above the one it was made from.
  AddLayer(Pattern(2, 2, 8), FloatRect(0, 0, 2, 2));
  form->SetSelection(a);
  ASSERT_TRUE(form->N88->ShortCutPressed());  // Ctrl+D
  auto* copy = dynamic_cast<TBitmapLayer*>(form->Selection);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, a);
  // The copy is moved by 30 in both directions: 10, 10, 110, 60 becomes 40, 40, 140, 90, with the
  // size unchanged.
  EXPECT_EQ(copy->Location(), FloatRect(40, 40, 140, 90));
  // The last index belongs to the rubber band, so the topmost place for a picture is the one
  // before it.
  EXPECT_EQ(form->Layers().IndexOf(copy), form->Layers().Count() - 2);
  EXPECT_TRUE(RubberbandIsLast());
  EXPECT_TRUE(SameBitmap(copy->Bitmap(), a->Bitmap()));
  EXPECT_EQ(copy->Bitmap().MasterAlpha, 90);
  EXPECT_EQ(copy->Bitmap().StretchFilter, TStretchFilter::sfNearest);
  EXPECT_EQ(copy->Bitmap().OuterColor, 0x11223344u);
  EXPECT_EQ(copy->Bitmap().DrawMode, TDrawMode::dmBlend);
  EXPECT_TRUE(copy->Scaled);
  EXPECT_EQ(form->UndoRecord.Kind, "none");
  // The copy takes clicks like any layer.
  form->SetSelection(nullptr);
  // The selection was cleared first, so only the mouse handler attached to the copy can bring it
  // back.
  copy->OnMouseDown(copy, TMouseButton::mbLeft, ssLeft, 0, 0);
  EXPECT_EQ(form->Selection, copy);
}

TEST_F(LayerCommands, CloneOfTheCropFrameIsAnEmptyPlaceholderBesideIt) {
  // The command leaves the new crop frame selected, which is how the test gets hold of it.
  form->N114Click();
  TPositionedLayer* frame = form->Selection;
  frame->SetLocation(FloatRect(5, 6, 25, 16));
  form->Item("N94")->Click();
  TPositionedLayer* clone = form->Selection;
  ASSERT_NE(clone, frame);
  // The clone of a frame has no bitmap. It takes only the size, again moved by 30: 5, 6, 25, 16
  // becomes 35, 36, 55, 46.
  EXPECT_EQ(dynamic_cast<TBitmapLayer*>(clone), nullptr);
  EXPECT_EQ(clone->Tag, PlaceholderTag);
  EXPECT_EQ(clone->Location(), FloatRect(35, 36, 55, 46));
  EXPECT_GE(form->Layers().IndexOf(frame), 0);  // the crop frame stays
}

// ---- Turns, flips and the mask ---------------------------------------------------------

TEST_F(LayerCommands, QuarterTurnsSwapTheShownSizeAtTheSameCorner) {
  const int w = 200, h = 100;
  for (bool right : {true, false}) {
    // The bitmap of 200 x 100 is shown at 400 x 200, twice its size. The turn must therefore swap
    // the shown sides as well as the bitmap's: 200 x 400 on the picture, 100 x 200 in pixels.
    TBitmapLayer* l = AddLayer(lvxtest::MakeBitmap32(w, h, Unique), FloatRect(0, 0, 400, 200));
    // A separate copy is needed because the turn replaces the layer's own pixels, and the undo is
    // compared with it later.
    const TBitmap32 before = Copy(l->Bitmap());
    form->SetSelection(l);
    form->Item(right ? "N905" : "N904")->Click();
    // These checks are fatal since the loop below reads a whole row of h pixels, which a bitmap of
    // another size might not have.
    ASSERT_EQ(l->Bitmap().Width(), h);
    ASSERT_EQ(l->Bitmap().Height(), w);
    EXPECT_EQ(l->Location(), FloatRect(0, 0, 200, 400));
    // The rubber band has to follow the new outline, or its handles would surround the old one.
    EXPECT_EQ(form->RBLayer->Location(), FloatRect(0, 0, 200, 400));
    EXPECT_EQ(form->Selection, l);
    // To the right the first row is the old first column read from the
    // bottom up; to the left it is the old last column from the top down.
    for (int c = 0; c < h; ++c)
      ASSERT_EQ(l->Bitmap().Pixel(c, 0), right ? Unique(0, h - 1 - c) : Unique(w - 1, c)) << c;
    EXPECT_EQ(form->UndoRecord.Kind, "geom");
    // One undo must bring back both parts of the step, the pixels and the location.
    form->N17Click();
    EXPECT_TRUE(SameBitmap(l->Bitmap(), before));
    EXPECT_EQ(l->Location(), FloatRect(0, 0, 400, 200));
    form->mnDeleteClick();
  }
}

TEST_F(LayerCommands, FlipsReplaceEveryPixelAlphaIncludedAndTwoGiveTheLayerBack) {
  // Alpha is x * 40 + y, at most 5 * 40 + 3 = 203, so it fits in a byte and differs for every
  // pixel. A flip that moved the colours but not the alpha would be noticed.
  const TBitmap32 original = lvxtest::MakeBitmap32(6, 4, [](int x, int y) { return SetAlpha(Unique(x, y), x * 40 + y); });
  TBitmapLayer* l = AddLayer(original, FloatRect(1, 2, 13, 10));
  form->SetSelection(l);
  form->Item("N65")->Click();  // upside down
  for (int x = 0; x < 6; ++x) EXPECT_EQ(l->Bitmap().Pixel(x, 0), original.Pixel(x, 3));
  EXPECT_EQ(form->UndoRecord.Kind, "effect");
  // The record holds the pixels from before the flip, not the flipped ones.
  EXPECT_TRUE(SameBitmap(form->UndoRecord.Snapshot, original));
  form->Item("N65")->Click();
  EXPECT_TRUE(SameBitmap(l->Bitmap(), original));
  form->Item("N60")->Click();  // mirror
  for (int y = 0; y < 4; ++y) EXPECT_EQ(l->Bitmap().Pixel(0, y), original.Pixel(5, y));
  form->Item("N60")->Click();
  EXPECT_TRUE(SameBitmap(l->Bitmap(), original));
  EXPECT_EQ(l->Location(), FloatRect(1, 2, 13, 10));
}

TEST_F(LayerCommands, RemoveTheMaskMakesEveryPixelOpaqueAndIgnoresFrames) {
  TBitmapLayer* l = AddLayer(Pattern(4, 3, 2, 30), FloatRect(0, 0, 4, 3));
  l->Bitmap().MasterAlpha = 100;
  form->SetSelection(l);
  form->Item("N112")->Click();
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(AlphaComponent(l->Bitmap().Pixel(x, y)), 255);
  // Only the alpha stored in the pixels is changed; the opacity of the whole layer stays as the
  // user set it.
  EXPECT_EQ(l->Bitmap().MasterAlpha, 100);
  EXPECT_EQ(form->UndoRecord.Kind, "effect");
  // A frame has no bitmap: nothing happens and nothing is recorded.
  form->UndoRecord.Kind = "none";
  form->N71Click();
  // The background is compared too, so that a command without a bitmap to work on cannot pass by
  // changing the canvas instead.
  const TBitmap32 background = Copy(form->Background());
  form->Item("N109")->Click();
  EXPECT_EQ(form->UndoRecord.Kind, "none");
  EXPECT_TRUE(SameBitmap(form->Background(), background));
}

// ---- A picture file as a layer -------------------------------------------------------------

class NewPictureLayer : public LayerCommands {
 protected:
  // A picture file in the program folder, half transparent.
  QString WritePicture(const QString& name, int w, int h) {
    // The pixels are written with alpha 0 and their full colour. A layer that later reads back as
    // plain Unique values shows that loading set alpha to 255 and kept the colours.
    const TBitmap32 b = lvxtest::MakeBitmap32(w, h, [](int x, int y) { return SetAlpha(Unique(x, y), 0); });
    const QString path = Folder().File(name);
    imagepack::WriteFileAtomically(path, imagepack::EncodePng(b, true));
    return path;
  }
  // The open dialog answers with name ("" for Cancel).
  void Choose(const QString& name) {
    // The name is captured by value, as the dialog is asked only after Choose has returned.
    // Returning false stands for Cancel.
    vcl::SetFileDialogHook([this, name](vcl::FileDialogRequest& r) {
      filter = r.Filter;
      r.FileName = name;
      return !name.isEmpty();
    });
  }
  // The filter text of the last dialog request, kept for comparison.
  QString filter;
};

TEST_F(NewPictureLayer, AHigherPictureIsShownAtNineTenthsOfTheBackgroundsHeight) {
  // 300 x 400 onto 100 x 80: h = Round(80 x 0.9) = 72, w = Round(300 / 400 x 72) = 54.
  Choose(WritePicture("tall.png", 300, 400));
  form->N71Click();  // a frame, removed first
  form->Item("N96")->Click();
  auto* l = dynamic_cast<TBitmapLayer*>(form->Selection);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(filter,
            "Všechny podporované soubory|*.gif;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf;*.png|GIF obrázky (*.gif)|*.gif|"
            "JPEG obrazový soubor (*.jpg)|*.jpg;*.jpeg|Bitmaps (*.bmp)|*.bmp|Ikony (*.ico)|*.ico|"
            "Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf|PNG obrázky|*.png");
  // The expected place is the middle of the visible part, converted from control to picture
  // coordinates. Half of 54 x 72 to each side gives the 27 and 36 below.
  const TFloatPoint c = form->ImgView->ControlToBitmapF(form->ImgView->GetViewportRect().Width() / 2,
                                                        form->ImgView->GetViewportRect().Height() / 2);
  EXPECT_EQ(l->Location(), FloatRect(c.X - 27, c.Y - 36, c.X + 27, c.Y + 36));
  // Only the location is scaled down; the bitmap keeps all its 300 columns.
  EXPECT_EQ(l->Bitmap().Width(), 300);
  EXPECT_EQ(l->Bitmap().Pixel(7, 9), Unique(7, 9));  // every alpha made 255
  EXPECT_EQ(l->Bitmap().DrawMode, TDrawMode::dmBlend);
  EXPECT_EQ(l->Bitmap().StretchFilter, TStretchFilter::sfLinear);
  EXPECT_EQ(Order(), (std::vector<int>{0}));  // the frame went
  EXPECT_EQ(form->UndoRecord.Kind, "none");
}

TEST_F(NewPictureLayer, ALowerPictureKeepsItsOwnSizeAsDoesAnyOnAnEmptyBackground) {
  Choose(WritePicture("low.png", 40, 30));
  form->mnNewBitmapLayerClick();
  ASSERT_NE(form->Selection, nullptr);
  EXPECT_EQ(form->Selection->Location().Right - form->Selection->Location().Left, 40);
  EXPECT_EQ(form->Selection->Location().Bottom - form->Selection->Location().Top, 30);
  // Cleared so that the check after the second load cannot be met by the first layer.
  form->SetSelection(nullptr);
  // With no background the height is 0, and nine tenths of it would leave nothing to see, so the
  // picture of 30 x 40 must keep its height of 40.
  form->Background().Delete();
  Choose(WritePicture("tall.png", 30, 40));
  form->pnlImage->findChild<QPushButton*>("Button5")->click();
  ASSERT_NE(form->Selection, nullptr);
  EXPECT_EQ(form->Selection->Location().Bottom - form->Selection->Location().Top, 40);
}

TEST_F(NewPictureLayer, CancelOrABrokenFileAddsNoLayer) {
  TBitmapLayer* a = AddLayer(Pattern(2, 2, 1), FloatRect(0, 0, 2, 2));
  form->SetSelection(a);
  Choose("");
  form->mnNewBitmapLayerClick();
  EXPECT_EQ(Order().size(), 1u);
  EXPECT_EQ(form->Selection, a);
  // The length 16 takes in the eight bytes of the PNG signature, the seven of " broken" and the
  // closing zero. The file thus starts like a PNG but has no valid chunk after it.
  Folder().Write("broken.png", QByteArray("\x89PNG\r\n\x1a\n broken", 16));
  Choose(Folder().File("broken.png"));
  lvxtest::MessageCatcher messages;
  // Called through Guard so that the failure arrives as one message, which the catcher counts, and
  // does not end the test as an exception.
  form->Guard([this] { form->mnNewBitmapLayerClick(); });
  EXPECT_EQ(messages.Count(), 1) << "the broken file is reported";
  EXPECT_EQ(Order().size(), 1u);
  EXPECT_EQ(form->Selection, a);
}

// A picture cut out by a shape of the complex-shape window.
class ShapedLayer : public NewPictureLayer {
 protected:
  // The window answers OK with file and, when shape is not empty, that
  // mask in its hidden view; the shape list stands at index.
  void Answer(const QString& file, const TBitmap32& shape, int index) {
    // Kept in a member because the callers pass temporaries, while the answer is used only when
    // the window opens.
    shape_.Assign(shape);
    modalAnswer = [this, file, index](vcl::TForm& f) {
      // A window other than ComboLay is cancelled, so no unexpected dialog is confirmed by
      // accident.
      if (&f != ComboLay) return vcl::mrCancel;
      ComboLay->Edit1->setText(file);
      ComboLay->ComboBox1->setCurrentIndex(index);
      // Assigned even when the shape is empty, which replaces a mask left by an earlier answer.
      ComboLay->Maskos->Bitmap().Assign(shape_);
      return vcl::mrOk;
    };
  }
  TBitmap32 shape_;
  // Gives the last picture layer in the collection, or null if there is none. The selection cannot
  // serve for this, as a picture cut by a mask is added without being selected.
  TBitmapLayer* Added() {
    TBitmapLayer* found = nullptr;
    for (TCustomLayer* l : form->Layers().All())
      if (auto* b = dynamic_cast<TBitmapLayer*>(l)) found = b;
    return found;
  }
  void TearDown() override {
    // A test may end with the pick window still open, so it is hidden before the form's own
    // clean-up.
    if (STC) STC->hide();
    NewPictureLayer::TearDown();
  }
};

TEST_F(ShapedLayer, TheMaskKeepsThePictureWhereItIsBlack) {
  // A 2 x 1 mask, black on the left, stretched over 40 x 30: the left half
  // stays, the right half is cut away; the colours are the picture's.
  const TBitmap32 shape = lvxtest::MakeBitmap32(2, 1, [](int x, int) { return x ? 0xFFFFFFFFu : 0xFF000000u; });
  Answer(WritePicture("p.png", 40, 30), shape, csHeart);
  form->N43Click();
  TBitmapLayer* l = Added();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->Bitmap().Width(), 40);
  EXPECT_EQ(l->Bitmap().Pixel(5, 7), Unique(5, 7));
  // Each mask column covers 20 of the 40 picture columns, so 19 is the last one kept and 20 the
  // first one cut. A cut pixel keeps its colour and only its alpha goes to 0.
  EXPECT_EQ(l->Bitmap().Pixel(19, 29), Unique(19, 29));
  EXPECT_EQ(l->Bitmap().Pixel(20, 0), SetAlpha(Unique(20, 0), 0));
  EXPECT_EQ(l->Bitmap().Pixel(39, 29), SetAlpha(Unique(39, 29), 0));
  EXPECT_EQ(l->Bitmap().DrawMode, TDrawMode::dmBlend);
  const TFloatRect r = l->Location();
  EXPECT_EQ(r.Right - r.Left, 40);
  EXPECT_EQ(r.Bottom - r.Top, 30);
  EXPECT_EQ(form->Selection, nullptr);
}

TEST_F(ShapedLayer, TheOvalAndTheFractalAreAppliedToTheSelectedLayerAndThePickOpens) {
  // Both shapes are given an empty mask, so the change to the picture has to come from the effect
  // and not from cutting.
  for (int shape : {csOval, csFractal}) {
    Answer(WritePicture("p.png", 40, 30), TBitmap32(), shape);
    form->N43Click();
    TBitmapLayer* l = Added();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(form->Selection, l) << shape;
    EXPECT_FALSE(SameBitmap(l->Bitmap(), lvxtest::MakeBitmap32(40, 30, Unique))) << shape;  // the effect ran
    EXPECT_TRUE(STC->isVisible()) << shape;
    EXPECT_TRUE(form->PickMode()) << shape;
    // Ends the pick and then clears the selection, so that the next shape has to open and select
    // everything anew.
    STC->Button1->click();
    form->SetSelection(nullptr);
  }
  // Another shape without its mask adds the picture as it is.
  Answer(WritePicture("p.png", 40, 30), TBitmap32(), csTwoHearts);
  form->N43Click();
  EXPECT_EQ(Added()->Bitmap().Pixel(0, 0), Unique(0, 0));
  EXPECT_EQ(form->Selection, nullptr);
}

TEST_F(ShapedLayer, NoFileOrCancelAddsNothing) {
  lvxtest::MessageCatcher catcher;
  // Two different failures, a file that does not exist and an empty name, must each give one
  // message.
  Answer(Folder().File("none.png"), TBitmap32(), csOval);
  form->N43Click();
  Answer("", TBitmap32(), csOval);
  form->N43Click();
  ASSERT_EQ(catcher.Count(), 2);
  EXPECT_EQ(catcher.LastText(), "Invalid file name. Please, enter correct file name!");
  // With no answer set the window counts as cancelled. The message count staying at 2 shows that
  // Cancel complains about nothing.
  modalAnswer = nullptr;  // Zrušit
  form->N43Click();
  EXPECT_EQ(Added(), nullptr);
  EXPECT_EQ(catcher.Count(), 2);
}

TEST_F(NewPictureLayer, ATurnableLayerStandsAtTheViewCentreAndIsSavedUpright) {
  Choose(WritePicture("p.png", 40, 30));
  form->N12Click();
  TRotLayer* r = nullptr;
  for (TCustomLayer* l : form->Layers().All())
    if (auto* t = dynamic_cast<TRotLayer*>(l)) r = t;
  ASSERT_NE(r, nullptr);
  const TRect vp = form->ImgView->GetViewportRect();
  const TFloatPoint c = form->ImgView->ControlToBitmapF(vp.Width() / 2, vp.Height() / 2);
  EXPECT_EQ(r->Position.X, c.X);
  EXPECT_EQ(r->Position.Y, c.Y);
  EXPECT_TRUE(r->Scaled);
  EXPECT_EQ(r->Bitmap().Pixel(3, 4), Unique(3, 4));  // opaque
  EXPECT_EQ(r->Bitmap().DrawMode, TDrawMode::dmBlend);
  // At the view's 1:1 the picture's middle lies under the centre; a press
  // there reaches the layer, one far off does not.
  const TFloatPoint at = form->ImgView->BitmapToControlF(c.X, c.Y);
  EXPECT_TRUE(r->HitTest(static_cast<int>(at.X), static_cast<int>(at.Y)));
  // The picture is 40 wide, so it ends 20 from its middle and 60 is well outside.
  EXPECT_FALSE(r->HitTest(static_cast<int>(at.X) + 60, static_cast<int>(at.Y)));
  // Turned by 90 degrees the picture is 30 wide and 40 high on the screen.
  r->Angle = 90;
  // 18 tells the two positions apart. Upright, the half height is 15 and the half width 20;
  // turned, they are exchanged. A point 18 below is now inside and one 18 to the right outside,
  // the reverse of the upright layer.
  EXPECT_TRUE(r->HitTest(static_cast<int>(at.X), static_cast<int>(at.Y) + 18));
  EXPECT_FALSE(r->HitTest(static_cast<int>(at.X) + 18, static_cast<int>(at.Y)));
  r->Angle = 0;
  // The project file keeps the picture, upright around its middle.
  const QString project = Folder().File("p.lvx");
  form->SaveProject(project);
  form->LoadProject(project);
  // After loading, the picture is a TBitmapLayer and no longer a TRotLayer, so it is looked for
  // again by the other type.
  TBitmapLayer* back = nullptr;
  for (TCustomLayer* l : form->Layers().All())
    if (auto* b = dynamic_cast<TBitmapLayer*>(l)) back = b;
  ASSERT_NE(back, nullptr);
  // The middle and the size are turned into corners: half of 40 x 30 is 20 and 15 on each side of
  // the centre.
  EXPECT_EQ(back->Location(), FloatRect(c.X - 20, c.Y - 15, c.X + 20, c.Y + 15));
  EXPECT_EQ(back->Bitmap().Pixel(39, 29), Unique(39, 29));
}

TEST_F(LayerCommands, ATextureIsTiledOverThePictureAsOneCanvasStep) {
  // The coordinates are moved by one so that no tile pixel is plain black.
  const TBitmap32 tile = lvxtest::MakeBitmap32(3, 2, [](int x, int y) { return Unique(x + 1, y + 1); });
  Folder().Write("Tex/t.png", QByteArray());
  imagepack::WriteFileAtomically(Folder().File("Tex/t.png"), imagepack::EncodePng(tile, false));
  // The gallery is filled only after the tile is on disk, and before the window is confirmed, so
  // that there is a texture to take.
  FillGallery(*Textur->View, Textur->FLB, Folder().File("Tex"));
  TBitmap32 before;
  before.Assign(form->Background());
  form->N115Click();  // Zrušit
  EXPECT_TRUE(SameBitmap(form->Background(), before));
  EXPECT_EQ(form->UndoRecord.Kind, "none");
  modalAnswer = [](vcl::TForm& f) { return &f == Textur ? vcl::mrOk : vcl::mrCancel; };
  form->N115Click();
  EXPECT_EQ(form->UndoRecord.Kind, "holst");
  // The points are both ends of the first tile, the start of the next one diagonally, the last
  // pixel of the background and one in between. For (99, 79) the remainders are 0 and 1, so
  // Unique(1, 2) is expected.
  for (auto [x, y] : {std::pair{0, 0}, {2, 1}, {3, 2}, {99, 79}, {50, 41}})
    EXPECT_EQ(form->Background().Pixel(x, y), Unique(x % 3 + 1, y % 2 + 1)) << x << "," << y;
  form->N17Click();
  EXPECT_TRUE(SameBitmap(form->Background(), before));
}

// ---- Handlers of hidden controls ---------------------------------------------------------

TEST_F(LayerCommands, TheHiddenGallerySelectsOnlyALayerThatIsThere) {
  std::vector<TBitmapLayer*> l = FourLayers();
  form->BAVIImageSelect(3);
  EXPECT_EQ(form->Selection, l[2]);
  form->BAVIImageSelect(0);
  EXPECT_EQ(form->Selection, nullptr);
  // A layer is selected first, so the null that follows shows that the call cleared the selection
  // and did not merely leave it empty.
  form->SetSelection(l[0]);
  form->BAVIImageSelect(form->Layers().Count());  // the rubber band's place
  EXPECT_EQ(form->Selection, nullptr);
  form->BAVIImageSelect(99);
  EXPECT_EQ(form->Selection, nullptr);
}

TEST_F(LayerCommands, TheCropProportionHandlerReshapesTheSelectedFrame) {
  form->N114Click();
  TPositionedLayer* frame = form->Selection;
  // The frame is 64 wide and 10 high. Index 0 leaves it alone; "1 : 1" keeps the corner and the
  // width and makes the height 64, so the bottom goes from 20 to 74.
  frame->SetLocation(FloatRect(10, 10, 74, 20));
  CropCanvas->CropsP->setCurrentIndex(0);
  form->CropsPChange();
  EXPECT_EQ(frame->Location(), FloatRect(10, 10, 74, 20));
  CropCanvas->CropsP->setCurrentIndex(1);  // "1 : 1"
  form->CropsPChange();
  EXPECT_EQ(frame->Location(), FloatRect(10, 10, 74, 74));
  EXPECT_EQ(form->RBLayer->Location(), FloatRect(10, 10, 74, 74));
}

TEST_F(LayerCommands, PlaceholderCommandsMakeSelectedPositionedLayers) {
  form->N71Click();
  form->mnMagnifierClick();  // removes the frame first
  EXPECT_EQ(form->Selection->Tag, PlaceholderTag);
  EXPECT_EQ(Order(), (std::vector<int>{PlaceholderTag}));
  // Unlike the magnifier command before it, this one leaves the existing placeholder in place, so
  // two are listed.
  form->N45Click();
  EXPECT_EQ(Order(), (std::vector<int>{PlaceholderTag, PlaceholderTag}));
  form->mnSimpleDrawingClick();
  EXPECT_EQ(form->Selection->Tag, 1);
  form->ImgView->RenderBuffer();  // the spiral paints without harm
  // Read beforehand because the command toggles the flag; the test then holds for either starting
  // value. The rubber band must take the same value to stay on its layer.
  const bool scaled = form->Selection->Scaled;
  form->mnScaledClick();
  EXPECT_NE(form->Selection->Scaled, scaled);
  EXPECT_EQ(form->RBLayer->Scaled, form->Selection->Scaled);
}

}  // namespace
