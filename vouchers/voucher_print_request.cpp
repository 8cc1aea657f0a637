#include "vouchers/voucher_print_request.h"

#include <QDateTime>

#include "common/session.h"
#include "toolkit/db/database.h"

namespace vouchers {

namespace {

const QString k黑体 = QStringLiteral("黑体");
const QString k宋体 = QStringLiteral("宋体");
constexpr double k框左 = 15.1, k框右 = 191.0, k框上 = 27.5, k页宽 = 210.0;
constexpr double k层次X = 16.4, k步骤X = 49.2, k审批首行 = 207.4, k步骤间距 = 35.0;
// The second page: the approval part goes on under its own headings.
constexpr double k续页标题 = 30.2, k续页标题线 = 36.5, k续页首行 = 39.2;

申请书文本 fixed(const QString& t, double x, double y) { return {t, x, y, k黑体, 11.25, false, 0, false, 1}; }
申请书文本 value(const QString& t, double x, double y) { return {t, x, y, k宋体, 11.25, false, 0, true, 1}; }
// An amount stands right-aligned in its cell on the screen; the printer
// writes it from the cell's left.
申请书文本 amount(const QString& t, double x, double y) {
  申请书文本 a{t, x, y, k宋体, 11.25, false, x < 100 ? 103.8 : 190.0, true, 1};
  a.打印左 = x;
  return a;
}
// A centred title or heading; the printer writes it from its cell's left.
申请书文本 centred(const QString& t, double centre, double left, double y, double size, bool bold, int page = 1) {
  申请书文本 a{t, centre, y, k黑体, size, bold, -1, false, page};
  a.打印左 = left;
  return a;
}

// A date as it stands, without a format of the sheet's own: the day, and
// its time of day when the stored value has one; empty for none.
QString 日期原样(const Query& q, const char* field) {
  if (q.isNull(field)) return {};
  const QDateTime at = q.dateTime(field);
  if (!at.isValid()) return {};
  const bool timed = at.time().isValid() && at.time() != QTime(0, 0);
  return at.date().toString("yyyy-MM-dd") + (timed ? " " + at.time().toString("HH:mm:ss") : QString());
}

}  // namespace

QString 审批步骤::文本() const {
  const QString who = 无审批人 ? 岗位姓名 : 审批人;
  return who + " " + 审批日期;
}

std::vector<审批步骤> 读取审批步骤(const Database& db, qint64 报销单ID) {
  std::vector<审批步骤> steps;
  Query q = db.query(
      "SELECT A.层次, A.审批人, A.审批日期, E.姓名 FROM 报销单审批 A "
      "INNER JOIN 岗位信息new P ON A.岗位代号 = P.岗位代号 "
      "INNER JOIN 职能部门new D ON A.部门代号 = D.职能部门编号 "
      "LEFT JOIN 员工档案 E ON P.工号 = E.工号 "
      "WHERE A.报销单ID = ? ORDER BY A.审批环节序号, A.ID",
      {报销单ID});
  while (q.next()) {
    审批步骤 s;
    s.层次 = q.text("层次");
    s.无层次 = q.isNull("层次");
    s.审批人 = q.text("审批人");
    s.无审批人 = q.isNull("审批人");
    s.岗位姓名 = q.text("姓名");
    if (!q.isNull("审批日期")) s.审批日期 = q.date("审批日期").toString("yyyy/MM/dd");
    steps.push_back(s);
  }
  return steps;
}

付款申请书 构建付款申请书(const Database& db, qint64 报销单ID, double h) {
  付款申请书 s;
  auto& T = s.文本;
  T.push_back(centred(公司名称, (k框左 + k框右) / 2, 93.7, 11.1, 15, true));
  T.push_back(centred(QStringLiteral("付款申请书"), (k框左 + k框右) / 2, 91.0, 20.6, 15, true));
  for (auto [t, x, y] : std::vector<std::tuple<QString, double, double>>{
           {"第一部分：基本资料", 16.7, 30.2}, {"合同编号", 16.9, 39.2},     {"金蝶编号", 106.4, 39.2},
           {"合同名称", 16.9, 48.2},           {"预算项目", 106.4, 48.2},     {"合同甲方名称", 16.9, 57.1},
           {"合同乙方名称", 106.4, 57.1},      {"收款方名称", 16.9, 66.1},    {"第二部分：申请资料", 16.9, 74.6},
           {"申请日期", 16.9, 83.3},           {"经办部门", 66.1, 83.3},      {"经办人", 153.5, 83.3},
           {"合同总金额", 16.9, 92.3},         {"本年预算金额", 106.4, 92.3}, {"合同已付金额", 16.9, 101.3},
           {"已用预算金额", 106.4, 101.3},     {"本次请款金额", 16.9, 110.1}, {"合同累计付款", 16.9, 119.3},
           {"累计使用预算", 106.4, 119.3},     {"合同剩余金额", 16.9, 127.8}, {"剩余预算金额", 106.4, 127.8},
           {"发票号码", 16.9, 137.1},          {"申请付款理由", 16.9, 151.9}, {"相关签报", 16.9, 172.8},
           {"相关合同", 16.9, 181.8},          {"第三部分：复核及审批资料", 16.9, 190.8}})
    T.push_back(fixed(t, x, y));
  // The two column headings of the approval part, centred in their columns.
  T.push_back(centred(QStringLiteral("审批环节"), (k框左 + 48.2) / 2, 16.9, 200.0, 11.25, false));
  T.push_back(centred(QStringLiteral("审批意见"), (48.2 + k框右) / 2, 114.0, 200.0, 11.25, false));

  auto& L = s.线;
  L.push_back({k框左, k框上, k框左, 266.9});
  L.push_back({k框右, k框上, k框右, 266.9});
  L.push_back({k框左, k框上, k框右, k框上});
  L.push_back({k框左, k审批框底, k框右, k审批框底});
  for (double y : {36.5, 45.5, 54.5, 63.5, 72.5, 80.4, 89.4, 98.4, 107.4, 116.4, 125.4, 134.4, 143.4, 169.9, 179.4,
                   188.4, 197.4, 205.8})
    L.push_back({k框左, y, k框右, y});
  L.push_back({43.4, 36.5, 43.4, 72.5});
  for (double x : {104.8, 132.8})
    for (auto [a, b] : std::vector<std::pair<double, double>>{{36.5, 63.5}, {89.4, 107.4}, {116.4, 134.4}})
      L.push_back({x, a, x, b});
  for (double x : {33.9, 64.6, 83.6, 152.4, 167.2}) L.push_back({x, 80.4, x, 89.4});
  L.push_back({42.3, 89.4, 42.3, 169.9});
  L.push_back({34.9, 169.9, 34.9, 188.4});
  L.push_back({48.2, 197.4, 48.2, k审批框底});

  Query q = db.query(
      "SELECT C.*, D.职能部门名称 AS 部门名称 FROM 报销单表 C "
      "INNER JOIN 职能部门new D ON C.部门代号 = D.职能部门编号 WHERE C.报销单ID = ?",
      {报销单ID});
  if (q.next()) {
    s.found = true;
    const auto money = [&q](const char* col) { return q.isNull(col) ? QStringLiteral("0.00") : q.money(col).toString2(); };
    // A number too long to end on the page ends at the frame's right edge.
    申请书文本 no{"№" + q.text("报销单编号"), 174.9, 21.7, k宋体, 12, false, 0, true, 1};
    no.过页右移 = k框右;
    T.push_back(no);
    T.push_back(value(q.text("合同编号"), 44.4, 39.2));
    T.push_back(value(q.text("合同名称"), 44.4, 47.9));
    T.push_back(value(q.text("报销费用类别"), 133.9, 47.9));
    T.push_back(value(q.text("甲方"), 44.4, 56.9));
    T.push_back(value(q.text("乙方"), 133.9, 56.9));
    T.push_back(value(q.text("出票单位"), 44.4, 66.1));
    T.push_back(value(日期原样(q, "报批日期"), 35.5, 83.1));
    T.push_back(value(q.text("部门名称"), 85.2, 83.1));
    T.push_back(value(q.text("制单人"), 168.3, 83.1));
    T.push_back(amount(money("合同总金额"), 86.8, 92.3));
    T.push_back(amount(money("预算"), 175.7, 92.3));
    T.push_back(amount(money("合同已付金额"), 86.8, 101.3));
    T.push_back(amount(money("预算余额"), 175.2, 101.3));
    T.push_back(amount(money("本次请款金额"), 175.2, 110.1));
    T.push_back(amount(money("合同累计付款"), 86.8, 119.3));
    T.push_back(amount(money("累计余额"), 175.2, 119.3));
    T.push_back(amount(money("合同剩余金额"), 86.8, 127.8));
    T.push_back(amount(money("剩余预算余额"), 175.2, 127.8));
    T.push_back(value(q.text("票据编号"), 45.0, 137.1));
    T.push_back(value(q.text("相关签报"), 36.5, 172.8));
    T.push_back(value(q.text("相关合同"), 36.5, 181.5));
    s.理由 = q.text("申请付款理由");
    s.审批 = 读取审批步骤(db, 报销单ID);
  }

  // Approval steps: a level line whenever the level changes, the steps of a
  // level side by side; level lines below the frame go on to page two.
  int g = 0, n = 0;
  QString previous;
  int page = 1;
  double top = k审批首行;  // top of the current level line
  int firstOnPage = 0;     // level index of the page's first level line
  for (const 审批步骤& step : s.审批) {
    if (!step.无层次 && step.层次 != previous) {
      if (g > 0) {
        const double prevTop = top;
        double y = (page == 1 ? k审批首行 : k续页首行) + 2 * h * (g - firstOnPage);
        if (page == 1 && y + h > k审批框底) {
          page = 2;
          firstOnPage = g;
          y = k续页首行;
        } else {
          L.push_back({k框左, prevTop + 1.5 * h, k框右, prevTop + 1.5 * h, page});
        }
        top = y;
      }
      T.push_back({step.层次, k层次X, top, k黑体, 10.5, false, 0, true, page});
      previous = step.层次;
      n = 0;
      ++g;
    }
    T.push_back({step.文本(), k步骤X + k步骤间距 * n, top, k黑体, 10.5, false, 0, true, page, true});
    ++n;
  }
  if (page == 2) {
    s.页数 = 2;
    L.push_back({k框左, k框上, k框左, k审批框底, 2});
    L.push_back({k框右, k框上, k框右, k审批框底, 2});
    L.push_back({k框左, k框上, k框右, k框上, 2});
    L.push_back({k框左, k审批框底, k框右, k审批框底, 2});
    L.push_back({k框左, k续页标题线, k框右, k续页标题线, 2});
    L.push_back({48.2, k框上, 48.2, k审批框底, 2});
    T.push_back(centred(QStringLiteral("审批环节"), (k框左 + 48.2) / 2, 16.9, k续页标题, 11.25, false, 2));
    T.push_back(centred(QStringLiteral("审批意见"), (48.2 + k框右) / 2, 114.0, k续页标题, 11.25, false, 2));
  }
  return s;
}

QStringList 理由分行(const Canvas& c, const QString& text) {
  const double H = c.TextHeight(QStringLiteral("的"));
  if (text.isEmpty()) return {};
  if (c.TextHeight(text) <= H && c.TextWidth(text) <= k理由宽) return {text};
  QStringList lines;
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n) {
    QString line;
    while (i < n) {
      const QChar ch = text[i++];
      if (ch == '\r') {
        if (i < n) ++i;  // the line feed of CR LF
        break;
      }
      line += ch;
      if (c.TextWidth(line) >= k理由宽) break;
    }
    if (!line.isEmpty() && (line.front() == '\r' || line.front() == '\n')) line.remove(0, 1);
    if (!line.isEmpty() && (line.back() == '\r' || line.back() == '\n')) line.chop(1);
    lines << line;
  }
  return lines;
}

void 画付款申请书(Canvas& c, const 付款申请书& s, double reasonSize, bool printer) {
  c.ScaleMode(ScaleUnit::Millimeters);
  for (int page = 1; page <= s.页数; ++page) {
    if (page > 1) c.NewPage();
    c.DrawWidth(printer ? 6 : 1);
    for (const 申请书线& l : s.线)
      if (l.page == page) c.Line(l.x1, l.y1, l.x2, l.y2, QColor(Qt::black));
    if (page == 1 && !printer) c.Line(k理由左, k理由上, k理由左 + 146.6, k理由上 + 24.3, QColor(240, 240, 240), LineShape::FilledBox);
    for (const 申请书文本& t : s.文本) {
      if (t.page != page) continue;
      CanvasFont f;
      f.name = t.font;
      f.size = t.size;
      f.bold = t.bold && !printer;  // the printer takes face and size, not the weight
      c.Font(f);
      c.ForeColor(printer ? QColor(Qt::black) : t.greyed ? QColor(Qt::gray) : t.value ? QColor(Qt::blue) : QColor(Qt::black));
      const double w = c.TextWidth(t.text);
      if (printer && t.打印左 >= 0) c.CurrentX(t.打印左);
      else if (t.过页右移 > 0 && t.x + w > k页宽) c.CurrentX(t.过页右移 - w);
      else c.CurrentX(t.rightEdge < 0 ? t.x - w / 2 : t.rightEdge > 0 ? t.rightEdge - w : t.x);
      c.CurrentY(t.y);
      c.Print(t.text);
    }
    if (page == 1) {
      CanvasFont f;
      f.name = k宋体;
      f.size = reasonSize;
      c.Font(f);
      c.ForeColor(!printer ? QColor(Qt::blue) : QColor(Qt::black));
      const double H = c.TextHeight(QStringLiteral("的"));
      const QStringList lines = 理由分行(c, s.理由);
      for (int k = 0; k < lines.size(); ++k) {
        c.CurrentX(k理由左);
        c.CurrentY(k理由上 + k * (H + H / 5));
        c.Print(lines[k]);
      }
    }
  }
  c.ForeColor(Qt::black);
}

}  // namespace vouchers
