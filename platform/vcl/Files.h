// Folder listing, the one name order of every lister, picker and browser,
// and the small INI reader of the frame descriptions.
#pragma once

#include <map>

#include <QString>
#include <QStringList>

namespace vcl {

// Case-insensitive name order (ties broken by the exact name).
bool FileNameLess(const QString& a, const QString& b);
// Regular files of folder whose names match one of the masks
// ("*.bmp;*.jpg"), compared without regard to case, in name order.
// Names only; an unreadable or missing folder gives an empty list and
// ok = false.
QStringList ListFiles(const QString& folder, const QString& masks, bool* ok = nullptr);
bool MatchesMask(const QString& name, const QString& masks);
bool IsRegularFile(const QString& path);

// The hidden file list box: a folder, a mask and the names found.
class TFileListBox {
 public:
  QString Directory;
  QString Mask = "*.*";
  QStringList Items;
  // Reads the folder; false when it does not exist.
  bool Update();
  bool SetDirectory(const QString& dir) {
    Directory = dir;
    return Update();
  }
};

// Reads an INI file: sections and keys compare without regard to case.
class TIniFile {
 public:
  explicit TIniFile(const QString& path);
  QString ReadString(const QString& section, const QString& key, const QString& def) const;
  int ReadInteger(const QString& section, const QString& key, int def) const;
  bool Loaded() const { return loaded_; }

 private:
  std::map<QString, std::map<QString, QString>> data_;
  bool loaded_ = false;
};

}  // namespace vcl
