// Receivable rows for the report C tests, keyed by contract number.
#pragma once

#include <QDateTime>
#include <vector>

#include "reports/monthly_c/report_c.h"
#include "tests/support/test_database.h"

namespace monthly_c_test {

inline QVariant day(const char* d) {
  if (!*d) return {};
  return QDateTime(QDate::fromString(QString::fromLatin1(d), "yyyy-MM-dd"), QTime(0, 0));
}

struct Row {
  const char* key;
  const char* cny;
  const char* je;
  const char* sr;  // nullptr: 收入 Null
  const char* sk = "";
  const char* tk = "";
  const char* jz = "";
  const char* tz = "";
  const char* bd = "";
};

inline void insertRows(Database& db, const std::vector<Row>& rows) {
  for (const Row& r : rows)
    插入测试应收行(db, r.cny,
                   {{"合同编号", r.key}, {"ZJ_JE", r.je}, {"收入", r.sr ? QVariant(r.sr) : QVariant()},
                    {"ZJ_SKRQ", day(r.sk)}, {"ZJ_TKRQ", day(r.tk)}, {"ZJ_JZRQ", day(r.jz)}, {"ZJ_TZRQ", day(r.tz)},
                    {"ZJ_BDRQ", day(r.bd)}});
}

// The receivable rows keyed by contract, in the order written.
inline const reports::monthly_c::报表语句 kByContract{
    "SELECT 合同编号 AS BZ, '名' || 合同编号 AS DZ, ZJ_CNY, ZJ_JE, 收入, ZJ_BDRQ, ZJ_JZRQ, ZJ_TZRQ, ZJ_SKRQ, "
    "ZJ_TKRQ FROM WYZJ ORDER BY ZJ_ID",
    {}};

// Six receivables for June 2026, each amount with tax over its net.
inline std::vector<Row> sixRows(const char* g1, const char* g2) {
  return {
      {g1, "202606", "1130", "1000", "2026-06-10"},                // A
      {g1, "202603", "565", "500", "2026-06-05", "2026-06-20"},    // B
      {g1, "202511", "1060", "1000"},                              // C
      {g2, "202512", "212", "200", "2026-06-03"},                  // D
      {g2, "202608", "1130", "1000", "2026-05-28"},                // E
      {g2, "202606", "339", "300", "2026-05-15"},                  // F
  };
}

inline reports::monthly_c::报表月份 june() { return *reports::monthly_c::报表月份::of("202606"); }

}  // namespace monthly_c_test
