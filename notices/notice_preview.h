// The preview page of the notice window (picPrint): the first page of what
// the renderer drew, under a magnifying-glass pointer; a click on it runs
// `onClick`.
#pragma once

#include <functional>

#include "toolkit/print/preview_page.h"

class 通知单预览页 : public 预览页 {
 public:
  explicit 通知单预览页(QWidget* parent = nullptr);
  std::function<void()> onClick;

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;
};
