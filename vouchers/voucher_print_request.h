// 付款申请书: the A4 payment request sheet of an expense claim, with the
// claim's contract and budget figures, its reason and its approval steps by
// level. The sheet is a list of positioned texts and rules in millimetres,
// drawn alike on the screen page and on the printer. Approval level lines
// that no longer fit in the frame go on to a second page.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "toolkit/print/canvas.h"

class Database;

namespace vouchers {

// One approval step of a claim, with the names its post and department give.
struct 审批步骤 {
  QString 层次;
  bool 无层次 = false;  // 层次 is null: the step stays on the current level line
  QString 审批人;     // as recorded; empty when null
  bool 无审批人 = false;  // 审批人 is null: the post's employee stands for the approver
  QString 岗位姓名;   // the employee on the step's post; empty when unknown
  QString 审批日期;   // "YYYY/MM/DD"; empty while the step is open
  QString 文本() const;  // the approver (or the post's employee), a blank and the date
};

struct 申请书文本 {
  QString text;
  double x = 0, y = 0;
  QString font;
  double size = 11.25;
  bool bold = false;
  double rightEdge = 0;  // > 0: right-aligned to this edge
  bool value = false;    // a value of the claim (blue on screen)
  int page = 1;
  bool greyed = false;   // an approval entry: drawn greyed on screen
  // Where the printer writes the text when it is not where the screen does:
  // the cell's left (a centred title, a right-aligned amount); < 0 for none.
  double 打印左 = -1;
  // > 0: a text that would run past the page's right edge (210 mm) from x
  // ends at this edge instead.
  double 过页右移 = 0;
};

struct 申请书线 {
  double x1, y1, x2, y2;
  int page = 1;
};

struct 付款申请书 {
  bool found = false;             // the claim exists
  QString 理由;                   // 申请付款理由, printed by the reason rule
  std::vector<申请书文本> 文本;
  std::vector<申请书线> 线;
  std::vector<审批步骤> 审批;
  int 页数 = 1;
};

inline constexpr double k理由左 = 43.4;
inline constexpr double k理由上 = 144.5;
inline constexpr double k理由宽 = 146.0;
inline constexpr double k审批框底 = 266.7;

// The approval steps of a claim in step order; a step whose post or
// department is not in the register is not listed.
std::vector<审批步骤> 读取审批步骤(const Database& db, qint64 报销单ID);

// Builds the sheet of the claim. `levelHeight` is the height of one approval
// text line (黑体 10.5) in millimetres. An unknown claim gives the fixed texts
// and rules only, with found false.
付款申请书 构建付款申请书(const Database& db, qint64 报销单ID, double levelHeight);

// The reason split into the lines it prints on: in one piece when it is one
// line no wider than 146 mm; otherwise character by character, a line ending
// at a carriage return (which takes the line feed after it along) or with
// the character that reaches 146 mm, a line break at either end of a line
// dropped. Measured in the canvas's current font.
QStringList 理由分行(const Canvas& c, const QString& text);

// Draws the sheet on the canvas in millimetres, the reason in 宋体 of
// `reasonSize` points; a page break between pages. On the printer the rules
// are 6 dots wide and every text black.
void 画付款申请书(Canvas& c, const 付款申请书& s, double reasonSize, bool printer);

}  // namespace vouchers
