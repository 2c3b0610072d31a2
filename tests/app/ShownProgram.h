// The program on the screen: the main window shown and active, and modal
// windows opened for real (no modal hook), as a user opens them.
#pragma once

#include <functional>

#include <QDir>

#include "platform/imagepack/Codecs.h"
#include "platform/vcl/Forms.h"
#include "tests/common/RealWindows.h"
#include "tests/document/DocumentFixture.h"

namespace lvxtest {

class ShownProgram : public DocumentFixture {
 protected:
  void SetUp() override {
    DocumentFixture::SetUp();
    form->resize(1100, 800);
    form->show();
    QApplication::setActiveWindow(form);
    QApplication::processEvents();
  }
  void TearDown() override {
    form->hide();
    QApplication::setActiveWindow(nullptr);
    DocumentFixture::TearDown();
  }
  // A picture with one picture layer on it, selected.
  g32::TBitmapLayer* SelectedLayer() {
    SetBackground(Pattern(200, 150, 9));
    form->SetSelection(nullptr);
    form->Layers().Clear();
    form->RBLayer = nullptr;
    g32::TBitmapLayer* l = AddLayer(Pattern(120, 90, 5), g32::FloatRect(10, 12, 130, 102));
    form->SetSelection(l);
    return l;
  }
  // The masks folder with one mask: white left half, black right.
  static void WriteMaskA(TempProgramFolder& folder) {
    QDir().mkpath(folder.File("Masks"));
    imagepack::SavePng(folder.File("Masks/M01.png"), MakeBitmap32(8, 8, [](int x, int) {
                         return x < 4 ? g32::clWhite32 : g32::clBlack32;
                       }));
  }
  // Runs `open`, which opens a modal window; once it is shown and active,
  // `inside` runs with it (and closes it).
  static void OpenForReal(const std::function<void()>& open, const std::function<void(vcl::TForm&)>& inside) {
    const vcl::ModalHook hook = vcl::GetModalHook();
    vcl::SetModalHook(nullptr);
    WhenShown([] { return vcl::ActiveModalForm(); }, [&] {
      vcl::TForm& w = *vcl::ActiveModalForm();
      QApplication::setActiveWindow(&w);
      QApplication::processEvents();
      inside(w);
    });
    open();
    vcl::SetModalHook(hook);
  }
};

}  // namespace lvxtest
