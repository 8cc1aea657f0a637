// The mouse as a person uses it: a left click at a point of a widget, sent
// as the press and release the platform would send, then the events it
// causes handled.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

inline void sendClick(QWidget* target, QPoint at) {
  const QPointF global = target->mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
  QApplication::processEvents();
}

// The second press of a double-click at a point of a widget (the platform
// sends it as a double-click event and a release), after a click there.
inline void sendSecondPress(QWidget* target, QPoint at) {
  const QPointF global = target->mapToGlobal(at);
  QMouseEvent dbl(QEvent::MouseButtonDblClick, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &dbl);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
  QApplication::processEvents();
}

// A double-click at a point of a widget: a click, then the second press.
inline void sendDoubleClick(QWidget* target, QPoint at) {
  sendClick(target, at);
  sendSecondPress(target, at);
}
