/*
 * Keeps one program-wide printer, built on first use, and asks the printer system's services
 * through g_system, where a filled member takes the place of the Qt or print server call. Choosing
 * a printer points the device at it, lays the page out at a bounded resolution and then puts
 * orientation and copies back, which TPrinter holds itself. A picture is painted straight onto
 * that device; the set-up dialog works on the same device, and the orientation is read back from
 * it.
 */
#include "tools/Printers.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <QFile>
#include <QRegularExpression>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>

#include "platform/g32/Limits.h"
#include "platform/vcl/Dialogs.h"

namespace printing {

namespace {

TPrinterSystem g_system;
std::unique_ptr<TPrinter> g_printer;

QStringList SystemPrinterNames() {
  if (g_system.PrinterNames) return g_system.PrinterNames();
  return QPrinterInfo::availablePrinterNames();
}

QString SystemDefaultPrinter() {
  if (g_system.DefaultPrinter) return g_system.DefaultPrinter();
  return QPrinterInfo::defaultPrinterName();
}

void SystemSelectPrinter(QPrinter& device, const QString& name) {
  if (g_system.SelectPrinter) return g_system.SelectPrinter(device, name);
  device.setOutputFormat(QPrinter::NativeFormat);
  device.setPrinterName(name);
}

// The print server's description of the printer (the library the print
// support of Qt uses, opened where it is installed): its default
// resolution, 0 when there is no server or no description.
int PrintServerDefaultResolution(const QString& name) {
  using GetPpd = const char* (*)(const char*);
  // Looked up at run time, so the program also starts where the library is absent. Both statics
  // are filled once, at the first call that reaches them, so a failed lookup stays failed for the
  // rest of the run.
  static void* const library = dlopen("libcups.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (!library) return 0;
  static const auto getPpd = reinterpret_cast<GetPpd>(dlsym(library, "cupsGetPPD"));
  if (!getPpd) return 0;
  const char* path = getPpd(name.toUtf8().constData());
  if (!path) return 0;
  // A copy made for this call: read it and take it away.
  QFile file(QString::fromLocal8Bit(path));
  int dpi = 0;
  // A description of 16 MiB or more is not read and counts as giving no default; the copy is
  // removed all the same.
  if (file.size() < (int64_t(16) << 20) && file.open(QIODevice::ReadOnly)) dpi = PpdDefaultResolution(file.readAll());
  file.remove();
  return dpi;
}

int SystemDefaultResolution(const QString& name) {
  if (g_system.DefaultResolution) return g_system.DefaultResolution(name);
  // The supported resolutions are asked only when the print server gives nothing. A replaced
  // service is final, even when it answers 0; UseOwnResolution deals with that.
  if (const int dpi = PrintServerDefaultResolution(name); dpi > 0) return dpi;
  return ResolutionWithoutDefault(QPrinterInfo::printerInfo(name).supportedResolutions());
}

}  // namespace

int PpdDefaultResolution(const QByteArray& ppd) {
  // MultilineOption lets ^ match at every line start, so the entry is found anywhere in the text,
  // and the first match counts.
  static const QRegularExpression line(R"(^\*DefaultResolution:\s*(\d+)(?:x\d+)?dpi\b)",
                                       QRegularExpression::MultilineOption);
  const QRegularExpressionMatch m = line.match(QString::fromLatin1(ppd));
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

int ResolutionWithoutDefault(const QList<int>& supported) {
  constexpr int kUsual = 300;
  // With 150, 600 and 200 supported, best becomes 150, stays (600 is 300 away, 150 only 150) and
  // ends as 200. On a tie the earlier entry stays, and entries of 0 or less are skipped.
  int best = 0;
  for (const int dpi : supported)
    if (dpi > 0 && (best == 0 || std::abs(dpi - kUsual) < std::abs(best - kUsual))) best = dpi;
  return best > 0 ? best : kUsual;
}

int ResolutionForPage(int dpi, double widthInches, double heightInches, int64_t maxPixels) {
  // Multiplied as double, so a large page cannot overflow an int. A page of 10 x 10 inches at 600
  // dpi has 36,000,000 pixels; with a limit of 10,000,000 one halving gives 300 dpi and 9,000,000
  // pixels, and the loop stops.
  auto pixels = [&](int r) { return std::ceil(widthInches * r) * std::ceil(heightInches * r); };
  while (dpi > 1 && pixels(dpi) > static_cast<double>(maxPixels)) dpi /= 2;
  // A dpi of 0 or less skips the loop and comes back as 1.
  return std::max(dpi, 1);
}

void SetPrinterSystem(const TPrinterSystem& system) {
  g_system = system;
  // The old printer was set up with the former services, so the next Printer() call must build a
  // new one. References obtained from Printer() before this are no longer valid.
  g_printer.reset();
}

TPrinter& Printer() {
  if (!g_printer) g_printer = std::make_unique<TPrinter>();
  return *g_printer;
}

TPrinter::TPrinter() : device_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  // The resolution is set for each printer from what it reports.
  const QStringList names = SystemPrinterNames();
  if (names.isEmpty()) {
    // No printer: an A4 sheet at a moderate resolution, so that the page
    // preview still has a page to show.
    device_->setOutputFormat(QPrinter::PdfFormat);
    device_->setResolution(300);
    device_->setPageSize(QPageSize(QPageSize::A4));
    // name_ stays empty on this path, so PrinterIndex gives -1 and PrintPicture refuses the job.
    return;
  }
  const QString def = SystemDefaultPrinter();
  // indexOf gives -1 when the default is not among the names; the first printer is used then.
  SetPrinterIndex(std::max<int>(0, static_cast<int>(names.indexOf(def))));
}

TPrinter::~TPrinter() = default;

QStringList TPrinter::Printers() const { return SystemPrinterNames(); }

int TPrinter::PrinterIndex() const {
  if (name_.isEmpty()) return -1;
  // A printer that has left the list since it was chosen also gives -1.
  return static_cast<int>(Printers().indexOf(name_));
}

void TPrinter::SetPrinterIndex(int index) {
  const QStringList names = Printers();
  if (index < 0 || index >= names.size()) return;
  // The order matters: the resolution is asked for by name_ and measured on the page of the
  // device, so both must already stand for the new printer. Apply then carries the kept
  // orientation and copies over to it.
  name_ = names[index];
  SystemSelectPrinter(*device_, name_);
  UseOwnResolution();
  Apply();
}

void TPrinter::UseOwnResolution() {
  int dpi = SystemDefaultResolution(name_);
  // Reached when a replaced service reports no default; the empty list gives 300.
  if (dpi <= 0) dpi = ResolutionWithoutDefault({});
  // The full sheet is measured, margins included, not just the printable area.
  const QSizeF page = device_->pageLayout().fullRect(QPageLayout::Inch).size();
  device_->setResolution(ResolutionForPage(dpi, page.width(), page.height(), g32::kMaxBitmapPixels));
}

void TPrinter::Apply() {
  device_->setPageOrientation(orientation_ == TPrinterOrientation::poLandscape ? QPageLayout::Landscape
                                                                                : QPageLayout::Portrait);
  device_->setCopyCount(copies_);
}

void TPrinter::SetOrientation(TPrinterOrientation orientation) {
  orientation_ = orientation;
  Apply();
}

void TPrinter::SetCopies(int copies) {
  copies_ = std::max(1, copies);
  Apply();
}

int TPrinter::PageWidth() const { return std::max(0, device_->width()); }
int TPrinter::PageHeight() const { return std::max(0, device_->height()); }
int TPrinter::Resolution() const { return device_->resolution(); }

void TPrinter::PrintPicture(int x, int y, const QImage& picture) {
  // Tested before the device is touched, since without a printer the device is set up for PDF
  // output.
  if (PrinterIndex() < 0) throw EPrinterError("Není nainstalována žádná tiskárna.");
  Apply();
  const QString failed = "Tisk na tiskárně „" + name_ + "“ se nezdařil.";
  QPainter painter;
  if (!painter.begin(device_.get())) throw EPrinterError(failed);
  // The picture goes to the printer as it is, without lossy compression.
  painter.setRenderHint(QPainter::LosslessImageRendering);
  painter.drawImage(QPoint(x, y), picture);
  // A job can still fail while it is being finished, so both the result of end and the state of
  // the device are looked at.
  const bool ended = painter.end();
  if (!ended || device_->printerState() == QPrinter::Error || device_->printerState() == QPrinter::Aborted)
    throw EPrinterError(failed);
}

bool TPrinter::ExecuteSetup(QWidget* parent) {
  const vcl::TSystemDialogScope scope;
  bool confirmed;
  if (g_system.SetupDialog) {
    confirmed = g_system.SetupDialog(*device_, parent);
  } else {
    QPageSetupDialog dialog(device_.get(), parent);
    confirmed = dialog.exec() == QDialog::Accepted;
  }
  // A confirmed dialog may have turned the page or chosen other paper; the
  // number of copies stays.
  if (confirmed) {
    orientation_ = device_->pageLayout().orientation() == QPageLayout::Landscape ? TPrinterOrientation::poLandscape
                                                                                 : TPrinterOrientation::poPortrait;
    // Other paper changes the page's pixel count, so the resolution is worked out again.
    if (!name_.isEmpty()) UseOwnResolution();
  }
  // Also runs after a cancelled dialog, so the device again carries the orientation and copies
  // kept here.
  Apply();
  return confirmed;
}

}  // namespace printing

bool TPrinterSetupDialog::Execute(QWidget* parent) { return printing::Printer().ExecuteSetup(parent); }
