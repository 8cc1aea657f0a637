// The shared senders of the outside services (middle platform, scan-to-pay,
// e-invoice). Each posts one text body (sent as UTF-8) to the caller's address
// and waits for the reply as HttpClient does; they differ only in the headers:
//
//   提交XML         "text/xml; charset=UTF-8"
//   提交JSON        "application/json"
//   提交JSON带CID   "application/json" and the header "CID" (the client id)
//   提交表单        "application/x-www-form-urlencoded"
//
// The result carries the HTTP status and the reply; what the reply means is
// the caller's business (each service's success test lives with its
// messages). Each call sends its own request: a call from an event handler
// during another call's wait goes out beside it and gets its own reply.
// For a caller that names a log (SendOptions::logPrefix), a failed exchange
// (not 2xx, time-out, network error, a reply cut short, undecodable or past
// the size limit; see http_client.h) is appended to a log file in the data
// folder; see failure_log.h. The CID is never logged, nor is it when the
// server echoes it back in its reply.
//
// A request that cannot be made (an address HttpClient refuses, no transport
// to send it with) and a mode-3 reply whose last byte leads a character that
// is cut off are errors the sender shows itself: a box with the error, OK
// only and the application title; the result is then empty (no text, no
// body, not ok, not complete) and `shown` is set. Everything else (a network
// error, a time-out, a status outside 2xx, a reply past the size limit, a
// "busy" refusal) shows no box here: the result carries it to the caller.
#pragma once

#include <QString>
#include <QStringList>

#include "toolkit/net/http_client.h"

namespace net {

struct SendOptions {
  // The start of the failure log's file name (the time and ".Log" follow);
  // empty: a failure is not logged (the caller keeps its own log, if any).
  QString logPrefix;
  // Fields whose values never reach a log (passwords, keys, tokens).
  QStringList maskFields;
  int timeoutSeconds = 0;  // 0: the settings' time-out
  TextEncoding encoding = TextEncoding::Utf8;  // of the reply text
  // What the result carries: 1 the reply as text (in `encoding`), 2 the reply
  // bytes only (`text` empty), 3 the reply bytes decoded by 字节转文本; any
  // other value neither (empty text and bytes). The request is sent whatever
  // the mode.
  int replyMode = 1;
};

struct SendResult : HttpResult {
  QString logFile;  // the log the failure was written to; empty when none
  // The sender has shown `error` in a box of its own (see above): the caller
  // shows it no second time.
  bool shown = false;
};

}  // namespace net

net::SendResult 提交XML(const QString& url, const QString& body, const net::SendOptions& options = {});
net::SendResult 提交JSON(const QString& url, const QString& body, const net::SendOptions& options = {});
net::SendResult 提交JSON带CID(const QString& url, const QString& body, const QString& cid,
                             const net::SendOptions& options = {});
net::SendResult 提交表单(const QString& url, const QString& body, const net::SendOptions& options = {});

// Decodes a reply body of double-byte (GBK) text: a byte below 0x80 is one
// character, a byte from 0x80 on leads a two-byte character with the byte after
// it, whatever that byte is (a pair GBK has no character for gives U+FFFD). A
// lead byte as the very last byte is an error: the result is empty and `error`
// (when given) says why.
QString 字节转文本(const QByteArray& bytes, QString* error = nullptr);
