// Every format written by the editor's Save or Save As and read back by its
// open command: the pixels come back exactly where the format is lossless,
// and a JPEG at quality 100 comes back above 45 dB.
#include "tests/files/FilesFixture.h"

using namespace lvxtest;
using namespace g32;

namespace {

// A small photograph: smooth light with fine noise and a hard edge.
TBitmap32 Photo(int w, int h) {
  uint32_t seed = 7;
  return MakeBitmap32(w, h, [&](int x, int y) {
    seed = seed * 1103515245u + 12345u;
    const int n = int(seed >> 29) - 4;
    auto ch = [&](int v) { return uint32_t(std::clamp(v + n, 0, 255)); };
    const int edge = x > w / 2 ? 40 : 0;
    return TColor32(0xFF000000u | ch(30 + 200 * x / w + edge) << 16 | ch(60 + 150 * y / h) << 8 | ch(220 - 100 * (x + y) / (w + h)));
  });
}

// At most 256 colours, so that a GIF keeps them all.
TBitmap32 FewColours(int w, int h) {
  return MakeBitmap32(w, h, [](int x, int y) { return TColor32(0xFF000000u | uint32_t((x * 7 + y * 3) % 200) * 0x010305u); });
}

class RoundTrip : public FilesFixture {
 protected:
  void SetUp() override {
    FilesFixture::SetUp();
    ClickUlozitInOptions();
    Compress->TrackBar1->SetPosition(100);
  }
  void Document(const TBitmap32& picture) {
    form->CreateNewImage(picture.Width(), picture.Height(), 0);
    form->Background().CopyPixels(picture);
    form->ModifiedFlag = ModifiedMark;
  }
  // Saves through the editor and opens the written file again.
  void SaveAndOpen(const std::function<void()>& save, const QString& written) {
    save();
    ASSERT_EQ(form->ModifiedFlag, CleanMark);
    form->CreateNewImage(1, 1, 0);
    ASSERT_TRUE(form->OpenDialogFile(File(written)));
  }
  std::function<void()> SaveAs(const QString& typed, int type) {
    return [=, this] {
      saveAnswer = File(typed);
      saveType = type;
      form->N3Click();
    };
  }
  std::function<void()> SaveNamed(const QString& name) {
    return [=, this] {
      form->OpenPictureDialog1.FileName = File(name);
      form->Save1Click();
    };
  }
};

TEST_F(RoundTrip, LosslessFormatsComeBackExactly) {
  struct Case {
    const char* name;
    bool fewColours;
    std::function<void()> save;
    const char* written;
  };
  const std::vector<Case> cases = {
      {"Save As BMP", false, SaveAs("a", 1), "a.bmp"},
      {"Save of a .BMP name", false, SaveNamed("b.BMP"), "b.BMP"},
      {"Save As PNG", false, SaveAs("c", 4), "c.png"},
      {"Save As GIF, automatic colours", true, SaveAs("d", 3), "d.gif"},
      {"Save of a .GIF name", true, SaveNamed("e.GIF"), "e.GIF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TBitmap32 picture = c.fewColours ? FewColours(61, 37) : Photo(61, 37);
    Document(picture);
    SaveAndOpen(c.save, c.written);
    EXPECT_TRUE(form->Background().SamePixels(picture)) << Describe(form->Background());
  }
}

TEST_F(RoundTrip, TiffIsWrittenExactly) {
  // The editor writes TIFF but its open command reads none (the picture
  // registry has no TIFF reader): the file is read back by the pack itself.
  const TBitmap32 picture = Photo(50, 20);
  Document(picture);
  SaveAs("t", 5)();
  TBitmap32 back;
  imagepack::LoadPicture(File("t.tif"), back);
  EXPECT_TRUE(back.SamePixels(picture));
}

TEST_F(RoundTrip, JpegAtQuality100IsAbove45Decibels) {
  for (const auto& [name, save, written] : std::vector<std::tuple<const char*, std::function<void()>, const char*>>{
           {"Save As JPEG at 100", SaveAs("j", 2), "j.jpg"}, {"Save of a .jpeg name", SaveNamed("k.jpeg"), "k.jpeg"}}) {
    SCOPED_TRACE(name);
    const TBitmap32 picture = Photo(160, 120);
    Document(picture);
    SaveAndOpen(save, written);
    ASSERT_EQ(form->Background().Width(), 160);
    EXPECT_GT(Psnr(form->Background(), picture), 45.0);
  }
}

}  // namespace
