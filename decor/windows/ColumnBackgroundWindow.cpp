/*
 * Previews a column picture as a repeated background. Choosing a number runs CNBChange, which
 * loads the file, fits it to the preview's width and tiles it downwards; the result stays in the
 * preview.
 */
#include "decor/windows/ColumnBackgroundWindow.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/MainWindow.h"
#include "decor/Fills.h"
#include "effects/DataPicture.h"
#include "effects/windows/EffectWindowParts.h"

TOtherBack* OtherBack = nullptr;

TOtherBack::TOtherBack(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("OtherBack");
  setWindowTitle("Nastavení pozadí");
  auto* lay = new QVBoxLayout(this);
  EIX = new g32::TImage32(this);
  EIX->setObjectName("EIX");
  EIX->setFixedSize(320, 240);
  lay->addWidget(EIX);
  CNB = new QComboBox(this);
  CNB->setObjectName("CNB");
  for (int i = 1; i <= 9; ++i) CNB->addItem(QString::number(i));
  CNB->setCurrentIndex(0);
  lay->addWidget(CNB);
  auto* row = new QHBoxLayout();
  lay->addLayout(row);
  row->addStretch();
  Button1 = effectdialog::AddButton(this, row, "Button1", "ANO");
  Button2 = effectdialog::AddButton(this, row, "Button2", "Отмена");
  // Connected after the list is filled, so building the window loads no picture.
  connect(CNB, &QComboBox::currentIndexChanged, this, [this] { GuardedCall([this] { CNBChange(); }); });
}

void TOtherBack::CNBChange() {
  TDataPictures pictures;
  // Files are numbered from 0 and entries from 1: entry "1" loads 0.gif and entry "9" loads 8.gif.
  const g32::TBitmap32* column = pictures.GetData("\\Columns\\" + QString::number(CNB->currentIndex()) + ".gif");
  // Returning here leaves the previous preview in place.
  if (!column || column->Width() <= column->Height()) return;
  g32::TBitmap32 picture;
  picture.Assign(*column);
  const int w = EIX->width();
  // Only the width changes: a 640 x 40 picture becomes a 320 x 40 strip, which fits six times into
  // the height of 240.
  g32::TBitmap32 strip(w, picture.Height());
  picture.StretchFilter = g32::TStretchFilter::sfLinear;
  strip.Draw(strip.BoundsRect(), picture.BoundsRect(), picture);
  g32::TBitmap32& preview = EIX->Bitmap();
  preview.SetSize(w, EIX->height());
  fills::TileBitmap(strip, preview);
  EIX->update();
}
