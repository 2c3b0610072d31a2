/*
 * Lays a picture out on a preview of the printer's page and sends it to the printer at the placed
 * rectangle. A change of printer, set-up or orientation runs SetPage32 and then SetLayer, in that
 * order, because the first clears the layers and the second places the picture on the new page.
 * The layer's location, in page pixels, is the shared state: TransMera writes its size into the
 * fields, and the fields' handlers write it back through CorrectSize. A rubber-band resize
 * switches the placement to "Vlastní". Button1Click takes the rectangle from the layer, not from
 * the fields.
 */
#include "tools/windows/PrintWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <cmath>

#include "app/MainWindow.h"
#include "platform/g32/Limits.h"
#include "platform/rtl/Rtl.h"
#include "platform/vcl/Bitmap24.h"
#include "platform/vcl/Dialogs.h"
#include "tools/windows/Controls.h"
#include "tools/Printers.h"

using namespace g32;
using printing::Printer;
using tools::Caption;
using tools::Connect;
using tools::Place;
using tools::SpinField;

TLVXPrint* LVXPrint = nullptr;

namespace {

const char* const kNothingToPrint = "Na stránce není žádný obrázek k tisku.";
const char* const kZeroSize = "Obrázek má na stránce nulovou velikost, není co tisknout.";
// Shown both for a size above the pixel limit and for memory that runs out during printing. The
// numbers are the placed width and height in page pixels, not the picture's own size.
const char* const kTooLarge = "Obrázek je pro tisk příliš velký (%1 x %2 bodů).";

// The margin band of the page preview: its outer edge lies this far inside
// the page edge, where the fitted and filled placements start.
constexpr int kMargin = 100;
// Thickness of the band in page pixels, measured inwards from kMargin.
constexpr int kBand = 20;

// The field rounds its value to hundredths, so a size that passes through it comes back slightly
// changed. The decimals are set before the range and value because QDoubleSpinBox rounds those to
// the decimals in force.
QDoubleSpinBox* SizeField(QWidget* parent, const char* name, int x, int y) {
  auto* f = Place<QDoubleSpinBox>(parent, name, QRect(x, y, 90, 22));
  f->setDecimals(2);
  f->setSingleStep(1);
  f->setRange(0, 30000);
  f->setValue(0);
  return f;
}

}  // namespace

TLVXPrint::TLVXPrint(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("LVXPrint");
  setWindowTitle("Tisk");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(593, 416);

  PrintView = Place<TImgView32>(this, "PrintView", QRect(8, 8, 321, 361));
  PrintView->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  PrintView->setLineWidth(2);
  PrintView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  PrintView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The turn is marked as handled before the guarded call, so it counts as taken whatever happens
  // in the zoom step.
  PrintView->OnMouseWheelUp = [this](TShiftState, TPoint, bool& handled) {
    handled = true;
    GuardedCall([this] { PrintViewMouseWheelUp(); });
  };
  PrintView->OnMouseWheelDown = [this](TShiftState, TPoint, bool& handled) {
    handled = true;
    GuardedCall([this] { PrintViewMouseWheelDown(); });
  };
  Caption(this, "Měřítko", 8, 384);
  ScaleCombo = Place<QComboBox>(this, "ScaleCombo", QRect(64, 380, 90, 24));
  ScaleCombo->setEditable(true);
  ScaleCombo->setInsertPolicy(QComboBox::NoInsert);
  ScaleCombo->addItems({"1%", "2%", "3%", "5%", "7%", "10%", "15%", "25%", "50%", "75%", "100%"});
  ScaleCombo->setMaxVisibleItems(11);
  // Set while editTextChanged is still unconnected, so ScaleComboChange does not run before there
  // is a page. The same holds for the other starting values in this constructor.
  ScaleCombo->setEditText("100%");

  Caption(this, "Tiskárna", 340, 8);
  MyPrinters = Place<QComboBox>(this, "MyPrinters", QRect(340, 24, 245, 22));
  Button3 = Place<QPushButton>(this, "Button3", "Nastavení", QRect(340, 52, 90, 24));
  Caption(this, "Kopie", 446, 56);
  UpDown3 = SpinField(this, "UpDown3", 1, 2000, 1, QRect(490, 52, 95, 24));

  auto* orientation = new QGroupBox("Orientace stránky", this);
  orientation->setGeometry(340, 82, 245, 46);
  Book = Place<QRadioButton>(orientation, "Book", "Na výšku", QRect(10, 20, 0, 0));
  Album = Place<QRadioButton>(orientation, "Album", "Na šířku", QRect(125, 20, 0, 0));
  Book->setChecked(true);

  auto* placement = new QGroupBox("Nastavení rozměru", this);
  placement->setGeometry(340, 132, 245, 92);
  Orig = Place<QRadioButton>(placement, "Orig", "Aktuální", QRect(10, 20, 0, 0));
  Custom = Place<QRadioButton>(placement, "Custom", "Vlastní", QRect(125, 20, 0, 0));
  Fit = Place<QRadioButton>(placement, "Fit", "Přizpůsobit stránce", QRect(10, 44, 0, 0));
  Fill = Place<QRadioButton>(placement, "Fill", "Vyplnit stránku", QRect(10, 68, 0, 0));
  Orig->setChecked(true);

  auto* custom = new QGroupBox("Vlastní velikost", this);
  custom->setGeometry(340, 228, 245, 100);
  Caption(custom, "Šířka", 10, 24);
  ImageWidth = SizeField(custom, "ImageWidth", 56, 20);
  Caption(custom, "Výška", 10, 50);
  ImageHeight = SizeField(custom, "ImageHeight", 56, 46);
  Mera = Place<QComboBox>(custom, "Mera", QRect(156, 20, 79, 22));
  Mera->addItems({"Cm", "Palce"});
  propos = Place<QCheckBox>(custom, "propos", "Udržet poměr", QRect(10, 74, 0, 0));
  propos->setChecked(true);

  Prog = Place<QProgressBar>(this, "Prog", QRect(340, 340, 245, 16));
  Prog->setRange(0, 5);
  Prog->setValue(0);
  Prog->setTextVisible(false);
  Button1 = Place<QPushButton>(this, "Button1", "Tisk", QRect(340, 380, 118, 28));
  Button2 = Place<QPushButton>(this, "Button2", "Zrušit", QRect(467, 380, 118, 28));

  // Events. "Tisk" closes the window after its handler, also when printing failed.
  Connect(this, MyPrinters, &QComboBox::activated, &TLVXPrint::MyPrintersChange);
  Connect(this, Button3, &QPushButton::clicked, &TLVXPrint::Button3Click);
  // The radio buttons are bound to clicked, which Qt emits for the user's click but not for
  // setChecked. Code that checks a button must therefore call the layout methods itself, as
  // Button3Click and RBResizing do.
  Connect(this, Book, &QRadioButton::clicked, &TLVXPrint::BookClick);
  Connect(this, Album, &QRadioButton::clicked, &TLVXPrint::AlbumClick);
  Connect(this, Orig, &QRadioButton::clicked, &TLVXPrint::OrigClick);
  Connect(this, Fit, &QRadioButton::clicked, &TLVXPrint::FitClick);
  Connect(this, Fill, &QRadioButton::clicked, &TLVXPrint::FillClick);
  Connect(this, Custom, &QRadioButton::clicked, &TLVXPrint::CustomClick);
  Connect(this, ImageWidth, &QDoubleSpinBox::valueChanged, &TLVXPrint::ImageWidthChange);
  Connect(this, ImageHeight, &QDoubleSpinBox::valueChanged, &TLVXPrint::ImageHeightChange);
  Connect(this, Mera, &QComboBox::activated, &TLVXPrint::MeraChange);
  Connect(this, ScaleCombo, &QComboBox::editTextChanged, &TLVXPrint::ScaleComboChange);
  Connect(this, Button1, &QPushButton::clicked, &TLVXPrint::Button1Click);
  BindModalResult(Button1, vcl::mrOk);
  BindModalResult(Button2, vcl::mrCancel);
  OnActivate = [this] { GuardedCall([this] { FormActivate(); }); };
  OnClose = [this] { GuardedCall([this] { FormClose(); }); };
}

// ---- Activation and closing -------------------------------------------------

void TLVXPrint::FormActivate() {
  Prog->setValue(0);
  {
    // The list shows the printer in use, so that the page laid out here is
    // the page "Tisk" prints on.
    const QSignalBlocker block(MyPrinters);
    MyPrinters->clear();
    MyPrinters->addItems(Printer().Printers());
    int current = Printer().PrinterIndex();
    // With no printer selected, the first in the list is taken and also set in the printer object,
    // so that list and object agree. An empty list leaves the index at -1, which shows no entry.
    if (current < 0 && MyPrinters->count() > 0) {
      current = 0;
      Printer().SetPrinterIndex(0);
    }
    MyPrinters->setCurrentIndex(current);
  }
  {
    // The unit goes back to "Cm"; a size typed in inches is converted, so
    // the size placed on the page stays what the user set.
    const QSignalBlocker block(Mera), blockWidth(ImageWidth), blockHeight(ImageHeight);
    // This runs before SetLayer, which reads the fields through UnitFactor when "Vlastní" is
    // checked. For example, 4 inches become 10.16 cm, and both give the same number of page
    // pixels. The blocked signals keep the half-converted fields from resizing a layer.
    if (Mera->currentIndex() == 1) {
      ImageWidth->setValue(ImageWidth->value() * 2.54);
      ImageHeight->setValue(ImageHeight->value() * 2.54);
    }
    Mera->setCurrentIndex(0);  // "Cm"
  }
  SetPage32();
  SetLayer();
  ShowZoom();
}

// Gives up the page bitmap, which is large at device resolution, together with the layers. The
// size fields keep their values, and SetLayer rebuilds a custom placement from them at the next
// activation.
void TLVXPrint::FormClose() {
  PrintView->Bitmap().SetSize(0, 0);
  ClearPageLayers();
}

// ---- Page and placement -----------------------------------------------------

const TBitmap32* TLVXPrint::Picture() const {
  return MainForm && MainForm->FlatImage ? MainForm->FlatImage.get() : nullptr;
}

// The 0 for a missing or empty picture avoids a division by zero here, and RBResizing tests for it
// before it divides.
double TLVXPrint::PictureRatio() const {
  const TBitmap32* p = Picture();
  if (!p || p->Empty()) return 0;
  return static_cast<double>(p->Width()) / static_cast<double>(p->Height());
}

double TLVXPrint::UnitFactor() const {
  // The sizes are sizes on paper: the printer's own resolution turns them
  // into page pixels.
  const double dpi = std::max(1, Printer().Resolution());
  return Mera->currentIndex() == 1 ? dpi : dpi / 2.54;
}

TBitmapLayer* TLVXPrint::PageLayer() const {
  const TLayerCollection& layers = PrintView->Layers();
  return layers.Count() > 0 ? dynamic_cast<TBitmapLayer*>(layers[0]) : nullptr;
}

// The order matters: SetSelection detaches the rubber band while its layer still exists, and
// RBLayer is set to null before the collection is cleared, so no pointer to a removed layer is
// left for the next AttachRubberband.
void TLVXPrint::ClearPageLayers() {
  SetSelection(nullptr);
  RBLayer = nullptr;
  PrintView->Layers().Clear();
}

// The signals are blocked because ScaleComboChange would set the zoom again from the rounded text.
// A scale of 0.0404 shows as "4%" and would become 0.04.
void TLVXPrint::ShowZoom() {
  const QSignalBlocker block(ScaleCombo);
  ScaleCombo->setEditText(QString::number(rtl::Round(static_cast<long double>(PrintView->Scale()) * 100.0L)) + "%");
}

void TLVXPrint::SetPage32() {
  // The orientation is set before the page size is read, since the width and height depend on it.
  Printer().SetOrientation(Book->isChecked() ? printing::TPrinterOrientation::poPortrait
                                             : printing::TPrinterOrientation::poLandscape);
  const int pw = Printer().PageWidth(), ph = Printer().PageHeight();
  ClearPageLayers();
  TBitmap32& page = PrintView->Bitmap();
  // The printer lays pages out at a resolution a bitmap can hold; a page
  // that could not be held all the same stays empty, with nothing on it.
  if (static_cast<int64_t>(pw) * ph > kMaxBitmapPixels) {
    page.SetSize(0, 0);
    return;
  }
  page.SetSize(pw, ph);
  page.Clear(0x00FFFFFFu);
  // The band is a black rectangle with a smaller white one painted over it, so the order counts.
  // On a page 2480 pixels wide, black runs from 100 to 2380 and white from 120 to 2360.
  page.FillRectS(kMargin, kMargin, pw - kMargin, ph - kMargin, clBlack32);
  page.FillRectS(kMargin + kBand, kMargin + kBand, pw - kMargin - kBand, ph - kMargin - kBand, clWhite32);
  // Zoom to fit the page into the view, a little smaller.
  const int cw = PrintView->width() - 2 * PrintView->frameWidth();
  const int ch = PrintView->height() - 2 * PrintView->frameWidth();
  if (pw <= 0 || ph <= 0 || cw <= 0 || ch <= 0) return;
  long double s;
  // Comparing the proportions finds the side that limits the zoom. A page of 2480 x 3508 (0.71) in
  // a view of 300 x 340 (0.88) is limited by its height: 340 / 3508 is about 0.097, and dividing
  // by 1.2 gives about 0.081.
  if (static_cast<long double>(pw) / ph >= static_cast<long double>(cw) / ch)
    s = static_cast<long double>(cw) / pw;
  else
    s = static_cast<long double>(ch) / ph;
  PrintView->SetScale(static_cast<float>(s / 1.2L));
}

// Rebuilds the page layer from the checked placement button, then lets TransMera fill the size
// fields. The rectangle is worked out in page pixels.
void TLVXPrint::SetLayer() {
  // A custom placement keeps the user's rectangle.
  if (Custom->isChecked() && PageLayer()) {
    // The fields are still refreshed, since they may show a size from before the last placement.
    TransMera();
    return;
  }
  ClearPageLayers();
  const TBitmap32* picture = Picture();
  const TBitmap32& page = PrintView->Bitmap();
  // Nothing to place: no picture, or no page to place it on.
  if (!picture || picture->Empty() || page.Empty()) return;
  auto* layer = PrintView->Layers().Add<TBitmapLayer>();
  layer->Bitmap().Assign(*picture);
  layer->Bitmap().DrawMode = TDrawMode::dmBlend;
  const double W = picture->Width(), H = picture->Height();
  const double PW = page.Width(), PH = page.Height();
  double l = kMargin, t = kMargin, r, b;
  if (Custom->isChecked()) {
    // The page was laid out anew (opened again, another printer or
    // orientation): the size the fields hold goes back on the page.
    r = l + ImageWidth->value() * UnitFactor();
    b = t + ImageHeight->value() * UnitFactor();
  } else if (Orig->isChecked()) {
    // At its own size, one picture pixel covers one page pixel, centred on the part of the page
    // now in view rather than on the page itself. With the view's centre at 1240, a picture 800
    // wide runs from 840 to 1640.
    const TRect vp = PrintView->GetViewportRect();
    const TFloatPoint c = PrintView->ControlToBitmapF((vp.Left + vp.Right) / 2, (vp.Top + vp.Bottom) / 2);
    l = c.X - W / 2;
    t = c.Y - H / 2;
    r = c.X + W / 2;
    b = c.Y + H / 2;
  } else if (Fit->isChecked()) {
    // The largest rectangle of the picture's proportion inside the margin:
    // it reaches the margin on the limiting side.
    const double aw = PW - 2 * kMargin, ah = PH - 2 * kMargin;
    // Cross-multiplied form of W / H >= aw / ah. On a page of 2480 x 3508 the inner area is 2280 x
    // 3308; a picture of 800 x 600 is limited by the width, so its height is 2280 * 600 / 800 =
    // 1710 and its bottom lies at 1810.
    if (W * ah >= aw * H) {
      r = l + aw;
      b = t + aw * H / W;
    } else {
      r = l + ah * W / H;
      b = t + ah;
    }
  } else {
    // Both sides reach the margin whatever the picture's proportion.
    r = PW - kMargin;
    b = PH - kMargin;
  }
  layer->SetLocation(TFloatRect{static_cast<float>(l), static_cast<float>(t), static_cast<float>(r),
                                static_cast<float>(b)});
  layer->Scaled = true;
  layer->MouseEvents = true;
  layer->OnMouseDown = [this](TCustomLayer* l, TMouseButton btn, TShiftState s, int x, int y) {
    GuardedCall([&] { LayerMouseDown(l, btn, s, x, y); });
  };
  // The layer is selected before TransMera runs, so that the CorrectSize calls it sets off find
  // the rubber band in place and just move it.
  SetSelection(layer);
  TransMera();
}

// Moves the rubber band to the given layer, or takes it off for null. RBLayer stays set after a
// detach and is handed to AttachRubberband again. Selecting the layer already selected does
// nothing, so a fresh attachment needs a null selection first, as in CorrectSize.
void TLVXPrint::SetSelection(TPositionedLayer* layer) {
  if (layer == Selection) return;
  if (RBLayer) {
    DetachRubberband(*RBLayer);
    PrintView->UpdateLayers();
  }
  Selection = layer;
  if (!layer) return;
  RBLayer = AttachRubberband(PrintView->Layers(), RBLayer, layer,
                             [this](TRubberbandLayer* rb, const TFloatRect& o, TFloatRect& n, TDragState d, TShiftState s) {
                               GuardedCall([&] { RBResizing(rb, o, n, d, s); });
                             });
}

void TLVXPrint::LayerMouseDown(TCustomLayer* layer, TMouseButton, TShiftState, int, int) {
  if (layer) SetSelection(dynamic_cast<TPositionedLayer*>(layer));
}

// ---- Size fields and the layer ----------------------------------------------

void TLVXPrint::TransMera() {
  TBitmapLayer* layer = PageLayer();
  if (!layer) return;
  const TFloatRect loc = layer->Location();
  const int w = std::abs(rtl::Round(static_cast<long double>(loc.Right) - loc.Left));
  const int h = std::abs(rtl::Round(static_cast<long double>(loc.Top) - loc.Bottom));
  // Each assignment that changes a field's text runs that field's handler.
  const double f = UnitFactor();
  ImageWidth->setValue(w / f);
  ImageHeight->setValue(h / f);
}

// Without a page layer a typed size just stays in the field until SetLayer uses it.
void TLVXPrint::ImageWidthChange() {
  if (!PageLayer()) return;
  if (propos->isChecked()) {
    // The other field's handler is held back, since it would recompute this width from a rounded
    // height. With a ratio of 3, a width of 10.00 gives a height of 3.33, which would turn back
    // into 9.99.
    const QSignalBlocker block(ImageHeight);
    ImageHeight->setValue(ImageWidth->value() / PictureRatio());
  }
  CorrectSize();
}

void TLVXPrint::ImageHeightChange() {
  if (!PageLayer()) return;
  if (propos->isChecked()) {
    const QSignalBlocker block(ImageWidth);
    ImageWidth->setValue(ImageHeight->value() * PictureRatio());
  }
  CorrectSize();
}

// Keeps the top left corner and moves the right and bottom edges. With Left at 100 and a width of
// 10 cm at 300 dots per inch, Right becomes about 1281.
void TLVXPrint::CorrectSize() {
  TBitmapLayer* layer = PageLayer();
  if (!layer) return;
  const double f = UnitFactor();
  TFloatRect loc = layer->Location();
  loc.Right = static_cast<float>(ImageWidth->value() * f + loc.Left);
  loc.Bottom = static_cast<float>(ImageHeight->value() * f + loc.Top);
  layer->SetLocation(loc);
  // The rubber band frames the resized layer. While it already frames it,
  // it takes the new location in place, so that a drag in progress goes on.
  if (RBLayer && Selection == layer && RBLayer->ChildLayer() == layer) {
    RBLayer->SetLocation(loc);
  } else {
    SetSelection(nullptr);
    SetSelection(layer);
  }
}

// The layer keeps its place while the fields are rewritten in the new unit; UnitFactor already
// reads the new choice here.
void TLVXPrint::MeraChange() { TransMera(); }

// Adjusts the rectangle proposed during a resize by changing newLocation; a plain move passes
// through untouched.
void TLVXPrint::RBResizing(TRubberbandLayer*, const TFloatRect& oldLocation, TFloatRect& newLocation,
                           TDragState dragState, TShiftState shift) {
  if (dragState == TDragState::dsMove || shift == 0) return;
  if (shift & ssCtrl) ResizeAboutCentre(oldLocation, newLocation, dragState, 2.0f);
  const double ratio = PictureRatio();
  // The height follows the width and Top stays put, whichever handle is dragged. With a ratio of
  // 1.5, a new width of 900 puts Bottom 600 below Top.
  if (propos->isChecked() && ratio > 0)
    newLocation.Bottom = newLocation.Top + rtl::Round(std::fabs(static_cast<long double>(newLocation.Right) -
                                                                newLocation.Left) / ratio);
  // The fields follow the layer as it stands before this step.
  TransMera();
  if (!Custom->isChecked()) {
    // The button must be checked before CustomClick, so that SetLayer takes its keep-the-rectangle
    // path. Otherwise it would clear the layers, with the rubber band in the middle of its drag.
    Custom->setChecked(true);
    CustomClick();
  }
}

// ---- Radio buttons, printer, zoom -------------------------------------------

void TLVXPrint::MyPrintersChange() {
  Printer().SetPrinterIndex(MyPrinters->currentIndex());
  // Another printer has another page.
  SetPage32();
  SetLayer();
}

void TLVXPrint::Button3Click() {
  if (!MainForm->PrinterSetupDialog1.Execute(this)) return;
  // The orientation buttons follow an orientation chosen in the set-up.
  if (Printer().Orientation() == printing::TPrinterOrientation::poLandscape)
    Album->setChecked(true);
  else
    Book->setChecked(true);
  SetPage32();
  SetLayer();
}

void TLVXPrint::BookClick() {
  SetPage32();
  SetLayer();
}

void TLVXPrint::AlbumClick() {
  SetPage32();
  SetLayer();
}

void TLVXPrint::OrigClick() { SetLayer(); }
void TLVXPrint::FitClick() { SetLayer(); }
void TLVXPrint::CustomClick() { SetLayer(); }

void TLVXPrint::FillClick() {
  // Must come before SetLayer: with the proportion still held, the size handlers that TransMera
  // sets off could pull the filled rectangle back to the picture's proportion.
  propos->setChecked(false);
  SetLayer();
}

// Runs at each edit of the text. "150%" gives a scale of 1.5; unreadable text or a number outside
// 1 to 2000 is replaced by the zoom in use. Empty text is left alone so that the user can clear
// the field and type anew.
void TLVXPrint::ScaleComboChange() {
  QString text = ScaleCombo->currentText();
  text.remove('%');
  text.remove(' ');
  if (text.isEmpty()) return;
  int32_t n = -1;
  if (!rtl::TryStrToInt(text.toStdString(), n)) n = -1;
  if (n >= 1 && n <= 2000)
    PrintView->SetScale(static_cast<float>(n / 100.0L));
  else
    n = rtl::Round(static_cast<long double>(PrintView->Scale()) * 100.0L);
  const QSignalBlocker block(ScaleCombo);
  ScaleCombo->setEditText(QString::number(n) + "%");
  // The cursor goes before the percent sign, so the next digit typed extends the number.
  if (QLineEdit* e = ScaleCombo->lineEdit()) e->setCursorPosition(static_cast<int>(e->text().size()) - 1);
}

void TLVXPrint::PrintViewMouseWheelUp() {
  long double s = static_cast<long double>(PrintView->Scale()) * 1.1L;
  // 20 is 2000%, the same upper end that ScaleComboChange accepts.
  if (s > 20) s = 20;
  PrintView->SetScale(static_cast<float>(s));
}

void TLVXPrint::PrintViewMouseWheelDown() {
  PrintView->SetScale(static_cast<float>(static_cast<long double>(PrintView->Scale()) / 1.1L));
}

// ---- Printing -----------------------------------------------------------------

void TLVXPrint::Button1Click() {
  TBitmapLayer* layer = PageLayer();
  Printer().SetCopies(UpDown3->value());
  Printer().SetPrinterIndex(MyPrinters->currentIndex());
  // The bar's range is 0 to 5, one step per stage. An early return leaves it at 1, and
  // FormActivate sets it back to 0.
  Prog->setValue(1);
  if (!layer) {
    vcl::ShowMessage(kNothingToPrint);
    return;
  }
  const TFloatRect loc = layer->Location();
  // Rounded as in TransMera. The absolute value keeps the size positive even if the edges have
  // been dragged past each other.
  const int w = std::abs(rtl::Round(static_cast<long double>(loc.Right) - loc.Left));
  const int h = std::abs(rtl::Round(static_cast<long double>(loc.Top) - loc.Bottom));
  const int x = rtl::Round(loc.Left), y = rtl::Round(loc.Top);
  if (w == 0 || h == 0) {
    vcl::ShowMessage(kZeroSize);
    return;
  }
  if (static_cast<int64_t>(w) * h > kMaxBitmapPixels) {
    vcl::ShowMessage(QString(kTooLarge).arg(w).arg(h));
    return;
  }
  try {
    // Restored when the try block is left, also by an exception, so the messages in the handlers
    // appear with the normal cursor.
    const vcl::TBusyCursor busy;
    PrintView->Bitmap().Clear(clBlack32);
    vcl::TBitmap platform;
    {
      // The picture stretched to the placed size by its own filter, over
      // white paper as the page shows it.
      TBitmap32 stretched(w, h);
      stretched.Clear(clWhite32);
      Prog->setValue(2);
      stretched.Draw(stretched.BoundsRect(), layer->Bitmap().BoundsRect(), layer->Bitmap());
      Prog->setValue(3);
      stretched.AssignTo(platform);
    }
    Prog->setValue(4);
    Printer().PrintPicture(x, y, platform.AsQImage());
    Prog->setValue(5);
  } catch (const printing::EPrinterError& e) {
    vcl::ShowMessage(e.Text());
  } catch (const std::bad_alloc&) {
    vcl::ShowMessage(QString(kTooLarge).arg(w).arg(h));
  }
}
