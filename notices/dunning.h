// Dunning: the contracts with unpaid receivables of chosen items up to a
// month (the dunning window frm催缴通知单打印), the conditions it hands to
// the print-format dialog, and the bilingual owner sheet (frm催缴通知单):
// its work table, its sheets and their drawing.
#pragma once

#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "output/print_engine.h"
#include "toolkit/money/money.h"
#include "toolkit/clock/clock.h"

class Canvas;
class Database;

namespace notices {

struct 催缴合同 {
  QString 合同编号, 对方单位;
  QDate 终止日期;
  bool 已中止 = false;
  // "   [已中止]", "   [已超期]" (end date today or earlier) or "".
  QString 状态标记(const QDate& today = Clock::today()) const;
};
// Contracts of a known contract type with a unit in the building and a
// receivable of one of the items up to the month without a paid date
// (whatever its settlement or adjustment date), by contract number.
std::vector<催缴合同> 读取催缴合同(const Database& db, qint64 L_ID, const QStringList& items, const QString& month);

// The conditions of one dunning document: the contract (main query) and its
// open receivables of the items up to the month (list query), grouped per
// item name for 汇总. Every value is bound.
std::pair<打印条件, 打印条件> 催缴打印条件(const QString& 合同编号, const QStringList& items, const QString& month,
                                          bool 汇总);

// ---- the owner sheet -------------------------------------------------------

// Creates a temporary work table of the owners' open receivables (ZH_ID,
// ZJ_LX, ZJ_CNY, ZJ_JE) of the office's units, of the items, up to the month,
// on this connection, and returns its name.
QString 创建业主催缴工作表(const Database& db, const QString& 管理处, const QStringList& items, const QString& month);
void 删除业主催缴工作表(const Database& db, const QString& table);

struct 催缴业主 {
  qint64 ZH_ID = 0;
  QString 姓名, DZ, DZ_ENG;
};
std::vector<催缴业主> 读取催缴业主(const Database& db, const QString& table);

struct 催缴项目行 {
  QString XM, XM_ENG, 月份金额;  // "200601[100.00] 200602[100.00]"
  Money 合计;
};
struct 业主催缴单 {
  催缴业主 业主;
  std::vector<催缴项目行> 项目;  // every item; the sheet shows the first three
  Money 合计;                   // of all items
  QString 大写;
};
业主催缴单 读取业主催缴单(const Database& db, const QString& table, const 催缴业主& owner);

struct 催缴单抬头 {
  QString 公司名称, 公司英文名称;
  QString 办公地址, 办公地址_ENG, 管理处名称, 管理处英文名称, 联系电话, 单位名称, 开户银行, 银行账号;
};
催缴单抬头 读取催缴单抬头(const Database& db, const QString& 管理处);

// The smallest font the month boxes shrink to.
inline constexpr double k最小字号 = 5.0;
// Draws one sheet in millimetres on the current page; the data fields in
// `dataColour` (blue on screen; the printer prints everything in black). On
// screen (屏幕) the English heading of the month column is not shown and the
// month boxes keep their font.
void 画业主催缴单(Canvas& c, const 业主催缴单& sheet, const 催缴单抬头& head, const QColor& dataColour = Qt::black,
                  bool 屏幕 = false);
// A page range as the printer dialog gave it, cut to 1 … count and put in
// order (5–3 prints 3 to 5).
std::pair<int, int> 催缴打印范围(int from, int to, int count);

}  // namespace notices
