/*
 * Drives the form's copy, cut and paste handlers and compares the clipboard and the document with
 * pictures built in the test. Most tests set up a background, layers and selection, call one
 * handler, then check pixels, layers, undo record and modified mark together, because a handler
 * that refuses must leave them as they were. The system clipboard is shared by all the tests, so
 * the fixture empties it first. Pictures get there either as a ready QImage or, through a
 * QMimeData subclass, as encoded file bytes that may fail to decode.
 */
#include <gtest/gtest.h>

#include <QMimeData>

#include "tests/document/DocumentFixture.h"
#include "tests/imagepack/PictureBuilders.h"

using namespace g32;
using lvxtest::SameBitmap;

namespace {

class Clipboard : public lvxtest::DocumentFixture {
 protected:
  // The clipboard belongs to the application and not to the fixture, so a picture left by an
  // earlier test would still be there without the clear.
  void SetUp() override {
    DocumentFixture::SetUp();
    QApplication::clipboard()->clear();
  }
  // Without an image on the clipboard this returns a default-constructed bitmap, so a comparison
  // with a real picture fails instead of converting a null QImage.
  static TBitmap32 FromClipboard() {
    TBitmap32 b;
    const QImage img = ClipboardImage();
    if (!img.isNull()) b.FromQImage(img);
    return b;
  }
  static void PutOnClipboard(const TBitmap32& b) { QApplication::clipboard()->setImage(b.ToQImage()); }
  static TBitmap32 Solid(int w, int h, TColor32 c) {
    return lvxtest::MakeBitmap32(w, h, [c](int, int) { return c; });
  }
  // The rectangle (l, t, r, b) of a bitmap.
  static TBitmap32 Part(const TBitmap32& from, int l, int t, int r, int b) {
    // Right and bottom are exclusive: (2, 1, 6, 4) gives a 4 x 3 bitmap whose pixel (0, 0) is the
    // source's (2, 1). Nothing is clipped here, so the rectangle must lie inside the source.
    return lvxtest::MakeBitmap32(r - l, b - t, [&](int x, int y) { return from.Pixel(l + x, t + y); });
  }
};

// ---- Copy ------------------------------------------------------------------

TEST_F(Clipboard, CopyPutsTheFlattenedPictureThere) {
  SetBackground(Solid(5, 4, 0xFF112233));
  // The rectangle is 2 x 3 like the bitmap, so no scaling blurs the expected colours. It reaches
  // the right and bottom edges of the 5 x 4 background, which is why the check below needs only x
  // >= 3 and y >= 1.
  TBitmapLayer* l = AddLayer(Solid(2, 3, 0xFFAABBCC), FloatRect(3, 1, 5, 4));
  form->SetSelection(l);
  // Starts clean so that the mark found at the end must come from the copy itself.
  form->ModifiedFlag = CleanMark;
  form->N21Click();
  const TBitmap32 got = FromClipboard();
  ASSERT_EQ(got.Width(), 5);
  ASSERT_EQ(got.Height(), 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x)
      EXPECT_EQ(got.Pixel(x, y), (x >= 3 && y >= 1) ? 0xFFAABBCCu : 0xFF112233u) << x << "," << y;
  EXPECT_EQ(form->Selection, nullptr);
  EXPECT_EQ(form->ModifiedFlag, ModifiedMark);
  EXPECT_TRUE(form->N47->Enabled());
}

TEST_F(Clipboard, CopyOfAnEmptyDocumentLeavesTheClipboardAlone) {
  // A marker picture: the copy must neither clear it nor replace it with an empty one.
  PutOnClipboard(Solid(3, 3, 0xFF010203));
  form->N21Click();
  EXPECT_TRUE(SameBitmap(FromClipboard(), Solid(3, 3, 0xFF010203)));
}

// ---- Cut -------------------------------------------------------------------

TEST_F(Clipboard, CutOfAPictureLayerTakesItsOwnBitmapAndRecordsNothing) {
  SetBackground(Solid(8, 8, 0xFF000000));
  AddLayer(Solid(2, 2, 0xFF00FF00), FloatRect(0, 0, 2, 2));
  const TBitmap32 own = Pattern(3, 2, 4, 0x80);  // half transparent: the alpha goes along
  // The 3 x 2 bitmap is shown at 6 x 4. Getting 3 x 2 back proves that the cut takes the layer's
  // own pixels and not the scaled view of them.
  TBitmapLayer* l = AddLayer(own, FloatRect(1, 1, 7, 5));
  // Fills the undo record beforehand, so that a cut which cleared it or stored another kind of
  // step would show in the last check.
  form->SaveUndoCanvas();
  form->SetSelection(l);
  form->N20Click();
  EXPECT_TRUE(SameBitmap(FromClipboard(), own));
  EXPECT_EQ(form->Selection, nullptr);
  EXPECT_EQ(form->Layers().IndexOf(l), -1);
  EXPECT_EQ(form->Layers().Count(), 2);  // the other layer and the rubber band
  EXPECT_EQ(form->UndoRecord.Kind, "holst");  // no step of its own
}

TEST_F(Clipboard, CutWithTheCropFrameAndAPictureLayerShowsTheMessageOnly) {
  SetBackground(Pattern(8, 8, 1));
  const TBitmap32 background = Copy(form->Background());
  AddLayer(Solid(2, 2, 0xFF00FF00), FloatRect(0, 0, 2, 2));
  // The crop frame is selected while a picture layer still exists, the combination in which the
  // cut is refused.
  TPositionedLayer* crop = AddFrame(CropFrameTag, FloatRect(1, 1, 4, 4));
  form->SetSelection(crop);
  PutOnClipboard(Solid(1, 1, 0xFF0000FF));
  lvxtest::MessageCatcher catcher;
  form->N20Click();
  // Must be an ASSERT: with no message caught, shown[0] below would read past the end.
  ASSERT_EQ(catcher.Count(), 1);
  EXPECT_EQ(catcher.shown[0].title, "Lumivex");
  EXPECT_EQ(catcher.LastText(),
            QString::fromUtf8("Вы можете вырезать фрагмент только после того, как все слои будут склеены. "
                              "Сейчас Вы можете лишь вырезать слой, предварительно выделив его."));
  // The picture layer, the crop frame and the rubber band; the background is not counted among the
  // layers.
  EXPECT_EQ(form->Layers().Count(), 3);
  EXPECT_EQ(form->Selection, crop);
  EXPECT_TRUE(SameBitmap(form->Background(), background));
  EXPECT_TRUE(SameBitmap(FromClipboard(), Solid(1, 1, 0xFF0000FF)));
  EXPECT_EQ(form->UndoRecord.Kind, "none");
}

// The frame is in fractional coordinates and may reach beyond the picture. The integer rectangle
// is the expected result after rounding and clipping, right and bottom exclusive, and is not read
// when cuts is false.
struct RectCutCase {
  const char* name;
  TFloatRect frame;
  bool cuts;
  int l, t, r, b;  // the rectangle cut, in picture pixels
};

// All cases run on a 10 x 8 picture. {7, 5, 20, 20} is clipped to (7, 5, 10, 8), a 3 x 3 piece; in
// "NoWidth" both 4.2 and 3.9 round to 4, so no column is left; "Outside" starts at column 12, past
// the last one.
const RectCutCase kRectCut[] = {
    {"Inside", {2, 1, 6, 4}, true, 2, 1, 6, 4},
    // Edges on halves round to even: 2.5 -> 2, 6.5 -> 6, 0.5 -> 0, 3.5 -> 4.
    {"HalvesToEven", {2.5f, 0.5f, 6.5f, 3.5f}, true, 2, 0, 6, 4},
    // Only the part on the picture.
    {"OverTheTopLeftCorner", {-3, -2, 3, 2}, true, 0, 0, 3, 2},
    {"OverTheBottomRightCorner", {7, 5, 20, 20}, true, 7, 5, 10, 8},
    {"Outside", {12, 2, 15, 5}, false, 0, 0, 0, 0},
    {"NoWidth", {4.2f, 1, 3.9f, 5}, false, 0, 0, 0, 0},
};

class RectangleCut : public Clipboard, public ::testing::WithParamInterface<RectCutCase> {};

TEST_P(RectangleCut, TakesTheFramedRectangleAndLeavesTransparentWhite) {
  const RectCutCase& c = GetParam();
  const TBitmap32 picture = Pattern(10, 8, 3);
  SetBackground(picture);
  form->N71Click();
  TPositionedLayer* frame = form->Selection;
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(frame->Tag, SelectionFrameTag);
  // The rectangle is given to the rubber band; the frame layer that N71Click selected is not moved
  // directly.
  form->RBLayer->SetLocation(c.frame);
  PutOnClipboard(Solid(1, 1, 0xFF0000FF));
  form->N20Click();
  EXPECT_EQ(form->Selection, frame);
  // A frame that holds no pixel must leave the picture, the clipboard marker and the undo record
  // alone. The return also keeps the empty rectangle away from Part.
  if (!c.cuts) {
    EXPECT_TRUE(SameBitmap(form->Background(), picture));
    EXPECT_TRUE(SameBitmap(FromClipboard(), Solid(1, 1, 0xFF0000FF)));
    EXPECT_EQ(form->UndoRecord.Kind, "none");
    return;
  }
  EXPECT_TRUE(SameBitmap(FromClipboard(), Part(picture, c.l, c.t, c.r, c.b)));  // no grey overlay in it
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 10; ++x) {
      const bool cut = x >= c.l && x < c.r && y >= c.t && y < c.b;
      // The colour is compared along with the alpha, so transparent black would fail. ASSERT stops
      // at the first wrong pixel instead of reporting up to 80 of them.
      ASSERT_EQ(form->Background().Pixel(x, y), cut ? 0x00FFFFFFu : picture.Pixel(x, y)) << x << "," << y;
    }
  EXPECT_EQ(form->UndoRecord.Kind, "holst");
  form->N17Click();
  EXPECT_TRUE(SameBitmap(form->Background(), picture));
}

// The case name becomes part of the test's name, so GoogleTest needs it unique and made of
// letters, digits or underscores, without spaces.
INSTANTIATE_TEST_SUITE_P(Table, RectangleCut, ::testing::ValuesIn(kRectCut),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Clipboard, SelectAllFramesTheWholePicture) {
  SetBackground(Pattern(10, 8, 3));
  form->N71Click();
  // The serial is kept rather than the pointer, since a new layer may be allocated at the address
  // of a deleted one.
  const uint64_t first = form->Selection->Serial();
  form->N98Click();  // the earlier frame goes
  for (TCustomLayer* l : form->Layers().All()) EXPECT_NE(l->Serial(), first);
  EXPECT_EQ(form->Layers().Count(), 2);
  ASSERT_NE(form->Selection, nullptr);
  EXPECT_EQ(form->Selection->Tag, SelectionFrameTag);
  EXPECT_EQ(form->Selection->Location(), FloatRect(0, 0, 10, 8));
  EXPECT_EQ(form->RBLayer->Location(), FloatRect(0, 0, 10, 8));
  EXPECT_EQ(form->SelectionOverlayAlpha, 255);
}

// ---- Paste -------------------------------------------------------------------

TEST_F(Clipboard, PasteReplacesTheDocumentAndKeepsAlphaZoomAndFileName) {
  SetBackground(Pattern(10, 8, 3));
  TBitmapLayer* l = AddLayer(Solid(2, 2, 0xFF00FF00), FloatRect(0, 0, 2, 2));
  form->SetSelection(l);
  form->SaveUndoEffect();
  form->N17Click();
  // Recorded last, right before the paste, so that "none" afterwards shows that the paste dropped
  // it.
  form->SaveUndoCanvas();
  form->ImgView->SetScale(3.0f);
  form->SetStatusText(0, "/photos/old.jpg");
  form->OpenPictureDialog1.FileName = "/photos/old.jpg";
  // With the modified mark set, the paste would stop to ask about saving.
  form->ModifiedFlag = CleanMark;
  const TBitmap32 pasted = Pattern(6, 5, 9, 0x40);
  PutOnClipboard(pasted);
  form->N47Click();
  EXPECT_TRUE(SameBitmap(form->Background(), pasted));
  EXPECT_EQ(form->Layers().Count(), 0);
  EXPECT_EQ(form->Selection, nullptr);
  EXPECT_EQ(form->RBLayer, nullptr);
  EXPECT_EQ(form->ImgView->Scale(), 3.0f);
  // The status bar goes on showing the old name, while both dialogs forget theirs.
  EXPECT_EQ(form->StatusText(0), "/photos/old.jpg");
  EXPECT_EQ(form->OpenPictureDialog1.FileName, "");
  EXPECT_EQ(form->SavePictureDialog1.FileName, "");
  EXPECT_TRUE(form->N3->Enabled());
  EXPECT_EQ(form->UndoRecord.Kind, "none");
  EXPECT_EQ(form->RedoRecord.Kind, "none");
  EXPECT_EQ(form->ModifiedFlag, ModifiedMark);
  EXPECT_TRUE(SameBitmap(*form->OpenedImage, pasted));
  // "Obnovit" brings back the pasted picture.
  Invert(form->Background());
  // The background has just been inverted, so this also proves that OpenedImage holds its own copy
  // of the pixels.
  form->LbButton5Click();
  EXPECT_TRUE(SameBitmap(form->Background(), pasted));
}

TEST_F(Clipboard, APictureWithoutAlphaIsPastedOpaque) {
  // RGB32 carries no alpha, so the paste has to supply 0xFF; 10, 20, 30 are 0A, 14, 1E in the
  // expected colour.
  QImage img(3, 2, QImage::Format_RGB32);
  img.fill(QColor(10, 20, 30));
  QApplication::clipboard()->setImage(img);
  form->N47Click();
  EXPECT_TRUE(SameBitmap(form->Background(), Solid(3, 2, 0xFF0A141E)));
}

// What another program puts on the clipboard, as the X clipboard hands it
// over: the bytes of a picture file, made into an image by Qt's own image
// reader only when the picture is asked for.
class ForeignPicture : public QMimeData {
 public:
  ForeignPicture(QString format, QByteArray bytes) : format_(std::move(format)), bytes_(std::move(bytes)) {}
  // QMimeData::hasImage() looks for the second format, so an image is announced even when the
  // bytes cannot be decoded.
  QStringList formats() const override { return {format_, QStringLiteral("application/x-qt-image")}; }
  bool hasFormat(const QString& f) const override { return formats().contains(f); }

 protected:
  QVariant retrieveData(const QString& f, QMetaType) const override {
    // fromData returns a null image for bytes it cannot decode or that exceed the reader's limit.
    // The raw bytes stay available under their own format in either case.
    if (f == QLatin1String("application/x-qt-image")) return QImage::fromData(bytes_);
    return f == format_ ? QVariant(bytes_) : QVariant();
  }

 private:
  QString format_;
  QByteArray bytes_;
};

// QByteArray copies the bytes here, so the source vector may be a temporary.
QByteArray AsQBytes(const lvxtest::Bytes& b) { return QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size())); }

// An RGB PNG of one colour with a white pixel at the bottom right.
QByteArray LargePng(uint32_t w, uint32_t h) {
  lvxtest::Bytes rows;
  rows.reserve(size_t(w * 3 + 1) * h);
  for (uint32_t y = 0; y < h; ++y) {
    // Every PNG row starts with a filter byte, 0 meaning unfiltered. A row of 7000 pixels
    // therefore takes 7000 x 3 + 1 = 21001 bytes, as reserved above.
    rows.push_back(0);
    for (uint32_t x = 0; x < w; ++x) {
      // The last pixel differs so that a picture decoded only in part cannot pass for a whole one.
      const bool white = x == w - 1 && y == h - 1;
      rows.insert(rows.end(), {uint8_t(white ? 255 : 20), uint8_t(white ? 255 : 90), uint8_t(white ? 255 : 160)});
    }
  }
  return AsQBytes(lvxtest::BuildPng(w, h, 8, 2, rows));
}

TEST_F(Clipboard, ALargePictureFromAnotherProgramIsPasted) {
  // 7000 x 5000 at 4 bytes a pixel is more than Qt's reader takes by itself.
  SetBackground(Pattern(10, 8, 3));
  form->ModifiedFlag = CleanMark;
  // The clipboard takes ownership of the object, so it is not deleted here. Decoded, the picture
  // needs 140,000,000 bytes, above the 128 MB that Qt 6's image reader allows by default, so the
  // paste cannot rely on the ready-made image alone.
  QApplication::clipboard()->setMimeData(new ForeignPicture("image/png", LargePng(7000, 5000)));
  lvxtest::MessageCatcher catcher;
  form->N47Click();
  EXPECT_EQ(catcher.Count(), 0) << catcher.LastText().toStdString();
  ASSERT_EQ(form->Background().Width(), 7000);
  ASSERT_EQ(form->Background().Height(), 5000);
  EXPECT_EQ(form->Background().Pixel(0, 0), 0xFF145AA0u);
  EXPECT_EQ(form->Background().Pixel(6999, 4999), 0xFFFFFFFFu);
}

TEST_F(Clipboard, APasteThatCannotBeReadIsReportedAndChangesNothing) {
  // A PNG header claiming 20000 x 20000, beyond the program's limit.
  lvxtest::Bytes huge = lvxtest::BuildPng(20000, 20000, 8, 2, lvxtest::Bytes(10, 0));
  // A whole one-bit picture of 17000 x 16000: 34 MB as it stands, over the
  // limit at the 32 bits a pixel it would take in the document.
  lvxtest::Bytes mono = lvxtest::BuildPng(17000, 16000, 1, 0, lvxtest::Bytes(size_t(1 + 2125) * 16000, 0));
  struct Case {
    const char* what;
    QString format;
    QByteArray bytes;
    QString message;
  };
  // The limit is 268,435,456 pixels: 20000 x 20000 is 400,000,000 and 17000 x 16000 is
  // 272,000,000, both above it. The byte arrays are given explicit lengths because the BMP one
  // contains zero bytes, at which a plain C string would end.
  const Case cases[] = {
      {"not a picture", "image/png", QByteArray("\x89PNG garbage", 12), "Obrázek ve schránce nelze přečíst."},
      {"beyond the limit", "image/png", AsQBytes(huge),
       "Obrázek ve schránce je příliš velký (20000 x 20000 bodů); vložit lze obrázek o nejvýše 268 435 456 bodech."},
      {"a one-bit picture beyond the limit", "image/png", AsQBytes(mono),
       "Obrázek ve schránce je příliš velký (17000 x 16000 bodů); vložit lze obrázek o nejvýše 268 435 456 bodech."},
      {"a BMP cut short", "image/bmp", QByteArray("BM\0\0", 4), "Obrázek ve schránce nelze přečíst."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TBitmap32 picture = Pattern(10, 8, 3);
    SetBackground(picture);
    // Differs from the background, so that a failed paste writing to either of the two is noticed.
    form->OpenedImage->Assign(Pattern(4, 4, 1));
    form->SaveUndoCanvas();
    form->OpenPictureDialog1.FileName = "/a.jpg";
    form->ModifiedFlag = ModifiedMark;  // a paste that went on would ask to save first
    QApplication::clipboard()->setMimeData(new ForeignPicture(c.format, c.bytes));
    lvxtest::MessageCatcher catcher;
    form->N47Click();
    ASSERT_EQ(catcher.Count(), 1);  // the report only, no save question
    // The message may group its digits with no-break spaces, while the table uses plain ones.
    EXPECT_EQ(catcher.LastText().replace(QChar(0xA0), ' ').toStdString(), c.message.toStdString());
    EXPECT_EQ(catcher.shown[0].title, "Lumivex");
    EXPECT_TRUE(SameBitmap(form->Background(), picture));
    EXPECT_TRUE(SameBitmap(*form->OpenedImage, Pattern(4, 4, 1)));
    EXPECT_EQ(form->UndoRecord.Kind, "holst");
    EXPECT_EQ(form->OpenPictureDialog1.FileName, "/a.jpg");
    EXPECT_EQ(form->ModifiedFlag, ModifiedMark);
  }
}

TEST_F(Clipboard, PasteWithNoPictureOnTheClipboardChangesNothing) {
  const TBitmap32 picture = Pattern(10, 8, 3);
  SetBackground(picture);
  form->OpenedImage->Assign(Pattern(4, 4, 1));
  form->SaveUndoCanvas();
  form->OpenPictureDialog1.FileName = "/a.jpg";
  form->ModifiedFlag = ModifiedMark;  // would ask to save if it went on
  QApplication::clipboard()->setText("not a picture");
  // Both ways into the paste are tried, and each must give up before touching the document or its
  // undo record.
  form->N47Click();
  form->PasteAsImage();
  EXPECT_TRUE(SameBitmap(form->Background(), picture));
  EXPECT_TRUE(SameBitmap(*form->OpenedImage, Pattern(4, 4, 1)));
  EXPECT_EQ(form->UndoRecord.Kind, "holst");
  EXPECT_EQ(form->OpenPictureDialog1.FileName, "/a.jpg");
}

TEST_F(Clipboard, PasteOverAModifiedDocumentAsksAndZrusitKeepsIt) {
  const TBitmap32 picture = Pattern(10, 8, 3);
  SetBackground(picture);
  form->ModifiedFlag = ModifiedMark;
  form->OpenPictureDialog1.FileName = "/a.jpg";
  PutOnClipboard(Pattern(2, 2, 5));
  lvxtest::MessageCatcher catcher;
  catcher.answers = {vcl::mrCancel};
  form->N47Click();
  ASSERT_EQ(catcher.Count(), 1);
  EXPECT_EQ(catcher.shown[0].text, "Save changes to the file?");
  EXPECT_TRUE(SameBitmap(form->Background(), picture));
  EXPECT_EQ(form->OpenPictureDialog1.FileName, "/a.jpg");
  // The cancelled paste left the document modified, so the question comes again; this time the
  // answer lets the paste replace the picture.
  catcher.answers = {vcl::mrNo};
  form->N47Click();
  EXPECT_TRUE(SameBitmap(form->Background(), Pattern(2, 2, 5)));
}

TEST_F(Clipboard, CopyThenPasteGivesTheFlattenedPictureBack) {
  SetBackground(Pattern(7, 5, 2));
  AddLayer(Solid(3, 3, 0xFF405060), FloatRect(2, 1, 5, 4));
  form->N21Click();
  TBitmap32 flat;
  // Copied before the paste, because FlatImage belongs to the form and may change with it.
  flat.Assign(*form->FlatImage);
  // The copy has set the modified mark, which would make the paste ask about saving.
  form->ModifiedFlag = CleanMark;
  form->N47Click();
  EXPECT_TRUE(SameBitmap(form->Background(), flat));
  EXPECT_EQ(form->Layers().Count(), 0);
}

}  // namespace
