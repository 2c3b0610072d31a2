// Helpers shared by the test binaries.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QString>
#include <QTemporaryDir>

#include "platform/g32/Bitmap32.h"
#include "platform/vcl/Bitmap24.h"
#include "platform/vcl/Dialogs.h"

namespace lvxtest {

// A throw-away program folder, made the program folder while it lives.
class TempProgramFolder {
 public:
  TempProgramFolder();
  ~TempProgramFolder();
  QString Path() const;                       // ends in '/'
  QString File(const QString& relative) const;  // Path() + relative
  void Write(const QString& relative, const QByteArray& bytes) const;
  QByteArray Read(const QString& relative) const;

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  QString previous_;
};

// Records every message box and answers each with the next queued answer
// (mrOk / the first button when nothing is queued).
class MessageCatcher {
 public:
  MessageCatcher();
  ~MessageCatcher();
  std::vector<vcl::MessageRecord> shown;
  std::vector<vcl::TModalResult> answers;
  int Count() const { return static_cast<int>(shown.size()); }
  QString LastText() const { return shown.empty() ? QString() : shown.back().text; }

 private:
  vcl::MessageHook previous_;
};

// Small fixtures.
g32::TBitmap32 MakeBitmap32(int w, int h, const std::function<g32::TColor32(int, int)>& f);
vcl::TBitmap MakeBitmap24(int w, int h, const std::function<uint32_t(int, int)>& rgb);  // 0xRRGGBB
std::string Describe(const g32::TBitmap32& b, int maxPixels = 16);

// The fixtures folder of the source tree (LVX_FIXTURES).
QString FixturePath(const QString& relative);

}  // namespace lvxtest
