// Controls are made with the names the window's code, its tests and the
// layout files look them up by.
#pragma once

#include <QString>
#include <utility>

class QWidget;

// new W(args..., parent) named `name`: named<QLabel>(p, "Label1", "合计").
template <class W, class... Args>
W* named(QWidget* parent, const QString& name, Args&&... args) {
  auto* w = new W(std::forward<Args>(args)..., parent);
  w->setObjectName(name);
  return w;
}

// Names a control made elsewhere: withName(new QLabel("合计"), "Label1").
template <class W>
W* withName(W* w, const QString& name) {
  w->setObjectName(name);
  return w;
}
