/*
 * Builds the fixed-size dialog that asks for an image size and a background, and keeps its
 * controls consistent with each other. The width and height boxes drive one another through the
 * chosen proportion, with signals blocked so that an edit does not echo back. The radio buttons
 * decide which background controls are enabled. A colour panel carries its colour as a property,
 * and its style sheet only displays it.
 */
#include "tools/NewImageUnit.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include "app/MainUnit.h"
#include "decor/Textures.h"

TNewImageForm* NewImageForm = nullptr;

namespace {
// The new frame has no colour property yet, so PanelColor reads 0 from it until SetPanelColor has
// run.
QFrame* Swatch(QWidget* parent, const char* name, int x, int y) {
  auto* f = new QFrame(parent);
  f->setObjectName(name);
  f->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  f->setGeometry(x, y, 40, 22);
  return f;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, int x, int y, int w) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setGeometry(x, y, w, 24);
  return b;
}
}  // namespace

TNewImageForm::TNewImageForm(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("NewImageForm");
  setWindowTitle("Nový projekt");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(420, 330);

  auto* size = new QGroupBox("Rozměry a proporce", this);
  size->setGeometry(8, 8, 404, 110);
  (new QLabel("Rozměry (v bodech)", size))->move(10, 20);
  (new QLabel("Šířka", size))->move(10, 46);
  ImgWidth = new QSpinBox(size);
  ImgWidth->setObjectName("ImgWidth");
  ImgWidth->setRange(1, 2000);
  ImgWidth->setValue(640);
  ImgWidth->setGeometry(60, 42, 80, 22);
  (new QLabel("Výška", size))->move(10, 76);
  ImgHeight = new QSpinBox(size);
  ImgHeight->setObjectName("ImgHeight");
  ImgHeight->setRange(1, 2000);
  ImgHeight->setValue(480);
  ImgHeight->setGeometry(60, 72, 80, 22);
  (new QLabel("Proporce", size))->move(170, 46);
  Proportions = new QComboBox(size);
  Proportions->setObjectName("Proportions");
  // The order of these items is what the switches in ImgWidthChange and ImgHeightChange count on:
  // index 0 leaves the sides independent, and 1 to 6 each have a factor there. A new or moved item
  // needs both switches changed.
  Proportions->addItems({"Jakékoliv", "Stejné strany", "Zlatý řez", "Foto 9:12", "Foto 10:15", "Foto 15:21",
                         "Film 16:9"});
  Proportions->setGeometry(240, 42, 150, 22);

  auto* back = new QGroupBox("Nastavení pozadí", this);
  back->setGeometry(8, 124, 404, 160);
  OneColor = new QRadioButton("Monotónní", back);
  OneColor->setObjectName("OneColor");
  OneColor->move(10, 24);
  OneColor->setChecked(true);
  ColorPanel1 = Swatch(back, "ColorPanel1", 130, 22);
  ColorButton1 = Button(back, "ColorButton1", "...", 176, 22, 30);
  Slope = new QRadioButton("Skloněný", back);
  Slope->setObjectName("Slope");
  Slope->move(10, 60);
  SlopePanel1 = Swatch(back, "SlopePanel1", 130, 58);
  SlopeButton1 = Button(back, "SlopeButton1", "...", 176, 58, 30);
  SlopePanel2 = Swatch(back, "SlopePanel2", 216, 58);
  SlopeButton2 = Button(back, "SlopeButton2", "...", 262, 58, 30);
  SlopeDirection = new QComboBox(back);
  SlopeDirection->setObjectName("SlopeDirection");
  SlopeDirection->addItems({"Zprava doleva", "Dolů"});
  SlopeDirection->setGeometry(130, 88, 162, 22);
  Texture = new QRadioButton("Textura", back);
  Texture->setObjectName("Texture");
  Texture->move(10, 124);
  TextureButton = Button(back, "TextureButton", "Textura...", 130, 120, 100);
  SetPanelColor(ColorPanel1, rtl::clWhite);
  SetPanelColor(SlopePanel1, rtl::clWhite);
  SetPanelColor(SlopePanel2, rtl::clBlack);

  Button1 = Button(this, "Button1", "ANO", 230, 294, 88);
  Button2 = Button(this, "Button2", "Zrušit", 324, 294, 88);
  BindModalResult(Button1, vcl::mrOk);
  BindModalResult(Button2, vcl::mrCancel);

  // Wraps a handler in GuardedCall. The resulting lambda takes no arguments, so it fits
  // valueChanged, which sends a number, as well as clicked, which sends a flag.
  auto guarded = [this](auto f) { return [this, f] { GuardedCall([this, f] { f(this); }); }; };
  connect(ImgWidth, &QSpinBox::valueChanged, this, guarded([](TNewImageForm* d) { d->ImgWidthChange(); }));
  connect(ImgHeight, &QSpinBox::valueChanged, this, guarded([](TNewImageForm* d) { d->ImgHeightChange(); }));
  for (QRadioButton* r : {OneColor, Slope, Texture})
    connect(r, &QRadioButton::clicked, this, guarded([](TNewImageForm* d) { d->BackgroundModeClick(); }));
  connect(ColorButton1, &QPushButton::clicked, this, guarded([](TNewImageForm* d) { d->ColorButtonClick(d->ColorPanel1); }));
  connect(SlopeButton1, &QPushButton::clicked, this, guarded([](TNewImageForm* d) { d->ColorButtonClick(d->SlopePanel1); }));
  connect(SlopeButton2, &QPushButton::clicked, this, guarded([](TNewImageForm* d) { d->ColorButtonClick(d->SlopePanel2); }));
  connect(TextureButton, &QPushButton::clicked, this, guarded([](TNewImageForm* d) { d->TextureButtonClick(); }));
  OnActivate = [this] { GuardedCall([this] { FormActivate(); }); };
  // Checking OneColor in code does not emit clicked, so the enabled states have to be set once by
  // hand.
  BackgroundModeClick();
}

rtl::TColor TNewImageForm::PanelColor(const QFrame* panel) const {
  return static_cast<rtl::TColor>(panel->property("color").toInt());
}

// Stores the colour as given and resolves it with ColorToRGB only for display, so PanelColor
// returns the very value passed in. Red is in the lowest byte: 0x0000FF becomes rgb(255, 0, 0).
void TNewImageForm::SetPanelColor(QFrame* panel, rtl::TColor c) {
  panel->setProperty("color", static_cast<int>(c));
  const rtl::TColor rgb = rtl::ColorToRGB(c);
  panel->setStyleSheet(QString("background: rgb(%1, %2, %3);").arg(rgb & 0xFF).arg((rgb >> 8) & 0xFF).arg((rgb >> 16) & 0xFF));
}

// Runs at each activation, not just the first, so an earlier proportion or slope direction does
// not carry over. Index 0 of Proportions lets both sides be edited freely.
void TNewImageForm::FormActivate() {
  Proportions->setCurrentIndex(0);
  SlopeDirection->setCurrentIndex(0);
  OpenPictureFolder = rtl::ProgramFolder();
}

// Derives the height from the width. With 640 typed, index 3 gives 640 * 0.75 = 480, and index 2
// gives 640 / 1.618 = 395.6, rounded to 396. Choosing another proportion does not itself resize
// anything; it takes effect at the next edit of a side.
void TNewImageForm::ImgWidthChange() {
  const int w = ImgWidth->value();
  int h;
  switch (Proportions->currentIndex()) {
    case 1: h = w; break;
    case 2: h = rtl::Round(w / 1.618L); break;
    case 3: h = rtl::Round(w * 0.75L); break;
    case 4: h = rtl::Round(w * 0.67L); break;
    case 5: h = rtl::Round(w * 0.71L); break;
    case 6: h = rtl::Round(w * 0.56L); break;
    default: return;
  }
  // Without the block, setting the height would run ImgHeightChange and overwrite the width being
  // typed: 640 gives 396 by the golden section, and 396 * 1.618 rounds to 641.
  const QSignalBlocker block(ImgHeight);
  ImgHeight->setValue(h);
}

// The inverse of ImgWidthChange, so the factors must stay the same in both: at index 3 a height of
// 480 gives 480 / 0.75 = 640.
void TNewImageForm::ImgHeightChange() {
  const int h = ImgHeight->value();
  int w;
  switch (Proportions->currentIndex()) {
    case 1: w = h; break;
    case 2: w = rtl::Round(h * 1.618L); break;
    case 3: w = rtl::Round(h / 0.75L); break;
    case 4: w = rtl::Round(h / 0.67L); break;
    case 5: w = rtl::Round(h / 0.71L); break;
    case 6: w = rtl::Round(h / 0.56L); break;
    default: return;
  }
  const QSignalBlocker block(ImgWidth);
  // The box limits the result to its range: a height of 2000 by the golden section asks for 3236,
  // and the width becomes 2000.
  ImgWidth->setValue(w);
}

void TNewImageForm::BackgroundModeClick() {
  const bool one = OneColor->isChecked(), slope = Slope->isChecked(), texture = Texture->isChecked();
  ColorPanel1->setEnabled(one);
  ColorButton1->setEnabled(one);
  for (QWidget* w : std::initializer_list<QWidget*>{SlopePanel1, SlopePanel2, SlopeButton1, SlopeButton2, SlopeDirection})
    w->setEnabled(slope);
  TextureButton->setEnabled(texture);
}

void TNewImageForm::ColorButtonClick(QFrame* panel) {
  TColorDialogState dialog;
  dialog.Color = PanelColor(ColorPanel1);
  if (dialog.Execute(this)) SetPanelColor(panel, dialog.Color);
}

void TNewImageForm::TextureButtonClick() { Textur->ShowModal(); }
