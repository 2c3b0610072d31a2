// The table behind both layer menus and the enabling that reads it.
#include "app/LayerMenu.h"

#include "app/MainWindow.h"

namespace {

using F = TMainForm;

// clang-format off
const TLayerMenuEntry kEntries[] = {
  // level  mnArrange        LayerPopup  caption                     key        handler             tag  picture visible
  {0, "mnBringFront", "N32",   "На передний план",         nullptr,  nullptr,            1, true,  true},
  {0, "mnSendBack",   "N44",   "На задний план",           nullptr,  nullptr,            2, true,  true},
  {0, "N1",           "N45",   "-",                        nullptr,  nullptr,            0, true,  true},
  {0, "mnLevelUp",    "N46",   "На уровень вверх",         nullptr,  nullptr,            3, true,  true},
  {0, "mnLevelDown",  "N55",   "На уровень вниз",          nullptr,  nullptr,            4, true,  true},
  {0, "N2",           "N56",   "-",                        nullptr,  nullptr,            0, true,  true},
  {0, "N10",          "N57",   "Повернуть",                nullptr,  nullptr,            0, true,  true},
  {1, "N901",         "N905",  "90° вправо",               nullptr,  &F::N901Click,      0, true,  true},
  {1, "N902",         "N904",  "90° влево",                nullptr,  &F::N902Click,      0, true,  true},
  {1, "N13",          "N58",   "Произвольный угол...",     nullptr,  &F::N13Click,       0, true,  true},
  {0, "N52",          "N59",   "Зеркально",                nullptr,  nullptr,            0, true,  true},
  {1, "N24",          "N65",   "Отразить сверху вниз",     nullptr,  &F::N24Click,       0, true,  true},
  {1, "N53",          "N60",   "Отразить слева направо",   nullptr,  &F::N53Click,       0, true,  true},
  {0, "N43",          "N104",  "Рамки и контур",           nullptr,  nullptr,            0, true,  true},
  {1, "N107",         "N108",  "Добавить рамку...",        nullptr,  &F::N107Click,      0, true,  true},
  {1, "N7",           "N66",   "Obrysy reliéfu",           nullptr,  &F::N7Click,        0, true,  true},
  {0, "N23",          "N67",   "Průhledné barvy",          nullptr,  &F::N23Click,       0, true,  true},
  {0, "N134",         nullptr, "Сложная маска",            nullptr,  nullptr,            0, true,  false},
  {0, "N69",          "N105",  "Маска слоя...",            nullptr,  &F::N69Click,       0, true,  true},
  {0, "N12",          "N68",   "-",                        nullptr,  nullptr,            0, true,  true},
  {0, "N135",         "N136",  "Добавить тень...",         nullptr,  &F::N135Click,      0, true,  true},
  {0, "N54",          "N106",  "Обрезать слой...",         nullptr,  &F::N54Click,       0, true,  true},
  {0, "N88",          "N94",   "Клонировать",              "Ctrl+D", &F::N88Click,       0, false, true},
  {0, "N109",         "N112",  "Удалить маску",            nullptr,  &F::N109Click,      0, false, true},
  {0, "mnDelete",     "N80",   "Удалить",                  "Del",    &F::mnDeleteClick,  0, false, true},
};
// clang-format on

}  // namespace

// The span views the static table, so it stays valid for the whole run. Row order is part of the
// contract: a level 1 row belongs to the nearest level 0 row above it, and EnableLayerMenu pairs
// rows with menu items by position.
std::span<const TLayerMenuEntry> LayerMenuEntries() { return kEntries; }

// Items are matched by position, not by name, so this walk has to pass over exactly the rows that
// building the same menu passed over. N69, for example, is item 11 of mnArrange, but its twin N105
// is item 10 of LayerPopup, because N134 has no popup name.
void EnableLayerMenu(vcl::TMenuItem& menu, bool arrange, bool picture, bool layer) {
  int i = 0;
  for (const TLayerMenuEntry& e : kEntries) {
    // Sub-menu rows are not items of the menu itself, and a null name means no item was built;
    // counting either would shift all later states by one.
    if (e.Level != 0 || !(arrange ? e.ArrangeName : e.PopupName)) continue;
    // A menu with fewer items than rows, or none at all, ends the walk here instead of being
    // indexed past its end.
    if (i >= menu.Count()) return;
    // With a selected layer that is no picture (picture false, layer true) just the last three
    // rows, clone, remove mask and delete, stay enabled.
    menu.Items(i++)->SetEnabled(e.NeedsPicture ? picture : layer);
  }
}
