/*
 * Checks a POST request, hands it to a transfer function loaded from a separate module, and
 * decodes the returned body into text. HttpClient::post holds pending_ for the length of the call,
 * so a nested post on the same client is turned away before its address is looked at. Text is
 * decoded from whatever body the transfer left, even when the exchange failed.
 */
#include "toolkit/net/http_client.h"

#include <QUrl>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <limits>
#include <mutex>

#include "toolkit/module/program_module.h"
#include "toolkit/settings/settings.h"

namespace net {

int HttpClient::settingsTimeoutSeconds() {
  bool isNumber = false;
  const int seconds = settings::get("Http", "TimeoutSeconds").trimmed().toInt(&isNumber);
  return isNumber && seconds > 0 ? seconds : kDefaultTimeoutSeconds;
}

int timeoutMilliseconds(qint64 seconds) {
  constexpr qint64 most = std::numeric_limits<int>::max();
  if (seconds <= 0) return 0;
  // Dividing the limit avoids an overflowing product: 2147483 seconds gives 2147483000 ms, while
  // 2147484 would pass the int range and gives 2147483647.
  return seconds > most / 1000 ? int(most) : int(seconds * 1000);
}

namespace {

using HttpTransport = void (*)(const QUrl&, const HttpRequest&, int, int, HttpResult&);

// The transfer, from the module beside the program, loaded once at the first
// request.
HttpTransport httpTransport(QString* error) {
  static std::once_flag once;
  static HttpTransport transport = nullptr;
  static QString failure;
  // A failed load is remembered too: later requests get the same null transport and stored message
  // without another try.
  std::call_once(once, [] {
    const QString file = QStringLiteral("libql_http.so");
    QString why;
    transport = reinterpret_cast<HttpTransport>(program_module::function(file, "ql_http_post", &why));
    if (!transport) failure = QStringLiteral("无法加载网络模块 %1（%2）").arg(file, why);
  });
  if (!transport && error) *error = failure;
  return transport;
}

}  // namespace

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
    result.notMade = true;
    result.error = "地址无效：" + request.url;
    return result;
  }

  pending_ = true;
  // Clears the flag on each way out, including the return when no transport loads; left set, it
  // would make the client refuse later posts as busy.
  struct Release {
    bool& flag;
    ~Release() { flag = false; }
  } release{pending_};

  const HttpTransport transport = httpTransport(&result.error);
  if (!transport) {
    result.notMade = true;
    return result;
  }
  const int seconds = request.timeoutSeconds > 0 ? request.timeoutSeconds : settingsTimeoutSeconds();
  transport(url, request, seconds, timeoutMilliseconds(seconds), result);
  result.text = request.encoding == TextEncoding::Gbk ? decodeGbk(result.body) : QString::fromUtf8(result.body);
  return result;
}

QString decodeGbk(const QByteArray& bytes) {
  if (bytes.isEmpty()) return {};
  iconv_t cd = iconv_open("UTF-8", "GBK");
  if (cd == reinterpret_cast<iconv_t>(-1)) return QString::fromLatin1(bytes);
  // Three output bytes per input byte are enough: a two-byte character takes at most three in
  // UTF-8, and a rejected byte becomes a three-byte U+FFFD, copied below without a space check.
  QByteArray out(bytes.size() * 3 + 16, '\0');
  char* src = const_cast<char*>(bytes.constData());
  size_t srcLeft = size_t(bytes.size());
  char* dst = out.data();
  size_t dstLeft = size_t(out.size());
  static const char replacement[] = "\xEF\xBF\xBD";
  while (srcLeft > 0) {
    // iconv advances src and dst past what it converted before failing, so src then points at the
    // offending byte.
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
