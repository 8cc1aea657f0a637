// A small HTTP/1.1 server on 127.0.0.1 for tests of code that talks to an
// outside service. It runs in the test's thread and is driven by the event
// loop, so it answers while the code under test waits in a local loop.
//
//   FakeHttpServer server;
//   server.respond("/push", {.status = 200, .body = "<r>200</r>"});
//   server.respond("/slow", {.delayMs = 2000});
//   server.respond("/hang", FakeHttpServer::never());
//   … post to server.url("/push") …
//   EXPECT_EQ(server.requests().at(0).header("content-type"), "text/xml");
//
// A path without a scripted response is answered 404. Several responses
// queued for one path are given in order; the last one is repeated.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <deque>
#include <map>
#include <memory>
#include <vector>

class QTcpServer;
class QTcpSocket;

class FakeHttpServer {
 public:
  struct Response {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "text/plain; charset=UTF-8";
    int delayMs = 0;          // wait this long before answering
    bool neverAnswer = false; // keep the connection open and never answer
    QList<QPair<QByteArray, QByteArray>> headers;  // further reply headers
  };

  struct Request {
    QByteArray method;
    QString target;   // as sent, with the query
    QString path;     // without the query
    QMap<QByteArray, QByteArray> headers;  // names in lower case
    QByteArray body;
    QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
  };

  // Listens on 127.0.0.1 on a free port.
  FakeHttpServer();
  ~FakeHttpServer();
  FakeHttpServer(const FakeHttpServer&) = delete;
  FakeHttpServer& operator=(const FakeHttpServer&) = delete;

  quint16 port() const;
  // "http://127.0.0.1:<port>" + path.
  QString url(const QString& path) const;

  // Queues a response for a path.
  FakeHttpServer& respond(const QString& path, const Response& response);
  static Response never() { Response r; r.neverAnswer = true; return r; }

  // The complete requests received so far, in order of arrival.
  const std::vector<Request>& requests() const { return requests_; }
  // Processes events until `count` requests have arrived or `ms` have passed.
  bool waitForRequests(size_t count, int ms = 5000);

  // A port of 127.0.0.1 on which nothing listens (for refused connections).
  static quint16 unusedPort();

 private:
  void onNewConnection();
  void onReadyRead(QTcpSocket* socket);
  Response nextResponse(const QString& path);

  std::unique_ptr<QTcpServer> server_;
  std::map<QString, std::deque<Response>> script_;
  std::vector<Request> requests_;
  std::map<QTcpSocket*, QByteArray> buffers_;
};
