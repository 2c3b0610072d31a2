// Building blocks shared by the effect parameter dialogs: labelled sliders,
// the three buttons "Prohlížení", "ANO" and "Zrušit", and what "Zrušit"
// does (the target gets back the copy the engine kept of it).
#pragma once

#include <functional>

#include <QString>

#include "platform/g32/GaugeBar.h"
#include "platform/vcl/Forms.h"

class QBoxLayout;
class QLabel;
class QPushButton;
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

// "Zrušit" of the effect dialogs: when the main window's PreviewBackup
// holds a copy, the target (the selected layer's bitmap, else the
// background image) becomes an exact copy of it. PreviewBackup stays.
void RestorePreviewBackup();

}  // namespace effectdialog
