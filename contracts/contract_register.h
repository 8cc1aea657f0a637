// The lease contract register as the contract window reads it: the status
// vocabulary, the contract list of an office by status option within the
// user's building scope, one contract's row, its unit rows, and which
// actions the display offers for a contract in each stage of its life.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

class Database;

namespace contracts {

// The values of 合同信息.合同状态.
namespace 合同状态 {
inline const QString 未提交 = QStringLiteral("未提交");
inline const QString 审批中 = QStringLiteral("审批中");
inline const QString 审批通过 = QStringLiteral("审批通过");
inline const QString 审批不通过 = QStringLiteral("审批不通过");
inline const QString 签约完成 = QStringLiteral("签约完成");
inline const QString 履行中 = QStringLiteral("履行中");
inline const QString 中止提交 = QStringLiteral("中止提交");
inline const QString 已中止 = QStringLiteral("已中止");
}  // namespace 合同状态

// The eight status options of the contract list, in the order of their
// buttons (two rows of four).
enum class 状态选项 { 履行中 = 0, 已中止, 新合同, 审批中, 待签约, 待生效, 审批未通过, 全部 };
inline constexpr int 状态选项数 = 8;
QString 状态选项标题(状态选项 o);

// One node of the contract list.
struct 合同列表行 {
  QString 合同编号;
  QString 对方单位;
  QString 合同状态;
  bool 已中止 = false;  // 合同中止日期 set: the node is red and names its status
  // "合同编号 对方单位", and " 合同状态" when the contract is terminated.
  QString 节点文本() const;
};

// The lease contracts (type named "租赁合同") of the office that have at
// least one unit row in a building of the scope (ids joined by ","), under
// the conditions of the option; each contract once, ordered by number. An
// empty scope lists nothing.
std::vector<合同列表行> 读取合同列表(const Database& db, const QString& 管理处代号, const QString& 楼域范围串,
                              状态选项 选项);

// One 合同信息 row as the display reads it.
struct 合同记录 {
  qint64 ID = 0;
  QString 合同编号, 合同名称, 对方单位, 客户编号, 座落, 主要条款, 对方签约人, 签约人, 合同状态, 中止原因,
      存档合同编号, 续签原合同编号, 对应续约合同编号;
  QString 面积文本;      // "#0.00", "0.00" when empty
  QString 合同金额文本;  // "#0.00", "0.00" when empty
  QDate 起租日期, 终止日期, 提交日期, 流转结束日期, 合同签订日期, 合同生效日期, 合同中止日期, 作废日期;
  std::optional<bool> 流转通过;  // empty while the approval has not ended
};

// The row whose 合同编号 is the number (the first when several match).
std::optional<合同记录> 读取合同(const Database& db, const QString& 合同编号);

// One unit row of a contract, for the unit grid.
struct 合同单元行 {
  qint64 行ID = 0;   // 合同单元信息.ID
  qint64 单元ID = 0;
  QString 楼域;      // the building's address
  QString 单元名称;  // 室表.室
  QString 面积;      // 室表.建筑面积 as stored, empty when empty
  QDate 终止日期;    // empty while the unit is let
};

// Every unit row of the contract, ended ones included, in the order they
// were added.
std::vector<合同单元行> 读取合同单元(const Database& db, qint64 合同ID);

// The unit rows of the contract still let or given back by the day: those
// whose 终止日期 is empty or not after it (a row ending later is left out).
std::vector<合同单元行> 读取合同单元(const Database& db, qint64 合同ID, const QDate& 截至日);

// The same up to a moment, compared as a date-time: a row ending at the
// moment is listed, one ending any later (later the same day included) is
// not.
std::vector<合同单元行> 读取合同单元(const Database& db, qint64 合同ID, const QDateTime& 截至时刻);

// What the display offers for a contract: captions, visibility and whether
// each action is available, decided from its dates and flags.
struct 操作状态 {
  QString 状态文本;           // 合同状态, with "(已到期)" when a contract in effect has reached its end
  QString Command18标题;      // "合同签订" or "合同生效"
  bool Command18 = false;     // sign / take effect
  bool Command19 = false;     // termination request
  int 日历按钮 = 15;          // 15, 26, 12 (Command15/26/12 shown) or 0 (none)
  bool Command2 = false;      // 确定
  QString Command9标题;       // "提交" or "流转情况"
  bool Command9 = false;
  bool Command3 = false;      // 删除 (the contract)
  bool Command10 = false;     // 作废 (never visible)
  bool 编辑按钮 = false;      // attachments 添加/删除 and 选择客户
  bool 单元按钮可见 = false;  // 单元选择 and 删除单元
  QString 说明;               // the note under the status frame; empty: hidden
  QString 续签原合同;         // the contract this one renews, while it has not taken effect
};
操作状态 显示规则(const 合同记录& r, const QDate& today);

// Which boxes of the panel can be typed into under the chosen option:
// the indexes of Text1 left editable.
std::vector<int> 可编辑字段(状态选项 o);

}  // namespace contracts
