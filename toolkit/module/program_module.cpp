/*
 * Resolves a function by name at run time through dlopen and dlsym, turning each failure into a
 * reason for the caller.
 */
#include "toolkit/module/program_module.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>

namespace program_module {

void* function(const QString& file, const char* name, QString* why) {
  const QString here = QCoreApplication::applicationDirPath();
  for (const QString& dir : {here, here + QStringLiteral("/../bin")}) {
    const QString path = dir + '/' + file;
    if (!QFileInfo::exists(path)) continue;
    // The first copy found decides; the next folder is not tried after a failure. RTLD_NOW reports
    // unresolved symbols here, not at a later call.
    void* lib = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
      const char* e = ::dlerror();
      if (why) *why = QString::fromLocal8Bit(e ? e : "");
      return nullptr;
    }
    if (void* f = ::dlsym(lib, name)) return f;
    if (why) *why = QStringLiteral("模块中没有 %1").arg(QString::fromLatin1(name));
    return nullptr;
  }
  if (why) *why = QStringLiteral("程序目录中没有此文件");
  return nullptr;
}

}  // namespace program_module
