// A command whose handler fails part-way: the event guard reports it in a
// "Lumivex" box with "ANO" and takes back the step the command recorded,
// so the document is as it was before the command; a step recorded by an
// earlier command stays.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "tests/document/DocumentFixture.h"

using namespace g32;
using lvxtest::SameBitmap;

namespace {

class FailedCommand : public lvxtest::DocumentFixture {};

TEST_F(FailedCommand, TheGuardReportsTheErrorAndPutsTheDocumentBack) {
  const struct {
    const char* name;
    bool recordsAStep;
    std::function<void(TMainForm&, TBitmapLayer&)> command;
    const char* reason;  // what the message says after its first line
  } cases[] = {
      {"a picture step, then the picture changes",
       true,
       [](TMainForm& f, TBitmapLayer&) {
         f.SetSelection(nullptr);
         f.SaveUndoEffect();
         Invert(f.Background());
         throw std::runtime_error("Soubor „x.png“ nelze otevřít.");
       },
       "Soubor „x.png“ nelze otevřít."},
      {"a layer step, then the layer grows",
       true,
       [](TMainForm& f, TBitmapLayer& l) {
         f.SaveUndoGeometry();
         l.Bitmap().SetSize(50, 50);
         l.SetLocation(FloatRect(0, 0, 50, 50));
         throw std::bad_alloc();
       },
       "Na tuto operaci není dost paměti."},
      {"no step of its own", false, [](TMainForm&, TBitmapLayer&) { throw 42; }, "Neznámá chyba."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetBackground(Pattern(30, 20, 1));
    form->SetSelection(nullptr);
    form->Layers().Clear();
    form->RBLayer = nullptr;
    TBitmapLayer* l = AddLayer(Pattern(8, 6, 2), FloatRect(2, 2, 10, 8));
    form->SetSelection(l);
    // The user's own earlier step, and a step to redo.
    form->SaveUndoEffect();
    Invert(l->Bitmap());
    form->N17Click();
    form->SaveUndoEffect();
    Invert(l->Bitmap());
    const TBitmap32 background = Copy(form->Background()), layer = Copy(l->Bitmap());
    const TFloatRect where = l->Location();

    lvxtest::MessageCatcher messages;
    GuardedCall([&] { c.command(*form, *l); });
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.shown[0].title, "Lumivex");
    EXPECT_EQ(messages.shown[0].buttons, (std::vector<QString>{"ANO"}));
    EXPECT_EQ(messages.LastText(), "Operaci nelze dokončit.\n\n" + QString(c.reason));
    EXPECT_TRUE(SameBitmap(form->Background(), background));
    EXPECT_TRUE(SameBitmap(l->Bitmap(), layer));
    EXPECT_EQ(l->Location(), where);
    if (c.recordsAStep) {
      EXPECT_EQ(form->UndoRecord.Kind, "none") << "nothing of the failed command is left to undo";
      EXPECT_FALSE(form->N18->Enabled()) << "nor to redo";
    } else {
      EXPECT_EQ(form->UndoRecord.Kind, "effect") << "the earlier step stays";
      form->N17Click();
      Invert(l->Bitmap());
      EXPECT_TRUE(SameBitmap(l->Bitmap(), layer)) << "and still undoes the earlier change";
    }
  }
}

}  // namespace
