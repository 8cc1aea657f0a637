/*
 * Holds the main menu as one flat list in display order, built on the first call and then shared
 * by reference. The small helpers top, item and sep each fill one MenuControlDef, so a row names
 * just what differs from the defaults. A row has no field for its parent: its place after a top
 * row is all that ties it to that menu, so moving a row can move it to another menu. MDIForm1
 * keeps pointers to these rows.
 */
#include "app/menu_table.h"

namespace {
// Both M rows below are hidden ones; a row that names no constant gets F.
constexpr OpenHow F = OpenHow::Front, H = OpenHow::Hourglass, P = OpenHow::Plain, M = OpenHow::Modal;

MenuControlDef top(const char* name) { return {MenuKind::Top, name, nullptr, nullptr, F, false}; }
// The parameters stand in another order than the fields: caption comes last here but third in
// MenuControlDef, because few rows need it. To give one, a row must also spell out how and hidden,
// as 应收帐款综合统计 does with F, false to be shown as 客户信息统计.
MenuControlDef item(const char* name, const char* window, OpenHow how = F, bool hidden = false,
                    const char* caption = nullptr) {
  return {MenuKind::Entry, name, caption, window, how, hidden};
}
// Separators carry names too, since the menu rights and MDIForm1::control go by name; give a new
// one a name not yet in the table. A group whose entries are all hidden has its separator hidden
// as well, as with HB20171127.
MenuControlDef sep(const char* name, bool hidden = false) {
  return {MenuKind::Separator, name, "-", nullptr, F, hidden};
}
}  // namespace

const std::vector<MenuControlDef>& menuControls() {
  // Static and const, so the rows keep their addresses until the process ends; the strings are
  // literals and need no owner. A null window does not mean a row is unused: 退出, 注销 and 联系我们 are
  // visible without one, while 业主收费处理 and 装修状况一栏表 are hidden.
  static const std::vector<MenuControlDef> controls = {
      top("房源管理"),
      item("房源一览表", "frm房源一览表"),
      item("房产状态", "frm房产状态"),
      sep("H21"),
      item("房源信息处理", "frm房源信息"),
      item("楼域范围设置", "Frm楼域范围设置"),

      top("业主管理"),
      item("业主信息处理", "Frm业主信息"),
      item("业主账单管理", "frm业主应收管理"),
      item("业主收费处理", nullptr, F, true),

      top("合同信息管理"),
      item("客户信息", "frm客户信息"),
      item("合同信息处理", "Frm合同信息"),
      item("合同审批处理", "Frm合同会签"),
      sep("dd111"),
      item("合同结帐处理", "frm合同中止结账处理"),
      item("合同续签处理", "frm合同续签处理"),

      top("能耗管理"),
      item("表具设置", "frm表具设置"),
      item("对应表具", "frm单元对应表具设置"),
      sep("h3000"),
      item("能耗APP抄见数导入", "frm能耗APP抄见数导入"),
      sep("HB20171116"),
      item("抄见数输入", "frm表具抄见数输入"),
      item("使用数量输入", "frm使用数量输入"),
      item("差额数量分摊", "frm总分表差额分摊处理"),
      sep("h300"),
      item("单价测算处理", "frm电费单价测算New"),

      top("收费管理"),
      item("日常收款处理", "frm前台收款处理"),
      item("大额收款处理", "frm大业主收款处理"),
      item("押金处理", "frm押金处理", F, true),
      sep("m1"),
      item("收入凭证获取", "frm收入凭证"),
      sep("H20111205"),
      item("停车应收帐款调整", "frm停车应收帐款调整"),
      item("能耗应收帐款调整", "frm应收帐调整"),
      item("凭证换发票处理", "frm内部凭证换税控发票处理"),
      sep("H20120208"),
      item("付款通知单", "frm收款通知打印", F, true),
      item("付款通知单打印", "frm付款通知单打印"),
      item("催缴通知单", "frm催缴通知单打印", H, true),

      top("装修管理"),
      item("装修登记及违章处理", "frm装修登记"),
      item("装修状况一栏表", nullptr, F, true),

      top("商用统计报表"),
      item("应收帐款明细统计", "frm应收明细"),
      item("应收帐款销帐情况", "frm租金收缴情况"),
      item("应收帐款分析", "frmRpt月应收帐款分析"),
      sep("L123"),
      item("实收明细统计", "frm收款日报表"),
      item("开票明细统计", "frm开票数据统计", H),
      item("综合月报表B", "frm综合月报表B"),
      item("综合月报表C", "frm综合月报表C"),
      item("综合月分析报表", "frm月分析报表"),
      sep("F1"),
      item("综合月明细汇总表", "Frm综合月明细汇总表"),
      item("明细汇总表", "Frm明细汇总表"),
      item("收款汇总表", "frm收款汇总表"),
      sep("H303"),
      item("应收帐款综合统计", "frmrpt客户信息统计", F, false, "客户信息统计"),
      item("客户分类统计", "frmrpt客户分类统计"),
      item("客户信息一览表", "Frm客户信息一览表"),
      sep("l11111"),
      item("平均单价统计", "frm租金单价统计", H),
      item("出租率统计", "frm出租率统计", H),
      item("空置单元明细统计", "frmRpt空置单元明细表"),
      sep("dd1"),
      item("能耗分摊情况表", "frm能耗分摊情况表"),
      item("能耗分摊汇总统计", "frm能耗分摊汇总统计"),
      sep("H30398"),
      item("合同到期提醒", "frm合同到期提醒"),
      item("应收帐款到期提醒", "frm应收帐款到期提醒"),
      sep("d1"),
      item("欠收与溢收汇总", "frm欠收与溢收汇总", H),
      item("月报表", "Frm月报表New"),
      item("项目欠费统计", "frm项目欠费统计", H),
      item("项目欠费汇总统计", "frm项目欠费汇总统计", H),
      item("项目实收年度汇总", "frm项目实收年度汇总统计"),
      item("项目溢收统计", "frm项目溢收统计", H),
      item("项目溢收汇总统计", "frm项目溢收汇总统计", H),
      item("收缴考核", "frm考核统计", H),
      item("线上收费查询", "frm线上收费查询"),
      sep("HB20171127", true),
      item("能耗环比分析图表", "frm能耗环比分析图表", F, true),
      item("能耗同比分析图表", "frm能耗同比分析图表", F, true),
      item("能耗分析统计图表", "frm能耗分析统计图表", F, true),

      top("商用基础设置"),
      item("客户属性设置", "frm客户属性设置", P),
      item("业主属性设置", "frm业主属性设置", P),
      sep("H200"),
      item("合同提醒设置", "Frm合同提醒设置"),
      sep("H2011120501"),
      item("商用自定义票据格式设置", "frm自定义票据格式设置", H),
      item("付款通知单打印格式设置", "frm付款通知单格式设置"),
      item("付款通知单打印格式对应收费项目设置", "frm收费通知单格式对应收费项目设置"),
      sep("HB20200325", true),
      item("开票服务器及纳税人设置", "frm开票服务器及纳税人设置", M, true),
      item("开票部门对应税控钥匙设置", "frm开票部门对应税控钥匙设置", M, true),
      sep("hb20220310"),
      item("员工授权部门设置", "frm授权部门设置"),

      top("退出系统"),
      item("退出", nullptr),
      item("注销", nullptr),

      top("关于"),
      item("关于软件", "frmAbout"),
      item("联系我们", nullptr),
  };
  return controls;
}
