/*
 * Asks for a JPEG quality and writes the flattened picture to FileName with it, reporting through
 * the modal result whether that worked. The up-down and the track bar show one number: a change in
 * either is copied to the other by its handler, and BitBtn1Click reads it from the up-down.
 * FileName has to be set before the save button is pressed.
 */
#include "tools/windows/JpegQualityWindow.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/MainWindow.h"
#include "files/FileCommands.h"
#include "platform/imagepack/Codecs.h"

TCompress* Compress = nullptr;

TCompress::TCompress(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Compress");
  setWindowTitle(" JPEG kmprese");
  auto* lay = new QGridLayout(this);
  lay->setSizeConstraint(QLayout::SetFixedSize);  // a fixed dialog border
  Label1 = new QLabel("Obrazová kvalita", this);
  Label1->setObjectName("Label1");
  UpDown1 = new TUpDown(this, 1, 100);
  UpDown1->setObjectName("UpDown1");
  // Both controls get 70 before their signals are connected, so no handler runs while the window
  // is still being built.
  UpDown1->SetPosition(70);
  ImageWidth = UpDown1->Edit();
  ImageWidth->setObjectName("ImageWidth");
  TrackBar1 = new g32::TGaugeBar(this);
  TrackBar1->setObjectName("TrackBar1");
  // The range equals that of the up-down, which lets the handlers copy positions without
  // converting them.
  TrackBar1->SetRange(1, 100);
  TrackBar1->SetPosition(70);
  Button1 = new QPushButton("Uložit", this);
  Button1->setObjectName("Button1");
  lay->addWidget(Label1, 0, 0);
  lay->addWidget(UpDown1, 0, 1);
  lay->addWidget(TrackBar1, 1, 0, 1, 2);
  lay->addWidget(Button1, 2, 0, 1, 2, Qt::AlignRight);
  TrackBar1->OnChange = [this] { MainForm->Guard([this] { TrackBar1Change(); }); };
  // The arrows and the typed number both change the up-down's position.
  connect(UpDown1, &QSpinBox::valueChanged, this, [this] { MainForm->Guard([this] { UpDown1Click(); }); });
  // ImageWidth is the up-down's own edit field, so this signal also arrives for edits of its text;
  // the handler still takes the number from the up-down and does not parse the text.
  connect(ImageWidth, &QLineEdit::textChanged, this, [this] { MainForm->Guard([this] { ImageWidthChange(); }); });
  connect(Button1, &QPushButton::clicked, this, [this] { MainForm->Guard([this] { BitBtn1Click(); }); });
}

// Setting the up-down can call UpDown1Click, which sets the track bar in turn. The echo dies out
// because a QSpinBox emits valueChanged only when its value really differs.
void TCompress::TrackBar1Change() { UpDown1->SetPosition(TrackBar1->Position()); }
void TCompress::UpDown1Click() { TrackBar1->SetPosition(UpDown1->Position()); }
void TCompress::ImageWidthChange() { TrackBar1->SetPosition(UpDown1->Position()); }

void TCompress::BitBtn1Click() {
  // FlatImage is tested before the lambda dereferences it; a null picture or a failed save gives
  // mrCancel.
  const bool written = MainForm->FlatImage && files::RunReported([this] {
    imagepack::SaveJpeg(FileName, *MainForm->FlatImage, UpDown1->Position());
  });
  SetModalResult(written ? vcl::mrOk : vcl::mrCancel);
}
