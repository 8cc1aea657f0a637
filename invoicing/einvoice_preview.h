// The e-invoice preview sheets: what the front desk shows before it asks for
// a fully digital e-invoice (general lines, lease of real estate,
// construction service), the seller data they read, and the sheet windows.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "toolkit/ui/child_window.h"

class Database;
class FlexGrid;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QFrame;

namespace invoicing {

enum class 预览种类 { 普通, 租赁, 建筑 };

// The window name of each sheet.
QString 预览窗口名(预览种类 kind);
// The format string of the sheet's line grid.
QString 预览表格格式(预览种类 kind);

// The seller of an office's e-invoices, read afresh for each preview.
struct 销方信息 {
  QString 名称, 税号, 开票人;  // bwqd_invoice_config; empty without a row
  QString 开户行文本;          // "销方开户银行：…；银行账号：…；" CR LF; empty when 开户银行 is Null
  QString 不动产地址;          // 不动产地址 followed by 不动产详细地址
};
// The seller's name, tax number and drawer from the office's
// bwqd_invoice_config rows (the last row read wins; empty without a row).
// The other fields stay empty.
销方信息 读取销方信息(const Database& db, const QString& 管理处);
// The bank line and the real-estate address from the office's 设置管理处
// row into `s`, both emptied first; a Null column keeps the value of an
// earlier row where several match.
void 读取销方开户行及不动产地址(const Database& db, const QString& 管理处, 销方信息& s);

// One row of the front desk's line grid (rows 1 to the last, empty ones
// included so the sheet keeps their places).
struct 预览行 {
  QString 项目, 规格, 单位, 数量, 税率, 税额, 不含税单价, 不含税金额;  // 规格: the shortened summary
};

struct 预览输入 {
  预览种类 种类 = 预览种类::普通;
  bool 普票 = false, 事业单位 = false;
  QString 购方类别, 购方名称, 购方税号;
  QDate 开票日期;
  QString 价税合计, 收入合计, 税额合计;  // the front desk's totals as text
  QString 备注, 收款人;
  std::vector<预览行> 行;
  销方信息 销方;
  QDate 租赁起, 租赁止;                                    // lease sheet
  QString 土地增值税项目编号, 建筑服务发生地, 建筑项目名称;  // construction sheet
  bool 跨地市 = false;
};

// What a sheet shows: its ten boxes and its grid (heading row included).
struct 预览内容 {
  std::array<QString, 10> 文本;
  std::vector<QStringList> 表格;
};
// The rate text of a rate given as a fraction: the percentage in its
// shortest form and "%" (0.09 → "9%", 0.015 → "1.5%").
QString 税率文本(const QString& 税率);
预览内容 开票预览内容(const 预览输入& in);

}  // namespace invoicing

// The preview sheet "开票预览" in one of its three forms. Only displays;
// "关闭" closes it.
class Frm开票预览 : public ChildWindow {
 public:
  explicit Frm开票预览(invoicing::预览种类 kind);
  void Form_Load() override;
  void 显示内容(const invoicing::预览内容& c);

  invoicing::预览种类 种类;
  QFrame *Picture1 = nullptr, *Picture2 = nullptr, *Picture3 = nullptr;
  std::array<QLineEdit*, 10> Text1{};  // 2, 4 and 8 are shown by Text1多行
  std::array<QPlainTextEdit*, 10> Text1多行{};
  FlexGrid* MSFlexGrid2 = nullptr;
  QPushButton* Command1 = nullptr;
  QLabel* Label1_7 = nullptr;
  QLabel* Image1 = nullptr;  // the fixed picture of the sheet
  // The text a box shows, whichever kind of box it is.
  QString 文本(int i) const;

 private:
  void arrangeGrid();
};
