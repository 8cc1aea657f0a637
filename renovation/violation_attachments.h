// The pictures and documents kept with a violation: each file whole in one
// row of 装修违章记录附件, shown as cells of a strip 14 to a row.
#pragma once

#include <QPoint>
#include <QString>
#include <vector>

#include "renovation/registration_attachments.h"

class Database;

namespace renovation {

struct 违章附件 {
  qint64 ID = 0;
  QString 名称;
  bool 图片 = false;  // '图片'; every other kind is a document
};

// The violation's attachments in the order they were added.
std::vector<违章附件> 读取违章附件(const Database& db, qint64 违章ID);

// Stores the file whole as a picture or a document of the violation, in one
// transaction: refused while no stored violation is given; nothing is stored
// when the file cannot be read whole (the reading shows its own message
// then).
附件添加结果 添加违章附件(const Database& db, qint64 违章ID, const QString& path, bool 图片);

// Deletes the attachment; false when it was gone already.
bool 删除违章附件(const Database& db, qint64 附件ID);

// Writes the attachment to a temporary copy of its own; "" when it has no
// content or could not be written (the writing said why).
QString 违章附件临时文件(const Database& db, const 违章附件& a);

// Where the cells of the strip go, in twips of the cell panel: 814 apart
// across, 600 down, 14 to a row, the first at (60, 60).
class 附件格布局 {
 public:
  QPoint 放置();  // the next cell's top left corner
  int 行() const { return 行_; }
  int 格数() const { return 格数_; }

 private:
  int 行_ = 0;
  int 格数_ = 0;
};

// The cell panel for the rows reached: its height, and the scroll bar's
// maximum (0 with the bar off: everything fits in one row).
struct 附件面板 {
  int 高度 = 705;
  int 滚动上限 = 0;
};
附件面板 附件面板适配(int 行);
// The panel's top for a scroll value: 690 twips a step (rows lie 600 apart).
int 附件面板顶(int 滚动值);

inline constexpr int k附件格宽 = 765, k附件格高 = 555;

}  // namespace renovation
