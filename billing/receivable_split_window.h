// The split dialog frm应收金额调整 (opened from the front desk's 拆分
// column): one open receivable divided into parts that add up to it. The
// caller fills row 1 and reads the result after the dialog closes.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "billing/receivable_adjustment.h"
#include "platform/split_push.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

class frm应收金额调整 : public ChildWindow {
 public:
  frm应收金额调整();
  void Form_Load() override;

  // The row being split, as the front desk lists it.
  void 设置拆分行(const QString& 项目, const QString& 年月, const QString& 金额, const QString& 科目,
                  const QString& ZJ_LX, qint64 ZJ_ID, const QString& 管理处代号, const QString& FWXZ_DH);

  void MSFlexGrid1_Click();
  void Text2_Change();
  void Command1_Click();  // 新增
  void Command2_Click();  // 删除
  void Command3_Click();  // 保存
  void Command5_Click();  // 数据重新推送

  // After a save: the row split's new amount and the parts (row 2 on).
  bool 已保存() const { return saved_; }
  Money 新金额() const { return newAmount_; }
  struct 部分 {
    qint64 ZJ_ID = 0;
    QString 金额;
  };
  const std::vector<部分>& 部分行() const { return parts_; }

  // Run once the split is stored, before its push: the caller brings its
  // own list up to date from 新金额 and 部分行.
  std::function<void()> 拆分完成;

  FlexGrid* MSFlexGrid1;
  QLineEdit *Text1, *Text2, *Text3, *Text4;
  QPushButton *Command1, *Command2, *Command3, *Command5, *Command4;
  金额拆分推送 推送;
  int 推送超时 = 0;

 private:
  void 重算();
  QString office_, fwxz_;
  bool saved_ = false;
  Money newAmount_;
  std::vector<部分> parts_;
};
