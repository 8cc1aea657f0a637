/*
 * Builds an e-invoice preview in two halves that meet in one plain structure of ten texts and a
 * grid of strings. The first half reads the seller's rows from the database and turns the front
 * desk's input into that structure, touching no widget. The second half is the window: its
 * constructor lays out boxes and grid for one kind of sheet, and 显示内容 fills them from a prepared
 * structure. Box numbers, row counts and column order are agreed between the halves by position
 * alone, so a change on one side needs the same change on the other.
 */
#include "invoicing/einvoice_preview.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

#include "common/amount_in_words.h"
#include "common/error_message_and_centring.h"
#include "toolkit/db/database.h"
#include "toolkit/money/money.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/flex_grid.h"
#include "toolkit/ui/named.h"

namespace invoicing {

QString 预览窗口名(预览种类 kind) {
  switch (kind) {
    case 预览种类::租赁: return QStringLiteral("frm开票预览_租赁");
    case 预览种类::建筑: return QStringLiteral("frm开票预览_建筑");
    default: return QStringLiteral("frm开票预览");
  }
}

销方信息 读取销方信息(const Database& db, const QString& 管理处) {
  销方信息 s;
  Query q = db.query("SELECT xsfmc, nsrsbh, kpy FROM bwqd_invoice_config WHERE glc = ? ORDER BY ID", {管理处});
  while (q.next()) {
    s.名称 = q.text("xsfmc");
    s.税号 = q.text("nsrsbh");
    s.开票人 = q.text("kpy");
  }
  return s;
}

void 读取销方开户行及不动产地址(const Database& db, const QString& 管理处, 销方信息& s) {
  s.开户行文本.clear();
  s.不动产地址.clear();
  Query o = db.query("SELECT 开户银行, 不动产地址, 不动产详细地址 FROM 设置管理处 WHERE GYD_DH = ?", {管理处});
  while (o.next()) {
    if (!o.isNull("开户银行")) {
      // Split at each blank: the name is the first part, the account the second.
      const QStringList parts = o.text("开户银行").split(' ');
      // value() gives an empty text past the end of the list, so an entry without a blank still
      // yields the line, with an empty account number.
      s.开户行文本 = "销方开户银行：" + parts.value(0) + "；" + "银行账号：" + parts.value(1) + "；" + "\r\n";
    }
    // One filled column is enough to replace the address, the Null one counting as empty text;
    // with both Null the address found so far stays.
    if (!o.isNull("不动产地址") || !o.isNull("不动产详细地址"))
      s.不动产地址 = (o.isNull("不动产地址") ? QString() : o.text("不动产地址")) +
                     (o.isNull("不动产详细地址") ? QString() : o.text("不动产详细地址"));
  }
}

QString 税率文本(const QString& 税率) {
  // The leading number of the text, exact to 18 decimals, times 100, in its
  // shortest form of at most 15 significant digits.
  __int128 scale = 1;
  // The scale matches the decimals asked of leading(), so the division cancels it: "0.13" is held
  // as 13×10^16, times 100 is 13×10^18, and over 10^18 that gives 13 and the text "13%".
  for (int i = 0; i < decimal::kMaxDecimals; ++i) scale *= 10;
  return decimal::significant(decimal::leading(税率, decimal::kMaxDecimals) * 100, scale, 15) + "%";
}

namespace {
QString 两位(const QString& text) { return Money::parseOrZero(text.trimmed()).toString2(); }
}  // namespace

预览内容 开票预览内容(const 预览输入& in) {
  预览内容 c;
  c.文本[0] = in.普票 ? "电子发票(普通发票)" : "电子发票(专用发票)";
  c.文本[1] = in.开票日期.toString("yyyy年MM月dd日");
  c.文本[2] = in.事业单位 ? in.购方名称 : in.购方名称 + "(" + in.购方类别 + ")";
  c.文本[3] = in.购方税号;
  c.文本[4] = in.销方.名称;
  c.文本[5] = in.销方.税号;
  c.文本[9] = in.销方.开票人;
  const bool build = in.种类 == 预览种类::建筑;
  // One heading row, the line rows and one total row. arrangeGrid sets the same row counts and
  // 预览表格格式 has the same number of columns, the last of them without a heading and hidden by the
  // window.
  const int rows = build ? 5 : 9, cols = build ? 7 : 9;
  c.表格.assign(size_t(rows), QStringList());
  for (QStringList& r : c.表格)
    for (int k = 0; k < cols; ++k) r << QString();
  switch (in.种类) {
    case 预览种类::普通:
      c.表格[0] = QStringList{"项目名称", "规格型号", "单位", "数量", "单价", "金额", "税率/征收率", "税额", ""};
      break;
    case 预览种类::租赁:
      c.表格[0] = QStringList{"项目名称", "产权证书/不动产权证号", "面积单位", "数量", "单价", "金额", "税率/征收率",
                              "税额", ""};
      break;
    case 预览种类::建筑:
      c.表格[0] = QStringList{"项目名称", "建筑服务发生地", "建筑项目名称", "金额", "税率/征收率", "税额", ""};
      break;
  }
  QString 规格说明;
  // Lines fill rows 1 to rows - 2, between heading and total: seven on the general and lease
  // sheets (9 rows), three on the construction sheet (5 rows). Further lines are not shown, while
  // the totals still come from the front desk's own figures.
  const int lastLine = rows - 2;
  for (size_t i = 0; i < in.行.size() && int(i) + 1 <= lastLine; ++i) {
    const 预览行& l = in.行[i];
    // A blank item leaves its row empty instead of moving later lines up, because the row number
    // follows the position in the input.
    if (l.项目.trimmed().isEmpty()) continue;
    QStringList& r = c.表格[i + 1];
    r[0] = l.项目;
    switch (in.种类) {
      case 预览种类::普通:
        // Column 1 stays empty here; the specification is collected for the remark instead, paired
        // with its item.
        r[2] = l.单位, r[3] = l.数量, r[4] = l.不含税单价, r[5] = l.不含税金额, r[6] = 税率文本(l.税率), r[7] = l.税额;
        规格说明 += l.项目.trimmed() + "：" + l.规格.trimmed() + "；";
        break;
      case 预览种类::租赁:
        r[1] = "无", r[2] = "无", r[3] = l.数量, r[4] = l.不含税单价, r[5] = l.不含税金额, r[6] = 税率文本(l.税率),
        r[7] = l.税额;
        break;
      case 预览种类::建筑:
        r[1] = in.建筑服务发生地, r[2] = in.建筑项目名称, r[3] = l.不含税金额, r[4] = 税率文本(l.税率), r[5] = l.税额;
        break;
    }
  }
  QStringList& total = c.表格[size_t(rows - 1)];
  total[0] = "合计";
  // The totals stand under the amount and tax columns, which sit two places further left on the
  // construction sheet because it has two columns fewer before them.
  total[build ? 3 : 5] = 两位(in.收入合计);
  total[build ? 5 : 7] = 两位(in.税额合计);
  c.文本[6] = 金额大写(in.价税合计);
  c.文本[7] = "￥" + 两位(in.价税合计);
  QString remark;
  switch (in.种类) {
    // The bank text is either empty or already ends in CR LF, so it is joined without a separator
    // of its own.
    case 预览种类::普通: remark = in.销方.开户行文本 + 规格说明 + "\r\n"; break;
    case 预览种类::租赁:
      remark = "不动产地址：" + in.销方.不动产地址 + "； 租赁期起止：" + in.租赁起.toString("yyyy-MM-dd") + " " +
               in.租赁止.toString("yyyy-MM-dd") + "； 跨地(市)标志：否；" + "\r\n" + in.销方.开户行文本;
      break;
    case 预览种类::建筑:
      remark = in.土地增值税项目编号.trimmed().isEmpty() ? "土地增值税项目编号：- ；"
                                                        : "土地增值税项目编号：" + in.土地增值税项目编号 + " ；";
      remark += QString("  跨地（市）标志：") + (in.跨地市 ? "是" : "否") + "  ；" + "\r\n" + in.销方.开户行文本;
      break;
  }
  // The front desk's own remark follows the parts above and is skipped when blank; the payee line
  // closes the text on each sheet.
  if (!in.备注.trimmed().isEmpty()) remark += in.备注 + "；" + "\r\n";
  remark += "收款人：" + in.收款人 + "；" + "\r\n";
  c.文本[8] = remark;
  return c;
}

}  // namespace invoicing

using namespace invoicing;

namespace {
// Twips to pixels.
int tw(int twips) { return twips / 15; }

// A red oval seal reading "税务监制".
QPixmap 监制章(const QSize& size) {
  QPixmap pm(size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor red(192, 0, 0);
  p.setPen(QPen(red, 2));
  // The pen is two pixels wide and centred on the outline, so the oval is drawn one pixel inside
  // the pixmap to keep its edge from being cut off.
  p.drawEllipse(QRectF(pm.rect()).adjusted(1, 1, -1, -1));
  QFont f = p.font();
  f.setPixelSize(std::max(8, size.height() / 4));
  p.setFont(f);
  p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("税务监制"));
  return pm;
}
}  // namespace

// The kind chooses the window name, the extra caption and the grid. arrangeGrid runs last because
// it needs both 种类 and the finished MSFlexGrid2.
Frm开票预览::Frm开票预览(预览种类 kind) : ChildWindow(预览窗口名(kind)), 种类(kind) {
  setCaption("开票预览");
  QWidget* b = body();
  b->setMinimumSize(tw(12400), tw(8900));
  Picture1 = named<QFrame>(b, "Picture1");
  Picture1->setGeometry(tw(135), tw(75), tw(12060), tw(8175));
  Picture1->setFrameShape(QFrame::Box);
  Picture1->setAutoFillBackground(true);
  QPalette white = Picture1->palette();
  white.setColor(QPalette::Window, Qt::white);
  Picture1->setPalette(white);
  Picture2 = named<QFrame>(b, "Picture2");
  Picture2->setGeometry(0, tw(8250), tw(12120), tw(600));
  Picture2->setAutoFillBackground(true);
  QPalette blue = Picture2->palette();
  blue.setColor(QPalette::Window, QColor(192, 192, 255));
  Picture2->setPalette(blue);
  Command1 = named<QPushButton>(Picture2, "Command1", "关闭");
  Command1->setGeometry(tw(12120) - 100, 6, 90, tw(600) - 12);
  on(Command1, &QPushButton::clicked, this, [this](bool) { closeWindow(); });

  auto label = [&](QWidget* parent, const QString& name, const QString& text, int x, int y, int w, int h,
                   QColor color = QColor(192, 0, 0)) {
    QLabel* l = named<QLabel>(parent, name, text);
    l->setGeometry(tw(x), tw(y), tw(w), tw(h));
    l->setStyleSheet(QString("color: rgb(%1, %2, %3)").arg(color.red()).arg(color.green()).arg(color.blue()));
    return l;
  };
  // The boxes take typing like any text box; what is typed stays on this
  // sheet and is gone with it.
  auto box = [&](QWidget* parent, int i, int x, int y, int w, int h, bool lines = false) {
    // Just one of the two arrays gets a pointer at index i; the other keeps its null. 显示内容 and 文本
    // tell the kind of box by that.
    if (lines) {
      auto* e = new QPlainTextEdit(parent);
      e->setObjectName(QString("Text1(%1)").arg(i));
      e->setGeometry(tw(x), tw(y), tw(w), tw(h));
      Text1多行[size_t(i)] = e;
    } else {
      QLineEdit* e = named<QLineEdit>(parent, QString("Text1(%1)").arg(i));
      e->setFrame(false);
      e->setGeometry(tw(x), tw(y), tw(w), tw(h));
      Text1[size_t(i)] = e;
    }
  };
  QLabel* title = label(Picture1, "Label1(0)", "开  票  信  息", 4400, 120, 3200, 400, QColor(128, 0, 0));
  QFont tf = title->font();
  tf.setBold(true);
  tf.setPointSizeF(tf.pointSizeF() * 1.5);
  title->setFont(tf);
  title->setAlignment(Qt::AlignCenter);
  if (kind != 预览种类::普通)
    Label1_7 = label(Picture1, "Label1(7)", kind == 预览种类::租赁 ? "不动产经营租赁服务" : "建筑服务", 120, 120, 3000,
                     300, Qt::black);
  // The sheet's fixed picture: the supervision seal beside the title.
  Image1 = named<QLabel>(Picture1, "Image1");
  Image1->setGeometry(tw(3200), tw(60), tw(1100), tw(780));
  // The geometry has to be set first, since the seal is drawn at the label's size: 73 by 52 pixels
  // here, with characters 13 pixels high.
  Image1->setPixmap(监制章(Image1->size()));
  label(Picture1, "Label1(1)", "发票类型：", 8200, 120, 1100, 260);
  box(Picture1, 0, 9300, 120, 2600, 260);
  label(Picture1, "Label1(2)", "发票号码：", 8200, 400, 1100, 260);
  label(Picture1, "Label1(4)", "开票日期：", 8200, 680, 1100, 260);
  box(Picture1, 1, 9300, 680, 2600, 260);

  Picture3 = named<QFrame>(Picture1, "Picture3");
  Picture3->setGeometry(tw(30), tw(945), tw(11985), tw(1635));
  Picture3->setFrameShape(QFrame::Box);
  label(Picture3, "Label2(0)", "购\n买\n方\n信\n息", 60, 100, 300, 1400);
  label(Picture3, "Label1(3)", "名称：", 420, 200, 700, 260);
  box(Picture3, 2, 1100, 150, 4700, 560, true);
  label(Picture3, "Label1(10)", "统一社会信用代码/纳税人识别号：", 420, 900, 3300, 260);
  box(Picture3, 3, 3700, 900, 2200, 260);
  label(Picture3, "Label2(1)", "销\n售\n方\n信\n息", 6060, 100, 300, 1400);
  label(Picture3, "Label1(11)", "名称：", 6420, 200, 700, 260);
  box(Picture3, 4, 7100, 150, 4700, 560, true);
  label(Picture3, "Label1(12)", "统一社会信用代码/纳税人识别号：", 6420, 900, 3300, 260);
  box(Picture3, 5, 9700, 900, 2200, 260);

  MSFlexGrid2 = new FlexGrid(Picture1);
  MSFlexGrid2->setObjectName("MSFlexGrid2");
  MSFlexGrid2->setGeometry(tw(60), tw(2580), tw(11910), tw(2835));
  label(Picture1, "Label1(9)", "价税合计(大写)", 120, 5625, 1700, 300);
  box(Picture1, 6, 1900, 5625, 5200, 300);
  label(Picture1, "Label1(8)", "(小写)", 7300, 5625, 800, 300);
  box(Picture1, 7, 8100, 5625, 3000, 300);
  label(Picture1, "Label1(5)", "备\n注", 200, 6200, 300, 1200);
  box(Picture1, 8, 600, 6075, 11250, 1545, true);
  label(Picture1, "Label1(6)", "开票人：", 600, 7815, 900, 300);
  box(Picture1, 9, 1500, 7815, 2600, 300);
  // The frame lines around the blocks: the buyer and seller halves, the
  // lines, the totals, the remark's caption and box, and the whole.
  const QRect shapes[] = {{30, 945, 6000, 1635},  {6030, 945, 5985, 1635}, {30, 2580, 11985, 2835},
                          {30, 5415, 11985, 600}, {30, 6015, 540, 1620},   {570, 6015, 11445, 1620},
                          {30, 945, 11985, 6690}};
  for (int i = 0; i < 7; ++i) {
    QFrame* line = named<QFrame>(Picture1, QString("Shape%1").arg(i + 1));
    const QRect& r = shapes[i];
    line->setGeometry(tw(r.x()), tw(r.y()), tw(r.width()), tw(r.height()));
    line->setFrameShape(QFrame::Box);
    line->setStyleSheet("QFrame { border: 1px solid rgb(192, 0, 0); background: transparent; }");
    // The frames are raised above the boxes, and the last one spans all the blocks below the
    // title. Letting the mouse through keeps the boxes and the grid beneath them clickable.
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->raise();
  }
  arrangeGrid();
}

void Frm开票预览::Form_Load() {
  窗体居中(*this);
  MSFlexGrid2->setColWidth(MSFlexGrid2->Cols() - 1, 0);
}

// The line grids as designed: headings, cell alignments and column widths
// (the trailing blanks widen a column); the last column has no heading.
QString invoicing::预览表格格式(预览种类 kind) {
  // A leading < aligns a column left, ^ centres it and > aligns it right. The order of the columns
  // has to follow the cells filled in 开票预览内容, including the empty last one after the final bar.
  switch (kind) {
    case 预览种类::租赁:
      return QStringLiteral(
          "<项目名称                            |<产权证书/不动产权证号 |^面积单位|>数量     |>单价                    "
          "    "
          "|>金额                 |>税率/征收率|>税额             |");
    case 预览种类::建筑:
      return QStringLiteral(
          "<项目名称                            |<建筑服务发生地                  |<建筑项目名称                      "
          "          |>金额                 |>税率/征收率|>税额             |");
    default:
      return QStringLiteral(
          "<项目名称                            |<规格型号                      |^单位  |>数量       |>单价            "
          "  "
          "          |>金额                  |>税率/征收率|>税额             |");
  }
}

void Frm开票预览::arrangeGrid() {
  const bool build = 种类 == 预览种类::建筑;
  FlexGrid* g = MSFlexGrid2;
  // The format string comes first because it sets the number of columns that the lines below read
  // through Cols().
  g->setFormatString(预览表格格式(种类));
  g->setRows(build ? 5 : 9);
  g->setFixedRows(1);
  g->setFixedCols(0);
  for (int c = 0; c < g->Cols(); ++c) g->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
  g->setColWidth(g->Cols() - 1, 0);
}

void Frm开票预览::显示内容(const 预览内容& c) {
  for (int i = 0; i < 10; ++i) {
    if (Text1[size_t(i)]) Text1[size_t(i)]->setText(c.文本[size_t(i)]);
    if (Text1多行[size_t(i)]) Text1多行[size_t(i)]->setPlainText(c.文本[size_t(i)]);
  }
  FlexGrid* g = MSFlexGrid2;
  // Both sizes bound the loops, so content built for another kind of sheet fills just the cells
  // that exist on both sides.
  for (int r = 0; r < g->Rows() && r < int(c.表格.size()); ++r)
    for (int k = 0; k < g->Cols() && k < c.表格[size_t(r)].size(); ++k) g->setTextMatrix(r, k, c.表格[size_t(r)][k]);
  g->setColWidth(g->Cols() - 1, 0);
}

QString Frm开票预览::文本(int i) const {
  // The index must lie in 0 to 9, as the array access does not check it. An index without a box
  // gives an empty text.
  if (Text1[size_t(i)]) return Text1[size_t(i)]->text();
  return Text1多行[size_t(i)] ? Text1多行[size_t(i)]->toPlainText() : QString();
}
