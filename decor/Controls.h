// Small controls of the decoration dialogs: a colour swatch (a panel that
// shows one colour value) and the colour choice into it.
#pragma once

#include <functional>

#include <QFrame>
#include <QString>

#include "platform/rtl/Rtl.h"

class QBoxLayout;
class QPushButton;
class QRadioButton;
class QWidget;
struct TColorDialogState;
namespace imagepack {
class TImageEnMView;
}
namespace vcl {
class TForm;
}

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

// A thumbnail browser of square thumbnails of the given side, added to
// layout: nothing is chosen until the user clicks (pickers that select each
// thumbnail as it comes pass selectInserted).
imagepack::TImageEnMView* AddBrowser(QWidget* parent, QBoxLayout* layout, const QString& name, int thumb, int minWidth,
                                     int minHeight, bool selectInserted = false);

// A radio button whose clicks run onClick inside the event guard.
QRadioButton* AddRadio(QWidget* parent, const QString& name, const QString& caption, std::function<void()> onClick);

// The preview row of a panel: "Náhled" (bold), "Použít" and "Zrušit" side
// by side in row, made with the given object names.
struct TPreviewButtons {
  QPushButton* preview = nullptr;
  QPushButton* apply = nullptr;
  QPushButton* cancel = nullptr;
};
TPreviewButtons AddPreviewButtons(QWidget* parent, QBoxLayout* row, const QString& previewName,
                                  const QString& applyName, const QString& cancelName);

// The closing buttons at the right of a new row of layout: ok runs its
// handler and closes with OK, cancel (when it has a name) runs its handler
// and closes with Cancel.
struct TCloseButtons {
  QPushButton* ok = nullptr;
  QPushButton* cancel = nullptr;
};
TCloseButtons AddCloseButtons(vcl::TForm& form, QBoxLayout* layout, const QString& okName, const QString& okCaption,
                              std::function<void()> ok, const QString& cancelName, const QString& cancelCaption,
                              std::function<void()> cancel = nullptr);

}  // namespace decor
