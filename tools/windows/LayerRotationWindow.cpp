/*
 * Turns the selected picture layer by whole degrees and shows each preview on the layer itself.
 * FormActivate stores the layer's bitmap and location in the global backup, and each turn first
 * puts that backup into the layer again. The bar and the text field follow each other, but the
 * turn reads the field. FormClose drops the backup, so the button handlers do their work before
 * they set the modal result.
 */
#include "tools/windows/LayerRotationWindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/MainWindow.h"
#include "platform/vcl/Dialogs.h"
#include "tools/PictureOps.h"

using namespace g32;

TPovor* Povor = nullptr;
TBitmap32 RotationBackup;
TFloatRect RotationLocation;
int RotatedWidth = 0, RotatedHeight = 0;

namespace {
// The angle field's whole number; false for anything else.
bool AngleOf(const QLineEdit* edit, int& angle) {
  // toInt sets angle to 0 when it fails, as on "12.5" or a number too big for int, so callers must
  // test the result before they use angle.
  bool ok = false;
  angle = edit->text().toInt(&ok, 10);
  return ok;
}
}  // namespace

TPovor::TPovor(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Povor");
  setWindowTitle("Поворот");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  auto* outer = new QVBoxLayout(this);
  GroupBox1 = new QGroupBox("Угол поворота", this);
  GroupBox1->setObjectName("GroupBox1");
  auto* grid = new QGridLayout(GroupBox1);
  Label1 = new QLabel("Угол (в градусах)", GroupBox1);
  Label1->setObjectName("Label1");
  Edit1 = new QLineEdit("0", GroupBox1);
  Edit1->setObjectName("Edit1");
  Edit1->setFixedWidth(60);
  Angle = new TGaugeBar(GroupBox1);
  Angle->setObjectName("Angle");
  Angle->SetRange(-180, 180);
  Angle->SetPosition(0);
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(Edit1, 0, 1);
  grid->addWidget(Angle, 1, 0, 1, 2);
  outer->addWidget(GroupBox1);
  Inter = new QCheckBox("Билинейная интерполяция", this);
  Inter->setObjectName("Inter");
  Inter->setChecked(true);
  outer->addWidget(Inter);
  auto* buttons = new QHBoxLayout();
  Button4 = new QPushButton("ANO", this);
  Button4->setObjectName("Button4");
  Button3 = new QPushButton("Náhled", this);
  Button3->setObjectName("Button3");
  Button2 = new QPushButton("Zrušit", this);
  Button2->setObjectName("Button2");
  Button1 = new QPushButton("Обработать!", this);
  Button1->setObjectName("Button1");
  Button1->hide();
  for (QPushButton* b : {Button4, Button3, Button2}) buttons->addWidget(b);
  outer->addLayout(buttons);

  Angle->OnChange = [this] { GuardedCall([this] { AngleChange(); }); };
  Angle->OnMouseUp = [this] { GuardedCall([this] { AngleMouseUp(); }); };
  connect(Edit1, &QLineEdit::textChanged, this, [this] { GuardedCall([this] { Edit1Change(); }); });
  connect(Button1, &QPushButton::clicked, this, [this] { GuardedCall([this] { Button1Click(); }); });
  connect(Button3, &QPushButton::clicked, this, [this] { GuardedCall([this] { Button3Click(); }); });
  connect(Button4, &QPushButton::clicked, this, [this] {
    GuardedCall([this] { Button4Click(); });
    SetModalResult(vcl::mrOk);
  });
  connect(Button2, &QPushButton::clicked, this, [this] {
    GuardedCall([this] { Button2Click(); });
    SetModalResult(vcl::mrCancel);
  });
  OnActivate = [this] { GuardedCall([this] { FormActivate(); }); };
  OnClose = [this] { GuardedCall([this] { FormClose(); }); };
}

// With no bitmap layer selected prepared_ stays false, which keeps the other handlers from
// touching a layer and lets the next activation try again.
void TPovor::FormActivate() {
  if (prepared_) return;
  TBitmapLayer* layer = MainForm->SelectedBitmapLayer();
  if (!layer) return;
  RotationBackup.Assign(layer->Bitmap());
  RotationLocation = layer->Location();
  prepared_ = true;
}

void TPovor::Edit1Change() {
  const QString text = Edit1->text();
  if (text.isEmpty()) return;
  int a = 0;
  if (!AngleOf(Edit1, a)) return;  // a lone minus sign while typing, or any other text
  // The bar keeps its last position: typing 190 moves it to 1, then to 19, and the third digit
  // only brings the message.
  if (a > 180 || a < -180) {
    vcl::ShowMessageAndReactivate("Значения могут лежать в диапазоне от -180 до 180 градусов.");
    return;
  }
  Angle->SetPosition(a);
}

// Bar and field set each other. The loop ends because QLineEdit emits no textChanged when it is
// given the text it already has, such as "30" over "30".
void TPovor::AngleChange() { Edit1->setText(QString::number(Angle->Position())); }

// The prepared_ test keeps an empty backup from being written over the picture. The backup is only
// read here, so it serves one preview after another.
void TPovor::PutBack() {
  TBitmapLayer* layer = MainForm->SelectedBitmapLayer();
  if (!layer || !prepared_) return;
  layer->Bitmap().Assign(RotationBackup);
  layer->SetLocation(RotationLocation);
  // The rubber band frames the layer where it is again.
  if (MainForm->RBLayer) MainForm->RBLayer->SetChildLayer(layer);
}

// PutBack comes first so that angles do not add up: a preview of 30 degrees followed by one of 45
// gives 45, not 75.
void TPovor::Button1Click() {
  TBitmapLayer* layer = MainForm->SelectedBitmapLayer();
  if (!layer || !prepared_) return;
  PutBack();
  MainForm->LayerRescaleClick();  // the bitmap at the size it was shown
  int a = 0;
  if (!AngleOf(Edit1, a)) return;
  TBitmap32& bmp = layer->Bitmap();
  // Computed before RotateByAngle, which changes bmp in place and with it the width and height
  // used here.
  const picture::TTurnedSize size = picture::TurnedSize(bmp.Width(), bmp.Height(), a);
  picture::RotateByAngle(bmp, a, Inter->isChecked() ? TStretchFilter::sfLinear : TStretchFilter::sfNearest);
  RotatedWidth = bmp.Width();
  RotatedHeight = bmp.Height();
  // The top-left corner stays; the layer is shown at the turned size.
  const TFloatRect& loc = layer->Location();
  // A layer at (10, 20) with a turned size of 50 x 100 gets the rectangle (10, 20, 60, 120).
  layer->SetLocation(TFloatRect{loc.Left, loc.Top, loc.Left + size.Width, loc.Top + size.Height});
  MainForm->SetSelection(nullptr);
  MainForm->SetSelection(layer);
}

// Each preview starts from the layer as it was when the window opened.
void TPovor::Button3Click() { Button1Click(); }

// Undo has to record the layer as it was, not a preview of it, so PutBack runs before
// SaveUndoGeometry and the turn is then done again.
void TPovor::Button4Click() {
  PutBack();
  if (MainForm->SelectedBitmapLayer() && prepared_) MainForm->SaveUndoGeometry();
  Button1Click();
}

void TPovor::Button2Click() {
  PutBack();
  TBitmapLayer* layer = MainForm->SelectedBitmapLayer();
  MainForm->SetSelection(nullptr);
  MainForm->SetSelection(layer);
}

void TPovor::FormClose() {
  // Closed by the title bar: the previewed rotation stays, and Undo brings
  // back the layer as it was.
  if (ClosingByCloseBox() && prepared_ && MainForm->SelectedBitmapLayer())
    MainForm->RecordKeptPreview(RotationBackup, RotationLocation, &TMainForm::SaveUndoGeometry);
  // The backup must last until RecordKeptPreview has been given it. Clearing prepared_ makes the
  // next opening take a fresh one.
  RotationBackup.Delete();
  prepared_ = false;
}
