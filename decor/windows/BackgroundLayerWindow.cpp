/*
 * Lets the user describe a fill by size and kind and turns it into a new layer of the picture. The
 * radio buttons hold the kind: RadioClick reads them to enable the matching controls, and MakeFill
 * reads them again to choose what to paint. Preview and confirmation both go through MakeFill, the
 * first into ProImage1's bitmap and the second into a bitmap of its own, so the picture gets a
 * layer only on confirmation.
 */
#include "decor/windows/BackgroundLayerWindow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/MainWindow.h"
#include "decor/Controls.h"
#include "decor/Fills.h"
#include "decor/windows/TextureWindow.h"
#include "effects/windows/EffectWindowParts.h"

TBackLa* BackLa = nullptr;

void TProImage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Picture stays empty until the first preview, and there is nothing to tile before that.
  if (Picture.Empty()) return;
  // Tiling starts at the top left corner without scaling: a 50 x 40 picture repeats four times
  // across and three times down the 200 x 120 area, while a 300 x 200 one shows only its top left
  // part.
  p.drawTiledPixmap(rect(), QPixmap::fromImage(Picture.AsQImage()));
}

TBackLa::TBackLa(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("BackLa");
  setWindowTitle("Nastavit vrstvu pozadí-");
  auto* lay = new QVBoxLayout(this);
  auto* grid = new QGridLayout();
  lay->addLayout(grid);
  auto spin = [this](const QString& name, int value) {
    auto* s = new QSpinBox(this);
    s->setObjectName(name);
    // The lower limit of 1 keeps MakeFill from asking for a bitmap without width or height.
    s->setRange(1, 10000);
    s->setValue(value);
    return s;
  };
  UpDown1 = spin("UpDown1", 300);
  UpDown2 = spin("UpDown2", 200);
  grid->addWidget(new QLabel("Šířka", this), 0, 0);
  grid->addWidget(UpDown1, 0, 1);
  grid->addWidget(new QLabel("Výška", this), 0, 2);
  grid->addWidget(UpDown2, 0, 3);
  auto radio = [this](const QString& name, const QString& caption) {
    return decor::AddRadio(this, name, caption, [this] { RadioClick(); });
  };
  RadioButton1 = radio("RadioButton1", "Monotónní");
  RadioButton1->setChecked(true);
  Panel5 = new decor::TColorSwatch(this, "Panel5", rtl::clWhite);
  grid->addWidget(RadioButton1, 1, 0);
  grid->addWidget(Panel5, 1, 1);
  auto* r1 = new QHBoxLayout();
  Button4 = effectdialog::AddButton(this, r1, "Button4", "...", [this] {
    decor::ChooseColor(MainForm->AllColor, *Panel5, this);
  });
  grid->addLayout(r1, 1, 2);
  RadioButton2 = radio("RadioButton2", "Skloněný ");
  Panel6 = new decor::TColorSwatch(this, "Panel6", rtl::clWhite);
  Panel7 = new decor::TColorSwatch(this, "Panel7", rtl::clNavy);
  ComboBox2 = new QComboBox(this);
  ComboBox2->setObjectName("ComboBox2");
  ComboBox2->addItems({"Zprava doleva", "Dolů"});
  auto* r2 = new QHBoxLayout();
  r2->addWidget(Panel6);
  Button5 = effectdialog::AddButton(this, r2, "Button5", "1", [this] {
    decor::ChooseColor(MainForm->AllColor, *Panel6, this);
  });
  r2->addWidget(Panel7);
  Button6 = effectdialog::AddButton(this, r2, "Button6", "2", [this] {
    decor::ChooseColor(MainForm->AllColor, *Panel7, this);
  });
  r2->addWidget(ComboBox2);
  grid->addWidget(RadioButton2, 2, 0);
  grid->addLayout(r2, 2, 1, 1, 3);
  RadioButton3 = radio("RadioButton3", "Textura");
  Edit3 = new QLineEdit(this);
  Edit3->setObjectName("Edit3");
  auto* r3 = new QHBoxLayout();
  r3->addWidget(Edit3);
  Button7 = effectdialog::AddButton(this, r3, "Button7", "...", [this] {
    // Leaving the dialog any other way keeps the path already in Edit3, which can also be typed by
    // hand.
    if (Textur->ShowModal() == vcl::mrOk) Edit3->setText(Textur->ChosenFile());
  });
  grid->addWidget(RadioButton3, 3, 0);
  grid->addLayout(r3, 3, 1, 1, 3);
  ProImage1 = new TProImage(this);
  ProImage1->setObjectName("ProImage1");
  ProImage1->setFixedSize(200, 120);
  lay->addWidget(ProImage1);
  // No cancel handler is passed, because a preview paints only inside this window and leaves
  // nothing to put back.
  effectdialog::TakeButtons(*this, effectdialog::AddButtons(*this, lay, [this] { Button3Click(); }, nullptr, "Náhled",
                                                           [this] { Button1Click(); }));
  effectdialog::SetGuarded(OnActivate, [this] { FormActivate(); });
}

void TBackLa::Gradient(rtl::TColor c1, rtl::TColor c2, vcl::TBitmap& target) { fills::GradientRight(c1, c2, target); }

void TBackLa::TilePic(const QString& fileName, g32::TBitmap32& target) { fills::TilePatternFile(fileName, target); }

void TBackLa::FormActivate() {
  // Only the gradient's direction is reset on activation; size, colours, texture path and the
  // chosen kind stay as they were left.
  ComboBox2->setCurrentIndex(0);
  RadioClick();
}

void TBackLa::RadioClick() {
  for (QWidget* w : std::initializer_list<QWidget*>{Panel5, Button4}) w->setEnabled(RadioButton1->isChecked());
  for (QWidget* w : std::initializer_list<QWidget*>{Panel6, Panel7, Button5, Button6, ComboBox2})
    w->setEnabled(RadioButton2->isChecked());
  for (QWidget* w : std::initializer_list<QWidget*>{Edit3, Button7}) w->setEnabled(RadioButton3->isChecked());
}

void TBackLa::MakeFill(g32::TBitmap32& target) {
  const int w = UpDown1->value(), h = UpDown2->value();
  // The size comes first because the tiling covers whatever size target already has.
  target.SetSize(w, h);
  if (RadioButton1->isChecked()) {
    target.Clear(rtl::Color32(Panel5->Color()));
  } else if (RadioButton2->isChecked()) {
    // Both gradient routines paint a vcl::TBitmap, so the gradient is made in one of the same size
    // and then converted into target.
    vcl::TBitmap g(w, h);
    if (ComboBox2->currentIndex() == 0)
      Gradient(Panel6->Color(), Panel7->Color(), g);
    else
      TMainForm::GradientDown(Panel6->Color(), Panel7->Color(), g);
    target.Assign(g);
  } else {
    TilePic(Edit3->text(), target);
  }
}

void TBackLa::Button3Click() {
  MakeFill(ProImage1->Picture);
  ProImage1->update();
}

void TBackLa::Button1Click() {
  // The fill is made afresh from the controls, so settings changed since the last preview still
  // reach the layer.
  g32::TBitmap32 fill;
  MakeFill(fill);
  g32::TBitmapLayer* layer =
      MainForm->AddPictureLayer(fill, static_cast<float>(fill.Width()), static_cast<float>(fill.Height()));
  MainForm->SetSelection(layer);
}
