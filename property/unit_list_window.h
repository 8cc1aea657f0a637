// The unit list 房源一览表: the unit map of an office at the date of
// DTPicker1, whose detail panel adds the unit's contract at that date with
// the contract's charge standards, and which a new contract opens as its
// unit picker: the vacant units picked there are handed to the contract.
#pragma once

#include <QDateEdit>
#include <functional>

#include "common/session.h"
#include "property/status_map_window.h"

namespace property {

// The contract window receives the picked units through this (it appends
// them to its unit list and comes to the front); the hand-over also leaves
// them in the session's 选定单元数组, in the order they were picked.
using 房源选择接收者 = std::function<void(const std::vector<选定单元信息>&)>;
void 设置房源选择接收者(房源选择接收者 receiver);
// The receiver set last (empty when none is set).
房源选择接收者 房源选择接收者当前();

}  // namespace property

class frm房源一览表 : public 单元地图窗口 {
 public:
  frm房源一览表();

  void Form_Load() override;
  QDate 地图日期() const override { return DTPicker1->date(); }

  // The detail panel with the contract and its charges.
  void Picture3_Click() override;
  // Hands the picked units to the contract and closes the window.
  // Recolours the cells by letting state from the kept records.
  void 房源状态();

  // Opens the picker for a new contract: the map of the office whose list
  // text is 管理处文本, at the lease start; pick mode on. A start that is not
  // a date is refused with a message (false).
  bool 进入房源选择(const QString& 起租日期文本, const QString& 管理处文本);

  QLabel* Label9;
  QDateEdit* DTPicker1;
  FlexGrid* MSFlexGrid3;
};
