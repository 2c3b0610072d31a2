/*
 * Shared building blocks for the decoration windows and tabs: a colour swatch, a thumbnail
 * browser, and radio and button rows. The builders parent each widget to the given window and add
 * it to the caller's layout, except the radio button, which the caller places.
 */
#include "decor/Controls.h"

#include <QBoxLayout>
#include <QFont>
#include <QPushButton>
#include <QRadioButton>

#include "app/MainWindow.h"
#include "effects/windows/EffectWindowParts.h"
#include "platform/imagepack/ThumbView.h"

namespace decor {

TColorSwatch::TColorSwatch(QWidget* parent, const QString& name, rtl::TColor color, int w, int h)
    : QFrame(parent), color_(color) {
  setObjectName(name);
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Sunken);
  setFixedSize(w, h);
  // Without auto-fill the palette's Window colour set by SetColor would not be painted.
  setAutoFillBackground(true);
  SetColor(color);
}

// The colour is kept as given, while the palette gets its resolved RGB. Red sits in the lowest
// byte: 0x8000FF gives red 255, green 0, blue 128.
void TColorSwatch::SetColor(rtl::TColor c) {
  color_ = c;
  const rtl::TColor rgb = rtl::ColorToRGB(c);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF));
  setPalette(pal);
  update();
}

// The dialog opens on the swatch's colour; cancelling leaves the swatch alone, though the dialog
// state keeps the starting colour.
void ChooseColor(TColorDialogState& dialog, TColorSwatch& swatch, QWidget* parent) {
  dialog.Color = swatch.Color();
  if (dialog.Execute(parent)) swatch.SetColor(dialog.Color);
}

imagepack::TImageEnMView* AddBrowser(QWidget* parent, QBoxLayout* layout, const QString& name, int thumb, int minWidth,
                                     int minHeight, bool selectInserted) {
  auto* v = new imagepack::TImageEnMView(parent);
  v->setObjectName(name);
  v->ThumbWidth = v->ThumbHeight = thumb;
  v->SelectInserted = selectInserted;
  v->setMinimumSize(minWidth, minHeight);
  layout->addWidget(v);
  return v;
}

QRadioButton* AddRadio(QWidget* parent, const QString& name, const QString& caption, std::function<void()> onClick) {
  auto* r = new QRadioButton(caption, parent);
  r->setObjectName(name);
  // Listening to clicked, not toggled, keeps setChecked from running the handler; the composition
  // tab checks SK before the controls its handler touches exist.
  QObject::connect(r, &QRadioButton::clicked, parent, [f = std::move(onClick)] { GuardedCall(f); });
  return r;
}

TPreviewButtons AddPreviewButtons(QWidget* parent, QBoxLayout* row, const QString& previewName,
                                  const QString& applyName, const QString& cancelName) {
  auto make = [&](const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    row->addWidget(b);
    return b;
  };
  // Braced initialisers run left to right, which fixes the buttons' order in the row.
  TPreviewButtons b{make(previewName, "Náhled"), make(applyName, "Použít"), make(cancelName, "Zrušit")};
  QFont bold = b.preview->font();
  bold.setBold(true);
  b.preview->setFont(bold);
  return b;
}

// An empty cancelName gives a row with the OK button alone; the leading stretch pushes the buttons
// to the right.
TCloseButtons AddCloseButtons(vcl::TForm& form, QBoxLayout* layout, const QString& okName, const QString& okCaption,
                              std::function<void()> ok, const QString& cancelName, const QString& cancelCaption,
                              std::function<void()> cancel) {
  auto* row = new QHBoxLayout();
  layout->addLayout(row);
  row->addStretch();
  TCloseButtons b;
  b.ok = effectdialog::AddButton(&form, row, okName, okCaption, std::move(ok));
  form.BindModalResult(b.ok, vcl::mrOk);
  if (!cancelName.isEmpty()) {
    b.cancel = effectdialog::AddButton(&form, row, cancelName, cancelCaption, std::move(cancel));
    form.BindModalResult(b.cancel, vcl::mrCancel);
  }
  return b;
}

}  // namespace decor
