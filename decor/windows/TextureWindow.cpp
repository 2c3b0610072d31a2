#include "decor/windows/TextureWindow.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/MainWindow.h"
#include "decor/Fills.h"
#include "decor/Controls.h"
#include "effects/DataPicture.h"
#include "effects/Gallery.h"

TTextur* Textur = nullptr;

TTextur::TTextur(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Textur");
  setWindowTitle("Выбор текстуры");
  auto* lay = new QVBoxLayout(this);
  View = decor::AddBrowser(this, lay, "View", 50, 300, 200);
  View->CellsAsButtons = true;
  RTX = new QComboBox(this);
  RTX->setObjectName("RTX");
  RTX->addItems({"Без изменений", "10 %", "15 %", "20 %", "25 %"});
  RTX->setCurrentIndex(2);
  lay->addWidget(RTX);
  const decor::TCloseButtons b =
      decor::AddCloseButtons(*this, lay, "Button1", "ANO", [this] { Button1Click(); }, "Button2", "Отмена");
  Button1 = b.ok;
  Button2 = b.cancel;
  FillGallery(*View, FLB, rtl::ProgramFolder() + "Textures");
}

QString TTextur::ChosenFile() {
  if (View->ImageCount() == 0) return {};
  if (View->SelectedImage() < 0) View->SetSelectedImage(0);
  return View->ImageFileName(View->SelectedImage());
}

void TTextur::Button1Click() {
  // On the underlay page of the old composition panel the texture goes onto
  // a new underlay layer; on its other pages onto the background image.
  // The texture is read before anything changes: a missing or damaged
  // file is reported and leaves the document as it is.
  TDataPictures pictures;
  const g32::TBitmap32* texture = pictures.Get(ChosenFile());
  if (!texture) return;
  TMainForm& m = *MainForm;
  const bool underlay = m.PageControl1 && m.PageControl1->currentIndex() == 1;
  if (underlay) m.Button11Click();
  m.UndoRecord.LayerIndex = BackgroundIndex;
  m.SaveUndoCanvas();
  g32::TBitmapLayer* layer = underlay ? m.SelectedBitmapLayer() : nullptr;
  if (underlay && !layer) return;
  g32::TBitmap32& target = layer ? layer->Bitmap() : m.Background();
  const int item = RTX->currentIndex();
  if (item <= 0) {
    fills::TileBitmap(*texture, target);
    return;
  }
  const long double width = target.Width();
  const long double divisors[] = {10, 6.7L, 5, 4};
  fills::TileScaledBitmap(*texture, rtl::Round(width / divisors[item - 1]), target);
}
