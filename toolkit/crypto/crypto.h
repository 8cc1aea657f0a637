// Password hashing and authenticated encryption. OpenSSL does the work in the
// module libql_crypto.so beside the program, loaded at the first use, so a
// start does not load it before anyone has typed a password. When the module
// cannot be loaded the functions throw std::runtime_error with the reason: a
// password is then never taken as wrong, nor a secret as damaged.
#pragma once

#include <QByteArray>
#include <optional>

namespace crypto {

// PBKDF2-HMAC-SHA256 of `password` with `salt` and `iterations`, `length`
// bytes; empty when OpenSSL refuses the arguments.
QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length);

// AES-256-GCM under a 32-byte key and a 12-byte nonce: `plain` sealed into
// its cipher text followed by the 16-byte tag; nullopt when OpenSSL fails.
std::optional<QByteArray> sealAes256Gcm(const QByteArray& key, const QByteArray& nonce, const QByteArray& plain);
// The plain text of what sealAes256Gcm made; nullopt when the tag does not
// match (another key, a damaged value) or `sealed` is shorter than a tag.
std::optional<QByteArray> openAes256Gcm(const QByteArray& key, const QByteArray& nonce, const QByteArray& sealed);

// Whether the two hold the same bytes, in a time that does not depend on
// where they first differ.
bool equalInConstantTime(const QByteArray& a, const QByteArray& b);

// What the module holds.
struct Functions {
  decltype(&crypto::pbkdf2Sha256) pbkdf2Sha256;
  decltype(&crypto::sealAes256Gcm) sealAes256Gcm;
  decltype(&crypto::openAes256Gcm) openAes256Gcm;
};

}  // namespace crypto
