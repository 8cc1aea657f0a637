#include "common/program_exit.h"

#include <QCoreApplication>

namespace {
std::function<void()>& handler() {
  static std::function<void()> h;
  return h;
}
}  // namespace

void 设置程序退出处理(std::function<void()> h) { handler() = std::move(h); }

void 退出程序() {
  if (handler()) handler()();
  else QCoreApplication::exit(0);
}
