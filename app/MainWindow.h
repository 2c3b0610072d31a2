// TMainForm: the main window. It owns the document (the view with its
// bitmap and layers), the history records and the shared bitmaps; every
// dialog works on it through the global MainForm. Its members are defined
// in the .cpp of the folder that owns their behaviour.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QMainWindow>
#include <QString>

#include "document/History.h"
#include "effects/Engine.h"
#include "platform/g32/Bitmap32.h"
#include "platform/g32/GaugeBar.h"
#include "platform/g32/ImgView.h"
#include "platform/g32/Layers.h"
#include "platform/rtl/Rtl.h"
#include "platform/vcl/Bitmap24.h"
#include "platform/vcl/Files.h"
#include "platform/vcl/Menus.h"
#include "tools/Printers.h"

class QCheckBox;
class QColorDialog;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;
class QToolButton;
class QWidget;
namespace fills {
class TGradient;
}
class QScrollArea;
namespace imagepack {
class TImageEnMView;
}
namespace decor {
class TColorSwatch;
struct TChosenPictures;
}

namespace project {
struct ProjectLayerRecord;
}

// Values of ModifiedFlag.
constexpr int ModifiedMark = 777;
constexpr int CleanMark = 100;
// Layer tags.
constexpr int PlaceholderTag = 2;
constexpr int SelectionFrameTag = 3;
constexpr int CropFrameTag = 4;
constexpr int TextLayerTag = 159;
// The caption of a start-page link that has no recent file to open.
inline constexpr const char* kEmptyLink = "Пусто";

// A file dialog's remembered state: the name it holds and its type index.
struct TFileDialogState {
  QString FileName;
  int FilterIndex = 1;
  QString Filter;
  QString Title;
};

// The colour dialog `BufColor` / `AllColor`: its colour and a way to ask.
struct TColorDialogState {
  rtl::TColor Color = rtl::clGray;
  // Shows the dialog; true when the user confirms a colour.
  bool Execute(QWidget* parent);
  // When set, the dialog is not shown: the hook answers it (tests).
  static std::function<bool(TColorDialogState&)> Hook;
};

// The window placement record of "CForm.lvw".
struct WindowPlacementRecord {
  uint8_t WindowState = 0;   // 0 normal, 1 minimised, 2 maximised
  uint8_t Padding[3] = {0, 0, 0};
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  int32_t SidePanelSide = 2;  // 1 left, anything else right
};

class TMainForm : public QMainWindow {
 public:
  explicit TMainForm(QWidget* parent = nullptr);
  ~TMainForm() override;

  // ---- Life cycle --------------------------------------------------------
  void FormCreate();
  void FormShow();
  void FormActivate();
  void FormCloseQuery(bool& canClose);
  void FormClose();
  void FormDestroy();
  void Timer1Timer();
  void N5Click();  // "Konec"
  // The command-line open of the show handler.
  QStringList CommandLine;
  bool Timer1Done() const { return timer1Done_; }

  // ---- Document: view, layers, selection ----------------------------------
  g32::TImgView32* ImgView = nullptr;
  g32::TBitmap32& Background() { return ImgView->Bitmap(); }
  g32::TLayerCollection& Layers() { return ImgView->Layers(); }
  const g32::TLayerCollection& Layers() const { return ImgView->Layers(); }
  g32::TPositionedLayer* Selection = nullptr;
  g32::TRubberbandLayer* RBLayer = nullptr;
  std::unique_ptr<g32::TBitmap32> FlatImage;
  int SelectionOverlayAlpha = 255;

  void SetSelection(g32::TPositionedLayer* layer);
  // The selection as a picture layer, or null.
  g32::TBitmapLayer* SelectedBitmapLayer() const;
  void LayerMouseDown(g32::TCustomLayer* layer, g32::TMouseButton button, g32::TShiftState shift, int x, int y);
  void RBResizing(g32::TRubberbandLayer* sender, const g32::TFloatRect& oldLocation, g32::TFloatRect& newLocation,
                  g32::TDragState dragState, g32::TShiftState shift);
  // A frame's size as the status bar shows it: width "x" height in whole pixels.
  static QString FrameSizeText(const g32::TFloatRect& location);
  // The crop frame is selected and its rubber band is being dragged.
  bool CropFrameDragged() const;
  void CreateNewImage(int width, int height, g32::TColor32 color);
  g32::TPositionedLayer* CreatePositionedLayer();
  void RemoveTempLayers();
  // A new temporary frame with the given tag in place of any other, painted
  // by PaintSelectionFrame, at the centre of the view and selected.
  g32::TPositionedLayer* StartTempFrame(int tag);
  void RenderFlatImage();
  void mnFlattenClick();
  void N63Click();
  void EmptyLayerPaint(g32::TPositionedLayer* layer, g32::TBitmap32& buffer);
  void PaintSelectionFrame(g32::TPositionedLayer* layer, g32::TBitmap32& buffer);
  void ImgViewMouseDown(g32::TMouseButton button, g32::TShiftState shift, int x, int y, g32::TCustomLayer* layer);
  void ImgViewMouseMove(g32::TShiftState shift, int x, int y, g32::TCustomLayer* layer);
  void ImgViewKeyDown(int& key, g32::TShiftState shift);
  void ImgViewContextPopup(g32::TPoint pos, bool& handled);
  void LayerPopupPopup();
  void mnArrangeClick();
  void LayerOpacityChange();
  void LayerInterpolateClick();
  void CroppedClick();
  void LayerRescaleClick();
  void LayerResetScaleClick();
  // Gives a new layer the document's defaults (scaled, mouse events, the
  // selecting mouse handler).
  void AdoptLayer(g32::TPositionedLayer* layer);
  // The centre of the view's viewport on the picture.
  g32::TFloatPoint ViewCentreOnPicture() const;
  // Appends a picture layer with a copy of bitmap (draw mode blend), shown
  // width x height about the view's centre, with the document's defaults.
  g32::TBitmapLayer* AddPictureLayer(const g32::TBitmap32& bitmap, float width, float height);
  // The colour of the selected picture layer's pixel at a bitmap point:
  // inside the layer's rectangle the pixel under the point, outside it the
  // bitmap's outer colour; false when no picture layer is selected.
  bool PickSelectedLayerColor(const g32::TFloatPoint& p, g32::TColor32& out) const;

  // ---- Shared state -------------------------------------------------------
  int ModifiedFlag = 0;
  int PreviewPending = 0;
  Glop UndoRecord;
  Glop RedoRecord;
  std::unique_ptr<g32::TBitmap32> SavedAlpha;
  std::unique_ptr<g32::TBitmap32> PreviewBackup;
  std::unique_ptr<g32::TBitmap32> OpenedImage;
  TColorDialogState BufColor;  // editor background colour
  TColorDialogState AllColor;  // the colour dialog other windows use
  TFileDialogState OpenPictureDialog1;
  TFileDialogState SavePictureDialog1;
  TPrinterSetupDialog PrinterSetupDialog1;  // on the printer in use
  WindowPlacementRecord Placement;  // as read at start (its padding is written back)

  // ---- History and panel previews (document/History.h) --------------------
  void SaveUndoEffect();
  // An "effect" step of the bitmaps given (see TEffectScope); without a
  // selected picture layer it is SaveUndoEffect's step of the background.
  void SaveUndoEffectOf(TEffectScope scope);
  void SaveUndoSize();
  void SaveUndoCanvas();
  void SaveUndoCrop();
  void SaveUndoGeometry();
  // An "effect" step of the background image that keeps the layers too,
  // whatever is selected (the decoration tab's previews).
  void SaveUndoDecoration();
  // A layer made again from its copy, at the top of the collection.
  g32::TPositionedLayer* PutBackLayer(const TLayerCopy& copy);
  void N17Click();  // Undo
  void N18Click();  // Redo
  void RescaleLayersToSnapshot(THistorySide side);
  void ShiftLayersForCrop(THistorySide side);
  void RestoreLayerBitmap(const g32::TBitmap32& bitmap, int index, const g32::TFloatRect& location);
  void LbButton5Click();  // revert to the opened picture
  void N137Click();
  void Button6Click();  // "Použít" of the decoration and composition tabs
  void RunPanelPreview(const std::function<void()>& apply);
  void ConfirmPanelPreview();
  void CancelPanelPreview();
  // The size of the background image the next panel preview starts from
  // (that of the unconfirmed preview's step, which it takes back first).
  QSize PanelPreviewStartSize() const;
  // Empties both records (a new, opened or pasted picture).
  void ClearHistory();
  // A dialog closed by its title bar keeps its last preview; this records
  // the step its "ANO" would have recorded, so that Undo brings back what
  // the dialog kept when it opened. The recorder runs while the target (the
  // selected picture layer, else the background image) shows `before` (and
  // a layer `beforeLocation`); then the preview is put back. Nothing is
  // recorded when the target is as it was.
  void RecordKeptPreview(const g32::TBitmap32& before, const g32::TFloatRect& beforeLocation,
                         void (TMainForm::*recorder)());

  // ---- Effect engine (effects/Engine.cpp) -----------------------------------
  // The bitmap the effects change: the selected picture layer's, else the
  // background image.
  g32::TBitmap32& TargetBitmap();
  engine::TTargetKind TargetKind() const;
  // The effect parameters as the dialogs' controls hold them now.
  engine::TEffectSettings EffectSettings() const;
  engine::TEffectCopies EffectCopies();
  void SharpenBitmap(vcl::TBitmap& source, vcl::TBitmap& destination, float alpha);
  void SharpenTarget();
  void BlurRepeated(vcl::TBitmap& bitmap, int count);
  void BlurTarget();
  void BlurScaled(g32::TBitmap32& bitmap, int amount);
  void GrayscaleTarget();
  void ApplyEffect(const QString& key);
  void ApplyColorEffect(const QString& key);
  void ColorizeBitmap(vcl::TBitmap& bitmap, rtl::TColor colour);
  int ClampChannel(int value);
  void AdjustBrightness(g32::TBitmap32& bitmap, int amount);
  void AdjustContrast(g32::TBitmap32& bitmap, int amount);
  void BalanceColorsScaled(g32::TBitmap32& bitmap, int red, int green, int blue);
  void BalanceColorsAdditive(g32::TBitmap32& bitmap, int red, int green, int blue);
  // The hidden processing menu N40.
  void N74Click();   // quick sharpen
  void N75Click();   // quick blur
  void N78Click();   // sharpen (TEffect)
  void N76Click();   // blur (TDeFoc)
  void N50Click();   // spray (TSprayWin)
  void N51Click();   // posterize (TPosta)
  void N86Click();   // waves (TWaves)
  void N85Click();   // mosaic
  void N87Click();   // relief
  void N113Click();  // "Kapky deště" (TMarb)
  void N91Click();   // blinds: wide
  void N92Click();   // medium
  void N93Click();   // narrow
  void N81Click();   // colour noise
  void N82Click();   // black noise
  void N77Click();   // "Udělat monochronický"
  void N84Click();   // negative
  void N49Click();   // colorize
  void N111Click();  // sepia
  void N133Click();  // old photograph: sepia and vignette
  // The tone dialogs of "Obrázek".
  void N38Click();  // "Jas / kontrast"
  void N39Click();  // "Vyvážení barev"

  // ---- Effects panel "Efekty" (effects/EffectsPanel.cpp) --------------------
  QComboBox* EFBox = nullptr;   // "Název": the category
  QComboBox* Accent = nullptr;  // "Zdůraznit": the area the result stays in
  QCheckBox* AcCont = nullptr;  // "Okraj": outline of the rectangle areas
  g32::TGaugeBar* Thicka = nullptr;  // "Tloušťka": inset of the rectangle areas, % of the width
  imagepack::TImageEnMView* Prev = nullptr;  // the preset gallery
  QPushButton *PVIEW = nullptr, *APP = nullptr, *Button16 = nullptr, *Button15 = nullptr;
  QWidget* Colororing = nullptr;  // the manual tint (colour presets)
  QCheckBox* Precig = nullptr;    // "Použít ruční nastavení"
  decor::TColorSwatch* ColCol = nullptr;  // "Barva"
  QToolButton* CEB = nullptr;
  g32::TGaugeBar* BridBar = nullptr;  // "Jas" of the manual tint
  QWidget* Light = nullptr;           // the light presets' brightness
  g32::TGaugeBar* LBrid = nullptr;
  void BuildEffectsTab();
  // The activation's reset: the first category, the whole picture, the gallery refilled.
  void ResetEffectsPanel();
  void DAVISClick();  // change of category
  void PrevClick();   // "Náhled" and the double click
  void APPClick();    // a click on the gallery: nothing
  void Button15Click();  // "Použít"
  void Button16Click();  // "Zrušit"
  void PrecigClick();
  void AccentChange();
  void SpeedButton7Click();
  // The position of the gallery's selected thumbnail, -1 for none.
  int PresetIndex() const;
  void ApplyColorPreset(rtl::TColor colour, int brightness);
  void ApplyLightPreset(g32::TBitmap32& picture);
  void ApplyTraditionalPreset(int n);
  void ApplyDistortionPreset(int n);
  void ApplyArtisticPreset(int n);
  void OverlayPlasma(g32::TBitmap32& picture, int k);
  void ApplyOldPhoto();

  // ---- Decorations: fills, layer effects, text (decor/) ---------------------
  // The fills (decor/Fills.cpp).
  static void GradientDown(rtl::TColor c1, rtl::TColor c2, vcl::TBitmap& target);
  // The composition's styled gradient over the background image, from its
  // gradient list index and its two colours GC1 and GC2.
  void FillGradientBackground(int gradType, rtl::TColor gc1, rtl::TColor gc2);
  fills::TGradient* GDE = nullptr;  // hidden, only its pattern is used
  // The layer effects on the selected layer (decor/LayerEffects.cpp).
  void N23Click();  // "Průhledné barvy": the transparent-colour tool
  // Pick mode: on while the view shows the cross cursor instead of the default one.
  void SetPickMode(bool on);
  bool PickMode() const;
  void MakeColorTransparent(g32::TColor32 colour);
  void AddGlow(rtl::TColor colour);
  void AddDropShadow(rtl::TColor colour);  // the shadow is black whatever is passed
  void Button14Click();                      // the glow dialog, from the layer section
  // The drop shadow's size and blur, on the edge-mask panel of the decoration tab.
  g32::TGaugeBar* SDAL = nullptr;  // "Velikost stínu" 1..25, 8
  g32::TGaugeBar* RSM = nullptr;   // "Rozostření stínu" 0..100, 15
  // The fill settings dialog of the simple border (decor/windows/BorderFillWindow.cpp).
  void Button18Click();
  void Button17Click();
  // The decoration tab's panel and its simple-border page, and its preview;
  // the fill settings dialog rebuilds the border preview while they show.
  QWidget* FrameSet = nullptr;
  QWidget* PN2 = nullptr;
  void Button4Click();
  // Text layers (decor/TextLayer.cpp).
  void N33Click();  // "Přidat text"
  void RemoveTextLayer();
  void AddTextLayer();
  // What the text window found when it opened and what its previews
  // changed since, so that its "Zrušit" takes back exactly that.
  struct TTextOpening {
    uint64_t SelectedSerial = 0;  // the layer selected at the opening
    uint64_t PreviewSerial = 0;   // the text layer this opening's preview made
    // A text layer from before the opening, which a preview freed.
    bool Replaced = false;
    uint64_t ReplacedSerial = 0;
    int ReplacedIndex = 0;
    bool ReplacedSelected = false;
    TLayerCopy ReplacedLayer;
  };
  TTextOpening TextOpening;
  // "Zrušit" of the text window: the previewed text layer goes, the text
  // layer it replaced comes back where it was, and so does the selection.
  void TakeBackTextPreview();

  // ---- Files (opening, saving, recent list; files/) -------------------------
  // Opens a file by its extension (the command line, the recent list and the
  // open dialog end here). The file is read whole first; only then is the
  // document replaced. A file that cannot be read is reported and changes
  // nothing. Returns false when nothing was opened.
  bool OpenDialogFile(const QString& fileName);
  bool OpenWithDialog();
  // Reads a picture through the picture registry into the background image
  // (nothing when skip); throws imagepack::EPictureError, changing nothing.
  void OpenImage(const QString& fileName, bool skip);
  // Fits the view when the picture is larger than the window (after an open).
  void FitOpenedPicture();
  // Deselects and removes every layer, zoom 1:1.
  void ResetDocument();
  void RecentItemClick(vcl::TMenuItem* item);
  bool IsNewRecentFile(const QString& path) const;
  void AddToRecentList(const QString& path);
  void BindRecentItems();
  bool QuerySaveChanges();
  void mnFileOpenClick();
  void Save1Click();
  void N3Click();
  void BMP1Click(vcl::TMenuItem* sender);
  void N15Click();
  void N14Click();
  void Lab1Click();
  void Lab2Click();
  void Lab3Click();
  void Lab4Click();
  // The picture dialogs' preview test.
  static bool IsPreviewableFile(const QString& fileName);
  std::vector<vcl::TMenuItem*> RecentExtraItems;  // the four extra items of N14
  // The collage project file (files/Project.cpp). Both throw
  // imagepack::EPictureError; a project that cannot be read leaves the
  // document as it was.
  void SaveProject(const QString& fileName);
  void LoadProject(const QString& fileName);
  g32::TBitmapLayer* AddProjectLayer(g32::TBitmap32&& bitmap, const project::ProjectLayerRecord& record);
  // New project: the page-size dialog, then a blank white canvas.
  void mnFileNewClick();

  // ---- View -----------------------------------------------------------------
  void ImgViewChange();
  void ImgViewPaintStage(g32::TImgView32* sender, g32::TBitmap32& buffer, unsigned stage);
  void N35Click();    // fit to window
  void N1002Click();  // actual size
  void N34Click();    // full-screen preview
  void ScaleComboChange();
  void ImgViewMouseWheelUp();
  void ImgViewMouseWheelDown();
  void ImageInterpolateClick();
  void N102Click();
  void N103Click();
  int ModifiedSave = 0;
  // Clipboard and selection frames.
  void N21Click();  // copy
  void N20Click();  // cut
  void N47Click();  // paste
  void PasteAsImage();
  void N71Click();  // selection frame
  void N98Click();  // select all

  // ---- Picture tools (tools/PictureCommands.cpp) ----------------------------
  void N37Click();     // resize through TRasm
  void N114Click();    // start the canvas crop
  bool Button1Click();  // apply the canvas crop; false when nothing was cropped
  void MaskosClick();  // turn the picture 90 degrees clockwise
  void N903Click();    // 90 degrees counter-clockwise
  void N1801Click();   // half turn
  void N105Click();    // flip top to bottom
  void N106Click();    // mirror left to right
  // Every positioned layer but the rubber band: its location divided by
  // (rx, ry) and rounded half to even, or moved by (dx, dy); the rubber band
  // then frames its child again.
  void RescaleLayers(long double rx, long double ry);
  void ShiftLayers(int dx, int dy, bool clipToPicture);

  // ---- Layer commands (document/LayerCommands.cpp) ---------------------------
  void mnReorder(const vcl::TMenuItem* sender);  // by the item's Tag
  void mnDeleteClick();  // delete the selected layer
  void Button8Click();
  void N88Click();   // clone
  void N901Click();  // turn the layer 90 degrees clockwise
  void N902Click();  // counter-clockwise
  void N24Click();   // flip the layer top to bottom
  void N53Click();   // mirror the layer
  void N109Click();  // remove the layer's mask
  void mnNewBitmapLayerClick();
  void N96Click();
  void mnMagnifierClick();
  void N45Click();
  void mnSimpleDrawingClick();
  void mnScaledClick();
  void MagnChange();
  void N22Click();
  void N43Click();   // a picture as a layer cut out by a shape
  void N12Click();   // a picture as a turnable layer
  void N112Click();
  void N115Click();  // a texture tiled over the picture
  void N120Click();
  void N123Click();
  void N122Click();
  void Button2Click();
  void CropsPChange();
  void ToLeftClick();
  void BAVIImageSelect(int index);
  void Button12Click();
  TFileDialogState OpenLayer{
      QString(), 1,
      "Všechny podporované soubory|*.gif;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf;*.png|GIF obrázky (*.gif)|*.gif|"
      "JPEG obrazový soubor (*.jpg)|*.jpg;*.jpeg|Bitmaps (*.bmp)|*.bmp|Ikony (*.ico)|*.ico|"
      "Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf|PNG obrázky|*.png",
      QString()};

  // ---- Launchers (dialogs, printing, help, web pages) -----------------------
  void N11Click();
  void N61Click();
  void N107Click();
  void N7Click();
  void N13Click();
  void N69Click();
  void N135Click();
  void N54Click();
  void N124Click();
  void N72Click();
  void Button3Click();
  void N30Click();
  void N62Click();
  void N70Click();
  void N110Click();
  void N26Click();
  void N28Click();
  void N42Click();
  void N97Click();
  void online1Click();

  // ---- Menus ----------------------------------------------------------------
  void mnFileClick();
  void N16Click();
  void N8Click();
  void N40Click();
  // Items by name ("N35", "mnFileOpen"...), for the handlers and the tests.
  vcl::TMenuItem* Item(const QString& name) const;
  std::vector<vcl::TMenuItem*> AllItems;
  vcl::TMenuItem *mnFile = nullptr, *N16 = nullptr, *N8 = nullptr, *N31 = nullptr, *N40 = nullptr,
                 *mnArrange = nullptr, *Dbl1 = nullptr, *N25 = nullptr;
  std::unique_ptr<vcl::TMenuItem> LayerPopup;
  vcl::TMenuItem *N14 = nullptr, *N15 = nullptr, *N17 = nullptr, *N18 = nullptr, *N47 = nullptr,
                 *N103 = nullptr, *Save1 = nullptr, *N3 = nullptr, *N88 = nullptr, *N109 = nullptr,
                 *mnDelete = nullptr;

  // ---- Decoration tab "Dekorace" (decor/DecorationTab.cpp) ----------------
  // The tab frames the whole picture: the mode list FMode chooses the
  // decoration, the option panels PN1..PN5 hold its settings, "Náhled"
  // previews it through the panel preview protocol.
  // (FrameSet, the tab's content, and PN2 are declared with the fills below.)
  QComboBox* FMode = nullptr;
  QWidget* Base = nullptr;  // holds the option panels, one shown at a time
  QWidget *PN1 = nullptr, *PN3 = nullptr, *PN4 = nullptr, *PN5 = nullptr, *PN6 = nullptr;
  QWidget* Panel13 = nullptr;
  QPushButton *Button20 = nullptr, *Button22 = nullptr, *Button21 = nullptr;  // "Náhled", "Použít", "Zrušit"
  g32::TGaugeBar *PDM = nullptr, *Glub = nullptr;  // bevel width (% of the width) and depth
  QCheckBox* RCNT = nullptr;                       // inner counter-outline of the bevel
  g32::TGaugeBar *UpDown1 = nullptr, *UpDown4 = nullptr, *UpDown2 = nullptr;  // border sizes, outline width
  QPushButton* Button18 = nullptr;                 // "Nastavení pozadí"
  QCheckBox *CInner = nullptr, *COut = nullptr;
  decor::TColorSwatch* BrColor = nullptr;
  QToolButton* SpeedButton12 = nullptr;
  imagepack::TImageEnMView *OFrame = nullptr, *DAMAS = nullptr, *ARTOS = nullptr, *CHADO = nullptr;
  vcl::TFileListBox OFS, FLM, AFS, CFS;  // their hidden folder listers
  g32::TGaugeBar* Dal = nullptr;     // "Zmenšit": white margin of the picture frames
  QCheckBox* ShadOn = nullptr;       // "Stín" of the edge mask
  // (SDAL and RSM, the drop shadow's size and blur, are declared with the layer effects.)
  QPushButton* Button17 = nullptr;   // hidden
  g32::TGaugeBar* ArtDal = nullptr;  // artistic frame width in percent
  QCheckBox* SaveProp = nullptr;     // "Udržet poměr"
  g32::TGaugeBar* CHDal = nullptr;   // white margin of the children's frames
  void BuildDecorationTab();
  void FModeChange();
  void Button21Click();  // "Zrušit" of the decoration and composition tabs
  void SpeedButton12Click();
  void ShadOnClick();
  void N121Click();
  // Each decoration checks what it reads and makes first; the second form
  // builds it from what the check found.
  void BuildSimpleBorder();
  void BuildSimpleBorder(const decor::TChosenPictures& found);
  void AddOriginalFrame();
  void AddOriginalFrame(const decor::TChosenPictures& found);
  void ApplyFrameMask(g32::TBitmap32& frame, g32::TBitmap32& mask);
  void ApplyEdgeMask();
  void ApplyEdgeMask(const decor::TChosenPictures& found);
  void AddPatternBorder();
  // The file behind a gallery's selected thumbnail (the lister's folder and
  // item); empty when nothing is selected.
  QString GalleryFile(const imagepack::TImageEnMView& gallery, const vcl::TFileListBox& lister) const;

  // ---- Composition tab "Kompozice" (decor/CompositionTab.cpp) -------------
  // The picture bent into one of the eight layouts of the gallery CPVIS,
  // with glow or rounded corners and a shadow, on a colour, a styled
  // gradient or a ready-made card; previewed through the panel preview
  // protocol ("Náhled", "Použít", "Zrušit").
  imagepack::TImageEnMView* CPVIS = nullptr;  // the layouts (filled by Timer1Timer through FCT)
  QCheckBox *PRound = nullptr, *ShadP = nullptr, *SvechP = nullptr;  // "Kulaté rohy", "Stín", "Žhnoucí"
  QRadioButton *GCard = nullptr, *SK = nullptr, *GK = nullptr;       // "Připravený", "Pevná barva", "Sklon"
  QPushButton* Button10 = nullptr;                                   // "Vyberte připravené pozadí"
  decor::TColorSwatch *SColor = nullptr, *GC2 = nullptr, *GC1 = nullptr;
  QToolButton *Col = nullptr, *Col2 = nullptr, *Col1 = nullptr;
  QComboBox* GradType = nullptr;  // the 24 gradient styles
  QPushButton *Button19 = nullptr, *Button23 = nullptr, *Button24 = nullptr;  // "Náhled", "Použít", "Zrušit"
  void BuildCompositionTab();
  void Button13Click();  // the composition preview
  void PRoundClick();
  void ShadPClick();
  void SvechPClick();
  // Each background kind's controls enabled only while it is chosen (the
  // tab's and the old underlay panel's).
  void UpdateBackgroundControls();
  void ALBClick();
  void Button10Click();
  void SKClick();
  void GKClick();
  void ColClick();
  void Col1Click();
  void Col2Click();
  // The old composition panel Panel1 (hidden): its background page (TK,
  // OTH), its underlay page and its decoration page.
  QTabWidget* PageControl1 = nullptr;
  QRadioButton *TK = nullptr, *OTH = nullptr;
  QPushButton *Button3 = nullptr, *Button6 = nullptr;
  QRadioButton *OCL = nullptr, *GCL = nullptr, *TXR = nullptr;  // "Monotónní", gradient, texture
  decor::TColorSwatch *Panel4 = nullptr, *Panel7 = nullptr, *Panel8 = nullptr;
  QToolButton *SpeedButton7 = nullptr, *SpeedButton8 = nullptr, *SpeedButton9 = nullptr;
  QComboBox* PDGT = nullptr;  // left to right, downwards
  QPushButton *Button4 = nullptr, *Button11 = nullptr;
  void BuildUnderlayPanel();
  void UpdateUnderlayControls();
  void OCLClick();
  void GCLClick();
  void TXRClick();
  void SpeedButton8Click();
  void SpeedButton9Click();
  void Button11Click();  // adds the underlay layer
  void TKClick();
  void OTHClick();
  void Button5Click();  // "add a photo" of the picture section

  // ---- Tool bar, panels, status bar ---------------------------------------
  QWidget* Panel9 = nullptr;   // tool bar
  QWidget* Panel10 = nullptr;  // left panel
  QTabWidget* PageControl2 = nullptr;
  QWidget *TabSheet7 = nullptr, *TabSheet8 = nullptr, *TabSheet9 = nullptr;
  QWidget* SidePanel = nullptr;
  QWidget *pnlImage = nullptr, *Panel1 = nullptr, *pnlBitmapLayer = nullptr, *Start = nullptr, *Crops = nullptr;
  g32::TGaugeBar* LayerOpacity = nullptr;
  QCheckBox *LayerInterpolate = nullptr, *Cropped = nullptr, *Propos = nullptr;
  QLabel *Lab1 = nullptr, *Lab2 = nullptr, *Lab3 = nullptr, *Lab4 = nullptr, *Label9 = nullptr, *Label11 = nullptr;
  QComboBox* ScaleCombo = nullptr;
  QCheckBox* ImageInterpolate = nullptr;
  QLabel* StatusPanel0 = nullptr;
  QLabel* StatusPanel1 = nullptr;
  void SetStatusText(int panel, const QString& text);
  QString StatusText(int panel) const;
  bool SidePanelOnLeft() const { return sidePanelLeft_; }
  void DockSidePanel(bool left);
  // The side panel's sections: collapse to the 21-pixel header or expand.
  void SpeedButton3Click();  // picture section, collapse
  void SpeedButton4Click();  // picture section, expand
  void k();                  // old composition panel, collapse
  void ToRightClick();       // old composition panel, expand
  void SpeedButton5Click();  // layer settings, expand
  void SpeedButton6Click();  // layer settings, collapse
  vcl::TFileListBox FLBD;  // hidden folder listers
  vcl::TFileListBox FCT;
  QTimer* Timer1 = nullptr;

  // Runs a handler as the window's event guard does (see GuardedCall).
  template <typename F>
  void Guard(F&& f) noexcept;
  // Steps recorded so far; the guard compares it before and after a handler.
  uint64_t HistorySteps() const { return historySteps_; }
  // A command that failed part-way takes back the step it recorded (the
  // document is as it was before it), and nothing is left to redo.
  void RollBackFailedCommand(uint64_t stepsBefore);

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void BuildMenus();
  void BuildLayerMenu(vcl::TMenuItem* menu, bool arrange);
  void BuildToolBar();
  void BuildPanels();
  void BuildStatusBar();
  void TurnSelectedLayer(bool clockwise);
  vcl::TMenuItem* AddItem(vcl::TMenuItem* parent, const QString& name, const QString& caption,
                          std::function<void()> onClick = nullptr, const QKeySequence& key = {},
                          bool visible = true);
  QWidget* central_ = nullptr;
  bool sidePanelLeft_ = false;
  bool shown_ = false;
  // Lays out the window's panels at once, so that the view has its size.
  void LayOutNow();
  // A window shown maximised gets its full size from the window manager
  // after it is shown: the command-line picture, fitted when shown, is
  // fitted again to the view the user gets, as long as it is untouched.
  void RefitCommandLinePicture();
  bool refitWhenMaximised_ = false;
  float commandLineScale_ = 0;
  bool timer1Done_ = false;
  bool closing_ = false;
  bool settingsWriteReported_ = false;
  void StepRecorded();
  uint64_t historySteps_ = 0;  // steps recorded so far (panel previews look at it)
};

extern TMainForm* MainForm;

// The guard around every event handler: an error that escapes the handler
// takes back the step the command recorded, so the document is as it was
// before it, and is reported in a message box that names it.
void GuardedCall(const std::function<void()>& f) noexcept;
// The text of that message for an error.
QString FailureMessage(const std::exception* e);

template <typename F>
void TMainForm::Guard(F&& f) noexcept {
  GuardedCall(std::function<void()>(std::forward<F>(f)));
}
