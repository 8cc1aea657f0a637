/*
 * Opens the PostgreSQL client library at run time and gathers the functions needed from it into
 * one table of pointers. load() fills the table through bind() and gives up if a name is missing;
 * api() runs load() once and hands every caller that same result.
 */
#include "toolkit/db/libpq.h"

#include <dlfcn.h>
#include <memory>
#include <mutex>

namespace libpq {

namespace {

template <class F>
bool bind(void* lib, const char* name, F& slot, QString* missing) {
  slot = reinterpret_cast<F>(::dlsym(lib, name));
  // Keeps the first missing name only; load() takes a non-empty text as failure.
  if (!slot && missing->isEmpty()) *missing = QString::fromLatin1(name);
  return slot != nullptr;
}

}  // namespace

std::unique_ptr<const Api> load(const char* file, QString* error) {
  const QString what = QStringLiteral("无法加载 PostgreSQL 客户端库 %1").arg(QString::fromLatin1(file));
  void* lib = ::dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    const char* why = ::dlerror();
    if (error)
      *error =
          what +
          QStringLiteral("（%1），请安装 libpq 后再连接 PostgreSQL 数据库").arg(QString::fromLocal8Bit(why ? why : ""));
    return nullptr;
  }
  auto api = std::make_unique<Api>();
  QString missing;
  bind(lib, "PQstatus", api->status, &missing);
  bind(lib, "PQsocket", api->socket, &missing);
  bind(lib, "PQconsumeInput", api->consumeInput, &missing);
  bind(lib, "PQprepare", api->prepare, &missing);
  bind(lib, "PQresultStatus", api->resultStatus, &missing);
  bind(lib, "PQresultErrorField", api->resultErrorField, &missing);
  bind(lib, "PQresultErrorMessage", api->resultErrorMessage, &missing);
  bind(lib, "PQerrorMessage", api->errorMessage, &missing);
  bind(lib, "PQclear", api->clear, &missing);
  if (!missing.isEmpty()) {
    ::dlclose(lib);
    if (error) *error = what + QStringLiteral("（库中没有函数 %1）").arg(missing);
    return nullptr;
  }
  // The library stays open on success, because the table's pointers lead into its code.
  return api;
}

const Api* api(QString* error) {
  static std::once_flag once;
  static std::unique_ptr<const Api> loaded;
  static QString failure;
  // A load that returns null counts as the one run too, so a library installed later is found only
  // after a restart.
  std::call_once(once, [] { loaded = load(kLibraryFile, &failure); });
  if (!loaded && error) *error = failure;
  return loaded.get();
}

}  // namespace libpq
