// The step a reminder list runs each time it becomes the active window: when
// it is first shown, and again whenever its MDI area activates it after
// another window (a message box it raised does not count).
#pragma once

#include <functional>

class ChildWindow;

class 激活运行器 {
 public:
  // Call from the window's showEvent; `run` is queued once per activation,
  // after the event that caused it.
  void 已显示(ChildWindow* w, std::function<void()> run);

 private:
  void queue(ChildWindow* w);
  std::function<void()> run_;
  bool hooked_ = false, pending_ = false;
};
