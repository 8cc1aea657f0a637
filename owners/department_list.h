// A current department as the department trees show it.
#pragma once

#include <QString>

namespace owners {

// Its code, its name and the code of its parent (empty when it has none).
struct 部门信息 {
  QString 编号, 名称, 上级;
};

}  // namespace owners
