// The program body: creates every window, main window first, and runs the
// message loop until the main window closes.
#include <QApplication>

#include <omp.h>

#include "app/Forms.h"
#include "app/MainWindow.h"
#include "platform/rtl/Rtl.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"

int main(int argc, char** argv) {
  // Worker threads of the pixel loops give their cores back when idle, so a
  // repaint stays quick while other programs keep the machine busy.
  omp_set_dynamic(1);
  QApplication app(argc, argv);
  QApplication::setApplicationName("Lumivex");
  vcl::InstallQtTranslation();  // Qt's own dialogs and buttons in Czech
  rtl::SetProgramFolder(QCoreApplication::applicationDirPath());

  CreateApplicationForms();
  TMainForm* main = MainForm;
  for (int i = 1; i < argc; ++i) main->CommandLine << QString::fromLocal8Bit(argv[i]);

  // The main window's activate handler runs at start and whenever the focus
  // comes back to it from another window of the program (see vcl::TForm).
  vcl::SetMainActivateHandler([] {
    if (MainForm) MainForm->Guard([] { MainForm->FormActivate(); });
  });

  const uint8_t state = main->Placement.WindowState;
  if (state == 2) main->showMaximized();
  else if (state == 1) main->showMinimized();
  else main->show();
  main->Guard([main] { main->FormActivate(); });

  const int rc = app.exec();
  DestroyApplicationForms();
  return rc;
}
