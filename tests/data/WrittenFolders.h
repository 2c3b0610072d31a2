// Data folders written by the generator's own writers into a throw-away
// program folder, once for a whole test suite.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <initializer_list>
#include <memory>

#include "data/Generator.h"

namespace lvxtest {

// Runs the named writers into the program folder root (ending in '/').
inline void WriteDataFolders(const QString& root, std::initializer_list<const char*> writers) {
  for (const char* name : writers) {
    const auto& all = datagen::Writers();
    auto it = std::find_if(all.begin(), all.end(), [&](const datagen::DataFolderWriter& w) { return w.name == name; });
    EXPECT_NE(it, all.end()) << "no writer " << name;
    if (it != all.end()) it->write(root);
  }
}

class WrittenFolders {
 public:
  explicit WrittenFolders(std::initializer_list<const char*> writers) : dir_(std::make_unique<QTemporaryDir>()) {
    WriteDataFolders(Root(), writers);
  }
  QString Root() const { return QDir::cleanPath(dir_->path()) + "/"; }

 private:
  std::unique_ptr<QTemporaryDir> dir_;
};

}  // namespace lvxtest
