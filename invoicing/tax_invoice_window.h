// frm百旺增值税发票打印: the modal window through which a collection ends in a
// VAT invoice of the tax-control system. A caller fills the boxes and grids,
// sets the window's Tag ("前台收款", "内换票处理", "大业主收款"), empties the
// Tag of its own result button and shows the window modally; the window
// issues and prints the invoice through the tax-control client, records the
// request, adds the buyer to the title library and leaves
// "入库单编号,发票号码,票据ID,状态" in that button's Tag.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <functional>

#include "invoicing/drive_identity.h"
#include "invoicing/tax_messages.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

inline const QString k百旺增值税发票打印窗口 = QStringLiteral("frm百旺增值税发票打印");

class frm百旺增值税发票打印 : public ChildWindow {
 public:
  frm百旺增值税发票打印();

  void Form_Load() override;
  // Reads the context and asks the client for the next blank invoice; runs
  // once, when the window is first shown.
  void Form_Activate();
  void Form_Resize();  // keeps the invoice panel centred
  void QueryUnload(bool& cancel) override;

  void MSFlexGrid1_Click();
  void Text5_GotFocus();  // selects the editor's whole text
  void Text5_KeyPress(int keyAscii);
  void MSFlexGrid3_Click();
  void Text6_GotFocus();
  void Text6_KeyPress(int keyAscii);
  void Command1_Click();  // 关闭
  void Command2_Click();  // 发票打印
  void Command3_Click();  // 发票重打
  void Command8_Click();  // 发票作废
  void Command4_Click();  // 打印机设置
  void Command5_Click();  // 打印页边距设置
  void Command6_Click();  // 保存 (margins)
  void Command7_Click();  // 关闭 (margin panel)
  // The office's current key (开票管理处对应税控钥匙设置) as the window's key
  // identifier and password; false, the state unchanged, when the office has
  // no current key. Throws DbError.
  bool 读取管理处税控钥匙(const QString& 管理处代号);
  // The default printer's name: the text before the first "," of what the
  // system gives (a name, its driver and its port), without blanks.
  QString GetDeviceName() const;
  // The department's current key for the office that is bound to this
  // machine's disk (the serial number of drive 0 as 开票机器硬盘ID), as the
  // window's key identifier and password; false, the state unchanged, when
  // there is none or the read fails (after its message).
  bool 读取本机税控钥匙();
  // The drive identification behind it: GetDiskInfo reads drive `nDrive`'s
  // identify data into the window's drive record (1 when read, else 0; the
  // record is cleared first); the others as in invoicing/drive_identity.h.
  int GetDiskInfo(int nDrive);
  QString GetHardDiskInfo(int numDisk, int numType);
  QString GetHDlist();
  QString GetDiskVolume(const QString& strDiskName) const;
  invoicing::硬盘识别数据 硬盘识别{};

  // Controls (names as the callers and tests address them).
  std::array<QLineEdit*, 10> Text1{};
  std::array<QString, 10> Text1_Tag;
  FlexGrid* MSFlexGrid1 = nullptr;  // buyer
  FlexGrid* MSFlexGrid2 = nullptr;  // invoice lines
  FlexGrid* MSFlexGrid3 = nullptr;  // seller
  QString MSFlexGrid3_Tag;          // office code
  QLineEdit* Text5 = nullptr;
  QLineEdit* Text6 = nullptr;
  QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr,
              *Command5 = nullptr, *Command8 = nullptr;
  QLabel* Label3 = nullptr;
  QFrame* Picture1 = nullptr;
  // The margin panel.
  QFrame* Picture3 = nullptr;
  QLineEdit* Text2 = nullptr;
  std::array<QLineEdit*, 2> Text3{}, Text4{};
  QPushButton *Command6 = nullptr, *Command7 = nullptr, *Image1 = nullptr;

  // Where the result goes: the open window of that name (tests replace it).
  std::function<QWidget*(const QString&)> 查找窗口;
  // The printer set-up dialog; false when cancelled or failing.
  std::function<bool()> 打印机设置对话框;
  std::function<QString()> 默认打印机;  // the system's default printer entry
  QString 开票人配置路径;

  // The window's state while it is open.
  struct 状态 {
    QString 服务器地址, 服务器端口, 销方名称, 销方税号, 销方地址电话, 销方银行账号;
    QString 钥匙标识, 钥匙密码;
    QString 请求流水号, 开具代码, 开具号码, 入库单编号;
    qint64 票据ID = 0;
    bool 待回传 = false;      // an issued invoice not yet handed back
    bool 作废待记录 = false;  // voided by the client, the database stamp still missing
    bool 已回传 = false;
  } 状态;

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void buildControls();
  void setButtons(bool print, bool reprint, bool voidIt);
  bool 发送参数设置();
  void 获取当前未开票号();
  bool 发送页边距设置();
  QString 生成发票开具报文(const QString& 类型代码);
  QString 生成发票打印报文(const QString& 类型代码, const QString& 发票代码, const QString& 发票号码) const;
  QString 生成发票作废报文(const QString& 类型代码, const QString& 发票代码, const QString& 发票号码) const;
  // The issued code and number from a reply (10004: the next blank invoice; 10008: the one issued).
  void 解析当前发票号(const invoicing::税控回复& reply);
  void 解析开具发票号(const invoicing::税控回复& reply);
  // The client's message text of an exchange, for a failure message.
  static QString 解析返回信息(const invoicing::税控交换结果& exchange);
  void 回传结果(const QString& 状态文本);  // writes the result and closes
  void 写回结果(const QString& 状态文本);
  void 打开编辑框(FlexGrid* grid, QLineEdit* editor);
  void 编辑框回车(FlexGrid* grid, QLineEdit* editor, int firstRow);
  bool 打印并确认(const QString& 类型代码);
  bool 保存作废记录();
  QString 选定发票类型();
  QString 当前发票说明() const;
  int 合计行() const;
  bool activated_ = false;
};
