/*
 * Round-trips key passwords through protection and reading, and checks that unprotected values
 * pass through unchanged while a damaged value or a different key gives no value instead of wrong
 * text.
 */
#include "invoicing/key_secret.h"

#include <gtest/gtest.h>

#include "toolkit/settings/settings.h"

using namespace invoicing;

TEST(KeySecret, ProtectedPasswordReadsBackAndIsNotTheClearText) {
  for (const QString& clear : {QString("12345678"), QString("密码 with blanks"), QString("x")}) {
    const auto stored = 保护税控钥匙密码(clear);
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(是受保护的密码(*stored));
    // (A one-letter password may turn up in random base64 by chance.)
    if (clear.size() > 4) { EXPECT_FALSE(stored->contains(clear)); }
    EXPECT_EQ(读取税控钥匙密码(*stored).value_or("?"), clear);
  }
  // Two protections of one password differ (fresh nonce each time).
  EXPECT_NE(*保护税控钥匙密码("same"), *保护税控钥匙密码("same"));
}

TEST(KeySecret, PlainValuesStoredEarlierAreUsedUnchanged) {
  EXPECT_EQ(读取税控钥匙密码("88888888").value_or("?"), "88888888");
  // An empty password must read as a present, empty value; the "?" fallback keeps a refused read
  // from passing for it.
  EXPECT_EQ(读取税控钥匙密码("").value_or("?"), "");
  EXPECT_EQ(保护税控钥匙密码("").value_or("?"), "");
}

TEST(KeySecret, DamagedValueOrAnotherKeyIsNotRead) {
  QString stored = *保护税控钥匙密码("12345678");
  QString damaged = stored;
  // 'A' becomes 'B' and anything else becomes 'A', so the text changes whatever the random value
  // held.
  damaged[damaged.size() - 3] = damaged[damaged.size() - 3] == 'A' ? 'B' : 'A';
  EXPECT_FALSE(读取税控钥匙密码(damaged).has_value());
  EXPECT_FALSE(读取税控钥匙密码("enc1:abc").has_value());

  const QString key = settings::get("税控钥匙", "保护密钥");
  settings::set("税控钥匙", "保护密钥", QString::fromLatin1(QByteArray(32, 'k').toBase64()));
  EXPECT_FALSE(读取税控钥匙密码(stored).has_value());
  // Restoring the key makes the same stored text readable again.
  settings::set("税控钥匙", "保护密钥", key);
  EXPECT_EQ(读取税控钥匙密码(stored).value_or("?"), "12345678");
}
