// Qt's own windows speak Czech: the catalogue that the program loads at
// start is installed and reaches the file and colour dialogs and the
// standard buttons.
#include <gtest/gtest.h>

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

#include <functional>

#include "platform/vcl/Dialogs.h"

namespace {

QString LabelOf(QWidget& w, const char* name) {
  // Qt's dialogs name their widgets; a missing one reads as empty.
  if (auto* l = w.findChild<QLabel*>(name)) return l->text();
  return {};
}

}  // namespace

TEST(QtCzech, QtsOwnDialogsAndButtonsAreCzech) {
  ASSERT_TRUE(vcl::InstallQtTranslation());
  QFileDialog files(nullptr, "Uložit jako");
  files.setOption(QFileDialog::DontUseNativeDialog);
  files.setAcceptMode(QFileDialog::AcceptSave);
  QColorDialog colours;
  colours.setOption(QColorDialog::DontUseNativeDialog);
  QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save |
                           QDialogButtonBox::Open | QDialogButtonBox::Close);
  const auto button = [&](QDialogButtonBox::StandardButton b) { return buttons.button(b)->text(); };
  struct Case {
    const char* english;
    std::function<QString()> text;
    const char* czech;  // the catalogue's wording where the program's own buttons use it too
  };
  const Case cases[] = {
      {"Look in:", [&] { return files.labelText(QFileDialog::LookIn); }, "Hledat v:"},
      {"File &name:", [&] { return files.labelText(QFileDialog::FileName); }, nullptr},
      {"Files of type:", [&] { return files.labelText(QFileDialog::FileType); }, nullptr},
      {"&Save", [&] { return files.labelText(QFileDialog::Accept); }, nullptr},
      {"Cancel", [&] { return files.labelText(QFileDialog::Reject); }, "Zrušit"},
      {"Look in:", [&] { return LabelOf(files, "lookInLabel"); }, "Hledat v:"},
      {"Select Color", [&] { return colours.windowTitle(); }, nullptr},
      {"&Basic colors", [&] { return colours.findChildren<QLabel*>().value(0)->text(); }, nullptr},
      {"Cancel", [&] { return button(QDialogButtonBox::Cancel); }, "Zrušit"},
      {"Save", [&] { return button(QDialogButtonBox::Save); }, "Uložit"},
      {"Open", [&] { return button(QDialogButtonBox::Open); }, nullptr},
      {"Close", [&] { return button(QDialogButtonBox::Close); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.english);
    const QString text = c.text();
    EXPECT_FALSE(text.isEmpty());
    EXPECT_NE(text, c.english);
    if (c.czech) EXPECT_EQ(text, QString::fromUtf8(c.czech));
  }
}
