// The collage project file: its exact bytes, reading it back, and documents
// that go through a save and an open unchanged.
#include <QDir>

#include "files/ProjectFile.h"
#include "tests/files/FilesFixture.h"
#include "tests/files/LvxLayout.h"

using namespace lvxtest;
using namespace g32;

namespace {

// Checks the project format from both sides: documents saved through the form are compared byte
// for byte with a layout built by hand, and files built by hand are opened through the form and
// inspected. A file holds the layer pictures, the background, one blob of 108-byte records, a text
// list of the blob sizes and a 4-byte trailer. The fixture's helpers add layers bottom first, and
// the round trip test compares a reopened document with its own state before the save. The seeds
// test at the end calls the parser without the form.
class Project : public FilesFixture {
 protected:
  // `pixels` must hold at least w * h values, row by row from the top, since the copy does not
  // check its length. Opacity, flags and filter stay at their defaults, so a test that cares about
  // them sets them on the returned layer.
  TBitmapLayer* AddBitmapLayer(std::vector<TColor32> pixels, int w, int h, TFloatRect at) {
    auto* l = form->Layers().Add<TBitmapLayer>();
    l->Bitmap().SetSize(w, h);
    for (int i = 0; i < w * h; ++i) l->Bitmap().Bits()[i] = pixels[size_t(i)];
    l->Bitmap().DrawMode = TDrawMode::dmBlend;
    l->SetLocation(at);
    form->AdoptLayer(l);
    return l;
  }
  // A frame has a place in the layer order but no picture: a save gives it an all-zero record and
  // no blob.
  TPositionedLayer* AddFrame(int tag) {
    TPositionedLayer* p = form->CreatePositionedLayer();
    p->Tag = tag;
    return p;
  }
  // CreateNewImage has to come first, because it gives the background the size that the loop then
  // fills. It also starts a new document, so tests add their layers after this call.
  void SetBackground(int w, int h, std::vector<TColor32> pixels) {
    form->CreateNewImage(w, h, 0);
    for (int i = 0; i < w * h; ++i) form->Background().Bits()[i] = pixels[size_t(i)];
  }
  // Returns the picture layers bottom first. The cast leaves out placeholders, crop frames and the
  // rubber band, so an index here can differ from the index in Layers().
  std::vector<TBitmapLayer*> BitmapLayers() {
    std::vector<TBitmapLayer*> out;
    for (int i = 0; i < form->Layers().Count(); ++i)
      if (auto* b = dynamic_cast<TBitmapLayer*>(form->Layers()[i])) out.push_back(b);
    return out;
  }
};

// Each value in the layout differs from its neighbours where it can, so that swapped fields or
// layers would show up as a byte difference.
TEST_F(Project, BytesAreExactlyTheLayout) {
  SetBackground(2, 1, {0x80112233, 0xFF445566});
  TBitmapLayer* a = AddBitmapLayer({0x00AABBCC, 0x7F010203}, 1, 2, {1.5f, -2, 10.25f, 8});
  a->Bitmap().MasterAlpha = 200;
  a->Cropped = true;
  // Spline is stored in the same single byte as linear, as 1; only the nearest filter gives 0.
  a->Bitmap().StretchFilter = TStretchFilter::sfSpline;
  // The placeholder sits between the two pictures, so its empty record must come second while the
  // list of sizes gets no entry for it.
  AddFrame(PlaceholderTag);
  TBitmapLayer* b = AddBitmapLayer({0xFFFFFFFF}, 1, 1, {0, 0, 1, 1});
  b->Scaled = false;
  form->SetSelection(b);  // the rubber band comes last and is not written
  ASSERT_EQ(form->Layers().Count(), 4);

  form->SaveProject(File("golden.lvx"));

  Bytes expected;
  const Bytes blobA = Bmp32(1, 2, {0x00AABBCC, 0x7F010203});
  const Bytes blobB = Bmp32(1, 1, {0xFFFFFFFF});
  const Bytes blobBack = Bmp32(2, 1, {0x80112233, 0xFF445566});
  ASSERT_EQ(blobA.size(), 62u);
  Append(expected, blobA);
  Append(expected, blobB);
  Append(expected, blobBack);
  Append(expected, LayerRecord("bitmap", 200, 1.5f, -2, 10.25f, 8, 1, 1, 1));
  Append(expected, EmptyRecord());
  Append(expected, LayerRecord("bitmap", 255, 0, 0, 1, 1, 0, 0, 0));
  // The sizes are 54 + 4 * 2 = 62 and 54 + 4 = 58 for the layers, 62 for the background and 3 *
  // 108 = 324 for the records.
  const std::string list = "62\r\n58\r\n62\r\n324\r\n";
  expected.insert(expected.end(), list.begin(), list.end());
  // The trailer counts its own four bytes: the list has 17 characters, so it is 21, and stepping
  // 21 bytes back from the end of the file lands on the first size.
  Put32(expected, uint32_t(list.size() + 4));
  EXPECT_EQ(Read("golden.lvx"), expected);
  // The records stay in memory: no temporary files beside the program.
  EXPECT_FALSE(Exists("ATEMP"));
  EXPECT_FALSE(Exists("ReadTEMP"));
}

TEST_F(Project, ADocumentWithoutLayersIsTheBackgroundAOneLineListAndTheTrailer) {
  form->CreateNewImage(800, 600, 0xFF102030);
  form->SaveProject(File("plain.lvx"));
  const Bytes f = Read("plain.lvx");
  const size_t blob = 54 + 4 * 800 * 600;
  const std::string list = std::to_string(blob) + "\r\n";
  ASSERT_EQ(f.size(), blob + list.size() + 4);
  EXPECT_EQ(std::string(f.begin() + blob, f.begin() + blob + list.size()), list);
  // The trailer is stored low byte first, so 13 appears in the first of its four bytes and the
  // last byte of the file is 0.
  EXPECT_EQ(f.back(), 0);
  EXPECT_EQ(f[f.size() - 4], uint8_t(list.size() + 4));

  // A different size is put in place first, so that the checks below can pass only if the open
  // replaced the document.
  form->CreateNewImage(3, 3, 0);
  ASSERT_TRUE(form->OpenDialogFile(File("plain.lvx")));
  EXPECT_EQ(form->Layers().Count(), 0);
  EXPECT_EQ(form->Background().Width(), 800);
  EXPECT_EQ(form->Background().Pixel(799, 599), 0xFF102030u);
}

// The crop frame still counts as a layer when saving, so a record blob of 108 bytes is written,
// unlike in a document without layers. On opening, the zero record creates nothing, and with no
// picture there is nothing to select.
TEST_F(Project, OnlyACropFrameGivesOneZeroRecordAndReadsBackAsNoLayer) {
  SetBackground(1, 1, {0xFF000000});
  form->SetSelection(AddFrame(CropFrameTag));
  form->SaveProject(File("crop.lvx"));
  Bytes expected = Bmp32(1, 1, {0xFF000000});
  Append(expected, EmptyRecord());
  const std::string list = "58\r\n108\r\n";
  expected.insert(expected.end(), list.begin(), list.end());
  Put32(expected, uint32_t(list.size() + 4));
  EXPECT_EQ(Read("crop.lvx"), expected);

  ASSERT_TRUE(form->OpenDialogFile(File("crop.lvx")));
  EXPECT_EQ(form->Layers().Count(), 0);
  EXPECT_EQ(form->Selection, nullptr);
}

// Three records share two layer blobs, because the empty record in the middle uses none. A reader
// that stepped to the next blob for each record would give the second picture the wrong pixels.
TEST_F(Project, AHandMadeFileOpensInRecordOrderWithTheLastPictureSelected) {
  LvxSpec s;
  s.layerBlobs = {Bmp32(2, 1, {0x00ABCDEF, 0x80FF0000}), Bmp32(1, 1, {0xFF00FF00})};
  s.background = Bmp32(1, 2, {0x00FFFFFF, 0xFF123456});
  s.records = {LayerRecord("bitmap", 128, 0, 0, 4, 2, 1, 0, 1), EmptyRecord(),
               LayerRecord("bitmap", 7, -1.5f, 2.25f, 3, 9, 0, 1, 0)};
  Write("hand.lvx", BuildLvx(s));
  ASSERT_TRUE(form->OpenDialogFile(File("hand.lvx")));

  EXPECT_EQ(form->Background().Pixel(0, 0), 0x00FFFFFFu);  // alpha 0 keeps its colour
  EXPECT_EQ(form->Background().Pixel(0, 1), 0xFF123456u);
  // Two pictures and the rubber band; the empty record adds no layer.
  ASSERT_EQ(form->Layers().Count(), 3);
  auto layers = BitmapLayers();
  ASSERT_EQ(layers.size(), 2u);
  EXPECT_EQ(form->Layers()[0], layers[0]);
  EXPECT_EQ(layers[0]->Bitmap().Pixel(0, 0), 0x00ABCDEFu);
  EXPECT_EQ(layers[0]->Bitmap().Pixel(1, 0), 0x80FF0000u);
  EXPECT_EQ(layers[0]->Bitmap().MasterAlpha, 128);
  EXPECT_EQ(layers[0]->Location(), (TFloatRect{0, 0, 4, 2}));
  EXPECT_TRUE(layers[0]->Scaled);
  EXPECT_FALSE(layers[0]->Cropped);
  EXPECT_EQ(layers[0]->Bitmap().StretchFilter, TStretchFilter::sfLinear);
  EXPECT_EQ(layers[0]->Bitmap().DrawMode, TDrawMode::dmBlend);
  EXPECT_EQ(layers[1]->Bitmap().Pixel(0, 0), 0xFF00FF00u);
  EXPECT_EQ(layers[1]->Bitmap().MasterAlpha, 7);
  EXPECT_EQ(layers[1]->Location(), (TFloatRect{-1.5f, 2.25f, 3, 9}));
  EXPECT_FALSE(layers[1]->Scaled);
  EXPECT_TRUE(layers[1]->Cropped);
  EXPECT_EQ(layers[1]->Bitmap().StretchFilter, TStretchFilter::sfNearest);
  // The topmost stored layer is selected and framed by the rubber band.
  EXPECT_EQ(form->Selection, layers[1]);
  EXPECT_EQ(form->Layers()[2], form->RBLayer);
  EXPECT_FALSE(Exists("ReadTEMP"));
}

// Blobs are matched to picture records from the background backwards, not from the start of the
// file. Here two blobs meet one usable record, so the record takes the second blob, 0xFF222222,
// and the first is left over.
TEST_F(Project, BlobsInFrontOfTheOnesTheRecordsUseArePassedOver) {
  LvxSpec s;
  s.layerBlobs = {Bmp32(1, 1, {0xFF111111}), Bmp32(1, 1, {0xFF222222})};
  s.background = Bmp32(1, 1, {0xFF000000});
  s.records = {LayerRecord("bitmap", 255, 0, 0, 1, 1, 1, 0, 0), LayerRecord("bitmaps", 255, 0, 0, 1, 1, 1, 0, 0)};
  Write("spare.lvx", BuildLvx(s));
  ASSERT_TRUE(form->OpenDialogFile(File("spare.lvx")));
  auto layers = BitmapLayers();
  ASSERT_EQ(layers.size(), 1u);  // "bitmaps" is not a picture layer
  EXPECT_EQ(layers[0]->Bitmap().Pixel(0, 0), 0xFF222222u);
}

// A 24-bit blob has no alpha to restore, so alpha becomes 255. The row bytes 30 20 10 are blue,
// green and red, which reads back as 0xFF102030.
TEST_F(Project, ALayerBlobOfAnotherDepthComesBackOpaque) {
  LvxSpec s;
  const Bytes rgb = BuildBmp(BmpSpec{.width = 1, .height = 1, .bpp = 24, .rows = {{0x30, 0x20, 0x10}}});
  s.layerBlobs = {rgb};
  s.background = Bmp32(1, 1, {0xFF000000});
  s.records = {LayerRecord("bitmap", 255, 0, 0, 1, 1, 1, 0, 0)};
  Write("rgb.lvx", BuildLvx(s));
  ASSERT_TRUE(form->OpenDialogFile(File("rgb.lvx")));
  ASSERT_EQ(BitmapLayers().size(), 1u);
  EXPECT_EQ(BitmapLayers()[0]->Bitmap().Pixel(0, 0), 0xFF102030u);
}

// Documents that go through Save and the open command unchanged: what
// survives is the pictures, positions, opacities and flags (a text layer
// comes back as a plain picture layer, the spline filter as linear).
TEST_F(Project, DocumentsRoundTripThroughSaveAndOpen) {
  // `build` runs on a freshly set background. `expectedPictureLayers` guards the test's own setup,
  // so that a build that adds nothing cannot pass as an empty round trip.
  struct Case {
    const char* name;
    std::function<void()> build;
    int expectedPictureLayers;
  };
  const std::vector<Case> cases = {
      {"no layers", [] {}, 0},
      {"one layer", [&] { form->SetSelection(AddBitmapLayer({0xFF0000FF}, 1, 1, {2, 2, 5, 5})); }, 1},
      {"several layers, transparent pixels with colour, opacities and flags",
       [&] {
         // Colour under alpha 0 and an opacity of 0 are both invisible on screen, yet must
         // survive.
         TBitmapLayer* a = AddBitmapLayer({0x00FF00FF, 0x01020304, 0xFE0A0B0C, 0x00000001}, 2, 2, {0.25f, 0.5f, 3, 4});
         a->Bitmap().MasterAlpha = 0;
         a->Cropped = true;
         TBitmapLayer* t = AddBitmapLayer({0x7F7F7F7F, 0x00FFFFFF}, 2, 1, {-3, -4, 1e6f, 2});
         TBitmapLayer* c = AddBitmapLayer({0xFFFFFFFF}, 1, 1, {1, 1, 2, 2});
         c->Bitmap().StretchFilter = TStretchFilter::sfLinear;
         form->SetSelection(t);  // (selecting writes the layer panel's settings into the layer)
         t->Tag = TextLayerTag;
         // Set after SetSelection, which would otherwise overwrite these values with the panel's.
         t->Bitmap().StretchFilter = TStretchFilter::sfSpline;
         t->Scaled = false;
       },
       3},
      {"placeholders and the crop frame between pictures",
       [&] {
         AddBitmapLayer({0xFF010101}, 1, 1, {0, 0, 1, 1});
         AddFrame(PlaceholderTag);
         AddBitmapLayer({0xFF020202}, 1, 1, {1, 1, 2, 2});
         form->SetSelection(AddFrame(CropFrameTag));
       },
       2},
      {"layers without a rubber band are all kept",
       [&] {
         AddBitmapLayer({0xFF030303}, 1, 1, {0, 0, 1, 1});
         AddBitmapLayer({0xFF040404}, 1, 1, {0, 0, 1, 1});
       },
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetBackground(3, 2, {0x00FFFFFF, 0xFF000000, 0x80102030, 0xFFFFFFFF, 0x00000000, 0x01FF00FF});
    c.build();
    // What is expected back: every picture layer, bottom first.
    struct Expect {
      std::vector<TColor32> pixels;
      int w, h, alpha;
      TFloatRect at;
      bool scaled, cropped;
      TStretchFilter filter;
    };
    // Pixels and settings are copied out before the save, because the layers themselves are
    // replaced before the comparison. The filter is already reduced to what one byte can keep:
    // nearest stays nearest, anything else becomes linear.
    std::vector<Expect> want;
    for (TBitmapLayer* l : BitmapLayers())
      want.push_back({std::vector<TColor32>(l->Bitmap().Bits(), l->Bitmap().Bits() + l->Bitmap().PixelCount()),
                      l->Bitmap().Width(), l->Bitmap().Height(), l->Bitmap().MasterAlpha, l->Location(), l->Scaled,
                      l->Cropped,
                      l->Bitmap().StretchFilter == TStretchFilter::sfNearest ? TStretchFilter::sfNearest
                                                                             : TStretchFilter::sfLinear});
    // This count holds only if the new image dropped the layers of the case before.
    ASSERT_EQ(int(want.size()), c.expectedPictureLayers);
    TBitmap32 background;
    background.Assign(form->Background());

    form->OpenPictureDialog1.FileName = File("trip.lvx");
    form->ModifiedFlag = ModifiedMark;
    form->Save1Click();
    EXPECT_EQ(form->ModifiedFlag, CleanMark);
    // Clears the document, so that a failed open cannot be hidden by what was there already.
    form->CreateNewImage(1, 1, 0);
    ASSERT_TRUE(form->OpenDialogFile(File("trip.lvx")));

    EXPECT_TRUE(form->Background().SamePixels(background));
    const auto got = BitmapLayers();
    ASSERT_EQ(got.size(), want.size());
    // Opening selects the topmost picture, which brings the rubber band along as one extra layer;
    // without pictures there is none.
    EXPECT_EQ(form->Layers().Count(), int(want.size()) + (want.empty() ? 0 : 1));
    for (size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE(i);
      const TBitmap32& b = got[i]->Bitmap();
      ASSERT_EQ(b.Width(), want[i].w);
      ASSERT_EQ(b.Height(), want[i].h);
      EXPECT_EQ(std::vector<TColor32>(b.Bits(), b.Bits() + b.PixelCount()), want[i].pixels);
      EXPECT_EQ(b.MasterAlpha, want[i].alpha);
      EXPECT_EQ(got[i]->Location(), want[i].at);
      EXPECT_EQ(got[i]->Scaled, want[i].scaled);
      EXPECT_EQ(got[i]->Cropped, want[i].cropped);
      EXPECT_EQ(b.StretchFilter, want[i].filter);
      EXPECT_EQ(got[i]->Tag, 0);
    }
    if (!got.empty()) {
      EXPECT_EQ(form->Selection, got.back());
      EXPECT_EQ(form->Layers()[form->Layers().Count() - 1], form->RBLayer);
    }
  }
}

}  // namespace

namespace {

// Seeds that do not parse would leave a fuzzer starting from rejected input, so each must give a
// project with a background.
TEST(ProjectSeeds, TheFuzzSeedsAreValidProjects) {
  QDir corpus(QStringLiteral(LVX_SOURCE_DIR) + "/fuzz/corpus/lvx");
  int count = 0;
  for (const QFileInfo& f : corpus.entryInfoList(QDir::Files)) {
    SCOPED_TRACE(f.filePath().toStdString());
    project::TProject p;
    const imagepack::TBytes bytes = imagepack::ReadPictureFile(f.filePath());
    EXPECT_NO_THROW(project::ParseProject(bytes, p));
    EXPECT_FALSE(p.Background.Empty());
    ++count;
  }
  // A missing or empty folder yields no entries and the loop would pass without checking anything;
  // the minimum catches that.
  EXPECT_GE(count, 4);
}

}  // namespace
