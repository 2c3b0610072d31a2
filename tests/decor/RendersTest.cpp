// Pictures of the decorations on the sample photograph, for looking at
// them (not a check): run with --gtest_also_run_disabled_tests and
// LVX_RENDER_DIR set to the folder that receives them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QCheckBox>
#include <QTabWidget>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "data/SampleScene.h"
#include "decor/windows/CardPickerWindow.h"
#include "decor/windows/BorderFillWindow.h"
#include "decor/Controls.h"
#include "decor/windows/TileFrameWindow.h"
#include "decor/windows/ReliefOutlineWindow.h"
#include "decor/windows/OrnamentBorderWindow.h"
#include "platform/imagepack/ThumbView.h"
#include "tests/decor/DecorationFixture.h"

using namespace g32;

namespace {

// Drives the main form through its controls and handlers and saves what comes out as PNG files. A
// mode scene loads a photo, chooses the mode, sets options, picks a gallery entry where one is
// needed and then takes the result from Background. A dialog scene puts the photo on a layer and
// stores modalAnswer before calling the handler, because that callback fills in the dialog while
// it is open. Its result is saved from FlatImage instead. All scenes of a test share one form, so
// an option stays as set until a later scene changes it.
class DecorationRenders : public lvxtest::DecorationFixture {
 protected:
  void DataFiles(lvxtest::TempProgramFolder& folder) override {
    Generate(folder, {"original frames", "masks", "edge tiles", "tile frames", "ornaments", "light frames",
                      "children's frames", "textures"});
  }
  QString Out(const QString& name) const {
    // The fallback folder applies only when the variable is unset. The folder is created on
    // demand, and a file of the same name from an earlier run is overwritten.
    const QString dir = qEnvironmentVariable("LVX_RENDER_DIR", "/tmp/lvx_renders");
    QDir().mkpath(dir);
    return dir + "/" + name + ".png";
  }
  void Photo(int w, int h) {
    // The selection is dropped before the layers go, and RBLayer is reset after them, so neither
    // keeps pointing at a layer that was cleared.
    form->SetSelection(nullptr);
    form->Layers().Clear();
    form->RBLayer = nullptr;
    form->Background().Assign(datagen::MakeSampleScene(w, h));
  }
  void Pick(imagepack::TImageEnMView* gallery, const vcl::TFileListBox& lister, const QString& name) {
    // The position in the file list serves as the gallery index, so both must hold the same files
    // in the same order. A missing name gives -1 and fails the test, but the assertion leaves only
    // this helper and the calling scene continues.
    const int i = lister.Items.indexOf(name);
    ASSERT_GE(i, 0) << name.toStdString();
    gallery->SetSelectedImage(i);
  }
  void PreviewAndKeep(const QString& name) {
    // The order matters: the first handler makes the preview, the second keeps it, and only then
    // is Background saved.
    form->Button4Click();
    form->Button6Click();
    imagepack::SavePng(Out(name), form->Background());
  }
};

TEST_F(DecorationRenders, DISABLED_WriteThem) {
  Photo(640, 480);
  ChooseMode(0);
  form->PDM->SetPosition(4);
  form->Glub->SetPosition(60);
  PreviewAndKeep("bevel");

  Photo(640, 480);
  ChooseMode(1);
  Backg->GK->setChecked(true);
  Backg->GC1->SetColor(0x00E8D8C8);
  Backg->GC2->SetColor(0x00603010);
  form->CInner->setChecked(true);
  form->COut->setChecked(true);
  form->UpDown2->SetPosition(12);
  PreviewAndKeep("simple_border");

  for (const char* frame : {"Frame01.png", "Frame02.jpg", "Frame03.png", "Frame05.jpg", "Frame07.jpg", "Frame08.png",
                            "Frame10.png", "Frame11.gif", "Frame12.jpg"}) {
    Photo(640, 480);
    ChooseMode(2);
    // Set back to 0 explicitly because the form outlives the scene; the margin scene below uses 4
    // with Frame01.png for comparison.
    form->Dal->SetPosition(0);
    Pick(form->OFrame, form->OFS, frame);
    PreviewAndKeep(QString("frame_") + QFileInfo(frame).completeBaseName());
  }
  for (const char* frame : {"Frame04.bmp", "Frame06.png", "Frame09.jpg", "Frame01.png"}) {
    Photo(480, 640);
    ChooseMode(2);
    form->Dal->SetPosition(0);
    Pick(form->OFrame, form->OFS, frame);
    // Frame01.png is also in the landscape loop, so the different prefix keeps the two pictures
    // from overwriting each other.
    PreviewAndKeep(QString("portrait_") + QFileInfo(frame).completeBaseName());
  }
  Photo(640, 480);
  ChooseMode(2);
  form->Dal->SetPosition(4);
  Pick(form->OFrame, form->OFS, "Frame01.png");
  PreviewAndKeep("frame_Frame01_margin");

  for (const char* mask : {"M05.png", "M08.png", "M13.png"}) {
    Photo(640, 480);
    ChooseMode(3);
    form->ShadOn->setChecked(true);
    // In Qt setChecked does not emit clicked, so the click handler is called by hand.
    form->ShadOnClick();
    Pick(form->DAMAS, form->FLM, mask);
    PreviewAndKeep(QString("edge_") + QFileInfo(mask).completeBaseName());
  }

  for (const char* tile : {"S01.png", "S02.png", "S06.png", "S07.png", "S08.png", "S12.jpg", "S13.png", "S16.png"}) {
    Photo(640, 480);
    ChooseMode(4);
    form->SaveProp->setChecked(false);
    Pick(form->ARTOS, form->AFS, tile);
    PreviewAndKeep(QString("art_") + QFileInfo(tile).completeBaseName());
  }
  Photo(640, 480);
  ChooseMode(4);
  form->SaveProp->setChecked(true);
  Pick(form->ARTOS, form->AFS, "S03.png");
  PreviewAndKeep("art_S03_keep");
  Photo(480, 640);
  ChooseMode(4);
  form->SaveProp->setChecked(true);
  Pick(form->ARTOS, form->AFS, "S14.png");
  PreviewAndKeep("art_S14_portrait_keep");

  // The layer dialogs, on a photo held by a layer on a plain picture.
  for (int pat : {4, 13, 19, 35}) {
    form->CreateNewImage(640, 480, 0xFFEEEEEE);
    // The rectangle is exactly the photo's size (460 - 60 = 400, 360 - 60 = 300), so the layer is
    // shown unscaled with plain picture around it.
    TBitmapLayer* l = AddLayer(datagen::MakeSampleScene(400, 300), FloatRect(60, 60, 460, 360));
    form->SetSelection(l);
    // The callback is stored in the fixture, so it takes pat by value. The cast is unchecked: the
    // handler called below must open this very dialog type.
    modalAnswer = [pat](vcl::TForm& f) {
      auto& s = static_cast<TSbor&>(f);
      s.Wd->setValue(36);
      s.Cont->setValue(4);
      s.CheckBox1->setChecked(true);
      // Pattern numbers start at 1 and rows at 0, so pattern 4 is row 3.
      s.ListView1->setCurrentRow(pat - 1);
      s.Button1->click();
      return vcl::mrOk;
    };
    form->N107Click();
    // The decorated photo is still on a layer, so Background alone would not show it; the layers
    // are first rendered into FlatImage.
    form->RenderFlatImage();
    imagepack::SavePng(Out("ornament_pat" + QString::number(pat)), *form->FlatImage);
  }
  {
    form->CreateNewImage(640, 480, 0xFFEEEEEE);
    TBitmapLayer* l = AddLayer(datagen::MakeSampleScene(400, 300), FloatRect(60, 60, 460, 360));
    form->SetSelection(l);
    modalAnswer = [](vcl::TForm& f) {
      auto& r = static_cast<TRaiser&>(f);
      r.UpDown1->setValue(5);
      r.OutBor->setChecked(true);
      r.OK->click();
      return vcl::mrOk;
    };
    form->N7Click();
    form->RenderFlatImage();
    imagepack::SavePng(Out("relief"), *form->FlatImage);
  }
  for (const char* tile : {"T01.png", "T05.png", "T06.png"}) {
    form->CreateNewImage(640, 480, 0xFFEEEEEE);
    TBitmapLayer* l = AddLayer(datagen::MakeSampleScene(400, 300), FloatRect(60, 60, 460, 360));
    form->SetSelection(l);
    form->Dal->SetPosition(8);
    const QString name = tile;
    modalAnswer = [name](vcl::TForm& f) {
      auto& fr = static_cast<TFrama&>(f);
      fr.FView->View->SetSelectedImage(fr.FView->Lister.Items.indexOf(name));
      fr.Button4->click();
      return vcl::mrOk;
    };
    form->N11Click();
    form->RenderFlatImage();
    imagepack::SavePng(Out("tileframe_" + QFileInfo(name).completeBaseName()), *form->FlatImage);
  }
}

TEST_F(DecorationRenders, DISABLED_WriteTheTab) {
  form->show();
  form->PageControl2->setCurrentWidget(form->TabSheet8);
  Photo(640, 480);
  form->N35Click();
  for (int mode : {0, 1, 2, 3, 4}) {
    ChooseMode(mode);
    // Lets pending layout and paint events run, so the grab shows the mode just chosen.
    QApplication::processEvents();
    form->grab().save(Out("tab_mode" + QString::number(mode)));
  }
}

}  // namespace

namespace {

// The compositions on the sample photograph: each layout with a different
// background and option.
class CompositionRenders : public lvxtest::DecorationFixture {
 protected:
  void DataFiles(lvxtest::TempProgramFolder& folder) override {
    Generate(folder, {"start-up folders", "masks", "cards", "composition layouts"});
  }
  // Uses the same folder as the other fixture, so picture names must differ between the two.
  QString Out(const QString& name) const {
    const QString dir = qEnvironmentVariable("LVX_RENDER_DIR", "/tmp/lvx_renders");
    QDir().mkpath(dir);
    return dir + "/" + name + ".png";
  }
};

TEST_F(CompositionRenders, DISABLED_WriteThem) {
  // Runs the timer handler directly instead of waiting for it; the layout count is checked
  // straight afterwards, since the loop selects indexes 0 to 7.
  form->Timer1Timer();
  ASSERT_EQ(form->CPVIS->ImageCount(), 8);
  for (int n = 0; n < 8; ++n) {
    form->Background().Assign(datagen::MakeSampleScene(640, 480));
    form->CPVIS->SetSelectedImage(n);
    // Each condition also clears the box when false, so nothing carries over from the previous
    // layout. Layouts 0 and 4 get none of the three options, and 5 gets both PRound and ShadP.
    form->PRound->setChecked(n == 1 || n == 5);
    form->ShadP->setChecked(n == 2 || n == 5 || n == 7);
    form->SvechP->setChecked(n == 3 || n == 6);
    // The background kind cycles by remainder: 0, 3 and 6 use SK, 1, 4 and 7 use GK, 2 and 5 use
    // GCard.
    QRadioButton* kind = n % 3 == 0 ? form->SK : n % 3 == 1 ? form->GK : form->GCard;
    kind->setChecked(true);
    form->SColor->SetColor(0x00F0E8E0);
    form->GradType->setCurrentIndex(n == 1 ? 1 : 10);
    // The remainder keeps the index in range when there are fewer cards than layouts: with 3
    // cards, layout 7 takes card 1. At least one card must be loaded.
    Album->ALView->SetSelectedImage(n % Album->ALView->ImageCount());
    form->Button13Click();
    form->Button6Click();
    imagepack::SavePng(Out(QString("composition_%1").arg(n)), form->Background());
  }
}

}  // namespace

namespace {

// The tab after a preview, as the user sees it (run under a real display
// for a screenshot; LVX_SHOT_WAIT keeps the window up that many ms).
TEST_F(CompositionRenders, DISABLED_WriteTheTab) {
  form->resize(1180, 820);
  form->show();
  form->Timer1Timer();
  form->PageControl2->setCurrentWidget(form->TabSheet9);
  form->Background().Assign(datagen::MakeSampleScene(800, 600));
  // Saved before anything is composed, as the plain photo to compare with.
  imagepack::SavePng(Out("sample_photo"), form->Background());
  form->N35Click();
  form->CPVIS->SetSelectedImage(5);
  // Unlike setChecked, click toggles the box and emits clicked, so the outcome depends on its
  // state beforehand and connected handlers run as for a user.
  form->ShadP->click();
  form->PRound->click();
  form->GK->click();
  form->GradType->setCurrentIndex(1);
  form->Button19->click();
  QApplication::processEvents();
  form->grab().save(Out("composition_tab"));
  // An unset or non-numeric variable reads as 0, which skips the wait. The picture is already
  // saved by then, and qWait keeps processing events so the window stays alive.
  const int wait = qEnvironmentVariableIntValue("LVX_SHOT_WAIT");
  if (wait > 0) QTest::qWait(wait);
}

}  // namespace
