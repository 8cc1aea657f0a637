// A list box's click as the classic list has it: the handler runs whenever
// the current entry changes, from code, from the keys or from a click on
// another entry, and also when the user clicks the entry that is already
// current (which changes nothing, so Qt's currentRowChanged does not fire
// then). One click never runs it twice.
#pragma once

#include <QEvent>
#include <QListWidget>
#include <QObject>
#include <memory>
#include <utility>

#include "toolkit/ui/connect.h"

namespace list_click_detail {

// Clears the list's "changed since the press" mark at each press on its
// viewport, before the list handles the press (which may change the entry).
class PressWatch : public QObject {
 public:
  PressWatch(QObject* parent, std::shared_ptr<bool> changed) : QObject(parent), changed_(std::move(changed)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonPress) *changed_ = false;
    return QObject::eventFilter(watched, e);
  }

 private:
  std::shared_ptr<bool> changed_;
};

}  // namespace list_click_detail

template <class F>
void onListClick(QListWidget* list, QObject* context, F handler) {
  auto changed = std::make_shared<bool>(false);
  list->viewport()->installEventFilter(new list_click_detail::PressWatch(list, changed));
  on(list, &QListWidget::currentRowChanged, context, [changed, handler](int) {
    *changed = true;
    handler();
  });
  // Sent on the release over the entry pressed: when the press changed the
  // entry, the click has been handled already.
  on(list, &QListWidget::itemClicked, context, [list, changed, handler](QListWidgetItem* item) {
    if (!*changed && item == list->currentItem()) handler();
  });
}
