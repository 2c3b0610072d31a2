// The look of every window made at start-up: shown at its real size, no
// visible control covers a visible sibling or reaches out of its parent,
// every label's and button's text fits the control in its font, and the
// dialogs cannot be resized.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStyleOptionToolButton>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>

#include <functional>
#include <vector>

#include "tests/common/AppFixture.h"
#include "tools/windows/FullScreenWindow.h"
#include "tools/windows/NewProjectWindow.h"

namespace {

// An unnamed widget appears as its class, such as <QLabel>, so a fault can still be traced.
// WalkWindow also passes this name to Walker, which compares it with the window names in
// kByDesign, so an exception there needs a window with an object name.
QString Name(const QWidget* w) {
  return w->objectName().isEmpty() ? QString("<%1>").arg(w->metaObject()->className()) : w->objectName();
}

QString Rect(const QRect& r) { return QString("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

// Where a widget sits, from its window down.
QString PathOf(const QWidget* w) {
  QStringList parts;
  // Stops before the window itself, because the fault messages already begin with the window's
  // name.
  for (const QWidget* p = w; p && !p->isWindow(); p = p->parentWidget()) parts.prepend(Name(p));
  return parts.join('/');
}

// The width and height the text of a label needs, against what it has.
QString LabelFault(const QLabel* l) {
  // An empty result means no fault, here and in the other fault functions. A label showing a
  // picture has no text to measure.
  if (l->text().isEmpty() || !l->pixmap().isNull()) return {};
  const QFontMetrics fm(l->font());
  QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
  int indent = l->indent();
  // QLabel's own rule for an unset (negative) indent: nothing without a frame, half the width of
  // an "x" with one.
  if (indent < 0 && l->frameWidth() > 0) indent = fm.horizontalAdvance('x') / 2;
  if (indent > 0) room.setWidth(room.width() - indent);
  QSize need;
  const bool rich = l->textFormat() == Qt::RichText ||
                    (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
  if (rich) {
    QTextDocument doc;
    doc.setDefaultFont(l->font());
    // A QTextDocument has a margin by default, which would be added to the needed size although
    // the label's own margin is already taken off the room.
    doc.setDocumentMargin(0);
    doc.setHtml(l->text());
    // The width has to be set before the size is read: the height depends on where the lines
    // break.
    if (l->wordWrap()) doc.setTextWidth(room.width());
    need = QSize(qCeil(doc.idealWidth()), qCeil(doc.size().height()));
  } else if (l->wordWrap()) {
    // The height of 100000 is only a bound that no text reaches, so the wrapped text reports its
    // full height and the comparison below decides.
    need = fm.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap | int(l->alignment()), l->text()).size();
  } else {
    need = fm.size(0, l->text());
  }
  // An exact fit passes. With a room of 100x20, a text of 100x20 is fine and one of 101x16 is a
  // fault, since either dimension alone is enough.
  if (need.width() <= room.width() && need.height() <= room.height()) return {};
  return QString("the text \"%1\" needs %2x%3, has %4x%5")
      .arg(l->text()).arg(need.width()).arg(need.height()).arg(room.width()).arg(room.height());
}

QString ButtonFault(const QAbstractButton* b) {
  if (b->text().isEmpty()) return {};
  const QFontMetrics fm(b->font());
  // The mnemonic flag keeps the "&" from counting as a visible character: "&Ne" is measured as
  // "Ne".
  QSize need = fm.size(Qt::TextShowMnemonic, b->text());
  // An icon stands beside the text, so it widens the need: one 16 pixels wide adds 20 with the
  // gap. Only the width is compared with the icon in mind, not the height.
  if (!b->icon().isNull()) need.rwidth() += b->iconSize().width() + 4;
  QRect room;
  QStyle* style = b->style();
  if (auto* t = qobject_cast<const QToolButton*>(b)) {
    if (t->toolButtonStyle() == Qt::ToolButtonIconOnly && !t->icon().isNull()) return {};
    // With the icon above the text, the width added for it is dropped again, and its height is
    // taken off the room below instead: 40 pixels of room and a 24 pixel icon leave 16 for the
    // text.
    if (t->toolButtonStyle() == Qt::ToolButtonTextUnderIcon) need = fm.size(Qt::TextShowMnemonic, b->text());
    QStyleOptionToolButton opt;
    opt.initFrom(t);
    opt.subControls = QStyle::SC_ToolButton;
    // Naming the menu part makes the style leave the arrow out of the button's rectangle, so text
    // running under the arrow counts as a fault.
    if (t->popupMode() == QToolButton::MenuButtonPopup) opt.subControls |= QStyle::SC_ToolButtonMenu;
    const int fw = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, t);
    room = style->subControlRect(QStyle::CC_ToolButton, &opt, QStyle::SC_ToolButton, t).adjusted(fw, fw, -fw, -fw);
    if (t->toolButtonStyle() == Qt::ToolButtonTextUnderIcon && !t->icon().isNull())
      room.setHeight(room.height() - t->iconSize().height());
  } else {
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    // Check boxes and radio buttons need their own element, whose rectangle begins after the
    // indicator; the push button's would count the indicator as room for text.
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(b)) contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(b)) contents = QStyle::SE_RadioButtonContents;
    else if (auto* p = qobject_cast<const QPushButton*>(b); p && p->isFlat()) opt.features |= QStyleOptionButton::Flat;
    room = style->subElementRect(contents, &opt, b);
  }
  if (need.width() <= room.width() && need.height() <= room.height()) return {};
  return QString("the text \"%1\" needs %2x%3, has %4x%5")
      .arg(b->text()).arg(need.width()).arg(need.height()).arg(room.width()).arg(room.height());
}

QString GroupBoxFault(const QGroupBox* g) {
  if (g->title().isEmpty()) return {};
  QStyleOptionGroupBox opt;
  opt.initFrom(g);
  // initFrom fills in only the general state of the widget; the style places the label from the
  // title and the sub-controls set here, the check box shifting it when there is one.
  opt.text = g->title();
  opt.lineWidth = 1;
  opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
  if (g->isCheckable()) opt.subControls |= QStyle::SC_GroupBoxCheckBox;
  const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
  if (g->rect().contains(label)) return {};
  return QString("the title \"%1\" needs %2, has %3").arg(g->title(), Rect(label), Rect(g->rect()));
}

// Children whose layout belongs to the control kit, not to the program.
bool KitInternals(const QWidget* w) {
  // Walker does not descend into these, but still checks the control itself against its parent and
  // siblings. A QScrollArea is let through because its contents are the program's own controls.
  return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         (qobject_cast<const QAbstractScrollArea*>(w) && !w->inherits("QScrollArea")) ||
         qobject_cast<const QTabBar*>(w);
}

// Controls that lie over siblings by design.
const struct {
  const char* window;
  const char* control;
  const char* under;  // the siblings, separated by blanks
} kByDesign[] = {
    {"Texter", "LOBR", "TL TM TR ML MM MR BL BM RM"},  // the placement marker on its grid button
    {"Templates", "SP", "Shape1"},                     // the page on its grey area
};

// Walk and WalkChildren call each other down the widget tree and gather every fault in one list,
// so a single run reports them all. The window must already be shown, since hidden controls are
// skipped.
class Walker {
 public:
  explicit Walker(QString window) : window_(std::move(window)) {}
  QStringList faults;

  // Every page of a stack (a tab control's pages too) is walked in turn.
  void Walk(QWidget* parent) {
    auto* stack = qobject_cast<QStackedWidget*>(parent);
    if (!stack) return WalkChildren(parent);
    const int was = stack->currentIndex();
    for (int i = 0; i < stack->count(); ++i) {
      // Only the current page of a stack is visible, so each must be brought up before its
      // children can be checked. The page that was current is put back afterwards.
      stack->setCurrentIndex(i);
      WalkChildren(parent);
    }
    stack->setCurrentIndex(was);
  }

 private:
  void WalkChildren(QWidget* parent) {
    std::vector<QWidget*> seen;
    for (QObject* o : parent->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      if (!w || w->isWindow() || !w->isVisible()) continue;
      // A child's geometry is in its parent's coordinates, as is parent->rect(). In a parent 100
      // wide, a child at x 90 and 20 wide is reported as cut, while one at x 120 is skipped.
      if (!w->geometry().intersects(parent->rect())) continue;  // outside the parent: never seen
      // Partly outside, it is cut (a scrolled area's contents excepted).
      if (!parent->rect().contains(w->geometry()) && parent->objectName() != "qt_scrollarea_viewport")
        faults << QString("%1: %2 %3 reaches out of %4 %5")
                      .arg(window_, PathOf(w), Rect(w->geometry()), Name(parent), Rect(parent->rect()));
      seen.push_back(w);
    }
    // Each pair is compared once. Controls that merely touch do not intersect: one 10 wide at x 0
    // and another at x 10 share no pixel.
    for (size_t i = 0; i < seen.size(); ++i)
      for (size_t j = i + 1; j < seen.size(); ++j)
        if (seen[i]->geometry().intersects(seen[j]->geometry()) && !ByDesign(seen[i], seen[j]))
          faults << QString("%1: %2 %3 overlaps %4 %5")
                        .arg(window_, PathOf(seen[i]), Rect(seen[i]->geometry()), Name(seen[j]),
                             Rect(seen[j]->geometry()));
    for (QWidget* w : seen) {
      QString fault;
      if (auto* l = qobject_cast<QLabel*>(w)) fault = LabelFault(l);
      else if (auto* b = qobject_cast<QAbstractButton*>(w)) fault = ButtonFault(b);
      else if (auto* g = qobject_cast<QGroupBox*>(w)) fault = GroupBoxFault(g);
      if (!fault.isEmpty()) faults << QString("%1: %2 %3: %4").arg(window_, PathOf(w), Rect(w->geometry()), fault);
      // Goes through Walk, not WalkChildren, so that a stack nested at any depth has its pages
      // turned too.
      if (!KitInternals(w)) Walk(w);
    }
  }
  // The pair arrives in child order, so the exception is tried both ways round. Splitting the list
  // makes the names match whole, not as parts of longer ones.
  bool ByDesign(const QWidget* a, const QWidget* b) const {
    for (const auto& d : kByDesign) {
      if (window_ != d.window) continue;
      const QStringList under = QString(d.under).split(' ');
      if ((a->objectName() == d.control && under.contains(b->objectName())) ||
          (b->objectName() == d.control && under.contains(a->objectName())))
        return true;
    }
    return false;
  }
  QString window_;
};

// Walks a window shown at its own size.
QStringList WalkWindow(QWidget* w) {
  w->show();
  // Lets the pending show and layout events run, so that the geometries read by the walk are the
  // final ones.
  QApplication::processEvents();
  Walker walker(Name(w));
  walker.Walk(w);
  w->hide();
  return walker.faults;
}

class WindowLayout : public lvxtest::AppFixture {
 protected:
  lvxtest::MessageCatcher boxes;
  // Takes only the direct children of the main form; a dialog with another parent would not be
  // found.
  std::vector<QDialog*> Dialogs() const {
    std::vector<QDialog*> out;
    for (QObject* o : form->children())
      if (auto* d = qobject_cast<QDialog*>(o)) out.push_back(d);
    return out;
  }
};

TEST_F(WindowLayout, EveryWindowAsItOpens) {
  QStringList faults = WalkWindow(form);
  const std::vector<QDialog*> dialogs = Dialogs();
  // Adding or removing a dialog under the main form means changing this number. A mismatch ends
  // the test before any dialog is walked.
  ASSERT_EQ(dialogs.size(), 45u);
  for (QDialog* d : dialogs) faults << WalkWindow(d);
  EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

TEST_F(WindowLayout, TheStatesThatShowOtherControls) {
  struct Case {
    QString state;
    std::function<QWidget*()> set;  // returns the window to walk
  };
  std::vector<Case> cases;
  // The index is captured by value because the lambda runs only after this loop has ended.
  for (int i = 1; i < form->FMode->count(); ++i)
    cases.push_back({"decoration mode " + form->FMode->itemText(i), [this, i]() -> QWidget* {
                       form->FMode->setCurrentIndex(i);
                       form->FModeChange();
                       return form;
                     }});
  cases.push_back({"the old composition panel in place of the start page", [this]() -> QWidget* {
                     form->N110Click();
                     form->Start->hide();
                     return form;
                   }});
  cases.push_back({"the new project in millimetres", []() -> QWidget* {
                     Templates->CEP->setCurrentIndex(1);
                     Templates->CEPChange();
                     return Templates;
                   }});
  // Each state is set just before its walk, on the same windows, so a case starts from whatever
  // the earlier ones left behind. A failed case does not stop the others.
  for (const Case& c : cases) {
    const QStringList faults = WalkWindow(c.set());
    EXPECT_TRUE(faults.isEmpty()) << c.state.toStdString() << ":\n" << faults.join('\n').toStdString();
  }
}

TEST_F(WindowLayout, DialogsCannotBeResized) {
  QStringList resizable;
  for (QDialog* d : Dialogs()) {
    if (d == Full) continue;  // borderless, it fills the screen
    d->show();
    QApplication::processEvents();
    // Equal limits alone are not enough: the size on the screen must also be that fixed size.
    if (d->minimumSize() != d->maximumSize() || d->size() != d->minimumSize())
      resizable << QString("%1: %2, from %3x%4 to %5x%6")
                       .arg(Name(d), Rect(d->geometry()))
                       .arg(d->minimumWidth())
                       .arg(d->minimumHeight())
                       .arg(d->maximumWidth())
                       .arg(d->maximumHeight());
    d->hide();
  }
  EXPECT_TRUE(resizable.isEmpty()) << resizable.join('\n').toStdString();
}

}  // namespace
