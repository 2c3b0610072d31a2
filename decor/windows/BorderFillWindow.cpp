/*
 * Collects the fill settings of the border and tiles the chosen texture when asked to. Colours,
 * kind and scale count as soon as their controls change, but a texture needs two steps: selecting
 * a thumbnail changes nothing until Button1Click copies its path into TeName, which is where
 * TextureIt looks. TextureIt loads that file and hands it to TileTexture, which works out the
 * tile's width from RTX. Two handlers of the main window open the dialog.
 */
#include "decor/windows/BorderFillWindow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "decor/Controls.h"
#include "decor/Fills.h"
#include "effects/DataPicture.h"
#include "effects/windows/EffectWindowParts.h"
#include "effects/Gallery.h"
#include "platform/vcl/Dialogs.h"

TBackg* Backg = nullptr;

TBackg::TBackg(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Backg");
  setWindowTitle("Nastavení pozadí");
  auto* lay = new QVBoxLayout(this);
  auto* grid = new QGridLayout();
  lay->addLayout(grid);
  auto radio = [this](const QString& name, const QString& caption) {
    return decor::AddRadio(this, name, caption, [this] { CheckBut(); });
  };
  SK = radio("SK", "Pevná barva");
  SK->setChecked(true);
  SColor = new decor::TColorSwatch(this, "SColor", rtl::clWhite);
  auto* row0 = new QHBoxLayout();
  Col = effectdialog::AddButton(this, row0, "Col", "Barva...", [this] { ColClick(); });
  grid->addWidget(SK, 0, 0);
  grid->addWidget(SColor, 0, 1);
  grid->addLayout(row0, 0, 2);

  GK = radio("GK", "Sklon");
  GradType = new QComboBox(this);
  GradType->setObjectName("GradType");
  GradType->addItems({"Svislé", "Vodorovné"});
  GradType->setCurrentIndex(0);
  GC1 = new decor::TColorSwatch(this, "GC1", rtl::clWhite);
  GC2 = new decor::TColorSwatch(this, "GC2", rtl::clBlue);
  auto* row1 = new QHBoxLayout();
  row1->addWidget(GradType);
  row1->addWidget(GC1);
  Col1 = effectdialog::AddButton(this, row1, "Col1", "1...", [this] { Col1Click(); });
  row1->addWidget(GC2);
  Col2 = effectdialog::AddButton(this, row1, "Col2", "2...", [this] { Col2Click(); });
  grid->addWidget(GK, 1, 0);
  grid->addLayout(row1, 1, 1, 1, 2);

  TK = radio("TK", "Textura");
  RTX = new QComboBox(this);
  RTX->setObjectName("RTX");
  // TileTexture goes by the position of these entries, not by their text, so the order here and
  // the branches there have to change together.
  RTX->addItems({"Aktuální velikost", "10%", "15%", "20%", "25%"});
  RTX->setCurrentIndex(2);
  grid->addWidget(TK, 2, 0);
  grid->addWidget(RTX, 2, 1, 1, 2);
  DAVIS = decor::AddBrowser(this, lay, "DAVIS", 43, 300, 160, true);
  DAVIS->HorizBorder = DAVIS->VertBorder = 4;
  DAVIS->MultiSelect = true;
  TeName = new QLineEdit(this);
  TeName->setObjectName("TeName");
  TeName->hide();

  // The cancel button gets no handler: colours, kind and scale changed before it stay in the
  // controls, and only the copying of the texture path is left out.
  const decor::TCloseButtons b =
      decor::AddCloseButtons(*this, lay, "Button1", "ANO", [this] { Button1Click(); }, "Button2", "Zrušit");
  Button1 = b.ok;
  Button2 = b.cancel;
  SetEscapeButton(Button2);
  effectdialog::SetGuarded(OnActivate, [this] { CheckBut(); });

  // The textures, one thumbnail per file in name order; the last one ends
  // up selected.
  FillGallery(*DAVIS, FLBD, rtl::DataPath("\\Textures"));
}

void TBackg::CheckBut() {
  Col->setEnabled(SK->isChecked());
  for (QWidget* w : std::initializer_list<QWidget*>{Col1, Col2, GradType}) w->setEnabled(GK->isChecked());
  for (QWidget* w : std::initializer_list<QWidget*>{DAVIS, RTX}) w->setEnabled(TK->isChecked());
}

void TBackg::ColClick() { decor::ChooseColor(CD, *SColor, this); }
void TBackg::Col1Click() { decor::ChooseColor(CD, *GC1, this); }
void TBackg::Col2Click() { decor::ChooseColor(CD, *GC2, this); }

void TBackg::Button1Click() {
  // The gallery starts with its last thumbnail selected, so confirming without a click takes that
  // texture, even when another kind of fill is chosen.
  const int i = DAVIS->SelectedImage();
  if (i < 0 || i >= FLBD.Items.size()) return;
  const QString dir = FLBD.Directory.endsWith('/') ? FLBD.Directory : FLBD.Directory + "/";
  TeName->setText(dir + FLBD.Items[i]);
  TMainForm& m = *MainForm;
  // isHidden does not report a hidden ancestor, so the two widgets are asked separately.
  if (m.FrameSet && m.PN2 && !m.FrameSet->isHidden() && !m.PN2->isHidden()) m.Button4Click();
}

void TBackg::TextureIt(g32::TBitmap32& target) {
  const QString file = TeName->text();
  if (file.isEmpty()) {
    vcl::ShowMessageAndReactivate("Пожалуйста, выберите текстуру.");
    return;
  }
  // A missing or damaged file is reported and draws nothing.
  TDataPictures pictures;
  if (const g32::TBitmap32* texture = pictures.Get(file)) TileTexture(*texture, target);
}

void TBackg::TileTexture(const g32::TBitmap32& texture, g32::TBitmap32& target) {
  const int item = RTX->currentIndex();
  // Covers 0, the unscaled entry, and also -1, which a combo box gives when nothing is current.
  if (item <= 0) {
    fills::TileBitmap(texture, target);
    return;
  }
  // 10 % of the bitmap being filled; 15 %, 20 % and 25 % of the picture.
  const long double pictureWidth = MainForm->Background().Width();
  // With a target 800 wide and a picture 1000 wide the four scaled entries give 80, 149 (1000 /
  // 6.7 = 149.25), 200 and 250. The last three do not depend on target, so the texture keeps one
  // tile width whatever bitmap is filled.
  const int tileWidth = item == 1   ? rtl::Round(target.Width() / 10.0L)
                        : item == 2 ? rtl::Round(pictureWidth / 6.7L)
                        : item == 3 ? rtl::Round(pictureWidth / 5)
                                    : rtl::Round(pictureWidth / 4);
  fills::TileScaledBitmap(texture, tileWidth, target);
}

void TMainForm::Button18Click() { Backg->ShowModal(); }

void TMainForm::Button17Click() {
  const QRect g = frameGeometry();
  // Placed near the main window's top right corner: with a frame at left 100, top 50 and width
  // 1200 the dialog goes to 966, 130.
  Backg->move(g.left() + g.width() - 334, g.top() + 80);
  Backg->ShowModal();
}
