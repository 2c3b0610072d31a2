/*
 * Shows a folder of textures as thumbnails and fills the main window's background with the chosen
 * one. The constructor builds the controls and loads the gallery; accepting asks for the chosen
 * file, records an undo step, then tiles the picture at its stored size or scaled to a share of
 * the background's width.
 */
#include "decor/Textures.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/MainUnit.h"
#include "decor/Fills.h"
#include "effects/EffectDialog.h"
#include "effects/Gallery.h"

TTextur* Textur = nullptr;

TTextur::TTextur(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Textur");
  setWindowTitle("Выбор текстуры");
  auto* lay = new QVBoxLayout(this);
  View = new imagepack::TImageEnMView(this);
  View->setObjectName("View");
  View->ThumbWidth = View->ThumbHeight = 50;
  View->SelectInserted = false;
  View->setMinimumSize(300, 200);
  lay->addWidget(View);
  RTX = new QComboBox(this);
  RTX->setObjectName("RTX");
  RTX->addItems({"Без изменений", "10 %", "15 %", "20 %", "25 %"});
  RTX->setCurrentIndex(2);
  lay->addWidget(RTX);
  auto* row = new QHBoxLayout();
  lay->addLayout(row);
  row->addStretch();
  Button1 = effectdialog::AddButton(this, row, "Button1", "ANO", [this] { Button1Click(); });
  BindModalResult(Button1, vcl::mrOk);
  Button2 = effectdialog::AddButton(this, row, "Button2", "Отмена");
  BindModalResult(Button2, vcl::mrCancel);
  FillGallery(*View, FLB, rtl::ProgramFolder() + "Textures");
}

// Selects the first thumbnail when none is selected, so the result is empty only for an empty
// gallery or an item without a name.
QString TTextur::ChosenFile() {
  if (View->ImageCount() == 0) return {};
  if (View->SelectedImage() < 0) View->SetSelectedImage(0);
  return View->ImageFileName(View->SelectedImage());
}

void TTextur::Button1Click() {
  // The old composition panel shows only its first page, whose target is
  // the background image.
  const QString file = ChosenFile();
  if (file.isEmpty()) return;
  TMainForm& m = *MainForm;
  m.UndoRecord.LayerIndex = BackgroundIndex;
  m.SaveUndoCanvas();
  g32::TBitmap32& target = m.Background();
  const int item = RTX->currentIndex();
  // Also catches -1, a combo box without a current item, so the divisor index below never goes
  // negative.
  if (item <= 0) {
    fills::TilePatternFile(file, target);
    return;
  }
  const long double width = target.Width();
  // The entries follow the list from its second item: for a width of 1000, "15 %" is item 2,
  // divisor 6.7 and a tile size of 149.
  const long double divisors[] = {10, 6.7L, 5, 4};
  fills::TileScaledPicture(file, rtl::Round(width / divisors[item - 1]), target);
}
