// A small HTTP/1.1 server on 127.0.0.1 for tests of code that talks to an
// outside service. It runs in the test's thread and is driven by the event
// loop, so it answers while the code under test waits in a local loop.
//
//   FakeHttpServer server;
//   server.respond("/push", {.status = 200, .body = "<r>200</r>"});
//   server.respond("/slow", {.delayMs = 2000});
//   server.respond("/hang", FakeHttpServer::never());
//   server.respond("/cut", {.body = "{\"result\":\"success\"}", .cutBodyAt = 5});
//   server.respond("/zip", {.status = 500, .body = "错误", .encoding = FakeHttpServer::Gzip});
//   server.respond("/big", {.fillerBytes = 64 << 20});
//   server.respond("/echo", {.body = "unknown client {echo}", .echoHeader = "CID"});
//   … post to server.url("/push") …
//   EXPECT_EQ(server.requests().at(0).header("content-type"), "text/xml");
//
// A path without a scripted response is answered 404. Several responses
// queued for one path are given in order; the last one is repeated.
//
// Faulty replies, for the client's checks: a body cut short (the whole length
// announced, the connection closed early), a body gzip-encoded or announced
// as gzip but damaged, a huge body written as the client reads it (never held
// in memory), a request header echoed back in the body.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QTcpServer;
class QTcpSocket;

class FakeHttpServer {
 public:
  // How the body goes on the wire ("Content-Encoding").
  enum Encoding {
    Identity,        // as given
    Gzip,            // gzip-compressed, "Content-Encoding: gzip"
    GzipCorrupt,     // announced as gzip, its compressed data damaged
    GzipBadChecksum, // announced as gzip, well formed but its checksum wrong
  };

  struct Response {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "text/plain; charset=UTF-8";
    int delayMs = 0;          // wait this long before answering
    bool neverAnswer = false; // keep the connection open and never answer
    QList<QPair<QByteArray, QByteArray>> headers;  // further reply headers
    // Send only this many bytes of the (encoded) body, then close the
    // connection; Content-Length still announces the whole body. -1: all.
    qint64 cutBodyAt = -1;
    Encoding encoding = Identity;
    // This many filler bytes ('x') follow the body, written as the client
    // takes them (for replies larger than the client accepts).
    qint64 fillerBytes = 0;
    // False: no Content-Length; the close of the connection ends the body.
    bool announceLength = true;
    // The value of this request header replaces every "{echo}" in the body.
    QByteArray echoHeader;
  };

  struct Request {
    QByteArray method;
    QString target;   // as sent, with the query
    QString path;     // without the query
    QMap<QByteArray, QByteArray> headers;  // names in lower case
    QByteArray body;
    // Bytes of the reply's body the connection took before it ended (the
    // client read them or they sit in its socket buffers).
    qint64 replyBodyBytesSent = 0;
    QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
  };

  // Listens on 127.0.0.1 on a free port, or on the port given.
  FakeHttpServer();
  explicit FakeHttpServer(quint16 port);
  ~FakeHttpServer();
  FakeHttpServer(const FakeHttpServer&) = delete;
  FakeHttpServer& operator=(const FakeHttpServer&) = delete;

  quint16 port() const;
  // "http://127.0.0.1:<port>" + path.
  QString url(const QString& path) const;

  // Queues a response for a path.
  FakeHttpServer& respond(const QString& path, const Response& response);
  static Response never() { Response r; r.neverAnswer = true; return r; }

  // Called with each complete request as it arrives, before it is answered.
  void onRequest(std::function<void(const Request&)> observer) { observer_ = std::move(observer); }

  // The complete requests received so far, in order of arrival.
  const std::vector<Request>& requests() const { return requests_; }
  // Processes events until `count` requests have arrived or `ms` have passed.
  bool waitForRequests(size_t count, int ms = 5000);

  // A port of 127.0.0.1 on which nothing listens (for refused connections).
  static quint16 unusedPort();

  // The bytes in the gzip format (stored, uncompressed deflate blocks).
  static QByteArray gzip(const QByteArray& bytes);

 private:
  void onNewConnection();
  void onReadyRead(QTcpSocket* socket);
  Response nextResponse(const QString& path);
  void answer(QTcpSocket* socket, size_t requestIndex, const Response& response);

  std::unique_ptr<QTcpServer> server_;
  std::map<QString, std::deque<Response>> script_;
  std::vector<Request> requests_;
  std::map<QTcpSocket*, QByteArray> buffers_;
  std::function<void(const Request&)> observer_;
};
