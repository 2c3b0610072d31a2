/*
 * Lays a chosen album picture over the whole background. The constructor builds the thumbnail
 * browser, the proportion option and the buttons; the accept handler checks the choice, saves an
 * undo state, optionally resizes the canvas, then turns and stretches the album to fit it.
 * Orientation is decided once, before the resize, and steers each later step.
 */
#include "decor/windows/AlbumWindow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/MainWindow.h"
#include "decor/Controls.h"
#include "effects/DataPicture.h"
#include "effects/Gallery.h"
#include "platform/g32/Geometry.h"

using g32::TBitmap32;

TAlbum2* Album2 = nullptr;

namespace {

// Source is not const because its stretch filter is changed here before drawing.
void DrawStretched(TBitmap32& dst, const g32::TRect& r, TBitmap32& src) {
  src.StretchFilter = g32::TStretchFilter::sfLinear;
  dst.Draw(r, src.BoundsRect(), src);
}

}  // namespace

TAlbum2::TAlbum2(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Album2");
  setWindowTitle("Каталог альбомов");
  auto* lay = new QVBoxLayout(this);
  View = decor::AddBrowser(this, lay, "View", 100, 480, 260);
  SetProp = new QCheckBox("Подогнать пропорции холста под альбом", this);
  SetProp->setObjectName("SetProp");
  lay->addWidget(SetProp);
  const decor::TCloseButtons b =
      decor::AddCloseButtons(*this, lay, "Button1", "Vybrat", [this] { Button1Click(); }, "Button2", "Закрыть");
  Button1 = b.ok;
  Button2 = b.cancel;
  FillGallery(*View, FLB, rtl::DataPath("/Albums"));
}

void TAlbum2::Button1Click() {
  const int index = View->SelectedImage();
  TMainForm& m = *MainForm;
  TBitmap32& bg = m.Background();
  // The empty check also protects the division by the background's height below.
  if (index < 0 || index >= View->ImageCount() || bg.Empty()) return;
  // The album picture is read before anything changes: a missing or
  // damaged file is reported and leaves the document and its history.
  TDataPictures pictures;
  const TBitmap32* chosen = pictures.Get(View->ImageFileName(index));
  if (!chosen) return;
  m.UndoRecord.LayerIndex = BackgroundIndex;
  m.SaveUndoCanvas();
  TBitmap32 album;
  album.Assign(*chosen);
  // A square background counts as landscape.
  const bool landscape = static_cast<long double>(bg.Width()) / bg.Height() >= 1;
  // From the fourth album on, a picture is one page of a spread.
  const bool page = index >= 3;
  // Width stays and height follows the album, a page counting double in width. With a 400x600 page
  // and a canvas 1200 wide, landscape gives q = 800/600 and height 900; portrait gives q = 600/800
  // and height 1600.
  if (SetProp->isChecked()) {
    const long double aw = album.Width() * (page ? 2.0L : 1.0L), ah = album.Height();
    const long double q = landscape ? aw / ah : ah / aw;
    bg.SetSize(bg.Width(), std::max(1, rtl::Round(bg.Width() / q)));
  }
  TBitmap32 picture = std::move(album);
  // Turned only after the proportions are taken, since the portrait ratio above already swaps the
  // unturned sides.
  if (!landscape) g32::Rotate(picture, g32::TTurn::Clockwise);
  const int w = bg.Width(), h = bg.Height();
  if (!page) {
    DrawStretched(bg, bg.BoundsRect(), picture);
  } else {
    // The mirror image beside the page, left to right, or below it, top to bottom.
    TBitmap32 mirror;
    mirror.Assign(picture);
    if (landscape) g32::FlipHorizontal(mirror);
    else g32::FlipVertical(mirror);
    // Both halves share the edge at w / 2, so an odd size leaves no gap: a width of 1201 splits
    // into 600 and 601.
    if (landscape) {
      DrawStretched(bg, g32::TRect{0, 0, w / 2, h}, picture);
      DrawStretched(bg, g32::TRect{w / 2, 0, w, h}, mirror);
    } else {
      DrawStretched(bg, g32::TRect{0, 0, w, h / 2}, picture);
      DrawStretched(bg, g32::TRect{0, h / 2, w, h}, mirror);
    }
  }
  m.SetStatusText(1, QString::number(w) + "x" + QString::number(h));
  m.N35Click();
}
