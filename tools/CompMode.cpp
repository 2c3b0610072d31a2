/*
 * Asks for a JPEG quality from 1 to 100 and writes the flattened picture with it. The text in
 * ImageWidth is what counts: UpDown1 reads the quality back from it, and the track bar follows it
 * and writes to it. Setting the same text again raises no textChanged, which lets this circle come
 * to rest. FileName must be set before Button1 is clicked.
 */
#include "tools/CompMode.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/MainUnit.h"
#include "files/FileCommands.h"
#include "platform/imagepack/Codecs.h"

TCompress* Compress = nullptr;

TUpDown::TUpDown(QWidget* parent, QLineEdit* associate, int min, int max, int position)
    : QWidget(parent), associate_(associate), min_(min), max_(max), position_(position) {
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  auto arrow = [&](Qt::ArrowType type, int step) {
    auto* b = new QToolButton(this);
    b->setArrowType(type);
    b->setFixedSize(16, 11);
    // Steps from Position(), so a number just typed counts: 55 typed and the up arrow give 56.
    // OnClick runs last and sees the new value.
    connect(b, &QToolButton::clicked, this, [this, step] {
      SetPosition(Position() + step);
      if (OnClick) OnClick();
    });
    lay->addWidget(b);
  };
  arrow(Qt::UpArrow, 1);
  arrow(Qt::DownArrow, -1);
  associate_->setText(QString::number(position_));
}

// Typing does not touch position_, so an empty or non-numeric text falls back to the value last
// set by code or an arrow. With the range 1..100 a typed 250 reads as 100.
int TUpDown::Position() const {
  bool ok = false;
  const int typed = associate_->text().trimmed().toInt(&ok);
  return ok ? std::clamp(typed, min_, max_) : position_;
}

void TUpDown::SetPosition(int position) {
  position_ = std::clamp(position, min_, max_);
  associate_->setText(QString::number(position_));
}

TCompress::TCompress(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Compress");
  setWindowTitle(" JPEG kmprese");
  auto* lay = new QGridLayout(this);
  lay->setSizeConstraint(QLayout::SetFixedSize);  // a fixed dialog border
  Label1 = new QLabel("Obrazová kvalita", this);
  Label1->setObjectName("Label1");
  ImageWidth = new QLineEdit(this);
  ImageWidth->setObjectName("ImageWidth");
  ImageWidth->setFixedWidth(40);
  UpDown1 = new TUpDown(this, ImageWidth, 1, 100, 70);
  UpDown1->setObjectName("UpDown1");
  TrackBar1 = new g32::TGaugeBar(this);
  TrackBar1->setObjectName("TrackBar1");
  TrackBar1->SetRange(1, 100);
  TrackBar1->SetPosition(70);
  Button1 = new QPushButton("Uložit", this);
  Button1->setObjectName("Button1");
  lay->addWidget(Label1, 0, 0);
  lay->addWidget(ImageWidth, 0, 1);
  lay->addWidget(UpDown1, 0, 2);
  lay->addWidget(TrackBar1, 1, 0, 1, 3);
  lay->addWidget(Button1, 2, 0, 1, 3, Qt::AlignRight);
  TrackBar1->OnChange = [this] { MainForm->Guard([this] { TrackBar1Change(); }); };
  UpDown1->OnClick = [this] { MainForm->Guard([this] { UpDown1Click(); }); };
  connect(ImageWidth, &QLineEdit::textChanged, this, [this] { MainForm->Guard([this] { ImageWidthChange(); }); });
  connect(Button1, &QPushButton::clicked, this, [this] { MainForm->Guard([this] { BitBtn1Click(); }); });
}

void TCompress::TrackBar1Change() { UpDown1->SetPosition(TrackBar1->Position()); }
void TCompress::UpDown1Click() { TrackBar1->SetPosition(UpDown1->Position()); }
void TCompress::ImageWidthChange() { TrackBar1->SetPosition(UpDown1->Position()); }

// A null FlatImage skips the save, and this or a save that fails closes the window as a cancel, so
// mrOk means the file was written.
void TCompress::BitBtn1Click() {
  const bool written = MainForm->FlatImage && files::RunReported([this] {
    imagepack::SaveJpeg(FileName, *MainForm->FlatImage, UpDown1->Position());
  });
  SetModalResult(written ? vcl::mrOk : vcl::mrCancel);
}
