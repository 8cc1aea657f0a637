// Writing a whole zip package (a .docx or .xlsx) in one go: to a temporary
// file beside the target, renamed over it only when every entry is written,
// so a failure leaves no half-written file and an existing file as it was.
#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace office {

// Entries in order; a name ending in '/' is a folder entry (its data unused).
// On failure returns false with *error (when given) in Chinese.
bool writeZipPackage(const QString& path, const std::vector<std::pair<QString, QByteArray>>& entries,
                     QString* error);

}  // namespace office
