// Connecting controls to handlers so that a failing handler is reported in a
// box and never unwinds through the toolkit:
//   on(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
#pragma once

#include <QObject>
#include <utility>

#include "toolkit/ui/errors.h"

template <class Sender, class Signal, class F>
QMetaObject::Connection on(Sender* sender, Signal signal, QObject* context, F handler) {
  return QObject::connect(sender, signal, context, [sender, handler](auto&&... args) {
    runGuarded(sender->objectName(), [&] { handler(std::forward<decltype(args)>(args)...); });
  });
}
