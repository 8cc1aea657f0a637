// Window name → factory, filled by each folder's register_windows, and the
// one-instance-per-name rule of the menu: opening a name whose window is open
// activates that window instead of loading a second copy.
#pragma once

#include <QHash>
#include <QMdiArea>
#include <QPointer>
#include <QString>
#include <functional>

#include "toolkit/ui/child_window.h"

// The four ways a menu entry opens its window.
enum class OpenHow {
  Front,      // modeless, brought to the front
  Hourglass,  // as Front, with the wait cursor while the window loads
  Plain,      // modeless, not brought to the front
  Modal,      // modal: the caller waits until the window is closed
};

class WindowRegistry {
 public:
  using Factory = std::function<ChildWindow*()>;

  void add(const QString& name, Factory factory);
  bool has(const QString& name) const { return factories_.contains(name); }
  QStringList names() const { return factories_.keys(); }

  // The MDI area modeless windows open in; without one they open top-level.
  void setHost(QMdiArea* host) { host_ = host; }
  QMdiArea* host() const { return host_; }

  // The open instance of a window, or nullptr.
  ChildWindow* instance(const QString& name) const;

  // The open instance, or a new one that is created but not loaded or shown
  // (so a caller can set its tag or controls first). nullptr when the name is
  // not registered.
  ChildWindow* get(const QString& name);

  // Loads (first time) and shows a window in the given way. Returns the
  // window (nullptr after a modal window has closed, when the name is not
  // registered, or when its loading failed; the failure is shown in a box).
  ChildWindow* open(const QString& name, OpenHow how = OpenHow::Front);
  // The same for a window obtained with get().
  ChildWindow* show(ChildWindow* w, OpenHow how = OpenHow::Front);

  // Closes every open child window; false when one refused to close.
  bool closeAll();
  // The open windows in the order they were opened.
  QList<ChildWindow*> openWindows() const;

 private:
  bool load(ChildWindow* w);
  QHash<QString, Factory> factories_;
  QHash<QString, QPointer<ChildWindow>> open_;
  QList<QPointer<ChildWindow>> order_;
  QMdiArea* host_ = nullptr;
};

// The program's registry.
WindowRegistry& windowRegistry();
