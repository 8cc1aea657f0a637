/*
 * Reads, saves and exports the deviation rates that a department's offices have for one meter
 * kind. 读取差异率 builds the list; 保存差异率 writes one of its rows and 全部保存差异率 all of them in a single
 * transaction, both through writeRate. Rates travel as text, and 差异率文本 brings them to two decimals
 * or returns an empty text for 0, which both saves refuse. The caller's rows take over the new ID
 * and text only after the commit.
 */
#include "energy/app_reading_rates.h"

#include "energy/app_reading_checks.h"
#include "toolkit/db/database.h"
#include "toolkit/db/serial.h"
#include "toolkit/office/workbook_writer.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include "toolkit/clock/clock.h"

namespace energy {

std::vector<差异率行> 读取差异率(const Database& db, const QString& 表具种类, const QString& 部门编号) {
  std::vector<差异率行> out;
  // The meter kind is tested in the join and not in WHERE, so an office without a rate stays in
  // the list, with ID 0 and an empty rate. Sorting by length first puts code "9" before "10".
  Query q = db.query(
      "SELECT o.GYD_DH, o.GYD_Name, o.对应部门代号, r.ID, r.差异率 FROM 设置管理处 o "
      "LEFT JOIN 能耗差异率设置 r ON r.管理处ID = o.GYD_DH AND r.表具种类 = ? "
      "WHERE o.终止日期 IS NULL AND o.商用物业 = 1 AND o.对应部门代号 = ? "
      "ORDER BY LENGTH(o.GYD_DH), o.GYD_DH",
      {表具种类, 部门编号});
  while (q.next()) {
    差异率行 r;
    r.管理处ID = q.text("GYD_DH");
    r.管理处 = q.text("GYD_Name");
    r.部门代号 = q.text("对应部门代号");
    r.ID = q.isNull("ID") ? 0 : q.integer("ID");
    r.差异率 = q.isNull("差异率") ? QString() : q.money("差异率").toString2();
    out.push_back(r);
  }
  return out;
}

std::optional<Money> 差异率值(const Database& db, const QString& 管理处ID, const QString& 表具种类) {
  Query q = db.query("SELECT 差异率 FROM 能耗差异率设置 WHERE 管理处ID = ? AND 表具种类 = ?", {管理处ID, 表具种类});
  if (!q.next() || q.isNull("差异率")) return std::nullopt;
  return q.money("差异率");
}

QString 差异率文本(const QString& cell) {
  // Rounding comes before the test for 0, so "0.004" counts as no rate. Text after the number is
  // ignored, as the sign in "12.5%".
  const Money m = 格值(cell).rounded(2);
  if (m.isZero()) return {};
  return m.toString2();
}

namespace {

QString zeroMessage(const 差异率行& r) { return "【" + r.列表文本() + "】能耗差异率不能为 0 !"; }

// Writes one row inside the caller's transaction: the office's row of the
// kind is updated by its key; only when there is none is one added (the
// unique index turns a row added meanwhile elsewhere into a retry). With
// 按行 a listed row (ID not 0) updates the rate row it was listed with, and
// fails when that row is gone.
// The office's name and department code go in as the list shows them: an
// empty text stays empty text.
QString 文本值(const QString& text) { return text.isNull() ? QStringLiteral("") : text; }

qint64 writeRate(const Database& db, const 差异率行& r, const QString& kind, const QString& user, const QString& rate,
                 bool 按行 = false) {
  const QDateTime now = Clock::now();
  if (按行 && r.ID != 0) {
    const QString sql = "UPDATE 能耗差异率设置 SET 差异率 = ?, Updatedate = ?, CzyDH = ? WHERE ID = ?";
    // A count other than 1 throws instead of going on to the lookup below, so a rate removed since
    // the list was read is not silently created again. The exception also leaves the caller's
    // transaction uncommitted.
    if (db.exec(sql, {rate, now, user, r.ID}) != 1)
      throw DbError(QStringLiteral("该管理处的能耗差异率记录已不存在，请刷新后再保存"), QStringLiteral("3021"), sql,
                    false);
    return r.ID;
  }
  Query q = db.query("SELECT ID FROM 能耗差异率设置 WHERE 管理处ID = ? AND 表具种类 = ?", {r.管理处ID, kind});
  if (q.next()) {
    const qint64 id = q.integer("ID");
    db.exec("UPDATE 能耗差异率设置 SET 差异率 = ?, Updatedate = ?, CzyDH = ? WHERE ID = ?", {rate, now, user, id});
    return id;
  }
  return db.insert(
      "INSERT INTO 能耗差异率设置 (管理处ID, 管理处, 对应部门代号, 表具种类, 差异率, Updatedate, CzyDH) "
      "VALUES (?, ?, ?, ?, ?, ?, ?)",
      {r.管理处ID, 文本值(r.管理处), 文本值(r.部门代号), kind, rate, now, user}, "ID");
}

QString failure(const DbError& e) { return "错误码: " + QString::number(e.number()) + " 错误描述: " + e.description(); }

}  // namespace

差异率保存结果 保存差异率(const Database& db, 差异率行& row, const QString& 表具种类, const QString& 工号) {
  差异率保存结果 res;
  const QString rate = 差异率文本(row.差异率);
  if (rate.isEmpty()) {
    res.行 = 0;
    res.消息 = zeroMessage(row);
    return res;
  }
  try {
    // The function may run again after a conflict, so each attempt opens its own transaction and
    // hands back the ID without touching the caller's row.
    const qint64 id = withSerialRetry([&] {
      Transaction t(db);
      const qint64 id = writeRate(db, row, 表具种类, 工号, rate, true);
      t.commit();
      return id;
    });
    row.ID = id;
    row.差异率 = rate;
  } catch (const DbError& e) {
    res.消息 = failure(e);
    return res;
  }
  res.成功 = true;
  res.消息 = "【" + row.列表文本() + "】" + "能耗差异率已保存!";
  return res;
}

差异率保存结果 全部保存差异率(const Database& db, std::vector<差异率行>& rows, const QString& 表具种类,
                          const QString& 工号, const std::function<void(int)>& 进度) {
  差异率保存结果 res;
  // Every rate is checked before the first write: a zero in the third row returns 行 = 2 with
  // nothing stored.
  for (size_t i = 0; i < rows.size(); ++i) {
    if (差异率文本(rows[i].差异率).isEmpty()) {
      res.行 = int(i);
      res.消息 = zeroMessage(rows[i]);
      return res;
    }
  }
  std::vector<qint64> ids;
  try {
    ids = withSerialRetry([&] {
      // Created anew in each attempt, because IDs left from a failed one would shift the
      // assignment to rows below. The progress count starts again from 1 as well.
      std::vector<qint64> got;
      Transaction t(db);
      for (const 差异率行& r : rows) {
        // Called without 按行, so the office and kind decide which stored row is updated, whatever
        // ID the list carries.
        got.push_back(writeRate(db, r, 表具种类, 工号, 差异率文本(r.差异率)));
        if (进度) 进度(int(got.size()));
      }
      t.commit();
      return got;
    });
  } catch (const DbError& e) {
    res.消息 = failure(e);
    return res;
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i].ID = ids[i];
    rows[i].差异率 = 差异率文本(rows[i].差异率);
  }
  res.成功 = true;
  res.消息 = "全部管理处的能耗差异率已保存!";
  return res;
}

bool 导出差异率(const std::vector<差异率行>& rows, const QString& 表具种类, int year, const std::vector<int>& 列宽,
                const QString& path, QString* error, QString* writtenPath,
                const std::function<void(int)>& 进度) {
  const QFileInfo fi(path);
  const QString name = fi.fileName();
  // Only a dot after the first character starts an extension: "a.b.xls" becomes "a.b.xlsx", while
  // ".rates" becomes ".rates.xlsx".
  const int dot = name.lastIndexOf('.');
  const QString target = fi.dir().filePath((dot > 0 ? name.left(dot) : name) + ".xlsx");

  using office::CellRange;
  using office::CellStyle;
  using office::HAlign;
  office::WorkbookWriter w;
  const int s = w.addSheet("Sheet1");
  const int n = int(rows.size());
  const QString font = "微软雅黑";
  w.setText(s, 0, 0, "年度 " + 表具种类);
  w.merge(s, CellRange{0, 0, 0, 9});
  w.setStyle(s, CellRange{0, 0, 0, 9}, CellStyle().withAlign(HAlign::Center).withFont(font, 11).withBold());
  w.setText(s, 1, 0, " 考核项目: " + 表具种类);
  w.merge(s, CellRange{1, 0, 1, 2});
  w.setStyle(s, CellRange{1, 0, 1, 2}, CellStyle().withAlign(HAlign::Left));
  w.setText(s, 2, 0, " 考评年度: " + QString::number(year) + "年");
  w.merge(s, CellRange{2, 0, 2, 2});
  w.setStyle(s, CellRange{1, 0, n + 4, 9}, CellStyle().withFont(font, 10));
  const QStringList heads{"序", "管理处", "表具种类", "能耗差异率%"};
  for (int c = 0; c < heads.size(); ++c) {
    w.setText(s, 3, c, heads[c]);
    // 列宽 may hold fewer entries than there are headings; columns beyond its end get no width set.
    if (size_t(c) < 列宽.size()) w.setColumnWidth(s, c, 列宽[size_t(c)] / 110.0);
  }
  w.setStyle(s, CellRange{3, 0, 3, 9}, CellStyle().withAlign(HAlign::Center).withFill(0xC0C0FF));
  for (int i = 0; i < n; ++i) {
    const 差异率行& r = rows[size_t(i)];
    w.setNumber(s, 4 + i, 0, i + 1, CellStyle().withAlign(HAlign::Center));
    w.setText(s, 4 + i, 1, r.列表文本());
    w.setText(s, 4 + i, 2, QString(表具种类).remove('\r').remove('\n'));
    // An empty rate leaves its cell empty; 格值 would turn it into a 0.
    if (!r.差异率.trimmed().isEmpty())
      w.setMoney(s, 4 + i, 3, 格值(r.差异率).rounded(2), CellStyle::format("#0.00").withAlign(HAlign::Right));
    if (进度) 进度(i + 1);
  }
  // The heading is in row 3 and the data in rows 4 to n + 3, so two offices give a border from row
  // 3 to row 5.
  w.setStyle(s, CellRange{3, 0, n + 3, 9}, CellStyle().withBorder());
  if (!w.save(target, error)) return false;
  if (writtenPath) *writtenPath = target;
  return true;
}

}  // namespace energy
