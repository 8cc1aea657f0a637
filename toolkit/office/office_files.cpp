// The program's side of the office module: it loads the module at the first
// file read or written and hands the work to it.
#include "toolkit/office/office_files.h"

#include "toolkit/module/program_module.h"
#include "toolkit/office/workbook_update.h"
#include "toolkit/office/zip_package.h"

namespace office {

const files::Functions* files::module(QString* error) {
  return program_module::table<Functions>(QStringLiteral("libql_office_files.so"), "ql_office_files",
                                          QStringLiteral("文件模块"), error);
}

bool WorkbookWriter::save(const QString& path, QString* error) const {
  const files::Functions* module = files::module(error);
  return module && module->saveWorkbook(*this, path, error);
}

bool SheetReader::open(const QString& path, QString* error) {
  sheets_.clear();
  const files::Functions* module = files::module(error);
  return module && module->readWorkbook(path, sheets_, error);
}

bool addOrReplaceSheets(const QString& path, const WorkbookWriter& added, QString* error) {
  const files::Functions* module = files::module(error);
  return module && module->addOrReplaceSheets(path, added, error);
}

bool writeZipPackage(const QString& path, const std::vector<std::pair<QString, QByteArray>>& entries, QString* error) {
  const files::Functions* module = files::module(error);
  return module && module->writeZipPackage(path, entries, error);
}

}  // namespace office
