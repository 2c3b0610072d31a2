/*
 * Shows the picture control edge to edge in a frameless, maximized window. The key handler and the
 * click callback meet in Close, which leaves a modal run with mrCancel and closes a window shown
 * any other way as a plain widget.
 */
#include "tools/FullPrev.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include "app/MainUnit.h"

TFull* Full = nullptr;

TFull::TFull(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Full");
  setWindowTitle("Plný");
  setWindowFlag(Qt::FramelessWindowHint, true);
  setWindowState(Qt::WindowMaximized);
  setStyleSheet("#Full { background: black; }");
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  Image321 = new g32::TImage32(this);
  Image321->setObjectName("Image321");
  Image321->Bitmap().StretchFilter = g32::TStretchFilter::sfLinear;
  Image321->OnClick = [this] { GuardedCall([this] { Image321Click(); }); };
  lay->addWidget(Image321);
}

void TFull::Close() {
  if (IsShowingModal()) SetModalResult(vcl::mrCancel);
  else close();
}

void TFull::FormKeyDown(int key, g32::TShiftState) {
  if (key == 27) Close();
}

void TFull::Image321Click() { Close(); }

void TFull::keyPressEvent(QKeyEvent* e) {
  // Only Esc acts; no other key (Enter included) closes the window.
  const int key = e->key() == Qt::Key_Escape ? 27 : 0;
  const g32::TShiftState shift = g32::ShiftStateOf(e->modifiers(), Qt::NoButton);
  GuardedCall([&] { FormKeyDown(key, shift); });
  // Accepted whatever the key was, so that Qt doesn't hand it on to the parent widget.
  e->accept();
}
