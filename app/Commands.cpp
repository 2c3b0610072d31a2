// The main window's launchers: dialogs, printing, help and web pages.
#include <QDesktopServices>
#include <QLayout>
#include <QTabWidget>
#include <QUrl>

#include "app/Links.h"
#include "app/MainWindow.h"
#include "decor/windows/TileFrameWindow.h"
#include "decor/windows/LayerMaskWindow.h"
#include "decor/windows/DropShadowWindow.h"
#include "decor/windows/ReliefOutlineWindow.h"
#include "decor/windows/OrnamentBorderWindow.h"
#include "decor/windows/TextureWindow.h"
#include "effects/windows/CatalogueWindow.h"
#include "platform/rtl/Rtl.h"
#include "tools/windows/AboutWindow.h"
#include "tools/windows/LayerCropWindow.h"
#include "tools/windows/KeystoneWindow.h"
#include "tools/windows/LayerRotationWindow.h"
#include "tools/windows/PrintWindow.h"

namespace {
// While this is empty, opens go to the desktop; once set, it receives the address or path in their
// place.
std::function<void(const QString&)> g_desktopHook;
}

void SetDesktopOpenHook(std::function<void(const QString&)> hook) { g_desktopHook = std::move(hook); }

// The hook gets the string as passed, before QUrl parses it.
void OpenWebPage(const QString& url) {
  if (g_desktopHook) return g_desktopHook(url);
  QDesktopServices::openUrl(QUrl(url));
}

// The name is appended directly to the folder string, so that string must already end with a
// separator. fromLocalFile keeps characters such as # in the path from being read as URL syntax.
void OpenProgramFile(const QString& name) {
  const QString path = rtl::ProgramFolder() + name;
  if (g_desktopHook) return g_desktopHook(path);
  QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

namespace {
// The layer tool windows open at the main window's right edge.
void PlaceAtRightEdge(TMainForm& m, vcl::TForm& w, int height = -1) {
  w.SetPlacedByOpener(true);
  const QRect g = m.frameGeometry();
  w.move(g.left() + g.width() - 332, g.top() + 80);
  if (height > 0) {
    // The height given here replaces the one of the window's layout; the
    // window stays as wide as its layout needs and cannot be resized.
    if (QLayout* l = w.layout()) l->setSizeConstraint(QLayout::SetNoConstraint);
    w.setFixedSize(w.sizeHint().width(), height);
  }
}
}  // namespace

void TMainForm::N11Click() {
  PlaceAtRightEdge(*this, *Frama, 450);
  Frama->ShowModal();
}

void TMainForm::N69Click() {
  PlaceAtRightEdge(*this, *Maski);
  Maski->ShowModal();
}

void TMainForm::N135Click() {
  PlaceAtRightEdge(*this, *NadSha);
  NadSha->ShowModal();
}

// Without a selected layer the command does nothing.
void TMainForm::N7Click() {
  if (Selection) Raiser->ShowModal();
}

void TMainForm::N13Click() { Povor->ShowModal(); }
void TMainForm::N54Click() { CropLa->ShowModal(); }
void TMainForm::N61Click() { Sbor->ShowModal(); }
void TMainForm::N107Click() { Sbor->ShowModal(); }
void TMainForm::N124Click() { ProGeomo->ShowModal(); }
void TMainForm::N72Click() { Browser->ShowModal(); }
void TMainForm::Button3Click() { Textur->ShowModal(); }
void TMainForm::N30Click() { AboutLVX->ShowModal(); }

void TMainForm::N62Click() {
  // The printer set-up of the printer in use; its result is not used.
  PrinterSetupDialog1.Execute(this);
}

// The flat image must be rendered before the print dialog appears, and the view is repainted once
// ShowModal returns.
void TMainForm::N70Click() {
  RenderFlatImage();
  LVXPrint->ShowModal();
  ImgView->Invalidate();
}

void TMainForm::N110Click() {
  Panel1->show();
  if (PageControl1) PageControl1->setCurrentIndex(0);
}

void TMainForm::N26Click() { OpenProgramFile(kHelpFile); }
void TMainForm::N28Click() { OpenWebPage(kProductPage); }
void TMainForm::N42Click() { OpenWebPage(kEffectSamplesPage); }
void TMainForm::N97Click() { OpenWebPage(kSupportPage); }
void TMainForm::online1Click() { OpenWebPage(kTutorialPage); }
