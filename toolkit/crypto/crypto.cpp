// The program's side of the crypto module: it loads the module at the first
// use and hands the work to it.
#include "toolkit/crypto/crypto.h"

#include <QString>
#include <stdexcept>

#include "toolkit/module/program_module.h"

namespace crypto {

namespace {

// A null table becomes an exception carrying the text left in `why`, so the wrappers below can
// call through the reference without a check of their own.
const Functions& module() {
  QString why;
  const Functions* functions = program_module::table<Functions>(QStringLiteral("libql_crypto.so"), "ql_crypto",
                                                                QStringLiteral("加密模块"), &why);
  if (!functions) throw std::runtime_error(why.toStdString());
  return *functions;
}

}  // namespace

QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length) {
  return module().pbkdf2Sha256(password, salt, iterations, length);
}

std::optional<QByteArray> sealAes256Gcm(const QByteArray& key, const QByteArray& nonce, const QByteArray& plain) {
  return module().sealAes256Gcm(key, nonce, plain);
}

std::optional<QByteArray> openAes256Gcm(const QByteArray& key, const QByteArray& nonce, const QByteArray& sealed) {
  return module().openAes256Gcm(key, nonce, sealed);
}

bool equalInConstantTime(const QByteArray& a, const QByteArray& b) {
  // Unequal lengths return at once, so only the contents are compared without an early exit. The
  // check also keeps b[i] in range in the loop.
  if (a.size() != b.size()) return false;
  unsigned char differ = 0;
  // Differences pile up with no break: "abc" against "abd" leaves 0x63 ^ 0x64 = 0x07, so the
  // result is false.
  for (qsizetype i = 0; i < a.size(); ++i) differ |= static_cast<unsigned char>(a[i] ^ b[i]);
  return differ == 0;
}

}  // namespace crypto
