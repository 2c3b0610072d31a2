// Every dialog that previews on the picture, closed by Esc and by its
// title-bar button after a preview: Esc runs "Zrušit" where the dialog has
// that key (the exact bytes come back) and does nothing elsewhere; the
// title-bar button either takes the preview back or keeps it with the step
// "ANO" would have recorded, so that Undo brings back the exact original.
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "decor/windows/LayerMaskWindow.h"
#include "decor/windows/DropShadowWindow.h"
#include "decor/windows/ReliefOutlineWindow.h"
#include "decor/windows/OrnamentBorderWindow.h"
#include "effects/windows/BrightnessContrastWindow.h"
#include "effects/windows/BlurWindow.h"
#include "effects/windows/SharpenWindow.h"
#include "effects/windows/ColourBalanceWindow.h"
#include "effects/windows/PosterizeWindow.h"
#include "effects/windows/SprayWindow.h"
#include "effects/windows/WavesWindow.h"
#include "platform/imagepack/Codecs.h"
#include "tests/document/DocumentFixture.h"
#include "tools/windows/LayerRotationWindow.h"

using namespace g32;
using lvxtest::SameBitmap;

namespace {

enum class TitleBar { TakesThePreviewBack, KeepsItWithAStep };

struct TDialogCase {
  const char* name;
  void (TMainForm::*open)();
  std::function<void()> preview;  // inside the open dialog
  bool escCancels;
  TitleBar titleBar;
};

class DialogClosing : public lvxtest::DocumentFixture {
 protected:
  void PrepareFolder(lvxtest::TempProgramFolder& folder) override {
    // One mask for the mask dialog's gallery: white left half, black right.
    QDir().mkpath(folder.File("Masks"));
    imagepack::SavePng(folder.File("Masks/M01.png"), lvxtest::MakeBitmap32(8, 8, [](int x, int) {
                         return x < 4 ? clWhite32 : clBlack32;
                       }));
  }
  TBitmapLayer* SelectedLayer() {
    SetBackground(Pattern(200, 150, 9));
    form->SetSelection(nullptr);
    form->Layers().Clear();
    form->RBLayer = nullptr;
    TBitmapLayer* l = AddLayer(Pattern(120, 90, 5), FloatRect(10, 12, 130, 102));
    form->SetSelection(l);
    return l;
  }

  static std::vector<TDialogCase> Cases() {
    return {
        {"Jas / kontrast", &TMainForm::N38Click,
         [] {
           Brid->GaugeBar1->SetPosition(60);
           Brid->GaugeBar1->OnMouseUp();
         },
         true, TitleBar::TakesThePreviewBack},
        {"Vyvážení barev", &TMainForm::N39Click,
         [] {
           Gamma->GaugeBar3->SetPosition(40);
           Gamma->GaugeBar3->OnMouseUp();
         },
         true, TitleBar::TakesThePreviewBack},
        {"sharpen", &TMainForm::N78Click, [] { Effect->Button3->click(); }, true, TitleBar::TakesThePreviewBack},
        {"blur", &TMainForm::N76Click, [] { DeFoc->Button3->click(); }, true, TitleBar::TakesThePreviewBack},
        {"spray", &TMainForm::N50Click, [] { SprayWin->Button3->click(); }, true, TitleBar::TakesThePreviewBack},
        {"posterize", &TMainForm::N51Click, [] { Posta->Button3->click(); }, true, TitleBar::TakesThePreviewBack},
        {"waves", &TMainForm::N86Click, [] { Waves->Button3->click(); }, true, TitleBar::TakesThePreviewBack},
        {"ornament border", &TMainForm::N107Click,
         [] {
           Sbor->Wd->setValue(6);
           Sbor->Button3->click();
         },
         true, TitleBar::KeepsItWithAStep},
        {"relief outline", &TMainForm::N7Click, [] { Raiser->ButtonYES->click(); }, true,
         TitleBar::KeepsItWithAStep},
        {"mask", &TMainForm::N69Click,
         [] {
           Maski->View->SetSelectedImage(0);
           Maski->Button3->click();
         },
         true, TitleBar::KeepsItWithAStep},
        {"shadow", &TMainForm::N135Click, [] { NadSha->Button3->click(); }, false, TitleBar::KeepsItWithAStep},
        {"rotation", &TMainForm::N13Click,
         [] {
           Povor->Edit1->setText("45");
           Povor->Button3->click();
         },
         false, TitleBar::KeepsItWithAStep},
    };
  }
};

TEST_F(DialogClosing, EscRunsZrusitWhereTheDialogHasThatKeyAndNothingElsewhere) {
  for (const TDialogCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    TBitmapLayer* l = SelectedLayer();
    const TBitmap32 before = Copy(l->Bitmap());
    const TFloatRect where = l->Location();
    bool previewed = false, openAfterEsc = false, keptAfterEsc = false;
    modalAnswer = [&](vcl::TForm& f) {
      c.preview();
      previewed = !l->Bitmap().SamePixels(before) || l->Location() != where;
      const TBitmap32 preview = Copy(l->Bitmap());
      QTest::keyClick(&f, Qt::Key_Escape);
      openAfterEsc = f.ModalResult() == vcl::mrNone;
      keptAfterEsc = l->Bitmap().SamePixels(preview);
      if (openAfterEsc) {
        if (auto* cancel = f.findChild<QPushButton*>("Button2")) cancel->click();
      }
      return vcl::mrCancel;
    };
    (form->*c.open)();
    ASSERT_TRUE(previewed);
    EXPECT_EQ(openAfterEsc, !c.escCancels) << "Esc closes the window only where it has the key";
    if (!c.escCancels) EXPECT_TRUE(keptAfterEsc) << "a window without the key ignores Esc";
    EXPECT_TRUE(SameBitmap(l->Bitmap(), before)) << "Zrušit (by Esc or by its button) restores the exact bytes";
    EXPECT_EQ(l->Location(), where);
  }
}

TEST_F(DialogClosing, TheTitleBarButtonTakesThePreviewBackOrKeepsItWithTheStepOfAno) {
  for (const TDialogCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    TBitmapLayer* l = SelectedLayer();
    const TBitmap32 before = Copy(l->Bitmap());
    const TFloatRect where = l->Location();
    TBitmap32 preview;
    TFloatRect previewWhere;
    modalAnswer = [&](vcl::TForm& f) {
      c.preview();
      preview.Assign(l->Bitmap());
      previewWhere = l->Location();
      f.CloseByCloseBox();
      return vcl::mrNone;
    };
    (form->*c.open)();
    ASSERT_FALSE(preview.SamePixels(before) && previewWhere == where) << "the preview changed the layer";
    if (c.titleBar == TitleBar::TakesThePreviewBack) {
      EXPECT_TRUE(SameBitmap(l->Bitmap(), before));
      EXPECT_EQ(l->Location(), where);
      continue;
    }
    EXPECT_TRUE(SameBitmap(l->Bitmap(), preview)) << "the preview stays";
    EXPECT_EQ(l->Location(), previewWhere);
    ASSERT_TRUE(form->N17->Enabled()) << "with a step to undo";
    form->N17Click();
    EXPECT_TRUE(SameBitmap(l->Bitmap(), before)) << "Undo brings back the exact original";
    EXPECT_EQ(l->Location(), where);
    form->N18Click();
    EXPECT_TRUE(SameBitmap(l->Bitmap(), preview)) << "and Redo the preview";
  }
}

}  // namespace
