// The keyboard focus given to a widget in an active window, as a user's click
// or Tab would.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

inline void focusOn(QWidget* w) {
  w->window()->show();
  QApplication::setActiveWindow(w->window());
  w->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), w);
}
