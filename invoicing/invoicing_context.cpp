/*
 * Fills small value structs from settings tables, a profile file and the system's printer setup.
 * The database readers take just the first row of a sorted query, so the ORDER BY decides which
 * row wins. When no row is found, a struct keeps its defaults, and callers tell this from real
 * data by 有 or by nullopt; the margins carry no such mark. Stored key passwords pass through
 * 读取税控钥匙密码 on the way out.
 */
#include "invoicing/invoicing_context.h"

#include <QFileInfo>
#include <QPrinterInfo>
#include <algorithm>
#include <cmath>

#include "invoicing/key_secret.h"
#include "toolkit/db/database.h"
#include "toolkit/settings/settings.h"

namespace invoicing {

开票服务器信息 读取开票服务器设置(const Database& db) {
  开票服务器信息 s;
  Query q = db.query(
      "SELECT 开票服务器域名, 服务器端口号, 纳税人识别号, 纳税人名称, 纳税人地址电话, 纳税人银行账号 "
      "FROM 开票服务器及纳税人设置 ORDER BY ID");
  if (!q.next()) return s;
  s.有 = true;
  s.服务器地址 = q.text("开票服务器域名");
  s.服务器端口 = q.text("服务器端口号");
  s.纳税人识别号 = q.text("纳税人识别号");
  s.纳税人名称 = q.text("纳税人名称");
  s.地址电话 = q.text("纳税人地址电话");
  s.银行账号 = q.text("纳税人银行账号");
  return s;
}

部门税控钥匙 读取开票部门税控钥匙(const Database& db, const QString& dept, const QString& office) {
  部门税控钥匙 k;
  // The CASE sorts current rows before deleted ones, then by ID: with ID 3 deleted and ID 7
  // current, row 7 is returned.
  Query q = db.query(
      "SELECT 税控钥匙标识, 税控钥匙密码, 营业地址及电话, 开户银行及账号, 部门名称, 开票机器地点, 打印机名称, "
      "打印上边距, 打印左边距 FROM 开票部门对应税控钥匙设置 WHERE 部门代号 = ? AND 管理处代号 = ? "
      "ORDER BY CASE WHEN 删除日期 IS NULL THEN 0 ELSE 1 END, ID",
      {dept, office});
  if (!q.next()) return k;
  k.有 = true;
  k.钥匙标识 = q.text("税控钥匙标识");
  // A password that cannot be read back on this workstation is empty.
  k.钥匙密码 = 读取税控钥匙密码(q.text("税控钥匙密码")).value_or(QString());
  k.营业地址及电话 = q.text("营业地址及电话");
  k.开户银行及账号 = q.text("开户银行及账号");
  k.部门名称 = q.text("部门名称");
  k.开票机器地点 = q.text("开票机器地点");
  k.打印机名称 = q.text("打印机名称");
  k.打印上边距 = q.text("打印上边距");
  k.打印左边距 = q.text("打印左边距");
  return k;
}

// Unlike 读取开票部门税控钥匙 this ignores deleted rows, and it fills just 有, the identifier and the
// password; the other fields stay empty even when the row holds them.
std::optional<部门税控钥匙> 读取本机部门税控钥匙(const Database& db, const QString& dept, const QString& disk,
                                            const QString& office) {
  Query q = db.query(
      "SELECT 税控钥匙标识, 税控钥匙密码 FROM 开票部门对应税控钥匙设置 WHERE 部门代号 = ? AND 开票机器硬盘ID = ? "
      "AND 管理处代号 = ? AND 删除日期 IS NULL ORDER BY ID",
      {dept, disk, office});
  if (!q.next()) return std::nullopt;
  部门税控钥匙 k;
  k.有 = true;
  k.钥匙标识 = q.text("税控钥匙标识");
  k.钥匙密码 = 读取税控钥匙密码(q.text("税控钥匙密码")).value_or(QString());
  return k;
}

namespace {
// Turns a margin kept as text into a whole number: "12.5" gives 13, "40000" gives 32767, and text
// that is no number gives 0.
int margin(const QString& text) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(v)) return 0;
  // Clamping comes before rounding, so the value fits an int whatever was stored.
  return int(std::lround(std::clamp(v, -32768.0, 32767.0)));
}
}  // namespace

// A department whose rows are all deleted gets 0 and 0 here, although 读取开票部门税控钥匙 still finds its
// key. The result does not tell a missing row from margins of 0.
打印页边距 读取打印页边距(const Database& db, const QString& dept, const QString& office) {
  打印页边距 m;
  Query q = db.query(
      "SELECT 打印上边距, 打印左边距 FROM 开票部门对应税控钥匙设置 WHERE 部门代号 = ? AND 管理处代号 = ? "
      "AND 删除日期 IS NULL ORDER BY ID",
      {dept, office});
  if (!q.next()) return m;
  m.上 = margin(q.text("打印上边距"));
  m.左 = margin(q.text("打印左边距"));
  return m;
}

开票人名称 读取开票人配置(const QString& file) {
  开票人名称 n;
  if (!QFileInfo::exists(file)) return n;
  n.收款人 = 读取配置项(file, "开票人", "收款人");
  n.复核人 = 读取配置项(file, "开票人", "复核人");
  n.开票人 = 读取配置项(file, "开票人", "开票人");
  return n;
}

QString 读取配置项(const QString& file, const QString& section, const QString& key) {
  // A profile value is read without its surrounding blanks.
  return IniFile(file).value(section, key).trimmed();
}

QString 开票人配置文件() { return settings::dataPath("开票人配置.ini"); }

QString 默认打印机名称() { return QPrinterInfo::defaultPrinterName(); }

}  // namespace invoicing
