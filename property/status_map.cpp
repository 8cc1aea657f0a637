/*
 * Turns the unit rows of an office into a coloured grid, with a record behind each unit cell and
 * area shares for each building, and draws those shares as a pie. 布置 is the centre: the window
 * kind picks one of two classification functions, whose answer gives a unit's colour and the
 * running totals its area joins. The totals then become both kinds of building record, whichever
 * window asked, so the two statistics arrays stay equally long. The board and pie functions work
 * from one such record and hold no state.
 */
#include "property/status_map.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace property::状态图 {

QColor 图例颜色(int box) {
  switch (box) {
    case 0: return QColor(255, 255, 255);
    case 1: return QColor(182, 250, 192);
    case 2: return QColor(253, 205, 140);
    case 3: return QColor(249, 252, 124);
    case 4: return QColor(255, 128, 128);
    case 5: return QColor(192, 192, 255);
    case 6: return QColor(255, 192, 255);
  }
  return QColor(255, 255, 255);
}

QColor 标题颜色() { return QColor(186, 189, 174); }

QColor 颜色号(qint64 n) {
  if (n < 0 || n > 0xFFFFFF) return {};
  return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

qint64 颜色号(const QColor& c) { return qint64(c.red()) + 256 * qint64(c.green()) + 65536 * qint64(c.blue()); }

namespace {
bool 有状态(const 单元地图行& r) { return r.有状态 && !r.状态.isEmpty(); }
}  // namespace

单元判定 房产状态判定(const 单元地图行& r) {
  单元判定 k;
  const QString s = 有状态(r) ? r.状态 : QString();
  if (s == "保留用房") {
    k.颜色框 = 0;
    k.计保留用房 = true;
  } else if (s == "自用") {
    k.颜色框 = 5;
    k.计自用 = true;
  } else if (s == "业主自用") {
    k.颜色框 = 6;
    k.计出售 = true;
  } else if (s == "可出租") {
    // An owner makes the unit count as sold; 可出租 and 计可出租 stay false, so its area is kept out of
    // the lettable total.
    if (r.有业主) {
      k.颜色框 = 6;
      k.记业主 = true;
      k.计出售 = true;
    } else {
      k.可出租 = true;
      k.计可出租 = true;
      // A let unit keeps 计可出租 as well, because the unlet share is lettable minus let: of 200 in
      // total with 100 lettable and 60 let, 30 % is let and 20 % unlet.
      if (r.有租户) {
        k.颜色框 = 2;
        k.记租户 = true;
        k.计已出租 = true;
      } else if (r.有装修日期) {
        k.颜色框 = 3;
        k.计已出租 = true;
      } else {
        k.颜色框 = 1;
      }
    }
  }
  // This comes last to override the colour only: a unit in 自用 under renovation shows box 3 but is
  // still counted in 自用.
  if (r.有装修日期) {
    k.颜色框 = 3;
    k.装修中 = true;
  }
  return k;
}

单元判定 房源一览表判定(const 单元地图行& r) {
  单元判定 k;
  单元地图行 row = r;
  row.有状态 = 有状态(r);
  const 单元着色 c = 单元状况判定(row);
  k.颜色框 = int(c.状况);
  k.可出租 = c.可出租标志;
  k.记租户 = r.有租户;
  k.记业主 = r.有业主;
  k.装修中 = r.有装修日期;
  if (row.有状态) {
    // A status other than the two named here counts as 自用, unknown texts included; 房产状态判定 gives an
    // unknown text no area class.
    if (r.状态 == "可出租") k.计可出租 = true;
    else if (r.状态 == "保留用房") k.计保留用房 = true;
    else k.计自用 = true;
  }
  k.计已出租 = r.有租户;
  return k;
}

namespace {

struct 累计 {
  Money 总, 可出租, 已出租, 保留, 自用, 出售;
  QString 地址;
};

double 比例(const Money& part, const Money& total) { return part.toDouble() * 100.0 / total.toDouble(); }

楼栋统计信息 房产状态记录(const 累计& a) {
  楼栋统计信息 b;
  b.楼宇地址 = a.地址;
  if (!a.总.isZero()) {
    b.已出租比例 = 比例(a.已出租, a.总);
    b.未出租比例 = 比例(a.可出租 - a.已出租, a.总);
    b.保留用房比例 = 比例(a.保留, a.总);
    b.自用比例 = 比例(a.自用, a.总);
    b.出售比例 = 比例(a.出售, a.总);
    b.总面积 = a.总.toDouble();
  }
  b.可出租面积 = a.可出租.toDouble();
  return b;
}

房源楼栋统计信息 房源记录(const 累计& a) {
  房源楼栋统计信息 b;
  b.楼宇地址 = a.地址;
  if (!a.总.isZero()) {
    b.已出租比例 = 比例(a.已出租, a.总);
    b.未出租比例 = 比例(a.可出租 - a.已出租, a.总);
    b.保留用房比例 = 比例(a.保留, a.总);
    b.业主自用比例 = 比例(a.自用, a.总);
  }
  b.总面积 = a.总.toDouble();
  b.可出租面积 = a.可出租.toDouble();
  return b;
}

}  // namespace

状态地图 布置(const std::vector<单元地图行>& rows, int 列数, 地图窗口 kind) {
  状态地图 m;
  m.列数 = std::max(1, 列数);
  const int cols = m.列数;
  m.楼栋统计数组.clear();
  m.房源楼栋统计数组.clear();
  std::vector<累计> buildings;
  m.单元格数组.reserve(rows.size());
  地图排布<地图网格行> layout(m.行, cols);
  for (size_t i = 0; i < rows.size(); ++i) {
    // Only the next row is compared, so the rows of a unit must arrive side by side; of three rows
    // for one unit the first two are skipped and the third is used.
    const 单元地图行& r = rows[i];
    // One cell per unit: the last of the unit's rows stands for it.
    if (r.有单元 && i + 1 < rows.size() && rows[i + 1].有单元 && rows[i + 1].单元ID == r.单元ID &&
        rows[i + 1].L_ID == r.L_ID)
      continue;
    // A unit without a floor stays on the floor at hand.
    const bool hasFloor = r.有层次 && !r.层次.isEmpty();
    const auto [newBuilding, c] = layout.放置(r.L_ID, r.DZ, hasFloor ? &r.层次 : nullptr);
    if (newBuilding) {
      buildings.push_back({});
      buildings.back().地址 = r.DZ;
    }
    if (!r.有单元) continue;
    const int rowIndex = int(m.行.size()) - 1;
    const 单元判定 k = kind == 地图窗口::房产状态 ? 房产状态判定(r) : 房源一览表判定(r);
    m.行.back().格.push_back({c, r.室, k.颜色框});
    ++m.单元数;
    // Header rows count too: row 3, column 4 of a 10-column map is entry 34.
    const size_t index = size_t(rowIndex) * size_t(cols) + size_t(c);
    单元格信息& info = m.单元格数组.放入(index);
    info.单元ID = r.单元ID;
    info.室 = r.室;
    info.可出租 = k.可出租;
    if (k.记租户) {
      info.客户编号 = r.客户编号;
      info.客户名称 = r.客户名称;
      info.客户属性 = r.客户属性;
    }
    if (k.记业主) {
      info.业主编号 = r.业主编号;
      info.业主姓名 = r.业主姓名;
      info.业主属性 = r.业主属性;
    }
    info.装修中 = k.装修中;
    info.层次 = r.层次;
    // Rounding before the sums makes a building's total equal the sum of the areas kept in its
    // cells.
    info.建筑面积 = r.建筑面积.rounded(2);
    info.楼宇地址 = r.DZ;

    // The last entry takes the area, so the rows must arrive grouped by building.
    累计& a = buildings.back();
    const Money area = info.建筑面积;
    a.总 += area;
    if (k.计可出租) a.可出租 += area;
    if (k.计已出租) a.已出租 += area;
    if (k.计保留用房) a.保留 += area;
    if (k.计自用) a.自用 += area;
    if (k.计出售) a.出售 += area;
  }
  for (const 累计& a : buildings) {
    m.楼栋统计数组.push_back(房产状态记录(a));
    m.房源楼栋统计数组.push_back(房源记录(a));
  }
  // The window fills board 0 without asking how many buildings there are, so one empty record must
  // exist.
  if (m.楼栋统计数组.empty()) {
    m.楼栋统计数组.resize(1);
    m.房源楼栋统计数组.resize(1);
  }
  return m;
}

状态地图 生成房产状态(const Database& db, const QString& 管理处, const QString& scope, const QDateTime& 此刻,
                      int 列数) {
  return 布置(读取单元地图(db, 管理处, scope, 此刻, 空起始日期::不算当前), 列数, 地图窗口::房产状态);
}

状态地图 生成房源一览表(const Database& db, const QString& 管理处, const QString& scope, const QDate& 日期, int 列数) {
  // Owner holdings count while they end after the start of the day.
  return 布置(读取单元地图(db, 管理处, scope, QDateTime(日期, QTime(0, 0)), 空起始日期::不算当前), 列数,
              地图窗口::房源一览表);
}

// ---- statistics boards -------------------------------------------------------

namespace {
QString 面积数字(double v) { return QString::number(v, 'g', 15); }
}  // namespace

统计板 统计板数据(const 楼栋统计信息& b) {
  统计板 s;
  s.标题 = b.楼宇地址 + " 总面积：" + 面积数字(b.总面积);
  s.总面积 = b.总面积;
  s.分类 = {{"已出租", b.已出租比例, 2},
            {"未出租", b.未出租比例, 1},
            {"保留用房", b.保留用房比例, 0},
            {"自用", b.自用比例, 5},
            {"出售", b.出售比例, 6}};
  return s;
}

统计板 统计板数据(const 房源楼栋统计信息& b) {
  统计板 s;
  s.标题 = b.楼宇地址 + "总面积：" + 面积数字(b.总面积);
  s.总面积 = b.总面积;
  s.分类 = {{"已出租", b.已出租比例, 2},
            {"未出租", b.未出租比例, 1},
            {"保留用房", b.保留用房比例, 0},
            {"业主自用", b.业主自用比例, 5}};
  return s;
}

namespace {
// A double as "#0.00": its decimal text of 15 significant digits rounded to
// two decimals, halves away from zero, with no step through four decimals
// (37.124996 shows as 37.12, 462.9375 as 462.94).
QString 两位小数(double v) {
  if (!std::isfinite(v)) return "0.00";
  const QString e = QString::number(std::fabs(v), 'e', 14);
  const qsizetype at = e.indexOf('e');
  const QString digits = e.left(at).remove('.');  // the 15 digits, the first before the point
  // 462.9375 has the exponent 2, so keep is 2 + 1 + 2 = 5: the digits 46293 are followed by 7 and
  // round up to 46294.
  const int keep = e.mid(at + 1).toInt() + 1 + 2;  // digits up to the second decimal
  std::int64_t hundredths = 0;
  if (keep >= int(digits.size())) {
    hundredths = digits.toLongLong();
    for (int i = int(digits.size()); i < keep; ++i) hundredths *= 10;
  } else if (keep >= 0) {
    // With keep at 0 the first digit already is the third decimal, so 0.005 becomes 1 hundredth;
    // 0.0005 gives a negative keep and stays 0.
    hundredths = keep == 0 ? 0 : digits.left(keep).toLongLong();
    if (digits[keep] >= QChar('5')) ++hundredths;
  }
  const Money m = Money::fromRaw(hundredths * 100);
  return (v < 0 ? -m : m).toString2();
}
}  // namespace

QString 分类面积文本(const 统计板& b, const 统计分类& c) { return 两位小数(b.总面积 * c.比例 / 100.0); }

QString 分类比例文本(const 统计分类& c) { return 两位小数(c.比例) + "%"; }

namespace {
constexpr double kPi = 3.14159265;
constexpr double kCx = 1300, kCy = 880, kRx = 1000, kRy = 640, kRim = 200;

double 半高(double x) {
  const double t = (x - kCx) / kRx;
  return kRy * std::sqrt(std::max(0.0, 1.0 - t * t));
}
double 上沿(double x) { return kCy - 半高(x); }
double 下沿(double x) { return kCy + 半高(x); }
double 横坐标(double a) { return kCx - kRx * std::cos(a); }
// Only the sign of the sine matters. kPi is slightly below π, so at a full turn the sine is just
// negative: a 100 % slice ends in the lower half and is drawn all the way round.
bool 在上半(double a) { return kCy - kRx * std::sin(a) <= kCy; }
}  // namespace

std::vector<饼片> 饼图切片(const 统计板& b) {
  std::vector<饼片> out;
  double a0 = 0, f = 0;
  for (size_t c = 0; c < b.分类.size(); ++c) {
    // The sum runs on over skipped classes; shares of 30 and 20 give slices from 0 to 0.6π and
    // from 0.6π to π.
    f += b.分类[c].比例 / 100.0;
    const double a1 = f * 2 * kPi;
    if (b.分类[c].比例 > 0) out.push_back({int(c), a0, a1});
    a0 = a1;
  }
  return out;
}

void 绘制统计板(QPainter& p, const 统计板& b, const QColor& textColour) {
  p.save();
  p.setPen(textColour);
  const QFontMetricsF fm(p.font());
  p.drawText(QPointF(0, fm.ascent()), b.标题);
  for (const 饼片& s : 饼图切片(b)) {
    const QColor face = 图例颜色(b.分类[size_t(s.分类)].颜色框);
    const QColor side(std::max(0, face.red() - 60), std::max(0, face.green() - 60), std::max(0, face.blue() - 60));
    const QPen facePen(face, 0), sidePen(side, 0);
    const double xs = 横坐标(s.a0), xe = 横坐标(s.a1);
    auto lower = [&](double x) {
      p.setPen(sidePen);
      p.drawLine(QPointF(x, 下沿(x)), QPointF(x, 下沿(x) + kRim));
      p.setPen(facePen);
      p.drawLine(QPointF(kCx, kCy), QPointF(x, 下沿(x)));
    };
    // A slice crossing the right end is drawn in two runs: rightwards along the top edge, then
    // back leftwards along the bottom edge, where the rim also shows.
    if (在上半(s.a0) && !在上半(s.a1)) {
      p.setPen(facePen);
      for (double x = xs; x <= kCx + kRx; x += 0.5) p.drawLine(QPointF(kCx, kCy), QPointF(x, 上沿(x)));
      for (double x = kCx + kRx; x >= xe; x -= 0.5) lower(x);
    } else if (!在上半(s.a0)) {
      for (double x = xs; x >= xe; x -= 0.5) lower(x);
    } else {
      p.setPen(facePen);
      for (double x = xs; x <= xe; x += 0.5) p.drawLine(QPointF(kCx, kCy), QPointF(x, 上沿(x)));
    }
  }
  p.restore();
}

}  // namespace property::状态图
