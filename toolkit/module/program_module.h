// Modules beside the program: code the program loads when it is first
// needed (the HTTP transfer, the office file formats), so that a start does
// not load the libraries behind it.
#pragma once

#include <QString>

namespace program_module {

// The address of the function `name` in the module `file` ("libql_http.so"),
// which is looked for in the program's folder and then in ../bin (where the
// build's test programs, in build/tests, find it). The module stays loaded.
// nullptr with the reason in *why when the file is missing, cannot be loaded
// or lacks the function.
void* function(const QString& file, const char* name, QString* why);

}  // namespace program_module
