// The children's-frame window: the light-frame window's twin for the
// frames of "Children", with its margin from the decoration tab's CHDal.
// Nothing opens it; its LiteFrame is reached only from a mode the mode
// list does not offer.
#pragma once

#include "decor/windows/LightFrameWindow.h"

class TClasa : public TLites {
 public:
  explicit TClasa(QWidget* parent = nullptr);
  // The white margin, Round(CHDal * W / 100) pixels on every side.
  void AddBorder();
  // The frame chosen in the main window's children's gallery CHADO; the
  // view is not fitted here.
  void LiteFrame();
  void Button3Click();
  void Button4Click();
};

extern TClasa* Clasa;
