// HTTP POST to an outside service.
//
// The caller waits while the user interface keeps processing events (a local
// event loop), but a request never hangs forever: it ends after a time-out,
// taken from the settings store (section "Http", key "TimeoutSeconds",
// 60 seconds when missing) unless the call names one. While a client has a
// request pending, a second post on the same client (from an event handler
// that runs during the wait) is refused at once with a "busy" result.
#pragma once

#include <QByteArray>
#include <QString>

namespace net {

inline constexpr int kDefaultTimeoutSeconds = 60;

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
};

struct HttpResult {
  bool ok = false;        // a reply with a 2xx status came back
  bool busy = false;      // refused: the client had a request pending
  bool timedOut = false;  // no complete reply within the time-out
  int status = 0;         // the reply's HTTP status; 0 when none came
  QByteArray body;        // the reply body as received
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

// Decodes GBK (code page 936) bytes; a byte sequence that is not GBK, or a
// lead byte cut off at the end, gives U+FFFD and decoding goes on.
QString decodeGbk(const QByteArray& bytes);

}  // namespace net
