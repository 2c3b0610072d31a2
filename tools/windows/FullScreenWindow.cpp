#include "tools/windows/FullScreenWindow.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

#include "app/MainWindow.h"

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

void TFull::setVisible(bool visible) {
  // A window that is only maximised gets no size of its own before the
  // window system has placed it, and a window without a size is never
  // shown: it takes the whole screen of the main window first.
  if (visible) {
    const QWidget* owner = parentWidget();
    QScreen* screen = owner ? owner->screen() : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (screen) setGeometry(screen->geometry());
    setWindowState(windowState() | Qt::WindowMaximized);
  }
  vcl::TForm::setVisible(visible);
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
  e->accept();
}
