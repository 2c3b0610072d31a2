// Reading and writing pictures for the bench programs. Everything goes
// through ReadPicture and WritePicture, which choose the format by the
// file's extension (case-insensitive): uncompressed 24-bit BMP is read and
// written here straight between the file and the rows; every other picture
// (other BMPs, JPEG, PNG, TIFF, GIF, icons, metafiles) goes through the
// program's own readers and writers.
#pragma once

#include <string>

#include "platform/vcl/Bitmap24.h"

namespace lvxbench {

// False with a message in `error` when the file cannot be read or is not a
// picture this knows.
bool ReadPicture(const std::string& path, vcl::TBitmap& picture, std::string& error);
// JPEG at the given quality; GIF with the picture's own colours when it has
// at most 256, else the best 256 for it; PNG and TIFF (LZW) at 24 bits.
bool WritePicture(const std::string& path, const vcl::TBitmap& picture, std::string& error, int jpegQuality = 100);

// Uncompressed 24-bit BMP: rows bottom-up (top-down when the height is
// negative), each padded to four bytes.
bool ReadBmp24(const std::string& path, vcl::TBitmap& picture, std::string& error);
bool WriteBmp24(const std::string& path, const vcl::TBitmap& picture, std::string& error);

}  // namespace lvxbench
