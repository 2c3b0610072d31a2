// "Jas / kontrast" and "Vyvážení barev": the opener's step and layer
// opacity, previews rebuilt on every slider release, "Reset", the two
// balance methods, and every way out.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include "effects/windows/BrightnessContrastWindow.h"
#include "effects/windows/ColourBalanceWindow.h"
#include "tests/effects/EffectsFixture.h"

using namespace g32;
using lvxtest::SameBitmap;

namespace {

// Expected pictures are built by running the engine's own adjustments on a copy of the starting
// picture, so these tests check which calls a dialog makes, in what order and from which source,
// not the pixel formulas. A test drives a dialog in one of two ways: a modalAnswer lambda that
// works the form and returns a modal result, or OpenForReal when real events or a real close
// matter.
class ToneDialogs : public lvxtest::EffectsFixture {
 protected:
  // What "Jas / kontrast" must show after a release of the slider that runs first.
  static TBitmap32 Brightened(const TBitmap32& from, int jas, int kontrast, bool brightnessFirst) {
    // The two adjustments do not commute, so the order is part of the expected result. The slider
    // just released goes first and the other follows: releasing GaugeBar1 means brightnessFirst,
    // releasing GaugeBar2 means contrast first.
    return Expected(from, [&](TBitmap32& b) {
      if (brightnessFirst) {
        engine::AdjustBrightness(b, jas);
        engine::AdjustContrast(b, kontrast);
      } else {
        engine::AdjustContrast(b, kontrast);
        engine::AdjustBrightness(b, jas);
      }
    });
  }
  // The additive flag matches the dialog's Speed button and false matches Qval. All three amounts
  // go into a single call on the original picture, so a preview that stacked one release on
  // another would not compare equal.
  static TBitmap32 Balanced(const TBitmap32& from, int r, int g, int b, bool additive) {
    return Expected(from, [&](TBitmap32& t) {
      if (additive)
        engine::BalanceColorsAdditive(t, r, g, b);
      else
        engine::BalanceColorsScaled(t, r, g, b);
    });
  }
  // Runs the opener with the modal hook off, so the dialog really opens;
  // `inside` runs once it is showing.
  void OpenForReal(const std::function<void()>& open, const std::function<void()>& inside) {
    // The hook is global state, so it is saved here and put back after the opener returns; later
    // dialogs depend on it.
    const vcl::ModalHook hook = vcl::GetModalHook();
    vcl::SetModalHook(nullptr);
    // The timer has to be queued before open(), which does not return until the dialog closes.
    // With a zero delay it fires once the dialog's event loop runs. Capturing by reference works
    // because this function is still on the stack then. The inside callback must close the dialog,
    // or open() would never return.
    QTimer::singleShot(0, [&] { inside(); });
    open();
    vcl::SetModalHook(hook);
  }
};

TEST_F(ToneDialogs, BrightnessContrastOrderFollowsTheSliderReleased) {
  TBitmapLayer* l = SelectLayer();
  const TBitmap32 before = Copy(l->Bitmap());
  TBitmap32 afterContrast, afterJas;
  modalAnswer = [&](vcl::TForm&) {
    Brid->GaugeBar1->SetPosition(-30);
    Brid->GaugeBar2->SetPosition(50);
    // The release handler is called directly, with both sliders already in place. Contrast is
    // released first here, then brightness with unchanged positions, so the two copies differ only
    // by the order of the adjustments.
    Brid->GaugeBar2->OnMouseUp();
    afterContrast = Copy(l->Bitmap());
    Brid->GaugeBar1->OnMouseUp();
    afterJas = Copy(l->Bitmap());
    Brid->Button1->click();
    // The button click has already decided the outcome, so the lambda adds no result of its own.
    return vcl::mrNone;
  };
  form->N38Click();
  EXPECT_TRUE(SameBitmap(afterContrast, Brightened(before, -30, 50, false)));
  EXPECT_TRUE(SameBitmap(afterJas, Brightened(before, -30, 50, true)));
  EXPECT_FALSE(afterJas.SamePixels(afterContrast)) << "the two orders differ on this picture";
  EXPECT_TRUE(SameBitmap(l->Bitmap(), afterJas)) << "\"ANO\" keeps the result";
  EXPECT_EQ(UndoKind(), "none") << "\"ANO\" leaves no step to undo";
  EXPECT_FALSE(form->N17->Enabled());
}

// A click on the groove, a drag, the wheel and the keys all end in a
// release, and each rebuilds the picture from the sliders' positions.
TEST_F(ToneDialogs, EveryWayOfMovingASliderUpdatesThePicture) {
  TBitmapLayer* l = SelectLayer();
  const TBitmap32 before = Copy(l->Bitmap());
  // Failures are collected while the dialog is open and reported after it has closed, each with
  // the name of the gesture that caused it.
  std::vector<std::string> failures;
  OpenForReal([&] { form->N38Click(); },
              [&] {
                TGaugeBar* jas = Brid->GaugeBar1;
                // The position must change first, since a slider that ignored the gesture would
                // still match the picture from the previous step. The comparison always starts
                // from the original picture, so adjustments piled up over several gestures would
                // show. Contrast stays 0 throughout.
                auto check = [&](const char* how, int was) {
                  if (jas->Position() == was) failures.push_back(std::string(how) + ": the slider did not move");
                  if (!l->Bitmap().SamePixels(Brightened(before, jas->Position(), 0, true)))
                    failures.push_back(std::string(how) + ": the picture does not match the slider");
                };
                const int w = jas->width(), y = jas->height() / 2;
                int was = jas->Position();
                QTest::mouseClick(jas, Qt::LeftButton, {}, QPoint(w - 8, y));  // on the groove
                check("groove click", was);
                was = jas->Position();
                QTest::keyClick(jas, Qt::Key_Left);
                check("key", was);
                was = jas->Position();
                const QPointF at(w / 2.0, y);
                // An angle delta of -120 is one standard wheel notch towards the user; the pixel
                // delta is left empty.
                QWheelEvent wheel(at, jas->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                                  Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(jas, &wheel);
                check("wheel", was);
                was = jas->Position();
                QTest::mouseClick(jas, Qt::LeftButton, {}, QPoint(8, y));
                check("second groove click", was);
                // The groove click left the handle under x = 8: pressed
                // there, dragged to the middle and let go.
                was = jas->Position();
                // Qt mouse events carry both the button that caused the event and the buttons held
                // after it. A press therefore has left in both, a move has no causing button but
                // left held, and a release has left as cause and nothing held.
                const auto send = [&](QEvent::Type type, QPointF p, Qt::MouseButton b, Qt::MouseButtons held) {
                  QMouseEvent e(type, p, jas->mapToGlobal(p), b, held, Qt::NoModifier);
                  QApplication::sendEvent(jas, &e);
                };
                send(QEvent::MouseButtonPress, QPointF(8, y), Qt::LeftButton, Qt::LeftButton);
                // The drag goes in steps of 4 pixels, x = 12, 16 and so on up to the middle, so
                // the slider sees a run of moves and not a single jump.
                for (int x = 12; x <= w / 2; x += 4) send(QEvent::MouseMove, QPointF(x, y), Qt::NoButton, Qt::LeftButton);
                send(QEvent::MouseButtonRelease, QPointF(w / 2, y), Qt::LeftButton, Qt::NoButton);
                check("drag", was);
                // Cancelling ends the modal loop and lets the opener return; the last check below
                // then expects the original picture despite all the previews.
                Brid->Button2->click();
              });
  for (const std::string& f : failures) ADD_FAILURE() << f;
  EXPECT_TRUE(SameBitmap(l->Bitmap(), before));
}

TEST_F(ToneDialogs, CancelGivesBackTheExactBytesAndKeepsTheStep) {
  TBitmapLayer* l = SelectLayer();
  const TBitmap32 before = Copy(l->Bitmap());
  modalAnswer = [&](vcl::TForm&) {
    Brid->GaugeBar1->SetPosition(120);
    Brid->GaugeBar1->OnMouseUp();
    Brid->GaugeBar2->SetPosition(-80);
    Brid->GaugeBar2->OnMouseUp();
    Brid->Button2->click();
    return vcl::mrNone;
  };
  form->N38Click();
  EXPECT_TRUE(SameBitmap(l->Bitmap(), before)) << "alpha and the colours under alpha 0 included";
  EXPECT_TRUE(Brid->BrightnessBackup.Empty()) << "freed on close";
  ASSERT_EQ(UndoKind(), "effect") << "the opener's step stays";
  // The step left behind was taken before any preview, so undoing it after a cancel must give the
  // same picture again.
  form->N17Click();
  EXPECT_TRUE(SameBitmap(l->Bitmap(), before));
}

TEST_F(ToneDialogs, ResetPutsThePictureAndTheSlidersBack) {
  SetBackground(Pattern(20, 10, 9));
  const TBitmap32 before = Copy(form->Background());
  bool resetOk = false;
  modalAnswer = [&](vcl::TForm&) {
    Brid->GaugeBar2->SetPosition(150);
    Brid->GaugeBar2->OnMouseUp();
    Brid->Button3->click();
    // This is sampled while the dialog is still open, to show that the button itself restores the
    // picture. Returning mrOk afterwards shows that confirming keeps the restored picture and does
    // not bring the contrast of 150 back.
    resetOk = form->Background().SamePixels(before) && Brid->GaugeBar1->Position() == 0 &&
              Brid->GaugeBar2->Position() == 0;
    return vcl::mrOk;
  };
  form->N38Click();
  EXPECT_TRUE(resetOk);
  EXPECT_TRUE(SameBitmap(form->Background(), before));
}

// Esc and the title-bar button on the real window: the close handler puts
// the picture back.
TEST_F(ToneDialogs, EscAndTitleBarCloseRestoreOnTheRealWindow) {
  for (int way = 0; way < 2; ++way) {
    TBitmapLayer* l = SelectLayer();
    const TBitmap32 before = Copy(l->Bitmap());
    bool previewed = false;
    OpenForReal([&] { form->N38Click(); },
                [&] {
                  Brid->GaugeBar1->SetPosition(90);
                  Brid->GaugeBar1->OnMouseUp();
                  // Without proof that the preview changed the layer, the restore check below
                  // would also pass for a dialog that did nothing.
                  previewed = !l->Bitmap().SamePixels(before);
                  if (way == 0)
                    QTest::keyClick(Brid, Qt::Key_Escape);
                  else
                    Brid->close();
                });
    EXPECT_TRUE(previewed) << way;
    EXPECT_TRUE(SameBitmap(l->Bitmap(), before)) << (way == 0 ? "Esc" : "title bar");
    OpenForReal([&] { form->N39Click(); },
                [&] {
                  Gamma->GaugeBar3->SetPosition(40);
                  Gamma->GaugeBar3->OnMouseUp();
                  if (way == 0)
                    QTest::keyClick(Gamma, Qt::Key_Escape);
                  else
                    Gamma->close();
                });
    EXPECT_TRUE(SameBitmap(l->Bitmap(), before)) << (way == 0 ? "Esc" : "title bar") << " (balance)";
    // The second pass selects a new layer, so the first one is removed to start from the same
    // state.
    DropLayers();
  }
}

TEST_F(ToneDialogs, LayerIsShownOpaqueWhileADialogIsOpen) {
  // 128 shows that the opacity is raised and then put back; 255 covers a layer that is already
  // opaque.
  for (int opacity : {128, 255}) {
    TBitmapLayer* l = SelectLayer();
    form->LayerOpacity->SetPosition(opacity);
    ASSERT_EQ(l->Bitmap().MasterAlpha, opacity);
    using Opener = void (*)(TMainForm&);
    // Lambdas without captures convert to plain function pointers, which lets both openers share
    // one array and one set of checks.
    const Opener openers[] = {[](TMainForm& f) { f.N38Click(); }, [](TMainForm& f) { f.N39Click(); }};
    for (Opener open : openers) {
      // The value -1 is no possible opacity, so the check for 255 fails if the dialog is never
      // answered.
      int inside = -1;
      modalAnswer = [&](vcl::TForm&) {
        inside = l->Bitmap().MasterAlpha;
        return vcl::mrCancel;
      };
      open(*form);
      EXPECT_EQ(inside, 255) << opacity;
      EXPECT_EQ(l->Bitmap().MasterAlpha, opacity);
      EXPECT_EQ(form->LayerOpacity->Position(), opacity);
    }
    DropLayers();
  }
}

// ---- Colour balance -----------------------------------------------------------------

TEST_F(ToneDialogs, BalanceAfterResetAppliesOnlyTheSliderMoved) {
  TBitmapLayer* l = SelectLayer();
  const TBitmap32 before = Copy(l->Bitmap());
  TBitmap32 all, blueOnly;
  modalAnswer = [&](vcl::TForm&) {
    Gamma->GaugeBar1->SetPosition(30);
    Gamma->GaugeBar1->OnMouseUp();
    Gamma->GaugeBar2->SetPosition(-20);
    Gamma->GaugeBar2->OnMouseUp();
    Gamma->GaugeBar3->SetPosition(10);
    Gamma->GaugeBar3->OnMouseUp();
    all = Copy(l->Bitmap());
    // Reset must clear red 30 and green -20 as well as blue. If either survived, the release at
    // -45 would give a different picture from the expected (0, 0, -45).
    Gamma->Button3->click();
    Gamma->GaugeBar3->SetPosition(-45);
    Gamma->GaugeBar3->OnMouseUp();
    blueOnly = Copy(l->Bitmap());
    return vcl::mrCancel;
  };
  form->N39Click();
  EXPECT_TRUE(SameBitmap(all, Balanced(before, 30, -20, 10, true)));
  EXPECT_TRUE(SameBitmap(blueOnly, Balanced(before, 0, 0, -45, true)));
  EXPECT_TRUE(SameBitmap(l->Bitmap(), before));
}

TEST_F(ToneDialogs, SwitchingTheMethodReappliesTheSameValues) {
  SetBackground(Pattern(30, 20, 2));
  const TBitmap32 before = Copy(form->Background());
  TBitmap32 additive, scaled, back;
  modalAnswer = [&](vcl::TForm&) {
    // ADD_FAILURE is used because the ASSERT macros return without a value, which does not compile
    // in a lambda that returns a modal result.
    if (!Gamma->Speed->isChecked()) ADD_FAILURE() << "\"Priorita rychlosti\" first";
    Gamma->GaugeBar1->SetPosition(-35);
    Gamma->GaugeBar1->OnMouseUp();
    Gamma->GaugeBar2->SetPosition(25);
    Gamma->GaugeBar2->OnMouseUp();
    additive = Copy(form->Background());
    // No slider moves here: the click alone must recompute from the original with (-35, 25, 0).
    // Going back to Speed must then reproduce the first picture exactly, which it would not if the
    // methods were applied on top of each other.
    Gamma->Qval->click();
    scaled = Copy(form->Background());
    Gamma->Speed->click();
    back = Copy(form->Background());
    Gamma->Button1->click();
    return vcl::mrNone;
  };
  form->N39Click();
  EXPECT_TRUE(SameBitmap(additive, Balanced(before, -35, 25, 0, true)));
  EXPECT_TRUE(SameBitmap(scaled, Balanced(before, -35, 25, 0, false)));
  EXPECT_TRUE(SameBitmap(back, additive));
  EXPECT_TRUE(SameBitmap(form->Background(), additive));
  EXPECT_EQ(UndoKind(), "none");
}

TEST_F(ToneDialogs, ReopenedBalanceStartsFromZero) {
  SetBackground(Pattern(16, 16, 7));
  modalAnswer = [&](vcl::TForm&) {
    Gamma->GaugeBar1->SetPosition(50);
    Gamma->GaugeBar1->OnMouseUp();
    Gamma->GaugeBar2->SetPosition(50);
    Gamma->GaugeBar2->OnMouseUp();
    return vcl::mrOk;
  };
  form->N39Click();
  // The confirmed picture is the starting point of the second opening, so the expected result adds
  // only blue 20 to it. Red or green left at 50 from the first opening would be applied twice.
  const TBitmap32 confirmed = Copy(form->Background());
  bool zero = false;
  modalAnswer = [&](vcl::TForm&) {
    // The stored BalanceRed and BalanceGreen are checked beside the slider positions, because
    // sliders at zero alone would not show that the remembered amounts were cleared.
    zero = Gamma->GaugeBar1->Position() == 0 && Gamma->GaugeBar2->Position() == 0 &&
           Gamma->GaugeBar3->Position() == 0 && Gamma->BalanceRed == 0 && Gamma->BalanceGreen == 0;
    Gamma->GaugeBar3->SetPosition(20);
    Gamma->GaugeBar3->OnMouseUp();
    return vcl::mrOk;
  };
  form->N39Click();
  EXPECT_TRUE(zero);
  EXPECT_TRUE(SameBitmap(form->Background(), Balanced(confirmed, 0, 0, 20, true)));
}

// No background or layer is set up, so the adjustment has no pixels to work on; a release followed
// by a cancel must leave the background empty.
TEST_F(ToneDialogs, EmptyPictureStaysEmpty) {
  modalAnswer = [&](vcl::TForm&) {
    Brid->GaugeBar1->SetPosition(40);
    Brid->GaugeBar1->OnMouseUp();
    return vcl::mrCancel;
  };
  form->N38Click();
  EXPECT_TRUE(form->Background().Empty());
}

TEST_F(ToneDialogs, MenuItemsOpenTheDialogs) {
  SetBackground(Pattern(8, 8, 1));
  std::vector<QString> opened;
  modalAnswer = [&](vcl::TForm& f) {
    opened.push_back(f.objectName());
    return vcl::mrCancel;
  };
  // The items are clicked through the menu, not by calling the handlers as the other tests do, so
  // this also covers the link between item and handler.
  form->Item("N38")->Click();
  form->Item("N39")->Click();
  // This has to be an ASSERT, since the next lines index into the vector.
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], "Brid");
  EXPECT_EQ(opened[1], "Gamma");
  EXPECT_EQ(Brid->windowTitle(), "Jas / kontrast");
  EXPECT_EQ(Gamma->windowTitle(), "Vyvážení barev");
  EXPECT_EQ(Brid->GaugeBar1->Min(), -200);
  EXPECT_EQ(Brid->GaugeBar2->Max(), 200);
  EXPECT_EQ(Gamma->GaugeBar3->Min(), -50);
  EXPECT_EQ(Gamma->GaugeBar3->Max(), 50);
  EXPECT_EQ(Gamma->Button3->text(), "Reset");
}

}  // namespace
