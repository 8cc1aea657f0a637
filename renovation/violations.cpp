/*
 * Reads and writes violation records and the list of kinds users keep, and words a violation's
 * state for display. Both violation queries select kColumns and pass each row through read();
 * insert and update take their field values from values(). A violation is open while 处理结束日期 is
 * NULL, and saving and closing test this inside the UPDATE, so the affected row count tells
 * whether it was still open. 结束违章 does not check its texts itself: the caller runs 检查结束违章 first.
 */
#include "renovation/violations.h"

#include "property/property_common.h"
#include "toolkit/db/database.h"

namespace renovation {

namespace {
const char* kColumns =
    "ID, 登记ID, 发现日期, 报告人, 违章情况, 违章性质, 法规依据, 现场处置, 处理意见, 处理人, 处理情况, 处理结束日期, "
    "提交日期";

违章记录 read(const Query& q) {
  违章记录 v;
  v.ID = q.integer("ID");
  v.登记ID = q.integer("登记ID");
  v.发现日期 = q.date("发现日期");
  v.报告人 = q.text("报告人");
  v.违章情况 = q.text("违章情况");
  v.违章性质 = q.text("违章性质");
  v.法规依据 = q.text("法规依据");
  v.现场处置 = q.text("现场处置");
  v.处理意见 = q.text("处理意见");
  v.处理人 = q.text("处理人");
  v.处理情况 = q.text("处理情况");
  v.处理结束日期 = q.date("处理结束日期");
  v.提交日期 = q.date("提交日期");
  return v;
}

QVariant textOrNull(const QString& s) { return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s); }

// An empty box stores empty text, not NULL.
QVariant text(const QString& s) { return s.isNull() ? QVariant(QString::fromUtf8("")) : QVariant(s); }

// The order must match the placeholders of both 新增违章 and 保存违章, with 违章性质 before 违章情况, unlike
// kColumns; a swap would put text in the wrong column without an error. Empty 法规依据, 处理意见 and 处理人
// become NULL, the other texts stay empty text.
QVariantList values(const 违章录入& in) {
  return {dbvalue::stored(in.发现日期), text(in.报告人),       text(in.违章性质), text(in.违章情况),
          textOrNull(in.法规依据),      text(in.现场处置),     textOrNull(in.处理意见), textOrNull(in.处理人)};
}
}  // namespace

std::vector<违章记录> 读取违章(const Database& db, qint64 登记ID) {
  // Violations found on the same day follow by ascending ID.
  Query q = db.query(QString("SELECT %1 FROM 装修违章记录 WHERE 登记ID = ? ORDER BY 发现日期 DESC, ID").arg(kColumns),
                     {登记ID});
  std::vector<违章记录> out;
  while (q.next()) out.push_back(read(q));
  return out;
}

std::optional<违章记录> 读取违章记录(const Database& db, qint64 ID) {
  Query q = db.query(QString("SELECT %1 FROM 装修违章记录 WHERE ID = ?").arg(kColumns), {ID});
  if (!q.next()) return std::nullopt;
  return read(q);
}

qint64 新增违章(const Database& db, qint64 登记ID, const 违章录入& in) {
  QVariantList params{登记ID};
  params += values(in);
  return db.insert(
      "INSERT INTO 装修违章记录 (登记ID, 发现日期, 报告人, 违章性质, 违章情况, 法规依据, 现场处置, 处理意见, 处理人) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
      params);
}

bool 保存违章(const Database& db, qint64 ID, const 违章录入& in) {
  QVariantList params = values(in);
  // Comes last, for the placeholder in WHERE after the eight fields.
  params << ID;
  return db.exec(
             "UPDATE 装修违章记录 SET 发现日期 = ?, 报告人 = ?, 违章性质 = ?, 违章情况 = ?, 法规依据 = ?, 现场处置 = ?, "
             "处理意见 = ?, 处理人 = ? WHERE ID = ? AND 处理结束日期 IS NULL",
             params) == 1;
}

QString 检查结束违章(const QString& 处理意见, const QString& 处理人) {
  if (处理意见.isEmpty()) return "请输入处理情况或处理结果";
  if (处理人.isEmpty()) return "请输入或选择处理人";
  return {};
}

bool 结束违章(const Database& db, qint64 ID, const QDate& 日期, const QString& 处理意见, const QString& 处理人) {
  return db.exec(
             "UPDATE 装修违章记录 SET 处理结束日期 = ?, 处理意见 = ?, 处理人 = ?, 处理情况 = '处理结束' "
             "WHERE ID = ? AND 处理结束日期 IS NULL",
             {dbvalue::stored(日期), 处理意见, 处理人, ID}) == 1;
}

违章状态 违章状态文本(const 违章记录& v, const QDate& today) {
  // Found on 1 March and viewed on 11 March gives 10; without a discovery date the count is 0.
  const qint64 days = v.发现日期.isValid() ? v.发现日期.daysTo(today) : 0;
  // Tested before the submission, so a violation both submitted and closed shows as closed.
  if (v.处理结束日期.isValid())
    return {"此违章已经在" + property::日期文本(v.处理结束日期) + "处理结束", QColor(0, 255, 0)};
  if (v.提交日期.isValid())
    return {"此违章已经在" + property::日期文本(v.提交日期) + "上报上级处理，处理还未结束，至今已经" +
                QString::number(days) + "天",
            QColor(255, 0, 255)};
  return {"此违章尚未处理，至今已近" + QString::number(days) + "天", QColor(255, 0, 0)};
}

std::vector<违章性质项> 读取违章性质(const Database& db) {
  Query q = db.query("SELECT ID, NewAdd_Text FROM 编辑列表信息 WHERE Index_Text = '装修违章性质' ORDER BY ID");
  std::vector<违章性质项> out;
  while (q.next()) out.push_back({q.integer("ID"), q.text("NewAdd_Text")});
  return out;
}

qint64 新增违章性质(const Database& db, const QString& 文本) {
  return db.insert("INSERT INTO 编辑列表信息 (Index_Text, NewAdd_Text) VALUES ('装修违章性质', ?)", {文本});
}

bool 修改违章性质(const Database& db, qint64 ID, const QString& 文本) {
  // The Index_Text condition keeps an ID belonging to another list in this table from being
  // changed.
  return db.exec("UPDATE 编辑列表信息 SET NewAdd_Text = ? WHERE ID = ? AND Index_Text = '装修违章性质'", {文本, ID}) == 1;
}

std::vector<QString> 部门员工姓名(const Database& db, const QString& 部门编号) {
  // Ordered by post code, not by name.
  Query q = db.query(
      "SELECT e.姓名, e.工号, p.职能部门代号 FROM 员工档案 e INNER JOIN 岗位信息new p ON e.工号 = p.工号 "
      "WHERE p.职能部门代号 = ? ORDER BY p.岗位代号",
      {部门编号});
  std::vector<QString> out;
  while (q.next()) out.push_back(q.text("姓名"));
  return out;
}

}  // namespace renovation
