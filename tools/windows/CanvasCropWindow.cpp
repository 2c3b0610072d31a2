/*
 * Builds the crop tool window and hands its two buttons on to the main window, which does the
 * cropping and removes the frame. The button handlers and the activation handler all run inside
 * GuardedCall.
 */
#include "tools/windows/CanvasCropWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "app/MainWindow.h"

TCropCanvas* CropCanvas = nullptr;

TCropCanvas::TCropCanvas(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("CropCanvas");
  setWindowTitle("Vystřihnout");
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
  auto* lay = new QGridLayout(this);
  lay->addWidget(new QLabel("Proporce", this), 0, 0);
  CropsP = new QComboBox(this);
  CropsP->setObjectName("CropsP");
  // The order is fixed by CropProportion, which takes the position in this list as its index.
  CropsP->addItems({"Volný", "1 : 1", "Zlatá střední cesta", "16 : 9", "10 x 15", "15 x 21"});
  lay->addWidget(CropsP, 0, 1);
  Obrat = new QCheckBox("Na výšku", this);
  Obrat->setObjectName("Obrat");
  lay->addWidget(Obrat, 1, 0, 1, 2);
  Button1 = new QPushButton("ANO", this);
  Button1->setObjectName("Button1");
  Button2 = new QPushButton("Zrušit", this);
  Button2->setObjectName("Button2");
  lay->addWidget(Button1, 2, 0);
  lay->addWidget(Button2, 2, 1);
  connect(Button1, &QPushButton::clicked, this, [this] { GuardedCall([this] { Button1Click(); }); });
  connect(Button2, &QPushButton::clicked, this, [this] { GuardedCall([this] { Button2Click(); }); });
  OnActivate = [this] { GuardedCall([this] { FormActivate(); }); };
}

// Runs at each activation, not just the first showing, so a proportion chosen earlier goes back to
// the first entry.
void TCropCanvas::FormActivate() { CropsP->setCurrentIndex(0); }

void TCropCanvas::Button1Click() {
  // A crop that took place cannot be taken back; with nothing to crop the
  // history keeps the step it held.
  if (MainForm->Button1Click()) {
    MainForm->UndoRecord.Kind = "none";
    MainForm->N17->SetEnabled(false);
  }
  close();
}

void TCropCanvas::Button2Click() {
  MainForm->RemoveTempLayers();
  close();
}

double CropProportion(int index, bool portrait) {
  switch (index) {
    case 1: return 1.0;
    // The portrait value is the reciprocal of the landscape one, exactly or nearly: 1 / 1.618 is
    // about 0.618. For "10 x 15" it is 15 / 10 = 1.5 against 10 / 15 = 2 / 3.
    case 2: return portrait ? 0.6180469715698393 : 1.618;
    case 3: return portrait ? 0.562429696287964 : 1.778;
    case 4: return portrait ? 2.0 / 3.0 : 1.5;
    case 5: return portrait ? 5.0 / 7.0 : 1.4;
    // Also taken for -1, the index of a combo box with nothing selected.
    default: return 0.0;
  }
}
