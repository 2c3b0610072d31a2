// Pictures of the program's data folders, read for the effects and their
// dialogs ("Masks\M12.png", the shape masks of "Frames/").
#pragma once

#include <stdexcept>

#include <QString>

#include "platform/g32/Bitmap32.h"

// A data picture that is missing or cannot be read.
class EDataPictureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Loads the picture at a data path of the program folder (written as the
// program writes it, "Masks\\M12.png"). Throws EDataPictureError; dst is
// replaced only on success.
void LoadDataPicture(const QString& dataPath, g32::TBitmap32& dst);
// The same, but a failure is reported to the user in a message box naming
// the file; returns whether the picture was loaded.
bool LoadDataPictureOrReport(const QString& dataPath, g32::TBitmap32& dst);
