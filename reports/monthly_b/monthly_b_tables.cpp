// Tables filled outside the program and only read by the report: opening
// items of owner accounts with the receipts against them, and the
// neighbourhood committees with their buildings.
#include "reports/monthly_b/monthly_b.h"
#include "toolkit/db/schema.h"

namespace reports::monthly_b {

void register_tables(Schema& s) {
  // Opening items: one receivable of an owner account and a charge item that
  // stands outside WYZJ.
  s.table("WYZQ")
      .identity("QC_ID")
      .integer("ZH_ID")      // 业主表.ZH_ID
      .decimal("QC_yszj")    // the item's receivable amount
      .text("QC_lx", 20)     // charge item (SetupSFXM.DH)
      .text("FWXZ_dh", 20)   // house nature (FWXZK.FWXZ_DH)
      .index({"ZH_ID"});

  // Amounts received against opening items.
  s.table("WYSZ")
      .identity("SZ_ID")
      .integer("QC_ID")      // WYZQ.QC_ID
      .decimal("SZ_je")      // amount received
      .datetime("SZ_szrq")   // when it was received
      .index({"QC_ID"});

  // Neighbourhood (owners') committees of an office.
  s.table("YWH")
      .identity("YWH_ID")
      .text("YWH_MC", 100)   // its name
      .text("GYD_DH", 20)    // its office (设置管理处.GYD_DH)
      .index({"GYD_DH"});

  // The buildings of each committee; a building may stand under two.
  s.table("YWH_FW")
      .identity("ID")
      .integer("YWH_ID")
      .integer("L_ID")
      .unique({"YWH_ID", "L_ID"});
}

}  // namespace reports::monthly_b
