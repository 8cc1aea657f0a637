#include "tests/support/fake_http_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <arpa/inet.h>
#include <array>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

FakeHttpServer::FakeHttpServer() : FakeHttpServer(0) {}

FakeHttpServer::FakeHttpServer(quint16 port) : server_(std::make_unique<QTcpServer>()) {
  if (!server_->listen(QHostAddress::LocalHost, port))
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
  // The port stays bound, without listening, for the rest of the process: a
  // connection to it is refused, and neither another test program's server
  // nor a client's own source port (a connection to itself) can take it
  // meanwhile, as they could take a port that was only probed and let go.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) throw std::runtime_error("unusedPort: no socket");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    ::close(fd);
    throw std::runtime_error("unusedPort: no port");
  }
  return ntohs(addr.sin_port);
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
  if (observer_) observer_(request);
  if (response.neverAnswer) return;

  const size_t index = requests_.size() - 1;
  QPointer<QTcpSocket> target(socket);
  auto send = [this, target, index, response] {
    if (target && target->state() == QAbstractSocket::ConnectedState) answer(target, index, response);
  };
  if (response.delayMs > 0)
    QTimer::singleShot(response.delayMs, socket, send);
  else
    send();
}

namespace {

quint32 crc32(const QByteArray& bytes) {
  static const std::array<quint32, 256> table = [] {
    std::array<quint32, 256> t{};
    for (quint32 i = 0; i < 256; ++i) {
      quint32 c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  quint32 c = 0xFFFFFFFFu;
  for (const char ch : bytes) c = table[(c ^ quint8(ch)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void appendLe(QByteArray& out, quint32 value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += char((value >> (8 * i)) & 0xFF);
}

// The bytes a connection takes at a time; a huge body is written in pieces
// of this size as the client reads, so neither side holds it all.
constexpr qint64 kChunk = 256 * 1024;

}  // namespace

QByteArray FakeHttpServer::gzip(const QByteArray& bytes) {
  // Header: magic, deflate, no flags, no time, no extra flags, unknown OS.
  QByteArray out("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10);
  qsizetype pos = 0;
  do {  // stored blocks of at most 65,535 bytes; an empty input gives one
    const quint32 n = quint32(qMin<qsizetype>(0xFFFF, bytes.size() - pos));
    out += char(pos + n >= bytes.size() ? 1 : 0);  // BFINAL on the last, BTYPE 00
    appendLe(out, n, 2);
    appendLe(out, ~n & 0xFFFF, 2);
    out += bytes.mid(pos, n);
    pos += n;
  } while (pos < bytes.size());
  appendLe(out, crc32(bytes), 4);
  appendLe(out, quint32(bytes.size()), 4);
  return out;
}

void FakeHttpServer::answer(QTcpSocket* socket, size_t index, const Response& response) {
  QByteArray body = response.body;
  if (!response.echoHeader.isEmpty()) body.replace("{echo}", requests_[index].header(response.echoHeader));
  switch (response.encoding) {
    case Identity: break;
    case Gzip: body = gzip(body); break;
    case GzipCorrupt:
      body = gzip(body);
      body[10] = char(0x07);  // the first block's type is the reserved one
      break;
    case GzipBadChecksum:
      body = gzip(body);
      body[body.size() - 8] = char(body[body.size() - 8] ^ 0xFF);
      break;
  }
  const qint64 total = body.size() + response.fillerBytes;
  const qint64 toSend = response.cutBodyAt >= 0 ? qMin(response.cutBodyAt, total) : total;

  QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
  if (!response.contentType.isEmpty()) head += "Content-Type: " + response.contentType + "\r\n";
  if (response.encoding != Identity) head += "Content-Encoding: gzip\r\n";
  for (const auto& [name, value] : response.headers) head += name + ": " + value + "\r\n";
  if (response.announceLength) head += "Content-Length: " + QByteArray::number(total) + "\r\n";
  head += "Connection: close\r\n\r\n";

  struct Out {
    QByteArray body;
    qint64 headBytes = 0;
    qint64 toSend = 0;
    qint64 queued = 0;   // body bytes handed to the socket
    qint64 taken = 0;    // bytes the connection took, head included
    bool closing = false;
  };
  auto out = std::make_shared<Out>();
  out->body = std::move(body);
  out->headBytes = head.size();
  out->toSend = toSend;
  socket->write(head);

  QPointer<QTcpSocket> target(socket);
  auto pump = [target, out] {
    if (!target || target->state() != QAbstractSocket::ConnectedState) return;
    static const QByteArray filler(kChunk, 'x');
    while (out->queued < out->toSend && target->bytesToWrite() < 4 * kChunk) {
      qint64 n = qMin(kChunk, out->toSend - out->queued);
      if (out->queued < out->body.size()) {
        n = qMin(n, out->body.size() - out->queued);
        target->write(out->body.mid(out->queued, n));
      } else {
        target->write(filler.left(n));
      }
      out->queued += n;
    }
    if (out->queued >= out->toSend && !out->closing) {
      out->closing = true;
      target->disconnectFromHost();  // after what is queued has gone out
    }
  };
  QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [this, index, out, pump](qint64 n) {
    out->taken += n;
    requests_[index].replyBodyBytesSent = qMax<qint64>(0, out->taken - out->headBytes);
    pump();
  });
  pump();
}
