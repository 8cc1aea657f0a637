// The tax-control client: the one call of the vendor's library (a GBK
// request in, a GBK reply out), a loader for a real shared library and, when
// the settings name none, a simulator (simulated_tax_client.h).
//
// Settings store: section "税控客户端", key "动态库" = path of a shared library
// that exports
//     int PostAndRecvEx(const char* request, char* reply);
// (the request a NUL-terminated GBK byte string, the reply buffer filled by
// the library with a NUL-terminated GBK reply). The buffer handed over holds
// kReplyBufferSize zero bytes; the reply is what stands before the first NUL.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <stdexcept>

namespace taxclient {

// The reply buffer handed to the library: far above what any business reply
// needs, so a long reply is never cut.
inline constexpr int kReplyBufferSize = 64 * 1024;

// The library could not be loaded or called. number is what a message shows
// as the error number.
class ClientError : public std::runtime_error {
 public:
  ClientError(int number, const QString& description)
      : std::runtime_error(description.toStdString()), number_(number), description_(description) {}
  int number() const { return number_; }
  const QString& description() const { return description_; }

 private:
  int number_;
  QString description_;
};

class TaxControlClient {
 public:
  virtual ~TaxControlClient() = default;
  // Sends one request (GBK bytes) and returns the reply (GBK bytes, up to the
  // first NUL). Blocks until the client answers. Throws ClientError.
  virtual QByteArray postAndReceive(const QByteArray& request) = 0;
};

// A client over a shared library exporting PostAndRecvEx (see above).
class LibraryClient : public TaxControlClient {
 public:
  explicit LibraryClient(QString path);
  ~LibraryClient() override;
  QByteArray postAndReceive(const QByteArray& request) override;

 private:
  struct State;
  std::unique_ptr<State> d_;
};

// The process-wide client: the one installed, else (first use) a
// LibraryClient when the settings name a library, else the simulator with
// its stock kept in the data folder ("税控模拟库存.ini").
TaxControlClient& client();
// Installs a client (tests install a simulator or a fake); nullptr goes back
// to choosing by the settings at the next use.
void install(std::shared_ptr<TaxControlClient> c);

// Text to GBK bytes and back (the client's code page).
QByteArray toGbk(const QString& text);
QString fromGbk(const QByteArray& bytes);

}  // namespace taxclient
