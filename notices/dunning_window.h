// The dunning windows: frm催缴通知单打印 (hidden menu item 收费管理 →
// 催缴通知单) lists the contracts in arrears of ticked charge items per
// building and prints a dunning document for each ticked contract through
// the print-format dialog, 明细 or 汇总; frm催缴通知单 shows and prints the
// bilingual owner sheets of a work table, one owner a page. The rules are in
// dunning.h.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QTreeWidget>
#include <array>
#include <functional>
#include <memory>

#include <optional>

#include "common/print_output.h"
#include "notices/dunning.h"
#include "notices/payment_notice_window.h"
#include "toolkit/ui/child_window.h"

inline const QString k催缴通知单打印窗口 = QStringLiteral("frm催缴通知单打印");
inline const QString k催缴通知单窗口 = QStringLiteral("frm催缴通知单");

class frm催缴通知单打印 : public ChildWindow {
 public:
  explicit frm催缴通知单打印(QWidget* parent = nullptr);
  void Form_Load() override;

  std::array<QLabel*, 1> Label1{};
  QComboBox* Combo1;
  QGroupBox* Frame2;
  QCheckBox* Check2;
  QTreeWidget* TreeView3;
  QGroupBox* Frame1;
  QTreeWidget* TreeView1;
  std::array<QLabel*, 1> Label2{};
  QLineEdit* Text1;
  QPushButton* Command2;
  std::array<QRadioButton*, 2> Option1{};
  QPushButton* Command3;
  QPushButton* Command1;

  QString 楼域范围列表;
  QStringList 催缴项目列表;  // the item codes ticked at the last 刷新

  void Combo1_Click();
  void Command2_Click();
  void Command3_Click();
  void Check2_Click();
  void Check();
  void Command1_Click();
  QString 管理处代号() const;

  通知树 tree1_{nullptr};
  通知树 tree3_{nullptr};
};

class frm催缴通知单 : public ChildWindow {
 public:
  explicit frm催缴通知单(QWidget* parent = nullptr);
  void Form_Load() override;
  void Form_Activate();
  void Unload() override;

  QToolBar* Toolbar1;
  QWidget* Picture2;  // the sheet, drawn in millimetres
  void Toolbar1_ButtonClick(const QString& key);
  void ShowSheet(qint64 ZH_ID);
  // Prints the owners at positions first … last, one sheet per print job.
  void printNotes(int first, int last);

  std::vector<notices::催缴业主> 业主列表;
  int 业主数 = 0;
  int 位置 = 0;
  notices::业主催缴单 当前单;
  notices::催缴单抬头 抬头;
  QString 工作表;  // the temporary table this window was opened on
  // The output chooser with the printer's range dialog, and the printing;
  // tests replace them.
  std::function<bool(int& from, int& to, int count)> 选择页码;
  std::function<void(const std::function<void(Canvas&)>&)> 打印作业;

 protected:
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  std::optional<PrintTarget> 输出目标;  // where the chooser sent the printout
  std::map<QString, QAction*> actions_;
  bool hooked_ = false;
};

// Opens the owner sheet on the open receivables of the items up to the month
// of the owners of the dunning window's office: makes the work table on the
// program's connection and shows the window.
frm催缴通知单* 打开业主催缴单(const QStringList& items, const QString& month);
