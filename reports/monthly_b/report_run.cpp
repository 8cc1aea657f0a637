/*
 * Runs the statements of a selection one after another into a single grid and then forms the total
 * line. The key list goes first, since it fixes the lines and their order; the passes after it add
 * into the line of their key. Daily charges add receivable rows and then opening items; parking
 * adds registrations' rows, owners' rows or both. The committee total is summed over a separate
 * grid keyed by building.
 */
#include "reports/monthly_b/report_run.h"

#include <memory>
#include <unordered_map>

#include "toolkit/db/database.h"

namespace reports::monthly_b {

void 添加键行(报表表格& grid, const QString& key, const QString& text, const std::optional<QString>& counterparty) {
  const bool empty = counterparty && counterparty->isEmpty();
  grid.添加(key, empty ? text : text + " " + counterparty.value_or(QString()));
}

报表范围 期初范围(const 报表选择& s) {
  报表范围 r;
  r.分组 = s.日常分组.value_or(报表分组::管理处);
  r.管理处 = s.管理处;
  r.收费项目 = s.收费项目;
  r.楼室 = s.楼室;
  return r;
}

namespace {

// By unit the opening items of a unit's owner accounts go into the first
// line of the unit (keyed "S_ID/contract"), or into a line of the unit's
// own key appended for them.
期初找行 单元期初行(const 报表表格& grid) {
  auto first = std::make_shared<std::unordered_map<QString, int>>();
  for (int i = 0; i < grid.行数(); ++i) {
    const QString& key = grid.行(i).键;
    const int slash = key.indexOf('/');
    if (slash > 0) first->try_emplace(key.left(slash), i);
  }
  return [first](const 报表表格& g, const QString& unit) {
    const auto it = first->find(unit);
    return it != first->end() ? it->second : g.查找(unit);
  };
}

}  // namespace

报表结果 运行报表(const Database& db, const 报表选择& s, const 进度回调& progress) {
  报表结果 out;
  运行报表(db, s, progress, out);
  return out;
}

void 运行报表(const Database& db, const 报表选择& s, const 进度回调& progress, 报表结果& out) {
  // Drops what an earlier run left in `out`, so that its lines and figures cannot mix with this
  // run's.
  out = 报表结果{};
  const 报表月份 month = *报表月份::of(s.统计年月);
  const Dialect& d = db.dialect();
  const 报表语句 keys = 键列表语句(d, s);
  if (keys.isEmpty()) return;
  {
    Query q = db.query(keys.sql, keys.params);
    while (q.next()) {
      if (q.isNull("BZ")) throw 报表错误(QStringLiteral("报表行的键值为空，无法统计"));
      添加键行(out.表格, q.text("BZ"), q.text("DZ"),
               q.isNull("对方单位") ? std::nullopt : std::optional<QString>(q.text("对方单位")));
    }
  }
  if (s.种类 == 收费种类::日常) {
    统计New(db, 应收语句(d, s), month, out.表格, progress);
    // The unit index is built after the receivable pass has ended, so lines which that pass
    // appended are in it too.
    if (s.日常分组 == 报表分组::单元) 期初统计(db, 期初范围(s), month, out.表格, progress, 单元期初行(out.表格));
    else 期初统计(db, 期初范围(s), month, out.表格, progress);
  } else {
    if (s.方式 != 统计方式::业主) 统计New(db, 应收语句(d, s), month, out.表格, progress);
    if (s.方式 != 统计方式::租用户) 统计New(db, 产权人语句(d, s), month, out.表格, progress);
  }
  if (s.种类 == 收费种类::日常 && s.日常分组 == 报表分组::街坊) {
    out.合计 = 街坊合计(db, s, progress);
    if (out.表格.行数() > 0) 写全合计列(out.合计);
    out.合计各行一次 = true;
  } else {
    out.合计 = 合计行(out.表格);
  }
}

报表行 街坊合计(const Database& db, const 报表选择& s, const 进度回调& progress) {
  const 报表月份 month = *报表月份::of(s.统计年月);
  const Dialect& d = db.dialect();
  // The buildings of the scope under any committee, each once.
  QVariantList params;
  QStringList marks;
  for (const QString& o : s.管理处) {
    marks << "?";
    params << o;
  }
  // EXISTS instead of a join: a building under two committees still comes back once.
  const QString underCommittee = QStringLiteral(
      "EXISTS (SELECT 1 FROM YWH_FW yf INNER JOIN YWH y ON y.YWH_ID = yf.YWH_ID WHERE yf.L_ID = l.L_ID)");
  QStringList buildings;
  {
    Query q = db.query(QString("SELECT l.L_ID FROM 楼表 l WHERE l.管理处 IN (%1) AND %2 ORDER BY l.L_ID")
                           .arg(marks.join(", "), underCommittee),
                       params);
    while (q.next()) buildings << q.text(0);
  }
  报表表格 byBuilding;
  if (!buildings.isEmpty()) {
    报表选择 perBuilding = s;
    perBuilding.日常分组 = 报表分组::楼;
    perBuilding.楼室 = buildings;
    // Takes the caller's own selection; only the opening items below need the scope rewritten to
    // building ids.
    const 报表语句 st = 街坊楼应收语句(d, s);
    统计New(db, st, month, byBuilding, progress);
    期初统计(db, 期初范围(perBuilding), month, byBuilding, progress);
  }
  报表行 total = 合计行(byBuilding);
  return total;
}

}  // namespace reports::monthly_b
