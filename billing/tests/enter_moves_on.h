// Enter pressed in a box of a charge-standard window: the focus goes on to
// another control, as Tab takes it.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "tests/support/user.h"

inline void 回车后焦点离开(QWidget* box) {
  QApplication::setActiveWindow(box->window());
  box->window()->activateWindow();
  QApplication::processEvents();
  box->setFocus(Qt::MouseFocusReason);  // a click into the box
  ASSERT_TRUE(box->hasFocus());
  user::press(Qt::Key_Return, "\r");
  QWidget* f = QApplication::focusWidget();
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(box->isAncestorOf(f)) << f->objectName().toStdString();
}
