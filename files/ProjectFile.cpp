/*
 * Turns a document's pictures and layer records into one block of bytes and back. EncodeProject
 * works forwards, noting the size of each blob it appends, and closes with the size list and its
 * length. ParseProject works backwards: the last four bytes lead to the list, and the list's sizes
 * lead to the blobs. Layers and blobs are matched by order alone, so both directions must agree on
 * which layers have a picture. A damaged file ends in an exception before the caller's project is
 * touched.
 */
#include "files/ProjectFile.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/g32/Limits.h"

namespace project {

using imagepack::EPictureError;
using imagepack::TByteSpan;
using imagepack::TBytes;

namespace {

// Each byte is widened before its shift, since a plain int would overflow on a top byte of 128 or
// more. The caller must have checked that four bytes are there.
uint32_t Get32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
// The bits are copied as they stand, so a file can yield a NaN or an infinity; ParseProject
// refuses those in bitmap records.
float GetFloat(const uint8_t* p) {
  const uint32_t u = Get32(p);
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}
void Set32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void SetFloat(uint8_t* p, float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  Set32(p, u);
}

// Never returns, so code after a failed check may rely on the condition having held.
[[noreturn]] void Damaged(const std::string& why) { throw EPictureError("Soubor projektu je poškozený (" + why + ")."); }

// The size list: lines ended by CR, LF or CR LF (a last line may go without
// an end), each a plain decimal number no larger than the file.
std::vector<uint64_t> ReadSizeList(TByteSpan list, uint64_t fileSize) {
  std::vector<uint64_t> sizes;
  size_t i = 0;
  while (i < list.size()) {
    const size_t start = i;
    while (i < list.size() && list[i] != '\r' && list[i] != '\n') ++i;
    const size_t end = i;
    // Steps over the line's end, counting CR LF as one: in "54\r\n7" the line ends at 2 and the
    // next starts at 4.
    if (i < list.size() && list[i++] == '\r' && i < list.size() && list[i] == '\n') ++i;
    if (end == start) Damaged("seznam velikostí má prázdný řádek");
    uint64_t value = 0;
    for (size_t k = start; k < end; ++k) {
      if (list[k] < '0' || list[k] > '9') Damaged("seznam velikostí obsahuje něco, co není velikost");
      value = value * 10 + (list[k] - '0');
      // Checked after every digit, so a long number cannot wrap round. In a file of 500 bytes,
      // "1234" grows 1, 12, 123 and is refused at 1234.
      if (value > fileSize) Damaged("velikost v seznamu velikostí je větší než soubor");
    }
    sizes.push_back(value);
  }
  if (sizes.empty()) Damaged("seznam velikostí je prázdný");
  return sizes;
}

uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// A blob must be a BMP file whose header fits it: the picture's size within
// the program's limit and, for uncompressed rows, every row inside the blob.
// Checked for every blob before any is decoded; the BMP reader checks the
// rest (colour tables, masks, compressed data) before it allocates.
void CheckBmpBlob(TByteSpan blob, const std::string& what) {
  // 26 bytes are the file header and the smallest info header, which covers the reads of the
  // 12-byte branch below.
  if (blob.size() < 14 + 12 || blob[0] != 'B' || blob[1] != 'M') Damaged(what + " není ve formátu BMP");
  const uint8_t* p = blob.data();
  const uint64_t pixels = Get32(p + 10), info = Get32(p + 14);
  if (info < 12 || 14 + info > blob.size() || pixels < 14 + info || pixels > blob.size())
    Damaged(what + " má hlavičku BMP, která mu neodpovídá");
  int64_t width, height;
  uint32_t bpp, compression = 0;
  if (info == 12) {
    width = Get16(p + 18);
    height = Get16(p + 20);
    bpp = Get16(p + 24);
  } else {
    // The compression field ends at byte 34 of the blob, 20 bytes into the info header, so a
    // shorter header would be read past its end.
    if (info < 20) Damaged(what + " má hlavičku BMP, která mu neodpovídá");
    width = static_cast<int32_t>(Get32(p + 18));
    // A negative height marks rows stored top-down. The 64-bit absolute value also copes with the
    // lowest int32, which has no positive int32 counterpart.
    height = std::llabs(static_cast<int32_t>(Get32(p + 22)));
    bpp = Get16(p + 28);
    compression = Get32(p + 30);
  }
  if (width <= 0 || height <= 0 || width * height > g32::kMaxBitmapPixels)
    Damaged(what + " udává nepřípustný rozměr " + std::to_string(width) + " x " + std::to_string(height) + " bodů");
  const bool rows = compression == 0 || compression == 3 || compression == 6;  // plain or with colour masks
  // Rows are padded to 4 bytes, but the last one may lack its padding. At width 3 and 24 bits a
  // row takes 12 bytes and the last needs 9, so two rows after a 54-byte header need 75 bytes.
  const uint64_t rowBytes = (static_cast<uint64_t>(width) * bpp + 31) / 32 * 4;
  if (rows && (bpp == 0 || bpp > 32 || pixels + rowBytes * (height - 1) + (width * bpp + 7) / 8 > blob.size()))
    Damaged(what + " udává víc bodů, než obsahuje");
}

// Puts the blob's name in front of the reader's message, so the user learns which picture failed.
void DecodeBlob(TByteSpan blob, g32::TBitmap32& dst, const std::string& what) {
  try {
    imagepack::DecodeBmp(blob, dst, imagepack::TBmpAlpha::kKeep);
  } catch (const EPictureError& e) {
    throw EPictureError("Soubor projektu je poškozený (" + what + " nelze přečíst). " + e.what());
  }
}

}  // namespace

std::array<uint8_t, kRecordSize> EncodeRecord(const ProjectLayerRecord& r) {
  // Starts as zeros, which leaves the reserved bytes and the unused tail of the kind at zero.
  std::array<uint8_t, kRecordSize> b{};
  const size_t n = std::min<size_t>(r.Kind.size(), kKindBytes - 1);
  b[0] = static_cast<uint8_t>(n);
  std::memcpy(b.data() + 1, r.Kind.data(), n);
  Set32(b.data() + 72, static_cast<uint32_t>(r.MasterAlpha));
  SetFloat(b.data() + 76, r.Location.Left);
  SetFloat(b.data() + 80, r.Location.Top);
  SetFloat(b.data() + 84, r.Location.Right);
  SetFloat(b.data() + 88, r.Location.Bottom);
  b[92] = r.Scaled ? 1 : 0;
  b[93] = r.Cropped ? 1 : 0;
  b[104] = r.Interpolated ? 1 : 0;
  return b;
}

ProjectLayerRecord DecodeRecord(const uint8_t* p) {
  ProjectLayerRecord r;
  // A length byte of 200 still gives 71 characters, so the kind never runs into the opacity at 72.
  r.Kind.assign(reinterpret_cast<const char*>(p + 1), std::min<size_t>(p[0], kKindBytes - 1));
  r.MasterAlpha = static_cast<int32_t>(Get32(p + 72));
  r.Location = g32::TFloatRect{GetFloat(p + 76), GetFloat(p + 80), GetFloat(p + 84), GetFloat(p + 88)};
  r.Scaled = p[92] != 0;
  r.Cropped = p[93] != 0;
  r.Interpolated = p[104] != 0;
  return r;
}

TBytes EncodeProject(const g32::TBitmap32& background, const std::vector<TLayerToWrite>& layers) {
  if (background.Empty()) throw EPictureError("Není žádný obrázek k uložení.");
  TBytes out;
  std::vector<uint64_t> sizes;
  // Bytes and size are added together, which keeps the size list in step with the blobs.
  auto append = [&](const uint8_t* data, size_t n) {
    out.insert(out.end(), data, data + n);
    sizes.push_back(n);
  };
  // Decides both which layers get a blob and which records are marked as bitmaps. If the two
  // differed, the reader would pair records with the wrong pictures.
  auto hasPicture = [](const TLayerToWrite& l) { return l.Bitmap && !l.Bitmap->Empty(); };
  for (const TLayerToWrite& l : layers)
    if (hasPicture(l)) {
      const TBytes blob = imagepack::EncodeBmp(*l.Bitmap, 32);
      append(blob.data(), blob.size());
    }
  {
    const TBytes blob = imagepack::EncodeBmp(background, 32);
    append(blob.data(), blob.size());
  }
  // Without layers the list has a single size, and that is how ParseProject knows there is no
  // record blob.
  if (!layers.empty()) {
    TBytes records;
    records.reserve(layers.size() * kRecordSize);
    for (const TLayerToWrite& l : layers) {
      ProjectLayerRecord r;  // all zero for a layer without a picture
      if (hasPicture(l)) {
        r = l.Record;
        r.Kind = kBitmapKind;
      }
      const auto b = EncodeRecord(r);
      records.insert(records.end(), b.begin(), b.end());
    }
    append(records.data(), records.size());
  }
  std::string list;
  for (uint64_t s : sizes) list += std::to_string(s) + "\r\n";
  out.insert(out.end(), list.begin(), list.end());
  uint8_t trailer[4];
  // The 4 is the trailer itself, so the value counts back from the file's end to the list. A lone
  // 1 x 1 background is 58 bytes, its list "58\r\n" is 4, the trailer holds 8 and the file has 66
  // bytes.
  Set32(trailer, static_cast<uint32_t>(list.size() + 4));
  out.insert(out.end(), trailer, trailer + 4);
  return out;
}

void ParseProject(TByteSpan file, TProject& out) {
  const uint64_t size = file.size();
  if (size < 4) Damaged("je kratší než jeho zakončení");
  const int32_t tail = static_cast<int32_t>(Get32(file.data() + size - 4));
  // 5 is the trailer plus at least one byte of list; a negative value fails here too.
  if (tail < 5 || static_cast<uint64_t>(tail) > size) Damaged("jeho zakončení neodpovídá souboru");
  const uint64_t listStart = size - static_cast<uint64_t>(tail);
  const std::vector<uint64_t> sizes = ReadSizeList(file.subspan(listStart, tail - 4), size);
  uint64_t total = 0;
  for (uint64_t s : sizes) {
    total += s;
    // Once the sum fits in front of the list, none of the subtractions from `at` below can go
    // under zero.
    if (total > listStart) Damaged("jeho obrázky a záznamy se do souboru nevejdou");
  }

  // Blobs are found backwards from the size list: the record blob (when
  // there are layers), the background, then the layer blobs.
  const size_t n = sizes.size();
  uint64_t at = listStart;
  std::vector<ProjectLayerRecord> bitmapRecords;
  if (n > 1) {
    const uint64_t recordBytes = sizes[n - 1];
    if (recordBytes == 0 || recordBytes % kRecordSize != 0) Damaged("záznamy vrstev nejsou celé");
    at -= recordBytes;
    for (uint64_t p = at; p < at + recordBytes; p += kRecordSize) {
      ProjectLayerRecord r = DecodeRecord(file.data() + p);
      if (!r.IsBitmap()) continue;  // a layer without a picture comes back as nothing
      if (r.MasterAlpha < 0 || r.MasterAlpha > 255) Damaged("krytí vrstvy je mimo rozsah");
      for (float v : {r.Location.Left, r.Location.Top, r.Location.Right, r.Location.Bottom})
        if (!std::isfinite(v)) Damaged("poloha vrstvy není číslo");
      bitmapRecords.push_back(std::move(r));
    }
    // Two of the sizes belong to the background and the records. This limit also keeps the index
    // into `sizes` valid in the blob loop below.
    if (bitmapRecords.size() > n - 2) Damaged("má víc obrazových vrstev než obrázků");
  }
  const size_t backgroundIndex = n == 1 ? 0 : n - 2;
  at -= sizes[backgroundIndex];
  const TByteSpan background = file.subspan(at, sizes[backgroundIndex]);
  // The layer blobs just before the background, one for each bitmap record.
  std::vector<TByteSpan> blobs(bitmapRecords.size());
  // Goes from the top layer down, as `at` moves towards the file's start. With five sizes and two
  // bitmap records the background is size 3, the layers take sizes 2 and 1, and size 0 is passed
  // over.
  for (size_t k = bitmapRecords.size(); k-- > 0;) {
    const uint64_t s = sizes[backgroundIndex - bitmapRecords.size() + k];
    at -= s;
    blobs[k] = file.subspan(at, s);
  }
  CheckBmpBlob(background, "pozadí");
  for (size_t k = 0; k < blobs.size(); ++k) CheckBmpBlob(blobs[k], "obrázek vrstvy " + std::to_string(k + 1));

  // Filled apart from `out`, so a blob that fails to decode leaves the caller's project as it was.
  TProject p;
  DecodeBlob(background, p.Background, "pozadí");
  p.Layers.resize(blobs.size());
  for (size_t k = 0; k < blobs.size(); ++k) {
    DecodeBlob(blobs[k], p.Layers[k].Bitmap, "obrázek vrstvy " + std::to_string(k + 1));
    p.Layers[k].Record = std::move(bitmapRecords[k]);
  }
  out = std::move(p);
}

}  // namespace project
