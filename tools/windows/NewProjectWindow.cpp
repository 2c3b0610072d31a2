/*
 * Lets the user choose a canvas size and creates the new picture from it. The fields hold the size
 * in the selected unit, while NewCanvasWidth and NewCanvasHeight hold it in pixels. An edit of a
 * side redraws the page preview at once and starts a short timer, whose handler recomputes the
 * pixels, the orientation and the kilobytes. Sizes set by a format or a turn of the page go
 * through KeepSize, which cancels that timer to keep the exact pixels. The main window's command
 * at the end shows the dialog and reads the result.
 */
#include "tools/windows/NewProjectWindow.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>

#include "app/MainWindow.h"
#include "platform/g32/Limits.h"
#include "platform/rtl/Rtl.h"
#include "platform/vcl/Dialogs.h"
#include "tools/windows/Controls.h"

using tools::Caption;
using tools::Connect;
using tools::Place;
using tools::SpinField;

TTemplates* Templates = nullptr;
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
// Rows are matched to the items of Shabl by index, so both lists must change together, and
// ShablChange also relies on rows 0 to 6 coming first. Paper sizes are stored wide side first: A4
// is 297 x 210 and comes out as landscape.
const TPageFormat kFormats[] = {
    {TPageFormat::Keep, 0, 0},           {TPageFormat::Millimetres, 297, 210}, {TPageFormat::Millimetres, 594, 420},
    {TPageFormat::Millimetres, 130, 90}, {TPageFormat::Millimetres, 150, 100}, {TPageFormat::Millimetres, 210, 150},
    {TPageFormat::Millimetres, 300, 200}, {TPageFormat::Pixels, 640, 480},     {TPageFormat::Pixels, 800, 600},
    {TPageFormat::Pixels, 720, 576},     {TPageFormat::Pixels, 1024, 768},     {TPageFormat::Keep, 0, 0}};

}  // namespace

// An inch is 25.4 mm: 210 mm at 72 dpi is 595.28, so 595 pixels. Rounding makes the way back
// inexact: 640 pixels become 226 mm, and 226 mm become 641 pixels.
int MillimetresToPixels(int mm, int dpi) { return rtl::Round(mm / 25.4L * dpi); }
int PixelsToMillimetres(int pixels, int dpi) { return rtl::Round(pixels * 25.4L / dpi); }
int64_t CanvasKilobytes(int width, int height) {
  // The product is widened first because 32000 x 32000 x 4 does not fit in a 32-bit int. A canvas
  // of 800 x 600 gives 1875.
  return rtl::Round64(static_cast<long double>(width) * height * 4 / 1024);
}

TTemplates::TTemplates(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Templates");
  setWindowTitle("Nový projekt");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(664, 401);

  Caption(this, "Формат", 16, 16);
  Shabl = Place<QComboBox>(this, "Shabl", QRect(110, 12, 210, 22));
  Shabl->addItems({"Пользовательский", "Лист A4 (210 x 297 мм)", "Открытка", "Фото 9 x 13 см", "Фото 10 x 15 см",
                   "Фото 15 x 21 см", "Фото 20 x 30 см", "640 x 480", "800 x 600", "720 x 576 (DV)", "1024 x 768",
                   "Квадрат 12 x 12 см"});
  Ratio = Place<QComboBox>(this, "Ratio", QRect());
  Ratio->addItems({"Jakékoliv", "Равные стороны", "Золотое сечение", "Монитор 4:3", "Film 16:9"});
  Ratio->hide();

  Caption(this, "Šířka", 16, 52);
  WI = SpinField(this, "WI", 1, 32000, 800, QRect(110, 48, 100, 22));
  Caption(this, "Výška", 16, 82);
  HE = SpinField(this, "HE", 1, 32000, 600, QRect(110, 78, 100, 22));
  CEP = Place<QComboBox>(this, "CEP", QRect(110, 108, 140, 22));
  CEP->addItems({"Точки (пиксели)", "Миллиметры"});
  Label3 = Place<QLabel>(this, "Label3", kPointsCaption, QRect(256, 112, 88, 16));
  Caption(this, "Разрешение", 16, 142);
  Resol = SpinField(this, "Resol", 1, 1600, 72, QRect(110, 138, 100, 22));
  Caption(this, "точек на дюйм", 218, 142);

  Caption(this, "Ориентация", 16, 176);
  Book = Place<QRadioButton>(this, "Book", "Книжная", QRect(110, 174, 0, 0));
  Alba = Place<QRadioButton>(this, "Alba", "Альбомная", QRect(210, 174, 0, 0));
  Book->setChecked(true);

  Caption(this, "Размер", 16, 206);
  Label7 = Place<QLabel>(this, "Label7", "000", QRect(110, 206, 80, 16));
  Caption(this, "Кб", 200, 206);
  auto* note = Place<QLabel>(
      this, "Label8",
      "Если позже выбрать готовый фон из каталога или альбома, размер изображения изменится на размер фона.",
      QRect(16, 236, 310, 60));
  note->setWordWrap(true);

  Shape1 = Place<QFrame>(this, "Shape1", QRect(344, 8, 289, 305));
  Shape1->setStyleSheet("background: #a0a0a0;");
  SP = Place<QFrame>(this, "SP", QRect());
  SP->setStyleSheet("background: white; border: 1px solid black;");

  Button1 = Place<QPushButton>(this, "Button1", "Создать проект", QRect(420, 360, 120, 28));
  Button2 = Place<QPushButton>(this, "Button2", "Отмена", QRect(548, 360, 100, 28));
  BindModalResult(Button1, vcl::mrOk);
  BindModalResult(Button2, vcl::mrCancel);

  Timer1 = new QTimer(this);
  Timer1->setInterval(50);
  Timer1->setSingleShot(true);
  Connect(this, Timer1, &QTimer::timeout, &TTemplates::Timer1Timer);
  // Qt emits activated only when the user picks an item, so the setCurrentIndex calls in this
  // class run no handler. The valueChanged signals of the spin boxes differ: they also follow
  // setValue from code.
  Connect(this, Shabl, &QComboBox::activated, &TTemplates::ShablChange);
  Connect(this, CEP, &QComboBox::activated, &TTemplates::CEPChange);
  Connect(this, WI, &QSpinBox::valueChanged, &TTemplates::Edit1Change);
  Connect(this, HE, &QSpinBox::valueChanged, &TTemplates::Edit2Change);
  Connect(this, Resol, &QSpinBox::valueChanged, &TTemplates::Edit3Change);
  Connect(this, Book, &QRadioButton::clicked, &TTemplates::BookClick);
  Connect(this, Alba, &QRadioButton::clicked, &TTemplates::AlbaClick);
  GuardedCall([this] { FormCreate(); });
}

// Index 1 is the second item given to CEP in the constructor, so the order of those items matters.
bool TTemplates::Millimetres() const { return CEP->currentIndex() == 1; }

// Calls Timer1Timer directly instead of waiting for the timer, so the size is valid as soon as the
// window exists. With 800 x 600 this also moves the orientation from Book to Alba.
void TTemplates::FormCreate() {
  CEP->setCurrentIndex(0);
  Ratio->setCurrentIndex(0);
  Shabl->setCurrentIndex(0);
  ViewPage();
  Timer1Timer();
}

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

// Only the ratio of the fields counts, so the unit does not matter, and the minimum of 1 keeps the
// divisor from being zero. Wide pages get a fixed width: 800 x 600 gives 257 x 193 at top 64.
// Narrow ones get a fixed height: 210 x 297 gives 191 x 270 at left 393. The offsets 344 and 8 and
// the sizes 289 and 305 are those of Shape1 and must change with it.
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

void TTemplates::ShowOrientation() {
  if (NewCanvasWidth < NewCanvasHeight) Book->setChecked(true);
  else if (NewCanvasHeight < NewCanvasWidth) Alba->setChecked(true);
}

// Also called directly, so it stops a run still pending. Perev must come first, since the other
// two read the pixel size it computes.
void TTemplates::Timer1Timer() {
  Timer1->stop();
  Perev();
  ShowOrientation();
  ShowKilobytes();
}

// For 640 x 480 shown in millimetres at 72 dpi the fields read 226 x 169, which would recompute to
// 641 x 479. The timer is stopped after ShowSize because setting the fields is what starts it.
void TTemplates::KeepSize(int width, int height) {
  ShowSize(width, height);
  // Showing the size in millimetres rounds it; the recomputation that the
  // fields' change has started would move it by a pixel.
  Timer1->stop();
  NewCanvasWidth = width;
  NewCanvasHeight = height;
  ShowOrientation();
  ShowKilobytes();
}

// A changed value runs Edit1Change or Edit2Change, which starts the timer and redraws the page. A
// side that rounds to 0 mm is shown as 1, the field's minimum.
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
  // Covers -1, which Qt gives when no item is selected, as well as an index past the table.
  if (i < 0 || i >= static_cast<int>(std::size(kFormats))) return;
  const TPageFormat& f = kFormats[i];
  if (f.Kind == TPageFormat::Millimetres) {
    NewCanvasWidth = MillimetresToPixels(f.Width, Resol->value());
    NewCanvasHeight = MillimetresToPixels(f.Height, Resol->value());
  } else if (f.Kind == TPageFormat::Pixels) {
    NewCanvasWidth = f.Width;
    NewCanvasHeight = f.Height;
  }
  // The unit has to be set before KeepSize, which fills the fields in the unit it finds. Screen
  // formats leave the unit alone, so they may be shown in millimetres while their pixels stay
  // exact.
  if (i <= 6) {
    // The unit changes without its own handler: Label3 keeps its caption.
    const QSignalBlocker block(CEP);
    CEP->setCurrentIndex(1);
  }
  KeepSize(NewCanvasWidth, NewCanvasHeight);
  ViewPage();
}

void TTemplates::CEPChange() {
  // CEP already holds the new unit here, so the last pixel size is converted into it: 800 x 600 at
  // 72 dpi shows as 282 x 212.
  ShowSize(NewCanvasWidth, NewCanvasHeight);
  Label3->setText(Millimetres() ? kMillimetresCaption : kPointsCaption);
}

void TTemplates::Edit1Change() {
  const QSignalBlocker block(HE);
  // Starting a running timer restarts it, so quick typing leads to one recomputation after the
  // last change. Until then the pixel size is still the old one.
  Timer1->start();
  ViewPage();
}

void TTemplates::Edit2Change() {
  const QSignalBlocker block(WI);
  Timer1->start();
  ViewPage();
}

void TTemplates::Edit3Change() {
  // A new resolution counts at once and matters only in millimetres: 100 mm is 283 pixels at 72
  // dpi and 1181 at 300.
  Timer1Timer();
  ShowKilobytes();
}

void TTemplates::BookClick() {
  // Swaps the sides only if the page is wider than high, so a second click or a square page
  // changes nothing. KeepSize takes its arguments by value, so it can overwrite the same two
  // variables.
  if (NewCanvasHeight < NewCanvasWidth) KeepSize(NewCanvasHeight, NewCanvasWidth);
  Ratio->setCurrentIndex(0);
}

void TTemplates::AlbaClick() {
  if (NewCanvasWidth < NewCanvasHeight) KeepSize(NewCanvasHeight, NewCanvasWidth);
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
      // The check comes before anything is created, because the fields allow huge sizes: 32000 mm
      // at 1600 dpi is 2015748 pixels. If it or CreateNewImage throws, the return below skips the
      // rest of the command.
      g32::CheckBitmapSize(NewCanvasWidth, NewCanvasHeight);
      CreateNewImage(NewCanvasWidth, NewCanvasHeight, 0xFFFFFFFFu);
    } catch (const std::exception&) {
      // Nothing has changed: the start page stays, so the user can try a
      // smaller size.
      vcl::ShowMessage(QString(kCanvasTooLarge).arg(NewCanvasWidth).arg(NewCanvasHeight));
      return;
    }
    // The new page is what "Obnovit" goes back to.
    OpenedImage->Assign(Background());
    Start->hide();
    Save1->SetEnabled(true);
    N3->SetEnabled(true);
  }
  N35Click();
  Panel1->show();
  SetStatusText(0, "Новый проект");
  // The size is read from the background bitmap itself, so the status bar shows what the picture
  // really has.
  SetStatusText(1, QString::number(Background().Width()) + "x" + QString::number(Background().Height()));
  Start->hide();
}
