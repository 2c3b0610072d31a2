// Small controls of the decoration dialogs: a colour swatch (a panel that
// shows one colour value) and the colour choice into it.
#pragma once

#include <QFrame>
#include <QString>

#include "platform/rtl/Rtl.h"

class QWidget;
struct TColorDialogState;

namespace decor {

// A framed panel filled with a colour value (system colours shown resolved).
class TColorSwatch : public QFrame {
 public:
  TColorSwatch(QWidget* parent, const QString& name, rtl::TColor color, int w = 40, int h = 21);
  rtl::TColor Color() const { return color_; }
  void SetColor(rtl::TColor c);

 private:
  rtl::TColor color_;
};

// Opens the colour dialog with the swatch's colour; a confirmed colour goes
// into the swatch (the dialog keeps it too).
void ChooseColor(TColorDialogState& dialog, TColorSwatch& swatch, QWidget* parent);

}  // namespace decor
