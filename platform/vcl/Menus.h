// TMenuItem: a menu item with the behaviour the editor relies on. A menu's
// OnClick runs when it opens (its enabling handler). A shortcut works
// through the main window whether or not the item or its menu is shown:
// the enabling handlers of its parent menus run first, and the item acts
// only when it is then enabled.
#pragma once

#include <functional>
#include <vector>

#include <QKeySequence>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QShortcut;
class QWidget;

namespace vcl {

class TMenuItem {
 public:
  // A top-level item of a menu bar.
  TMenuItem(QMenuBar* bar, const QString& name, const QString& caption);
  // A top-level item of a popup menu (the popup itself).
  explicit TMenuItem(const QString& name);
  // A child item; caption "-" makes a separator.
  TMenuItem(TMenuItem* parent, const QString& name, const QString& caption);
  ~TMenuItem();
  TMenuItem(const TMenuItem&) = delete;
  TMenuItem& operator=(const TMenuItem&) = delete;

  const QString& Name() const { return name_; }
  QString Caption() const { return caption_; }
  void SetCaption(const QString& c);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool e);
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  bool Checked() const { return checked_; }
  void SetChecked(bool c);
  bool IsSeparator() const { return caption_ == "-"; }
  int Tag = 0;
  // The picture of the menu's image list shown beside the caption; -1 for
  // none. The program's menus use one picture, a mark.
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int index);

  // Installs the key on the window (see above).
  void SetShortCut(const QKeySequence& key, QWidget* window);
  QKeySequence ShortCut() const { return key_; }

  std::function<void()> OnClick;
  // Runs OnClick (a click of the item or the opening of its menu).
  void Click();
  // What a press of the item's key does.
  bool ShortCutPressed();
  // Whether a press of the key would act now: the parents' enabling
  // handlers run, then the item and its menus must be enabled.
  bool ShortCutWouldAct();

  TMenuItem* Parent() const { return parent_; }
  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Items(int i) const { return items_.at(static_cast<size_t>(i)); }
  int IndexOf(const TMenuItem* item) const;
  // Appends a child created elsewhere (it stays owned by its creator).
  void Add(TMenuItem* item);
  void Remove(TMenuItem* item);

  QAction* Action() const { return action_; }
  QMenu* Menu();  // the submenu, made on first use

 private:
  void UpdateAction();
  QString name_, caption_;
  bool enabled_ = true, visible_ = true, checked_ = false, checkable_ = false;
  int imageIndex_ = -1;
  TMenuItem* parent_ = nullptr;
  std::vector<TMenuItem*> items_;
  std::vector<TMenuItem*> owned_;
  QAction* action_ = nullptr;
  QMenu* menu_ = nullptr;
  QMenuBar* bar_ = nullptr;
  QShortcut* shortcut_ = nullptr;
  QKeySequence key_;
};

// An edit box of a window keeps the keys it edits with (undo, copy, select
// all, delete...) even when a menu item of the window has the same key. This
// hands such a key to the item instead whenever the item would act, as the
// window's keys come before its controls'; when the item is disabled, the
// edit box gets the key.
void PassShortCuts(QWidget* editor, const std::vector<TMenuItem*>& items);

}  // namespace vcl
