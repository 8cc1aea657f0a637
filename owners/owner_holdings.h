// Holdings (业主产业): the units an owner holds and held, each with its owner
// account (业主表), their dates and transfer, and the letting status of the
// unit (单元出租状态) that adding a holding or withdrawing a unit from
// letting switches between "可出租" and "业主自用".
#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "toolkit/db/database.h"
#include "toolkit/money/money.h"

namespace owners {

inline const QString k新进户 = QStringLiteral("新进户");
inline const QString k迁出 = QStringLiteral("迁出");
inline const QString k可出租 = QStringLiteral("可出租");
inline const QString k业主自用 = QStringLiteral("业主自用");

struct 产业行 {
  qint64 ID = 0;     // the holding
  qint64 ZH_ID = 0;  // its owner account
  qint64 S_ID = 0;
  QString 楼;  // the building's address
  QString 室;
  Money 面积;
  bool 有面积 = false;  // 面积 is not NULL
  QDate 购买日期, 起始分摊日期, 转让日期, 停止分摊日期, 起始日期, 中止日期;
};

// The owner's holdings, current and ended, each joined to the owner account
// of the same unit and owner (a holding without one is not listed), ordered
// by address, then unit number (shorter first).
std::vector<产业行> 读取业主产业(const Database& db, const QString& 业主编号);

// The dates of one holding; nullopt when it is gone.
std::optional<产业行> 读取产业(const Database& db, qint64 ID);

// Whether the unit's current letting status is "可出租".
bool 单元可出租(const Database& db, qint64 S_ID);

// The owner whose holding of the unit has no 中止日期 (whatever its start),
// by its 业主姓名 (empty text for an owner without a name or without an
// owner row; the first found when there are several); nullopt only when no
// holding of the unit is open, that is when the unit is free to be picked.
std::optional<QString> 单元目前产权人(const Database& db, qint64 S_ID);

// The unit's building area (0 when empty).
Money 单元建筑面积(const Database& db, qint64 S_ID);

// The tenant whose lease contract line covers the unit on the day (起始日期
// on or before it, 终止日期 empty or after it), named by 客户名称; empty
// without one.
QString 单元当日租户(const Database& db, qint64 S_ID, const QDate& 日);

// What the holdings panel saves.
struct 产业输入 {
  qint64 ID = 0;     // the holding changed; 0 for a new holding
  qint64 ZH_ID = 0;  // its owner account (changes)
  qint64 S_ID = 0;
  QString 业主编号;
  QString 业主姓名;  // copied into a new owner account
  QString 联系人;    // copied into a new owner account
  Money 面积;
  QDate 购买日期, 起始分摊日期, 转让日期, 停止分摊日期, 起始日期, 中止日期;
  bool 可出租 = false;    // the tick now
  bool 原可出租 = false;  // the tick as loaded or picked
};

enum class 产业保存状态 {
  已保存,
  有租户,      // a change withdrawing the unit from letting while a tenant holds it: nothing written
  已有业主,    // a new holding of a unit whose owner account is still "新进户": nothing written
  已有产权人,  // a new holding of a unit another holding still holds: nothing written
  未找到,      // the holding changed is gone
};

struct 产业保存结果 {
  产业保存状态 状态 = 产业保存状态::已保存;
  QString 租户;    // the tenant that kept the letting status (also when a new holding was saved)
  QString 原业主;  // 已有业主: the account's 姓名; 已有产权人: the owner's name
  bool 状态已切换 = false;  // a letting-status row was written
  qint64 ID = 0;
  qint64 ZH_ID = 0;
};

// Saves a holding in one transaction, the owner accounts locked against
// other workstations so that a unit never gets two "新进户" accounts:
//  - the letting status, for a new holding always and for a change only when
//    可出租 is being unticked: unless a tenant's contract line covers the unit
//    today, the unit's open status rows end today and a row "可出租" or
//    "业主自用" starts today; with a tenant a change is refused, a new
//    holding is saved without touching the status;
//  - new: refused while the unit has a "新进户" account or an open holding;
//    otherwise the holding and its "新进户" owner account are inserted;
//  - change: the six dates of the holding, and with a transfer date its
//    owner account becomes "迁出" on that date.
产业保存结果 保存产业(const Database& db, const 产业输入& 输入, const QDate& 今天);

}  // namespace owners
