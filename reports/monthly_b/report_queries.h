// The choices of the comprehensive monthly report B turned into its
// statements: the checks of a selection with their messages, the key list
// (one row per report line) and the receivable rows of the scope, each row
// carrying the key of its line as BZ and the line's text as DZ.
#pragma once

#include <QStringList>
#include <optional>

#include "reports/monthly_b/accumulation.h"

class Dialect;

namespace reports::monthly_b {

enum class 收费种类 { 日常, 停车 };
enum class 停车分组 { 管理处, 车库, 车主 };
// Whose parking receivables a run counts: tenants' (registrations) and
// space owners', space owners' only, or tenants' only.
enum class 统计方式 { 业主和租用户, 业主, 租用户 };

// What the window's controls say, read once at the start of a call.
struct 报表选择 {
  QStringList 管理处;        // codes of the ticked offices, in list order
  QStringList 收费项目;      // codes of the ticked items, in tree order
  QStringList 收费项目名称;  // their names, same order
  QString 统计年月;          // the month as typed
  收费种类 种类 = 收费种类::日常;
  std::optional<报表分组> 日常分组;  // none when no option is set
  std::optional<停车分组> 车位分组;
  统计方式 方式 = 统计方式::业主和租用户;
  QStringList 楼室;  // building ids (by building) or unit ids (by unit) in scope
  QStringList 车库;  // chosen garage numbers (by car owner)
};

// A refused selection: the message box to show.
struct 选择问题 {
  QString 消息;
  int 按钮 = 0;   // MsgBox buttons and icon
  QString 标题;   // empty: the application's title
  bool operator==(const 选择问题&) const = default;
};

// The checks in their order: offices, items, month, scope of the grouping.
// nullopt when the selection can be run.
std::optional<选择问题> 检查选择(const 报表选择& s);

// The grouping's name that lays out the headings ("按小区统计", …);
// empty when no grouping option is set.
QString 分组名(const 报表选择& s);

// The key list: BZ, DZ, 对方单位; empty when no grouping option is set. The
// selection must have passed 检查选择. A registration's text leaves out a
// space number, address, holder or plate that is empty; with `登记仅缺值`
// only one that is not set (report C's key list).
报表语句 键列表语句(const Dialect& d, const 报表选择& s, bool 登记仅缺值 = false);

// The receivable rows of the scope (registrations' rows for parking),
// ordered by their lines so that the rows of one line come together.
// `明细` (unordered): each row also carries what a cell's detail list shows of it
// (ZJ_ID, ZJ_LX, XM, 地址, 面积) and its sort parts O1..O11.
报表语句 应收语句(const Dialect& d, const 报表选择& s, bool 明细 = false);

// The receivable rows of owned parking spaces, ordered by their lines
// unless `明细`; only for parking. By car
// owner their keys are "产权" + the ownership's ID, lines of their own. The
// space's text leaves out an owner or plate that is empty; with
// `产权人仅缺值` only one that is not set (report C).
报表语句 产权人语句(const Dialect& d, const 报表选择& s, bool 明细 = false, bool 产权人仅缺值 = false);

// The committee grouping's owner rows keyed by building (L_ID), each row
// once however many committees its building stands under: the rows of the
// scope's buildings that stand under any committee.
报表语句 街坊楼应收语句(const Dialect& d, const 报表选择& s);

// The nine-way month filter of the receivable rows, as one bracket over the
// WYZJ columns of alias `w`, with its values appended to `params`.
QString 月份条件(const Dialect& d, const 报表月份& m, QVariantList& params);

// The place texts of a detail list's parking rows (registration r, space c
// and ownership p): a registration's with its space number as stored (a
// registration whose number is not set has no text of its row: the list
// ends there); an owned space's, ending in " [产权人]".
QString 登记行文本(const Dialect& d);
QString 产权人行文本(const Dialect& d);
// "?, ?, …" with each value appended to `params`; "NULL" for none.
QString 值占位(const QStringList& values, QVariantList& params);

// The report line's key prefix of space-owner rows by car owner.
inline const QString k产权键前缀 = QStringLiteral("产权");

}  // namespace reports::monthly_b
