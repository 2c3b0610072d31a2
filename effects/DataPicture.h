// Pictures of the program's data folders, read for the effects, the
// decorations and their dialogs ("Masks\M12.png", the shape masks of
// "Frames/", the frames, masks, tiles, textures and cards the galleries
// show).
#pragma once

#include <stdexcept>
#include <utility>
#include <vector>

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
// the file where it lies; returns whether the picture was loaded.
bool LoadDataPictureOrReport(const QString& dataPath, g32::TBitmap32& dst);
// The same for a file of a data folder named by its full path (the file
// behind a gallery's thumbnail).
bool LoadDataFileOrReport(const QString& file, g32::TBitmap32& dst);
// The message of a data file that is missing or damaged (a picture, or a
// frame's description that cannot be read), naming the file by its full path.
void ReportDataFile(const QString& file);

// The data pictures one command reads, loaded before it changes anything
// and found by their full path while the scope lives, so that a missing or
// damaged file stops the command with a message before the document
// changes, and the steps of the command find the pictures already read.
// Scopes nest (a command's, then a step's own).
class TDataPictures {
 public:
  TDataPictures();
  ~TDataPictures();
  TDataPictures(const TDataPictures&) = delete;
  TDataPictures& operator=(const TDataPictures&) = delete;

  // Reads the file unless a live scope holds it already; an empty name
  // needs nothing. False, after a message naming the file, when it is
  // missing or cannot be read.
  bool Need(const QString& file);
  // The same for a data path ("\\Svet\\04.jpg").
  bool NeedData(const QString& dataPath);
  // The picture of a live scope, or null (also for an empty name).
  static const g32::TBitmap32* Find(const QString& file);
  static const g32::TBitmap32* FindData(const QString& dataPath);

 private:
  std::vector<std::pair<QString, g32::TBitmap32>> pictures_;
};
