// The printer system as the program uses it: the installed printers by
// name, one program-wide printer in use with its orientation and number of
// copies, its printable page in device pixels, a print job of one picture
// and the printer set-up dialog.
//
// The system's printers are reached through Qt (QPrinterInfo, QPrinter,
// QPageSetupDialog). SetPrinterSystem replaces any of these services, so
// that the tests print into PDF files and answer the set-up dialog without
// a user.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>

#include <QList>
#include <QString>
#include <QStringList>

class QImage;
class QPrinter;
class QWidget;

namespace printing {

// A print job that cannot be done; the text is the message for the user.
class EPrinterError : public std::runtime_error {
 public:
  explicit EPrinterError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
  const QString& Text() const { return text_; }

 private:
  QString text_;
};

// The services of the printer system. A member left empty keeps the
// system's own service.
struct TPrinterSystem {
  // Names of the installed printers, in the system's order.
  std::function<QStringList()> PrinterNames;
  // The system's default printer (one of the names, or empty).
  std::function<QString()> DefaultPrinter;
  // Points the device at the named printer: output and paper.
  std::function<void(QPrinter& device, const QString& name)> SelectPrinter;
  // The resolution the named printer reports as its default, in dots per
  // inch; 0 when it reports none.
  std::function<int(const QString& name)> DefaultResolution;
  // The printer set-up dialog on the device; true when the user confirms.
  std::function<bool(QPrinter& device, QWidget* parent)> SetupDialog;
};

// Replaces the printer system and starts again with a new printer in use
// (the default printer). SetPrinterSystem({}) goes back to the system's own.
void SetPrinterSystem(const TPrinterSystem& system);

// The default resolution a printer description (PPD) gives in its
// "*DefaultResolution:" line ("300dpi", "600x1200dpi": the first number);
// 0 when it gives none.
int PpdDefaultResolution(const QByteArray& ppd);

// The resolution to lay pages out at when the printer reports no default:
// 300 dpi, or the supported resolution nearest to it.
int ResolutionWithoutDefault(const QList<int>& supported);

// The resolution at which a page of the given size in inches has at most
// maxPixels device pixels: dpi itself, else dpi halved as often as needed
// (never below 1).
int ResolutionForPage(int dpi, double widthInches, double heightInches, int64_t maxPixels);

enum class TPrinterOrientation { poPortrait, poLandscape };

class TPrinter {
 public:
  TPrinter();
  ~TPrinter();
  TPrinter(const TPrinter&) = delete;
  TPrinter& operator=(const TPrinter&) = delete;

  // The installed printers, asked anew at each call.
  QStringList Printers() const;
  // The printer in use as a position in Printers(); -1 when there is none.
  int PrinterIndex() const;
  // Makes the printer at that position the printer in use; a position
  // outside the list leaves the printer in use as it is.
  void SetPrinterIndex(int index);
  QString PrinterName() const { return name_; }

  TPrinterOrientation Orientation() const { return orientation_; }
  void SetOrientation(TPrinterOrientation orientation);
  int Copies() const { return copies_; }
  void SetCopies(int copies);

  // The printable area of the page for the current orientation, in device
  // pixels (0 when the printer reports no page).
  int PageWidth() const;
  int PageHeight() const;
  // Device pixels per inch.
  int Resolution() const;

  // One job of one page: the picture with its top-left corner at (x, y) of
  // the printable area, one picture pixel per device pixel. Throws
  // EPrinterError when no printer is installed or the job fails.
  void PrintPicture(int x, int y, const QImage& picture);

  // The printer set-up dialog; true when the user confirms it. The
  // orientation follows what the dialog leaves on the device.
  bool ExecuteSetup(QWidget* parent);

  QPrinter& Device() { return *device_; }

 private:
  void Apply();
  // Lays pages out at the printer's own default resolution, lowered only
  // where the page would be larger than a bitmap can hold.
  void UseOwnResolution();
  std::unique_ptr<QPrinter> device_;
  QString name_;
  TPrinterOrientation orientation_ = TPrinterOrientation::poPortrait;
  int copies_ = 1;
};

// The printer in use.
TPrinter& Printer();

}  // namespace printing

// The main window's printer set-up dialog: it works on the printer in use.
struct TPrinterSetupDialog {
  bool Execute(QWidget* parent);
};
