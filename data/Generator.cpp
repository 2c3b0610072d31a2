// The registry of the folder writers and the run over all of them.
#include "data/Generator.h"

#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <exception>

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

int WriteAll(const QString& programFolder) {
  int failures = 0;
  std::vector<const DataFolderWriter*> order;
  for (const auto& w : Writers()) order.push_back(&w);
  std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->phase < b->phase; });
  for (const DataFolderWriter* pw : order) {
    const DataFolderWriter& w = *pw;
    try {
      QElapsedTimer t;
      t.start();
      w.write(programFolder);
      if (qEnvironmentVariableIsSet("LVX_DATAGEN_TIMES"))
        std::fprintf(stderr, "%s: %lld ms\n", w.name.c_str(), static_cast<long long>(t.elapsed()));
    } catch (const std::exception& e) {
      std::fprintf(stderr, "lvx_datagen: %s: %s\n", w.name.c_str(), e.what());
      ++failures;
    }
  }
  return failures;
}

// The folder start-up reads (the layouts of "Captions" have their own writer).
static DataFolderRegistration startupFolders("start-up folders", [](const QString& root) {
  MakeFolder(root, "Decor");
});

// The effects catalogue writes its nine previews here each time it opens.
static DataFolderRegistration catalogueFolder("catalogue folder", [](const QString& root) {
  MakeFolder(root, "Browser");
});

}  // namespace datagen
