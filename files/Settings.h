// The three settings files of the program folder: "View.lvw" (editor
// background), "CForm.lvw" (window placement) and "Dirs.lst" (recent files).
// Readers return false for a missing or malformed file and leave the
// values they were given; writers go through a temporary file and return
// false when the file could not be written.
#pragma once

#include <QString>
#include <QStringList>

#include "app/MainWindow.h"
#include "platform/rtl/Rtl.h"

namespace settings {

// "CHESS" for the checkerboard, else a colour text; at most 30 characters
// of the first line are read.
bool ReadViewFile(const QString& path, bool& chess, rtl::TColor& color);
bool WriteViewFile(const QString& path, bool chess, rtl::TColor color);
// The colour text as written (cut to 30 characters).
QByteArray ViewFileText(bool chess, rtl::TColor color);

// One 24-byte little-endian record.
bool ReadPlacementFile(const QString& path, WindowPlacementRecord& rec);
bool WritePlacementFile(const QString& path, const WindowPlacementRecord& rec);
QByteArray EncodePlacement(const WindowPlacementRecord& rec);
bool DecodePlacement(const QByteArray& bytes, WindowPlacementRecord& rec);

// Lines ended by CR LF. Reading gives at most five lines; blank lines and
// lines that cannot name a file (not UTF-8, control characters, longer
// than a path) are passed over, and a file without other lines is malformed. A first
// line "Clear" stands for no recent files (any lines after it are ignored)
// and gives the single line "Clear".
bool ReadRecentFile(const QString& path, QStringList& lines);
bool WriteRecentFile(const QString& path, const QStringList& lines);

// Writes bytes through a temporary file in the same folder.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes);

}  // namespace settings
