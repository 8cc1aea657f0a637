#include "reports/monthly_c/report_c_run.h"

#include "reports/monthly_b/column_calculators.h"
#include "toolkit/db/database.h"
#include "toolkit/db/dialect.h"
#include "toolkit/ui/msgbox.h"

namespace reports::monthly_c {

namespace {

const QString kTitle = QStringLiteral("系统提示");

// The statements of a run: the rows of the scope, for parking those of the
// renters and/or of the space owners.
std::vector<报表语句> 运行语句(const Dialect& d, const 报表选择& s) {
  if (s.种类 == 收费种类::日常) return {monthly_b::应收语句(d, s)};
  std::vector<报表语句> out;
  if (s.方式 != 统计方式::业主) out.push_back(monthly_b::应收语句(d, s));
  if (s.方式 != 统计方式::租用户) out.push_back(monthly_b::产权人语句(d, s, false, true));
  return out;
}

}  // namespace

明细金额 明细金额种类(int c) {
  switch (c) {
    case 7:
    case 8:
    case 9:
    case 15:
    case 17:
    case 28: return 明细金额::净额;
    case 11:
    case 16:
    case 29: return 明细金额::税额;
    default: return 明细金额::全额;
  }
}

bool 明细入列(int column, const 应收行& r, const 报表月份& m) {
  // A missing date (or billing month) has no month and fails every test on
  // it; the columns that test no billing month list a row without one.
  const QString &M = m.M, &Y = m.Y01, &b = r.CNY, &p = r.收款, &c = r.补打, &s = r.结账, &a = r.调整, &k = r.退款;
  const bool billed = !b.isEmpty();
  const bool paidThisYear = !p.isEmpty() && Y <= p && p <= M;
  const bool notRefunded = k.isEmpty() || k > M;
  switch (column) {
    case 2: return b == M;
    case 3: return !c.isEmpty() && c == M;
    case 5:
      return billed && b < Y && (c.isEmpty() || c <= M) && (p.isEmpty() || p >= Y) &&
             ((s.isEmpty() && a.isEmpty()) || (!s.isEmpty() && !a.isEmpty() && a >= Y) || (!s.isEmpty() && b < s));
    case 7:
    case 11: return b == M && p == M;
    case 8: return Y <= b && b < M && p == M;
    case 9: return billed && b < Y && p == M;
    case 10: return b > M && p == M;
    case 13: return b == M && !p.isEmpty() && p < M;
    case 14: return b > M && !p.isEmpty() && p <= M;
    case 15:
    case 28: return Y <= b && b <= M && paidThisYear;
    case 16:
    case 29: return paidThisYear && notRefunded;
    case 17: return billed && b < Y && paidThisYear;
    case 18: return !k.isEmpty() && Y <= k && k <= M;
    case 31: return !p.isEmpty() && p <= M && notRefunded && !a.isEmpty() && !s.isEmpty() && a <= M && b >= s;
    default: return false;
  }
}

std::optional<选择问题> 检查并记下(const 报表选择& s, const QStringList& natures, bool keyList, 选定范围& kept) {
  const bool daily = s.种类 == 收费种类::日常;
  kept.选定管理处代号 = s.管理处;
  if (s.管理处.isEmpty()) return 选择问题{"请确定小区（项目）", vbInformation, kTitle};
  kept.选定收费项目代号 = s.收费项目;
  kept.选定收费项目名称 = s.收费项目名称;
  if (s.收费项目.isEmpty()) return 选择问题{"请确定收费项目", vbInformation, kTitle};
  if (daily) {
    kept.选定房屋性质代号 = natures;
    if (natures.isEmpty()) return 选择问题{"请确定房屋性质目", vbInformation, kTitle};
  }
  if (!报表月份::of(s.统计年月)) return 选择问题{keyList ? "统计年月非法！" : "统计年月非法", vbExclamation, kTitle};
  const bool places = daily && (s.日常分组 == 报表分组::楼 || s.日常分组 == 报表分组::单元);
  if (places) kept.选定楼室ID = s.楼室;
  if (places && s.日常分组 == 报表分组::楼 && s.楼室.isEmpty())
    return 选择问题{"请选择要统计的门牌号", vbInformation, kTitle};
  if (places && s.日常分组 == 报表分组::单元 && s.楼室.isEmpty())
    return 选择问题{"请选择要统计的室号", vbInformation, kTitle};
  if (!daily && s.车位分组 == 停车分组::车主 && s.车库.isEmpty()) return 选择问题{"请选择车库", vbInformation, kTitle};
  return std::nullopt;
}

std::optional<选择问题> 检查选择(const 报表选择& s, const QStringList& natures) {
  选定范围 scratch;
  return 检查并记下(s, natures, true, scratch);
}

// Report B's statements come ordered by their lines already.
报表语句 应收查询语句(const Dialect& d, const 报表选择& s) { return monthly_b::应收语句(d, s); }

报表语句 产权人应收查询语句(const Dialect& d, const 报表选择& s) {
  return monthly_b::产权人语句(d, s, false, true);
}

QString 分组标题(const QString& grouping) {
  if (grouping == "按小区统计" || grouping == "按小区统计_车位") return "小区（项目）";
  if (grouping == "按街坊统计") return "街坊（业委会）";
  if (grouping == "按门牌统计") return "门牌号";
  if (grouping == "按室号统计") return "室号";
  if (grouping == "按车库_车位") return "车库";
  if (grouping == "按车主_车位") return "车库/车位/车主（产权人）/牌照号";
  return {};
}

报表结果 运行报表(const Database& db, const 报表选择& s, const 进度回调& progress) {
  报表结果 out;
  const 报表月份 month = *报表月份::of(s.统计年月);
  const Dialect& d = db.dialect();
  const 报表语句 keys = monthly_b::键列表语句(d, s, true);
  if (keys.isEmpty()) return out;
  const bool byItem = s.种类 == 收费种类::日常 && s.日常分组 == 报表分组::项目;
  {
    Query q = db.query(keys.sql, keys.params);
    while (q.next()) {
      // The group's text, one blank and the tenant (empty but by unit); a
      // group without a key keeps an empty one.
      const QString key = q.text("BZ");
      const QString text = (byItem ? "[" + key + "] " + q.text("DZ") : q.text("DZ")) + " " + q.text("对方单位");
      out.表格.添加(key, text);
    }
  }
  for (const 报表语句& st : 运行语句(d, s)) 统计New(db, st, month, out.表格, progress);
  if (s.种类 == 收费种类::日常) 期初统计(db, 期初范围(s), month, out.表格, progress);
  out.合计 = 合计行(out.表格);
  return out;
}

bool 可列明细(int c) {
  switch (c) {
    case 2: case 3: case 5: case 7: case 8: case 9: case 10: case 11: case 13: case 14: case 15: case 16:
    case 17: case 18: case 28: case 29: case 31: return true;
    default: return false;
  }
}

单元格明细 列出明细(const Database& db, const 报表选择& run, const QString& key, int column, bool byMonth,
                    bool withOpening, const QStringList& 房屋性质) {
  单元格明细 out;
  if (!可列明细(column)) return out;
  // The month as it stands, unchecked: its first four characters and "01"
  // are the start of its year.
  const 报表月份 month = 报表月份::原样(run.统计年月);
  StatementTimeoutLift lift(db);
  const 报表选择& s = run;
  const Dialect& d = db.dialect();
  // Keys of these groupings are numbers in the statements; the others text.
  const bool daily = s.种类 == 收费种类::日常;
  const bool numeric = daily ? (s.日常分组 == 报表分组::街坊 || s.日常分组 == 报表分组::楼)
                             : (s.车位分组 == 停车分组::车库 || s.车位分组 == 停车分组::车主);
  const QString order = byMonth ? "t.ZJ_CNY, t.ZJ_LX" : "t.ZJ_LX, t.ZJ_CNY";
  // A parking line lists its tenants' rows whoever the run counted, and
  // beside them the space owners' rows where the run counted those.
  std::vector<报表语句> statements{monthly_b::应收语句(d, s, true)};
  if (!daily && s.方式 != 统计方式::租用户) statements.push_back(monthly_b::产权人语句(d, s, true, true));
  for (size_t i = 0; i < statements.size(); ++i) {
    const 报表语句& st = statements[i];
    // The space owners' keys by car owner are texts ("产权" + id).
    const bool ownersByOwner = !daily && s.车位分组 == 停车分组::车主 && i + 1 == statements.size() &&
                               s.方式 != 统计方式::租用户;
    QVariantList params = st.params;
    bool ok = false;
    const qint64 number = key.toLongLong(&ok);
    if (numeric && !ownersByOwner) {
      if (!ok) continue;
      params << number;
    } else {
      params << key;
    }
    // Daily charges: only the rows of the house natures ticked at the run.
    QString natures;
    if (daily) {
      QStringList marks;
      for (const QString& n : 房屋性质) {
        marks << "?";
        params << n;
      }
      natures = marks.isEmpty() ? QStringLiteral(" AND 1 = 0")
                                : " AND EXISTS (SELECT 1 FROM WYZJ n WHERE n.ZJ_ID = t.ZJ_ID AND n.FWXZ_DH IN (" +
                                      marks.join(", ") + "))";
    }
    // Daily charges: the place is the unit's building address, room and 室
    // (none for a unit without a room). Parking: a tenant's row is listed
    // through the space its registration holds (a registration without one
    // lists nothing), under the space's garage and number and the
    // registration's address, holder and plate; an owner's row under its
    // space-owner text.
    QString place = "t.地址", unit, sort = "t.O1, t.O2, t.O3";
    const bool tenants = !daily && !(s.方式 != 统计方式::租用户 && i + 1 == statements.size());
    // A space without garage code or number gives no place text at all, the
    // prefix being joined to the rest.
    if (tenants) {
      place = "CASE WHEN pc.车库编号 IS NULL OR pc.车位编号 IS NULL THEN NULL ELSE " +
              d.concat({"'['", "pc.车库编号", "'] '", "pc.车位编号",
                        "CASE WHEN pr.地址 IS NOT NULL THEN ' ' || pr.地址 ELSE '' END",
                        "CASE WHEN pr.车主姓名 IS NOT NULL THEN ' ' || pr.车主姓名 ELSE '' END",
                        "CASE WHEN pr.牌照号 IS NOT NULL THEN ' |' || pr.牌照号 ELSE '' END"}) +
              " END";
      unit =
          " INNER JOIN WYZJ pw ON pw.ZJ_ID = t.ZJ_ID INNER JOIN 车位申请登记表 pr ON pr.登记ID = pw.DJ_ID "
          "INNER JOIN 车位说明表 pc ON pc.ID = pr.车位ID";
      sort = "pc.管理处, pc.车库编号, pc.车位编号";
    } else if (!daily) {
      place = "CASE WHEN oc.车库编号 IS NULL OR oc.车位编号 IS NULL THEN NULL ELSE t.地址 END";
      unit =
          " INNER JOIN WYZJ ow ON ow.ZJ_ID = t.ZJ_ID INNER JOIN 车位产权 op ON op.ID = ow.CW_ID "
          "INNER JOIN 车位说明表 oc ON oc.ID = op.车位ID";
    }
    if (daily) {
      QStringList parts;
      for (const char* c : {"地址1", "字1", "地址2", "字2", "地址3", "字3", "地址4", "字4"})
        parts << QString("COALESCE(pl.%1, '')").arg(c);
      parts.append({"ps.室", "'室'"});
      place = "CASE WHEN ps.室 IS NULL THEN NULL ELSE " + d.concat(parts) + " END";
      unit = " LEFT JOIN 室表 ps ON ps.S_ID = t.O11 LEFT JOIN 楼表 pl ON pl.L_ID = ps.L_ID";
    }
    Query q = db.query(QString("SELECT %4 AS 地址, t.ZJ_CNY AS ZJ_CNY, t.ZJ_LX AS ZJ_LX, t.ZJ_JE AS ZJ_JE, "
                               "t.收入 AS 收入, t.ZJ_SKRQ AS ZJ_SKRQ, t.ZJ_JZRQ AS ZJ_JZRQ, t.ZJ_TZRQ AS ZJ_TZRQ, "
                               "t.ZJ_BDRQ AS ZJ_BDRQ, t.ZJ_TKRQ AS ZJ_TKRQ FROM (%1) t%5 WHERE t.BZ = ?%3 "
                               "ORDER BY %6, t.O4, t.O5, t.O6, t.O7, t.O8, t.O9, t.O10, t.O11, %2, t.ZJ_ID")
                           .arg(st.sql, order, natures, place, unit, sort),
                       params);
    while (q.next()) {
      应收行 r;
      r.CNY = q.text("ZJ_CNY");
      r.金额 = q.isNull("ZJ_JE") ? Money() : q.money("ZJ_JE");
      r.收入 = q.isNull("收入") ? Money() : q.money("收入");
      const std::array<QString, 5> dates{q.text("ZJ_SKRQ"), q.text("ZJ_JZRQ"), q.text("ZJ_TZRQ"), q.text("ZJ_BDRQ"),
                                         q.text("ZJ_TKRQ")};
      r.收款 = monthly_b::日期月(dates[0]);
      r.结账 = monthly_b::日期月(dates[1]);
      r.调整 = monthly_b::日期月(dates[2]);
      r.补打 = monthly_b::日期月(dates[3]);
      r.退款 = monthly_b::日期月(dates[4]);
      if (!明细入列(column, r, month)) continue;
      明细行 line;
      const bool noNet = q.isNull("收入");
      Money amount;
      switch (明细金额种类(column)) {
        case 明细金额::净额:
          amount = r.收入;
          line.金额为空 = noNet;
          break;
        case 明细金额::税额: amount = r.金额 - r.收入; break;
        case 明细金额::全额: amount = r.金额; break;
      }
      line.地点 = q.text("地址");
      line.年月 = r.CNY;
      line.项目代号 = q.text("ZJ_LX").trimmed();
      line.金额 = amount;
      line.日期 = dates;
      out.合计 += amount;
      for (size_t k = 0; k < 5; ++k)
        if (!dates[k].isEmpty()) out.日期合计[k] += amount;
      out.行.push_back(std::move(line));
    }
  }
  if (daily && withOpening) {
    const QString place = s.日常分组 == 报表分组::单元 ? key.section('/', 0, 0) : key;
    for (const 期初明细& e : reports::monthly_c::期初详细(db, 期初范围(s), month, place, column, 房屋性质, &out.合计)) {
      明细行 line;
      line.地点 = e.地址;
      line.年月 = QStringLiteral("期初");
      line.期初 = true;
      line.项目 = e.项目;
      line.金额 = e.金额;
      out.行.push_back(std::move(line));
    }
  }
  return out;
}

}  // namespace reports::monthly_c
