/*
 * Hands out request serials for invoices and keeps the row behind each one. Generation inserts
 * that row together with its number. Issuing and voiding later update it by serial, so it must
 * exist by then; deletion removes it.
 */
#include "invoicing/request_serial.h"

#include <limits>

#include "toolkit/db/database.h"
#include "toolkit/db/serial.h"

namespace invoicing {

// Department 12, year 2024 and n 7 give 12202400000007. Eight digits are a minimum width, so a
// larger n lengthens the text.
QString 请求流水号文本(const QString& dept, int year, qint64 n) {
  return dept + QString::number(year).rightJustified(4, '0') + QString("%1").arg(n, 8, 10, QChar('0'));
}

流水号结果 生成发票请求流水号(const Database& db, const QString& dept, const QString& type, const QDate& today) {
  流水号结果 r;
  try {
    r.流水号 = withSerialRetry([&] {
      Transaction t(db);
      // Filtered by department and not by year, so a new year does not by itself restart the
      // numbering.
      qint64 n = serial::nextInteger(db, "发票请求流水号", "流水号", "部门代号 = ?", {dept});
      QString candidate = 请求流水号文本(dept, today.year(), n);
      // n moves with the candidate: if the text for 7 is taken, 8 goes into both the text and the
      // 流水号 column.
      while (db.exists("SELECT 1 FROM 发票请求流水号 WHERE 发票请求流水号 = ?", {candidate}))
        candidate = 请求流水号文本(dept, today.year(), ++n);
      // Checked after the loop, which can raise n; 2147483647 still passes.
      if (n > std::numeric_limits<qint32>::max())
        throw DbError("流水号超出范围", "6", {}, false);
      db.exec("INSERT INTO 发票请求流水号 (发票请求流水号, 部门代号, 百旺发票类型代码, 流水号, 发票请求年度) "
              "VALUES (?, ?, ?, ?, ?)",
              {candidate, dept, type, n, today.year()});
      t.commit();
      return candidate;
    });
  } catch (const DbError& e) {
    // A DbError comes back as code and description with an empty serial.
    r.流水号.clear();
    r.错误代码 = e.number();
    r.错误描述 = e.description();
  }
  return r;
}

void 删除发票请求(const Database& db, const QString& serial) {
  db.exec("DELETE FROM 发票请求流水号 WHERE 发票请求流水号 = ?", {serial});
}

namespace {
QVariant orNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }
}  // namespace

int 记录发票开具(const Database& db, const QString& serial, const 开具记录& r) {
  Transaction t(db);
  const int n = db.exec(
      "UPDATE 发票请求流水号 SET 发票请求日期 = ?, 入库单编号 = ?, 发票代码 = ?, 发票号码 = ?, 开票类型 = ?, "
      "原发票代码 = ?, 原发票号码 = ?, 购方名称 = ?, 购方税号 = ?, 购方地址电话 = ?, 购方银行账号 = ?, "
      "合计金额 = ?, 合计税额 = ? WHERE 发票请求流水号 = ?",
      {r.请求日期, r.入库单编号, r.发票代码, r.发票号码, r.开票类型, r.红字 ? QVariant(r.原发票代码) : QVariant(),
       r.红字 ? QVariant(r.原发票号码) : QVariant(), orNull(r.购方[0]), orNull(r.购方[1]), orNull(r.购方[2]),
       orNull(r.购方[3]), QVariant::fromValue(r.合计金额), QVariant::fromValue(r.合计税额), serial});
  // An empty tax number is looked up and kept like any other value (as
  // text, not Null: both columns are required).
  const QString name = r.购方[0].isNull() ? QStringLiteral("") : r.购方[0];
  const QString taxNo = r.购方[1].isNull() ? QStringLiteral("") : r.购方[1];
  // A tax number already on file keeps its stored name and address.
  if (!db.exists("SELECT 1 FROM 发票抬头库 WHERE 纳税人识别号 = ?", {taxNo}))
    db.exec("INSERT INTO 发票抬头库 (纳税人名称, 纳税人识别号, 拼音, 地址电话, 银行账号) VALUES (?, ?, NULL, ?, ?)",
            {name, taxNo, orNull(r.购方[2]), orNull(r.购方[3])});
  t.commit();
  return n;
}

void 记录发票作废(const Database& db, const QString& serial, const QString& book, const QString& number,
                  const QString& who, const QDateTime& when) {
  // One transaction, so request and receipt are voided together or not at all.
  Transaction t(db);
  db.exec("UPDATE 发票请求流水号 SET 发票作废日期 = ?, 作废人 = ?, 作废原因 = ? WHERE 发票请求流水号 = ?",
          {when, who, k作废原因, serial});
  db.exec("UPDATE 票据 SET 作废日期 = ?, 作废原因 = ?, 作废人 = ? WHERE 入库单编号 = ? AND 票据编号 = ?",
          {when, k作废原因, who, book, number});
  t.commit();
}

}  // namespace invoicing
