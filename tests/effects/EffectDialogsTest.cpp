// The effect parameter dialogs: built as the program needs them, and the
// preview protocol of their openers (preview, cancel, OK and the history).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "effects/windows/BlurWindow.h"
#include "effects/windows/SharpenWindow.h"
#include "effects/windows/ComplexShapeWindow.h"
#include "effects/windows/RainDropsWindow.h"
#include "effects/windows/PosterizeWindow.h"
#include "effects/windows/SprayWindow.h"
#include "effects/windows/WavesWindow.h"
#include "platform/g32/ImgView.h"
#include "tests/effects/EffectsFixture.h"

using namespace g32;
using lvxtest::SameBitmap;

namespace {

using EffectDialogs = lvxtest::EffectsFixture;

// A control's label, caption, range and first position.
struct GaugeSpec {
  // Also gives the name printed on failure: the checks run in one loop, so without the objectName
  // a failed number could not be tied to its control.
  g32::TGaugeBar* gauge;
  int min, max, position;
};

// Nothing here opens a dialog, so the values are those the forms hold after the fixture's set-up.
// Other tests lean on them: a dialog left untouched must give the same result as default engine
// settings.
TEST_F(EffectDialogs, ControlsAsBuilt) {
  const GaugeSpec gauges[] = {
      {Effect->Value, 2, 5, 2},    {DeFoc->Value, 1, 100, 1},  {SprayWin->Value, 15, 100, 15},
      {Posta->Value, 1, 100, 53},  {Waves->Value, 1, 100, 10}, {Waves->Interf, 1, 15, 15},
      {Marb->Scal, 1, 50, 10},     {Marb->Freq, 1, 300, 210},  {ComboLay->Det, 3, 30, 7},
  };
  for (const GaugeSpec& g : gauges) {
    EXPECT_EQ(g.gauge->Min(), g.min) << g.gauge->objectName().toStdString();
    EXPECT_EQ(g.gauge->Max(), g.max) << g.gauge->objectName().toStdString();
    EXPECT_EQ(g.gauge->Position(), g.position) << g.gauge->objectName().toStdString();
  }
  EXPECT_FALSE(DeFoc->Ras->isChecked());
  EXPECT_EQ(Waves->windowTitle(), "Efekt vlny");
  EXPECT_EQ(Waves->GroupBox1->title(), "Nastavení dominový efekt");
  EXPECT_EQ(Waves->Label1->text(), "Rozkmit");
  EXPECT_EQ(Waves->Label2->text(), "Interference");
  EXPECT_EQ(Waves->Label3->text(), "Četnost");
  ASSERT_EQ(Waves->Nu->count(), 3);
  EXPECT_EQ(Waves->Nu->itemText(0), "Nízká");
  EXPECT_EQ(Waves->Nu->itemText(1), "Střední");
  EXPECT_EQ(Waves->Nu->itemText(2), "Vysoká");
  EXPECT_EQ(Marb->windowTitle(), "Kapky deště");
  EXPECT_EQ(Marb->GroupBox1->title(), "Nastavení efektu");
  EXPECT_EQ(Marb->Label1->text(), "Zvětšení");
  EXPECT_EQ(Marb->Label2->text(), "Síla větru");
  // The six preview dialogs share button names, so one loop over the base class can check them.
  // The lookup result is dereferenced at once, so a form added to this list must have all three
  // buttons.
  for (vcl::TForm* f : std::initializer_list<vcl::TForm*>{Effect, DeFoc, SprayWin, Posta, Waves, Marb}) {
    EXPECT_EQ(f->findChild<QPushButton*>("Button3")->text(), "Prohlížení") << f->objectName().toStdString();
    EXPECT_EQ(f->findChild<QPushButton*>("Button1")->text(), "ANO");
    EXPECT_EQ(f->findChild<QPushButton*>("Button2")->text(), "Zrušit");
  }
  EXPECT_EQ(ComboLay->windowTitle(), "Vrstva složitých tvarů");
  EXPECT_EQ(ComboLay->GroupBox1->title(), "Konfigurace vrstvy");
  EXPECT_EQ(ComboLay->Label3->text(), "Podrobné");
  EXPECT_TRUE(ComboLay->Edit1->isReadOnly());
  EXPECT_EQ(ComboLay->ComboBox1->count(), 7);
  EXPECT_EQ(ComboLay->ComboBox1->itemText(6), "Fraktál");
  EXPECT_FALSE(ComboLay->Det->isEnabled());
  EXPECT_EQ(ComboLay->findChild<QPushButton*>("Button3"), nullptr) << "no preview";
}

// One row per dialog: its opener, a value to preview with, the final value,
// and the engine operation with that value.
struct DialogCase {
  const char* name;
  std::function<void(TMainForm&)> open;
  std::function<vcl::TForm&()> dialog;
  std::function<void(int)> set;  // sets the dialog's main control
  // The three values of a row differ from each other and lie inside the gauge ranges checked
  // above. A result computed with a leftover preview value therefore cannot pass for the final
  // one.
  int previewA, previewB, final;
  // The expected result, computed without the dialog. Each row sets just the field of its main
  // control, so the defaults of TEffectSettings must agree with the dialog's other controls, such
  // as Interf for the waves or Scal for the rain.
  std::function<void(TBitmap32&, engine::TTargetKind, int)> op;
};

// The lambdas capture nothing and read the global dialog pointers when they run, not when the
// table is built.
std::vector<DialogCase> Dialogs() {
  using K = engine::TTargetKind;
  return {
      {"TEffect", [](TMainForm& f) { f.N78Click(); }, [] () -> vcl::TForm& { return *Effect; },
       [](int v) { Effect->Value->SetPosition(v); }, 3, 4, 5,
       [](TBitmap32& b, K k, int v) {
         engine::TEffectSettings s;
         // The gauge works in whole numbers while the strength is a float, hence the cast.
         s.SharpenStrength = static_cast<float>(v);
         engine::SharpenTarget(b, k, s);
       }},
      {"TDeFoc", [](TMainForm& f) { f.N76Click(); }, [] () -> vcl::TForm& { return *DeFoc; },
       [](int v) { DeFoc->Value->SetPosition(v); }, 5, 1, 2,
       [](TBitmap32& b, K k, int v) {
         engine::TEffectSettings s;
         // BlurDefocus stays at its default, which has to match the unchecked Ras box.
         s.BlurValue = v;
         engine::BlurTarget(b, k, s);
       }},
      {"TSprayWin", [](TMainForm& f) { f.N50Click(); }, [] () -> vcl::TForm& { return *SprayWin; },
       [](int v) { SprayWin->Value->SetPosition(v); }, 40, 90, 20,
       [](TBitmap32& b, K k, int v) {
         engine::TEffectSettings s;
         s.SprayAmount = v;
         engine::ApplyEffect(b, k, "spray", s);
       }},
      {"TPosta", [](TMainForm& f) { f.N51Click(); }, [] () -> vcl::TForm& { return *Posta; },
       [](int v) { Posta->Value->SetPosition(v); }, 10, 80, 30,
       [](TBitmap32& b, K k, int v) {
         engine::TEffectSettings s;
         s.PosterizeStep = v;
         engine::ApplyEffect(b, k, "post", s);
       }},
      {"TWaves", [](TMainForm& f) { f.N86Click(); }, [] () -> vcl::TForm& { return *Waves; },
       [](int v) { Waves->Value->SetPosition(v); }, 2, 4, 3,
       [](TBitmap32& b, K k, int v) {
         engine::TEffectSettings s;
         s.WaveAmount = v;
         engine::ApplyEffect(b, k, "wave", s);
       }},
      {"TMarb", [](TMainForm& f) { f.N113Click(); }, [] () -> vcl::TForm& { return *Marb; },
       [](int v) { Marb->Freq->SetPosition(v); }, 7, 50, 13,
       [](TBitmap32& b, K k, int v) {
         engine::TEffectSettings s;
         // The main control here is Freq; the scale keeps its default.
         s.RainPeriod = v;
         engine::ApplyEffect(b, k, "textur", s);
       }},
  };
}

// Gives null for a name the form does not have, and the callers click the result directly.
QPushButton* ButtonOf(vcl::TForm& f, const char* name) { return f.findChild<QPushButton*>(name); }

// Several previews and "Zrušit": the layer comes back byte for byte, alpha
// included, and no step is recorded.
TEST_F(EffectDialogs, PreviewsThenCancelGiveThePictureBack) {
  for (const DialogCase& c : Dialogs()) {
    // This layer has colours under alpha 0 as well, so a restore that loses the hidden colour
    // fails the comparison.
    TBitmapLayer* l = SelectLayer(40, 40);
    const TBitmap32 before = Copy(l->Bitmap());
    // A marker set by hand for each row, so that finding it again after the cancel shows that no
    // step replaced it.
    form->UndoRecord.Kind = "none";
    bool previewed = false, sawBackup = false;
    // Runs while the dialog is open, in place of the user. It captures the row's locals by
    // reference, so it is assigned anew for each row.
    modalAnswer = [&](vcl::TForm& f) {
      c.set(c.previewA);
      ButtonOf(f, "Button3")->click();
      // Compared at once, because the cancel below puts the picture back and the change could no
      // longer be seen.
      previewed = !l->Bitmap().SamePixels(before);
      c.set(c.previewB);
      ButtonOf(f, "Button3")->click();
      // Looked at after the second preview on purpose: a copy taken again at that point would hold
      // the result of previewA instead of the original.
      sawBackup = form->PreviewBackup->SamePixels(before);
      ButtonOf(f, "Button2")->click();
      // The clicked button has already decided how the dialog ends, so the hook adds no result of
      // its own.
      return vcl::mrNone;
    };
    c.open(*form);
    EXPECT_TRUE(previewed) << c.name << ": the preview shows on the picture";
    EXPECT_TRUE(sawBackup) << c.name << ": the copy is the picture before the first preview";
    EXPECT_TRUE(SameBitmap(l->Bitmap(), before)) << c.name;
    EXPECT_EQ(UndoKind(), "none") << c.name;
    EXPECT_TRUE(BackupEmpty()) << c.name;
    // Each row must start from the background alone, since SelectLayer adds a new layer every
    // time.
    DropLayers();
  }
}

// A preview, another value, "ANO": one step, the effect computed afresh
// from the original with the final value, and Undo gives the original back.
TEST_F(EffectDialogs, OkAppliesTheFinalValuesOnceAsOneStep) {
  for (const DialogCase& c : Dialogs()) {
    TBitmapLayer* l = SelectLayer(40, 40);
    const TBitmap32 before = Copy(l->Bitmap());
    modalAnswer = [&](vcl::TForm& f) {
      c.set(c.previewA);
      ButtonOf(f, "Button3")->click();
      c.set(c.final);
      ButtonOf(f, "Button1")->click();
      // The preview may have drawn random numbers, so the seed is set last. The final effect runs
      // after this hook returns and starts from 4242, as the expected result below does; seeding
      // before the preview would let the two drift apart.
      rtl::SetRandSeedForTests(4242);
      return vcl::mrNone;
    };
    c.open(*form);
    rtl::SetRandSeedForTests(4242);
    // Computed from the untouched copy, so an effect applied on top of the preview would differ.
    // For example, TPosta previews with 10 and must end as 30 applied to the original.
    const TBitmap32 want = Expected(before, [&](TBitmap32& b) { c.op(b, engine::TTargetKind::Layer, c.final); });
    EXPECT_TRUE(SameBitmap(l->Bitmap(), want)) << c.name;
    EXPECT_EQ(UndoKind(), "effect") << c.name;
    EXPECT_TRUE(BackupEmpty()) << c.name;
    // A single Undo has to reach the original; a step recorded for the preview would show here.
    form->N17Click();
    EXPECT_TRUE(SameBitmap(l->Bitmap(), before)) << c.name << ": Undo";
    DropLayers();
  }
}

TEST_F(EffectDialogs, OkWithoutPreviewAndCancelWithoutPreview) {
  // No layer is selected, so the opener works on the background image, unlike in the tests above.
  SetBackground(Pattern(30, 30, 8));
  const TBitmap32 before = Copy(form->Background());
  modalAnswer = [](vcl::TForm&) { return vcl::mrCancel; };  // Esc or the title-bar button
  form->N51Click();
  EXPECT_TRUE(SameBitmap(form->Background(), before));
  EXPECT_EQ(UndoKind(), "none");
  modalAnswer = [](vcl::TForm&) { return vcl::mrOk; };
  form->N51Click();
  EXPECT_TRUE(SameBitmap(form->Background(), Expected(before, [](TBitmap32& b) {
                           // Default settings stand for the untouched dialog: the gauge was built
                           // at 53, so the default posterize step must give the same picture.
                           engine::ApplyEffect(b, engine::TTargetKind::Background, "post", engine::TEffectSettings{});
                         })));
  EXPECT_EQ(UndoKind(), "effect");
  form->N17Click();
  EXPECT_TRUE(SameBitmap(form->Background(), before));
}

TEST_F(EffectDialogs, WavesAlwaysOpenWithTheLowFrequency) {
  SetBackground(Pattern(20, 40, 1));
  // No valid index is -1, so the test also fails if the hook never runs.
  int seen = -1;
  modalAnswer = [&](vcl::TForm&) {
    seen = Waves->Nu->currentIndex();
    // Leaves "Vysoká" behind, so the second opening has something to reset even though the first
    // one was cancelled.
    Waves->Nu->setCurrentIndex(2);
    return vcl::mrCancel;
  };
  form->N86Click();
  EXPECT_EQ(seen, 0);
  form->N86Click();
  EXPECT_EQ(seen, 0) << "whatever was chosen the last time";
}

// ---- The complex-shape layer window ------------------------------------------------

class ComboLayWindow : public lvxtest::EffectsFixture {
 protected:
  // Qt emits activated only for a choice by the user, not for setCurrentIndex, so the signal is
  // sent by hand. The index is set first, so a handler that reads the box sees the new shape.
  void Choose(int shape) {
    ComboLay->ComboBox1->setCurrentIndex(shape);
    emit ComboLay->ComboBox1->activated(shape);
  }
};

TEST_F(ComboLayWindow, ActivationResetsTheShapeAndTheMask) {
  // Shape, mask and detail gauge are all put into a state the activation must undo. Setting the
  // index does not emit activated, so the mask is given a size directly.
  ComboLay->ComboBox1->setCurrentIndex(csFractal);
  ComboLay->Maskos->Bitmap().SetSize(3, 3);
  ComboLay->Det->setEnabled(true);
  bool ovalSelected = false, maskEmpty = false, detailOff = false;
  modalAnswer = [&](vcl::TForm&) {
    // Read inside the hook, to catch the state the user would meet on opening rather than what
    // remains after closing.
    ovalSelected = ComboLay->ComboBox1->currentText() == "Ovál";
    maskEmpty = ComboLay->Maskos->Bitmap().Empty();
    detailOff = !ComboLay->Det->isEnabled() && !ComboLay->Label3->isEnabled();
    return vcl::mrCancel;
  };
  ComboLay->ShowModal();
  EXPECT_TRUE(ovalSelected);
  EXPECT_TRUE(maskEmpty);
  EXPECT_TRUE(detailOff);
}

TEST_F(ComboLayWindow, ShapesLoadTheirMasksAndOnlyTheFractalHasDetail) {
  // Indexed by shape number; null marks the shapes without a mask file, 0 and 6.
  const char* files[] = {nullptr, "Frames/mask_grad.jpg", "Frames/mask_blur.gif", "Frames/mask_spray.gif",
                         "Frames/mask_heart2.gif", "Frames/mask_heart.gif", nullptr};
  // The width tells the files apart: shape 1 gets 11 pixels, shape 5 gets 15, so loading the wrong
  // file shows as a wrong width.
  for (int shape = 1; shape <= 5; ++shape)
    WriteGreyPicture(files[shape], 10 + shape, 7, [](int x, int) { return x * 20; });
  // The order matters: 0 after 5 shows that an old mask is dropped, and 3 after 6 shows that the
  // detail controls go off again and a mask loads after none.
  for (int shape : {1, 2, 3, 4, 5, 0, 6, 3}) {
    Choose(shape);
    EXPECT_EQ(ComboLay->Det->isEnabled(), shape == csFractal) << shape;
    EXPECT_EQ(ComboLay->Label3->isEnabled(), shape == csFractal) << shape;
    if (files[shape]) {
      EXPECT_EQ(ComboLay->Maskos->Bitmap().Width(), 10 + shape) << shape;
      EXPECT_EQ(ComboLay->Maskos->Bitmap().Height(), 7) << shape;
    } else {
      EXPECT_TRUE(ComboLay->Maskos->Bitmap().Empty()) << shape;
    }
  }
}

TEST_F(ComboLayWindow, MissingMaskIsReportedAndLeavesNoMask) {
  // A mask from an earlier choice, which must not survive the failed load.
  ComboLay->Maskos->Bitmap().SetSize(2, 2);
  lvxtest::MessageCatcher messages;
  // No mask file is written in this test, so the load fails. csHeart goes with mask_heart2.gif,
  // not with mask_heart.gif.
  Choose(csHeart);
  ASSERT_EQ(messages.Count(), 1);
  EXPECT_TRUE(messages.LastText().contains("Frames/mask_heart2.gif"));
  EXPECT_TRUE(ComboLay->Maskos->Bitmap().Empty());
}

TEST_F(ComboLayWindow, PictureButtonFillsTheFileName) {
  QString filterSeen;
  bool confirm = true;
  // Answers in place of the file dialog. Since confirm is captured by reference, changing it later
  // turns the same hook into a cancel.
  TOpenPictureDialog::Hook = [&](TOpenPictureDialog& d) {
    filterSeen = d.Filter;
    if (confirm) d.FileName = "/pictures/photo.jpg";
    return confirm;
  };
  // The hook is static and refers to this test's locals, so the destructor clears it on every way
  // out of the test.
  struct ResetHook {
    ~ResetHook() { TOpenPictureDialog::Hook = nullptr; }
  } reset;
  ComboLay->SpeedButton1->click();
  EXPECT_EQ(ComboLay->Edit1->text(), "/pictures/photo.jpg");
  EXPECT_TRUE(filterSeen.startsWith("Grafický soubor|*.gif;*.jpg;*.jpeg;*.bmp;*.ico;|GIF Image (*.gif)|*.gif"));
  confirm = false;
  ComboLay->SpeedButton1->click();
  EXPECT_EQ(ComboLay->Edit1->text(), "/pictures/photo.jpg") << "cancelled: unchanged";
}

}  // namespace
