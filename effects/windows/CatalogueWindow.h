// The effects catalogue: nine effects shown as small previews of the
// picture, written into the program's "Browser\" folder each time the
// window becomes active; "ANO" or a double click applies the chosen one.
#pragma once

#include "platform/vcl/Forms.h"

class QLabel;
class QPushButton;
namespace imagepack {
class TTHumbview;
}

class TBrowser : public vcl::TForm {
 public:
  explicit TBrowser(QWidget* parent = nullptr);
  QLabel* Label1 = nullptr;
  imagepack::TTHumbview* FView = nullptr;
  QPushButton* Button4 = nullptr;  // "ANO"
  QPushButton* Button2 = nullptr;  // "Zrušit"
  // The program's folder of the previews.
  static QString CatalogueFolder();
  void FormActivate();
  void FormClose();
  // The effect of the selected preview, chosen by its file's name, on the target.
  void ApplyIt();
  void Button4Click();
  void FViewDblClick();

 private:
  bool activating_ = false;
  bool reported_ = false;  // the folder's failure, once per opening
};

extern TBrowser* Browser;
