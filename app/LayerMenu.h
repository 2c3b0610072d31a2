// The layer context menu `LayerPopup` and the hidden selection menu
// `mnArrange` offer the same layer commands. One table of records builds
// both menus and decides which of their items need a picture layer, so
// that the two cannot drift apart.
#pragma once

#include <span>

class TMainForm;
namespace vcl {
class TMenuItem;
}

struct TLayerMenuEntry {
  // 0: an item of the menu itself; 1: an item of the sub-menu last opened
  // at level 0.
  int Level;
  const char* ArrangeName;  // the item's name in mnArrange
  const char* PopupName;    // its name in LayerPopup; null: not in that menu
  const char* Caption;      // "-": a separator
  // The shortcut of the hidden menu's item; the context menu's items carry
  // none (the hidden item's key already acts while a layer is selected).
  const char* ArrangeKey;
  void (TMainForm::*Click)();  // null: a sub-menu, a separator or a reorder item
  int ReorderTag;              // mnReorder's tag (1..4); 0: not a reorder item
  // A top-level item that is enabled only while the selected layer is a
  // picture layer; the others need a selected layer of any kind.
  bool NeedsPicture;
  bool Visible;
};

std::span<const TLayerMenuEntry> LayerMenuEntries();

// The menu's top-level items as the table enables them: an item that needs
// a picture layer follows picture, the others follow layer.
void EnableLayerMenu(vcl::TMenuItem& menu, bool arrange, bool picture, bool layer);
