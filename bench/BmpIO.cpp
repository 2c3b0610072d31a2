#include "bench/BmpIO.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/g32/Limits.h"

namespace lvxbench {

namespace {

std::string Extension(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  const size_t slash = path.find_last_of('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string ext = path.substr(dot + 1);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

constexpr size_t kFileHeader = 14, kInfoHeader = 40;

}  // namespace

bool ReadPicture(const std::string& path, vcl::TBitmap& picture, std::string& error) {
  if (Extension(path) == "bmp") return ReadBmp24(path, picture, error);
  error = path + ": only BMP pictures can be read";
  return false;
}

bool WritePicture(const std::string& path, const vcl::TBitmap& picture, std::string& error) {
  if (Extension(path) == "bmp") return WriteBmp24(path, picture, error);
  error = path + ": only BMP pictures can be written";
  return false;
}

bool ReadBmp24(const std::string& path, vcl::TBitmap& picture, std::string& error) {
  File f(std::fopen(path.c_str(), "rb"));
  if (!f) {
    error = path + ": cannot open";
    return false;
  }
  std::fseek(f.get(), 0, SEEK_END);
  const long size = std::ftell(f.get());
  std::fseek(f.get(), 0, SEEK_SET);
  if (size < static_cast<long>(kFileHeader + kInfoHeader)) {
    error = path + ": too short for a BMP";
    return false;
  }
  uint8_t head[kFileHeader + kInfoHeader];
  if (std::fread(head, 1, sizeof head, f.get()) != sizeof head || head[0] != 'B' || head[1] != 'M') {
    error = path + ": not a BMP";
    return false;
  }
  const uint8_t* info = head + kFileHeader;
  const uint32_t offset = Le32(head + 10), infoSize = Le32(info);
  const int32_t width = static_cast<int32_t>(Le32(info + 4)), rawHeight = static_cast<int32_t>(Le32(info + 8));
  const uint16_t bits = Le16(info + 14);
  const uint32_t compression = Le32(info + 16);
  if (infoSize < kInfoHeader || bits != 24 || compression != 0) {
    error = path + ": only uncompressed 24-bit BMP is supported";
    return false;
  }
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
  const uint64_t rowBytes = (static_cast<uint64_t>(width) * 3 + 3) & ~uint64_t(3);
  if (offset < kFileHeader + infoSize || offset + rowBytes * height > static_cast<uint64_t>(size)) {
    error = path + ": file shorter than its picture";
    return false;
  }
  std::vector<uint8_t> pixels(rowBytes * height);
  std::fseek(f.get(), static_cast<long>(offset), SEEK_SET);
  if (std::fread(pixels.data(), 1, pixels.size(), f.get()) != pixels.size()) {
    error = path + ": read error";
    return false;
  }
  picture.SetSize(width, height);
#pragma omp parallel for schedule(static)
  for (int y = 0; y < height; ++y) {
    const int fileRow = topDown ? y : height - 1 - y;
    std::memcpy(picture.ScanLine(y), &pixels[rowBytes * fileRow], static_cast<size_t>(width) * 3);
  }
  return true;
}

bool WriteBmp24(const std::string& path, const vcl::TBitmap& picture, std::string& error) {
  if (picture.Empty()) {
    error = path + ": empty picture";
    return false;
  }
  const int width = picture.Width(), height = picture.Height();
  const size_t rowBytes = (static_cast<size_t>(width) * 3 + 3) & ~size_t(3);
  const size_t imageBytes = rowBytes * height;
  std::vector<uint8_t> file(kFileHeader + kInfoHeader + imageBytes, 0);
  uint8_t* h = file.data();
  h[0] = 'B';
  h[1] = 'M';
  Put32(h + 2, static_cast<uint32_t>(file.size()));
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
  uint8_t* rows = h + kFileHeader + kInfoHeader;
#pragma omp parallel for schedule(static)
  for (int y = 0; y < height; ++y)
    std::memcpy(rows + rowBytes * (height - 1 - y), picture.ScanLine(y), static_cast<size_t>(width) * 3);
  File f(std::fopen(path.c_str(), "wb"));
  if (!f || std::fwrite(file.data(), 1, file.size(), f.get()) != file.size() || std::fflush(f.get()) != 0) {
    error = path + ": cannot write";
    return false;
  }
  return true;
}

}  // namespace lvxbench
