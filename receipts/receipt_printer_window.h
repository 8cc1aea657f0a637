// 自定义票据打印: prints one receipt of a collection in a custom layout of the
// collecting department. The calling window names itself in Tag, may set the
// "票据过滤" and "格式部门" properties, and shows the printer modally; the
// receipt's book and number go back as "book,number" in the "Tag" property
// of the caller's result button (empty: nothing printed).
#pragma once

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <functional>
#include <optional>

#include "receipts/receipt_page.h"
#include "receipts/receipt_recording.h"
#include "toolkit/ui/child_window.h"

namespace receipts {
inline const QString k票据打印窗口 = QStringLiteral("frm自定义票据打印");

// Who may call the printer and where its result goes.
struct 调用方 {
  QString 名称;        // the printer's Tag
  QString 窗口;        // the calling window's name
  QString 结果按钮;    // the caller's button whose "Tag" property takes the result
  bool 退出时清空 = true;  // the printer empties it when the user leaves
};
const std::vector<调用方>& 调用方表();
const 调用方* 查找调用方(const QString& tag);

// The page on screen: the layout's lines and fixed texts drawn, one edit box
// per data field; what the user types into a box is printed.
class 票据预览页 : public QWidget {
 public:
  explicit 票据预览页(QWidget* parent = nullptr);
  void 设置(票据页* page);
  // Puts the page's texts into the boxes again (after the print flow wrote one).
  void 刷新();
  static double 每毫米像素();
  std::vector<QLineEdit*> 框;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  票据页* page_ = nullptr;
};
}  // namespace receipts

class frm自定义票据打印 : public ChildWindow {
 public:
  explicit frm自定义票据打印(QWidget* parent = nullptr);
  void Form_Load() override;

  QFrame* Picture3;                  // button bar
  QPushButton* Command3;             // 选择打印机
  QLabel* Label2;                    // 所选打印机：
  QPushButton *Command4, *Command1, *Command2;  // 票据选择 / 打印 / 退出
  QScrollArea* Picture1;             // preview area
  receipts::票据预览页* Picture2;     // the page
  QFrame* Picture4;                  // 请选择票据编号
  QComboBox *Combo1, *Combo2;        // 票据簿编号 / 票据编号
  QPushButton *Command5, *Command6;  // 确定 / 作废票据

  // The first activation: the book list (with a filter), the caller's
  // loader, and 打印 enabled unless the receipt was refused.
  void 激活();
  bool 初始化(const QString& PJLB);
  void 获取前台收款数据();
  // The receipt of a large-owner collection, read from its window's controls.
  std::optional<receipts::前台收款数据> 获取大业主收款数据() const;
  // The receipt of a deposit collection or conversion, from its window.
  std::optional<receipts::前台收款数据> 押金处理数据() const;
  // The new receipt of an exchange, read from the exchange window's controls.
  std::optional<receipts::前台收款数据> 获取内换票处理数据() const;
  // A receipt exchanged by row: the layout and the lines side by side in one
  // row of the caller's MSFlexGrid3 (the row number in Picture1's "Tag"),
  // the payer in its Text3(6).
  std::optional<receipts::前台收款数据> 获取调换票处理数据() const;
  // A renovation receipt: the layout named in Picture3's "Tag", every box
  // left empty.
  void 获取装修票据数据();
  void 票据簿列表();
  void 票据编号列表();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void Command5_Click();
  void Command6_Click();
  void Combo2_Click();
  // Voids the number chosen in Combo2 from the book panel (false: the
  // program is ending, the server being unreachable).
  bool 票据作废();
  // Prints the page as the preview shows it.
  void 票据打印();

  // Set by the caller before showing: the book filter ("type suffix") and the
  // department whose layouts are looked up (the user's when empty).
  QString 票据过滤() const;
  QString 格式部门() const;

  // State kept while open.
  bool 票据管理 = false;
  QString 编号字;
  QString 本次票据编号;
  receipts::票据页 页;
  receipts::装载结果 数据;
  bool 行数不足 = false;
  bool 格式已载入 = false;  // a layout was found and its page built
  std::optional<receipts::记录结果> 已记录;
  std::vector<qint64> 已记录号;  // book mode: the rows this window printed on

  // Hooks: where the front desk's values come from, the caller's window by
  // name, and the output of a print (false: the job did not run).
  std::function<std::optional<receipts::前台收款数据>()> 前台数据来源;
  std::function<QWidget*(const QString&)> 查找窗口;
  // The window of a "调换票处理" caller, which no window name finds.
  QPointer<QWidget> 调换票窗口;
  std::function<bool(const receipts::票据页&)> 打印输出;
  // Re-opens the connection when the server stopped answering during a
  // void: by default a new connection to the same server with the same
  // statement time-out.
  std::function<void()> 重新连接;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void buildUi();
  void 结果回传(const QString& text);
  void 页面放置();
  bool 已激活_ = false;
  bool 待放置_ = false;
  QWidget* 页面底_ = nullptr;  // the sheet under the page in the preview area
};
