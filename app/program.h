// The whole program between its command line and its exit status: main() is
// this call, and the exit check runs the same call with a scripted user.
#pragma once

#include <functional>

namespace app {
// Runs the program. `started`, when given, is called once the login window is
// up (a test's user sits down there); the session's connection is let go
// before the application, so nothing of QtSql outlives it.
int runProgram(int argc, char** argv, const std::function<void()>& started = {});
}  // namespace app
