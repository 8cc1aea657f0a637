/*
 * Reads the whole FWXZK table into a vector, sorted by the database in the order the caller picks.
 */
#include "property/house_natures.h"

#include "toolkit/db/database.h"

namespace property {

std::vector<房屋性质信息> 读取房屋性质(const Database& db, 房屋性质顺序 顺序) {
  QString order;
  switch (顺序) {
    case 房屋性质顺序::按代号: order = "FWXZ_DH"; break;
    case 房屋性质顺序::按代号与性质: order = "FWXZ_DH, FWXZ_XZ"; break;
    // Length first puts code 9 before 10, where plain text order gives 10, 9.
    case 房屋性质顺序::按代号长度: order = db.dialect().length("FWXZ_DH") + ", FWXZ_DH"; break;
  }
  Query q = db.query("SELECT FWXZ_ID, FWXZ_DH, FWXZ_XZ FROM FWXZK ORDER BY " + order);
  std::vector<房屋性质信息> out;
  while (q.next()) out.push_back({q.integer("FWXZ_ID"), q.text("FWXZ_DH"), q.text("FWXZ_XZ")});
  return out;
}

}  // namespace property
