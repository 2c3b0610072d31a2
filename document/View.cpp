// Looking at the document: the view's change handler, the editor
// background, zoom and interpolation, the full-screen preview, the
// clipboard and the rectangle-selection frames.
#include <QApplication>
#include <QBuffer>
#include <QLayout>
#include <QClipboard>
#include <QComboBox>
#include <QCheckBox>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QSignalBlocker>

#include <cstring>

#include "app/MainWindow.h"
#include "platform/g32/Resample.h"
#include "platform/rtl/Parallel.h"
#include "platform/rtl/Rtl.h"
#include "platform/vcl/Dialogs.h"
#include "tools/windows/FullScreenWindow.h"

using namespace g32;

namespace {
bool ClipboardHasBitmap() {
  const QMimeData* m = QApplication::clipboard()->mimeData();
  return m && m->hasImage();
}

// A picture from another program comes as a file's bytes (PNG, BMP...)
// that Qt's image reader decodes; its allocation limit is raised from Qt's
// 128 MB to the program's own picture limit at 32 bits a pixel.
void AllowClipboardPicturesUpToTheLimit() {
  static const bool raised = [] {
    QImageReader::setAllocationLimit(static_cast<int>(kMaxBitmapPixels * 4 / (1024 * 1024)));
    return true;
  }();
  (void)raised;
}

bool BeyondTheLimit(const QSize& size) {
  return size.isValid() && int64_t(size.width()) * size.height() > kMaxBitmapPixels;
}

QString TooLargeMessage(const QSize& size) {
  return QString("Obrázek ve schránce je příliš velký (%1 x %2 bodů); vložit lze obrázek o nejvýše %3 bodech.")
      .arg(size.width())
      .arg(size.height())
      .arg(QLocale(QLocale::Czech).toString(static_cast<qlonglong>(kMaxBitmapPixels)));
}

// Why the clipboard's picture could not be read, in the user's words: its
// size when a reader can tell it and it is beyond the limit.
QString UnreadableClipboardMessage(const QMimeData* m) {
  if (m) {
    for (const QString& format : m->formats()) {
      if (!format.startsWith(QLatin1String("image/"))) continue;
      QByteArray bytes = m->data(format);
      QBuffer buffer(&bytes);
      QImageReader reader(&buffer);
      if (BeyondTheLimit(reader.size())) return TooLargeMessage(reader.size());
    }
  }
  return QStringLiteral("Obrázek ve schránce nelze přečíst.");
}

// The clipboard's picture as a 32-bit bitmap with its alpha (opaque when
// the clipboard carries none); false when it holds no picture. A picture
// the clipboard offers but that cannot be read is reported, and false is
// returned with nothing changed.
bool ClipboardBitmap(TBitmap32& out) {
  if (!ClipboardHasBitmap()) return false;
  AllowClipboardPicturesUpToTheLimit();
  const vcl::TBusyCursor busy;
  QString failure;
  try {
    const QImage img = QApplication::clipboard()->image();
    // (whatever Qt's own rule for bits a pixel, nothing over the program's
    // limit is converted)
    if (BeyondTheLimit(img.size())) {
      failure = TooLargeMessage(img.size());
    } else if (!img.isNull()) {
      out.FromQImage(img);
      return true;
    } else {
      failure = UnreadableClipboardMessage(QApplication::clipboard()->mimeData());
    }
  } catch (const std::bad_alloc&) {
    failure = QStringLiteral("Na obrázek ze schránky není dost paměti.");
  } catch (const EBitmapSizeError&) {
    failure = UnreadableClipboardMessage(QApplication::clipboard()->mimeData());
  }
  vcl::ShowMessage(failure);
  return false;
}

void PutOnClipboard(const TBitmap32& bitmap) { QApplication::clipboard()->setImage(bitmap.ToQImage()); }

// A whole decimal number with an optional sign; false for anything else.
bool ParseWholeNumber(const QString& text, int& out) {
  int i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  if (i == text.size()) return false;
  for (int k = i; k < text.size(); ++k)
    if (text[k] < '0' || text[k] > '9') return false;
  bool ok = false;
  out = text.toInt(&ok, 10);
  return ok;
}

const char* const CutMessage =
    "Вы можете вырезать фрагмент только после того, как все слои будут склеены. Сейчас Вы можете лишь "
    "вырезать слой, предварительно выделив его.";

QString ScaleText(float scale) { return QString::number(rtl::Round(static_cast<long double>(scale) * 100.0L)) + "%"; }

void ShowScale(QComboBox* box, float scale) {
  const QSignalBlocker block(box);
  box->setEditText(ScaleText(scale));
}
}  // namespace

bool TMainForm::CropFrameDragged() const {
  return Selection && Selection->Tag == CropFrameTag && RBLayer && RBLayer->ChildLayer() == Selection &&
         RBLayer->CurrentDrag() != TDragState::dsNone;
}

void TMainForm::ImgViewChange() {
  ModifiedFlag = ModifiedMark;
  N8Click();
  N17->SetEnabled(UndoRecord.Kind != "none");
  N18->SetEnabled(RedoRecord.Kind != "none");
  N47->SetEnabled(ClipboardHasBitmap());
  if (!Background().Empty()) mnArrangeClick();
  // The percentage box shows the zoom in force, whatever set it. A box that
  // already shows it is left alone, so that typing in it goes on undisturbed.
  if (ScaleCombo && ScaleCombo->currentText() != ScaleText(ImgView->Scale())) ShowScale(ScaleCombo, ImgView->Scale());
  // While the crop frame is dragged the status bar tells its size, as it
  // stands after this step; otherwise the picture's.
  if (CropFrameDragged())
    SetStatusText(1, FrameSizeText(Selection->Location()));
  else
    SetStatusText(1, QString::number(Background().Width()) + "x" + QString::number(Background().Height()));
  if (!SidePanel->isHidden()) {
    SidePanel->hide();
    // The view takes the freed room at once, as a fit that follows expects.
    if (QLayout* l = SidePanel->parentWidget()->layout()) l->activate();
  }
}

void TMainForm::ImgViewPaintStage(TImgView32*, TBitmap32& buffer, unsigned) {
  const int w = buffer.Width(), h = buffer.Height();
  if (w == 0 || h == 0) return;
  if (!N103->Checked()) {
    const TColor32 c = rtl::Color32(BufColor.Color);
    std::fill(buffer.Bits(), buffer.Bits() + buffer.PixelCount(), c);
    return;
  }
  // 8x8 squares: grey $1FB0B0B0 where bit 3 of x equals bit 3 of y, else white.
  std::vector<TColor32> rowEven(static_cast<size_t>(w)), rowOdd(static_cast<size_t>(w));
  for (int x = 0; x < w; ++x) {
    const bool bx = (x >> 3) & 1;
    rowEven[x] = bx ? 0xFFFFFFFFu : 0x1FB0B0B0u;
    rowOdd[x] = bx ? 0x1FB0B0B0u : 0xFFFFFFFFu;
  }
  rtl::ParallelFor(h, static_cast<int64_t>(w) * h / 4, [&](int first, int last) {
    for (int y = first; y < last; ++y)
      std::memcpy(buffer.ScanLine(y), ((y >> 3) & 1) ? rowOdd.data() : rowEven.data(), static_cast<size_t>(w) * 4);
  });
}

void TMainForm::N35Click() {
  const int W = Background().Width(), H = Background().Height();
  if (Background().Empty()) return;
  const int CW = ImgView->width() - 2 * ImgView->frameWidth();
  const int CH = ImgView->height() - 2 * ImgView->frameWidth();
  if (CW <= 0 || CH <= 0) return;  // a view without an area has nothing to fit
  if (W < CW && H < CH) return;
  ModifiedSave = ModifiedFlag;
  float s;
  if (static_cast<long double>(W) / H >= static_cast<long double>(CW) / CH)
    s = static_cast<float>(static_cast<long double>(CW) / W);
  else
    s = static_cast<float>(static_cast<long double>(CH) / H);
  s = static_cast<float>(s / 1.1L);
  ImgView->SetScale(s);
  ShowScale(ScaleCombo, ImgView->Scale());
  ModifiedFlag = ModifiedSave;
}

void TMainForm::N1002Click() {
  ModifiedSave = ModifiedFlag;
  ImgView->SetScale(1.0f);
  const QSignalBlocker block(ScaleCombo);
  ScaleCombo->setEditText("100%");
  ModifiedFlag = ModifiedSave;
}

void TMainForm::ScaleComboChange() {
  ModifiedSave = ModifiedFlag;
  QString text = ScaleCombo->currentText();
  text.remove('%');
  text.remove(' ');
  if (text.isEmpty()) return;
  int n = -1;
  if (!ParseWholeNumber(text, n)) n = -1;
  if (n >= 1 && n <= 2000) ImgView->SetScale(static_cast<float>(n / 100.0L));
  else n = rtl::Round(static_cast<long double>(ImgView->Scale()) * 100.0L);
  {
    const QSignalBlocker block(ScaleCombo);
    ScaleCombo->setEditText(QString::number(n) + "%");
    if (QLineEdit* e = ScaleCombo->lineEdit()) e->setCursorPosition(e->text().size() - 1);
  }
  ModifiedFlag = ModifiedSave;
}

void TMainForm::ImgViewMouseWheelUp() {
  ModifiedSave = ModifiedFlag;
  float s = ImgView->Scale() / 1.1f;
  if (s < 0.2f) s = 0.2f;
  ImgView->SetScale(s);
  ShowScale(ScaleCombo, ImgView->Scale());
  ModifiedFlag = ModifiedSave;
}

void TMainForm::ImgViewMouseWheelDown() {
  ModifiedSave = ModifiedFlag;
  float s = ImgView->Scale() * 1.1f;
  if (s > 20.0f) s = 20.0f;
  ImgView->SetScale(s);
  ShowScale(ScaleCombo, ImgView->Scale());
  ModifiedFlag = ModifiedSave;
}

void TMainForm::ImageInterpolateClick() {
  const TStretchFilter f = ImageInterpolate->isChecked() ? TStretchFilter::sfLinear : TStretchFilter::sfNearest;
  Background().StretchFilter = f;
  for (int i = 0; i < Layers().Count(); ++i)
    if (auto* bl = dynamic_cast<TBitmapLayer*>(Layers()[i])) bl->Bitmap().StretchFilter = f;
  ImgView->Invalidate();
}

void TMainForm::N103Click() {
  N103->SetChecked(!N103->Checked());
  ImgView->Invalidate();
}

void TMainForm::N102Click() {
  if (BufColor.Execute(this)) {
    N103->SetChecked(false);
    ImgView->Invalidate();
  }
}

void TMainForm::N34Click() {
  if (Full->IsShowingModal()) return;  // already open
  RenderFlatImage();
  Full->Image321->Bitmap().Assign(*FlatImage);
  Full->ShowModal();
  ImgView->Invalidate();
}

void TMainForm::N21Click() {
  RenderFlatImage();
  // An empty document has no picture to copy; the clipboard keeps its own.
  if (FlatImage->Empty()) return;
  PutOnClipboard(*FlatImage);
  ImgViewChange();
}

void TMainForm::N20Click() {
  if (Selection) {
    // A picture layer goes to the clipboard and out of the document.
    if (Layers().Count() >= 2) {
      if (TBitmapLayer* bl = SelectedBitmapLayer()) {
        PutOnClipboard(bl->Bitmap());
        mnDeleteClick();
      } else if (Layers().Count() > 2) {
        vcl::ShowMessageAndReactivate(QString::fromUtf8(CutMessage));
      }
    }
    // A rectangle of the picture, under the only frame there is.
    if (Selection && Layers().Count() <= 2 && Selection->Tag == SelectionFrameTag) {
      TPositionedLayer* frame = Selection;
      const TFloatRect& f = frame->Location();
      const int l = rtl::Round(std::min(f.Left, f.Right)), r = rtl::Round(std::max(f.Left, f.Right));
      const int t = rtl::Round(std::min(f.Top, f.Bottom)), b = rtl::Round(std::max(f.Top, f.Bottom));
      // Only the part that lies on the picture is cut; nothing when none does.
      const TRect cut = IntersectRect(TRect{l, t, r, b}, Background().BoundsRect());
      if (!cut.IsEmpty()) {
        SaveUndoCanvas();
        SelectionOverlayAlpha = 0;
        RenderFlatImage();
        SelectionOverlayAlpha = 255;
        TBitmap32 piece(cut.Width(), cut.Height());
        BlockTransfer(piece, 0, 0, *FlatImage, cut, TDrawMode::dmOpaque, 255);
        Background().FillRectS(cut, 0x00FFFFFFu);
        PutOnClipboard(piece);
        SetSelection(frame);  // the frame stays selected
      }
    }
  }
  ImgViewChange();
}

namespace {
// The pasted picture becomes the whole document, without a name.
void TakePastedPicture(TMainForm& f, const TBitmap32& pasted) {
  f.OpenPictureDialog1.FileName.clear();
  f.SavePictureDialog1.FileName.clear();
  f.SetSelection(nullptr);
  f.RBLayer = nullptr;
  f.Layers().Clear();
  f.Background().CopyPixels(pasted);
  f.pnlImage->setVisible(!f.Background().Empty());
  f.Start->setVisible(f.Background().Empty());
  f.ImgView->Invalidate();
  f.OpenedImage->Assign(f.Background());
  f.ClearHistory();
}
}  // namespace

void TMainForm::N47Click() {
  // Without a picture on the clipboard there is nothing to paste.
  if (!ClipboardHasBitmap()) return;
  if (PreviewBackup) PreviewBackup->Delete();
  // The picture is read before the save question: one that cannot be read
  // is reported without a needless question, and the document stays.
  TBitmap32 pasted;
  if (!ClipboardBitmap(pasted)) return;
  if (!Background().Empty() && !QuerySaveChanges()) return;
  OpenPictureDialog1.FileName.clear();
  SavePictureDialog1.FileName.clear();
  N3->SetEnabled(true);
  TakePastedPicture(*this, pasted);
}

void TMainForm::PasteAsImage() {
  TBitmap32 pasted;
  // No picture: the document, the opened picture and the history stay.
  if (!ClipboardBitmap(pasted)) return;
  TakePastedPicture(*this, pasted);
}

void TMainForm::N71Click() { StartTempFrame(SelectionFrameTag); }

void TMainForm::N98Click() {
  N71Click();
  TPositionedLayer* frame = Selection;
  if (!frame) return;
  frame->SetLocation(FloatRect(0, 0, static_cast<float>(Background().Width()), static_cast<float>(Background().Height())));
  // The rubber band takes the new location.
  SetSelection(nullptr);
  SetSelection(frame);
}
