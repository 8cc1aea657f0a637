// The building editor frm楼域信息编辑: lists, adds, changes and deletes the
// buildings of one office. The property source window opens it modally with
// 打开楼域信息编辑.
#pragma once

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <array>
#include <vector>

#include "property/building_register.h"
#include "toolkit/ui/child_window.h"

class frm楼域信息编辑 : public ChildWindow {
 public:
  frm楼域信息编辑();

  void Form_Load() override;

  // Empties the address boxes, their English twins and Text1(0) to Text1(4).
  void ClearControl();

  void Check1_Click();
  void Combo1_Click();
  void Command1_Click();  // 确定
  void Command2_Click();  // 关闭
  void Command3_Click();  // 新增楼域 / 取消新增
  void Command4_Click();  // 删除楼域
  void Command13_Click();
  void MonthView1_DateClick(const QDate& date);

  // Text1(i): 0 楼域编号, 1 建筑面积, 2 开始日期, 3 终止日期 (line boxes), 4 备注.
  QString Text1(int i) const;
  void setText1(int i, const QString& text);
  QWidget* Text1Box(int i) const;

  // The office code handed over by the opener (the tag of Combo1).
  QString Combo1Tag() const;
  void setCombo1Tag(const QString& officeCode);
  // Replaces the list without choosing an item.
  void setBuildings(const std::vector<property::楼域项>& buildings);

  QLabel* Label1;
  QComboBox* Combo1;
  QCheckBox* Check1;
  std::array<QLineEdit*, 4> Text1Line{};  // Text1(0) … Text1(3)
  QPlainTextEdit* Text1Memo;              // Text1(4)
  QPushButton* Command13;
  QCalendarWidget* MonthView1;
  std::array<QLineEdit*, 4> txtDZ{}, txtZ{}, txtDZ_ENG{}, txtZ_ENG{};  // index 0 is 地址1
  QLabel* Label2;
  QPushButton* Command3;
  QPushButton* Command4;
  QPushButton* Command1;
  QPushButton* Command2;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  property::楼域资料 boxes() const;
  void showBuilding(const property::楼域资料& r);
  void selectItem(int index);  // chooses an item and loads its building
  void trapped(const std::function<void()>& fn);
  int calendarBox_ = 2;
};

// Opens the building editor modally for an office: its list shows the given
// buildings (address text and L_ID, in the opener's order), new buildings
// belong to the office, and a non-empty scope list restricts the list when
// it is reloaded. Returns when the editor has closed.
void 打开楼域信息编辑(const QString& officeCode, const QString& scopeList,
                      const std::vector<property::楼域项>& buildings);
// The same hand-over without showing: the editor, created and filled but not
// yet loaded, for a caller that shows it itself (nullptr when the window is
// not registered).
frm楼域信息编辑* 准备楼域信息编辑(const QString& officeCode, const QString& scopeList,
                                  const std::vector<property::楼域项>& buildings);
