// The single-pass accumulation: one line per run of rows of a key, every row
// classified inline by its kind (plain, adjusted, correction, other).
#include <optional>
#include <vector>

#include "reports/monthly_b/accumulation.h"
#include "toolkit/db/database.h"

namespace reports::monthly_b {

namespace {

enum class 种类 { 普通, 调整, 补打, 其他 };

种类 种类of(const 应收参数& r) {
  if (!r.R.isEmpty()) return 种类::补打;
  if (r.S.isEmpty() && r.A.isEmpty()) return 种类::普通;
  if (!r.S.isEmpty() && !r.A.isEmpty()) return 种类::调整;
  return 种类::其他;
}

// An entry adds the row's amount to a cell (or takes it), the cell rounded
// to the 分 at once.
struct Entries {
  报表行& l;
  Money je;
  void add(std::initializer_list<int> cols) {
    for (int c : cols) l.置(c, (l.金额(c) + je).rounded(2));
  }
  void take(std::initializer_list<int> cols) {
    for (int c : cols) l.置(c, (l.金额(c) - je).rounded(2));
  }
};

// Receivable entries of a plain row (and of an adjusted row still open).
void 普通应收(Entries& e, const 应收参数& r, const 报表月份& m, int sign) {
  const bool unpaidAtYearStart = r.P.isEmpty() || r.P >= m.Y01;
  if (r.CNY == m.M) sign > 0 ? e.add({2, 4, 6}) : void();
  else if (m.Y01 <= r.CNY && r.CNY < m.M) sign > 0 ? e.add({4, 6}) : e.take({4, 6});
  else if (r.CNY < m.Y01 && unpaidAtYearStart) sign > 0 ? e.add({5, 6}) : e.take({5, 6});
}

}  // namespace

void 单遍累加(报表行& l, const 应收参数& r, const 报表月份& m) {
  Entries e{l, r.ZJ_Je};
  const 种类 k = 种类of(r);
  const QString& C = r.CNY;
  const bool paid = !r.P.isEmpty();
  const bool refunded = !r.K.isEmpty();

  // Receivable entries.
  if (k == 种类::普通) {
    普通应收(e, r, m, +1);
  } else if (k == 种类::调整) {
    if (r.S > C || r.A > m.M) {
      普通应收(e, r, m, +1);
    } else if (r.A == m.M) {
      if (m.Y01 <= C && C < m.M) e.take({3, 4, 6});
      else if (C < m.Y01 && (!paid || r.P >= m.Y01)) e.take({5, 6});
    } else if (m.Y01 <= r.A && r.A < m.M) {
      普通应收(e, r, m, -1);
    }
  } else if (k == 种类::补打) {
    if (r.S.isEmpty() || r.S > C) {
      if (r.R == m.M || (m.Y01 <= r.R && r.R < m.M)) {
        const bool thisMonth = r.R == m.M;
        if (m.Y01 <= C && C <= m.M) thisMonth ? e.add({3, 4, 6}) : e.add({4, 6});
        else if (C < m.Y01) e.add({5, 6});
        else e.add({6});
      } else if (r.R < m.Y01 && (!paid || r.P >= m.Y01)) {
        e.add({5, 6});
      }
    }
  }

  // Collection entries.
  if (k != 种类::其他 && paid && r.P <= m.M) {
    const bool inMonth = r.P == m.M;
    const bool inYear = m.Y01 <= r.P && r.P < m.M;
    const bool before = r.P < m.Y01;
    if (C == m.M) {
      if (inMonth) e.add({7, 11, 14});
      else if (inYear || (before && k != 种类::调整)) e.add({12, 14});
    } else if (m.Y01 <= C && C < m.M) {
      if (inMonth) e.add({8, 11, 14});
      else if (inYear || (before && k != 种类::调整)) e.add({14});
    } else if (C > m.M) {
      if (inMonth) e.add({10, 11, 13});
      else if (inYear) k == 种类::普通 ? e.add({13}) : e.add({13, 14});
      else if (before && k == 种类::普通) e.add({13});
      else if (before && k == 种类::补打) e.add({13, 14});
    } else {
      if (inMonth) e.add({9, 11, 15});
      else if (inYear) e.add({15});
    }
  }

  // Overpayment of settled adjusted and correction rows.
  if ((k == 种类::调整 || k == 种类::补打) && paid && !r.S.isEmpty() && C >= r.S && r.P <= m.M &&
      (!refunded || r.K > m.M))
    e.add({25});

  // Refunds.
  if (refunded && m.Y01 <= r.K && r.K <= m.M) {
    const bool kInMonth = r.K == m.M;
    if (C == m.M) {
      if (paid && r.P < m.M) e.take({12, 14});
      else if (kInMonth && paid && r.P == m.M) e.take({7, 11, 14});
    } else if (m.Y01 <= C && C < m.M) {
      kInMonth ? e.take({8, 11, 14}) : e.take({14});
    } else if (C > m.M) {
      kInMonth ? e.take({10, 11, 13}) : e.take({13});
    } else {
      e.add({16});
      if (kInMonth) e.take({9});
    }
  }

  // Book collections.
  if (paid && m.Y01 <= r.P && r.P <= m.M) e.add({24});
  if (refunded && m.Y01 <= r.K && r.K <= m.M) e.take({24});
}

void 统计(const Database& db, const 报表语句& st, const 报表月份& month, 报表表格& grid, const 进度回调& progress) {
  if (progress) progress(QStringLiteral("正在从数据库获得数据,稍等..."), 0, 0);
  Query q = db.query(st.sql, st.params);
  // The first change of key completes the line that was current when the
  // pass began (the grid's last line), as every later change completes the
  // line just ended.
  const int previous = grid.行数() - 1;
  std::optional<QString> current;
  int line = -1;
  std::vector<int> appended;
  int count = 0;
  bool any = false;
  while (q.next()) {
    if (!any) {
      any = true;
      if (progress) progress(QStringLiteral("正在统计,稍等..."), 0, 5000);
    }
    if (++count > 5000) count = 0;
    if (progress) progress(QStringLiteral("正在统计,稍等..."), count, 5000);
    const QString key = q.text("BZ");
    if (!current || *current != key) {
      line = grid.添加(key, q.text("DZ"));
      appended.push_back(line);
      current = key;
    }
    单遍累加(grid.行(line), 读取应收参数(q), month);
  }
  if (!any) {
    if (progress) progress(QStringLiteral("统计完成"), 0, 0);
    return;
  }
  if (previous >= 0) 率计算(grid.行(previous));
  for (int i : appended) 率计算(grid.行(i));
}

}  // namespace reports::monthly_b
