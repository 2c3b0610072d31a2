// Picture frames and edge masks: the orientation test,
// the frame layer with its window cut by the centre colour or by a mask
// placed from the frame's description, the white margin, the edge mask,
// the light-frame window, and the generated frames of the program.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>

#include "decor/windows/ChildrensFrameWindow.h"
#include "decor/DecorEngine.h"
#include "decor/DecorShared.h"
#include "decor/windows/LightFrameWindow.h"
#include "tests/decor/DecorationFixture.h"

using namespace g32;
using lvxtest::SameBitmap;

namespace {

constexpr TColor32 kFrame = 0xFF204060, kMarker = 0xFFFF0000, kWindow = 0xFFFFFFFF, kPicture = 0xFF30C050;

// A 40 x 30 frame of one colour with a white window (columns 10..29, rows
// 8..21), a red marker at (0, 0) and a white pixel of art at (39, 29).
TBitmap32 KeyFrame() {
  return lvxtest::MakeBitmap32(40, 30, [](int x, int y) {
    if (x == 0 && y == 0) return kMarker;
    if (x == 39 && y == 29) return kWindow;
    return x >= 10 && x < 30 && y >= 8 && y < 22 ? kWindow : kFrame;
  });
}

// A 10 x 6 mask: white, its left column grey 128.
TBitmap32 Mask() { return lvxtest::MakeBitmap32(10, 6, [](int x, int) { return x == 0 ? Gray32(128) : clWhite32; }); }

QString Ini(const QString& mask, const QString& x0, const QString& y0) {
  return "[Frame]\nMaskFileName=" + mask + "\n[Inviso]\nx0=" + x0 + "\ny0=" + y0 + "\n";
}

class Frames : public lvxtest::DecorationFixture {
 protected:
  void DataFiles(lvxtest::TempProgramFolder& folder) override {
    const TBitmap32 solid = Plain(40, 30, kFrame);
    Save(folder, "Original/key.png", KeyFrame());
    Save(folder, "Original/masked.png", solid);
    WriteText(folder, "Original/masked.INI", Ini("m.png", "12", "9"));
    Save(folder, "Original/big.png", solid);
    WriteText(folder, "Original/big.INI", Ini("m.png", "35", "27"));
    Save(folder, "Original/bad.png", solid);
    WriteText(folder, "Original/bad.INI", Ini("m.png", "abc", "9"));
    Save(folder, "Original/nomask.png", solid);
    WriteText(folder, "Original/nomask.INI", Ini("missing.png", "0", "0"));
    Save(folder, "Original/plain.bmp", KeyFrame());
    WriteText(folder, "Original/plain.INI", "[Frame]\nMaskFileName=\n");
    // Descriptions written with the extension in other cases.
    for (const char* name : {"lower", "mixed"}) Save(folder, QString("Original/%1.png").arg(name), solid);
    WriteText(folder, "Original/lower.ini", Ini("m.png", "12", "9"));
    WriteText(folder, "Original/mixed.Ini", Ini("m.png", "12", "9"));
    Save(folder, "Original/lowbad.png", solid);
    WriteText(folder, "Original/lowbad.ini", Ini("m.png", "abc", "9"));
    Save(folder, "Original/Mask/m.png", Mask());
    // The edge mask: black in the left half, white in the right.
    Save(folder, "Masks/M01.png", lvxtest::MakeBitmap32(8, 8, [](int x, int) { return x < 4 ? clBlack32 : clWhite32; }));
    Save(folder, "Lite/l.png", KeyFrame());
  }
  // Chooses the frame by its file name.
  void PickFrame(const QString& name) {
    ChooseMode(2);
    const int i = form->OFS.Items.indexOf(name);
    ASSERT_GE(i, 0) << name.toStdString();
    form->OFrame->SetSelectedImage(i);
  }
  TBitmapLayer* FrameOn(int w, int h, const QString& name) {
    SetBackground(Plain(w, h, kPicture));
    form->Dal->SetPosition(0);
    PickFrame(name);
    form->AddOriginalFrame();
    EXPECT_EQ(form->Layers().Count(), 2);  // the frame and the rubber band
    return form->SelectedBitmapLayer();
  }
  int PictureLayers() const {
    int n = 0;
    for (TCustomLayer* l : form->Layers().All()) n += dynamic_cast<TBitmapLayer*>(l) != nullptr;
    return n;
  }
  static int AlphaAt(const TBitmapLayer* l, int x, int y) { return AlphaComponent(l->Bitmap().Pixel(x, y)); }
};

// ---- Orientation --------------------------------------------------------------------------

TEST(FrameOrientation, AFrameIsTurnedWhenItsShapeDoesNotMatchThePictures) {
  const struct {
    int wf, hf, w, h;
    bool turn;
  } cases[] = {
      {800, 600, 1000, 500, false},  // landscape on landscape
      {800, 600, 500, 1000, true},   // landscape on portrait
      {600, 800, 500, 1000, false},  // portrait on portrait
      {600, 800, 1000, 500, true},   // portrait on landscape
      {500, 500, 1000, 500, true},   // a square frame always
      {800, 600, 500, 500, true},    // on a square picture always
      {600, 800, 500, 500, true},
      {500, 500, 500, 500, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(decor::FrameNeedsTurn(c.wf, c.hf, c.w, c.h), c.turn) << c.wf << "x" << c.hf << " on " << c.w << "x" << c.h;
}

// ---- Picture frames ---------------------------------------------------------------------

TEST_F(Frames, WithoutAMaskTheCentreColourIsTheWindow) {
  TBitmapLayer* l = FrameOn(80, 60, "key.png");
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->Location(), FloatRect(0, 0, 80, 60));
  EXPECT_EQ(l->Bitmap().Width(), 40);  // kept at its own size, stretched by the view
  EXPECT_EQ(l->Bitmap().DrawMode, TDrawMode::dmBlend);
  EXPECT_EQ(l->Bitmap().StretchFilter, TStretchFilter::sfLinear);
  EXPECT_TRUE(l->Scaled);
  EXPECT_EQ(AlphaAt(l, 10, 8), 0);
  EXPECT_EQ(AlphaAt(l, 29, 21), 0);
  EXPECT_EQ(AlphaAt(l, 9, 8), 255);
  EXPECT_EQ(l->Bitmap().Pixel(0, 0), kMarker);
  EXPECT_EQ(l->Bitmap().Pixel(20, 15), SetAlpha(kWindow, 0));  // colours stay
  // Art of the window's colour goes too.
  EXPECT_EQ(AlphaAt(l, 39, 29), 0);
  // The frame records no history of its own.
  EXPECT_EQ(form->UndoRecord.Kind, "none");
}

TEST_F(Frames, ThePreviewFlattensTheFrameOverThePicture) {
  SetBackground(Plain(80, 60, kPicture));
  form->Dal->SetPosition(0);
  PickFrame("key.png");
  form->Button4Click();
  EXPECT_EQ(form->Layers().Count(), 0);
  ASSERT_EQ(form->Background().Width(), 80);
  EXPECT_EQ(form->Background().Pixel(10, 40), kFrame);    // deep in the frame
  EXPECT_EQ(form->Background().Pixel(40, 30), kPicture);  // deep in the window
}

TEST_F(Frames, OnAPortraitPictureTheFrameIsTurned) {
  TBitmapLayer* l = FrameOn(60, 80, "key.png");
  ASSERT_NE(l, nullptr);
  ASSERT_EQ(l->Bitmap().Width(), 30);
  ASSERT_EQ(l->Bitmap().Height(), 40);
  EXPECT_EQ(l->Bitmap().Pixel(29, 0), kMarker);  // stored (0, 0) moves to (Hf - 1, 0)
  EXPECT_EQ(l->Location(), FloatRect(0, 0, 60, 80));
}

TEST_F(Frames, TheMaskLiesWhereTheDescriptionSays) {
  // Mask 10 x 6 at (12, 9): white makes the window, its grey column half,
  // and the frame outside the mask stays opaque.
  TBitmapLayer* l = FrameOn(80, 60, "masked.png");
  ASSERT_NE(l, nullptr);
  const struct {
    int x, y, alpha;
  } px[] = {{12, 9, 127}, {12, 14, 127}, {13, 9, 0}, {21, 14, 0}, {22, 14, 255}, {11, 9, 255}, {13, 8, 255},
            {13, 15, 255}, {0, 0, 255}};
  for (const auto& p : px) EXPECT_EQ(AlphaAt(l, p.x, p.y), p.alpha) << p.x << "," << p.y;
  EXPECT_EQ(l->Bitmap().Pixel(13, 9), SetAlpha(kFrame, 0));
}

TEST_F(Frames, TheDescriptionIsFoundWhateverTheCaseOfItsExtension) {
  for (const char* frame : {"lower.png", "mixed.png"}) {
    SCOPED_TRACE(frame);
    TBitmapLayer* l = FrameOn(80, 60, frame);
    ASSERT_NE(l, nullptr);
    // The mask at (12, 9), as for "masked.INI"; without the description the
    // centre colour (the frame's own) would make the whole layer clear.
    EXPECT_EQ(AlphaAt(l, 12, 9), 127);
    EXPECT_EQ(AlphaAt(l, 13, 9), 0);
    EXPECT_EQ(AlphaAt(l, 22, 14), 255);
    EXPECT_EQ(AlphaAt(l, 0, 0), 255);
    decor::RemoveAllLayers(*form);
  }
  // A description that cannot be read is named as it is written.
  SetBackground(Plain(80, 60, kPicture));
  PickFrame("lowbad.png");
  lvxtest::MessageCatcher messages;
  form->Button20->click();
  ASSERT_EQ(messages.Count(), 1);
  EXPECT_EQ(messages.LastText(), "Datový soubor programu chybí nebo je poškozený: " + Folder().File("Original/lowbad.ini"));
}

TEST_F(Frames, AMaskReachingOutOfTheFrameIsCut) {
  TBitmapLayer* l = FrameOn(80, 60, "big.png");
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(AlphaAt(l, 35, 27), 127);
  EXPECT_EQ(AlphaAt(l, 39, 29), 0);
  EXPECT_EQ(AlphaAt(l, 34, 29), 255);
  EXPECT_EQ(AlphaAt(l, 39, 26), 255);
}

TEST_F(Frames, TheMaskTurnsWithTheFrame) {
  // Stored (x, y) goes to (29 - y, x).
  TBitmapLayer* l = FrameOn(60, 80, "masked.png");
  ASSERT_NE(l, nullptr);
  ASSERT_EQ(l->Bitmap().Width(), 30);
  EXPECT_EQ(AlphaAt(l, 20, 12), 127);  // stored (12, 9)
  EXPECT_EQ(AlphaAt(l, 20, 13), 0);    // stored (13, 9)
  EXPECT_EQ(AlphaAt(l, 15, 21), 0);    // stored (21, 14)
  EXPECT_EQ(AlphaAt(l, 20, 22), 255);  // stored (22, 9)
  EXPECT_EQ(AlphaAt(l, 21, 13), 255);  // stored (13, 8)
}

TEST_F(Frames, AnEmptyMaskNameMeansTheCentreColour) {
  TBitmapLayer* l = FrameOn(80, 60, "plain.bmp");
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(AlphaAt(l, 20, 15), 0);
  EXPECT_EQ(AlphaAt(l, 5, 5), 255);
}

TEST_F(Frames, ABadOffsetOrAMissingMaskIsReportedBeforeTheMarginOrTheFrame) {
  const struct {
    const char* frame;
    const char* named;  // the file the message names
  } cases[] = {{"bad.png", "Original/bad.INI"}, {"nomask.png", "Original/Mask/missing.png"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame);
    const TBitmap32 before = Pattern(80, 60, 3);
    SetBackground(before);
    // With and without the white margin: neither the margin nor the frame
    // comes. (After the message the tab is back at its first mode.)
    for (int margin : {0, 5}) {
      PickFrame(c.frame);
      form->Dal->SetPosition(margin);
      lvxtest::MessageCatcher messages;
      form->Button20->click();
      ASSERT_EQ(messages.Count(), 1);
      EXPECT_EQ(messages.LastText(), "Datový soubor programu chybí nebo je poškozený: " + Folder().File(c.named));
      EXPECT_EQ(PictureLayers(), 0);
      EXPECT_TRUE(SameBitmap(form->Background(), before));
      EXPECT_EQ(form->UndoRecord.Kind, "none");
    }
  }
}

TEST_F(Frames, TheWhiteMarginIsTakenFromTheWidth) {
  const TBitmap32 picture = Pattern(1000, 500, 1);
  SetBackground(picture);
  form->Dal->SetPosition(2);
  Lites->AddBorder();
  ASSERT_EQ(form->Background().Width(), 1040);
  ASSERT_EQ(form->Background().Height(), 540);
  EXPECT_EQ(form->Background().Pixel(0, 0), clWhite32);
  EXPECT_EQ(form->Background().Pixel(19, 270), clWhite32);
  EXPECT_EQ(form->Background().Pixel(20, 20), picture.Pixel(0, 0));
  EXPECT_EQ(form->Background().Pixel(1019, 519), picture.Pixel(999, 499));
  // The frame then covers the enlarged picture.
  SetBackground(picture);
  PickFrame("key.png");
  form->AddOriginalFrame();
  ASSERT_NE(form->SelectedBitmapLayer(), nullptr);
  EXPECT_EQ(form->SelectedBitmapLayer()->Location(), FloatRect(0, 0, 1040, 540));
}

// ---- Edge masks -------------------------------------------------------------------------------

TEST_F(Frames, TheEdgeMaskMakesThePictureALayerWithTheMasksAlpha) {
  const TBitmap32 picture = Pattern(16, 8, 6);
  SetBackground(picture);
  ChooseMode(3);
  form->ApplyEdgeMask();
  TBitmapLayer* l = form->SelectedBitmapLayer();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->Location(), FloatRect(0, 0, 16, 8));
  for (int x : {0, 5}) EXPECT_EQ(AlphaComponent(l->Bitmap().Pixel(x, 3)), 0) << x;
  for (int x : {10, 15}) EXPECT_EQ(AlphaComponent(l->Bitmap().Pixel(x, 3)), 255) << x;
  EXPECT_EQ(l->Bitmap().Pixel(12, 3), SetAlpha(picture.Pixel(12, 3), 255));
  EXPECT_EQ(form->Background().Pixel(0, 0), 0x00FFFFFFu);
}

TEST_F(Frames, WithTheShadowTheEdgeMasksLayerGrows) {
  SetBackground(Plain(300, 200, kPicture));
  ChooseMode(3);
  form->ShadOn->setChecked(true);
  form->SDAL->SetPosition(8);
  form->ApplyEdgeMask();
  ASSERT_NE(form->SelectedBitmapLayer(), nullptr);
  EXPECT_EQ(form->SelectedBitmapLayer()->Bitmap().Width(), 316);
  EXPECT_EQ(form->SelectedBitmapLayer()->Bitmap().Height(), 216);
}

// ---- The light and children's frame windows -----------------------------------------------

TEST_F(Frames, TheLightFrameWindowFramesAndCancels) {
  const TBitmap32 before = Pattern(80, 60, 8);
  SetBackground(before);
  const TBitmap32 layerPicture = Pattern(10, 10, 2, 0x40);
  AddLayer(layerPicture, FloatRect(0, 0, 10, 10));
  form->Dal->SetPosition(0);
  TBitmapLayer* framed = nullptr;
  QString historyKind;
  modalAnswer = [&](vcl::TForm& f) {
    auto& d = static_cast<TLites&>(f);
    EXPECT_EQ(d.FView->View->ImageCount(), 1);
    EXPECT_EQ(d.FView->View->SelectedImage(), -1);  // nothing chosen yet: nothing happens
    d.Button3->click();
    EXPECT_EQ(form->Layers().Count(), 1);
    d.FView->View->SetSelectedImage(0);
    d.Button3->click();
    framed = form->SelectedBitmapLayer();
    historyKind = form->UndoRecord.Kind;
    EXPECT_EQ(form->Layers().Count(), 2);  // the old layer went, the frame came
    if (framed) EXPECT_EQ(AlphaComponent(framed->Bitmap().Pixel(20, 15)), 0);
    d.Button2->click();
    return vcl::mrNone;
  };
  Lites->ShowModal();
  EXPECT_NE(framed, nullptr);
  EXPECT_EQ(historyKind, "effect");  // the centre colour goes through the transparent-colour step
  EXPECT_TRUE(SameBitmap(form->Background(), before));
  // The bottom layer as it was when the window opened comes back over the whole picture.
  ASSERT_NE(form->SelectedBitmapLayer(), nullptr);
  EXPECT_TRUE(SameBitmap(form->SelectedBitmapLayer()->Bitmap(), layerPicture));
  EXPECT_EQ(form->SelectedBitmapLayer()->Location(), FloatRect(0, 0, 80, 60));
}

TEST_F(Frames, ChildrensFramesWithAnEmptyGalleryChangeNothing) {
  const TBitmap32 before = Pattern(80, 60, 8);
  SetBackground(before);
  Clasa->LiteFrame();
  EXPECT_TRUE(SameBitmap(form->Background(), before));
  EXPECT_EQ(form->Layers().Count(), 0);
}

// ---- The program's own frames ---------------------------------------------------------------

class GeneratedFrames : public Frames {
 protected:
  void DataFiles(lvxtest::TempProgramFolder& folder) override { Generate(folder, {"original frames"}); }
};

TEST_F(GeneratedFrames, EveryFrameHasAWindowInTheMiddleAndFrameAtTheEdges) {
  ChooseMode(2);
  ASSERT_EQ(form->OFrame->ImageCount(), 12);
  for (int i = 0; i < form->OFrame->ImageCount(); ++i) {
    for (auto [w, h] : {std::pair{400, 300}, {300, 400}}) {
      SCOPED_TRACE(form->OFS.Items[i].toStdString() + (w > h ? " landscape" : " portrait"));
      SetBackground(Plain(w, h, kPicture));
      form->Dal->SetPosition(0);
      form->OFrame->SetSelectedImage(i);
      ASSERT_NO_THROW(form->AddOriginalFrame());
      TBitmapLayer* l = form->SelectedBitmapLayer();
      ASSERT_NE(l, nullptr);
      const TBitmap32& b = l->Bitmap();
      // Drawn for the picture's orientation (turned when needed).
      EXPECT_EQ(b.Width() >= b.Height(), w > h);
      EXPECT_EQ(AlphaComponent(b.Pixel(b.Width() / 2, b.Height() / 2)), 0);
      EXPECT_EQ(AlphaComponent(b.Pixel(b.Width() / 2, b.Height() * 2 / 5)), 0);
      for (auto [x, y] : {std::pair{2, b.Height() / 2}, {b.Width() / 2, 2}, {b.Width() - 3, b.Height() / 2}})
        EXPECT_EQ(AlphaComponent(b.Pixel(x, y)), 255) << x << "," << y;
      // Most of the frame's middle is window: at least a third of the picture shows.
      int64_t open = 0;
      for (int64_t k = 0; k < b.PixelCount(); ++k) open += AlphaComponent(b.Bits()[k]) == 0;
      EXPECT_GT(open * 3, b.PixelCount());
      form->SetSelection(nullptr);
      form->Layers().Clear();
      form->RBLayer = nullptr;
    }
  }
}

}  // namespace
