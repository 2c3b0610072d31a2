// Every dialog that previews on the picture, closed by Esc and by its
// title-bar button after a preview: Esc, pressed on whatever control has
// the focus in the shown window (a picture view after a press in it
// included), runs "Zrušit" where the dialog has that key (the exact bytes
// come back) and does nothing elsewhere; the title-bar button either takes
// the preview back or keeps it with the step "ANO" would have recorded, so
// that Undo brings back the exact original. A box of the window's own that
// hands the activation back meanwhile does not make the preview the
// original.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "decor/windows/LayerMaskWindow.h"
#include "effects/windows/ComplexShapeWindow.h"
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
#include "tests/app/ShownProgram.h"
#include "tools/windows/KeystoneWindow.h"
#include "tools/windows/LayerCropWindow.h"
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
  bool previewsOnTheLayer = true;
  const char* zrusit = "Button2";
};

// A press and a drag in a picture view, with real mouse events (the view
// takes the focus, as it does under the user's hand).
void DragInView(g32::TImgView32* view, QPoint from, QPoint to) {
  QWidget* port = view->viewport();
  QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, from);
  QMouseEvent move(QEvent::MouseMove, QPointF(to), port->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(port, &move);
  QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, to);
  QApplication::processEvents();
}

class DialogClosing : public lvxtest::ShownProgram {
 protected:
  void PrepareFolder(lvxtest::TempProgramFolder& folder) override {
    WriteMaskA(folder);  // the mask dialog's gallery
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
  // The windows with a picture view or a list of their own that hold the
  // focus, and no preview on the layer.
  static std::vector<TDialogCase> ViewCases() {
    return {
        {"perspective, after a corner is dragged in its view", &TMainForm::N124Click,
         [] {
           const g32::TPoint c = ProGeomo->Corners[0];
           const QPoint at(c.X, c.Y);
           DragInView(ProGeomo->Dst, at, at + QPoint(30, 20));
         },
         true, TitleBar::TakesThePreviewBack, false, "Button3"},
        {"layer crop, after a press in its view", &TMainForm::N54Click,
         [] { DragInView(CropLa->Cropos, QPoint(40, 40), QPoint(90, 80)); }, true, TitleBar::TakesThePreviewBack,
         false, "Button4"},
        {"complex shape, its list focused", &TMainForm::N43Click, [] { ComboLay->ComboBox1->setFocus(); }, true,
         TitleBar::TakesThePreviewBack, false},
    };
  }
  static void OpenForReal(TMainForm& f, const TDialogCase& c, const std::function<void(vcl::TForm&)>& inside) {
    ShownProgram::OpenForReal([&] { (f.*c.open)(); }, inside);
  }
};

TEST_F(DialogClosing, EscOnTheFocusedControlRunsZrusitWhereTheDialogHasThatKeyAndNothingElsewhere) {
  std::vector<TDialogCase> cases = Cases();
  for (const TDialogCase& c : ViewCases()) cases.push_back(c);
  for (const TDialogCase& c : cases) {
    SCOPED_TRACE(c.name);
    TBitmapLayer* l = SelectedLayer();
    const TBitmap32 before = Copy(l->Bitmap());
    const TFloatRect where = l->Location();
    bool previewed = false, openAfterEsc = false, keptAfterEsc = false, inTheWindow = false;
    OpenForReal(*form, c, [&](vcl::TForm& f) {
      c.preview();
      previewed = !l->Bitmap().SamePixels(before) || l->Location() != where;
      const TBitmap32 preview = Copy(l->Bitmap());
      inTheWindow = QApplication::focusWidget() && QApplication::focusWidget()->window() == &f;
      lvxtest::PressOnFocus(Qt::Key_Escape);
      openAfterEsc = f.isVisible();
      keptAfterEsc = l->Bitmap().SamePixels(preview);
      if (openAfterEsc) {
        if (auto* cancel = f.findChild<QPushButton*>(c.zrusit)) cancel->click();
      }
    });
    EXPECT_TRUE(inTheWindow) << "the key goes to a control of the window";
    if (c.previewsOnTheLayer) ASSERT_TRUE(previewed);
    EXPECT_EQ(openAfterEsc, !c.escCancels) << "Esc closes the window only where it has the key";
    if (!c.escCancels) EXPECT_TRUE(keptAfterEsc) << "a window without the key ignores Esc";
    EXPECT_TRUE(SameBitmap(l->Bitmap(), before)) << "Zrušit (by Esc or by its button) restores the exact bytes";
    EXPECT_EQ(l->Location(), where);
  }
}

// After a preview a box of the window's own runs the activate handler
// again; the copy the window keeps is still the original, so "Zrušit"
// brings back the exact bytes.
TEST_F(DialogClosing, ABoxOfTheWindowsOwnDoesNotMakeThePreviewTheOriginal) {
  for (const TDialogCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    TBitmapLayer* l = SelectedLayer();
    const TBitmap32 before = Copy(l->Bitmap());
    const TFloatRect where = l->Location();
    bool previewed = false;
    OpenForReal(*form, c, [&](vcl::TForm& f) {
      c.preview();
      previewed = !l->Bitmap().SamePixels(before) || l->Location() != where;
      {
        const lvxtest::RealBoxes real;
        lvxtest::AnswerBoxByKey(Qt::Key_Return);
        vcl::ShowMessageAndReactivate("a message of the window's own");
      }
      if (auto* cancel = f.findChild<QPushButton*>(c.zrusit)) cancel->click();
    });
    ASSERT_TRUE(previewed);
    EXPECT_TRUE(SameBitmap(l->Bitmap(), before));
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
