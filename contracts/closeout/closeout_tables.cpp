// The payee bank accounts of settlement refunds, one row per payee name.
#include "contracts/closeout/closeout_module.h"
#include "toolkit/db/schema.h"

namespace closeout {

void register_tables(Schema& s) {
  s.table("银行帐号")
      .identity("ID")
      .text("部门编号", 20)
      .text("对方单位", 200)
      .text("开户银行", 200)
      .text("银行帐号", 100)
      .index({"对方单位"});
}

}  // namespace closeout
