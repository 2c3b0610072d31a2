// Looking at the document: the view's change handler, the editor
// background, zoom and interpolation.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCheckBox>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalBlocker>

#include <cstring>

#include "app/MainUnit.h"
#include "platform/rtl/Rtl.h"

using namespace g32;

namespace {
bool ClipboardHasBitmap() {
  const QMimeData* m = QApplication::clipboard()->mimeData();
  return m && m->hasImage();
}

void ShowScale(QComboBox* box, float scale) {
  const QSignalBlocker block(box);
  box->setEditText(QString::number(rtl::Round(static_cast<long double>(scale) * 100.0L)) + "%");
}
}  // namespace

void TMainForm::ImgViewChange() {
  ModifiedFlag = ModifiedMark;
  N8Click();
  N17->SetEnabled(UndoRecord.Kind != "none");
  N18->SetEnabled(RedoRecord.Kind != "none");
  N47->SetEnabled(ClipboardHasBitmap());
  if (!Background().Empty()) mnArrangeClick();
  SetStatusText(1, QString::number(Background().Width()) + "x" + QString::number(Background().Height()));
  SidePanel->hide();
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
#pragma omp parallel for schedule(static) if (static_cast<int64_t>(w) * h > 262144)
  for (int y = 0; y < h; ++y)
    std::memcpy(buffer.ScanLine(y), ((y >> 3) & 1) ? rowOdd.data() : rowEven.data(), static_cast<size_t>(w) * 4);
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
  bool ok = false;
  int n = text.toInt(&ok, 10);
  for (QChar c : text)
    if (!c.isDigit()) ok = false;
  if (!ok) n = -1;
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
  RenderFlatImage();
  ImgView->Invalidate();
}
