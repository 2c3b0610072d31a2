#include "decor/Controls.h"

#include "app/MainUnit.h"

namespace decor {

TColorSwatch::TColorSwatch(QWidget* parent, const QString& name, rtl::TColor color, int w, int h)
    : QFrame(parent), color_(color) {
  setObjectName(name);
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Sunken);
  setFixedSize(w, h);
  setAutoFillBackground(true);
  SetColor(color);
}

void TColorSwatch::SetColor(rtl::TColor c) {
  color_ = c;
  const rtl::TColor rgb = rtl::ColorToRGB(c);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF));
  setPalette(pal);
  update();
}

void ChooseColor(TColorDialogState& dialog, TColorSwatch& swatch, QWidget* parent) {
  dialog.Color = swatch.Color();
  if (dialog.Execute(parent)) swatch.SetColor(dialog.Color);
}

}  // namespace decor
