// The real client: a shared library loaded with QLibrary.
#include <QLibrary>
#include <vector>

#include "toolkit/taxclient/tax_client.h"

namespace taxclient {

using PostAndRecvEx = int (*)(const char*, char*);

struct LibraryClient::State {
  QLibrary library;
  PostAndRecvEx call = nullptr;
};

LibraryClient::LibraryClient(QString path) : d_(std::make_unique<State>()) { d_->library.setFileName(path); }

LibraryClient::~LibraryClient() = default;

QByteArray LibraryClient::postAndReceive(const QByteArray& request) {
  if (!d_->call) {
    if (!d_->library.isLoaded() && !d_->library.load())
      throw ClientError(48, "税控客户端动态库无法加载：" + d_->library.errorString());
    d_->call = reinterpret_cast<PostAndRecvEx>(d_->library.resolve("PostAndRecvEx"));
    if (!d_->call) throw ClientError(453, "税控客户端动态库没有 PostAndRecvEx 函数");
  }
  // A fresh, zeroed buffer for every exchange; one spare NUL at the end so
  // the reply always ends even when the library fills every byte.
  std::vector<char> reply(size_t(kReplyBufferSize) + 1, '\0');
  QByteArray req = request;  // NUL-terminated copy
  d_->call(req.constData(), reply.data());
  reply.back() = '\0';
  return QByteArray(reply.data());
}

}  // namespace taxclient
