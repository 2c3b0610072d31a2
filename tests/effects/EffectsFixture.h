// The program with a small document, for the engine's commands and the
// effect and tone dialogs.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <vector>

#include "effects/Engine.h"
#include "tests/document/DocumentFixture.h"

namespace lvxtest {

class EffectsFixture : public DocumentFixture {
 protected:
  // A picture with colours everywhere, also under alpha 0, and alphas 0,
  // partial and 255.
  static g32::TBitmap32 LayerPicture(int w, int h) {
    return MakeBitmap32(w, h, [](int x, int y) {
      static const uint8_t alphas[] = {0, 255, 31, 128, 0, 200, 255, 1};
      return g32::Color32(static_cast<uint8_t>(x * 29 + y * 7), static_cast<uint8_t>(y * 23 + x),
                          static_cast<uint8_t>((x * y) * 3 + 50), alphas[(x + 5 * y) % 8]);
    });
  }
  // A background and, above it, a selected picture layer with partial alpha.
  g32::TBitmapLayer* SelectLayer(int w = 24, int h = 18) {
    SetBackground(Pattern(40, 30, 3));
    g32::TBitmapLayer* l = AddLayer(LayerPicture(w, h), g32::FloatRect(5, 5, 5.0f + w, 5.0f + h));
    form->SetSelection(l);
    return l;
  }
  // The expected result of an engine operation, computed on a copy.
  static g32::TBitmap32 Expected(const g32::TBitmap32& from, const std::function<void(g32::TBitmap32&)>& op) {
    g32::TBitmap32 c;
    c.Assign(from);
    op(c);
    return c;
  }
  // A black and white GIF (grey 128 and above is white): codes of 3 bits,
  // with a clear code before every two pixels so that the width never grows.
  static QByteArray TinyGif(int w, int h, const std::function<int(int, int)>& grey) {
    QByteArray g("GIF89a");
    auto u16 = [&](int v) {
      g.append(static_cast<char>(v & 0xFF));
      g.append(static_cast<char>(v >> 8));
    };
    u16(w);
    u16(h);
    g.append(static_cast<char>(0x80));  // a global colour table of two entries
    g.append(2, '\0');
    g.append(QByteArray("\x00\x00\x00\xFF\xFF\xFF", 6));
    g.append(',');
    u16(0);
    u16(0);
    u16(w);
    u16(h);
    g.append('\0');
    g.append(static_cast<char>(2));  // the smallest code size: clear 4, end 5
    std::vector<uint8_t> bytes;
    uint32_t acc = 0;
    int bits = 0;
    auto put = [&](uint32_t code) {
      acc |= code << bits;
      bits += 3;
      for (; bits >= 8; bits -= 8, acc >>= 8) bytes.push_back(static_cast<uint8_t>(acc));
    };
    int n = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x, ++n) {
        if (n % 2 == 0) put(4);
        put(grey(x, y) >= 128 ? 1 : 0);
      }
    put(5);
    if (bits) bytes.push_back(static_cast<uint8_t>(acc));
    for (size_t i = 0; i < bytes.size(); i += 255) {
      const size_t len = std::min<size_t>(255, bytes.size() - i);
      g.append(static_cast<char>(len));
      g.append(reinterpret_cast<const char*>(bytes.data() + i), static_cast<qsizetype>(len));
    }
    g.append('\0');
    g.append(';');
    return g;
  }
  // A grey picture file in the program folder (by its extension).
  void WriteGreyPicture(const QString& relative, int w, int h, const std::function<int(int, int)>& grey) {
    if (relative.endsWith(".gif")) {
      Folder().Write(relative, TinyGif(w, h, grey));
      return;
    }
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int v = grey(x, y);
        img.setPixel(x, y, qRgb(v, v, v));
      }
    const QString path = Folder().File(relative);
    QDir().mkpath(QFileInfo(path).path());
    ASSERT_TRUE(img.save(path)) << path.toStdString();
  }
  // Back to the background image alone.
  void DropLayers() {
    form->SetSelection(nullptr);
    form->Layers().Clear();
    form->RBLayer = nullptr;
  }
  bool BackupEmpty() const { return form->PreviewBackup->Empty(); }
  QString UndoKind() const { return form->UndoRecord.Kind; }
};

}  // namespace lvxtest
