/*
 * Moves pictures between disk and 24-bit bitmaps, with a direct path for plain BMP and the picture
 * library for the rest. Reading a .bmp tries the direct path first and falls back to the library
 * on any failure, while writing a .bmp has no fallback. Both directions of the direct path make
 * their checks, then describe the pixels as a list of memory pieces, rows and padding in file
 * order, and hand that list to one shared transfer loop. Exceptions from the library end here as
 * false with a message.
 */
#include "bench/BmpIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <vector>

#include "platform/g32/Limits.h"
#include "platform/imagepack/Codecs.h"

namespace lvxbench {

namespace {

// The dot counts only after the last slash: "dir.v2/photo" gives an empty extension, "a/Photo.BMP"
// gives "bmp".
std::string Extension(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  const size_t slash = path.find_last_of('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string ext = path.substr(dot + 1);
  // tolower needs a value in the unsigned char range, and a plain char may be negative.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

// The top byte is widened to unsigned before its shift, since as a signed int it could reach the
// sign bit.
uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

constexpr size_t kFileHeader = 14, kInfoHeader = 40;

}  // namespace

bool ReadPicture(const std::string& path, vcl::TBitmap& picture, std::string& error) {
  // A BMP the direct reader refuses, such as one with a palette, gets a second chance below. The
  // refusal's text stays in error even if that succeeds, so go by the return value.
  if (Extension(path) == "bmp" && ReadBmp24(path, picture, error)) return true;
  try {
    g32::TBitmap32 read;
    imagepack::LoadPicture(QString::fromStdString(path), read);
    read.AssignTo(picture);
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

bool WritePicture(const std::string& path, const vcl::TBitmap& picture, std::string& error, int jpegQuality) {
  const std::string ext = Extension(path);
  if (ext == "bmp") return WriteBmp24(path, picture, error);
  const QString name = QString::fromStdString(path);
  try {
    if (ext == "jpg" || ext == "jpeg") imagepack::SaveJpeg(name, picture, jpegQuality);
    else if (ext == "png") imagepack::SavePng(name, picture);
    else if (ext == "tif" || ext == "tiff") imagepack::SaveTiff(name, picture);
    else if (ext == "gif") imagepack::SaveGif(name, picture, imagepack::TGifColors::kAuto);
    else {
      error = path + ": no writer for this extension";
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

// The rows go straight between the file and the bitmap's rows (one
// scatter-gather call per batch of rows), bottom-up in the file.
namespace {

// Closes the descriptor on every way out of the functions below; -1 means none was opened.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// Moves `total` bytes between the file at `offset` and the pieces in `io`
// (ReadRows: preadv, else pwritev), batch by batch; false on any error.
bool Transfer(int fd, std::vector<iovec>& io, off_t offset, bool read) {
  // The system's limit on pieces per call. sysconf gives -1 when it states none, and max then
  // turns that into one piece per call.
  const int maxBatch = std::max(1, static_cast<int>(sysconf(_SC_IOV_MAX)));
  size_t first = 0;
  while (first < io.size()) {
    const int count = static_cast<int>(std::min<size_t>(maxBatch, io.size() - first));
    const ssize_t done = read ? ::preadv(fd, &io[first], count, offset) : ::pwritev(fd, &io[first], count, offset);
    // Zero counts as failure too: on a read it means the file ended early, and trying again would
    // loop forever.
    if (done <= 0) return false;
    offset += done;
    // Skip the pieces that are complete, shorten a piece that is not.
    size_t left = static_cast<size_t>(done);
    while (first < io.size() && left >= io[first].iov_len) left -= io[first++].iov_len;
    // With pieces of 15, 1 and 15 bytes and 20 moved, two pieces are done and 4 bytes remain, so
    // the third now starts 4 bytes in with 11 to go. The caller's list is used up this way.
    if (left > 0) {
      io[first].iov_base = static_cast<uint8_t*>(io[first].iov_base) + left;
      io[first].iov_len -= left;
    }
  }
  return true;
}

}  // namespace

// The bitmap is resized only after the header checks, so a refused file leaves it as it was. A
// read error after that leaves it resized and perhaps partly filled.
bool ReadBmp24(const std::string& path, vcl::TBitmap& picture, std::string& error) {
  Fd f;
  f.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (f.fd < 0 || ::fstat(f.fd, &st) != 0) {
    error = path + ": cannot open";
    return false;
  }
  const uint64_t size = static_cast<uint64_t>(st.st_size);
  uint8_t head[kFileHeader + kInfoHeader];
  if (size < sizeof head || ::pread(f.fd, head, sizeof head, 0) != static_cast<ssize_t>(sizeof head) ||
      head[0] != 'B' || head[1] != 'M') {
    error = path + ": not a BMP";
    return false;
  }
  const uint8_t* info = head + kFileHeader;
  const uint32_t offset = Le32(head + 10), infoSize = Le32(info);
  const int32_t width = static_cast<int32_t>(Le32(info + 4)), rawHeight = static_cast<int32_t>(Le32(info + 8));
  const uint16_t bits = Le16(info + 14);
  const uint32_t compression = Le32(info + 16);
  // Longer info headers pass, because the fields used lie in the first 40 bytes and the pixels are
  // found through the offset field.
  if (infoSize < kInfoHeader || bits != 24 || compression != 0) {
    error = path + ": only uncompressed 24-bit BMP is supported";
    return false;
  }
  // INT32_MIN has no positive counterpart, so negating it below would overflow.
  if (width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN) {
    error = path + ": bad picture size";
    return false;
  }
  const bool topDown = rawHeight < 0;
  const int height = topDown ? -rawHeight : rawHeight;
  if (static_cast<int64_t>(width) * height > g32::kMaxBitmapPixels) {
    error = path + ": picture too large";
    return false;
  }
  // Rounds a row up to a multiple of four: width 5 needs 15 bytes and is stored as 16, leaving one
  // byte of padding.
  const uint64_t rowBytes = (static_cast<uint64_t>(width) * 3 + 3) & ~uint64_t(3);
  // The pixels may not start inside the headers, and the last row must end within the file.
  if (offset < kFileHeader + infoSize || offset + rowBytes * height > size) {
    error = path + ": file shorter than its picture";
    return false;
  }
  picture.SetSize(width, height);
  // File row i is picture row H - 1 - i (bottom-up); the padding lands in a
  // scratch row.
  const size_t pad = static_cast<size_t>(rowBytes) - static_cast<size_t>(width) * 3;
  uint8_t padding[4];
  // The row pieces point into the bitmap's own memory, so it must not be resized before Transfer
  // returns.
  std::vector<iovec> io;
  io.reserve(static_cast<size_t>(height) * 2);
  for (int i = 0; i < height; ++i) {
    io.push_back({picture.ScanLine(topDown ? i : height - 1 - i), static_cast<size_t>(width) * 3});
    if (pad) io.push_back({padding, pad});
  }
  if (!Transfer(f.fd, io, offset, true)) {
    error = path + ": read error";
    return false;
  }
  return true;
}

// The empty check comes before the open, because O_TRUNC would already have wiped an existing
// file.
bool WriteBmp24(const std::string& path, const vcl::TBitmap& picture, std::string& error) {
  if (picture.Empty()) {
    error = path + ": empty picture";
    return false;
  }
  const int width = picture.Width(), height = picture.Height();
  const size_t rowBytes = (static_cast<size_t>(width) * 3 + 3) & ~size_t(3);
  const size_t imageBytes = rowBytes * height;
  // Starts as zeros, so fields not set below stay 0, among them the compression that ReadBmp24
  // insists on.
  uint8_t h[kFileHeader + kInfoHeader] = {};
  h[0] = 'B';
  h[1] = 'M';
  // A 5 x 2 picture has 16-byte rows, so 32 image bytes and a file of 86.
  Put32(h + 2, static_cast<uint32_t>(sizeof h + imageBytes));
  Put32(h + 10, kFileHeader + kInfoHeader);
  uint8_t* info = h + kFileHeader;
  Put32(info, kInfoHeader);
  Put32(info + 4, static_cast<uint32_t>(width));
  Put32(info + 8, static_cast<uint32_t>(height));
  Put16(info + 12, 1);
  Put16(info + 14, 24);
  Put32(info + 20, static_cast<uint32_t>(imageBytes));
  Put32(info + 24, 2835);  // 72 dpi
  Put32(info + 28, 2835);
  const size_t pad = rowBytes - static_cast<size_t>(width) * 3;
  uint8_t zeros[4] = {0, 0, 0, 0};
  std::vector<iovec> io;
  io.reserve(static_cast<size_t>(height) * 2 + 1);
  io.push_back({h, sizeof h});
  // The positive height in the header promises bottom-up rows, so the last picture row goes out
  // first.
  for (int i = 0; i < height; ++i) {
    io.push_back({const_cast<uint8_t*>(picture.ScanLine(height - 1 - i)), static_cast<size_t>(width) * 3});
    if (pad) io.push_back({zeros, pad});
  }
  Fd f;
  f.fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (f.fd < 0 || !Transfer(f.fd, io, 0, false)) {
    error = path + ": cannot write";
    return false;
  }
  return true;
}

}  // namespace lvxbench
