/*
 * Offers the card files in a one-row gallery and paints the chosen one into the background image
 * when Button1Click is called. The choice is kept nowhere but in the gallery's selection, which
 * ChosenCard reads at each call, so changing the selection changes what the next call lays down.
 */
#include "decor/windows/CardPickerWindow.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/MainWindow.h"
#include "decor/Controls.h"
#include "effects/DataPicture.h"
#include "effects/Gallery.h"

TAlbum* Album = nullptr;

TAlbum::TAlbum(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Album");
  setWindowTitle("Vybrat pozadí");
  auto* lay = new QVBoxLayout(this);
  // One row of cards, scrolled across.
  ALView = decor::AddBrowser(this, lay, "ALView", 100, 560, 100);
  ALView->SetHorizontalStrip(true);
  // The scroll bar's height is added so that it does not cover the cards: for example 100 + 2 * 4
  // + 2 * 1 + 17 = 127.
  ALView->setFixedHeight(ALView->ThumbHeight + 2 * ALView->VertBorder + 2 * ALView->frameWidth() +
                         ALView->horizontalScrollBar()->sizeHint().height());
  STR = new QRadioButton("STR", this);
  STR->setObjectName("STR");
  STR->setChecked(true);
  STR->hide();
  CRP = new QRadioButton("CRP", this);
  CRP->setObjectName("CRP");
  CRP->hide();
  const decor::TCloseButtons b = decor::AddCloseButtons(*this, lay, "Button2", "Použít", nullptr, "Button3", "Zavřít");
  Button2 = b.ok;
  Button3 = b.cancel;
  Button3->hide();
  FillGallery(*ALView, FLB, rtl::DataPath("/Cards"));
}

QString TAlbum::ChosenCard() const {
  const int i = ALView->SelectedImage();
  return i >= 0 && i < ALView->ImageCount() ? ALView->ImageFileName(i) : QString();
}

void TAlbum::Button1Click() {
  const QString file = ChosenCard();
  if (file.isEmpty()) return;
  // The card as the composition read it before it changed anything.
  TDataPictures pictures;
  if (!pictures.Need(file)) return;
  g32::TBitmap32 card;
  // Working on a copy lets the filter be set without touching the loaded picture.
  card.Assign(*TDataPictures::Find(file));
  card.StretchFilter = g32::TStretchFilter::sfLinear;
  TMainForm& m = *MainForm;
  g32::TBitmap32& bg = m.Background();
  if (STR->isChecked()) {
    // The card is stretched to the picture's size without keeping its proportions: a 400 x 300
    // card fills a 1000 x 800 picture, which stays 1000 x 800.
    g32::TBitmap32 scratch(bg.Width(), bg.Height());
    scratch.StretchFilter = g32::TStretchFilter::sfLinear;
    scratch.Draw(scratch.BoundsRect(), card.BoundsRect(), card);
    bg.CopyPixels(scratch);
  } else {
    bg.CopyPixels(card);
  }
  // Read after the copying, because the other branch can change the picture's size.
  m.SetStatusText(1, QString::number(bg.Width()) + "x" + QString::number(bg.Height()));
  m.N35Click();
}
