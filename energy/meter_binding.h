// Meter bindings (单元表具设置): which meter bills which unit of which lease
// contract, from which month, with which readings, formula, price, surcharge
// and subsidy. The binding window (frm单元对应表具设置) collects input and shows
// results; every read and write it makes is here.
#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "toolkit/db/database.h"
#include "toolkit/money/money.h"

namespace energy {

// "合同编号【对方单位】", or the number alone without a counterparty.
QString 合同文本(const QString& 合同编号, const QString& 对方单位);
// The contract number of a contract text: the text before its first "【".
QString 合同文本编号(const QString& text);

// The number a box's text begins with (sign, digits, one point), exact;
// 0 when it begins with none.
Money 前导数值(const QString& text);

// The charge items a metered charge or surcharge can be billed under: the
// current items of the categories 日常收费 and 代收费, ordered by code as text.
struct 收费项目行 {
  QString DH, XM;
};
std::vector<收费项目行> 读取抄表收费项目(const Database& db);

// A meter of the binding tree's first view: once per current binding that
// names a contract of a running approved contract, and once unbound
// (设置ID 0) when it has no current binding or one without contract. Meters
// with a stop date are left out.
struct 关联表具行 {
  QString 电表编号;
  bool 在用 = false;  // 状态 1
  qint64 设置ID = 0;  // 0: unbound
  QString 合同编号, 对方单位;
  bool 合同已中止 = false;
  QString 合同文本() const;
};
std::vector<关联表具行> 读取表具关联树(const Database& db, const QString& 管理处, const QString& 种类);
// Two other ways to the first view, which the window does not use. Meter by
// meter (逐表装入表具关联树): each meter of the office and kind without a
// stop date, with the first current binding (by 设置ID) of the kind, not a
// large owner's, on a unit still in a running approved contract of that
// binding within the user's buildings; unbound without one.
std::vector<关联表具行> 逐表装入表具关联树(const Database& db, const QString& 管理处, const QString& 种类,
                                           const QString& 楼域范围列表);
// For electric meters (装入电表关联树): each meter of the office and kind once,
// by number, with the first binding of an electric meter (not a large
// owner's) on a unit of the user's buildings under a running approved
// contract; only ended ones with 仅已终止. The contract is shown only when that
// binding is current.
std::vector<关联表具行> 装入电表关联树(const Database& db, const QString& 管理处, const QString& 种类,
                                       const QString& 楼域范围列表, bool 仅已终止);

// An ended binding of the second view: on a unit of a building of the office
// within the user's building scope (an empty scope lists nothing).
struct 终止关联行 {
  QString 表具编号;
  qint64 设置ID = 0;
  QString 合同编号, 对方单位;
  bool 合同已中止 = false;
  QString 合同文本() const;
};
std::vector<终止关联行> 读取终止关联树(const Database& db, const QString& 管理处, const QString& 种类,
                                  const QString& 楼域范围列表);

// The unit of a binding, when its building is one of the office's within the
// user's building scope and an approved contract holds it; with 履行中 (the
// view of current bindings) a running contract whose link to the unit has no
// end date.
struct 关联单元 {
  qint64 L_ID = 0, S_ID = 0, 设置ID = 0;
  QString DZ, 室;
  QString 文本() const { return DZ + 室 + "室"; }
};
std::optional<关联单元> 读取关联单元(const Database& db, const QString& 电表编号, qint64 设置ID, const QString& 管理处,
                                     const QString& 楼域范围列表, bool 履行中);

// A unit of an approved contract for the unit selection, with the meter of
// each current binding of the unit (one row per binding; empty 表具编号 when
// it has none). Every link of the contract counts, also one that has ended.
struct 合同单元行 {
  QString 合同编号, 对方单位, DZ, 室, 表具编号;
  qint64 L_ID = 0, S_ID = 0;
  QDate 合同中止日期;
  QString 合同文本() const;
  QString 单元文本() const;  // DZ 室 "室" <meter> or <无关联表具>
};
std::vector<合同单元行> 读取合同单元树(const Database& db, const QString& 管理处, const QString& 楼域范围列表,
                                bool 已中止);

// The by-building trees of the unit selection, which the panel does not
// use: the office's buildings of the user's scope, in building order, each
// with its units of approved contracts (装入楼宇单元树; by the length of 室,
// then 室) or with those contracts once each (装入楼宇合同树; by number).
// Running: contract not terminated and the unit's link without end date;
// terminated: the contract terminated or the link ended.
struct 楼宇树节点 {
  qint64 S_ID = 0;  // 0 on a contract node
  QString 室, 合同编号, 对方单位;
  QDate 合同中止日期;
  QString 单元文本() const;  // 室【合同编号 对方单位】, " 合同已中止" when terminated
  QString 合同文本() const;  // 合同编号【对方单位】, " 合同已中止" when terminated
};
struct 楼宇树楼宇 {
  qint64 L_ID = 0;
  QString DZ;
  std::vector<楼宇树节点> 节点;
};
std::vector<楼宇树楼宇> 读取楼宇单元树(const Database& db, const QString& 管理处, const QString& 楼域范围列表,
                                       bool 已中止);
std::vector<楼宇树楼宇> 读取楼宇合同树(const Database& db, const QString& 管理处, const QString& 楼域范围列表,
                                       bool 已中止);

// The panel's values: of a binding, or of the meter register for a new one.
struct 关联面板值 {
  QString 电表编号;
  QString 属性编号;  // the meter's attribute (电表设置.属性)
  QString 起始抄见数, 谷时起始抄见数, 起始年月, 固定单价, 固定补贴金额, 附加费费率, 倍率, 终止日期, 备注;
  QString 项目ID, 附加费项目ID;
  int 处理流程 = -1;
  bool 固定补贴 = false, 收附加费 = false, 分摊 = false;
};
// A binding by its key (any state), with the meter's attribute; nothing
// when the meter is no longer in the register.
std::optional<关联面板值> 读取关联(const Database& db, qint64 设置ID);
// A meter without binding: start readings, installation month ("0" without
// date), the price calculation mode in the price box, subsidy and multiplier
// of the register; the stop note for a stopped meter. Nothing when the meter
// does not exist.
std::optional<关联面板值> 读取表具初值(const Database& db, const QString& 电表编号);

// A unit's binding as the panel would show it, found by unit (单元ID not 0)
// or else by contract, for the meter and kind, ended or not (the first by
// 设置ID). Nothing when there is none. Unlike 读取关联 the attribute is the
// one stored with the binding, shown by name; empty columns stay empty where
// the other display shows 0.
struct 单元关联面板值 {
  QString 电表编号;
  QString 属性文本;                        // 属性, and "[租户用]" for a tenants' attribute
  QString 属性编号;                        // the binding's 表具属性编号, "0000" when empty
  bool 合同设置 = false;                   // not a tenants' attribute: 合同设置 takes its caption
  QString 起始抄见数, 谷时起始抄见数;      // "0" when empty
  QString 起始年月, 固定单价, 附加费费率;  // "" when empty; the price "0.000"
  std::optional<QString> 固定补贴金额;     // "0.00"; nothing: the box keeps its text
  QString 倍率;                            // "1" when empty
  QString 终止日期, 备注;
  QString 项目ID, 附加费项目ID;  // the codes the item lists take
  int 处理流程 = -1;             // 0, 1, 2, or -1 none
  bool 固定补贴 = false, 收附加费 = false, 分摊 = false;
};
std::optional<单元关联面板值> 显示单元关联(const Database& db, const QString& 种类, qint64 单元ID,
                                           const QString& 电表编号, const QString& 合同编号);

// What the panel holds when "保存关联" is pressed (texts as typed).
struct 关联输入 {
  QString 起始抄见数, 起始年月, 倍率, 固定单价, 固定补贴金额, 附加费费率, 谷时起始抄见数, 备注;
  int 处理流程 = -1;  // the chosen formula, -1 none
  QString 项目ID;     // "" none
  QString 附加费项目ID;
  bool 收附加费 = false, 固定补贴 = false, 分摊 = false;
  QString 属性编号;  // the attribute in the panel; "" none
};

// The first failing check of the save, in the order the clerk sees them.
struct 关联检查 {
  enum 焦点 { 无, 初始抄见数, 起始年月, 倍率, 固定单价, 附加费费率 };
  QString 消息;  // "" when every check passes
  焦点 焦点框 = 无;
  bool 倍率置1 = false;  // the multiplier box gets "1"
};
关联检查 检查关联(const 关联输入& in);
// Six digits of a year and a month 01 to 12.
bool 是年月(const QString& text);

struct 关联保存结果 {
  // 单元已不可用: the contract no longer runs or holds the unit, or the
  // binding shown was ended meanwhile (by another workstation or the
  // contract's termination).
  enum 种类 { 新增, 修改, 表具不存在, 单元已不可用 } 结果 = 新增;
  qint64 设置ID = 0;
};
// Saves the binding of a meter to a unit in one transaction with the meter's
// attribute (电表设置.属性, NULL for none): the binding shown (设置ID), or
// else the current binding of the meter and unit, is changed in place (its
// unit, contract and attribute kept); without either a new one is added, but
// only while the contract is approved and running and has the unit among
// its units (a link that has ended counts). Checks
// (检查关联) are the caller's. Throws DbError; nothing is then written.
关联保存结果 保存关联(const Database& db, const QString& 电表编号, const QString& 种类, qint64 单元ID,
                    const QString& 合同编号, qint64 设置ID, const 关联输入& in);

// Ends on a day, also one before their start month, the current bindings of
// the contract, meter and kind; ended ones keep the day they ended. "" when
// one was ended, else the refusal when none of them is current any more.
QString 终止关联(const Database& db, const QString& 合同编号, const QString& 电表编号, const QString& 种类,
               const QDate& 终止日期);
// Deletes an ended binding with every other ended binding of its contract,
// meter and kind that no reading names; "" when deleted, else the refusal:
// readings refer to it, or it is current.
QString 删除关联(const Database& db, qint64 设置ID);

}  // namespace energy
