#include "reports/monthly_b/drill_down.h"

#include "reports/monthly_b/report_run.h"
#include "toolkit/db/database.h"

namespace reports::monthly_b {

bool 有明细(int c) {
  switch (c) {
    case 2: case 3: case 5: case 7: case 8: case 9: case 10: case 12: case 13:
    case 14: case 15: case 16: case 21: case 22: case 24: case 25: case 26: case 27:
      return true;
    default:
      return false;
  }
}

namespace {

const char* const k日期列[5] = {"ZJ_SKRQ", "ZJ_JZRQ", "ZJ_TZRQ", "ZJ_BDRQ", "ZJ_TKRQ"};

QString 日期文本(const Query& q, const char* field) {
  return q.isNull(field) ? QString() : q.date(field).toString("yyyy-MM-dd");
}

}  // namespace

单元格明细 列出明细(const Database& db, const 报表选择& run, const QString& key, const QString& openingKey,
                 int column, 明细排序 order) {
  单元格明细 out;
  const std::optional<报表月份> month = 报表月份::of(run.统计年月);
  if (!有明细(column) || !month) return out;
  const Dialect& d = db.dialect();
  // The passes of the run, each restricted to the line.
  std::vector<报表语句> passes;
  if (run.种类 == 收费种类::日常) {
    passes.push_back(应收语句(d, run, true));
  } else {
    if (run.方式 != 统计方式::业主) passes.push_back(应收语句(d, run, true));
    if (run.方式 != 统计方式::租用户) passes.push_back(产权人语句(d, run, true));
  }
  QStringList sort;
  for (int i = 1; i <= 11; ++i) sort << QString("t.O%1").arg(i);
  const QString then = order == 明细排序::按年月 ? "t.ZJ_CNY, t.ZJ_LX" : "t.ZJ_LX, t.ZJ_CNY";
  for (const 报表语句& st : passes) {
    if (st.isEmpty()) continue;
    QVariantList params = st.params;
    params << key;
    Query q = db.query(QString("SELECT * FROM (%1) t WHERE CAST(t.BZ AS VARCHAR(100)) = ? ORDER BY %2, %3, t.ZJ_ID")
                           .arg(st.sql, sort.join(", "), then),
                       params);
    while (q.next()) {
      const 应收参数 r = 读取应收参数(q);
      const Money share = 份额(r, *month)[size_t(column)];
      if (share.isZero()) continue;
      明细行 l;
      l.地址 = q.text("地址");
      l.面积 = q.isNull("面积") ? QString() : q.money("面积").toString2();
      l.年月 = r.CNY;
      l.项目 = q.text("XM");
      l.金额 = share;
      for (int i = 0; i < 5; ++i) {
        l.日期[size_t(i)] = 日期文本(q, k日期列[i]);
        if (!l.日期[size_t(i)].isEmpty()) out.日期合计[size_t(i)] += r.ZJ_Je;
      }
      out.金额合计 += share;
      out.行.push_back(std::move(l));
    }
  }
  if (run.种类 == 收费种类::日常 && !openingKey.isEmpty()) {
    for (const 期初明细& o : 期初详细(db, 期初范围(run), *month, openingKey, column, &out.金额合计)) {
      明细行 l;
      l.地址 = o.地址;
      l.年月 = QStringLiteral("期初");
      l.项目 = o.项目;
      l.金额 = o.金额;
      out.行.push_back(std::move(l));
    }
  }
  return out;
}

QString 期初键(const 报表选择& run, const QStringList& keys, int line) {
  if (run.种类 != 收费种类::日常 || line < 0 || line >= keys.size()) return {};
  const QString& key = keys[line];
  if (run.日常分组 != 报表分组::单元) return key;
  const int slash = key.indexOf('/');
  if (slash < 0) return key;  // a unit's line of its own, appended by its opening items
  const QString unit = key.left(slash);
  for (int i = 0; i < keys.size(); ++i)
    if (keys[i].startsWith(unit + "/")) return i == line ? unit : QString();
  return {};
}

}  // namespace reports::monthly_b
