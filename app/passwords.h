// Login passwords. 员工档案.帐号密码 is written by the tools that maintain
// the employee table; the program verifies salted PBKDF2-SHA256 hashes in the
// self-describing form "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>".
// A row that still holds a plain password from an older tool is compared as
// text.
#pragma once

#include <QString>

namespace passwords {

inline constexpr int kDefaultIterations = 200000;

// A new hash of the password with a random salt.
QString hash(const QString& password, int iterations = kDefaultIterations);
// True when `typed` matches `stored` (a hash in the form above, or plain text).
bool verify(const QString& typed, const QString& stored);
// True when the stored value is a hash rather than a plain password.
bool isHash(const QString& stored);

}  // namespace passwords
