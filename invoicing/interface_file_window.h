// VAT invoices issued by an outside invoicing program through interface
// files: the caller fills the item and buyer grids, the window writes the
// GBK XML file, waits for the result file, locates the issued number among
// the department's blank receipts, voids spoiled blanks and completes.
#pragma once

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <array>
#include <optional>

#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

class frm增值税发票打印 : public ChildWindow {
 public:
  frm增值税发票打印();

  void Form_Load() override;
  void 票据类型列表();
  void Combo1_Click();
  void 票据入库单列表();
  void Combo2_Click();
  // The chosen book's blank receipts numbered up to the one in Text1.
  void 未开票据列表();
  void Command1_Click();  // 批量导出文件
  void Command5_Click();  // 手动导出文件
  bool 建立接口文件(bool SDDR);
  void 解析回写文件();
  void 票据定位();
  void Command4_Click();  // 标志为废票
  void Command6_Click();  // 导出成功
  void Command7_Click();  // 导出失败
  void Command2_Click();  // 打印完成
  void Command3_Click();  // 取消打印
  void Command8_Click();  // 保存商品编码版本号

  // Seconds the automatic export waits for the result file.
  int 等待秒数 = 90;
  // The result handed back ("book,number,ID"), also written into the
  // caller's button; empty until completed.
  QString 打印结果;

  FlexGrid* MSFlexGrid1 = nullptr;
  FlexGrid* MSFlexGrid2 = nullptr;
  QComboBox* Combo1 = nullptr;
  std::array<QLabel*, 11> Label1{};
  QLineEdit* Text2 = nullptr;
  QPushButton* Command8 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command5 = nullptr;
  QPushButton* Command3 = nullptr;
  QFrame* Picture1 = nullptr;
  QComboBox* Combo2 = nullptr;
  QLineEdit* Text1 = nullptr;
  QListWidget* List1 = nullptr;
  QPushButton* Command4 = nullptr;
  QPushButton* Command6 = nullptr;
  QPushButton* Command7 = nullptr;
  QPushButton* Command2 = nullptr;

 private:
  bool 准备导出(bool manual);
  QString 程序文件(const QString& name) const;
  std::array<QString, 4> 配置_;
  QString 导出文件编号_;
  QString 接口文件_;
};
