// The tile-frame window: a frame of edge tiles from the "SFrames" folder
// around the selected layer (keeping its scale) or the whole picture. Its
// opening menu item is hidden.
#pragma once

#include <memory>

#include "decor/DecorShared.h"
#include "platform/vcl/Forms.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

class TFrama : public vcl::TForm {
 public:
  explicit TFrama(QWidget* parent = nullptr);
  std::unique_ptr<decor::TThumbBrowser> FView;  // "SFrames\"
  QLabel* Label1 = nullptr;
  QSpinBox* Dal = nullptr;  // with its edit Edit2; nothing reads it
  QPushButton* Button3 = nullptr;  // "Prohlížení"
  QPushButton* Button4 = nullptr;  // "ANO"
  QPushButton* Button2 = nullptr;  // "Zrušit"
  QCheckBox* FITA = nullptr;       // hidden, checked

  // The frame around the target, its width the decoration tab's "Zmenšit"
  // in percent of the target's width.
  void BuildTileFrame();
  void FormCreate();
  void FormActivate();
  void Button3Click();
  void Button4Click();
  void Button2Click();

 private:
  decor::TTargetBackup backup_;
};

extern TFrama* Frama;
