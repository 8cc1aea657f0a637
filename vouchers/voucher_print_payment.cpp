#include "vouchers/voucher_print_payment.h"

#include "common/session.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/msgbox.h"
#include "vouchers/voucher_print_sheet.h"

namespace vouchers {

Money 付款凭证::合计() const {
  Money sum;
  for (const 付款凭证行& l : 行) sum += l.金额;
  return sum;
}

int 付款凭证::张数() const { return std::max(1, 凭证页数(int(行.size()), k付款凭证每张行数)); }

namespace {

QString 读取名称(const Database& db, const QString& 代码, int 种类, const QString& 日期) {
  if (种类 == 1) {
    Query q = db.query("SELECT 职能部门名称 FROM 职能部门new WHERE 职能部门编号 = ?", {代码});
    return q.next() ? q.text(0) : QString();
  }
  if (种类 != 2) return {};
  if (日期.isEmpty()) {
    Query q = db.query(
        "SELECT E.姓名 FROM 岗位员工new P INNER JOIN 员工档案 E ON P.员工代号 = E.工号 "
        "WHERE P.岗位代号 = ? AND P.离岗日期 IS NULL ORDER BY P.ID",
        {代码});
    return q.next() ? q.text(0) : QString();
  }
  // Held on the day: taken on or before it, not left before it.
  const QDate day = QDate::fromString(日期, "yyyy-MM-dd");
  if (!day.isValid()) return {};
  const QString dayStart = dbvalue::stored(QDateTime(day, QTime(0, 0)));
  const QString dayEnd = dbvalue::stored(QDateTime(day.addDays(1), QTime(0, 0)));
  Query q = db.query(
      "SELECT E.姓名 FROM 岗位员工new P INNER JOIN 员工档案 E ON P.员工代号 = E.工号 "
      "WHERE P.岗位代号 = ? AND P.入岗日期 < ? AND (P.离岗日期 IS NULL OR P.离岗日期 >= ?) "
      "ORDER BY P.入岗日期, P.ID",
      {代码, dayEnd, dayStart});
  return q.next() ? q.text(0) : QString();
}

}  // namespace

QString 查询名称(const Database& db, const QString& 代码, int 种类, const QString& 日期) {
  try {
    return 读取名称(db, 代码, 种类, 日期);
  } catch (...) {
    // The name is left out and the sheet goes on.
    int number = -1;
    const QString text = currentExceptionText(&number);
    MsgBox("错误号：" + QString::number(number) + "\r\n错误描述：" + text, vbInformation, QStringLiteral("提示"));
    return {};
  }
}

std::optional<付款凭证> 读取付款凭证(const Database& db, qint64 报销单ID) {
  Query q = db.query(
      "SELECT C.报销日期, C.付款方式, C.银行卡号, C.对方单位名称, C.对方帐号, C.对方银行, C.制单人, C.报销人, "
      "C.凭证编号, "
      "D.职能部门名称 FROM 报销单表 C INNER JOIN 职能部门new D ON C.部门代号 = D.职能部门编号 WHERE C.报销单ID = ?",
      {报销单ID});
  if (!q.next()) return std::nullopt;
  付款凭证 v;
  v.报销单ID = 报销单ID;
  v.部门名称 = q.text("职能部门名称");
  v.报销日期 = q.isNull("报销日期") ? QString() : q.date("报销日期").toString("yyyy-MM-dd");
  v.付款方式 = q.text("付款方式");
  v.银行卡号 = q.text("银行卡号");
  v.对方单位名称 = q.text("对方单位名称");
  v.对方帐号 = q.text("对方帐号");
  v.对方银行 = q.text("对方银行");
  v.制单人 = q.text("制单人");
  v.报销人 = q.text("报销人");
  v.凭证编号 = q.text("凭证编号");

  const QVariant attachments = db.scalar(
      "SELECT SUM(A.附件数量) FROM 报销附件 A INNER JOIN 报销单明细 L ON A.报销单明细ID = L.ID WHERE L.报销单ID = ?",
      {报销单ID});
  if (attachments.isValid() && !attachments.isNull()) v.附件张数 = QString::number(attachments.toLongLong());

  // Every line, also one whose account is missing from the chart.
  Query l = db.query(
      "SELECT L.摘要, L.科目代号, A.科目名称, L.金额 FROM 报销单明细 L LEFT JOIN 财务科目 A ON L.科目代号 = A.科目代号 "
      "WHERE L.报销单ID = ? ORDER BY L.ID",
      {报销单ID});
  while (l.next()) v.行.push_back({l.text("摘要"), l.text("科目代号"), l.text("科目名称"), l.money("金额")});

  Query a = db.query(
      "SELECT 部门代号, 岗位代号, 审批日期 FROM 报销单审批 WHERE 报销单ID = ? AND 审批日期 IS NOT NULL "
      "ORDER BY 审批环节序号 DESC, ID DESC",
      {报销单ID});
  std::vector<std::tuple<QString, QString, QString>> steps;
  while (a.next()) steps.emplace_back(a.text("部门代号"), a.text("岗位代号"), a.date("审批日期").toString("yyyy-MM-dd"));
  for (const auto& [dept, post, day] : steps) v.审批.emplace_back(查询名称(db, dept, 1, {}), 查询名称(db, post, 2, day));
  return v;
}

namespace {

// Where the claim's values go on a sheet whose frame has been drawn.
struct 付款凭证位置 {
  double Y0, Y1, Y2, B, F;
};

付款凭证位置 画付款凭证框(Canvas& c) {
  c.ScaleMode(ScaleUnit::Millimeters);
  c.FontName(QStringLiteral("宋体"));
  c.FontBold(true);
  c.FontSize(16);
  居中写(c, 公司名称, 0, 190, 0);
  c.Print();
  c.FontSize(14);
  居中写(c, k凭证标题, 0, 190, c.CurrentY());
  c.FontBold(false);
  c.Print();
  const double Y0 = c.CurrentY();

  c.FontSize(10.5);
  写在(c, QStringLiteral("凭证类型：付款凭证"), 0, Y0);
  写在(c, QStringLiteral("报销日期："), 53, Y0);
  写在(c, QStringLiteral("凭证编号："), 101, Y0);
  写在(c, QStringLiteral("附件张数："), 160, Y0);
  c.Print();
  const double Y1 = c.CurrentY();
  写在(c, QStringLiteral("核算单位："), 0, Y1);
  写在(c, QStringLiteral("付款方式："), 78, Y1);
  c.Print();
  const double Y2 = c.CurrentY();
  const double B = 画七行表格(c, Y2);
  const double F = B + c.TextHeight(QStringLiteral("合计")) / 3;
  return {Y0, Y1, Y2, B, F};
}

}  // namespace

void 画付款凭证格式(Canvas& c) { 画付款凭证框(c); }

void 画付款凭证(Canvas& c, const 付款凭证& v, int sheet) {
  const auto [Y0, Y1, Y2, B, F] = 画付款凭证框(c);
  写在(c, v.报销日期, 70, Y0);
  写在(c, v.凭证编号, 118, Y0);
  写在(c, v.附件张数, 177, Y0);
  写在(c, v.部门名称, 17, Y1);
  写在(c, v.付款方式, 95, Y1);

  if (v.付款方式 == QStringLiteral("现金")) {
    写在(c, QStringLiteral("受款人："), 121, Y1);
    const double d = c.TextHeight(QStringLiteral("的"));
    写在(c, v.报销人, 135, Y1 - d / 2);
    写在(c, v.银行卡号, 135, Y1 + d / 2);
  } else {
    写在(c, QStringLiteral("对方单位："), 121, Y1);
    c.FontSize(9);
    const double d = c.TextHeight(QStringLiteral("的"));
    写在(c, v.对方单位名称, 138, Y1 - d);
    写在(c, v.对方帐号, 138, Y1);
    写在(c, v.对方银行, 138, Y1 + d);
  }

  c.FontSize(10.5);
  写在(c, "制单人：" + v.制单人, 160, F);
  写在(c, "报销人：" + v.报销人, 160, F + c.TextHeight(QStringLiteral("合计")) + 1);

  const int first = sheet * k付款凭证每张行数;
  const int last = std::min<int>(first + k付款凭证每张行数, int(v.行.size()));
  for (int i = first; i < last; ++i) {
    const 付款凭证行& l = v.行[size_t(i)];
    const double top = Y2 + k凭证行高 * (i - first + 1);
    写单元格(c, l.摘要, top, 1, 66, false);
    写单元格(c, l.科目代号, top, 69, 24, false);
    写单元格(c, l.科目名称, top, 95.5, 56, false);
    写单元格(c, l.金额.toString2(), top, 153, 19, true);
  }

  // The claim's total goes on its last sheet.
  c.FontSize(10.5);
  if (sheet == v.张数() - 1) {
    const Money total = v.合计();
    写在(c, 大写金额(total), 11, B - k凭证行高 + (k凭证行高 - c.TextHeight(QStringLiteral("金"))) / 2);
    写单元格(c, total.toString2(), B - k凭证行高, 153, 19, true);
  }

  c.FontSize(10.5);
  写在(c, QStringLiteral("审批："), 0, F);
  QString A;
  double y = F;
  for (const auto& [D, P] : v.审批) {
    const QString entry = D + " " + P + " |  ";
    if (c.TextWidth(A + D + " " + P + "    ") > k审批换行宽) {
      写在(c, A, 11, y);
      y += c.TextHeight(A) + 2.5;
      A = entry;
    } else {
      A += entry;
    }
  }
  写在(c, A, 11, y);
}

void 画付款凭证全部(Canvas& c, const std::vector<付款凭证>& claims) {
  for (const 付款凭证& v : claims)
    for (int s = 0; s < v.张数(); ++s) {
      画付款凭证(c, v, s);
      c.NewPage();
    }
}

void 记录凭证打印日期(const Database& db, const std::vector<qint64>& ids, const QDate& day) {
  Transaction t(db);
  for (qint64 id : ids)
    db.exec("UPDATE 报销单表 SET 凭证打印日期 = ? WHERE 报销单ID = ?", {dbvalue::stored(QDateTime(day, QTime(0, 0))), id});
  t.commit();
}

}  // namespace vouchers
