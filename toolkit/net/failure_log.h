// Log files of failed HTTP exchanges, in the data folder.
//
// Each failure is appended to the file named prefix + the time as
// "yyyyMMddHHmmss" + ".Log"; failures within one second share a file. A log
// holds the address, the time, the status or the error, the request and the
// reply, with secrets masked: the values of the named fields (JSON keys, form
// or query fields, XML elements, header names) are written as "******", and
// so is every other place where such a value turns up again, as when a server
// echoes a request's key or client id back in its reply. Of the reply a log
// keeps the first kLogExcerptBytes bytes and says when it cut the rest.
// Log files are created readable and writable by the user only.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "toolkit/net/http_client.h"

namespace net {

inline constexpr const char* kMask = "******";
inline constexpr qsizetype kLogExcerptBytes = 4096;

// Masks the values of `fields` (case-insensitive) in a JSON, form-encoded or
// XML text, or in a URL's query, and every occurrence of each of `secrets`.
QString redact(const QString& text, const QStringList& fields, const QStringList& secrets = {});

// The values of `fields` in a JSON, form-encoded or XML text or a URL's
// query, as written and as decoded (JSON escapes, percent-encoding), for
// masking them wherever else they appear.
QStringList secretValues(const QString& text, const QStringList& fields);

// The start of a text for a log: at most kLogExcerptBytes bytes of its UTF-8
// form (cut between characters), followed by a note of the whole length when
// it was cut.
QString logExcerpt(const QString& text);

// The path of a log file of the data folder: prefix + time + ".Log".
QString logFilePath(const QString& prefix, const QDateTime& time);

// Appends UTF-8 text to a log file, creating it readable and writable by the
// user only (an older file is narrowed to that). False when it cannot be
// written.
bool appendToLogFile(const QString& path, const QString& text);

// Appends the failed exchange to its log file and returns the file's path;
// empty when it cannot be written.
QString writeFailureLog(const QString& prefix, const HttpRequest& request,
                        const HttpResult& result, const QStringList& maskFields);

}  // namespace net
