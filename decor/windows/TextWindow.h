// "Přidat text": a small rich-text editor whose text becomes the text layer
// (a picture layer tagged TextLayerTag). "Náhled" puts the layer into the
// document, "Použít" puts it there and flattens every layer into the
// picture, "Zrušit" takes a previewed layer out again. The dialog lives for
// the whole run, so everything typed and chosen stays for the next opening.
//
// The text is drawn in the editor's one font (Rtf's own font, not the
// formatting of single characters); each paragraph has its own alignment;
// TAB characters at the start of a line indent it by 10 pixels each.
#pragma once

#include <QStringList>

#include "app/MainWindow.h"
#include "platform/g32/ImgView.h"
#include "platform/g32/Text.h"
#include "platform/vcl/Forms.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;
class QTextEdit;
class QToolButton;

class TTexter : public vcl::TForm {
 public:
  explicit TTexter(QWidget* parent = nullptr);

  QTextEdit* Rtf = nullptr;        // the text, "Text" at first
  QComboBox* Fontos = nullptr;     // font names
  QComboBox* FoSize = nullptr;     // font size in points, editable, "30"
  QToolButton* BoldButton = nullptr;
  QToolButton* ItBut = nullptr;
  QToolButton* Under = nullptr;
  QToolButton* FoColo = nullptr;   // text colour, black
  QToolButton* BcColo = nullptr;   // background colour of the opaque text, white
  QToolButton *ToolButton12 = nullptr, *ToolButton13 = nullptr, *ToolButton14 = nullptr;  // left, centre, right
  QCheckBox* Alpha = nullptr;      // "Průhledné pozadí", checked
  QCheckBox* Peren = nullptr;      // "Přenos slova": word wrap while editing
  QSpinBox* TexOp = nullptr;       // "Neprůhlednost": opacity reduction 0..80 %
  QSpinBox* UpDown1 = nullptr;     // "Odrážka": margin 0..1000 for the top and bottom placements
  // The placement grid: rows top, middle, bottom; columns left, centre, right.
  QPushButton *TL = nullptr, *TM = nullptr, *TR = nullptr, *ML = nullptr, *MM = nullptr, *MR = nullptr,
              *BL = nullptr, *BM = nullptr, *RM = nullptr;
  QPushButton* LOBR = nullptr;     // the marker, over one grid button
  QPushButton* Button3 = nullptr;  // "Náhled"
  QPushButton* Button1 = nullptr;  // "Použít"
  QPushButton* Button2 = nullptr;  // "Zrušit"
  g32::TImage32* Image = nullptr;  // its bitmap is the working bitmap of RenderIt

  // Rtf's font (name, size, style) and colours: what is rendered.
  g32::TFont32 RtfFont() const { return rtfFont_; }
  g32::TColor32 RtfFontColor() const;
  g32::TColor32 RtfBackgroundColor() const;
  rtl::TColor FoColoColor() const { return foColor_; }
  rtl::TColor BcColoColor() const { return bcColor_; }
  void SetFoColoColor(rtl::TColor c);
  void SetBcColoColor(rtl::TColor c);
  // The font the working bitmap holds: the one the last rendering gave it.
  g32::TFont32 WorkFont;
  int AntiAliasLevel = 0;

  void FormActivate();
  // The tool bar into the editor: font name, size, text and background colour.
  void SetParams();
  // The editor's text into Image's bitmap: mode 555 is the mask (white text
  // on transparent black), any other mode the colours.
  void RenderIt(int mode);
  void Button3Click();
  void Button1Click();
  void Button2Click();
  void TLClick(QPushButton* sender);
  void BoldButtonClick();
  void ItButClick();
  void UnderClick();
  void ToolButton12Click();
  void ToolButton13Click();
  void ToolButton14Click();
  void PerenClick();
  void FontosChange();
  void FoSizeChange();

 private:
  // The editor's lines, and what the working bitmap needs for them in a
  // font: the line height, the widest line and the bitmap's size.
  QStringList EditorLines() const;
  struct TMeasure {
    int LineHeight = 0, Widest = 0;
    int64_t Width = 0, Height = 0;
  };
  static TMeasure Measure(const g32::TFont32& font, const QStringList& lines);
  // Whether the editor's text in the editor's font at this size stays
  // within the program's pixel limit.
  bool FitsPixelLimit(int size) const;
  void ApplyRtfFont();
  void ApplyRtfColors();
  void ToggleStyle(bool g32::TFont32::*style, QToolButton* button);
  // The paragraph at the caret (or the selection) takes the alignment; its button stays down.
  void AlignParagraph(Qt::Alignment a, QToolButton* button);
  void ChooseColor(QToolButton* button, rtl::TColor& colour);
  g32::TFont32 rtfFont_;
  rtl::TColor rtfFontColor_ = rtl::clBlack;
  rtl::TColor rtfBackColor_ = rtl::clWhite;
  rtl::TColor foColor_ = rtl::clBlack;
  rtl::TColor bcColor_ = rtl::clWhite;
  TColorDialogState colorPopup_;
};

extern TTexter* Texter;
