/*
 * Builds the small fixed-size window that accompanies the colour pick. The main form drives it:
 * pointer moves over a layer recolour the swatch while the window is visible, and a mouse press in
 * pick mode ends the mode and closes the window.
 */
#include "decor/windows/TransparentColourWindow.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "app/MainWindow.h"
#include "decor/Controls.h"
#include "effects/windows/EffectWindowParts.h"

TSTC* STC = nullptr;

TSTC::TSTC(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("STC");
  setWindowTitle("Průhledné barvy");
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(287, 88);
  // The two lines of the hint are broken so that each fits the window.
  auto* lay = new QGridLayout(this);
  lay->setContentsMargins(6, 6, 6, 6);
  Label1 = new QLabel("Наведите курсор на цвет, который станет", this);
  Label2 = new QLabel("прозрачным, и щёлкните левой кнопкой.", this);
  lay->addWidget(Label1, 0, 0, 1, 2);
  lay->addWidget(Label2, 1, 0, 1, 2);
  Panel1 = new decor::TColorSwatch(this, "Panel1", rtl::clBtnFace, 60, 24);
  lay->addWidget(Panel1, 2, 0);
  auto* row = new QHBoxLayout();
  row->addStretch();
  Button1 = effectdialog::AddButton(this, row, "Button1", "Zavřít", [this] { Button1Click(); });
  lay->addLayout(row, 2, 1);
  SetEscapeButton(Button1);
}

void TSTC::Button1Click() {
  close();
  // Without this the next press on the view would still be taken as a colour pick.
  MainForm->SetPickMode(false);
}
