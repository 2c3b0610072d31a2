/*
 * Drives the main window's menus, shortcut keys, side panel and tool windows through the fixture's
 * form and checks what they enable, show and do. Opening a menu runs the handler that sets its
 * items' enabling, so the tests change the form's state first, open the menu next and read the
 * items last. The layer menu tests share a document built by MakeDocument and open both menus
 * through Open; they compare what is listed and enabled, then trigger single actions and check the
 * layers. Where a modal window would wait for the user, modalAnswer records it and cancels it.
 */
#include <gtest/gtest.h>

#include <QKeySequence>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QComboBox>
#include <QTest>

#include <QFile>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Links.h"
#include "files/FileDialogs.h"
#include "decor/windows/TileFrameWindow.h"
#include "decor/windows/LayerMaskWindow.h"
#include "decor/windows/DropShadowWindow.h"
#include "decor/windows/TransparentColourWindow.h"
#include "tests/common/AppFixture.h"

using namespace g32;

namespace {

class Menus : public lvxtest::AppFixture {};

TEST_F(Menus, WithoutAPictureSaveAndThePictureMenuAreDisabled) {
  // The click on the parent item stands for opening the menu. It is repeated after the picture is
  // created because the enabling is worked out on opening.
  form->mnFile->Click();
  EXPECT_FALSE(form->Save1->Enabled());
  EXPECT_FALSE(form->N3->Enabled());
  form->N8->Click();
  // The index is streamed into the check so that a failure tells which item was wrong.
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
  // The selected layer is a frame, not a TBitmapLayer, which is what turns N38, N39 and N84 off
  // while N37 stays on. With no selection at all they are enabled again, so the rule concerns the
  // kind of the selected layer, not the lack of one.
  frame->Tag = CropFrameTag;
  form->SetSelection(frame);
  form->N8->Click();
  EXPECT_FALSE(form->Item("N38")->Enabled());
  EXPECT_FALSE(form->Item("N39")->Enabled());
  EXPECT_TRUE(form->Item("N37")->Enabled());
  // N84 is read after a click on N40 rather than on N8, here and again once the selection is gone.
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
  // Counters replace the real commands, so the records below can be set by hand without any saved
  // state behind them.
  form->N17->OnClick = [&] { ++undo; };
  form->N18->OnClick = [&] { ++redo; };
  form->N88->OnClick = [&] { ++clones; };
  form->N47->OnClick = [&] { ++pastes; };
  ASSERT_FALSE(form->N17->Visible());
  // No menu is opened between setting the record and pressing the key. ShortCutPressed therefore
  // has to judge the enabling at the moment of the key, and it returns whether the item acted.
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
  // Qt gives a widget the keyboard focus only in an active window, so the focus is set after this
  // wait.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  form->ScaleCombo->setFocus();
  ASSERT_TRUE(form->ScaleCombo->hasFocus());
  struct Case {
    // The item's name, as Item() looks it up.
    const char* item;
    QKeySequence key;
    std::function<void(bool)> enable;  // none: always enabled
  };
  // Each of these switches the one condition its item depends on: a record kind other than "none"
  // for undo and redo, a selected layer for clone and delete.
  auto undo = [&](bool on) { form->UndoRecord.Kind = on ? "effect" : "none"; };
  auto redo = [&](bool on) { form->RedoRecord.Kind = on ? "effect" : "none"; };
  auto selected = [&](bool on) { form->SetSelection(on ? layer : nullptr); };
  // Several of these keys, such as Ctrl+A, Ctrl+C and Delete, are also editing keys of a text
  // field, so the focused zoom box competes with the menu for them.
  const Case cases[] = {{"N17", QKeySequence("Ctrl+Z"), undo},    {"N18", QKeySequence("Ctrl+Y"), redo},
                        {"N1002", QKeySequence("Ctrl+A"), nullptr}, {"N21", QKeySequence("Ctrl+C"), nullptr},
                        {"N20", QKeySequence("Ctrl+X"), nullptr},   {"N88", QKeySequence("Ctrl+D"), selected},
                        {"mnDelete", QKeySequence(Qt::Key_Delete), selected}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    int runs = 0;
    form->Item(c.item)->OnClick = [&] { ++runs; };
    // A QKeySequence can hold several chords and [0] takes the first. For Ctrl+Z it yields Key_Z
    // and the Ctrl modifier, which keyClick wants as separate arguments.
    const QKeyCombination k = c.key[0];
    if (c.enable) c.enable(true);
    QTest::keyClick(form->ScaleCombo, k.key(), k.keyboardModifiers());
    // Exactly one run: 0 would mean that the zoom box swallowed the key, 2 that it was handled
    // twice.
    EXPECT_EQ(runs, 1);
    if (c.enable) {
      // Disabled, the key is the zoom box's own.
      c.enable(false);
      QTest::keyClick(form->ScaleCombo, k.key(), k.keyboardModifiers());
      EXPECT_EQ(runs, 1);
    }
    // The key must not move the focus, or the next case would no longer test a focused zoom box.
    EXPECT_TRUE(form->ScaleCombo->hasFocus());
  }
}

TEST_F(Menus, CtrlZInTheZoomBoxUndoesTheLastStep) {
  form->CreateNewImage(8, 8, 0xFFFFFFFF);
  // The state is saved while the background is still white, and only then is it cleared to black.
  // Undoing must therefore bring white back; in the other order the saved state would be black
  // too.
  form->SaveUndoEffect();
  form->Background().Clear(0xFF000000);
  form->show();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  form->ScaleCombo->setFocus();
  QTest::keyClick(form->ScaleCombo, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(form->Background().Pixel(3, 3), 0xFFFFFFFFu);
  // The key goes to the document, and the text in the box stays at the current scale.
  EXPECT_EQ(form->ScaleCombo->currentText(), "100%");
}

TEST_F(Menus, TheShortcutsOfTheTables) {
  struct Case { const char* item; const char* key; };
  const Case cases[] = {{"mnFileOpen", "Ctrl+O"}, {"Save1", "Ctrl+S"}, {"N70", "Ctrl+P"}, {"N5", "F10"},
                        {"N17", "Ctrl+Z"},        {"N18", "Ctrl+Y"},  {"N20", "Ctrl+X"}, {"N21", "Ctrl+C"},
                        {"N88", "Ctrl+D"},        {"mnDelete", "Del"}, {"N1002", "Ctrl+A"}, {"N35", "Ctrl+F"},
                        {"N26", "F1"}};
  for (const auto& c : cases) {
    // A missing item ends the test here, because the next line dereferences the result.
    ASSERT_NE(form->Item(c.item), nullptr) << c.item;
    EXPECT_EQ(form->Item(c.item)->ShortCut(), QKeySequence(c.key)) << c.item;
  }
}

TEST_F(Menus, ReliefOutlineWithoutASelectedLayerDoesNothing) {
  // The handler is called directly, past the menu's enabling, so it has to notice the missing
  // selection itself and open no window.
  form->N7Click();
  EXPECT_EQ(modalCount, 0);
}

TEST_F(Menus, WebPagesAndHelpGoToTheDesktop) {
  QStringList opened;
  // The hook receives each address instead of the desktop. It refers to the local list, so it is
  // removed before the assertions, which may leave the test early.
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
  // The loop follows the bar's own order, and hidden menus are skipped instead of being counted as
  // shown.
  for (QAction* a : form->menuBar()->actions())
    if (a->isVisible()) shown << a->text();
  EXPECT_EQ(shown, (QStringList{"Soubor", "Upravit", "Obrázek", "Ukázat", "Nápověda"}));
}

TEST_F(Menus, TheSidePanelSectionsCollapseToTheirHeaderAndExpand) {
  struct Case {
    const char* button;
    // A pointer to a member of TMainForm, so the table can name a panel without holding a form;
    // form->*c.section turns it into the widget.
    QWidget* TMainForm::*section;
    int height;
  };
  // The order of the rows matters: each pair of buttons works on the same panel, the first
  // collapsing it to 21 and the second expanding it from there to its full height.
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
  // left() + width() is one past the last column, whereas QRect::right() would be one less. For a
  // frame at (40, 30) that is 1000 wide, the expected corner is (40 + 1000 - 332, 30 + 80) = (708,
  // 110). The frame is measured after show(), so decorations of the window system are included.
  const QPoint want(g.left() + g.width() - 332, g.top() + 80);
  std::vector<std::pair<QString, QPoint>> opened;
  // The position is taken while the window is being opened, and the cancel then lets the click
  // handler return.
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
  // The zero belongs to the separator in third place. The commands around it carry 1 for front, 2
  // for back, 3 for one level up and 4 for one level down.
  const int tags[] = {1, 2, 0, 3, 4};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(form->LayerPopup->Items(i)->Tag, tags[i]) << i;
}

// The two layer menus as the user meets them: the context menu of a layer
// and the hidden selection menu, whose keys act. What each shows (captions,
// separators, sub-menus, keys), which items are enabled for a picture
// layer, a selection frame and no selection, and what each item does.
class LayerMenus : public Menus {
 public:
  // A picture of 20 x 20 with three picture layers A, B, C (in that order
  // from the bottom) and a selection frame. B, 3 x 2, is white with a red
  // pixel at (0, 0) and a half-transparent one at (2, 1).
  void MakeDocument() {
    // Every call overwrites a, b, c and frame, so pointers taken before a call must not be used
    // after it.
    form->CreateNewImage(20, 20, 0xFFFFFFFF);
    // The loop runs over the addresses of the members so that each new layer is stored in its own
    // field. The order of adding is the stacking order, which puts B in the middle with room to
    // move both ways.
    for (TBitmapLayer** l : {&a, &b, &c}) {
      *l = form->Layers().Add<TBitmapLayer>();
      (*l)->Bitmap().SetSize(3, 2);
      (*l)->Bitmap().Clear(clWhite32);
      (*l)->SetLocation(FloatRect(0, 0, 3, 2));
      form->AdoptLayer(*l);
    }
    // A red pixel in a corner ends up somewhere else after each turn or flip, so its place tells
    // them apart. The pixel with alpha 100 gives the removal of the mask something to change.
    b->Bitmap().SetPixel(0, 0, clRed32);
    b->Bitmap().SetPixel(2, 1, SetAlpha(clWhite32, 100));
    frame = form->Layers().Add<TPositionedLayer>();
    frame->Tag = SelectionFrameTag;
    frame->SetLocation(FloatRect(5, 5, 10, 10));
    form->AdoptLayer(frame);
  }
  // The order of A, B and C from the bottom.
  std::string Order() const {
    // Sorting the pairs by index puts the letters in stacking order: A at 0, B at 2 and C at 1
    // give "ACB". A layer that is no longer in the collection has a negative index and is left
    // out, and the frame is not counted.
    std::vector<std::pair<int, char>> v{{form->Layers().IndexOf(a), 'A'}, {form->Layers().IndexOf(b), 'B'},
                                        {form->Layers().IndexOf(c), 'C'}};
    std::sort(v.begin(), v.end());
    std::string r;
    for (const auto& [i, n] : v)
      if (i >= 0) r += n;
    return r;
  }
  // Opens the menu as the user does (its opening runs its enabling handler)
  // and closes it again.
  static QMenu* Open(vcl::TMenuItem& root) {
    QMenu* m = root.Menu();
    // popup() returns at once, unlike exec(), so the menu can be hidden straight away. The
    // enabling stays on the actions, and the caller can read or trigger them afterwards.
    m->popup(QPoint(10, 10));
    m->hide();
    return m;
  }
  TBitmapLayer *a = nullptr, *b = nullptr, *c = nullptr;
  TPositionedLayer* frame = nullptr;
  QStringList opened;  // the windows an item opened
  // Set just before an item is triggered; the check of the clone item compares the new count with
  // it.
  int layersBefore = 0;
  // The checks in the case table are lambdas that get the fixture as an argument, and they reach
  // the form through this.
  TMainForm& Form() const { return *form; }
};

// One visible line of a menu: its text ("-" a separator; a key after a
// tab) and its sub-menu's lines.
struct TShownItem {
  QString text;
  QStringList sub;
  // Lets EXPECT_EQ compare whole vectors of lines, sub-menus included.
  bool operator==(const TShownItem&) const = default;
};
// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it has to stay in
// the namespace of TShownItem.
void PrintTo(const TShownItem& i, std::ostream* os) { *os << i.text.toStdString() << " " << i.sub.join("|").toStdString(); }

std::vector<TShownItem> Shown(const QMenu& m) {
  std::vector<TShownItem> r;
  for (QAction* a : m.actions()) {
    if (!a->isVisible()) continue;
    // A separator is given a text of its own so that its place in the list is compared as well.
    TShownItem i{a->isSeparator() ? QString("-") : a->text(), {}};
    if (a->menu())
      for (QAction* s : a->menu()->actions())
        if (s->isVisible()) i.sub << s->text();
    r.push_back(i);
  }
  return r;
}

// The enabling of the menu's visible items.
std::vector<bool> EnabledOf(const QMenu& m) {
  // Separators are counted too, so the positions here match the lines returned by Shown.
  std::vector<bool> r;
  for (QAction* a : m.actions())
    if (a->isVisible()) r.push_back(a->isEnabled());
  return r;
}

TEST_F(LayerMenus, BothShowTheLayerCommandsWithTheirCaptionsAndKeys) {
  MakeDocument();
  form->SetSelection(b);
  const std::vector<TShownItem> common = {
      {"На передний план", {}},
      {"На задний план", {}},
      {"-", {}},
      {"На уровень вверх", {}},
      {"На уровень вниз", {}},
      {"-", {}},
      {"Повернуть", {"90° вправо", "90° влево", "Произвольный угол..."}},
      {"Зеркально", {"Отразить сверху вниз", "Отразить слева направо"}},
      {"Рамки и контур", {"Добавить рамку...", "Obrysy reliéfu"}},
      {"Průhledné barvy", {}},
      {"Маска слоя...", {}},
      {"-", {}},
      {"Добавить тень...", {}},
      {"Обрезать слой...", {}}};
  // The 14 common lines are the same in both menus; the three added to each differ only in the
  // keys shown after a tab.
  std::vector<TShownItem> popup = common, arrange = common;
  popup.insert(popup.end(), {{"Клонировать", {}}, {"Удалить маску", {}}, {"Удалить", {}}});
  // The hidden menu's clone and delete carry the program's keys.
  const QString ctrlD = QKeySequence(Qt::CTRL | Qt::Key_D).toString(QKeySequence::NativeText);
  // The key names are asked of Qt in their native form, because their spelling depends on the
  // platform.
  const QString del = QKeySequence(Qt::Key_Delete).toString(QKeySequence::NativeText);
  arrange.insert(arrange.end(), {{"Клонировать\t" + ctrlD, {}}, {"Удалить маску", {}}, {"Удалить\t" + del, {}}});
  EXPECT_EQ(Shown(*Open(*form->LayerPopup)), popup);
  EXPECT_EQ(Shown(*Open(*form->mnArrange)), arrange);
  // The hidden menu holds one item more, the hidden complex mask, before the layer mask.
  EXPECT_EQ(form->LayerPopup->Count(), 17);
  EXPECT_EQ(form->mnArrange->Count(), 18);
  EXPECT_FALSE(form->mnArrange->Items(10)->Visible());
}

TEST_F(LayerMenus, PictureCommandsNeedAPictureLayerAndCloneMaskAndDeleteAnyLayer) {
  MakeDocument();
  // The context menu: its first 14 items while a picture layer is
  // selected, its last three (clone, remove mask, delete) always. The
  // hidden menu: its first 15 the same (among them its hidden complex
  // mask, which no one sees), its last three while any layer is selected.
  auto want = [](int first, bool picture, bool rest) {
    // Builds one flag per visible line: want(14, false, true) is 14 times false followed by three
    // times true.
    std::vector<bool> v(first, picture);
    v.insert(v.end(), 3, rest);
    return v;
  };
  struct Case {
    const char* selected;
    TPositionedLayer* layer;
    std::vector<bool> popup, arrange;
  };
  const Case cases[] = {{"picture layer", b, want(14, true, true), want(14, true, true)},
                        {"selection frame", frame, want(14, false, true), want(14, false, true)},
                        {"nothing", nullptr, want(14, false, true), want(14, false, false)}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.selected);
    // The selection is set before the menus open, since opening them is what evaluates it.
    form->SetSelection(k.layer);
    EXPECT_EQ(EnabledOf(*Open(*form->LayerPopup)), k.popup);
    EXPECT_EQ(EnabledOf(*Open(*form->mnArrange)), k.arrange);
    // EnabledOf skips hidden actions, so the hidden item is checked separately. Of the three cases
    // only the one with B selected enables it.
    EXPECT_EQ(form->mnArrange->Items(10)->Enabled(), k.layer == b);
  }
}

TEST_F(LayerMenus, EachItemDoesWhatItSays) {
  // An item by its place: the top-level item, and the sub-menu's item (-1: none).
  struct Case {
    int item, sub;
    const char* does;
    std::function<void(LayerMenus&)> check;
  };
  auto pixels = [](int w, int h, QPoint red) {
    // The returned check outlives the call that made it, so it holds the size and the red pixel's
    // place by value.
    return [=](LayerMenus& t) {
      const TBitmap32& bmp = t.b->Bitmap();
      // The size is settled first, so that the loops below read only existing pixels. They then
      // demand red at the expected place and nowhere else. Turning the 3 x 2 layer to the right
      // gives 2 x 3 and moves the pixel from (0, 0) to (1, 0); turning it to the left moves it to
      // (0, 2).
      ASSERT_EQ(bmp.Width(), w);
      ASSERT_EQ(bmp.Height(), h);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          EXPECT_EQ(bmp.Pixel(x, y) == clRed32, QPoint(x, y) == red) << x << "," << y;
    };
  };
  // One level up and bring to front both give "ACB", because only C lies above B among the three
  // picture layers.
  auto order = [](std::string o) { return [o](LayerMenus& t) { EXPECT_EQ(t.Order(), o); }; };
  auto opens = [](const char* window) {
    return [window](LayerMenus& t) { EXPECT_EQ(t.opened, QStringList{window}); };
  };
  const Case cases[] = {
      {0, -1, "bring to front", order("ACB")},
      {1, -1, "send to back", order("BAC")},
      {3, -1, "one level up", order("ACB")},
      {4, -1, "one level down", order("BAC")},
      {6, 0, "turn 90 degrees right", pixels(2, 3, {1, 0})},
      {6, 1, "turn 90 degrees left", pixels(2, 3, {0, 2})},
      {6, 2, "any angle", opens("Povor")},
      {7, 0, "flip top to bottom", pixels(3, 2, {0, 1})},
      {7, 1, "mirror left to right", pixels(3, 2, {2, 0})},
      {8, 0, "add borders", opens("Sbor")},
      {8, 1, "relief outline", opens("Raiser")},
      {9, -1, "transparent colours",
       [](LayerMenus& t) {
         // This window is checked by its visibility, not through the list of modal windows. It is
         // hidden again so that the pass for the other menu does not find it already open.
         EXPECT_TRUE(STC->isVisible());
         STC->hide();
       }},
      {10, -1, "layer mask", opens("Maski")},
      {12, -1, "add a shadow", opens("NadSha")},
      {13, -1, "crop the layer", opens("CropLa")},
      {14, -1, "clone", [](LayerMenus& t) { EXPECT_EQ(t.Form().Layers().Count(), t.layersBefore + 1); }},
      {15, -1, "remove the mask", [](LayerMenus& t) { EXPECT_EQ(AlphaComponent(t.b->Bitmap().Pixel(2, 1)), 255u); }},
      {16, -1, "delete",
       [](LayerMenus& t) {
         EXPECT_EQ(t.Order(), "AC");
         EXPECT_EQ(t.Form().Selection, nullptr);
       }},
  };
  // Cancelling lets trigger() return, and the recorded name is all that the check needs.
  modalAnswer = [this](vcl::TForm& f) {
    opened << f.objectName();
    return vcl::mrCancel;
  };
  for (const bool arrange : {false, true}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(arrange ? "hidden menu: " : "context menu: ") + k.does);
      // Every case starts from a fresh document, because most items change, move or remove B.
      MakeDocument();
      form->SetSelection(b);
      layersBefore = form->Layers().Count();
      opened.clear();
      QMenu* m = Open(arrange ? *form->mnArrange : *form->LayerPopup);
      // The hidden menu's hidden complex mask stands before its layer mask.
      const int at = arrange && k.item >= 10 ? k.item + 1 : k.item;
      // actions() also holds separators and hidden actions, so the position is the place in the
      // whole menu. The layer mask is 10 in the context menu and 11 in the hidden one, and delete
      // is 16 and 17.
      QAction* item = m->actions().at(at);
      if (k.sub >= 0) {
        ASSERT_NE(item->menu(), nullptr);
        item = item->menu()->actions().at(k.sub);
      }
      // A disabled action ignores trigger(), so this works only because Open has just updated the
      // enabling with B selected.
      item->trigger();
      k.check(*this);
    }
  }
}

TEST_F(Menus, TheToolBarsUlozitAsksForANameAndTheOldPanelOpensOnItsFirstPage) {
  form->CreateNewImage(20, 10, 0xFFFFFFFF);
  // Gives the document a name, so that a plain save would have a target and would not need to ask.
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
  // Moves away from the first page beforehand; otherwise the final check would hold even if
  // N110Click left the page alone.
  form->PageControl1->setCurrentIndex(1);
  form->N110Click();
  EXPECT_FALSE(form->Panel1->isHidden());
  EXPECT_EQ(form->PageControl1->currentIndex(), 0);
}

}  // namespace
