#include "decor/windows/OrnamentBorderWindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

#include "app/MainWindow.h"
#include "decor/DecorEngine.h"
#include "decor/Fills.h"
#include "effects/windows/EffectWindowParts.h"
#include "decor/Controls.h"
#include "platform/rtl/Progress.h"
#include "platform/vcl/Files.h"
#include "platform/vcl/Picture.h"

using namespace g32;

TSbor* Sbor = nullptr;

QString OrnamentFile(int n) { return rtl::DataPath("/Patterns/pat" + QString::number(n) + ".bmp"); }

namespace {
QToolButton* ColourButton(QWidget* parent, const QString& name) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText("…");
  return b;
}
}  // namespace

TSbor::TSbor(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Sbor");
  setWindowTitle("Добавить рамку");
  ColorDialog1 = new TColorDialogState();
  auto* lay = new QVBoxLayout(this);

  auto* border = new QGroupBox("Параметры рамки", this);
  auto* bg = new QGridLayout(border);
  bg->addWidget(new QLabel("Šířka", border), 0, 0);
  Wd = decor::NamedSpin(border, "Wd", 1, 1000, 20);
  bg->addWidget(Wd, 0, 1);
  Panel3 = new decor::TColorSwatch(border, "Panel3", 14898176);
  bg->addWidget(Panel3, 0, 2);
  SpeedButton1 = ColourButton(border, "SpeedButton1");
  bg->addWidget(SpeedButton1, 0, 3);
  CheckBox1 = decor::NamedCheck(border, "CheckBox1", "Использовать орнамент", false);
  bg->addWidget(CheckBox1, 1, 0, 1, 4);
  ListView1 = new QListWidget(border);
  ListView1->setObjectName("ListView1");
  ListView1->setViewMode(QListView::IconMode);
  ListView1->setIconSize(QSize(16, 16));
  ListView1->setResizeMode(QListView::Adjust);
  ListView1->setMovement(QListView::Static);
  bg->addWidget(ListView1, 2, 0, 1, 4);
  lay->addWidget(border, 1);

  auto* contour = new QGroupBox("Внутренний контур", this);
  auto* cg = new QHBoxLayout(contour);
  cg->addWidget(new QLabel("Šířka", contour));
  Cont = decor::NamedSpin(contour, "Cont", 0, 1000, 3);
  cg->addWidget(Cont);
  Panel1 = new decor::TColorSwatch(contour, "Panel1", rtl::clWhite);
  cg->addWidget(Panel1);
  SpeedButton2 = ColourButton(contour, "SpeedButton2");
  cg->addWidget(SpeedButton2);
  cg->addStretch();
  lay->addWidget(contour);

  effectdialog::TakeButtons(*this, effectdialog::AddButtons(*this, lay, [this] { Button3Click(); },
                                                            [this] { Button2Click(); }, "Náhled",
                                                            [this] { Button1Click(); }));
  connect(Wd, &QSpinBox::valueChanged, this, [this] { GuardedCall([this] { WdChange(); }); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { GuardedCall([this] { SpeedButton1Click(); }); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { GuardedCall([this] { SpeedButton2Click(); }); });
  SetEscapeButton(Button2);
  effectdialog::SetGuarded(OnActivate, [this] { FormActivate(); });
  effectdialog::SetGuarded(OnClose, [this] { FormClose(); });
  GuardedCall([this] { FormCreate(); });
}

TSbor::~TSbor() { delete ColorDialog1; }

void TSbor::FormCreate() {
  // One icon per ornament: the tile stretched onto twice its size from the
  // icon's corner, so the icon shows the tile's top-left part enlarged. The
  // icon bitmap is reused from one ornament to the next. A tile that cannot
  // be read ends the list there.
  ListView1->clear();
  TBitmap32 icon(16, 16);
  for (int n = 1; n <= kOrnamentCount; ++n) {
    TBitmap32 tile;
    try {
      vcl::LoadPictureFromFile(OrnamentFile(n), tile);
    } catch (const std::exception&) {
      break;  // a border drawn with this ornament reports the file
    }
    tile.DrawMode = TDrawMode::dmOpaque;
    icon.Draw(TRect{0, 0, 2 * tile.Width() - 1, 2 * tile.Height() - 1}, tile.BoundsRect(), tile);
    auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(icon.ToQImage())), QString::number(n));
    ListView1->addItem(item);
  }
}

// The contour's up-down follows the border width, but like an up-down it
// keeps the value it holds when its maximum drops below it: the width
// typed key by key passes through small values ("3" on the way to "30").
// AddPatternBorder keeps the drawn contour inside the border.
void TSbor::FollowBorderWidth() { Cont->setMaximum(std::max(Wd->value() - 1, Cont->value())); }

void TSbor::FormActivate() {
  FollowBorderWidth();
  if (ListView1->count() > 0) ListView1->setCurrentRow(0);
  if (!Reactivated()) backup_.Take(*MainForm);
}

void TSbor::FormClose() {
  // Closed by the title bar: the previewed border stays, and Undo takes it back.
  if (ClosingByCloseBox()) decor::RecordKeptPreview(*MainForm, backup_);
}

void TSbor::WdChange() { FollowBorderWidth(); }

void TSbor::SpeedButton1Click() { decor::ChooseColor(*ColorDialog1, *Panel3, this); }

void TSbor::SpeedButton2Click() { decor::ChooseColor(*ColorDialog1, *Panel1, this); }

int TSbor::ChosenOrnament() const {
  const int row = ListView1->currentRow();
  return row >= 0 ? row + 1 : 1;
}

void TSbor::Button3Click() {
  {
    const rtl::TProgressPart restore(0, 0.2);
    backup_.Restore(*MainForm);
  }
  const rtl::TProgressPart border(0.2, 1);
  MainForm->AddPatternBorder();
}

void TSbor::Button1Click() {
  TMainForm& m = *MainForm;
  {
    const rtl::TProgressPart restore(0, 0.3);
    backup_.Restore(m);
    if (m.SelectedBitmapLayer()) m.SaveUndoGeometry();
    else m.SaveUndoEffect();
  }
  const rtl::TProgressPart border(0.3, 1);
  m.AddPatternBorder();
}

void TSbor::Button2Click() { backup_.Restore(*MainForm); }

void TMainForm::AddPatternBorder() {
  TBitmapLayer* layer = SelectedBitmapLayer();
  TBitmap32& target = layer ? layer->Bitmap() : Background();
  const int w = target.Width(), h = target.Height();
  const int b = Sbor->Wd->value();
  // The contour stays inside the bordered bitmap whatever the up-down held.
  const int c = std::clamp(Sbor->Cont->value(), 0, std::max(b - 1, 0));
  // 1. The picture, and the bordered canvas with the picture's properties.
  std::optional<rtl::TProgressPart> step(std::in_place, 0.0, 0.2);
  TBitmap32 picture;
  picture.Assign(target);
  TBitmap32 canvas;
  canvas.Assign(target);
  canvas.SetSize(w + 2 * b, h + 2 * b);
  // 2. The margin: the ornament tiled from the corner, or one colour.
  step.emplace(0.2, 0.4);
  if (Sbor->CheckBox1->isChecked()) {
    fills::TilePatternFile(OrnamentFile(Sbor->ChosenOrnament()), canvas);
  } else {
    canvas.Clear(rtl::Color32(Sbor->Panel3->Color()));
  }
  // 3. The contour next to the picture; 4. the picture over it.
  step.emplace(0.4, 0.8);
  canvas.FillRectS(b - c, b - c, b + w + c, b + h + c, rtl::Color32(Sbor->Panel1->Color()));
  canvas.Draw(b, b, picture);
  // 5. The layer grows to the right and downwards by the border, in picture pixels.
  step.emplace(0.8, 1.0);
  target.CopyPixels(canvas);
  if (layer) {
    const TFloatRect loc = layer->Location();
    layer->SetLocation(TFloatRect{loc.Left, loc.Top, loc.Right + 2 * b, loc.Bottom + 2 * b});
    decor::ReselectLayerAt(*this, Layers().IndexOf(layer));
  }
}
