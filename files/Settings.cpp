/*
 * Keeps three small settings files: the view background, the window placement and the recent
 * paths. Each reader takes a limited number of bytes, checks them and fills the caller's variables
 * only on success, so a false result leaves them unchanged. All writers build the whole content
 * first and hand it to WriteFileAtomically.
 */
#include "files/Settings.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <cstring>

#include "platform/vcl/Files.h"

namespace settings {

namespace {
// True means only that the file was opened: one longer than the limit is cut there, and a failed
// read gives empty bytes. Callers must judge the content themselves.
bool ReadAll(const QString& path, QByteArray& out, qint64 limit) {
  if (!vcl::IsRegularFile(path)) return false;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  out = f.read(limit);
  return true;
}

// Lowest byte first on any machine; -2 becomes FE FF FF FF. The array must already reach offset +
// 4.
void PutInt(QByteArray& b, int offset, int32_t v) {
  const uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) b[offset + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

// The longest path the file system takes, in bytes, its end mark not
// counted.
constexpr qsizetype kMaxPathBytes = 4095;

// A line of "Dirs.lst" that can name a file: not blank, without control
// characters, and not longer than a path can be.
bool CanBePath(const QString& line) {
  if (line.trimmed().isEmpty()) return false;
  for (const QChar c : line)
    if (c.category() == QChar::Other_Control) return false;
  // Measured in UTF-8 bytes, not characters: 2100 letters of two bytes each make 4200 and are
  // refused.
  return line.toUtf8().size() <= kMaxPathBytes;
}

int32_t GetInt(const QByteArray& b, int offset) {
  uint32_t u = 0;
  // Without the cast to uint8_t, a byte of 0x80 or more could be sign-extended and overwrite the
  // higher bytes.
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(static_cast<uint8_t>(b[offset + i])) << (8 * i);
  return static_cast<int32_t>(u);
}
}  // namespace

// QSaveFile writes to a temporary file, and only commit puts it in the target's place, so a
// failure before that keeps the old file.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes) {
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  if (f.write(bytes) != bytes.size()) {
    f.cancelWriting();
    return false;
  }
  return f.commit();
}

bool ReadViewFile(const QString& path, bool& chess, rtl::TColor& color) {
  QByteArray bytes;
  if (!ReadAll(path, bytes, 4096)) return false;
  int end = 0;
  while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') ++end;
  // The same 30-byte cut as in ViewFileText. Only the first line counts.
  const QByteArray line = bytes.left(std::min(end, 30));
  if (line == "CHESS") {
    // The colour is left alone here, so the caller keeps the one it had.
    chess = true;
    return true;
  }
  rtl::TColor c;
  if (!rtl::TryStringToColor(line.toStdString(), c)) return false;
  chess = false;
  color = c;
  return true;
}

QByteArray ViewFileText(bool chess, rtl::TColor color) {
  if (chess) return "CHESS";
  return QByteArray::fromStdString(rtl::ColorToString(color)).left(30);
}

bool WriteViewFile(const QString& path, bool chess, rtl::TColor color) {
  return WriteFileAtomically(path, ViewFileText(chess, color));
}

QByteArray EncodePlacement(const WindowPlacementRecord& rec) {
  // One state byte, three padding bytes and five 4-byte integers make 24.
  QByteArray b(24, '\0');
  b[0] = static_cast<char>(rec.WindowState);
  for (int i = 0; i < 3; ++i) b[1 + i] = static_cast<char>(rec.Padding[i]);
  PutInt(b, 4, rec.Left);
  PutInt(b, 8, rec.Top);
  PutInt(b, 12, rec.Width);
  PutInt(b, 16, rec.Height);
  PutInt(b, 20, rec.SidePanelSide);
  return b;
}

bool DecodePlacement(const QByteArray& b, WindowPlacementRecord& rec) {
  if (b.size() < 24) return false;
  const uint8_t state = static_cast<uint8_t>(b[0]);
  // Refused before `rec` is written; the other fields are taken without a range check.
  if (state > 2) return false;
  WindowPlacementRecord r;
  r.WindowState = state;
  for (int i = 0; i < 3; ++i) r.Padding[i] = static_cast<uint8_t>(b[1 + i]);
  r.Left = GetInt(b, 4);
  r.Top = GetInt(b, 8);
  r.Width = GetInt(b, 12);
  r.Height = GetInt(b, 16);
  r.SidePanelSide = GetInt(b, 20);
  rec = r;
  return true;
}

bool ReadPlacementFile(const QString& path, WindowPlacementRecord& rec) {
  QByteArray bytes;
  if (!ReadAll(path, bytes, 24)) return false;
  return DecodePlacement(bytes, rec);
}

bool WritePlacementFile(const QString& path, const WindowPlacementRecord& rec) {
  return WriteFileAtomically(path, EncodePlacement(rec));
}

bool ReadRecentFile(const QString& path, QStringList& lines) {
  QByteArray bytes;
  if (!ReadAll(path, bytes, 1 << 20)) return false;
  QStringList out;
  // Lines end in CR LF, LF or CR; a last line without an end counts. Blank
  // lines, lines that are not UTF-8 text (a name in another encoding, stray
  // bytes) and lines that cannot be a path are passed over.
  auto take = [&](const QByteArray& raw) {
    // A new decoder for each line keeps one bad line from spoiling the next, and Stateless makes a
    // character cut off at the line's end an error.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString line = utf8(raw);
    if (!utf8.hasError() && CanBePath(line)) out << line;
  };
  qsizetype start = 0;
  // Runs one step past the last byte to take a line without an end, as "b" in "a\r\nb". It stops
  // at five accepted lines; rejected ones don't count.
  for (qsizetype i = 0; i <= bytes.size() && out.size() < 5; ++i) {
    if (i == bytes.size()) {
      if (i > start) take(bytes.mid(start));
      break;
    }
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      take(bytes.mid(start, i - start));
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  if (out.isEmpty()) return false;
  // "Clear" in first place stands for the whole list, and paths after it are dropped.
  if (out.front() == "Clear") out = QStringList{"Clear"};
  lines = out;
  return true;
}

// An empty list makes an empty file, for which ReadRecentFile returns false.
bool WriteRecentFile(const QString& path, const QStringList& lines) {
  QByteArray bytes;
  for (const QString& l : lines) bytes += l.toUtf8() + "\r\n";
  return WriteFileAtomically(path, bytes);
}

}  // namespace settings
