/*
 * Lists the plain files of a folder by mask in one fixed order and reads INI files into a
 * two-level map. ListFiles walks the folder, drops what IsRegularFile or MatchesMask refuses, and
 * sorts the rest with FileNameLess; TFileListBox::Update stores that result. TIniFile parses the
 * whole file in its constructor and lowers section and key names, so the read methods must lower
 * theirs before each lookup.
 */
#include "platform/vcl/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>

#include <sys/stat.h>

#include "platform/rtl/Rtl.h"

namespace vcl {

bool FileNameLess(const QString& a, const QString& b) {
  // "a.bmp" and "A.bmp" are equal here, so the exact compare below settles their order; without it
  // their places could depend on the order the folder gives.
  const int c = QString::compare(a, b, Qt::CaseInsensitive);
  if (c != 0) return c < 0;
  return QString::compare(a, b, Qt::CaseSensitive) < 0;
}

bool MatchesMask(const QString& name, const QString& masks) {
  for (const QString& m : masks.split(';', Qt::SkipEmptyParts)) {
    const QString mask = m.trimmed();
    // As a wildcard "*.*" would ask for a dot and miss a name such as "README", so it is taken as
    // "everything".
    if (mask == "*.*" || mask == "*") return true;
    QRegularExpression re(QRegularExpression::wildcardToRegularExpression(mask),
                          QRegularExpression::CaseInsensitiveOption);
    // The converted pattern is anchored at both ends: "*.bmp" takes "A.BMP" but not "a.bmp.txt".
    if (re.match(name).hasMatch()) return true;
  }
  return false;
}

bool IsRegularFile(const QString& path) {
  // stat follows links: a link to a plain file counts, a FIFO or device never.
  struct stat st;
  const QByteArray native = QFile::encodeName(path);
  return ::stat(native.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

QStringList ListFiles(const QString& folder, const QString& masks, bool* ok) {
  QDir dir(folder);
  if (!dir.exists()) {
    if (ok) *ok = false;
    return {};
  }
  if (ok) *ok = true;
  QStringList names;
  const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  for (const QFileInfo& fi : entries) {
    if (!fi.isFile()) continue;
    // Only plain files: no FIFOs, devices or sockets.
    if (!IsRegularFile(fi.absoluteFilePath())) continue;
    if (MatchesMask(fi.fileName(), masks)) names << fi.fileName();
  }
  std::sort(names.begin(), names.end(), FileNameLess);
  return names;
}

bool TFileListBox::Update() {
  bool ok = false;
  Items = ListFiles(Directory, Mask, &ok);
  return ok;
}

TIniFile::TIniFile(const QString& path) {
  QFile f(path);
  // The file type is tested before opening, because opening a FIFO could block until something
  // writes to it.
  if (!IsRegularFile(path) || !f.open(QIODevice::ReadOnly | QIODevice::Text)) return;
  loaded_ = true;
  QTextStream in(&f);
  QString section;
  while (!in.atEnd()) {
    QString line = in.readLine().trimmed();
    if (line.isEmpty() || line.startsWith(';')) continue;
    if (line.startsWith('[')) {
      // "[Frame] x" gives "frame"; with no closing bracket the rest of the line is the name.
      const int end = line.indexOf(']');
      section = (end > 0 ? line.mid(1, end - 1) : line.mid(1)).trimmed().toLower();
      continue;
    }
    const int eq = line.indexOf('=');
    // Skips lines with no '=' or nothing before it. The first '=' splits, so "a=b=c" stores "b=c"
    // under "a"; a repeated key keeps its last value.
    if (eq <= 0) continue;
    data_[section][line.left(eq).trimmed().toLower()] = line.mid(eq + 1).trimmed();
  }
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
  auto s = data_.find(section.toLower());
  if (s == data_.end()) return def;
  auto k = s->second.find(key.toLower());
  return k == s->second.end() ? def : k->second;
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int def) const {
  const QString v = ReadString(section, key, QString());
  int32_t out;
  if (v.isEmpty() || !rtl::TryStrToInt(v.toStdString(), out)) return def;
  return out;
}

}  // namespace vcl
