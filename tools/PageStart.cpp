/*
 * Runs the new-project dialog and the command that opens it. The canvas size is kept in two shared
 * globals in pixels, while the fields show it in points or in millimetres at the chosen
 * resolution. Editing a side redraws the preview at once and starts a short timer, whose handler
 * reads the fields back into the globals and refreshes the orientation and the kilobytes. Format,
 * unit and orientation choices go the other way: they write the pixel size into the fields, and a
 * changed field starts the timer again.
 */
#include "tools/PageStart.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>

#include "app/MainUnit.h"
#include "platform/g32/Limits.h"
#include "platform/rtl/Rtl.h"
#include "platform/vcl/Dialogs.h"

TTemplates* Templates = nullptr;
// Both globals hold pixels, whatever unit the fields show. Perev and ShablChange fill them while
// the dialog is in use.
int NewCanvasWidth = 0;
int NewCanvasHeight = 0;

namespace {

const char* const kPointsCaption = "Точек";
const char* const kMillimetresCaption = "Миллиметров";
const char* const kCanvasTooLarge = "Plátno %1 x %2 bodů je příliš velké.";

// The formats of Shabl: a paper or photo size in millimetres, a screen size
// in pixels, or no size at all (the size stays).
struct TPageFormat {
  enum { Keep, Millimetres, Pixels } Kind;
  int Width, Height;
};
// Indexed by the current row of Shabl, so the entries must stay in the order of the items added
// there.
const TPageFormat kFormats[] = {
    {TPageFormat::Keep, 0, 0},           {TPageFormat::Millimetres, 297, 210}, {TPageFormat::Millimetres, 594, 420},
    {TPageFormat::Millimetres, 130, 90}, {TPageFormat::Millimetres, 150, 100}, {TPageFormat::Millimetres, 210, 150},
    {TPageFormat::Millimetres, 300, 200}, {TPageFormat::Pixels, 640, 480},     {TPageFormat::Pixels, 800, 600},
    {TPageFormat::Pixels, 720, 576},     {TPageFormat::Pixels, 1024, 768},     {TPageFormat::Keep, 0, 0}};

QSpinBox* Field(QWidget* parent, const char* name, int lo, int hi, int value, int x, int y) {
  auto* f = new QSpinBox(parent);
  f->setObjectName(name);
  f->setRange(lo, hi);
  f->setValue(value);
  f->setGeometry(x, y, 100, 22);
  return f;
}

QLabel* Caption(QWidget* parent, const QString& text, int x, int y) {
  auto* l = new QLabel(text, parent);
  l->move(x, y);
  return l;
}

}  // namespace

// At 72 dpi, 297 mm is 297 / 25.4 * 72 = 841.9, rounded to 842 pixels, and PixelsToMillimetres
// turns 842 back into 297. Both directions round to whole units, so a pixel size need not survive
// the trip: 800 pixels show as 282 mm, which is 799 pixels.
int MillimetresToPixels(int mm, int dpi) { return rtl::Round(mm / 25.4L * dpi); }
int PixelsToMillimetres(int pixels, int dpi) { return rtl::Round(pixels * 25.4L / dpi); }
// Counts four bytes a pixel: 800 x 600 gives 1875. The product is formed in long double and
// returned in 64 bits because large canvases exceed an int; 32000 x 32000 already takes 4096000000
// bytes.
int64_t CanvasKilobytes(int width, int height) {
  return rtl::Round64(static_cast<long double>(width) * height * 4 / 1024);
}

TTemplates::TTemplates(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Templates");
  setWindowTitle("Nový projekt");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(664, 401);

  Caption(this, "Формат", 16, 16);
  Shabl = new QComboBox(this);
  Shabl->setObjectName("Shabl");
  Shabl->addItems({"Пользовательский", "Лист A4 (210 x 297 мм)", "Открытка", "Фото 9 x 13 см", "Фото 10 x 15 см",
                   "Фото 15 x 21 см", "Фото 20 x 30 см", "640 x 480", "800 x 600", "720 x 576 (DV)", "1024 x 768",
                   "Квадрат 12 x 12 см"});
  Shabl->setGeometry(110, 12, 210, 22);
  Ratio = new QComboBox(this);
  Ratio->setObjectName("Ratio");
  Ratio->addItems({"Jakékoliv", "Равные стороны", "Золотое сечение", "Монитор 4:3", "Film 16:9"});
  Ratio->hide();

  Caption(this, "Šířka", 16, 52);
  WI = Field(this, "WI", 1, 32000, 800, 110, 48);
  Caption(this, "Výška", 16, 82);
  HE = Field(this, "HE", 1, 32000, 600, 110, 78);
  CEP = new QComboBox(this);
  CEP->setObjectName("CEP");
  CEP->addItems({"Точки (пиксели)", "Миллиметры"});
  CEP->setGeometry(110, 108, 140, 22);
  Label3 = Caption(this, kPointsCaption, 258, 112);
  Label3->setObjectName("Label3");
  Caption(this, "Разрешение", 16, 142);
  Resol = Field(this, "Resol", 1, 1600, 72, 110, 138);
  Caption(this, "точек на дюйм", 218, 142);

  Caption(this, "Ориентация", 16, 176);
  Book = new QRadioButton("Книжная", this);
  Book->setObjectName("Book");
  Book->move(110, 174);
  Alba = new QRadioButton("Альбомная", this);
  Alba->setObjectName("Alba");
  Alba->move(210, 174);
  Book->setChecked(true);

  Caption(this, "Размер", 16, 206);
  Label7 = Caption(this, "000", 110, 206);
  Label7->setObjectName("Label7");
  Label7->setMinimumWidth(80);
  Caption(this, "Кб", 200, 206);
  auto* note = new QLabel(
      "Если позже выбрать готовый фон из каталога или альбома, размер изображения изменится на размер фона.",
      this);
  note->setWordWrap(true);
  note->setGeometry(16, 236, 310, 60);

  Shape1 = new QFrame(this);
  Shape1->setObjectName("Shape1");
  Shape1->setStyleSheet("background: #a0a0a0;");
  Shape1->setGeometry(344, 8, 289, 305);
  SP = new QFrame(this);
  SP->setObjectName("SP");
  SP->setStyleSheet("background: white; border: 1px solid black;");

  Button1 = new QPushButton("Создать проект", this);
  Button1->setObjectName("Button1");
  Button1->setGeometry(420, 360, 120, 28);
  Button2 = new QPushButton("Отмена", this);
  Button2->setObjectName("Button2");
  Button2->setGeometry(548, 360, 100, 28);
  BindModalResult(Button1, vcl::mrOk);
  BindModalResult(Button2, vcl::mrCancel);

  Timer1 = new QTimer(this);
  Timer1->setInterval(50);
  // Single shot, and each start begins the 50 ms again, so a burst of edits ends in one
  // recomputation.
  Timer1->setSingleShot(true);
  // The slot lambda takes no arguments, so one helper serves signals that send an index, a value,
  // a flag or nothing.
  auto on = [this](auto* sender, auto signal, void (TTemplates::*handler)()) {
    connect(sender, signal, this, [this, handler] { GuardedCall([this, handler] { (this->*handler)(); }); });
  };
  on(Timer1, &QTimer::timeout, &TTemplates::Timer1Timer);
  on(Shabl, &QComboBox::activated, &TTemplates::ShablChange);
  on(CEP, &QComboBox::activated, &TTemplates::CEPChange);
  on(WI, &QSpinBox::valueChanged, &TTemplates::Edit1Change);
  on(HE, &QSpinBox::valueChanged, &TTemplates::Edit2Change);
  on(Resol, &QSpinBox::valueChanged, &TTemplates::Edit3Change);
  on(Book, &QRadioButton::clicked, &TTemplates::BookClick);
  on(Alba, &QRadioButton::clicked, &TTemplates::AlbaClick);
  // Comes last because it needs the finished controls; it also fills the canvas size before the
  // dialog is first shown.
  GuardedCall([this] { FormCreate(); });
}

bool TTemplates::Millimetres() const { return CEP->currentIndex() == 1; }

void TTemplates::FormCreate() {
  CEP->setCurrentIndex(0);
  Ratio->setCurrentIndex(0);
  Shabl->setCurrentIndex(0);
  ViewPage();
  Timer1Timer();
}

// Reads the fields into the canvas size, converting only when they hold millimetres.
void TTemplates::Perev() {
  if (Millimetres()) {
    // A side is at least one pixel, however low the resolution.
    NewCanvasWidth = std::max(1, MillimetresToPixels(WI->value(), Resol->value()));
    NewCanvasHeight = std::max(1, MillimetresToPixels(HE->value(), Resol->value()));
  } else {
    NewCanvasWidth = WI->value();
    NewCanvasHeight = HE->value();
  }
}

// Fits a page of the fields' proportions into the grey Shape1 area, which starts at 344, 8 and
// measures 289 x 305; the numbers here must follow its geometry. For 800 x 600 the width is 257,
// the height 257 / 1.333 = 193 and the top 56 + 8 = 64. A taller page fixes the height at 270
// instead: 210 x 297 is 191 wide, with its left at 49 + 344 = 393. The fields start at 1, so the
// division never meets a zero.
void TTemplates::ViewPage() {
  const double x = static_cast<double>(WI->value()) / static_cast<double>(HE->value());
  int left, top, width, height;
  if (x >= 0.95) {
    left = 360;
    width = 257;
    height = rtl::Round(257.0L / x);
    top = rtl::Round((305 - height) / 2.0L) + 8;
  } else {
    top = 27;
    height = 270;
    width = rtl::Round(270.0L * x);
    left = rtl::Round((289 - width) / 2.0L) + 344;
  }
  SP->setGeometry(left, top, width, height);
}

void TTemplates::ShowKilobytes() { Label7->setText(QString::number(CanvasKilobytes(NewCanvasWidth, NewCanvasHeight))); }

void TTemplates::Timer1Timer() {
  // Edit3Change and FormCreate call this directly, so a run still pending is dropped.
  Timer1->stop();
  Perev();
  // setChecked does not emit clicked, so BookClick and AlbaClick do not run and swap the sides. A
  // square canvas leaves the choice as it is.
  if (NewCanvasWidth < NewCanvasHeight) Book->setChecked(true);
  else if (NewCanvasHeight < NewCanvasWidth) Alba->setChecked(true);
  ShowKilobytes();
}

// Writes a pixel size into the fields in the current unit. The fields' range raises a result of 0
// to 1: one pixel at 72 dpi is 0.35 mm and shows as 1.
void TTemplates::ShowSize(int width, int height) {
  if (Millimetres()) {
    WI->setValue(PixelsToMillimetres(width, Resol->value()));
    HE->setValue(PixelsToMillimetres(height, Resol->value()));
  } else {
    WI->setValue(width);
    HE->setValue(height);
  }
}

void TTemplates::ShablChange() {
  Ratio->setCurrentIndex(0);
  const int i = Shabl->currentIndex();
  // The combo box reports -1 when nothing is selected.
  if (i < 0 || i >= static_cast<int>(std::size(kFormats))) return;
  const TPageFormat& f = kFormats[i];
  if (f.Kind == TPageFormat::Millimetres) {
    NewCanvasWidth = MillimetresToPixels(f.Width, Resol->value());
    NewCanvasHeight = MillimetresToPixels(f.Height, Resol->value());
  } else if (f.Kind == TPageFormat::Pixels) {
    NewCanvasWidth = f.Width;
    NewCanvasHeight = f.Height;
  }
  // The unit must change before ShowSize, which converts by it. The first seven rows, the one that
  // keeps the size included, switch to millimetres.
  if (i <= 6) {
    // The unit changes without its own handler: Label3 keeps its caption.
    const QSignalBlocker block(CEP);
    CEP->setCurrentIndex(1);
  }
  ShowSize(NewCanvasWidth, NewCanvasHeight);
  ViewPage();
  ShowKilobytes();
}

// The unit has already changed here while the globals still hold pixels, so the same canvas is
// simply shown again in the new unit.
void TTemplates::CEPChange() {
  ShowSize(NewCanvasWidth, NewCanvasHeight);
  Label3->setText(Millimetres() ? kMillimetresCaption : kPointsCaption);
}

// The preview follows each edit, but the canvas size and the kilobytes wait for the timer.
void TTemplates::Edit1Change() {
  const QSignalBlocker block(HE);
  Timer1->start();
  ViewPage();
}

void TTemplates::Edit2Change() {
  const QSignalBlocker block(WI);
  Timer1->start();
  ViewPage();
}

// A new resolution changes the pixel size only in millimetres: 297 mm grows from 842 pixels at 72
// dpi to 1754 at 150. It is recomputed at once, without the delay.
void TTemplates::Edit3Change() {
  Timer1Timer();
  ShowKilobytes();
}

// Swaps the sides only when the canvas is wider than tall, so a repeated click or a square changes
// nothing. 1024 x 768 is written back as 768 x 1024, and the globals follow when the timer fires.
void TTemplates::BookClick() {
  if (NewCanvasHeight < NewCanvasWidth) ShowSize(NewCanvasHeight, NewCanvasWidth);
  Ratio->setCurrentIndex(0);
}

void TTemplates::AlbaClick() {
  if (NewCanvasWidth < NewCanvasHeight) ShowSize(NewCanvasHeight, NewCanvasWidth);
  Ratio->setCurrentIndex(0);
}

// ---- The new-project command of the main window ------------------------------

void TMainForm::mnFileNewClick() {
  if (PreviewBackup) PreviewBackup->Delete();
  SavePictureDialog1.FileName.clear();
  OpenPictureDialog1.FileName.clear();
  if (Templates->ShowModal() == vcl::mrOk) {
    // In points the fields count even when typed just now; in millimetres
    // the size of the last recomputation counts.
    if (!Templates->Millimetres()) {
      NewCanvasWidth = Templates->WI->value();
      NewCanvasHeight = Templates->HE->value();
    }
    try {
      g32::CheckBitmapSize(NewCanvasWidth, NewCanvasHeight);
      CreateNewImage(NewCanvasWidth, NewCanvasHeight, 0xFFFFFFFFu);
    } catch (const std::exception&) {
      // Nothing has changed: the start page stays, so the user can try a
      // smaller size.
      vcl::ShowMessage(QString(kCanvasTooLarge).arg(NewCanvasWidth).arg(NewCanvasHeight));
      return;
    }
    Start->hide();
    Save1->SetEnabled(true);
    N3->SetEnabled(true);
  }
  N35Click();
  Panel1->show();
  SetStatusText(0, "Новый проект");
  // Read from the picture itself, because after a cancel the globals can hold a size that was
  // never created.
  SetStatusText(1, QString::number(Background().Width()) + "x" + QString::number(Background().Height()));
  Start->hide();
}
