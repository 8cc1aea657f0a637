// frm抄表数据差异率设置: the deviation rates of the department's offices for
// one meter kind, typed into the grid (复制数据 copies a rate down the list),
// saved row by row or all at once, and written to a workbook.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "energy/app_reading_rates.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

class frm抄表数据差异率设置 : public ChildWindow {
 public:
  frm抄表数据差异率设置();
  void Form_Load() override;

  void 表具种类装入();
  void 管理处差异率读取();
  void 当前行差异率保存(int row);
  void Combo1_Click();
  void Command1_Click();  // 刷新
  void Command2_Click();  // 全部保存
  void Command3_Click();  // 关闭
  void Command4_Click();  // 导出Excel
  void MSFlexGrid1_Click();
  // Opens the editor on the rate cell of a row.
  void 编辑差异率(int row);
  // A key typed into the editor; returns the key (0 when swallowed).
  int txtGRD_KeyPress(int keyAscii);

  QComboBox* Combo1;
  QCheckBox* Check1;
  QPushButton* Command1;
  FlexGrid* MSFlexGrid1;
  QLineEdit* txtGRD;
  QProgressBar* ProgressBar1;
  QPushButton* Command2;
  QPushButton* Command3;
  QPushButton* Command4;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString kind() const { return Combo1->currentIndex() < 0 ? QString() : Combo1->currentText(); }
  std::vector<energy::差异率行> gridRows() const;
  void setGridRows(const std::vector<energy::差异率行>& rows);
  int editRow_ = -1;
};
