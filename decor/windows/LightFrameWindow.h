// The light-frame window: frames of the "Lite" folder laid over the whole
// picture, their centre colour made transparent. Nothing opens it; of its
// work only the white margin AddBorder is used, by the picture frames of
// the decoration tab.
#pragma once

#include <functional>
#include <memory>

#include "decor/DecorShared.h"
#include "platform/g32/Bitmap32.h"
#include "platform/vcl/Forms.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

class TLites : public vcl::TForm {
 public:
  explicit TLites(QWidget* parent = nullptr);
  std::unique_ptr<decor::TThumbBrowser> FView;  // "Lite\"
  QLabel* Label1 = nullptr;
  QSpinBox* Dal = nullptr;  // with its edit Edit2; nothing reads it
  QCheckBox* FITA = nullptr;
  QPushButton* Button3 = nullptr;  // "Prohlížení"
  QPushButton* Button4 = nullptr;  // "ANO"
  QPushButton* Button2 = nullptr;  // "Zrušit"

  // The white margin around the picture, Round(Dal * W / 100) pixels on
  // every side, Dal being the decoration tab's "Zmenšit".
  void AddBorder();
  void LiteFrame();
  void FormCreate();
  void FormActivate();
  void FormClose();
  void Button3Click();
  void Button4Click();
  void Button2Click();

 protected:
  // What the light and children's frames share: the frame file, the
  // margin, the fit.
  TLites(QWidget* parent, const QString& name, const QString& title, const QString& folder);
  void BuildFrame(const QString& file, int marginPercent);
  void MarginAround(int percent);
  // What "Prohlížení" (and a double click) and "ANO" run.
  std::function<void()> RunPreview, RunOk;
  g32::TBitmap32 layerCopy_;       // the bottom layer when the window opened
  g32::TBitmap32 backgroundCopy_;  // the picture when the window opened
};

extern TLites* Lites;
