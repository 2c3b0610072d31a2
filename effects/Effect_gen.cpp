#include "effects/Effect_gen.h"

// The constructor leaves this pointer alone, so it starts null.
TEffect* Effect = nullptr;

TEffect::TEffect(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Effect");
  setWindowTitle("Резкость");
}
