/*
 * Builds a small settings form whose values stay in its widgets; nothing here draws a shadow.
 * CheckBox2 switches the two spin boxes and the colour button on and off together, and Button4
 * passes control to Button3Click of the window Super, so Super has to exist by the time it is
 * clicked.
 */
#include "decor/windows/FrameShadowWindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include "app/MainWindow.h"
#include "decor/DecorShared.h"
#include "decor/windows/ArtisticFrameWindow.h"
#include "decor/Controls.h"

TShadow* Shadow = nullptr;


TShadow::TShadow(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Shadow");
  setWindowTitle("Настройки тени");
  // A plain struct with no Qt parent, so this form owns it and frees it in the destructor. It
  // starts at white to agree with the Panel3 swatch.
  Colas = new TColorDialogState();
  Colas->Color = rtl::clWhite;
  auto* grid = new QGridLayout(this);
  CheckBox2 = decor::NamedCheck(this, "CheckBox2", "Использовать тень", false);
  grid->addWidget(CheckBox2, 0, 0, 1, 3);
  grid->addWidget(new QLabel("Расстояние тени", this), 1, 0);
  Shada = decor::NamedSpin(this, "Shada", 1, 35, 7);
  grid->addWidget(Shada, 1, 1);
  grid->addWidget(new QLabel("Размытие тени", this), 2, 0);
  Rasm = decor::NamedSpin(this, "Rasm", 1, 35, 5);
  grid->addWidget(Rasm, 2, 1);
  grid->addWidget(new QLabel("Цвет фона", this), 3, 0);
  Panel3 = new decor::TColorSwatch(this, "Panel3", rtl::clWhite);
  grid->addWidget(Panel3, 3, 1);
  SpeedButton4 = new QToolButton(this);
  SpeedButton4->setObjectName("SpeedButton4");
  SpeedButton4->setText("…");
  grid->addWidget(SpeedButton4, 3, 2);
  auto* row = new QHBoxLayout();
  grid->addLayout(row, 4, 0, 1, 3);
  Button4 = decor::WindowButton(*this, row, "Button4", "ANO", [this] { Button4Click(); });
  // Matches the unticked CheckBox2. The handler is tied to clicked, which setChecked does not
  // emit, so code that ticks the box itself must also call CheckBox2Click.
  for (QWidget* w : std::initializer_list<QWidget*>{Shada, Rasm, SpeedButton4}) w->setEnabled(false);
  connect(CheckBox2, &QCheckBox::clicked, this, [this] { GuardedCall([this] { CheckBox2Click(); }); });
  connect(SpeedButton4, &QToolButton::clicked, this, [this] { GuardedCall([this] { SpeedButton4Click(); }); });
}

TShadow::~TShadow() { delete Colas; }

void TShadow::CheckBox2Click() {
  const bool on = CheckBox2->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{Shada, Rasm, SpeedButton4}) w->setEnabled(on);
}

void TShadow::SpeedButton4Click() { decor::ChooseColor(*Colas, *Panel3, this); }

void TShadow::Button4Click() { Super->Button3Click(); }
