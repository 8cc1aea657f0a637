/*
 * Works out which receipt books and free numbers can be offered, writes a receipt with its lines,
 * and voids numbers. 记录票据 picks one of two paths: 获取编号 inserts a new row under a fresh serial,
 * while 更新票据信息 fills a row that already exists in a book. Both write the row first and its lines
 * through 保存票据数据 second, inside one transaction that they commit last. A DbError is turned into a
 * result with a readable message, except in the list queries, which let it pass to the caller.
 */
#include "receipts/receipt_recording.h"

#include "common/session.h"
#include "toolkit/db/serial.h"

namespace receipts {

namespace {

// An empty text is stored as null here; 更新票据信息 differs and keeps an emptied box as an empty text.
QVariant textOrNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }
QVariant idOrNull(const QString& s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s.trimmed().toLongLong()); }

// Ends with a blank after the joins, so a caller can append either a WHERE or a further INNER JOIN
// that uses the aliases l, r and b.
const char* kBooks =
    "SELECT l.入库单编号 FROM 票据领用记录 r "
    "INNER JOIN 票据领用清单 l ON r.票据领用记录编号 = l.领用记录编号 "
    "INNER JOIN 票据入库单 b ON l.入库单编号 = b.入库单编号 ";

void 保存票据数据(const Database& db, qint64 id, const QString& book, const QString& number,
               const std::vector<开票数据信息>& lines) {
  // A row that is filled again still has the lines of its earlier print; without the delete they
  // would stand beside the new ones. For a newly inserted row it removes nothing.
  db.exec("DELETE FROM 票据开票数据 WHERE 票据ID = ?", {id});
  for (const 开票数据信息& l : lines)
    db.exec(
        "INSERT INTO 票据开票数据 (票据编号, 入库单编号, 票据ID, 项目, 摘要, 单位, 数量, 单价, 金额, 税率, 税额, "
        "科目代号, 收费项目代号, 应税科目, 非日常) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {number, book, id, l.项目, l.摘要, l.单位, l.数量.toVariant(), l.单价.toVariant(), l.金额.toVariant(),
         l.税率.toVariant(), l.税额.toVariant(), l.科目代号, l.收费项目代号, l.应税科目, l.非日常});
}

记录结果 获取编号(const Database& db, const 票据记录& r) {
  // The whole body sits in the retried lambda, so a repeated attempt opens its own transaction and
  // works out its number afresh.
  return withSerialRetry([&]() -> 记录结果 {
    NumberedTransaction tx(db);
    qint64 serial = serial::nextInteger(db, "票据", "流水号", "入库单编号 = ?", {r.编号字});
    // 更新票据信息 leaves 流水号 null, so a number can be filed without a serial; hence the text is checked
    // too. If 42 comes back and 00000042 is filed, 43 is tried, and the row stores 流水号 43 with
    // number 00000043. Voided rows count as filed.
    while (db.exists("SELECT 1 FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?", {r.编号字, 自编号文本(serial)}))
      ++serial;
    const QString number = 自编号文本(serial);
    tx.describe("开票", "票据【" + r.编号字 + "】" + number, "已开票据查询");
    const 票据头信息& h = r.头;
    // cols and v are matched by position, so a column added to one needs its value at the same
    // place in the other.
    QStringList cols{"入库单编号", "票据编号", "开票部门编号", "开票日期", "收款日期", "金额", "税额", "开票人",
                     "收款人",   "流水号",   "收款方式",     "地址",     "ZH_ID",    "DJ_ID", "CW_ID", "合同编号"};
    QVariantList v{r.编号字,
                   number,
                   r.部门编号,
                   QVariant(h.开票日期),
                   // A row numbered here is collected on its issue day.
                   h.预开 ? QVariant() : QVariant(h.开票日期),
                   h.金额.toVariant(),
                   h.税额.toVariant(),
                   r.当前姓名,
                   r.当前姓名,
                   serial,
                   h.收款方式,
                   textOrNull(h.地址),
                   idOrNull(h.ZH_ID),
                   idOrNull(h.DJ_ID),
                   idOrNull(h.CW_ID),
                   textOrNull(h.合同编号)};
    if (h.预开) {
      cols << "预开";
      v << 1;
    }
    if (r.付款人框) {
      cols << "付款人";
      v << textOrNull(*r.付款人框);
    }
    // One placeholder per column, counted after the optional ones are added: 16 at least, 18 with
    // both 预开 and 付款人.
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i) marks << "?";
    const qint64 id =
        db.insert("INSERT INTO 票据 (" + cols.join(", ") + ") VALUES (" + marks.join(", ") + ")", v);
    保存票据数据(db, id, r.编号字, number, r.行);
    tx.commit();
    return {记录状态::已记录, r.编号字, number, id, {}};
  });
}

记录结果 更新票据信息(const Database& db, const 票据记录& r) {
  NumberedTransaction tx(db);
  // The book and number are read from the row itself, as the caller passes just its ID; the log
  // entry, the lines and the result all use them.
  Query q = db.query("SELECT 入库单编号, 票据编号 FROM 票据 WHERE ID = ?", {r.票据ID});
  if (!q.next()) return {记录状态::票据号已用, {}, {}, 0, "所选票据编号已不存在，请重新选择票据编号"};
  const QString book = q.text(0), number = q.text(1);
  tx.describe("开票", "票据【" + book + "】" + number, "已开票据查询");
  const 票据头信息& h = r.头;
  // 流水号 = NULL and the later 预开 = 1 take no placeholder, so they add nothing to v.
  QStringList sets{"开票部门编号 = ?", "开票日期 = ?", "收款日期 = ?", "金额 = ?", "开票人 = ?",
                   "收款人 = ?",     "收款方式 = ?", "流水号 = NULL"};
  QVariantList v{r.部门编号,          QVariant(h.开票日期), h.预开 ? QVariant() : QVariant(h.收款日期),
                 h.金额.toVariant(), r.当前姓名,           r.当前姓名,
                 h.收款方式};
  if (h.预开) sets << "预开 = 1";
  // A box's text as it stands: an empty box stores an empty text, not null.
  const auto box = [](const QString& s) { return QVariant(s.isNull() ? QStringLiteral("") : s); };
  if (r.付款人框) sets << "付款人 = ?", v << box(*r.付款人框);
  if (r.地址框) sets << "地址 = ?", v << box(*r.地址框);
  if (r.备注框) sets << "备注 = ?", v << box(*r.备注框);
  // These two fill the placeholders of the WHERE clause and must therefore come after every value
  // of sets.
  v << r.票据ID << r.已记录ID;
  // The number is taken only while it is still free, or holds this receipt
  // already (its paper came out blank and shows the same number again).
  if (db.exec(
          "UPDATE 票据 SET " + sets.join(", ") + " WHERE ID = ? AND (开票日期 IS NULL OR ID = ?) AND 作废日期 IS NULL",
          v) != 1)
    return {记录状态::票据号已用, book, number, 0, "票据编号" + number + "已被使用或作废，请重新选择票据编号"};
  保存票据数据(db, r.票据ID, book, number, r.行);
  tx.commit();
  return {记录状态::已记录, book, number, r.票据ID, {}};
}

}  // namespace

std::vector<簿项> 打印票据簿(const Database& db, const QString& 部门编号, const QString& 过滤) {
  std::vector<簿项> out;
  const QStringList words = 过滤.split(' ', Qt::SkipEmptyParts);
  // A filter that is empty or all blanks has no type to look for and gives an empty list.
  if (words.isEmpty()) return out;
  const QString type = words[0];
  // With the filter "YJ 收据" the type is YJ and a book B1 is shown as "B1 收据"; with "YJ" alone it
  // is shown as "B1".
  const QString suffix = words.size() > 1 ? words[1] : QString();
  auto add = [&](Query& q) {
    while (q.next()) {
      const QString book = q.text(0);
      out.push_back({suffix.isEmpty() ? book : book + " " + suffix, book});
    }
  };
  Query own = db.query(QString(kBooks) +
                           "WHERE l.核销日期 IS NULL AND l.归还日期 IS NULL AND r.领用部门代号 = ? "
                           "AND b.票据类型编号 = ? ORDER BY l.入库单编号",
                       {部门编号, type});
  add(own);
  Query lenders = db.query("SELECT 领用部门编号 FROM 票据共用设置 WHERE 共用部门编号 = ? ORDER BY ID", {部门编号});
  // The lending departments are read to the end first, so no book query runs while that result is
  // still being stepped through.
  QStringList departments;
  while (lenders.next()) departments << lenders.text(0).trimmed();
  for (const QString& d : departments) {
    Query shared = db.query(QString(kBooks) +
                                "INNER JOIN 票据类型 t ON b.票据类型编号 = t.票据类型代号 "
                                "WHERE l.核销日期 IS NULL AND l.归还日期 IS NULL AND r.领用部门代号 = ? "
                                "AND b.票据类型编号 = ? AND t.摘要 = 1 AND t.项目 = 1 AND t.单价 = 1 AND t.数量 = 1 "
                                "ORDER BY l.入库单编号",
                            {d, type});
    add(shared);
  }
  return out;
}

std::vector<号项> 打印票据号(const Database& db, const QString& 入库单编号) {
  std::vector<号项> out;
  Query q = db.query(
      "SELECT 票据编号, ID FROM 票据 WHERE 入库单编号 = ? AND 开票日期 IS NULL AND 作废日期 IS NULL ORDER BY 票据编号",
      {入库单编号});
  while (q.next()) out.push_back({q.text(0), q.integer("ID")});
  return out;
}

QString 自编号文本(qint64 serial) { return QString("%1").arg(serial, 8, 10, QChar('0')); }

记录结果 记录票据(const Database& db, const 票据记录& r) {
  try {
    // The catch lies outside withSerialRetry, so just the errors that leave the retry end up as
    // 数据库错误.
    return r.自编号 ? 获取编号(db, r) : 更新票据信息(db, r);
  } catch (const DbError& e) {
    return {记录状态::数据库错误, {}, {}, 0, 用户可读说明(e)};
  }
}

namespace {
// Asks the server with a trivial query, since a connection can still count as open after the
// server has stopped answering.
bool 连接可用(const Database& db) {
  if (!db.isOpen()) return false;
  try {
    db.scalar("SELECT 1");
    return true;
  } catch (const DbError&) {
    return false;
  }
}
}  // namespace

作废结果 作废票据号(const Database& db, qint64 ID, const QString& 工号, const QDateTime& 现在, bool 仅空白,
                   const std::function<void()>& 重新连接) {
  constexpr int kTries = 3;
  for (int tried = 1;; ++tried) {
    try {
      const int n = db.exec(
          QString("UPDATE 票据 SET 作废日期 = ?, 作废原因 = '打印错误', 作废人 = ? WHERE ID = ? AND 作废日期 IS NULL") +
              (仅空白 ? " AND 开票日期 IS NULL" : ""),
          {QVariant(QDateTime(现在.date(), QTime(现在.time().hour(), 现在.time().minute(), 现在.time().second()))),
           工号, ID});
      if (n != 1) return {作废状态::未找到, "该票据已作废或已不存在"};
      return {};
    } catch (const DbError& e) {
      // An error on a connection that still answers would not be cured by re-opening it, so it is
      // returned at once, as it is when no 重新连接 was given.
      if (!重新连接 || 连接可用(db)) return {作废状态::数据库错误, "票据没有作废：" + 用户可读说明(e), 用户可读说明(e)};
      // Tested before re-opening, so 重新连接 runs at most twice, after the first and second failed
      // tries.
      if (tried == kTries) return {作废状态::无法连接, "票据没有作废：" + 用户可读说明(e), 用户可读说明(e)};
      重新连接();
    }
  }
}

// Finds the row by book and number instead of ID. The voided row keeps its number, so 获取编号 does
// not give that number out again.
作废结果 作废自编号票据(const Database& db, const QString& 编号字, const QString& 票据编号, const QString& 姓名,
                       const QDate& 今天) {
  try {
    const int n = db.exec(
        "UPDATE 票据 SET 作废日期 = ?, 作废原因 = '打印失败', 作废人 = ? "
        "WHERE 入库单编号 = ? AND 票据编号 = ? AND 作废日期 IS NULL",
        {QVariant(今天), 姓名, 编号字, 票据编号});
    if (n != 1) return {作废状态::未找到, "该票据已作废或已不存在"};
    return {};
  } catch (const DbError& e) {
    return {作废状态::数据库错误, 用户可读说明(e), 用户可读说明(e)};
  }
}

}  // namespace receipts
