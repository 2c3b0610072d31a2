// Broken files of every kind the editor opens, each through the open
// command, the recent list and the command line: a clear message, no crash,
// nothing allocated beyond what the file can hold, and the document exactly
// as it was (pixels, layers, name, recent list, history, modified state).
#include <sys/stat.h>

#include <QDir>

#include <cmath>
#include <limits>

#include "tests/files/FilesFixture.h"
#include "tests/files/LvxLayout.h"

using namespace lvxtest;
using namespace g32;

namespace {


// Runs one table of faulty inputs through three ways of opening a file and expects a single error
// message and an untouched document each time. Small valid pictures and a project are built in
// memory, and the table's functions cut, patch or replace their bytes. For each row and route the
// test puts the input on disk afresh, builds a worked-on document, takes a snapshot, and only then
// counts the bytes that imagepack reports to its allocation hook. The hook has to be gone before
// the final comparison, which copies pictures itself.
TBitmap32 Colours(int w, int h) {
  return MakeBitmap32(w, h, [=](int x, int y) { return TColor32(0xFF000000u | uint32_t((x + y * w) * 0x2F1B07u & 0xFFFFFF)); });
}

// Small valid files the broken ones are made from.
Bytes Bmp24() { return imagepack::EncodeBmp(Colours(4, 3), 24); }
Bytes Png8() { return imagepack::EncodePng(Colours(8, 8)); }
Bytes Jpeg16() { return imagepack::EncodeJpeg(Colours(16, 16), 90); }
Bytes Gif8() { return imagepack::EncodeGif(Colours(8, 8), imagepack::TGifColors::k256); }
// Where the image descriptor of a GIF starts (after the global colour table).
size_t GifFrame(const Bytes& g) {
  // A GIF begins with a 6-byte signature and a 7-byte screen descriptor, hence 13. Bit 7 of byte
  // 10 says that a global colour table follows, and the low three bits n give it 2^(n+1) entries
  // of 3 bytes: n = 7 makes 3 << 8 = 768, so the descriptor is at 781.
  const size_t at = 13 + ((g[10] & 0x80) ? 3u << ((g[10] & 7) + 1) : 0);
  // An extension block between the table and the frame would shift the descriptor, so its 0x2C
  // marker is checked. ASSERT_EQ does not compile in a function that returns a value.
  EXPECT_EQ(g.at(at), 0x2C);
  return at;
}

// The layer picture takes 70 bytes (54 of headers, 16 of pixels), the background 78 and the two
// records 216. The size list is then 13 bytes long, the trailer says 17 and the file has 381
// bytes. Wrong sizes in the table work against these numbers: 5000 exceeds the file alone, while
// 300 fits but 300 + 78 + 216 = 594 does not.
LvxSpec Project() {
  LvxSpec s;
  s.layerBlobs = {Bmp32(2, 2, {0xFF010203, 0x00FFFFFF, 0x80808080, 0xFFFFFFFF})};
  s.background = Bmp32(3, 2, {1, 2, 3, 4, 5, 6});
  // One "bitmap" record matches the one layer picture; the empty record names no kind. Making the
  // second a "bitmap" too asks for a picture the file does not hold.
  s.records = {LayerRecord("bitmap", 255, 0, 0, 2, 2, 1, 0, 1), EmptyRecord()};
  return s;
}
// The change is applied before the file is laid out, so the size list and trailer follow the
// changed blobs unless the change sets them itself. A background shrunk to 60 bytes also gets 60
// in its size line, which leaves the fault inside the BMP alone.
Bytes Lvx(const std::function<void(LvxSpec&)>& change) {
  LvxSpec s = Project();
  change(s);
  return BuildLvx(s);
}
// The project's own size lines with one of them replaced.
std::string SizeList(const LvxSpec& s, int line, const std::string& text) {
  std::vector<std::string> lines;
  for (const Bytes& b : s.layerBlobs) lines.push_back(std::to_string(b.size()));
  lines.push_back(std::to_string(s.background.size()));
  lines.push_back(std::to_string(s.records.size() * 108));
  lines[size_t(line)] = text;
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

enum class Kind { Bytes, Fifo, Folder, Missing };

struct Case {
  const char* name;
  const char* file;
  // Called once per route, and only for Kind::Bytes; rows of the other kinds leave it null.
  std::function<Bytes()> make;
  // True demands that not one byte is reported to the hook. False leaves only the limit that grows
  // with the file size, as for a JPEG cut at two thirds of its length.
  bool allocatesNothing = true;
  Kind kind = Kind::Bytes;
};

const std::vector<Case>& Cases() {
  // Offset 18 of a BMP holds width and height as little-endian 32-bit values: 0x10, 0x27 is 10000
  // and 0x30, 0x75 is 30000. In a PNG, 33 bytes are the signature and the whole IHDR chunk, and
  // byte 17 lies in the width, so patching it leaves the checksum wrong. Five bytes into a GIF
  // image descriptor come the frame's width and height, which become 65535 each.
  static const std::vector<Case> cases = {
      // ---- BMP (picture registry)
      {"bmp: zero bytes", "a.bmp", [] { return Bytes{}; }},
      {"bmp: truncated in the header", "a.bmp", [] { return Cut(Bmp24(), 20); }},
      {"bmp: truncated in the pixels", "a.bmp", [] { return Cut(Bmp24(), Bmp24().size() - 5); }},
      {"bmp: lying dimensions", "a.bmp", [] { return Patch(Bmp24(), 18, {0x10, 0x27, 0, 0, 0x10, 0x27, 0, 0}); }},
      {"bmp: huge dimensions", "a.bmp", [] { return Patch(Bmp24(), 18, {0x30, 0x75, 0, 0, 0x30, 0x75, 0, 0}); }},
      {"bmp: garbage after the file header", "a.BMP", [] { Bytes b = Cut(Bmp24(), 14); Append(b, Garbage(60, 7)); return b; }},
      // ---- JPEG
      {"jpeg: zero bytes", "a.jpg", [] { return Bytes{}; }},
      {"jpeg: start marker only", "a.jpeg", [] { return Bytes{0xFF, 0xD8}; }},
      {"jpeg: truncated in the middle", "a.jpg", [] { return Cut(Jpeg16(), Jpeg16().size() * 2 / 3); }, false},
      {"jpeg: garbage after the start", "a.JPG", [] { Bytes b = {0xFF, 0xD8}; Append(b, Garbage(300, 11)); return b; }, false},
      // ---- PNG
      {"png: truncated after the header", "a.png", [] { return Cut(Png8(), 33); }},
      {"png: damaged header checksum", "a.png", [] { return Patch(Png8(), 17, {0x55}); }},
      {"png: garbage", "a.png", [] { return Garbage(200, 3); }},
      // ---- GIF through the GIF picture class, and through the registry
      {"gif: zero bytes", "a.gif", [] { return Bytes{}; }},
      {"gif: truncated in the screen header", "a.GIF", [] { return Cut(Gif8(), 10); }},
      {"gif: lying frame size", "a.gif", [] { Bytes g = Gif8(); return Patch(g, GifFrame(g) + 5, {0xFF, 0xFF, 0xFF, 0xFF}); }},
      {"gif (registry): truncated in the pixels", "a.Gif", [] { return Cut(Gif8(), Gif8().size() - 6); }, false},
      // ---- Icons and metafiles
      {"ico: no entries", "a.ico", [] { return Bytes{0, 0, 1, 0, 0, 0}; }},
      {"emf: zero bytes", "a.emf", [] { return Bytes{}; }},
      {"wmf: garbage", "a.wmf", [] { return Garbage(64, 9); }},
      // ---- What no reader takes
      {"a picture under an extension no reader knows", "a.tif", [] { return Png8(); }},
      {"no extension", "picture", [] { return Png8(); }},
      {"a FIFO named like a picture", "pipe.jpg", nullptr, true, Kind::Fifo},
      {"a folder named like a picture", "folder.png", nullptr, true, Kind::Folder},
      {"a file that is not there", "gone.bmp", nullptr, true, Kind::Missing},
      // ---- Collage projects: each field wrong in turn
      {"lvx: zero bytes", "p.lvx", [] { return Bytes{}; }},
      {"lvx: shorter than its trailer", "p.lvx", [] { return Bytes{1, 2, 3}; }},
      {"lvx: trailer larger than the file", "p.lvx", [] { return Lvx([](LvxSpec& s) { s.trailer = 100000; }); }},
      {"lvx: trailer zero", "p.lvx", [] { return Lvx([](LvxSpec& s) { s.trailer = 0; }); }},
      {"lvx: trailer negative", "p.lvx", [] { return Lvx([](LvxSpec& s) { s.trailer = -20; }); }},
      {"lvx: trailer cutting a size line", "p.LVX", [] { return Lvx([](LvxSpec& s) { s.trailer = 6; }); }},
      // (the project reader takes any case of the extension)
      {"lvx: trailer zero, the extension in mixed case", "p.Lvx", [] { return Lvx([](LvxSpec& s) { s.trailer = 0; }); }},
      {"lvx: a size that is not a number", "p.lvx", [] { return Lvx([](LvxSpec& s) { s.sizeList = SizeList(s, 0, "7x"); }); }},
      {"lvx: a negative size", "p.lvx", [] { return Lvx([](LvxSpec& s) { s.sizeList = SizeList(s, 1, "-78"); }); }},
      {"lvx: a size with a blank", "p.lvx", [] { return Lvx([](LvxSpec& s) { s.sizeList = SizeList(s, 1, " 78"); }); }},
      {"lvx: an empty line in the sizes", "p.lvx", [] { return Lvx([](LvxSpec& s) { s.sizeList = SizeList(s, 0, "70\r\n"); }); }},
      {"lvx: an empty size list", "p.lvx", [] { return Lvx([](LvxSpec& s) { s.sizeList = ""; }); }},
      {"lvx: a size of twenty digits", "p.lvx",
       [] { return Lvx([](LvxSpec& s) { s.sizeList = SizeList(s, 0, "99999999999999999999"); }); }},
      {"lvx: a size larger than the file", "p.lvx", [] { return Lvx([](LvxSpec& s) { s.sizeList = SizeList(s, 0, "5000"); }); }},
      {"lvx: sizes that add up beyond the file", "p.lvx",
       [] { return Lvx([](LvxSpec& s) { s.sizeList = SizeList(s, 0, "300"); }); }},
      {"lvx: records not a multiple of 108 bytes", "p.lvx", [] { return Lvx([](LvxSpec& s) { s.records = {Bytes(100, 0)}; }); }},
      {"lvx: no record bytes", "p.lvx", [] { return Lvx([](LvxSpec& s) { s.sizeList = SizeList(s, 2, "0"); }); }},
      {"lvx: more picture layers than pictures", "p.lvx",
       [] { return Lvx([](LvxSpec& s) { s.records[1] = LayerRecord("bitmap", 255, 0, 0, 1, 1, 1, 0, 0); }); }},
      {"lvx: opacity 256", "p.lvx", [] { return Lvx([](LvxSpec& s) { s.records[0] = LayerRecord("bitmap", 256, 0, 0, 2, 2, 1, 0, 1); }); }},
      {"lvx: opacity -1", "p.lvx", [] { return Lvx([](LvxSpec& s) { s.records[0] = LayerRecord("bitmap", -1, 0, 0, 2, 2, 1, 0, 1); }); }},
      {"lvx: position not a number", "p.lvx",
       [] { return Lvx([](LvxSpec& s) { s.records[0] = LayerRecord("bitmap", 9, 0, std::nanf(""), 2, 2, 1, 0, 1); }); }},
      {"lvx: position infinite", "p.lvx", [] {
         // The four floats are left, top, right and bottom, so here the right edge is infinite;
         // the row above spoils the top edge.
         return Lvx([](LvxSpec& s) { s.records[0] = LayerRecord("bitmap", 9, 0, 0, std::numeric_limits<float>::infinity(), 2, 1, 0, 1); }); }},
      {"lvx: background not a BMP", "p.lvx", [] { return Lvx([](LvxSpec& s) { s.background = Garbage(78, 5); }); }},
      {"lvx: layer picture not a BMP", "p.lvx", [] { return Lvx([](LvxSpec& s) { s.layerBlobs[0] = Garbage(70, 6); }); }},
      {"lvx: layer picture with lying dimensions", "p.lvx",
       [] { return Lvx([](LvxSpec& s) { s.layerBlobs[0] = Patch(s.layerBlobs[0], 18, {0x10, 0x27, 0, 0, 0x10, 0x27, 0, 0}); }); }},
      {"lvx: background with huge dimensions", "p.lvx",
       [] { return Lvx([](LvxSpec& s) { s.background = Patch(s.background, 18, {0x30, 0x75, 0, 0, 0x30, 0x75, 0, 0}); }); }},
      {"lvx: background cut short of its pixels", "p.lvx", [] { return Lvx([](LvxSpec& s) { s.background.resize(60); }); }},
      {"lvx: a layer picture cut short", "p.lvx", [] { return Lvx([](LvxSpec& s) { s.layerBlobs[0].resize(62); }); }},
      {"lvx: a layer picture using colours its table lacks", "p.lvx", [] {
         // Both pixels are present and every size agrees, but the second pixel has index 7 in a
         // table of two colours. The fault shows only in the pixel data, so this row does not
         // demand zero allocation.
         return Lvx([](LvxSpec& s) {
           s.layerBlobs[0] = BuildBmp(BmpSpec{.width = 2, .height = 1, .bpp = 8, .colorsUsed = 2,
                                              .palette = {0xFF0000, 0x00FF00}, .rows = {{0, 7}}});
         }); }, false},
      {"lvx: cut in half", "p.lvx", [] { Bytes f = BuildLvx(Project()); return Cut(f, f.size() / 2); }},
      {"lvx: garbage", "p.lvx", [] { return Garbage(500, 12); }},
  };
  return cases;
}

enum class Route { OpenCommand, RecentList, CommandLine };

class BadInput : public FilesFixture {
 protected:
  // Several rows share a name and each row runs three times, so whatever stands at the path is
  // removed first. QFile::remove does not delete a folder, hence the second removal. A leftover
  // would make mkfifo fail and would give the missing-file row a file to open.
  QString Prepare(const Case& c) {
    const QString path = File(QString("bad/") + c.file);
    QDir().mkpath(File("bad"));
    QFile::remove(path);
    QDir(path).removeRecursively();
    switch (c.kind) {
      case Kind::Bytes: Write(QString("bad/") + c.file, c.make()); break;
      // Opening a FIFO for reading normally blocks until a writer appears, and none ever does
      // here: a reader that simply opened it would hang the test.
      case Kind::Fifo: EXPECT_EQ(::mkfifo(path.toLocal8Bit().constData(), 0600), 0); break;
      case Kind::Folder: QDir().mkpath(path); break;
      case Kind::Missing: break;
    }
    return path;
  }
};

TEST_F(BadInput, EachBrokenFileIsReportedAndChangesNothing) {
  ASSERT_GE(Cases().size(), 25u);
  for (const Case& c : Cases()) {
    for (Route route : {Route::OpenCommand, Route::RecentList, Route::CommandLine}) {
      SCOPED_TRACE(std::string(c.name) + " / route " + std::to_string(int(route)));
      const QString path = Prepare(c);
      // Zero for the FIFO, the folder and the missing file, which makes the size-dependent limit
      // below zero as well.
      const int64_t fileSize = QFileInfo(path).isFile() ? QFileInfo(path).size() : 0;
      MakeWorkedOnDocument();
      // Must precede the snapshot, because the entry counts as part of the state that has to
      // survive.
      if (route == Route::RecentList && form->IsNewRecentFile(path)) form->AddToRecentList(path);
      const DocumentState before = DocumentState::Of(*form);

      int64_t allocated = 0;
      // Installed after the document and the snapshot are made, so that their own pictures are not
      // counted.
      imagepack::SetAllocationHook([&](int64_t bytes) { allocated += bytes; });
      MessageCatcher catcher;
      catcher.answers = {vcl::mrNo};  // the save question: go on without saving
      switch (route) {
        case Route::OpenCommand:
          openAnswer = path;
          form->mnFileOpenClick();
          break;
        case Route::RecentList:
          // If no caption matches the path, nothing is clicked and the message count below fails.
          for (int i = 0; i < form->N14->Count(); ++i)
            if (form->N14->Items(i)->Caption() == path) form->RecentItemClick(form->N14->Items(i));
          break;
        case Route::CommandLine:
          form->CommandLine = {path};
          form->FormShow();
          break;
      }
      // The hook refers to the local counter and must not outlive it; a failing ASSERT below
      // leaves the test at once.
      imagepack::SetAllocationHook(nullptr);

      // The first two routes ask about the modified document before they open anything, so two
      // messages are expected there. The command line route asks nothing and shows the error
      // alone.
      const int questions = route == Route::CommandLine ? 0 : 1;
      ASSERT_EQ(catcher.Count(), questions + 1);
      const vcl::MessageRecord& m = catcher.shown.back();
      EXPECT_EQ(m.title, "Lumivex");
      EXPECT_EQ(m.buttons, std::vector<QString>{"ANO"});
      // The message has to name the full path and go on with a reason after the colon.
      EXPECT_TRUE(m.text.startsWith("Soubor „" + path + "“ nelze otevřít: ")) << m.text.toStdString();
      EXPECT_TRUE(m.text.endsWith('.')) << m.text.toStdString();
      if (c.allocatesNothing) {
        EXPECT_EQ(allocated, 0) << m.text.toStdString();
      }
      // Allows 16384 bytes for each byte of the file: a project of 381 bytes may take 6,242,304,
      // far less than the 400,000,000 that 10000 x 10000 pixels of 4 bytes would need.
      EXPECT_LE(allocated, fileSize * 4096 * 4) << m.text.toStdString();
      before.ExpectSameAs(*form);
    }
  }
}

}  // namespace
