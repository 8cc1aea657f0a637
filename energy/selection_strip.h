#pragma once
// The strip the readings and quantity windows open with: office, building,
// a third chooser (meter kind or quantity item), the month and its ◀ ▶.

#include <QString>
#include <array>

class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QToolButton;

namespace energy {

struct 区域楼域年月条 {
  QComboBox* Combo1;  // office
  QComboBox* CbLou;   // building
  QComboBox* Combo2;  // the third chooser
  QLineEdit* Text1;   // month
  std::array<QToolButton*, 2> Command7;
};

区域楼域年月条 添加区域楼域年月条(QHBoxLayout* row, int 区域宽, const QString& 第三项, int 第三项宽);

}  // namespace energy
