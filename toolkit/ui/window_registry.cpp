#include "toolkit/ui/window_registry.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <algorithm>

#include "toolkit/ui/errors.h"
#include "toolkit/ui/tab_stops.h"

WindowRegistry& windowRegistry() {
  static WindowRegistry r;
  return r;
}

void WindowRegistry::add(const QString& name, Factory factory) { factories_.insert(name, std::move(factory)); }

ChildWindow* WindowRegistry::instance(const QString& name) const {
  auto it = open_.find(name);
  return it == open_.end() ? nullptr : it->data();
}

ChildWindow* WindowRegistry::get(const QString& name) {
  if (ChildWindow* w = instance(name)) return w;
  auto it = factories_.find(name);
  if (it == factories_.end()) return nullptr;
  ChildWindow* w = (*it)();
  if (!w) return nullptr;
  open_.insert(name, w);
  order_.append(w);
  return w;
}

bool WindowRegistry::load(ChildWindow* w) {
  if (w->isLoaded()) return true;
  w->markLoaded();
  const bool ok = runGuarded(w->Caption().isEmpty() ? w->windowName() : w->Caption(), [&] { w->Form_Load(); });
  if (!ok) {
    open_.remove(w->windowName());
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->deleteLater();
    else w->deleteLater();
  }
  return ok;
}

ChildWindow* WindowRegistry::show(ChildWindow* w, OpenHow how) {
  if (!w) return nullptr;
  if (how == OpenHow::Hourglass) QApplication::setOverrideCursor(Qt::WaitCursor);
  struct Restore {
    bool on;
    ~Restore() { if (on) QApplication::restoreOverrideCursor(); }
  } restore{how == OpenHow::Hourglass};

  if (how == OpenHow::Modal) {
    if (!load(w)) return nullptr;
    QPointer<ChildWindow> guard(w);
    if (restore.on) { QApplication::restoreOverrideCursor(); restore.on = false; }
    w->showModal();
    return nullptr;
  }
  QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
  // A window of fixed size (an editor, an export dialog) cannot be maximized:
  // it opens small in the middle of the area, also over a maximized window,
  // which stays maximized beneath it.
  const bool fixed = w->minimumSize() == w->maximumSize();
  bool placeFirst = false;
  if (host_ && !sub) {
    sub = host_->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose, true);
    sub->setWindowTitle(w->windowTitle());
    QObject::connect(w, &QWidget::windowTitleChanged, sub, &QWidget::setWindowTitle);
    if (fixed) {
      host_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
      sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
      w->centreInMainWindow();
    }
    placeFirst = true;
  }
  if (!load(w)) return nullptr;
  // The first geometry, once the window has loaded and knows its contents.
  if (placeFirst) w->placeInWorkArea();
  QWidget* frame = sub ? static_cast<QWidget*>(sub) : w;
  if (frame->isHidden()) frame->show();
  if (w->isHidden()) w->show();
  if (placeFirst) w->keepInWorkArea();
  if (how != OpenHow::Plain) {
    if (sub && host_) host_->setActiveSubWindow(sub);
    frame->raise();
    frame->activateWindow();
    // Opened on a box the user cannot write in: the first control that
    // takes input gets the focus (now, and once the activation has settled).
    focusFirstInput(w);
    QTimer::singleShot(0, w, [guard = QPointer<ChildWindow>(w)] {
      if (guard) focusFirstInput(guard);
    });
  }
  return w;
}

ChildWindow* WindowRegistry::open(const QString& name, OpenHow how) { return show(get(name), how); }

QList<ChildWindow*> WindowRegistry::openWindows() const {
  QList<ChildWindow*> out;
  for (const auto& p : order_)
    if (p && open_.value(p->windowName()) == p) out << p.data();
  return out;
}

bool WindowRegistry::closeAll() {
  // Close the active window first, as the old logout loop did, until none is left.
  for (int guard = 0; guard < 1000; ++guard) {
    QList<ChildWindow*> list = openWindows();
    if (list.isEmpty()) break;
    ChildWindow* w = list.last();
    if (host_ && host_->activeSubWindow()) {
      if (auto* active = qobject_cast<ChildWindow*>(host_->activeSubWindow()->widget())) w = active;
    }
    if (!w->closeWindow()) return false;
    open_.remove(w->windowName());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return true;
}
