// The HTTP transfer itself, built as a module of its own (libql_http.so) that
// the program loads at its first request: Qt's network library, and what it
// pulls in (Kerberos, the proxy resolver …), is then not loaded at every
// start. http_client.cpp checks the request and decodes the reply's text.
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <utility>
#include <zlib.h>

#include "toolkit/net/http_client.h"

namespace net {

static QString networkErrorText(QNetworkReply::NetworkError code, const QString& detail) {
  QString text;
  switch (code) {
    case QNetworkReply::ConnectionRefusedError: text = "连接被拒绝"; break;
    case QNetworkReply::HostNotFoundError: text = "找不到服务器"; break;
    case QNetworkReply::RemoteHostClosedError: text = "服务器关闭了连接"; break;
    case QNetworkReply::TimeoutError: text = "连接超时"; break;
    case QNetworkReply::SslHandshakeFailedError: text = "安全连接失败"; break;
    case QNetworkReply::ProtocolUnknownError: text = "不支持的地址协议"; break;
    case QNetworkReply::ProtocolFailure: text = "返回内容无法读取"; break;
    default: text = "网络错误"; break;
  }
  return detail.isEmpty() ? text : text + "（" + detail + "）";
}

// Whether the reply's error only restates its HTTP status (Qt reports a 4xx
// or 5xx reply as an error of the content, server or protocol kind) rather
// than a fault of the transfer itself.
static bool errorOfStatus(QNetworkReply::NetworkError code, int status) {
  if (status < 400) return false;
  const int n = int(code);
  return (n >= 201 && n <= 299) || (n >= 401 && n <= 499) ||
         code == QNetworkReply::ProtocolInvalidOperationError ||
         (status == 407 && code == QNetworkReply::ProxyAuthenticationRequiredError);
}

static QString sizeText(qint64 bytes) {
  constexpr qint64 mib = 1024 * 1024;
  return bytes % mib == 0 ? QStringLiteral("%1 MB").arg(bytes / mib) : QStringLiteral("%1 字节").arg(bytes);
}

namespace {

// Decodes a gzip or deflate body piece by piece as it arrives, so that a
// body that decodes to more than the limit is stopped on the way, and tells
// whether the compressed data ended properly (a body cut short inside the
// compressed data is not complete, even when the connection closed cleanly).
class BodyDecoder {
 public:
  enum Kind { Gzip, Deflate };
  explicit BodyDecoder(Kind kind) : kind_(kind) {}
  ~BodyDecoder() {
    if (started_) inflateEnd(&stream_);
  }
  BodyDecoder(const BodyDecoder&) = delete;
  BodyDecoder& operator=(const BodyDecoder&) = delete;

  // Appends what `in` decodes to onto `out`, stopping once `out` holds more
  // than `limit` bytes. False when the data is not valid (see error()).
  bool feed(const QByteArray& in, QByteArray& out, qint64 limit) {
    if (!error_.isEmpty()) return false;
    QByteArray input = in;
    if (!started_) {
      pending_ += in;
      if (pending_.isEmpty() || (kind_ == Deflate && pending_.size() < 2)) return true;
      // "deflate" is meant as zlib-wrapped data; some servers send it bare.
      int bits = 15 + 16;
      if (kind_ == Deflate) {
        const quint8 cmf = quint8(pending_[0]), flg = quint8(pending_[1]);
        bits = (cmf & 0x0F) == 8 && (cmf * 256 + flg) % 31 == 0 ? 15 : -15;
      }
      stream_ = {};
      if (inflateInit2(&stream_, bits) != Z_OK) return fail("无法开始解压");
      started_ = true;
      input = std::exchange(pending_, {});
    }
    stream_.next_in = reinterpret_cast<Bytef*>(input.data());
    stream_.avail_in = uInt(input.size());
    char buffer[64 * 1024];
    while (out.size() <= limit) {
      if (ended_) {
        if (stream_.avail_in == 0) break;
        // Another gzip member may follow; anything else after the end is not
        // part of a valid body.
        if (kind_ != Gzip) return fail("压缩数据之后还有多余的内容");
        inflateReset(&stream_);
        ended_ = false;
      }
      stream_.next_out = reinterpret_cast<Bytef*>(buffer);
      stream_.avail_out = sizeof buffer;
      const int rc = inflate(&stream_, Z_NO_FLUSH);
      out.append(buffer, qsizetype(sizeof buffer - stream_.avail_out));
      if (rc == Z_STREAM_END) {
        ended_ = true;
        continue;
      }
      if (rc == Z_BUF_ERROR) break;  // all of the input used; more is to come
      if (rc != Z_OK) return fail(stream_.msg ? QString::fromLatin1(stream_.msg) : QStringLiteral("数据损坏"));
      if (stream_.avail_in == 0 && stream_.avail_out != 0) break;
    }
    return true;
  }

  // Whether the compressed data ended properly (or there was none at all).
  bool complete() const { return error_.isEmpty() && (started_ ? ended_ : pending_.isEmpty()); }
  QString error() const { return error_; }

 private:
  bool fail(const QString& why) {
    error_ = why;
    return false;
  }

  Kind kind_;
  z_stream stream_{};
  bool started_ = false;
  bool ended_ = false;
  QByteArray pending_;
  QString error_;
};

}  // namespace

}  // namespace net

// Sends `request` to `url` (already checked), waiting at most `timeoutMs`,
// and fills `result` (all but its text).
extern "C" __attribute__((visibility("default"))) void ql_http_post(const QUrl& url, const net::HttpRequest& request,
                                                                    int seconds, int timeoutMs,
                                                                    net::HttpResult& result) {
  using namespace net;
  QNetworkRequest req(url);
  req.setRawHeader("Content-Type", request.contentType);
  // Named here, the encodings are decoded by this client and not by Qt, which
  // takes a gzip body cut short inside its compressed data as complete and
  // drops the Content-Length that tells.
  req.setRawHeader("Accept-Encoding", "gzip, deflate");
  // A redirect is reported as it came: following it would turn the POST into
  // a GET and drop the body without the caller knowing.
  req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  if (!request.headerName.isEmpty()) req.setRawHeader(request.headerName, request.headerValue);

  // A manager per request, as the body of a request lives no longer than the
  // call; nothing of it survives into the next one.
  QNetworkAccessManager manager;
  QNetworkReply* reply = manager.post(req, request.body);
  // Qt reads no further ahead of this client than this: without a bound its
  // network thread would go on filling memory with a huge reply while the
  // user-interface thread is busy, before the refusal below reaches it.
  reply->setReadBufferSize(256 * 1024);

  const qint64 limit = request.maxReplyBytes > 0 ? request.maxReplyBytes : kMaxReplyBytes;
  QByteArray body;       // the body, decoded
  qint64 wireBytes = 0;  // the body's bytes as they came over the connection
  std::unique_ptr<BodyDecoder> decoder;
  QString unreadable;    // why the body cannot be read; empty when it can
  auto stop = [&] {
    if (!reply->isFinished()) reply->abort();
  };
  // The body is taken as it arrives, so a reply past the limit is refused
  // while it downloads and never held whole.
  auto take = [&] {
    if (result.tooLarge || !unreadable.isEmpty() || result.timedOut) return;
    const QByteArray piece = reply->readAll();
    wireBytes += piece.size();
    if (!decoder) {
      body += piece;
    } else if (!decoder->feed(piece, body, limit)) {
      unreadable = QStringLiteral("返回内容无法解压（%1）").arg(decoder->error());
      return stop();
    }
    // An encoded body is held decoded only: its decoded size counts.
    if (body.size() > limit) {
      result.tooLarge = true;
      stop();
    }
  };
  QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
    const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
    if (encoding == "gzip" || encoding == "x-gzip") {
      decoder = std::make_unique<BodyDecoder>(BodyDecoder::Gzip);
    } else if (encoding == "deflate") {
      decoder = std::make_unique<BodyDecoder>(BodyDecoder::Deflate);
    } else if (!encoding.isEmpty() && encoding != "identity") {
      unreadable = "返回内容的编码无法识别：" + QString::fromLatin1(encoding);
      return stop();
    }
    bool known = false;
    const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    if (known && announced > limit && !decoder) {
      result.tooLarge = true;
      stop();
    }
  });
  QObject::connect(reply, &QNetworkReply::readyRead, reply, take);

  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
    result.timedOut = true;
    reply->abort();
  });
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  timer.start(timeoutMs);
  if (!reply->isFinished()) loop.exec();
  timer.stop();
  if (reply->isOpen()) take();

  result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (body.size() > limit) body.truncate(limit);
  result.body = body;

  const QNetworkReply::NetworkError code = reply->error();
  bool lengthKnown = false;
  const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&lengthKnown);
  const bool noBody = result.status == 204 || result.status == 304 || (result.status >= 100 && result.status < 200);
  if (result.timedOut) {
    result.error = QStringLiteral("请求超时（%1 秒）").arg(seconds);
  } else if (result.tooLarge) {
    result.error = QStringLiteral("返回内容超过 %1 的上限，已中止接收").arg(sizeText(limit));
    if (lengthKnown) result.error += QStringLiteral("（声明长度 %1 字节）").arg(announced);
  } else if (result.status == 0) {
    result.error = networkErrorText(code, reply->errorString());
  } else if (!unreadable.isEmpty()) {
    result.error = QStringLiteral("HTTP %1 的").arg(result.status) + unreadable;
  } else if (code != QNetworkReply::NoError && !errorOfStatus(code, result.status)) {
    result.error = QStringLiteral("HTTP %1 的返回内容未能完整接收：").arg(result.status) +
                   networkErrorText(code, reply->errorString());
  } else if (lengthKnown && !noBody && wireBytes < announced) {
    result.error = QStringLiteral("HTTP %1 的返回内容不完整（收到 %2 字节，应为 %3 字节）")
                       .arg(result.status).arg(wireBytes).arg(announced);
  } else if (decoder && !decoder->complete()) {
    result.error = QStringLiteral("HTTP %1 的返回内容不完整（压缩数据没有结束）").arg(result.status);
  } else {
    result.complete = true;
    if (result.status < 200 || result.status > 299)
      result.error = QStringLiteral("服务器返回 HTTP %1").arg(result.status);
    else
      result.ok = true;
  }
  delete reply;
}

