// Decoding and encoding a 12-megapixel picture (4000 x 3000) in each format,
// in memory. JpegDecodeLibjpeg is libjpeg-turbo on its own, decoding the
// same file into a buffer it is given: the reader should come close to it.
#include <benchmark/benchmark.h>

#include <jpeglib.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/imagepack/Codecs.h"

using namespace imagepack;

namespace {

// Measures the picture codecs on one synthetic photo. Photo() generates it, Encoded() compresses
// it once per format, and the Decode and Encode templates of the loop do the repeated work that
// the small BM_ functions select. Three further benchmarks give baselines: libjpeg-turbo into a
// reused buffer, the same into a fresh one, and the bare creation of a bitmap. Comparing them
// separates decoding cost from memory cost. Sizes are reported in the MB counter, in millions of
// bytes.
constexpr int kW = 4000, kH = 3000;

// A photograph-like picture: smooth light, a few hard edges and sensor noise.
const g32::TBitmap32& Photo() {
  static g32::TBitmap32 b = [] {
    g32::TBitmap32 p(kW, kH);
    uint32_t seed = 12345;
    for (int y = 0; y < kH; ++y) {
      g32::TColor32* row = p.ScanLine(y);
      for (int x = 0; x < kW; ++x) {
        // Each value follows from the one before, with wraparound at 32 bits, so the pixels must
        // be visited in this order to get the same picture on every run.
        seed = seed * 1664525u + 1013904223u;
        // The top four bits give 0 to 15, hence noise from -8 to 7. The high bits are used because
        // the low bits of such a generator repeat after short periods.
        const int noise = int(seed >> 28) - 8;
        // Tiles of 500 x 400 pixels; every third diagonal is brighter in red. At x = 1200, y = 500
        // the sum is 2 + 1 = 3, so the pixel lies in a bright tile.
        const bool edge = ((x / 500) + (y / 400)) % 3 == 0;
        // The clamp is needed for red: at the right edge of a bright tile 40 + 179 + 30 + 7 is
        // 256, which would spill out of its byte.
        auto ch = [&](int v) { return uint32_t(std::clamp(v + noise, 0, 255)); };
        const int r = 40 + x * 180 / kW + (edge ? 30 : 0), g = 60 + y * 150 / kH, b = 200 - (x + y) * 150 / (kW + kH);
        row[x] = 0xFF000000u | ch(r) << 16 | ch(g) << 8 | ch(b);
      }
    }
    return p;
  }();
  return b;
}

// The encoded picture of each format, made once.
const TBytes& Encoded(TPictureFormat f) {
  // The first call encodes all five formats, whichever one is asked for. Decode therefore fetches
  // its data before its loop starts.
  static TBytes jpeg = EncodeJpeg(Photo(), 90), png = EncodePng(Photo()), tiff = EncodeTiff(Photo()),
                bmp = EncodeBmp(Photo(), 24), gif = EncodeGif(Photo(), TGifColors::kAuto);
  switch (f) {
    case TPictureFormat::Jpeg: return jpeg;
    case TPictureFormat::Png: return png;
    case TPictureFormat::Tiff: return tiff;
    case TPictureFormat::Gif: return gif;
    default: return bmp;
  }
}

void Decode(benchmark::State& state, TPictureFormat f) {
  const TBytes& data = Encoded(f);
  // Kept across the runs, so each decode after the first writes to a bitmap that already holds a
  // picture.
  g32::TBitmap32 b;
  for (auto _ : state) {
    DecodePicture(data, f, b);
    benchmark::DoNotOptimize(b.Bits());
  }
  state.counters["MB"] = double(data.size()) / 1e6;
}

void BM_DecodeJpeg(benchmark::State& s) { Decode(s, TPictureFormat::Jpeg); }
void BM_DecodePng(benchmark::State& s) { Decode(s, TPictureFormat::Png); }
void BM_DecodeTiff(benchmark::State& s) { Decode(s, TPictureFormat::Tiff); }
void BM_DecodeBmp24(benchmark::State& s) { Decode(s, TPictureFormat::Bmp); }
void BM_DecodeGif(benchmark::State& s) { Decode(s, TPictureFormat::Gif); }

void BM_DecodeBmp32(benchmark::State& state) {
  // Encoded() keeps the 24-bit BMP, so the 32-bit one is made here, ahead of the timing.
  const TBytes data = EncodeBmp(Photo(), 32);
  g32::TBitmap32 b;
  for (auto _ : state) DecodeBmp(data, b);
}

void BM_DecodeJpegEighth(benchmark::State& state) {
  g32::TBitmap32 b;
  for (auto _ : state) DecodeJpegScaled(Encoded(TPictureFormat::Jpeg), 400, 300, b);
  // Reports the width the decoder really produced for the 400 x 300 request; a scale of one eighth
  // would give 500.
  state.counters["width"] = b.Width();
}

// libjpeg-turbo alone: the file into BGRA rows at out.
void LibjpegDecode(const TBytes& data, uint8_t* out) {
  jpeg_decompress_struct c;
  jpeg_error_mgr err;
  // The error handler must be in place before the decompressor is created, since creation can
  // already report errors. The standard handler ends the program on a fatal one.
  c.err = jpeg_std_error(&err);
  jpeg_create_decompress(&c);
  jpeg_mem_src(&c, data.data(), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&c, TRUE);
  // Must come after the header is read, which sets the default colour space, and before
  // decompression starts. The value is an extension of libjpeg-turbo.
  c.out_color_space = JCS_EXT_BGRA;
  jpeg_start_decompress(&c);
  while (c.output_scanline < c.output_height) {
    JSAMPROW rows[16];
    for (int i = 0; i < 16; ++i) rows[i] = out + size_t(std::min<int>(c.output_scanline + i, kH - 1)) * kW * 4;
    // May deliver fewer than 16 rows; the loop relies on output_scanline, which the library
    // advances by the real number.
    jpeg_read_scanlines(&c, rows, 16);
  }
  jpeg_finish_decompress(&c);
  jpeg_destroy_decompress(&c);
}

// Into a buffer made once.
void BM_JpegDecodeLibjpeg(benchmark::State& state) {
  std::vector<uint8_t> out(size_t(kW) * kH * 4);
  for (auto _ : state) {
    LibjpegDecode(Encoded(TPictureFormat::Jpeg), out.data());
    benchmark::DoNotOptimize(out.data());
  }
}

// Into a new buffer each time, as a reader must (each picture its own): the
// difference to the above is the cost of fresh memory.
void BM_JpegDecodeLibjpegNewBuffer(benchmark::State& state) {
  for (auto _ : state) {
    // A plain new[] leaves the bytes unset. std::make_unique would zero them first and add 48 MB
    // of writes to the measurement.
    std::unique_ptr<uint8_t[]> out(new uint8_t[size_t(kW) * kH * 4]);
    LibjpegDecode(Encoded(TPictureFormat::Jpeg), out.get());
    benchmark::DoNotOptimize(out.get());
  }
}

// A new zero-filled 12-megapixel TBitmap32, which every reader makes.
void BM_NewBitmap32(benchmark::State& state) {
  // The bitmap is destroyed within the iteration, so releasing the memory is timed too.
  for (auto _ : state) {
    g32::TBitmap32 b(kW, kH);
    benchmark::DoNotOptimize(b.Bits());
  }
}

template <class F>
void Encode(benchmark::State& state, F&& f) {
  size_t size = 0;
  for (auto _ : state) {
    // The result is a new byte array in each run, and its release counts towards the time.
    TBytes out = f(Photo());
    size = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["MB"] = double(size) / 1e6;
}

void BM_EncodeJpeg90(benchmark::State& s) { Encode(s, [](const g32::TBitmap32& b) { return EncodeJpeg(b, 90); }); }
void BM_EncodeJpeg100(benchmark::State& s) { Encode(s, [](const g32::TBitmap32& b) { return EncodeJpeg(b, 100); }); }
void BM_EncodePng(benchmark::State& s) { Encode(s, [](const g32::TBitmap32& b) { return EncodePng(b); }); }
void BM_EncodeTiff(benchmark::State& s) { Encode(s, [](const g32::TBitmap32& b) { return EncodeTiff(b); }); }
void BM_EncodeBmp24(benchmark::State& s) { Encode(s, [](const g32::TBitmap32& b) { return EncodeBmp(b, 24); }); }
void BM_EncodeBmp32(benchmark::State& s) { Encode(s, [](const g32::TBitmap32& b) { return EncodeBmp(b, 32); }); }
void BM_EncodeGifAuto(benchmark::State& s) {
  Encode(s, [](const g32::TBitmap32& b) { return EncodeGif(b, TGifColors::kAuto); });
}
void BM_EncodeGif256(benchmark::State& s) {
  Encode(s, [](const g32::TBitmap32& b) { return EncodeGif(b, TGifColors::k256); });
}
void BM_EncodeGif16(benchmark::State& s) {
  Encode(s, [](const g32::TBitmap32& b) { return EncodeGif(b, TGifColors::k16); });
}

}  // namespace

// Used outside the unnamed namespace, whose functions are still visible in the rest of the file.
// Wall-clock time is what gets reported.
#define IO_BENCH(f) BENCHMARK(f)->Unit(benchmark::kMillisecond)->UseRealTime()
IO_BENCH(BM_NewBitmap32);
IO_BENCH(BM_JpegDecodeLibjpeg);
IO_BENCH(BM_JpegDecodeLibjpegNewBuffer);
IO_BENCH(BM_DecodeJpeg);
IO_BENCH(BM_DecodeJpegEighth);
IO_BENCH(BM_DecodePng);
IO_BENCH(BM_DecodeTiff);
IO_BENCH(BM_DecodeBmp24);
IO_BENCH(BM_DecodeBmp32);
IO_BENCH(BM_DecodeGif);
IO_BENCH(BM_EncodeJpeg90);
IO_BENCH(BM_EncodeJpeg100);
IO_BENCH(BM_EncodePng);
IO_BENCH(BM_EncodeTiff);
IO_BENCH(BM_EncodeBmp24);
IO_BENCH(BM_EncodeBmp32);
IO_BENCH(BM_EncodeGifAuto);
IO_BENCH(BM_EncodeGif256);
IO_BENCH(BM_EncodeGif16);

BENCHMARK_MAIN();
