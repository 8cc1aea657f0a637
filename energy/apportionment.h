// The difference of a master meter spread over its sub-meters: the month's
// master readings of an office and kind, the sub-meter lines of one master
// (fresh from the readings or as saved in 差额分摊), the computation of the
// shares, and the save, undo and billing of a set. The window
// frm总分表差额分摊处理 collects the choices and shows what these return.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "toolkit/db/database.h"
#include "toolkit/money/money.h"

namespace energy {

// One office, meter kind (its name) and month ("YYYYMM").
struct 差额分摊范围 {
  QString 管理处;
  QString 种类;
  QString 年月;
};

// A reading of a top-level meter in the month.
struct 上级表读数 {
  qint64 ID = 0;
  QString 表具编号;
  std::optional<Money> 耗量, 应收, 帐单金额;
  bool 单据生成 = false;
  bool 分摊 = false;
};
// The readings of the month of the office's top-level meters (those that
// name no master: the register gives them level 1), by meter number.
std::vector<上级表读数> 读取上级表读数(const Database& db, const 差额分摊范围& r);

// The readings of the month whose meter is the master of another meter and
// has a binding, each with the attribute of its binding (one line per
// binding), by meter number: the master list's other selection.
struct 总表读数 {
  上级表读数 读数;
  QString 属性;  // 表具属性设置.属性 of the binding; empty when it has no name
};
std::vector<总表读数> 读取总表读数(const Database& db, const 差额分摊范围& r);

// One sub-meter line: a reading with its own binding (fresh), or a saved
// share (ID set).
struct 分摊下级表行 {
  qint64 ID = 0;  // 差额分摊.ID once saved
  QString 表具编号;
  QString 单元;     // building address and unit
  QString 客户信息; // tenant of the binding's contract
  std::optional<Money> 自用耗量, 自用金额, 固定补额, 分摊数, 单价, 分摊金额;
  bool 单据生成 = false;
  QString 合同编号;
};

// The totals add the amounts as the grid shows them, to two decimals.
struct 下级表明细 {
  bool 已保存 = false;  // the lines come from a saved set
  std::vector<分摊下级表行> 行;
  Money 自用金额合计, 固定补额合计, 分摊合计;
  Money 差额;  // master amount − own use − subsidies
};
// The sub-meters of master `总表编号` whose binding is active in the month and
// whose unit lies in a building of the office: the saved set when there is
// one, otherwise the month's readings with a consumption other than 0.
下级表明细 读取下级表明细(const Database& db, const 差额分摊范围& r, const QString& 总表编号, Money 总表金额);

enum class 分摊方式 { 平均, 按自用金额, 按自用金额加固定补额 };

struct 分摊计算结果 {
  bool 成功 = false;
  QString 系数;  // the coefficient as shown, eight decimals
  std::vector<Money> 分摊金额;
  std::size_t 余数行 = 0;  // the line (from 1) that took the remainder; 0 when none did
};
// The coefficient of the mode, rounded to eight decimals (even: 差额 / the
// number of lines; by own use: 差额 / 自用金额合计; with subsidy: 差额 /
// (自用金额合计 + 固定补额合计)), and each line's share: that coefficient
// (even) or the coefficient times the line's 自用金额 (plus its 固定补额),
// to `小数位数` decimals (0 元, 1 角, 2 分), halves away from zero. When the
// shares do not add up to 差额 in two decimals, what is missing goes to the
// line that `抽取` (uniform in [0, 1)) picks: floor(抽取 × (lines + 1)), 0
// counting as the first line. The two amount modes are refused when the
// own-use total is 0; a mode without divisor is refused too.
分摊计算结果 计算分摊(const 下级表明细& d, 分摊方式 方式, int 小数位数, double 抽取);

enum class 分摊写入结果 {
  完成,
  状态已变,   // the master reading is no longer in the state the window showed
  已生成应收, // a share of the set is billed
  已封帐,
  缺少应收,   // a tenant has no open metered receivable for the month
};
struct 分摊写入 {
  分摊写入结果 结果 = 分摊写入结果::完成;
  QString 表具编号;  // the line that stopped the billing
  // Billing only: the lines passed over because they have no contract or no
  // binding with a charge item (IDs and sub-meter numbers, in line order).
  std::vector<qint64> 跳过ID;
  QStringList 跳过表具;
};

// Saves every line and marks the master reading 分摊 = 1, in one
// transaction. Lines without a stored row are inserted (their ID is set),
// on a first save only while the reading is neither apportioned nor billed
// and the set is empty. Lines carrying the ID of their stored row update its
// quantity, price, share, time and user, only while the reading is not
// billed and each row is still in the set and unbilled.
分摊写入 保存差额分摊(const Database& db, const 差额分摊范围& r, const QString& 总表编号, qint64 总表读数ID,
                      std::vector<分摊下级表行>& 行, const QString& 用户, const QDateTime& 时间);

// Deletes the set and clears the mark, in one transaction, only while the
// reading is apportioned and not billed and no share of the set is billed.
分摊写入 恢复差额分摊(const Database& db, const 差额分摊范围& r, const QString& 总表编号, qint64 总表读数ID);

// Whether the office has closed the month itself (a closing's 封帐年月
// equal to it as a number). Inside a transaction the closings are held
// until it ends (封帐锁定).
bool 分摊月份已封帐(const Database& db, const QString& 管理处, const QString& 年月);

// Adds each saved share to its tenant's open metered receivable and the
// surcharge (share × 附加费费率 / 100, half away from zero to `小数位数`) to
// the tenant's open surcharge row (a new one when there is none), stamps the
// shares billed and the master reading. A line without a contract, or whose
// sub-meter has no binding with a charge item for that contract, is passed
// over: neither billed nor stamped, and named in the result. Every other
// line is checked first; a tenant without its open metered receivable stops
// the run and nothing is written. One transaction, guarded by the reading's
// 单据生成 being empty. Given the lines the window shows (`所示分摊`: each
// share's text by its ID), only those are billed, each described by its
// text; a share of the set the window does not show (its binding no longer
// active in the month, say) is neither billed nor stamped. Without it every
// unbilled share of the set is billed, in its plain form.
分摊写入 生成分摊应收(const Database& db, const 差额分摊范围& r, const QString& 总表编号, qint64 总表读数ID,
                      int 小数位数, const QString& 用户, const QDateTime& 时间,
                      const std::optional<QHash<qint64, QString>>& 所示分摊 = std::nullopt);

// A money value as plain text without trailing zeros ("12.34", "33.5", "250").
QString 金额简写(Money m);

}  // namespace energy
