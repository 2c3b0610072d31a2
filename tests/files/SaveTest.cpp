// Saving: which name and writer Save and Save As use, when the document
// counts as saved, the overwrite question, the writes through a temporary
// file, and the JPEG and GIF options dialogs.
#include <unistd.h>

#include <QDir>
#include <QGroupBox>
#include <QToolButton>

#include "files/ProjectFile.h"
#include "tests/files/FilesFixture.h"

using namespace lvxtest;
using namespace g32;

namespace {

// None stands both for a file that is absent and for bytes that no check knows, so a row that
// expects no file can use it too.
enum class Format { None, Bmp32, Jpeg, Gif, Png, Tiff, Lvx };

// Goes by the bytes and never by the name, so a JPEG written under a BMP name would show. Each
// signature check tests the size before it indexes, so an empty or very short file falls through
// to None.
Format FormatOf(const std::vector<uint8_t>& f) {
  // A project starts with a BMP blob: it is told apart by its tail.
  project::TProject p;
  // The exception is the ordinary answer for a file that is not a project, so it is swallowed and
  // the signature checks follow. An exception of another type would escape and fail the test.
  try {
    project::ParseProject(f, p);
    return Format::Lvx;
  } catch (const imagepack::EPictureError&) {
  }
  // Bytes 28 and 29 of a BMP hold its bits per pixel, hence the minimum size of 30. A 24-bit BMP
  // has 24 there and comes out as None, so Bmp32 also proves the depth.
  if (f.size() >= 30 && f[0] == 'B' && f[1] == 'M' && f[28] == 32) return Format::Bmp32;
  if (f.size() >= 2 && f[0] == 0xFF && f[1] == 0xD8) return Format::Jpeg;
  if (f.size() >= 4 && f[0] == 'G' && f[1] == 'I' && f[2] == 'F') return Format::Gif;
  if (f.size() >= 4 && f[0] == 0x89 && f[1] == 'P') return Format::Png;
  // "II" and 42 mark a little-endian TIFF; a big-endian one starts with "MM" and would give None.
  if (f.size() >= 4 && f[0] == 'I' && f[1] == 'I' && f[2] == 42) return Format::Tiff;
  return Format::None;
}

// Each test starts from a small opaque picture already marked as modified, so a flag found at
// CleanMark later was put there by the code under test. The inherited saveAnswer and saveType play
// the user in the Save As dialog, and saveDialogs counts how often it came up.
class Save : public FilesFixture {
 protected:
  void SetUp() override {
    FilesFixture::SetUp();
    form->CreateNewImage(4, 3, 0xFF204060);
    form->ModifiedFlag = ModifiedMark;
  }
  Format WrittenAs(const QString& name) { return Exists(name) ? FormatOf(Read(name)) : Format::None; }
  // Hidden files are listed too, so a temporary file left behind under a dotted name would be
  // counted. Sorting by name lets a test compare the whole list; folders are left out.
  QStringList FilesInFolder() const {
    return QDir(File("")).entryList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
  }
};

TEST_F(Save, TheDocumentsNameAndItsExtensionChooseTheWriter) {
  struct Case {
    const char* openName;
    const char* saveName;
    const char* written;  // the file written, or "" when Save As runs instead
    Format format;
  };
  // For the picture types an extension counts in all lower or all upper case: "s.jpg" and "s.JPG"
  // are written at once, while "s.Jpg" goes to Save As. Only the project extension is also taken
  // in mixed case.
  const Case cases[] = {
      {"s.bmp", "", "s.bmp", Format::Bmp32},     {"s.BMP", "", "s.BMP", Format::Bmp32},
      {"s.jpg", "", "s.jpg", Format::Jpeg},      {"s.jpeg", "", "s.jpeg", Format::Jpeg},
      {"s.JPG", "", "s.JPG", Format::Jpeg},      {"s.JPEG", "", "s.JPEG", Format::Jpeg},
      {"s.gif", "", "s.gif", Format::Gif},       {"s.GIF", "", "s.GIF", Format::Gif},
      {"s.lvx", "", "s.lvx", Format::Lvx},       {"", "v.bmp", "v.bmp", Format::Bmp32},
      {"o.jpg", "v.bmp", "o.jpg", Format::Jpeg},  // the open dialog's name first
      // A project in any case of its extension stays a project.
      {"s.LVX", "", "s.LVX", Format::Lvx},       {"", "s.Lvx", "s.Lvx", Format::Lvx},
      // Names Save cannot write: Save As asks for a type instead.
      {"s.png", "", "", Format::None},
      {"s.Jpg", "", "", Format::None},           {"s.tif", "", "", Format::None},
      {"s", "", "", Format::None},               {"", "", "", Format::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.openName) + " / " + c.saveName);
    // The folder is emptied for each row, so the count of one file below can only mean the file
    // this row wrote.
    for (const QString& f : FilesInFolder()) QFile::remove(File(f));
    // An empty name has to stay empty: File("") is the folder itself, as FilesInFolder uses it,
    // and would look like a name that was set.
    form->OpenPictureDialog1.FileName = *c.openName ? File(c.openName) : QString();
    form->SavePictureDialog1.FileName = *c.saveName ? File(c.saveName) : QString();
    form->ModifiedFlag = ModifiedMark;
    saveDialogs = 0;
    saveAnswer.clear();  // Save As, when it comes, is cancelled
    form->Save1Click();
    // Either Save writes at once without a dialog and the document turns clean, or Save As comes
    // up once, is cancelled, and both the folder and the flag stay as they were.
    if (*c.written) {
      EXPECT_EQ(saveDialogs, 0);
      EXPECT_EQ(WrittenAs(c.written), c.format);
      EXPECT_EQ(FilesInFolder().size(), 1);
      EXPECT_EQ(form->ModifiedFlag, CleanMark);
    } else {
      EXPECT_EQ(saveDialogs, 1);
      EXPECT_TRUE(FilesInFolder().isEmpty());
      EXPECT_EQ(form->ModifiedFlag, ModifiedMark);
    }
  }
}

TEST_F(Save, SaveAsAppendsTheTypesExtensionOnlyWhenTheNameLacksIt) {
  struct Case {
    const char* typed;
    // Counts from 1 in the order BMP, JPEG, GIF, PNG, TIFF.
    int type;
    const char* written;
    Format format;
  };
  // The name is compared with the type's one extension, without regard to case. "a.Bmp" with type
  // 1 stays as typed, but "photo.jpeg" with type 2 does not end in ".jpg" and becomes
  // "photo.jpeg.jpg"; "t.tiff" becomes "t.tiff.tif" in the same way.
  const Case cases[] = {
      {"photo", 2, "photo.jpg", Format::Jpeg},       {"photo.jpg", 2, "photo.jpg", Format::Jpeg},
      {"photo.JPG", 2, "photo.JPG", Format::Jpeg},   {"photo.jpeg", 2, "photo.jpeg.jpg", Format::Jpeg},
      {"a.bmp", 1, "a.bmp", Format::Bmp32},          {"a.png", 1, "a.png.bmp", Format::Bmp32},
      {"a.Bmp", 1, "a.Bmp", Format::Bmp32},          {"g", 3, "g.gif", Format::Gif},
      {"p.PNG", 4, "p.PNG", Format::Png},            {"p", 4, "p.png", Format::Png},
      {"t.tif", 5, "t.tif", Format::Tiff},           {"t.tiff", 5, "t.tiff.tif", Format::Tiff},
      // A project name is written as a project, as typed, whatever the type.
      {"x.lvx", 1, "x.lvx", Format::Lvx},            {"x.LVX", 2, "x.LVX", Format::Lvx},
      {"x.Lvx", 4, "x.Lvx", Format::Lvx},
  };
  // The JPEG and GIF rows pass through an options dialog and are written only if its "Uložit" is
  // pressed. One call serves the whole loop.
  ClickUlozitInOptions();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    for (const QString& f : FilesInFolder()) QFile::remove(File(f));
    // Taken before the save, because a BMP row changes the head of the list. The list must hold at
    // least one item from the start: the first row is a JPEG and reads front() below.
    const QStringList recentBefore = [&] {
      QStringList r;
      for (int i = 0; i < form->N14->Count(); ++i) r << form->N14->Items(i)->Caption();
      return r;
    }();
    // Save looks at the open dialog's name first. Save As therefore has to clear it, or the next
    // Save would go to "opened.jpg" instead of the name just chosen; the row sets it so that the
    // clearing can be seen.
    form->OpenPictureDialog1.FileName = File("opened.jpg");
    form->ModifiedFlag = ModifiedMark;
    saveAnswer = File(c.typed);
    saveType = c.type;
    MessageCatcher catcher;  // fails on an overwrite question: none of these files exist
    form->N3Click();
    EXPECT_EQ(catcher.Count(), 0);
    // The whole listing is compared, so a second file under the name without its added extension
    // would fail the row as well.
    EXPECT_EQ(FilesInFolder(), QStringList{c.written});
    EXPECT_EQ(WrittenAs(c.written), c.format);
    EXPECT_EQ(form->SavePictureDialog1.FileName, File(c.written));
    EXPECT_EQ(form->OpenPictureDialog1.FileName, "");
    EXPECT_EQ(form->StatusText(0), File(c.written));
    EXPECT_EQ(form->ModifiedFlag, CleanMark);
    // Only a BMP enters the recent list, under the name written.
    const QString expectedFirst = c.format == Format::Bmp32 ? File(c.written) : recentBefore.front();
    EXPECT_EQ(form->N14->Items(0)->Caption(), expectedFirst);
  }
}

// With both dialog names empty, Save hands over to Save As. The name chosen there stays in
// SavePictureDialog1, and the second Save finds it, which is why saveDialogs remains at 1.
TEST_F(Save, SaveWithoutANameRunsSaveAsOnceAndWritesTheNameOnce) {
  saveAnswer = File("a.bmp");
  saveType = 1;
  form->Save1Click();
  EXPECT_EQ(saveDialogs, 1);
  EXPECT_EQ(FilesInFolder(), QStringList{"a.bmp"});
  EXPECT_EQ(form->SavePictureDialog1.FileName, File("a.bmp"));
  // A later Save writes the same file without asking.
  form->ModifiedFlag = ModifiedMark;
  form->Save1Click();
  EXPECT_EQ(saveDialogs, 1);
  EXPECT_EQ(form->ModifiedFlag, CleanMark);
  EXPECT_EQ(FilesInFolder(), QStringList{"a.bmp"});
}

TEST_F(Save, ACollageSavedAsAProjectStaysOneAndComesBackWithItsLayers) {
  // Three picture layers over the background, one half transparent.
  form->CreateNewImage(30, 20, 0xFF102030);
  struct Layer {
    TColor32 colour;
    TFloatRect at;
    uint8_t alpha;
  };
  // The third rectangle reaches outside the 30 x 20 picture on the left and at the bottom, so a
  // location clipped to the picture on its way through the file would be noticed. The second layer
  // has alpha both in its pixels and in MasterAlpha, and the two must be kept apart.
  const Layer made[] = {{0xFFFF0000u, {2, 3, 12, 9}, 255}, {0x8000FF00u, {10, 5, 25, 18}, 128},
                        {0xFF0000FFu, {-4, 11, 6, 30}, 200}};
  // Selecting a layer brings a rubber band into the layer list next to the pictures, so the
  // document being saved also holds a layer that is not a TBitmapLayer.
  for (const Layer& m : made) {
    auto* l = form->Layers().Add<TBitmapLayer>();
    l->Bitmap().SetSize(3, 2);
    l->Bitmap().Clear(m.colour);
    l->Bitmap().MasterAlpha = m.alpha;
    l->Bitmap().DrawMode = TDrawMode::dmBlend;
    l->SetLocation(m.at);
    form->AdoptLayer(l);
    form->SetSelection(l);
  }
  int options = 0;
  // An options dialog that came up by mistake would be counted and cancelled here instead of
  // waiting for a user.
  modalAnswer = [&](vcl::TForm&) {
    ++options;
    return vcl::mrCancel;
  };
  saveAnswer = File("x.lvx");
  saveType = 2;  // JPEG chosen: no options dialog, and no ".jpg" added
  form->ModifiedFlag = ModifiedMark;
  form->N3Click();
  EXPECT_EQ(options, 0);
  EXPECT_EQ(FilesInFolder(), QStringList{"x.lvx"});
  EXPECT_EQ(WrittenAs("x.lvx"), Format::Lvx);
  EXPECT_EQ(form->SavePictureDialog1.FileName, File("x.lvx"));
  EXPECT_EQ(form->ModifiedFlag, CleanMark);

  // Save writes the project again under that name, with what changed since.
  auto* moved = dynamic_cast<TBitmapLayer*>(form->Layers()[1]);
  ASSERT_NE(moved, nullptr);
  // The layer goes from {10, 5, 25, 18} to the origin and keeps its size: 25 - 10 = 15 and 18 - 5
  // = 13. The second Save must write this place, not the one from the first.
  moved->SetLocation({0, 0, 15, 13});
  form->ModifiedFlag = ModifiedMark;
  form->Save1Click();
  EXPECT_EQ(saveDialogs, 1);
  EXPECT_EQ(form->ModifiedFlag, CleanMark);
  EXPECT_EQ(FilesInFolder(), QStringList{"x.lvx"});

  // Opened again: the background and the three layers as they were saved.
  form->CreateNewImage(1, 1, 0);
  // The document was replaced by a 1 x 1 picture just before, so whatever is found from here on
  // came out of the file.
  ASSERT_TRUE(form->OpenDialogFile(File("x.lvx")));
  EXPECT_EQ(form->Background().Width(), 30);
  EXPECT_EQ(form->Background().Pixel(29, 19), 0xFF102030u);
  // The casts pass over the rubber band and keep the order of the list, so back[i] can be held
  // against made[i].
  std::vector<TBitmapLayer*> back;
  for (TCustomLayer* l : form->Layers().All())
    if (auto* bl = dynamic_cast<TBitmapLayer*>(l)) back.push_back(bl);
  ASSERT_EQ(back.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Layer 1 was moved between the two saves; the others must still be where they were made.
    const TFloatRect want = i == 1 ? TFloatRect{0, 0, 15, 13} : made[i].at;
    EXPECT_EQ(back[i]->Location(), want);
    EXPECT_EQ(back[i]->Bitmap().MasterAlpha, made[i].alpha);
    EXPECT_EQ(back[i]->Bitmap().Width(), 3);
    // The last pixel of the 3 x 2 bitmap. Its own alpha, 0x80 for the second layer, must come back
    // unchanged and not multiplied by MasterAlpha.
    EXPECT_EQ(back[i]->Bitmap().Pixel(2, 1), made[i].colour);
  }
  // The project opened as "X.LVX" is saved back as a project too.
  ASSERT_TRUE(QFile::rename(File("x.lvx"), File("X.LVX")));
  ASSERT_TRUE(form->OpenDialogFile(File("X.LVX")));
  dynamic_cast<TBitmapLayer*>(form->Layers()[0])->SetLocation({1, 1, 4, 3});
  form->Save1Click();
  // The count runs over the whole test, so it is still the one dialog of the first Save As: the
  // upper-case name was saved without asking.
  EXPECT_EQ(saveDialogs, 1);
  EXPECT_EQ(WrittenAs("X.LVX"), Format::Lvx);
  ASSERT_TRUE(form->OpenDialogFile(File("X.LVX")));
  EXPECT_EQ(dynamic_cast<TBitmapLayer*>(form->Layers()[0])->Location(), (TFloatRect{1, 1, 4, 3}));
}

// Save As writes a project for any case of its extension, and the open
// takes back every one of them: the user's own saved work opens again.
TEST_F(Save, ACollageSavedUnderAnyCaseOfItsExtensionOpensAgain) {
  for (const char* name : {"x.lvx", "x.LVX", "x.Lvx", "x.lvX"}) {
    SCOPED_TRACE(name);
    form->CreateNewImage(9, 7, 0xFF102030);
    auto* l = form->Layers().Add<TBitmapLayer>();
    l->Bitmap().SetSize(2, 2);
    l->Bitmap().Clear(0xFFFF0000u);
    l->SetLocation({1, 2, 5, 6});
    form->AdoptLayer(l);
    form->SetSelection(l);
    // The type is not set here, since a project name is written as a project whatever type is
    // chosen.
    saveAnswer = File(name);
    form->N3Click();
    ASSERT_EQ(WrittenAs(name), Format::Lvx);

    // The saved document is dropped first, so the size, the pixel and the layer checked below must
    // come from the file.
    form->CreateNewImage(1, 1, 0);
    MessageCatcher catcher;
    ASSERT_TRUE(form->OpenDialogFile(File(name)));
    EXPECT_EQ(catcher.Count(), 0) << catcher.LastText().toStdString();
    EXPECT_EQ(form->Background().Width(), 9);
    EXPECT_EQ(form->Background().Pixel(8, 6), 0xFF102030u);
    ASSERT_EQ(form->Layers().Count(), 2);  // the layer and the rubber band
    auto* back = dynamic_cast<TBitmapLayer*>(form->Layers()[0]);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Location(), (TFloatRect{1, 2, 5, 6}));
    EXPECT_EQ(back->Bitmap().Pixel(1, 1), 0xFFFF0000u);
    QFile::remove(File(name));
  }
}

TEST_F(Save, WithoutAPictureNothingIsWrittenAndTheUserIsTold) {
  struct Case {
    const char* what;
    std::function<void()> act;
  };
  // The rows cover the ways into saving, by menu, tool bar and quick conversion. Each must stop
  // before any dialog opens.
  const std::vector<Case> cases = {
      {"Save with a name", [this] { form->OpenPictureDialog1.FileName = File("n.bmp"); form->Save1Click(); }},
      {"Save without a name", [this] { form->Save1Click(); }},
      {"Save As", [this] { form->N3Click(); }},
      {"the tool bar's Uložit", [this] { form->findChild<QToolButton*>("LbButton7")->click(); }},
      {"quick conversion to BMP", [this] { form->Item("BMP1")->Click(); }},
      {"quick conversion to PNG", [this] { form->Item("PNG1")->Click(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A picture of 0 x 0 is how the test gets a document without one.
    form->CreateNewImage(0, 0, 0);
    // The first row leaves "n.bmp" in the open dialog; without the clearing, "Save without a name"
    // would run with a name.
    form->OpenPictureDialog1.FileName.clear();
    form->SavePictureDialog1.FileName.clear();
    // Quick conversion to PNG would choose type 4. Finding 1 again at the end shows that the
    // refusal comes before the type is touched.
    form->SavePictureDialog1.FilterIndex = 1;
    form->ModifiedFlag = ModifiedMark;
    form->SetStatusText(0, "before");
    saveAnswer = File("n");  // a dialog, if one came, would be answered
    saveType = 1;
    saveDialogs = 0;
    MessageCatcher catcher;
    c.act();
    EXPECT_EQ(saveDialogs, 0);
    EXPECT_TRUE(FilesInFolder().isEmpty()) << FilesInFolder().join(", ").toStdString();
    // An ASSERT, because shown[0] is read next and must exist.
    ASSERT_EQ(catcher.Count(), 1);
    EXPECT_EQ(catcher.shown[0].title, "Lumivex");
    EXPECT_EQ(catcher.LastText(), "Dokument neobsahuje žádný obrázek, není co uložit.");
    EXPECT_EQ(form->StatusText(0), "before");
    EXPECT_EQ(form->ModifiedFlag, ModifiedMark);
    EXPECT_EQ(form->SavePictureDialog1.FilterIndex, 1);
  }
}

// The items stand in the order of the types, so index i expects type i + 1: "BMP1" gives 1 and
// "TIFF1" gives 5. The total of five dialogs after five clicks rules out a second one for any
// item.
TEST_F(Save, QuickConversionOpensSaveAsWithItsType) {
  const char* items[] = {"BMP1", "JPEG1", "GIF1", "PNG1", "TIFF1"};
  for (int i = 0; i < 5; ++i) {
    form->Item(items[i])->Click();
    EXPECT_EQ(shownSaveType, i + 1) << items[i];
  }
  EXPECT_EQ(saveDialogs, 5);
}

// When is the document saved? Only when a file was written.
TEST_F(Save, TheModifiedFlagFollowsWhatWasWritten) {
  struct Case {
    const char* name;
    std::function<void()> act;
    bool clean;
  };
  const std::vector<Case> cases = {
      {"Save of a BMP name", [this] { form->OpenPictureDialog1.FileName = File("x.bmp"); form->Save1Click(); }, true},
      {"Save As to a BMP", [this] { saveAnswer = File("x"); saveType = 1; form->N3Click(); }, true},
      {"Save As cancelled", [this] { form->N3Click(); }, false},
      {"Save without a name, Save As cancelled", [this] { form->Save1Click(); }, false},
      {"Save of a PNG name, Save As cancelled",
       [this] { form->OpenPictureDialog1.FileName = File("x.png"); form->Save1Click(); }, false},
      {"JPEG options closed without Uložit",
       [this] { saveAnswer = File("x"); saveType = 2; form->N3Click(); }, false},
      {"GIF options closed without Uložit",
       [this] { saveAnswer = File("x"); saveType = 3; form->N3Click(); }, false},
      {"JPEG options with Uložit",
       [this] { ClickUlozitInOptions(); saveAnswer = File("x"); saveType = 2; form->N3Click(); }, true},
      {"a write that fails (the name is a folder)",
       [this] {
         // A folder under the target name makes the write fail at a path that otherwise looks
         // usable. The clean-up between rows lists files only, so this folder stays; no later row
         // uses its name.
         QDir().mkpath(File("dir.bmp"));
         form->OpenPictureDialog1.FileName = File("dir.bmp");
         MessageCatcher catcher;
         form->Save1Click();
         EXPECT_EQ(catcher.Count(), 1);
       },
       false},
      {"a write into a folder that is not there",
       [this] {
         // Type 4 adds ".png" before the write is tried, so the error message must name "x.png"
         // and not the "x" that was typed.
         saveAnswer = File("no/such/folder/x");
         saveType = 4;
         MessageCatcher catcher;
         form->N3Click();
         EXPECT_EQ(catcher.Count(), 1);
         EXPECT_NE(catcher.LastText().indexOf("x.png"), -1);
       },
       false},
      {"the overwrite question answered &Ne",
       [this] {
         // The name typed is "x", but type 1 makes it "x.bmp", which exists, so the question
         // comes. After the refusal the three old bytes must still be there.
         Write("x.bmp", {1, 2, 3});
         saveAnswer = File("x");
         saveType = 1;
         MessageCatcher catcher;
         catcher.answers = {vcl::mrNo};
         form->N3Click();
         EXPECT_EQ(Read("x.bmp"), (std::vector<uint8_t>{1, 2, 3}));
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A leftover file would change later rows: the first one writes "x.bmp", and the Save As to
    // "x" in the second would then raise the overwrite question.
    for (const QString& f : FilesInFolder()) QFile::remove(File(f));
    form->OpenPictureDialog1.FileName.clear();
    form->SavePictureDialog1.FileName.clear();
    // Rows set these answers for themselves, so they are reset here. With modalAnswer empty an
    // options dialog closes without "Uložit", which the two rows of that name depend on.
    saveAnswer.clear();
    saveType = 0;
    modalAnswer = nullptr;
    form->ModifiedFlag = ModifiedMark;
    c.act();
    EXPECT_EQ(form->ModifiedFlag, c.clean ? CleanMark : ModifiedMark);
  }
}

TEST_F(Save, TheSaveQuestionGoesOnOnlyWhenTheDocumentWasSaved) {
  struct Case {
    vcl::TModalResult answer;
    const char* saveAs;  // what Save As is answered ("" cancels)
    bool goesOn;
  };
  // "Yes" is not enough to go on: if the Save As that follows is cancelled, nothing was saved and
  // the caller must stop. "No" goes on without a file, "Cancel" stops.
  for (const Case c : {Case{vcl::mrYes, "kept", true}, Case{vcl::mrYes, "", false}, Case{vcl::mrNo, "", true},
                       Case{vcl::mrCancel, "", false}}) {
    SCOPED_TRACE(std::to_string(int(c.answer)) + c.saveAs);
    QFile::remove(File("kept.bmp"));
    // The first row leaves a name here. If it stayed, "Yes" in the second row would save under it
    // without a dialog and go on, and the cancelled case would not be tested.
    form->SavePictureDialog1.FileName.clear();
    form->ModifiedFlag = ModifiedMark;
    saveAnswer = *c.saveAs ? File(c.saveAs) : QString();
    saveType = 1;
    MessageCatcher catcher;
    catcher.answers = {c.answer};
    EXPECT_EQ(form->QuerySaveChanges(), c.goesOn);
    EXPECT_EQ(catcher.shown.front().title, "Potvrdit");
    EXPECT_EQ(Exists("kept.bmp"), c.answer == vcl::mrYes && *c.saveAs);
  }
  // A clean document goes on at once, without a question.
  form->ModifiedFlag = CleanMark;
  MessageCatcher none;
  EXPECT_TRUE(form->QuerySaveChanges());
  EXPECT_EQ(none.Count(), 0);
}

// Only "photo" is typed while "photo.jpg" exists. The extension must therefore be added before the
// check for an existing file, or the old picture would be replaced without a question.
TEST_F(Save, TheOverwriteQuestionNamesTheFileWritten) {
  Write("photo.jpg", {9});
  ClickUlozitInOptions();
  saveAnswer = File("photo");
  saveType = 2;
  MessageCatcher catcher;
  catcher.answers = {vcl::mrYes};
  form->N3Click();
  ASSERT_EQ(catcher.Count(), 1);
  EXPECT_EQ(catcher.shown[0].title, "Potvrdit");
  EXPECT_NE(catcher.shown[0].text.indexOf("photo.jpg"), -1);
  EXPECT_EQ(WrittenAs("photo.jpg"), Format::Jpeg);
}

TEST_F(Save, AWriteReplacesTheFileWholeAndLeavesNoTemporaryFile) {
  // The old file stays reachable through a second link: the new one was
  // written beside it and renamed over the name, not written into it.
  Write("x.bmp", {1, 2, 3});
  // Both names now lead to the same data, so a write into "x.bmp" itself would show up in
  // "old-link" as well. The byte arrays made here live until the end of the full expression, so
  // their pointers hold during the call.
  ASSERT_EQ(::link(File("x.bmp").toLocal8Bit().constData(), File("old-link").toLocal8Bit().constData()), 0);
  form->OpenPictureDialog1.FileName = File("x.bmp");
  form->Save1Click();
  EXPECT_EQ(WrittenAs("x.bmp"), Format::Bmp32);
  EXPECT_EQ(Read("old-link"), (std::vector<uint8_t>{1, 2, 3}));
  // The listing includes hidden files, so it also shows that the temporary file is gone.
  EXPECT_EQ(FilesInFolder(), (QStringList{"old-link", "x.bmp"}));
}

TEST_F(Save, TheJpegOptionsDialog) {
  // The same dialog object serves the Save As further down, so a quality set here directly is the
  // one that save uses.
  TCompress& c = *Compress;
  EXPECT_EQ(c.windowTitle(), " JPEG kmprese");
  EXPECT_EQ(c.Label1->text(), "Obrazová kvalita");
  EXPECT_EQ(c.ImageWidth->text(), "70");
  EXPECT_EQ(c.UpDown1->minimum(), 1);
  EXPECT_EQ(c.UpDown1->maximum(), 100);
  EXPECT_EQ(c.UpDown1->Position(), 70);
  EXPECT_EQ(c.TrackBar1->Min(), 1);
  EXPECT_EQ(c.TrackBar1->Max(), 100);
  EXPECT_EQ(c.TrackBar1->Position(), 70);
  EXPECT_EQ(c.Button1->text(), "Uložit");
  // The slider sets the number, a typed number sets the slider.
  c.TrackBar1->SetPosition(35);
  EXPECT_EQ(c.UpDown1->Position(), 35);
  EXPECT_EQ(c.ImageWidth->text(), "35");
  c.ImageWidth->setText("87");
  EXPECT_EQ(c.UpDown1->Position(), 87);
  EXPECT_EQ(c.TrackBar1->Position(), 87);
  // One step from the typed 87 gives 88, the value the rejected entries below must leave in place.
  c.UpDown1->stepUp();  // an arrow
  EXPECT_EQ(c.ImageWidth->text(), "88");
  EXPECT_EQ(c.TrackBar1->Position(), 88);
  // What is not a quality is not taken.
  for (const char* typed : {"500", "0", "abc"}) {
    // 500 lies above the maximum of 100, 0 below the minimum of 1, and "abc" is no number. Only
    // the two positions are checked, not the text left in the field.
    c.ImageWidth->setText(typed);
    EXPECT_EQ(c.UpDown1->Position(), 88) << typed;
    EXPECT_EQ(c.TrackBar1->Position(), 88) << typed;
  }

  // "Uložit" writes at the up-down's quality; the setting carries over.
  c.TrackBar1->SetPosition(42);
  ClickUlozitInOptions();
  saveAnswer = File("q");
  saveType = 2;
  form->N3Click();
  // The document has no layers over its background, so encoding the background at 42 must give the
  // saved file byte for byte.
  const TBitmap32& flat = form->Background();
  const imagepack::TBytes expected = imagepack::EncodeJpeg(flat, 42);
  EXPECT_EQ(Read("q.jpg"), std::vector<uint8_t>(expected.begin(), expected.end()));
  EXPECT_EQ(Compress->UpDown1->Position(), 42);
}

TEST_F(Save, TheGifOptionsDialog) {
  TGifType& g = *GifType;
  EXPECT_EQ(g.windowTitle(), "Uložit jako GIF obrázek");
  EXPECT_EQ(g.GroupBox1->title(), "Nastavit počet barev pro uložení");
  EXPECT_EQ(g.RadioButton1->text(), "2");
  // The buttons are not numbered in the order of their colours: RadioButton3 is 16 and
  // RadioButton2 is 256. The Choice rows below depend on this pairing.
  EXPECT_EQ(g.RadioButton3->text(), "16");
  EXPECT_EQ(g.RadioButton2->text(), "256");
  EXPECT_EQ(g.RadioButton4->text(), "Automaticky");
  EXPECT_TRUE(g.RadioButton4->isChecked());
  EXPECT_EQ(g.Button1->text(), "Uložit");
  // A picture of many colours, whatever the dialog says.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) form->Background().SetPixel(x, y, 0xFF000000u | uint32_t(x * 60) << 16 | uint32_t(y * 90));
  struct Choice {
    QRadioButton* button;
    imagepack::TGifColors colors;
  };
  for (const Choice c : {Choice{g.RadioButton1, imagepack::TGifColors::k2}, Choice{g.RadioButton3, imagepack::TGifColors::k16},
                         Choice{g.RadioButton2, imagepack::TGifColors::k256},
                         Choice{g.RadioButton4, imagepack::TGifColors::kAuto}}) {
    SCOPED_TRACE(c.button->text().toStdString());
    QString panel;
    // Set anew for each choice, because it captures that round's button and panel. It reads the
    // panel while the dialog is open, then chooses and presses "Uložit", and hands back the result
    // the click left in the form.
    modalAnswer = [&](vcl::TForm& f) {
      panel = g.Panel1->text();
      c.button->setChecked(true);
      g.Button1->click();
      return f.ModalResult();
    };
    // Named after the button, as in "g-16", so each choice writes a file of its own and no
    // overwrite question comes up.
    saveAnswer = File("g-" + c.button->text());
    saveType = 3;
    form->N3Click();
    // The text is the same for each choice and is not counted from the picture, which has 4 x 3 =
    // 12 pixels.
    EXPECT_EQ(panel, "This image contains 321424 colors.");
    const imagepack::TBytes expected = imagepack::EncodeGif(form->Background(), c.colors);
    EXPECT_EQ(Read("g-" + c.button->text() + ".gif"), std::vector<uint8_t>(expected.begin(), expected.end()));
  }
}

}  // namespace
