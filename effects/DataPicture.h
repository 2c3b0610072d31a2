// Pictures of the program's data folders, read for the effects, the
// decorations and their dialogs ("Masks\M12.png", the shape masks of
// "Frames/", the frames, masks, tiles, textures, cards and albums the
// galleries show). Every data picture is read here, and a file that is
// missing or cannot be read gives the one message of ReportDataFile.
#pragma once

#include <deque>
#include <utility>

#include <QString>

#include "platform/g32/Bitmap32.h"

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

  // The picture of a file (its full path), read unless a live scope holds
  // it already; null, after a message naming the file, when it is missing
  // or cannot be read, or when the name is empty.
  const g32::TBitmap32* Get(const QString& file);
  // The same for a data path ("\\Svet\\04.jpg", "Masks\\M12.png").
  const g32::TBitmap32* GetData(const QString& dataPath);
  // A file a command needs if it names one: an empty name needs nothing.
  bool Need(const QString& file) { return file.isEmpty() || Get(file); }
  bool NeedData(const QString& dataPath) { return dataPath.isEmpty() || GetData(dataPath); }
  // The picture of a live scope, or null (also for an empty name).
  static const g32::TBitmap32* Find(const QString& file);
  static const g32::TBitmap32* FindData(const QString& dataPath);

 private:
  // A deque: the pictures stay where they are while more are read.
  std::deque<std::pair<QString, g32::TBitmap32>> pictures_;
};
