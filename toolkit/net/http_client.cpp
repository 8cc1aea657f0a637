#include "toolkit/net/http_client.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <cerrno>
#include <iconv.h>

#include "toolkit/settings/settings.h"

namespace net {

int HttpClient::settingsTimeoutSeconds() {
  bool isNumber = false;
  const int seconds = settings::get("Http", "TimeoutSeconds").trimmed().toInt(&isNumber);
  return isNumber && seconds > 0 ? seconds : kDefaultTimeoutSeconds;
}

static QString networkErrorText(QNetworkReply::NetworkError code, const QString& detail) {
  QString text;
  switch (code) {
    case QNetworkReply::ConnectionRefusedError: text = "连接被拒绝"; break;
    case QNetworkReply::HostNotFoundError: text = "找不到服务器"; break;
    case QNetworkReply::RemoteHostClosedError: text = "服务器关闭了连接"; break;
    case QNetworkReply::TimeoutError: text = "连接超时"; break;
    case QNetworkReply::SslHandshakeFailedError: text = "安全连接失败"; break;
    case QNetworkReply::ProtocolUnknownError: text = "不支持的地址协议"; break;
    default: text = "网络错误"; break;
  }
  return detail.isEmpty() ? text : text + "（" + detail + "）";
}

HttpResult HttpClient::post(const HttpRequest& request) {
  HttpResult result;
  if (pending_) {
    result.busy = true;
    result.error = "上一个请求尚未完成";
    return result;
  }

  const QUrl url(request.url, QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty() ||
      (url.scheme() != "http" && url.scheme() != "https")) {
    result.error = "地址无效：" + request.url;
    return result;
  }

  pending_ = true;
  struct Release {
    bool& flag;
    ~Release() { flag = false; }
  } release{pending_};

  QNetworkRequest req(url);
  req.setRawHeader("Content-Type", request.contentType);
  // A redirect is reported as it came: following it would turn the POST into
  // a GET and drop the body without the caller knowing.
  req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  if (!request.headerName.isEmpty()) req.setRawHeader(request.headerName, request.headerValue);

  // A manager per request, as the body of a request lives no longer than the
  // call; nothing of it survives into the next one.
  QNetworkAccessManager manager;
  QNetworkReply* reply = manager.post(req, request.body);

  const int seconds = request.timeoutSeconds > 0 ? request.timeoutSeconds : settingsTimeoutSeconds();
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
    result.timedOut = true;
    reply->abort();
  });
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  timer.start(seconds * 1000);
  if (!reply->isFinished()) loop.exec();
  timer.stop();

  result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (reply->isOpen()) result.body = reply->readAll();
  result.text = request.encoding == TextEncoding::Gbk ? decodeGbk(result.body)
                                                      : QString::fromUtf8(result.body);
  if (result.timedOut) {
    result.error = QStringLiteral("请求超时（%1 秒）").arg(seconds);
  } else if (result.status == 0) {
    result.error = networkErrorText(reply->error(), reply->errorString());
  } else if (result.status < 200 || result.status > 299) {
    result.error = QStringLiteral("服务器返回 HTTP %1").arg(result.status);
  } else {
    result.ok = true;
  }
  delete reply;
  return result;
}

QString decodeGbk(const QByteArray& bytes) {
  if (bytes.isEmpty()) return {};
  iconv_t cd = iconv_open("UTF-8", "GBK");
  if (cd == reinterpret_cast<iconv_t>(-1)) return QString::fromLatin1(bytes);
  QByteArray out(bytes.size() * 3 + 16, '\0');
  char* src = const_cast<char*>(bytes.constData());
  size_t srcLeft = size_t(bytes.size());
  char* dst = out.data();
  size_t dstLeft = size_t(out.size());
  static const char replacement[] = "\xEF\xBF\xBD";
  while (srcLeft > 0) {
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != size_t(-1)) break;
    if (errno != EILSEQ && errno != EINVAL) break;
    // An invalid sequence or a lead byte cut off at the end: one U+FFFD for
    // the byte, then go on with the next.
    memcpy(dst, replacement, 3);
    dst += 3;
    dstLeft -= 3;
    ++src;
    --srcLeft;
  }
  iconv_close(cd);
  out.truncate(out.size() - qsizetype(dstLeft));
  return QString::fromUtf8(out);
}

}  // namespace net
