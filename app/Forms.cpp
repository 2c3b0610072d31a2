// The program body's window creation: the main window first, then every
// dialog in a fixed order; all live until exit.
#include "app/Forms.h"

#include <QDialog>
#include <QLayout>

#include "app/MainWindow.h"
#include "tools/windows/NewImageWindow.h"
#include "tools/windows/GifColoursWindow.h"
#include "tools/windows/JpegQualityWindow.h"
#include "decor/windows/LayerFrameWindow.h"
#include "decor/windows/ReliefOutlineWindow.h"
#include "decor/windows/TextWindow.h"
#include "effects/windows/ColourBalanceWindow.h"
#include "tools/windows/LayerRotationWindow.h"
#include "decor/windows/BackgroundLayerWindow.h"
#include "effects/windows/BrightnessContrastWindow.h"
#include "tools/windows/ResizeWindow.h"
#include "tools/windows/CanvasSizeWindow.h"
#include "tools/windows/FullScreenWindow.h"
#include "effects/windows/SharpenWindow.h"
#include "effects/windows/BlurWindow.h"
#include "effects/windows/SprayWindow.h"
#include "effects/windows/PosterizeWindow.h"
#include "effects/windows/WavesWindow.h"
#include "effects/windows/ComplexShapeWindow.h"
#include "tools/windows/PrintWindow.h"
#include "tools/windows/AboutWindow.h"
#include "decor/windows/OrnamentBorderWindow.h"
#include "effects/windows/RainDropsWindow.h"
#include "decor/windows/TransparentColourWindow.h"
#include "decor/windows/LayerMaskWindow.h"
#include "tools/windows/LayerCropWindow.h"
#include "decor/windows/TextureWindow.h"
#include "tools/windows/KeystoneWindow.h"
#include "decor/windows/TileFrameWindow.h"
#include "tools/windows/NewProjectWindow.h"
#include "decor/windows/CardPickerWindow.h"
#include "decor/windows/ColumnBackgroundWindow.h"
#include "effects/windows/CatalogueWindow.h"
#include "decor/windows/BevelWindow.h"
#include "app/EmptyWindow.h"
#include "decor/windows/AlbumWindow.h"
#include "decor/windows/GlowFillWindow.h"
#include "decor/windows/GlowWindow.h"
#include "decor/windows/DropShadowWindow.h"
#include "decor/windows/LightFrameWindow.h"
#include "decor/windows/BorderFillWindow.h"
#include "decor/windows/ArtisticFrameWindow.h"
#include "decor/windows/FrameShadowWindow.h"
#include "decor/windows/ChildrensFrameWindow.h"
#include "tools/windows/CanvasCropWindow.h"

namespace {

// A dialog window cannot be resized, as its dialog border gives: one sized
// by its layout takes the layout's size (and follows it when its contents
// change), one sized by hand keeps the size it was given.
void FixDialogSize(QDialog& d) {
  if (d.minimumSize() == d.maximumSize()) return;  // fixed by its own code
  QLayout* layout = d.layout();
  if (layout && !d.testAttribute(Qt::WA_Resized)) layout->setSizeConstraint(QLayout::SetFixedSize);
  else d.setFixedSize(d.size());
}

}  // namespace

void CreateApplicationForms() {
  new TMainForm();
  NewImageForm = new TNewImageForm(MainForm);
  GifType = new TGifType(MainForm);
  Compress = new TCompress(MainForm);
  Border = new TBorder(MainForm);
  Raiser = new TRaiser(MainForm);
  Texter = new TTexter(MainForm);
  Gamma = new TGamma(MainForm);
  Povor = new TPovor(MainForm);
  BackLa = new TBackLa(MainForm);
  Brid = new TBrid(MainForm);
  Rasm = new TRasm(MainForm);
  Holst = new THolst(MainForm);
  Full = new TFull(MainForm);
  Effect = new TEffect(MainForm);
  DeFoc = new TDeFoc(MainForm);
  SprayWin = new TSprayWin(MainForm);
  Posta = new TPosta(MainForm);
  Waves = new TWaves(MainForm);
  ComboLay = new TComboLay(MainForm);
  LVXPrint = new TLVXPrint(MainForm);
  AboutLVX = new TAboutLVX(MainForm);
  Sbor = new TSbor(MainForm);
  Marb = new TMarb(MainForm);
  STC = new TSTC(MainForm);
  Maski = new TMaski(MainForm);
  CropLa = new TCropLa(MainForm);
  Textur = new TTextur(MainForm);
  ProGeomo = new TProGeomo(MainForm);
  Frama = new TFrama(MainForm);
  Templates = new TTemplates(MainForm);
  Album = new TAlbum(MainForm);
  OtherBack = new TOtherBack(MainForm);
  Browser = new TBrowser(MainForm);
  EButos = new TEButos(MainForm);
  GText = new TGText(MainForm);
  Album2 = new TAlbum2(MainForm);
  LSHAD = new TLSHAD(MainForm);
  SVCH = new TSVCH(MainForm);
  NadSha = new TNadSha(MainForm);
  Lites = new TLites(MainForm);
  Backg = new TBackg(MainForm);
  Super = new TSuper(MainForm);
  Shadow = new TShadow(MainForm);
  Clasa = new TClasa(MainForm);
  CropCanvas = new TCropCanvas(MainForm);
  // The full-screen preview is the one window without a border: it fills
  // the screen.
  for (QObject* o : MainForm->children())
    if (auto* d = qobject_cast<QDialog*>(o); d && d != Full) FixDialogSize(*d);
}

// A second call does nothing, since the main window's destructor resets MainForm and deleting null
// has no effect. The dialog globals are not reset here, so they must not be used afterwards.
void DestroyApplicationForms() {
  // The main window's own destructor body runs before Qt deletes its children. FormDestroy can
  // therefore still reach the dialogs, whereas MainForm is already null when the dialogs'
  // destructors run.
  delete MainForm;  // the dialogs are its children
}
