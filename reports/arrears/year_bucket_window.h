// The frame of the year-bucket report windows: offices and charge items with
// their 全部 boxes on the left, the result grid to the right, and below it the
// cut-off date with 统计, 导出EXCEL and 退出. The bucket headings follow the
// year of the cut-off date; changing the date clears the results. Each
// window supplies its texts, its grid and its run.
#pragma once

#include <QCheckBox>
#include <QColor>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <array>

#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

class 年度分段报表窗口 : public ChildWindow {
 public:
  struct 样式 {
    QString 窗口名, 标题, 项目框, 收费项目框;
    QString 格式;  // the grid's format string
    QStringList 标题行;  // headings after loading; empty texts at the bucket columns
    int 首分段列 = 3;
    bool 明细 = false;  // detail windows: bucket columns 1100, last column hidden
    int 收费项目框高 = 4455;  // twips: the charge-item frame keeps this height
  };
  explicit 年度分段报表窗口(const 样式& s);

  void Form_Load() override;
  virtual void Command1_Click() = 0;  // 统计
  void Command2_Click();              // 导出EXCEL
  void DTPicker1_Change();

  // The codes of the selected entries, in list order.
  QStringList 选中代号(const QListWidget* list) const;
  QStringList 全部文本(const QListWidget* list) const;

  QGroupBox *Frame1, *Frame2;
  QListWidget *List1, *List2;
  QCheckBox *Check1, *Check2;
  FlexGrid* MSFlexGrid1;
  QWidget* Picture1;
  // Label1(0) "截止日期"; Label1(1), Label1(2) and, in the detail windows,
  // Label1(3) are hidden colour swatches whose background the runs copy
  // into cells (read at every run).
  std::array<QLabel*, 4> Label1{};
  QDateEdit* DTPicker1;
  QPushButton *Command1, *Command2, *Command3;
  QColor 色(int index) const;

 protected:
  void showEvent(QShowEvent* e) override;
  // The bucket headings for a year.
  virtual QStringList 分段标题(int year) const = 0;
  // Grid cut down to its heading row, headings and widths for the date's year.
  void 准备网格();
  void 报告错误();

  样式 s_;
};

class frm项目欠费汇总统计 : public 年度分段报表窗口 {
 public:
  frm项目欠费汇总统计();
  void Command1_Click() override;

 protected:
  QStringList 分段标题(int year) const override;
};

class frm项目欠费统计 : public 年度分段报表窗口 {
 public:
  frm项目欠费统计();
  void Command1_Click() override;

 protected:
  QStringList 分段标题(int year) const override;
};

class frm项目溢收汇总统计 : public 年度分段报表窗口 {
 public:
  frm项目溢收汇总统计();
  void Command1_Click() override;

 protected:
  QStringList 分段标题(int year) const override;
};

class frm项目溢收统计 : public 年度分段报表窗口 {
 public:
  frm项目溢收统计();
  void Command1_Click() override;

 protected:
  QStringList 分段标题(int year) const override;
};
