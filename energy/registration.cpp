#include "energy/app_reading_import_window.h"
#include "energy/apportion_report_windows.h"
#include "energy/apportionment_window.h"
#include "energy/app_reading_rates_window.h"
#include "energy/electricity_price_window.h"
#include "energy/energy_chart_windows.h"
#include "energy/energy.h"
#include "energy/meter_attribute_window.h"
#include "energy/meter_binding_window.h"
#include "energy/meter_kind_window.h"
#include "energy/meter_reading_window.h"
#include "energy/single_bill_price_window.h"
#include "energy/meter_register_window.h"
#include "energy/quantity_window.h"
#include "toolkit/ui/window_registry.h"

namespace energy {
void register_windows(WindowRegistry& r) {
  r.add("frm能耗APP抄见数导入", [] { return new frm能耗APP抄见数导入; });
  // Opened by the app readings window's 差异率设置 button.
  r.add("frm抄表数据差异率设置", [] { return new frm抄表数据差异率设置; });
  r.add("frm总分表差额分摊处理", [] { return new frm总分表差额分摊处理; });
  // The two reports sit under 商用统计报表.
  r.add("frm能耗分摊情况表", [] { return new frm能耗分摊情况表; });
  r.add("frm能耗分摊汇总统计", [] { return new frm能耗分摊汇总统计; });
  // Hidden items of 商用统计报表 open the three energy charts by name.
  r.add("frm能耗分析统计图表", [] { return new frm能耗分析统计图表; });
  r.add("frm能耗环比分析图表", [] { return new frm能耗环比分析图表; });
  r.add("frm能耗同比分析图表", [] { return new frm能耗同比分析图表; });
  r.add("frm表具设置", [] { return new frm表具设置; });
  // A second register window on the same meters; no menu opens it.
  r.add("frm表具设置New", [] { return new frm表具设置New; });
  r.add("frm表具类型设置", [] { return new frm表具类型设置; });
  r.add("frm表具属性设置", [] { return new frm表具属性设置; });
  r.add("frm单元对应表具设置", [] { return new frm单元对应表具设置; });
  r.add("frm表具抄见数输入", [] { return new frm表具抄见数输入; });
  r.add("frm使用数量输入", [] { return new frm使用数量输入; });
  r.add("frm电费单价测算New", [] { return new frm电费单价测算New; });
  // The older unit-price window, one bill per master meter and month; no menu opens it.
  r.add("frm电费单价测算", [] { return new frm电费单价测算; });
}
}  // namespace energy
