/*
 * Keeps the process's client in one shared pointer, which client() fills from the settings when it
 * is empty and install() replaces. A reference from client() is valid only while that pointer or
 * another owner keeps the object alive.
 */
#include "toolkit/taxclient/tax_client.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include "toolkit/settings/settings.h"
#include "toolkit/taxclient/simulated_tax_client.h"

namespace taxclient {

namespace {
std::shared_ptr<TaxControlClient>& current() {
  static std::shared_ptr<TaxControlClient> c;
  return c;
}
}  // namespace

TaxControlClient& client() {
  auto& c = current();
  if (!c) {
    const QString library = settings::get("税控客户端", "动态库").trimmed();
    if (!library.isEmpty())
      c = std::make_shared<LibraryClient>(library);
    else
      c = std::make_shared<SimulatedTaxClient>(settings::dataPath("税控模拟库存.ini"));
  }
  return *c;
}

void install(std::shared_ptr<TaxControlClient> c) { current() = std::move(c); }

QByteArray toGbk(const QString& text) { return textfile::encodeGbk(text); }

QString fromGbk(const QByteArray& bytes) {
  QStringDecoder gbk("GBK");
  // The decoder is invalid when Qt does not know the codec name.
  if (gbk.isValid()) return gbk.decode(bytes);
  // Qt built without ICU has no GBK codec: the text file reader's iconv path.
  return textfile::decode(bytes);
}

}  // namespace taxclient
