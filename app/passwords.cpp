#include "app/passwords.h"

#include <QRandomGenerator>
#include <QStringList>
#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace passwords {

static const QString kPrefix = QStringLiteral("pbkdf2-sha256");

static QByteArray derive(const QByteArray& password, const QByteArray& salt, int iterations, int length) {
  QByteArray out(length, '\0');
  if (PKCS5_PBKDF2_HMAC(password.constData(), password.size(), reinterpret_cast<const unsigned char*>(salt.constData()),
                        salt.size(), iterations, EVP_sha256(), length,
                        reinterpret_cast<unsigned char*>(out.data())) != 1)
    return {};
  return out;
}

QString hash(const QString& password, int iterations) {
  QByteArray salt(16, '\0');
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
  const QByteArray h = derive(password.toUtf8(), salt, iterations, 32);
  return QString("%1$%2$%3$%4").arg(kPrefix).arg(iterations)
      .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(h.toBase64()));
}

bool isHash(const QString& stored) { return stored.startsWith(kPrefix + "$"); }

bool verify(const QString& typed, const QString& stored) {
  if (!isHash(stored)) return !stored.isEmpty() && typed == stored;
  const QStringList parts = stored.split('$');
  if (parts.size() != 4) return false;
  bool ok = false;
  const int iterations = parts[1].toInt(&ok);
  if (!ok || iterations < 1 || iterations > 10000000) return false;
  const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
  const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
  if (salt.isEmpty() || expected.isEmpty()) return false;
  const QByteArray got = derive(typed.toUtf8(), salt, iterations, expected.size());
  return got.size() == expected.size() && CRYPTO_memcmp(got.constData(), expected.constData(), got.size()) == 0;
}

}  // namespace passwords
