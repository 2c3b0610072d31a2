#include "tools/Printers.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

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

}  // namespace

void SetPrinterSystem(const TPrinterSystem& system) {
  g_system = system;
  g_printer.reset();
}

TPrinter& Printer() {
  if (!g_printer) g_printer = std::make_unique<TPrinter>();
  return *g_printer;
}

TPrinter::TPrinter() : device_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  const QStringList names = SystemPrinterNames();
  if (names.isEmpty()) {
    // No printer: an A4 sheet at a moderate resolution, so that the page
    // preview still has a page to show.
    device_->setOutputFormat(QPrinter::PdfFormat);
    device_->setResolution(300);
    device_->setPageSize(QPageSize(QPageSize::A4));
    return;
  }
  const QString def = SystemDefaultPrinter();
  SetPrinterIndex(std::max<int>(0, static_cast<int>(names.indexOf(def))));
}

TPrinter::~TPrinter() = default;

QStringList TPrinter::Printers() const { return SystemPrinterNames(); }

int TPrinter::PrinterIndex() const {
  if (name_.isEmpty()) return -1;
  return static_cast<int>(Printers().indexOf(name_));
}

void TPrinter::SetPrinterIndex(int index) {
  const QStringList names = Printers();
  if (index < 0 || index >= names.size()) return;
  name_ = names[index];
  SystemSelectPrinter(*device_, name_);
  Apply();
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
  if (PrinterIndex() < 0) throw EPrinterError("Není nainstalována žádná tiskárna.");
  Apply();
  const QString failed = "Tisk na tiskárně „" + name_ + "“ se nezdařil.";
  QPainter painter;
  if (!painter.begin(device_.get())) throw EPrinterError(failed);
  // The picture goes to the printer as it is, without lossy compression.
  painter.setRenderHint(QPainter::LosslessImageRendering);
  painter.drawImage(QPoint(x, y), picture);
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
  // A confirmed dialog may have turned the page; the number of copies stays.
  if (confirmed)
    orientation_ = device_->pageLayout().orientation() == QPageLayout::Landscape ? TPrinterOrientation::poLandscape
                                                                                 : TPrinterOrientation::poPortrait;
  Apply();
  return confirmed;
}

}  // namespace printing

bool TPrinterSetupDialog::Execute(QWidget* parent) { return printing::Printer().ExecuteSetup(parent); }
