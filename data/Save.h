// The one way the data generator writes a picture: the format follows the
// file name's extension (.jpg/.jpeg, .png, .bmp, .gif, case-insensitive).
#pragma once

#include <functional>
#include <vector>

#include <QString>

#include "platform/g32/Bitmap32.h"

namespace datagen {

// JPEG at quality 95; PNG as 24-bit RGB; BMP as 24-bit; GIF with the
// picture's own colours (a grey mask has at most 256). The folder must
// exist. Throws std::runtime_error when the file cannot be written.
void SavePicture(const QString& path, const g32::TBitmap32& picture);

// Runs the jobs several at a time; each must depend on nothing but itself.
// The first failure is thrown once all jobs have ended.
void RunJobs(const std::vector<std::function<void()>>& jobs);

// One picture of a folder: its file name and the function that draws it.
struct PictureJob {
  QString name;
  std::function<g32::TBitmap32()> make;
};
// Draws and saves the pictures into the folder (ending in '/'), several at
// a time; each job must depend on nothing but itself. The first failure is
// thrown once all jobs have ended.
void SavePictures(const QString& folder, const std::vector<PictureJob>& jobs);

}  // namespace datagen
