/*
 * Fills a database with a generated property estate, mostly by INSERT … SELECT over working tables
 * keyed by dense numbers. benchEstateCodes computes codes and sizes in memory; writeBenchEstate
 * turns them into rows inside one transaction, then refreshes the planner's statistics. Later
 * statements rebuild a code such as 'EU' plus a padded number from the same n to find the ids the
 * database assigned earlier, so a formula or width changed in one place breaks joins elsewhere.
 * The steps therefore run in dependency order: offices, buildings, units, contracts, receivables,
 * receipts, then the receipts' lines and exchanges.
 */
#include "bench/estate.h"

#include <stdexcept>

namespace {

// Engine-specific spellings the builder needs beyond Dialect.
struct Sql {
  bool pg;
  // The whole number as text, zero-padded to `width` digits.
  QString pad(const QString& expr, int width) const {
    // `width` must hold the largest value, since both forms cut a longer number: lpad keeps its
    // first digits, substr its last. With width 3 and the value 7, SQLite builds '000' || 7 =
    // '0007' and takes the last three characters, '007'. The parentheses around the expression
    // matter because || binds tighter than arithmetic in SQLite.
    const QString w = QString::number(width);
    return pg ? "lpad(CAST(" + expr + " AS TEXT), " + w + ", '0')"
              : "substr('" + QString(width, '0') + "' || (" + expr + "), -" + w + ", " + w + ")";
  }
  // A date-time column's value from text (PostgreSQL casts no text there).
  QString ts(const QString& textExpr) const { return pg ? "CAST(" + textExpr + " AS TIMESTAMP)" : textExpr; }
  QString num(const QString& expr) const { return "CAST(" + expr + " AS TEXT)"; }
};

// estate_n: the numbers 0 … n − 1.
void numbers(const Database& db, int n) {
  // An ordinary table, not a temporary one, so writeBenchEstate has to drop it before it commits.
  db.exec("CREATE TABLE estate_n (n INTEGER PRIMARY KEY)");
  // The recursion adds a row while n is below the bound, so the bound is n − 1: for n = 3 the
  // condition is n < 2, which yields 0, 1 and 2. The seed row 0 is produced even for a smaller n.
  db.exec(QString("INSERT INTO estate_n (n) WITH RECURSIVE s(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM s "
                  "WHERE n < %1) SELECT n FROM s")
              .arg(n - 1));
}

// The table's indexes other than its key, dropped until the bulk rows are
// in and then made again: one sort per index instead of a million index
// insertions each.
class IndexesSetAside {
 public:
  // Reads the definitions first and drops afterwards, so the catalogue is no longer being read
  // while it changes. Indexes behind constraints are left out: PostgreSQL refuses to drop them by
  // themselves, and SQLite's automatic ones have no SQL text to recreate them from. lower()
  // matches PostgreSQL's folding of unquoted table names.
  IndexesSetAside(const Database& db, const QString& table) : db_(db) {
    Query q = db.engine() == Engine::Postgres
                  ? db.query("SELECT indexname, indexdef FROM pg_indexes WHERE schemaname = current_schema() AND "
                             "tablename = lower(?) AND indexname NOT IN (SELECT conname FROM pg_constraint)",
                             {table})
                  : db.query("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND "
                             "sql IS NOT NULL",
                             {table});
    while (q.next()) indexes_.emplace_back(q.text(0), q.text(1));
    for (const auto& [name, definition] : indexes_) db.exec("DROP INDEX " + name);
  }
  // Runs the saved definitions and empties the list, so a second call does nothing. The destructor
  // does not do this, so each path that leads to a commit has to call it.
  void restore() {
    for (const auto& [name, definition] : indexes_) db_.exec(definition);
    indexes_.clear();
  }

 private:
  // Held by reference: the database must outlive this object.
  const Database& db_;
  // Name and CREATE statement of each dropped index. Between the drop and restore() this is where
  // the definitions are kept.
  std::vector<std::pair<QString, QString>> indexes_;
};

}  // namespace

// Pure computation, no database needed. Offices are padded to a width that grows with the scale,
// while items keep two digits because their number does not depend on it.
BenchEstate benchEstateCodes(int scale) {
  if (scale < 1) throw std::runtime_error("the estate's scale is a whole number from 1");
  BenchEstate e;
  e.scale = scale;
  for (int o = 1; o <= e.officeCount(); ++o) e.offices << QString("E%1").arg(o, e.officeDigits(), 10, QChar('0'));
  for (int i = 1; i <= BenchEstate::kItems; ++i) e.items << QString("E%1").arg(i, 2, 10, QChar('0'));
  // Month 0 is May 2023, hence the offset 4: m = 0 gives 2023 + 4 / 12 = 2023 and 4 % 12 + 1 = 05;
  // m = 8 gives 2023 + 12 / 12 = 2024 and 01; the last, m = 19, gives 202412.
  for (int m = 0; m < BenchEstate::kMonths; ++m)
    e.months << QString("%1%2").arg(2023 + (m + 4) / 12).arg((m + 4) % 12 + 1, 2, 10, QChar('0'));
  return e;
}

// An unset or empty variable gives false without parsing. A malformed one does not count as "off":
// benchEstateScale throws and the exception passes through here.
bool benchOnEstate() { return !qgetenv("QL_BENCH_ESTATE").isEmpty() && benchEstateScale() >= 1; }

int benchEstateScale() {
  const QByteArray text = qgetenv("QL_BENCH_ESTATE");
  if (text.isEmpty()) return 1;
  bool ok = false;
  // toInt also reports failure for text that overflows an int, so such a value is refused along
  // with words, zero and negative numbers.
  const int scale = text.toInt(&ok);
  if (!ok || scale < 1) throw std::runtime_error("QL_BENCH_ESTATE is a whole number from 1");
  return scale;
}

QString benchPaddedNumber(Engine engine, const QString& expr, int width) {
  return Sql{engine == Engine::Postgres}.pad(expr, width);
}

QString benchDateTime(Engine engine, const QString& textExpr) {
  return Sql{engine == Engine::Postgres}.ts(textExpr);
}

BenchEstate writeBenchEstate(const Database& db, int scale) {
  const BenchEstate e = benchEstateCodes(scale);
  if (db.exists("SELECT 1 FROM 设置管理处 WHERE GYD_DH = 'E01'"))
    throw std::runtime_error("the estate is already in this database");
  const Sql s{db.engine() == Engine::Postgres};
  // Type of the working tables' date columns. On SQLite the dates are text such as '2023-05-15
  // 00:00:00', exactly 19 characters, which sorts and compares in date order.
  const QString day = s.pg ? "TIMESTAMP" : "VARCHAR(19)";
  StatementTimeoutLift lift(db);
  Transaction tx(db);
  // Sized for the units, the largest set numbered from this table; smaller sets take a prefix of
  // it with WHERE n < ….
  numbers(db, e.unitCount());

  // Offices, items, buildings, units.
  for (int o = 0; o < e.officeCount(); ++o)
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES (?, ?, 1, ?)",
            {e.offices[o], QString("规模管理处%1").arg(o + 1), e.offices[o]});
  for (int i = 0; i < BenchEstate::kItems; ++i)
    db.exec("INSERT INTO SetupSFXM (DH, XM, 收费类别) VALUES (?, ?, '日常')", {e.items[i], "规模项目" + e.items[i]});
  const int buildings = e.officeCount() * BenchEstate::kBuildingsPerOffice;
  // Integer division assigns consecutive buildings to an office: n = 25 gives 25 / 20 + 1 = 2, so
  // EB025 belongs to office E02.
  db.exec(QString("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 路) SELECT 'E' || %1, 'EB' || %2, '晴廊路' || %3 || '号', "
                  "'晴廊路' FROM estate_n WHERE n < %4")
              .arg(s.pad(QString("n / %1 + 1").arg(BenchEstate::kBuildingsPerOffice), e.officeDigits()),
                   s.pad("n", e.buildingDigits()), s.num("n"))
              .arg(buildings));
  // Unit u lies in building u % 200, so every building holds 100 units and
  // the first 5,000 units spread over all of them.
  db.exec(QString("INSERT INTO 室表 (L_ID, 室) SELECT l.L_ID, 'EU' || %1 FROM estate_n x "
                  "INNER JOIN 楼表 l ON l.楼编号 = 'EB' || %2")
              .arg(s.pad("x.n", e.unitDigits()), s.pad(QString("x.n % %1").arg(buildings), e.buildingDigits())));
  // Maps unit number n to the S_ID the database assigned and to the unit's office, found again
  // through the codes just written. Later steps select from here and need only n. At scale 1, unit
  // 5,025 lies in building 5,025 % 200 = 25 and so in office E02.
  db.exec("CREATE TABLE estate_unit (n INTEGER PRIMARY KEY, S_ID INTEGER, office VARCHAR(12))");
  db.exec(QString("INSERT INTO estate_unit (n, S_ID, office) SELECT x.n, r.S_ID, l.管理处 FROM estate_n x "
                  "INNER JOIN 室表 r ON r.室 = 'EU' || %1 INNER JOIN 楼表 l ON l.L_ID = r.L_ID")
              .arg(s.pad("x.n", e.unitDigits())));

  // Owners: one a unit, with its account and holding.
  db.exec(QString("INSERT INTO 业主信息 (区域, 业主编号, 流水号, 业主姓名, 业主属性) SELECT office, 'EO' || %1, n + 1, "
                  "'业主' || %1, '个人' FROM estate_unit")
              .arg(s.pad("n", e.unitDigits())));
  // 'EO' plus the padded n must equal the 业主编号 written just above and in the holding below; it is
  // what ties the three rows together. The ZH_ID of this row is read back later for the owners
  // billed directly.
  db.exec(QString("INSERT INTO 业主表 (S_ID, 姓名, 业主编号, 进户日期, 开始收费日期) SELECT S_ID, '业主' || %1, "
                  "'EO' || %1, %2, %2 FROM estate_unit")
              .arg(s.pad("n", e.unitDigits()), s.ts("'2020-01-01 00:00:00'")));
  db.exec(QString("INSERT INTO 业主产业 (业主编号, S_ID, 面积, 起始日期, 起始分摊日期) SELECT 'EO' || %1, S_ID, 88.5, "
                  "%2, %2 FROM estate_unit")
              .arg(s.pad("n", e.unitDigits()), s.ts("'2020-01-01 00:00:00'")));

  // Contracts on the first 5,000 units.
  db.exec(
      "CREATE TABLE estate_contract (n INTEGER PRIMARY KEY, 合同编号 VARCHAR(30), office VARCHAR(12), "
      "customer VARCHAR(30))");
  // Contract n leases unit n. At scale 1 the 5,000 contracts go round the 200 buildings 25 times,
  // so an office with 20 buildings gets 25 × 20 = 500 of them.
  db.exec(QString("INSERT INTO estate_contract (n, 合同编号, office, customer) SELECT n, 'ES' || %1, office, "
                  "'客户' || %1 FROM estate_unit WHERE n < %2")
              .arg(s.pad("n", e.unitDigits()))
              .arg(e.contractCount()));
  // Contracts 0, 7, 14, … are marked as ended. The receivables below do not look at this state, so
  // these contracts are billed for all months like the others.
  db.exec("INSERT INTO 合同信息 (合同编号, 对方单位, 座落, 面积, 区域代号, 合同状态) SELECT 合同编号, customer, "
          "'座落' || 合同编号, 88.5, office, CASE WHEN n % 7 = 0 THEN '已中止' ELSE '履行中' END FROM estate_contract");
  // The contract's ID is assigned by the database, so it is looked up by its code before the unit
  // can be attached.
  db.exec("INSERT INTO 合同单元信息 (合同ID, 单元ID) SELECT h.ID, u.S_ID FROM estate_contract c "
          "INNER JOIN 合同信息 h ON h.合同编号 = c.合同编号 INNER JOIN estate_unit u ON u.n = c.n");
  db.exec(QString("INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 固定金额, "
                  "计费间隔, 计费日期, 首月独立) SELECT 合同编号, 'E01', '规模项目E01', %1, %2, %3, 1, 1, 0 "
                  "FROM estate_contract")
              .arg(s.ts("'2023-05-01 00:00:00'"), s.ts("'2024-12-31 00:00:00'"), BenchEstate::kAmount));

  // Meters: one a unit, bound to the unit (and to its contract when leased).
  db.exec(QString("INSERT INTO 电表设置 (电表编号, 管理处, 种类, 属性, 倍率, 状态, 类型) SELECT 'EM' || %1, office, "
                  "'电表', '0002', 1, 1, 2 FROM estate_unit")
              .arg(s.pad("n", e.unitDigits())));
  // The LEFT JOIN keeps units without a lease; their binding gets a null 合同编号. An inner join would
  // leave their meters unbound.
  db.exec(
      QString("INSERT INTO 单元表具设置 (单元ID, 合同编号, 表具编号, 表具种类, 表具属性编号, 项目ID, 起始年月, 倍率, "
              "固定单价) SELECT u.S_ID, c.合同编号, 'EM' || %1, '电表', '0002', 'E04', '202301', 1, 1.2 "
              "FROM estate_unit u LEFT JOIN estate_contract c ON c.n = u.n")
          .arg(s.pad("u.n", e.unitDigits())));

  // The months and the items, numbered.
  db.exec("CREATE TABLE estate_month (m INTEGER PRIMARY KEY, ym VARCHAR(6), billed " + day + ", paid " + day + ")");
  // `paid` is null when m % 3 is 0, and the statements below take that null as their one sign of
  // an unpaid month. Otherwise payment comes m % 3 months later: m = 1 is paid in month 2, m = 2
  // in month 4.
  for (int m = 0; m < BenchEstate::kMonths; ++m) {
    // Computes the date instead of reading e.months, because a payment can fall past the last
    // billed month: m = 19 is paid in month 20, which gives 2025-01-15.
    const auto dayOf = [](int k) {
      return QString("%1-%2-15 00:00:00").arg(2023 + (k + 4) / 12).arg((k + 4) % 12 + 1, 2, 10, QChar('0'));
    };
    db.exec("INSERT INTO estate_month (m, ym, billed, paid) VALUES (?, ?, ?, ?)",
            {m, e.months[m], dayOf(m), m % 3 == 0 ? QVariant() : QVariant(dayOf(m + m % 3))});
  }
  db.exec("CREATE TABLE estate_item (i INTEGER PRIMARY KEY, code VARCHAR(10))");
  for (int i = 0; i < BenchEstate::kItems; ++i)
    db.exec("INSERT INTO estate_item (i, code) VALUES (?, ?)", {i, e.items[i]});

  // Receipt k = (contract × 20 + month) × 2 + half, the half holding items
  // 0 … 4 or 5 … 9; its number is k as eight digits. A paid row names its
  // receipt; the receipts of unpaid months are pre-issued and name none.
  if (s.pg) db.exec("SET LOCAL maintenance_work_mem = '256MB'");
  IndexesSetAside receivableIndexes(db, "WYZJ"), receiptIndexes(db, "票据"), lineIndexes(db, "票据开票数据");
  const int perReceipt = BenchEstate::kItems / BenchEstate::kReceiptsPerMonth;
  // SQL for k from contract, month and item; integer division by 5 turns the item into its half.
  // Contract 3, month 1, item 7 gives (3 × 20 + 1) × 2 + 1 = 123, written '00000123'. At scale 1
  // the largest is (4,999 × 20 + 19) × 2 + 1 = 199,999, one below the receipt count. receiptOfHalf
  // must keep the same formula, or rows would name the wrong receipt.
  const QString receipt = QString("(c.n * %1 + m.m) * %2 + i.i / %3")
                              .arg(BenchEstate::kMonths)
                              .arg(BenchEstate::kReceiptsPerMonth)
                              .arg(perReceipt);
  // The cross join makes one row per contract, item and month. The order number reuses the receipt
  // number; it stays unique because only one item, always in the first half, carries it: contract
  // 3, month 1 gives 'EW00000122'.
  db.exec(
      QString("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_NY, 日期, ZJ_JE, ZJ_SKRQ, 收款方式, 收款人, "
              "票据入库单编号, 发票号码, 费用说明, 交易订单号) SELECT c.合同编号, i.code, m.ym, m.ym, m.billed, %1, "
              "m.paid, CASE WHEN m.paid IS NULL THEN NULL ELSE '现金' END, "
              "CASE WHEN m.paid IS NULL THEN NULL ELSE '收款员' END, CASE WHEN m.paid IS NULL THEN NULL ELSE '%2' END, "
              "CASE WHEN m.paid IS NULL THEN NULL ELSE %3 END, '规模', "
              "CASE WHEN m.paid IS NULL OR i.i <> %4 THEN NULL ELSE 'EW' || %3 END "
              "FROM estate_contract c CROSS JOIN estate_item i CROSS JOIN estate_month m")
          .arg(BenchEstate::kAmount, e.book, s.pad(receipt, e.receiptDigits()))
          .arg(BenchEstate::kOnlineItem));
  db.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型) VALUES (?, '规模收据')", {e.receiptType});
  // A book of every receipt number of the estate, from its day.
  const auto book = [&](const QString& no, const QString& type, const char* day) {
    // The range runs from all zeros to the receipt count less one. The exchange book can share it
    // because an invoice takes over the number of its receipt.
    db.exec(
        QString(
            "INSERT INTO 票据入库单 (入库单编号, 票据类型编号, 入库时间, 入库日期, 起始编号, 终止编号, 张数, 入库人) "
            "VALUES (?, ?, %1, %1, ?, ?, ?, '规模')")
            .arg(s.ts(QString("'%1 00:00:00'").arg(day))),
        {no, type, QString(e.receiptDigits(), QChar('0')),
         QString("%1").arg(e.receiptCount() - 1, e.receiptDigits(), 10, QChar('0')), e.receiptCount()});
  };
  book(e.book, e.receiptType, "2023-05-01");
  // The same k as above, with the half taken straight from estate_n (h.n is 0 or 1) since a
  // receipt has no single item.
  const QString receiptOfHalf = QString("(c.n * %1 + m.m) * %2 + h.n")
                                    .arg(BenchEstate::kMonths)
                                    .arg(BenchEstate::kReceiptsPerMonth);
  // 流水号 is k + 1, and later steps recover k by subtracting one. The amount is the sum of the five
  // lines, 5 × 1060.50 = 5302.50, so it must change together with the lines below.
  db.exec(
      QString("INSERT INTO 票据 (入库单编号, 票据编号, 流水号, 开票部门编号, 开票日期, 付款人, 开票人, 金额, 税额, "
              "收款日期, "
              "收款人, 收款方式, 预开, 无需打印票据, 合同编号, 管理处) SELECT '%1', %2, %3 + 1, c.office, m.billed, "
              "c.customer, '开票员', %4 * %5, 0, m.paid, CASE WHEN m.paid IS NULL THEN NULL ELSE '收款员' END, "
              "CASE WHEN m.paid IS NULL THEN NULL ELSE '现金' END, CASE WHEN m.paid IS NULL THEN 1 ELSE 0 END, 0, "
              "c.合同编号, c.office FROM estate_contract c CROSS JOIN estate_month m CROSS JOIN estate_n h "
              "WHERE h.n < %6")
          .arg(e.book, s.pad(receiptOfHalf, e.receiptDigits()), receiptOfHalf, BenchEstate::kAmount)
          .arg(perReceipt)
          .arg(BenchEstate::kReceiptsPerMonth));
  // The bulk of the receipts is in. The far fewer exchange invoices are added later with the
  // indexes in place.
  receiptIndexes.restore();
  // Maps k to the receipt's assigned ID, so the million lines below join on an integer key instead
  // of a padded text number.
  db.exec("CREATE TABLE estate_receipt (k INTEGER PRIMARY KEY, id INTEGER)");
  db.exec(QString("INSERT INTO estate_receipt (k, id) SELECT 流水号 - 1, ID FROM 票据 WHERE 入库单编号 = '%1'").arg(e.book));
  // Lines are written for unpaid months too, since their receipts exist already. With a tax of 0,
  // the net price and net amount equal the gross ones.
  db.exec(
      QString(
          "INSERT INTO 票据开票数据 (票据ID, 票据编号, 入库单编号, 项目, 摘要, 单位, 数量, 单价, 金额, 税率, 税额, "
          "不含税单价, 不含税金额, 收费项目代号, 非日常) SELECT r.id, %1, '%2', '规模项目' || i.code, m.ym, '月', 1, "
          "%3, %3, 0, 0, %3, %3, i.code, 0 FROM estate_contract c CROSS JOIN estate_month m "
          "CROSS JOIN estate_item i INNER JOIN estate_receipt r ON r.k = %4")
          .arg(s.pad(receipt, e.receiptDigits()), e.book, BenchEstate::kAmount, receipt));

  // Comes after the million-row inserts into both tables; the owner, parking and exchange rows
  // that follow are few enough to go in through the indexes.
  receivableIndexes.restore();
  lineIndexes.restore();

  // Owners billed directly: the owners of units 5,000, 5,020 and 5,040 (not
  // leased; offices E01 … E03) pay item E02 monthly over 2024 on their
  // accounts (ZH_ID), without a contract; four of the twelve months are
  // open. Their rows are a sliver of WYZJ, as in a firm of leases: ZH_ID is
  // empty on almost every row.
  db.exec(QString("INSERT INTO WYZJ (ZH_ID, 业主编号, ZJ_LX, ZJ_CNY, ZJ_NY, 日期, ZJ_JE, ZJ_SKRQ, 收款方式, 收款人, 费用说明) "
                  "SELECT y.ZH_ID, y.业主编号, '%1', m.ym, m.ym, m.billed, %2, m.paid, "
                  "CASE WHEN m.paid IS NULL THEN NULL ELSE '现金' END, "
                  "CASE WHEN m.paid IS NULL THEN NULL ELSE '收款员' END, '规模' FROM estate_unit u "
                  "INNER JOIN 业主表 y ON y.S_ID = u.S_ID CROSS JOIN estate_month m "
                  "WHERE u.n >= %3 AND u.n < %4 AND u.n % %5 = 0 AND m.ym >= '202401' AND m.ym <= '202412'")
              .arg(e.items[BenchEstate::kOwnerItem], BenchEstate::kAmount)
              .arg(e.contractCount())
              .arg(e.contractCount() + BenchEstate::kBilledOwners * BenchEstate::kBuildingsPerOffice)
              .arg(BenchEstate::kBuildingsPerOffice));

  // Parking: each office's garage EG with its registrations and its owned
  // spaces, billed item E03 every month (DJ_ID, CW_ID), paid as the
  // contracts' rows are, without a receipt.
  for (const QString& office : e.offices)
    db.exec("INSERT INTO 车库名 (管理处, 车库编号, 车库名) VALUES (?, 'EG', '规模车库')", {office});
  // Each office has one garage coded EG, so the join repeats spaces R00 … R09 for each office.
  // Space codes, plates and names therefore recur between offices; 管理处 tells them apart.
  db.exec(QString("INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 牌照号, 车主姓名) SELECT g.管理处, 'EG', "
                  "'R' || %1, '浙E' || %2, '车主' || %2 FROM 车库名 g CROSS JOIN estate_n x "
                  "WHERE g.车库编号 = 'EG' AND x.n < %3")
              .arg(s.pad("x.n", 2), s.num("x.n"))
              .arg(BenchEstate::kRegistrationsPerOffice));
  db.exec(QString("INSERT INTO 车位说明表 (管理处, 车库编号, 车位编号) SELECT g.管理处, 'EG', 'S' || %1 FROM 车库名 g "
                  "CROSS JOIN estate_n x WHERE g.车库编号 = 'EG' AND x.n < %2")
              .arg(s.pad("x.n", 2))
              .arg(BenchEstate::kOwnedSpacesPerOffice));
  // The owner's name and plate include the office code, because space codes S00 … S04 recur in
  // each garage. The row's own ID, not the space's, is what the receivables refer to as CW_ID.
  db.exec(QString("INSERT INTO 车位产权 (车位ID, 收费项目, 费用, 产权人, 车牌号) SELECT v.ID, ?, %1, '产权人' || v.管理处 || "
                  "v.车位编号, '浙F' || v.管理处 || v.车位编号 FROM 车位说明表 v WHERE v.车库编号 = 'EG'")
              .arg(BenchEstate::kAmount),
          {e.items[BenchEstate::kParkingItem]});
  // The values shared by both parking inserts. Their order must match the column list from ZJ_LX
  // to 费用说明 in each, and the query around them must name estate_month m.
  const QString parkingRow = QString("'%1', m.ym, m.ym, m.billed, %2, m.paid, CASE WHEN m.paid IS NULL THEN NULL ELSE '现金' "
                                     "END, CASE WHEN m.paid IS NULL THEN NULL ELSE '收款员' END, '规模'")
                                 .arg(e.items[BenchEstate::kParkingItem], BenchEstate::kAmount);
  db.exec("INSERT INTO WYZJ (DJ_ID, ZJ_LX, ZJ_CNY, ZJ_NY, 日期, ZJ_JE, ZJ_SKRQ, 收款方式, 收款人, 费用说明) SELECT r.登记ID, " +
          parkingRow + " FROM 车位申请登记表 r CROSS JOIN estate_month m WHERE r.车库编号 = 'EG'");
  db.exec("INSERT INTO WYZJ (CW_ID, ZJ_LX, ZJ_CNY, ZJ_NY, 日期, ZJ_JE, ZJ_SKRQ, 收款方式, 收款人, 费用说明) SELECT o.ID, " +
          parkingRow + " FROM 车位说明表 v INNER JOIN 车位产权 o ON o.车位ID = v.ID CROSS JOIN estate_month m "
          "WHERE v.车库编号 = 'EG'");

  // Exchanged receipts: the first paid receipt of 2024-07 … 2024-10 of every
  // tenth contract (3, 13, …: 50 an office) was
  // exchanged on its payment day for an invoice of book ESX (type E2) with
  // the same number, lines and money. The invoice names the receipt it
  // replaced (被换票…), the receipt its invoice (内换…): the money is
  // collected once, on the receipt.
  db.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型) VALUES (?, '规模发票')", {e.exchangeType});
  book(e.exchangeBook, e.exchangeType, "2024-07-01");
  // Picks receipts by arithmetic on k = 流水号 − 1: an even k is the first half, and k / 40 is the
  // contract. Contract 13 in month 14 (2024-07) has k = (13 × 20 + 14) × 2 = 548; 548 / 40 = 13
  // and 13 % 10 = 3, so it is taken. Month 15 is unpaid, which leaves three of the four months.
  // The condition on the book keeps the new invoices, which copy the same 流水号, from being matched
  // themselves.
  const QString exchanged = QString("p.入库单编号 = '%1' AND p.收款日期 IS NOT NULL AND (p.流水号 - 1) % %2 = 0 AND "
                                    "(p.流水号 - 1) / %3 % 10 = 3 AND p.开票日期 >= %4 AND p.开票日期 < %5")
                                .arg(e.book)
                                .arg(BenchEstate::kReceiptsPerMonth)
                                .arg(BenchEstate::kReceiptsPerMonth * BenchEstate::kMonths)
                                .arg(s.ts("'2024-07-01 00:00:00'"), s.ts("'2024-11-01 00:00:00'"));
  db.exec(QString("INSERT INTO 票据 (入库单编号, 票据编号, 流水号, 开票部门编号, 开票日期, 付款人, 开票人, 金额, 税额, 收款日期, 收款人, "
                  "收款方式, 预开, 无需打印票据, 合同编号, 管理处, 被换票入库单编号, 被换票票据编号) SELECT '%1', p.票据编号, "
                  "p.流水号, p.开票部门编号, p.收款日期, p.付款人, p.开票人, p.金额, p.税额, p.收款日期, p.收款人, p.收款方式, 0, 0, "
                  "p.合同编号, p.管理处, p.入库单编号, p.票据编号 FROM 票据 p WHERE ")
              .arg(e.exchangeBook) +
          exchanged);
  // Copies the lines by going from the invoice back to its receipt. Both book and number are
  // needed in the join, as the number alone also fits the invoice.
  db.exec(QString("INSERT INTO 票据开票数据 (票据ID, 票据编号, 入库单编号, 项目, 摘要, 单位, 数量, 单价, 金额, 税率, 税额, "
                  "不含税单价, 不含税金额, 收费项目代号, 非日常) SELECT b.ID, k.票据编号, b.入库单编号, k.项目, k.摘要, k.单位, "
                  "k.数量, k.单价, k.金额, k.税率, k.税额, k.不含税单价, k.不含税金额, k.收费项目代号, k.非日常 FROM 票据 b "
                  "INNER JOIN 票据 p ON p.入库单编号 = b.被换票入库单编号 AND p.票据编号 = b.被换票票据编号 "
                  "INNER JOIN 票据开票数据 k ON k.票据ID = p.ID WHERE b.入库单编号 = '%1'")
              .arg(e.exchangeBook));
  // Sets the other direction of the link. None of the columns set here occur in `exchanged`, so it
  // matches the same receipts as the insert did.
  db.exec(QString("UPDATE 票据 SET 内换日期 = 收款日期, 内换票据编号 = 票据编号, 对应调换票据入库单 = '%1' WHERE ID IN "
                  "(SELECT p.ID FROM 票据 p WHERE ")
              .arg(e.exchangeBook) +
          exchanged + ")");
  // Dropped before the commit, so the working tables never become visible to other connections.
  for (const char* t : {"estate_receipt", "estate_item", "estate_month", "estate_contract", "estate_unit", "estate_n"})
    db.exec(QString("DROP TABLE ") + t);
  tx.commit();
  benchAnalyzeTables(db);
  return e;
}

void benchAnalyzeTables(const Database& db) {
  if (db.engine() != Engine::Postgres) {
    db.exec("ANALYZE");
    return;
  }
  // The names are quoted to keep their exact spelling. With no tables the statement is skipped,
  // because ANALYZE without a list would cover the whole database.
  QStringList tables;
  Query q = db.query("SELECT tablename FROM pg_tables WHERE schemaname = current_schema() ORDER BY tablename");
  while (q.next()) tables << "\"" + q.text(0) + "\"";
  StatementTimeoutLift lift(db);
  if (!tables.isEmpty()) db.exec("ANALYZE " + tables.join(", "));
}
