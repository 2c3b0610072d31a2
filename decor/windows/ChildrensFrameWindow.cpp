/*
 * Reuses the light-frame window's frame building for the children's gallery, replacing the base's
 * preview and confirm actions with its own and taking the margin from the main window's CHDal.
 */
#include "decor/windows/ChildrensFrameWindow.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>

#include "app/MainWindow.h"
#include "platform/imagepack/ThumbView.h"

TClasa* Clasa = nullptr;

TClasa::TClasa(QWidget* parent) : TLites(parent, "Clasa", "Детские рамки", "Children\\") {
  // The buttons run this window's own frame.
  RunPreview = [this] { Button3Click(); };
  RunOk = [this] { Button4Click(); };
}

void TClasa::AddBorder() { MarginAround(MainForm->CHDal->Position()); }

void TClasa::LiteFrame() {
  TMainForm& m = *MainForm;
  // Dal only mirrors the main window's value here; BuildFrame is given CHDal directly.
  Dal->setValue(m.CHDal->Position());
  BuildFrame(m.GalleryFile(*m.CHADO, m.CFS), m.CHDal->Position());
}

void TClasa::Button3Click() {
  LiteFrame();
  if (FITA->isChecked()) MainForm->N35Click();
}

void TClasa::Button4Click() { Button3Click(); }
