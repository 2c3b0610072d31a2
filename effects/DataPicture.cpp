/*
 * Keeps decoded pictures in scopes that register themselves in one shared list while they live. A
 * lookup by full path searches the live scopes, and only a miss reads the file, into the asking
 * scope. Missing and undecodable files both end as an empty bitmap, which gives one message and
 * null.
 */
#include "effects/DataPicture.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "platform/rtl/Rtl.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Files.h"
#include "platform/vcl/Picture.h"

namespace {

std::vector<TDataPictures*>& LiveScopes() {
  static std::vector<TDataPictures*> live;
  return live;
}

}  // namespace

void ReportDataFile(const QString& file) {
  vcl::ShowMessage("Datový soubor programu chybí nebo je poškozený: " + file);
}

TDataPictures::TDataPictures() { LiveScopes().push_back(this); }

TDataPictures::~TDataPictures() {
  auto& live = LiveScopes();
  // Searches for itself rather than popping the last entry, so scopes may end in any order.
  live.erase(std::find(live.begin(), live.end(), this));
}

const g32::TBitmap32* TDataPictures::Get(const QString& file) {
  if (file.isEmpty()) return nullptr;
  if (const g32::TBitmap32* held = Find(file)) return held;
  g32::TBitmap32 b;
  try {
    if (vcl::IsRegularFile(file)) vcl::LoadPictureFromFile(file, b);
  } catch (const std::exception&) {
    // Drops anything a failed load left behind, so the emptiness test below catches it.
    b.Delete();
  }
  if (b.Empty()) {
    ReportDataFile(file);
    return nullptr;
  }
  pictures_.emplace_back(file, std::move(b));
  return &pictures_.back().second;
}

const g32::TBitmap32* TDataPictures::GetData(const QString& dataPath) {
  return dataPath.isEmpty() ? nullptr : Get(rtl::DataPath(dataPath));
}

const g32::TBitmap32* TDataPictures::Find(const QString& file) {
  if (file.isEmpty()) return nullptr;
  // Oldest scope first; the pointer returned dies with the scope holding the picture, not the one
  // asking.
  for (const TDataPictures* s : LiveScopes())
    for (const auto& [p, b] : s->pictures_)
      if (p == file) return &b;
  return nullptr;
}

const g32::TBitmap32* TDataPictures::FindData(const QString& dataPath) {
  return dataPath.isEmpty() ? nullptr : Find(rtl::DataPath(dataPath));
}
