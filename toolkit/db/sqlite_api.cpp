/*
 * Fills one process-wide table of SQLite function pointers at the first api() call and hands out
 * that same table afterwards. The outcome of that single attempt is kept: after a failure each
 * call throws the stored reason as a DbError.
 */
#include "toolkit/db/sqlite_api.h"

#include <QString>
#include <dlfcn.h>
#include <mutex>

#include "toolkit/db/database.h"

namespace sqlite_api {

namespace {

// F is deduced from the slot, so the compiler cannot tell whether `name` belongs to it; the pair
// must match at the call. Only the first name not found is kept for the message.
template <class F>
void bind(void* lib, const char* name, F& slot, QString* missing) {
  slot = reinterpret_cast<F>(::dlsym(lib, name));
  if (!slot && missing->isEmpty()) *missing = QString::fromLatin1(name);
}

}  // namespace

const Api& api() {
  static std::once_flag once;
  static Api table{};
  static QString failure;
  // Threads that arrive together wait here for the first. A failure is recorded rather than thrown
  // inside, because call_once would run the lambda again after an exception.
  std::call_once(once, [] {
    // The library Qt's driver runs on, by the same name, so the statements
    // run in the very library that opened the connection.
    void* lib = ::dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_LOCAL);
    // The handle is not closed after a successful load, as the table's pointers lead into the
    // library.
    if (!lib) {
      // dlerror() clears its message when read and may return null, so it is called once and
      // checked.
      const char* why = ::dlerror();
      failure = QStringLiteral("无法加载 SQLite 库 libsqlite3.so.0（%1）").arg(QString::fromLocal8Bit(why ? why : ""));
      return;
    }
    QString missing;
    bind(lib, "sqlite3_bind_blob", table.bind_blob, &missing);
    bind(lib, "sqlite3_bind_double", table.bind_double, &missing);
    bind(lib, "sqlite3_bind_int64", table.bind_int64, &missing);
    bind(lib, "sqlite3_bind_null", table.bind_null, &missing);
    bind(lib, "sqlite3_bind_text", table.bind_text, &missing);
    bind(lib, "sqlite3_column_bytes", table.column_bytes, &missing);
    bind(lib, "sqlite3_column_double", table.column_double, &missing);
    bind(lib, "sqlite3_column_int64", table.column_int64, &missing);
    bind(lib, "sqlite3_column_text", table.column_text, &missing);
    bind(lib, "sqlite3_column_type", table.column_type, &missing);
    bind(lib, "sqlite3_column_value", table.column_value, &missing);
    bind(lib, "sqlite3_errmsg", table.errmsg, &missing);
    bind(lib, "sqlite3_extended_errcode", table.extended_errcode, &missing);
    bind(lib, "sqlite3_finalize", table.finalize, &missing);
    bind(lib, "sqlite3_last_insert_rowid", table.last_insert_rowid, &missing);
    bind(lib, "sqlite3_prepare_v2", table.prepare_v2, &missing);
    bind(lib, "sqlite3_reset", table.reset, &missing);
    bind(lib, "sqlite3_step", table.step, &missing);
    bind(lib, "sqlite3_value_bytes", table.value_bytes, &missing);
    bind(lib, "sqlite3_value_double", table.value_double, &missing);
    bind(lib, "sqlite3_value_int64", table.value_int64, &missing);
    bind(lib, "sqlite3_value_text", table.value_text, &missing);
    bind(lib, "sqlite3_value_type", table.value_type, &missing);
    if (!missing.isEmpty()) failure = QStringLiteral("SQLite 库中没有 %1").arg(missing);
  });
  // Thrown before the table is returned, so a caller does not get one with null slots.
  if (!failure.isEmpty()) throw DbError(failure, QString(), QString(), false);
  return table;
}

}  // namespace sqlite_api
