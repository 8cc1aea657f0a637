// HTTP POST to an outside service.
//
// The caller waits while the user interface keeps processing events (a local
// event loop), but a request never hangs forever: it ends after a time-out,
// taken from the settings store (section "Http", key "TimeoutSeconds",
// 60 seconds when missing) unless the call names one. A time-out longer than
// a timer can hold (2^31 - 1 ms, about 24 days) waits that long instead. While
// a client has a request pending, a second post on the same client (from an
// event handler that runs during the wait) is refused at once with a "busy"
// result.
//
// An address that is not an http or https URL with a host, or a transport
// module that cannot be loaded, is a request that could not be made
// (HttpResult::notMade); nothing is sent.
//
// An exchange is ok only when the whole reply arrived and could be read (no
// network or decoding error, at least as many body bytes as its
// Content-Length announced, a compressed body that ends properly) and its
// status is 2xx. The client asks for gzip or deflate and decodes them
// itself; another encoding is not readable. A reply larger than the
// request's limit (16 MiB decoded, unless it names another) is refused: the
// transfer is aborted as soon as the announced length or the bytes read
// pass the limit, so it is never held whole.
#pragma once

#include <QByteArray>
#include <QString>

namespace net {

inline constexpr int kDefaultTimeoutSeconds = 60;
inline constexpr qint64 kMaxReplyBytes = 16 * 1024 * 1024;

// How the reply body is turned into text.
enum class TextEncoding { Utf8, Gbk };

struct HttpRequest {
  QString url;
  QByteArray contentType;
  QByteArray headerName;    // an optional extra header; none when empty
  QByteArray headerValue;
  QByteArray body;
  int timeoutSeconds = 0;   // 0: the settings' time-out
  TextEncoding encoding = TextEncoding::Utf8;
  qint64 maxReplyBytes = kMaxReplyBytes;  // a longer reply body is refused
};

struct HttpResult {
  bool ok = false;        // a complete reply with a 2xx status came back
  bool busy = false;      // refused: the client had a request pending
  bool timedOut = false;  // no complete reply within the time-out
  bool complete = false;  // the whole reply arrived and was read, whatever its status
  bool tooLarge = false;  // refused: the reply passed the request's size limit
  // The request could not be made at all: an address the client refuses, or
  // no transport to send it with (nothing went out).
  bool notMade = false;
  int status = 0;         // the reply's HTTP status; 0 when none came
  QByteArray body;        // the reply body as received (at most the limit)
  QString text;           // the reply body decoded (UTF-8 or GBK)
  QString error;          // why it is not ok; empty when ok
};

class HttpClient {
 public:
  HttpClient() = default;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Posts the body and waits for the reply (see above).
  HttpResult post(const HttpRequest& request);
  bool pending() const { return pending_; }

  // The time-out of the settings store, in seconds.
  static int settingsTimeoutSeconds();

 private:
  bool pending_ = false;
};

// A time-out in seconds as the milliseconds a timer takes: at most
// 2^31 - 1, never wrapped round to a short or negative (disabled) one.
int timeoutMilliseconds(qint64 seconds);

// Decodes GBK (code page 936) bytes; a byte sequence that is not GBK, or a
// lead byte cut off at the end, gives U+FFFD and decoding goes on.
QString decodeGbk(const QByteArray& bytes);

}  // namespace net
