// Log files of failed HTTP exchanges, in the data folder.
//
// Each failure is appended to the file named prefix + the time as
// "yyyyMMddHHmmss" + ".Log"; failures within one second share a file. A log
// holds the address, the time, the status or the error, the request and the
// reply, with secrets masked: the values of the named fields (JSON keys, form
// or query fields, XML elements, header names) are written as "******".
#pragma once

#include <QString>
#include <QStringList>

#include "toolkit/net/http_client.h"

namespace net {

inline constexpr const char* kMask = "******";

// Masks the values of `fields` (case-insensitive) in a JSON, form-encoded or
// XML text, or in a URL's query.
QString redact(const QString& text, const QStringList& fields);

// Appends the failed exchange to its log file and returns the file's path.
QString writeFailureLog(const QString& prefix, const HttpRequest& request,
                        const HttpResult& result, const QStringList& maskFields);

}  // namespace net
