// The older single-pass accumulation of report C: one line per run of rows
// of a key, every row's columns decided inline by its kind of row.
#include <optional>

#include "reports/monthly_c/report_c.h"
#include "toolkit/db/database.h"

namespace reports::monthly_c {

namespace {

enum class 种类 { 普通, 结账, 补打, 其他 };

// 补打 outranks the other dates. With 结账 and 调整 both set the row is 结账, with neither it is 普通. With
// just one of them it is 其他, which skips the receivable and collection parts but still gets tax
// and refunds.
种类 种类of(const 应收行& r) {
  if (!r.补打.isEmpty()) return 种类::补打;
  if (r.结账.isEmpty() && r.调整.isEmpty()) return 种类::普通;
  if (!r.结账.isEmpty() && !r.调整.isEmpty()) return 种类::结账;
  return 种类::其他;
}

// Every step writes the running value of the cell at two decimals.
struct 记账 {
  报表行& l;
  // Rounding at each step makes the result depend on the steps: 0.004 added twice to 0.00 leaves
  // 0.00, while the sum 0.008 would give 0.01.
  void add(Money v, std::initializer_list<int> cols) {
    for (int c : cols) l.置(c, (l.金额(c).rounded(2) + v).rounded(2));
  }
  void take(Money v, std::initializer_list<int> cols) { add(-v, cols); }
};

// The receivable part of a plain row, or of a settled row that is still
// open (sign +1), or that its adjustment takes back (sign -1; never for the
// month itself).
void 应收部分(记账& e, const 应收行& r, const 报表月份& m, bool addMonth, int sign) {
  const Money a = r.金额;
  const QString& B = r.CNY;
  // Months are compared as texts, which follows time only while they share one fixed-width form.
  // An empty 收款 sorts before any month, so it needs its own test or an unpaid row would look paid
  // before the year.
  const bool unpaidAtYearStart = r.收款.isEmpty() || r.收款 >= m.Y01;
  if (B == m.M) {
    if (sign > 0) e.add(a, {2, 4, 6});
  } else if (m.Y01 <= B && B < m.M) {
    if (sign > 0) e.add(a, {4, 6});
    else addMonth ? e.take(a, {3, 4, 6}) : e.take(a, {4, 6});
  } else if (B < m.Y01 && unpaidAtYearStart) {
    sign > 0 ? e.add(a, {5, 6}) : e.take(a, {5, 6});
  }
}

}  // namespace

// The four parts are decided independently. For month 202405, a plain row billed 202403 and paid
// 202405 with amount 106, net 100 and tax 6 adds 6 to [11] and [16], 106 to [4] and [6], and 100
// to [8], [12] and [15].
void 单遍累加(报表行& l, const 应收行& r, const 报表月份& m) {
  记账 e{l};
  const 种类 k = 种类of(r);
  const QString& B = r.CNY;
  const QString& P = r.收款;
  const QString& R = r.退款;
  const QString& T = r.调整;
  const QString& S = r.结账;
  const QString& K = r.补打;
  const bool paid = !P.isEmpty();
  const Money amount = r.金额, net = r.收入;

  // Tax.
  if (paid) {
    if (P == m.M) e.add(r.税额(), {11});
    if (m.Y01 <= P && P <= m.M) e.add(r.税额(), {16});
  }

  // Receivable part.
  if (k == 种类::普通) {
    应收部分(e, r, m, false, +1);
  } else if (k == 种类::结账) {
    // Settled after its billing month, or adjusted only after the report month, the row still
    // counts as open. This test comes first, so such a row is added even when 调整 is the report
    // month.
    if (S > B || T > m.M) 应收部分(e, r, m, false, +1);
    else if (T == m.M) 应收部分(e, r, m, true, -1);
    else if (m.Y01 <= T && T < m.M) 应收部分(e, r, m, false, -1);
  } else if (k == 种类::补打) {
    const bool unsettled = S.isEmpty() || S > B;
    // Reissued before the year began, the row is old arrears whatever its billing month.
    if (K < m.Y01) {
      if ((!paid || P >= m.Y01) && unsettled) e.add(amount, {5, 6});
    } else if (K <= m.M && unsettled) {
      if (m.Y01 <= B && B <= m.M) K == m.M ? e.add(amount, {3, 4, 6}) : e.add(amount, {4, 6});
      else if (B < m.Y01) e.add(amount, {5, 6});
      else e.add(amount, {6});
    }
  }

  // Collection part.
  if (k != 种类::其他 && paid && P <= m.M) {
    // Payments after the report month never get here.
    const bool inMonth = P == m.M;
    const bool before = P < m.Y01;
    if (inMonth) {
      if (B == m.M) e.add(net, {7, 12, 15});
      else if (m.Y01 <= B && B < m.M) e.add(net, {8, 12, 15});
      else if (B < m.Y01) e.add(net, {9, 12, 17});
      else {
        // The advance enters [10] net but the balance [14] at the full amount.
        e.add(net, {10, 12});
        e.add(amount, {14});
      }
    } else if (!(before && k == 种类::结账)) {
      // Paid before the report month: an advance for this month now moves into [13].
      if (B == m.M) {
        e.add(amount, {13});
        e.add(net, {15});
      } else if (m.Y01 <= B && B < m.M) {
        e.add(net, {15});
      } else if (B < m.Y01) {
        if (!before) e.add(net, {17});
      } else {
        e.add(amount, {14});
        if (k != 种类::普通) e.add(net, {15});
      }
    }
  }

  // Refunds.
  if (!R.isEmpty() && m.Y01 <= R && R <= m.M) {
    const bool inMonth = R == m.M;
    if (B == m.M) {
      // Undoes the transfer made above for an advance paid earlier.
      if (paid && P < m.M) {
        e.take(amount, {13});
        e.take(net, {15});
      } else if (inMonth && paid && P == m.M) {
        e.take(net, {7, 12, 15});
      }
    } else if (m.Y01 <= B && B < m.M) {
      inMonth ? e.take(net, {8, 12, 15}) : e.take(net, {15});
    } else if (B > m.M) {
      if (inMonth) e.take(net, {10, 12});
      e.take(amount, {14});
    } else {
      // Refunds of old arrears gather in [18] as a positive sum instead of lowering [17].
      e.add(net, {18});
      if (inMonth) e.take(net, {9});
    }
  }
}

void 统计(const Database& db, const 报表语句& st, const 报表月份& month, 报表表格& grid, const 进度回调& progress) {
  // All work goes into a copy, so an exception or an empty result leaves the caller's grid as it
  // was.
  报表表格 work = grid;
  std::optional<QString> current;
  int line = -1;
  std::vector<int> appended;
  const bool any = 读取应收(
      db, st, false,
      [&](const QString& key, const QString& name, const 应收行& r) {
        // Only a change of key opens a line: keys A, B, A give three lines, so rows of one key
        // must arrive together. The optional lets even an empty first key open one.
        if (!current || *current != key) {
          line = work.添加(key, name);
          appended.push_back(line);
          current = key;
        }
        单遍累加(work.行(line), r, month);
      },
      progress);
  if (!any) {
    if (progress) progress(QStringLiteral("统计完成"), 0, 0);
    return;
  }
  // Rates wait until the last row, when the cells are final.
  for (int i : appended) 率计算(work.行(i));
  grid = std::move(work);
}

}  // namespace reports::monthly_c
