// The dialogs that prepare themselves when they become active, opened for
// real: what the user set survives a switch to another program and back
// and the closing of the window's own drop-down list; a message box of the
// program hands the activation back; "Zrušit" then restores the exact
// picture.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTimer>

#include "effects/windows/BrightnessContrastWindow.h"
#include "effects/windows/CatalogueWindow.h"
#include "effects/windows/ComplexShapeWindow.h"
#include "effects/windows/ColourBalanceWindow.h"
#include "effects/windows/WavesWindow.h"
#include "platform/imagepack/Codecs.h"
#include "platform/imagepack/ThumbBrowser.h"
#include "tests/document/DocumentFixture.h"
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
  bool resetByAMessage;            // the activation after a message box sets it back
};

class Activation : public lvxtest::DocumentFixture {
 protected:
  void PrepareFolder(lvxtest::TempProgramFolder& folder) override {
    QDir().mkpath(folder.File("Browser"));
    QDir().mkpath(folder.File("Frames"));
    imagepack::SaveJpeg(folder.File("Frames/mask_grad.jpg"),
                        lvxtest::MakeBitmap32(16, 16, [](int x, int) { return Color32(x * 16, x * 16, x * 16); }),
                        100);
  }
  void SetUp() override {
    DocumentFixture::SetUp();
    form->resize(900, 700);
    form->show();
    QApplication::setActiveWindow(form);
    QApplication::processEvents();
  }
  void TearDown() override {
    form->hide();
    QApplication::setActiveWindow(nullptr);
    DocumentFixture::TearDown();
  }
  // Runs `inside` once the window shows (an opener may pump messages
  // before its modal run starts).
  static void WhenShown(const std::function<vcl::TForm*()>& window, std::function<void()> inside) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, window, inside] {
      if (!window()->isVisible()) return;
      timer->stop();
      timer->deleteLater();
      inside();
    });
    timer->start();
  }
  // Opens the case's window for real (no modal hook); once it shows and is
  // active, the user sets what the case sets and `inside` goes on.
  static void OpenForReal(TMainForm& f, const TActivationCase& c, const std::function<void(vcl::TForm*)>& inside) {
    const vcl::ModalHook hook = vcl::GetModalHook();
    vcl::SetModalHook(nullptr);
    WhenShown(c.window, [&] {
      vcl::TForm* w = c.window();
      QApplication::setActiveWindow(w);
      QApplication::processEvents();
      c.set();
      inside(w);
    });
    c.open(f);
    vcl::SetModalHook(hook);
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
    bool keptAfterSwitch = false, keptAfterDropDown = false, resetByMessage = false;
    OpenForReal(*form, c, [&](vcl::TForm* w) {
      SwitchAwayAndBack(w);
      keptAfterSwitch = c.kept();
      if (c.dropDown) DropDownAndClose(c.dropDown(), w);
      keptAfterDropDown = c.kept();
      {
        lvxtest::MessageCatcher messages;
        vcl::ShowMessage("a message of the program");
      }
      resetByMessage = !c.kept();
      c.zrusit()->click();
    });
    EXPECT_TRUE(keptAfterSwitch);
    EXPECT_TRUE(keptAfterDropDown);
    EXPECT_EQ(resetByMessage, c.resetByAMessage) << "a message box hands the activation back";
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
