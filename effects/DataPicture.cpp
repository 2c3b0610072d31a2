#include "effects/DataPicture.h"

#include <algorithm>

#include <QFileInfo>

#include "platform/rtl/Rtl.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Picture.h"

namespace {

void LoadFile(const QString& path, g32::TBitmap32& dst) {
  if (!QFileInfo(path).isFile()) throw EDataPictureError("Datový obrázek „" + path.toStdString() + "“ chybí.");
  try {
    vcl::LoadPictureFromFile(path, dst);  // dst keeps its drawing properties
  } catch (const imagepack::EPictureError& e) {
    throw EDataPictureError(e.what());
  }
}

std::vector<TDataPictures*>& LiveScopes() {
  static std::vector<TDataPictures*> live;
  return live;
}

}  // namespace

void LoadDataPicture(const QString& dataPath, g32::TBitmap32& dst) { LoadFile(rtl::DataPath(dataPath), dst); }

void ReportDataFile(const QString& file) {
  vcl::ShowMessage("Datový soubor programu chybí nebo je poškozený: " + file);
}

bool LoadDataFileOrReport(const QString& file, g32::TBitmap32& dst) {
  try {
    LoadFile(file, dst);
    return true;
  } catch (const std::exception&) {
    ReportDataFile(file);
    return false;
  }
}

bool LoadDataPictureOrReport(const QString& dataPath, g32::TBitmap32& dst) {
  return LoadDataFileOrReport(rtl::DataPath(dataPath), dst);
}

TDataPictures::TDataPictures() { LiveScopes().push_back(this); }

TDataPictures::~TDataPictures() {
  auto& live = LiveScopes();
  live.erase(std::find(live.begin(), live.end(), this));
}

bool TDataPictures::Need(const QString& file) {
  if (file.isEmpty() || Find(file)) return true;
  g32::TBitmap32 b;
  if (!LoadDataFileOrReport(file, b)) return false;
  pictures_.emplace_back(file, std::move(b));
  return true;
}

bool TDataPictures::NeedData(const QString& dataPath) {
  return dataPath.isEmpty() || Need(rtl::DataPath(dataPath));
}

const g32::TBitmap32* TDataPictures::Find(const QString& file) {
  if (file.isEmpty()) return nullptr;
  for (const TDataPictures* s : LiveScopes())
    for (const auto& [p, b] : s->pictures_)
      if (p == file) return &b;
  return nullptr;
}

const g32::TBitmap32* TDataPictures::FindData(const QString& dataPath) {
  return dataPath.isEmpty() ? nullptr : Find(rtl::DataPath(dataPath));
}
