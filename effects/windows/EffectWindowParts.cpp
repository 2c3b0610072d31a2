/*
 * Builds the sliders and button rows of the parameter dialogs and wires their handlers through
 * GuardedCall. AddButtons makes its buttons with AddButton and binds OK and Cancel to the form,
 * while RestorePreviewBackup undoes a preview through the main window.
 */
#include "effects/windows/EffectWindowParts.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "app/MainWindow.h"

namespace effectdialog {

g32::TGaugeBar* AddGauge(QWidget* parent, QBoxLayout* layout, const QString& name, const QString& label, int min,
                         int max, int position, QLabel** labelOut) {
  auto* l = new QLabel(label, parent);
  layout->addWidget(l);
  auto* g = new g32::TGaugeBar(parent);
  g->setObjectName(name);
  g->SetRange(min, max);
  g->SetPosition(position);
  layout->addWidget(g);
  l->setBuddy(g);
  if (labelOut) *labelOut = l;
  return g;
}

QPushButton* AddButton(QWidget* parent, QBoxLayout* layout, const QString& name, const QString& caption,
                       std::function<void()> onClick) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  // In a Qt dialog an auto-default button can be pressed by Enter; turning this off keeps Enter
  // from starting a preview or a close by accident.
  b->setAutoDefault(false);
  // With parent as the context, the connection ends when parent is destroyed, so a handler that
  // refers to the dialog is not called after it.
  if (onClick) QObject::connect(b, &QPushButton::clicked, parent, [onClick] { GuardedCall(onClick); });
  layout->addWidget(b);
  return b;
}

TButtons AddButtons(vcl::TForm& form, QBoxLayout* layout, std::function<void()> preview, std::function<void()> cancel,
                    const QString& firstCaption, std::function<void()> ok) {
  auto* row = new QHBoxLayout();
  layout->addLayout(row);
  TButtons b;
  if (preview) b.Button3 = AddButton(&form, row, "Button3", firstCaption, std::move(preview));
  row->addStretch();
  b.Button1 = AddButton(&form, row, "Button1", "ANO", std::move(ok));
  form.BindModalResult(b.Button1, vcl::mrOk);
  b.Button2 = AddButton(&form, row, "Button2", "Zrušit", std::move(cancel));
  form.BindModalResult(b.Button2, vcl::mrCancel);
  return b;
}

void SetGuarded(std::function<void()>& handler, std::function<void()> f) {
  handler = [f = std::move(f)] { GuardedCall(f); };
}

// With no main window, no backup or an empty one, the target is left alone.
void RestorePreviewBackup() {
  TMainForm* f = MainForm;
  if (!f || !f->PreviewBackup || f->PreviewBackup->Empty()) return;
  f->TargetBitmap().CopyPixels(*f->PreviewBackup);
}

}  // namespace effectdialog
