// Tax-key passwords at rest. The tax-control client needs the clear value,
// so the protection is reversible: AES-256-GCM under a key kept in the
// settings store ("税控钥匙" / "保护密钥", base64 of 32 bytes). Every
// workstation that saves or uses tax keys must hold the same key there; the
// first save on a workstation without one creates it (README: copy it to the
// other workstations). A protected value reads "enc1:" + base64(nonce,
// ciphertext, tag); a value stored earlier without the prefix is plain text
// and is used unchanged.
#pragma once

#include <QString>
#include <optional>

namespace invoicing {

// The stored form of a password; empty stays empty. Empty (no value) only
// when no key could be made or the cipher failed.
std::optional<QString> 保护税控钥匙密码(const QString& clear);
// The clear value of a stored password: plain text unchanged, a protected
// value decrypted. nullopt when it cannot be read back (no or another key on
// this workstation, damaged value).
std::optional<QString> 读取税控钥匙密码(const QString& stored);
// True when a stored value is in the protected form.
bool 是受保护的密码(const QString& stored);

}  // namespace invoicing
