// The charge standards of one lease contract (收费设置): per charge item the
// time segments with their way of charging, the segment editor, and the
// receivable rows of the segment in the editor: generated, listed, checked
// against the segment amount, corrected, deleted and given due months.
// Opened only from the contract window, which hands the contract over.
#pragma once

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>
#include <array>
#include <optional>

#include "billing/charge_standards.h"
#include "contracts/payment_terms.h"
#include "platform/bill_push.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

namespace billing {
struct 生成行;
}

class frm收费标准设置 : public ChildWindow, public contracts::收费标准交接接收方 {
 public:
  explicit frm收费标准设置(QWidget* parent = nullptr);

  void 接收合同(const contracts::收费标准交接& h) override;
  void Form_Load() override;
  void Form_Activate();

  // ---- top band ----------------------------------------------------------
  std::array<QLabel*, 2> Label2{};
  QLabel* Text2;        // the contract summary; its tag is 合同编号
  QString Text2_Tag;
  QString Label2_0_Tag; // 合同信息.ID
  QComboBox* Combo3;    // charge item: code, one blank, name
  QString Combo3_Tag;   // office code
  QComboBox* Combo4;    // items that already have segments
  QPushButton* Command15;
  std::array<QLabel*, 11> Label1{};
  std::array<QLabel*, 2> Label6{};
  QLabel* Text6;
  QLabel* Label3;
  std::array<QLabel*, 16> labSetup{};

  // ---- segment list and editor -------------------------------------------
  QGroupBox* Frame1;
  FlexGrid* MSFlexGrid1;
  QString MSFlexGrid1_Tag;  // lease area text
  QGroupBox* Frame2_0;
  QGroupBox* Frame3;
  std::array<QLineEdit*, 2> Text4{};
  std::array<QToolButton*, 2> Command3{};
  std::array<QRadioButton*, 2> Option1{};
  QGroupBox* Frame2_2;  // fixed price
  QGroupBox* Frame2_1;  // by quantity
  std::array<QLineEdit*, 2> Text1{};
  QLineEdit* Text8 = nullptr;
  QCheckBox* Check4 = nullptr;
  QCheckBox* Check2;
  QRadioButton *Option2, *Option3, *Option4;
  QCheckBox* Check1;
  std::array<QLineEdit*, 3> Text3{};
  std::array<QLabel*, 6> Label5{};
  QComboBox* Combo1;
  QComboBox* Combo2;
  QGroupBox* Frame5;
  std::array<QLineEdit*, 8> Text5{};
  QCheckBox* Check3;
  QPushButton *Command1, *Command2, *Command4;
  QCalendarWidget* MonthView1;
  QString MonthView1_Tag = "0";

  // ---- receivable side ---------------------------------------------------
  QGroupBox* Frame4;
  std::array<QLabel*, 2> Label4{};
  FlexGrid* MSFlexGrid2;
  QWidget* Picture2;
  QLabel* Label7;
  std::array<QRadioButton*, 3> Option5{};
  QWidget* Picture1;
  QPushButton *Command6, *Command9, *Command10, *Command8, *Command7, *Command11, *Command5;
  QLineEdit* Text7;
  QToolButton* Command12;
  QFrame* Picture3;
  QLabel *Label8, *Label9, *Label10, *Label11, *Label12;
  QLineEdit *Text9, *Text10;
  QPushButton *Command13, *Command14;

  bool 已结账 = false;

  // ---- procedures --------------------------------------------------------
  void ClearControl();
  void Combo3_Click();  // the charge-item load
  void Combo4_Click();
  void MSFlexGrid1_Click();  // the segment load
  void Command1_Click();
  void Command2_Click();
  void Command4_Click();
  void Command5_Click();
  void Command6_Click();
  void Command7_Click();
  void Command8_Click();
  void Command9_Click() { 应收帐列表(); }
  void Command10_Click();
  void Command11_Click();
  void Command12_Click();
  void Command13_Click();
  void Command3_Click(int index);
  void MonthView1_DateClick(const QDate& d);
  void MSFlexGrid2_Click();
  void Text7_KeyPress(int& KeyAscii);
  void 应收帐列表();
  void 时段金额计算();
  bool 不能删除() const;

  // The segment whose ID stands in the current row of the segment list.
  qint64 当前时段ID() const;
  int 精度() const;
  Money 租赁面积() const;

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // The fixed panels (the top band, the segment and the receivable frames)
  // scroll inside fixedPanels where the work area is smaller than they are;
  // 关闭 stands beside them and stays in view.
  QScrollArea* fixedPanels = nullptr;
  QWidget* panelBody = nullptr;
  void layOutPanels();
  void buildUi();
  void 方式切换();
  void 写合计(const std::vector<billing::时段设置>& segments);
  void 设置项目合计();
  void 接收方可用(bool on);
  billing::时段录入 编辑内容() const;
  void 结账锁定();
  void 列表宽度(FlexGrid* g, int row, int lastCol);
  void 标记不符(bool red);
  // The rows listed; those just generated (generated) show their amount
  // and price as the generation lists them.
  void 显示应收行(const std::vector<billing::应收列表行>& rows,
                  const std::vector<billing::生成行>* generated = nullptr);
  // The push of current rows; the rows of a failed one wait for
  // 数据重新推送 (Command5), which is enabled while any wait.
  应收推送来源 推送来源() const;
  bool 推送(const std::vector<qint64>& ids);
  // Drops waiting rows that are no longer stored; sets Command5.
  void 清理待推送();
  // The deletion push before rows are deleted; false (after 失败消息) when
  // the platform did not accept it.
  bool 删除推送(const std::vector<qint64>& ids, const QString& 失败消息);
  std::vector<qint64> 待推送行_;
  bool activateHooked_ = false;
  std::optional<billing::时段设置> 当前时段_;
};
