#include "toolkit/net/senders.h"

#include "toolkit/net/failure_log.h"

namespace {

net::SendResult send(net::HttpClient& client, const QString& url, const QString& body,
                     const QByteArray& contentType, const QByteArray& headerName,
                     const QString& headerValue, const net::SendOptions& options) {
  net::HttpRequest request;
  request.url = url;
  request.contentType = contentType;
  request.headerName = headerName;
  request.headerValue = headerValue.toUtf8();
  request.body = body.toUtf8();
  request.timeoutSeconds = options.timeoutSeconds;
  request.encoding = options.encoding;

  net::SendResult result;
  static_cast<net::HttpResult&>(result) = client.post(request);
  if (!result.ok && !result.busy) {
    QStringList mask = options.maskFields;
    if (!headerName.isEmpty()) mask << QString::fromUtf8(headerName);  // an identifier, never logged
    const QString prefix = options.logPrefix.isEmpty() ? net::SendOptions().logPrefix : options.logPrefix;
    result.logFile = net::writeFailureLog(prefix, request, result, mask);
  }
  if (options.replyMode == 2) {
    result.text.clear();
  } else if (options.replyMode == 3) {
    QString error;
    result.text = 字节转文本(result.body, &error);
    if (!error.isEmpty()) {
      result.ok = false;
      result.complete = false;  // a reply that cannot be read is none
      result.error = error;
    }
  } else if (options.replyMode != 1) {
    result.text.clear();
    result.body.clear();
  }
  return result;
}

}  // namespace

net::SendResult 提交XML(const QString& url, const QString& body, const net::SendOptions& options) {
  static net::HttpClient client;
  return send(client, url, body, "text/xml; charset=UTF-8", {}, {}, options);
}

net::SendResult 提交JSON(const QString& url, const QString& body, const net::SendOptions& options) {
  static net::HttpClient client;
  return send(client, url, body, "application/json", {}, {}, options);
}

net::SendResult 提交JSON带CID(const QString& url, const QString& body, const QString& cid,
                             const net::SendOptions& options) {
  static net::HttpClient client;
  return send(client, url, body, "application/json", "CID", cid, options);
}

net::SendResult 提交表单(const QString& url, const QString& body, const net::SendOptions& options) {
  static net::HttpClient client;
  return send(client, url, body, "application/x-www-form-urlencoded", {}, {}, options);
}

QString 字节转文本(const QByteArray& bytes, QString* error) {
  for (qsizetype i = 0; i < bytes.size(); i += quint8(bytes[i]) < 0x80 ? 1 : 2) {
    if (quint8(bytes[i]) >= 0x80 && i + 1 == bytes.size()) {
      if (error) *error = QStringLiteral("下标越界");
      return {};
    }
  }
  return net::decodeGbk(bytes);
}
