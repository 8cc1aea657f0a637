// Two (or more) workstations doing the same thing at once: each side runs on
// a thread of its own with a connection of its own.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "toolkit/db/database.h"

// Opens a connection to `target` for each side, runs job(connection, side)
// for every side at once and waits for all of them. Returns what went wrong
// as text: a connection that would not open, or what a job threw. Jobs that
// record results share them under a lock of the caller's.
QStringList 同时运行(const ConnectionSpec& target, const QStringList& sides,
                     const std::function<void(const Database&, const QString&)>& job);
