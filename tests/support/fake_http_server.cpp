#include "tests/support/fake_http_server.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <stdexcept>

FakeHttpServer::FakeHttpServer() : server_(std::make_unique<QTcpServer>()) {
  if (!server_->listen(QHostAddress::LocalHost, 0))
    throw std::runtime_error("FakeHttpServer: cannot listen: " + server_->errorString().toStdString());
  QObject::connect(server_.get(), &QTcpServer::newConnection, server_.get(),
                   [this] { onNewConnection(); });
}

FakeHttpServer::~FakeHttpServer() {
  // Sockets are children of the server and go with it, before the records
  // their handlers use.
  server_->close();
  server_.reset();
}

quint16 FakeHttpServer::port() const { return server_->serverPort(); }

QString FakeHttpServer::url(const QString& path) const {
  return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
}

FakeHttpServer& FakeHttpServer::respond(const QString& path, const Response& response) {
  script_[path].push_back(response);
  return *this;
}

FakeHttpServer::Response FakeHttpServer::nextResponse(const QString& path) {
  auto it = script_.find(path);
  if (it == script_.end() || it->second.empty()) {
    Response r;
    r.status = 404;
    r.body = "not found";
    return r;
  }
  Response r = it->second.front();
  if (it->second.size() > 1) it->second.pop_front();
  return r;
}

bool FakeHttpServer::waitForRequests(size_t count, int ms) {
  QDeadlineTimer deadline(ms);
  while (requests_.size() < count && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return requests_.size() >= count;
}

quint16 FakeHttpServer::unusedPort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  const quint16 port = probe.serverPort();
  probe.close();
  return port;
}

void FakeHttpServer::onNewConnection() {
  while (QTcpSocket* socket = server_->nextPendingConnection()) {
    socket->setParent(server_.get());
    buffers_[socket];
    QObject::connect(socket, &QTcpSocket::readyRead, server_.get(), [this, socket] { onReadyRead(socket); });
    QObject::connect(socket, &QTcpSocket::disconnected, server_.get(), [this, socket] {
      buffers_.erase(socket);
      socket->deleteLater();
    });
    if (socket->bytesAvailable() > 0) onReadyRead(socket);
  }
}

static QByteArray reasonPhrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}

void FakeHttpServer::onReadyRead(QTcpSocket* socket) {
  auto found = buffers_.find(socket);
  if (found == buffers_.end()) return;
  QByteArray& buffer = found->second;
  buffer += socket->readAll();

  // One request per connection is enough: every reply closes it.
  const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
  if (headEnd < 0) return;
  const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
  Request request;
  const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
  request.method = first.value(0);
  request.target = QString::fromUtf8(first.value(1));
  request.path = QUrl(request.target).path();
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QByteArray line = lines[i].trimmed();
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0) continue;
    request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
  }
  const qsizetype length = request.header("content-length").toLongLong();
  if (buffer.size() < headEnd + 4 + length) return;  // body not complete yet
  request.body = buffer.mid(headEnd + 4, length);
  buffer.clear();
  buffers_.erase(found);  // later bytes on this connection are ignored
  QObject::disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);

  const Response response = nextResponse(request.path);
  requests_.push_back(request);
  if (response.neverAnswer) return;

  QPointer<QTcpSocket> target(socket);
  auto answer = [target, response] {
    if (!target || target->state() != QAbstractSocket::ConnectedState) return;
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                     reasonPhrase(response.status) + "\r\n";
    if (!response.contentType.isEmpty()) out += "Content-Type: " + response.contentType + "\r\n";
    for (const auto& [name, value] : response.headers) out += name + ": " + value + "\r\n";
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    out += response.body;
    target->write(out);
    target->disconnectFromHost();
  };
  if (response.delayMs > 0)
    QTimer::singleShot(response.delayMs, socket, answer);
  else
    answer();
}
