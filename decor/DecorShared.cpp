/*
 * Supplies what the decoration windows have in common: a thumbnail browser over a gallery folder,
 * small control builders, and the handling of the layer or background a dialog works on.
 * DialogTarget and TTargetBackup choose their target alike, the selected bitmap layer or else the
 * background. Take must run before a preview changes that target, because Restore and
 * RecordKeptPreview rely on what it stored. The backup remembers a layer by its index, so the
 * order of the layers must not change in between.
 */
#include "decor/DecorShared.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/MainWindow.h"
#include "decor/Controls.h"
#include "effects/windows/EffectWindowParts.h"
#include "effects/Gallery.h"
#include "platform/g32/Filters.h"
#include "platform/imagepack/ThumbView.h"

using namespace g32;

namespace decor {

TThumbBrowser::TThumbBrowser(QWidget* parent, QBoxLayout* layout, const QString& name, const QString& folder,
                             int thumbSize)
    : Folder(folder) {
  View = AddBrowser(parent, layout, name, thumbSize, 300, 200);
  Lister.Mask = kGalleryMask;
}

// Can be called each time the window is shown: a view that already has thumbnails is left alone,
// and an empty one is filled again.
void TThumbBrowser::Fill() {
  if (View->ImageCount() > 0) return;
  FillGallery(*View, Lister, rtl::DataPath(Folder));
}

QString TThumbBrowser::SelectedFile() const {
  const int i = View->SelectedImage();
  // The view's index is used directly in Lister.Items, so both must stay in the same order. No
  // selection, or an index past the list, gives an empty string.
  if (i < 0 || i >= Lister.Items.size()) return QString();
  return Lister.Directory + "/" + Lister.Items[i];
}

QPushButton* WindowButton(vcl::TForm& form, QBoxLayout* row, const QString& name, const QString& caption,
                          std::function<void()> onClick, vcl::TModalResult result) {
  QPushButton* b = effectdialog::AddButton(&form, row, name, caption, std::move(onClick));
  // With mrNone no result is bound, so the button only runs onClick.
  if (result != vcl::mrNone) form.BindModalResult(b, result);
  return b;
}

QSpinBox* NamedSpin(QWidget* parent, const QString& name, int lo, int hi, int value) {
  auto* s = new QSpinBox(parent);
  s->setObjectName(name);
  // The range must come before the value: a new QSpinBox allows 0 to 99 and would cut 150 down to
  // 99.
  s->setRange(lo, hi);
  s->setValue(value);
  return s;
}

QCheckBox* NamedCheck(QWidget* parent, const QString& name, const QString& caption, bool checked) {
  auto* c = new QCheckBox(caption, parent);
  c->setObjectName(name);
  c->setChecked(checked);
  return c;
}

// Installs the form's layout, so the form must not have one yet. The row is handed back for the
// caller to add more controls after the spin box.
QVBoxLayout* BrowserHeader(vcl::TForm& form, std::unique_ptr<TThumbBrowser>& browser, const QString& folder,
                           int thumbSize, QLabel*& label, const QString& caption, QSpinBox*& spin, int lo, int hi,
                           int value, QHBoxLayout*& row) {
  auto* lay = new QVBoxLayout(&form);
  browser = std::make_unique<TThumbBrowser>(&form, lay, "FView", folder, thumbSize);
  row = new QHBoxLayout();
  lay->addLayout(row);
  label = new QLabel(caption, &form);
  row->addWidget(label);
  spin = NamedSpin(&form, "Dal", lo, hi, value);
  row->addWidget(spin);
  return lay;
}

// The selection is dropped while the layers still exist, and RBLayer is cleared because its layer
// goes with the others.
void RemoveAllLayers(TMainForm& m) {
  m.SetSelection(nullptr);
  m.Layers().Clear();
  m.RBLayer = nullptr;
}

// An index out of range, such as -1, leaves nothing selected, and so does a layer that is not a
// TPositionedLayer, since the cast then gives null.
void ReselectLayerAt(TMainForm& m, int index) {
  m.SetSelection(nullptr);
  m.ImgView->ReleaseMouseCapture();
  if (index >= 0 && index < m.Layers().Count())
    m.SetSelection(dynamic_cast<TPositionedLayer*>(m.Layers()[index]));
}

namespace {
TBitmapLayer* NewLayerOverPicture(TMainForm& m, const TBitmap32& bitmap, bool opaque) {
  auto* layer = m.Layers().Add<TBitmapLayer>();
  TBitmap32& b = layer->Bitmap();
  b.CopyPixels(bitmap);
  if (opaque) SetAlphaAll(b, 255);
  b.DrawMode = TDrawMode::dmBlend;
  // The layer covers the whole background whatever the bitmap's own size, so a bitmap of another
  // size is shown stretched.
  layer->SetLocation(TFloatRect{0, 0, static_cast<float>(m.Background().Width()),
                                static_cast<float>(m.Background().Height())});
  m.AdoptLayer(layer);
  m.SetSelection(layer);
  return layer;
}
}  // namespace

TBitmapLayer* AddPictureLayer(TMainForm& m, const TBitmap32& bitmap) { return NewLayerOverPicture(m, bitmap, false); }

TBitmapLayer* AddFrameLayer(TMainForm& m, const TBitmap32& frame) {
  TBitmapLayer* layer = NewLayerOverPicture(m, frame, true);
  layer->Bitmap().StretchFilter = TStretchFilter::sfLinear;
  return layer;
}

// The reference belongs to the current layer or background; fetch it again after the selection
// changes or a layer is removed.
TBitmap32& DialogTarget(TMainForm& m) {
  if (TBitmapLayer* bl = m.SelectedBitmapLayer()) return bl->Bitmap();
  return m.Background();
}

void TTargetBackup::Take(TMainForm& m) {
  if (TBitmapLayer* bl = m.SelectedBitmapLayer()) {
    index_ = m.Layers().IndexOf(bl);
    location_ = bl->Location();
    bitmap_.Assign(bl->Bitmap());
  } else {
    // An index of -1 marks the background. location_ is not updated here and carries no meaning
    // for it.
    index_ = -1;
    bitmap_.Assign(m.Background());
  }
}

void TTargetBackup::Restore(TMainForm& m) const {
  if (index_ >= 0) {
    // The layer is selected again by index, not through a pointer kept from before the restore.
    m.RestoreLayerBitmap(bitmap_, index_, location_);
    ReselectLayerAt(m, index_);
  } else {
    m.RestoreLayerBitmap(bitmap_, BackgroundRestoreIndex, location_);
  }
}

// The undo step receives the state from before the preview, not the pixels now shown. A layer is
// recorded with its location by SaveUndoGeometry, the background by SaveUndoEffect.
void RecordKeptPreview(TMainForm& m, const TTargetBackup& backup) {
  m.RecordKeptPreview(backup.Bitmap(), backup.Location(),
                      backup.OnLayer() ? &TMainForm::SaveUndoGeometry : &TMainForm::SaveUndoEffect);
}

}  // namespace decor
