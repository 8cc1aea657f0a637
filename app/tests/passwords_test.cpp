/*
 * Checks stored password texts in the form algorithm, iteration count, salt and key, parted by
 * dollar signs. The tests feed verify with results of hash, with a text built by hand and with
 * malformed or plain values, so the stored format is fixed as well as the round trip.
 */
#include <gtest/gtest.h>

#include "app/passwords.h"

TEST(Passwords, HashesVerifyAndAreSalted) {
  const QString a = passwords::hash("秘密 1", 1000);
  const QString b = passwords::hash("秘密 1", 1000);
  // The same password and iteration count must still give two texts, since the salt differs per
  // call.
  EXPECT_NE(a, b);
  EXPECT_TRUE(a.startsWith("pbkdf2-sha256$1000$"));
  EXPECT_TRUE(passwords::verify("秘密 1", a));
  EXPECT_TRUE(passwords::verify("秘密 1", b));
  EXPECT_FALSE(passwords::verify("秘密1", a));
  EXPECT_FALSE(passwords::verify("", a));
}

TEST(Passwords, KnownVectorAndMalformedStoredValues) {
  // PBKDF2-HMAC-SHA256("password", "salt", 1 iteration), the published test vector.
  const QString stored = "pbkdf2-sha256$1$" + QString::fromLatin1(QByteArray("salt").toBase64()) + "$" +
                         QString::fromLatin1(QByteArray::fromHex(
                             "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b").toBase64());
  EXPECT_TRUE(passwords::verify("password", stored));
  for (const char* bad : {"pbkdf2-sha256$", "pbkdf2-sha256$x$a$b", "pbkdf2-sha256$0$c2FsdA==$AAAA",
                          "pbkdf2-sha256$1$$AAAA", "pbkdf2-sha256$1$c2FsdA==$"}) {
    EXPECT_FALSE(passwords::verify("password", bad)) << bad;
  }
  // Plain values of older tools compare as text; an empty stored value never matches.
  EXPECT_TRUE(passwords::verify("old", "old"));
  EXPECT_FALSE(passwords::verify("old ", "old"));
  EXPECT_FALSE(passwords::verify("", ""));
}
