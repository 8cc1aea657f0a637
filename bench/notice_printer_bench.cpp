// Notice printing against its physical limits in the same run: the data of
// 1,000 notices of 12 charge lines each read for drawing, against a bare
// SELECT of the same rows (goal: at most 3 times as long); and the same
// 1,000 notices, 30 elements each, drawn into one PDF file (pure rendering,
// the data read beforehand; goal: at most 10 s).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "bench/bench_main.h"
#include "notices/notice_printer.h"
#include "tests/support/test_database.h"
#include "toolkit/print/painter_canvas.h"

using namespace notices;

namespace {

constexpr int kNotices = 1000, kLines = 12;

struct Data {
  TestDatabase t;
  std::vector<qint64> ids;
  std::vector<通知单元素信息> elements;
  Data() {
    Database& db = t.db();
    db.exec("INSERT INTO SetupSFXM (DH, XM, 显示名称) VALUES ('01', '租金', '租金'), ('04', '电费', '电费')");
    Transaction tx(db);
    db.exec("INSERT INTO 收费通知单信息 (单据年月, 合同编号, 格式, 通用格式) "
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
            QString::number(kNotices - 1) +
            ") SELECT '202601', printf('NT%05d', i), '能耗费通知单', '能耗费通知单' FROM n");
    db.exec("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, 日期范围, 表具种类, 表具编号, 上次抄见数, 本次抄见数, "
            "实耗数, 单价, 倍率, 固定补贴金额, 附加费率, 附加费, 分摊金额, 费用说明, 收费通知ID) "
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
            QString::number(kNotices * kLines - 1) +
            ") SELECT printf('NT%05d', i / 12), CASE WHEN i % 2 = 0 THEN '01' ELSE '04' END, '202601', "
            "100 + i % 97 + 0.25, '从2026-01-01至2026-01-31止', '电表', printf('DB-%05d', i), 1000 + i % 13, "
            "1200.5 + i % 13, 200.5, 1.2, 1, 20, 0.05, 3, 12.5, '按表计费', "
            "(SELECT MIN(ID) FROM 收费通知单信息) + i / 12 FROM n");
    tx.commit();
    db.exec("ANALYZE");
    Query q = db.query("SELECT ID FROM 收费通知单信息 ORDER BY ID");
    while (q.next()) ids.push_back(q.integer("ID"));
    if (int(ids.size()) != kNotices) qFatal("wrong number of notices");
    auto add = [&](const QString& name, int kind, double x, double y, const QString& type = "T") {
      通知单元素信息 e;
      e.sFieldName = name;
      e.iIndex = kind;
      e.dx = x;
      e.dy = y;
      e.sFontName = "宋体";
      e.dFontsize = 9;
      e.sDataType = type;
      if (kind == 3) e.dX1 = 195, e.dY1 = y;
      elements.push_back(e);
    };
    add("文字0", 4, 70, 8, "能耗费用缴款通知单");
    add("客户名称", 1, 20, 20);
    add("合同编号", 1, 120, 20);
    add("座落", 1, 20, 26);
    add("单据年月", 1, 150, 26, "L4");
    add("单据年月", 1, 165, 26, "R2");
    add("单据付款日期", 1, 150, 32);
    add("线0", 3, 15, 38);
    const QStringList fields = {"收费项目名称", "项目应收年月", "日期范围", "上月抄见数", "本月抄见数",
                                "实耗数",       "单价",         "本月应收", "表具编号",   "分摊数"};
    for (int i = 0; i < fields.size(); ++i) add(fields[i], 5, 15 + i * 18, 45);
    add("线1", 3, 15, 190);
    add("文字1", 4, 20, 195, "合计：");
    add("合计金额", 7, 190, 195, "C");
    add("合计金额(大写)", 8, 40, 195, "C");
    add("收款单位", 2, 20, 205);
    add("收款银行", 2, 20, 211);
    add("收款账号", 2, 20, 217);
    add("联系电话", 2, 120, 205);
    add("办公地点", 2, 120, 211);
    add("条码", 9, 130, 225);
    add("打印日期", 6, 150, 240);
    add("文字2", 4, 120, 240, "打印日期：");
    if (elements.size() != 30) qFatal("wrong number of elements");
  }
};

Data& data() {
  static Data d;
  return d;
}

void BM_NoticeData(benchmark::State& state) {
  Data& d = data();
  for (auto _ : state) {
    int lines = 0;
    for (qint64 id : d.ids) lines += int(读取通知单数据(d.t.db(), id, false, {}).应收.size());
    if (lines != kNotices * kLines) state.SkipWithError("wrong number of lines");
  }
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_NoticeData)->Unit(benchmark::kMillisecond);

void BM_NoticeData_Baseline(benchmark::State& state) {
  Data& d = data();
  for (auto _ : state) {
    int lines = 0;
    for (qint64 id : d.ids) {
      Query q = d.t.db().query(
          "SELECT w.ZJ_ID, w.ZJ_LX, w.ZJ_CNY, w.ZJ_JE, w.日期范围, w.表具种类, w.表具编号, w.上次抄见数, w.本次抄见数, "
          "w.实耗数, w.单价, w.倍率, w.固定补贴金额, w.附加费率, w.附加费, w.分摊金额, w.备注, w.费用说明, w.帐期, "
          "c.车位编号, c.车库编号, c.牌照号 FROM WYZJ w LEFT JOIN 车位申请登记表 c ON c.登记ID = w.DJ_ID "
          "WHERE w.收费通知ID = ? ORDER BY w.ZJ_LX, w.ZJ_ID",
          {id});
      while (q.next()) {
        for (int c = 0; c < 22; ++c) benchmark::DoNotOptimize(q.value(c));
        ++lines;
      }
    }
    if (lines != kNotices * kLines) state.SkipWithError("wrong number of lines");
  }
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_NoticeData_Baseline)->Unit(benchmark::kMillisecond);

// Drawing only: the data are read once, outside the timing.
void BM_NoticePdf(benchmark::State& state) {
  Data& d = data();
  std::vector<通知单数据> all;
  for (qint64 id : d.ids) all.push_back(读取通知单数据(d.t.db(), id, false, {}));
  通知单行信息 record;
  record.客户名称 = "晴廊文创工作室";
  record.合同编号 = "HT2026-T01";
  record.座落 = "[晴廊路88号A座]301";
  record.单据年月 = "202601";
  QTemporaryDir dir;
  for (auto _ : state) {
    QPdfWriter writer(dir.filePath("notices.pdf"));
    PainterCanvas canvas(&writer);
    const 打印结果 r = 打印通知单(canvas, 1, kNotices, [&](int row) {
      通知单绘制内容 c;
      c.元素 = &d.elements;
      c.纸长 = 297;
      c.List1 = {"01 租金", "04 电费"};
      c.列表记录 = &record;
      c.通知单号码 = QString::number(d.ids[size_t(row - 1)]);
      c.付款日期 = QDate(2026, 1, 20);
      c.区域名称 = "晴廊中心";
      c.收款单位 = "晴廊物业";
      c.收款银行 = "工行";
      c.收款账号 = "6222";
      c.数据 = &all[size_t(row - 1)];
      return c;
    });
    if (!r.完成 || r.已打印 != kNotices || !r.未画出.isEmpty()) state.SkipWithError("notices not printed");
  }
  state.counters["goal_seconds"] = 10;
}
BENCHMARK(BM_NoticePdf)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  return runBenchmarks<QGuiApplication>(argc, argv);
}
