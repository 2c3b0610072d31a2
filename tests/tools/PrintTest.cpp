// The print window on printers that write PDF files: the page and its zoom,
// the four placements with the size fields in centimetres and inches, the
// rubber band, the printer list, and what reaches the printed page.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <map>

#include "platform/g32/Limits.h"
#include "tests/common/AppFixture.h"
#include "tools/windows/PrintWindow.h"
#include "tools/Printers.h"

using namespace g32;

namespace {

// ---- A small reader of the PDF files Qt writes -------------------------------

struct PdfImage {
  int width = 0, height = 0;
  QByteArray rgb;  // rows of red, green, blue bytes
  uint32_t Pixel(int x, int y) const {
    const auto* p = reinterpret_cast<const uint8_t*>(rgb.constData()) + (static_cast<size_t>(y) * width + x) * 3;
    return 0xFF000000u | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
  }
};

// Where an image is drawn on the page, in device pixels of the printable area.
struct PdfPlacement {
  double x = 0, y = 0, width = 0, height = 0;
  int image = 0;  // the image's object number
};

struct PdfFile {
  double mediaWidth = 0, mediaHeight = 0;  // points
  double deviceScale = 0;                 // points per device pixel
  std::map<int, PdfImage> images;
  std::vector<PdfPlacement> placements;
};

QByteArray Inflate(const QByteArray& data) {
  // qUncompress wants the expected size in front; it grows the buffer itself.
  QByteArray framed("\x00\x10\x00\x00", 4);
  framed += data;
  return qUncompress(framed);
}

PdfFile ReadPdf(const QString& path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  const QByteArray pdf = f.readAll();
  PdfFile out;
  std::map<int, QByteArray> streams, dicts;
  int pos = 0;
  while (true) {
    const int at = pdf.indexOf(" 0 obj", pos);
    if (at < 0) break;
    int numStart = at;
    while (numStart > 0 && std::isdigit(static_cast<unsigned char>(pdf[numStart - 1]))) --numStart;
    const int number = pdf.mid(numStart, at - numStart).toInt();
    const int end = pdf.indexOf("endobj", at);
    const QByteArray body = pdf.mid(at + 6, end - at - 6);
    const int s = body.indexOf("stream\n");
    if (s >= 0) {
      dicts[number] = body.left(s);
      QByteArray data = body.mid(s + 7);
      data.truncate(data.lastIndexOf("endstream"));
      streams[number] = data;
    } else {
      dicts[number] = body;
    }
    pos = end;
  }
  auto number = [](const QByteArray& dict, const char* key) {
    QRegularExpression re(QString("/%1 (\\d+)").arg(key));
    return re.match(QString::fromLatin1(dict)).captured(1).toInt();
  };
  for (const auto& [n, dict] : dicts) {
    const QString text = QString::fromLatin1(dict);
    if (text.contains("/Subtype /Image")) {
      PdfImage img;
      img.width = number(dict, "Width");
      img.height = number(dict, "Height");
      img.rgb = text.contains("/FlateDecode") ? Inflate(streams[n]) : streams[n];
      out.images[n] = img;
    }
    QRegularExpression media("/MediaBox \\[0 0 ([\\d.]+) ([\\d.]+)\\]");
    if (auto m = media.match(text); m.hasMatch()) {
      out.mediaWidth = m.captured(1).toDouble();
      out.mediaHeight = m.captured(2).toDouble();
    }
  }
  // Page contents: the page's base matrix, then for each image a
  // translation in device pixels and the image's own size.
  for (const auto& [n, data] : streams) {
    const QString content = QString::fromLatin1(Inflate(data));
    QRegularExpression base("^.*?([\\d.]+) 0 0 -([\\d.]+) 0 ([\\d.]+) cm", QRegularExpression::DotMatchesEverythingOption);
    QRegularExpression draw("1 0 0 1 (-?[\\d.]+) (-?[\\d.]+) cm\\s+(-?[\\d.]+) 0 0 -([\\d.]+) 0 [\\d.]+ cm\\s*/Im(\\d+)\\s+Do");
    if (!content.contains(" Do")) continue;
    if (auto m = base.match(content); m.hasMatch()) out.deviceScale = m.captured(1).toDouble();
    for (auto it = draw.globalMatch(content); it.hasNext();) {
      auto m = it.next();
      out.placements.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                                m.captured(4).toDouble(), m.captured(5).toInt()});
    }
  }
  return out;
}

// ---- Printers that write PDF files -------------------------------------------

struct PdfPrinter {
  QString name;
  double widthInches, heightInches;
  int dpi;
};

class Print : public lvxtest::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    printing::TPrinterSystem system;
    system.PrinterNames = [this] {
      QStringList names;
      for (const PdfPrinter& p : printers) names << p.name;
      return names;
    };
    system.DefaultPrinter = [this] { return defaultPrinter; };
    system.SelectPrinter = [this](QPrinter& device, const QString& name) {
      for (const PdfPrinter& p : printers)
        if (p.name == name) {
          device.setOutputFormat(QPrinter::PdfFormat);
          device.setOutputFileName(OutputFile(name));
          device.setPageSize(QPageSize(QSizeF(p.widthInches, p.heightInches), QPageSize::Inch, name,
                                       QPageSize::ExactMatch));
          device.setPageMargins(QMarginsF(0, 0, 0, 0));
        }
    };
    // Each printer reports its own resolution; the page is laid out at it.
    system.DefaultResolution = [this](const QString& name) {
      for (const PdfPrinter& p : printers)
        if (p.name == name) return p.dpi;
      return 0;
    };
    system.SetupDialog = [this](QPrinter& device, QWidget*) { return setupAnswer ? setupAnswer(device) : false; };
    printing::SetPrinterSystem(system);
  }
  void TearDown() override {
    printing::SetPrinterSystem({});
    AppFixture::TearDown();
  }
  QString OutputFile(const QString& printer) {
    return unwritable ? "/nonexistent-folder/x.pdf" : Folder().File(printer + ".pdf");
  }
  // A picture of w x h: left half red, right half blue.
  void SetPicture(int w, int h) {
    form->CreateNewImage(w, h, 0xFFFF0000u);
    form->Background().FillRectS(w / 2, 0, w, h, 0xFF0000FFu);
  }
  // Opens the print window (as "Tisk" of the main window does) and runs
  // `inside` while it is open; returns the window's result.
  vcl::TModalResult OpenPrint(const std::function<vcl::TModalResult(TLVXPrint&)>& inside) {
    modalAnswer = [&](vcl::TForm& f) { return inside(static_cast<TLVXPrint&>(f)); };
    form->N70Click();
    modalAnswer = nullptr;
    return lastResult = LVXPrint->ModalResult();
  }
  static TFloatRect Loc(TLVXPrint& d) { return d.PageLayer() ? d.PageLayer()->Location() : TFloatRect{}; }

 public:

  std::vector<PdfPrinter> printers{{"Malá", 4, 6, 100}, {"Velká", 8, 11, 600}};
  QString defaultPrinter = "Malá";
  bool unwritable = false;
  std::function<bool(QPrinter&)> setupAnswer;
  vcl::TModalResult lastResult = vcl::mrNone;
};

// ---- The page ------------------------------------------------------------------

TEST_F(Print, PageAtDeviceResolutionWithTheMarginBandAndTheFitZoom) {
  defaultPrinter = "Velká";  // 8 x 11 inches at 600 dpi: 4800 x 6600 device pixels
  SetPicture(1600, 1200);
  OpenPrint([&](TLVXPrint& d) {
    const TBitmap32& page = d.PrintView->Bitmap();
    EXPECT_EQ(page.Width(), 4800);
    EXPECT_EQ(page.Height(), 6600);
    EXPECT_EQ(page.Pixel(99, 99), 0x00FFFFFFu);   // transparent white outside the band
    EXPECT_EQ(page.Pixel(100, 100), clBlack32);    // the band starts 100 pixels in
    EXPECT_EQ(page.Pixel(119, 3000), clBlack32);   // and is 20 pixels wide
    EXPECT_EQ(page.Pixel(120, 120), clWhite32);
    EXPECT_EQ(page.Pixel(4699, 6499), clBlack32);  // right and bottom edges exclusive
    EXPECT_EQ(page.Pixel(4700, 6500), 0x00FFFFFFu);
    EXPECT_EQ(page.Pixel(4679, 6479), clWhite32);
    EXPECT_EQ(page.Pixel(4680, 6480), clBlack32);
    // Client area 317 x 357: the page (ratio 0.727) is relatively taller than
    // the view (0.888), so the scale is 357 / 6600 / 1.2.
    EXPECT_FLOAT_EQ(d.PrintView->Scale(), static_cast<float>(357.0L / 6600 / 1.2L));
    EXPECT_EQ(d.ScaleCombo->currentText(), "5%");
    // Landscape: 6600 x 4800, wider than the view: 317 / 6600 / 1.2.
    d.Album->setChecked(true);
    d.AlbumClick();
    EXPECT_EQ(page.Width(), 6600);
    EXPECT_EQ(page.Height(), 4800);
    EXPECT_FLOAT_EQ(d.PrintView->Scale(), static_cast<float>(317.0L / 6600 / 1.2L));
    d.Book->setChecked(true);
    d.BookClick();
    return vcl::mrCancel;
  });
  // Closing empties the page and removes its layers.
  EXPECT_TRUE(LVXPrint->PrintView->Bitmap().Empty());
  EXPECT_EQ(LVXPrint->PrintView->Layers().Count(), 0);
  EXPECT_EQ(LVXPrint->Selection, nullptr);
}

// Page pixels per centimetre at a printer's resolution.
double PerCm(int dpi) { return dpi / 2.54; }

TEST_F(Print, FitReachesTheMarginAndSnapsTheLayerToTheTwoDecimalFieldsTiedByTheRatio) {
  defaultPrinter = "Velká";  // 600 dpi: 236.22 page pixels a centimetre
  SetPicture(1600, 1000);
  OpenPrint([&](TLVXPrint& d) {
    d.Fit->setChecked(true);
    d.FitClick();
    // Inside the margin the page leaves 4600 x 6400 pixels; the picture
    // (ratio 1.6) is the wider, so it takes the whole width: (100, 100,
    // 4700, 100 + 4600 / 1.6 = 2975). The fields follow it: 4600 / 236.22
    // = 19.473 shows 19.47, the height tied to it 19.47 / 1.6 = 12.169
    // shows 12.17, as 2875 / 236.22 = 12.171 does. The layer ends at
    // 19.47 x 12.17 cm, a hundredth of a centimetre from the margin at most.
    EXPECT_DOUBLE_EQ(d.ImageWidth->value(), 19.47);
    EXPECT_DOUBLE_EQ(d.ImageHeight->value(), 12.17);
    const TFloatRect r = Loc(d);
    EXPECT_FLOAT_EQ(r.Left, 100);
    EXPECT_FLOAT_EQ(r.Top, 100);
    EXPECT_FLOAT_EQ(r.Right, static_cast<float>(19.47 * PerCm(600) + 100));  // 4699.21
    EXPECT_FLOAT_EQ(r.Bottom, static_cast<float>(12.17 * PerCm(600) + 100));  // 2974.80
    EXPECT_NEAR(r.Right, 4700, 0.005 * PerCm(600));
    // The rubber band frames the layer.
    if (!d.RBLayer) return vcl::mrCancel;
    EXPECT_EQ(d.RBLayer->ChildLayer(), d.PageLayer());
    EXPECT_EQ(d.RBLayer->Location(), r);
    return vcl::mrCancel;
  });
}

TEST_F(Print, FillUnchecksKeepRatioAndShowsThePageLessTheMargins) {
  SetPicture(40, 30);  // small printer: 400 x 600 device pixels
  OpenPrint([&](TLVXPrint& d) {
    EXPECT_TRUE(d.propos->isChecked());
    d.Fill->setChecked(true);
    d.FillClick();
    EXPECT_FALSE(d.propos->isChecked());
    // (100, 100, 300, 500) at 100 dpi: 200 * 2.54 / 100 = 5.08 cm and
    // 400 * 2.54 / 100 = 10.16 cm, which give the same pixels back.
    EXPECT_DOUBLE_EQ(d.ImageWidth->value(), 5.08);
    EXPECT_DOUBLE_EQ(d.ImageHeight->value(), 10.16);
    EXPECT_FLOAT_EQ(Loc(d).Right, 300);
    EXPECT_FLOAT_EQ(Loc(d).Bottom, 500);
    // In inches: 200 / 100 = 2, 400 / 100 = 4.
    d.Mera->setCurrentIndex(1);
    d.MeraChange();
    EXPECT_DOUBLE_EQ(d.ImageWidth->value(), 2.0);
    EXPECT_DOUBLE_EQ(d.ImageHeight->value(), 4.0);
    EXPECT_FLOAT_EQ(Loc(d).Right, 300);
    EXPECT_FLOAT_EQ(Loc(d).Bottom, 500);
    return vcl::mrCancel;
  });
}

TEST_F(Print, OwnSizeIsCentredOnTheViewAndSnappedToTheCentimetreField) {
  SetPicture(2267, 100);
  LVXPrint->propos->setChecked(false);
  OpenPrint([&](TLVXPrint& d) {
    EXPECT_TRUE(d.Orig->isChecked());
    // At 100 dpi 2267 * 2.54 / 100 = 57.5818 shows 57.58, and the layer
    // becomes 57.58 * 100 / 2.54 = 2266.929 wide.
    EXPECT_DOUBLE_EQ(d.ImageWidth->value(), 57.58);
    const TFloatRect r = Loc(d);
    EXPECT_NEAR(r.Right - r.Left, 2266.929, 1e-3);
    // Its centre lies where the view's centre shows the page.
    const TRect vp = d.PrintView->GetViewportRect();
    const TFloatRect b = d.PrintView->GetBitmapRect();
    const double s = d.PrintView->Scale();
    const double cx = ((vp.Left + vp.Right) / 2 - b.Left) / s;
    EXPECT_NEAR(r.Left, cx - 2267 / 2.0, 1e-2);
    return vcl::mrCancel;
  });
}

// ---- Size fields and the rubber band -------------------------------------------

TEST_F(Print, TypedSizesResizeTheLayerFromItsTopLeftCorner) {
  SetPicture(40, 30);
  OpenPrint([&](TLVXPrint& d) {
    d.Fill->setChecked(true);
    d.FillClick();
    d.ImageWidth->setValue(1.0);  // propos is off after "Vyplnit stránku"
    EXPECT_TRUE(d.Fill->isChecked());
    EXPECT_FLOAT_EQ(Loc(d).Left, 100);
    EXPECT_FLOAT_EQ(Loc(d).Right, static_cast<float>(PerCm(100) + 100));  // 139.37
    EXPECT_DOUBLE_EQ(d.ImageHeight->value(), 10.16);
    // With "Udržet poměr" the other field follows: 3 cm wide, 3 / (4 / 3) = 2.25 high.
    d.propos->setChecked(true);
    d.ImageWidth->setValue(3.0);
    EXPECT_DOUBLE_EQ(d.ImageHeight->value(), 2.25);
    EXPECT_FLOAT_EQ(Loc(d).Bottom, static_cast<float>(2.25 * PerCm(100) + 100));  // 188.58
    d.ImageHeight->setValue(1.5);
    EXPECT_DOUBLE_EQ(d.ImageWidth->value(), 2.0);
    EXPECT_FLOAT_EQ(Loc(d).Right, static_cast<float>(2.0 * PerCm(100) + 100));  // 178.74
    return vcl::mrCancel;
  });
}

TEST_F(Print, CtrlResizesSymmetricallyWithHalfExtentsOfAtLeastTwo) {
  SetPicture(40, 30);
  OpenPrint([&](TLVXPrint& d) {
    d.propos->setChecked(false);
    const TFloatRect old{100, 100, 200, 160};  // centre (150, 130)
    struct Case {
      TDragState drag;
      TFloatRect proposed, expected;
    };
    const Case cases[] = {
        {TDragState::dsSizeBR, {100, 100, 230, 175}, {70, 85, 230, 175}},
        {TDragState::dsSizeL, {120, 100, 200, 160}, {120, 100, 180, 160}},
        {TDragState::dsSizeT, {100, 129, 200, 160}, {100, 128, 200, 132}},  // half height 1 becomes 2
        {TDragState::dsSizeTL, {160, 140, 200, 160}, {148, 128, 152, 132}},  // both would be negative
    };
    for (const Case& c : cases) {
      TFloatRect n = c.proposed;
      d.RBResizing(d.RBLayer, old, n, c.drag, ssLeft | ssCtrl);
      EXPECT_EQ(n, c.expected) << static_cast<int>(c.drag);
    }
    // A move, or a call without buttons or keys, changes nothing at all.
    TFloatRect n{1, 2, 3, 4};
    d.Orig->setChecked(true);
    d.RBResizing(d.RBLayer, old, n, TDragState::dsMove, ssLeft | ssCtrl);
    d.RBResizing(d.RBLayer, old, n, TDragState::dsSizeBR, 0);
    EXPECT_EQ(n, (TFloatRect{1, 2, 3, 4}));
    EXPECT_TRUE(d.Orig->isChecked());
    return vcl::mrCancel;
  });
}

TEST_F(Print, DraggingTheBandChecksCustomKeepsTheRatioAndAnotherPlacementDiscardsIt) {
  SetPicture(40, 30);
  OpenPrint([&](TLVXPrint& d) {
    d.Fill->setChecked(true);
    d.FillClick();
    d.propos->setChecked(true);
    // Drag the bottom-right corner of the band with the mouse, in steps.
    const TFloatRect start = Loc(d);
    const TFloatPoint corner = d.PrintView->BitmapToControlF(start.Right, start.Bottom);
    const int x0 = static_cast<int>(std::lround(corner.X)), y0 = static_cast<int>(std::lround(corner.Y));
    d.PrintView->SimulateMouseDown(TMouseButton::mbLeft, ssLeft, x0, y0);
    EXPECT_EQ(d.RBLayer->CurrentDrag(), TDragState::dsSizeBR);
    for (int step = 1; step <= 3; ++step) d.PrintView->SimulateMouseMove(ssLeft, x0 - 10 * step, y0);
    d.PrintView->SimulateMouseUp(TMouseButton::mbLeft, 0, x0 - 30, y0);
    EXPECT_TRUE(d.Custom->isChecked());
    // Every step went through: the width shrank by all three steps, and the
    // bottom follows the width by the picture's ratio.
    const TFloatRect r = Loc(d);
    const double s = d.PrintView->Scale();
    EXPECT_NEAR(r.Right, start.Right - 30 / s, 1.5 / s);
    EXPECT_FLOAT_EQ(r.Bottom, r.Top + static_cast<float>(rtl::Round((r.Right - r.Left) / (4.0 / 3.0))));
    // "Vlastní" keeps the rectangle (snapped to the fields' two decimals);
    // "Vyplnit stránku" builds the layer anew.
    d.CustomClick();
    EXPECT_FLOAT_EQ(Loc(d).Left, r.Left);
    EXPECT_FLOAT_EQ(Loc(d).Top, r.Top);
    // The fields take the width in whole pixels (half a pixel off at most),
    // in hundredths of a centimetre, tied back through the ratio (0.005 cm
    // times 4 / 3 more).
    EXPECT_NEAR(Loc(d).Right, r.Right, 0.5 + 0.012 * PerCm(100));
    d.Fill->setChecked(true);
    d.FillClick();
    EXPECT_FLOAT_EQ(Loc(d).Right, 300);
    return vcl::mrCancel;
  });
}

TEST_F(Print, CustomStillCheckedWhenOpenedAgainPutsTheFieldsSizeBackOnThePage) {
  defaultPrinter = "Velká";  // 600 dpi: 1 cm is 236.22 pixels, shown again as 236 / 236.22 = 1.00
  SetPicture(40, 30);
  OpenPrint([&](TLVXPrint& d) {
    d.propos->setChecked(false);
    d.Custom->setChecked(true);
    d.CustomClick();
    d.ImageWidth->setValue(1.0);
    d.ImageHeight->setValue(0.5);
    return vcl::mrCancel;
  });
  OpenPrint([&](TLVXPrint& d) {
    EXPECT_TRUE(d.Custom->isChecked());
    EXPECT_NE(d.PageLayer(), nullptr);
    const TFloatRect r = Loc(d);
    EXPECT_FLOAT_EQ(r.Left, 100);
    EXPECT_FLOAT_EQ(r.Top, 100);
    EXPECT_NEAR(r.Right - r.Left, 236.2205, 1e-3);  // 1 cm
    EXPECT_NEAR(r.Bottom - r.Top, 118.1102, 1e-3);
    return vcl::mrCancel;
  });
}

// The window opened for real by Ctrl+P and worked by keys and clicks: a
// custom size of 4.00 x 3.00 "Palce", "Zrušit", Ctrl+P again. The unit is
// back to "Cm" with the fields converted, so the page still holds 4 x 3
// inches, and "Tisk" prints that.
TEST_F(Print, ACustomSizeInInchesSurvivesReopeningAsTheSameSizeInCentimetres) {
  SetPicture(40, 30);  // 4 : 3, so "Udržet poměr" ties 4 to 3
  form->resize(900, 700);
  form->show();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  vcl::SetModalHook(nullptr);
  // Runs `inside` once the print window shows and is active, then goes on.
  auto whenShown = [](std::function<void(TLVXPrint&)> inside) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, inside] {
      if (!LVXPrint->isVisible()) return;
      timer->stop();
      timer->deleteLater();
      QApplication::setActiveWindow(LVXPrint);
      QApplication::processEvents();
      inside(*LVXPrint);
    });
    timer->start();
  };
  auto typeInto = [](QDoubleSpinBox* field, const char* text) {
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
  };
  bool first = false, second = false;
  whenShown([&](TLVXPrint& d) {
    QTest::mouseClick(d.Custom, Qt::LeftButton, {}, QPoint(5, d.Custom->height() / 2));
    ASSERT_TRUE(d.Custom->isChecked());
    d.Mera->setFocus();
    QTest::keyClick(d.Mera, Qt::Key_Down);  // "Palce"
    ASSERT_EQ(d.Mera->currentText(), "Palce");
    typeInto(d.ImageWidth, "4");
    EXPECT_DOUBLE_EQ(d.ImageWidth->value(), 4.0);
    EXPECT_DOUBLE_EQ(d.ImageHeight->value(), 3.0);
    EXPECT_NEAR(Loc(d).Right - Loc(d).Left, 400, 1e-3);  // 4 inches at 100 dpi
    first = true;
    QTest::mouseClick(d.Button2, Qt::LeftButton);  // "Zrušit"
  });
  form->ImgView->setFocus();
  QTest::keyClick(form->ImgView, Qt::Key_P, Qt::ControlModifier);
  ASSERT_TRUE(first);
  EXPECT_EQ(lastResult = LVXPrint->ModalResult(), vcl::mrCancel);
  whenShown([&](TLVXPrint& d) {
    EXPECT_TRUE(d.Custom->isChecked());
    EXPECT_EQ(d.Mera->currentText(), "Cm");
    EXPECT_DOUBLE_EQ(d.ImageWidth->value(), 10.16);  // 4 x 2.54
    EXPECT_DOUBLE_EQ(d.ImageHeight->value(), 7.62);  // 3 x 2.54
    EXPECT_NEAR(Loc(d).Right - Loc(d).Left, 400, 1e-3);
    EXPECT_NEAR(Loc(d).Bottom - Loc(d).Top, 300, 1e-3);
    second = true;
    QTest::mouseClick(d.Button1, Qt::LeftButton);  // "Tisk"
  });
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  form->ImgView->setFocus();
  QTest::keyClick(form->ImgView, Qt::Key_P, Qt::ControlModifier);
  ASSERT_TRUE(second);
  const PdfFile pdf = ReadPdf(Folder().File("Malá.pdf"));
  ASSERT_EQ(pdf.placements.size(), 1u);
  // 4 x 3 inches on paper: 288 x 216 points.
  EXPECT_DOUBLE_EQ(pdf.placements[0].width * pdf.deviceScale, 288);
  EXPECT_DOUBLE_EQ(pdf.placements[0].height * pdf.deviceScale, 216);
}

// ---- The printer's own resolution ------------------------------------------------

TEST(PrinterResolution, TheDefaultIsReadFromThePrintersDescription) {
  struct Case {
    const char* ppd;
    int dpi;
  };
  const Case cases[] = {
      {"*PPD-Adobe: \"4.3\"\n*OpenUI *Resolution: PickOne\n*DefaultResolution: 300dpi\n"
       "*Resolution 150dpi/150 DPI: \"\"\n*Resolution 1200dpi/1200 DPI: \"\"\n",
       300},
      {"*DefaultResolution:600x1200dpi\r\n", 600},
      {"*OrderDependency: 10\n*DefaultResolution: 1200dpi", 1200},
      {"*DefaultResolution: Unknown\n", 0},
      {"*Resolution 300dpi/300 DPI: \"\"\n", 0},       // choices, but no default
      {"% *DefaultResolution: 300dpi\n", 0},            // not a keyword at the start of a line
      {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(printing::PpdDefaultResolution(c.ppd), c.dpi) << c.ppd;
  // Without a default: 300 dpi, or the supported resolution nearest to it.
  EXPECT_EQ(printing::ResolutionWithoutDefault({}), 300);
  EXPECT_EQ(printing::ResolutionWithoutDefault({150, 300, 600, 1200}), 300);
  EXPECT_EQ(printing::ResolutionWithoutDefault({600, 1200}), 600);
  EXPECT_EQ(printing::ResolutionWithoutDefault({72, 180, 360}), 360);
}

TEST(PrinterResolution, APageIsLaidOutAtTheResolutionUnlessNoBitmapCouldHoldIt) {
  struct Case {
    const char* page;
    double w, h;  // inches
    int dpi, laidOut;
  };
  const double a4w = 210 / 25.4, a4h = 297 / 25.4, a2w = 420 / 25.4, a2h = 594 / 25.4;
  const Case cases[] = {
      {"A4", a4w, a4h, 300, 300},
      {"A4", a4w, a4h, 1200, 1200},  // 9922 x 14032: 139 megapixels, within 2^28
      {"A2", a2w, a2h, 300, 300},
      {"A2", a2w, a2h, 1200, 600},   // 19843 x 28063 would be 557 megapixels
      {"A0", 841 / 25.4, 1189 / 25.4, 2400, 300},
      {"A0", 841 / 25.4, 1189 / 25.4, 300, 300},
  };
  for (const Case& c : cases)
    EXPECT_EQ(printing::ResolutionForPage(c.dpi, c.w, c.h, g32::kMaxBitmapPixels), c.laidOut) << c.page << " " << c.dpi;
}

// A4 and A2 sheets of a printer whose default is 300 dpi: the page preview
// holds the sheet at 300 dpi (A4 is about 8.7 megapixels), and both print.
TEST_F(Print, PagesAreLaidOutAtThePrintersOwnResolutionAndEveryPaperSizePrints) {
  struct Case {
    const char* name;
    double w, h;
    int pageWidth, pageHeight;  // 300 dpi: mm / 25.4 * 300, within the rounding to points
  };
  const Case cases[] = {
      {"A4", 210 / 25.4, 297 / 25.4, 2480, 3508},
      {"A2", 420 / 25.4, 594 / 25.4, 4961, 7016},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    printers = {{c.name, c.w, c.h, 300}};
    printing::Printer().SetPrinterIndex(0);
    SetPicture(40, 30);
    OpenPrint([&](TLVXPrint& d) {
      EXPECT_EQ(printing::Printer().Resolution(), 300);
      EXPECT_NEAR(d.PrintView->Bitmap().Width(), c.pageWidth, 2);
      EXPECT_NEAR(d.PrintView->Bitmap().Height(), c.pageHeight, 2);
      EXPECT_NE(d.PageLayer(), nullptr);
      d.Button1->click();
      return vcl::mrNone;
    });
    const PdfFile pdf = ReadPdf(Folder().File(QString(c.name) + ".pdf"));
    EXPECT_DOUBLE_EQ(pdf.deviceScale, 72.0 / 300);
    ASSERT_EQ(pdf.placements.size(), 1u);
    // One picture pixel a device pixel, snapped to the hundredths of a
    // centimetre the size fields hold.
    EXPECT_NEAR(pdf.placements[0].width, 40, 1);
  }
  EXPECT_NEAR(2480.0 * 3508 / 1e6, 8.7, 0.05);
}

// ---- Zoom ------------------------------------------------------------------------

TEST_F(Print, ZoomTextAndWheel) {
  defaultPrinter = "Velká";
  SetPicture(40, 30);
  OpenPrint([&](TLVXPrint& d) {
    const float fit = d.PrintView->Scale();
    struct Case {
      const char* typed;
      const char* shown;
      float scale;
    };
    const Case cases[] = {
        {"250", "250%", 2.5f},   {" 7 %", "7%", 0.07f}, {"abc", "7%", 0.07f},
        {"3000", "7%", 0.07f},   {"0", "7%", 0.07f},    {"$10", "16%", 0.16f},
    };
    for (const Case& c : cases) {
      d.ScaleCombo->setEditText(c.typed);
      EXPECT_EQ(d.ScaleCombo->currentText(), c.shown) << c.typed;
      EXPECT_FLOAT_EQ(d.PrintView->Scale(), c.scale) << c.typed;
    }
    // Nothing but "%" and blanks: left as typed.
    d.ScaleCombo->setEditText(" % ");
    EXPECT_EQ(d.ScaleCombo->currentText(), " % ");
    EXPECT_FLOAT_EQ(d.PrintView->Scale(), 0.16f);
    // The wheel: up by 1.1 up to 20, down by 1.1 below any listed zoom;
    // the text stays.
    for (int i = 0; i < 60; ++i) d.PrintViewMouseWheelUp();
    EXPECT_FLOAT_EQ(d.PrintView->Scale(), 20.0f);
    d.PrintView->SetScale(fit);
    for (int i = 0; i < 20; ++i) d.PrintViewMouseWheelDown();
    EXPECT_NEAR(d.PrintView->Scale(), fit / std::pow(1.1, 20), 1e-6);
    EXPECT_LT(d.PrintView->Scale(), 0.01f);
    EXPECT_EQ(d.ScaleCombo->currentText(), " % ");
    return vcl::mrCancel;
  });
}

// ---- Printing ----------------------------------------------------------------------

TEST_F(Print, TiskPrintsThePictureAtThePlacedRectangleAndNothingElse) {
  SetPicture(40, 30);
  OpenPrint([&](TLVXPrint& d) {
    d.Fill->setChecked(true);
    d.FillClick();
    d.UpDown3->setValue(3);
    d.Button1->click();
    EXPECT_EQ(d.Prog->value(), 5);
    return vcl::mrNone;
  });
  EXPECT_EQ(lastResult, vcl::mrOk);
  EXPECT_EQ(printing::Printer().Device().copyCount(), 3);
  const PdfFile pdf = ReadPdf(Folder().File("Malá.pdf"));
  // A 4 x 6 inch page at 100 dpi: 288 x 432 points, 0.72 points a pixel.
  EXPECT_DOUBLE_EQ(pdf.mediaWidth, 288);
  EXPECT_DOUBLE_EQ(pdf.mediaHeight, 432);
  EXPECT_DOUBLE_EQ(pdf.deviceScale, 0.72);
  // One picture (no margin band): 200 by 400 at (100, 100).
  ASSERT_EQ(pdf.placements.size(), 1u);
  const PdfPlacement& p = pdf.placements[0];
  EXPECT_DOUBLE_EQ(p.x, 100);
  EXPECT_DOUBLE_EQ(p.y, 100);
  EXPECT_DOUBLE_EQ(p.width, 200);
  EXPECT_DOUBLE_EQ(p.height, 400);
  ASSERT_EQ(pdf.images.count(p.image), 1u);
  const PdfImage& img = pdf.images.at(p.image);
  ASSERT_EQ(img.width, 200);
  ASSERT_EQ(img.height, 400);
  ASSERT_EQ(img.rgb.size(), 200 * 400 * 3);
  // The picture stretched: red on the left, blue on the right.
  EXPECT_EQ(img.Pixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(img.Pixel(90, 399), 0xFFFF0000u);
  EXPECT_EQ(img.Pixel(110, 0), 0xFF0000FFu);
  EXPECT_EQ(img.Pixel(199, 399), 0xFF0000FFu);
  // The preview page was cleared to black before the picture went out.
  EXPECT_TRUE(LVXPrint->PrintView->Bitmap().Empty());
}

TEST_F(Print, ACustomSizeComesOutAtThatSizeOnPaperWhateverTheResolution) {
  struct Case {
    int dpi;
    int unit;  // 0 "Cm", 1 "Palce"
    double width;
    int pixels, heightPixels;  // Round(size * dpi / 2.54) for centimetres, size * dpi for inches
  };
  const Case cases[] = {
      // 393.7 x 196.85, 1181.1 x 590.55, 2362.2 x 1181.1 pixels
      {100, 0, 10, 394, 197}, {300, 0, 10, 1181, 591}, {600, 0, 10, 2362, 1181},
      {100, 1, 2, 200, 100},  {300, 1, 2, 600, 300},   {600, 1, 2, 1200, 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dpi) + " dpi, unit " + std::to_string(c.unit));
    printers = {{"Malá", 4, 6, c.dpi}};
    printing::Printer().SetPrinterIndex(0);
    QFile::remove(Folder().File("Malá.pdf"));
    SetPicture(20, 10);
    OpenPrint([&](TLVXPrint& d) {
      d.propos->setChecked(true);
      d.Custom->setChecked(true);
      d.CustomClick();
      d.Mera->setCurrentIndex(c.unit);
      d.MeraChange();
      d.ImageWidth->setValue(c.width);
      EXPECT_DOUBLE_EQ(d.ImageHeight->value(), c.width / 2);
      d.Button1->click();
      return vcl::mrNone;
    });
    const PdfFile pdf = ReadPdf(Folder().File("Malá.pdf"));
    ASSERT_EQ(pdf.placements.size(), 1u);
    const PdfPlacement& p = pdf.placements[0];
    EXPECT_DOUBLE_EQ(p.width, c.pixels);
    EXPECT_DOUBLE_EQ(p.height, c.heightPixels);
    EXPECT_DOUBLE_EQ(pdf.deviceScale, 72.0 / c.dpi);
    // On paper: the width in points, within one device pixel of the size.
    const double points = c.unit == 0 ? c.width / 2.54 * 72 : c.width * 72;
    EXPECT_NEAR(p.width * pdf.deviceScale, points, 72.0 / c.dpi);
  }
}

TEST_F(Print, TransparentPartsPrintOverWhiteAsThePageShowsThem) {
  // Left half transparent, a quarter half-transparent red, the rest opaque blue.
  form->CreateNewImage(40, 30, 0x00000000u);
  form->Background().FillRectS(20, 0, 30, 30, 0x80FF0000u);
  form->Background().FillRectS(30, 0, 40, 30, 0xFF0000FFu);
  OpenPrint([&](TLVXPrint& d) {
    d.Fill->setChecked(true);
    d.FillClick();  // (100, 100, 300, 500): five page pixels a picture pixel
    // The page shows the picture over white.
    const TBitmap32& page = d.PrintView->Bitmap();
    TBitmap32 shown(page.Width(), page.Height());
    d.PrintView->PaintTo(shown, shown.BoundsRect());
    EXPECT_EQ(shown.Pixel(150, 300) | 0xFF000000u, clWhite32);  // the transparent half
    EXPECT_EQ(shown.Pixel(275, 300), 0xFF0000FFu);
    d.Button1->click();
    return vcl::mrNone;
  });
  const PdfFile pdf = ReadPdf(Folder().File("Malá.pdf"));
  ASSERT_EQ(pdf.placements.size(), 1u);
  const PdfImage& img = pdf.images.at(pdf.placements[0].image);
  ASSERT_EQ(img.width, 200);
  EXPECT_EQ(img.Pixel(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(img.Pixel(95, 399), 0xFFFFFFFFu);
  // Red at alpha 128 over white: 255 - 255 * 128 / 255 = 127 in green and
  // blue, within one step of rounding.
  const uint32_t half = img.Pixel(125, 200);
  EXPECT_EQ(half >> 16 & 0xFF, 0xFFu);
  EXPECT_NEAR(static_cast<int>(half >> 8 & 0xFF), 127, 1);
  EXPECT_NEAR(static_cast<int>(half & 0xFF), 127, 1);
  EXPECT_EQ(img.Pixel(175, 200), 0xFF0000FFu);
}

TEST_F(Print, TheListShowsThePrinterInUseAndAnotherPrinterLaysOutItsOwnPage) {
  defaultPrinter = "Velká";
  SetPicture(40, 30);
  OpenPrint([&](TLVXPrint& d) {
    EXPECT_EQ(d.MyPrinters->count(), 2);
    EXPECT_EQ(d.MyPrinters->currentText(), "Velká");
    EXPECT_EQ(d.PrintView->Bitmap().Width(), 4800);
    d.MyPrinters->setCurrentIndex(0);
    d.MyPrintersChange();
    EXPECT_EQ(printing::Printer().PrinterName(), "Malá");
    EXPECT_EQ(d.PrintView->Bitmap().Width(), 400);
    EXPECT_EQ(d.PrintView->Bitmap().Height(), 600);
    EXPECT_NE(d.PageLayer(), nullptr);
    d.Button1->click();
    return vcl::mrNone;
  });
  EXPECT_TRUE(QFile::exists(Folder().File("Malá.pdf")));
  EXPECT_FALSE(QFile::exists(Folder().File("Velká.pdf")));
}

TEST_F(Print, SetupDialogTurnsThePageOnlyWhenConfirmed) {
  SetPicture(40, 30);
  OpenPrint([&](TLVXPrint& d) {
    setupAnswer = [](QPrinter& device) {
      device.setPageOrientation(QPageLayout::Landscape);
      return false;
    };
    d.Button3Click();
    EXPECT_TRUE(d.Book->isChecked());
    EXPECT_EQ(d.PrintView->Bitmap().Width(), 400);
    setupAnswer = [](QPrinter& device) {
      device.setPageOrientation(QPageLayout::Landscape);
      return true;
    };
    d.Button3Click();
    EXPECT_TRUE(d.Album->isChecked());
    EXPECT_EQ(d.PrintView->Bitmap().Width(), 600);
    EXPECT_EQ(d.PrintView->Bitmap().Height(), 400);
    EXPECT_NE(d.PageLayer(), nullptr);
    return vcl::mrCancel;
  });
}

TEST_F(Print, FailuresAreReportedAndNothingIsPrinted) {
  struct Case {
    const char* what;
    std::function<void(Print&)> prepare;
    std::function<void(TLVXPrint&)> inside;
    QString message;
  };
  const Case cases[] = {
      {"no printer", [](Print& t) { t.printers.clear(); }, [](TLVXPrint&) {}, "Není nainstalována žádná tiskárna."},
      {"job fails", [](Print& t) { t.unwritable = true; }, [](TLVXPrint&) {},
       "Tisk na tiskárně „Malá“ se nezdařil."},
      {"empty picture", [](Print&) { MainForm->CreateNewImage(0, 0, 0); }, [](TLVXPrint&) {},
       "Na stránce není žádný obrázek k tisku."},
      {"zero size", [](Print&) {},
       [](TLVXPrint& d) {
         d.propos->setChecked(false);
         d.ImageWidth->setValue(0);
       },
       "Obrázek má na stránce nulovou velikost, není co tisknout."},
      {"too large", [](Print&) {},
       [](TLVXPrint& d) {
         d.propos->setChecked(false);
         d.ImageWidth->setValue(30000);
         d.ImageHeight->setValue(30000);
       },
       // 30000 cm at 100 dpi: Round(30000 * 100 / 2.54) = 1181102 pixels.
       "Obrázek je pro tisk příliš velký (1181102 x 1181102 bodů)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    printers = {{"Malá", 4, 6, 100}};
    unwritable = false;
    SetPicture(40, 30);
    c.prepare(*this);
    printing::Printer().SetPrinterIndex(0);  // the printer in use again, as prepared
    lvxtest::MessageCatcher messages;
    OpenPrint([&](TLVXPrint& d) {
      c.inside(d);
      d.Button1->click();
      return vcl::mrNone;
    });
    EXPECT_EQ(lastResult, vcl::mrOk);  // "Tisk" closes the window in any case
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.shown[0].title, "Lumivex");
    EXPECT_EQ(messages.LastText(), c.message);
    EXPECT_FALSE(QFile::exists(Folder().File("Malá.pdf")));
  }
}

TEST_F(Print, CopiesRangeFromOneTo2000) {
  OpenPrint([&](TLVXPrint& d) {
    d.UpDown3->setValue(0);
    EXPECT_EQ(d.UpDown3->value(), 1);
    d.UpDown3->setValue(5000);
    EXPECT_EQ(d.UpDown3->value(), 2000);
    return vcl::mrCancel;
  });
}

TEST_F(Print, MenuKeyAndToolBarOpenThePrintWindow) {
  SetPicture(40, 30);
  int opened = 0;
  modalAnswer = [&](vcl::TForm& f) {
    if (&f == LVXPrint) ++opened;
    return vcl::mrCancel;
  };
  form->Item("N70")->Click();
  EXPECT_TRUE(form->Item("N70")->ShortCutPressed());
  form->findChild<QToolButton*>("LbButton8")->click();
  EXPECT_EQ(opened, 3);
  // The flattened picture is rendered before the window opens.
  ASSERT_NE(form->FlatImage, nullptr);
  EXPECT_EQ(form->FlatImage->Width(), 40);
}

}  // namespace
