/*
 * Ties each menu item to a Qt action, and to a QMenu once it has children, and copies the item's
 * state to the action when a setter changes it. Mouse clicks, opening menus and accepted key
 * presses end in Click. A key arrives through a QShortcut on the window, and ShortCutWouldAct
 * decides whether it counts. PassShortCuts asks the same question earlier, while an edit box could
 * still claim the key.
 */
#include "platform/vcl/Menus.h"

#include <QAction>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

#include <algorithm>

namespace vcl {

TMenuItem::TMenuItem(QMenuBar* bar, const QString& name, const QString& caption)
    : name_(name), caption_(caption), bar_(bar) {
  menu_ = new QMenu(caption, bar);
  action_ = menu_->menuAction();
  bar->addAction(action_);
  QObject::connect(menu_, &QMenu::aboutToShow, [this] { Click(); });
  UpdateAction();
}

TMenuItem::TMenuItem(const QString& name) : name_(name) {
  menu_ = new QMenu();
  action_ = menu_->menuAction();
  QObject::connect(menu_, &QMenu::aboutToShow, [this] { Click(); });
}

// The parent's Menu() turns a plain parent into a submenu if needed. The child goes into owned_ as
// well as items_, so the parent deletes it.
TMenuItem::TMenuItem(TMenuItem* parent, const QString& name, const QString& caption)
    : name_(name), caption_(caption), parent_(parent) {
  action_ = new QAction(caption == "-" ? QString() : caption, parent->Menu());
  if (caption == "-") action_->setSeparator(true);
  QObject::connect(action_, &QAction::triggered, [this] { Click(); });
  parent->items_.push_back(this);
  parent->owned_.push_back(this);
  parent->Menu()->addAction(action_);
  UpdateAction();
}

TMenuItem::~TMenuItem() {
  for (TMenuItem* c : owned_) {
    // Without a parent the child's destructor skips Remove, which would erase from owned_ during
    // this loop.
    c->parent_ = nullptr;
    delete c;
  }
  // Remove also clears parent_, so the item's own submenu is deleted below; a bar's menu is left
  // to the bar, its Qt parent.
  if (parent_) parent_->Remove(this);
  delete shortcut_;
  if (!bar_ && !parent_ && menu_) delete menu_;
}

void TMenuItem::UpdateAction() {
  if (!action_) return;
  QString text = caption_;
  // The key is only text here, which Qt shows in the shortcut column after the tab; the QShortcut
  // reacts to it.
  if (!key_.isEmpty() && !IsSeparator()) text += "\t" + key_.toString(QKeySequence::NativeText);
  if (!IsSeparator()) action_->setText(text);
  action_->setEnabled(enabled_);
  action_->setVisible(visible_);
  action_->setCheckable(checkable_ || checked_);
  action_->setChecked(checked_);
}

void TMenuItem::SetCaption(const QString& c) {
  caption_ = c;
  if (menu_ && (bar_ || !parent_)) menu_->setTitle(c);
  UpdateAction();
}

void TMenuItem::SetEnabled(bool e) {
  enabled_ = e;
  UpdateAction();
}

void TMenuItem::SetVisible(bool v) {
  visible_ = v;
  UpdateAction();
}

void TMenuItem::SetChecked(bool c) {
  checked_ = c;
  checkable_ = true;
  UpdateAction();
}

void TMenuItem::SetImageIndex(int index) {
  imageIndex_ = index;
  if (!action_) return;
  if (index < 0) {
    action_->setIcon(QIcon());
    return;
  }
  QPixmap mark(16, 16);
  mark.fill(Qt::transparent);
  QPainter p(&mark);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 110, 200));
  p.drawEllipse(QRectF(4, 4, 8, 8));
  p.end();
  action_->setIcon(QIcon(mark));
}

void TMenuItem::SetShortCut(const QKeySequence& key, QWidget* window) {
  key_ = key;
  delete shortcut_;
  shortcut_ = nullptr;
  if (!key.isEmpty() && window) {
    shortcut_ = new QShortcut(key, window);
    shortcut_->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut_, &QShortcut::activated, [this] { ShortCutPressed(); });
  }
  UpdateAction();
}

void TMenuItem::Click() {
  if (OnClick) OnClick();
}

bool TMenuItem::ShortCutWouldAct() {
  // The parents' enabling handlers, outermost first.
  std::vector<TMenuItem*> chain;
  for (TMenuItem* p = parent_; p; p = p->parent_) chain.push_back(p);
  // The chain holds the innermost menu first, hence the reverse walk. The enabled flags are read
  // only afterwards, because these handlers may change them.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Click();
  if (!enabled_) return false;
  for (TMenuItem* p = parent_; p; p = p->parent_)
    if (!p->enabled_) return false;
  return true;
}

bool TMenuItem::ShortCutPressed() {
  // When PassShortCuts has already asked, the parents' handlers run a second time for the same
  // press, so they must bear repeating.
  if (!ShortCutWouldAct()) return false;
  Click();
  return true;
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
  auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TMenuItem::Add(TMenuItem* item) {
  // Leaving the old parent also ends its ownership, and owned_ is not extended here, so this menu
  // will not delete the item.
  if (item->parent_) item->parent_->Remove(item);
  item->parent_ = this;
  items_.push_back(item);
  Menu()->addAction(item->action_);
}

void TMenuItem::Remove(TMenuItem* item) {
  auto it = std::find(items_.begin(), items_.end(), item);
  if (it == items_.end()) return;
  items_.erase(it);
  owned_.erase(std::remove(owned_.begin(), owned_.end(), item), owned_.end());
  if (menu_ && item->action_) menu_->removeAction(item->action_);
  item->parent_ = nullptr;
}

QMenu* TMenuItem::Menu() {
  if (!menu_) {
    menu_ = new QMenu(caption_, parent_ ? parent_->menu_ : nullptr);
    // A child item that gets children becomes a submenu.
    QObject::connect(menu_, &QMenu::aboutToShow, [this] { Click(); });
    if (action_) {
      QAction* old = action_;
      action_ = menu_->menuAction();
      // The submenu's action goes in before the old one to keep the item's place, then takes over
      // caption and flags. A pointer got earlier from Action() goes stale.
      if (parent_ && parent_->menu_) {
        parent_->menu_->insertAction(old, action_);
        parent_->menu_->removeAction(old);
      }
      old->deleteLater();
      UpdateAction();
    }
  }
  return menu_;
}

namespace {

class TShortCutPass : public QObject {
 public:
  TShortCutPass(QObject* parent, std::vector<TMenuItem*> items) : QObject(parent), items_(std::move(items)) {}

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    // Before a key press the focused control is asked whether it takes the
    // key itself; an ignored answer lets the window's shortcut act.
    if (e->type() != QEvent::ShortcutOverride) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    // Without the keypad flag, Del on the keypad matches a plain Del.
    const QKeySequence key(QKeyCombination(k->modifiers() & ~Qt::KeypadModifier, Qt::Key(k->key())));
    for (TMenuItem* item : items_)
      if (item->ShortCut() == key && item->ShortCutWouldAct()) {
        // Ignored and filtered out, the event never reaches the editor, which therefore cannot
        // claim the key.
        k->ignore();
        return true;
      }
    return false;
  }

 private:
  std::vector<TMenuItem*> items_;
};

}  // namespace

void PassShortCuts(QWidget* editor, const std::vector<TMenuItem*>& items) {
  std::vector<TMenuItem*> keyed;
  // Items without a key at this moment stay out, so call this after SetShortCut. The filter keeps
  // bare pointers: the items must outlive its use.
  for (TMenuItem* item : items)
    if (!item->ShortCut().isEmpty()) keyed.push_back(item);
  auto* pass = new TShortCutPass(editor, std::move(keyed));
  // The edit box and the controls inside it (an editable combo box's line).
  editor->installEventFilter(pass);
  for (QWidget* inner : editor->findChildren<QWidget*>()) inner->installEventFilter(pass);
}

}  // namespace vcl
