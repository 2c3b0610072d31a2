/*
 * Builds the dialog and keeps its controls in step with one another. A change of width or height
 * recalculates the other from the chosen proportion, with signals blocked so that the two handlers
 * do not answer each other. The radio buttons decide which background controls are enabled. Each
 * colour is held as a property of its swatch panel, and SetPanelColor writes it together with the
 * colour on show.
 */
#include "tools/windows/NewImageWindow.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include "app/MainWindow.h"
#include "decor/windows/TextureWindow.h"
#include "tools/windows/Controls.h"

TNewImageForm* NewImageForm = nullptr;

using tools::Caption;
using tools::Place;

TNewImageForm::TNewImageForm(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("NewImageForm");
  setWindowTitle("Nový projekt");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(420, 330);

  auto* size = Place<QGroupBox>(this, "GroupBox1", "Rozměry a proporce", QRect(8, 8, 404, 110));
  Caption(size, "Rozměry (v bodech)", 10, 20);
  Caption(size, "Šířka", 10, 46);
  ImgWidth = tools::SpinField(size, "ImgWidth", 1, 2000, 640, QRect(60, 42, 80, 22));
  Caption(size, "Výška", 10, 76);
  ImgHeight = tools::SpinField(size, "ImgHeight", 1, 2000, 480, QRect(60, 72, 80, 22));
  Caption(size, "Proporce", 170, 46);
  Proportions = Place<QComboBox>(size, "Proportions", QRect(240, 42, 150, 22));
  Proportions->addItems({"Jakékoliv", "Stejné strany", "Zlatý řez", "Foto 9:12", "Foto 10:15", "Foto 15:21",
                         "Film 16:9"});

  auto* back = Place<QGroupBox>(this, "GroupBox2", "Nastavení pozadí", QRect(8, 124, 404, 160));
  OneColor = Place<QRadioButton>(back, "OneColor", "Monotónní", QRect(10, 24, 0, 0));
  OneColor->setChecked(true);
  ColorPanel1 = tools::Swatch(back, "ColorPanel1", QRect(130, 22, 40, 22));
  ColorButton1 = Place<QPushButton>(back, "ColorButton1", "...", QRect(176, 22, 30, 24));
  Slope = Place<QRadioButton>(back, "Slope", "Skloněný", QRect(10, 60, 0, 0));
  SlopePanel1 = tools::Swatch(back, "SlopePanel1", QRect(130, 58, 40, 22));
  SlopeButton1 = Place<QPushButton>(back, "SlopeButton1", "...", QRect(176, 58, 30, 24));
  SlopePanel2 = tools::Swatch(back, "SlopePanel2", QRect(216, 58, 40, 22));
  SlopeButton2 = Place<QPushButton>(back, "SlopeButton2", "...", QRect(262, 58, 30, 24));
  SlopeDirection = Place<QComboBox>(back, "SlopeDirection", QRect(130, 88, 162, 22));
  SlopeDirection->addItems({"Zprava doleva", "Dolů"});
  Texture = Place<QRadioButton>(back, "Texture", "Textura", QRect(10, 124, 0, 0));
  TextureButton = Place<QPushButton>(back, "TextureButton", "Textura...", QRect(130, 120, 100, 24));
  SetPanelColor(ColorPanel1, rtl::clWhite);
  SetPanelColor(SlopePanel1, rtl::clWhite);
  SetPanelColor(SlopePanel2, rtl::clBlack);

  Button1 = Place<QPushButton>(this, "Button1", "ANO", QRect(230, 294, 88, 24));
  Button2 = Place<QPushButton>(this, "Button2", "Zrušit", QRect(324, 294, 88, 24));
  BindModalResult(Button1, vcl::mrOk);
  BindModalResult(Button2, vcl::mrCancel);

  tools::Connect(this, ImgWidth, &QSpinBox::valueChanged, &TNewImageForm::ImgWidthChange);
  tools::Connect(this, ImgHeight, &QSpinBox::valueChanged, &TNewImageForm::ImgHeightChange);
  // Qt emits clicked for the user's clicks but not for setChecked, so checking OneColor above runs
  // no handler. The call at the end of the constructor sets the first enabled state instead.
  for (QRadioButton* r : {OneColor, Slope, Texture})
    tools::Connect(this, r, &QRadioButton::clicked, &TNewImageForm::BackgroundModeClick);
  // Each lambda copies the panel pointer, because the loop variable is gone by the time the button
  // is clicked.
  for (auto [button, panel] : {std::pair{ColorButton1, ColorPanel1}, {SlopeButton1, SlopePanel1}, {SlopeButton2, SlopePanel2}})
    connect(button, &QPushButton::clicked, this, [this, panel] { GuardedCall([this, panel] { ColorButtonClick(panel); }); });
  tools::Connect(this, TextureButton, &QPushButton::clicked, &TNewImageForm::TextureButtonClick);
  OnActivate = [this] { GuardedCall([this] { FormActivate(); }); };
  BackgroundModeClick();
}

// A panel without the property would read as 0, so the constructor gives all three panels a
// colour.
rtl::TColor TNewImageForm::PanelColor(const QFrame* panel) const {
  return static_cast<rtl::TColor>(panel->property("color").toInt());
}

void TNewImageForm::SetPanelColor(QFrame* panel, rtl::TColor c) {
  panel->setProperty("color", static_cast<int>(c));
  tools::ShowSwatchColor(panel, c);
}

// Proportion 0 ties nothing: both size handlers then reach their default case and leave the other
// field alone.
void TNewImageForm::FormActivate() {
  Proportions->setCurrentIndex(0);
  SlopeDirection->setCurrentIndex(0);
  OpenPictureFolder = rtl::ProgramFolder();
}

void TNewImageForm::ImgWidthChange() {
  const int w = ImgWidth->value();
  int h;
  // The factors are height over width to two decimals: 10:15 gives 0.67, 15:21 gives 0.71 and 16:9
  // gives 0.56. At 16:9 a width of 640 makes 358.4, so the height becomes 358.
  switch (Proportions->currentIndex()) {
    case 1: h = w; break;
    case 2: h = rtl::Round(w / 1.618L); break;
    case 3: h = rtl::Round(w * 0.75L); break;
    case 4: h = rtl::Round(w * 0.67L); break;
    case 5: h = rtl::Round(w * 0.71L); break;
    case 6: h = rtl::Round(w * 0.56L); break;
    default: return;
  }
  // Without the block, setting 358 would run ImgHeightChange, which would compute 358 / 0.56 and
  // move the width just typed from 640 to 639.
  const QSignalBlocker block(ImgHeight);
  ImgHeight->setValue(h);
}

// The inverse of ImgWidthChange, so a factor has to be changed in both. At 9:12 a height of 480
// gives 480 / 0.75 = 640.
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
  ImgWidth->setValue(w);
}

// Qt keeps radio buttons of one parent exclusive, so no two of these flags are true together. The
// radio buttons stay enabled themselves, or the mode could not be changed back.
void TNewImageForm::BackgroundModeClick() {
  const bool one = OneColor->isChecked(), slope = Slope->isChecked(), texture = Texture->isChecked();
  ColorPanel1->setEnabled(one);
  ColorButton1->setEnabled(one);
  // The list type is spelled out because the controls are of three different classes, from which
  // no common element type could be deduced.
  for (QWidget* w : std::initializer_list<QWidget*>{SlopePanel1, SlopePanel2, SlopeButton1, SlopeButton2, SlopeDirection})
    w->setEnabled(slope);
  TextureButton->setEnabled(texture);
}

void TNewImageForm::ColorButtonClick(QFrame* panel) {
  TColorDialogState dialog;
  dialog.Color = PanelColor(ColorPanel1);
  // A cancelled dialog leaves the panel as it was. An accepted one goes through SetPanelColor, so
  // the stored colour and the swatch agree.
  if (dialog.Execute(this)) SetPanelColor(panel, dialog.Color);
}

void TNewImageForm::TextureButtonClick() { Textur->ShowModal(); }
