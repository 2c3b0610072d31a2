/*
 * Builds a frame from the main window's selected gallery file and the CHDal width. Button3, a
 * double click and Button4 all end in Button3Click, and Button4 then also closes the window with
 * mrOk.
 */
#include "decor/ClasFrame.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>

#include "app/MainUnit.h"
#include "platform/imagepack/ThumbView.h"

TClasa* Clasa = nullptr;

TClasa::TClasa(QWidget* parent) : TLites(parent, "Clasa", "Детские рамки", "Children\\") {
  // The buttons run this window's own frame.
  for (QPushButton* b : {Button3, Button4}) disconnect(b, &QPushButton::clicked, this, nullptr);
  connect(Button3, &QPushButton::clicked, this, [this] { GuardedCall([this] { Button3Click(); }); });
  FView->View->OnDblClick = [this] { GuardedCall([this] { Button3Click(); }); };
  connect(Button4, &QPushButton::clicked, this, [this] {
    GuardedCall([this] { Button4Click(); });
    SetModalResult(vcl::mrOk);
  });
}

void TClasa::AddBorder() { MarginAround(MainForm->CHDal->Position()); }

// Dal is set to the main window's CHDal position first, so both show the width that BuildFrame
// receives.
void TClasa::LiteFrame() {
  TMainForm& m = *MainForm;
  Dal->setValue(m.CHDal->Position());
  BuildFrame(m.GalleryFile(*m.CHADO, m.CFS), m.CHDal->Position());
}

// N35Click runs only after the frame is built, and only with FITA checked.
void TClasa::Button3Click() {
  LiteFrame();
  if (FITA->isChecked()) MainForm->N35Click();
}

void TClasa::Button4Click() { Button3Click(); }
