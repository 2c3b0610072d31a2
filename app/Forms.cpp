// The program body's window creation: the main window first, then every
// dialog in a fixed order; all live until exit.
#include "app/Forms.h"

#include <QDialog>
#include <QLayout>

#include "app/MainUnit.h"
#include "tools/NewImageUnit.h"
#include "tools/Gifus.h"
#include "tools/CompMode.h"
#include "decor/BorderUnit.h"
#include "decor/RaiseUnit.h"
#include "decor/TextUnit.h"
#include "effects/GamUnit.h"
#include "tools/Povorot.h"
#include "decor/BackLayer.h"
#include "effects/BridContr.h"
#include "tools/Im_rasm.h"
#include "tools/Holst_rasm.h"
#include "tools/FullPrev.h"
#include "effects/Effect_gen.h"
#include "effects/DeFocus.h"
#include "effects/SprayUnit.h"
#include "effects/PostUnit.h"
#include "effects/WaveUnit.h"
#include "effects/Fractal.h"
#include "tools/PrintG32.h"
#include "tools/About.h"
#include "decor/SimBordr.h"
#include "effects/Marbla.h"
#include "decor/SetaTrans.h"
#include "decor/Masked.h"
#include "tools/CropL.h"
#include "decor/Textures.h"
#include "tools/MGeom.h"
#include "decor/Fram.h"
#include "tools/PageStart.h"
#include "decor/ALBS.h"
#include "decor/OthBackg.h"
#include "effects/Brosa.h"
#include "decor/ButEf.h"
#include "app/GreetBD.h"
#include "decor/ALBS2.h"
#include "decor/LSA.h"
#include "decor/Svech.h"
#include "decor/NSH.h"
#include "decor/Lite.h"
#include "decor/Back.h"
#include "decor/Supa.h"
#include "decor/Shada.h"
#include "decor/ClasFrame.h"
#include "tools/CNR.h"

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

void DestroyApplicationForms() {
  delete MainForm;  // the dialogs are its children
}
