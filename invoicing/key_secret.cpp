/*
 * Seals and opens tax-key passwords. Saving draws a new nonce, seals the UTF-8 text and joins
 * prefix and base64; reading takes the same steps backwards and gives nullopt at the first one
 * that fails. Both get their key from protectionKey, which may create one for saving but not for
 * reading.
 */
#include "invoicing/key_secret.h"

#include <QRandomGenerator>

#include "toolkit/crypto/crypto.h"
#include "toolkit/settings/settings.h"

namespace invoicing {

namespace {

const QString kPrefix = QStringLiteral("enc1:");
constexpr int kNonce = 12;
constexpr int kTag = 16;

QByteArray randomBytes(int n) {
  QByteArray b(n, '\0');
  for (int i = 0; i < n; ++i) b[i] = static_cast<char>(QRandomGenerator::system()->bounded(256));
  return b;
}

// The workstation's key; made and stored when `create` and none is there.
QByteArray protectionKey(bool create) {
  QByteArray key = QByteArray::fromBase64(settings::get("税控钥匙", "保护密钥").toLatin1());
  // An entry that does not decode to exactly 32 bytes counts as no key.
  if (key.size() == 32) return key;
  // A new random key could not open a value sealed earlier, so reading reports failure and stores
  // nothing.
  if (!create) return {};
  key = randomBytes(32);
  settings::set("税控钥匙", "保护密钥", QString::fromLatin1(key.toBase64()));
  return key;
}

}  // namespace

bool 是受保护的密码(const QString& stored) { return stored.startsWith(kPrefix); }

std::optional<QString> 保护税控钥匙密码(const QString& clear) {
  if (clear.isEmpty()) return QString();
  const QByteArray key = protectionKey(true);
  if (key.size() != 32) return std::nullopt;
  // GCM needs a new nonce for every sealing under one key. The same password saved twice therefore
  // gives two different texts, so stored values cannot be compared to see whether passwords match.
  const QByteArray nonce = randomBytes(kNonce);
  const std::optional<QByteArray> sealed = crypto::sealAes256Gcm(key, nonce, clear.toUtf8());
  if (!sealed) return std::nullopt;
  return kPrefix + QString::fromLatin1((nonce + *sealed).toBase64());
}

std::optional<QString> 读取税控钥匙密码(const QString& stored) {
  if (!是受保护的密码(stored)) return stored;
  const QByteArray all = QByteArray::fromBase64(stored.mid(kPrefix.size()).toLatin1());
  // Nonce and tag alone take 12 + 16 = 28 bytes; anything shorter cannot be a sealed value.
  if (all.size() < kNonce + kTag) return std::nullopt;
  const QByteArray key = protectionKey(false);
  if (key.size() != 32) return std::nullopt;
  const std::optional<QByteArray> plain = crypto::openAes256Gcm(key, all.left(kNonce), all.mid(kNonce));
  if (!plain) return std::nullopt;
  return QString::fromUtf8(*plain);
}

}  // namespace invoicing
