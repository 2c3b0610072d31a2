/*
 * The window collects a picture file, a shape and a fractal detail, and keeps the mask that
 * belongs to the shape in a hidden view. A choice in the combo box goes through ComboBox1Change,
 * which loads the mask and enables the detail slider for the fractal alone. Each activation goes
 * back to the plain oval, so the mask and the slider's state are reset together with the index.
 * The file dialog can be answered by a hook in place of the user.
 */
#include "effects/windows/ComplexShapeWindow.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/MainWindow.h"
#include "effects/DataPicture.h"
#include "effects/windows/EffectWindowParts.h"
#include "platform/g32/ImgView.h"

TComboLay* ComboLay = nullptr;

std::function<bool(TOpenPictureDialog&)> TOpenPictureDialog::Hook;

namespace {

// The mask of each shape, from the program folder ("Ovál" and "Fraktál" have none).
const char* const kShapeMasks[] = {nullptr,
                                   "Frames/mask_grad.jpg",
                                   "Frames/mask_blur.gif",
                                   "Frames/mask_spray.gif",
                                   "Frames/mask_heart2.gif",
                                   "Frames/mask_heart.gif",
                                   nullptr};

}  // namespace

// A cancelled dialog leaves FileName as it was. The hook works on this object directly, so its
// answer is already in FileName; copying request.FileName back in that case would replace it with
// the name the request started with.
bool TOpenPictureDialog::Execute(QWidget* parent) {
  vcl::FileDialogRequest request{QString(), Filter, 1, FileName};
  const bool answered = static_cast<bool>(Hook);
  if (answered) request.Answer = [this] { return Hook(*this); };
  if (!vcl::ExecuteFileDialog(request, parent)) return false;
  if (!answered) FileName = request.FileName;
  return true;
}

TComboLay::TComboLay(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("ComboLay");
  setWindowTitle("Vrstva složitých tvarů");
  auto* lay = new QVBoxLayout(this);
  GroupBox1 = new QGroupBox("Konfigurace vrstvy", this);
  lay->addWidget(GroupBox1);
  auto* group = new QVBoxLayout(GroupBox1);

  Label1 = new QLabel("Obrázek", GroupBox1);
  group->addWidget(Label1);
  auto* fileRow = new QHBoxLayout();
  group->addLayout(fileRow);
  Edit1 = new QLineEdit(GroupBox1);
  Edit1->setObjectName("Edit1");
  Edit1->setReadOnly(true);
  fileRow->addWidget(Edit1, 1);
  SpeedButton1 = new QToolButton(GroupBox1);
  SpeedButton1->setObjectName("SpeedButton1");
  SpeedButton1->setText("...");
  SpeedButton1->setAutoRaise(true);
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { GuardedCall([this] { SpeedButton1Click(); }); });
  fileRow->addWidget(SpeedButton1);
  OpenPictureDialog1.Filter =
      "Grafický soubor|*.gif;*.jpg;*.jpeg;*.bmp;*.ico;|GIF Image (*.gif)|*.gif|JPEG Image File (*.jpg)|*.jpg|"
      "JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico";

  Label2 = new QLabel("Tvar ", GroupBox1);
  group->addWidget(Label2);
  ComboBox1 = new QComboBox(GroupBox1);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->addItems({"Ovál", "Ovál s hladkým přechodem", "Ovál s rozostřením", "Ovál sprej", "Srdce",
                       "Dvě sredce", "Fraktál"});
  // Only the user's choice is a change; setting the shape in code is not.
  connect(ComboBox1, &QComboBox::activated, this, [this] { GuardedCall([this] { ComboBox1Change(); }); });
  group->addWidget(ComboBox1);
  // The slider and its label start disabled, since the first shape is the oval and the detail
  // belongs to the fractal only.
  Det = effectdialog::AddGauge(GroupBox1, group, "Det", "Podrobné", 3, 30, 7, &Label3);
  Label3->setObjectName("Label3");
  Label3->setEnabled(false);
  Det->setEnabled(false);

  Maskos = new g32::TImgView32(this);
  Maskos->setObjectName("Maskos");
  Maskos->hide();

  // No preview handler means no Button3 here, and without a cancel handler "Zrušit" just closes
  // the window.
  const effectdialog::TButtons b = effectdialog::AddButtons(*this, lay, nullptr, nullptr);
  Button1 = b.Button1;
  Button2 = b.Button2;
  SetEscapeButton(Button2);
  effectdialog::SetGuarded(OnActivate, [this] { FormActivate(); });
}

// Setting the index in code does not emit activated, so ComboBox1Change does not run and its work
// is done here by hand. The chosen file and the detail value survive from the last opening.
void TComboLay::FormActivate() {
  ComboBox1->setCurrentIndex(csOval);
  Maskos->Bitmap().Delete();
  const bool fractal = ComboBox1->currentIndex() == csFractal;
  Label3->setEnabled(fractal);
  Det->setEnabled(fractal);
}

// The old mask is dropped before the table is looked up, so a shape without a mask, or a mask that
// fails to load, leaves Maskos empty and not with the previous shape's mask. Index 4 ("Srdce")
// loads mask_heart2.gif; index 6 ("Fraktál") loads nothing. The table must keep the order of the
// combo box items.
void TComboLay::ComboBox1Change() {
  const int shape = ComboBox1->currentIndex();
  Label3->setEnabled(shape == csFractal);
  Det->setEnabled(shape == csFractal);
  Maskos->Bitmap().Delete();
  // currentIndex() is -1 when nothing is selected, so both ends are checked before the table is
  // read.
  if (shape < 0 || shape >= static_cast<int>(std::size(kShapeMasks)) || !kShapeMasks[shape]) return;
  // The mask is copied while pictures is still alive, so Maskos does not rely on its pointer after
  // the return.
  TDataPictures pictures;
  if (const g32::TBitmap32* mask = pictures.GetData(kShapeMasks[shape])) Maskos->Bitmap().CopyPixels(*mask);
}

void TComboLay::SpeedButton1Click() {
  if (OpenPictureDialog1.Execute(this)) Edit1->setText(OpenPictureDialog1.FileName);
}
