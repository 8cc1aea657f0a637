// Invoices issued by an outside invoicing program through files: the GBK
// XML interface file it imports, its one-line result file, the export-file
// number of an office, the receipt books and blank receipts the clerk
// locates the issued number in, and the completion.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "toolkit/db/database.h"

namespace invoicing {

struct 接口发票行 {
  QString 项目, 规格型号, 单位, 数量, 单价, 金额, 税率, 商品编码;
};
struct 接口购方 {
  QString 名称, 纳税人识别号, 地址电话, 开户行及账号, 备注;
};

// The prefix in decimal directly followed by the serial as "00000000".
QString 导出文件编号(int 编号字, qint64 起始编号);
// The interface file's text, every line ended by CR LF; values escaped as
// XML character data. The net unit price and amount are the leading numbers
// of their cells divided by (1 + the rate cell's), exact to six decimals.
QString 接口文件文本(const QString& 编号, const 接口购方& 购方, const std::vector<接口发票行>& 行,
                     const QString& 复核收款人, const QString& 商品编码版本号);

// The four values of a ".Cfg" file (a quoted value read without its
// quotes; an unquoted one ends at a comma); nullopt when the file is missing.
std::optional<std::array<QString, 4>> 读取接口配置(const QString& path);
// The first value of a one-line settings file (up to the first comma), or
// nullopt when the file is missing.
std::optional<QString> 读取首值(const QString& path);
// Writes text as the only line of a UTF-8 file (CR LF), replacing it.
bool 写入单行文件(const QString& path, const QString& text);

// The result line: count (0 when the program did not issue) and number.
struct 开票结果 {
  double 份数 = 0;
  QString 发票号码;
};
std::optional<开票结果> 解析结果行(const QString& line);

// Takes the office's next export-file number: reads 编号字/起始编号 and
// raises 起始编号 by one in the same transaction (only if it is still the
// value read), so no two exports of any workstation get one number. nullopt
// when the office has no 编号字.
// Whether the office has a prefix for its export-file numbers.
bool 有导出文件编号规则(const Database& db, const QString& 管理处);
std::optional<QString> 领取导出文件编号(const Database& db, const QString& 管理处);

// Books of the department (own, then those of the departments it shares),
// of the receipt type, still in use. Each book is handed to `add` as it is
// read, so a failure (DbError) leaves what was listed before it.
void 票据入库单列表(const Database& db, const QString& 部门, const QString& 类型代号,
                    const std::function<void(const QString&)>& add);
QStringList 票据入库单列表(const Database& db, const QString& 部门, const QString& 类型代号);
struct 空白票据 {
  qint64 ID = 0;
  QString 票据编号;
};
// The blank receipts of a book numbered up to `至` (text order).
std::vector<空白票据> 未开票据(const Database& db, const QString& 入库单编号, const QString& 至);
// The books among `books` that hold the number as a blank receipt.
QStringList 定位票据(const Database& db, const QString& 票据编号, const QStringList& books);
// Voids the receipts (still blank) as "打印错误"; one transaction. Returns
// how many were voided.
int 作废空白票据(const Database& db, const std::vector<qint64>& ids, const QString& 工号);
// Stamps 开票日期 of the located receipt (still blank) with today; false when
// it was no longer blank.
bool 标记已开票(const Database& db, const QString& 入库单编号, const QString& 票据编号);

}  // namespace invoicing
