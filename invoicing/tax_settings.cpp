#include "invoicing/tax_settings.h"

#include <QDateTime>
#include <QHash>

#include "invoicing/key_secret.h"
#include "property/building_scope.h"
#include "toolkit/db/serial.h"
#include "toolkit/clock/clock.h"

namespace invoicing {

const std::array<QString, 6> k开票服务器列 = {"开票服务器域名", "服务器端口号", "纳税人识别号",
                                            "纳税人名称",     "纳税人地址电话", "纳税人银行账号"};

std::vector<开票服务器行> 读取开票服务器设置各行(const Database& db) {
  Query q = db.query(
      "SELECT 开票服务器域名, 服务器端口号, 纳税人识别号, 纳税人名称, 纳税人地址电话, 纳税人银行账号 "
      "FROM 开票服务器及纳税人设置 ORDER BY ID");
  std::vector<开票服务器行> out;
  while (q.next()) {
    开票服务器行 r;
    r.完整 = 6;
    for (int i = 0; i < 6; ++i) {
      if (q.isNull(k开票服务器列[size_t(i)])) {
        r.完整 = i;
        break;
      }
      r.值[size_t(i)] = q.text(k开票服务器列[size_t(i)]);
    }
    out.push_back(r);
  }
  return out;
}

int 首个空白(const 开票服务器值& v) {
  for (int i = 0; i < 6; ++i)
    if (v[size_t(i)].trimmed().isEmpty()) return i;
  return -1;
}

void 保存开票服务器设置(const Database& db, const 开票服务器值& v) {
  QVariantList vals;
  for (const QString& s : v) vals << s.trimmed();
  Transaction t(db);
  const QVariant first = db.scalar("SELECT MIN(ID) FROM 开票服务器及纳税人设置");
  if (first.isNull() || !first.isValid()) {
    db.exec("INSERT INTO 开票服务器及纳税人设置 (开票服务器域名, 服务器端口号, 纳税人识别号, 纳税人名称, "
            "纳税人地址电话, 纳税人银行账号) VALUES (?, ?, ?, ?, ?, ?)",
            vals);
  } else {
    vals << first;
    db.exec("UPDATE 开票服务器及纳税人设置 SET 开票服务器域名 = ?, 服务器端口号 = ?, 纳税人识别号 = ?, "
            "纳税人名称 = ?, 纳税人地址电话 = ?, 纳税人银行账号 = ? WHERE ID = ?",
            vals);
  }
  t.commit();
}

// ---- departments ---------------------------------------------------------

std::vector<开票部门> 读取开票部门树(const Database& db) {
  const Dialect& d = db.dialect();
  // A department with parent links takes its current one; one whose links
  // have all ended is not shown.
  QHash<QString, QString> parent;
  QSet<QString> linked;
  Query p = db.query("SELECT 职能部门编号, 上级部门编号, 终止日期 FROM 上级部门new ORDER BY ID");
  while (p.next()) {
    const QString code = p.text("职能部门编号");
    linked.insert(code);
    if (p.isNull("终止日期")) parent.insert(code, p.text("上级部门编号").trimmed());
  }
  std::vector<property::部门行> rows;
  Query q = db.query(QString("SELECT 职能部门编号, 职能部门名称 FROM 职能部门new WHERE 终止日期 IS NULL "
                             "ORDER BY %1, 职能部门编号")
                         .arg(d.length("职能部门编号")));
  while (q.next()) {
    const QString code = q.text("职能部门编号");
    if (linked.contains(code) && !parent.contains(code)) continue;
    QString name = q.text("职能部门名称");
    name.remove("\r\n");
    rows.push_back({code, name, parent.value(code)});
  }
  std::vector<开票部门> out;
  for (const property::部门树行& r : property::部门树顺序(rows)) out.push_back({r.部门.编号, r.部门.名称, r.部门.上级, r.深度});
  return out;
}

static 部门钥匙 keyFrom(const Query& q) {
  部门钥匙 k;
  k.ID = q.integer("ID");
  k.税控钥匙标识 = q.text("税控钥匙标识");
  k.税控钥匙密码 = q.text("税控钥匙密码");
  k.开票机器硬盘ID = q.text("开票机器硬盘ID");
  k.开票机器地点 = q.text("开票机器地点");
  k.删除日期 = q.text("删除日期");
  return k;
}

static const char* kKeyColumns = "ID, 税控钥匙标识, 税控钥匙密码, 开票机器硬盘ID, 开票机器地点, 删除日期";

std::vector<部门钥匙> 列出部门钥匙(const Database& db, const QString& dept, bool withDeleted) {
  Query q = db.query(QString("SELECT %1 FROM 开票部门对应税控钥匙设置 WHERE 部门代号 = ?%2 ORDER BY ID")
                         .arg(kKeyColumns, withDeleted ? "" : " AND 删除日期 IS NULL"),
                     {dept});
  std::vector<部门钥匙> out;
  while (q.next()) out.push_back(keyFrom(q));
  return out;
}

QString 钥匙列表文本(const 部门钥匙& k) {
  if (k.删除日期.isEmpty()) return k.税控钥匙标识;
  return k.税控钥匙标识 + "【已删除" + k.删除日期 + "】";
}

QString 列表文本标识(const QString& entry) {
  const int i = entry.indexOf("【");
  return i < 0 ? entry : entry.left(i);
}

std::optional<部门钥匙> 读取部门钥匙(const Database& db, const QString& dept, const QString& id) {
  Query q = db.query(QString("SELECT %1 FROM 开票部门对应税控钥匙设置 WHERE 部门代号 = ? AND 税控钥匙标识 = ? "
                             "ORDER BY ID")
                         .arg(kKeyColumns),
                     {dept, id});
  if (!q.next()) return std::nullopt;
  return keyFrom(q);
}

QString 半角(const QString& s) {
  QString out = s;
  for (QChar& c : out) {
    const ushort u = c.unicode();
    if (u >= 0xFF01 && u <= 0xFF5E) c = QChar(ushort(u - 0xFEE0));
    else if (u == 0x3000) c = QChar(' ');
  }
  return out;
}

static QVariant nullWhenBlank(const QString& s) {
  const QString t = s.trimmed();
  return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

钥匙保存结果 保存部门钥匙(const Database& db, bool adding, const QString& dept, const QString& deptName,
                        const 钥匙输入& in, const QString& user) {
  const QString id = in.标识.trimmed();
  if (id.isEmpty()) return 钥匙保存结果::标识为空;
  const QString pw = in.密码.trimmed();
  if (pw.isEmpty()) return 钥匙保存结果::密码为空;
  const auto stored = 保护税控钥匙密码(pw);
  if (!stored) return 钥匙保存结果::无法加密;
  const QDateTime now = Clock::now();
  Transaction t(db);
  if (adding) {
    db.exec("INSERT INTO 开票部门对应税控钥匙设置 (部门代号, 部门名称, 税控钥匙标识, 税控钥匙密码, 开票机器硬盘ID, "
            "开票机器地点, 启用日期, 删除日期, CzyDH, Updatedate) VALUES (?, ?, ?, ?, ?, ?, ?, NULL, ?, ?)",
            {dept, deptName, id, *stored, nullWhenBlank(in.硬盘ID), nullWhenBlank(in.地点), now, user, now});
  } else {
    const QVariant row = db.scalar(
        "SELECT MIN(ID) FROM 开票部门对应税控钥匙设置 WHERE 部门代号 = ? AND 税控钥匙标识 = ?", {dept, 半角(in.标识)});
    if (!row.isValid() || row.isNull()) return 钥匙保存结果::无此钥匙;
    db.exec("UPDATE 开票部门对应税控钥匙设置 SET 税控钥匙标识 = ?, 税控钥匙密码 = ?, 开票机器硬盘ID = ?, "
            "开票机器地点 = ?, 启用日期 = ?, 删除日期 = NULL, CzyDH = ?, Updatedate = ? WHERE ID = ?",
            {id, *stored, nullWhenBlank(in.硬盘ID), nullWhenBlank(in.地点), now, user, now, row});
  }
  t.commit();
  return 钥匙保存结果::已保存;
}

int 删除部门钥匙(const Database& db, const QString& dept, const QString& id, const QString& user) {
  const QDateTime now = Clock::now();
  return db.exec("UPDATE 开票部门对应税控钥匙设置 SET 删除日期 = ?, CzyDH = ?, Updatedate = ? "
                 "WHERE 部门代号 = ? AND 税控钥匙标识 = ?",
                 {now, user, now, dept, id});
}

// ---- offices ---------------------------------------------------------------

std::vector<管理处条目> 读取开票管理处(const Database& db) {
  Query q = db.query(QString("SELECT GYD_DH, GYD_Name FROM 设置管理处 WHERE 商用物业 = 1 AND 终止日期 IS NULL "
                             "ORDER BY %1, GYD_DH")
                         .arg(db.dialect().length("GYD_DH")));
  std::vector<管理处条目> out;
  while (q.next()) out.push_back({q.text("GYD_DH"), q.text("GYD_Name")});
  return out;
}

std::optional<管理处钥匙> 读取管理处钥匙行(const Database& db, const QString& office) {
  Query q = db.query(
      "SELECT 税控钥匙标识, 税控钥匙密码, 删除日期 FROM 开票管理处对应税控钥匙设置 WHERE 管理处代号 = ? ORDER BY ID",
      {office});
  if (!q.next()) return std::nullopt;
  return 管理处钥匙{q.text("税控钥匙标识"), q.text("税控钥匙密码"), !q.isNull("删除日期")};
}

钥匙保存结果 保存管理处钥匙(const Database& db, const QString& office, const QString& officeName,
                          const QString& idBox, const QString& pwBox, const QString& user) {
  const QString id = idBox.trimmed();
  if (id.isEmpty()) return 钥匙保存结果::标识为空;
  const QString pw = pwBox.trimmed();
  if (pw.isEmpty()) return 钥匙保存结果::密码为空;
  const auto stored = 保护税控钥匙密码(pw);
  if (!stored) return 钥匙保存结果::无法加密;
  withSerialRetry([&] {
    const QDateTime now = Clock::now();
    Transaction t(db);
    const QVariantList vals = {officeName, id, *stored, now, user, now, office};
    const int n = db.exec("UPDATE 开票管理处对应税控钥匙设置 SET 管理处名称 = ?, 税控钥匙标识 = ?, 税控钥匙密码 = ?, "
                          "启用日期 = ?, 删除日期 = NULL, CzyDH = ?, Updatedate = ? WHERE 管理处代号 = ?",
                          vals);
    // The unique index on the office makes a second workstation adding the
    // same office at once run again, and then update.
    if (n == 0)
      db.exec("INSERT INTO 开票管理处对应税控钥匙设置 (管理处名称, 税控钥匙标识, 税控钥匙密码, 启用日期, CzyDH, "
              "Updatedate, 管理处代号) VALUES (?, ?, ?, ?, ?, ?, ?)",
              vals);
    t.commit();
  });
  return 钥匙保存结果::已保存;
}

int 删除管理处钥匙(const Database& db, const QString& office, const QString& user) {
  const QDateTime now = Clock::now();
  return db.exec("UPDATE 开票管理处对应税控钥匙设置 SET 税控钥匙标识 = NULL, 税控钥匙密码 = NULL, 删除日期 = ?, "
                 "CzyDH = ?, Updatedate = ? WHERE 管理处代号 = ?",
                 {now, user, now, office});
}

}  // namespace invoicing
