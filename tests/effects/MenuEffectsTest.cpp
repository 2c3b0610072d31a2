// The engine through the main window: the target, the handlers of the
// hidden processing menu, and the copy the engine keeps between commands.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>

#include "effects/windows/BlurWindow.h"
#include "effects/windows/SharpenWindow.h"
#include "effects/windows/WavesWindow.h"
#include "tests/effects/EffectsFixture.h"

using namespace g32;
using lvxtest::SameBitmap;

namespace {

class MenuEffects : public lvxtest::EffectsFixture {
 protected:
  void Click(const char* item) {
    vcl::TMenuItem* i = form->Item(item);
    ASSERT_NE(i, nullptr) << item;
    ASSERT_TRUE(i->OnClick) << item << " has no handler";
    i->Click();
  }
};

TEST_F(MenuEffects, TargetIsTheSelectedPictureLayerElseTheBackground) {
  SetBackground(Pattern(10, 10, 1));
  EXPECT_EQ(&form->TargetBitmap(), &form->Background());
  EXPECT_EQ(form->TargetKind(), engine::TTargetKind::Background);
  TBitmapLayer* l = AddLayer(Pattern(4, 4, 2), FloatRect(0, 0, 4, 4));
  form->SetSelection(l);
  EXPECT_EQ(&form->TargetBitmap(), &l->Bitmap());
  EXPECT_EQ(form->TargetKind(), engine::TTargetKind::Layer);
  // A frame has no pixels: the background image stays the target.
  form->SetSelection(AddFrame(SelectionFrameTag, FloatRect(1, 1, 3, 3)));
  EXPECT_EQ(&form->TargetBitmap(), &form->Background());
}

// The commands that apply at once: each records one step whose Undo gives
// the picture back byte for byte, changes the target as the engine does,
// and leaves no copy behind.
TEST_F(MenuEffects, ImmediateCommandsRecordOneStepAndEmptyTheCopy) {
  struct Case {
    const char* item;
    std::function<void(TBitmap32&)> op;
  } cases[] = {
      {"N85", [](TBitmap32& b) { engine::ApplyEffect(b, engine::TTargetKind::Layer, "mosa", {}); }},
      {"N87", [](TBitmap32& b) { engine::ApplyEffect(b, engine::TTargetKind::Layer, "emboss", {}); }},
      {"N91", [](TBitmap32& b) { engine::ApplyEffect(b, engine::TTargetKind::Layer, "ripple_7", {}); }},
      {"N92", [](TBitmap32& b) { engine::ApplyEffect(b, engine::TTargetKind::Layer, "ripple_12", {}); }},
      {"N93", [](TBitmap32& b) { engine::ApplyEffect(b, engine::TTargetKind::Layer, "ripple_24", {}); }},
      {"N81", [](TBitmap32& b) { engine::ApplyColorEffect(b, engine::TTargetKind::Layer, "color", {}); }},
      {"N82", [](TBitmap32& b) { engine::ApplyColorEffect(b, engine::TTargetKind::Layer, "mona", {}); }},
      {"N77", [](TBitmap32& b) { engine::GrayscaleTarget(b, engine::TTargetKind::Layer); }},
      {"N84", [](TBitmap32& b) { engine::ApplyEffect(b, engine::TTargetKind::Layer, "invert", {}); }},
      {"N111", [](TBitmap32& b) { engine::SepiaTarget(b, engine::TTargetKind::Layer); }},
      {"N74", [](TBitmap32& b) {
         engine::TEffectSettings s;
         s.SharpenStrength = 5;
         engine::SharpenTarget(b, engine::TTargetKind::Layer, s);
       }},
      {"N75", [](TBitmap32& b) {
         engine::TEffectSettings s;
         s.BlurValue = 2;
         s.BlurDefocus = true;
         engine::BlurTarget(b, engine::TTargetKind::Layer, s);
       }},
  };
  for (const Case& c : cases) {
    TBitmapLayer* l = SelectLayer(160, 30);
    const TBitmap32 before = Copy(l->Bitmap());
    rtl::SetRandSeedForTests(777);
    const TBitmap32 want = Expected(before, c.op);
    rtl::SetRandSeedForTests(777);
    form->UndoRecord.Kind = "none";
    Click(c.item);
    EXPECT_TRUE(SameBitmap(l->Bitmap(), want)) << c.item;
    EXPECT_FALSE(l->Bitmap().SamePixels(before)) << c.item << " changed nothing";
    EXPECT_EQ(UndoKind(), "effect") << c.item;
    EXPECT_TRUE(BackupEmpty()) << c.item;
    form->N17Click();
    EXPECT_TRUE(SameBitmap(l->Bitmap(), before)) << c.item << ": Undo";
    DropLayers();
  }
  // The quick items leave their settings in the dialogs.
  EXPECT_EQ(Effect->Value->Position(), 5);
  EXPECT_EQ(DeFoc->Value->Position(), 2);
  EXPECT_TRUE(DeFoc->Ras->isChecked());
}

TEST_F(MenuEffects, ColorizeBrightensWhetherOrNotAColourIsChosen) {
  SetBackground(lvxtest::MakeBitmap32(2, 1, [](int x, int) { return x ? Color32(100, 150, 200) : Color32(0, 0, 0); }));
  bool answer = false;
  TColorDialogState::Hook = [&](TColorDialogState& d) {
    if (answer) d.Color = 0x00FF00;  // green
    return answer;
  };
  struct ResetHook {
    ~ResetHook() { TColorDialogState::Hook = nullptr; }
  } reset;
  Click("N49");
  // Cancelled: only brightness 70 (100 + 27, 150 + 41, 200 + 54).
  EXPECT_EQ(form->Background().Pixel(1, 0), Color32(127, 191, 254));
  EXPECT_EQ(UndoKind(), "effect");
  form->N17Click();
  answer = true;
  Click("N49");
  // Green by lightness 450/765: 150, then 150 + 41.
  EXPECT_EQ(form->Background().Pixel(1, 0), Color32(0, 191, 0));
  EXPECT_EQ(form->AllColor.Color, 0x00FF00);
  EXPECT_TRUE(BackupEmpty());
}

TEST_F(MenuEffects, SepiaSetsTheColourDialogsColour) {
  SetBackground(lvxtest::MakeBitmap32(1, 1, [](int, int) { return Color32(100, 150, 200); }));
  Click("N111");
  EXPECT_EQ(form->Background().Pixel(0, 0), Color32(187, 177, 111));
  EXPECT_EQ(form->AllColor.Color, 0x77BFC8);
}

// The old photograph reads its mask before it changes anything.
TEST_F(MenuEffects, OldPhotoWithoutItsMaskSaysSoAndChangesNothing) {
  SetBackground(Pattern(8, 6, 4));
  const TBitmap32 before = Copy(form->Background());
  lvxtest::MessageCatcher messages;
  Click("N133");
  ASSERT_EQ(messages.Count(), 1);
  EXPECT_EQ(messages.LastText(), "Datový soubor programu chybí nebo je poškozený: " + Folder().File("Masks/M12.png"));
  EXPECT_EQ(messages.shown.back().title, "Lumivex");
  EXPECT_TRUE(SameBitmap(form->Background(), before));
  EXPECT_EQ(UndoKind(), "none") << "no step for a command that did nothing";
  EXPECT_TRUE(BackupEmpty());
}

TEST_F(MenuEffects, OldPhotoFadesTheSepiaPictureByTheMask) {
  // Mask 8 x 1: black on the left half, white on the right; the picture is
  // 4 x 1, so the mask is halved (nearest).
  WriteGreyPicture("Masks/M12.png", 8, 1, [](int x, int) { return x < 4 ? 0 : 255; });
  SetBackground(lvxtest::MakeBitmap32(4, 1, [](int, int) { return Color32(100, 150, 200); }));
  form->Background().StretchFilter = TStretchFilter::sfLinear;
  Click("N133");
  EXPECT_EQ(form->Background().Pixel(0, 0), clWhite32);
  EXPECT_EQ(form->Background().Pixel(1, 0), clWhite32);
  EXPECT_EQ(form->Background().Pixel(2, 0), Color32(187, 177, 111)) << "sepia where the mask is white";
  EXPECT_EQ(form->Background().Pixel(3, 0), Color32(187, 177, 111));
  EXPECT_EQ(form->Background().DrawMode, TDrawMode::dmOpaque);
  EXPECT_EQ(form->Background().StretchFilter, TStretchFilter::sfLinear) << "the view's setting stays";
  EXPECT_EQ(UndoKind(), "effect");
  EXPECT_TRUE(BackupEmpty());
}

// A command that fails after the engine made its copy leaves no copy
// behind: a later "Zrušit" on another bitmap must not paste it there.
TEST_F(MenuEffects, FailedSharpenLeavesNoStaleCopyForTheNextDialog) {
  SetBackground(Pattern(30, 20, 5));
  const TBitmap32 background = Copy(form->Background());
  TBitmapLayer* small = AddLayer(LayerPicture(2, 2), FloatRect(0, 0, 2, 2));
  form->SetSelection(small);
  const TBitmap32 smallBefore = Copy(small->Bitmap());
  {
    lvxtest::MessageCatcher messages;
    Click("N74");  // "Bitmap must be at least 3x3"
    EXPECT_EQ(messages.Count(), 1) << "the failure is reported";
  }
  EXPECT_TRUE(SameBitmap(small->Bitmap(), smallBefore));
  EXPECT_EQ(UndoKind(), "none") << "the failed command takes back the step it recorded";
  EXPECT_FALSE(form->N18->Enabled()) << "and leaves nothing to redo";
  EXPECT_TRUE(BackupEmpty());

  form->SetSelection(nullptr);
  modalAnswer = [](vcl::TForm&) { return vcl::mrCancel; };
  Click("N86");  // waves, cancelled without a preview
  EXPECT_TRUE(SameBitmap(form->Background(), background));

  modalAnswer = [](vcl::TForm&) { return vcl::mrOk; };
  Click("N86");
  EXPECT_EQ(form->Background().Width(), 30);
  EXPECT_TRUE(SameBitmap(form->Background(),
                         Expected(background, [](TBitmap32& b) {
                           engine::ApplyEffect(b, engine::TTargetKind::Background, "wave", engine::TEffectSettings{});
                         })));
  form->N17Click();
  EXPECT_TRUE(SameBitmap(form->Background(), background));
}

// The same with a copy that another window left behind: the opener starts
// from an empty copy.
TEST_F(MenuEffects, CopyLeftByAnotherWindowIsNotPutBack) {
  SetBackground(Pattern(12, 9, 6));
  const TBitmap32 background = Copy(form->Background());
  form->PreviewBackup->Assign(LayerPicture(3, 3));
  modalAnswer = [](vcl::TForm&) { return vcl::mrCancel; };
  Click("N51");
  EXPECT_TRUE(SameBitmap(form->Background(), background));
  EXPECT_TRUE(BackupEmpty());
}

TEST_F(MenuEffects, FailedPreviewInsideADialogStillEndsWithAnEmptyCopy) {
  TBitmapLayer* small = SelectLayer(2, 3);
  const TBitmap32 before = Copy(small->Bitmap());
  modalAnswer = [](vcl::TForm& f) {
    static_cast<TEffect&>(f).Button3->click();  // the preview fails, the dialog stays
    return vcl::mrOk;
  };
  lvxtest::MessageCatcher messages;
  Click("N78");
  EXPECT_EQ(messages.Count(), 2) << "the preview's failure and then the one of \"ANO\"";
  EXPECT_EQ(UndoKind(), "none");
  EXPECT_EQ(modalCount, 1);
  EXPECT_TRUE(SameBitmap(small->Bitmap(), before));
  EXPECT_TRUE(BackupEmpty());
}

}  // namespace
