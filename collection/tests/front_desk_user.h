// What a cashier can do to the front desk with mouse and keyboard, and only
// that: the user's actions of the test support (every action fails the test
// when its control is hidden, disabled or read-only).
#pragma once

#include <QComboBox>
#include <QStringList>

#include "tests/support/user.h"

namespace front_desk_user {

using user::choose;
using user::click;
using user::clickCell;
using user::clickNode;
using user::clickRow;
using user::reachable;
using user::type;

// The texts a drop-down list offers.
inline QStringList offered(const QComboBox* c) {
  QStringList out;
  for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
  return out;
}

}  // namespace front_desk_user
