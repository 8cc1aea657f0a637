// The payment voucher (付款凭证) of an expense claim: a 核算凭证 sheet with
// the claim's header, the payee, seven line rows a sheet and the decided
// approvals. A claim of more than seven lines goes on over further sheets
// with its total on the last. Printing stamps 凭证打印日期 of the printed
// claims, once the whole job has gone to the printer.
#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "toolkit/money/money.h"
#include "toolkit/print/canvas.h"

class Database;

namespace vouchers {

inline constexpr int k付款凭证每张行数 = 7;
inline constexpr double k审批换行宽 = 135;

struct 付款凭证行 {
  QString 摘要, 科目代号, 科目名称;  // 科目名称 empty when the account is not in 财务科目
  Money 金额;
};

struct 付款凭证 {
  qint64 报销单ID = 0;
  QString 部门名称, 报销日期, 付款方式, 银行卡号, 对方单位名称, 对方帐号, 对方银行, 制单人, 报销人, 凭证编号, 附件张数;
  std::vector<付款凭证行> 行;
  // Decided approval steps, the last first: department name and the name of
  // the post's holder on the approval day.
  std::vector<std::pair<QString, QString>> 审批;
  Money 合计() const;
  int 张数() const;  // sheets: at least one
};

// A department's name (种类 1) or the holder of a post on a day ("YYYY-MM-DD";
// 种类 2); empty text when there is none.
QString 查询名称(const Database& db, const QString& 代码, int 种类, const QString& 日期);

// The claim with its lines and decided approvals; nullopt when there is none
// or its department is not in the register.
std::optional<付款凭证> 读取付款凭证(const Database& db, qint64 报销单ID);

// The sheet without a claim: the titles, the header captions and the ruled
// grid with its headings.
void 画付款凭证格式(Canvas& c);

// Draws sheet `sheet` (from 0) of the claim; printer and preview use the same
// positions. The page is not ended.
void 画付款凭证(Canvas& c, const 付款凭证& v, int sheet);

// Draws every sheet of every claim, a page break between them.
void 画付款凭证全部(Canvas& c, const std::vector<付款凭证>& claims);

// Stamps 凭证打印日期 of the claims with the day, in one transaction.
void 记录凭证打印日期(const Database& db, const std::vector<qint64>& ids, const QDate& day);

}  // namespace vouchers
