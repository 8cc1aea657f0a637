#include "platform/platform.h"
#include "toolkit/db/schema.h"
#include "toolkit/ui/window_registry.h"

namespace platform {

void register_tables(Schema& s) {
  // The platform's project dictionary, kept outside the program: one row maps
  // a building of an office to a platform project and building.
  s.table("澜栖中台接口字典")
      .identity("ID")
      .text("gyd_dh", 20)
      .integer("l_id")
      .text("项目名称", 200)
      .text("项目编号", 50)
      .text("zt_lyid", 50)
      .index({"gyd_dh"});
}

void register_windows(WindowRegistry&) {}

}  // namespace platform
