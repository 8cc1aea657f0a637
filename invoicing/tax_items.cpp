#include "invoicing/tax_items.h"

#include "toolkit/db/serial.h"
#include "toolkit/money/money.h"

namespace invoicing {

namespace {
QVariant textOrNull(const QString& s) {
  return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s);
}
QString rateText(const QVariant& v) {
  if (v.isNull()) return {};
  return Money::fromVariant(v).toPlainString();
}
}  // namespace

std::vector<当前收费项目> 读取当前收费项目(const Database& db) {
  Query q = db.query(QString("SELECT SetupSFXM.DH, SetupSFXM.XM, SetupSFXM.显示名称, SetupSFXM.对应科目, "
                             "财务科目.科目名称 FROM SetupSFXM LEFT JOIN 财务科目 ON SetupSFXM.对应科目 = 财务科目.科目代号 "
                             "WHERE SetupSFXM.终止日期 IS NULL ORDER BY %1, SetupSFXM.DH")
                         .arg(db.dialect().length("SetupSFXM.DH")));
  std::vector<当前收费项目> out;
  while (q.next()) {
    QString name = q.text("科目名称");
    name.remove('\r');
    name.remove('\n');
    out.push_back({q.text("DH"), q.text("XM"), q.text("显示名称"), q.text("对应科目"), name});
  }
  return out;
}

std::vector<已存税控项目> 读取管理处税控项目(const Database& db, const QString& office) {
  Query q = db.query(
      "SELECT 税控盘收费项目设置.ID, DH, SKDH, SKXM, 税率, 应税科目, 增值税特殊管理, 特定约束类型代码, 零税率标识, "
      "财务科目.科目代号, 财务科目.科目名称 FROM 税控盘收费项目设置 "
      "LEFT JOIN 财务科目 ON 税控盘收费项目设置.应税科目 = 财务科目.科目代号 WHERE 管理处 = ? ORDER BY 税控盘收费项目设置.ID",
      {office});
  std::vector<已存税控项目> out;
  while (q.next()) {
    已存税控项目 r;
    r.ID = q.integer("ID");
    r.DH = q.text("DH");
    r.SKDH = q.text("SKDH");
    r.SKXM = q.text("SKXM");
    r.税率 = rateText(q.value("税率"));
    r.应税科目 = q.text("应税科目");
    r.增值税特殊管理 = q.text("增值税特殊管理");
    r.特定约束类型代码 = q.text("特定约束类型代码");
    r.零税率标识 = q.text("零税率标识");
    r.科目存在 = !q.isNull("科目代号");
    r.科目名称 = q.text("科目名称");
    r.科目名称.remove('\r');
    r.科目名称.remove('\n');
    out.push_back(r);
  }
  return out;
}

int 首个不完整行(const std::vector<税控项目输入>& rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    const 税控项目输入& r = rows[i];
    const int filled = !r.SKDH.isEmpty() + !r.SKXM.isEmpty() + !r.税率.isEmpty();
    if (filled == 0) continue;
    if (filled < 3 || !Money::parse(r.税率)) return int(i);
  }
  return -1;
}

static QVariantList values(const 税控项目输入& r) {
  return {textOrNull(r.应税科目), r.SKDH, r.SKXM, Money::parse(r.税率).value_or(Money()).toVariant(),
          textOrNull(r.增值税特殊管理), textOrNull(r.特定约束类型代码), textOrNull(r.零税率标识)};
}

static void insertRow(const Database& db, const QString& office, const 税控项目输入& r) {
  QVariantList p = {office, r.DH};
  p << values(r);
  db.exec("INSERT INTO 税控盘收费项目设置 (管理处, DH, 应税科目, SKDH, SKXM, 税率, 增值税特殊管理, 特定约束类型代码, "
          "零税率标识) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
          p);
}

void 保存税控项目(const Database& db, const QString& office, const std::vector<税控项目输入>& rows) {
  Transaction t(db);
  for (const 税控项目输入& r : rows) {
    if (r.SKDH.isEmpty()) continue;
    if (r.ID != 0) {
      QVariantList p = values(r);
      p << r.ID;
      db.exec("UPDATE 税控盘收费项目设置 SET 应税科目 = ?, SKDH = ?, SKXM = ?, 税率 = ?, 增值税特殊管理 = ?, "
              "特定约束类型代码 = ?, 零税率标识 = ? WHERE ID = ?",
              p);
    } else {
      insertRow(db, office, r);
    }
  }
  t.commit();
}

应用结果 应用税控项目(const Database& db, const std::vector<税控项目输入>& rows, const QStringList& targets) {
  应用结果 out;
  std::vector<税控项目输入> saved;
  for (const 税控项目输入& r : rows)
    if (r.ID != 0) saved.push_back(r);
  if (saved.empty()) {
    out.无可应用 = true;
    return out;
  }
  for (const QString& office : targets) {
    try {
      Transaction t(db);
      db.exec("DELETE FROM 税控盘收费项目设置 WHERE 管理处 = ?", {office});
      for (const 税控项目输入& r : saved) insertRow(db, office, r);
      t.commit();
      out.已应用 << office;
    } catch (const DbError& e) {
      out.失败 << office + "：" + 用户可读说明(e);
    }
  }
  return out;
}

QString 读取科目名称(const Database& db, const QString& code) {
  Query q = db.query("SELECT 科目名称 FROM 财务科目 WHERE 科目代号 = ?", {code});
  return q.next() ? q.text("科目名称") : QString();
}

const QStringList& 增值税特殊管理列表() {
  static const QStringList l = {"按3%简易征收", "按5%简易征收", "免税",           "不征税",
                                "先征后退",     "100%先征后退",  "50%先征后退",    "即征即退100%",
                                "即征即退70%",  "即征即退50%",   "按1.5%计征",     "超税负12%即征即退",
                                "超税负8%即征即退", "超税负3%即征即退"};
  return l;
}

const QStringList& 特定约束类型代码列表() {
  static const QStringList l = {"01 成品油",         "03 建筑服务", "04 货物运输服务",
                                "05 不动产销售服务", "06 不动产经营租赁服务", "07 代收车船税",
                                "08 通行费",         "14 机动车",   "15 二手车"};
  return l;
}

const QStringList& 零税率标识列表() {
  static const QStringList l = {"1 免税", "2 不征税", "3 普通零税率"};
  return l;
}

// ---- numbering ---------------------------------------------------------------

std::optional<导出文件编号设置> 读取导出文件编号(const Database& db, const QString& office) {
  Query q = db.query("SELECT 编号字, 起始编号 FROM 设置管理处 WHERE GYD_DH = ?", {office});
  if (!q.next()) return std::nullopt;
  导出文件编号设置 s;
  if (!q.isNull("编号字")) s.编号字 = int(q.integer("编号字"));
  if (!q.isNull("起始编号")) s.起始编号 = int(q.integer("起始编号"));
  return s;
}

// The box's digits as a number ("05" is 5); none for anything but digits,
// or for a value of 0 (a prefix runs from 1 to 999, a serial from 1).
static std::optional<int> digits(const QString& s, int maxLen) {
  if (s.isEmpty() || s.size() > maxLen) return std::nullopt;
  for (QChar c : s)
    if (c < '0' || c > '9') return std::nullopt;
  bool ok = false;
  const int v = s.toInt(&ok);
  return ok && v > 0 ? std::optional<int>(v) : std::nullopt;
}

编号保存结果 保存导出文件编号(const Database& db, const QString& office, const QString& prefixText,
                          const QString& serialText, int* storedSerial) {
  if (prefixText.isEmpty() || serialText.isEmpty()) return 编号保存结果::为空;
  const auto prefix = digits(prefixText, 3);
  const auto serial = digits(serialText, 9);
  if (!prefix || !serial) return 编号保存结果::数值无效;
  编号保存结果 result = 编号保存结果::已保存;
  try {
    withSerialRetry([&] {
      Transaction t(db);
      result = 编号保存结果::已保存;
      if (db.exists("SELECT 1 FROM 设置管理处 WHERE GYD_DH <> ? AND 编号字 = ?", {office, *prefix})) {
        result = 编号保存结果::编号字已被使用;
        return;
      }
      Query q = db.query("SELECT 编号字, 起始编号 FROM 设置管理处 WHERE GYD_DH = ?", {office});
      if (!q.next()) {
        result = 编号保存结果::无此管理处;
        return;
      }
      if (!q.isNull("编号字") && q.integer("编号字") == *prefix) {
        const int stored = q.isNull("起始编号") ? 1 : int(q.integer("起始编号"));
        if (storedSerial) *storedSerial = stored;
        if (*serial < stored) {
          result = 编号保存结果::起始编号过小;
          return;
        }
      }
      // Re-checked by the statement itself: the serial never goes back
      // while the prefix stays, even if another workstation raised it since.
      const int n = db.exec(
          "UPDATE 设置管理处 SET 编号字 = ?, 起始编号 = ? WHERE GYD_DH = ? AND "
          "(编号字 IS NULL OR 编号字 <> ? OR 起始编号 IS NULL OR 起始编号 <= ?)",
          {*prefix, *serial, office, *prefix, *serial});
      if (n == 0) {
        result = 编号保存结果::起始编号过小;
        if (storedSerial) *storedSerial = int(db.scalar("SELECT 起始编号 FROM 设置管理处 WHERE GYD_DH = ?", {office}).toLongLong());
        return;
      }
      t.commit();
    }, 3);
  } catch (const DbError& e) {
    // The unique index: another workstation gave this prefix to its office
    // at the same moment.
    if (e.isUniqueViolation()) return 编号保存结果::编号字已被使用;
    throw;
  }
  return result;
}

QString 编号说明(const QString& prefix, const QString& serial) {
  QString s = "【说明】导出文件的编号将从";
  if (!prefix.isEmpty()) s += prefix;
  if (!serial.isEmpty()) {
    bool ok = false;
    const qlonglong v = serial.toLongLong(&ok);
    s += ok ? QString("%1").arg(v, 8, 10, QChar('0')) : serial;
  }
  return s + "开始";
}

}  // namespace invoicing
