/*
 * Wraps each picture job in a closure that draws and saves it, then runs the closures in a
 * parallel loop that carries a failure back to the caller.
 */
#include "data/Save.h"

#include <exception>
#include <stdexcept>

#include <QFileInfo>

#include "platform/imagepack/Codecs.h"

namespace datagen {

void SavePicture(const QString& path, const g32::TBitmap32& picture) {
  // Only the text after the last dot counts: "a.b.PNG" gives "png".
  const QString ext = QFileInfo(path).suffix().toLower();
  if (ext == "jpg" || ext == "jpeg")
    imagepack::SaveJpeg(path, picture, 95);
  else if (ext == "png")
    imagepack::SavePng(path, picture, false);
  else if (ext == "bmp")
    imagepack::SaveBmp(path, picture, 24);
  else if (ext == "gif")
    imagepack::SaveGif(path, picture, imagepack::TGifColors::k256);  // its own colours: a mask has <= 256
  else
    throw std::runtime_error("no writer for " + path.toStdString());
}

void RunJobs(const std::vector<std::function<void()>>& jobs) {
  std::exception_ptr failure;
  const int n = static_cast<int>(jobs.size());
#pragma omp parallel for schedule(dynamic, 1)
  for (int i = 0; i < n; ++i) {
    // An exception must not leave an OpenMP loop body, so the earliest one caught, not the lowest
    // index, is kept for later.
    try {
      jobs[i]();
    } catch (...) {
#pragma omp critical(datagen_save_failure)
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
}

void SavePictures(const QString& folder, const std::vector<PictureJob>& jobs) {
  std::vector<std::function<void()>> saves;
  // The captured references stay valid because RunJobs returns only after its loop ends.
  for (const PictureJob& job : jobs) saves.push_back([&folder, &job] { SavePicture(folder + job.name, job.make()); });
  RunJobs(saves);
}

}  // namespace datagen
