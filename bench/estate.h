// The estate the benchmarks share: a property firm at full size, written
// into an existing database (the schema already made) by bulk statements,
// INSERT … SELECT over generated numbers, in well under a minute on either
// engine. Everything it writes carries the "E" prefix, so it sits beside the
// demo data: offices E01 … E10, charge items E01 … E10, contracts ES00000 …
//
//   10 offices × 20 buildings × 100 units       20,000 units, each with an
//                                               owner account, an owner, a
//                                               holding, a meter and its binding
//   5,000 contracts (units 0 … 4,999 leased)    500 an office
//   5,000 × 10 items × 20 months                1,000,000 receivable rows,
//                                               202305 … 202412
//   5,000 × 20 months × 2 receipts              200,000 receipts, each with
//                                               the 5 lines of its 5 items
//
// Month m (0 = 202305) is unpaid when m % 3 == 0, otherwise paid on the
// 15th of month m + m % 3 (the next month or the one after) by 现金; the
// unpaid months' receipts are pre-issued, without a 收款日期, and their
// rows name no receipt. The paid rows of item E01 (65,000) were paid
// online: they carry a transaction order number. Each office issues its
// receipts as its own department (对应部门代号 = the office code), from the
// registered book EST of receipt type E1, each receipt issued on its
// month's 15th.
//
// Beside the contracts, every statement part has rows to find:
//   owners of offices E01 … E03                 36 rows of item E02 on their
//   (units 5,000, 5,020, 5,040)                 accounts (ZH_ID), 2024, 4
//                                               open an owner
//   each office's garage EG: 10 registrations   2,000 + 1,000 rows of item E03
//   and 5 owned spaces                          (DJ_ID, CW_ID), 20 months each
//   the first receipt of every tenth contract   exchanged for an invoice of
//   for each paid month of 2024-07 … 2024-10    book ESX (type E2), same lines
//   (1,500)
// These rows follow the months' pattern above (unpaid when m % 3 == 0) and
// are paid without a receipt.
#pragma once

#include <QString>
#include <QStringList>

#include "toolkit/db/database.h"

struct BenchEstate {
  static constexpr int kOffices = 10, kBuildingsPerOffice = 20, kUnitsPerBuilding = 100, kContracts = 5000,
                       kItems = 10, kMonths = 20, kReceiptsPerMonth = 2, kOnlineItem = 0;
  static constexpr int kBilledOwners = 3, kOwnerItem = 1, kOwnerMonths = 12, kOwnerOpenRows = 4;
  static constexpr int kRegistrationsPerOffice = 10, kOwnedSpacesPerOffice = 5, kParkingItem = 2;
  static constexpr int kUnits = kOffices * kBuildingsPerOffice * kUnitsPerBuilding;
  static constexpr qint64 kReceivables = qint64(kContracts) * kItems * kMonths;
  static constexpr qint64 kReceipts = qint64(kContracts) * kMonths * kReceiptsPerMonth;
  static constexpr const char* kAmount = "1060.50";  // every receivable row
  QStringList offices, items, months;                 // codes; "yyyymm"
  QString book = "EST";                               // the receipts' 入库单编号
  QString receiptType = "E1";                         // the book's 票据类型编号
  QString exchangeBook = "ESX", exchangeType = "E2";  // the invoices receipts were exchanged for
  // The estate's size: `scale` × the offices above, each office as above
  // (500 contracts, its buildings, owners, garage and receipts), so an
  // office's own rows are the same at every scale.
  int scale = 1;
  int officeCount() const { return kOffices * scale; }
  int unitCount() const { return kUnits * scale; }
  int contractCount() const { return kContracts * scale; }
  qint64 receivableCount() const { return kReceivables * scale; }
  qint64 receiptCount() const { return kReceipts * scale; }
  // The digits of the numbers in the codes: as at 1× (E01, EB000, EU00000,
  // 00000000), more once the scale's numbers need them, so that no two
  // offices, buildings, units (owners, meters, contracts) or receipts share
  // a code.
  int officeDigits() const { return digits(officeCount(), 2); }
  int buildingDigits() const { return digits(qint64(officeCount()) * kBuildingsPerOffice - 1, 3); }
  int unitDigits() const { return digits(unitCount() - 1, 5); }
  int receiptDigits() const { return digits(receiptCount() - 1, 8); }
  static int digits(qint64 largest, int least) {
    int n = 1;
    for (qint64 v = largest; v >= 10; v /= 10) ++n;
    return n > least ? n : least;
  }
};

// Writes the estate at `scale` (any scale ≥ 1: scale × 10 offices), in one
// transaction, and analyses the tables. Throws DbError; refuses
// (std::runtime_error) a database that already holds it.
BenchEstate writeBenchEstate(const Database& db, int scale = 1);

// ANALYZE of the database's tables: on PostgreSQL those of the connection's
// own schema only (a bare ANALYZE there reads every schema of the shared
// server's database and waits for the locks other programs hold on theirs).
void benchAnalyzeTables(const Database& db);

// The estate's codes without writing anything.
BenchEstate benchEstateCodes(int scale = 1);

// Whether the report benchmarks are to run on the estate: QL_BENCH_ESTATE=1,
// or QL_BENCH_ESTATE=N for the estate at scale N (N × the offices).
bool benchOnEstate();
// The scale of the estate the benchmarks build (QL_BENCH_ESTATE=N, 1 when
// missing): N × the offices, each as at 1×. Throws std::runtime_error on a
// value that is no whole number from 1.
int benchEstateScale();

// SQL giving the whole number `expr` as text zero-padded to `width` digits.
QString benchPaddedNumber(Engine engine, const QString& expr, int width);

// SQL giving a date-time column's value from a text expression (PostgreSQL
// casts no text into a date-time column).
QString benchDateTime(Engine engine, const QString& textExpr);
