/*
 * Turns a password into one self-contained text and checks typed passwords against it: verify
 * reads the iteration count and salt back from the text and repeats the derivation, so hashes with
 * different counts work side by side.
 */
#include "app/passwords.h"

#include <QRandomGenerator>
#include <QStringList>

#include "toolkit/crypto/crypto.h"

namespace passwords {

static const QString kPrefix = QStringLiteral("pbkdf2-sha256");

QString hash(const QString& password, int iterations) {
  QByteArray salt(16, '\0');
  // Filled as 32-bit words, 16 / 4 = 4 of them; a salt length that is not a multiple of 4 would
  // leave zero bytes at the end.
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
  const QByteArray h = crypto::pbkdf2Sha256(password.toUtf8(), salt, iterations, 32);
  return QString("%1$%2$%3$%4").arg(kPrefix).arg(iterations)
      .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(h.toBase64()));
}

bool isHash(const QString& stored) { return stored.startsWith(kPrefix + "$"); }

bool verify(const QString& typed, const QString& stored) {
  // An empty stored value matches nothing, not even an empty typed password.
  if (!isHash(stored)) return !stored.isEmpty() && typed == stored;
  const QStringList parts = stored.split('$');
  // Base64 has no '$', so a text made by hash splits into exactly four parts.
  if (parts.size() != 4) return false;
  bool ok = false;
  const int iterations = parts[1].toInt(&ok);
  if (!ok || iterations < 1 || iterations > 10000000) return false;
  const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
  const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
  if (salt.isEmpty() || expected.isEmpty()) return false;
  const QByteArray got = crypto::pbkdf2Sha256(typed.toUtf8(), salt, iterations, int(expected.size()));
  return crypto::equalInConstantTime(got, expected);
}

}  // namespace passwords
