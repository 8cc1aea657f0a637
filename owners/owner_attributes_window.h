// Owner attributes (业主属性): labels with a colour by which owners are
// classed (an owner carries one, by its 编号), and their window
// frm业主属性设置, which adds attributes and changes their name and colour
// (attributes are never deleted). Palette, numbering and window are shared
// with the customer attributes.
#pragma once

#include <optional>
#include <vector>

#include "common/colour_attributes.h"
#include "common/colour_attributes_window.h"

namespace owners {

using 业主属性行 = colour_attributes::属性行;

// Every owner attribute in the order of 编号.
std::vector<业主属性行> 读取业主属性(const Database& db);
std::optional<业主属性行> 读取业主属性(const Database& db, qint64 id);
// Adds an owner attribute under a number of its own, "S-" and the next free
// serial, safe between workstations (see colour_attributes::新增属性).
业主属性行 新增业主属性(const Database& db, const QString& 性质, int 颜色);
// Changes an owner attribute's name and colour; its number and serial stay.
// False when the row no longer exists.
bool 修改业主属性(const Database& db, qint64 id, const QString& 性质, int 颜色);

}  // namespace owners

class frm业主属性设置 : public 属性设置窗口 {
 public:
  frm业主属性设置();
};
