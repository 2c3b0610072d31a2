// Previews in the shown windows and panels take back exactly what they
// changed and nothing else: the text window's "Zrušit" after an earlier
// text was kept, the shadow window's preview that cannot be made, and the
// panels' "Náhled" before any picture is open.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "decor/windows/DropShadowWindow.h"
#include "decor/windows/TextWindow.h"
#include "platform/imagepack/ThumbView.h"
#include "tests/decor/DecorFixture.h"

using namespace g32;
using lvxtest::SameBitmap;

namespace {

class PreviewTakeBack : public lvxtest::DecorFixture {
 protected:
  void SetUp() override {
    DecorFixture::SetUp();
    QApplication::setActiveWindow(form);
    QApplication::processEvents();
  }
  // Opens a window for real (no modal hook) with `open`; `inside` runs once
  // it shows and is the active window, and must close it.
  static void OpenForReal(vcl::TForm* window, const std::function<void()>& open, std::function<void()> inside) {
    const vcl::ModalHook hook = vcl::GetModalHook();
    vcl::SetModalHook(nullptr);
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, window, inside] {
      if (!window->isVisible()) return;
      timer->stop();
      timer->deleteLater();
      QApplication::setActiveWindow(window);
      QApplication::processEvents();
      inside();
    });
    timer->start();
    open();
    vcl::SetModalHook(hook);
  }
  static void Click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
  // The user replaces the editor's text by typing.
  static void Type(const QString& text) {
    Texter->Rtf->setFocus();
    Texter->Rtf->selectAll();
    QTest::keyClicks(Texter->Rtf, text);
  }
  std::vector<TBitmapLayer*> TextLayers() const {
    std::vector<TBitmapLayer*> out;
    for (TCustomLayer* l : form->Layers().All())
      if (l->Tag == TextLayerTag) out.push_back(dynamic_cast<TBitmapLayer*>(l));
    return out;
  }
};

// ---- The text window ----------------------------------------------------------------------

TEST_F(PreviewTakeBack, TextZrusitTakesBackThisOpeningsPreviewAndBringsBackTheKeptText) {
  struct TCase {
    const char* name;
    std::function<void()> cancel;
  };
  const TCase cases[] = {
      {"Zrušit", [] { Click(Texter->Button2); }},
      {"Esc in the editor", [] { QTest::keyClick(Texter->Rtf, Qt::Key_Escape); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartWithoutLayers();
    form->CreateNewImage(400, 300, 0xFFFFFFFF);
    TBitmapLayer* pic = AddLayer(Pattern(30, 20, 4), FloatRect(300, 200, 330, 220));
    // The first opening: a text previewed and kept by the title bar.
    OpenForReal(Texter, [this] { form->N33Click(); }, [] {
      Type("Jedna");
      Click(Texter->Button3);
      Texter->CloseByCloseBox();
    });
    ASSERT_EQ(TextLayers().size(), 1u);
    const TBitmap32 kept = Copy(TextLayers()[0]->Bitmap());
    const TFloatRect keptWhere = TextLayers()[0]->Location();
    const int keptIndex = form->Layers().IndexOf(TextLayers()[0]);
    const int count = form->Layers().Count();
    // The second opening previews another text, then cancels.
    bool replaced = false;
    OpenForReal(Texter, [this] { form->N33Click(); }, [&] {
      Type("Druhy radek");
      Click(Texter->Button3);
      replaced = TextLayers().size() == 1 && !TextLayers()[0]->Bitmap().SamePixels(kept);
      c.cancel();
    });
    ASSERT_TRUE(replaced) << "the preview showed the new text";
    EXPECT_FALSE(Texter->isVisible());
    ASSERT_EQ(TextLayers().size(), 1u) << "the new text is gone and the kept one is back";
    TBitmapLayer* back = TextLayers()[0];
    EXPECT_TRUE(SameBitmap(back->Bitmap(), kept));
    EXPECT_EQ(back->Location(), keptWhere);
    EXPECT_EQ(form->Layers().IndexOf(back), keptIndex);
    EXPECT_EQ(form->Layers().Count(), count);
    EXPECT_EQ(form->Selection, back) << "it was selected when the window opened";
    EXPECT_EQ(form->Layers().IndexOf(pic), 0);
  }
}

// ---- The shadow window ----------------------------------------------------------------------

TEST_F(PreviewTakeBack, AShadowBeyondThePixelLimitLeavesTheLayersBytesAsTheyWere) {
  SetBackground(Pattern(200, 150, 9));
  // 40200 x 1: the largest shadow grows it by 6700 both ways, to
  // 46900 x 6701 pixels, beyond the limit of 2^28.
  TBitmapLayer* l = AddLayer(Pattern(40200, 1, 5, 200), FloatRect(10, 10, 412, 11));
  form->SetSelection(l);
  const TBitmap32 before = Copy(l->Bitmap());
  lvxtest::MessageCatcher messages;
  bool sameAfterPreview = false;
  OpenForReal(NadSha, [this] { form->N135Click(); }, [&] {
    NadSha->SDAL->SetPosition(25);
    Click(NadSha->Button3);
    sameAfterPreview = l->Bitmap().SamePixels(before);
    Click(NadSha->Button2);
  });
  ASSERT_EQ(messages.Count(), 1);
  EXPECT_TRUE(messages.LastText().startsWith("Operaci nelze dokončit.")) << messages.LastText().toStdString();
  EXPECT_TRUE(sameAfterPreview) << "the failed preview left the layer as it was";
  EXPECT_TRUE(SameBitmap(l->Bitmap(), before));
  EXPECT_EQ(l->Bitmap().DrawMode, TDrawMode::dmBlend);
  EXPECT_EQ(form->UndoRecord.Kind, "none");
}

// ---- The panels with no picture -------------------------------------------------------------

TEST_F(PreviewTakeBack, WithNoPictureThePanelsNahledChangesNothingAndTheStartPageStays) {
  struct TCase {
    const char* name;
    std::function<void()> preview;
  };
  const TCase cases[] = {
      {"Efekty, a tint of the gallery", [this] { Click(form->PVIEW); }},
      {"Efekty, manual tint",
       [this] {
         form->Precig->setChecked(true);
         Click(form->PVIEW);
       }},
      {"Efekt okraje",
       [this] {
         form->FMode->setCurrentIndex(3);
         form->FModeChange();
         form->DAMAS->SetSelectedImage(0);
         Click(form->Button20);
       }},
  };
  ASSERT_TRUE(form->Background().Empty());
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    lvxtest::MessageCatcher messages;
    c.preview();
    QApplication::processEvents();
    EXPECT_FALSE(form->SidePanel->isHidden()) << "the start page stays";
    EXPECT_TRUE(form->Background().Empty());
    EXPECT_EQ(form->Layers().Count(), 0);
    EXPECT_EQ(form->UndoRecord.Kind, "none");
    EXPECT_FALSE(form->N17->Enabled());
    EXPECT_EQ(messages.Count(), 0);
  }
}

}  // namespace
