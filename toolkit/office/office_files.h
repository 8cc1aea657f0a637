// The office file formats themselves (libxlsxwriter, orcus, freexl, libzip)
// are the module libql_office_files.so beside the program, loaded at the first
// workbook or document read or written: most starts never touch such a file,
// and the program does not load those libraries (and Boost's behind orcus)
// at every start. The classes of this folder keep their model in the program
// and hand the file work to the module through these functions.
#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

#include "toolkit/office/sheet_reader.h"
#include "toolkit/office/workbook_writer.h"

namespace office::files {

// What the module does (each as its public counterpart in this folder says).
bool saveWorkbook(const WorkbookWriter& workbook, const QString& path, QString* error);
bool readWorkbook(const QString& path, std::vector<ReadSheet>& sheets, QString* error);
bool addOrReplaceSheets(const QString& path, const WorkbookWriter& added, QString* error);
bool writeZipPackage(const QString& path, const std::vector<std::pair<QString, QByteArray>>& entries, QString* error);
// Every entry of a zip package in order, a folder entry (a name ending in
// '/') without data; false with the reason in *error.
bool readZipPackage(const QString& path, std::vector<std::pair<QString, QByteArray>>& entries, QString* error);

struct Functions {
  decltype(&files::saveWorkbook) saveWorkbook;
  decltype(&files::readWorkbook) readWorkbook;
  decltype(&files::addOrReplaceSheets) addOrReplaceSheets;
  decltype(&files::writeZipPackage) writeZipPackage;
  decltype(&files::readZipPackage) readZipPackage;
};

// The module's functions, loaded once at the first call; nullptr with the
// reason in *error (when given) when the module cannot be loaded.
const Functions* module(QString* error);

}  // namespace office::files
