/*
 * Decides by the file name's extension alone whether a picture may be read, and hands accepted
 * files to the image pack. The check, the list of extensions and the loader share one table, so
 * they cannot disagree.
 */
#include "platform/vcl/Picture.h"

#include <QFileInfo>

namespace vcl {

namespace {

struct TRegistered {
  const char* extension;
  imagepack::TPictureFormat format;
};

// The registry's readers, by extension.
constexpr TRegistered kRegistry[] = {
    {"bmp", imagepack::TPictureFormat::Bmp}, {"jpg", imagepack::TPictureFormat::Jpeg},
    {"jpeg", imagepack::TPictureFormat::Jpeg}, {"png", imagepack::TPictureFormat::Png},
    {"gif", imagepack::TPictureFormat::Gif}, {"ico", imagepack::TPictureFormat::Ico},
    {"emf", imagepack::TPictureFormat::Emf}, {"wmf", imagepack::TPictureFormat::Wmf},
};

const TRegistered* Find(const QString& fileName) {
  // Only the part after the last dot counts: "a.b.PNG" gives "png". A name without a dot gives an
  // empty text, which matches no entry.
  const QString ext = QFileInfo(fileName).suffix().toLower();
  for (const TRegistered& r : kRegistry)
    if (ext == QLatin1String(r.extension)) return &r;
  return nullptr;
}

}  // namespace

QStringList RegisteredPictureExtensions() {
  QStringList list;
  for (const TRegistered& r : kRegistry) list << QStringLiteral(".") + QLatin1String(r.extension);
  return list;
}

bool IsRegisteredPictureFile(const QString& fileName) { return Find(fileName) != nullptr; }

void LoadPictureFromFile(const QString& fileName, g32::TBitmap32& dst) {
  if (!Find(fileName)) {
    const QString ext = QFileInfo(fileName).suffix();
    // Thrown before dst is touched. The extension is quoted as the user wrote it, so "x.TIF" shows
    // .TIF; without one the sentence just ends with a dot.
    throw imagepack::EPictureError(imagepack::CannotOpenMessage(
        fileName, "Nepodporovaný formát obrázku" + (ext.isEmpty() ? std::string(".") : " („." + ext.toStdString() + "“).")));
  }
  // The registry's formats are all readers of the image pack, chosen by the
  // same extension.
  imagepack::LoadPicture(fileName, dst);
}

void TPicture::LoadFromFile(const QString& fileName) { LoadPictureFromFile(fileName, bitmap_); }

}  // namespace vcl
