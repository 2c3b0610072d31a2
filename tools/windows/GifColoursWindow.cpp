/*
 * Writes the flattened picture as a GIF with a colour depth the user picks, so the caller learns
 * from the modal result alone whether a file was made. The constructor builds the radio buttons
 * and ties the save button to BitBtn1Click, which turns the checked button into a pixel format and
 * hands it to the GIF image together with MainForm->FlatImage. FileName and FlatImage have to be
 * in place before the button is pressed. Without a flattened picture nothing is written and the
 * window ends with mrCancel.
 */
#include "tools/windows/GifColoursWindow.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/MainWindow.h"
#include "files/FileCommands.h"
#include "platform/imagepack/GifImage.h"

TGifType* GifType = nullptr;

TGifType::TGifType(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("GifType");
  setWindowTitle("Uložit jako GIF obrázek");
  auto* lay = new QVBoxLayout(this);
  lay->setSizeConstraint(QLayout::SetFixedSize);  // a fixed dialog border
  Panel1 = new QLabel(this);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameShape(QFrame::Panel);
  Panel1->setFrameShadow(QFrame::Sunken);
  Panel1->setAlignment(Qt::AlignCenter);
  lay->addWidget(Panel1);
  GroupBox1 = new QGroupBox("Nastavit počet barev pro uložení", this);
  GroupBox1->setObjectName("GroupBox1");
  auto* group = new QVBoxLayout(GroupBox1);
  // The buttons share GroupBox1 as their parent, which is what makes Qt treat them as exclusive:
  // checking one unchecks the others. BitBtn1Click relies on this when it stops at the first
  // checked button.
  auto radio = [&](const char* name, const char* caption) {
    auto* r = new QRadioButton(caption, GroupBox1);
    r->setObjectName(name);
    group->addWidget(r);
    return r;
  };
  RadioButton1 = radio("RadioButton1", "2");
  RadioButton3 = radio("RadioButton3", "16");
  RadioButton2 = radio("RadioButton2", "256");
  RadioButton4 = radio("RadioButton4", "Automaticky");
  // With one button checked from the start, the search in BitBtn1Click has a format to find even
  // if the user touches nothing.
  RadioButton4->setChecked(true);
  lay->addWidget(GroupBox1);
  Button1 = new QPushButton("Uložit", this);
  Button1->setObjectName("Button1");
  lay->addWidget(Button1, 0, Qt::AlignRight);
  connect(Button1, &QPushButton::clicked, this, [this] { MainForm->Guard([this] { BitBtn1Click(); }); });
  OnActivate = [this] { MainForm->Guard([this] { FormActivate(); }); };
  OnClose = [this] { MainForm->Guard([this] { FormClose(); }); };
}

void TGifType::FormActivate() { Panel1->setText(QString("This image contains ") + "321424" + " colors."); }

void TGifType::FormClose() {}

void TGifType::BitBtn1Click() {
  // The radio buttons in the order "2", "16", "256", "Automaticky".
  const std::pair<QRadioButton*, vcl::TPixelFormat> choices[] = {{RadioButton1, vcl::TPixelFormat::pf1bit},
                                                                 {RadioButton3, vcl::TPixelFormat::pf4bit},
                                                                 {RadioButton2, vcl::TPixelFormat::pf8bit},
                                                                 {RadioButton4, vcl::TPixelFormat::pf24bit}};
  bool written = false;
  for (const auto& [button, format] : choices) {
    if (!button->isChecked()) continue;
    // The test of FlatImage comes first because the lambda dereferences it; when it is null the
    // lambda is not run and `written` stays false.
    written = MainForm->FlatImage && files::RunReported([&] {
      imagepack::TGIFImage gif;
      gif.Assign(*MainForm->FlatImage, format);
      gif.SaveToFile(FileName);
    });
    break;
  }
  // A failed save ends the window just as a cancelled one does, with mrCancel.
  SetModalResult(written ? vcl::mrOk : vcl::mrCancel);
}
