/*
 * Shows the effects as a grid of previews made from the current target and applies the chosen one.
 * Activation writes the previews to a folder and loads that folder into the view; file names then
 * tie each picture back to its catalogue entry, both for titles and for applying. Confirming or
 * double-clicking takes the same path: save undo, apply the selection, close with mrOk.
 */
#include "effects/windows/CatalogueWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/MainWindow.h"
#include "effects/Catalogue.h"
#include "effects/windows/EffectWindowParts.h"
#include "platform/imagepack/Codecs.h"
#include "platform/imagepack/ThumbBrowser.h"
#include "platform/rtl/Rtl.h"
#include "platform/vcl/Dialogs.h"

TBrowser* Browser = nullptr;

TBrowser::TBrowser(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Browser");
  setWindowTitle("Каталог эффектов");
  auto* lay = new QVBoxLayout(this);
  Label1 = new QLabel("Выберите нужный эффект", this);
  Label1->setObjectName("Label1");
  lay->addWidget(Label1);
  FView = new imagepack::TTHumbview(this);
  FView->setObjectName("FView");
  FView->CellSize = 60;
  FView->Gap = 4;
  // Three rows of three previews, each titled whole in the window's font.
  for (const catalogue::TEntry& e : catalogue::kEntries) FView->ReserveTitle(e.Title);
  FView->setMinimumSize(FView->SizeFor(3, 3));
  FView->OnDblClick = [this] { GuardedCall([this] { FViewDblClick(); }); };
  lay->addWidget(FView, 1);
  auto* row = new QHBoxLayout();
  lay->addLayout(row);
  row->addStretch();
  Button4 = effectdialog::AddButton(this, row, "Button4", "ANO", [this] { Button4Click(); });
  Button2 = effectdialog::AddButton(this, row, "Button2", "Zrušit");
  BindModalResult(Button2, vcl::mrCancel);
  effectdialog::SetGuarded(OnActivate, [this] { FormActivate(); });
  effectdialog::SetGuarded(OnClose, [this] { FormClose(); });
}

QString TBrowser::CatalogueFolder() { return rtl::DataPath("Browser\\") + "/"; }

void TBrowser::FormActivate() {
  // A message below hands the activation back to this window: no second run.
  if (activating_) return;
  activating_ = true;
  // Clears the flag on every way out, the early returns and exceptions included; left set, it
  // would block all later activations.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{activating_};
  const g32::TBitmap32& target = MainForm->TargetBitmap();
  // Cleared before anything can return early, so an empty target or a failed write leaves no old
  // previews to choose.
  FView->Clear();
  // An empty picture has nothing to preview and nothing to apply.
  if (target.Empty()) return;
  try {
    catalogue::WritePreviews(target, CatalogueFolder());
  } catch (const imagepack::EPictureError&) {
    // One message per opening: the flag is set before the message shows, and FormClose resets it.
    if (!reported_) {
      reported_ = true;
      vcl::ShowMessage("Náhledy efektů nelze uložit do složky programu \"Browser\". Zkontrolujte, že složka "
                       "existuje a lze do ní zapisovat.");
    }
    return;
  }
  FView->SetFolder(CatalogueFolder());
  // Each preview is named by its own file, whatever else the folder holds.
  for (int i = 0; i < FView->Count(); ++i)
    if (const int e = catalogue::EntryOfFile(FView->FileName(i)); e >= 0) FView->SetTitle(i, catalogue::kEntries[e].Title);
}

void TBrowser::FormClose() { reported_ = false; }

void TBrowser::ApplyIt() {
  const int entry = catalogue::EntryOfFile(FView->FileName(FView->Selected()));
  // The folder may hold files that match no entry; selecting one changes nothing.
  if (entry < 0) return;
  catalogue::ApplyEntry(entry, MainForm->TargetBitmap(), MainForm->TargetKind() == engine::TTargetKind::Layer);
  MainForm->ImgView->Invalidate();
}

void TBrowser::Button4Click() {
  if (!MainForm->TargetBitmap().Empty()) {
    // Must come before ApplyIt, which changes the target in place.
    MainForm->SaveUndoEffect();
    if (FView->Selected() >= 0) ApplyIt();
  }
  SetModalResult(vcl::mrOk);
}

void TBrowser::FViewDblClick() { Button4Click(); }
