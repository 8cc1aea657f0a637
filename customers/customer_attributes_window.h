// Customer attributes (客户属性): labels with a colour by which customers are
// classed, and their window frm客户属性设置, which adds attributes and
// changes their name and colour (attributes are never deleted).
#pragma once

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <array>
#include <optional>
#include <vector>

#include "toolkit/db/database.h"
#include "toolkit/ui/child_window.h"

namespace customers {

// The colour of "no colour chosen": the system colour of window backgrounds
// (&H80000005). Never stored.
inline constexpr int kNoColour = int(0x80000005u);

// The 18 colours offered, as red + 256 × green + 65536 × blue.
const std::array<int, 18>& 属性调色板();
int 颜色值(int red, int green, int blue);
// A stored colour as a QColor; kNoColour gives the window background colour.
QColor 显示颜色(int 颜色);

struct 客户属性行 {
  qint64 ID = 0;
  QString 编号;
  QString 性质;
  int 颜色 = 0;
  int LSH = 0;
  // 编号 + " " + 性质
  QString 显示() const { return 编号 + " " + 性质; }
};

// Every attribute in the order of 编号.
std::vector<客户属性行> 读取客户属性(const Database& db);
std::optional<客户属性行> 读取客户属性(const Database& db, qint64 id);

// "S-" and the serial with at least four digits.
QString 客户属性编号(int serial);

// Adds an attribute: the serial is Max(LSH) + 1 (1 for an empty table),
// raised further while its number is taken; the number is taken inside the
// inserting transaction under the table's number lock, and the insert is
// retried after a short wait when another workstation took it first. A
// DbError is thrown when it cannot settle. Serials stop at 32767 (a
// std::runtime_error beyond).
客户属性行 新增客户属性(const Database& db, const QString& 性质, int 颜色);
// Changes an attribute's name and colour; its number and serial stay. False
// when the row no longer exists.
bool 修改客户属性(const Database& db, qint64 id, const QString& 性质, int 颜色);

}  // namespace customers

class frm客户属性设置 : public ChildWindow {
 public:
  frm客户属性设置();

  void Form_Load() override;

  void Command1_Click();  // 新增 / 取消
  void Command2_Click();  // 保存
  void Command3_Click();  // 关闭
  void Command4_Click();  // 删除: attributes are not deleted
  void TreeView1_NodeClick(QTreeWidgetItem* node);
  void Label3_Click(int index);
  void Text1_Change(int index);

  // The preview's background (a stored colour, or kNoColour).
  int Label2BackColor() const { return label2Colour_; }
  void setLabel2BackColor(int colour);

  QTreeWidget* TreeView1;
  std::array<QLineEdit*, 2> Text1{};
  QLabel* Label2;
  QFrame* Picture1;
  std::array<QLabel*, 18> Label3{};
  QPushButton* Command1;
  QPushButton* Command2;
  QPushButton* Command4;
  QPushButton* Command3;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QTreeWidgetItem* addNode(const customers::客户属性行& r);
  // The save behind 保存 once the checks passed; throws on a database failure.
  void 保存();
  int label2Colour_ = customers::kNoColour;
};
