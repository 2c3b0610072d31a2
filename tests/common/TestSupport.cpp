/*
 * Swaps process-wide settings for the length of a test, and builds, prints or finds the small
 * pictures tests work on. The program folder and the message hook are each saved when their guard
 * object is made and put back when it is destroyed, so nested guards must end in reverse order of
 * creation.
 */
#include "tests/common/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

#include "platform/rtl/Rtl.h"

namespace lvxtest {

// The old program folder is read in the initialiser list, before the body replaces it.
TempProgramFolder::TempProgramFolder() : dir_(std::make_unique<QTemporaryDir>()), previous_(rtl::ProgramFolder()) {
  rtl::SetProgramFolder(dir_->path());
}

// The body runs before the members are destroyed, so the program folder is switched back before
// the temporary directory goes away.
TempProgramFolder::~TempProgramFolder() { rtl::SetProgramFolder(previous_); }

QString TempProgramFolder::Path() const { return QDir::cleanPath(dir_->path()) + "/"; }
QString TempProgramFolder::File(const QString& relative) const { return Path() + relative; }

void TempProgramFolder::Write(const QString& relative, const QByteArray& bytes) const {
  QString p = File(relative);
  QDir().mkpath(QFileInfo(p).path());
  QFile f(p);
  if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

// A file that cannot be opened and an empty file both give an empty array.
QByteArray TempProgramFolder::Read(const QString& relative) const {
  QFile f(File(relative));
  if (!f.open(QIODevice::ReadOnly)) return QByteArray();
  return f.readAll();
}

MessageCatcher::MessageCatcher() : previous_(vcl::GetMessageHook()) {
  // The hook holds this object's address, so the object must stay in place until the destructor
  // puts the old hook back.
  vcl::SetMessageHook([this](const vcl::MessageRecord& r) {
    shown.push_back(r);
    if (!answers.empty()) {
      vcl::TModalResult a = answers.front();
      answers.erase(answers.begin());
      return a;
    }
    // With no answer queued, a box with two or more buttons gets mrYes, and one with fewer gets
    // mrOk.
    return r.buttons.size() > 1 ? vcl::mrYes : vcl::mrOk;
  });
}

MessageCatcher::~MessageCatcher() { vcl::SetMessageHook(previous_); }

g32::TBitmap32 MakeBitmap32(int w, int h, const std::function<g32::TColor32(int, int)>& f) {
  g32::TBitmap32 b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.SetPixel(x, y, f(x, y));
  return b;
}

vcl::TBitmap MakeBitmap24(int w, int h, const std::function<uint32_t(int, int)>& rgb) {
  vcl::TBitmap b(w, h);
  for (int y = 0; y < h; ++y) {
    uint8_t* p = b.ScanLine(y);
    for (int x = 0; x < w; ++x) {
      uint32_t c = rgb(x, y);
      // A row stores blue first: 0x112233 becomes the bytes 33 22 11.
      p[x * 3 + 0] = static_cast<uint8_t>(c);
      p[x * 3 + 1] = static_cast<uint8_t>(c >> 8);
      p[x * 3 + 2] = static_cast<uint8_t>(c >> 16);
    }
  }
  return b;
}

std::string Describe(const g32::TBitmap32& b, int maxPixels) {
  std::string s = std::to_string(b.Width()) + "x" + std::to_string(b.Height()) + ":";
  // The count runs on across rows, so the limit is on the whole text and not on each row.
  int n = 0;
  for (int y = 0; y < b.Height() && n < maxPixels; ++y)
    for (int x = 0; x < b.Width() && n < maxPixels; ++x, ++n) {
      char buf[12];
      std::snprintf(buf, sizeof buf, " %08X", b.Pixel(x, y));
      s += buf;
    }
  return s;
}

QString FixturePath(const QString& relative) {
  QByteArray env = qgetenv("LVX_FIXTURES");
  // The environment variable wins over the source folder fixed at build time.
  QString base = env.isEmpty() ? QString(LVX_SOURCE_DIR "/tests/fixtures") : QString::fromLocal8Bit(env);
  return QDir::cleanPath(base) + "/" + relative;
}

}  // namespace lvxtest
