#include "reports/occupancy/occupancy_rate_window.h"

#include <vector>

#include "common/office_list.h"
#include "common/session.h"
#include "reports/occupancy/occupancy_rate.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"

using namespace reports::occupancy;

namespace {

曲线图设置 出租率设置() {
  曲线图设置 s;
  s.标题后缀 = "出租率统计";
  s.标题字体 = "宋体";
  s.实际图例 = "实际出租率";
  s.理论图例 = "理论出租率";
  s.表头 = QStringList{"平均出租率", "最高出租率", "最低出租率"};
  s.标签X = 50;
  s.纵轴标签 = [] {
    QStringList labels;
    for (int k = 1; k <= 10; ++k) labels << ("   " + QString::number(100 - 10 * (k - 1)) + "%").right(4);
    return labels;
  };
  s.比例 = [](double v) { return v; };
  s.格式 = [](double v) { return percentText(v); };
  return s;
}

}  // namespace

frm出租率统计::frm出租率统计() : 曲线统计窗口("frm出租率统计", "出租率统计", 出租率设置()) {
  QWidget* b = body();
  Frame1[1] = named<QGroupBox>(b, "Frame1(1)");
  放置(Frame1[1], 9555, 2760, 1335, 900);
  Option1[2] = named<QRadioButton>(Frame1[1], "Option1(2)", "实际出租率");
  放置(Option1[2], 60, 180, 1275, 270);
  Option1[3] = named<QRadioButton>(Frame1[1], "Option1(3)", "理论出租率");
  放置(Option1[3], 60, 500, 1275, 270);
  Option1[2]->setChecked(true);
  Label1[2]->setText("出租率");
}

void frm出租率统计::Form_Load() {
  曲线统计窗口::Form_Load();
  Combo1->clear();
  // The department's offices, then the granted ones: an office that is both
  // comes twice, and ticking either entry chooses it. The department's stay
  // listed when the grants cannot be read.
  const auto add = [this](const std::vector<管理处信息>& offices) {
    for (const 管理处信息& o : offices) {
      auto* it = new QListWidgetItem(o.列表文本(), Combo1);
      it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
      it->setCheckState(Qt::Unchecked);
    }
  };
  add(读取部门管理处(数据库连接, 当前部门编号, 专项审核权限));
  if (!专项审核权限) add(读取授权商用管理处(数据库连接, 当前工号));
}

const OccupancyData& frm出租率统计::数据() {
  if (!已读_ || 选中管理处() != 数据管理处_) {
    数据_ = OccupancyData::load(数据库连接, 选中管理处());
    数据管理处_ = 选中管理处();
    已读_ = true;
  }
  return 数据_;
}

double frm出租率统计::出租率(const QDate& RQ, bool SJ) {
  const DaySample s = OccupancySweep(数据(), RQ).next();
  const Tally& t = SJ ? s.actual : s.theoretical;
  ZMJ = t.rentableArea.toDouble();
  ZDY = t.rentableUnits;
  YCZMJ = t.letArea.toDouble();
  YCZDY = t.letUnits;
  return t.rate(Option1[0]->isChecked() ? RateBasis::Area : RateBasis::Count);
}

void frm出租率统计::计算() {
  const QDate start = 读日期(Text1[0]->text());
  const QDate end = 读日期(Text1[1]->text());
  const int n = int(start.daysTo(end)) + 1;
  if (n <= 1) {
    MsgBox("日期不能为一天");
    return;
  }
  // The ticks and the basis are read at every call, so a change made during
  // the run acts on the days not yet sampled.
  已读_ = false;
  运行(start, n, [&](const QDate& day) {
    const double theoretical = 出租率(day, false);
    return std::make_pair(theoretical, 出租率(day, true));
  });
}
