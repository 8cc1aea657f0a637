// A tree's node click as the classic tree has it: the handler runs when the
// user clicks a node, and when Enter chooses the current node from the
// keyboard. A double-click is one click: its second press runs nothing more,
// neither through the activation Qt sends for it nor through the click Qt
// sends instead when the first click's handler rebuilt the tree under it.
#pragma once

#include <QEvent>
#include <QModelIndex>
#include <QObject>
#include <QPersistentModelIndex>
#include <QTreeWidget>
#include <memory>
#include <utility>

#include "toolkit/ui/connect.h"

namespace node_click_detail {

struct State {
  // The second press of a double-click is being handled (its release not
  // yet seen).
  bool secondPress = false;
  // The release being handled ends the second press of a double-click.
  bool releaseOfSecond = false;
  // The node the last click ran the handler for.
  QPersistentModelIndex clicked;
};

// Follows the presses and releases on the tree's viewport, each seen before
// the tree handles it. Enter never passes here: the activation it sends
// finds no second press under way.
class MouseWatch : public QObject {
 public:
  MouseWatch(QObject* parent, std::shared_ptr<State> state) : QObject(parent), state_(std::move(state)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
        state_->secondPress = false;
        state_->releaseOfSecond = false;
        break;
      case QEvent::MouseButtonDblClick:
        state_->secondPress = true;
        break;
      case QEvent::MouseButtonRelease:
        state_->releaseOfSecond = state_->secondPress;
        state_->secondPress = false;
        break;
      default:
        break;
    }
    return QObject::eventFilter(watched, e);
  }

 private:
  std::shared_ptr<State> state_;
};

}  // namespace node_click_detail

// The handler takes the node chosen (a QTreeWidgetItem*).
template <class F>
void onNodeClick(QTreeWidget* tree, QObject* context, F handler) {
  auto state = std::make_shared<node_click_detail::State>();
  tree->viewport()->installEventFilter(new node_click_detail::MouseWatch(tree, state));
  on(tree, &QTreeWidget::itemClicked, context, [tree, state, handler](QTreeWidgetItem* node, int) {
    const QModelIndex at = tree->indexFromItem(node);
    if (state->releaseOfSecond) {
      state->releaseOfSecond = false;
      // Qt takes a double-click's second press for a first one when the
      // node pressed first is gone (the handler rebuilt the tree) and then
      // sends a click for it: that is the same node still, unless the second
      // press fell on another node of the tree as it was.
      if (!state->clicked.isValid() || state->clicked == at) return;
    }
    state->clicked = at;
    handler(node);
  });
  on(tree, &QTreeWidget::itemActivated, context, [state, handler](QTreeWidgetItem* node, int) {
    // A double-click's activation: its first click has chosen the node.
    if (state->secondPress) {
      state->secondPress = false;
      return;
    }
    handler(node);
  });
}
