/*
 * Lets the user choose a new picture size and a resampling filter, and closes with mrOk when the
 * size is within the pixel limit. FormActivate loads the current size and must run first, as it
 * also sets PictureAspect for the proportion link. The width, height and kilobyte fields each
 * recompute the others, and the shared flag updating_ makes the handlers of those written fields
 * return at once. Other code can read the chosen values from the fields afterwards.
 */
#include "tools/windows/ResizeWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

#include "app/MainWindow.h"
#include "platform/g32/Limits.h"
#include "platform/rtl/Rtl.h"
#include "platform/vcl/Dialogs.h"

TRasm* Rasm = nullptr;
double PictureAspect = 0;

TUpDown::TUpDown(QWidget* parent, int lo, int hi) : QSpinBox(parent) {
  setRange(lo, hi);
  setValue(lo);
}

namespace {
const char* const kTooLarge = "Obrázek %1 x %2 bodů je příliš velký (nejvýše %3 bodů).";

// Holds a flag set for the lifetime of a scope.
struct FlagScope {
  bool& flag;
  explicit FlagScope(bool& f) : flag(f) { flag = true; }
  ~FlagScope() { flag = false; }
};
}  // namespace

TRasm::TRasm(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Rasm");
  setWindowTitle("Velikost");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  auto* outer = new QVBoxLayout(this);
  GroupBox1 = new QGroupBox("Nastavení", this);
  GroupBox1->setObjectName("GroupBox1");
  auto* grid = new QGridLayout(GroupBox1);
  // Builds one row and hands the created control and its line edit back through the reference
  // parameters.
  auto field = [&](int row, const QString& caption, TUpDown*& upDown, QLineEdit*& edit, const char* name) {
    grid->addWidget(new QLabel(caption, GroupBox1), row, 0);
    // Any side a picture of the program can have.
    upDown = new TUpDown(GroupBox1, 1, static_cast<int>(g32::kMaxBitmapPixels));
    upDown->setObjectName(QString("UpDown") + name);
    edit = upDown->Edit();
    edit->setObjectName(QString("Edit") + name);
    grid->addWidget(upDown, row, 1);
    grid->addWidget(new QLabel("body", GroupBox1), row, 2);
  };
  field(0, "Šířka", UpDown1, Edit1, "1");
  field(1, "Výška", UpDown2, Edit2, "2");
  Prop = new QCheckBox("Udržet poměr", GroupBox1);
  Prop->setObjectName("Prop");
  Prop->setChecked(true);
  grid->addWidget(Prop, 2, 0, 1, 3);
  outer->addWidget(GroupBox1);
  outer->addWidget(new QLabel("Metoda převzorkování", this));
  Resample = new QComboBox(this);
  Resample->setObjectName("Resample");
  Resample->addItems({"Nejbližší", "Bilinear", "Křivka"});
  outer->addWidget(Resample);
  UpDown3 = new TUpDown(this, 1, 32000);
  UpDown3->setObjectName("UpDown3");
  Edit3 = UpDown3->Edit();
  Edit3->setObjectName("Edit3");
  UpDown3->hide();
  auto* buttons = new QHBoxLayout();
  Button1 = new QPushButton("ANO", this);
  Button1->setObjectName("Button1");
  Button1->setDefault(true);
  Button3 = new QPushButton("Zrušit", this);
  Button3->setObjectName("Button3");
  buttons->addWidget(Button1);
  buttons->addWidget(Button3);
  outer->addLayout(buttons);

  // Connected after the ranges and starting values are set, so building the window runs none of
  // the handlers.
  connect(UpDown1, &QSpinBox::valueChanged, this, [this] { GuardedCall([this] { Edit1Change(); }); });
  connect(UpDown2, &QSpinBox::valueChanged, this, [this] { GuardedCall([this] { Edit2Change(); }); });
  connect(UpDown3, &QSpinBox::valueChanged, this, [this] { GuardedCall([this] { Edit3Change(); }); });
  // Unlike Button3, this button has no bound modal result; Button1Click decides whether the window
  // may close.
  connect(Button1, &QPushButton::clicked, this, [this] { GuardedCall([this] { Button1Click(); }); });
  BindModalResult(Button3, vcl::mrCancel);
  SetEscapeButton(Button3);
  OnActivate = [this] { GuardedCall([this] { FormActivate(); }); };
}

// Counts 4 bytes per pixel: 1024 x 768 gives 3072. The field clamps to 1..32000, so 4000 x 3000,
// really 46875, shows as 32000. Callers must hold updating_, or Edit3Change would take the clamped
// number for a wish and shrink the size to 3305 x 2479.
void TRasm::ShowKilobytes() {
  const long double kb = static_cast<long double>(UpDown1->Position()) * UpDown2->Position() * 4.0L / 1024.0L;
  UpDown3->SetPosition(rtl::Round(kb));
}

void TRasm::FormActivate() {
  // The picture's own size; loading the fields sets off none of their links
  // (nor the kilobyte rule, which on a picture above the field's range
  // would otherwise shrink the size shown).
  const g32::TBitmap32& pic = MainForm->Background();
  {
    FlagScope scope(updating_);
    UpDown1->SetPosition(pic.Width());
    UpDown2->SetPosition(pic.Height());
    Resample->setCurrentIndex(0);
    ShowKilobytes();
  }
  // An empty picture leaves the earlier proportion in place and avoids a division by zero.
  if (!pic.Empty()) PictureAspect = static_cast<double>(pic.Width()) / static_cast<double>(pic.Height());
}

void TRasm::Edit1Change() {
  if (updating_) return;
  FlagScope scope(updating_);
  // With a proportion of 1.5, a width of 800 gives a height of 533. A result that rounds to 0
  // becomes 1, the field's lowest value.
  if (PictureAspect != 0 && Prop->isChecked())
    UpDown2->SetPosition(rtl::Round(static_cast<long double>(UpDown1->Position()) / PictureAspect));
  ShowKilobytes();
}

// The mirror of Edit1Change: the width is the height times the proportion, so 400 gives 600 at
// 1.5.
void TRasm::Edit2Change() {
  if (updating_) return;
  FlagScope scope(updating_);
  if (PictureAspect != 0 && Prop->isChecked())
    UpDown1->SetPosition(rtl::Round(static_cast<long double>(UpDown2->Position()) * PictureAspect));
  ShowKilobytes();
}

void TRasm::Edit3Change() {
  if (updating_) return;
  const g32::TBitmap32& pic = MainForm->Background();
  if (pic.Empty()) return;  // no size to scale
  FlagScope scope(updating_);
  const long double w = pic.Width(), h = pic.Height();
  // Area grows with the square of a side, hence the root. It starts from the picture's own size,
  // not from the fields: 1024 x 768 is 3072 kilobytes, so asking for 768 gives s = 2 and 512 x
  // 384. The divisor is at least 1 by the field's range.
  const long double s = std::sqrt((w * h * 4.0L / 1024.0L) / UpDown3->Position());
  UpDown1->SetPosition(rtl::Round(w / s));
  UpDown2->SetPosition(rtl::Round(h / s));
}

bool TRasm::SizeAllowed() const {
  // Each field alone may reach the limit, so their product needs 64 bits. A product equal to the
  // limit is still allowed.
  return static_cast<int64_t>(UpDown1->Position()) * UpDown2->Position() <= g32::kMaxBitmapPixels;
}

void TRasm::Button1Click() {
  // A size beyond the program's limit is refused; the window stays open so
  // that the user can correct it.
  if (!SizeAllowed()) {
    vcl::ShowMessage(QString(kTooLarge).arg(UpDown1->Position()).arg(UpDown2->Position()).arg(g32::kMaxBitmapPixels));
    return;
  }
  SetModalResult(vcl::mrOk);
}
