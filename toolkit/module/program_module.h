// Modules beside the program: code the program loads when it is first
// needed (the HTTP transfer, the office file formats), so that a start does
// not load the libraries behind it.
#pragma once

#include <QString>
#include <mutex>

namespace program_module {

// The address of the function `name` in the module `file` ("libql_http.so"),
// which is looked for in the program's folder and then in ../bin (where the
// build's test programs, in build/tests, find it). The module stays loaded.
// nullptr with the reason in *why when the file is missing, cannot be loaded
// or lacks the function.
void* function(const QString& file, const char* name, QString* why);

// The table of functions that the module `file` hands out from its entry
// point `entry` (a `const Table* entry()`), looked up once. nullptr when it
// cannot be had, with *error (when given) "无法加载<what> <file>（reason）".
template <class Table>
const Table* table(const QString& file, const char* entry, const QString& what, QString* error) {
  static std::once_flag once;
  static const Table* loaded = nullptr;
  static QString failure;
  std::call_once(once, [&] {
    QString why;
    using Entry = const Table* (*)();
    if (auto f = reinterpret_cast<Entry>(function(file, entry, &why))) loaded = f();
    if (!loaded) failure = QStringLiteral("无法加载%1 %2（%3）").arg(what, file, why);
  });
  if (!loaded && error) *error = failure;
  return loaded;
}

}  // namespace program_module
