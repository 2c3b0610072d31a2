/*
 * Decides whether a decoration can run, before anything is drawn. Each check reads its options
 * from the main form and the dialogs, loads the pictures it needs through the caller's
 * TDataPictures and works out the size of the result with the functions of DecorEngine and
 * layerfx. SizeFitsOrReport then compares that size with the limit and tells the user when it is
 * exceeded. DecorationReady chooses the check by mode, while CompositionReady is called by itself
 * and hands back no pictures. The pointers left in found come from pictures, so that scope must
 * outlive their use.
 */
#include "decor/DecorChecks.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include "app/MainWindow.h"
#include "decor/windows/CardPickerWindow.h"
#include "decor/windows/BorderFillWindow.h"
#include "decor/Composition.h"
#include "decor/DecorEngine.h"
#include "decor/LayerEffects.h"
#include "decor/windows/FrameShadowWindow.h"
#include "decor/windows/GlowWindow.h"
#include "effects/DataPicture.h"
#include "platform/g32/Limits.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Files.h"

namespace decor {

namespace {

// The captions of the commands, as the user chose them.
const char* const kSimpleBorder = "Jednoduché ohraničení";
const char* const kPictureFrames = "Originální rámečky";
const char* const kEdgeMask = "Efekt okraje";
const char* const kArtisticFrames = "Umělecké rámečky";
const char* const kComposition = "Kompozice";

// The picture the layer effects grow: w x h after the glow of the
// composition, then after a drop shadow.
struct TGrown {
  int64_t w, h;
};
// The sums are taken in 64 bits, so a side near the int limit cannot wrap before SizeFitsOrReport
// sees it.
TGrown Grown(int64_t w, int64_t h, int64_t g) { return {w + g, h + g}; }

}  // namespace

bool SizeFitsOrReport(const QString& command, int64_t w, int64_t h) {
  // The sides are bounded before they are multiplied: two values of at most 2^31 - 1 give a
  // product below 2^62, which int64_t holds. A side of 0 passes.
  if (w >= 0 && h >= 0 && w <= INT32_MAX && h <= INT32_MAX && w * h <= g32::kMaxBitmapPixels) return true;
  vcl::ShowMessage(QString("%1: obrázek by byl příliš velký (%2 x %3 bodů).").arg(command).arg(w).arg(h));
  return false;
}

// Only the last extension is replaced, so "a.b.jpg" looks for "a.b.INI". The exact name is tried
// first, and the folder is listed only when that fails.
QString FrameDescriptionFile(const QString& frameFile) {
  const QFileInfo fi(frameFile);
  const QString name = fi.completeBaseName() + ".INI";
  const QString exact = fi.path() + "/" + name;
  if (vcl::IsRegularFile(exact)) return exact;
  // Written on another system, the extension may be in another case.
  for (const QString& other : vcl::ListFiles(fi.path(), "*.ini"))
    if (QString::compare(other, name, Qt::CaseInsensitive) == 0) return fi.path() + "/" + other;
  return {};
}

// out is reset first, so the early returns with true leave an empty maskFile, which callers read
// as "no mask".
bool ReadFrameDescription(const QString& frameFile, TFrameDescription& out) {
  out = TFrameDescription{};
  const QString ini = FrameDescriptionFile(frameFile);
  if (ini.isEmpty()) return true;
  const QFileInfo fi(frameFile);
  const vcl::TIniFile description(ini);
  const QString mask = description.ReadString("Frame", "MaskFileName", "");
  if (mask.isEmpty()) return true;
  // The offsets matter only once a mask is named. A missing x0 or y0 takes the default "0" and
  // passes, while text that is no number stops the command. maskFile is set last, so it is still
  // empty after a failure.
  if (!rtl::TryStrToInt(description.ReadString("Inviso", "x0", "0").toStdString(), out.x0) ||
      !rtl::TryStrToInt(description.ReadString("Inviso", "y0", "0").toStdString(), out.y0)) {
    ReportDataFile(ini);
    return false;
  }
  out.maskFile = fi.path() + "/Mask/" + mask;
  return true;
}

bool SimpleBorderReady(TMainForm& m, int w, int h, TDataPictures& pictures, TChosenPictures& found) {
  found = {};
  // Both margins come from the width: with w = 1000 and settings of 10 and 5 they are 100 and 50,
  // so the size checked is 1200 by h + 100.
  const TBorderMargins mg = SimpleBorderMargins(w, m.UpDown1->Position(), m.UpDown4->Position());
  if (!SizeFitsOrReport(kSimpleBorder, w + 2 * int64_t(mg.x), h + 2 * int64_t(mg.y))) return false;
  // A texture not chosen yet is the fill dialog's own message, while the border is made.
  if (!Backg->TK->isChecked() || Backg->TeName->text().isEmpty()) return true;
  found.picture = pictures.Get(Backg->TeName->text());
  return found.picture != nullptr;
}

// Picture, description and mask must all load before the size matters, and a mask that is named
// but cannot be loaded stops the command.
bool PictureFrameReady(TMainForm& m, int w, int h, TDataPictures& pictures, TChosenPictures& found) {
  found = {};
  const QString file = m.GalleryFile(*m.OFrame, m.OFS);
  if (file.isEmpty() || w <= 0 || h <= 0) return false;
  found.picture = pictures.Get(file);
  if (!found.picture || !ReadFrameDescription(file, found.description)) return false;
  if (!found.description.maskFile.isEmpty()) {
    found.mask = pictures.Get(found.description.maskFile);
    if (!found.mask) return false;
  }
  // Without a white margin the result is as large as the picture, so there is nothing to measure.
  if (m.Dal->Position() == 0) return true;
  // Held in 64 bits so that w + 2 * a is not computed in int.
  const int64_t a = WhiteMarginWidth(w, m.Dal->Position());
  return SizeFitsOrReport(kPictureFrames, w + 2 * a, h + 2 * a);
}

bool EdgeMaskReady(TMainForm& m, int w, int h, TDataPictures& pictures, TChosenPictures& found) {
  found = {};
  const QString file = m.GalleryFile(*m.DAMAS, m.FLM);
  if (file.isEmpty()) return false;
  found.picture = pictures.Get(file);
  if (!found.picture) return false;
  // The edge mask alone does not enlarge the picture; only the shadow does.
  if (!m.ShadOn->isChecked()) return true;
  const TGrown s = Grown(w, h, layerfx::ShadowGrowth(w, m.SDAL->Position()));
  return SizeFitsOrReport(kEdgeMask, s.w, s.h);
}

bool ArtisticFrameReady(TMainForm& m, int w, int h, TDataPictures& pictures, TChosenPictures& found) {
  found = {};
  const QString file = m.GalleryFile(*m.ARTOS, m.AFS);
  if (file.isEmpty() || w <= 0 || h <= 0) return false;
  found.picture = pictures.Get(file);
  if (!found.picture) return false;
  // The loaded picture is const and belongs to the pictures scope, so the squaring is done on a
  // copy, kept in found for the command to use.
  g32::TBitmap32& tile = found.squareTile;
  tile.Assign(*found.picture);
  MakeTileSquare(tile);
  if (tile.Empty()) return false;
  TArtFrameLayout l;
  // A frame width that rounds to nothing makes no frame: nothing grows.
  if (!ArtisticFrameLayout(w, h, tile.Width(), m.ArtDal->Position(), m.SaveProp->isChecked(), l)) return true;
  // The frame is first built at the tile's resolution and can be far larger than the result. With
  // a 1000 x 1000 picture, a 200-pixel tile, 5 percent and free proportions, the band is 50 wide,
  // the result 1100 x 1100 and the frame 4400 x 4400.
  if (!SizeFitsOrReport(kArtisticFrames, l.frameWidth, l.frameHeight) ||
      !SizeFitsOrReport(kArtisticFrames, l.outWidth, l.outHeight))
    return false;
  if (!Shadow->CheckBox2->isChecked()) return true;
  const TGrown s = Grown(l.outWidth, l.outHeight, FrameShadowGrowth(l.outWidth, Shadow->Shada->value()));
  return SizeFitsOrReport(kArtisticFrames, s.w, s.h);
}

bool CompositionReady(TMainForm& m, int w, int h, TDataPictures& pictures) {
  const int layout = m.CPVIS->SelectedImage();
  if (layout < 0 || layout >= compo::kLayoutCount || w <= 0 || h <= 0) return false;
  if (m.PRound->isChecked() && !pictures.NeedData(kRoundCornersMask)) return false;
  if (m.SvechP->isChecked() && !pictures.NeedData(kGlowMask)) return false;
  if (m.GCard->isChecked() && !pictures.Need(Album->ChosenCard())) return false;
  // The picture made a layer grows by the glow, then by the shadow.
  TGrown layer{w, h};
  if (m.SvechP->isChecked()) {
    // The slider's percentage becomes a factor, 25 giving 0.25.
    const long double k = static_cast<long double>(SVCH->SVS->Position()) / 100;
    layer = Grown(layer.w, layer.h, layerfx::GlowGrowth(w, k));
    if (!SizeFitsOrReport(kComposition, layer.w, layer.h)) return false;
  }
  if (m.ShadP->isChecked()) {
    // The shadow's growth is taken from the width the glow has already enlarged, so the two steps
    // cannot be swapped. The cast to int loses nothing: layer.w is either still w or has passed
    // SizeFitsOrReport, which caps it at INT32_MAX.
    layer = Grown(layer.w, layer.h, layerfx::ShadowGrowth(static_cast<int>(layer.w), m.SDAL->Position()));
    if (!SizeFitsOrReport(kComposition, layer.w, layer.h)) return false;
  }
  return true;
}

bool DecorationReady(TMainForm& m, int mode, int w, int h, TDataPictures& pictures, TChosenPictures& found) {
  switch (mode) {
    case kSimpleBorderMode: return SimpleBorderReady(m, w, h, pictures, found);
    case kPictureFramesMode: return PictureFrameReady(m, w, h, pictures, found);
    case kEdgeMaskMode: return EdgeMaskReady(m, w, h, pictures, found);
    case kArtisticFramesMode: return ArtisticFrameReady(m, w, h, pictures, found);
    // Nothing is loaded here and found stays as the caller passed it, whereas the checks above
    // reset it first.
    default: return true;
  }
}

}  // namespace decor
