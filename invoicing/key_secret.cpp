#include "invoicing/key_secret.h"

#include <QRandomGenerator>
#include <openssl/evp.h>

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
  if (key.size() == 32) return key;
  if (!create) return {};
  key = randomBytes(32);
  settings::set("税控钥匙", "保护密钥", QString::fromLatin1(key.toBase64()));
  return key;
}

struct Ctx {
  EVP_CIPHER_CTX* p = EVP_CIPHER_CTX_new();
  ~Ctx() { EVP_CIPHER_CTX_free(p); }
};

const unsigned char* u(const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); }

}  // namespace

bool 是受保护的密码(const QString& stored) { return stored.startsWith(kPrefix); }

std::optional<QString> 保护税控钥匙密码(const QString& clear) {
  if (clear.isEmpty()) return QString();
  const QByteArray key = protectionKey(true);
  if (key.size() != 32) return std::nullopt;
  const QByteArray nonce = randomBytes(kNonce);
  const QByteArray plain = clear.toUtf8();
  QByteArray out(plain.size() + 16, '\0');
  QByteArray tag(kTag, '\0');
  Ctx c;
  int len = 0, fin = 0;
  if (!c.p || EVP_EncryptInit_ex(c.p, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(c.p, EVP_CTRL_GCM_SET_IVLEN, kNonce, nullptr) != 1 ||
      EVP_EncryptInit_ex(c.p, nullptr, nullptr, u(key), u(nonce)) != 1 ||
      EVP_EncryptUpdate(c.p, reinterpret_cast<unsigned char*>(out.data()), &len, u(plain), plain.size()) != 1 ||
      EVP_EncryptFinal_ex(c.p, reinterpret_cast<unsigned char*>(out.data()) + len, &fin) != 1 ||
      EVP_CIPHER_CTX_ctrl(c.p, EVP_CTRL_GCM_GET_TAG, kTag, tag.data()) != 1)
    return std::nullopt;
  out.truncate(len + fin);
  return kPrefix + QString::fromLatin1((nonce + out + tag).toBase64());
}

std::optional<QString> 读取税控钥匙密码(const QString& stored) {
  if (!是受保护的密码(stored)) return stored;
  const QByteArray all = QByteArray::fromBase64(stored.mid(kPrefix.size()).toLatin1());
  if (all.size() < kNonce + kTag) return std::nullopt;
  const QByteArray key = protectionKey(false);
  if (key.size() != 32) return std::nullopt;
  const QByteArray nonce = all.left(kNonce);
  const QByteArray tag = all.right(kTag);
  const QByteArray body = all.mid(kNonce, all.size() - kNonce - kTag);
  QByteArray out(body.size() + 16, '\0');
  Ctx c;
  int len = 0, fin = 0;
  if (!c.p || EVP_DecryptInit_ex(c.p, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(c.p, EVP_CTRL_GCM_SET_IVLEN, kNonce, nullptr) != 1 ||
      EVP_DecryptInit_ex(c.p, nullptr, nullptr, u(key), u(nonce)) != 1 ||
      EVP_DecryptUpdate(c.p, reinterpret_cast<unsigned char*>(out.data()), &len, u(body), body.size()) != 1 ||
      EVP_CIPHER_CTX_ctrl(c.p, EVP_CTRL_GCM_SET_TAG, kTag, const_cast<char*>(tag.constData())) != 1 ||
      EVP_DecryptFinal_ex(c.p, reinterpret_cast<unsigned char*>(out.data()) + len, &fin) != 1)
    return std::nullopt;
  out.truncate(len + fin);
  return QString::fromUtf8(out);
}

}  // namespace invoicing
