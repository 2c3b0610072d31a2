// The main window itself: its layout, menus, tool bar, side panel and
// status bar. The behaviour behind the commands lives in the folders that
// own it (document/, files/, tools/, effects/, decor/).
#include "app/MainWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdio>
#include <exception>

#include "app/LayerMenu.h"
#include "decor/Fills.h"
#include "platform/vcl/Dialogs.h"

// Set first thing in the constructor and cleared by the destructor, so it is null before and after
// the window's life; the failure code below tests it for that reason.
TMainForm* MainForm = nullptr;

// Builds the text of the failure box. A null e stands for something thrown that is not a
// std::exception.
QString FailureMessage(const std::exception* e) {
  QString reason;
  // dynamic_cast of a null pointer gives null, so a null e falls through both tests and leaves the
  // reason empty.
  if (dynamic_cast<const std::bad_alloc*>(e)) reason = "Na tuto operaci není dost paměti.";
  else if (e) reason = QString::fromUtf8(e->what());
  // Catches both the null e and an exception whose what() is an empty string.
  if (reason.isEmpty()) reason = "Neznámá chyba.";
  return "Operaci nelze dokončit.\n\n" + reason;
}

namespace {
bool g_reporting = false;  // a failure's message box is open

// Takes the failed command's steps back first and reports second, so the document is restored
// before the message box lets other events run. It is noexcept, so each part that can throw has
// its own catch.
void ReportFailure(uint64_t stepsBefore, const std::exception* e) noexcept {
  try {
    if (MainForm) MainForm->RollBackFailedCommand(stepsBefore);
  } catch (...) {
    // The step could not be taken back (no memory left): the message still shows.
  }
  // A handler that fails again while the message is up (the activation the
  // box hands back, a repaint) gets no box of its own: one failure, one box.
  if (g_reporting) {
    // The rollback above has already run for this second failure too; what it loses is the box,
    // not the clean-up.
    std::fprintf(stderr, "lumivex: %s\n", e ? e->what() : "unknown error");
    return;
  }
  // Raised just around the box. The catch below swallows whatever the box throws, so the reset
  // after it is reached on both paths.
  g_reporting = true;
  try {
    vcl::ShowMessage(FailureMessage(e));
  } catch (...) {
    // Building or showing the message needs memory and can fail itself; stderr is the last resort
    // and needs no QString.
    std::fprintf(stderr, "lumivex: %s\n", e ? e->what() : "unknown error");
  }
  g_reporting = false;
}
}  // namespace

// Runs f and turns whatever it throws into a rollback and a message. Exceptions must not travel
// through Qt's event loop, so nothing leaves this function.
void GuardedCall(const std::function<void()>& f) noexcept {
  // Read before f runs: the rollback compares against this count to find the steps f added.
  // Without a main window the count is 0 and ReportFailure skips the rollback.
  const uint64_t steps = MainForm ? MainForm->HistorySteps() : 0;
  try {
    // Work that tells how far it has come shows the busy pointer and, when
    // it takes long, the progress bar.
    const vcl::TCommandProgress progress;
    // The progress object lives inside the try block, so it is destroyed while the stack unwinds,
    // before a catch body opens the message box.
    f();
  } catch (const std::exception& e) {
    ReportFailure(steps, &e);
  } catch (...) {
    // Anything thrown that is not a std::exception has no text to show; null selects the
    // unknown-error message.
    ReportFailure(steps, nullptr);
  }
}

// When set, it answers in place of the colour dialog and gets the state itself, so it can change
// Color as the dialog would.
std::function<bool(TColorDialogState&)> TColorDialogState::Hook;

// Returns true with the chosen colour in Color, or false on cancel with Color left as it was.
bool TColorDialogState::Execute(QWidget* parent) {
  // Declared before the hook test, so the scope covers the hook's call as well as the real dialog.
  const vcl::TSystemDialogScope scope;
  if (Hook) return Hook(*this);
  const rtl::TColor rgb = rtl::ColorToRGB(Color);
  // A TColor keeps red in its lowest byte and blue in its third, the reverse of Qt's usual order.
  // 0x4080FF thus gives red 255, green 128 and blue 64.
  QColor initial(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
  QColor c = QColorDialog::getColor(initial, parent);
  // QColorDialog reports a cancel as an invalid colour.
  if (!c.isValid()) return false;
  // Packs the bytes back in TColor order: 255, 128 and 64 become 0x4080FF again. The result is a
  // plain RGB value even if Color held a symbolic system colour before.
  Color = static_cast<rtl::TColor>(c.red() | (c.green() << 8) | (c.blue() << 16));
  return true;
}

namespace {

// Tool bar pictures, drawn rather than loaded.
QIcon ToolIcon(const QString& kind) {
  // All shapes use coordinates on this 40 by 40 grid, which is also the icon size of the large
  // buttons. An unknown kind draws nothing and yields a transparent icon.
  QPixmap pm(40, 40);
  // A new pixmap's contents are undefined, so it has to be cleared before the painter starts.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor ink(40, 80, 140), warm(220, 140, 40), paper(250, 250, 245);
  p.setPen(QPen(ink, 2));
  if (kind == "open") {
    p.setBrush(warm);
    p.drawRect(5, 12, 30, 22);
    p.setBrush(QColor(250, 200, 90));
    QPolygon flap;
    flap << QPoint(5, 34) << QPoint(11, 18) << QPoint(38, 18) << QPoint(33, 34);
    p.drawPolygon(flap);
  } else if (kind == "revert") {
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock: the arc
    // starts at 30 degrees and sweeps 280, leaving a gap of 80 degrees on the right, next to the
    // arrow head.
    p.drawArc(8, 8, 24, 24, 30 * 16, 280 * 16);
    p.setBrush(ink);
    QPolygon arrow;
    arrow << QPoint(26, 4) << QPoint(34, 12) << QPoint(24, 14);
    p.drawPolygon(arrow);
  } else if (kind == "preview") {
    p.setBrush(paper);
    p.drawRect(4, 8, 32, 22);
    p.setBrush(QColor(120, 170, 220));
    p.drawRect(8, 12, 24, 14);
    p.drawLine(20, 30, 20, 35);
    p.drawLine(12, 35, 28, 35);
  } else if (kind == "save") {
    p.setBrush(QColor(90, 120, 190));
    p.drawRoundedRect(6, 6, 28, 28, 3, 3);
    p.setBrush(paper);
    p.drawRect(12, 6, 16, 10);
    p.drawRect(11, 22, 18, 12);
  } else if (kind == "print") {
    p.setBrush(paper);
    p.drawRect(11, 4, 18, 12);
    p.setBrush(QColor(180, 180, 190));
    // The drawing order stacks the parts: the body starts at y 14 and covers the foot of the sheet
    // above, which reaches to 16, and the printed sheet from y 24 is then drawn over the body.
    p.drawRoundedRect(4, 14, 32, 14, 3, 3);
    p.setBrush(paper);
    p.drawRect(11, 24, 18, 12);
  } else if (kind == "web") {
    p.setBrush(QColor(140, 200, 240));
    p.drawEllipse(6, 6, 28, 28);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(14, 6, 12, 28);
    p.drawLine(6, 20, 34, 20);
  } else if (kind == "actual") {
    p.setFont(QFont("DejaVu Sans", 11, QFont::Bold));
    p.drawText(QRect(0, 0, 40, 40), Qt::AlignCenter, "1:1");
  } else if (kind == "fit") {
    p.drawRect(8, 8, 24, 24);
    p.drawLine(4, 4, 12, 12);
    p.drawLine(36, 36, 28, 28);
  }
  return QIcon(pm);
}

QToolButton* MakeLbButton(QWidget* parent, const QString& name, const QString& caption, const QString& icon) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(caption);
  b->setIcon(ToolIcon(icon));
  b->setIconSize(QSize(40, 40));
  b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  b->setAutoRaise(true);
  // 80 pixels fit the tool bar, whose height of 89 less two margins of 4 leaves 81.
  b->setFixedSize(92, 80);
  return b;
}

// The label merely looks like a link; it does nothing until OnClick gives it a handler.
QLabel* MakeLink(QWidget* parent, const QString& name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setCursor(Qt::PointingHandCursor);
  l->setStyleSheet("color: #1a4f9c; text-decoration: underline;");
  return l;
}

// A QLabel that reports clicks.
class ClickFilter : public QObject {
 public:
  // The parent owns the filter, so the filter and its stored function live as long as that object.
  ClickFilter(QObject* parent, std::function<void()> f) : QObject(parent), f_(std::move(f)) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    // Acts on the release of any mouse button, and returning true keeps the event from the label
    // itself.
    if (e->type() == QEvent::MouseButtonRelease) {
      f_();
      return true;
    }
    return QObject::eventFilter(o, e);
  }

 private:
  std::function<void()> f_;
};

// The filter is made a child of the label, so it needs no delete of its own. Qt asks the filter
// installed last first, and this one consumes the release, so a second call for the same label
// takes over from the first.
void OnClick(QLabel* label, std::function<void()> f) { label->installEventFilter(new ClickFilter(label, std::move(f))); }

// A side-panel section header with its collapse and expand buttons.
QWidget* SectionHeader(QWidget* parent, const QString& name, const QString& caption, QToolButton** collapse,
                       const QString& collapseName, QToolButton** expand, const QString& expandName) {
  // Returns the header and hands its two buttons back through collapse and expand, without
  // handlers; the caller connects them.
  auto* h = new QFrame(parent);
  h->setObjectName(name);
  // The collapse handlers shrink a whole section to this same 21 pixels, which leaves exactly the
  // header in view. Change them together.
  h->setFixedHeight(21);
  h->setStyleSheet("background: #6d8fb8; color: white;");
  // The caption in the window's own font, bold, beside two small arrows:
  // the longest caption fits the panel's width.
  auto* lay = new QHBoxLayout(h);
  lay->setContentsMargins(4, 0, 2, 0);
  lay->setSpacing(2);
  auto* label = new QLabel(caption, h);
  QFont bold = parent->font();
  bold.setBold(true);
  label->setFont(bold);
  // The stretch gives the caption all spare width and so pushes both arrows to the right edge.
  lay->addWidget(label, 1);
  *collapse = new QToolButton(h);
  (*collapse)->setObjectName(collapseName);
  (*collapse)->setText("▲");
  (*collapse)->setAutoRaise(true);
  (*collapse)->setFixedSize(18, 19);
  *expand = new QToolButton(h);
  (*expand)->setObjectName(expandName);
  (*expand)->setText("▼");
  (*expand)->setAutoRaise(true);
  (*expand)->setFixedSize(18, 19);
  lay->addWidget(*collapse);
  lay->addWidget(*expand);
  return h;
}

}  // namespace

// The order of the steps matters: the pointer and the font come first, menus before panels, and
// FormCreate last, when the controls exist.
TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
  // Set before anything is built, so that guarded code run during construction already finds the
  // window.
  MainForm = this;
  setObjectName("MainForm");
  setWindowTitle("Lumivex");
  QFont f("Tahoma");
  f.setPixelSize(11);
  // Set before the children are made, because SectionHeader copies its parent's font to make the
  // bold caption.
  setFont(f);
  // Has to come before BuildPanels: the zoom box there is given the list of menu items whose keys
  // it passes on, and this call fills that list.
  BuildMenus();
  BuildPanels();
  BuildStatusBar();
  // Client area 908 x 650 below the menu bar (the status bar is inside it).
  resize(908, 650 + menuBar()->sizeHint().height());
  // The start-up timer runs from the moment the window's data are loaded.
  Timer1 = new QTimer(this);
  // The timer repeats every 100 ms until it is stopped. Ticks arrive through the event loop, so
  // none comes in the middle of this constructor unless FormCreate runs a loop of its own.
  Timer1->setInterval(100);
  connect(Timer1, &QTimer::timeout, this, [this] { Guard([this] { Timer1Timer(); }); });
  Timer1->start();
  Guard([this] { FormCreate(); });
}

TMainForm::~TMainForm() {
  // Runs first, while the menus and child widgets still exist; Qt deletes the children after this
  // destructor's body.
  Guard([this] { FormDestroy(); });
  for (auto* item : RecentExtraItems) delete item;
  // Emptied after the deletes, so no pointers to freed items remain in the list.
  RecentExtraItems.clear();
  // The popup hangs from no menu bar; the window holds it by a unique_ptr and frees it here while
  // its other members are still whole.
  LayerPopup.reset();
  // Clears the global only if it still means this window, so a window created later keeps its
  // place.
  if (MainForm == this) MainForm = nullptr;
}

// Creates an item under parent and records it in AllItems. Separators and items that just open a
// sub-menu come without a handler.
vcl::TMenuItem* TMainForm::AddItem(vcl::TMenuItem* parent, const QString& name, const QString& caption,
                                   std::function<void()> onClick, const QKeySequence& key, bool visible) {
  auto* item = new vcl::TMenuItem(parent, name, caption);
  // The function is copied into the item's handler, so the caller's temporary may go. An empty
  // function leaves OnClick unset rather than wrapping a call that would throw.
  if (onClick) item->OnClick = [this, onClick] { Guard(onClick); };
  // The key is registered with the window whatever the item's visibility, so a hidden command can
  // still carry one, as undo does with Ctrl+Z.
  if (!key.isEmpty()) item->SetShortCut(key, this);
  item->SetVisible(visible);
  AllItems.push_back(item);
  return item;
}

// A linear search that returns the first item of that exact name, or null. N8Click uses the result
// for N38 and N39 without a test, so those names have to stay in the menus.
vcl::TMenuItem* TMainForm::Item(const QString& name) const {
  for (vcl::TMenuItem* i : AllItems)
    if (i->Name() == name) return i;
  return nullptr;
}

void TMainForm::BuildMenus() {
  QMenuBar* bar = menuBar();
  // Makes a menu of the bar. onOpen refreshes the enabled state of its items when the menu opens;
  // null leaves them as they are.
  auto top = [&](const QString& name, const QString& caption, std::function<void()> onOpen, bool visible) {
    auto* m = new vcl::TMenuItem(bar, name, caption);
    if (onOpen) m->OnClick = [this, onOpen] { Guard(onOpen); };
    m->SetVisible(visible);
    AllItems.push_back(m);
    return m;
  };
  // Gives the false in AddItem's last argument a readable name. Hidden items are still created, so
  // they can be found by name and keep their keys.
  const bool hidden = false;

  // "Soubor"
  mnFile = top("mnFile", "Soubor", [this] { mnFileClick(); }, true);
  AddItem(mnFile, "mnFileNew", "Генератор изображений", [this] { mnFileNewClick(); }, {}, hidden);
  AddItem(mnFile, "mnFileOpen", "Otevřít", [this] { mnFileOpenClick(); }, QKeySequence("Ctrl+O"));
  Save1 = AddItem(mnFile, "Save1", "Uložit", [this] { Save1Click(); }, QKeySequence("Ctrl+S"));
  // Disabled to begin with, as no picture is loaded yet; mnFileClick sets the real state.
  Save1->SetEnabled(false);
  N3 = AddItem(mnFile, "N3", "Uložit jako...", [this] { N3Click(); });
  N3->SetEnabled(false);
  AddItem(mnFile, "N6", "-");
  N14 = AddItem(mnFile, "N14", "Nové soubory", [this] { N14Click(); });
  N15 = AddItem(N14, "N15", "Prázdné", [this] { N15Click(); });
  auto* N122 = AddItem(mnFile, "N122", "Rychlý převod na...");
  for (auto [name, caption] : {std::pair{"BMP1", "BMP"}, {"JPEG1", "JPEG"}, {"GIF1", "GIF"}, {"PNG1", "PNG"},
                               {"TIFF1", "TIFF"}}) {
    vcl::TMenuItem* conv = AddItem(N122, name, caption);
    // The handler is assigned after creation because it needs the item's own pointer: all five
    // formats share BMP1Click, which receives the item that was chosen.
    conv->OnClick = [this, conv] { Guard([this, conv] { BMP1Click(conv); }); };
  }
  AddItem(mnFile, "N62", "Nastavení tisku", [this] { N62Click(); });
  AddItem(mnFile, "N70", "Tisk", [this] { N70Click(); }, QKeySequence("Ctrl+P"));
  AddItem(mnFile, "N126", "-", nullptr, {}, hidden);
  AddItem(mnFile, "N123", "Připravená otritka", nullptr, {}, hidden);
  AddItem(mnFile, "N64", "-");
  AddItem(mnFile, "N36", "Nastavení", nullptr, {}, hidden);
  AddItem(mnFile, "N5", "Konec", [this] { N5Click(); }, QKeySequence(Qt::Key_F10));

  // "Upravit"
  N16 = top("N16", "Upravit", [this] { N16Click(); }, true);
  // Undo and redo are absent from the visible menu but own Ctrl+Z and Ctrl+Y; N16Click decides
  // whether they are enabled.
  N17 = AddItem(N16, "N17", "Zpět", [this] { N17Click(); }, QKeySequence("Ctrl+Z"), hidden);
  N17->SetEnabled(false);
  N18 = AddItem(N16, "N18", "Obnovit", [this] { N18Click(); }, QKeySequence("Ctrl+Y"), hidden);
  N18->SetEnabled(false);
  AddItem(N16, "N19", "-", nullptr, {}, hidden);
  AddItem(N16, "N20", "Vystřihnout", [this] { N20Click(); }, QKeySequence("Ctrl+X"));
  AddItem(N16, "N21", "Kopírovat", [this] { N21Click(); }, QKeySequence("Ctrl+C"));
  N47 = AddItem(N16, "N47", "Vložit", [this] { N47Click(); });
  AddItem(N16, "N71", "Vybrat", [this] { N71Click(); }, {}, hidden);
  AddItem(N16, "N98", "Vybrat vše", [this] { N98Click(); }, {}, hidden);
  AddItem(N16, "N99", "-");
  AddItem(N16, "N137", "Zrušit všechny efekty (Obnovit)", [this] { N137Click(); });

  // "Obrázek"
  N8 = top("N8", "Obrázek", [this] { N8Click(); }, true);
  AddItem(N8, "N33", "Přidat text", [this] { N33Click(); });
  AddItem(N8, "N38", "Jas / kontrast", [this] { N38Click(); });
  AddItem(N8, "N39", "Vyvážení barev", [this] { N39Click(); });
  AddItem(N8, "N4", "-");
  AddItem(N8, "N96", "Добавить фотографию", [this] { N96Click(); }, {}, hidden);
  AddItem(N8, "N37", "Změna velikosti", [this] { N37Click(); });
  AddItem(N8, "N114", "Vystřihnout", [this] { N114Click(); });
  AddItem(N8, "N115", "-", nullptr, {}, hidden);
  AddItem(N8, "N11", "Добавить рамку", [this] { N11Click(); }, {}, hidden);
  AddItem(N8, "N121", "Эффект кнопки", [this] { N121Click(); }, {}, hidden);
  AddItem(N8, "N61", "Рамки", [this] { N61Click(); }, {}, hidden);

  // Background (hidden)
  N31 = top("N31", "Фон", nullptr, false);
  AddItem(N31, "N110", "Выбрать фон", [this] { N110Click(); });
  AddItem(N31, "N119", "-");
  // Item and handler names do not match in this group: N906 runs MaskosClick, N907 runs N903Click
  // and N1802 runs N1801Click. Go by the captions when changing them.
  AddItem(N31, "N906", "Повернуть на 90° вправо", [this] { MaskosClick(); });
  AddItem(N31, "N907", "Повернуть на 90° влево", [this] { N903Click(); });
  AddItem(N31, "N1802", "Повернуть на 180°", [this] { N1801Click(); });
  AddItem(N31, "N9", "-");
  auto* N116 = AddItem(N31, "N116", "Зеркально");
  AddItem(N116, "N118", "Отразить сверху вниз", [this] { N105Click(); });
  AddItem(N116, "N117", "Отразить слева направо", [this] { N106Click(); });
  AddItem(N31, "N63", "Преобразовать в слой", [this] { N63Click(); });

  // Processing (hidden)
  N40 = top("N40", "Обработка", [this] { N40Click(); }, false);
  auto* N73 = AddItem(N40, "N73", "Настройки резкости");
  AddItem(N73, "N74", "Быстрая резкость", [this] { N74Click(); });
  AddItem(N73, "N75", "Быстрое размытие", [this] { N75Click(); });
  AddItem(N73, "N79", "-");
  AddItem(N73, "N78", "Резкость...", [this] { N78Click(); });
  AddItem(N73, "N76", "Размытие...", [this] { N76Click(); });
  auto* N48 = AddItem(N40, "N48", "Эффекты");
  AddItem(N48, "N50", "Распыление...", [this] { N50Click(); });
  AddItem(N48, "N51", "Постеризация...", [this] { N51Click(); });
  AddItem(N48, "N86", "Волны...", [this] { N86Click(); });
  AddItem(N48, "N85", "Мозаика", [this] { N85Click(); });
  AddItem(N48, "N87", "Рельеф", [this] { N87Click(); });
  AddItem(N48, "N90", "-");
  AddItem(N48, "N113", "Kapky deště", [this] { N113Click(); });
  auto* N89 = AddItem(N48, "N89", "Жалюзи");
  AddItem(N89, "N91", "Широкие", [this] { N91Click(); });
  AddItem(N89, "N92", "Средние", [this] { N92Click(); });
  AddItem(N89, "N93", "Узкие", [this] { N93Click(); });
  auto* N41 = AddItem(N40, "N41", "Добавить шум");
  AddItem(N41, "N81", "Цветной", [this] { N81Click(); });
  AddItem(N41, "N82", "Чёрный", [this] { N82Click(); });
  AddItem(N40, "N83", "-");
  AddItem(N40, "N77", "Udělat monochronický", [this] { N77Click(); });
  AddItem(N40, "N84", "Инвертировать цвета (негатив)", [this] { N84Click(); });
  AddItem(N40, "N49", "Оттенки одного цвета", [this] { N49Click(); });
  AddItem(N40, "N111", "Эффект сепии (стандартный)", [this] { N111Click(); });
  AddItem(N40, "N133", "Старая фотография (улучшенная сепия)", [this] { N133Click(); });
  AddItem(N40, "N125", "-");
  AddItem(N40, "N124", "Коррекция перспективы", [this] { N124Click(); });
  AddItem(N40, "N72", "Каталог эффектов", [this] { N72Click(); });
  AddItem(N40, "N120", "Склеить все слои", [this] { mnFlattenClick(); });

  // Selection (hidden)
  mnArrange = top("mnArrange", "Выделение", [this] { mnArrangeClick(); }, false);
  BuildLayerMenu(mnArrange, true);
  // These three are looked up by their mnArrange names in the table, so a row renamed there would
  // leave the member null. They have to be fetched after BuildLayerMenu has made them.
  N88 = Item("N88");
  N109 = Item("N109");
  mnDelete = Item("mnDelete");

  // "Ukázat"
  Dbl1 = top("Dbl1", "Ukázat", nullptr, true);
  AddItem(Dbl1, "N1002", "Aktuální velikost", [this] { N1002Click(); }, QKeySequence("Ctrl+A"));
  AddItem(Dbl1, "N35", "Přizpůsobit oknu", [this] { N35Click(); }, QKeySequence("Ctrl+F"));
  AddItem(Dbl1, "N34", "Zobrazit na celou obrazovku", [this] { N34Click(); });
  AddItem(Dbl1, "N100", "-", nullptr, {}, hidden);
  auto* N101 = AddItem(Dbl1, "N101", "Фон редактора", nullptr, {}, hidden);
  AddItem(N101, "N102", "Выбрать цвет...", [this] { N102Click(); });
  N103 = AddItem(N101, "N103", "Шахматная доска", [this] { N103Click(); });
  N103->SetChecked(false);

  // "Nápověda"
  N25 = top("N25", "Nápověda", nullptr, true);
  AddItem(N25, "N26", "Nápověda", [this] { N26Click(); }, QKeySequence(Qt::Key_F1));
  AddItem(N25, "N29", "-");
  AddItem(N25, "N28", "Lumivex na webu", [this] { N28Click(); });
  AddItem(N25, "N42", "Vzory efektů", [this] { N42Click(); });
  AddItem(N25, "online1", "Онлайн-учебник", [this] { online1Click(); }, {}, hidden);
  AddItem(N25, "N132", "-");
  AddItem(N25, "N97", "Technická podpora", [this] { N97Click(); });
  AddItem(N25, "N30", "O programu", [this] { N30Click(); });

  // The layer context menu.
  LayerPopup = std::make_unique<vcl::TMenuItem>("LayerPopup");
  // As with the menus of the bar, OnClick stands for the opening of the menu, not for the choice
  // of an item.
  LayerPopup->OnClick = [this] { Guard([this] { LayerPopupPopup(); }); };
  // The second pass over the table registers no keys; Ctrl+D and Del already belong to the
  // mnArrange items.
  BuildLayerMenu(LayerPopup.get(), false);
}

// Both layer menus come from the one table of app/LayerMenu.cpp.
void TMainForm::BuildLayerMenu(vcl::TMenuItem* menu, bool arrange) {
  // The parent for level 1 rows. Until a level 0 row has been added it is the menu itself.
  vcl::TMenuItem* sub = menu;
  for (const TLayerMenuEntry& e : LayerMenuEntries()) {
    const char* name = arrange ? e.ArrangeName : e.PopupName;
    // A row without a name for this menu gets no item and does not become the parent of later
    // rows. EnableLayerMenu skips the same rows, which keeps its positions right.
    if (!name) continue;
    std::function<void()> click;
    // Turns the table's member pointer into a call on this window. Rows with a null Click keep an
    // empty function, so AddItem sets no handler.
    if (e.Click) click = [this, c = e.Click] { (this->*c)(); };
    // Qt treats one key registered twice in a window as ambiguous and triggers neither, so the
    // popup's items go without.
    const QKeySequence key = arrange && e.ArrangeKey ? QKeySequence(e.ArrangeKey) : QKeySequence();
    vcl::TMenuItem* it = AddItem(e.Level == 0 ? menu : sub, name, e.Caption, click, key, e.Visible);
    if (e.ReorderTag) {
      it->Tag = e.ReorderTag;
      // Reorder rows have no Click of their own. They share mnReorder, which gets the item and can
      // tell the four moves apart by the Tag set above.
      it->OnClick = [this, it] { Guard([this, it] { mnReorder(it); }); };
    }
    // Each level 0 item becomes the parent of the rows after it: once N10 is added, N901, N902 and
    // N13 land in its sub-menu.
    if (e.Level == 0) sub = it;
  }
}

// Stacks the tool bar over a row of three columns: the tab panel, the document view and the side
// panel. The columns are built first and put into the row at the end.
void TMainForm::BuildPanels() {
  central_ = new QWidget(this);
  setCentralWidget(central_);
  auto* outer = new QVBoxLayout(central_);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  // Creates Panel9, so it has to run before the next line adds that panel to the layout.
  BuildToolBar();
  outer->addWidget(Panel9);

  auto* body = new QWidget(central_);
  auto* row = new QHBoxLayout(body);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  outer->addWidget(body, 1);

  // Left panel with the three tabs.
  Panel10 = new QWidget(body);
  Panel10->setObjectName("Panel10");
  // With the side panel's fixed 201, the starting width of 908 leaves 374 pixels for the document
  // view.
  Panel10->setFixedWidth(333);
  auto* leftLay = new QVBoxLayout(Panel10);
  leftLay->setContentsMargins(2, 2, 2, 2);
  PageControl2 = new QTabWidget(Panel10);
  PageControl2->setObjectName("PageControl2");
  TabSheet7 = new QWidget(PageControl2);
  TabSheet7->setObjectName("TabSheet7");
  TabSheet8 = new QWidget(PageControl2);
  TabSheet8->setObjectName("TabSheet8");
  TabSheet9 = new QWidget(PageControl2);
  TabSheet9->setObjectName("TabSheet9");
  PageControl2->addTab(TabSheet7, "Efekty");
  PageControl2->addTab(TabSheet8, "Dekorace");
  PageControl2->addTab(TabSheet9, "Kompozice");
  leftLay->addWidget(PageControl2);
  // The three tab builders run once their pages exist and have been added.
  BuildEffectsTab();
  BuildDecorationTab();
  BuildCompositionTab();

  // The document view.
  ImgView = new g32::TImgView32(body);
  ImgView->setObjectName("ImgView");
  ImgView->OnChange = [this] { Guard([this] { ImgViewChange(); }); };
  ImgView->OnMouseDown = [this](g32::TMouseButton b, g32::TShiftState s, int x, int y, g32::TCustomLayer* l) {
    Guard([&] { ImgViewMouseDown(b, s, x, y, l); });
  };
  ImgView->OnMouseMove = [this](g32::TShiftState s, int x, int y, g32::TCustomLayer* l) {
    Guard([&] { ImgViewMouseMove(s, x, y, l); });
  };
  // The key is passed by reference, so the handler can change it for the view that sent it.
  ImgView->OnKeyDown = [this](int& key, g32::TShiftState s) { Guard([&] { ImgViewKeyDown(key, s); }); };
  ImgView->OnContextPopup = [this](g32::TPoint p, bool& handled) { Guard([&] { ImgViewContextPopup(p, handled); }); };
  ImgView->OnMouseWheelUp = [this](g32::TShiftState, g32::TPoint, bool& handled) {
    // Set before the handler runs, so the wheel turn counts as handled even if zooming fails.
    handled = true;
    Guard([this] { ImgViewMouseWheelUp(); });
  };
  ImgView->OnMouseWheelDown = [this](g32::TShiftState, g32::TPoint, bool& handled) {
    handled = true;
    Guard([this] { ImgViewMouseWheelDown(); });
  };
  ImgView->OnPaintStage = [this](g32::TImgView32* v, g32::TBitmap32& buffer, unsigned stage) {
    Guard([&] { ImgViewPaintStage(v, buffer, stage); });
  };

  // The side panel and its sections.
  SidePanel = new QWidget(body);
  SidePanel->setObjectName("SidePanel");
  SidePanel->setFixedWidth(201);
  auto* side = new QVBoxLayout(SidePanel);
  side->setContentsMargins(0, 0, 0, 0);
  side->setSpacing(2);
  // Reused for all three sections: each SectionHeader call overwrites both pointers, so the
  // buttons have to be connected before the next header is made.
  QToolButton *collapse, *expand;

  pnlImage = new QWidget(SidePanel);
  pnlImage->setObjectName("pnlImage");
  auto* imgLay = new QVBoxLayout(pnlImage);
  imgLay->setContentsMargins(0, 0, 0, 0);
  imgLay->addWidget(SectionHeader(pnlImage, "Panel2", "Obrázek", &collapse, "SpeedButton3", &expand, "SpeedButton4"));
  connect(collapse, &QToolButton::clicked, this, [this] { Guard([this] { SpeedButton3Click(); }); });
  connect(expand, &QToolButton::clicked, this, [this] { Guard([this] { SpeedButton4Click(); }); });
  auto* button5 = new QPushButton("Добавить фотографию", pnlImage);
  button5->setObjectName("Button5");
  connect(button5, &QPushButton::clicked, this, [this] { Guard([this] { Button5Click(); }); });
  imgLay->addWidget(button5);
  imgLay->addStretch();
  // The expanded height. SpeedButton4Click restores the same 104, so the two numbers have to
  // change together.
  pnlImage->setFixedHeight(104);
  pnlImage->hide();
  side->addWidget(pnlImage);

  Panel1 = new QWidget(SidePanel);
  Panel1->setObjectName("Panel1");
  auto* p1Lay = new QVBoxLayout(Panel1);
  p1Lay->setContentsMargins(0, 0, 0, 0);
  p1Lay->addWidget(
      SectionHeader(Panel1, "Panel6", "Настройки композиции", &collapse, "SpeedButton1", &expand, "SpeedButton2"));
  // For this section k collapses and ToRightClick expands.
  connect(collapse, &QToolButton::clicked, this, [this] { Guard([this] { k(); }); });
  connect(expand, &QToolButton::clicked, this, [this] { Guard([this] { ToRightClick(); }); });
  p1Lay->addStretch();
  GDE = new fills::TGradient(Panel1);
  GDE->setObjectName("GDE");
  GDE->setFixedSize(76, 84);
  // Hidden and left out of the panel's layout, so it takes no space in the section.
  GDE->hide();
  BuildUnderlayPanel();
  // The expanded height that ToRightClick sets again.
  Panel1->setFixedHeight(328);
  Panel1->hide();
  side->addWidget(Panel1);

  pnlBitmapLayer = new QWidget(SidePanel);
  pnlBitmapLayer->setObjectName("pnlBitmapLayer");
  auto* lLay = new QVBoxLayout(pnlBitmapLayer);
  lLay->setContentsMargins(0, 0, 0, 0);
  lLay->addWidget(
      SectionHeader(pnlBitmapLayer, "Panel3", "Настройки слоя", &collapse, "SpeedButton6", &expand, "SpeedButton5"));
  // The button numbers run the other way here: SpeedButton6 collapses and SpeedButton5 expands,
  // unlike in the two sections above.
  connect(collapse, &QToolButton::clicked, this, [this] { Guard([this] { SpeedButton6Click(); }); });
  connect(expand, &QToolButton::clicked, this, [this] { Guard([this] { SpeedButton5Click(); }); });
  lLay->addWidget(new QLabel("Уровень прозрачности", pnlBitmapLayer));
  LayerOpacity = new g32::TGaugeBar(pnlBitmapLayer);
  LayerOpacity->setObjectName("LayerOpacity");
  LayerOpacity->SetRange(0, 255);
  // Opaque is the start value. It is set before OnChange is assigned, so building the panel does
  // not run LayerOpacityChange.
  LayerOpacity->SetPosition(255);
  LayerOpacity->OnChange = [this] { Guard([this] { LayerOpacityChange(); }); };
  lLay->addWidget(LayerOpacity);
  LayerInterpolate = new QCheckBox("Интерполяция", pnlBitmapLayer);
  LayerInterpolate->setObjectName("LayerInterpolate");
  LayerInterpolate->setChecked(true);
  // Connected after setChecked, so the initial tick raises no click handler; Propos below follows
  // the same order.
  connect(LayerInterpolate, &QCheckBox::toggled, this, [this] { Guard([this] { LayerInterpolateClick(); }); });
  lLay->addWidget(LayerInterpolate);
  Cropped = new QCheckBox("Cropped", pnlBitmapLayer);
  Cropped->setObjectName("Cropped");
  Cropped->hide();
  connect(Cropped, &QCheckBox::toggled, this, [this] { Guard([this] { CroppedClick(); }); });
  Propos = new QCheckBox("Сохранять пропорции", pnlBitmapLayer);
  Propos->setObjectName("Propos");
  Propos->setChecked(true);
  // Both check boxes run CroppedClick, so that handler has to cope with a change of either one.
  connect(Propos, &QCheckBox::toggled, this, [this] { Guard([this] { CroppedClick(); }); });
  lLay->addWidget(Propos);
  auto* buttons = new QHBoxLayout();
  for (auto [name, caption] : {std::pair{"Button7", "Копировать"}, {"Button8", "Удалить"}, {"Button12", "Maska"},
                               {"Button14", "Свечение"}}) {
    auto* b = new QPushButton(caption, pnlBitmapLayer);
    b->setObjectName(name);
    buttons->addWidget(b);
  }
  // Finds a button by the object name given in the loop above. A name without a button gives null,
  // and connect then makes no connection, so the names have to match.
  auto layerButton = [this](const char* name, std::function<void()> f) {
    connect(pnlBitmapLayer->findChild<QPushButton*>(name), &QPushButton::clicked, this, [this, f] { Guard(f); });
  };
  // The same command as the menus' clone item, so button and menu cannot differ.
  layerButton("Button7", [this] { N88Click(); });
  layerButton("Button8", [this] { Button8Click(); });
  layerButton("Button12", [this] { Button12Click(); });
  lLay->addLayout(buttons);
  // The expanded height, restored by SpeedButton5Click.
  pnlBitmapLayer->setFixedHeight(132);
  pnlBitmapLayer->hide();
  side->addWidget(pnlBitmapLayer);
  connect(pnlBitmapLayer->findChild<QPushButton*>("Button14"), &QPushButton::clicked, this,
          [this] { Guard([this] { Button14Click(); }); });

  Start = new QFrame(SidePanel);
  Start->setObjectName("Start");
  Start->setAutoFillBackground(true);
  Start->setStyleSheet("#Start { background: white; }");
  auto* sLay = new QVBoxLayout(Start);
  sLay->setContentsMargins(8, 0, 8, 8);
  auto* startLabel = new QLabel("Начало работы", Start);
  startLabel->setObjectName("StartLabel");
  startLabel->setStyleSheet("background: #6d8fb8; color: white; font-weight: bold; padding: 3px;");
  sLay->addWidget(startLabel);
  // Adds a bold caption at the current end of the list, so each call has to stand just before the
  // links it heads.
  auto heading = [&](const QString& t) {
    auto* h = new QLabel(t, Start);
    h->setStyleSheet("font-weight: bold; margin-top: 10px;");
    sLay->addWidget(h);
  };
  heading("Создать коллаж");
  Label11 = MakeLink(Start, "Label11", "Nový projekt");
  // This link reaches the same command as the File menu's hidden mnFileNew item.
  OnClick(Label11, [this] { Guard([this] { mnFileNewClick(); }); });
  sLay->addWidget(Label11);
  heading("Открыть проект");
  Lab1 = MakeLink(Start, "Lab1", kEmptyLink);
  Lab2 = MakeLink(Start, "Lab2", kEmptyLink);
  Lab3 = MakeLink(Start, "Lab3", kEmptyLink);
  Lab4 = MakeLink(Start, "Lab4", kEmptyLink);
  for (QLabel* l : {Lab1, Lab2, Lab3, Lab4}) sLay->addWidget(l);
  OnClick(Lab1, [this] { Guard([this] { Lab1Click(); }); });
  OnClick(Lab2, [this] { Guard([this] { Lab2Click(); }); });
  OnClick(Lab3, [this] { Guard([this] { Lab3Click(); }); });
  OnClick(Lab4, [this] { Guard([this] { Lab4Click(); }); });
  Label9 = MakeLink(Start, "Label9", "Другой документ...");
  OnClick(Label9, [this] { Guard([this] { mnFileOpenClick(); }); });
  sLay->addWidget(Label9);
  auto* label4 = MakeLink(Start, "Label4", "Мастер открыток");
  label4->hide();
  auto* label13 = MakeLink(Start, "Label13", "Готовая открытка");
  label13->hide();
  sLay->addStretch();
  // The stretch lets the start page fill whatever height the sections above it leave free.
  side->addWidget(Start, 1);

  Crops = new QWidget(SidePanel);
  Crops->setObjectName("Crops");
  auto* cLay = new QVBoxLayout(Crops);
  cLay->setContentsMargins(0, 0, 0, 0);
  auto* cropHeader = new QLabel("Обрезка холста", Crops);
  cropHeader->setStyleSheet("background: #6d8fb8; color: white; font-weight: bold; padding: 3px;");
  cLay->addWidget(cropHeader);
  Crops->hide();
  side->addWidget(Crops);

  // The order of these calls sets the columns from left to right. The view alone has a stretch, so
  // it takes all the width gained when the window grows.
  row->addWidget(Panel10);
  row->addWidget(ImgView, 1);
  row->addWidget(SidePanel);
}

// Moves the side panel to the far left, before the tab panel, or back to the far right, and
// remembers the side.
void TMainForm::DockSidePanel(bool left) {
  sidePanelLeft_ = left;
  // The cast relies on BuildPanels having given the panel's parent a QHBoxLayout.
  auto* row = static_cast<QHBoxLayout*>(SidePanel->parentWidget()->layout());
  row->removeWidget(SidePanel);
  // Removing the panel first makes the index right: of three columns two remain, so count() is 2
  // and the panel goes to the end. Removing it from the layout does not hide it or change its
  // parent.
  row->insertWidget(left ? 0 : row->count(), SidePanel);
}

// Runs before the document view is created, so nothing here may call a handler that uses ImgView
// while the controls get their start values.
void TMainForm::BuildToolBar() {
  Panel9 = new QFrame(this);
  Panel9->setObjectName("Panel9");
  Panel9->setFixedHeight(89);
  auto* lay = new QHBoxLayout(Panel9);
  lay->setContentsMargins(4, 4, 4, 4);
  lay->setSpacing(2);
  auto* b1 = MakeLbButton(Panel9, "LbButton1", "Otevřít", "open");
  connect(b1, &QToolButton::clicked, this, [this] { Guard([this] { mnFileOpenClick(); }); });
  auto* b5 = MakeLbButton(Panel9, "LbButton5", "Obnovit", "revert");
  b5->setToolTip("Zrušit všechny efekty");
  connect(b5, &QToolButton::clicked, this, [this] { Guard([this] { LbButton5Click(); }); });
  auto* b6 = MakeLbButton(Panel9, "LbButton6", "Náhled", "preview");
  connect(b6, &QToolButton::clicked, this, [this] { Guard([this] { N34Click(); }); });
  auto* b7 = MakeLbButton(Panel9, "LbButton7", "Uložit", "save");
  // The Save button runs the "save as" command N3Click, not Save1Click.
  connect(b7, &QToolButton::clicked, this, [this] { Guard([this] { N3Click(); }); });
  auto* b8 = MakeLbButton(Panel9, "LbButton8", "Tisk", "print");
  connect(b8, &QToolButton::clicked, this, [this] { Guard([this] { N70Click(); }); });
  for (QToolButton* b : {b1, b5, b6, b7, b8}) lay->addWidget(b);
  lay->addSpacing(8);
  auto* zoom = new QVBoxLayout();
  auto* label1 = new QLabel("Měřítko", Panel9);
  label1->setObjectName("Label1");
  zoom->addWidget(label1);
  ScaleCombo = new QComboBox(Panel9);
  ScaleCombo->setObjectName("ScaleCombo");
  ScaleCombo->setEditable(true);
  // A scale typed by hand is used but not added to the list.
  ScaleCombo->setInsertPolicy(QComboBox::NoInsert);
  ScaleCombo->addItems({"25%", "50%", "75%", "100%", "200%", "300%", "400%", "800%", "1600%"});
  // Matches the nine entries above, so the list opens without a scroll bar.
  ScaleCombo->setMaxVisibleItems(9);
  ScaleCombo->setEditText("100%");
  ScaleCombo->setFixedWidth(80);
  // Connected after the start text is set, since ImgView does not exist yet. The signal comes with
  // every keystroke, so the handler also sees half-typed text: "150%" passes through "1" and "15".
  connect(ScaleCombo, &QComboBox::editTextChanged, this, [this] { Guard([this] { ScaleComboChange(); }); });
  // Undo, copy, cut, select all, Del... while the zoom box has the focus.
  vcl::PassShortCuts(ScaleCombo, AllItems);
  zoom->addWidget(ScaleCombo);
  ImageInterpolate = new QCheckBox("Vkládat", Panel9);
  ImageInterpolate->setObjectName("ImageInterpolate");
  ImageInterpolate->setChecked(true);
  // Connected after setChecked for the same reason as the zoom box.
  connect(ImageInterpolate, &QCheckBox::toggled, this, [this] { Guard([this] { ImageInterpolateClick(); }); });
  zoom->addWidget(ImageInterpolate);
  lay->addLayout(zoom);
  // Adds a small button to the bar at once, so the order of the calls is the order on screen.
  auto small = [&](const QString& name, const QString& hint, const QString& icon, std::function<void()> f) {
    auto* b = new QToolButton(Panel9);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setIcon(ToolIcon(icon));
    // The 40-pixel drawing is scaled down to 24 here.
    b->setIconSize(QSize(24, 24));
    b->setAutoRaise(true);
    connect(b, &QToolButton::clicked, this, [this, f] { Guard(f); });
    lay->addWidget(b);
  };
  small("SpeedButton10", "Aktuální velikost", "actual", [this] { N1002Click(); });
  small("SpeedButton11", "Přizpůsobit oknu", "fit", [this] { N35Click(); });
  lay->addSpacing(8);
  auto* b9 = MakeLbButton(Panel9, "LbButton9", "Stránka", "web");
  connect(b9, &QToolButton::clicked, this, [this] { Guard([this] { N28Click(); }); });
  lay->addWidget(b9);
  lay->addStretch();
}

void TMainForm::BuildStatusBar() {
  StatusPanel0 = new QLabel("Pro zvětšení obrázku použijte kolečko myši", this);
  StatusPanel0->setObjectName("StatusBar1Panel0");
  StatusPanel0->setFixedWidth(350);
  StatusPanel1 = new QLabel("Dvojklikem na náhled použijete efekt", this);
  StatusPanel1->setObjectName("StatusBar1Panel1");
  StatusPanel1->setMinimumWidth(200);
  statusBar()->setObjectName("StatusBar1");
  statusBar()->addWidget(StatusPanel0);
  // The stretch gives this panel all the width beyond the first panel's fixed 350.
  statusBar()->addWidget(StatusPanel1, 1);
  statusBar()->setSizeGripEnabled(true);
}

// Panel 0 is the left text; any other number means the right one.
void TMainForm::SetStatusText(int panel, const QString& text) {
  (panel == 0 ? StatusPanel0 : StatusPanel1)->setText(text);
}

// Uses the same mapping as SetStatusText, so a text is read back from where it was written.
QString TMainForm::StatusText(int panel) const { return (panel == 0 ? StatusPanel0 : StatusPanel1)->text(); }

// The start-up work is done at the first showing and not again when the window is hidden and shown
// later.
void TMainForm::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  if (shown_) return;
  // Set before the work starts, so a show event that arrives while FormShow is running does not
  // begin it a second time.
  shown_ = true;
  // Lay the window out first: the command-line open fits the picture to the
  // view's final size.
  LayOutNow();
  {
    // A command-line file that cannot be read is reported over the window.
    const vcl::TMessagesWhenShown whenShown(this);
    Guard([this] { FormShow(); });
  }
  // Read after FormShow, which may have opened the picture. A maximised window can still get its
  // final size in a later resize event, so a picture named on the command line is marked to be
  // fitted again.
  refitWhenMaximised_ = isMaximized() && !CommandLine.isEmpty() && !Background().Empty();
  commandLineScale_ = ImgView->Scale();
  // Centred on the screen at the size it has now.
  if (QScreen* s = screen(); s && !isMaximized()) {
    // The available area leaves out task bars, and frameGeometry includes the title bar, so the
    // whole frame is centred. A frame of 916 by 700 in an area of 1920 by 1040 goes to 502, 170
    // from that area's corner.
    const QRect avail = s->availableGeometry();
    QRect frame = frameGeometry();
    frame.moveCenter(avail.center());
    move(frame.topLeft());
  }
}

void TMainForm::LayOutNow() {
  // Works from the outside in: the window's layout sizes the central widget, whose layout sizes
  // the columns, and the nested ones follow. Qt would otherwise put this off to a later event, and
  // the view would still have its old size.
  if (layout()) layout()->activate();
  if (centralWidget() && centralWidget()->layout()) centralWidget()->layout()->activate();
  for (QLayout* l : centralWidget()->findChildren<QLayout*>()) l->activate();
}

void TMainForm::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  // The flag is false until the first showing is done, so resizes during construction do not reach
  // the refit.
  if (refitWhenMaximised_) Guard([this] { RefitCommandLinePicture(); });
}

void TMainForm::closeEvent(QCloseEvent* e) {
  // Starts as true, so the window closes unless FormCloseQuery clears it.
  bool canClose = true;
  Guard([&] { FormCloseQuery(canClose); });
  if (!canClose) {
    e->ignore();
    // A refused close leaves before FormClose, which therefore runs just for a close that goes
    // ahead.
    return;
  }
  Guard([this] { FormClose(); });
  e->accept();
}

// ---- Side panel sections: collapsed to their header or expanded ----------------------

void TMainForm::SpeedButton3Click() { pnlImage->setFixedHeight(21); }
// The same 104 as in BuildPanels.
void TMainForm::SpeedButton4Click() { pnlImage->setFixedHeight(104); }
// Collapses Panel1 to its 21-pixel header; the contents stay in place and are merely cut off.
void TMainForm::k() { Panel1->setFixedHeight(21); }
// The same 328 as in BuildPanels.
void TMainForm::ToRightClick() { Panel1->setFixedHeight(328); }
// Expands the layer section to the 132 that BuildPanels gave it.
void TMainForm::SpeedButton5Click() { pnlBitmapLayer->setFixedHeight(132); }
// Collapses the layer section to its header.
void TMainForm::SpeedButton6Click() { pnlBitmapLayer->setFixedHeight(21); }
