/*
 * Loads and installs Qt's Chinese catalogue as one step; if either part fails, the result is
 * nullptr.
 */
#include "toolkit/ui/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace translations {

QTranslator* installQtChinese() {
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load("qtbase_zh_CN", QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(translator)) {
    // Its parent, the application, would otherwise keep the unused translator until exit.
    delete translator;
    return nullptr;
  }
  return translator;
}

}  // namespace translations
