/*
 * Lets the user pick a glow colour and size and adds the glow to the selected layer through the
 * main window. Only the colour is passed to AddGlow; the size stays in the gauge. The main
 * window's handler that places and opens this dialog is here too.
 */
#include "decor/windows/GlowWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/MainWindow.h"
#include "decor/Controls.h"
#include "effects/windows/EffectWindowParts.h"

TSVCH* SVCH = nullptr;

TSVCH::TSVCH(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("SVCH");
  setWindowTitle("Свечение");
  auto* lay = new QVBoxLayout(this);
  auto* colourRow = new QHBoxLayout();
  lay->addLayout(colourRow);
  colourRow->addWidget(new QLabel("Цвет свечения", this));
  Panel4 = new decor::TColorSwatch(this, "Panel4", rtl::clWhite);
  colourRow->addWidget(Panel4);
  Button3 = effectdialog::AddButton(this, colourRow, "Button3", "...", [this] { Button3Click(); });
  SVS = effectdialog::AddGauge(this, lay, "SVS", "Размер свечения", 5, 20, 15);
  const decor::TCloseButtons b = decor::AddCloseButtons(
      *this, lay, "Button1", "ANO", [this] { Button1Click(); }, "Button2", "Zavřít", [this] { Button1Click(); });
  Button1 = b.ok;
  Button2 = b.cancel;
}

void TSVCH::Button3Click() { decor::ChooseColor(MainForm->AllColor, *Panel4, this); }

void TSVCH::Button1Click() {
  // Leaves before the undo step is recorded, so a click without a selected layer adds nothing to
  // the history.
  if (!MainForm->SelectedBitmapLayer()) return;
  MainForm->SaveUndoGeometry();
  MainForm->AddGlow(Panel4->Color());
}

void TMainForm::Button14Click() {
  const int top = SidePanel->geometry().top() + pnlBitmapLayer->geometry().top() + 75;
  const QRect g = frameGeometry();
  // Puts the dialog's right edge 27 pixels inside the main window's frame: with the frame at 100,
  // 1200 wide, and a dialog 300 wide, x is 100 + 1200 - 300 - 27 = 973.
  SVCH->move(g.left() + g.width() - SVCH->width() - 27, top);
  SVCH->ShowModal();
}
