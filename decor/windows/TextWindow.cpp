/*
 * Turns the text typed in the editor into a bitmap and hands over to the main window to make a
 * layer of it. Tool bar choices are held first in the controls and in foColor_ and bcColor_;
 * SetParams carries them into the editor's font and colours, which RenderIt draws with. RenderIt
 * sizes the bitmap with WorkFont, the font left by the rendering before, and only then takes over
 * the editor's font. For this reason the preview and apply buttons render twice before they add
 * the layer.
 */
#include "decor/windows/TextWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>
#include <stdexcept>

#include "effects/windows/EffectWindowParts.h"
#include "platform/g32/Limits.h"
#include "platform/vcl/Dialogs.h"

TTexter* Texter = nullptr;

namespace {

// The text's first font. Where it is not installed, the font configuration
// draws it with its metric twin (Liberation Sans) or its own fallback.
const char* const kDefaultFont = "Arial";

// Every font family installed, each once (a family that several foundries
// provide is listed by its name alone), in name order, with the first font
// among them even when only its twin is installed.
QStringList InstalledFamilies() {
  QStringList out;
  for (QString f : QFontDatabase::families()) {
    // Private families are meant for the system's own use and are not offered.
    if (QFontDatabase::isPrivateFamily(f)) continue;
    // Cuts the foundry off, so "Courier [Adobe]" becomes "Courier". Requiring a position above 0
    // keeps a name from being cut down to nothing.
    if (const qsizetype foundry = f.indexOf(" ["); foundry > 0 && f.endsWith(']')) f.truncate(foundry);
    // Cutting off foundries can yield the same name several times, hence this test.
    if (!out.contains(f, Qt::CaseInsensitive)) out << f;
  }
  if (!out.contains(kDefaultFont, Qt::CaseInsensitive)) out << kDefaultFont;
  std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
  });
  return out;
}

// Draws the icon of a colour button: a filled, framed box for the background colour, or a letter
// above a coloured bar for the text colour.
QIcon Swatch(rtl::TColor c, bool background) {
  QPixmap pm(20, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  const rtl::TColor rgb = rtl::ColorToRGB(c);
  // A TColor keeps red in its lowest byte: 0x0000FF gives QColor(255, 0, 0).
  const QColor q(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
  if (background) {
    p.fillRect(0, 0, 20, 16, q);
    p.setPen(Qt::gray);
    // An outline drawn with a one pixel pen reaches one pixel beyond the given width and height,
    // so 19 by 15 covers the whole 20 by 16 icon.
    p.drawRect(0, 0, 19, 15);
  } else {
    p.setFont(QFont("DejaVu Sans", 9, QFont::Bold));
    p.setPen(Qt::black);
    p.drawText(QRect(0, 0, 20, 12), Qt::AlignCenter, "A");
    p.fillRect(1, 12, 18, 4, q);
  }
  return QIcon(pm);
}

QToolButton* ToolButton(QWidget* parent, const QString& name, const QString& text, int x, bool checkable,
                        int width = 24) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(text);
  b->setCheckable(checkable);
  b->setAutoRaise(true);
  b->setGeometry(x, 4, width, 24);
  return b;
}

// Only suggestions: FoSize is editable and takes other whole numbers, which SetParams checks.
const int kSizes[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                      23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 34, 36, 40, 42, 44, 46, 48, 50, 54, 58, 62, 66,
                      70, 74, 78, 85, 90, 95, 100, 120};

}  // namespace

TTexter::TTexter(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Texter");
  setWindowTitle("Přidat text");
  setFixedSize(694, 264);

  // The tool bar above the editor, clear of the placement grid at its
  // right: six plain buttons without a binding, then the font and its
  // style, colours and the paragraph alignment.
  int x = 4;
  for (const char* n : {"ToolButton3", "ToolButton4", "ToolButton6", "ToolButton7", "ToolButton8", "ToolButton9"}) {
    ToolButton(this, n, "·", x, false, 20);
    x += 20;
  }
  Fontos = new QComboBox(this);
  Fontos->setObjectName("Fontos");
  Fontos->addItems(InstalledFamilies());
  Fontos->setCurrentText(kDefaultFont);
  Fontos->setGeometry(x + 4, 4, 122, 24);
  x += 130;
  FoSize = new QComboBox(this);
  FoSize->setObjectName("FoSize");
  FoSize->setEditable(true);
  for (int s : kSizes) FoSize->addItem(QString::number(s));
  FoSize->setEditText("30");
  FoSize->setGeometry(x, 4, 52, 24);
  x += 56;
  BoldButton = ToolButton(this, "BoldButton", "B", x, true);
  ItBut = ToolButton(this, "ItBut", "I", x + 24, true);
  Under = ToolButton(this, "Under", "U", x + 48, true);
  x += 76;
  FoColo = ToolButton(this, "FoColo", "", x, false);
  BcColo = ToolButton(this, "BcColo", "", x + 24, false);
  x += 52;
  ToolButton12 = ToolButton(this, "ToolButton12", "≡←", x, true);
  ToolButton13 = ToolButton(this, "ToolButton13", "≡", x + 24, true);
  ToolButton14 = ToolButton(this, "ToolButton14", "→≡", x + 48, true);
  auto* align = new QButtonGroup(this);
  align->setExclusive(true);
  for (QToolButton* b : {ToolButton12, ToolButton13, ToolButton14}) align->addButton(b);
  SetFoColoColor(rtl::clBlack);
  SetBcColoColor(rtl::clWhite);

  Rtf = new QTextEdit(this);
  Rtf->setObjectName("Rtf");
  // Pasted text arrives without formatting, in keeping with the one font that RenderIt draws with.
  Rtf->setAcceptRichText(false);
  // The Tab key has to type a TAB into the text, because RenderIt counts leading TABs as
  // indentation; it must not move the focus on.
  Rtf->setTabChangesFocus(false);
  Rtf->setLineWrapMode(QTextEdit::NoWrap);
  Rtf->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Rtf->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Rtf->setPlainText("Text");
  Rtf->setGeometry(4, 34, 506, 150);

  Alpha = new QCheckBox("Průhledné pozadí", this);
  Alpha->setObjectName("Alpha");
  Alpha->setChecked(true);
  Alpha->setGeometry(8, 190, 150, 22);
  Peren = new QCheckBox("Přenos slova", this);
  Peren->setObjectName("Peren");
  Peren->setGeometry(160, 190, 120, 22);
  auto spin = [this](const QString& name, const QString& label, int max, int top) {
    (new QLabel(label, this))->setGeometry(520, top, 110, 20);
    auto* s = new QSpinBox(this);
    s->setObjectName(name);
    s->setRange(0, max);
    s->setValue(0);
    s->setGeometry(632, top, 56, 22);
    return s;
  };
  TexOp = spin("TexOp", "Neprůhlednost", 80, 104);
  UpDown1 = spin("UpDown1", "Odrážka", 1000, 132);

  // The placement grid and its marker.
  const int lefts[] = {520, 576, 632}, tops[] = {8, 40, 72};
  // Row by row, in the same order as names. The loop takes the column from i % 3 and the row from
  // i / 3, so i = 5 is MR at left 632, top 40.
  QPushButton** grid[] = {&TL, &TM, &TR, &ML, &MM, &MR, &BL, &BM, &RM};
  const char* names[] = {"TL", "TM", "TR", "ML", "MM", "MR", "BL", "BM", "RM"};
  for (int i = 0; i < 9; ++i) {
    auto* b = new QPushButton(this);
    b->setObjectName(names[i]);
    b->setFlat(true);
    b->setAutoDefault(false);
    b->setStyleSheet("border: 1px solid #9aa9bd; background: #eef2f7;");
    b->setGeometry(lefts[i % 3], tops[i / 3], 50, 26);
    connect(b, &QPushButton::clicked, this, [this, b] { GuardedCall([this, b] { TLClick(b); }); });
    *grid[i] = b;
  }
  LOBR = new QPushButton("Text", this);
  LOBR->setObjectName("LOBR");
  LOBR->setAutoDefault(false);
  LOBR->setStyleSheet("background: #2a5db0; color: white; font-weight: bold;");
  // The marker starts over the top middle button and has to be raised to cover it. A click on the
  // marker itself moves it to where it already is.
  LOBR->setGeometry(TM->geometry());
  LOBR->raise();
  connect(LOBR, &QPushButton::clicked, this, [this] { GuardedCall([this] { TLClick(LOBR); }); });

  auto button = [this](const QString& name, const QString& caption, int left, std::function<void()> f) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setGeometry(left, 228, 90, 28);
    connect(b, &QPushButton::clicked, this, [f] { GuardedCall(f); });
    return b;
  };
  Button3 = button("Button3", "Náhled", 410, [this] { Button3Click(); });
  Button1 = button("Button1", "Použít", 504, [this] { Button1Click(); });
  BindModalResult(Button1, vcl::mrOk);
  Button2 = button("Button2", "Zrušit", 598, [this] { Button2Click(); });
  BindModalResult(Button2, vcl::mrCancel);
  SetEscapeButton(Button2);
  auto* test = button("Button4", "TEST", 10, nullptr);
  test->hide();

  Image = new g32::TImage32(this);
  Image->setObjectName("Image");
  Image->setGeometry(8, 270, 145, 113);  // below the visible client area

  // The editor's own font: Arial 30, black on white.
  rtfFont_.Name = kDefaultFont;
  rtfFont_.Size = 30;
  ApplyRtfFont();
  ApplyRtfColors();

  // Connected only after the controls have their first values. FontosChange and FoSizeChange lead
  // to SetParams, which uses Rtf, and Rtf does not exist yet while the two boxes are being filled.
  auto guarded = [this](auto* sender, auto signal, void (TTexter::*handler)()) {
    connect(sender, signal, this, [this, handler] { GuardedCall([this, handler] { (this->*handler)(); }); });
  };
  guarded(BoldButton, &QToolButton::clicked, &TTexter::BoldButtonClick);
  guarded(ItBut, &QToolButton::clicked, &TTexter::ItButClick);
  guarded(Under, &QToolButton::clicked, &TTexter::UnderClick);
  guarded(ToolButton12, &QToolButton::clicked, &TTexter::ToolButton12Click);
  guarded(ToolButton13, &QToolButton::clicked, &TTexter::ToolButton13Click);
  guarded(ToolButton14, &QToolButton::clicked, &TTexter::ToolButton14Click);
  guarded(Peren, &QCheckBox::clicked, &TTexter::PerenClick);
  guarded(Fontos, &QComboBox::currentTextChanged, &TTexter::FontosChange);
  guarded(FoSize, &QComboBox::currentTextChanged, &TTexter::FoSizeChange);
  connect(FoColo, &QToolButton::clicked, this, [this] { GuardedCall([this] { ChooseColor(FoColo, foColor_); }); });
  connect(BcColo, &QToolButton::clicked, this, [this] { GuardedCall([this] { ChooseColor(BcColo, bcColor_); }); });
  effectdialog::SetGuarded(OnActivate, [this] { FormActivate(); });
}

// ---- The editor's font and colours -------------------------------------------------------

void TTexter::ApplyRtfFont() {
  // The editor shows the font as it will be drawn.
  QFont f = g32::ToQFont(rtfFont_);
  f.setItalic(rtfFont_.Italic);
  f.setHintingPreference(QFont::PreferDefaultHinting);
  Rtf->setFont(f);
}

// Text and Base are the palette roles of the letters and of the editor's background. They change
// the display only; the text itself carries no colour.
void TTexter::ApplyRtfColors() {
  QPalette pal = Rtf->palette();
  auto q = [](rtl::TColor c) {
    const rtl::TColor rgb = rtl::ColorToRGB(c);
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
  };
  pal.setColor(QPalette::Text, q(rtfFontColor_));
  pal.setColor(QPalette::Base, q(rtfBackColor_));
  Rtf->setPalette(pal);
}

g32::TColor32 TTexter::RtfFontColor() const { return rtl::Color32(rtfFontColor_); }
g32::TColor32 TTexter::RtfBackgroundColor() const { return rtl::Color32(rtfBackColor_); }

// Stores the choice and repaints the button, no more. The editor and the rendering use
// rtfFontColor_, which follows at the next complete SetParams; the background colour works the
// same way.
void TTexter::SetFoColoColor(rtl::TColor c) {
  foColor_ = c;
  FoColo->setIcon(Swatch(c, false));
}

void TTexter::SetBcColoColor(rtl::TColor c) {
  bcColor_ = c;
  BcColo->setIcon(Swatch(c, true));
}

void TTexter::ChooseColor(QToolButton* button, rtl::TColor& colour) {
  colorPopup_.Color = colour;
  // The setters write the new colour into the member as well as the icon, so a cancelled pop-up
  // leaves both as they were.
  if (colorPopup_.Execute(this)) {
    if (button == FoColo) SetFoColoColor(colorPopup_.Color);
    else SetBcColoColor(colorPopup_.Color);
  }
  // The pop-up gives the focus back to the dialog, which activates again.
  Activate();
}

// ---- Handlers ------------------------------------------------------------------------

void TTexter::FormActivate() {
  AntiAliasLevel = 0;
  // Comes before SetParams, so it draws with the font and colours last applied to the editor. A
  // colour just chosen shows in the bitmap only from the next rendering on.
  RenderIt(7);
  PerenClick();
  SetParams();
}

void TTexter::SetParams() {
  // Applied ahead of the size check, so a new font name takes effect even while the size field
  // holds an unfinished number.
  rtfFont_.Name = Fontos->currentText();
  ApplyRtfFont();
  int32_t size = 0;
  // A size still being typed (empty, or not a whole number yet) changes
  // nothing more.
  if (!rtl::TryStrToInt(FoSize->currentText().toStdString(), size)) return;
  // A size that is already in use is not tested again. SetParams runs at every activation, and a
  // text that has since grown past the limit would bring the message up each time. Sizes of 0 and
  // below are refused before FitsPixelLimit has to measure them.
  if (size != rtfFont_.Size && (size <= 0 || !FitsPixelLimit(size))) {
    // The field goes back first: the message's return activates the dialog,
    // which reads the field again.
    const int previous = rtfFont_.Size;
    // Changing the field fires FoSizeChange, so SetParams runs again inside this call. It finds
    // the size equal to the current one, passes the check and applies the colours too.
    FoSize->setEditText(QString::number(previous));
    const QString why = size <= 0 ? QString("Písmo velikosti %1 nelze použít, velikost musí být alespoň 1. ")
                                  : QString("Text písmem velikosti %1 by byl větší, než program dokáže zpracovat. ");
    vcl::ShowMessage((why + "Zůstává velikost %2.").arg(size).arg(previous));
    return;
  }
  rtfFont_.Size = size;
  ApplyRtfFont();
  rtfFontColor_ = foColor_;
  rtfBackColor_ = bcColor_;
  ApplyRtfColors();
}

// One entry for each paragraph, not for each wrapped row, so word wrap in the editor does not
// change what is drawn. An empty document still has one block; the test makes it give no lines at
// all instead of one empty line.
QStringList TTexter::EditorLines() const {
  QStringList lines;
  if (!Rtf->document()->isEmpty())
    for (QTextBlock b = Rtf->document()->begin(); b.isValid(); b = b.next()) lines << b.text();
  return lines;
}

// The first line sets the height for all lines. With a line height of 40, three lines, a widest
// line of 200 and two spaces of 16 pixels, the bitmap is 216 by 130. The 10 extra rows leave room
// for the 5 that RenderIt skips at the top. Width and Height are 64-bit, so a long text cannot
// overflow them.
TTexter::TMeasure TTexter::Measure(const g32::TFont32& font, const QStringList& lines) {
  TMeasure m;
  m.LineHeight = g32::TextHeight(font, lines.isEmpty() ? QString() : lines[0]);
  for (const QString& line : lines) m.Widest = std::max(m.Widest, g32::TextWidth(font, line));
  m.Width = static_cast<int64_t>(g32::TextWidth(font, "  ")) + m.Widest;
  m.Height = static_cast<int64_t>(m.LineHeight) * lines.size() + 10;
  return m;
}

bool TTexter::FitsPixelLimit(int size) const {
  // Beyond this many pixels a font's metrics are no longer reliable (they
  // overflow), and a single letter would pass the limit anyway.
  constexpr int64_t kLargestFontPixels = 16384;
  if (g32::PointsToPixels(size) > kLargestFontPixels) return false;
  // Works on a copy, so a refused size leaves the editor's font untouched.
  g32::TFont32 font = rtfFont_;
  font.Size = size;
  const TMeasure m = Measure(font, EditorLines());
  // Negative metrics are a sign of overflow in the font. Width and Height are held to INT32_MAX
  // before they are multiplied, which keeps the product within 64 bits.
  return m.LineHeight >= 0 && m.Widest >= 0 && m.Width <= INT32_MAX && m.Height <= INT32_MAX &&
         m.Width * m.Height <= g32::kMaxBitmapPixels;
}

// Draws the editor's text into Image's bitmap in numbered steps whose order matters: the size
// comes from the old WorkFont, the letters from the new one.
void TTexter::RenderIt(int mode) {
  g32::TBitmap32& work = Image->Bitmap();
  const QStringList lines = EditorLines();
  // 1. and 2. Measured with the font the working bitmap holds now.
  const TMeasure m = Measure(WorkFont, lines);
  const int w = m.Widest, h = m.LineHeight;
  try {
    // Clamped rather than simply cast: a width of 2^32 + 100 would shrink to 100 in an int and
    // pass as a small bitmap, while the clamped value is still far too large.
    const int width = static_cast<int>(std::min<int64_t>(m.Width, INT32_MAX));
    const int height = static_cast<int>(std::min<int64_t>(m.Height, INT32_MAX));
    g32::CheckBitmapSize(width, height);
    work.SetSize(width, height);
  } catch (...) {
    // Too large for this font: the next rendering measures with the
    // editor's font, so a smaller size brings the dialog back.
    WorkFont = rtfFont_;
    // Passed on so that the callers stop as well: Button3Click and Button1Click then add no layer
    // from a bitmap that was not drawn.
    throw;
  }
  // 3. Only now the editor's font.
  WorkFont = rtfFont_;
  // 4.
  g32::TColor32 ink;
  if (mode == 555) {
    work.Clear(0);
    ink = g32::clWhite32;
  } else {
    ink = g32::SetAlpha(RtfFontColor(), 255);
    if (Alpha->isChecked()) {
      // With a transparent background the bitmap is one solid area of the text colour and no
      // letters are drawn here; their shapes are found in the mode 555 rendering.
      work.Clear(ink);
      return;
    }
    work.Clear(g32::SetAlpha(RtfBackgroundColor(), 255));
  }
  // 5. Each line by its own paragraph's alignment; TABs at the start of a
  // line indent it by 10 pixels each and are not drawn.
  int y = 5;
  // Walks in step with lines, which holds one entry for each block from the first. For an empty
  // document the loop does not run.
  QTextBlock block = Rtf->document()->begin();
  for (const QString& line : lines) {
    const Qt::Alignment a = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    block = block.next();
    int n = 0;
    while (n < line.size() && line[n] == '\t') ++n;
    const QString s = line.mid(n);
    // Measured without the leading TABs and with the new font, while w was measured with the font
    // before it. The two fit together only when both fonts are the same.
    const int sw = g32::TextWidth(WorkFont, s);
    int x;
    // With w = 200, sw = 50 and one leading TAB, x is 160 for right, 75 + 10 = 85 for centred and
    // 11 for left. The indent shifts the line to the right in all three cases.
    if (a & Qt::AlignRight)
      x = w + 10 * n - sw;
    else if (a & Qt::AlignHCenter)
      x = rtl::Round(static_cast<long double>(w - sw) / 2) + 10 * n;
    else
      x = 10 * n + 1;
    // The space put in front keeps the letters off the left edge; the two spaces that Measure adds
    // to the width make room for it.
    g32::RenderText(work, x, y, " " + s, AntiAliasLevel, ink, WorkFont);
    y += h;
  }
}

// The first rendering may still be sized for the previous font, but leaves the editor's font in
// WorkFont; the second then measures with the font it draws. After a change from 30 to 60 points,
// the first pass draws 60 point letters into a bitmap measured for 30.
void TTexter::Button3Click() {
  RenderIt(7);
  RenderIt(7);
  MainForm->AddTextLayer();
}

void TTexter::Button1Click() {
  RenderIt(7);
  RenderIt(7);
  MainForm->AddTextLayer();
  // Has to follow AddTextLayer, because flattening merges only the layers that are already there.
  MainForm->mnFlattenClick();
  // The text is now part of the picture: there is nothing to undo.
  MainForm->UndoRecord.Kind = "none";
  MainForm->UndoRecord.PanelPreview = false;
  MainForm->N17->SetEnabled(false);
}

void TTexter::Button2Click() { MainForm->TakeBackTextPreview(); }

// Moving is enough, since the marker and all nine grid buttons have the same size.
void TTexter::TLClick(QPushButton* sender) { LOBR->move(sender->pos()); }

// Flips one style flag of the editor's font, picked by the member pointer. The button is then set
// from the flag, so the two agree even when the handler is called without a click.
void TTexter::ToggleStyle(bool g32::TFont32::*style, QToolButton* button) {
  rtfFont_.*style = !(rtfFont_.*style);
  button->setChecked(rtfFont_.*style);
  ApplyRtfFont();
}

void TTexter::BoldButtonClick() { ToggleStyle(&g32::TFont32::Bold, BoldButton); }
void TTexter::ItButClick() { ToggleStyle(&g32::TFont32::Italic, ItBut); }
void TTexter::UnderClick() { ToggleStyle(&g32::TFont32::Underline, Under); }

void TTexter::AlignParagraph(Qt::Alignment a, QToolButton* button) {
  // Kept in the paragraph's own format, from which RenderIt reads it line by line.
  Rtf->setAlignment(a);
  button->setChecked(true);
}

void TTexter::ToolButton12Click() { AlignParagraph(Qt::AlignLeft, ToolButton12); }
void TTexter::ToolButton13Click() { AlignParagraph(Qt::AlignHCenter, ToolButton13); }
void TTexter::ToolButton14Click() { AlignParagraph(Qt::AlignRight, ToolButton14); }

void TTexter::PerenClick() { Rtf->setLineWrapMode(Peren->isChecked() ? QTextEdit::WidgetWidth : QTextEdit::NoWrap); }
void TTexter::FontosChange() { SetParams(); }
// Fires at each keystroke, not just when the entry is complete: typing 120 into an empty field
// applies 1, then 12, then 120.
void TTexter::FoSizeChange() { SetParams(); }
