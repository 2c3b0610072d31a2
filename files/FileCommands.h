// Small pieces shared by the open and save commands and the save options
// dialogs.
#pragma once

#include <functional>

#include <QString>

namespace files {

// A file name's extension as the commands compare it: its last dot and what
// follows, case kept ("" when the name has none).
QString DotExtension(const QString& fileName);

// A collage project is known by its ".lvx" extension, in any case: the
// open and the save take the same names for one.
bool IsProjectName(const QString& fileName);

// Runs a write (or a read); an error is shown in a message box with the
// writer's own words. True when it succeeded.
bool RunReported(const std::function<void()>& work);

}  // namespace files
