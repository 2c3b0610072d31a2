// The editor for the benchmarks that drive its windows: every window made
// on the generated program folder (LVX_PROGRAM_FOLDER, build/bin) with a
// generated photo of w x h opened, made on first use and kept for the run.
#pragma once

#include <functional>
#include <memory>

#include "app/Forms.h"
#include "app/MainWindow.h"
#include "bench/PhotoScene.h"
#include "effects/Engine.h"
#include "platform/rtl/Rtl.h"

namespace lvxbench {

class TEditor {
 public:
  // prepare runs once the photo is opened and the window activated.
  TEditor(int w, int h, const std::function<void(TMainForm&)>& prepare = nullptr) {
    rtl::SetProgramFolder(LVX_PROGRAM_FOLDER);
    CreateApplicationForms();
    engine::CopyFrom24(MakePhoto(w, h), MainForm->Background());
    MainForm->FormActivate();
    if (prepare) prepare(*MainForm);
  }
  ~TEditor() { DestroyApplicationForms(); }
};

// The one editor of a benchmark program: made on the first call with the
// first call's arguments, kept until ForgetEditor (which the program's
// main runs when the benchmarks are done).
inline std::unique_ptr<TEditor>& EditorHolder() {
  static std::unique_ptr<TEditor> editor;
  return editor;
}
inline TMainForm& Editor(int w, int h, const std::function<void(TMainForm&)>& prepare = nullptr) {
  if (!EditorHolder()) EditorHolder() = std::make_unique<TEditor>(w, h, prepare);
  return *MainForm;
}
inline void ForgetEditor() { EditorHolder().reset(); }

}  // namespace lvxbench
