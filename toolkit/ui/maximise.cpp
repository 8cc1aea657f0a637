/*
 * Maximises a window's MDI subwindow at once and again on later activations.
 */
#include "toolkit/ui/maximise.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVariant>

void 激活时最大化(QWidget* window) {
  auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
  if (!sub || !sub->mdiArea() || window->property("maximiseHooked").toBool()) return;
  window->setProperty("maximiseHooked", true);
  // The window as context ends the connection when the window is destroyed.
  QObject::connect(sub->mdiArea(), &QMdiArea::subWindowActivated, window, [sub](QMdiSubWindow* w) {
    if (w == sub && !sub->isMaximized()) sub->showMaximized();
  });
  sub->showMaximized();
}
