/*
 * Builds the mask picker shared by the dialogs and looks after the chosen mask and the preview
 * backup. A dialog assigns the result of Build to its TControls base, calls TakeBackup when it
 * opens, LoadChosen when it applies a mask and RestoreAndDropBackup to go back. The backup is a
 * single bitmap on the main window, so two dialogs must not preview at the same time.
 */
#include "decor/windows/MaskWindowParts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/MainWindow.h"
#include "decor/Controls.h"
#include "effects/DataPicture.h"
#include "effects/windows/EffectWindowParts.h"
#include "effects/Gallery.h"

namespace maskdialog {

TControls Build(vcl::TForm& form, QBoxLayout* layout, vcl::TFileListBox& lister, std::function<void()> preview,
                std::function<void()> ok, std::function<void()> cancel) {
  TControls c;
  c.View = decor::AddBrowser(&form, layout, "View", 65, 260, 230);
  c.Obrat = new QCheckBox("Инвертировать маску", &form);
  c.Obrat->setObjectName("Obrat");
  layout->addWidget(c.Obrat);

  c.GroupBox1 = new QGroupBox("Parametry masky", &form);
  c.GroupBox1->setObjectName("GroupBox1");
  auto* g = new QHBoxLayout(c.GroupBox1);
  c.Edit1 = new QLineEdit(c.GroupBox1);
  c.Edit1->setObjectName("Edit1");
  c.Edit1->setReadOnly(true);
  g->addWidget(c.Edit1);
  c.Button4 = effectdialog::AddButton(c.GroupBox1, g, "Button4", "Desky");
  c.DirectoryEdit1 = new QLineEdit(c.GroupBox1);
  c.DirectoryEdit1->setObjectName("DirectoryEdit1");
  c.DirectoryEdit1->hide();
  layout->addWidget(c.GroupBox1);
  c.GroupBox1->hide();

  // The preview handler is copied because the double click below needs it again, while the other
  // two are moved. TakeButtons has to run before SetEscapeButton, which uses the Button2 it
  // stores.
  effectdialog::TakeButtons(c, effectdialog::AddButtons(form, layout, preview, std::move(cancel), "Prohlížení",
                                                        std::move(ok)));
  form.SetEscapeButton(c.Button2);
  c.View->OnDblClick = [preview] { GuardedCall(preview); };

  const QString folder = rtl::DataPath("/Masks");
  c.Edit1->setText(folder);
  FillGallery(*c.View, lister, folder);
  return c;
}

QString ChosenFile(const imagepack::TImageEnMView& view) {
  const int i = view.SelectedImage();
  // Gives an empty name both for no selection and for an index past the end: with 12 images only 0
  // to 11 name a file.
  return i >= 0 && i < view.ImageCount() ? view.ImageFileName(i) : QString();
}

bool LoadChosen(const imagepack::TImageEnMView& view, g32::TBitmap32& picture) {
  const QString file = ChosenFile(view);
  TDataPictures pictures;
  // The empty name is tested first, so Need is asked only for a real choice. The scope must
  // outlive the Assign below, which copies the picture it holds.
  if (file.isEmpty() || !pictures.Need(file)) return false;
  picture.Assign(*TDataPictures::Find(file));
  return true;
}

void TakeBackup() { MainForm->PreviewBackup->Assign(MainForm->TargetBitmap()); }

void RestoreAndDropBackup() {
  // The copy has to reach the target before it is emptied on the next line.
  effectdialog::RestorePreviewBackup();
  MainForm->PreviewBackup->Delete();
}

}  // namespace maskdialog
