#include "vouchers/voucher_book.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <set>
#include <tuple>

#include "toolkit/db/bulk_insert.h"
#include "toolkit/db/row_scan.h"
#include "toolkit/db/serial.h"

namespace vouchers {

namespace {

QString stored(const QDateTime& t) { return dbvalue::stored(t); }
// The first moment after the calendar day: "on or before day D" is "< this".
QString afterDay(const QDate& d) { return stored(QDateTime(d.addDays(1), QTime(0, 0))); }

}  // namespace

std::vector<收款方式项> 读取收款方式(const Database& db) {
  std::vector<收款方式项> out;
  Query q = db.query(
      "SELECT m.ID, m.收款方式, m.手续费, m.费率, m.对应科目, k.科目名称 FROM 收款方式列表 m "
      "LEFT JOIN 财务科目 k ON k.科目代号 = m.对应科目 ORDER BY m.ID");
  while (q.next()) {
    收款方式项 m;
    m.ID = q.integer("ID");
    m.名称 = q.text("收款方式");
    m.手续费 = q.boolean("手续费");
    m.费率 = q.isNull("费率") ? Money() : q.money("费率");
    if (m.手续费) {
      m.科目代号 = q.text("对应科目");
      m.科目名称 = q.text("科目名称");
    }
    out.push_back(m);
  }
  return out;
}

QString 收款年月性质(const QString& 月份, const QDate& 截止日期) {
  const QString Y = QString::number(截止日期.year());
  const QString YM = 截止日期.toString("yyyyMM");
  if (月份 < Y + "01") return "收历年";
  if (月份 <= YM) return "收当年";
  if (月份 <= Y + "12") return "预收当年";
  return "预收明年";
}

const char* 印记列(票据道 road) {
  switch (road) {
    case 票据道::收款: return "收款凭证编号";
    case 票据道::税额: return "税额凭证编号";
    case 票据道::退票: return "退票凭证编号";
    case 票据道::内换: return "内换凭证编号";
  }
  return "";
}

std::vector<凭证页> 分页(const std::vector<凭证行>& lines, const std::optional<凭证行>& fee) {
  std::vector<凭证页> pages;
  for (const 凭证行& l : lines) {
    if (pages.empty() || pages.back().size() == 7) pages.emplace_back();
    pages.back().push_back(l);
  }
  if (fee) {
    // The fee line never takes the seventh slot.
    if (pages.empty() || pages.back().size() >= 6) pages.emplace_back();
    pages.back().push_back(*fee);
  }
  return pages;
}

QString 凭证编号文本(QChar kind, const QDate& month, qint64 serial) {
  return QString(kind) + month.toString("yyyyMM") + QString::number(serial).rightJustified(6, '0');
}

// ---- income voucher build -----------------------------------------------------

namespace {

QString 缺科目信息(const std::vector<缺科目票据>& list) {
  QString text = "以下票据有金额找不到凭证科目，凭证不能生成，票据未作凭证标记：";
  const size_t shown = std::min<size_t>(list.size(), 10);
  bool accounts = false, lines = false;
  for (const 缺科目票据& r : list) (r.明细不符 ? lines : accounts) = true;
  for (size_t i = 0; i < shown; ++i)
    text += "\n" + list[i].入库单编号 + " " + list[i].票据编号 + "：" + list[i].原因.join("；");
  if (list.size() > shown) text += QString("\n……共 %1 张票据").arg(list.size());
  if (!lines) text += "\n请补全财务科目、收款年月性质对应科目设置或收费项目的应税科目后重新获取数据。";
  else if (!accounts) text += "\n请补全票据的开票明细后重新获取数据。";
  else text += "\n请补全财务科目、收款年月性质对应科目设置、收费项目的应税科目或票据的开票明细后重新获取数据。";
  return text;
}

}  // namespace

凭证缺科目::凭证缺科目(std::vector<缺科目票据> list)
    : std::runtime_error(缺科目信息(list).toStdString()), 票据(std::move(list)) {}

namespace {

// The department's receipts, not voided, with a date before the first moment
// after the cut-off day (parameters: department, then that moment four times).
const QString kInScope = QStringLiteral(
    "p.开票部门编号 = ? AND p.作废日期 IS NULL "
    "AND (p.开票日期 < ? OR p.收款日期 < ? OR p.退票日期 < ? OR p.内换日期 < ?)");

constexpr int kRoads = 4;  // 票据道 in the order of the stamp columns
constexpr 票据道 kRoadList[kRoads] = {票据道::收款, 票据道::税额, 票据道::退票, 票据道::内换};

struct 票据信息 {
  qint64 ID = 0;
  QString 入库单编号, 票据编号, 收款方式, 付款人, 地址, 开票人, 收款人, 发票代码;
  QString 开票日期, 收款日期, 退票日期, 内换日期;  // stored form, empty when missing
  // The collection and VAT stamps of other vouchers, as written (empty while
  // unwritten or holding the voucher being checked).
  QString 收款凭证, 税额凭证;
  // The write-off and the void's particulars, as stored.
  QString 核销日期, 核销人, 作废原因, 作废人;
  bool 换出 = false;  // exchanged for another receipt (内换日期 or 内换票据编号)
  bool 预开 = false, 定额 = false;
  // Filed under a registered book, or under a custom format that numbers
  // its receipts itself (票据管理 = 0).
  bool 有簿 = false, 自编号 = false;
  Money 金额, 税额;
  // A stamp column written by a voucher other than the one being checked.
  bool 已印[kRoads] = {};
  // A stamp column holding the number of the voucher being checked.
  bool 本凭证[kRoads] = {};
  // The roads this voucher takes the receipt by.
  bool 道[kRoads] = {};
  bool 已收款入账() const { return 已印[0]; }
  bool 已税额入账() const { return 已印[1]; }
  bool 有道() const { return 道[0] || 道[1] || 道[2] || 道[3]; }
};
using 票据集 = std::map<qint64, 票据信息>;

// The calendar day of a stored date-time ("YYYY-MM-DD HH:MM:SS") against
// day `d` as "yyyy-MM-dd".
bool onOrBefore(const QString& t, const QString& d) { return !t.isEmpty() && t.left(10) <= d; }

struct LineKey {
  QString 科目名称, 摘要, 科目代号;
  bool operator<(const LineKey& o) const {
    return std::tie(科目代号, 摘要, 科目名称) < std::tie(o.科目代号, o.摘要, o.科目名称);
  }
};

// Whether receipt "p" is filed under a registered book, and under a custom
// format that numbers its receipts itself. A receipt of neither is on no
// voucher. Each list is read once a statement and looked up (a correlated
// look-up runs again for every receipt and road).
const QString k有簿 = QStringLiteral("p.入库单编号 IN (SELECT bk.入库单编号 FROM 票据入库单 bk)");
const QString k自编号 =
    QStringLiteral("p.入库单编号 IN (SELECT cf.编号字 FROM 票据自定义格式 cf WHERE cf.票据管理 = 0)");

// Reads the receipts that `where` picks (over 票据 p). A stamp column that
// holds `本凭证编号` reads as not yet written and is marked as this
// voucher's, so that a voucher being saved or checked sees its receipts as
// its build saw them.
票据集 读取票据(const Database& db, const QString& where, const QVariantList& params, const QString& 本凭证编号 = {}) {
  票据集 out;
  // The dates are kept as their stored text.
  const Dialect& d = db.dialect();
  RowScan q(db,
      "SELECT p.ID, p.入库单编号, p.票据编号, " + d.storedDateTimeText("p.开票日期") + ", " +
      d.storedDateTimeText("p.收款日期") + ", " + d.storedDateTimeText("p.退票日期") + ", " +
      d.storedDateTimeText("p.内换日期") + ", p.内换票据编号, "
      "p.收款方式, p.预开, p.收款凭证编号, p.税额凭证编号, p.退票凭证编号, p.内换凭证编号, p.金额, p.税额, "
      "p.付款人, p.地址, p.开票人, p.收款人, p.发票代码, "
      "CASE WHEN q.入库单编号 IS NULL THEN 0 ELSE 1 END AS 定额票, " + k有簿 + ", " + k自编号 + ", " +
      d.storedDateTimeText("p.核销日期") + ", p.核销人, p.作废原因, p.作废人 FROM 票据 p "
      // The books of quota receipts: few rows, joined once rather than
      // looked up per receipt.
      "LEFT JOIN (SELECT DISTINCT b.入库单编号 FROM 票据入库单 b INNER JOIN 票据类型 t ON t.票据类型代号 = b.票据类型编号 "
      "WHERE t.定额 = 1) q ON q.入库单编号 = p.入库单编号 WHERE " + where,
      params);
  // Twenty thousand rows of a month, read by position.
  while (q.next()) {
    票据信息 r;
    auto text = [&](int i) { return q.text(i); };
    r.ID = q.integer(0);
    r.入库单编号 = text(1);
    r.票据编号 = text(2);
    r.开票日期 = text(3);
    r.收款日期 = text(4);
    r.退票日期 = text(5);
    r.内换日期 = text(6);
    r.换出 = !r.内换日期.isEmpty() || !text(7).isEmpty();
    r.收款方式 = text(8);
    r.预开 = q.boolean(9);
    for (int k = 0; k < kRoads; ++k) {
      const bool stamped = !q.isNull(10 + k);
      r.本凭证[k] = !本凭证编号.isEmpty() && stamped && q.text(10 + k) == 本凭证编号;
      r.已印[k] = stamped && !r.本凭证[k];
    }
    r.金额 = q.money(14);
    r.税额 = q.money(15);
    r.付款人 = text(16);
    r.地址 = text(17);
    r.开票人 = text(18);
    r.收款人 = text(19);
    r.发票代码 = text(20);
    r.定额 = q.integer(21) == 1;
    r.有簿 = q.boolean(22);
    r.自编号 = q.boolean(23);
    if (r.已印[0]) r.收款凭证 = text(10);
    if (r.已印[1]) r.税额凭证 = text(11);
    r.核销日期 = text(24);
    r.核销人 = text(25);
    r.作废原因 = text(26);
    r.作废人 = text(27);
    out.emplace(r.ID, r);
  }
  return out;
}

// The roads a receipt takes on a voucher up to day D10 ("yyyy-MM-dd") for
// the chosen methods: each stamp column not yet written, its day come.
void 定道(票据信息& r, const QString& D10, const std::set<QString>& methods) {
  const bool method = methods.count(r.收款方式) > 0;
  const bool filed = r.有簿 || r.自编号;
  r.道[3] = filed && method && !r.已印[3] && onOrBefore(r.内换日期, D10);
  r.道[2] = filed && method && !r.已印[2] && onOrBefore(r.退票日期, D10);
  // A receipt of a book is collected on a voucher unless it was exchanged
  // for another, which is collected only together with its refund or its
  // exchange; one of a self-numbering custom format once it has been issued.
  r.道[0] = method && !r.已收款入账() && onOrBefore(r.收款日期, D10) &&
            ((r.有簿 && !r.换出) || r.道[2] || r.道[3] || (r.自编号 && !r.开票日期.isEmpty()));
  // The tax goes alone only while a book's receipt, not exchanged, waits for
  // its collection (none by D); a receipt on its collection, refund or
  // exchange road brings its tax along.
  const bool 未收款 = r.有簿 && !r.换出 && (r.收款日期.isEmpty() || r.收款日期.left(10) > D10);
  r.道[1] =
      !r.已税额入账() && onOrBefore(r.开票日期, D10) && (method || r.预开) && (r.道[0] || r.道[2] || r.道[3] || 未收款);
}

// The work table that carries a voucher's (receipt, road) pairs into the
// statements that total them on PostgreSQL: one row a receipt, its ID and
// its roads as bits (1 collection, 2 VAT, 4 refund, 8 exchange), and for a
// save's check the receipt as its build read it (amounts, and its refund
// and exchange dates as the bits 1 and 2); a temporary table of the
// connection, emptied before each use. SQLite is given the pairs as a list
// of keys instead (道键表).
const QString kPairs = QStringLiteral("ql_voucher_pairs");
constexpr int kRoadBit[kRoads] = {1, 2, 4, 8};

int 道位(const 票据信息& r) {
  int bits = 0;
  for (int k = 0; k < kRoads; ++k)
    if (r.道[k]) bits |= kRoadBit[k];
  return bits;
}

// "t.roads" holds road k.
QString 有道(int k) { return QString("(t.roads & %1) <> 0").arg(kRoadBit[k]); }

struct 工作行 {
  qint64 id = 0;
  int roads = 0;
  const 票据依据* basis = nullptr;
};

int 日期位(const 票据依据& b) { return (b.退票 ? 1 : 0) | (b.换票 ? 2 : 0); }

void 写工作表(const Database& db, const std::vector<工作行>& rows) {
  const Dialect& d = db.dialect();
  db.exec("CREATE TEMPORARY TABLE IF NOT EXISTS " + kPairs + " (id " + d.typeName(ColumnType::BigInt) +
          ", roads " + d.typeName(ColumnType::Int) + ", je " + d.typeName(ColumnType::Money) + ", se " +
          d.typeName(ColumnType::Money) + ", marks " + d.typeName(ColumnType::Int) + ")");
  db.exec("DELETE FROM " + kPairs);
  // Every column as one array: a month's receipts in one statement.
  PostgresArray ids, roads, je, se, marks;
  for (const 工作行& r : rows) {
    ids.add(r.id);
    roads.add(r.roads);
    je.addNumber(r.basis ? r.basis->金额.toPlainString() : "NULL");
    se.addNumber(r.basis ? r.basis->税额.toPlainString() : "NULL");
    marks.addNumber(r.basis ? QString::number(日期位(*r.basis)) : "NULL");
  }
  db.exec("INSERT INTO " + kPairs +
              " (id, roads, je, se, marks) SELECT * FROM unnest(CAST(? AS BIGINT[]), CAST(? AS INTEGER[]), "
              "CAST(? AS NUMERIC[]), CAST(? AS NUMERIC[]), CAST(? AS INTEGER[]))",
          {ids.text(), roads.text(), je.text(), se.text(), marks.text()});
  // The planner's view of the rows just written.
  db.exec("ANALYZE " + kPairs);
}

// SQLite: the (receipt, roads) pairs as one JSON array of whole numbers,
// each a receipt's ID times 16 plus its road bits, in the order given (the
// receipts' key order), bound as one value and unpacked by json_each as
// "t.id" and "t.roads" (工作表来源). The engine reads a whole number of the
// array as it is: an array of arrays, each row's values taken by ->>,
// costs a parse of every row, and writing them into a temporary table
// costs as much again (a month's receipts: a millisecond against twenty).
QString 道键表(const std::vector<工作行>& rows) {
  QString json;
  json.reserve(qsizetype(rows.size()) * 10 + 2);
  json += u'[';
  for (const 工作行& r : rows) {
    if (json.size() > 1) json += u',';
    json += QString::number(r.id * 16 + r.roads);
  }
  json += u']';
  return json;
}
const QString kKeyList = QStringLiteral("(SELECT value >> 4 AS id, value & 15 AS roads FROM json_each(?))");

// The receipts' pairs for the statements that total them: on SQLite their
// list of keys (道键表), on PostgreSQL written into the work table (the
// text is then empty).
QString 填写票据道(const Database& db, const 票据集& receipts) {
  std::vector<工作行> rows;
  rows.reserve(receipts.size());
  for (const auto& [id, r] : receipts)
    if (r.有道()) rows.push_back({id, 道位(r)});
  if (db.engine() == Engine::SQLite) return 道键表(rows);
  写工作表(db, rows);
  return {};
}

// PostgreSQL compiles a statement whose estimated cost is high enough
// (jit_above_cost) before running it; the voucher's statements over a
// month's receipts pass that bound and run in a fraction of a second, so
// the compilation (a tenth of a second or more a statement) costs more than
// it saves. Switched off for the rest of the current transaction, on
// servers that have it. The statements also group a month's lines: the
// planner, which cannot tell how few their groups are (one an account and
// item), would sort every line to disk under the default working memory
// rather than group them in a hash table; the transaction is given room for
// one.
void 不编译语句(const Database& db) {
  if (db.engine() != Engine::Postgres) return;
  db.exec("SELECT set_config('jit', 'off', true) WHERE current_setting('server_version_num')::int >= 110000");
  db.exec("SELECT set_config('work_mem', '64MB', true)");
}

// The accounts a voucher's lines are booked on, the charge items booked by
// the nature of their month and the items' names: small tables, read whole.
struct 科目设置 {
  std::map<QString, QString> accounts;  // code -> name
  std::map<std::pair<QString, QString>, std::pair<QString, QString>>
      natureAccount;  // (item, nature) -> (account, item name)
  std::map<QString, QString> itemNames;
};

科目设置 读取科目设置(const Database& db) {
  科目设置 s;
  {
    Query q = db.query("SELECT 科目代号, 科目名称 FROM 财务科目");
    while (q.next()) s.accounts[q.text(0)] = q.text(1);
  }
  {
    Query q = db.query("SELECT 收费项目代号, 收费项目名称, 性质, 对应科目代号 FROM 收款年月性质对应科目设置");
    while (q.next()) s.natureAccount[{q.text(0), q.text(2)}] = {q.text(3), q.text(1)};
  }
  {
    Query q = db.query("SELECT DH, XM FROM SetupSFXM");
    while (q.next()) s.itemNames.emplace(q.text(0), q.text(1));
  }
  return s;
}

QString accountCause(const QString& item, const QString& code, bool tax) {
  if (code.isEmpty()) return QString("【%1】的%2为空").arg(item, tax ? "应税科目" : "科目");
  return QString("【%1】的%2%3不在财务科目中").arg(item, tax ? "应税科目" : "科目", code);
}

// A voucher's credit lines by account and summary, before the fee.
using 行表 = std::map<LineKey, Money>;

void 记入(行表& lines, const QString& 摘要, const QString& code, const QString& name, Money m) {
  lines[{name, 摘要, code}] += m;
}

const QString kOnLines = QStringLiteral("d.入库单编号 = p.入库单编号 AND d.票据编号 = p.票据编号");
const QString kRoutineLine = QStringLiteral("(d.非日常 IS NULL OR d.非日常 = 0)");
// A paid row's money.
const QString kPaid = QStringLiteral("CASE WHEN w.收入 IS NULL OR w.收入 = 0 THEN w.ZJ_JE ELSE w.收入 END");

// SQL text with its values, in the order of its placeholders.
struct 带值语句 {
  QString sql;
  QVariantList values;
};
带值语句 operator+(带值语句 a, const 带值语句& b) {
  a.sql += b.sql;
  a.values += b.values;
  return a;
}
带值语句 文(const QString& sql) { return {sql, {}}; }

// Whether receipt "p" takes road k up to the cut-off day as the build's
// rules give it now, with the stamp columns holding `number` read as
// unwritten (none when it is empty): 定道 over the receipt's columns.
// Without `books`, every receipt counts as one of a registered book (for
// a set of receipts known to be such).
std::array<带值语句, kRoads> 道条件(const 收入凭证输入& in, const QString& number, bool books = true) {
  const QString after = afterDay(in.截止日期);
  带值语句 method = 文(in.收款方式.isEmpty() ? "1 = 0" : "p.收款方式 IN (");
  for (int i = 0; i < in.收款方式.size(); ++i) method = method + 带值语句{i ? ", ?" : "?", {in.收款方式[i]}};
  if (!in.收款方式.isEmpty()) method = method + 文(")");
  method = 文("(") + method + 文(")");
  const auto open = [&](票据道 road) {
    if (number.isEmpty()) return 文(QString("p.%1 IS NULL").arg(印记列(road)));
    return 带值语句{QString("(p.%1 IS NULL OR p.%1 = ?)").arg(印记列(road)), {number}};
  };
  const auto before = [&](const QString& column) { return 带值语句{"p." + column + " < ?", {after}}; };
  // The book look-ups come last, after the receipt's own columns.
  const QString 有簿 = books ? k有簿 : QString("1 = 1"), 自编号 = books ? k自编号 : QString("1 = 0");
  const QString filed = "(" + 有簿 + " OR " + 自编号 + ")";
  const 带值语句 exchange = 文("(") + method + 文(" AND ") + open(票据道::内换) + 文(" AND ") + before("内换日期") +
                            文(" AND " + filed + ")");
  const 带值语句 refund = 文("(") + method + 文(" AND ") + open(票据道::退票) + 文(" AND ") + before("退票日期") +
                          文(" AND " + filed + ")");
  const QString 换出 = QStringLiteral("(p.内换日期 IS NOT NULL OR COALESCE(p.内换票据编号, '') <> '')");
  const 带值语句 collect = 文("(") + method + 文(" AND ") + open(票据道::收款) + 文(" AND ") + before("收款日期") +
                           文(" AND ((NOT " + 换出 + " AND " + 有簿 + ") OR ") + refund + 文(" OR ") + exchange +
                           文(" OR (p.开票日期 IS NOT NULL AND " + 自编号 + ")))");
  const 带值语句 vat =
      文("(") + open(票据道::税额) + 文(" AND ") + before("开票日期") + 文(" AND (") + method +
      文(" OR p.预开 = 1) AND (") + collect + 文(" OR ") + refund + 文(" OR ") + exchange +
      带值语句{" OR (NOT " + 换出 + " AND (p.收款日期 IS NULL OR p.收款日期 >= ?) AND " + 有簿 + ")))", {after}};
  return {collect, vat, refund, exchange};
}

// The bits of the roads receipt "p" takes (道位 over its columns).
带值语句 道位式(const 收入凭证输入& in, const QString& number, bool books = true) {
  const std::array<带值语句, kRoads> road = 道条件(in, number, books);
  带值语句 roads = 文("(");
  for (int k = 0; k < kRoads; ++k)
    roads =
        roads + 文(k ? " + CASE WHEN " : "CASE WHEN ") + road[k] + 文(QString(" THEN %1 ELSE 0 END").arg(kRoadBit[k]));
  return roads + 文(")");
}

// The FROM parts of the statements over the work table "t" and its
// receipts "p". The work table leads. On SQLite it is the list of keys
// (道键表), in the receipts' key order, so that the receipts' rows come
// grouped by receipt, each receipt found by its key. PostgreSQL joins the receipts
// by hashing, which reads the receipts of every office: when the voucher's
// are a small part of them (one office of many), each is found by its key
// instead, and the receipt's own condition tested with it, before any of its
// rows are joined. The planner, costing pages as read from disk, would choose
// the reading of the whole table well past the point where it costs more.
//
// A build on PostgreSQL in a snapshot of its own picks its receipts again by
// the condition that read them, their roads worked out by the same rules
// ("t" then stands for the receipt's own ID and roads): no work table, so
// the engine may share a statement among its workers, which it never does
// over a temporary table. Their lines are then reached receipt by receipt
// by their key: on an estate of few offices the planner would rather read
// and hash every line of the database.
class 工作表来源 {
 public:
  // The work table's `count` receipts; on SQLite those of `keys` (道键表).
  工作表来源(const Database& db, qint64 count, const QString& keys) : db_(db) {
    if (db.engine() == Engine::SQLite) {
      values_ = {keys};
      return;
    }
    byKey_ = count * 10 < db.scalar("SELECT reltuples FROM pg_class WHERE oid = to_regclass('票据')").toDouble();
  }
  // The receipts "p" for which `scope` holds and that take some road by
  // `roads` (both over p alone).
  工作表来源(const Database& db, const 带值语句& scope, const 带值语句& roads)
      : db_(db), byCondition_(true), values_(roads.values + scope.values), scope_(scope.sql), roads_(roads.sql) {}
  // The values of the placeholders of the text below, which come first in
  // a statement built on it.
  const QVariantList& values() const { return values_; }
  // The receipts for which `onReceipt` (over p alone) holds; `columns` are
  // those of p the statement reads.
  QString receipts(const QString& onReceipt = {},
                   const QString& columns = "p.ID, p.入库单编号, p.票据编号, p.金额, p.税额") const {
    const QString also = onReceipt.isEmpty() ? QString() : " AND " + onReceipt;
    if (byCondition_)
      return "FROM 票据 p INNER JOIN LATERAL (SELECT p.ID AS id, " + roads_ + " AS roads) t ON " + scope_ +
             " AND t.roads <> 0" + also + " ";
    if (db_.engine() == Engine::SQLite) return "FROM " + kKeyList + " t CROSS JOIN 票据 p ON p.ID = t.id" + also + " ";
    if (!byKey_) return "FROM " + kPairs + " t INNER JOIN 票据 p ON p.ID = t.id" + also + " ";
    return "FROM " + kPairs + " t CROSS JOIN LATERAL (SELECT " + columns + " FROM 票据 p WHERE p.ID = t.id" + also +
           " OFFSET 0) p ";
  }
  // The join of the receipts' printed lines "d" (LEFT or INNER).
  QString joinLines(const QString& kind = "INNER") const {
    if (!byCondition_) return kind + " JOIN 票据开票数据 d ON " + kOnLines + " ";
    return kind +
           " JOIN LATERAL (SELECT d.ID, d.项目, d.科目代号, d.应税科目, d.非日常, d.金额, d.税额 FROM 票据开票数据 d "
           "WHERE " +
           kOnLines + " OFFSET 0) d ON 1 = 1 ";
  }
  // Their printed lines "d".
  QString lines() const { return receipts() + joinLines(); }
  // SQLite: the paid rows "w" behind the receipts the collection road
  // takes, each with its receipt's "t.id" first, whether or not the
  // receipt has a routine line; each row once, as a receipt is once in the
  // list. Then the item, the billing month and the row's money.
  QString 收款道应收() const {
    return "SELECT t.id, w.ZJ_LX, w.ZJ_CNY, " + kPaid + " " + receipts() +
           "INNER JOIN WYZJ w ON w.票据入库单编号 = p.入库单编号 AND w.发票号码 = p.票据编号 WHERE " + 有道(0);
  }
  // The paid rows "w" behind the receipts the collection road takes (a
  // receipt with a routine line), with the receipt's "t.id". On SQLite the
  // routine lines are joined and the receipts grouped: a correlated EXISTS
  // costs about as much a receipt as reading five of its lines. (A scan
  // that has just read the receipts' lines takes the rows of 收款道应收
  // instead and keeps those of the receipts with a routine line itself.)
  QString behind() const {
    if (db_.engine() == Engine::SQLite)
      return "FROM (SELECT t.id AS id, p.入库单编号 AS 入库单编号, p.票据编号 AS 票据编号 " + receipts() +
             "CROSS JOIN 票据开票数据 d ON " + kOnLines + " AND " + kRoutineLine + " WHERE " + 有道(0) +
             " GROUP BY t.id) t INNER JOIN WYZJ w ON w.票据入库单编号 = t.入库单编号 AND w.发票号码 = t.票据编号 "
             "WHERE 1 = 1";
    return receipts("EXISTS (SELECT 1 FROM 票据开票数据 d WHERE " + kOnLines + " AND " + kRoutineLine + ")") +
           "INNER JOIN WYZJ w ON w.票据入库单编号 = p.入库单编号 AND w.发票号码 = p.票据编号 WHERE " + 有道(0);
  }

 private:
  const Database& db_;
  bool byKey_ = false, byCondition_ = false;
  QVariantList values_;
  QString scope_, roads_;
};

// The groups' keys and amounts over the lines "d" and the work table "t".
const QStringList kLineKeys{"d.项目", "d.科目代号", "d.应税科目", "CASE WHEN d.非日常 = 1 THEN 1 ELSE 0 END",
                            "t.roads"};
QStringList 明细金额(bool sizes) {
  QStringList amounts{"d.金额", "d.税额"};
  if (sizes)
    amounts << "ABS(COALESCE(d.金额, 0) - COALESCE(d.税额, 0))"
            << "ABS(COALESCE(d.税额, 0))";
  return amounts;
}

// Printed lines, grouped as above, summed by line and by the roads their
// receipt takes: other charges' income on the collection road, VAT on the
// VAT road, both negated on the refund and exchange roads. Gives whether some line of a group has
// an amount that would need an account the chart lacks (the sums of the
// lines' sizes tell; a routine line is booked through its receivable rows:
// its own account may be empty).
// `sizes`: false where the caller needs the lines alone (a line whose
// account has left the chart is then simply not among them).
bool 记入开票组(const std::vector<GroupSum>& groups, const 科目设置& s, 行表& lines, bool sizes) {
  bool accountMissing = false;
  const auto& accounts = s.accounts;
  const auto name = [&](const QString& code) { return accounts.at(code); };
  for (const GroupSum& g : groups) {
    const int roads = g.keys[4].toInt();
    const bool collect = roads & kRoadBit[0], vat = roads & kRoadBit[1];
    const bool refund = roads & kRoadBit[2], exchanged = roads & kRoadBit[3];
    const Money amount = g.sums[0], tax = g.sums[1];
    const QString &item = g.keys[0], &code = g.keys[1], &taxCode = g.keys[2];
    const bool routine = g.keys[3] != "1";
    const bool someNet = sizes && !g.sums[2].isZero(), someTax = sizes && !g.sums[3].isZero();
    const bool known = accounts.count(code) > 0, taxKnown = accounts.count(taxCode) > 0;
    accountMissing = accountMissing || (!known && someNet && ((collect && !routine) || refund || exchanged)) ||
                     (!taxKnown && someTax && (vat || refund || exchanged));
    if (collect && !routine && known) 记入(lines, item, code, name(code), amount - tax);
    if (vat && taxKnown) 记入(lines, "增值税额", taxCode, name(taxCode), tax);
    for (bool negate : {refund, exchanged}) {
      if (!negate) continue;
      if (known) 记入(lines, item, code, name(code), -(amount - tax));
      if (taxKnown) 记入(lines, "增值税额", taxCode, name(taxCode), -tax);
    }
  }
  return accountMissing;
}

// The same over the lines of the work table's receipts.
bool 记入开票明细(const Database& db, const 工作表来源& w, const 科目设置& s, 行表& lines, bool sizes = true) {
  return 记入开票组(sumByGroup(db, kLineKeys, 明细金额(sizes), w.lines(), w.values()), s, lines, sizes);
}

// An item and billing month of paid rows that no line takes, and why.
struct 应收缺科目 {
  QString item, month, why;
};

// Routine lines: the paid rows behind the receipts the collection road
// takes, each row once, summed by item and billing month, then booked by the
// nature of the month up to day D. Gives the groups with money that no line
// takes.
std::vector<应收缺科目> 记入应收组(const std::vector<GroupSum>& groups, const 科目设置& s, const QDate& D,
                                   行表& lines) {
  std::vector<应收缺科目> gaps;
  for (const GroupSum& g : groups) {
    const QString &item = g.keys[0], &month = g.keys[1];
    const Money amount = g.sums[0];
    const QString nature = 收款年月性质(month, D);
    const auto a = s.natureAccount.find({item, nature});
    if (a == s.natureAccount.end() || !s.accounts.count(a->second.first)) {
      if (amount.isZero()) continue;
      const auto name = s.itemNames.find(item);
      const QString shown = name == s.itemNames.end() || name->second.isEmpty() ? item : name->second;
      gaps.push_back({item, month,
                      a == s.natureAccount.end()
                          ? QString("【%1】%2月没有“%3”的收款年月性质对应科目设置").arg(shown, month, nature)
                          : accountCause(nature + a->second.second, a->second.first, false)});
      continue;
    }
    记入(lines, nature + a->second.second, a->second.first, s.accounts.at(a->second.first), amount);
  }
  return gaps;
}

std::vector<应收缺科目> 记入应收(const Database& db, const 工作表来源& w, const 科目设置& s, const QDate& D,
                                 行表& lines) {
  return 记入应收组(sumByGroup(db, {"w.ZJ_LX", "w.ZJ_CNY"}, {kPaid}, w.behind(), w.values()), s, D, lines);
}

// The lines in their order, the fee and the pages, with the total.
void 排列凭证行(const 行表& lines, 收入凭证草稿& v) {
  const 收入凭证输入& in = v.输入;
  std::vector<凭证行> ordered;
  v.合计 = Money();
  for (const auto& [k, m] : lines) {
    ordered.push_back({k.摘要, k.科目代号, k.科目名称, m, std::nullopt});
    v.合计 += m;
  }
  std::optional<凭证行> fee;
  if (in.计手续费 && !in.手续费.isZero() && !ordered.empty()) {
    // A rate times the total is rounded once, from the exact product, to
    // two decimals.
    const Money f =
        in.按金额 ? in.手续费.rounded(2)
                  : Money::fromWide(Money::roundedQuotient(__int128(in.手续费.raw()) * v.合计.raw(),
                                                           __int128(Money::kScale) * 100, Rounding::HalfAwayFromZero) *
                                    100);
    fee = 凭证行{in.方式名称 + "手续费", in.手续费科目代号, in.手续费科目名称, -f, std::nullopt};
    v.合计 -= f;
  }
  v.页 = 分页(ordered, fee);
}

// The lines, fee, pages, attachment list and stamps of a voucher over
// exactly `receipts` and the roads marked on them, totalled in the database
// by the receipts' keys, or, given `scope`, by the condition (over p) that
// read exactly these receipts in the current snapshot and the roads the
// rules give them. Throws 凭证缺科目 when an amount of these receipts finds
// no line, or when a receipt's printed lines cannot stand for it.
收入凭证草稿 按票据生成(const Database& db, const 收入凭证输入& in, const 票据集& receipts,
                        const std::function<void()>& between, const 带值语句* scope = nullptr) {
  收入凭证草稿 v;
  v.输入 = in;
  const QDate D = in.截止日期;
  const QString D10 = D.toString("yyyy-MM-dd");
  auto step = [&] {
    if (between) between();
  };

  行表 lines;
  const 科目设置 settings = 读取科目设置(db);
  const auto& accounts = settings.accounts;
  step();

  qint64 count = 0;
  for (const auto& [id, r] : receipts) count += r.有道() ? 1 : 0;

  // Amounts of the receipts that no line would take, by receipt.
  std::map<qint64, QStringList> missing;
  std::set<qint64> lineFaults;
  auto cause = [&](qint64 id, const QString& why) {
    QStringList& list = missing[id];
    if (!list.contains(why)) list << why;
  };
  auto flagged = [&](qint64 id) -> const 票据信息* {
    const auto it = receipts.find(id);
    return it == receipts.end() || !it->second.有道() ? nullptr : &it->second;
  };

  if (count) {
    const QString keys = scope ? QString() : 填写票据道(db, receipts);
    step();
    const 工作表来源 w = scope ? 工作表来源(db, *scope, 道位式(in, {}, false)) : 工作表来源(db, count, keys);
    const QString pairReceipts = w.receipts();
    const QString pairLines = w.lines();

    // On SQLite one scan of the receipts' lines gives both the lines'
    // groups and each receipt's tally of its lines (read again grouped by
    // receipt, they cost as much as the groups), which tells the receipts
    // with a routine line, and the scan of the paid rows the receipts with
    // rows behind them. PostgreSQL groups them in the statements.
    const bool sqlite = db.engine() == Engine::SQLite;
    struct 明细合计 {
      qint64 n = 0, 日常 = 0, 非零日常 = 0;
      Money je, se;
    };
    std::map<qint64, 明细合计> tallies;
    // A receipt's tally of its lines and whether it has rows behind it,
    // for the check below.
    struct 票据明细 {
      qint64 id = 0, n = 0;
      bool 日常 = false, 无应收 = false;
      Money je, se;
    };
    std::vector<票据明细> failing;  // PostgreSQL: the receipts that fail the check
    bool accountMissing = false;
    if (sqlite) {
      RowScan r(db,
                "SELECT t.id, d.ID, CASE WHEN " + kRoutineLine + " THEN 1 ELSE 0 END, CASE WHEN " + kRoutineLine +
                    " AND d.金额 <> 0 THEN 1 ELSE 0 END, " + kLineKeys.join(", ") + ", " + 明细金额(true).join(", ") +
                    " " + pairReceipts + w.joinLines("LEFT"),
                w.values());
      GroupSums groups(int(kLineKeys.size()), 4);
      while (r.next()) {
        明细合计& t = tallies[r.integer(0)];
        if (r.isNull(1)) continue;  // a receipt without lines
        ++t.n;
        t.日常 += r.integer(2);
        t.非零日常 += r.integer(3);
        t.je += r.money(4 + int(kLineKeys.size()));
        t.se += r.money(5 + int(kLineKeys.size()));
        groups.add(r, 4);
      }
      accountMissing = 记入开票组(groups.take(), settings, lines, true);
    } else {
      // The lines' groups and the receipts that fail the check below (with
      // the receipt's columns the statement reads) in one statement of two
      // grouping sets, told apart by GROUPING(p.ID): the receipts and their
      // lines are picked and read once, each set summed in its own hash
      // table. The lines' set leaves out the receipts without lines.
      const QString noLine = "CASE WHEN d.ID IS NULL THEN 1 ELSE 0 END";
      const QString routineCount = "SUM(CASE WHEN d.ID IS NOT NULL AND " + kRoutineLine + " THEN 1 ELSE 0 END)";
      const QString routineNonZero =
          "SUM(CASE WHEN d.ID IS NOT NULL AND " + kRoutineLine + " AND d.金额 <> 0 THEN 1 ELSE 0 END) > 0";
      const QString noRows =
          有道(0) + " AND " + routineNonZero +
          " AND NOT EXISTS (SELECT 1 FROM WYZJ r WHERE r.票据入库单编号 = p.入库单编号 AND r.发票号码 = p.票据编号 "
          "OFFSET 0)";
      const QString fails = "COUNT(d.ID) = 0 OR (" + routineCount +
                            " > 0 AND (ABS(COALESCE(SUM(d.金额), 0) - COALESCE(p.金额, 0)) > 0.00005 "
                            "OR ABS(COALESCE(SUM(d.税额), 0) - COALESCE(p.税额, 0)) > 0.00005)) OR (" +
                            noRows + ")";
      QStringList sums;
      for (const QString& amount : 明细金额(true)) sums << "SUM(" + amount + ")";
      const int keys = int(kLineKeys.size()), sizes = int(sums.size());
      Query q = db.query("SELECT GROUPING(p.ID), " + kLineKeys.join(", ") + ", " + noLine + ", " + sums.join(", ") +
                             ", p.ID, COUNT(d.ID), " + routineCount + ", SUM(d.金额), SUM(d.税额), CASE WHEN " +
                             noRows + " THEN 1 ELSE 0 END " + pairReceipts + w.joinLines("LEFT") +
                             "GROUP BY GROUPING SETS ((" + kLineKeys.join(", ") + ", " + noLine +
                             "), (p.ID, t.roads, p.金额, p.税额, p.入库单编号, p.票据编号)) HAVING GROUPING(p.ID) = 1 "
                             "OR (" +
                             fails + ")",
                         w.values());
      std::vector<GroupSum> groups;
      const int receipt = 2 + keys + sizes;  // the receipt set's first column
      while (q.next()) {
        if (dbvalue::integer(q.value(0)) == 0) {
          failing.push_back({dbvalue::integer(q.value(receipt)), dbvalue::integer(q.value(receipt + 1)),
                             dbvalue::integer(q.value(receipt + 2)) > 0, dbvalue::integer(q.value(receipt + 5)) == 1,
                             Money::fromVariant(q.value(receipt + 3)), Money::fromVariant(q.value(receipt + 4))});
          continue;
        }
        if (dbvalue::integer(q.value(1 + keys)) == 1) continue;  // the receipts without lines
        GroupSum g;
        for (int i = 0; i < keys; ++i) g.keys << (q.value(1 + i).isNull() ? QString() : q.text(1 + i));
        for (int i = 0; i < sizes; ++i) g.sums.push_back(Money::fromVariant(q.value(2 + keys + i)));
        groups.push_back(std::move(g));
      }
      accountMissing = 记入开票组(groups, settings, lines, true);
    }
    step();

    // The receipts whose lines name an account missing from the chart,
    // read line by line only when some line does.
    if (accountMissing) {
      Query q = db.query("SELECT t.id, d.项目, d.科目代号, d.应税科目, d.非日常, d.金额, d.税额 " + pairLines +
                             "WHERE NOT EXISTS (SELECT 1 FROM 财务科目 k WHERE k.科目代号 = d.科目代号) "
                             "OR NOT EXISTS (SELECT 1 FROM 财务科目 k WHERE k.科目代号 = d.应税科目)",
                         w.values());
      while (q.next()) {
        const 票据信息* r = flagged(dbvalue::integer(q.value(0)));
        if (!r) continue;
        const QString item = q.text(1), code = q.text(2), taxCode = q.text(3);
        const bool routine = !dbvalue::boolean(q.value(4));
        const Money tax = Money::fromVariant(q.value(6));
        const Money net = Money::fromVariant(q.value(5)) - tax;
        if (!accounts.count(code) && !net.isZero() && ((r->道[0] && !routine) || r->道[2] || r->道[3]))
          cause(r->ID, accountCause(item, code, false));
        if (!accounts.count(taxCode) && !tax.isZero() && (r->道[1] || r->道[2] || r->道[3]))
          cause(r->ID, accountCause(item, taxCode, true));
      }
      step();
    }

    // The paid rows, and on SQLite the receipts they are behind.
    std::vector<应收缺科目> gaps;
    std::set<qint64> withRows;
    if (sqlite) {
      RowScan r(db, w.收款道应收(), w.values());
      GroupSums groups(2, 1);
      while (r.next()) {
        const qint64 id = r.integer(0);
        const auto t = tallies.find(id);
        if (t == tallies.end() || t->second.日常 == 0) continue;  // no routine line: its rows are no line's
        withRows.insert(id);
        groups.add(r, 1);
      }
      gaps = 记入应收组(groups.take(), settings, D, lines);
    } else {
      gaps = 记入应收(db, w, settings, D, lines);
    }
    step();

    // A receipt stands on the voucher through its printed lines: one with
    // none, one whose routine lines do not add up to it, and one on the
    // collection road whose routine lines have no receivable rows behind
    // them would be stamped with money no line carries.
    {
      std::vector<票据明细> found = std::move(failing);
      if (sqlite) {
        for (const auto& [id, t] : tallies) {
          const 票据信息* r = flagged(id);
          found.push_back({id, t.n, t.日常 > 0, r && r->道[0] && t.非零日常 > 0 && !withRows.count(id), t.je, t.se});
        }
      }
      std::vector<qint64> withoutRows;
      for (const 票据明细& f : found) {
        const 票据信息* r = flagged(f.id);
        if (!r) continue;
        if (f.无应收) withoutRows.push_back(r->ID);
        if (f.n == 0) {
          if (r->金额.isZero() && r->税额.isZero()) continue;  // nothing to book
          cause(r->ID, "没有开票明细");
          lineFaults.insert(r->ID);
          continue;
        }
        // Other charges' lines are not held to the receipt here.
        if (!f.日常 || (f.je == r->金额 && f.se == r->税额)) continue;
        if (f.je != r->金额)
          cause(r->ID, QString("开票明细金额合计%1与票据金额%2不符").arg(f.je.toString2(), r->金额.toString2()));
        if (f.se != r->税额)
          cause(r->ID, QString("开票明细税额合计%1与票据税额%2不符").arg(f.se.toString2(), r->税额.toString2()));
        lineFaults.insert(r->ID);
      }
      // A routine line is booked through its receivable rows: name the
      // lines of the receipts with none behind them.
      for (qint64 id : withoutRows) {
        const 票据信息& r = receipts.at(id);
        Query u = db.query("SELECT DISTINCT d.项目 FROM 票据开票数据 d WHERE d.入库单编号 = ? AND d.票据编号 = ? AND " +
                               kRoutineLine + " AND d.金额 <> 0",
                           {r.入库单编号, r.票据编号});
        while (u.next()) cause(id, QString("【%1】没有对应的应收帐款").arg(u.text(0)));
      }
    }
    step();
    for (const 应收缺科目& g : gaps) {
      Query n = db.query("SELECT DISTINCT t.id " + w.behind() + " AND w.ZJ_LX = ? AND w.ZJ_CNY = ?",
                         w.values() + QVariantList{g.item, g.month});
      while (n.next())
        if (const 票据信息* r = flagged(dbvalue::integer(n.value(0)))) cause(r->ID, g.why);
    }
    if (!scope && !sqlite) db.exec("DELETE FROM " + kPairs);
  }
  if (!missing.empty()) {
    std::vector<缺科目票据> list;
    for (const auto& [id, why] : missing) {
      const 票据信息& r = receipts.at(id);
      list.push_back({r.入库单编号, r.票据编号, why, lineFaults.count(id) > 0});
    }
    std::sort(list.begin(), list.end(), [](const 缺科目票据& a, const 缺科目票据& b) {
      return std::tie(a.入库单编号, a.票据编号) < std::tie(b.入库单编号, b.票据编号);
    });
    throw 凭证缺科目(std::move(list));
  }

  排列凭证行(lines, v);

  // Attachments: individual receipts one a row, quota receipts grouped into
  // runs; the stamps are the roads each receipt takes.
  struct Group {
    附件行 row;
    QString first, last;
    std::vector<qint64> ids;
  };
  std::map<QStringList, Group> quota;
  for (const auto& [id, r] : receipts) {
    if (!r.有道()) continue;
    for (int k = 0; k < kRoads; ++k)
      if (r.道[k]) v.印记.push_back({id, kRoadList[k]});
    v.依据.push_back({id, r.金额, r.税额, !r.退票日期.isEmpty(), !r.内换日期.isEmpty()});

    const bool preIssued = r.预开 && !onOrBefore(r.收款日期, D10);
    QString marks;
    if (!r.退票日期.isEmpty()) marks += "(退票)";
    if (!r.内换日期.isEmpty()) marks += "(换票)";
    if (preIssued) marks += "(预开)";
    Money amount, tax;
    if (r.内换日期.isEmpty()) {
      if (preIssued) amount = tax = r.税额;
      else if (r.已税额入账() && !r.收款日期.isEmpty()) amount = r.金额 - r.税额;
      else amount = r.金额, tax = r.税额;
    } else if (r.已收款入账()) {
      amount = -r.金额, tax = -r.税额;
    } else if (!r.定额 && !onOrBefore(r.内换日期, D10)) {
      amount = r.金额, tax = r.税额;
    }
    附件行 a;
    a.ID = r.定额 ? QString("0") : QString::number(id);
    a.票据 = r.票据编号 + marks;
    a.开票日期 = r.开票日期.left(10);
    a.金额 = amount;
    a.税额 = tax;
    a.开票人 = r.开票人;
    a.收款人 = r.收款人;
    a.收款日期 = r.收款日期;
    if (!r.定额) {
      a.票据簿 = r.入库单编号;
      if (r.入库单编号 == "全电发票") a.票据簿 += r.发票代码 == "01" ? "(专票)" : r.发票代码 == "02" ? "(普票)" : "";
      a.付款人 = (r.地址 + " " + r.付款人);
      v.附件.push_back(a);
      continue;
    }
    // A run is the receipts of a book that agree in every value the list
    // and the stamps show: the moments of issue, collection, refund and
    // exchange, the payer, the marks, whether pre-issued, the clerks, the
    // method, the earlier vouchers' numbers, the write-off and the void's
    // particulars.
    const QStringList key{r.入库单编号,
                          r.开票日期,
                          r.收款日期,
                          r.退票日期,
                          r.内换日期,
                          r.付款人,
                          marks,
                          r.预开 ? "1" : "0",
                          a.开票人,
                          a.收款人,
                          r.收款方式,
                          r.已收款入账() ? "1" : "0",
                          r.已税额入账() ? "1" : "0",
                          r.收款凭证,
                          r.税额凭证,
                          r.核销日期,
                          r.核销人,
                          r.作废原因,
                          r.作废人};
    Group& g = quota[key];
    if (g.ids.empty()) {
      g.row = a;
      g.row.票据簿 = r.入库单编号;
      g.row.付款人 = r.付款人;
      g.row.张数 = 0;
      g.row.金额 = g.row.税额 = Money();
      g.first = g.last = r.票据编号;
    }
    g.first = std::min(g.first, r.票据编号);
    g.last = std::max(g.last, r.票据编号);
    g.row.金额 += amount;
    g.row.税额 += tax;
    g.row.张数 += 1;
    g.ids.push_back(id);
  }
  for (auto& [key, g] : quota) {
    g.row.票据 = g.first + "-" + g.last + key[6];
    v.附件.push_back(g.row);
  }
  for (const 附件行& a : v.附件) {
    v.附件金额 += a.金额.rounded(2);
    v.附件税额 += a.税额.rounded(2);
    v.附件张数 += a.张数;
  }
  return v;
}

}  // namespace

收入凭证草稿 生成收入凭证(const Database& db, const 收入凭证输入& in, const std::function<void()>& 读取间隙) {
  const QString after = afterDay(in.截止日期);
  const QString D10 = in.截止日期.toString("yyyy-MM-dd");
  const std::set<QString> methods(in.收款方式.begin(), in.收款方式.end());
  // One read of the database: the receipts listed first are the ones
  // totalled, whatever other workstations commit meanwhile.
  const bool ownSnapshot = !db.inTransaction();
  ReadTransaction snapshot(db);
  不编译语句(db);
  // The department's receipts that some road may take, each once.
  const 带值语句 scope{kInScope, {in.部门编号, after, after, after, after}};
  票据集 receipts = 读取票据(db,
                             scope.sql +
                                 " AND (p.收款凭证编号 IS NULL OR p.税额凭证编号 IS NULL OR (p.退票凭证编号 IS NULL "
                                 "AND p.退票日期 IS NOT NULL) "
                                 "OR (p.内换凭证编号 IS NULL AND p.内换日期 IS NOT NULL))",
                             scope.values);
  // Whether every receipt takes the roads it would as one of a registered
  // book (a receipt of no book or of a self-numbering format is rare).
  bool asBooks = true;
  for (auto it = receipts.begin(); it != receipts.end();) {
    票据信息 asBook = it->second;
    asBook.有簿 = true;
    asBook.自编号 = false;
    定道(asBook, D10, methods);
    定道(it->second, D10, methods);
    asBooks = asBooks && 道位(asBook) == 道位(it->second);
    it = it->second.有道() ? std::next(it) : receipts.erase(it);
  }
  if (读取间隙) 读取间隙();
  // On PostgreSQL the statements pick the same receipts by their condition
  // when the snapshot is the build's own (REPEATABLE READ): inside a
  // caller's transaction a receipt committed meanwhile could join them.
  // They then give every receipt the roads of a book's, which the receipts
  // just read take.
  return 按票据生成(db, in, receipts, 读取间隙,
                    ownSnapshot && asBooks && db.engine() == Engine::Postgres ? &scope : nullptr);
}

// ---- saving ------------------------------------------------------------------

namespace {

bool 同一凭证行(const 收入凭证草稿& a, const 收入凭证草稿& b) {
  auto sameLine = [](const 凭证行& x, const 凭证行& y) {
    return x.摘要 == y.摘要 && x.科目代号 == y.科目代号 && x.科目名称 == y.科目名称 && x.贷方 == y.贷方 && x.借方 == y.借方;
  };
  if (a.合计 != b.合计 || a.页.size() != b.页.size()) return false;
  for (size_t p = 0; p < a.页.size(); ++p)
    if (!std::equal(a.页[p].begin(), a.页[p].end(), b.页[p].begin(), b.页[p].end(), sameLine)) return false;
  return true;
}

// The receipts of the work table that stand as their build read them: the
// same roads by the build's rules, the same amounts, a refund or exchange
// date where there was one. Their number.
qint64 未变票据数(const Database& db, const 工作表来源& w, const 收入凭证输入& in, const QString& number) {
  const 带值语句 roads = 道位式(in, number);
  const QString columns =
      "p.ID, p.入库单编号, p.金额, p.税额, p.收款方式, p.开票日期, p.收款日期, p.退票日期, p.内换日期, p.内换票据编号, "
      "p.预开, "
      "p.收款凭证编号, p.税额凭证编号, p.退票凭证编号, p.内换凭证编号";
  const 带值语句 q =
      文("SELECT COUNT(*) " + w.receipts({}, columns) + "WHERE ") + roads +
      文(" = t.roads AND ABS(COALESCE(p.金额, 0) - t.je) < 0.00005 AND ABS(COALESCE(p.税额, 0) - t.se) < 0.00005 "
         "AND CASE WHEN p.退票日期 IS NULL THEN 0 ELSE 1 END + CASE WHEN p.内换日期 IS NULL THEN 0 ELSE 2 END "
         "= t.marks");
  return dbvalue::integer(db.scalar(q.sql, w.values() + q.values));
}

// Whether every receipt of the work table `rows` (in key order) stands as
// its build read it, as 未变票据数 counts them. On SQLite, whose list of
// keys carries no amounts, the receipts that keep their roads come back
// with their amounts and date marks, compared here with the build's.
bool 票据未变(const Database& db, const 工作表来源& w, const 收入凭证输入& in, const QString& number,
              const std::vector<工作行>& rows) {
  if (db.engine() != Engine::SQLite) return 未变票据数(db, w, in, number) == qint64(rows.size());
  const 带值语句 q = 文("SELECT t.id, p.金额, p.税额, CASE WHEN p.退票日期 IS NULL THEN 0 ELSE 1 END + CASE WHEN "
                        "p.内换日期 IS NULL THEN 0 ELSE 2 END " +
                        w.receipts() + "WHERE ") +
                     道位式(in, number) + 文(" = t.roads");
  RowScan r(db, q.sql, w.values() + q.values);
  size_t same = 0;
  while (r.next()) {
    const qint64 id = r.integer(0);
    const auto it =
        std::lower_bound(rows.begin(), rows.end(), id, [](const 工作行& a, qint64 key) { return a.id < key; });
    if (it == rows.end() || it->id != id || !it->basis) return false;
    const 票据依据& b = *it->basis;
    if (r.money(1) != b.金额 || r.money(2) != b.税额 || r.integer(3) != 日期位(b)) return false;
    ++same;
  }
  return same == rows.size();
}

// SQLite: 记入开票明细 (the lines alone) and 记入应收 over the list of
// keys in two scans, the first of which also tells the receipts with a
// routine line, so that the second takes their paid rows without reading
// the lines again. Whether every paid row found its line.
bool 记入明细与应收(const Database& db, const 工作表来源& w, const 科目设置& s, const QDate& D, 行表& lines) {
  std::vector<qint64> routine;  // the receipts with a routine line
  {
    RowScan r(db,
              "SELECT t.id, CASE WHEN " + kRoutineLine + " THEN 1 ELSE 0 END, " + kLineKeys.join(", ") + ", " +
                  明细金额(false).join(", ") + " " + w.lines(),
              w.values());
    GroupSums groups(int(kLineKeys.size()), 2);
    while (r.next()) {
      if (r.integer(1) == 1 && (routine.empty() || routine.back() != r.integer(0))) routine.push_back(r.integer(0));
      groups.add(r, 2);
    }
    记入开票组(groups.take(), s, lines, false);
  }
  std::sort(routine.begin(), routine.end());
  routine.erase(std::unique(routine.begin(), routine.end()), routine.end());
  RowScan r(db, w.收款道应收(), w.values());
  GroupSums groups(2, 1);
  while (r.next())
    if (std::binary_search(routine.begin(), routine.end(), r.integer(0))) groups.add(r, 1);
  return 记入应收组(groups.take(), s, D, lines).empty();
}

// A text as a sheet or list cell shows it: an empty cell is an empty text,
// never NULL.
QString 格文本(const QString& cell) { return cell.isNull() ? QStringLiteral("") : cell; }

保存结果 insertHeader(const Database& db, QChar kind, const QDate& month, const 制单信息& who, const QString& 收款方式,
                      const QString& 摘要, const Money& 金额, const std::optional<Money>& 借方, bool transfer,
                      bool 预算转账列 = true) {
  保存结果 r;
  qint64 serial = serial::nextInteger(db, "收入凭证", "流水号");
  r.凭证编号 = 凭证编号文本(kind, month, serial);
  // A number already taken (a row whose serial does not match its number)
  // moves the serial on; an income voucher's later tries take the month of
  // the save itself, a transfer keeps its transfer month.
  while (db.exists("SELECT 1 FROM 收入凭证 WHERE 凭证编号 = ?", {r.凭证编号}))
    r.凭证编号 = 凭证编号文本(kind, transfer ? month : who.时刻.date(), ++serial);
  r.凭证日期 = who.时刻;
  const QVariant none;
  r.ID = db.insert(
      "INSERT INTO 收入凭证 (凭证编号, 收款部门编号, 凭证日期, 收款方式, 摘要, 金额, 借方金额, 制单人, 流水号, 转帐, "
      "预算转账) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {r.凭证编号, who.部门编号, stored(who.时刻), 格文本(收款方式), 格文本(摘要),
       db.bindable(QVariant::fromValue(金额)), 借方 ? db.bindable(QVariant::fromValue(*借方)) : none, who.制单人.trimmed(), serial,
       transfer ? QVariant(1) : none, transfer && 预算转账列 ? QVariant(0) : none});
  return r;
}

void insertLines(const Database& db, qint64 id, const std::vector<凭证页>& pages) {
  const QVariant none;
  for (const 凭证页& p : pages)
    for (const 凭证行& l : p)
      db.exec("INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES (?, ?, ?, ?, ?, ?)",
              {id, 格文本(l.摘要), 格文本(l.科目代号), 格文本(l.科目名称),
               l.贷方 ? db.bindable(QVariant::fromValue(*l.贷方)) : none,
               l.借方 ? db.bindable(QVariant::fromValue(*l.借方)) : none});
}


const std::vector<std::pair<QString, ColumnType>> kAttachmentColumns = {
    {"凭证ID", ColumnType::BigInt}, {"票据本编号", ColumnType::Text}, {"票据编号", ColumnType::Text},
    {"付款人", ColumnType::Text},   {"开票日期", ColumnType::Text},   {"金额", ColumnType::Money},
    {"税额", ColumnType::Money},    {"开票人", ColumnType::Text},     {"收款人", ColumnType::Text},
    {"收款日期", ColumnType::Text}};

}  // namespace

保存结果 保存收入凭证(const Database& db, const 收入凭证草稿& v, const QString& 收款方式文本, const 制单信息& who,
                      const QDate& 编号日期) {
  return withSerialRetry([&] {
    NumberedTransaction t(db);
    不编译语句(db);
    const QString 摘要 = v.页.empty() || v.页[0].empty() ? QString() : v.页[0][0].摘要;
    保存结果 r = insertHeader(db, 'I', 编号日期.isValid() ? 编号日期 : v.输入.截止日期, who, 收款方式文本, 摘要, v.合计,
                              std::nullopt, false);
    t.describe("保存凭证", "凭证编号 " + r.凭证编号, "收入凭证获取");
    // The stamps first, one statement a column over the voucher's receipts,
    // each only where still unwritten: from here on the receipts are this
    // save's until it ends.
    std::map<qint64, 工作行> pairs;
    for (const 票据印记& s : v.印记) {
      工作行& p = pairs[s.票据ID];
      p.id = s.票据ID;
      p.roads |= kRoadBit[int(s.道)];
    }
    for (const 票据依据& b : v.依据)
      if (const auto p = pairs.find(b.票据ID); p != pairs.end()) p->second.basis = &b;
    std::vector<工作行> stamped;
    stamped.reserve(pairs.size());
    for (const auto& [id, p] : pairs) {
      if (!p.basis) throw 已被占用(k票据已改变.toStdString());
      stamped.push_back(p);
    }
    const bool sqlite = db.engine() == Engine::SQLite;
    QString keys;
    if (sqlite) keys = 道键表(stamped);
    else 写工作表(db, stamped);
    for (int k = 0; k < kRoads; ++k) {
      int n = 0;
      for (const 工作行& p : stamped) n += (p.roads & kRoadBit[k]) ? 1 : 0;
      if (!n) continue;
      // PostgreSQL is given the list of the IDs, to reach the receipts by
      // their key: as a semi-join, it would read the receipts of every office.
      const QString ids = QString("SELECT t.id FROM %1 t WHERE %2").arg(sqlite ? kKeyList : kPairs, 有道(k));
      QVariantList values{r.凭证编号};
      if (sqlite) values << keys;
      if (db.exec(QString("UPDATE 票据 SET %1 = ? WHERE %1 IS NULL AND 作废日期 IS NULL AND %2")
                      .arg(印记列(kRoadList[k]), sqlite ? "ID IN (" + ids + ")" : "ID = ANY(ARRAY(" + ids + "))"),
                  values) != n)
        throw 已被占用(k票据已改变.toStdString());
    }
    // The stamped receipts checked again as they stand, by the keys just
    // stamped: each still takes exactly its roads and holds what the build
    // read, and the lines summed from their printed lines and paid rows are
    // the voucher's, line for line.
    行表 lines;
    if (!stamped.empty()) {
      const 工作表来源 w(db, qint64(stamped.size()), keys);
      if (!票据未变(db, w, v.输入, r.凭证编号, stamped)) throw 已被占用(k票据已改变.toStdString());
      const 科目设置 settings = 读取科目设置(db);
      if (sqlite) {
        if (!记入明细与应收(db, w, settings, v.输入.截止日期, lines)) throw 已被占用(k票据已改变.toStdString());
      } else {
        记入开票明细(db, w, settings, lines, false);
        if (!记入应收(db, w, settings, v.输入.截止日期, lines).empty()) throw 已被占用(k票据已改变.toStdString());
        db.exec("DELETE FROM " + kPairs);
      }
    }
    收入凭证草稿 now;
    now.输入 = v.输入;
    排列凭证行(lines, now);
    if (!同一凭证行(now, v)) throw 已被占用(k票据已改变.toStdString());
    insertLines(db, r.ID, v.页);
    // The attachment list in its order, many rows a statement. Each text
    // is stored as the list shows it (格文本).
    KeyedRowWriter rows(db, "收入凭证附件清单", "ID", kAttachmentColumns);
    rows.setInteger(0, r.ID);
    for (const 附件行& a : v.附件) {
      const int paren = a.票据簿.indexOf('(');
      rows.setText(1, 格文本(paren < 0 ? a.票据簿 : a.票据簿.left(paren)));
      rows.setText(2, 格文本(a.票据));
      rows.setText(3, 格文本(a.付款人));
      rows.setText(4, 格文本(a.开票日期));
      rows.set(5, QVariant::fromValue(a.金额.rounded(2)));
      rows.set(6, QVariant::fromValue(a.税额.rounded(2)));
      rows.setText(7, 格文本(a.开票人));
      rows.setText(8, 格文本(a.收款人));
      rows.setText(9, 格文本(a.收款日期));
      rows.add();
    }
    rows.finish();
    t.commit();
    return r;
  });
}

// ---- checking a saved voucher -------------------------------------------------

收入凭证草稿 按印记重算收入凭证(const Database& db, const QString& 凭证编号) {
  ReadTransaction snapshot(db);
  不编译语句(db);
  收入凭证输入 in;
  QString method;
  {
    Query h = db.query("SELECT 收款部门编号, 收款方式 FROM 收入凭证 WHERE 凭证编号 = ?", {凭证编号});
    if (h.next()) {
      in.部门编号 = h.text(0);
      method = h.text(1);
    }
  }
  // The number carries the cut-off month, which decides every nature.
  const QDate month = QDate::fromString(凭证编号.mid(1, 6) + "01", "yyyyMMdd");
  in.截止日期 = month.isValid() ? month.addMonths(1).addDays(-1) : QDate();
  in.收款方式 = QStringList{method};
  // The fee: the method's stored rate, or else the amount the voucher
  // stored on its fee line (a fee typed as an amount).
  for (const 收款方式项& m : 读取收款方式(db)) {
    if (m.名称 != method || !m.手续费) continue;
    in.方式名称 = method;
    in.手续费科目代号 = m.科目代号;
    in.手续费科目名称 = m.科目名称;
    if (!m.费率.isZero()) {
      in.计手续费 = true;
      in.手续费 = m.费率;
    } else {
      const QVariant typed = db.scalar(
          "SELECT d.贷方金额 FROM 收入凭证明细 d INNER JOIN 收入凭证 x ON x.ID = d.凭证ID WHERE x.凭证编号 = ? AND d.摘要 = ?",
          {凭证编号, method + "手续费"});
      if (typed.isValid() && !typed.isNull()) {
        in.计手续费 = true;
        in.按金额 = true;
        in.手续费 = -Money::fromVariant(typed);
      }
    }
    break;
  }
  票据集 receipts = 读取票据(db, "p.收款凭证编号 = ? OR p.税额凭证编号 = ? OR p.退票凭证编号 = ? OR p.内换凭证编号 = ?",
                        {凭证编号, 凭证编号, 凭证编号, 凭证编号}, 凭证编号);
  for (auto& [id, r] : receipts)
    for (int k = 0; k < kRoads; ++k) r.道[k] = r.本凭证[k];
  return 按票据生成(db, in, receipts, {});
}

QStringList 收入凭证差异(const Database& db, const QString& 凭证编号) {
  QStringList out;
  qint64 id = 0;
  std::optional<Money> total, debit;
  bool voided = false;
  {
    Query h = db.query("SELECT ID, 金额, 借方金额, 作废日期 FROM 收入凭证 WHERE 凭证编号 = ?", {凭证编号});
    if (!h.next()) return {"凭证" + 凭证编号 + "不存在"};
    id = h.integer("ID");
    if (!h.isNull("金额")) total = h.money("金额");
    if (!h.isNull("借方金额")) debit = h.money("借方金额");
    voided = !h.isNull("作废日期");
  }
  if (voided) return {};  // a voided voucher stamps nothing
  if (debit) out << "借方金额应为空，实为" + debit->toString2();
  收入凭证草稿 expected;
  try {
    expected = 按印记重算收入凭证(db, 凭证编号);
  } catch (const 凭证缺科目& e) {
    return out << QString::fromUtf8(e.what());
  }
  auto shown = [](const 凭证行& l) {
    return l.摘要 + " " + l.科目代号 + " " + l.科目名称 + " " + (l.贷方 ? l.贷方->toString2() : QString("空"));
  };
  QStringList want, have;
  for (const 凭证页& p : expected.页)
    for (const 凭证行& l : p) want << shown(l);
  {
    Query l = db.query("SELECT 摘要, 科目代号, 科目名称, 贷方金额 FROM 收入凭证明细 WHERE 凭证ID = ? ORDER BY ID", {id});
    while (l.next()) {
      凭证行 x{l.text(0), l.text(1), l.text(2), std::nullopt, std::nullopt};
      if (!l.isNull("贷方金额")) x.贷方 = l.money("贷方金额");
      have << shown(x);
    }
  }
  if (want != have) out << "凭证行为【" + have.join("；") + "】，所盖印记的票据应为【" + want.join("；") + "】";
  if (!total || *total != expected.合计)
    out << "金额为" + (total ? total->toString2() : QString("空")) + "，应为" + expected.合计.toString2();
  return out;
}


// ---- transfer vouchers ------------------------------------------------------

namespace {

struct TransferRow {
  qint64 id;
  QString 月, 项目;
  Money 金额;
};

// The credit line's summary: "收入" before the item's name on the advance
// transfer, after it on the owner-based one.
enum class 贷方摘要 { 收入在前, 收入在后 };

转帐凭证草稿 groupTransfer(const Database& db, const QString& dept, const QDate& month,
                           const std::vector<TransferRow>& rows, 贷方摘要 credit) {
  转帐凭证草稿 v;
  v.部门编号 = dept;
  v.转帐月份 = month;
  std::map<QString, QString> accounts;
  {
    Query q = db.query("SELECT 科目代号, 科目名称 FROM 财务科目");
    while (q.next()) accounts[q.text(0)] = q.text(1);
  }
  std::map<QString, QString> incomeAccount;
  {
    Query q = db.query("SELECT DH, 对应科目 FROM SetupSFXM");
    while (q.next()) incomeAccount[q.text(0)] = q.text(1);
  }
  std::map<QString, std::vector<std::pair<QString, QString>>> advance;  // item -> (name, account)
  {
    Query q = db.query("SELECT 收费项目代号, 收费项目名称, 对应科目代号 FROM 收款年月性质对应科目设置 WHERE 性质 = '预收当年'");
    while (q.next()) advance[q.text(0)].push_back({q.text(1), q.text(2)});
  }
  const QString yearStart = QString::number(month.year()) + "01";
  using Key = std::tuple<QString, QString, QString>;  // item name, debit, credit
  std::map<Key, Money> earlier, thisYear;
  for (const TransferRow& r : rows) {
    auto inc = incomeAccount.find(r.项目);
    auto adv = advance.find(r.项目);
    if (inc == incomeAccount.end() || !accounts.count(inc->second) || adv == advance.end()) continue;
    bool used = false;
    for (const auto& [name, debit] : adv->second) {
      if (!accounts.count(debit)) continue;
      (r.月 < yearStart ? earlier : thisYear)[{name, debit, inc->second}] += r.金额;
      used = true;
    }
    if (used) v.应收ID.push_back(r.id);
  }
  std::vector<凭证行> lines;
  auto emit = [&](const std::map<Key, Money>& set, const QString& label) {
    for (const auto& [k, m] : set) {
      const auto& [name, debit, creditAccount] = k;
      lines.push_back({label + name + "款", debit, accounts[debit], std::nullopt, m});
      const QString summary = credit == 贷方摘要::收入在前 ? "收入" + name : name + "收入";
      lines.push_back({summary, creditAccount, accounts[creditAccount], m, std::nullopt});
      v.合计 += m;
    }
  };
  emit(earlier, "历年预收");
  emit(thisYear, "今年预收");
  v.页 = 分页(lines, std::nullopt);
  return v;
}

QString advanceItems() {
  return "SELECT 收费项目代号 FROM 收款年月性质对应科目设置 WHERE 性质 LIKE '预收%'";
}

std::vector<TransferRow> readTransferRows(const Database& db, const QString& sql, const QVariantList& params) {
  std::vector<TransferRow> rows;
  std::set<qint64> seen;
  Query q = db.query(sql, params);
  while (q.next()) {
    const qint64 id = q.integer("ZJ_ID");
    if (!seen.insert(id).second) continue;
    rows.push_back({id, q.dateTime("ZJ_SKRQ").toString("yyyyMM"), q.text("ZJ_LX"), q.money("ZJ_JE")});
  }
  return rows;
}

QString transferConditions() {
  return " w.凭证号码 IS NULL AND w.ZJ_CNY = ? AND w.ZJ_SKRQ < ? AND w.ZJ_LX IN (" + advanceItems() + ") ";
}

QString parkingRows() {
  return "SELECT w.ZJ_ID, w.ZJ_SKRQ, w.ZJ_LX, w.ZJ_JE FROM WYZJ w INNER JOIN 车位申请登记表 c ON c.登记ID = w.DJ_ID "
         "INNER JOIN 设置管理处 g ON g.GYD_DH = c.管理处 WHERE g.对应部门代号 = ? AND c.ZH_ID IS NULL AND "
         "(c.客户编号 IS NULL OR c.客户编号 = '') AND" +
         transferConditions();
}

QVariantList transferParams(const QString& dept, const QDate& month) {
  return {dept, month.toString("yyyyMM"), stored(QDateTime(QDate(month.year(), month.month(), 1), QTime(0, 0)))};
}

}  // namespace

转帐凭证草稿 生成转帐凭证(const Database& db, const QString& dept, const QDate& month) {
  const QVariantList p = transferParams(dept, month);
  QVariantList both = p;
  both += p;
  return groupTransfer(db, dept, month,
                       readTransferRows(db,
                                        "SELECT w.ZJ_ID, w.ZJ_SKRQ, w.ZJ_LX, w.ZJ_JE FROM WYZJ w INNER JOIN 合同信息 h "
                                        "ON h.合同编号 = w.合同编号 INNER JOIN 设置管理处 g ON g.GYD_DH = h.区域代号 "
                                        "WHERE g.对应部门代号 = ? AND" +
                                            transferConditions() + " UNION ALL " + parkingRows(),
                                        both),
                       贷方摘要::收入在前);
}

转帐凭证草稿 生成业主转帐凭证(const Database& db, const QString& dept, const QDate& month) {
  const QVariantList p = transferParams(dept, month);
  QVariantList both = p;
  both += p;
  return groupTransfer(
      db, dept, month,
      readTransferRows(db,
                       "SELECT w.ZJ_ID, w.ZJ_SKRQ, w.ZJ_LX, w.ZJ_JE FROM 室表 s INNER JOIN 楼表 l ON l.L_ID = s.L_ID "
                       "INNER JOIN 业主表 o ON o.S_ID = s.S_ID INNER JOIN WYZJ w ON w.ZH_ID = o.ZH_ID "
                       "INNER JOIN 设置管理处 g ON g.GYD_DH = l.管理处 WHERE g.对应部门代号 = ? AND" +
                           transferConditions() + " UNION ALL " + parkingRows(),
                       both),
      贷方摘要::收入在后);
}

保存结果 保存转帐凭证(const Database& db, const 转帐凭证草稿& v, const 制单信息& who, bool 业主) {
  return withSerialRetry([&] {
    NumberedTransaction t(db);
    const QString 摘要 = v.页.empty() || v.页[0].empty() ? QString() : v.页[0][0].摘要;
    制单信息 w = who;
    if (业主) w.时刻 = QDateTime(v.转帐月份, QTime(0, 0));
    // The owner-based save leaves 预算转账 unwritten.
    保存结果 r = insertHeader(db, 'C', v.转帐月份, w, QString(""), 摘要, v.合计, v.合计, true, !业主);
    t.describe("保存凭证", "凭证编号 " + r.凭证编号, "收入凭证获取");
    insertLines(db, r.ID, v.页);
    for (qint64 id : v.应收ID)
      if (db.exec("UPDATE WYZJ SET 凭证号码 = ? WHERE ZJ_ID = ? AND 凭证号码 IS NULL", {r.凭证编号, id}) != 1)
        throw 已被占用("应收款已被其他凭证使用，请重新获取数据");
    t.commit();
    return r;
  });
}

// ---- state ------------------------------------------------------------------

std::vector<凭证状态行> 读取凭证列表(const Database& db, const QString& dept, 列表条件 filter, const QDate& today,
                              const QDate& from, const QDate& to) {
  QString sql =
      "SELECT ID, 凭证编号, 凭证日期, 摘要, 收款方式, 借方金额, 金额, 交审日期, 审批日期, 审批同意, 作废日期, 打印, 制单人, "
      "转帐 FROM 收入凭证 WHERE 收款部门编号 = ? AND 收款方式 IS NOT NULL AND ";
  QVariantList p{dept};
  const QString monthStart = stored(QDateTime(QDate(today.year(), today.month(), 1), QTime(0, 0)));
  const QString nextMonth = stored(QDateTime(QDate(today.year(), today.month(), 1).addMonths(1), QTime(0, 0)));
  switch (filter) {
    case 列表条件::默认:
      sql += "((凭证日期 >= ? AND 凭证日期 < ?) OR (交审日期 IS NULL AND 作废日期 IS NULL) OR "
             "(交审日期 IS NOT NULL AND 审批日期 IS NULL AND 作废日期 IS NULL))";
      p << monthStart << nextMonth;
      break;
    case 列表条件::未提交审批: sql += "交审日期 IS NULL AND 作废日期 IS NULL"; break;
    case 列表条件::审批中: sql += "交审日期 IS NOT NULL AND 审批日期 IS NULL AND 作废日期 IS NULL"; break;
    case 列表条件::审批通过:
    case 列表条件::审批未通过:
      sql += QString("交审日期 IS NOT NULL AND 审批日期 IS NOT NULL AND 审批同意 = %1 AND 作废日期 IS NULL AND "
                     "凭证日期 >= ? AND 凭证日期 < ?")
                 .arg(filter == 列表条件::审批通过 ? 1 : 0);
      p << stored(QDateTime(from, QTime(0, 0))) << afterDay(to);
      break;
  }
  sql += " ORDER BY 凭证日期, 凭证编号";
  std::vector<凭证状态行> out;
  Query q = db.query(sql, p);
  while (q.next()) {
    凭证状态行 r;
    r.ID = q.integer("ID");
    r.凭证编号 = q.text("凭证编号");
    r.凭证日期 = q.dateTime("凭证日期");
    r.摘要 = q.text("摘要");
    r.收款方式 = q.text("收款方式");
    if (!q.isNull("借方金额")) r.借方金额 = q.money("借方金额");
    if (!q.isNull("金额")) r.金额 = q.money("金额");
    r.交审日期 = q.date("交审日期");
    r.打印 = q.boolean("打印");
    r.制单人 = q.text("制单人");
    r.转帐 = int(q.integer("转帐"));
    const bool handedIn = !q.isNull("交审日期"), voided = !q.isNull("作废日期"), decided = !q.isNull("审批日期");
    if (!handedIn) r.状态 = voided ? "已作废" : "未提交";
    else if (!decided) r.状态 = "审核中";
    else r.状态 = q.boolean("审批同意") ? "审核通过" : "审核未通过";
    out.push_back(r);
  }
  return out;
}

bool 提交审核(const Database& db, qint64 id, const QDate& today) {
  return db.exec("UPDATE 收入凭证 SET 交审日期 = ? WHERE ID = ? AND 交审日期 IS NULL AND 作废日期 IS NULL",
                 {stored(QDateTime(today, QTime(0, 0))), id}) == 1;
}

bool 作废凭证(const Database& db, qint64 id, const QDate& today) {
  Transaction t(db);
  if (db.exec("UPDATE 收入凭证 SET 作废日期 = ? WHERE ID = ? AND 交审日期 IS NULL AND 作废日期 IS NULL",
              {stored(QDateTime(today, QTime(0, 0))), id}) != 1)
    return false;
  Query v = db.query("SELECT 凭证编号, 转帐 FROM 收入凭证 WHERE ID = ?", {id});
  v.next();
  const QString number = v.text("凭证编号");
  // A transfer voucher stamped receivable rows, an income voucher receipts:
  // each kind frees its own stamps only.
  if (v.integer("转帐") != 0) {
    db.exec("UPDATE WYZJ SET 凭证号码 = NULL WHERE 凭证号码 = ?", {number});
  } else {
    for (票据道 road : {票据道::收款, 票据道::税额, 票据道::退票, 票据道::内换})
      db.exec(QString("UPDATE 票据 SET %1 = NULL WHERE %1 = ?").arg(印记列(road)), {number});
  }
  t.commit();
  return true;
}

bool 内换票据检查(const Database& db, const QString& 票据编号, const QDate& 截止日期) {
  const Dialect& d = db.dialect();
  const QString month = 截止日期.toString("yyyyMM");
  return db.exists("SELECT 1 FROM 票据 WHERE 票据编号 = ? AND " + d.month6("开票日期") + " < ? AND " +
                       d.month6("内换日期") + " = ? AND 收款凭证编号 IS NOT NULL AND 收款凭证编号 <> '' "
                       "AND 内换凭证编号 IS NOT NULL AND 内换凭证编号 <> '' "
                       "AND 税额凭证编号 IS NOT NULL AND 税额凭证编号 <> ''",
                   {票据编号, month, month});
}

}  // namespace vouchers
