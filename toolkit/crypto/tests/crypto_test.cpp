/*
 * Exercises the crypto functions through their public header, so sealing, opening and deriving run
 * in the loaded module, while the comparison runs in the calling code. Fixed vectors pin the exact
 * bytes, including the tag's place at the end, and altered or wrongly sized inputs must give
 * nullopt. A module that cannot be loaded shows up as an exception, not as a mismatch.
 */
#include <gtest/gtest.h>

#include "toolkit/crypto/crypto.h"

namespace {

// AES-256-GCM test case 15 of the published GCM test vectors (no additional data).
const QByteArray kKey = QByteArray::fromHex("feffe9928665731c6d6a8f9467308308feffe9928665731c6d6a8f9467308308");
const QByteArray kNonce = QByteArray::fromHex("cafebabefacedbaddecaf888");
const QByteArray kPlain = QByteArray::fromHex(
    "d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a72"
    "1c3c0c95956809532fcf0e2449a6b525b16aedf5aa0de657ba637b391aafd255");
// 64 bytes of cipher text, as long as kPlain, then the 16-byte tag on the last row.
const QByteArray kSealed = QByteArray::fromHex(
    "522dc1f099567d07f47f37a32a84427d643a8cdcbfe5c0c97598a2bd2555d1aa"
    "8cb08e48590dbb3da7b08b1056828838c5f61e6393ba7a0abcc9f662898015ad"
    "b094dac5d93471bdec1a502270e3cc6c");

TEST(Crypto, SealsAndOpensThePublishedVector) {
  EXPECT_EQ(crypto::sealAes256Gcm(kKey, kNonce, kPlain), kSealed);
  EXPECT_EQ(crypto::openAes256Gcm(kKey, kNonce, kSealed), kPlain);
}

TEST(Crypto, RefusesWhatWasNotSealedSo) {
  QByteArray badTag = kSealed;
  // One flipped bit is enough; the last byte belongs to the tag, the first one below to the cipher
  // text.
  badTag[badTag.size() - 1] = char(badTag[badTag.size() - 1] ^ 1);
  QByteArray badText = kSealed;
  badText[0] = char(badText[0] ^ 1);
  QByteArray otherKey = kKey;
  otherKey[0] = char(otherKey[0] ^ 1);
  EXPECT_EQ(crypto::openAes256Gcm(kKey, kNonce, badTag), std::nullopt);
  EXPECT_EQ(crypto::openAes256Gcm(kKey, kNonce, badText), std::nullopt);
  EXPECT_EQ(crypto::openAes256Gcm(otherKey, kNonce, kSealed), std::nullopt);
  // One byte short of a tag, so the size check refuses it before any decryption.
  EXPECT_EQ(crypto::openAes256Gcm(kKey, kNonce, kSealed.left(15)), std::nullopt);
  // A 16-byte key, and below it an 8-byte nonce, are refused rather than padded or used with
  // another cipher.
  EXPECT_EQ(crypto::sealAes256Gcm(kKey.left(16), kNonce, kPlain), std::nullopt);
  EXPECT_EQ(crypto::sealAes256Gcm(kKey, kNonce.left(8), kPlain), std::nullopt);
  // An empty text seals to its tag alone and opens again.
  const std::optional<QByteArray> empty = crypto::sealAes256Gcm(kKey, kNonce, {});
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->size(), 16);
  // The result must hold an empty array; nullopt would mean a failed opening and does not compare
  // equal to it.
  EXPECT_EQ(crypto::openAes256Gcm(kKey, kNonce, *empty), QByteArray());
}

TEST(Crypto, DerivesThePublishedPbkdf2Vector) {
  // PBKDF2-HMAC-SHA256("password", "salt", 4096 iterations, 32 bytes).
  EXPECT_EQ(crypto::pbkdf2Sha256("password", "salt", 4096, 32).toHex(),
            "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
  EXPECT_TRUE(crypto::pbkdf2Sha256("password", "salt", 1, 0).isEmpty());
}

TEST(Crypto, ComparesWholeContents) {
  struct Case {
    QByteArray a, b;
    bool equal;
  };
  // The explicit length 3 keeps the bytes after the zero, so a comparison that stopped there would
  // wrongly match "a".
  for (const Case& c : {Case{"", "", true}, Case{"abc", "abc", true}, Case{"abc", "abd", false},
                        Case{"abc", "ab", false}, Case{"", "a", false}, Case{QByteArray("a\0b", 3), "a", false}})
    EXPECT_EQ(crypto::equalInConstantTime(c.a, c.b), c.equal)
        << c.a.toHex().constData() << " " << c.b.toHex().constData();
}

}  // namespace
