/*
 * Shows two previews side by side: a frame or shape mask on the left and a fill picture on the
 * right. Each control's handler reloads the bitmap of one preview, and none of them changes the
 * picture or its layers. The arrows step through the numbered presets and are visible only while
 * the combo box stands on its first entry.
 */
#include "decor/windows/LayerFrameWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/MainWindow.h"
#include "decor/windows/BackgroundLayerWindow.h"
#include "decor/Controls.h"
#include "effects/DataPicture.h"
#include "effects/windows/EffectWindowParts.h"
#include "platform/vcl/Picture.h"

TBorder* Border = nullptr;

namespace {
// Upper end of Preset, which counts from 1. Raising it needs a matching "Frames/Frame<n>.gif" for
// each new number.
constexpr int kPresets = 8;
// In the order of ComboBox1's entries after the first, so entry i uses element i - 1. A new shape
// has to be added to both lists and to the range test in ComboBox1Change.
const char* const kShapeMasks[] = {"Frames/mask_grad.jpg", "Frames/mask_blur.gif", "Frames/mask_spray.gif",
                                   "Frames/mask_heart2.gif", "Frames/mask_heart.gif"};
}  // namespace

TBorder::TBorder(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Border");
  setWindowTitle("Vytvoření rámečku vrstvy-");
  auto* lay = new QVBoxLayout(this);
  auto* pictures = new QHBoxLayout();
  lay->addLayout(pictures);
  // Runs over the addresses of the two members, so the loop itself fills Image1 and Image2.
  for (g32::TImage32** image : {&Image1, &Image2}) {
    *image = new g32::TImage32(this);
    (*image)->setFixedSize(200, 150);
    pictures->addWidget(*image);
  }
  Image1->setObjectName("Image1");
  Image2->setObjectName("Image2");
  auto* steps = new QHBoxLayout();
  lay->addLayout(steps);
  Button3 = effectdialog::AddButton(this, steps, "Button3", "<<", [this] { Button3Click(); });
  Button4 = effectdialog::AddButton(this, steps, "Button4", ">>", [this] { Button4Click(); });
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->addItems({"Obdélníky", "Ovál s hladkým přechodem", "Ovál s rozostřením", "Ovál sprej",
                       "Ve tvaru srdce", "Ve tvaru dvou srdcí"});
  steps->addWidget(ComboBox1);
  auto* fill = new QGridLayout();
  lay->addLayout(fill);
  MyFile = new QLineEdit(this);
  MyFile->setObjectName("MyFile");
  fill->addWidget(MyFile, 0, 0);
  auto* pick = new QHBoxLayout();
  Button5 = effectdialog::AddButton(this, pick, "Button5", "...", [this] {
    vcl::FileDialogRequest request{QString(), "Obrázky|*.bmp;*.jpg;*.jpeg;*.gif;*.png", 1, QString()};
    // A cancelled dialog leaves the path and the preview as they were. After a choice ShowFill is
    // called directly, because no handler is connected to the text of MyFile.
    if (!vcl::ExecuteFileDialog(request, this)) return;
    MyFile->setText(request.FileName);
    ShowFill();
  });
  fill->addLayout(pick, 0, 1);
  CheckBox1 = new QCheckBox("Náplň dlaždice (dlaždice)", this);
  CheckBox1->setObjectName("CheckBox1");
  CheckBox2 = new QCheckBox("Pro vybrané vrstvy", this);
  CheckBox2->setObjectName("CheckBox2");
  fill->addWidget(CheckBox1, 1, 0);
  fill->addWidget(CheckBox2, 1, 1);
  for (QCheckBox* c : {CheckBox1, CheckBox2})
    connect(c, &QCheckBox::clicked, this, [this] { GuardedCall([this] { ShowFill(); }); });
  const decor::TCloseButtons b = decor::AddCloseButtons(*this, lay, "Button1", "ANO", nullptr, "Button2", "Отмена");
  Button1 = b.ok;
  Button2 = b.cancel;
  // Connected after the entries are added: filling an empty combo box moves its index from -1 to
  // 0, which would otherwise run ComboBox1Change during construction.
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { GuardedCall([this] { ComboBox1Change(); }); });
  effectdialog::SetGuarded(OnActivate, [this] { FormActivate(); });
}

void TBorder::ShowPicture(g32::TImage32& image, const QString& dataPath) {
  TDataPictures pictures;
  // The picture is copied while the scope that read it is still alive. When there is none, the
  // image keeps what it showed before.
  const g32::TBitmap32* picture = pictures.GetData(dataPath);
  if (!picture) return;
  image.Bitmap().CopyPixels(*picture);
  image.update();
}

void TBorder::ShowPreset() {
  // Greys out the arrow that would leave the range: at 1 the "<<" button is off, and at 8 the test
  // 8 < 8 fails, so ">>" is off.
  Button3->setEnabled(Preset > 1);
  Button4->setEnabled(Preset < kPresets);
  ShowPicture(*Image1, "Frames/Frame" + QString::number(Preset) + ".gif");
}

void TBorder::FormActivate() {
  Preset = 1;
  ShowPreset();
}

void TBorder::Button3Click() {
  // Keeps Preset within its range even when the handler is called without a click on an enabled
  // button.
  if (Preset > 1) --Preset;
  ShowPreset();
}

void TBorder::Button4Click() {
  if (Preset < kPresets) ++Preset;
  ShowPreset();
}

void TBorder::ComboBox1Change() {
  // Index 2, for example, hides both arrows and shows kShapeMasks[1], "Frames/mask_blur.gif". An
  // index of -1, when nothing is selected, only hides the arrows.
  const int i = ComboBox1->currentIndex();
  Button3->setVisible(i == 0);
  Button4->setVisible(i == 0);
  if (i == 0)
    ShowPreset();
  else if (i >= 1 && i <= 5)
    ShowPicture(*Image1, kShapeMasks[i - 1]);
}

void TBorder::ShowFill() {
  const QString file = MyFile->text();
  if (file.isEmpty()) return;
  g32::TBitmap32& preview = Image2->Bitmap();
  if (!CheckBox1->isChecked()) {
    vcl::LoadPictureFromFile(file, preview);
  } else {
    const g32::TBitmapLayer* layer = MainForm->SelectedBitmapLayer();
    // The layer's size counts only when CheckBox2 is ticked and a layer is selected; otherwise the
    // background's is used. With an 800 by 600 background and a 200 by 100 layer, ticking the box
    // makes the preview 200 by 100.
    const g32::TBitmap32& size = CheckBox2->isChecked() && layer ? layer->Bitmap() : MainForm->Background();
    // The size has to be set before TilePic, which receives only the file and the bitmap to fill.
    preview.SetSize(size.Width(), size.Height());
    TBackLa::TilePic(file, preview);
  }
  Image2->update();
}
