// A drop-down list's click as the classic list has it: the handler runs
// whenever the chosen entry changes, from code or from the user, and also
// when the user picks the entry that is already chosen (which changes
// nothing, so Qt's currentIndexChanged does not fire then).
#pragma once

#include <QComboBox>
#include <QTimer>
#include <memory>

#include "toolkit/ui/connect.h"

template <class F>
void onComboClick(QComboBox* combo, QObject* context, F handler) {
  // A user's pick of another entry sends currentIndexChanged, then
  // activated: the second must not run the handler again.
  auto changed = std::make_shared<bool>(false);
  on(combo, &QComboBox::currentIndexChanged, context, [changed, context, handler](int) {
    *changed = true;
    handler();
    // Cleared once the pick has been handled: a handler that lets pending
    // events run must not clear it before the activation that follows.
    QTimer::singleShot(0, context, [changed] { *changed = false; });
  });
  on(combo, &QComboBox::activated, context, [changed, handler](int) {
    if (!*changed) handler();
    *changed = false;
  });
}
