/*
 * Builds the about box in code: an emblem painted at run time, the title with the version, the
 * maker's name as a link and a confirming button, all placed by layouts. Releasing the mouse on
 * the link runs its callback, which leads to Label1Click and opens the maker's page.
 */
#include "tools/windows/AboutWindow.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Links.h"

TAboutLVX* AboutLVX = nullptr;

QString ProgramVersion() { return "1.0"; }

namespace {
// The program's emblem: a framed landscape with a sun.
QPixmap Emblem() {
  QPixmap pm(48, 48);
  // A new pixmap has undefined content, so it is cleared first; outside the rounded frame it stays
  // transparent.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(60, 60, 60), 2));
  p.setBrush(QColor(120, 180, 235));
  p.drawRoundedRect(3, 5, 42, 38, 4, 4);
  // No outline from here on: the sun and the hills are plain areas painted over the sky.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(250, 200, 60));
  p.drawEllipse(30, 10, 10, 10);
  p.setBrush(QColor(70, 150, 70));
  QPolygon hills;
  hills << QPoint(4, 42) << QPoint(16, 24) << QPoint(26, 34) << QPoint(34, 26) << QPoint(44, 42);
  p.drawPolygon(hills);
  return pm;
}

// A label that runs OnClick when any mouse button is released on it; with OnClick unset a click
// does nothing.
class LinkLabel : public QLabel {
 public:
  using QLabel::QLabel;
  std::function<void()> OnClick;

 protected:
  void mouseReleaseEvent(QMouseEvent*) override {
    if (OnClick) OnClick();
  }
};
}  // namespace

TAboutLVX::TAboutLVX(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("AboutLVX");
  setWindowTitle("O programu");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  auto* outer = new QVBoxLayout(this);
  auto* panel = new QFrame(this);
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Sunken);
  auto* row = new QHBoxLayout(panel);
  auto* pic = new QLabel(panel);
  pic->setPixmap(Emblem());
  pic->setFixedSize(48, 48);
  row->addWidget(pic, 0, Qt::AlignTop);
  auto* col = new QVBoxLayout();
  auto* title = new QLabel("Lumivex " + ProgramVersion(), panel);
  QFont tf = title->font();
  tf.setBold(true);
  tf.setPixelSize(21);
  title->setFont(tf);
  title->setStyleSheet("color: green;");
  col->addWidget(title);
  auto* link = new LinkLabel("Quorvane", panel);
  link->setCursor(Qt::PointingHandCursor);
  link->setStyleSheet("color: blue; text-decoration: underline;");
  // The label belongs to the form through the panel and is destroyed with it, so the captured
  // pointer stays valid.
  link->OnClick = [this] { Label1Click(); };
  Label1 = link;
  col->addWidget(Label1);
  auto* text = new QLabel(
      "Fotografický editor: efekty z ilustrovaných katalogů, jas, kontrast a barvy,\n"
      "změna velikosti a ořez, rámečky, koláže z vrstev s textem, tisk a ukládání.",
      panel);
  col->addWidget(text);
  row->addLayout(col);
  outer->addWidget(panel);
  Button1 = new QPushButton("ANO", this);
  Button1->setDefault(true);
  BindModalResult(Button1, vcl::mrOk);
  outer->addWidget(Button1, 0, Qt::AlignHCenter);
  // Comes last, because the size hint takes in only the widgets already in the layout.
  setFixedSize(sizeHint());
}

void TAboutLVX::Label1Click() { OpenWebPage(kMakerHomePage); }
