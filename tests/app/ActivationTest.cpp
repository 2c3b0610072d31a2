// The dialogs that prepare themselves when they become active, opened for
// real: what the user set survives a switch to another program and back
// and the closing of the window's own drop-down list; a message box of the
// program hands the activation back; "Zrušit" then restores the exact
// picture.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "effects/windows/BrightnessContrastWindow.h"
#include "effects/windows/CatalogueWindow.h"
#include "effects/windows/ComplexShapeWindow.h"
#include "effects/windows/ColourBalanceWindow.h"
#include "effects/windows/WavesWindow.h"
#include "decor/windows/LayerMaskWindow.h"
#include "platform/imagepack/Codecs.h"
#include "platform/imagepack/ThumbBrowser.h"
#include "tests/app/ShownProgram.h"
#include "tools/windows/CanvasCropWindow.h"
#include "tools/windows/KeystoneWindow.h"

using namespace g32;
using lvxtest::SameBitmap;

namespace {

struct TActivationCase {
  const char* name;
  std::function<void(TMainForm&)> open;
  std::function<vcl::TForm*()> window;
  std::function<void()> set;       // what the user does in the open window
  std::function<bool()> kept;      // that it is still so
  std::function<QComboBox*()> dropDown;  // the window's own list, if any
  std::function<QPushButton*()> zrusit;
  bool resetByAMessage;            // the activation after a box of the windows' own sets it back
};

class Activation : public lvxtest::ShownProgram {
 protected:
  void PrepareFolder(lvxtest::TempProgramFolder& folder) override {
    QDir().mkpath(folder.File("Browser"));
    QDir().mkpath(folder.File("Frames"));
    imagepack::SaveJpeg(folder.File("Frames/mask_grad.jpg"),
                        lvxtest::MakeBitmap32(16, 16, [](int x, int) { return Color32(x * 16, x * 16, x * 16); }),
                        100);
  }
  // Opens the case's window for real (no modal hook); once it shows and is
  // active, the user sets what the case sets and `inside` goes on.
  static void OpenForReal(TMainForm& f, const TActivationCase& c, const std::function<void(vcl::TForm*)>& inside) {
    ShownProgram::OpenForReal([&] { c.open(f); }, [&](vcl::TForm& w) {
      c.set();
      inside(&w);
    });
  }
  static bool IsToneDialog(const TActivationCase& c) {
    return std::string(c.name) == "Jas / kontrast" || std::string(c.name) == "Vyvážení barev";
  }
  // The window system: the user switches to another program and back.
  static void SwitchAwayAndBack(QWidget* w) {
    QApplication::setActiveWindow(nullptr);
    QApplication::processEvents();
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
  }
  // The list drops down and closes again, and its window is active again.
  static void DropDownAndClose(QComboBox* c, QWidget* w) {
    c->showPopup();
    QApplication::processEvents();
    c->hidePopup();
    QApplication::processEvents();
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
  }

  static std::vector<TActivationCase> Cases() {
    return {
        {"Jas / kontrast", [](TMainForm& f) { f.N38Click(); }, [] { return Brid; },
         [] {
           Brid->GaugeBar1->SetPosition(60);
           Brid->GaugeBar1->OnMouseUp();
         },
         [] { return Brid->GaugeBar1->Position() == 60; }, nullptr, [] { return Brid->Button2; }, true},
        {"Vyvážení barev", [](TMainForm& f) { f.N39Click(); }, [] { return Gamma; },
         [] {
           Gamma->GaugeBar3->SetPosition(40);
           Gamma->GaugeBar3->OnMouseUp();
         },
         [] { return Gamma->GaugeBar3->Position() == 40; }, nullptr, [] { return Gamma->Button2; }, true},
        {"waves", [](TMainForm& f) { f.N86Click(); }, [] { return Waves; },
         [] {
           Waves->Nu->setCurrentIndex(2);  // "Vysoká"
           Waves->Button3->click();
         },
         [] { return Waves->Nu->currentIndex() == 2; }, [] { return Waves->Nu; }, [] { return Waves->Button2; },
         true},
        {"complex shape", [](TMainForm&) { ComboLay->ShowModal(); }, [] { return ComboLay; },
         [] {
           ComboLay->ComboBox1->setCurrentIndex(1);  // "Ovál s hladkým přechodem" and its mask
           ComboLay->ComboBox1Change();
         },
         [] { return ComboLay->ComboBox1->currentIndex() == 1 && !ComboLay->Maskos->Bitmap().Empty(); },
         [] { return ComboLay->ComboBox1; }, [] { return ComboLay->Button2; }, true},
        {"effects catalogue", [](TMainForm& f) { f.N72Click(); }, [] { return Browser; },
         [] { Browser->FView->SetSelected(4); }, [] { return Browser->FView->Selected() == 4; }, nullptr,
         [] { return Browser->Button2; }, true},
        {"perspective", [](TMainForm& f) { f.N124Click(); }, [] { return ProGeomo; },
         [] {
           const TPoint c = ProGeomo->Corners[0];
           ProGeomo->Dst->SimulateMouseDown(TMouseButton::mbLeft, ssLeft, c.X, c.Y);
           ProGeomo->Dst->SimulateMouseMove(ssLeft, c.X + 30, c.Y + 20);
           ProGeomo->Dst->SimulateMouseUp(TMouseButton::mbLeft, 0, c.X + 30, c.Y + 20);
         },
         [] { return ProGeomo->Corners[0] != ProGeomo->Corners[3] && ProGeomo->Corners[0].X > ProGeomo->Corners[3].X; },
         nullptr, [] { return ProGeomo->Button3; }, true},
    };
  }
};

TEST_F(Activation, WhatTheUserSetSurvivesASwitchOfProgramsAndTheWindowsOwnDropDown) {
  for (const TActivationCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    SetBackground(Pattern(160, 120, 3));
    form->SetSelection(nullptr);
    const TBitmap32 before = Copy(form->Background());
    bool keptAfterSwitch = false, keptAfterDropDown = false, keptAfterAFailure = false, resetByMessage = false;
    OpenForReal(*form, c, [&](vcl::TForm* w) {
      SwitchAwayAndBack(w);
      keptAfterSwitch = c.kept();
      if (c.dropDown) DropDownAndClose(c.dropDown(), w);
      keptAfterDropDown = c.kept();
      {
        const lvxtest::RealBoxes real;
        lvxtest::AnswerBoxByKey(Qt::Key_Return);
        vcl::ShowMessage("Operaci nelze dokončit.");
        keptAfterAFailure = c.kept();
        lvxtest::AnswerBoxByKey(Qt::Key_Return);
        vcl::ShowMessageAndReactivate("a message of the window's own");
        resetByMessage = !c.kept();
      }
      c.zrusit()->click();
    });
    EXPECT_TRUE(keptAfterSwitch);
    EXPECT_TRUE(keptAfterDropDown);
    EXPECT_TRUE(keptAfterAFailure) << "a box that reports a failure changes nothing in the window under it";
    EXPECT_EQ(resetByMessage, c.resetByAMessage) << "a box of the windows' own hands the activation back";
    if (!IsToneDialog(c))
      EXPECT_TRUE(SameBitmap(form->Background(), before)) << "\"Zrušit\" restores the exact picture";
  }
}

// The tone dialogs' backup is what "Zrušit" restores: a switch of programs
// in the middle must not retake it from the preview.
TEST_F(Activation, ZrusitOfAToneDialogRestoresThePictureAfterASwitchOfPrograms) {
  for (const TActivationCase& c : Cases()) {
    if (!IsToneDialog(c)) continue;
    SCOPED_TRACE(c.name);
    SetBackground(Pattern(160, 120, 3));
    const TBitmap32 before = Copy(form->Background());
    bool previewed = false;
    OpenForReal(*form, c, [&](vcl::TForm* w) {
      previewed = !form->Background().SamePixels(before);
      SwitchAwayAndBack(w);
      c.zrusit()->click();
    });
    EXPECT_TRUE(previewed);
    EXPECT_TRUE(SameBitmap(form->Background(), before));
  }
}

// Qt's file dialog over a dialog of the program, cancelled by Esc: the
// dialog is as the user set it.
TEST_F(Activation, QtsFileDialogOverADialogLeavesItAsTheUserSetIt) {
  SetBackground(Pattern(160, 120, 3));
  for (const TActivationCase& c : Cases()) {
    if (std::string(c.name) != "complex shape") continue;
    bool answered = false, kept = false;
    OpenForReal(*form, c, [&](vcl::TForm*) {
      lvxtest::WhenOpens<QFileDialog>([&](QFileDialog*) {
        answered = true;
        lvxtest::PressOnFocus(Qt::Key_Escape);
      });
      ComboLay->SpeedButton1->click();
      kept = c.kept();
      c.zrusit()->click();
    });
    EXPECT_TRUE(answered);
    EXPECT_TRUE(kept);
  }
}

// The canvas crop's tool window beside the main window: the proportion
// chosen from its list stays when the list closes and after a switch of
// programs; a click on the main window and back prepares it again.
TEST_F(Activation, TheCropToolWindowKeepsItsProportionUntilTheFocusComesBackFromTheMainWindow) {
  form->CreateNewImage(400, 300, clWhite32);
  form->N114Click();
  ASSERT_TRUE(CropCanvas->isVisible());
  QApplication::setActiveWindow(CropCanvas);
  QApplication::processEvents();
  CropCanvas->CropsP->showPopup();
  QApplication::processEvents();
  CropCanvas->CropsP->setCurrentIndex(3);  // "16 : 9"
  DropDownAndClose(CropCanvas->CropsP, CropCanvas);
  EXPECT_EQ(CropCanvas->CropsP->currentText(), "16 : 9");
  SwitchAwayAndBack(CropCanvas);
  EXPECT_EQ(CropCanvas->CropsP->currentText(), "16 : 9");
  QApplication::setActiveWindow(form);
  QApplication::processEvents();
  QApplication::setActiveWindow(CropCanvas);
  QApplication::processEvents();
  EXPECT_EQ(CropCanvas->CropsP->currentText(), "Volný");
  CropCanvas->Button2->click();
}

}  // namespace

// ---- The main window and the mask window: what the user set stays ------------------------------

namespace {

class FocusBack : public lvxtest::ShownProgram {
 protected:
  void PrepareFolder(lvxtest::TempProgramFolder& folder) override {
    // Mask A and a damaged mask.
    WriteMaskA(folder);
    folder.Write("Masks/M02.png", "not a picture");
  }
  // The user's choices on the main window: a decoration mode and, on the
  // effects panel, the manual tint with its brightness and an area.
  void Choose(int mode) {
    form->FMode->setCurrentIndex(mode);
    form->FModeChange();
    form->Precig->setChecked(true);
    form->BridBar->SetPosition(200);
    const QSignalBlocker quiet(form->Accent);
    form->Accent->setCurrentIndex(2);  // "Jen uprostřed"
  }
  ::testing::AssertionResult Kept(int mode) const {
    if (form->FMode->currentIndex() == mode && form->Accent->currentIndex() == 2 && form->BridBar->Position() == 200)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "mode " << form->FMode->currentIndex() << ", area "
                                         << form->Accent->currentIndex() << ", brightness "
                                         << form->BridBar->Position();
  }
};

// Qt's colour and file dialogs, answered by a key on their focused control
// as the user answers them: neither the main window nor a dialog of the
// program prepares itself again.
TEST_F(FocusBack, QtsOwnDialogsRunNoActivateHandler) {
  SetBackground(Pattern(60, 40, 3));
  const struct {
    const char* name;
    int mode;
    std::function<void()> open;  // what opens Qt's dialog
    Qt::Key answer;
  } cases[] = {
      {"\"Barva obrysu …\", Esc", 1, [this] { form->SpeedButton12->click(); }, Qt::Key_Escape},
      {"\"Barva obrysu …\", Enter", 1, [this] { form->SpeedButton12->click(); }, Qt::Key_Return},
      {"the tint's \"…\", Esc", 3, [this] { form->CEB->click(); }, Qt::Key_Escape},
      {"the tint's \"…\", Enter", 2, [this] { form->CEB->click(); }, Qt::Key_Return},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Choose(c.mode);
    ASSERT_TRUE(Kept(c.mode));
    bool answered = false;
    lvxtest::WhenOpens<QDialog>([&](QDialog*) {
      answered = true;
      lvxtest::PressOnFocus(c.answer);
    });
    c.open();
    ASSERT_TRUE(answered);
    EXPECT_TRUE(Kept(c.mode));
  }
  // The open command's file dialog, cancelled.
  form->Background().Delete();
  Choose(1);
  bool answered = false;
  lvxtest::WhenOpens<QFileDialog>([&](QFileDialog*) {
    answered = true;
    lvxtest::PressOnFocus(Qt::Key_Escape);
  });
  form->mnFileOpenClick();
  ASSERT_TRUE(answered);
  EXPECT_TRUE(Kept(1));
}

// A decoration that cannot be made is reported in a box; answered by a key
// on its button, the box leaves the main window as the user had it: the
// next "Náhled" makes the decoration the user chose, not a bevel.
TEST_F(FocusBack, ABoxThatReportsAFailureLeavesTheMainWindowAsItWas) {
  const struct {
    const char* name;
    int mode;
    std::function<void()> setUp;
  } cases[] = {
      {"a border too large", 1,
       [this] {
         SetBackground(Pattern(11586, 1, 3));
         form->UpDown1->SetPosition(50);
         form->UpDown4->SetPosition(50);
       }},
      {"a damaged mask", 3,
       [this] {
         SetBackground(Pattern(60, 40, 3));
         form->DAMAS->SetSelectedImage(form->FLM.Items.indexOf("M02.png"));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Choose(c.mode);
    c.setUp();
    const TBitmap32 before = Copy(form->Background());
    int boxes = 0;
    {
      const lvxtest::RealBoxes real;
      lvxtest::WhenOpens<QMessageBox>([&](QMessageBox*) {
        ++boxes;
        lvxtest::PressOnFocus(Qt::Key_Return);
      });
      form->Button20->click();  // "Náhled"
    }
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(SameBitmap(form->Background(), before));
    EXPECT_TRUE(Kept(c.mode));
  }
}

// The mask window: mask A previewed, then a damaged mask double-clicked;
// after its box "Zrušit" brings back the exact layer, and the title-bar
// button keeps mask A with a step that Undo takes back to the exact layer.
TEST_F(FocusBack, TheMaskWindowKeepsTheOriginalThroughTheBoxOfADamagedMask) {
  for (bool byTitleBar : {false, true}) {
    SCOPED_TRACE(byTitleBar ? "closed by the title bar" : "Zrušit");
    TBitmapLayer* l = SelectedLayer();
    const TBitmap32 before = Copy(l->Bitmap());
    TBitmap32 maskA;
    int boxes = 0;
    OpenForReal([this] { form->N69Click(); }, [&](vcl::TForm&) {
      Maski->View->SetSelectedImage(0);
      Maski->Button3->click();
      maskA.Assign(l->Bitmap());
      Maski->View->SetSelectedImage(1);
      {
        const lvxtest::RealBoxes real;
        lvxtest::WhenOpens<QMessageBox>([&](QMessageBox*) {
          ++boxes;
          lvxtest::PressOnFocus(Qt::Key_Return);
        });
        Maski->View->OnDblClick();
      }
      if (byTitleBar) Maski->CloseByCloseBox();
      else Maski->Button2->click();
    });
    ASSERT_FALSE(maskA.SamePixels(before)) << "mask A changed the layer";
    EXPECT_EQ(boxes, 1);
    if (!byTitleBar) {
      EXPECT_TRUE(SameBitmap(l->Bitmap(), before));
      continue;
    }
    EXPECT_TRUE(SameBitmap(l->Bitmap(), maskA));
    ASSERT_TRUE(form->N17->Enabled());
    form->N17Click();
    EXPECT_TRUE(SameBitmap(l->Bitmap(), before)) << "Undo brings back the exact layer";
  }
}

}  // namespace
