// The crypto module (libql_crypto.so): the only code that links OpenSSL.
#include <openssl/evp.h>

#include "toolkit/crypto/crypto.h"

namespace {

constexpr int kKey = 32;
constexpr int kNonce = 12;
constexpr int kTag = 16;

// Frees the cipher context on every return path. `p` is null when the allocation fails, so users
// test it before the first EVP call.
struct Context {
  EVP_CIPHER_CTX* p = EVP_CIPHER_CTX_new();
  ~Context() { EVP_CIPHER_CTX_free(p); }
};

const unsigned char* bytes(const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); }
// data() detaches a shared buffer, so what OpenSSL writes here cannot reach another QByteArray
// holding the same bytes.
unsigned char* bytes(QByteArray& b) { return reinterpret_cast<unsigned char*>(b.data()); }

QByteArray derive(const QByteArray& password, const QByteArray& salt, int iterations, int length) {
  QByteArray out(length, '\0');
  // The length is tested first, so zero or less gives an empty result without calling OpenSSL.
  if (length <= 0 || PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()), bytes(salt), int(salt.size()),
                                       iterations, EVP_sha256(), length, bytes(out)) != 1)
    return {};
  return out;
}

std::optional<QByteArray> sealGcm(const QByteArray& key, const QByteArray& nonce, const QByteArray& plain) {
  if (key.size() != kKey || nonce.size() != kNonce) return std::nullopt;
  QByteArray out(plain.size() + kTag, '\0');
  QByteArray tag(kTag, '\0');
  Context c;
  int len = 0, fin = 0;
  // The order matters: the cipher is chosen first, then the nonce length, and only then are key
  // and nonce loaded. The tag can be read only after the final step.
  if (!c.p || EVP_EncryptInit_ex(c.p, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(c.p, EVP_CTRL_GCM_SET_IVLEN, kNonce, nullptr) != 1 ||
      EVP_EncryptInit_ex(c.p, nullptr, nullptr, bytes(key), bytes(nonce)) != 1 ||
      EVP_EncryptUpdate(c.p, bytes(out), &len, bytes(plain), int(plain.size())) != 1 ||
      EVP_EncryptFinal_ex(c.p, bytes(out) + len, &fin) != 1 ||
      EVP_CIPHER_CTX_ctrl(c.p, EVP_CTRL_GCM_GET_TAG, kTag, tag.data()) != 1)
    return std::nullopt;
  // GCM does not pad, so a 20-byte text uses 20 of the 36 bytes in `out`; the cut drops the spare
  // 16 before the tag is appended.
  out.truncate(len + fin);
  return out + tag;
}

std::optional<QByteArray> openGcm(const QByteArray& key, const QByteArray& nonce, const QByteArray& sealed) {
  // Exactly 16 bytes is allowed: that is the tag of an empty text, and `body` is then empty.
  if (key.size() != kKey || nonce.size() != kNonce || sealed.size() < kTag) return std::nullopt;
  const QByteArray body = sealed.left(sealed.size() - kTag);
  QByteArray tag = sealed.right(kTag);
  QByteArray out(body.size() + kTag, '\0');
  Context c;
  int len = 0, fin = 0;
  // The expected tag must be set before the final step, which compares it. Until that succeeds the
  // bytes in `out` are unverified, so a failure returns none of them.
  if (!c.p || EVP_DecryptInit_ex(c.p, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(c.p, EVP_CTRL_GCM_SET_IVLEN, kNonce, nullptr) != 1 ||
      EVP_DecryptInit_ex(c.p, nullptr, nullptr, bytes(key), bytes(nonce)) != 1 ||
      EVP_DecryptUpdate(c.p, bytes(out), &len, bytes(body), int(body.size())) != 1 ||
      EVP_CIPHER_CTX_ctrl(c.p, EVP_CTRL_GCM_SET_TAG, kTag, tag.data()) != 1 ||
      EVP_DecryptFinal_ex(c.p, bytes(out) + len, &fin) != 1)
    return std::nullopt;
  out.truncate(len + fin);
  return out;
}

}  // namespace

// C linkage keeps the exported name equal to the "ql_crypto" that crypto.cpp looks up. The
// initializers follow the field order of Functions; sealGcm and openGcm have the same signature,
// so swapping them would still compile.
extern "C" __attribute__((visibility("default"))) const crypto::Functions* ql_crypto() {
  static const crypto::Functions functions{&derive, &sealGcm, &openGcm};
  return &functions;
}
