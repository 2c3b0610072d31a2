// lvx_datagen PROGRAM_FOLDER: writes every data folder the program reads
// into the program folder. Deterministic: the same build writes the same bytes.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>

#include <cstdio>

#include "data/Generator.h"
#include "platform/rtl/Rtl.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: lvx_datagen PROGRAM_FOLDER\n");
    return 2;
  }
  QApplication app(argc, argv);  // text and painting need the GUI classes
  const QString root = QDir::cleanPath(QString::fromLocal8Bit(argv[1])) + "/";
  rtl::SetProgramFolder(root);
  QElapsedTimer clock;
  clock.start();
  const int failures = datagen::WriteAll(root);
  std::printf("lvx_datagen: %zu writers, %d failed, %.2f s\n", datagen::Writers().size(), failures,
              clock.elapsed() / 1000.0);
  return failures ? 1 : 0;
}
