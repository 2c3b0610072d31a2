// The main window's life cycle: create, show, activate, the start-up
// timer, closing and the settings files read at start and written at exit.
#include <QApplication>
#include <QComboBox>
#include <QTabWidget>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

#include "app/MainWindow.h"
#include "effects/Gallery.h"
#include "platform/imagepack/ThumbView.h"
#include "files/Settings.h"
#include "platform/rtl/Rtl.h"
#include "platform/vcl/Dialogs.h"

namespace {
QString SettingsPath(const char* name) { return rtl::ProgramFolder() + name; }

// A settings file that cannot be written is reported once per run.
void ReportSettingsFailure(bool& reported, const QStringList& files) {
  if (files.isEmpty() || reported) return;
  reported = true;
  vcl::ShowMessage("Nastavení programu se nepodařilo uložit (" + files.join(", ") +
                   "). Složka programu není zapisovatelná.");
}

QString FileNamePart(const QString& path) {
  // Windows and Linux separators alike.
  const int slash = std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
  return slash < 0 ? path : path.mid(slash + 1);
}

QStringList RecentCaptions(const TMainForm& f) {
  QStringList out;
  for (int i = 0; i < f.N14->Count(); ++i) out << f.N14->Items(i)->Caption();
  return out;
}
}  // namespace

void TMainForm::FormCreate() {
  // 1. The application title, used by the message boxes. (Not Qt's display
  // name: that would be added to every window's caption.)
  vcl::SetApplicationTitle("Lumivex");

  // 2. "View.lvw": the editor background. A missing or malformed file
  // keeps the form's values (grey, no checkerboard).
  bool chess = false;
  rtl::TColor color = BufColor.Color;
  if (settings::ReadViewFile(SettingsPath("View.lvw"), chess, color)) {
    if (chess) N103->SetChecked(true);
    else BufColor.Color = color;
  }

  // 3. "CForm.lvw": the window placement.
  WindowPlacementRecord rec;
  if (settings::ReadPlacementFile(SettingsPath("CForm.lvw"), rec)) {
    Placement = rec;
  } else {
    Placement = WindowPlacementRecord{};
  }
  PreviewPending = 0;
  if (Placement.WindowState == 0 && Placement.Width > 0 && Placement.Height > 0) {
    int w = Placement.Width, h = Placement.Height;
    // A size larger than the screen is clamped to it.
    if (QScreen* s = QGuiApplication::primaryScreen()) {
      const QRect avail = s->availableGeometry();
      w = std::min(w, avail.width());
      h = std::min(h, avail.height());
    }
    move(Placement.Left, Placement.Top);
    resize(std::max(w, 200), std::max(h, 150));
  }
  if (Placement.SidePanelSide == 1) DockSidePanel(true);

  // 4. The shared bitmaps and the history records.
  SavedAlpha = std::make_unique<g32::TBitmap32>();
  PreviewBackup = std::make_unique<g32::TBitmap32>();
  UndoRecord.Snapshot.Delete();
  UndoRecord.FrameSnapshot.Delete();
  UndoRecord.Kind = "none";
  RedoRecord.Snapshot.Delete();
  RedoRecord.FrameSnapshot.Delete();
  RedoRecord.Kind = "none";

  // 5. The view's first stage paints the editor background; the picture is
  // drawn with the filter that "Vkládat" shows.
  auto& stages = ImgView->PaintStages();
  if (!stages.empty() && stages[0].Stage == g32::PST_CLEAR_BACKGND) stages[0].Stage = g32::PST_CUSTOM;
  ImageInterpolateClick();

  // 6. The four extra recent-file items.
  for (auto* item : RecentExtraItems) delete item;
  RecentExtraItems.clear();
  for (int i = 0; i < 4; ++i) {
    auto* item = new vcl::TMenuItem(N14, "RecentItem" + QString::number(i + 1), QString());
    N14->Remove(item);  // added to the submenu only as far as the list goes
    item->OnClick = [this, item] { Guard([this, item] { RecentItemClick(item); }); };
    RecentExtraItems.push_back(item);
  }

  // 7. "Dirs.lst": the recent files.
  QStringList lines;
  if (!settings::ReadRecentFile(SettingsPath("Dirs.lst"), lines)) lines = QStringList{"Prázdné"};
  int n = 0;
  if (lines.front() != "Clear") {
    n = static_cast<int>(lines.size());
    for (int i = 1; i < n; ++i) N14->Add(RecentExtraItems[static_cast<size_t>(i - 1)]);
    for (int i = 0; i < n; ++i) N14->Items(i)->SetCaption(lines[i]);
  }

  // 8. The start page's recent links.
  QLabel* labs[] = {Lab1, Lab2, Lab3, Lab4};
  for (int i = 0; i < 4; ++i)
    if (n > i) labs[i]->setText(FileNamePart(N14->Items(i)->Caption()));
  if (lines.front() == "Clear") Lab1->setText(N15->Caption());

  // 10. The background choices enable their own controls; both gradient
  // lists start at their first entries.
  UpdateBackgroundControls();
  UpdateUnderlayControls();
  GradType->setCurrentIndex(0);
  PDGT->setCurrentIndex(0);
  // 11. The opened picture.
  OpenedImage = std::make_unique<g32::TBitmap32>();
}

void TMainForm::FormShow() {
  if (CommandLine.isEmpty()) return;
  // All arguments joined with single blanks name one file, opened as the
  // open command opens one.
  if (!OpenDialogFile(CommandLine.join(' '))) return;
  FitOpenedPicture();
  ModifiedFlag = CleanMark;
}

void TMainForm::RefitCommandLinePicture() {
  // Only while maximised and as the start left it: clean, at the zoom the
  // start gave it.
  if (!isMaximized() || ModifiedFlag != CleanMark || ImgView->Scale() != commandLineScale_) {
    refitWhenMaximised_ = false;
    return;
  }
  LayOutNow();
  // As the open does: at 100 %, then fitted when larger than the view.
  ImgView->SetScale(1.0f);
  FitOpenedPicture();
  ModifiedFlag = CleanMark;
  commandLineScale_ = ImgView->Scale();
}

void TMainForm::FormActivate() {
  // 1. The effects panel: first category, whole picture, gallery refilled.
  ResetEffectsPanel();
  // 2. The decoration tab goes back to its first mode and that mode's panel.
  FMode->setCurrentIndex(0);
  FModeChange();
  // 3. and 4. The panel of the decoration modes sizes itself; TIFF's LZW
  // coder is part of libtiff and always present.
}

void TMainForm::Timer1Timer() {
  Timer1->stop();
  timer1Done_ = true;
  if (!FLBD.SetDirectory(rtl::DataPath("\\Decor"))) return;
  // GIF's LZW coder is part of giflib and always present.
  // The composition gallery, its first layout selected; a missing folder
  // leaves it empty.
  if (!FillGallery(*CPVIS, FCT, rtl::DataPath("\\Captions"))) return;
  if (CPVIS->ImageCount() > 0) CPVIS->SetSelectedImage(0);
}

void TMainForm::N5Click() {
  if (!settings::WriteRecentFile(SettingsPath("Dirs.lst"), RecentCaptions(*this)))
    ReportSettingsFailure(settingsWriteReported_, {"Dirs.lst"});
  close();
}

void TMainForm::FormCloseQuery(bool& canClose) {
  if (Background().Empty()) {
    canClose = true;
    return;
  }
  canClose = QuerySaveChanges();
}

void TMainForm::FormClose() {
  QStringList failed;
  if (!settings::WriteRecentFile(SettingsPath("Dirs.lst"), RecentCaptions(*this))) failed << "Dirs.lst";
  if (!settings::WriteViewFile(SettingsPath("View.lvw"), N103->Checked(), BufColor.Color)) failed << "View.lvw";
  WindowPlacementRecord rec = Placement;
  rec.WindowState = isMinimized() ? 1 : (isMaximized() ? 2 : 0);
  const QRect g = (isMinimized() || isMaximized()) ? normalGeometry() : geometry();
  rec.Left = g.left();
  rec.Top = g.top();
  rec.Width = g.width();
  rec.Height = g.height();
  rec.SidePanelSide = SidePanelOnLeft() ? 1 : 2;
  if (!settings::WritePlacementFile(SettingsPath("CForm.lvw"), rec)) failed << "CForm.lvw";
  ReportSettingsFailure(settingsWriteReported_, failed);
  // The document is cleared.
  SetSelection(nullptr);
  RBLayer = nullptr;
  Layers().Clear();
  Background().Delete();
  if (OpenedImage) OpenedImage->Delete();
}

void TMainForm::FormDestroy() {
  SetSelection(nullptr);
  RBLayer = nullptr;
}
