// Writes every data folder the program reads into the program folder given
// on the command line. Deterministic: the same build writes the same bytes.
#include "data/Generator.h"

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <exception>

#include "platform/rtl/Rtl.h"

namespace datagen {

std::vector<DataFolderWriter>& Writers() {
  static std::vector<DataFolderWriter> writers;
  return writers;
}

QString MakeFolder(const QString& programFolder, const QString& relative) {
  QString r = relative;
  r.replace('\\', '/');
  const QString path = QDir::cleanPath(programFolder + "/" + r);
  QDir().mkpath(path);
  return path + "/";
}

// The folders start-up reads.
static DataFolderRegistration startupFolders("start-up folders", [](const QString& root) {
  MakeFolder(root, "Decor");
  MakeFolder(root, "Captions");
});

}  // namespace datagen

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: lvx_datagen PROGRAM_FOLDER\n");
    return 2;
  }
  QApplication app(argc, argv);  // text and painting need the GUI classes
  const QString root = QDir::cleanPath(QString::fromLocal8Bit(argv[1])) + "/";
  rtl::SetProgramFolder(root);
  int failures = 0;
  for (const auto& w : datagen::Writers()) {
    try {
      w.write(root);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "lvx_datagen: %s: %s\n", w.name.c_str(), e.what());
      ++failures;
    }
  }
  return failures ? 1 : 0;
}
