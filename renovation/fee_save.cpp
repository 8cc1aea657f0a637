/*
 * Turns grid texts into stored rows: 检查收费行 refuses bad lines, 核定 converts the cells to Money, then
 * 票据消耗 and 保存装修收款 write. 保存收费行 runs these in that order and owns the transaction; the two writers
 * neither open nor commit one. A refusal travels back as a result with a non-empty text, and an
 * empty text means success.
 */
#include "renovation/fee_save.h"

#include <QRegularExpression>
#include <map>

#include "toolkit/db/database.h"

namespace renovation {

// The value and the flag must be read together: nullopt with *ok true is an empty cell, nullopt
// with *ok false is bad text. "12." and ".5" match the pattern, "1,200" and "1e3" do not.
std::optional<Money> 读数(const QString& cell, bool* ok) {
  const QString t = cell.trimmed();
  *ok = true;
  if (t.isEmpty()) return std::nullopt;
  // Digits, one point and a sign only: no grouping, no exponent.
  static const QRegularExpression plain(R"(^[+-]?[0-9]+(\.[0-9]*)?$|^[+-]?\.[0-9]+$)");
  if (!plain.match(t).hasMatch()) {
    *ok = false;
    return std::nullopt;
  }
  std::optional<Money> m = Money::parse(t);
  // Text of the right shape can still be turned down by Money::parse, and that counts as bad text
  // too.
  if (!m) *ok = false;
  return m;
}

namespace {

// Points into the caller's vector of lines, which must outlive this row and not be resized
// meanwhile.
struct 已核行 {
  const 收费录入行* line;
  Money 数量, 单价, 金额;
};

// A grid cell's text as it goes into a text column: an empty cell is empty
// text, never NULL.
QString 文本(const QString& cell) { return cell.isNull() ? QStringLiteral("") : cell; }

收费保存结果 拒绝(int row, const QString& why) {
  收费保存结果 r;
  r.拒绝 = why;
  r.拒绝行 = row;
  return r;
}

}  // namespace

QString 检查收费行(const 收费录入行& l, bool 需要票据号) {
  const QString row = QString::number(l.行号);
  if (l.收费项目.isEmpty() || l.金额.isEmpty()) return "第" + row + "行数据不完整，请核对";
  // One flag per cell, because 读数 resets its flag on each call. An empty quantity or price passes.
  bool okQty = true, okPrice = true, okAmount = true;
  读数(l.数量, &okQty);
  读数(l.单价, &okPrice);
  读数(l.金额, &okAmount);
  if (!okQty) return "第" + row + "行的数量不是有效的数字";
  if (!okPrice) return "第" + row + "行的单价不是有效的数字";
  if (!okAmount) return "第" + row + "行的金额不是有效的数字";
  if (需要票据号 && (l.入库单编号.trimmed().isEmpty() || l.票据编号.trimmed().isEmpty())) return "请输入票据编号";
  return {};
}

namespace {
// Expects lines that passed 检查收费行: the flag is ignored here, so unreadable text would become a
// default Money() just as an empty quantity or price does.
std::vector<已核行> 核定(const std::vector<收费录入行>& lines) {
  std::vector<已核行> checked;
  for (const 收费录入行& l : lines) {
    bool ok = true;
    checked.push_back({&l, 读数(l.数量, &ok).value_or(Money()), 读数(l.单价, &ok).value_or(Money()),
                       读数(l.金额, &ok).value_or(Money())});
  }
  return checked;
}
}  // namespace

收费保存结果 票据消耗(const Database& db, const 收费单据& doc, const std::vector<收费录入行>& lines) {
  const std::vector<已核行> checked = 核定(lines);
  // Each receipt number once, with the sum of its lines, in the order its
  // first line comes.
  std::vector<std::pair<QString, QString>> numbers;
  // Lines are summed per receipt first because the update below sets 开票日期 and demands it be NULL,
  // so a second update of the same number would match nothing. With rows 1 and 3 on one receipt
  // for 100 and 50 and row 2 on another, the shared key holds 150 and row 1.
  std::map<std::pair<QString, QString>, std::pair<Money, int>> sums;
  for (const 已核行& c : checked) {
    const std::pair<QString, QString> key{c.line->入库单编号, c.line->票据编号};
    auto [it, fresh] = sums.try_emplace(key, Money(), c.line->行号);
    if (fresh) numbers.push_back(key);
    it->second.first += c.金额;
  }
  const QString day = dbvalue::stored(doc.登记日期);
  std::map<std::pair<QString, QString>, qint64> receiptIds;
  for (const auto& key : numbers) {
    const auto& [sum, firstRow] = sums.at(key);
    // The WHERE clause tests and claims the receipt in one statement, so the row count tells
    // whether it was still free.
    const int n = db.exec(
        "UPDATE 票据 SET 金额 = COALESCE(金额, 0) + ?, 开票日期 = ?, 付款人 = ?, 收款日期 = ?, 开票人 = ?, 收款人 = ?, "
        "开票部门编号 = ?, 收款方式 = '现金' WHERE 入库单编号 = ? AND 票据编号 = ? AND 开票日期 IS NULL AND 作废日期 IS NULL",
        {sum.toVariant(), day, doc.付款人, day, doc.经办人, doc.经办人, doc.部门编号, key.first, key.second});
    if (n != 1)
      return 拒绝(firstRow, "第" + QString::number(firstRow) + "行的票据" + key.second + "不是票据簿" + key.first +
                                "中未用的票据（可能已被他人使用），收费数据没有保存");
    receiptIds[key] = db.scalar("SELECT ID FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?", {key.first, key.second})
                          .toLongLong();
  }
  // One detail row per line, even where lines share a receipt. The at() lookup finds its key
  // because the loop above either stored an ID for each number or returned.
  for (const 已核行& c : checked) {
    const 收费录入行& l = *c.line;
    db.exec(
        "INSERT INTO 票据开票数据 (票据编号, 入库单编号, 票据ID, 项目, 收费项目代号, 数量, 单价, 金额, 科目代号, 非日常) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1)",
        {l.票据编号, l.入库单编号, receiptIds.at({l.入库单编号, l.票据编号}), 文本(l.收费项目), 文本(l.收费项目代号),
         c.数量.toVariant(), c.单价.toVariant(), c.金额.toVariant(), 文本(l.科目编号)});
  }
  return {};
}

std::vector<qint64> 保存装修收款(const Database& db, const 收费单据& doc, const std::vector<收费录入行>& lines) {
  std::vector<qint64> ids;
  for (const 已核行& c : 核定(lines)) {
    const 收费录入行& l = *c.line;
    ids.push_back(db.insert(
        "INSERT INTO 装修收款 (装修ID, 收费项目, 科目编号, 数量, 单价, 金额, 票据类型, 票据打印, 票据入库单编号, 票据编号, "
        "收费项目代号) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {doc.登记ID, 文本(l.收费项目), 文本(l.科目编号), c.数量.toVariant(), c.单价.toVariant(), c.金额.toVariant(),
         文本(l.票据类型), l.打印 ? 1 : 0, 文本(l.入库单编号), 文本(l.票据编号), 文本(l.收费项目代号)}));
  }
  return ids;
}

收费保存结果 保存收费行(const Database& db, const 收费单据& doc, const std::vector<收费录入行>& lines) {
  if (doc.登记ID == 0) return 拒绝(0, "请先选择或登记一个装修登记，再保存收费数据");
  for (const 收费录入行& l : lines)
    if (const QString why = 检查收费行(l, true); !why.isEmpty()) return 拒绝(l.行号, why);
  if (lines.empty()) return {};
  Transaction t(db);
  if (db.scalar("SELECT COUNT(*) FROM 装修登记 WHERE ID = ?", {doc.登记ID}).toInt() != 1)
    return 拒绝(0, "该装修登记已不存在，收费数据没有保存");
  // The receipts first, then the fee rows; a refused receipt writes nothing.
  收费保存结果 result = 票据消耗(db, doc, lines);
  // Leaves before the commit, since receipts earlier in the list may already have been updated
  // when a later one is refused.
  if (!result.已保存()) return result;
  result.ID = 保存装修收款(db, doc, lines);
  t.commit();
  return result;
}

}  // namespace renovation
