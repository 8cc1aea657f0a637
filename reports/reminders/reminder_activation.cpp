#include "reports/reminders/reminder_activation.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include "toolkit/ui/child_window.h"

void 激活运行器::已显示(ChildWindow* w, std::function<void()> run) {
  // Only the first show counts by itself: a frame shown again (restored
  // beside a maximised window) is no activation.
  if (hooked_) return;
  hooked_ = true;
  run_ = std::move(run);
  if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()); sub && sub->mdiArea())
    QObject::connect(sub->mdiArea(), &QMdiArea::subWindowActivated, w, [this, w, sub](QMdiSubWindow* active) {
      if (active == sub) queue(w);
    });
  queue(w);
}

void 激活运行器::queue(ChildWindow* w) {
  // Showing a window and activating it come together: one run for both.
  if (pending_) return;
  pending_ = true;
  QTimer::singleShot(0, w, [this] {
    pending_ = false;
    if (run_) run_();
  });
}
