/*
 * Draws the average rent of the ticked offices as an actual and a theoretical curve over a range
 * of days. The constructor fills the base window's settings with callbacks that read the axis
 * limits from the text boxes. 计算 checks the input, discards the cached rows and hands 运行 a
 * function that samples both modes for a day. Those samples share the cached rows and add up the
 * leased area, whose daily average is shown through the second callback.
 */
#include "reports/occupancy/rent_level_window.h"

#include <QRegularExpression>

#include "common/office_list.h"
#include "common/session.h"
#include "reports/occupancy/rent_level.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"

using namespace reports::occupancy;

namespace {

QString 四位(double v) { return QString::number(v, 'f', 4); }

}  // namespace

// Takes the number at the start of the text and ignores the rest: "12元" gives 12, "1,200" gives 1,
// and text without a leading number gives 0.
double frm租金单价统计::数值(const QString& text) {
  static const QRegularExpression leading(R"(^\s*[+-]?(\d+\.?\d*|\.\d+))");
  const auto m = leading.match(text);
  return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

frm租金单价统计::frm租金单价统计() : 曲线统计窗口("frm租金单价统计", "平均租金统计", {}) {
  // The money axis is read from 最高租金 and 最低租金 when the frame is drawn
  // and, for the place of each value, at each point.
  设置_.标题后缀 = "平均租金统计";
  设置_.标题字体 = "楷体_GB2312";
  设置_.实际图例 = "实际曲线";
  设置_.理论图例 = "理论曲线";
  设置_.表头 = QStringList{"平均值", "最高值", "最低值"};
  设置_.标签X = 20;
  设置_.纵轴标签 = [this] {
    const double max = 数值(Text4->text()), min = 数值(Text5->text());
    QStringList labels;
    for (int k = 1; k <= 10; ++k) {
      // Labels run from the maximum down in tenths of the span: 5000 and 0 give 5000, 4500 and so
      // on to 500. The minimum itself gets no label.
      const double v = max - (k - 1) * (max - min) / 10;
      const QString text = QString::number(v, 'g', 15);
      labels << (text.size() < 4 ? QString(4 - text.size(), ' ') + text : text);
    }
    return labels;
  };
  设置_.比例 = [this](double v) {
    const double max = 数值(Text4->text()), min = 数值(Text5->text());
    // With limits 5000 and 0, a rent of 1250 lies at 0.25. Equal limits would divide by zero, and
    // the boxes are read afresh at each call.
    return max == min ? 0.0 : (v - min) / (max - min);
  };
  设置_.格式 = [](double v) { return 四位(v); };

  QWidget* b = body();
  放置(Frame1[0], 9570, 1590, 1335, 2205);
  放置(Option1[0], 165, 180, 1100, 270);
  放置(Option1[1], 165, 465, 1100, 270);
  Label1[3] = named<QLabel>(Frame1[0], "Label1(3)", "最高租金");
  放置(Label1[3], 150, 810, 1100, 255);
  Text4 = named<QLineEdit>(Frame1[0], "Text4", "5000");
  放置(Text4, 120, 1080, 1100, 330);
  Label1[4] = named<QLabel>(Frame1[0], "Label1(4)", "最低租金");
  放置(Label1[4], 120, 1500, 1100, 240);
  Text5 = named<QLineEdit>(Frame1[0], "Text5", "0");
  放置(Text5, 90, 1740, 1100, 330);
  Label1[2]->setText("平均租金");
  Label1[5] = named<QLabel>(b, "Label1(5)", "平均已出租面积");
  Label1[5]->setStyleSheet("color: rgb(0,0,192);");
  放置(Label1[5], 9570, 6285, 1400, 255);
  Text6 = named<QLineEdit>(b, "Text6");
  Text6->setStyleSheet("background: palette(button);");
  放置(Text6, 9585, 6570, 1335, 330);
  // The places of this window.
  放置(Picture1, 60, 450, chart::kPictureWidth, chart::kPictureHeight);
  放置(Label1[18], 90, 120, 780, 255);
  放置(Text3, 870, 60, 3975, 330);
  放置(Command4, 4560, 90, 285, 255);  // to the right end of Text3
  放置(Combo1, 870, 450, 3975, 3450);
  放置(Label1[0], 9615, 315, 1335, 255);
  放置(Text1[0], 9585, 615, 1335, 330);
  放置(Text1[1], 9570, 1230, 1335, 330);
  放置(Label1[1], 9615, 975, 1335, 255);
  放置(ProgressBar1, 60, 6720, 9405, 225);
  放置(Command1, 9585, 3900, 1335, 345);
  放置(Command2, 9570, 4290, 1335, 345);
  const double lefts[4] = {9570, 9810, 10410, 10650};
  for (int i = 0; i < 4; ++i) 放置(Command3[i], lefts[i], 4770, 225, 255);
  放置(Label2, 10020, 4770, 345, 255);
  放置(Combo2, 9570, 5070, 1335, 330);
  放置(Label1[2], 9585, 5520, 1335, 255);
  放置(Text2, 9585, 5775, 1335, 330);
  // The client area is 10965 twips wide.
  b->setMinimumSize(int(10965 / 15), int(7305 / 15));
  resize(int(10965 / 15), height());
}

void frm租金单价统计::Form_Load() {
  曲线统计窗口::Form_Load();
  // Emptied after the base class has loaded, so the list ends up with just the offices added
  // below.
  Combo1->clear();
  // Always the department's own offices, without the granted ones.
  for (const 管理处信息& o : 读取部门管理处(数据库连接, 当前部门编号, false)) {
    auto* it = new QListWidgetItem(o.列表文本(), Combo1);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(Qt::Unchecked);
  }
}

void frm租金单价统计::统计前() {
  Text2->clear();
  Text6->clear();
}

const RentData& frm租金单价统计::数据() {
  // A cleared flag or changed ticks cause a new read. The office list and flag are updated after
  // the load, so a load that throws is tried again at the next call.
  if (!已读_ || 选中管理处() != 数据管理处_) {
    数据_ = RentData::load(数据库连接, 选中管理处());
    数据管理处_ = 选中管理处();
    已读_ = true;
  }
  return 数据_;
}

double frm租金单价统计::平均租金(const QDate& RQ, bool SJ) {
  // A range of one day: rows begun earlier are moved to RQ, and rows ending on or before RQ are
  // dropped. Every call passes over all cached rows.
  const RentSample s = RentSweep(数据(), RQ, RQ).next();
  const RentTally& t = SJ ? s.actual : s.theoretical;
  ZMJ = t.leasedArea.toDouble();
  ZDY = t.unitsWithArea;
  // areaRent is held in units of 1e-8.
  YCZMJ = double(t.areaRent) / 1e8;
  YCZDY = t.monthRent.toDouble();
  // Both modes are sampled for each day, so adding the area in one of them keeps a day from
  // counting twice.
  if (SJ) 已出租面积和 += t.leasedArea;
  return t.average(Option1[0]->isChecked() ? RateBasis::Area : RateBasis::Count).toDouble();
}

void frm租金单价统计::计算() {
  const QDate start = 读日期(Text1[0]->text());
  const QDate end = 读日期(Text1[1]->text());
  // Both ends count, so 1 to 3 March gives 3. A reversed range falls below 1, and an invalid date
  // makes daysTo return 0, so both stop here as well.
  const int n = int(start.daysTo(end)) + 1;
  if (n <= 1) {
    MsgBox("日期不能为一天");
    return;
  }
  const double max = 数值(Text4->text());
  // Also catches an empty or non-numeric box, which 数值 reads as 0.
  if (max == 0) {
    MsgBox("请设置纵坐标最大租金额");
    return;
  }
  const RateBasis basis = Option1[0]->isChecked() ? RateBasis::Area : RateBasis::Count;
  // These limits only ask for confirmation: exactly 4000 by count or 10 by area passes without a
  // question, while the preset 5000 raises one by area.
  if (basis == RateBasis::Count && max < 4000) {
    if (MsgBox("按套数统计平均月租金,最高租金请设置大于4000元\n是否要继续？", vbYesNo) != vbYes) return;
  } else if (basis == RateBasis::Area && max > 10) {
    if (MsgBox("按面积统计平均租金单价,最高租金请设置小于10元\n是否要继续？", vbYesNo) != vbYes) return;
  }
  const double min = 数值(Text5->text());
  if (min >= max) {
    MsgBox("最高租金额不能小于等于最低租金额");
    return;
  }
  // The ticks and the basis are read at every call, so a change made during
  // the run acts on the days not yet sampled. Each value is drawn as its
  // four decimals read back.
  已读_ = false;
  // Must restart at zero for each run, or the average area would include earlier runs.
  已出租面积和 = Money();
  运行(
      start, n,
      [&](const QDate& day) {
        // The actual mode is sampled last, so ZMJ, ZDY, YCZMJ and YCZDY hold its figures after
        // each day.
        const double theoretical = 平均租金(day, false);
        return std::make_pair(theoretical, 平均租金(day, true));
      },
      [&] { Text6->setText(averageAreaText(已出租面积和, n)); });
}
