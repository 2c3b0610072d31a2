// The program with a small document, shown, for the picture and layer tools.
#pragma once

#include <QComboBox>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "tests/document/DocumentFixture.h"

namespace lvxtest {

// A test sets up the reply to a modal window with Answer before running the command that opens it,
// since the window is handled inside that command. To check what a command changed, it calls Take
// beforehand and hands the result to ExpectSame, which takes a second snapshot and compares the
// two.
class ToolsFixture : public DocumentFixture {
 protected:
  void SetUp() override {
    DocumentFixture::SetUp();
    form->resize(1100, 800);
    form->show();
  }
  // Answers the next modal window of type T with what f does to it.
  template <typename T>
  void Answer(std::function<vcl::TModalResult(T&)> f) {
    // The callback holds its own copy of f, so it stays valid after Answer returns. A window of
    // another type fails the test and is cancelled instead of reaching f.
    modalAnswer = [f](vcl::TForm& w) {
      T* t = dynamic_cast<T*>(&w);
      EXPECT_NE(t, nullptr) << "an unexpected window opened";
      return t ? f(*t) : vcl::mrCancel;
    };
  }
  // Everything the document holds, to compare a state before and after.
  struct Snapshot {
    g32::TBitmap32 background;
    std::vector<g32::TBitmap32> bitmaps;
    std::vector<g32::TFloatRect> locations;
    std::vector<int> tags;
    QString undoKind, redoKind;
  };
  Snapshot Take() {
    Snapshot s;
    s.background.Assign(form->Background());
    for (g32::TCustomLayer* l : form->Layers().All()) {
      auto* p = dynamic_cast<g32::TPositionedLayer*>(l);
      // The rubber band only marks the selection, so it is left out and a change of selection
      // alone adds no entry.
      if (!p || dynamic_cast<g32::TRubberbandLayer*>(l)) continue;
      s.locations.push_back(p->Location());
      s.tags.push_back(p->Tag);
      // A layer without a bitmap still adds an empty one, which keeps bitmaps, locations and tags
      // parallel: index i means the same layer in all three.
      g32::TBitmap32 b;
      if (auto* bl = dynamic_cast<g32::TBitmapLayer*>(l)) {
        b.Assign(bl->Bitmap());
        b.MasterAlpha = bl->Bitmap().MasterAlpha;
      }
      s.bitmaps.push_back(std::move(b));
    }
    s.undoKind = form->UndoRecord.Kind;
    s.redoKind = form->RedoRecord.Kind;
    return s;
  }
  void ExpectSame(const Snapshot& want, const char* when) {
    const Snapshot got = Take();
    EXPECT_TRUE(SameBitmap(got.background, want.background)) << when;
    EXPECT_EQ(got.background.StretchFilter, want.background.StretchFilter) << when;
    // A differing layer count leaves the function here, before the loop could index past the
    // shorter list.
    ASSERT_EQ(got.bitmaps.size(), want.bitmaps.size()) << when;
    for (size_t i = 0; i < want.bitmaps.size(); ++i) {
      EXPECT_TRUE(SameBitmap(got.bitmaps[i], want.bitmaps[i])) << when << ", layer " << i;
      EXPECT_EQ(got.bitmaps[i].MasterAlpha, want.bitmaps[i].MasterAlpha) << when << ", layer " << i;
      EXPECT_EQ(got.locations[i], want.locations[i]) << when << ", layer " << i;
      EXPECT_EQ(got.tags[i], want.tags[i]) << when << ", layer " << i;
    }
    EXPECT_EQ(got.undoKind, want.undoKind) << when;
    EXPECT_EQ(got.redoKind, want.redoKind) << when;
  }
};

}  // namespace lvxtest
