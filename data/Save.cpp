#include "data/Save.h"

#include <exception>
#include <stdexcept>

#include <map>

#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gif_lib.h>

namespace datagen {
namespace {

// GIF with the picture's own colours (at most 256).
bool SaveGif(const QString& path, const g32::TBitmap32& picture) {
  std::map<g32::TColor32, int> index;
  for (int64_t i = 0; i < picture.PixelCount(); ++i) {
    const g32::TColor32 c = picture.Bits()[i] & 0xFFFFFFu;
    if (index.emplace(c, 0).second && index.size() > 256) throw std::runtime_error("more than 256 colours for " + path.toStdString());
  }
  int bits = 1;
  while ((1 << bits) < static_cast<int>(index.size())) ++bits;
  ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
  int n = 0;
  for (auto& [c, i] : index) {
    i = n;
    map->Colors[n++] = GifColorType{g32::RedComponent(c), g32::GreenComponent(c), g32::BlueComponent(c)};
  }
  int error = 0;
  QByteArray bytes;
  GifFileType* gif = EGifOpen(&bytes, [](GifFileType* g, const GifByteType* data, int length) {
    static_cast<QByteArray*>(g->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
  }, &error);
  bool ok = gif && EGifPutScreenDesc(gif, picture.Width(), picture.Height(), bits, 0, map) == GIF_OK &&
            EGifPutImageDesc(gif, 0, 0, picture.Width(), picture.Height(), false, nullptr) == GIF_OK;
  std::vector<GifPixelType> line(picture.Width());
  for (int y = 0; ok && y < picture.Height(); ++y) {
    const g32::TColor32* row = picture.ScanLine(y);
    for (int x = 0; x < picture.Width(); ++x) line[x] = static_cast<GifPixelType>(index[row[x] & 0xFFFFFFu]);
    ok = EGifPutLine(gif, line.data(), picture.Width()) == GIF_OK;
  }
  if (gif && EGifCloseFile(gif, &error) != GIF_OK) ok = false;
  GifFreeMapObject(map);
  QFile file(path);
  return ok && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

void SavePicture(const QString& path, const g32::TBitmap32& picture) {
  const QString ext = QFileInfo(path).suffix().toLower();
  const QImage img = picture.AsQImage();
  bool ok = false;
  if (ext == "jpg" || ext == "jpeg")
    ok = img.convertToFormat(QImage::Format_RGB32).save(path, "JPEG", 95);
  else if (ext == "png")
    ok = img.convertToFormat(QImage::Format_RGB888).save(path, "PNG");
  else if (ext == "bmp")
    ok = img.convertToFormat(QImage::Format_RGB888).save(path, "BMP");
  else if (ext == "gif")
    ok = SaveGif(path, picture);
  else
    throw std::runtime_error("no writer for " + path.toStdString());
  if (!ok) throw std::runtime_error("cannot write " + path.toStdString());
}

void SavePictures(const QString& folder, const std::vector<PictureJob>& jobs) {
  std::exception_ptr failure;
  const int n = static_cast<int>(jobs.size());
#pragma omp parallel for schedule(dynamic, 1)
  for (int i = 0; i < n; ++i) {
    try {
      SavePicture(folder + jobs[i].name, jobs[i].make());
    } catch (...) {
#pragma omp critical(datagen_save_failure)
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace datagen
