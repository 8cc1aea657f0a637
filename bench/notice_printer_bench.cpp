// Notice printing against its physical limits in the same run: the data of
// 1,000 notices of 12 charge lines each read for drawing, against a bare
// SELECT of the same rows (goal: at most 3 times as long); and the same
// 1,000 notices, 30 elements each, read and drawn into one PDF file as the
// notice window prints them, against the bare SELECT of each notice's rows
// and the same texts, lines and bars painted straight onto a QPdfWriter
// (goal: at most twice as long).
#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "bench/bench_main.h"
#include "bench/estate.h"
#include "notices/notice_printer.h"
#include "tests/support/test_database.h"
#include "toolkit/print/painter_canvas.h"

using namespace notices;

namespace {

// The charge-line INSERT spreads its rows with the divisor 12 written out in the SQL, so a change
// of kLines needs the same change there.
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
            ") SELECT '202601', 'NT' || " + benchPaddedNumber(db.engine(), "i", 5) + ", '能耗费通知单', '能耗费通知单' FROM n");
    // Integer division assigns the lines: i runs from 0 to 11999 and i / 12 is the notice's
    // offset, so i = 25 gives offset 2, contract suffix 2 and the notice ID MIN(ID) + 2. This
    // relies on the notice IDs being consecutive. The parity of i picks the charge item, which
    // gives each notice six lines of 01 and six of 04. The amount varies with i % 97: i = 100
    // gives 100 + 3 + 0.25 = 103.25.
    db.exec("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, 日期范围, 表具种类, 表具编号, 上次抄见数, 本次抄见数, "
            "实耗数, 单价, 倍率, 固定补贴金额, 附加费率, 附加费, 分摊金额, 费用说明, 收费通知ID) "
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
            QString::number(kNotices * kLines - 1) +
            ") SELECT 'NT' || " + benchPaddedNumber(db.engine(), "i / 12", 5) + ", CASE WHEN i % 2 = 0 THEN '01' ELSE '04' END, '202601', "
            "100 + i % 97 + 0.25, '从2026-01-01至2026-01-31止', '电表', 'DB-' || " + benchPaddedNumber(db.engine(), "i", 5) + ", 1000 + i % 13, "
            "1200.5 + i % 13, 200.5, 1.2, 1, 20, 0.05, 3, 12.5, '按表计费', "
            "(SELECT MIN(ID) FROM 收费通知单信息) + i / 12 FROM n");
    tx.commit();
    benchAnalyze(db);
    // Printing addresses notices by position, row n being ids[n - 1], so the order has to be fixed
    // here.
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
      // Kind 3 is a line and needs a second end: it runs level from x to 195.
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
    // Ten columns, 18 apart: the first stands at 15 and the last at 15 + 9 × 18 = 177, left of the
    // rules' end at 195.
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

// The data is built on the first call and shared by the benchmarks from then on. Each of them
// calls this before its timed loop, so the inserts aren't measured.
Data& data() {
  static Data d;
  return d;
}

// The bare read of one notice's rows: the columns the drawing reads; returns
// the number of rows.
int bareNoticeRows(const Database& db, qint64 id) {
  // The LEFT JOIN keeps charges without a parking record, which the seeded rows are, as they set
  // no DJ_ID. An inner join would drop them and fail the line count.
  Query q = db.query(
      "SELECT w.ZJ_ID, w.ZJ_LX, w.ZJ_CNY, w.ZJ_JE, w.日期范围, w.表具种类, w.表具编号, w.上次抄见数, w.本次抄见数, "
      "w.实耗数, w.单价, w.倍率, w.固定补贴金额, w.附加费率, w.附加费, w.分摊金额, w.备注, w.费用说明, w.帐期, "
      "c.车位编号, c.车库编号, c.牌照号 FROM WYZJ w LEFT JOIN 车位申请登记表 c ON c.登记ID = w.DJ_ID "
      "WHERE w.收费通知ID = ? ORDER BY w.ZJ_LX, w.ZJ_ID",
      {id});
  int lines = 0;
  while (q.next()) {
    // The bound is the number of columns in the SELECT above: 19 of w and 3 of c. Reading each
    // value makes the baseline pay for fetching it, not just for stepping over the row.
    for (int c = 0; c < 22; ++c) benchmark::DoNotOptimize(q.value(c));
    ++lines;
  }
  return lines;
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
    for (qint64 id : d.ids) lines += bareNoticeRows(d.t.db(), id);
    if (lines != kNotices * kLines) state.SkipWithError("wrong number of lines");
  }
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_NoticeData_Baseline)->Unit(benchmark::kMillisecond);

// The listed notice and the office of every notice printed.
通知单绘制内容 drawing(const Data& d, const 通知单行信息& record, int row, const 通知单数据* data) {
  通知单绘制内容 c;
  // The elements, the record and the data are passed on as pointers, so all three must outlive the
  // drawing of the notice. The row counts from 1, hence row - 1 in the index below.
  c.元素 = &d.elements;
  c.List1 = {"01 租金", "04 电费"};
  c.列表记录 = &record;
  c.通知单号码 = QString::number(d.ids[size_t(row - 1)]);
  c.付款日期 = QDate(2026, 1, 20);
  // Both dates are fixed rather than taken from the clock, so the printed content doesn't change
  // from one day to the next; the baseline compares whole PDF files.
  c.今天 = QDate(2026, 1, 15);
  c.区域名称 = "晴廊中心";
  c.收款单位 = "晴廊物业";
  c.收款银行 = "工行";
  c.收款账号 = "6222";
  c.数据 = data;
  return c;
}

通知单行信息 listedNotice() {
  通知单行信息 record;
  record.客户名称 = "晴廊文创工作室";
  record.合同编号 = "HT2026-T01";
  record.座落 = "[晴廊路88号A座]301";
  record.单据年月 = "202601";
  return record;
}

// Prints every notice into `path` as the notice window does: each notice's
// data read when its page comes.
打印结果 printNotices(Data& d, Canvas& canvas) {
  const 通知单行信息 record = listedNotice();
  // Declared outside the lambda because the returned content holds its address. Each call
  // overwrites it, so the content of one row is valid only until the next row is asked for.
  通知单数据 current;
  return 打印通知单(canvas, 1, kNotices, [&](int row) {
    current = 读取通知单数据(d.t.db(), d.ids[size_t(row - 1)], false, {});
    return drawing(d, record, row, &current);
  });
}

// The PDF canvas keeping a copy of everything it draws.
class KeepingPdfCanvas : public PainterCanvas {
 public:
  using PainterCanvas::PainterCanvas;
  std::vector<CanvasItem> items;

 protected:
  void render(const CanvasItem& item) override {
    // The base class still draws the item, so one run yields both the list of items and the
    // complete PDF they belong to.
    items.push_back(item);
    PainterCanvas::render(item);
  }
};

// A PDF file without its creation time.
QByteArray pdfContent(const QString& path) {
  QFile f(path);
  // A file that can't be read gives an empty result, which the baseline rejects explicitly;
  // otherwise two unreadable files would compare as equal.
  if (!f.open(QIODevice::ReadOnly)) return {};
  static const QRegularExpression created(QStringLiteral("/CreationDate \\(D:[^)]*\\)"));
  // Latin-1 maps each byte to one character and back, so the text replacement leaves the binary
  // streams of the PDF unchanged.
  return QString::fromLatin1(f.readAll()).remove(created).toLatin1();
}

// What the notices draw, once, in PDF positions, and the file they make.
struct Pages {
  std::vector<CanvasItem> items;
  int pages = 0;
  int texts = 0;
  QByteArray pdf;
};
const Pages& pages(Data& d, const QString& scratch) {
  // The lambda runs on the first call only; later calls return the same pages and ignore both
  // arguments.
  static const Pages p = [&] {
    Pages out;
    {
      // The inner block destroys the canvas and then the writer, which completes the file before
      // pdfContent reads it.
      QPdfWriter writer(scratch);
      KeepingPdfCanvas canvas(&writer);
      const 打印结果 r = printNotices(d, canvas);
      if (!r.完成 || r.已打印 != kNotices || !r.未画出.isEmpty()) qFatal("notices not printed");
      out.items = std::move(canvas.items);
    }
    out.pdf = pdfContent(scratch);
    for (const CanvasItem& i : out.items) {
      out.pages = std::max(out.pages, i.page);
      out.texts += i.kind == ItemKind::Text;
    }
    return out;
  }();
  return p;
}

void BM_NoticePdf(benchmark::State& state) {
  Data& d = data();
  QTemporaryDir dir;
  const QString file = dir.filePath("notices.pdf");
  for (auto _ : state) {
    // Writer and canvas live inside the loop body, so finishing the file is part of the measured
    // time, and the size read after the loop is that of a complete file.
    QPdfWriter writer(file);
    PainterCanvas canvas(&writer);
    const 打印结果 r = printNotices(d, canvas);
    if (!r.完成 || r.已打印 != kNotices || !r.未画出.isEmpty()) state.SkipWithError("notices not printed");
    if (canvas.pageCount() != kNotices) state.SkipWithError("wrong number of pages");
  }
  state.counters["bytes"] = double(QFileInfo(file).size());
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_NoticePdf)->Unit(benchmark::kMillisecond)->Iterations(1);

// Each notice's rows read by the bare SELECT, and its texts, lines and bars
// painted at the places the notice layout put them, the font set when it
// changes: the PDF the notice printing makes, without the layout.
void BM_NoticePdf_Baseline(benchmark::State& state) {
  Data& d = data();
  QTemporaryDir dir;
  // Recorded before the timed loop, so the layout run that yields the items doesn't count towards
  // the baseline.
  const Pages& p = pages(d, dir.filePath("scratch.pdf"));
  if (p.pages != kNotices) state.SkipWithError("wrong number of pages");
  const QString file = dir.filePath("notices.pdf");
  for (auto _ : state) {
    QPdfWriter writer(file);
    QPainter painter(&writer);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    const double dpi = writer.logicalDpiX();
    auto px = [&](double v, ScaleUnit unit) { return units::toDevice(v, unit, dpi); };
    int page = 0, lines = 0, texts = 0;
    std::optional<CanvasFont> font;
    double ascent = 0;
    size_t next = 0;
    for (int n = 1; n <= kNotices; ++n) {
      lines += bareNoticeRows(d.t.db(), d.ids[size_t(n - 1)]);
      // `next` carries on from notice to notice, so the whole list is walked once. That needs the
      // items in page order and notice n on page n: the loop stops at the first item of another
      // page.
      for (; next < p.items.size() && p.items[next].page == n; ++next) {
        const CanvasItem& i = p.items[next];
        // The painter starts on an open first page, so a new one is begun only when a page has
        // already been painted (page is 0 until then).
        if (page != 0 && i.page != page) writer.newPage();
        page = i.page;
        const QPointF a(px(i.x, i.scale), px(i.y, i.scale)), b(px(i.x2, i.scale), px(i.y2, i.scale));
        switch (i.kind) {
          case ItemKind::Text:
            // `font` starts empty, so the first text sets it. QPainter draws text from its
            // baseline while the item's y is its top, so the ascent is added; it is kept with the
            // font and measured again only when that changes.
            if (font != i.font) {
              font = i.font;
              const QFont f = deviceFont(i.font);
              painter.setFont(f);
              ascent = QFontMetricsF(f, &writer).ascent();
            }
            painter.setPen(i.color);
            painter.drawText(QPointF(a.x(), a.y() + ascent), i.text);
            ++texts;
            break;
          case ItemKind::Line: {
            QPen pen(i.color, i.drawWidth);
            pen.setJoinStyle(Qt::MiterJoin);
            pen.setCapStyle(Qt::SquareCap);
            painter.setPen(pen);
            painter.drawLine(a, b);
            break;
          }
          // The two corners may come in either order; normalized() avoids a negative width or
          // height.
          case ItemKind::FilledBox: painter.fillRect(QRectF(a, b).normalized(), i.color); break;
          case ItemKind::Point: {
            QPen dot(i.color, i.drawWidth);
            dot.setCapStyle(Qt::RoundCap);
            painter.setPen(dot);
            painter.drawPoint(a);
            break;
          }
          // An item kind without a case here would make the baseline do less work than the
          // printing, so it ends the benchmark with an error.
          default: state.SkipWithError("a notice draws what the baseline does not paint"); break;
        }
      }
    }
    painter.end();
    if (lines != kNotices * kLines || texts != p.texts || page != kNotices) state.SkipWithError("not the same pages");
  }
  // Checked after the loop, so the comparison isn't timed and covers the file of the last
  // iteration. Equal bytes show that both benchmarks produce the same output, without which their
  // ratio would mean nothing.
  if (p.pdf.isEmpty() || pdfContent(file) != p.pdf) state.SkipWithError("not the same file as the notice printing's");
  state.counters["bytes"] = double(QFileInfo(file).size());
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_NoticePdf_Baseline)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  // Must be set before the QGuiApplication is constructed, as Qt picks its platform plugin then.
  // Offscreen lets the benchmark run without a display; a platform chosen in the environment is
  // kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  return runBenchmarks<QGuiApplication>(argc, argv);
}
