// Small helpers for the tool windows, whose controls sit at fixed places:
// a named control at its rectangle, a caption, a spin field, a colour
// swatch, and a guarded connection of a signal to a handler of the window.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QRect>
#include <QSpinBox>
#include <QString>

#include "app/MainWindow.h"
#include "platform/g32/ImgView.h"
#include "platform/rtl/Rtl.h"

namespace tools {

// A control named `name` at `geometry`; with a caption, a geometry without
// a size gives the control its own size at that place.
template <typename W>
W* Place(QWidget* parent, const char* name, const QRect& geometry) {
  auto* w = new W(parent);
  w->setObjectName(name);
  w->setGeometry(geometry);
  return w;
}

template <typename W>
W* Place(QWidget* parent, const char* name, const QString& caption, const QRect& geometry) {
  auto* w = new W(caption, parent);
  w->setObjectName(name);
  w->move(geometry.topLeft());
  if (geometry.isEmpty()) w->adjustSize();
  else w->resize(geometry.size());
  return w;
}

// A plain caption at (x, y).
QLabel* Caption(QWidget* parent, const QString& text, int x, int y);

// A whole-number field (an edit with its up-down) of the range and value.
QSpinBox* SpinField(QWidget* parent, const char* name, int lo, int hi, int value, const QRect& geometry);

// A colour swatch, and its colour shown.
QFrame* Swatch(QWidget* parent, const char* name, const QRect& geometry);
void ShowSwatchColor(QFrame* swatch, rtl::TColor color);

// A picture control at scale 1 with its bitmap at the top-left corner: a
// view without a frame or scroll bars.
g32::TImgView32* PlainView(QWidget* parent, const char* name, const QRect& geometry);

// Connects a signal to a handler of the window, run inside the event guard.
template <typename Form, typename Sender, typename Signal>
void Connect(Form* form, Sender* sender, Signal signal, void (Form::*handler)()) {
  QObject::connect(sender, signal, form, [form, handler] { GuardedCall([form, handler] { (form->*handler)(); }); });
}

}  // namespace tools
