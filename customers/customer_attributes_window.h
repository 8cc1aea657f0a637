// Customer attributes (客户属性): labels with a colour by which customers are
// classed, and their window frm客户属性设置, which adds attributes and
// changes their name and colour (attributes are never deleted). The palette,
// the numbering and the window are those of every colour attribute table.
#pragma once

#include <optional>
#include <vector>

#include "common/colour_attributes.h"
#include "common/colour_attributes_window.h"

namespace customers {

using colour_attributes::kNoColour;
using colour_attributes::显示颜色;
using colour_attributes::属性调色板;
using colour_attributes::颜色值;
using 客户属性行 = colour_attributes::属性行;

// Every attribute in the order of 编号.
std::vector<客户属性行> 读取客户属性(const Database& db);
std::optional<客户属性行> 读取客户属性(const Database& db, qint64 id);

// "S-" and the serial with at least four digits.
inline QString 客户属性编号(int serial) { return colour_attributes::属性编号(serial); }

// Adds an attribute under a number of its own (see colour_attributes::新增属性).
客户属性行 新增客户属性(const Database& db, const QString& 性质, int 颜色);
// Changes an attribute's name and colour; its number and serial stay. False
// when the row no longer exists.
bool 修改客户属性(const Database& db, qint64 id, const QString& 性质, int 颜色);

}  // namespace customers

class frm客户属性设置 : public 属性设置窗口 {
 public:
  frm客户属性设置();
};
