// The property natures (FWXZK) that the windows of every area list.
#pragma once

#include <QString>
#include <vector>

class Database;

namespace property {

struct 房屋性质信息 {
  qint64 FWXZ_ID = 0;
  QString FWXZ_DH;
  QString FWXZ_XZ;
  // "FWXZ_DH FWXZ_XZ", the text of a list's item.
  QString 列表文本() const { return FWXZ_DH + " " + FWXZ_XZ; }
};

// 按代号: by FWXZ_DH; 按代号与性质: by FWXZ_DH, then FWXZ_XZ; 按代号长度: by the
// length of FWXZ_DH, then FWXZ_DH.
enum class 房屋性质顺序 { 按代号, 按代号与性质, 按代号长度 };

std::vector<房屋性质信息> 读取房屋性质(const Database& db, 房屋性质顺序 顺序 = 房屋性质顺序::按代号);

}  // namespace property
