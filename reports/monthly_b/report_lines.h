// The lines of the comprehensive monthly report B as the computation keeps
// them: one line per group with its report columns [2]..[27], each amount an
// exact Money (formatted once, when shown), the four rates as their texts.
// Lines are found by their group key through a map; a key without a line
// gets a line of its own.
#pragma once

#include <QString>
#include <array>
#include <bitset>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "toolkit/money/money.h"

namespace reports::monthly_b {

inline constexpr int kReportColumns = 28;  // [0] serial, [1] name, [2]..[27] report columns

// The amount cells of a report line with N columns, and which of them were
// written at least once (the others show empty).
template <int N>
struct 报表金额 {
  std::array<Money, N> 值{};
  std::bitset<N> 已写;

  Money 金额(int column) const { return 值[size_t(column)]; }
  void 加(int column, Money amount) {
    值[size_t(column)] += amount;
    已写.set(size_t(column));
  }
  void 置(int column, Money amount) {
    值[size_t(column)] = amount;
    已写.set(size_t(column));
  }
};

struct 报表行 : 报表金额<kReportColumns> {
  QString 名称;  // display text of the group (column [1])
  QString 键;    // the group key, as text
  std::array<QString, 4> 率;  // [17]..[20] as shown: "12.35%" or "—"

  // The cell's text: amounts "0.00" (empty when never written), rates as kept.
  QString 文本(int column) const;
};

// A rate "0.00%" of two exact amounts; "—" when the base is exactly zero.
QString 比率文本(Money numerator, Money base);

// Writes the rates [17]..[20] and the arrears [21]..[23] of a line.
void 率计算(报表行& line);

// The lines of a report in the order added, each found by its group key
// (Line::键) through a map.
template <class Line>
class 报表行表 {
 public:
  int 行数() const { return int(lines_.size()); }
  Line& 行(int i) { return lines_[size_t(i)]; }
  const Line& 行(int i) const { return lines_[size_t(i)]; }
  const std::vector<Line>& 全部() const { return lines_; }
  // Appends a line; the first line of a key is the one found by 查找.
  int 添加(const QString& key, const QString& name) {
    Line line;
    line.键 = key;
    line.名称 = name;
    lines_.push_back(std::move(line));
    const int i = int(lines_.size()) - 1;
    index_.try_emplace(key, i);
    return i;
  }
  // The line of a key, or -1.
  int 查找(const QString& key) const {
    const auto it = index_.find(key);
    return it == index_.end() ? -1 : it->second;
  }
  // The line of a key, appended with the given name when there is none.
  int 查找或添加(const QString& key, const QString& name) {
    const int i = 查找(key);
    return i >= 0 ? i : 添加(key, name);
  }
  // The serial number shown in column [0]: its position counted from 1.
  static QString 序号(int line) { return QString::number(line + 1); }

 private:
  std::vector<Line> lines_;
  std::unordered_map<QString, int> index_;
};

using 报表表格 = 报表行表<报表行>;

// The 合计 line: every amount column the sum of the lines as shown (each
// at two decimals), so the total agrees with the figures above it; its
// rates and arrears computed from those totals. Below at least one line
// every summed column shows its sum, 0.00 when no line has a figure there.
报表行 合计行(const 报表表格& grid);
// Writes 0.00 into the summed columns ([2]..[16], [24]..[27]) of a 合计 line
// that no line reached.
void 写全合计列(报表行& total);

// Progress of a pass: the status text and the bar's value and maximum.
using 进度回调 = std::function<void(const QString& status, int value, int maximum)>;

// A report statement: SQL text with one '?' per value, and the values.
struct 报表语句 {
  QString sql;
  QVariantList params;
  bool isEmpty() const { return sql.isEmpty(); }
};

}  // namespace reports::monthly_b
