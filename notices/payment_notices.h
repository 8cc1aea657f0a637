// Payment notices: which charge segments are due in a month, which contracts
// and parking registrations have receivables waiting for a notice, writing a
// notice together with the stamping of the rows it bills, the notice list,
// deleting a notice, and the check for receivables that may be missing. The
// notice window (payment_notice_window.h) collects its inputs and calls these.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

#include "toolkit/money/money.h"
#include "toolkit/clock/clock.h"

class Database;

namespace notices {

// ---- due segments ---------------------------------------------------------

// True when month P ("YYYYMM") is one of the notice months of a segment whose
// cycle starts in month QSYF (a month number, or YYYYMM whose last two digits
// count) and repeats every yfs months, over thirteen steps. Only the month of
// the year counts. A month number past 12 is brought back into 1 to 12 (13
// reads 01, 24 reads 12).
bool 应打印(qint64 QSYF, qint64 yfs, const QString& P);

// The last month a notice of month P covers when it spans `月数` months
// (calendar arithmetic: 200606 over 20 months ends in 200801). Fewer than one
// month counts as one.
QString 通知截止月(const QString& P, int 月数);

// The last month a lease notice of month P takes for a segment printed every
// `月数` months: P + 月数 − 1 as a number, moved into the next year once when
// its month reads 13 or more (200511 over 3 months: 200601; 200606 over 20
// months: 200713, so the rows up to 200712). Compared with ZJ_CNY as text.
QString 租赁通知截止月(const QString& P, int 月数);

// The last month of a print window of `月数` months from month P, in calendar
// months, whatever the count: 200511 over 3 months ends in 200601, over one in
// 200511, and a window of no months (0) ends in 200510, before it begins.
QString 通知窗口截止月(const QString& P, int 月数);

// A month text "YYYYMM" that names a real month.
bool 有效月份(const QString& P);

// The format's items as the notice window filters by them: display names
// (matched against SetupSFXM.显示名称) or item codes (SetupSFXM.DH).
struct 项目筛选 {
  bool 按显示名 = false;
  QStringList 值;
  // From the entries of the window's item list: whole display names, or the
  // code before the first blank of "code name".
  static 项目筛选 从列表(bool 按显示名, const QStringList& entries);
};

struct 应打印标准信息 {
  QString 合同编号;
  qint16 通知单打印月份数 = 1;
  qint32 ID = 0;
  QString 收费项目代号;
  QString 通知单打印起始月份;
};

// The charge segments of the office's contracts due for a notice in month P:
// segments of the format's items that run through P (start month not after
// it, end month not before it; a segment without an end date is never due)
// and whose notice cycle falls on P. A segment without a start month is due
// in every month it covers and takes P as its start.
std::vector<应打印标准信息> 应打印合同(const Database& db, const QString& 管理处, const 项目筛选& items,
                                       const QString& P);

// ---- the contract and car-owner trees ------------------------------------


struct 待通知合同 {
  QString 合同编号, 对方单位, 座落;
  QDate 终止日期;
  bool 已中止 = false;
};
// Contracts with a unit in the building and at least one open, un-noticed
// receivable of the format's items up to month P; when `due` is given only
// those contracts. Ordered by contract number. With `只看收款日期` a row
// counts as open by its empty payment date alone (settled and adjusted rows
// count too).
std::vector<待通知合同> 读取待通知合同(const Database& db, qint64 L_ID, const 项目筛选& items, const QString& P,
                                       const QStringList* due, bool 只看收款日期 = false);

struct 待通知车位 {
  QString 车库编号, 车库名;
  qint64 登记ID = 0;
  QString 车位编号, 车主姓名, 牌照号, 客户编号;
};
// Parking registrations of the office with open, un-noticed receivables of
// the format's items up to month P, one per registration, ordered by garage
// and space. `只看收款日期` as for 读取待通知合同.
std::vector<待通知车位> 读取待通知车位(const Database& db, const QString& 管理处, const 项目筛选& items,
                                       const QString& P, bool 只看收款日期 = false);

// ---- writing notices ------------------------------------------------------

// The amount in capitals as notices store it: the total formatted "0.00" in
// capital figures, without its sign, empty for zero (the capitals of 0.00
// are empty).
QString 通知大写(const Money& total);

struct 通知格式 {
  QString 名称;  // 格式, and 通用格式 with 写通用格式
  // A lease notice's segment window ends in a calendar month (false: the
  // end month of 租赁通知截止月).
  bool 日历截止月 = true;
  // A segment whose notices cover 0 months or fewer bills nothing (false: one
  // month in calendar months).
  bool 无月数不取 = false;
  // The notice's 通用格式 is the format's name too (false: it stays empty).
  bool 写通用格式 = true;
};

struct 生成结果 {
  qint64 ID = 0;
  Money 合计;
  int 行数 = 0;
};

// One lease notice per contract of the list (each contract once, in list
// order): the open, un-noticed rows of the items of its due segments from
// month P to each segment's end month (a row counted once), summed into a new
// 收费通知单信息 row whose ID is stamped on exactly those rows. The whole run
// is one transaction: when another workstation stamps or collects one of the
// rows meanwhile, it is rolled back and the rows are read again. Contracts
// without rows get no notice. Returns the notices written, by contract.
std::vector<std::pair<QString, 生成结果>> 生成租赁通知(const Database& db, const QStringList& 合同编号,
                                                      const std::vector<应打印标准信息>& due, const QString& P,
                                                      const 通知格式& f, const QDate& today = Clock::today());
// The same for one contract; nullopt when no row is left.
std::optional<生成结果> 生成租赁通知(const Database& db, const QString& 合同编号,
                                     const std::vector<应打印标准信息>& due, const QString& P, const 通知格式& f,
                                     const QDate& today = Clock::today());

// Lease notices over the format's items: for each contract (each once, in
// the order given) the open, un-noticed rows of the items billed up to the
// end of its print window — month P and the months count of the contract's
// first entry in `due` (1 without one), in calendar months (通知窗口截止月; a
// count of 0 ends the window in the month before P) — arrears of any earlier
// month included. Each notice sums exactly the rows it stamps; the
// notices of a few hundred contracts are written in one transaction, and
// when another workstation took one of their rows meanwhile those contracts
// are written again one by one, a transaction each. A sum of zero writes no
// notice. Returns the notices written, by contract.
std::vector<std::pair<QString, 生成结果>> 生成格式项目通知(const Database& db, const QStringList& 合同编号,
                                                          const std::vector<应打印标准信息>& due,
                                                          const 项目筛选& items, const QString& P,
                                                          const 通知格式& f,
                                                          const QDate& today = Clock::today());

// A receivable row a notice bills.
struct 应收行 {
  qint64 ZJ_ID = 0;
  Money ZJ_JE;
};

// A parking registration node of the car-owner tree, in tree order.
struct 车位节点 {
  qint64 登记ID = 0;
  QString 车主, 客户编号;
  bool 勾选 = false;
};
// One parking notice to write: its registrations and the tree positions
// (0-based indexes into the node list) that leave the tree with it.
struct 停车通知组 {
  std::vector<qint64> 登记ID;
  std::vector<int> 节点;
  QString 车主, 客户编号;
};
// One group per ticked registration, or, when merging, per payer: a ticked
// registration takes every later one of the same owner's name and the same
// customer code (or none, like it), ticked or not.
std::vector<停车通知组> 停车分组(const std::vector<车位节点>& nodes, bool 合并);

// One parking notice for a group: its open, un-noticed rows of the format's
// items up to month P, in one transaction as above. A sum of zero writes no
// notice.
std::optional<生成结果> 生成停车通知(const Database& db, const 停车通知组& g, const QString& 管理处,
                                     const 项目筛选& items, const QString& P, const 通知格式& f,
                                     const QDate& today = Clock::today());

// Deletes a notice and frees its rows in one transaction; false when the
// notice was already gone.
bool 删除通知(const Database& db, qint64 ID);

// ---- the notice list ------------------------------------------------------

struct 通知单行信息 {
  QString 合同编号, 客户编号, 客户名称, 座落, 单据年月, 本月应收, 合计金额, 大写, 生成日期;
  double 面积 = 0;
};
struct 通知列表行 {
  qint64 ID = 0;
  QString 显示座落;  // lease: 座落 after its first "]"; parking: 车主
  QString 客户姓名;  // lease only
  std::optional<Money> 本月应收;  // none when the notice holds none: its cell stays empty
  QDate 生成日期;
  通知单行信息 r;
};
// A building's notices are those whose contract's 座落 contains its address,
// or, when `楼宇ID` is given, those whose contract has a unit in it. A notice
// is of the format by its 格式 or its 通用格式 (`只按格式`: by 格式 alone).
std::vector<通知列表行> 读取租赁通知列表(const Database& db, const QString& 管理处, const QString& 月份,
                                         const QString& 格式, const QString& 楼宇地址,
                                         std::optional<qint64> 楼宇ID = std::nullopt, bool 只按格式 = false);
std::vector<通知列表行> 读取停车通知列表(const Database& db, const QString& 管理处, const QString& 车库编号,
                                         const QString& 月份);

// ---- receivables that may be missing -------------------------------------

struct 可能缺失 {
  QString 合同编号, 客户编号, 客户名称, 类别, 项目;
};
// For month M: contracts of the office (not terminated before M) without a
// segment of a format item covering M ("收费时段未设置", once per item, by
// contract number), then covering segments that no receivable refers to
// ("应收帐未生成"). `entries` are the window's item list entries.
// With 按合同排序 false the first kind keeps the table's order within each
// item, item by item.
std::vector<可能缺失> 应收帐可能未生成(const Database& db, const QString& 管理处, const QString& M, bool 按显示名,
                                       const QStringList& entries, bool 按合同排序 = true);

}  // namespace notices
