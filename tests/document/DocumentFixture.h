// The program with a small document: helpers to build pictures and layers
// and to read the state back.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>

#include "tests/common/AppFixture.h"

namespace lvxtest {

class DocumentFixture : public AppFixture {
 protected:
  // A picture whose every pixel differs from its neighbours.
  static g32::TBitmap32 Pattern(int w, int h, uint8_t seed, uint8_t alpha = 255) {
    return MakeBitmap32(w, h, [=](int x, int y) {
      return g32::Color32(static_cast<uint8_t>(x * 13 + seed), static_cast<uint8_t>(y * 7 + seed * 3),
                          static_cast<uint8_t>((x ^ y) * 5 + seed), alpha);
    });
  }
  void SetBackground(const g32::TBitmap32& b) { form->Background().Assign(b); }
  g32::TBitmapLayer* AddLayer(const g32::TBitmap32& b, const g32::TFloatRect& loc) {
    auto* l = form->Layers().Add<g32::TBitmapLayer>();
    l->Bitmap().Assign(b);
    l->Bitmap().DrawMode = g32::TDrawMode::dmBlend;
    l->SetLocation(loc);
    form->AdoptLayer(l);
    return l;
  }
  // A document without layers and without history, for the next case of a table.
  void StartWithoutLayers() {
    form->SetSelection(nullptr);
    form->Layers().Clear();
    form->RBLayer = nullptr;
    form->ClearHistory();
  }
  g32::TPositionedLayer* AddFrame(int tag, const g32::TFloatRect& loc) {
    auto* l = form->Layers().Add<g32::TPositionedLayer>();
    l->Tag = tag;
    l->SetLocation(loc);
    form->AdoptLayer(l);
    return l;
  }
  // Copies of a bitmap, for comparing later states.
  static g32::TBitmap32 Copy(const g32::TBitmap32& b) {
    g32::TBitmap32 c;
    c.Assign(b);
    return c;
  }
  // Every pixel changed in a way that is easy to undo by hand: colour
  // channels inverted, alpha kept.
  static void Invert(g32::TBitmap32& b) {
    for (int64_t i = 0; i < b.PixelCount(); ++i) b.Bits()[i] ^= 0x00FFFFFFu;
    b.Changed();
  }
  static QImage ClipboardImage() { return QApplication::clipboard()->image(); }
};

// Equality of bitmaps with a readable failure.
inline ::testing::AssertionResult SameBitmap(const g32::TBitmap32& a, const g32::TBitmap32& b) {
  if (a.SamePixels(b)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a.Width() << "x" << a.Height() << " " << Describe(a) << " vs "
                                       << b.Width() << "x" << b.Height() << " " << Describe(b);
}

inline std::ostream& operator<<(std::ostream& os, const g32::TFloatRect& r) {
  return os << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}

}  // namespace lvxtest

namespace g32 {
inline void PrintTo(const TFloatRect& r, std::ostream* os) { lvxtest::operator<<(*os, r); }
}  // namespace g32
