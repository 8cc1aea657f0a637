#include "app/catalog.h"

#include <QFile>

#include "app/app.h"
#include "app/connection.h"
#include "common/common.h"
#include "output/output.h"
#include "property/property.h"
#include "owners/owners.h"
#include "contracts/contracts.h"
#include "contracts/closeout/closeout_module.h"
#include "billing/billing.h"
#include "billing/receivable_generation.h"
#include "customers/customers.h"
#include "collection/collection.h"
#include "receipts/receipts.h"
#include "invoicing/invoicing.h"
#include "energy/energy.h"
#include "vouchers/vouchers.h"
#include "renovation/renovation.h"
#include "notices/intermediate/intermediate_notices.h"
#include "notices/legacy/legacy_notices.h"
#include "notices/notices.h"
#include "platform/platform.h"
#include "demo/demo_data.h"
#include "reports/reports.h"
#include "reports/arrears/arrears_reports.h"
#include "reports/occupancy/occupancy_reports.h"
#include "reports/area_summary/area_summary.h"
#include "reports/assessment/assessment.h"
#include "reports/collection/collection_reports.h"
#include "reports/invoicing/invoicing_reports.h"
#include "reports/monthly/monthly.h"
#include "reports/monthly_b/monthly_b.h"
#include "reports/monthly_c/monthly_c.h"
#include "reports/receivable_analysis/receivable_analysis.h"
#include "toolkit/settings/settings.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/window_registry.h"

namespace energy {
// 差额分摊, described in energy/balance_share_tables.cpp.
void register_balance_share_tables(Schema& s);
}  // namespace energy

namespace catalog {

const Schema& schema() {
  static const Schema s = [] {
    Schema s;
    app::register_tables(s);
    common::register_tables(s);
    output::register_tables(s);
    property::register_tables(s);
    customers::register_tables(s);
    contracts::register_tables(s);
    closeout::register_tables(s);
    billing::register_tables(s);
    owners::register_tables(s);
    platform::register_tables(s);
    receipts::register_tables(s);
    invoicing::register_tables(s);
    collection::register_tables(s);
    energy::register_tables(s);
    energy::register_balance_share_tables(s);
    vouchers::register_tables(s);
    renovation::register_tables(s);
    notices::register_tables(s);
    reports::register_tables(s);
    reports::occupancy::register_tables(s);
    reports::monthly_b::register_tables(s);
    return s;
  }();
  if (installedSchema() != &s) installSchema(&s);
  return s;
}

void registerWindows() {
  static bool done = false;
  if (done) return;
  done = true;
  WindowRegistry& r = windowRegistry();
  app::register_windows(r);
  common::register_windows(r);
  output::register_windows(r);
  property::register_windows(r);
  customers::register_windows(r);
  contracts::register_windows(r);
  closeout::register_windows(r);
  billing::register_windows(r);
  owners::register_windows(r);
  platform::register_windows(r);
  receipts::register_windows(r);
  invoicing::register_windows(r);
  collection::register_windows(r);
  energy::register_windows(r);
  vouchers::register_windows(r);
  renovation::register_windows(r);
  notices::register_windows(r);
  notices::legacy::register_windows(r);
  notices::intermediate::register_windows(r);
  reports::register_windows(r);
  reports::monthly::register_windows(r);
  reports::monthly_b::register_windows(r);
  reports::monthly_c::register_windows(r);
  reports::receivable_analysis::register_windows(r);
  reports::collection::register_windows(r);
  reports::arrears::register_windows(r);
  reports::occupancy::register_windows(r);
  reports::area_summary::register_windows(r);
  reports::assessment::register_windows(r);
  reports::invoicing::register_windows(r);
}

void prepareDatabase(Database& db) {
  QStringList problems;
  const QStringList created = schema().ensure(db, &problems);
  // The program works on without the index; the administrator has to know.
  if (!problems.isEmpty())
    MsgBox(QStringLiteral("数据库检查发现以下问题，程序可以继续使用，请通知系统管理员处理：\n\n") + problems.join("\n\n"),
           vbExclamation, QStringLiteral("数据库检查"));
  const bool fresh = created.contains("员工档案");
  const bool embedded = db.engine() == Engine::SQLite && db.connection().database == 内置数据库文件();
  if (qgetenv("QL_LOAD_DEMO") == "1" || (fresh && embedded)) loadDemo(db);
}

bool loadDemo(const Database& db) {
  if (!demo::loadIfEmpty(db)) return false;
  std::vector<std::pair<qint64, Money>> segments;
  Query q = db.query(
      "SELECT s.ID, c.面积 FROM 合同收费标准设置 s INNER JOIN 合同信息 c ON c.合同编号 = s.合同编号 "
      "WHERE c.合同状态 IN ('履行中', '中止提交') AND NOT EXISTS (SELECT 1 FROM WYZJ w WHERE w.收费时段ID = s.ID) "
      // the ways of charging the window generates: a fixed sum, or area by days
      "AND s.按抄见数 = 0 AND s.按数量 = 0 AND (s.按面积 = 0 OR s.按天计费 = 1) "
      "ORDER BY s.ID");
  while (q.next()) segments.emplace_back(q.integer("ID"), q.money("面积"));
  billing::批量生成应收帐(db, segments, 2);
  demo::loadOnGeneratedRows(db);
  // The demo's meter kinds take their pictures from the demo files
  // "表具图片-<kind>.jpg" that loading installed in the data folder.
  std::vector<std::pair<qint64, QString>> kinds;
  Query k = db.query("SELECT ID, 表具类型 FROM 表具类型列表 WHERE 图片 IS NULL ORDER BY ID");
  while (k.next()) kinds.emplace_back(k.integer("ID"), k.text("表具类型"));
  for (const auto& [id, kind] : kinds) {
    QFile picture(settings::dataPath("表具图片-" + kind + ".jpg"));
    if (picture.open(QIODevice::ReadOnly))
      db.exec("UPDATE 表具类型列表 SET 图片 = ? WHERE ID = ?", {picture.readAll(), id});
  }
  // The demo's app reading of SB-A1-101 comes with a photo: its kind's picture.
  db.exec("UPDATE 能耗APP抄见数 SET 图片 = (SELECT t.图片 FROM 表具类型列表 t WHERE t.表具类型 = 能耗APP抄见数.表具种类) "
          "WHERE 表具编号 = 'SB-A1-101' AND 图片 IS NULL");
  // The demo's renovation attachments take their content from the demo files of their names.
  QFile rules(settings::dataPath("装修须知.txt"));
  if (rules.open(QIODevice::ReadOnly))
    db.exec("UPDATE 装修附件情况 SET 内容 = ? WHERE 文件名 = '装修须知.txt' AND 内容 IS NULL", {rules.readAll()});
  QFile photo(settings::dataPath("违章现场.jpg"));
  if (photo.open(QIODevice::ReadOnly))
    db.exec("UPDATE 装修违章记录附件 SET 附件 = ? WHERE 名称 = '违章现场.jpg' AND 附件 IS NULL", {photo.readAll()});
  return true;
}

}  // namespace catalog
