// The office module's one entry point (see office_files.h).
#include "toolkit/office/office_files.h"

extern "C" __attribute__((visibility("default"))) const office::files::Functions* ql_office_files() {
  using namespace office::files;
  static const Functions functions{&saveWorkbook, &readWorkbook, &addOrReplaceSheets, &writeZipPackage,
                                   &readZipPackage};
  return &functions;
}
