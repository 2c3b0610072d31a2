#include <gtest/gtest.h>

#include <functional>

#include <stdexcept>

#include <QApplication>
#include <QCursor>

#include "tests/document/DocumentFixture.h"

using namespace g32;
using lvxtest::SameBitmap;

namespace {

// What Undo and Redo must bring back: the picture and every picture
// layer's pixels and place, in collection order.
struct DocState {
  TBitmap32 background;
  // Both vectors run in step: entry i of each belongs to the same layer. A frame has no pixels and
  // gets an empty bitmap, so the numbering holds.
  std::vector<TBitmap32> bitmaps;
  std::vector<TFloatRect> locations;
};

class History : public lvxtest::DocumentFixture {
 protected:
  // The rubber band is left out, because it only frames the selected layer; its presence must not
  // make two equal documents differ.
  DocState State() {
    DocState s;
    s.background.Assign(form->Background());
    for (TCustomLayer* l : form->Layers().All())
      if (auto* p = dynamic_cast<TPositionedLayer*>(l); p && !dynamic_cast<TRubberbandLayer*>(l)) {
        s.locations.push_back(p->Location());
        TBitmap32 b;
        if (auto* bl = dynamic_cast<TBitmapLayer*>(l)) b.Assign(bl->Bitmap());
        s.bitmaps.push_back(std::move(b));
      }
    return s;
  }
  void ExpectState(const DocState& want, const char* when) {
    const DocState got = State();
    EXPECT_TRUE(SameBitmap(got.background, want.background)) << when;
    // A wrong layer count ends this helper before the loop, which could otherwise index past the
    // shorter list. ASSERT_EQ returns from the helper only, so the calling test goes on.
    ASSERT_EQ(got.bitmaps.size(), want.bitmaps.size()) << when;
    for (size_t i = 0; i < want.bitmaps.size(); ++i) {
      EXPECT_TRUE(SameBitmap(got.bitmaps[i], want.bitmaps[i])) << when << ", layer " << i;
      EXPECT_EQ(got.locations[i], want.locations[i]) << when << ", layer " << i;
    }
  }
  void ExpectItems(bool undo, bool redo, const char* when) {
    EXPECT_EQ(form->N17->Enabled(), undo) << when;
    EXPECT_EQ(form->N18->Enabled(), redo) << when;
  }
  // A background filled with one colour stands for "a preview was applied".
  void Fill(TColor32 c) { form->Background().Clear(c); }
};

// ---- Undo and Redo of every kind -------------------------------------------

enum class Kind { EffectOnBackground, EffectOnLayer, Size, Canvas, Geometry, Crop };

// Runs the same checks for each kind of step. SetUpDocument leaves nothing selected, so a kind
// that works on a layer selects it itself, and the other kinds meet no rubber band in the
// collection.
class HistoryKinds : public History, public ::testing::WithParamInterface<Kind> {
 protected:
  TBitmapLayer* layer = nullptr;
  void SetUpDocument() {
    SetBackground(Pattern(8, 6, 1));
    layer = AddLayer(Pattern(4, 2, 9, 200), FloatRect(2, 2, 6, 4));
    AddLayer(Pattern(2, 2, 50), FloatRect(0, 0, 2, 2));
  }
  // Records the step and changes the document as the command would.
  void RunStep() {
    // Each case saves first and changes afterwards. SaveUndoEffect takes the selected layer if
    // there is one and the background otherwise, which is what separates the first two kinds.
    switch (GetParam()) {
      case Kind::EffectOnBackground:
        form->SaveUndoEffect();
        Invert(form->Background());
        break;
      case Kind::EffectOnLayer:
        form->SetSelection(layer);
        form->SaveUndoEffect();
        Invert(layer->Bitmap());
        break;
      case Kind::Size: {
        form->SaveUndoSize();
        form->Background().Assign(Pattern(4, 3, 77));
        // The coordinates are even, so halving is exact: (2, 2, 6, 4) becomes (1, 1, 3, 2), and
        // Undo can double it back without rounding.
        for (TCustomLayer* l : form->Layers().All()) {
          auto* p = static_cast<TPositionedLayer*>(l);
          const TFloatRect r = p->Location();
          p->SetLocation(FloatRect(r.Left / 2, r.Top / 2, r.Right / 2, r.Bottom / 2));
        }
        break;
      }
      case Kind::Canvas:
        form->SaveUndoCanvas();
        form->Background().FillRectS(1, 1, 5, 4, 0xFF102030);
        break;
      case Kind::Geometry:
        form->SetSelection(layer);
        form->SaveUndoGeometry();
        layer->Bitmap().Assign(Pattern(2, 4, 33));
        // The new place is given to the rubber band, and the selected layer follows it. The bitmap
        // turns from 4 x 2 to 2 x 4 in the same step, so the record has to hold both pixels and
        // place.
        form->RBLayer->SetLocation(FloatRect(2, 2, 4, 6));
        break;
      case Kind::Crop: {
        form->SaveUndoCrop();
        // SaveUndoCrop is not given the offsets, so they have to be written into the record after
        // it; Undo adds them to the layer places.
        form->UndoRecord.CropLeft = 2;
        form->UndoRecord.CropTop = 1;
        TBitmap32 cropped(5, 4);
        // Drawing at (-2, -1) puts old pixel (2, 1) in the top left corner. The layers move by the
        // same amounts: (2, 2, 6, 4) becomes (0, 1, 4, 3).
        cropped.Draw(-2, -1, form->Background());
        form->Background().Assign(cropped);
        for (TCustomLayer* l : form->Layers().All()) {
          auto* p = static_cast<TPositionedLayer*>(l);
          const TFloatRect r = p->Location();
          p->SetLocation(FloatRect(r.Left - 2, r.Top - 1, r.Right - 2, r.Bottom - 1));
        }
        break;
      }
    }
  }
};

TEST_P(HistoryKinds, UndoAndRedoAlternateBetweenTheTwoStates) {
  SetUpDocument();
  const DocState before = State();
  ExpectItems(false, false, "at start");
  RunStep();
  const DocState after = State();
  ExpectItems(true, false, "after the step");
  for (int round = 0; round < 2; ++round) {
    form->N17Click();
    ExpectState(before, "after Undo");
    ExpectItems(false, true, "after Undo");
    EXPECT_EQ(form->UndoRecord.Kind, "none");
    form->N18Click();
    ExpectState(after, "after Redo");
    ExpectItems(true, false, "after Redo");
    EXPECT_EQ(form->RedoRecord.Kind, "none");
  }
}

TEST_P(HistoryKinds, TheKeysWorkWhileThereIsAStepAlthoughTheItemsAreHidden) {
  SetUpDocument();
  const DocState before = State();
  RunStep();
  const DocState after = State();
  // A shortcut reports false when its side holds no step, and must then leave the document alone.
  // After one Ctrl+Z the undo side is empty again, because it holds a single step.
  EXPECT_FALSE(form->N18->ShortCutPressed());  // nothing to redo yet
  ExpectState(after, "after Ctrl+Y with nothing to redo");
  EXPECT_TRUE(form->N17->ShortCutPressed());
  ExpectState(before, "after Ctrl+Z");
  EXPECT_FALSE(form->N17->ShortCutPressed());
  EXPECT_TRUE(form->N18->ShortCutPressed());
  ExpectState(after, "after Ctrl+Y");
}

TEST_P(HistoryKinds, ANewStepAfterUndoLeavesNothingToRedo) {
  // Every recorder, after Undo of a step of this kind: what Redo held
  // belonged to the state before the new step.
  const std::pair<const char*, std::function<void(TMainForm&)>> recorders[] = {
      {"effect", [](TMainForm& f) { f.SaveUndoEffect(); }},
      {"effect of the background", [](TMainForm& f) { f.SaveUndoEffectOf(TEffectScope::Background); }},
      {"effect of the layer and the background",
       [](TMainForm& f) { f.SaveUndoEffectOf(TEffectScope::TargetAndBackground); }},
      {"decoration", [](TMainForm& f) { f.SaveUndoDecoration(); }},
      {"size", [](TMainForm& f) { f.SaveUndoSize(); }},
      {"canvas", [](TMainForm& f) { f.SaveUndoCanvas(); }},
      {"crop", [](TMainForm& f) { f.SaveUndoCrop(); }},
      {"geometry", [](TMainForm& f) { f.SaveUndoGeometry(); }},
  };
  for (const auto& [name, record] : recorders) {
    SCOPED_TRACE(name);
    form->SetSelection(nullptr);
    form->Layers().Clear();
    form->RBLayer = nullptr;
    SetUpDocument();
    RunStep();
    form->N17Click();
    ASSERT_NE(form->RedoRecord.Kind, "none");
    form->SetSelection(layer);
    record(*form);
    Fill(0xFF445566);  // the new step's change
    const DocState now = State();
    EXPECT_EQ(form->RedoRecord.Kind, "none");
    EXPECT_FALSE(form->N18->Enabled());
    EXPECT_FALSE(form->N18->ShortCutPressed());
    form->N18Click();
    ExpectState(now, "after Ctrl+Y");
  }
}

// The names are indexed by the enumerator value, so their order must match Kind; a kind added at
// the end without a name here would read past the array. GoogleTest also needs the names to be
// unique.
std::string KindName(const ::testing::TestParamInfo<Kind>& info) {
  const char* names[] = {"EffectOnBackground", "EffectOnLayer", "Size", "Canvas", "Geometry", "Crop"};
  return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EveryKind, HistoryKinds,
                         ::testing::Values(Kind::EffectOnBackground, Kind::EffectOnLayer, Kind::Size, Kind::Canvas,
                                           Kind::Geometry, Kind::Crop),
                         KindName);

TEST_F(History, UndoWithNothingRecordedRestoresNothing) {
  SetBackground(Pattern(4, 4, 3));
  const DocState before = State();
  form->N17Click();
  ExpectState(before, "after Undo");
  // The items swap even though nothing was restored, so Redo can be chosen and must also cope with
  // an empty record.
  ExpectItems(false, true, "after Undo");
  form->N18Click();
  ExpectState(before, "after Redo");
  EXPECT_EQ(form->UndoRecord.Kind, "none");
  EXPECT_EQ(form->RedoRecord.Kind, "none");
}

TEST_F(History, UndoOfALayerRotationReframesTheSelectedLayer) {
  SetBackground(Pattern(20, 20, 3));
  TBitmapLayer* l = AddLayer(Pattern(4, 2, 9), FloatRect(1, 1, 9, 5));
  form->SetSelection(l);
  form->SaveUndoGeometry();
  // Stands for a quarter turn: the bitmap goes from 4 x 2 to 2 x 4 and the frame from 8 x 4 to 4 x
  // 8.
  l->Bitmap().Assign(Pattern(2, 4, 9));
  form->RBLayer->SetLocation(FloatRect(1, 1, 5, 9));
  form->N17Click();
  EXPECT_EQ(form->Selection, l);
  EXPECT_EQ(l->Location(), FloatRect(1, 1, 9, 5));
  EXPECT_EQ(form->RBLayer->Location(), FloatRect(1, 1, 9, 5));
  EXPECT_EQ(form->RBLayer->ChildLayer(), l);
  EXPECT_EQ(form->Layers().IndexOf(form->RBLayer), form->Layers().Count() - 1);
}

// ---- Resize and crop: where the layers go ----------------------------------

struct RescaleCase {
  const char* name;
  int fromW, fromH;  // the picture before the resize (the undo snapshot)
  int toW, toH;      // after it
  TFloatRect location;   // a layer after the resize
  TFloatRect afterUndo;  // rnd(x / (to / from)), halves to even
  TFloatRect afterRedo;  // rnd(x / (from / to)) of afterUndo
};

// A side whose two edges round to the same value keeps one pixel: the far
// edge goes one further, towards where it lay.
const RescaleCase kRescale[] = {
    {"HalfSizeBack", 800, 600, 400, 300, {100, 100, 200, 150}, {200, 200, 400, 300}, {100, 100, 200, 150}},
    // 1.25 / 0.5 = 2.5 -> 2, 1.75 / 0.5 = 3.5 -> 4, 10.25 / 0.5 = 20.5 -> 20, 2.25 / 0.5 = 4.5 -> 4,
    // which would leave no height: 5; back: 2 / 2 = 1, 4 / 2 = 2, 20 / 2 = 10, 5 / 2 = 2.5 -> 2,
    // again no height: 3.
    {"HalvesGoToEven", 800, 600, 400, 300, {1.25f, 1.75f, 10.25f, 2.25f}, {2, 4, 20, 5}, {1, 2, 10, 3}},
    // rx = 0.25, ry = 0.5: 10.125 * 4 = 40.5 -> 40, 3.25 * 2 = 6.5 -> 6, 10.375 * 4 = 41.5 -> 42,
    // 7.75 * 2 = 15.5 -> 16; back by 4 and 2: 10, 3, 10.5 -> 10 (no width: 11), 8.
    {"TwoRatios", 800, 600, 200, 300, {10.125f, 3.25f, 10.375f, 7.75f}, {40, 6, 42, 16}, {10, 3, 11, 8}},
    // Growing: rx = 4 on Undo, 0.25 on Redo. 10 / 4 = 2.5 -> 2, 14 / 4 = 3.5 -> 4,
    // 6 / 4 = 1.5 -> 2 (no width; the right edge lay left of the left one: 1),
    // 18 / 4 = 4.5 -> 4 (no height: 5); back: 8, 16, 4, 20.
    {"Growing", 100, 50, 400, 200, {10, 14, 6, 18}, {2, 4, 1, 5}, {8, 16, 4, 20}},
};

class ResizeUndo : public History, public ::testing::WithParamInterface<RescaleCase> {};

// The table gives places as they are after the resize, so only the background is resized here.
// Redo need not return to the starting place, because Undo has already rounded: 1.25 becomes 2 and
// then 1.
TEST_P(ResizeUndo, LayersFollowTheSizeRatioRoundedHalfToEven) {
  const RescaleCase& c = GetParam();
  SetBackground(Pattern(c.fromW, c.fromH, 2));
  TBitmapLayer* picture = AddLayer(Pattern(3, 3, 4), c.location);
  TPositionedLayer* frame = AddFrame(SelectionFrameTag, c.location);
  form->SetSelection(picture);  // the rubber band frames it
  form->SaveUndoSize();
  form->Background().SetSize(c.toW, c.toH);
  form->N17Click();
  EXPECT_EQ(form->Background().Width(), c.fromW);
  EXPECT_EQ(picture->Location(), c.afterUndo);
  EXPECT_EQ(frame->Location(), c.afterUndo);
  // The band must be scaled once. In HalfSizeBack 100 becomes 200; scaling it again after it
  // followed its layer would give 400.
  EXPECT_EQ(form->RBLayer->Location(), c.afterUndo);  // it follows its layer
  form->N18Click();
  EXPECT_EQ(form->Background().Width(), c.toW);
  EXPECT_EQ(picture->Location(), c.afterRedo);
  EXPECT_EQ(frame->Location(), c.afterRedo);
  EXPECT_EQ(form->RBLayer->Location(), c.afterRedo);
}

INSTANTIATE_TEST_SUITE_P(Table, ResizeUndo, ::testing::ValuesIn(kRescale),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(History, CropUndoMovesEveryLayerButTheRubberbandWhereverItStands) {
  SetBackground(Pattern(300, 200, 5));
  // A crop step adds whole offsets and does not round, so the fractions must survive: 0.5 + 100 =
  // 100.5 and 0.25 + 50 = 50.25.
  TBitmapLayer* a = AddLayer(Pattern(2, 2, 1), FloatRect(0.5f, 0.25f, 10.5f, 20.25f));
  form->SetSelection(a);
  // A layer added after the selection lies above the rubber band.
  TPositionedLayer* top = AddFrame(PlaceholderTag, FloatRect(-5, -5, 5, 5));
  // The order is now a, rubber band, top. Skipping the last layer instead of the band itself would
  // leave top unmoved.
  ASSERT_EQ(form->Layers().IndexOf(top), form->Layers().Count() - 1);
  form->SaveUndoCrop();
  form->UndoRecord.CropLeft = 100;
  form->UndoRecord.CropTop = 50;
  const TBitmap32 uncropped = Copy(form->Background());
  form->Background().SetSize(150, 100);
  form->N17Click();
  EXPECT_TRUE(SameBitmap(form->Background(), uncropped));
  EXPECT_EQ(a->Location(), FloatRect(100.5f, 50.25f, 110.5f, 70.25f));
  EXPECT_EQ(top->Location(), FloatRect(95, 45, 105, 55));
  EXPECT_EQ(form->RBLayer->Location(), a->Location());
  form->N18Click();
  EXPECT_EQ(form->Background().Width(), 150);
  EXPECT_EQ(a->Location(), FloatRect(0.5f, 0.25f, 10.5f, 20.25f));
  EXPECT_EQ(top->Location(), FloatRect(-5, -5, 5, 5));
  EXPECT_EQ(form->RBLayer->Location(), a->Location());
}

TEST_F(History, RedoOfACropUsesItsOwnOffsets) {
  SetBackground(Pattern(30, 20, 5));
  TPositionedLayer* f = AddFrame(PlaceholderTag, FloatRect(0, 0, 4, 4));
  form->SaveUndoCrop();
  form->UndoRecord.CropLeft = 10;
  form->UndoRecord.CropTop = 5;
  form->Background().SetSize(10, 10);
  form->N17Click();  // the crop goes to the redo side
  EXPECT_EQ(f->Location(), FloatRect(10, 5, 14, 9));
  // The emptied undo record still holds other offsets.
  form->UndoRecord.CropLeft = 3;
  form->UndoRecord.CropTop = 3;
  form->N18Click();  // redo of the crop
  EXPECT_EQ(f->Location(), FloatRect(0, 0, 4, 4));
  form->N17Click();
  EXPECT_EQ(f->Location(), FloatRect(10, 5, 14, 9));
}

// ---- Steps stay with their layer -------------------------------------------

TEST_F(History, UndoRestoresTheRecordedLayerAfterTheOrderChanged) {
  SetBackground(Pattern(10, 10, 5));
  TBitmapLayer* a = AddLayer(Pattern(3, 3, 1), FloatRect(0, 0, 3, 3));
  TBitmapLayer* b = AddLayer(Pattern(3, 3, 2), FloatRect(4, 4, 7, 7));
  const TBitmap32 aBefore = Copy(a->Bitmap()), bBefore = Copy(b->Bitmap());
  form->SetSelection(a);
  form->SaveUndoEffect();
  Invert(a->Bitmap());
  const TBitmap32 aAfter = Copy(a->Bitmap());
  a->SetIndex(1);  // b now stands at a's old index
  form->N17Click();
  EXPECT_TRUE(SameBitmap(a->Bitmap(), aBefore));
  EXPECT_TRUE(SameBitmap(b->Bitmap(), bBefore));
  // b passes a, whose index goes from 1 to 0 between Undo and Redo. Redo has to find a wherever it
  // stands.
  b->SetIndex(2);
  form->N18Click();
  EXPECT_TRUE(SameBitmap(a->Bitmap(), aAfter));
  EXPECT_TRUE(SameBitmap(b->Bitmap(), bBefore));
}

TEST_F(History, AStepWhoseLayerIsGoneIsDropped) {
  // Undo of the step, or Redo of it after an Undo: either way the step
  // finds its layer gone and is dropped.
  for (const bool redo : {false, true})
    for (const QString kind : {"effect", "geom"}) {
      SCOPED_TRACE(kind.toStdString() + (redo ? " redo" : " undo"));
      form->SetSelection(nullptr);
      form->RBLayer = nullptr;
      form->Layers().Clear();
      SetBackground(Pattern(10, 10, 5));
      TBitmapLayer* a = AddLayer(Pattern(3, 3, 1), FloatRect(0, 0, 3, 3));
      form->SetSelection(a);
      kind == "effect" ? form->SaveUndoEffect() : form->SaveUndoGeometry();
      if (redo) {
        form->N17Click();
        ASSERT_EQ(form->RedoRecord.Kind, kind);
      }
      // Flattening frees every layer without looking at the history; a new
      // layer then takes the same index (and maybe the same address).
      form->mnFlattenClick();
      TBitmapLayer* fresh = AddLayer(Pattern(5, 5, 7), FloatRect(1, 1, 6, 6));
      const TBitmap32 freshBefore = Copy(fresh->Bitmap());
      const TBitmap32 background = Copy(form->Background());
      redo ? form->N18Click() : form->N17Click();
      EXPECT_TRUE(SameBitmap(fresh->Bitmap(), freshBefore));
      EXPECT_EQ(fresh->Location(), FloatRect(1, 1, 6, 6));
      EXPECT_TRUE(SameBitmap(form->Background(), background));
      EXPECT_EQ(form->UndoRecord.Kind, "none");
      EXPECT_EQ(form->RedoRecord.Kind, "none");  // nothing was undone or redone
      EXPECT_EQ(form->PreviewPending, 0);
    }
}

TEST_F(History, ARecordByIndexThatNamesAFrameRestoresNothing) {
  SetBackground(Pattern(10, 10, 5));
  AddFrame(CropFrameTag, FloatRect(0, 0, 5, 5));
  // The record is filled by hand. Index 0 is a crop frame without a bitmap, so the snapshot has
  // nowhere to go; the record must be emptied without creating a redo step.
  form->UndoRecord.Kind = "effect";
  form->UndoRecord.LayerIndex = 0;
  form->UndoRecord.LayerSerial = 0;
  form->UndoRecord.Snapshot.Assign(Pattern(2, 2, 1));
  const TBitmap32 background = Copy(form->Background());
  form->N17Click();
  EXPECT_TRUE(SameBitmap(form->Background(), background));
  EXPECT_EQ(form->UndoRecord.Kind, "none");
  EXPECT_EQ(form->RedoRecord.Kind, "none");
}

TEST_F(History, DeletingALayerKeepsTheRecordsOnTheirLayers) {
  SetBackground(Pattern(10, 10, 5));
  std::vector<TBitmapLayer*> l;
  for (int i = 0; i < 7; ++i) l.push_back(AddLayer(Pattern(2, 2, static_cast<uint8_t>(i * 20)), FloatRect(i, 0, i + 2, 2)));
  form->SetSelection(l[5]);
  const TBitmap32 fiveBefore = Copy(l[5]->Bitmap());
  form->SaveUndoEffect();  // the undo record names layer 5
  Invert(l[5]->Bitmap());
  const TBitmap32 fiveAfter = Copy(l[5]->Bitmap());
  EXPECT_EQ(form->UndoRecord.LayerIndex, 5);
  form->SetSelection(l[2]);
  form->mnDeleteClick();
  EXPECT_EQ(form->Selection, nullptr);
  EXPECT_EQ(form->UndoRecord.LayerIndex, 4);
  EXPECT_EQ(form->UndoRecord.Kind, "effect");
  form->N17Click();  // into the same layer; the redo record names it at 4
  EXPECT_TRUE(SameBitmap(l[5]->Bitmap(), fiveBefore));
  EXPECT_EQ(form->RedoRecord.LayerIndex, 4);
  form->SetSelection(l[1]);
  form->mnDeleteClick();
  EXPECT_EQ(form->RedoRecord.LayerIndex, 3);
  EXPECT_EQ(form->RedoRecord.Kind, "effect");
  form->N18Click();
  EXPECT_TRUE(SameBitmap(l[5]->Bitmap(), fiveAfter));
  form->N17Click();
  // Deleting the layer a record names empties that record.
  form->SetSelection(l[5]);
  form->mnDeleteClick();
  EXPECT_EQ(form->RedoRecord.Kind, "none");
  // A record of the background image keeps 777 whatever is deleted.
  form->SaveUndoEffect();
  form->SetSelection(l[0]);
  form->mnDeleteClick();
  EXPECT_EQ(form->UndoRecord.LayerIndex, BackgroundIndex);
  EXPECT_EQ(form->UndoRecord.Kind, "effect");
}

TEST_F(History, ACanvasStepIsNotDroppedWithALayer) {
  SetBackground(Pattern(10, 10, 5));
  TBitmapLayer* a = AddLayer(Pattern(2, 2, 1), FloatRect(0, 0, 2, 2));
  form->SetSelection(a);
  form->SaveUndoEffect();  // leaves index 0 behind
  form->SaveUndoCanvas();
  const TBitmap32 before = Copy(form->Background());
  form->Background().Clear(0xFF000000);
  // The layer deleted here has index 0, the number left over from the effect step. A canvas step
  // covers the background, so that number must not count for it.
  form->mnDeleteClick();
  EXPECT_EQ(form->UndoRecord.Kind, "holst");
  form->N17Click();
  EXPECT_TRUE(SameBitmap(form->Background(), before));
}

TEST_F(History, RestoreLayerBitmapPutsBackAPictureOrALayer) {
  SetBackground(Pattern(10, 10, 5));
  TBitmapLayer* a = AddLayer(Pattern(2, 2, 1), FloatRect(0, 0, 2, 2));
  AddFrame(CropFrameTag, FloatRect(0, 0, 5, 5));
  const TBitmap32 pic = Pattern(3, 4, 9);
  form->RestoreLayerBitmap(pic, 0, FloatRect(1, 2, 4, 6));
  EXPECT_TRUE(SameBitmap(a->Bitmap(), pic));
  EXPECT_EQ(a->Location(), FloatRect(1, 2, 4, 6));
  form->RestoreLayerBitmap(pic, BackgroundRestoreIndex, FloatRect(9, 9, 9, 9));
  EXPECT_TRUE(SameBitmap(form->Background(), pic));
  // An index without a picture layer changes nothing.
  form->RestoreLayerBitmap(Pattern(1, 1, 0), 1, FloatRect(0, 0, 1, 1));
  // Index 1 is the crop frame, and 7 lies past the end of the collection.
  form->RestoreLayerBitmap(Pattern(1, 1, 0), 7, FloatRect(0, 0, 1, 1));
  EXPECT_TRUE(SameBitmap(form->Background(), pic));
  EXPECT_EQ(form->UndoRecord.Kind, "none");
}

// ---- Revert ----------------------------------------------------------------

TEST_F(History, RevertBringsBackTheOpenedPictureAndLeavesTheLayers) {
  const TBitmap32 opened = Pattern(40, 30, 8);
  form->OpenedImage->Assign(opened);
  SetBackground(opened);
  TBitmapLayer* a = AddLayer(Pattern(2, 2, 1), FloatRect(3, 3, 5, 5));
  form->SaveUndoSize();
  form->Background().SetSize(20, 15);
  form->SaveUndoEffect();
  Invert(form->Background());
  form->N17Click();  // something on the redo side
  form->LbButton5Click();
  EXPECT_TRUE(SameBitmap(form->Background(), opened));
  EXPECT_EQ(form->UndoRecord.Kind, "none");
  EXPECT_EQ(form->RedoRecord.Kind, "effect");
  EXPECT_EQ(a->Location(), FloatRect(3, 3, 5, 5));
  EXPECT_EQ(form->Layers().IndexOf(a), 0);
}

TEST_F(History, RevertDoesNothingBeforeAPictureWasOpened) {
  const TBitmap32 made = Pattern(12, 10, 4);
  SetBackground(made);  // neither opened, pasted nor made as a new page
  form->SaveUndoCanvas();
  form->Background().Clear(0xFF00FF00);
  const TBitmap32 now = Copy(form->Background());
  form->N137Click();
  EXPECT_TRUE(SameBitmap(form->Background(), now));
  EXPECT_EQ(form->UndoRecord.Kind, "holst");
  form->N17Click();
  EXPECT_TRUE(SameBitmap(form->Background(), made));
}

// ---- No memory for a step ---------------------------------------------------------

// Pixel memory from this many bytes on cannot be had.
size_t g_noMemoryFrom = 0;
void RefuseLargeBlocks(size_t bytes) {
  if (bytes >= g_noMemoryFrom) throw std::bad_alloc();
}
struct TNoMemoryFrom {
  explicit TNoMemoryFrom(size_t bytes) {
    g_noMemoryFrom = bytes;
    SetPixelAllocationHook(&RefuseLargeBlocks);
  }
  ~TNoMemoryFrom() { SetPixelAllocationHook(nullptr); }
};

TEST_F(History, AStepThatCannotBeCopiedLeavesTheHistoryAndThePictureAsTheyWere) {
  // A small picture's step is recorded and can be undone; then the picture
  // (or a layer) is large, and its copy cannot be had.
  struct TCase {
    const char* name;
    bool largeLayer;  // else the background is the large bitmap
    void (*record)(TMainForm&);
  };
  const TCase cases[] = {
      {"effect", false, [](TMainForm& f) { f.SaveUndoEffect(); }},
      {"size", false, [](TMainForm& f) { f.SaveUndoSize(); }},
      {"holst", false, [](TMainForm& f) { f.SaveUndoCanvas(); }},
      {"crop", false, [](TMainForm& f) { f.SaveUndoCrop(); }},
      {"decoration, the picture", false, [](TMainForm& f) { f.SaveUndoDecoration(); }},
      {"decoration, a layer", true, [](TMainForm& f) { f.SaveUndoDecoration(); }},
      {"layer and picture", false, [](TMainForm& f) { f.SaveUndoEffectOf(TEffectScope::TargetAndBackground); }},
      {"geom", true, [](TMainForm& f) { f.SaveUndoGeometry(); }},
      {"effect of a layer", true, [](TMainForm& f) { f.SaveUndoEffect(); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartWithoutLayers();
    const TBitmap32 small = Pattern(8, 6, 2);
    SetBackground(small);
    form->SaveUndoCanvas();
    Invert(form->Background());
    const TBitmap32 big = Pattern(300, 200, 7);
    if (c.largeLayer) {
      TBitmapLayer* l = AddLayer(big, FloatRect(0, 0, 30, 20));
      form->SetSelection(l);
    } else {
      SetBackground(big);
      // A small layer, selected where the step keeps it beside the picture.
      TBitmapLayer* l = AddLayer(Pattern(4, 4, 1), FloatRect(0, 0, 4, 4));
      if (std::string(c.name) == "layer and picture") form->SetSelection(l);
    }
    const DocState before = State();
    {
      const TNoMemoryFrom refuse(300 * 200 * 4);
      EXPECT_THROW(c.record(*form), std::bad_alloc);
    }
    ExpectState(before, "after the failed copy");
    EXPECT_EQ(form->UndoRecord.Kind, "holst");
    EXPECT_EQ(form->UndoRecord.Snapshot.Width(), 8);
    EXPECT_TRUE(SameBitmap(form->UndoRecord.Snapshot, small)) << "the earlier step is whole";
    EXPECT_FALSE(form->UndoRecord.KeepsLayers);
    EXPECT_FALSE(form->UndoRecord.AlsoBackground);
    form->N17Click();
    EXPECT_TRUE(SameBitmap(form->Background(), small)) << "and still undoes";
  }
}

// ---- Revert with a preview that is not confirmed ---------------------------------

TEST_F(History, RevertTakesBackAnUnconfirmedPreviewFirst) {
  // A collage of three pictures on the opened photo; one of two previews:
  // a decoration that flattens the layers, or a tint on the selected layer.
  struct TCase {
    const char* name;
    void (TMainForm::*revert)();
    bool onLayer;
  };
  const TCase cases[] = {
      {"Obnovit, a flattening decoration", &TMainForm::LbButton5Click, false},
      {"Zrušit všechny efekty, a flattening decoration", &TMainForm::N137Click, false},
      {"Obnovit, a tint on a layer", &TMainForm::LbButton5Click, true},
      {"Zrušit všechny efekty, a tint on a layer", &TMainForm::N137Click, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartWithoutLayers();
    const TBitmap32 opened = Pattern(60, 40, 8);
    form->OpenedImage->Assign(opened);
    SetBackground(opened);
    std::vector<TBitmapLayer*> layers;
    for (int i = 0; i < 3; ++i) layers.push_back(AddLayer(Pattern(10, 8, 20 + i), FloatRect(5 + 15 * i, 5, 15 + 15 * i, 13)));
    Invert(form->Background());  // an effect applied and confirmed since the opening
    const DocState collage = State();
    if (c.onLayer) {
      form->SetSelection(layers[1]);
      form->RunPanelPreview([&] {
        form->SaveUndoEffect();
        Invert(layers[1]->Bitmap());
      });
    } else {
      form->RunPanelPreview([&] {
        form->SaveUndoDecoration();
        form->mnFlattenClick();
      });
      ASSERT_EQ(form->Layers().Count(), 0);
    }
    ASSERT_EQ(form->PreviewPending, PreviewMark);
    (form->*c.revert)();
    // The opened picture with the user's three pictures on it, as they were.
    DocState want;
    want.background.Assign(opened);
    for (size_t i = 0; i < collage.bitmaps.size(); ++i) {
      want.bitmaps.push_back(Copy(collage.bitmaps[i]));
      want.locations.push_back(collage.locations[i]);
    }
    ExpectState(want, "after the revert");
    EXPECT_EQ(form->PreviewPending, 0);
    EXPECT_EQ(form->UndoRecord.Kind, "none");
    EXPECT_EQ(form->RedoRecord.Kind, "none");
    ExpectItems(false, false, "after the revert");
    // Undo, Redo and the panel's "Zrušit" change nothing more.
    form->N17Click();
    form->N18Click();
    form->CancelPanelPreview();
    ExpectState(want, "after Undo, Redo and Zrušit");
  }
}

// ---- The panel preview protocol -----------------------------------------------

class Preview : public History {
 protected:
  TBitmap32 base;
  void SetUp() override {
    History::SetUp();
    base = Pattern(16, 12, 6);
    SetBackground(base);
  }
  // A preview that records its step and tints the picture.
  void Show(TColor32 tint) {
    // The callback records its own step and must do so before it touches the pixels.
    // RunPanelPreview takes back a preview that is still pending, and marks the new one if a step
    // was recorded.
    form->RunPanelPreview([&] {
      form->SaveUndoEffect();
      TBitmap32& b = form->Background();
      for (int64_t i = 0; i < b.PixelCount(); ++i) b.Bits()[i] = (b.Bits()[i] & 0xFF0F0F0Fu) | tint;
      b.Changed();
    });
  }
  // Gives the expected result of Show, so both must use the same formula: alpha and the low four
  // bits of a channel stay, and the tint supplies the high four. With A, 0xFF123456 becomes
  // 0xFFA25406.
  TBitmap32 Tinted(const TBitmap32& from, TColor32 tint) {
    TBitmap32 b = Copy(from);
    for (int64_t i = 0; i < b.PixelCount(); ++i) b.Bits()[i] = (b.Bits()[i] & 0xFF0F0F0Fu) | tint;
    return b;
  }
  // What a resize does to the picture (the layers do not matter here).
  void Resize() {
    // Halves the 16 x 12 picture to 8 x 6; called on an 8 x 6 picture it keeps the size but still
    // records a size step.
    form->SaveUndoSize();
    TBitmap32 small(8, 6);
    small.Draw(small.BoundsRect(), form->Background().BoundsRect(), form->Background());
    form->Background().Assign(small);
  }
  static constexpr TColor32 A = 0x00A05000u, B = 0x00305090u;
};

// A preview that is neither confirmed nor cancelled is taken back by the
// next one; one that was confirmed ("Použít"), cancelled ("Zrušit") or
// followed by another step is not, and that step survives. The second
// preview inverts the picture it finds, so it shows what it started from.
TEST_F(Preview, OnlyAnUnconfirmedPreviewIsTakenBackByTheNext) {
  auto inverted = [](const TBitmap32& from) {
    TBitmap32 b = Copy(from);
    Invert(b);
    return b;
  };
  struct Case {
    const char* between;
    std::function<void()> act;
    TBitmap32 before;  // the picture the second preview starts from
  };
  const Case cases[] = {
      {"nothing", [] {}, Copy(base)},
      {"the panel's \"Použít\"", [&] { form->Button15Click(); }, Tinted(base, A)},
      {"the decoration tab's \"Použít\"", [&] { form->Button6Click(); }, Tinted(base, A)},
      {"the panel's \"Zrušit\"", [&] { form->Button16Click(); }, Copy(base)},
      {"another step",
       [&] {
         form->SaveUndoCanvas();
         Invert(form->Background());
       },
       inverted(Tinted(base, A))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.between);
    SetBackground(base);
    form->ClearHistory();
    Show(A);
    c.act();
    form->RunPanelPreview([&] {
      form->SaveUndoEffect();
      Invert(form->Background());
    });
    EXPECT_TRUE(SameBitmap(form->Background(), inverted(c.before)));
    form->ConfirmPanelPreview();
  }
}

TEST_F(Preview, TheBusyPointerShowsWhileAPreviewRunsEvenWhenItFails) {
  auto pointer = [] { return QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::BitmapCursor; };
  Qt::CursorShape during = Qt::BitmapCursor;
  form->RunPanelPreview([&] { during = pointer(); });
  EXPECT_EQ(during, Qt::WaitCursor);
  EXPECT_THROW(form->RunPanelPreview([] { throw std::runtime_error("broken"); }), std::runtime_error);
  EXPECT_EQ(pointer(), Qt::BitmapCursor);  // no busy pointer left behind
}

TEST_F(Preview, TwoPreviewsLeaveOnlyTheSecond) {
  Show(A);
  Show(B);
  EXPECT_TRUE(SameBitmap(form->Background(), Tinted(base, B)));
  // Confirming keeps the pixels and empties the undo record, so a confirmed preview cannot be
  // undone.
  form->ConfirmPanelPreview();
  EXPECT_TRUE(SameBitmap(form->Background(), Tinted(base, B)));
  EXPECT_EQ(form->UndoRecord.Kind, "none");
  // The next preview takes nothing back.
  Show(A);
  EXPECT_TRUE(SameBitmap(form->Background(), Tinted(Tinted(base, B), A)));
}

TEST_F(Preview, ZrusitRestoresThePictureExactlyAndRedoBringsThePreviewBack) {
  SetBackground(Pattern(16, 12, 6, 77));  // alpha too
  base = Copy(form->Background());
  Show(A);
  // Cancelling works like Undo: the step moves to the redo side, which is why Redo can show the
  // preview again.
  form->CancelPanelPreview();
  EXPECT_TRUE(SameBitmap(form->Background(), base));
  form->N18Click();
  EXPECT_TRUE(SameBitmap(form->Background(), Tinted(base, A)));
  // It is the same unconfirmed preview again: the next one replaces it.
  EXPECT_EQ(form->PreviewPending, PreviewMark);
  Show(B);
  EXPECT_TRUE(SameBitmap(form->Background(), Tinted(base, B)));
}

TEST_F(Preview, AResizeBetweenTwoPreviewsSurvives) {
  for (bool confirmFirst : {false, true}) {
    SCOPED_TRACE(confirmFirst ? "A confirmed" : "A not confirmed");
    SetBackground(base);
    form->ClearHistory();
    Show(A);
    if (confirmFirst) form->Button6Click();
    // The resize takes over the undo record, so no mark for A is left and Show(B) has nothing to
    // take back. Treating the size step as a preview would bring the width back to 16.
    Resize();
    const TBitmap32 resized = Copy(form->Background());
    Show(B);
    EXPECT_EQ(form->Background().Width(), 8);
    EXPECT_TRUE(SameBitmap(form->Background(), Tinted(resized, B)));
    // "Zrušit" takes back B only, and the resize can still be undone.
    form->CancelPanelPreview();
    EXPECT_TRUE(SameBitmap(form->Background(), resized));
    // "Zrušit" and "Použít" with no preview pending leave the resize alone.
    Resize();
    const TBitmap32 again = Copy(form->Background());
    form->CancelPanelPreview();
    form->ConfirmPanelPreview();
    EXPECT_TRUE(SameBitmap(form->Background(), again));
    EXPECT_EQ(form->UndoRecord.Kind, "size");
  }
}

TEST_F(Preview, APreviewThatRecordsNothingTakesNothingBackLater) {
  Resize();
  form->RunPanelPreview([] {});  // a gallery cell without a preset
  // No step was recorded, so the mark must stay 0. If it were set, Show(A) would take the size
  // step for a preview and undo the resize.
  EXPECT_EQ(form->PreviewPending, 0);
  const TBitmap32 resized = Copy(form->Background());
  Show(A);
  EXPECT_TRUE(SameBitmap(form->Background(), Tinted(resized, A)));
}

TEST_F(Preview, APreviewThatFailsHalfwayIsStillTakenBackByTheNext) {
  EXPECT_THROW(form->RunPanelPreview([&] {
    form->SaveUndoEffect();
    form->Background().Clear(0xFF000000);
    throw std::runtime_error("missing mask");
  }),
               std::runtime_error);
  // The step was recorded before the exception, so the mark has to be set even though the callback
  // did not finish; the next preview then removes the half-done change.
  EXPECT_EQ(form->PreviewPending, PreviewMark);
  Show(B);
  EXPECT_TRUE(SameBitmap(form->Background(), Tinted(base, B)));
}

TEST_F(Preview, APreviewOnALayerIsTakenBackOnThatLayer) {
  TBitmapLayer* a = AddLayer(Pattern(4, 4, 1), FloatRect(0, 0, 4, 4));
  const TBitmap32 layerBase = Copy(a->Bitmap());
  form->SetSelection(a);
  // Like Show, but for the layer. SaveUndoEffect records the selected layer, so a has to stay
  // selected during both calls.
  auto show = [&](TColor32 tint) {
    form->RunPanelPreview([&] {
      form->SaveUndoEffect();
      a->Bitmap().Assign(Tinted(a->Bitmap(), tint));
    });
  };
  show(A);
  show(B);
  EXPECT_TRUE(SameBitmap(a->Bitmap(), Tinted(layerBase, B)));
  EXPECT_TRUE(SameBitmap(form->Background(), base));
  form->CancelPanelPreview();
  EXPECT_TRUE(SameBitmap(a->Bitmap(), layerBase));
}

// ---- Steps of chosen bitmaps --------------------------------------------------

class ScopedSteps : public History {
 protected:
  TBitmapLayer* layer = nullptr;
  void SetUp() override {
    History::SetUp();
    SetBackground(Pattern(8, 6, 1));
    layer = AddLayer(Pattern(4, 2, 9, 200), FloatRect(2, 2, 6, 4));
    AddLayer(Pattern(2, 2, 50), FloatRect(0, 0, 2, 2));
    form->SetSelection(layer);
  }
};

TEST_F(ScopedSteps, EachScopeTakesBackWhatItKeptAndRedoDoesItAgain) {
  const struct {
    TEffectScope scope;
    bool layerChanged, backgroundChanged;
  } cases[] = {
      {TEffectScope::Target, true, false},
      {TEffectScope::Background, false, true},
      {TEffectScope::TargetAndBackground, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.scope));
    const DocState before = State();
    form->SaveUndoEffectOf(c.scope);
    // Only the bitmaps the scope kept are changed, because a change outside it could not be taken
    // back.
    if (c.layerChanged) Invert(layer->Bitmap());
    if (c.backgroundChanged) Invert(form->Background());
    const DocState after = State();
    form->N17Click();
    ExpectState(before, "after Undo");
    form->N18Click();
    ExpectState(after, "after Redo");
    // Leaves the document in its first state, so the next scope starts from the same pixels.
    form->N17Click();
    ExpectState(before, "after the second Undo");
  }
}

TEST_F(ScopedSteps, WithoutASelectedLayerEveryScopeKeepsTheBackground) {
  form->SetSelection(nullptr);
  for (TEffectScope scope : {TEffectScope::Target, TEffectScope::Background, TEffectScope::TargetAndBackground}) {
    const DocState before = State();
    form->SaveUndoEffectOf(scope);
    EXPECT_EQ(form->UndoRecord.LayerIndex, BackgroundIndex);
    // The background is already the target here, so it must not be stored a second time.
    EXPECT_FALSE(form->UndoRecord.AlsoBackground);
    Invert(form->Background());
    form->N17Click();
    ExpectState(before, "after Undo");
  }
}

TEST_F(ScopedSteps, DeletingTheLayerOfATwoBitmapStepKeepsItsBackground) {
  const TBitmap32 background = Copy(form->Background());
  form->SaveUndoEffectOf(TEffectScope::TargetAndBackground);
  Invert(layer->Bitmap());
  Invert(form->Background());
  form->mnDeleteClick();
  // A step of the layer alone would be emptied here. This one loses only its layer part, and the
  // background snapshot still serves Undo.
  EXPECT_EQ(form->UndoRecord.Kind, "effect");
  form->N17Click();
  EXPECT_TRUE(SameBitmap(form->Background(), background));
}

TEST_F(ScopedSteps, AOneBitmapStepGivesBackTheSecondSnapshot) {
  form->SaveUndoEffectOf(TEffectScope::TargetAndBackground);
  EXPECT_FALSE(form->UndoRecord.BackgroundSnapshot.Empty());
  form->SaveUndoEffect();
  EXPECT_FALSE(form->UndoRecord.AlsoBackground);
  // The new step must release the older copy; keeping it would hold a whole picture in memory for
  // nothing.
  EXPECT_TRUE(form->UndoRecord.BackgroundSnapshot.Empty());
}

}  // namespace
