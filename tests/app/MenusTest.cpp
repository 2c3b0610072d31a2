#include <gtest/gtest.h>

#include <QKeySequence>
#include <QAction>
#include <QMenuBar>
#include <QComboBox>
#include <QTest>

#include <QFile>
#include <QTabWidget>
#include <QToolButton>

#include "app/LayerMenu.h"
#include "app/Links.h"
#include "files/FileDialogs.h"
#include "decor/windows/TileFrameWindow.h"
#include "decor/windows/LayerMaskWindow.h"
#include "decor/windows/DropShadowWindow.h"
#include "tests/common/AppFixture.h"

using namespace g32;

namespace {

class Menus : public lvxtest::AppFixture {};

TEST_F(Menus, WithoutAPictureSaveAndThePictureMenuAreDisabled) {
  form->mnFile->Click();
  EXPECT_FALSE(form->Save1->Enabled());
  EXPECT_FALSE(form->N3->Enabled());
  form->N8->Click();
  for (int i = 0; i < form->N8->Count(); ++i) EXPECT_FALSE(form->N8->Items(i)->Enabled()) << i;
  form->CreateNewImage(20, 20, 0xFFFFFFFF);
  form->mnFile->Click();
  EXPECT_TRUE(form->Save1->Enabled());
  form->N8->Click();
  for (int i = 0; i < form->N8->Count(); ++i) EXPECT_TRUE(form->N8->Items(i)->Enabled()) << i;
}

TEST_F(Menus, ToneItemsNeedABitmapLayerWhenALayerIsSelected) {
  form->CreateNewImage(100, 100, 0xFFFFFFFF);
  TPositionedLayer* frame = form->CreatePositionedLayer();
  frame->Tag = CropFrameTag;
  form->SetSelection(frame);
  form->N8->Click();
  EXPECT_FALSE(form->Item("N38")->Enabled());
  EXPECT_FALSE(form->Item("N39")->Enabled());
  EXPECT_TRUE(form->Item("N37")->Enabled());
  form->N40->Click();
  EXPECT_FALSE(form->Item("N84")->Enabled());
  form->SetSelection(nullptr);
  form->N8->Click();
  EXPECT_TRUE(form->Item("N38")->Enabled());
  form->N40->Click();
  EXPECT_TRUE(form->Item("N84")->Enabled());
}

TEST_F(Menus, KeysOfHiddenItemsWorkWhileTheirItemIsEnabled) {
  int undo = 0, redo = 0, clones = 0, pastes = 0;
  form->N17->OnClick = [&] { ++undo; };
  form->N18->OnClick = [&] { ++redo; };
  form->N88->OnClick = [&] { ++clones; };
  form->N47->OnClick = [&] { ++pastes; };
  ASSERT_FALSE(form->N17->Visible());
  form->UndoRecord.Kind = "none";
  EXPECT_FALSE(form->N17->ShortCutPressed());
  form->UndoRecord.Kind = "effect";
  form->RedoRecord.Kind = "none";
  EXPECT_TRUE(form->N17->ShortCutPressed());  // hidden, yet the key acts
  EXPECT_FALSE(form->N18->ShortCutPressed());
  EXPECT_EQ(undo, 1);
  EXPECT_EQ(redo, 0);
  form->CreateNewImage(50, 50, 0xFFFFFFFF);
  EXPECT_FALSE(form->N88->ShortCutPressed());  // nothing selected
  TPositionedLayer* l = form->CreatePositionedLayer();
  form->SetSelection(l);
  EXPECT_TRUE(form->N88->ShortCutPressed());
  EXPECT_EQ(clones, 1);
  EXPECT_TRUE(form->N47->ShortCut().isEmpty());  // no key pastes
}

TEST_F(Menus, KeysReachTheirEnabledItemsWhileTheZoomBoxHasTheFocus) {
  form->CreateNewImage(50, 50, 0xFFFFFFFF);
  TPositionedLayer* layer = form->CreatePositionedLayer();
  form->show();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  form->ScaleCombo->setFocus();
  ASSERT_TRUE(form->ScaleCombo->hasFocus());
  struct Case {
    const char* item;
    QKeySequence key;
    std::function<void(bool)> enable;  // none: always enabled
  };
  auto undo = [&](bool on) { form->UndoRecord.Kind = on ? "effect" : "none"; };
  auto redo = [&](bool on) { form->RedoRecord.Kind = on ? "effect" : "none"; };
  auto selected = [&](bool on) { form->SetSelection(on ? layer : nullptr); };
  const Case cases[] = {{"N17", QKeySequence("Ctrl+Z"), undo},    {"N18", QKeySequence("Ctrl+Y"), redo},
                        {"N1002", QKeySequence("Ctrl+A"), nullptr}, {"N21", QKeySequence("Ctrl+C"), nullptr},
                        {"N20", QKeySequence("Ctrl+X"), nullptr},   {"N88", QKeySequence("Ctrl+D"), selected},
                        {"mnDelete", QKeySequence(Qt::Key_Delete), selected}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    int runs = 0;
    form->Item(c.item)->OnClick = [&] { ++runs; };
    const QKeyCombination k = c.key[0];
    if (c.enable) c.enable(true);
    QTest::keyClick(form->ScaleCombo, k.key(), k.keyboardModifiers());
    EXPECT_EQ(runs, 1);
    if (c.enable) {
      // Disabled, the key is the zoom box's own.
      c.enable(false);
      QTest::keyClick(form->ScaleCombo, k.key(), k.keyboardModifiers());
      EXPECT_EQ(runs, 1);
    }
    EXPECT_TRUE(form->ScaleCombo->hasFocus());
  }
}

TEST_F(Menus, CtrlZInTheZoomBoxUndoesTheLastStep) {
  form->CreateNewImage(8, 8, 0xFFFFFFFF);
  form->SaveUndoEffect();
  form->Background().Clear(0xFF000000);
  form->show();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  form->ScaleCombo->setFocus();
  QTest::keyClick(form->ScaleCombo, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(form->Background().Pixel(3, 3), 0xFFFFFFFFu);
  EXPECT_EQ(form->ScaleCombo->currentText(), "100%");
}

TEST_F(Menus, TheShortcutsOfTheTables) {
  struct Case { const char* item; const char* key; };
  const Case cases[] = {{"mnFileOpen", "Ctrl+O"}, {"Save1", "Ctrl+S"}, {"N70", "Ctrl+P"}, {"N5", "F10"},
                        {"N17", "Ctrl+Z"},        {"N18", "Ctrl+Y"},  {"N20", "Ctrl+X"}, {"N21", "Ctrl+C"},
                        {"N88", "Ctrl+D"},        {"mnDelete", "Del"}, {"N1002", "Ctrl+A"}, {"N35", "Ctrl+F"},
                        {"N26", "F1"}};
  for (const auto& c : cases) {
    ASSERT_NE(form->Item(c.item), nullptr) << c.item;
    EXPECT_EQ(form->Item(c.item)->ShortCut(), QKeySequence(c.key)) << c.item;
  }
}

TEST_F(Menus, ReliefOutlineWithoutASelectedLayerDoesNothing) {
  form->N7Click();
  EXPECT_EQ(modalCount, 0);
}

TEST_F(Menus, WebPagesAndHelpGoToTheDesktop) {
  QStringList opened;
  SetDesktopOpenHook([&](const QString& u) { opened << u; });
  form->N28Click();
  form->N26Click();
  SetDesktopOpenHook(nullptr);
  ASSERT_EQ(opened.size(), 2);
  EXPECT_EQ(opened[0], kProductPage);
  EXPECT_EQ(opened[1], Folder().File("Help.chm"));
}

TEST_F(Menus, TheMainMenuBarShowsTheVisibleMenusInOrder) {
  QStringList shown;
  for (QAction* a : form->menuBar()->actions())
    if (a->isVisible()) shown << a->text();
  EXPECT_EQ(shown, (QStringList{"Soubor", "Upravit", "Obrázek", "Ukázat", "Nápověda"}));
}

TEST_F(Menus, TheSidePanelSectionsCollapseToTheirHeaderAndExpand) {
  struct Case {
    const char* button;
    QWidget* TMainForm::*section;
    int height;
  };
  const Case cases[] = {{"SpeedButton3", &TMainForm::pnlImage, 21},       {"SpeedButton4", &TMainForm::pnlImage, 104},
                        {"SpeedButton1", &TMainForm::Panel1, 21},         {"SpeedButton2", &TMainForm::Panel1, 328},
                        {"SpeedButton6", &TMainForm::pnlBitmapLayer, 21}, {"SpeedButton5", &TMainForm::pnlBitmapLayer, 132}};
  for (const Case& c : cases) {
    auto* b = form->SidePanel->findChild<QToolButton*>(c.button);
    ASSERT_NE(b, nullptr) << c.button;
    b->click();
    EXPECT_EQ((form->*c.section)->height(), c.height) << c.button;
  }
}

TEST_F(Menus, TheLayerToolWindowsOpenAtTheMainWindowsRightEdge) {
  form->move(40, 30);
  form->resize(1000, 700);
  form->show();
  const QRect g = form->frameGeometry();
  const QPoint want(g.left() + g.width() - 332, g.top() + 80);
  std::vector<std::pair<QString, QPoint>> opened;
  modalAnswer = [&](vcl::TForm& f) {
    opened.emplace_back(f.objectName(), f.pos());
    return vcl::mrCancel;
  };
  form->N11Click();
  form->N69Click();
  form->N135Click();
  ASSERT_EQ(opened.size(), 3u);
  for (const auto& [name, at] : opened) EXPECT_EQ(at, want) << name.toStdString();
  EXPECT_EQ(Frama->height(), 450);
}

TEST_F(Menus, TheLayerMenuHoldsItsItemsInOrder) {
  QStringList names;
  for (int i = 0; i < form->LayerPopup->Count(); ++i) names << form->LayerPopup->Items(i)->Name();
  EXPECT_EQ(names, (QStringList{"N32", "N44", "N45", "N46", "N55", "N56", "N57", "N59", "N104", "N67", "N105", "N68",
                                "N136", "N106", "N94", "N112", "N80"}));
  const int tags[] = {1, 2, 0, 3, 4};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(form->LayerPopup->Items(i)->Tag, tags[i]) << i;
}

// Both layer menus are built from one table: each holds the table's rows
// for it in order (sub-menu items under their sub-menu) with the row's
// name, caption, key, visibility and handler, and enables its items by the
// row's need of a picture layer.
TEST_F(Menus, BothLayerMenusFollowTheirTable) {
  form->CreateNewImage(100, 100, 0xFFFFFFFF);
  auto* picture = form->Layers().Add<TBitmapLayer>();
  picture->Bitmap().SetSize(10, 10);
  picture->SetLocation(FloatRect(0, 0, 10, 10));
  form->AdoptLayer(picture);
  auto* frame = form->Layers().Add<TPositionedLayer>();
  frame->Tag = SelectionFrameTag;
  frame->SetLocation(FloatRect(20, 20, 40, 40));
  form->AdoptLayer(frame);

  struct Menu {
    const char* name;
    bool arrange;
    vcl::TMenuItem* root;
  };
  QStringList captions[2];
  for (const Menu& m : {Menu{"mnArrange", true, form->mnArrange}, Menu{"LayerPopup", false, form->LayerPopup.get()}}) {
    SCOPED_TRACE(m.name);
    std::vector<std::pair<int, vcl::TMenuItem*>> items;
    for (int i = 0; i < m.root->Count(); ++i) {
      items.emplace_back(0, m.root->Items(i));
      for (int j = 0; j < m.root->Items(i)->Count(); ++j) items.emplace_back(1, m.root->Items(i)->Items(j));
    }
    std::vector<const TLayerMenuEntry*> rows;
    for (const TLayerMenuEntry& e : LayerMenuEntries())
      if (m.arrange ? e.ArrangeName : e.PopupName) rows.push_back(&e);
    ASSERT_EQ(items.size(), rows.size());
    for (size_t k = 0; k < rows.size(); ++k) {
      const TLayerMenuEntry& e = *rows[k];
      const vcl::TMenuItem& it = *items[k].second;
      SCOPED_TRACE(e.Caption);
      EXPECT_EQ(items[k].first, e.Level);
      EXPECT_EQ(it.Name(), QString(m.arrange ? e.ArrangeName : e.PopupName));
      EXPECT_EQ(it.Caption(), QString(e.Caption));
      EXPECT_EQ(it.ShortCut(), m.arrange && e.ArrangeKey ? QKeySequence(e.ArrangeKey) : QKeySequence());
      EXPECT_EQ(it.Visible(), e.Visible);
      EXPECT_EQ(it.Tag, e.ReorderTag);
      EXPECT_EQ(static_cast<bool>(it.OnClick), e.Click != nullptr || e.ReorderTag != 0);
      if (it.Visible()) captions[m.arrange ? 0 : 1] << it.Caption();
    }

    // Enabling: a picture layer, a selection frame, nothing selected.
    struct Case {
      const char* selected;
      TPositionedLayer* layer;
    };
    for (const Case& c : {Case{"picture", picture}, Case{"frame", frame}, Case{"nothing", nullptr}}) {
      SCOPED_TRACE(c.selected);
      form->SetSelection(c.layer);
      if (m.arrange) form->mnArrangeClick();
      else form->LayerPopupPopup();
      int i = 0;
      for (const TLayerMenuEntry* e : rows) {
        if (e->Level != 0) continue;
        const bool layerNeeded = m.arrange ? c.layer != nullptr : true;
        const bool want = e->NeedsPicture ? c.layer == picture : layerNeeded;
        EXPECT_EQ(m.root->Items(i++)->Enabled(), want) << e->Caption;
      }
    }
  }
  // The visible items of the two menus read alike, and the hidden menu's
  // keys are the program's clone and delete keys.
  EXPECT_EQ(captions[0], captions[1]);
  EXPECT_EQ(form->Item("N88")->ShortCut(), QKeySequence(Qt::CTRL | Qt::Key_D));
  EXPECT_EQ(form->mnDelete->ShortCut(), QKeySequence(Qt::Key_Delete));
}

TEST_F(Menus, TheToolBarsUlozitAsksForANameAndTheOldPanelOpensOnItsFirstPage) {
  form->CreateNewImage(20, 10, 0xFFFFFFFF);
  form->SavePictureDialog1.FileName = Folder().File("named.bmp");
  int asked = 0;
  files::SetSaveDialogHook([&](TFileDialogState&) {
    ++asked;
    return false;  // Zrušit
  });
  form->findChild<QToolButton*>("LbButton7")->click();
  files::SetSaveDialogHook(nullptr);
  EXPECT_EQ(asked, 1);  // save as, although the document has a name
  EXPECT_FALSE(QFile::exists(Folder().File("named.bmp")));
  form->PageControl1->setCurrentIndex(1);
  form->N110Click();
  EXPECT_FALSE(form->Panel1->isHidden());
  EXPECT_EQ(form->PageControl1->currentIndex(), 0);
}

}  // namespace
