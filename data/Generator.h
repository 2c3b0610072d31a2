// The data generator: every folder the program reads is written by one of
// the registered folder writers. A writer registers itself from its own
// file with a static DataFolderRegistration.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QString>

namespace datagen {

struct DataFolderWriter {
  std::string name;  // for the log
  // Writes into the program folder (ending in '/').
  std::function<void(const QString& programFolder)> write;
};

std::vector<DataFolderWriter>& Writers();

struct DataFolderRegistration {
  DataFolderRegistration(std::string name, std::function<void(const QString&)> write) {
    Writers().push_back({std::move(name), std::move(write)});
  }
};

// Creates a folder (and its parents) inside the program folder; the path
// is written as the program writes it.
QString MakeFolder(const QString& programFolder, const QString& relative);

// Runs every registered writer into the program folder (ending in '/');
// a failing writer is reported on stderr and the others still run.
// Returns the number of writers that failed.
int WriteAll(const QString& programFolder);

}  // namespace datagen
