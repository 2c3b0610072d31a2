// File access, format choice by extension, and the helpers every reader and
// writer of this folder shares.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <mutex>

#include <QFileInfo>
#include <QSaveFile>

#include "platform/imagepack/CodecSupport.h"
#include "platform/imagepack/Codecs.h"

namespace imagepack {

namespace {

// Moves pictures between files and memory, and gives the codecs one way to fail, to announce large
// allocations and to hand over a result. A load picks the decoder from the extension or takes the
// caller's choice, reads the whole file into memory and decodes it there; an EPictureError raised
// on the way leaves with the file's name in it. A save encodes the whole picture before the target
// is touched, then replaces the file in one step. The state shared between calls is the allocation
// hook, read and set under this mutex.
std::mutex hookMutex;
TAllocationHook allocationHook;

// The largest file a reader takes: a 2^28-pixel BMP at 32 bits with room
// for its headers.
constexpr int64_t kMaxPictureFileBytes = (int64_t(1) << 30) + (int64_t(1) << 20);

// NamedRead searches messages for exactly this quoted form to see whether the file is named
// already, so messages that name a file must build the name here.
std::string Quoted(const QString& path) { return "„" + path.toStdString() + "“"; }

// Why the system refused a file, in the user's words.
std::string SystemReason(int error) {
  // The reasons carry no full stop, because the callers put them inside a sentence and close it
  // themselves. An unlisted code still shows its number.
  switch (error) {
    case ENOENT: return "soubor nebo složka neexistuje";
    case EACCES:
    case EPERM: return "přístup byl odepřen";
    case ENOSPC: return "na disku není volné místo";
    case EDQUOT: return "byla překročena disková kvóta";
    case EROFS: return "disk je určen jen pro čtení";
    case EISDIR: return "je to složka";
    case ENOTDIR: return "část cesty není složka";
    case ENAMETOOLONG: return "název je příliš dlouhý";
    case ELOOP: return "cesta obsahuje příliš mnoho symbolických odkazů";
    case EMFILE:
    case ENFILE: return "je otevřeno příliš mnoho souborů";
    case EIO: return "chyba při čtení nebo zápisu na disk";
    case EFBIG: return "soubor je příliš velký";
    case ENOMEM: return "není dost paměti";
    case EBUSY:
    case ETXTBSY: return "soubor je používán";
    case ENXIO:
    case ENODEV: return "zařízení není dostupné";
    default: return "systémová chyba č. " + std::to_string(error);
  }
}

// Why a temporary file of QSaveFile could not be written, renamed or made,
// from errno right after the failed call, else from Qt's own account.
std::string SaveReason(int error, const QSaveFile& file) {
  // A system error code is more exact than Qt's categories, so it wins. Zero means the failed call
  // left errno as the caller had cleared it.
  if (error != 0) return SystemReason(error);
  switch (file.error()) {
    case QFileDevice::OpenError: return "soubor nelze vytvořit";
    case QFileDevice::RenameError: return "dočasný soubor nelze přejmenovat";
    case QFileDevice::ResourceError: return "na disku není volné místo";
    case QFileDevice::PermissionsError: return "přístup byl odepřen";
    default: return "zápis se nezdařil";
  }
}

std::string LowerFirst(const std::string& text) {
  // Goes through QString because the text is UTF-8: a first letter such as „Č“ takes two bytes,
  // and lowering a single byte would not change it correctly.
  QString t = QString::fromStdString(text);
  if (!t.isEmpty()) t[0] = t[0].toLower();
  return t.toStdString();
}

std::string CannotWriteMessage(const QString& path, const std::string& reason) {
  return "Soubor " + Quoted(path) + " nelze uložit: " + reason + ".";
}

}  // namespace

namespace detail {

// The other Fail functions end here, so every failure they report is an EPictureError, the one
// type NamedRead catches.
void Fail(const std::string& message) { throw EPictureError(message); }

void FailNotPicture(const char* format) { Fail(std::string("Soubor není platný obrázek ") + format + "."); }
void FailDamaged(const char* format, const std::string& what) {
  // An empty what leaves out the brackets, giving a plain "je poškozený." sentence.
  Fail(std::string("Soubor ") + format + " je poškozený" + (what.empty() ? "" : " (" + what + ")") + ".");
}
void FailClaims(const char* format, int64_t width, int64_t height) {
  FailDamaged(format, "udává " + std::to_string(width) + " x " + std::to_string(height) +
                          " bodů, víc, než mohou obsahovat jeho data");
}
void FailMissingColour(const char* format) { FailDamaged(format, "bod odkazuje na barvu, která v paletě chybí"); }
void FailNoMemory() { Fail("Na obrázek není dost paměti."); }
void FailNoMemoryToWrite(const char* format) {
  Fail(std::string("Na uložení obrázku ") + format + " není dost paměti.");
}
void FailEmptyPicture() { Fail("Obrázek je prázdný."); }
void FailCannotWrite(const char* format) { Fail(std::string("Obrázek ") + format + " nelze zapsat."); }
void FailTooLargeFor(const char* format, int maxSide) {
  Fail(std::string("Obrázek je pro soubor ") + format + " příliš velký (nejvýše " + std::to_string(maxSide) +
       " bodů na stranu).");
}

void NoteAllocation(int64_t bytes) {
  TAllocationHook hook;
  {
    std::lock_guard<std::mutex> lock(hookMutex);
    // The hook is copied under the lock and called after it is released. Called under the lock, a
    // hook that itself calls SetAllocationHook or NoteAllocation would block on the mutex its own
    // thread holds.
    hook = allocationHook;
  }
  if (hook) hook(bytes);
}

void AllocatePicture(g32::TBitmap32& bmp, int width, int height, int64_t maxPixels, const char* format) {
  // The order matters: empty sizes are refused first, then the bitmap's own limits are checked,
  // then the claim against what the data can hold, and only then is memory announced and taken. A
  // false header thus fails before it costs an allocation.
  if (width <= 0 || height <= 0)
    Fail(std::string("Obrázek ") + format + " nemá žádné body (" + std::to_string(width) + " x " +
         std::to_string(height) + ").");
  g32::CheckBitmapSize(width, height);
  // Widened before multiplying: 65536 x 65536 is 2^32 and would not fit an int.
  int64_t pixels = int64_t(width) * height;
  // maxPixels is the caller's bound on what its data can describe. A caller that has checked this
  // itself passes INT64_MAX, as DecodePng does.
  if (pixels > maxPixels) FailClaims(format, width, height);
  NoteAllocation(pixels * 4);
  bmp.SetSize(width, height);
}

void CommitPicture(g32::TBitmap32& dst, g32::TBitmap32&& picture) {
  // These four settings belong to the destination, not to the decoded picture. They are read
  // before the assignment and put back after it, so loading a new image does not alter how dst is
  // drawn.
  const uint8_t masterAlpha = dst.MasterAlpha;
  const g32::TDrawMode drawMode = dst.DrawMode;
  const g32::TStretchFilter filter = dst.StretchFilter;
  const g32::TColor32 outer = dst.OuterColor;
  // The assignment and the restored settings sit inside one update bracket, and Changed follows
  // once dst is complete. Decoders should call this last, so that a failed decode leaves dst as it
  // was.
  dst.BeginUpdate();
  dst = std::move(picture);
  dst.MasterAlpha = masterAlpha;
  dst.DrawMode = drawMode;
  dst.StretchFilter = filter;
  dst.OuterColor = outer;
  dst.EndUpdate();
  dst.Changed();
}

// The result points into b and owns nothing, so b must outlive it and keep its size while the rows
// are read.
TSourceRows RowsOf(const g32::TBitmap32& b) {
  TSourceRows r;
  r.first = reinterpret_cast<const uint8_t*>(b.Bits());
  r.stride = ptrdiff_t(b.Width()) * 4;
  r.width = b.Width();
  r.height = b.Height();
  r.bytesPerPixel = 4;
  return r;
}

TSourceRows RowsOf(const vcl::TBitmap& b) {
  TSourceRows r;
  r.first = b.Data();
  // The stride comes from the bitmap instead of width * 3, since its rows may be laid out with a
  // different step.
  r.stride = b.Stride();
  r.width = b.Width();
  r.height = b.Height();
  r.bytesPerPixel = 3;
  return r;
}

// Writes width * 3 bytes, or width * 4 with alpha, and out must have that room. Source pixels are
// stored blue, green, red, so a pixel 10, 20, 30 comes out as 30, 20, 10.
void RowToRgb(const TSourceRows& src, int y, uint8_t* out, bool withAlpha) {
  const uint8_t* p = src.Row(y);
  const int bpp = src.bytesPerPixel;
  for (int x = 0; x < src.width; ++x, p += bpp) {
    *out++ = p[2];
    *out++ = p[1];
    *out++ = p[0];
    // Three-byte sources have no alpha to read and count as opaque.
    if (withAlpha) *out++ = bpp == 4 ? p[3] : 255;
  }
}

}  // namespace detail

void SetAllocationHook(TAllocationHook hook) {
  // An empty hook switches the reports off. A call already under way works on its own copy and may
  // still be running when this returns.
  std::lock_guard<std::mutex> lock(hookMutex);
  allocationHook = std::move(hook);
}

TPictureFormat FormatFromExtension(const QString& fileName) {
  // Only the part after the last dot counts, in any case: "a.b.PNG" gives png. The file's content
  // is not looked at, so a misnamed file goes to the wrong decoder.
  const QString ext = QFileInfo(fileName).suffix().toLower();
  if (ext == "bmp") return TPictureFormat::Bmp;
  if (ext == "jpg" || ext == "jpeg") return TPictureFormat::Jpeg;
  if (ext == "png") return TPictureFormat::Png;
  if (ext == "gif") return TPictureFormat::Gif;
  if (ext == "tif" || ext == "tiff") return TPictureFormat::Tiff;
  if (ext == "ico") return TPictureFormat::Ico;
  if (ext == "emf") return TPictureFormat::Emf;
  if (ext == "wmf") return TPictureFormat::Wmf;
  return TPictureFormat::Unknown;
}

const char* FormatName(TPictureFormat f) {
  switch (f) {
    case TPictureFormat::Bmp: return "BMP";
    case TPictureFormat::Jpeg: return "JPEG";
    case TPictureFormat::Png: return "PNG";
    case TPictureFormat::Gif: return "GIF";
    case TPictureFormat::Tiff: return "TIFF";
    case TPictureFormat::Ico: return "ICO";
    case TPictureFormat::Emf: return "EMF";
    case TPictureFormat::Wmf: return "WMF";
    case TPictureFormat::Unknown: break;
  }
  return "unknown";
}

namespace {

// Reads a whole regular file (a FIFO, device or folder is refused without
// being read) into a buffer the caller grows: grow(n) makes room for at
// least n bytes and returns the buffer. Returns the byte count.
size_t ReadRegularFile(const QString& path, const std::function<uint8_t*(size_t)>& grow) {
  const QByteArray native = QFile::encodeName(path);
  // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below.
  int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  // Fail throws, so nothing below runs with a negative descriptor.
  if (fd < 0) detail::Fail(CannotOpenMessage(path, SystemReason(errno)) + ".");
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } closer{fd};
  // The checks use the open descriptor, not the path, so they describe the very file that will be
  // read even if the name is replaced meanwhile.
  struct stat st {};
  if (::fstat(fd, &st) != 0) detail::Fail(CannotOpenMessage(path, SystemReason(errno)) + ".");
  if (!S_ISREG(st.st_mode)) detail::Fail(CannotOpenMessage(path, "není to obyčejný soubor."));
  if (st.st_size > kMaxPictureFileBytes) detail::Fail(CannotOpenMessage(path, "na obrázek je příliš velký."));
  // Back to blocking reads for the regular file.
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);

  // The size is only a first guess. For a file of 100000 bytes the buffer fills, grows to 165536,
  // and the next read returns 0, which ends the loop with 100000. An empty file starts at capacity
  // 0 and takes the same route.
  size_t capacity = static_cast<size_t>(st.st_size);
  uint8_t* buffer = grow(capacity);
  size_t got = 0;
  for (;;) {
    if (got == capacity) {
      // The file may have grown since fstat; take what is there, to the limit.
      if (static_cast<int64_t>(capacity) >= kMaxPictureFileBytes) break;
      capacity += 65536;
      // grow may move the data, so the old pointer is dead after this call. It must also keep the
      // bytes read so far.
      buffer = grow(capacity);
    }
    ssize_t n = ::read(fd, buffer + got, capacity - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      detail::Fail("Soubor " + Quoted(path) + " nelze přečíst: " + SystemReason(errno) + ".");
    }
    if (n == 0) break;
    // A read may return less than was asked for; the loop goes on until the end of the file.
    got += static_cast<size_t>(n);
  }
  return got;
}

}  // namespace

std::string CannotOpenMessage(const QString& path, const std::string& reason) {
  // Adds no full stop: reasons taken from an exception's message bring their own, the others get
  // one from the caller.
  return "Soubor " + Quoted(path) + " nelze otevřít: " + LowerFirst(reason);
}

TBytes ReadPictureFile(const QString& path) {
  TBytes bytes;
  const size_t got = ReadRegularFile(path, [&](size_t n) {
    bytes.resize(n);
    return bytes.data();
  });
  // Cuts off the spare room of the last growth, leaving only bytes that were read.
  bytes.resize(got);
  return bytes;
}

TFileContent::TFileContent(const QString& path) {
  size_ = ReadRegularFile(path, [this](size_t n) {
    // Memory straight from the system: no zero-filling of our own.
    g32::TPixelStore bigger;
    // The store counts in four-byte units, so the byte count is rounded up: 5 bytes take 2 units.
    bigger.Reset((n + 3) / 4);
    // Growth happens only when the old buffer is full, so all size_ bytes copied here are file
    // data. The constructor's assignment then sets size_ to the true count.
    if (size_ > 0) std::memcpy(bigger.data(), store_.data(), size_);
    store_ = std::move(bigger);
    size_ = n;  // what is kept on the next growth
    return reinterpret_cast<uint8_t*>(store_.data());
  });
}

void WriteFileAtomically(const QString& path, TByteSpan bytes) {
  QFileInfo info(path);
  // The save ends in a rename over the target, which must not replace a folder or device. A path
  // that does not exist yet is fine.
  if (info.exists() && !info.isFile())
    detail::Fail(CannotWriteMessage(path, "není to obyčejný soubor"));
  // QSaveFile writes to a temporary file, and only commit puts it in place. A Fail before that
  // leaves the old file untouched, as the destructor discards the temporary one.
  QSaveFile file(path);
  errno = 0;
  if (!file.open(QIODevice::WriteOnly)) detail::Fail(CannotWriteMessage(path, SaveReason(errno, file)));
  const char* p = reinterpret_cast<const char*>(bytes.data());
  qint64 left = static_cast<qint64>(bytes.size());
  while (left > 0) {
    // Cleared before each call so that SaveReason does not report an error left by earlier work.
    errno = 0;
    qint64 n = file.write(p, left);
    if (n <= 0) {
      // The reason is taken before cancelWriting, which may change both errno and the file's error
      // state.
      const std::string reason = SaveReason(errno, file);
      file.cancelWriting();
      detail::Fail(CannotWriteMessage(path, reason));
    }
    p += n;
    left -= n;
  }
  errno = 0;
  if (!file.commit()) detail::Fail(CannotWriteMessage(path, SaveReason(errno, file)));
}

void DecodePicture(TByteSpan data, TPictureFormat format, g32::TBitmap32& dst) {
  switch (format) {
    case TPictureFormat::Bmp: return DecodeBmp(data, dst);
    case TPictureFormat::Jpeg: return DecodeJpeg(data, dst);
    case TPictureFormat::Png: return DecodePng(data, dst);
    case TPictureFormat::Gif: return DecodeGif(data, dst);
    case TPictureFormat::Tiff: return DecodeTiff(data, dst);
    case TPictureFormat::Ico: return DecodeIco(data, dst);
    case TPictureFormat::Emf: return DecodeEmf(data, dst);
    case TPictureFormat::Wmf: return DecodeWmf(data, dst);
    case TPictureFormat::Unknown: break;
  }
  detail::Fail("Nepodporovaný formát obrázku.");
}

namespace {

// Runs a file reader and puts the file's name in front of its message.
template <class F>
void NamedRead(const QString& path, F&& f) {
  try {
    f();
  } catch (const EPictureError& e) {
    const std::string msg = e.what();
    // Errors from opening or reading name the file themselves; adding the prefix again would show
    // the name twice.
    if (msg.find(Quoted(path)) != std::string::npos) throw;  // it names the file already
    throw EPictureError(CannotOpenMessage(path, msg));
  }
}

}  // namespace

void LoadPicture(const QString& path, g32::TBitmap32& dst) {
  const TPictureFormat format = FormatFromExtension(path);
  NamedRead(path, [&] {
    // Refused before the file is opened, so an unknown extension is reported even when the file
    // does not exist.
    if (format == TPictureFormat::Unknown)
      detail::Fail("Nepodporovaný formát obrázku („." + QFileInfo(path).suffix().toStdString() + "“).");
    const TFileContent file(path);
    if (format == TPictureFormat::Bmp)
      DecodeBmp(file.Bytes(), dst, TBmpAlpha::kOpaqueWhenAllZero);
    else
      DecodePicture(file.Bytes(), format, dst);
  });
}

void LoadPictureAs(const QString& path, TPictureFormat format, g32::TBitmap32& dst) {
  // The temporary TFileContent lives until the full expression ends, so its bytes stay valid
  // throughout the decoding.
  NamedRead(path, [&] { DecodePicture(TFileContent(path).Bytes(), format, dst); });
}

void LoadJpegScaled(const QString& path, int minWidth, int minHeight, g32::TBitmap32& dst, QSize* fullSize) {
  NamedRead(path, [&] {
    const TFileContent file(path);
    DecodeJpegScaled(file.Bytes(), minWidth, minHeight, dst, fullSize);
  });
}

// ---- Savers -------------------------------------------------------------------

void SaveBmp(const QString& path, const g32::TBitmap32& src, int bitsPerPixel) {
  // The encoder runs first, as an argument. If it throws, WriteFileAtomically is not entered and
  // an existing file stays as it was; the same holds for the other savers.
  WriteFileAtomically(path, EncodeBmp(src, bitsPerPixel));
}
void SaveBmp(const QString& path, const vcl::TBitmap& src) { WriteFileAtomically(path, EncodeBmp(src)); }
void SaveJpeg(const QString& path, const g32::TBitmap32& src, int quality) {
  WriteFileAtomically(path, EncodeJpeg(src, quality));
}
void SaveJpeg(const QString& path, const vcl::TBitmap& src, int quality) {
  WriteFileAtomically(path, EncodeJpeg(src, quality));
}
void SavePng(const QString& path, const g32::TBitmap32& src, bool withAlpha) {
  WriteFileAtomically(path, EncodePng(src, withAlpha));
}
// This bitmap type has no alpha, so the PNG is written as plain RGB.
void SavePng(const QString& path, const vcl::TBitmap& src) { WriteFileAtomically(path, EncodePng(src)); }
void SaveTiff(const QString& path, const g32::TBitmap32& src) { WriteFileAtomically(path, EncodeTiff(src)); }
void SaveTiff(const QString& path, const vcl::TBitmap& src) { WriteFileAtomically(path, EncodeTiff(src)); }
void SaveGif(const QString& path, const g32::TBitmap32& src, TGifColors colors) {
  WriteFileAtomically(path, EncodeGif(src, colors));
}
void SaveGif(const QString& path, const vcl::TBitmap& src, TGifColors colors) {
  WriteFileAtomically(path, EncodeGif(src, colors));
}

}  // namespace imagepack
