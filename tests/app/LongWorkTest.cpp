// Long commands show that they are working: each one, run from its own
// button as the user runs it, has the busy pointer up while its work goes
// on and, once the work has run past the delay, the status bar's progress
// bar; both go when the command ends. The delay is set to nothing here, so
// every report comes past it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

#include "decor/windows/DropShadowWindow.h"
#include "decor/windows/OrnamentBorderWindow.h"
#include "decor/windows/ReliefOutlineWindow.h"
#include "effects/Presets.h"
#include "platform/imagepack/Codecs.h"
#include "platform/imagepack/ThumbView.h"
#include "platform/rtl/Progress.h"
#include "tests/document/DocumentFixture.h"
#include "tools/windows/ResizeWindow.h"

using namespace g32;

namespace {

struct TLongCommand {
  const char* name;
  std::function<void(TMainForm&)> run;  // from the command's own button or menu item
  bool onLayer = false;                 // run on a selected layer
  bool bigPicture = false;              // a picture of a megapixel, where only its loops tell progress
};

class LongWork : public lvxtest::DocumentFixture {
 protected:
  void PrepareFolder(lvxtest::TempProgramFolder& folder) override {
    for (int i = 1; i <= 9; ++i) Save(folder, QString("Prev/Effects/Geom/%1.png").arg(i, 2, 10, QChar('0')));
    Save(folder, "Svet/IrisRound.jpg");
    QDir().mkpath(folder.File("Decor"));  // the start-up timer reads it before the layouts
    for (int n = 0; n < 8; ++n) Save(folder, QString("Captions/%1.png").arg(n));
  }
  static void Save(lvxtest::TempProgramFolder& folder, const QString& relative) {
    const QString path = folder.File(relative);
    QDir().mkpath(QFileInfo(path).path());
    const TBitmap32 b = lvxtest::MakeBitmap32(8, 6, [](int x, int) { return Gray32(static_cast<uint8_t>(x * 30)); });
    if (relative.endsWith(".jpg")) imagepack::SaveJpeg(path, b, 100);
    else imagepack::SavePng(path, b);
  }
  void SetUp() override {
    DocumentFixture::SetUp();
    form->resize(900, 700);
    form->show();
    form->Timer1Timer();  // the layouts of the composition tab
    vcl::TBusyCursor::SetProgressDelayForTests(0);
  }
  void TearDown() override {
    vcl::TBusyCursor::SetProgressDelayForTests(500);
    form->hide();
    DocumentFixture::TearDown();
  }
  static Qt::CursorShape Pointer() {
    const QCursor* c = QApplication::overrideCursor();
    return c ? c->shape() : Qt::BitmapCursor;  // BitmapCursor: no override at all
  }
  bool BarShows() const {
    const auto* bar = form->findChild<QProgressBar*>("BusyProgress");
    return bar && bar->isVisible();
  }
  // The picture, a selected layer over it when asked, a clean history.
  void Prepare(bool layer, bool big) {
    SetBackground(big ? Pattern(1100, 1000, 3) : Pattern(96, 72, 3));
    form->SetSelection(nullptr);
    form->Layers().Clear();
    form->RBLayer = nullptr;
    if (layer) form->SetSelection(AddLayer(Pattern(80, 60, 5), FloatRect(4, 4, 84, 64)));
  }

  static std::vector<TLongCommand> Commands() {
    return {
        {"swirl with an area",
         [](TMainForm& f) {
           f.EFBox->setCurrentIndex(presets::kDistortion);
           f.Prev->SetSelectedImage(4);
           f.Accent->setCurrentIndex(presets::kOvalBorder);
           f.PVIEW->click();  // "Náhled"
         }},
        {"ornament border", [](TMainForm& f) { f.N107Click(); }},
        {"relief outline", [](TMainForm& f) { f.N7Click(); }, true},
        {"drop shadow", [](TMainForm& f) { f.N135Click(); }, true},
        {"simple border",
         [](TMainForm& f) {
           f.FMode->setCurrentIndex(1);
           f.Button20->click();  // "Náhled" of the decoration tab
         }},
        {"resize", [](TMainForm& f) { f.Item("N37")->Click(); }, false, true},
        {"composition",
         [](TMainForm& f) {
           f.CPVIS->SetSelectedImage(0);
           f.ShadP->setChecked(true);
           f.Button19->click();  // "Náhled"
         }},
    };
  }
};

TEST_F(LongWork, EveryLongCommandHasTheBusyPointerAndTheBarWhileItWorks) {
  // The windows' own preview buttons, pressed as the user presses them.
  modalAnswer = [](vcl::TForm& w) {
    if (&w == Sbor) Sbor->Button3->click();
    if (&w == Raiser) Raiser->ButtonYES->click();
    if (&w == NadSha) NadSha->Button3->click();
    if (&w == Rasm) {
      Rasm->UpDown1->SetPosition(1650);  // one and a half times the width, the height following
      return vcl::mrOk;
    }
    return vcl::mrCancel;
  };
  for (const TLongCommand& c : Commands()) {
    SCOPED_TRACE(c.name);
    Prepare(c.onLayer, c.bigPicture);
    int reports = 0, busy = 0, withBar = 0;
    {
      const rtl::TProgressWatch watch([&](int64_t, int64_t) {
        ++reports;
        if (Pointer() == Qt::WaitCursor) ++busy;
        if (BarShows()) ++withBar;
      });
      c.run(*form);
    }
    EXPECT_GT(reports, 0) << "the work tells how far it has come";
    EXPECT_EQ(busy, reports) << "with the busy pointer up all the while";
    EXPECT_GT(withBar, 0) << "and the bar past the delay";
    EXPECT_EQ(Pointer(), Qt::BitmapCursor) << "the pointer is back once the command ends";
    EXPECT_FALSE(BarShows()) << "and the bar gone";
    form->Button21Click();  // the composition's unconfirmed preview goes
  }
}

}  // namespace
