#include "toolkit/net/senders.h"

#include "toolkit/net/failure_log.h"
#include "toolkit/ui/msgbox.h"

namespace {

// A request that could not be made, or a reply that cannot be read: the
// sender tells the user itself and the caller gets no reply, as when none
// came. The reason stays in `error` for the caller's log.
net::SendResult shownToTheUser(net::SendResult result) {
  MsgBox(result.error, vbOKOnly);
  result.ok = false;
  result.complete = false;
  result.text.clear();
  result.body.clear();
  result.shown = true;
  return result;
}

net::SendResult send(const QString& url, const QString& body, const QByteArray& contentType,
                     const QByteArray& headerName, const QString& headerValue, const net::SendOptions& options) {
  net::HttpRequest request;
  request.url = url;
  request.contentType = contentType;
  request.headerName = headerName;
  request.headerValue = headerValue.toUtf8();
  request.body = body.toUtf8();
  request.timeoutSeconds = options.timeoutSeconds;
  request.encoding = options.encoding;

  // Each call has its own request: a call made from an event handler during
  // another one's wait is sent beside it.
  net::HttpClient client;
  net::SendResult result;
  static_cast<net::HttpResult&>(result) = client.post(request);
  if (!result.ok && !options.logPrefix.isEmpty()) {
    QStringList mask = options.maskFields;
    if (!headerName.isEmpty()) mask << QString::fromUtf8(headerName);  // an identifier, never logged
    result.logFile = net::writeFailureLog(options.logPrefix, request, result, mask);
  }
  if (options.replyMode == 2) {
    result.text.clear();
  } else if (options.replyMode == 3) {
    QString error;
    result.text = 字节转文本(result.body, &error);
    if (!error.isEmpty()) {
      result.ok = false;
      result.error = error;
      return shownToTheUser(result);
    }
  } else if (options.replyMode != 1) {
    result.text.clear();
    result.body.clear();
  }
  if (result.notMade) return shownToTheUser(result);
  return result;
}

}  // namespace

net::SendResult 提交XML(const QString& url, const QString& body, const net::SendOptions& options) {
  return send(url, body, "text/xml; charset=UTF-8", {}, {}, options);
}

net::SendResult 提交JSON(const QString& url, const QString& body, const net::SendOptions& options) {
  return send(url, body, "application/json", {}, {}, options);
}

net::SendResult 提交JSON带CID(const QString& url, const QString& body, const QString& cid,
                             const net::SendOptions& options) {
  return send(url, body, "application/json", "CID", cid, options);
}

net::SendResult 提交表单(const QString& url, const QString& body, const net::SendOptions& options) {
  return send(url, body, "application/x-www-form-urlencoded", {}, {}, options);
}

QString 字节转文本(const QByteArray& bytes, QString* error) {
  QString text;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const quint8 lead = quint8(bytes[i]);
    if (lead < 0x80) {
      text += QChar(lead);
      continue;
    }
    if (i + 1 == bytes.size()) {
      if (error) *error = QStringLiteral("下标越界");
      return {};
    }
    // The lead byte and the next one are one character, whatever the next
    // byte is; a pair the code page has no character for gives U+FFFD.
    const QString pair = net::decodeGbk(bytes.mid(i, 2));
    text += pair.size() == 1 ? pair : QString(QChar::ReplacementCharacter);
    ++i;
  }
  return text;
}
