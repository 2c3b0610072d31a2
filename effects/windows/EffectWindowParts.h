// Building blocks shared by the effect parameter dialogs: labelled sliders,
// the three buttons "Prohlížení", "ANO" and "Zrušit", and what "Zrušit"
// does (the target gets back the copy the engine kept of it).
#pragma once

#include <functional>

#include <QPushButton>
#include <QString>

#include "platform/g32/GaugeBar.h"
#include "platform/vcl/Forms.h"

class QBoxLayout;
class QLabel;
class QWidget;

namespace effectdialog {

// A label over a slider with its range and first position, added to layout.
g32::TGaugeBar* AddGauge(QWidget* parent, QBoxLayout* layout, const QString& name, const QString& label, int min,
                         int max, int position, QLabel** labelOut = nullptr);

// A push button that runs its handler inside the event guard.
QPushButton* AddButton(QWidget* parent, QBoxLayout* layout, const QString& name, const QString& caption,
                       std::function<void()> onClick = nullptr);

struct TButtons {
  QPushButton* Button3 = nullptr;  // "Prohlížení"
  QPushButton* Button1 = nullptr;  // "ANO", closes with OK
  QPushButton* Button2 = nullptr;  // "Zrušit", runs cancel and closes with Cancel
};
// The buttons in one row, each with its handler (any may be empty); without
// a first handler there is no first button. The tone dialogs put "Reset"
// where the effect dialogs have "Prohlížení".
TButtons AddButtons(vcl::TForm& form, QBoxLayout* layout, std::function<void()> preview, std::function<void()> cancel,
                    const QString& firstCaption = "Prohlížení", std::function<void()> ok = nullptr);

// handler := f, run inside the event guard.
void SetGuarded(std::function<void()>& handler, std::function<void()> f);

template <class Dialog>
void TakeButtons(Dialog& d, const TButtons& b) {
  d.Button3 = b.Button3;
  d.Button1 = b.Button1;
  d.Button2 = b.Button2;
}

// The buttons of an effect dialog, bound to its Button3Click ("Prohlížení")
// and Button2Click ("Zrušit", also Esc).
template <class Dialog>
void AddEffectButtons(Dialog& d, QBoxLayout* layout) {
  TakeButtons(d, AddButtons(d, layout, [&d] { d.Button3Click(); }, [&d] { d.Button2Click(); }));
  d.SetEscapeButton(d.Button2);
}

// The buttons of a tone dialog ("Reset", "ANO", "Zrušit" also on Esc) and
// its activate and close handlers.
template <class Dialog>
void AddToneButtons(Dialog& d, QBoxLayout* layout) {
  TakeButtons(d, AddButtons(d, layout, [&d] { d.Button3Click(); }, nullptr, "Reset", [&d] { d.Button1Click(); }));
  d.SetEscapeButton(d.Button2);
  SetGuarded(d.OnActivate, [&d] { d.FormActivate(); });
  SetGuarded(d.OnClose, [&d] { d.FormClose(); });
}

// "Zrušit" of the effect dialogs: when the main window's PreviewBackup
// holds a copy, the target (the selected layer's bitmap, else the
// background image) becomes an exact copy of it. PreviewBackup stays.
void RestorePreviewBackup();

}  // namespace effectdialog
