/*
 * Tests file names by extension and runs file work with errors reported.
 */
#include "files/FileCommands.h"

#include <exception>

#include "platform/vcl/Dialogs.h"

namespace files {

QString DotExtension(const QString& fileName) {
  const qsizetype dot = fileName.lastIndexOf('.');
  const qsizetype slash = std::max(fileName.lastIndexOf('/'), fileName.lastIndexOf('\\'));
  // In "a.b/photo" the dot (1) lies before the slash (3), so there is no extension; with neither,
  // -1 > -1 is false too.
  return dot > slash ? fileName.mid(dot) : QString();
}

bool IsProjectName(const QString& fileName) {
  return DotExtension(fileName).compare(QStringLiteral(".lvx"), Qt::CaseInsensitive) == 0;
}

bool RunReported(const std::function<void()>& work) {
  try {
    // Declared inside the try, so it is destroyed before the message box appears.
    const vcl::TBusyCursor busy;
    work();
    return true;
  } catch (const std::exception& e) {
    vcl::ShowMessage(QString::fromUtf8(e.what()));
    return false;
  }
}

}  // namespace files
