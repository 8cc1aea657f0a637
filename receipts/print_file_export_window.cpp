/*
 * Exports one receipt from the page, or a whole batch from a grid, to a print workbook, and
 * afterwards records which receipt numbers the printing used. Command4_Click checks, copies and
 * fills the file, Command1_Click opens the completion panel, and Command10_Click or
 * Command13_Click records the numbers and ends through 完成. The batch mode and 批量票据数组 must be set
 * before Form_Load, which draws the grid from them. Receipt k, counted from 0, owns grid rows 5k +
 * 1 to 5k + 5, and the floating panels, the cell pictures and 编辑票据 all rely on that.
 */
#include "receipts/print_file_export_window.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QPainter>
#include <QUrl>
#include <limits>

#include "common/reopen_connection.h"
#include "common/session.h"
#include "toolkit/settings/settings.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/file_dialog.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/ui/combo_click.h"
#include "toolkit/ui/list_click.h"
#include "toolkit/clock/clock.h"

using namespace receipts;

namespace {

constexpr int px(int twips) { return twips / 15; }

// A path of the settings: a relative one is taken in the data folder.
QString 设置路径(const QString& text) {
  // Separators are unified before the test for a relative path. An empty text stays empty and is
  // not placed in the data folder.
  const QString p = QDir::fromNativeSeparators(text);
  return QDir::isRelativePath(p) && !p.isEmpty() ? settings::dataPath(p) : p;
}

// The whole entry, code and name together, is what the page stores in the settings and writes into
// the print file; the same holds for the two lists below.
const QStringList k发票种类 = {"10000004 广东省地方税收通用发票（电子-单联平推式）",
                               "10000005 广东省地方税收通用发票（电子-两联打孔式）"};
const QStringList k开票项目 = {
    "0104 管道运输", "0106 装卸搬运", "0107 公共交通", "0197 客运旅游包车业务", "0199 交运相关业务", "0301 银行业",
    "0303 证券业", "0309 其他金融业", "0399 典当业", "0401 邮政业", "0402 电信业", "0501 文化业", "0502 体育业",
    "0602 酒吧（音乐茶座）", "0603 台球", "0604 高尔夫球", "0605 保龄球", "0606 游艺", "0651 网吧", "0652 舞厅",
    "0653 歌厅", "0654 卡拉OK、夜总会", "0699 其他娱乐业", "0701 代理业", "0702 旅店业", "0703 饮食业", "0704 旅游业",
    "0705 仓储业", "0706 租赁业", "0707 广告业", "0708 美容美发", "0709 沐浴、桑拿", "0710 教育业",
    "0711 卫生医疗业", "0751 计算机服务和软件服务", "0787 个人出租住宅收入", "0788 个人出租非住宅收入",
    "0789 支付个人劳务收入", "0797 拍卖业", "0799 其他服务业", "0801 转让土地使用权", "0802 转让商标权",
    "0803 转让专利权", "0804 转让非专利权", "0805 转让著作权", "0806 转让商誉", "0899 其他转让无形资产"};
const QStringList k证件类型 = {"1 护照", "2 通行证", "3 回乡证", "4 台胞证", "5 组织机构代码",
                               "6 身份证", "7 军官证", "8 纳税人识别号", "9 其他"};

const QColor k值颜色(0, 128, 128);

QLabel* 标签(QWidget* parent, const QString& text, int x, int y, int w = 100) {
  auto* l = new QLabel(text, parent);
  l->setGeometry(x, y, w, 20);
  return l;
}

// A maxLength of 0 leaves the field's default limit in place. A locked field refuses typing, but
// the code can still set its text.
QLineEdit* 框(QWidget* parent, const QString& name, int x, int y, int w, int maxLength = 0, bool locked = false) {
  auto* e = named<QLineEdit>(parent, name);
  e->setGeometry(x, y, w, 22);
  if (maxLength > 0) e->setMaxLength(maxLength);
  e->setReadOnly(locked);
  return e;
}

QToolButton* 箭头(QWidget* parent, const QString& name, int x, int y, const QString& text = "▼") {
  auto* b = named<QToolButton>(parent, name);
  b->setText(text);
  b->setGeometry(x, y, 22, 22);
  return b;
}

// Created hidden; 放下 gives the list its position each time it is opened. The lists are children of
// the body, so they can extend beyond the panel they serve.
QListWidget* 下拉(QWidget* parent, const QString& name, const QStringList& entries, int w, int h) {
  auto* l = named<QListWidget>(parent, name);
  l->addItems(entries);
  l->resize(w, h);
  l->hide();
  return l;
}

QFrame* 面板(QWidget* parent, const QString& name, int x, int y, int w, int h, const QColor& bg) {
  auto* f = named<QFrame>(parent, name);
  f->setGeometry(x, y, w, h);
  f->setFrameShape(QFrame::Panel);
  // Without this flag the palette's background colour would not be painted.
  f->setAutoFillBackground(true);
  QPalette p = f->palette();
  p.setColor(QPalette::Window, bg);
  f->setPalette(p);
  return f;
}

// Draws a panel's captions and values as the cell picture shows them: each
// 225 twips below its control, captions in the window's colour, values in
// teal.
QPixmap 面板图(const QWidget* panel, const std::vector<const QLabel*>& labels,
              const std::vector<std::pair<const QLineEdit*, int>>& values) {
  // Paints the texts afresh instead of copying the widgets, so the panel itself may be hidden.
  // Each value comes with its own top, which lets a caller line it up with a caption.
  QPixmap pm(panel->size());
  pm.fill(QApplication::palette().color(QPalette::Base));  // the system's window background
  QPainter p(&pm);
  p.setFont(panel->font());
  p.setPen(panel->palette().color(QPalette::WindowText));
  // drawText takes the baseline, so the font's ascent is added: a caption at y = 4 with an ascent
  // of 11 is drawn at 4 + 15 + 11 = 30.
  for (const QLabel* l : labels) p.drawText(QPoint(l->x(), l->y() + px(225) + p.fontMetrics().ascent()), l->text());
  p.setPen(k值颜色);
  for (const auto& [e, top] : values) p.drawText(QPoint(e->x(), top + px(225) + p.fontMetrics().ascent()), e->text());
  return pm;
}

}  // namespace

frm打印文件导出::frm打印文件导出() : ChildWindow("frm打印文件导出") {
  setCaption("打印文件导出");
  QWidget* b = body();
  // 微软雅黑, 9 points; where the workstation lacks that face the program's
  // own font stands in. The panels and their cell pictures use it too.
  QFont f = QApplication::font();
  // The family names are tried in order, so the program's font is used when the first is not
  // installed.
  f.setFamilies({QStringLiteral("微软雅黑"), f.family()});
  f.setPointSizeF(9);
  setFont(f);

  // The invoice page.
  标签(b, "开票日期", 20, 8, 70);
  开票日期 = named<QLabel>(b, "Label1(3)");
  开票日期->setGeometry(90, 8, 160, 20);
  标签(b, "*开票项目", 20, 40, 70);
  Text3 = 框(b, "Text3", 90, 40, 300, 0, true);
  Picture4 = 箭头(b, "Picture4", 392, 40);
  标签(b, "*发票种类", 430, 40, 70);
  Text4 = 框(b, "Text4", 500, 40, 290, 0, true);
  Picture3 = 箭头(b, "Picture3", 792, 40);
  标签(b, "付款方类型", 20, 72, 70);
  Option1[0] = named<QRadioButton>(b, "Option1(0)", "单位");
  Option1[0]->setGeometry(90, 72, 60, 20);
  Option1[1] = named<QRadioButton>(b, "Option1(1)", "个人");
  Option1[1]->setGeometry(150, 72, 60, 20);
  Option1[0]->setChecked(true);
  标签(b, "付款方手机号码", 430, 72, 100);
  Text5 = 框(b, "Text5", 530, 72, 160, 13);
  标签(b, "*付款方名称", 20, 104, 90);
  Text6 = 框(b, "Text6", 110, 104, 680, 74);
  标签(b, "*付款方证件号码", 20, 136, 110);
  Text7 = 框(b, "Text7", 130, 136, 160, 0, true);
  Picture5 = 箭头(b, "Picture5", 292, 136);
  Text8 = 框(b, "Text8", 320, 136, 470, 66);
  标签(b, "收款方名称", 20, 168, 90);
  Text9 = 框(b, "Text9", 110, 168, 300);
  标签(b, "收款方证件号码", 430, 168, 110);
  Text10 = 框(b, "Text10", 540, 168, 250);
  标签(b, "主管税务机关", 20, 200, 100);
  Text11 = 框(b, "Text11", 120, 200, 670);
  标签(b, "开票项目说明", 20, 236, 200);
  标签(b, "金额", 490, 236, 100);
  标签(b, "备注", 630, 236, 100);
  for (int i = 0; i < 5; ++i) {
    const int y = 258 + i * 28;
    Text12[size_t(i)] = 框(b, QString("Text12(%1)").arg(i), 20, y, 460, 110, true);
    Text12[size_t(i + 5)] = 框(b, QString("Text12(%1)").arg(i + 5), 490, y, 130, 0, true);
    Text12[size_t(i + 5)]->setAlignment(Qt::AlignRight);
    Text12[size_t(i + 10)] = 框(b, QString("Text12(%1)").arg(i + 10), 630, y, 160, 0, true);
  }
  标签(b, "合计金额(元)", 20, 402, 100);
  Text14 = 框(b, "Text14", 120, 402, 150);
  Text14->setAlignment(Qt::AlignRight);
  标签(b, "附注", 300, 402, 40);
  Text13 = 框(b, "Text13", 340, 402, 450, 100);

  // The button bar.
  auto* bar = named<QFrame>(b, "Picture1");
  bar->setGeometry(0, px(8940) - px(645), px(12525), px(645));
  auto button = [&](QPushButton*& p, const QString& name, const QString& caption, int x) {
    p = named<QPushButton>(bar, name, caption);
    p->setGeometry(x, 8, 120, 28);
  };
  button(Command8, "Command8", "设置", 10);
  button(Command4, "Command4", "生成导出文件", 140);
  button(Command5, "Command5", "浏览导出文件", 270);
  button(Command1, "Command1", "处理结束", 400);
  button(Command13, "Command13", "批打印票据完成", 530);
  button(Command9, "Command9", "取消打印", 700);
  // These three open up in stages: exporting needs a template and a folder, while viewing the file
  // and finishing need an export that has succeeded.
  Command4->setEnabled(false);
  Command5->setEnabled(false);
  Command1->setEnabled(false);

  // The batch panel with its grid.
  Picture7 = named<QFrame>(b, "Picture7");
  // Lies over the invoice page and stays hidden unless Form_Activate finds the batch mode on.
  Picture7->setGeometry(px(30), px(480), px(12435), px(7815));
  Picture7->setAutoFillBackground(true);
  MSFlexGrid1 = new FlexGrid(Picture7);
  MSFlexGrid1->setObjectName("MSFlexGrid1");
  MSFlexGrid1->setGeometry(0, 0, Picture7->width(), Picture7->height());
  MSFlexGrid1->setFormatString(
      "序  |开票信息                                               |项目                             |"
      "金额                     |备注                                  |票据信息               ");
  MSFlexGrid1->setRows(1);
  MSFlexGrid1->setFixedCols(1);  // 序 is drawn like the headings
  Picture7->hide();

  // The payer and receipt panels laid over the grid.
  Picture8 = 面板(b, "Picture8", px(13290), px(3720), px(3645), px(1515), QColor(227, 230, 255));
  // Positions in twips. PrintTopicture10 finds these captions again by their names Label2(0) to
  // Label2(3).
  const std::array<std::tuple<int, int, int, QString>, 4> payerLabels = {
      std::tuple{60, 60, 720, QString("付款方式")}, {1620, 60, 360, "手机"}, {60, 420, 540, "付款方"}, {60, 780, 360, "证件"}};
  for (int i = 0; i < 4; ++i) {
    auto [x, y, w, text] = payerLabels[size_t(i)];
    named<QLabel>(Picture8, QString("Label2(%1)").arg(i), text)->setGeometry(px(x), px(y), px(w), px(255));
  }
  // The order is payment type, phone, name, certificate type, certificate number; DataToPicture8
  // and 付款方确认 use the same indexes.
  const std::array<std::tuple<int, int, int>, 5> payerBoxes = {
      std::tuple{840, 60, 735}, {2010, 60, 1545}, {660, 420, 2895}, {480, 780, 1275}, {1770, 780, 1785}};
  for (int i = 0; i < 5; ++i) {
    auto [x, y, w] = payerBoxes[size_t(i)];
    // No length limit: a record's values come into the panel whole.
    Text15[size_t(i)] = 框(Picture8, QString("Text15(%1)").arg(i), px(x), px(y), px(w), 0, i == 0 || i == 3);
    // 框 makes fields 22 pixels high; these are set back to 17 to fit the narrow rows of the panel.
    Text15[size_t(i)]->resize(px(w), px(255));
    Text15[size_t(i)]->setFrame(false);
    Text15[size_t(i)]->setStyleSheet("background: rgb(227,230,255);");
  }
  // Index 0 accepts the payer panel and 1 drops it; 2 and 3 open the lists and sit on the right
  // end of the two fields that cannot be typed in.
  Picture9[0] = 箭头(Picture8, "Picture9(0)", px(3645) - 52, px(1515) - 26, "✓");
  Picture9[1] = 箭头(Picture8, "Picture9(1)", px(3645) - 26, px(1515) - 26, "✗");
  Picture9[2] = 箭头(Picture8, "Picture9(2)", Text15[0]->x() + Text15[0]->width() - 18, Text15[0]->y());
  Picture9[3] = 箭头(Picture8, "Picture9(3)", Text15[3]->x() + Text15[3]->width() - 18, Text15[3]->y());
  for (int i : {2, 3}) Picture9[size_t(i)]->resize(18, 17);
  List5 = 下拉(b, "List5", {"0 个人", "1 单位"}, 100, 44);
  Picture8->hide();

  Picture11 = 面板(b, "Picture11", px(13410), px(600), px(1725), px(1515), QColor(227, 230, 255));
  named<QLabel>(Picture11, "Label3(1)", "票据编号：")->setGeometry(px(120), px(30), px(900), px(255));
  named<QLabel>(Picture11, "Label3(0)", "实际票据编号：")->setGeometry(px(120), px(600), px(1260), px(255));
  // The first field shows the number chosen from List6 and cannot be typed in; the second takes
  // the number actually printed on the paper.
  Text17[0] = 框(Picture11, "Text17(0)", px(60), px(300), px(1575), 50, true);
  Text17[1] = 框(Picture11, "Text17(1)", px(60), px(870), px(1575), 50);
  for (QLineEdit* e : Text17) {
    e->resize(px(1575), px(255));
    e->setFrame(false);
    e->setStyleSheet("background: rgb(227,230,255);");
  }
  Picture9[4] = 箭头(Picture11, "Picture9(4)", Text17[0]->x() + Text17[0]->width() - 18, Text17[0]->y());
  Picture9[4]->resize(18, 17);
  Picture9[5] = 箭头(Picture11, "Picture9(5)", px(1725) - 52, px(1515) - 26, "✓");
  Picture9[6] = 箭头(Picture11, "Picture9(6)", px(1725) - 26, px(1515) - 26, "✗");
  List6 = 下拉(b, "List6", {}, 110, 120);
  Picture11->hide();

  // The drawing surfaces of the two panels' pictures, out of sight.
  Picture10 = named<QLabel>(b, "Picture10");
  // These labels keep the picture drawn last. They are hidden and lie to the right of the window's
  // 835 pixels.
  Picture10->setGeometry(px(15030), px(6600), px(3645), px(1515));
  Picture10->hide();
  Picture12 = named<QLabel>(b, "Picture12");
  Picture12->setGeometry(px(15300), px(600), px(1725), px(1515));
  Picture12->hide();

  // The settings panel.
  Picture2 = 面板(b, "Picture2", 0, px(6510), px(7185), px(1785), QColor(255, 255, 192));
  标签(Picture2, "模板文件路径及文件名", 8, 6, 200);
  // Both paths are read-only here, so they change through the two browse buttons and not by
  // typing.
  Text1[0] = 框(Picture2, "Text1(0)", 8, 26, 380, 0, true);
  Command6 = named<QPushButton>(Picture2, "Command6", "浏览");
  Command6->setGeometry(394, 25, 60, 24);
  标签(Picture2, "导出文件保存文件夹", 8, 54, 200);
  Text1[1] = 框(Picture2, "Text1(1)", 8, 74, 380, 0, true);
  Command3 = named<QPushButton>(Picture2, "Command3", "浏览");
  Command3->setGeometry(394, 73, 60, 24);
  Command7 = named<QPushButton>(Picture2, "Command7", "保存");
  Command7->setGeometry(300, 100, 70, 18);
  Command2 = named<QPushButton>(Picture2, "Command2", "取消");
  Command2->setGeometry(384, 100, 70, 18);
  Picture2->hide();

  // The completion panel.
  Picture6 = 面板(b, "Picture6", px(3660), px(3000), px(5535), px(2895), QColor(192, 255, 192));
  auto* title = 标签(Picture6, "票据打印完成处理", 10, 6, 300);
  title->setStyleSheet("color: rgb(255,128,0); font-size: 12pt;");
  标签(Picture6, "票据簿", 10, 40, 60);
  Combo1 = named<QComboBox>(Picture6, "Combo1");
  Combo1->setGeometry(80, 38, 270, 24);
  标签(Picture6, "票据", 10, 72, 60);
  Text16 = 框(Picture6, "Text16", 80, 70, 246, 0, true);
  Command11 = named<QPushButton>(Picture6, "Command11", "▼");
  Command11->setGeometry(328, 70, 22, 22);
  auto* red = 标签(Picture6, "输入打印完成的票据编号", 10, 102, 200);
  red->setStyleSheet("color: red;");
  Text2 = 框(Picture6, "Text2", 10, 124, 200);
  Text2->setStyleSheet("background: rgb(192,192,255);");
  剩余张数 = named<QLabel>(Picture6, "Label1(7)", "票据张数：");
  剩余张数->setGeometry(220, 124, 140, 22);
  Command12 = named<QPushButton>(Picture6, "Command12", "票据作废");
  Command12->setGeometry(150, 156, 96, 28);
  // Voiding becomes possible once List4_Click has taken a number.
  Command12->setEnabled(false);
  Command10 = named<QPushButton>(Picture6, "Command10", "确定");
  Command10->setGeometry(256, 156, 96, 28);
  Picture6->hide();

  List1 = 下拉(b, "List1", k发票种类, 290, 48);
  List2 = 下拉(b, "List2", k开票项目, 300, 240);
  List3 = 下拉(b, "List3", k证件类型, 160, 190);
  List4 = 下拉(b, "List4", {}, 270, 140);

  // The three actions that reach outside this window are kept as replaceable functions; the
  // methods using them test for an empty one first.
  打开文件 = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
  重新连接 = 重新打开数据库连接;
  // The result goes into the tag of the caller's print button, which the
  // caller reads once this window has closed.
  回传 = [](const QString& 调用者, const QString& 结果) {
    const bool 前台 = 调用者 == "前台收款";
    // Picks the window and the button by the caller's name. If the window is no longer there or
    // has no such button, the result is not passed on.
    ChildWindow* caller = windowRegistry().instance(前台 ? "frm前台收款处理" : "frm装修登记");
    if (auto* b = caller ? caller->findChild<QPushButton*>(前台 ? "Command16" : "Command9") : nullptr)
      b->setProperty("Tag", 结果);
  };

  on(Command8, &QPushButton::clicked, this, [this](bool) { Command8_Click(); });
  on(Command6, &QPushButton::clicked, this, [this](bool) { Command6_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
  on(Command7, &QPushButton::clicked, this, [this](bool) { Command7_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Picture2->hide(); });
  on(Command4, &QPushButton::clicked, this, [this](bool) { Command4_Click(); });
  on(Command5, &QPushButton::clicked, this, [this](bool) { Command5_Click(); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command9, &QPushButton::clicked, this, [this](bool) { closeWindow(); });
  on(Command13, &QPushButton::clicked, this, [this](bool) { Command13_Click(); });
  on(Command10, &QPushButton::clicked, this, [this](bool) { Command10_Click(); });
  on(Command12, &QPushButton::clicked, this, [this](bool) { Command12_Click(); });
  // One pixel (15 twips) below the receipt field.
  on(Command11, &QPushButton::clicked, this, [this](bool) { 放下(List4, Text16, 0, 1); });
  onComboClick(Combo1, this, [this] { Combo1_Click(); });
  // A list's click: also a click on the entry already chosen, and the arrow keys.
  onListClick(List4, this, [this] { List4_Click(); });
  on(Picture3, &QToolButton::clicked, this, [this](bool) { 放下(List1, Text4); });
  on(Picture4, &QToolButton::clicked, this, [this](bool) { 放下(List2, Text3); });
  on(Picture5, &QToolButton::clicked, this, [this](bool) {
    // List3 serves two fields, and its tag says which: empty for the page's Text7, "pcl" for the
    // certificate type in the payer panel. The tag is set before the list opens, or the choice
    // could land in the wrong field.
    List3->setProperty("tag", QString());
    放下(List3, Text7);
  });
  onListClick(List1, this, [this] {
    if (!List1->currentItem()) return;
    Text4->setText(List1->currentItem()->text());
    // Scrolls back to the start, because the entry is longer than the field and its code stands in
    // front.
    Text4->home(false);
    List1->hide();
  });
  onListClick(List2, this, [this] {
    if (!List2->currentItem()) return;
    Text3->setText(List2->currentItem()->text());
    List2->hide();
  });
  // Reads the tag set by the arrow that opened the list. With no current entry nothing is changed.
  onListClick(List3, this, [this] {
    if (!List3->currentItem()) return;
    (List3->property("tag").toString().isEmpty() ? Text7 : Text15[3])->setText(List3->currentItem()->text());
    List3->hide();
  });
  onListClick(List5, this, [this] {
    if (!List5->currentItem()) return;
    Text15[0]->setText(List5->currentItem()->text());
    List5->hide();
  });
  onListClick(List6, this, [this] { List6_Click(); });
  on(MSFlexGrid1, &FlexGrid::Click, this, [this] { MSFlexGrid1_Click(); });
  // The panels stand over a cell at a fixed place, so they are closed as soon as the grid moves
  // under them; what was typed but not accepted is dropped.
  on(MSFlexGrid1, &FlexGrid::Scroll, this, [this] {
    Picture8->hide();
    Picture11->hide();
    隐藏面板下拉();
  });
  on(Picture9[0], &QToolButton::clicked, this, [this](bool) { 付款方确认(); });
  on(Picture9[1], &QToolButton::clicked, this, [this](bool) { Picture8->hide(); });
  on(Picture9[2], &QToolButton::clicked, this, [this](bool) {
    // List3 and List5 would overlap in the small panel, so opening one closes the other.
    List3->hide();
    放下(List5, Text15[0]);
  });
  on(Picture9[3], &QToolButton::clicked, this, [this](bool) {
    List5->hide();
    List3->setProperty("tag", QString("pcl"));
    // Right under the certificate type, wherever the panel stands.
    放下(List3, Text15[3], std::numeric_limits<int>::max(), 0);
  });
  // Right under the number, or above it when below it the list would pass
  // the batch panel's height.
  on(Picture9[4], &QToolButton::clicked, this, [this](bool) { 放下(List6, Text17[0], Picture7->height(), 0); });
  on(Picture9[5], &QToolButton::clicked, this, [this](bool) { 票据确认(); });
  // Drops the input: the record is changed by the tick alone, and the next opening loads the
  // fields from it again.
  on(Picture9[6], &QToolButton::clicked, this, [this](bool) {
    Picture11->hide();
    List6->hide();
  });
  b->installEventFilter(this);
  setFixedSize(px(12525), px(8940));
}

// A press on the page closes its three lists without choosing anything, and the press itself is
// still handled as usual.
bool frm打印文件导出::eventFilter(QObject* o, QEvent* e) {
  if (o == body() && e->type() == QEvent::MouseButtonPress)
    for (QListWidget* l : {List1, List2, List3}) l->hide();
  return ChildWindow::eventFilter(o, e);
}

QString frm打印文件导出::设置文件() { return settings::dataPath("票据模板文件.ini"); }

// Has to be set before Form_Load, which builds the grid; exporting and finishing also take
// different ways depending on it.
void frm打印文件导出::设为批量模式(bool 批量) { 批量_ = 批量; }
bool frm打印文件导出::批量模式() const { return 批量_; }

// Flags that already hold CustomizeWindowHint are left alone, so the change is made once and not
// at every change of parent.
bool frm打印文件导出::event(QEvent* e) {
  // A fixed dialog frame without control box, minimise or maximise button,
  // also once it is shown on its own as a modal dialog.
  if (e->type() == QEvent::ParentChange && isWindow() && !(windowFlags() & Qt::CustomizeWindowHint))
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  return ChildWindow::event(e);
}

void frm打印文件导出::Form_Load() {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
    sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  开票日期->setText(Clock::today().toString("yyyy-MM-dd"));
  const 票据模板设置 s = 读取票据模板设置(设置文件());
  Text1[0]->setText(s.模板文件);
  Text1[1]->setText(s.导出文件夹);
  Text3->setText(s.开票项目);
  Text4->setText(s.发票种类);
  Text4->home(false);
  Text9->setText(s.收款方名称);
  Text10->setText(s.收款方证件号码);
  Text11->setText(s.主管税务机关);
  Text7->setText(s.付款方证件类型);
  // Export needs both paths. When either is missing the settings panel opens at once and the
  // export button stays off.
  if (!Text1[0]->text().isEmpty() && !Text1[1]->text().isEmpty()) {
    Command4->setEnabled(true);
  } else {
    Picture2->show();
    Picture2->raise();
  }
  MSFlexGrid1->setRows(1);
  // Called here so that a batch is drawn as part of loading; for a single receipt it returns at
  // once.
  Form_Activate();
}

// Builds the batch grid anew from 批量票据数组, five rows for each receipt however many lines it has,
// and sets the numbering back to the first receipt.
void frm打印文件导出::Form_Activate() {
  if (!批量_) return;
  Picture7->show();
  Picture7->raise();
  续编起始行 = 0;
  MSFlexGrid1->setRedraw(false);
  MSFlexGrid1->setRows(1);
  for (size_t k = 0; k < 批量票据数组.size(); ++k) {
    // The first row of the receipt: 1, 6, 11 and so on, which is 5k + 1. Other methods compute the
    // row from k, so the blocks must keep exactly five rows.
    const int b = MSFlexGrid1->Rows();
    MSFlexGrid1->setRows(b + 5);
    const std::vector<明细行> lines = 明细行列表(批量票据数组[k].明细数据);
    for (int n = 0; n < 5; ++n) {
      const int r = b + n;
      // Lines that do not exist leave their cells empty; the export skips such rows.
      if (n < int(lines.size())) {
        MSFlexGrid1->setTextMatrix(r, 2, lines[size_t(n)].开票项目说明);
        MSFlexGrid1->setTextMatrix(r, 3, lines[size_t(n)].金额);
        MSFlexGrid1->setTextMatrix(r, 4, lines[size_t(n)].备注);
      }
      MSFlexGrid1->setTextMatrix(r, 0, QString::number(k + 1));
      // Equal within a receipt, different between receipts: the merges keep
      // neighbouring receipts apart.
      MSFlexGrid1->setTextMatrix(r, 1, QString(b, ' '));
      // The text is b blanks, so the first receipt has one, the second six and the third eleven:
      // invisible, but different for each block.
      MSFlexGrid1->setTextMatrix(r, 5, QString(b, ' '));
    }
    // The picture is drawn from the panel's fields, so they have to be loaded with this receipt
    // first.
    DataToPicture8(int(k));
    MSFlexGrid1->setCellPicture(b, 1, PrintTopicture10());
    MSFlexGrid1->setCellPictureAlignment(b, 1, FlexGrid::flexAlignCenterCenter);
  }
  // The columns keep the widths of their headings, the rows their height.
  MSFlexGrid1->setMergeCells(FlexGrid::flexMergeRestrictColumns);
  // Merging turns the five cells of a block into one, which gives the picture its room; columns 2
  // to 4 keep a cell for each line.
  for (int c : {0, 1, 5}) MSFlexGrid1->setMergeCol(c, true);
  MSFlexGrid1->setRedraw(true);
}

// Collects the page's fields as they are, without checking them; 导出文件 does that with 单张检查.
receipts::单张票据 frm打印文件导出::页面票据() const {
  单张票据 r;
  r.开票项目 = Text3->text();
  r.发票种类 = Text4->text();
  r.单位 = Option1[0]->isChecked();
  r.付款方手机号码 = Text5->text();
  r.付款方名称 = Text6->text();
  r.付款方证件类型 = Text7->text();
  r.付款方证件号码 = Text8->text();
  r.合计金额 = Text14->text();
  r.附注 = Text13->text();
  for (int n = 0; n < 5; ++n)
    r.行[size_t(n)] = {Text12[size_t(n)]->text(), Text12[size_t(n + 5)]->text(), Text12[size_t(n + 10)]->text()};
  return r;
}

void frm打印文件导出::Command8_Click() {
  Picture2->show();
  Picture2->raise();
  for (QListWidget* l : {List1, List2, List3}) l->hide();
}

// The dialog also offers .xls files, but 复制模板文件 accepts only .xlsx, so such a choice is refused at
// export. Cancelling keeps the old path.
void frm打印文件导出::Command6_Click() {
  const QString f =
      filedialog::getOpenFileName(this, "模板文件", Text1[0]->text(), "Excel 文件 (*.xls *.xlsx);;所有文件 (*)");
  if (!f.isEmpty()) Text1[0]->setText(QDir::toNativeSeparators(f));
}

void frm打印文件导出::Command3_Click() {
  // The template's dialog: the folder is that of the file chosen in it.
  const QString f = filedialog::getOpenFileName(this, "导出文件保存文件夹", Text1[1]->text(),
                                                "Excel 文件 (*.xls *.xlsx);;所有文件 (*)");
  if (f.isEmpty()) return;
  QString folder = QFileInfo(f).absolutePath();
  // The stored folder ends with a separator; the root of a drive already has one and must not get
  // a second.
  if (!folder.endsWith('/')) folder += '/';
  Text1[1]->setText(QDir::toNativeSeparators(folder));
}

void frm打印文件导出::Command7_Click() {
  // The values follow the member order of 票据模板设置, in which the certificate type in Text7 comes
  // last. Swapping two would save them under each other's meaning without an error, as all are
  // texts.
  票据模板设置 s{Text1[0]->text(), Text1[1]->text(), Text3->text(),  Text4->text(),
                Text9->text(),    Text10->text(),  Text11->text(), Text7->text()};
  QString error;
  if (!保存票据模板设置(设置文件(), s, &error)) {
    MsgBox(error, vbExclamation, 程序名());
    return;
  }
  if (!Text1[0]->text().isEmpty() && !Text1[1]->text().isEmpty()) Command4->setEnabled(true);
}

void frm打印文件导出::Command4_Click() {
  for (QListWidget* l : {List1, List2, List3}) l->hide();
  Picture2->hide();
  const QString templ = 设置路径(Text1[0]->text());
  // Checked before the folder is made, so a missing template does not leave an empty folder
  // behind.
  if (!QFileInfo(templ).isFile()) {
    MsgBox("未找到 " + Text1[0]->text() + " 模板文件，请核对");
    return;
  }
  const QString folder = 设置路径(Text1[1]->text());
  // A missing folder is made, one level: its parent must be there.
  if (!QDir(folder).exists() && !QDir().mkdir(folder)) {
    MsgBox("无法建立导出文件夹 " + Text1[1]->text(), vbExclamation, 程序名());
    return;
  }
  // 导出文件 has shown its own message where there is one to show, so a failure simply ends the click.
  if (!导出文件()) return;
  MsgBox("打印文件已保存为：" + QDir::toNativeSeparators(导出文件路径) + "\n\n您可以在票据打印软件中用该文件打印票据了");
  Command5->setEnabled(true);
  Command1->setEnabled(true);
}

// Names the print file, copies the template there and fills it from the
// batch's grid or the page.
bool frm打印文件导出::导出文件() {
  const QString folder = 设置路径(Text1[1]->text());
  QString path;
  if (批量_) {
    // The check runs before any file is touched, so a refused batch or page leaves earlier print
    // files alone.
    const QString why = 批量检查(Text3->text(), Text4->text(), 批量票据数组, 网格明细());
    if (!why.isEmpty()) {
      MsgBox(why);
      return false;
    }
    path = QDir(folder).filePath(批量文件名(Clock::now()));
  } else {
    const 单张票据 r = 页面票据();
    const QString why = 单张检查(r);
    if (!why.isEmpty()) {
      MsgBox(why);
      return false;
    }
    // The name is tested after its blanks and line breaks are gone, so those do not count against
    // the payer's name.
    const QString name = 单张文件名(r.付款方名称);
    if (!可作文件名(name)) {
      MsgBox("付款方名称含有文件名不能使用的字符（\\ / : * ? \" < > |），无法生成打印文件：" + name, vbExclamation,
             程序名());
      return false;
    }
    path = QDir(folder).filePath(name);
  }
  // The file of this export from here on, also when it is not filled.
  导出文件路径 = path;
  QString error;
  打印文件失败 kind = 打印文件失败::无;
  // Copying and filling are separate calls because their failures are reported differently: a copy
  // that fails gets a message, a file that cannot be saved while filling does not.
  if (!复制模板文件(设置路径(Text1[0]->text()), path, &error, &kind)) return 打印文件未写(error, kind);
  return 批量_ ? ToExcel() : To_Excel();
}

// Returns false in each case, so a caller can return its result directly. 填写中 is true in the
// filling step and silences file failures there; a wrong template is reported in both steps.
bool frm打印文件导出::打印文件未写(const QString& error, 打印文件失败 kind, bool 填写中) {
  // A sheet that cannot be read, filled or saved ends the export without a
  // word; a template that cannot be copied is said as a failure.
  if (kind == 打印文件失败::非打印模板) MsgBox(error);
  else if (kind == 打印文件失败::文件 && !填写中) MsgBox(error, vbExclamation, 程序名());
  return false;
}

std::vector<批量明细格> frm打印文件导出::网格明细() const {
  std::vector<批量明细格> grid;
  // Row 0 holds the headings. Empty rows are passed on too, since their 序号 is what announces a
  // receipt that has no lines.
  for (int r = 1; r < MSFlexGrid1->Rows(); ++r)
    grid.push_back({MSFlexGrid1->TextMatrix(r, 0),
                    {MSFlexGrid1->TextMatrix(r, 2), MSFlexGrid1->TextMatrix(r, 3), MSFlexGrid1->TextMatrix(r, 4)}});
  return grid;
}

// The receipt typed into the page, its lines up to the first without
// 开票项目说明 (a first line without it leaves the sheet without data rows).
bool frm打印文件导出::To_Excel() {
  const 打印票据 p = 单张打印票据(页面票据());
  std::vector<打印票据> receipts;
  // A receipt without lines is left out, so the sheet gets no data row; the true passed below
  // still marks the export as a single one and sets the text format.
  if (!p.行.empty()) receipts = {p};
  QString error;
  打印文件失败 kind = 打印文件失败::无;
  if (!填写打印文件(导出文件路径, receipts, &error, &kind, true)) return 打印文件未写(error, kind, true);
  return true;
}

// The batch's receipts as the grid shows them.
bool frm打印文件导出::ToExcel() {
  const auto receipts = 网格打印票据(Text4->text(), 批量票据数组, 网格明细());
  // A grid row that names no receipt ends the export quietly, with the copy left as the template
  // made it.
  if (!receipts) return false;
  QString error;
  打印文件失败 kind = 打印文件失败::无;
  if (!填写打印文件(导出文件路径, *receipts, &error, &kind)) return 打印文件未写(error, kind, true);
  return true;
}

void frm打印文件导出::Command5_Click() {
  if (!导出文件路径.isEmpty() && 打开文件) 打开文件(导出文件路径);
}

void frm打印文件导出::Command1_Click() {
  可用票据簿列表();
  Picture6->show();
  Picture6->raise();
}

// Refills the combo with the books of the user's department and of those that share with it, each
// with its count of free numbers.
void frm打印文件导出::可用票据簿列表() {
  // Adding the first entry to an empty combo selects it, which would load that book's numbers
  // unasked; the signals stay off until the selection has been cleared.
  Combo1->blockSignals(true);
  Combo1->clear();
  // The books found before an error stay listed.
  std::vector<可用票据簿> books;
  bool failed = false;
  int number = -1;
  QString text;
  try {
    // The full name is needed, since this method has the same name as the function it calls. The
    // books go into a list declared outside the try block, so they survive an exception.
    receipts::可用票据簿列表(数据库连接, 当前部门编号, PJLX, books);
  } catch (...) {
    failed = true;
    text = currentExceptionText(&number);
  }
  for (const 可用票据簿& book : books) Combo1->addItem(book.入库单编号 + " " + PJLXMC, book.剩余张数);
  Combo1->setCurrentIndex(-1);
  Combo1->blockSignals(false);
  if (failed) MsgBox(errorBoxText("%2 %1", number, text), vbInformation, 程序名());
}

// The entries read "book number, blank, type name", so the text before the first blank is the
// book; nothing selected gives an empty text.
QString frm打印文件导出::当前票据簿() const { return Combo1->currentText().section(' ', 0, 0); }

// Loads the current book's free numbers into the given list, List4 for a single receipt or List6
// for a batch. It returns false after a database error, so that a caller does not go on with an
// outdated list.
bool frm打印文件导出::空白票据列表(QListWidget* list) {
  std::vector<号项> numbers;
  bool failed = false;
  QString error;
  {
    // The block ends before the message is shown, and with it the hourglass.
    WaitCursor wait;
    try {
      numbers = 打印票据号(数据库连接, 当前票据簿());
    } catch (...) {
      failed = true;
      error = currentExceptionText();
    }
  }
  // The pointer is back before the message; the list stays as it was.
  if (failed) {
    MsgBox(error);
    return false;
  }
  // The first number is chosen, as a click on it would choose it (the
  // choice runs the list's click by itself); it is the list's own choice, not
  // the user's, so it is no number taken twice.
  填写空白票据 = true;
  list->clear();
  for (const 号项& n : numbers) {
    auto* item = new QListWidgetItem(n.票据编号, list);
    // The visible text is the number; the ID that the database works with travels in the item's
    // data.
    item->setData(Qt::UserRole, n.ID);
  }
  // Selecting the row runs List4_Click or List6_Click, so the flag must still be set here and is
  // cleared only afterwards.
  if (list->count() > 0) list->setCurrentRow(0);
  填写空白票据 = false;
  return true;
}

// Shows the count stored with the entry and loads the numbers; List4_Click then already takes the
// first of them.
void frm打印文件导出::Combo1_Click() {
  if (Combo1->currentIndex() < 0) return;
  剩余张数->setText("票据剩余张数：" + QString::number(Combo1->currentData().toInt()));
  空白票据列表(List4);
}

void frm打印文件导出::List4_Click() {
  if (!List4->currentItem()) return;
  Text16->setText(List4->currentItem()->text());
  List4->hide();
  Command12->setEnabled(true);
}

// Voids the chosen number after a question. The ID comes from the list item, while the text field
// only serves for the message and as a sign that a number was chosen.
void frm打印文件导出::Command12_Click() {
  QListWidgetItem* item = List4->currentItem();
  if (!item || Text16->text().isEmpty()) return;
  if (MsgBox("确定要作废 " + Text16->text() + " 这张票据？", vbYesNo) != vbYes) return;
  const 作废结果 r = 作废票据号(数据库连接, item->data(Qt::UserRole).toLongLong(), 当前工号, Clock::now(), true);
  if (r.状态 != 作废状态::已作废) MsgBox(r.消息, vbExclamation, 程序名());
  // Reloaded whether or not the voiding worked, because a refusal may mean that the number was
  // used meanwhile.
  空白票据列表(List4);
  // The new count is stored with the book as well, so choosing it again later shows the right
  // figure.
  Combo1->setItemData(Combo1->currentIndex(), List4->count());
  剩余张数->setText("票据剩余张数：" + QString::number(List4->count()));
  // Comes after the reload, which has just filled the field and enabled the button with the next
  // number. Clearing both means a second voiding needs a fresh choice.
  Text16->clear();
  Command12->setEnabled(false);
}

// In batch mode this hands out numbers and records nothing; that is left to Command13_Click. For a
// single receipt it deletes the print file, records the number and closes the window.
void frm打印文件导出::Command10_Click() {
  if (Combo1->currentIndex() < 0) {
    MsgBox("请选择票据簿");
    return;
  }
  if (批量_) {
    // Numbering: the book's free numbers, in order, from the receipt where
    // the last run stopped.
    // A list that cannot be read hands out no numbers (the list of an
    // earlier run would give numbers already handed out).
    if (!空白票据列表(List6)) return;
    std::vector<号项> free;
    for (int i = 0; i < List6->count(); ++i)
      free.push_back({List6->item(i)->text(), List6->item(i)->data(Qt::UserRole).toLongLong()});
    // From now on a click in the grid opens the number panel in column 5 and no longer the payer
    // panel in column 1.
    已编号 = true;
    Picture6->hide();
    const int first = 续编起始行;
    // With five receipts and three free numbers, the indexes 0 to 2 are filled and stop is 3. The
    // next run, on another book, then begins with the fourth receipt.
    const int stop = 分配票据号(批量票据数组, first, 当前票据簿(), free);
    for (int k = first; k < stop; ++k) {
      // Only newly numbered receipts are redrawn. The panel's fields are loaded first because the
      // picture is made from them.
      DataToPicture11(k);
      MSFlexGrid1->setCellPicture(5 * k + 1, 5, PrintTopicture12());
      MSFlexGrid1->setCellPictureAlignment(5 * k + 1, 5, FlexGrid::flexAlignCenterCenter);
    }
    if (stop < int(批量票据数组.size())) {
      续编起始行 = stop;
      MsgBox(Combo1->currentText() + " 的票据已经用完，请选择另外的票据簿");
      Picture6->show();
      Picture6->raise();
      // Moves on to the next book in the list; on the last one the selection stays where it is.
      if (Combo1->currentIndex() + 1 < Combo1->count()) Combo1->setCurrentIndex(Combo1->currentIndex() + 1);
    }
    return;
  }
  // After a void the book's new first free number stays chosen.
  QListWidgetItem* item = List4->currentItem();
  if (!item) {
    MsgBox("请选择票据");
    return;
  }
  // The single receipt is recorded as a batch of one, so the same checks and the same transaction
  // apply.
  批量票据信息 one;
  one.入库单编号 = 当前票据簿();
  one.票据编号 = item->text();
  one.票据ID = QString::number(item->data(Qt::UserRole).toLongLong());
  one.实际票据编号 = Text2->text();
  // The print file has served its print: it goes before the number is
  // recorded, whether or not the recording then succeeds.
  if (!导出文件路径.isEmpty()) QFile::remove(导出文件路径);
  // The number is recorded on a connection opened anew.
  if (重新连接) {
    重新连接();
    if (!数据库连接.isOpen()) return;  // the failure has been shown
  }
  const 记录结果简 r = 记录实际票据编号(数据库连接, {one});
  if (!r.成功) {
    MsgBox(r.消息);
    return;
  }
  // The caller gets book, number and ID in one text, separated by commas.
  完成(one.入库单编号 + "," + one.票据编号 + "," + one.票据ID);
}

void frm打印文件导出::Command13_Click() {
  // Looks through the whole batch before reconnecting, and names the first receipt that still
  // lacks a number.
  for (size_t k = 0; k < 批量票据数组.size(); ++k)
    if (批量票据数组[k].票据ID.isEmpty()) {
      MsgBox("第" + QString::number(k + 1) + "份票据没有确认票据编号");
      return;
    }
  // The batch is recorded on a connection opened anew.
  if (重新连接) {
    重新连接();
    if (!数据库连接.isOpen()) return;  // the failure has been shown
  }
  const 记录结果简 r = 记录实际票据编号(数据库连接, 批量票据数组);
  if (!r.成功) {
    // A database error with its number after the description.
    MsgBox(r.错误号 < 0 ? r.消息 : errorBoxText("%2 %1", r.错误号, r.消息));
    return;
  }
  // A print file that cannot be deleted keeps the window open: the numbers
  // are recorded, and pressing again records them once more and retries.
  if (!导出文件路径.isEmpty() && QFile::exists(导出文件路径) && !QFile::remove(导出文件路径)) {
    MsgBox("导出的打印文件打开之中，无法删除，请先关闭" + 导出文件路径);
    return;
  }
  完成("批处理完成");
}

// Keeps the result on the window and passes it on only for the two callers that 回传 knows. It is
// stored before the closing, so it can still be read afterwards.
void frm打印文件导出::完成(const QString& 结果) {
  打印结果回传 = 结果;
  if (回传 && (Tag == "前台收款" || Tag == "装修登记")) 回传(Tag, 结果);
  MsgBox("打印处理完成！");
  closeWindow();
}

// Opens the panel that fits the column and the stage: payer data before numbers are handed out,
// receipt numbers after. Other cells open nothing.
void frm打印文件导出::MSFlexGrid1_Click() {
  隐藏面板下拉();
  const int row = MSFlexGrid1->Row(), col = MSFlexGrid1->Col();
  if (row < 1) return;
  // Column 0 holds the receipt's number from 1. An empty text converts to 0 and is turned away as
  // -1 by the next test.
  const int k = MSFlexGrid1->TextMatrix(row, 0).toInt() - 1;
  if (k < 0 || k >= int(批量票据数组.size())) return;
  QFrame* panel = nullptr;
  if (col == 1 && !已编号) {
    DataToPicture8(k);
    panel = Picture8;
  } else if (col == 5 && 已编号) {
    DataToPicture11(k);
    panel = Picture11;
  }
  if (!panel) return;
  // Remembered for the tick buttons, which store the panel's fields in this receipt.
  编辑票据 = k;
  // Uses the first row of the block, so a click on any of the third receipt's rows 11 to 15 places
  // the panel at row 11.
  const QRect cell = MSFlexGrid1->cellRect(5 * k + 1, col);
  // The cell is measured in the grid's viewport while the panels are children of the body, so the
  // point has to be converted.
  const QPoint at = MSFlexGrid1->viewport()->mapTo(body(), cell.topLeft());
  panel->move(at);
  panel->show();
  panel->raise();
}

// Loads the panel both for editing and for drawing the cell picture, so after drawing it still
// holds the receipt drawn last.
void frm打印文件导出::DataToPicture8(int k) {
  const 批量票据信息& r = 批量票据数组[size_t(k)];
  Text15[0]->setText(r.付款方类型);
  Text15[1]->setText(r.付款方手机号码);
  Text15[2]->setText(r.付款方名称);
  Text15[3]->setText(r.付款方证件类型);
  Text15[4]->setText(r.付款方证件号码);
}

void frm打印文件导出::DataToPicture11(int k) {
  const 批量票据信息& r = 批量票据数组[size_t(k)];
  Text17[0]->setText(r.票据编号);
  Text17[1]->setText(r.实际票据编号);
  // The field shows only the number; its ID rides along as a property and is read back by 票据确认.
  Text17[0]->setProperty("tag", r.票据ID);
}

QPixmap frm打印文件导出::PrintTopicture10() {
  std::vector<const QLabel*> labels;
  for (int i = 0; i < 4; ++i) labels.push_back(Picture8->findChild<QLabel*>(QString("Label2(%1)").arg(i)));
  std::vector<std::pair<const QLineEdit*, int>> values;
  // The first four values are drawn at the height of their captions. The fifth, the certificate
  // number, shares the row of the fourth.
  for (int i = 0; i < 4; ++i) values.push_back({Text15[size_t(i)], labels[size_t(i)]->y()});
  values.push_back({Text15[4], labels[3]->y()});
  Picture10->setPixmap(面板图(Picture8, labels, values));
  return Picture10->pixmap();
}

QPixmap frm打印文件导出::PrintTopicture12() {
  const std::vector<const QLabel*> labels = {Picture11->findChild<QLabel*>("Label3(0)"),
                                             Picture11->findChild<QLabel*>("Label3(1)")};
  // Here each value has a row of its own below its caption, so the fields' own heights are used.
  Picture12->setPixmap(面板图(Picture11, labels, {{Text17[0], Text17[0]->y()}, {Text17[1], Text17[1]->y()}}));
  return Picture12->pixmap();
}

// Stores the five payer fields in the receipt opened last and redraws its cell. The fields already
// hold the new values, so the picture needs no reload. The receipt's lines and amount are not
// touched.
void frm打印文件导出::付款方确认() {
  if (编辑票据 < 0 || 编辑票据 >= int(批量票据数组.size())) return;
  批量票据信息& r = 批量票据数组[size_t(编辑票据)];
  r.付款方类型 = Text15[0]->text();
  r.付款方手机号码 = Text15[1]->text();
  r.付款方名称 = Text15[2]->text();
  r.付款方证件类型 = Text15[3]->text();
  r.付款方证件号码 = Text15[4]->text();
  MSFlexGrid1->setCellPicture(5 * 编辑票据 + 1, 1, PrintTopicture10());
  Picture8->hide();
}

void frm打印文件导出::List6_Click() {
  QListWidgetItem* item = List6->currentItem();
  if (!item) return;
  const QString id = QString::number(item->data(Qt::UserRole).toLongLong());
  // The receipt being edited is left out of the comparison, so its own number can be chosen again.
  // While the list is being filled the test is skipped, since the first free number may already
  // belong to a receipt of this batch.
  if (!填写空白票据 && 票据冲突(批量票据数组, 编辑票据, id)) {
    MsgBox(item->text() + "号票据已经被选择，请选择其他编号票据");
    return;
  }
  Text17[0]->setText(item->text());
  // The ID is replaced together with the visible number; otherwise the old row would be recorded
  // under the new number's text.
  Text17[0]->setProperty("tag", id);
  List6->hide();
}

// Writes the panel's number, its ID, the printed number and the book chosen in the combo to the
// receipt, then redraws the cell from the same fields.
void frm打印文件导出::票据确认() {
  if (编辑票据 < 0 || 编辑票据 >= int(批量票据数组.size())) return;
  批量票据信息& r = 批量票据数组[size_t(编辑票据)];
  r.票据编号 = Text17[0]->text();
  r.实际票据编号 = Text17[1]->text();
  r.票据ID = Text17[0]->property("tag").toString();
  r.入库单编号 = 当前票据簿();
  MSFlexGrid1->setCellPicture(5 * 编辑票据 + 1, 5, PrintTopicture12());
  Picture11->hide();
}

// Works as a switch: a list that is open is closed, a closed one is placed under the given field.
// A limit of 0 stands for the body's height, and gap is the space left below the field.
void frm打印文件导出::放下(QListWidget* list, QWidget* under, int limit, int gap) {
  if (!list->isHidden()) {
    list->hide();
    return;
  }
  QPoint at = under->mapTo(body(), QPoint(0, under->height() + gap));
  // With a limit of 521, a list 120 high and a field from 393 to 410, the list would end at 530,
  // so it goes above the field at 393 - 120 = 273.
  if (at.y() + list->height() > (limit > 0 ? limit : body()->height()))
    at.setY(under->mapTo(body(), QPoint(0, 0)).y() - list->height());
  list->move(at);
  list->show();
  list->raise();
}

// The lists of the two panels over the grid; the page's lists stay.
void frm打印文件导出::隐藏面板下拉() {
  // List3 is among them because the payer panel borrows it from the page.
  for (QListWidget* l : {List3, List5, List6}) l->hide();
}
