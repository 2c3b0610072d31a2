// Reading and writing pictures for the bench programs. Everything goes
// through ReadPicture and WritePicture, which choose the format by the
// file's extension; for now they know uncompressed 24-bit BMP only, read
// and written here, and can later hand other extensions to the program's
// picture registry without touching their callers.
#pragma once

#include <string>

#include "platform/vcl/Bitmap24.h"

namespace lvxbench {

// False with a message in `error` when the file cannot be read or is not a
// picture this knows.
bool ReadPicture(const std::string& path, vcl::TBitmap& picture, std::string& error);
bool WritePicture(const std::string& path, const vcl::TBitmap& picture, std::string& error);

// Uncompressed 24-bit BMP: rows bottom-up (top-down when the height is
// negative), each padded to four bytes.
bool ReadBmp24(const std::string& path, vcl::TBitmap& picture, std::string& error);
bool WriteBmp24(const std::string& path, const vcl::TBitmap& picture, std::string& error);

}  // namespace lvxbench
