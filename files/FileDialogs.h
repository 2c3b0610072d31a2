// The main window's two picture dialogs (open and save as): the program's
// file dialog (vcl::ExecuteFileDialog) with the picture types and a preview
// pane, behind one function each that the tests answer through a hook
// instead of a user.
#pragma once

#include <functional>

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include "app/MainWindow.h"

class QWidget;

namespace files {

// Filters in the dialogs' own form: description, masks (";"-separated), ...
struct TFileType {
  QString Description;
  QString Masks;
};
const std::vector<TFileType>& OpenPictureTypes();
const std::vector<TFileType>& SavePictureTypes();
// The extension Save As appends for a save type index (1..5), with its dot.
QString SaveTypeExtension(int filterIndex);

// What the dialogs' preview pane shows of a picture file: the picture
// scaled into box (a JPEG decoded at the smallest scale that still fills
// it) and the picture's own size. Only the picture registry's files are
// read; throws EPictureError for any other or a broken one. Safe on any
// thread.
struct TPreviewPicture {
  QImage Image;
  QSize Size;
};
TPreviewPicture LoadPreviewPicture(const QString& path, const QSize& box);

// Shows the dialog. When the user confirms a non-empty name, the state gets
// it (as typed, made absolute) with the chosen type index and the call
// returns true; otherwise the state is left as it was. The save dialog asks
// nothing about an existing file: Save As asks about the name it writes.
bool ExecuteOpenPictureDialog(TFileDialogState& state, QWidget* parent);
bool ExecuteSavePictureDialog(TFileDialogState& state, QWidget* parent);

// When set, the dialog is not shown: the hook gets the state, may set its
// name and type index, and returns whether the user confirmed.
using TFileDialogHook = std::function<bool(TFileDialogState&)>;
void SetOpenDialogHook(TFileDialogHook hook);
void SetSaveDialogHook(TFileDialogHook hook);

}  // namespace files
