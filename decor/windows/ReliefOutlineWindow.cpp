/*
 * Builds a dialog that draws outline rings into the target bitmap and keeps a copy of the
 * untouched target in backup_. Activation takes that copy, and every preview first restores it, so
 * repeated previews start from the same pixels instead of piling up. Confirming restores it too,
 * stores the undo state and then runs the preview once more as the final result. Cancelling only
 * restores.
 */
#include "decor/windows/ReliefOutlineWindow.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

#include "app/MainWindow.h"
#include "decor/DecorEngine.h"
#include "effects/windows/EffectWindowParts.h"
#include "decor/Controls.h"
#include "platform/rtl/Progress.h"

using namespace g32;

TRaiser* Raiser = nullptr;

TRaiser::TRaiser(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Raiser");
  setWindowTitle("Obrysy reliéfu");
  BCol = new TColorDialogState();
  auto* lay = new QVBoxLayout(this);
  GroupBox1 = new QGroupBox("Možnosti", this);
  auto* grid = new QGridLayout(GroupBox1);
  grid->addWidget(new QLabel("Tloušťka (v %)", GroupBox1), 0, 0);
  UpDown1 = decor::NamedSpin(GroupBox1, "UpDown1", 1, 39, 3);
  grid->addWidget(UpDown1, 0, 1);
  InBor = new QRadioButton("Vitřní rám", GroupBox1);
  InBor->setObjectName("InBor");
  InBor->setChecked(true);
  OutBor = new QRadioButton("Vnější rám", GroupBox1);
  OutBor->setObjectName("OutBor");
  grid->addWidget(InBor, 1, 0);
  grid->addWidget(OutBor, 1, 1);
  grid->addWidget(new QLabel("Barva rámečku", GroupBox1), 2, 0);
  auto* colour = new QHBoxLayout();
  Panel2 = new decor::TColorSwatch(GroupBox1, "Panel2", rtl::clSilver);
  colour->addWidget(Panel2);
  Sb2 = new QToolButton(GroupBox1);
  Sb2->setObjectName("Sb2");
  Sb2->setText("…");
  colour->addWidget(Sb2);
  grid->addLayout(colour, 2, 1);
  grid->addWidget(new QLabel("Limit (v %)", GroupBox1), 3, 0);
  Gran = decor::NamedSpin(GroupBox1, "Gran", 0, 100, 0);
  grid->addWidget(Gran, 3, 1);
  lay->addWidget(GroupBox1);
  auto* buttons = new QHBoxLayout();
  lay->addLayout(buttons);
  ButtonYES = decor::WindowButton(*this, buttons, "ButtonYES", "Prohlížení", [this] { ButtonYESClick(); });
  OK = decor::WindowButton(*this, buttons, "OK", "ANO", [this] { OKIt(); }, vcl::mrOk);
  Button2 = decor::WindowButton(*this, buttons, "Button2", "Zrušit", [this] { Button2Click(); }, vcl::mrCancel);
  // Brings Sb2 and Gran in line with the radio button checked above; with InBor checked, both
  // start disabled.
  RadioClick();

  for (QRadioButton* r : {InBor, OutBor})
    connect(r, &QRadioButton::clicked, this, [this] { GuardedCall([this] { RadioClick(); }); });
  connect(Sb2, &QToolButton::clicked, this, [this] { GuardedCall([this] { Sb2Click(); }); });
  SetEscapeButton(Button2);
  effectdialog::SetGuarded(OnActivate, [this] { FormActivate(); });
  effectdialog::SetGuarded(OnClose, [this] { FormClose(); });
}

// The widgets belong to their Qt parents, but BCol has none and is freed here.
TRaiser::~TRaiser() { delete BCol; }

// The colour and Gran are read only by AddBorder, which runs only with OutBor checked, so their
// controls follow that button.
void TRaiser::RadioClick() {
  const bool outer = OutBor->isChecked();
  Sb2->setEnabled(outer);
  Gran->setEnabled(outer);
}

void TRaiser::FormActivate() {
  RadioClick();
  // A reactivation must not take a new copy: after a preview it would hold the drawn outline, and
  // Button2Click could no longer bring back the untouched target.
  if (!Reactivated()) backup_.Take(*MainForm);
}

void TRaiser::FormClose() {
  // Closed by the title bar: the previewed outline stays, and Undo takes it back.
  if (ClosingByCloseBox()) decor::RecordKeptPreview(*MainForm, backup_);
}

void TRaiser::Sb2Click() { decor::ChooseColor(*BCol, *Panel2, this); }

void TRaiser::AddBorder() {
  TMainForm& m = *MainForm;
  TBitmap32& target = decor::DialogTarget(m);
  const int w = target.Width();
  // UpDown1 here is the main window's, not this dialog's ring thickness. With Gran 50, a main
  // position of 10 and a width of 400 this gives 1.5 * 4000 / 100 = 60 pixels.
  const int d = rtl::Round((static_cast<long double>(Gran->value()) / 100 + 1) *
                           (static_cast<long double>(m.UpDown1->Position()) * w) / 100);
  decor::AddPlainFrame(target, d, rtl::Color32(Panel2->Color()));
}

void TRaiser::ButtonYESClick() {
  TMainForm& m = *MainForm;
  std::optional<rtl::TProgressPart> step(std::in_place, 0.0, 0.2);
  backup_.Restore(m);
  TBitmap32& target = decor::DialogTarget(m);
  // Worked out before AddBorder, so the frame has no part in the ring thickness: 3 % of a 500
  // pixel width gives 15.
  const int a = rtl::Round(static_cast<long double>(UpDown1->value()) * target.Width() / 100);
  // emplace destroys the previous progress part before it builds the next, so the two never
  // overlap.
  step.emplace(0.2, 0.6);
  if (OutBor->isChecked()) AddBorder();
  step.emplace(0.6, 1.0);
  decor::DrawReliefRings(target, a);
  if (backup_.OnLayer()) decor::ReselectLayerAt(m, backup_.LayerIndex());
  m.N35Click();
}

void TRaiser::OKIt() {
  TMainForm& m = *MainForm;
  {
    const rtl::TProgressPart record(0, 0.3);
    // Restored before the undo state is saved, otherwise Undo would lead back to a previewed
    // outline instead of the untouched target.
    backup_.Restore(m);
    if (m.SelectedBitmapLayer()) m.SaveUndoGeometry();
    else m.SaveUndoEffect();
  }
  const rtl::TProgressPart preview(0.3, 1);
  ButtonYESClick();
}

void TRaiser::Button2Click() { backup_.Restore(*MainForm); }
