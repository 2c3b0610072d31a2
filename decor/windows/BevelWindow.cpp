#include "decor/windows/BevelWindow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/MainWindow.h"
#include "decor/DecorEngine.h"
#include "effects/windows/EffectWindowParts.h"

using namespace g32;

TEButos* EButos = nullptr;

TEButos::TEButos(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("EButos");
  setWindowTitle("Эффект кнопки");
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(new QLabel("Ширина и глубина рельефа задаются на вкладке «Dekorace».", this));
  effectdialog::TakeButtons(*this, effectdialog::AddButtons(*this, lay, [this] { Button3Click(); },
                                                            [this] { Button2Click(); }, "Prohlížení",
                                                            [this] { Button1Click(); }));
  SetEscapeButton(Button2);
  effectdialog::SetGuarded(OnActivate, [this] { FormActivate(); });
  effectdialog::SetGuarded(OnClose, [this] { FormClose(); });
}

void TEButos::ButtonEffect() {
  TMainForm& m = *MainForm;
  // The bevel is drawn into the picture alone: every layer stays as it is,
  // shown, so that the view, the saved file and the print keep all of them.
  decor::DrawButtonBevel(m.Background(), m.PDM->Position(), m.Glub->Position(), m.RCNT->isChecked());
  m.N35Click();
}

void TEButos::FormActivate() {
  TMainForm& m = *MainForm;
  if (!Reactivated()) copy_.Assign(m.Background());
  if (m.Background().Empty()) return;
  // A depth that suits the picture's width; the slider keeps it in 1..100.
  m.Glub->SetPosition(rtl::Round(4800.0L / m.Background().Width()));
}

void TEButos::Button3Click() { ButtonEffect(); }

void TEButos::Button1Click() {}

void TEButos::Button2Click() {
  TMainForm& m = *MainForm;
  m.Background().CopyPixels(copy_);
  m.ImgView->Invalidate();
}

void TEButos::FormClose() { copy_.Delete(); }
