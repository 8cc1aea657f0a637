#include "billing/receivable_adjustment_window.h"

#include <QFontMetrics>
#include <algorithm>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "common/amount_in_words.h"
#include "common/authorised_offices.h"
#include "common/error_message_and_centring.h"
#include "common/office_list.h"
#include "common/office_locator.h"
#include "common/payment_methods.h"
#include "common/session.h"
#include "platform/platform_lookups.h"
#include "property/house_natures.h"
#include "property/property_common.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/combo_click.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/maximise.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/twips.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/ui/node_click.h"
#include "toolkit/clock/clock.h"

using namespace billing;

namespace {

const QString kTitle = QStringLiteral("系统提示");
// A row another workstation changed or removed since it was listed.
const QString k行已变更 = QStringLiteral("该条应收帐款已被其他用户修改，请重新选择后再处理！");
// The error number of an optimistic update that finds its row changed.
constexpr int k更新冲突错误号 = -2147217864;
const QString k行不存在 = QStringLiteral("该条应收帐款已不存在，请重新选择后再处理！");
const QString kTick = QStringLiteral("√");
const QColor kTicked(255, 128, 128);

QString 日期文本(const QDate& d) { return d.isValid() ? d.toString("yyyy-MM-dd") : QString(); }
QString 代码(const QString& item) {
  const qsizetype blank = item.indexOf(' ');
  return blank < 0 ? item : item.left(blank);
}

// Grid columns shared by both lists; the parking list ends after 备注.
namespace 列 {
constexpr int 选择 = 1, 年月 = 2, 编号 = 3, 金额 = 4, 收款日期 = 5, 票据簿 = 15, 发票号码 = 16;
}

// How a handler shows a failure: 显示错误信息 with the handler's name, the
// error number and description in a critical box, or "错误号：…" lines in
// an information box, the last two titled with the program's name.
enum class 错误框 { 过程名, 号与描述, 号与描述分行, 号竖线描述 };

void 显示失败(错误框 style, const QString& handler, const QString& windowName) {
  int number = -1;
  const QString text = currentExceptionText(&number);
  switch (style) {
    case 错误框::过程名: 显示错误信息(number, handler, windowName); break;
    case 错误框::号与描述:
      MsgBox(errorBoxText("%1 %2", number, text), vbCritical, QCoreApplication::applicationName());
      break;
    case 错误框::号竖线描述: MsgBox(errorBoxText("%1| %2", number, text), vbCritical); break;
    case 错误框::号与描述分行:
      MsgBox(errorBoxText("错误号：%1\n错误描述：%2", number, text), vbInformation,
             QCoreApplication::applicationName());
      break;
  }
}

}  // namespace

void 应收调整窗口::捕获(int style, const QString& handler, const std::function<void()>& work) {
  try {
    work();
  } catch (...) {
    显示失败(错误框(style), handler, windowTitle());
  }
}

void 应收调整窗口::MSFlexGrid1_Click() {
  if (!停车_) return 点击行();
  捕获(int(错误框::过程名), "MSFlexGrid1_Click", [this] { 点击行(); });
}
void 应收调整窗口::SSCommand3_Click() {
  捕获(int(错误框::号与描述), "", [this] { 切换新增(); });
}
void 应收调整窗口::SSCommand4_Click() {
  捕获(int(错误框::过程名), "SSCommand4_click", [this] { 保存编辑(); });
}
void 应收调整窗口::SSCommand5_Click() {
  捕获(int(错误框::号与描述), "", [this] { 删除当前行(); });
}
void 应收调整窗口::SSCommand7_Click() {
  if (!停车_) return 打开批量();
  捕获(int(错误框::号与描述分行), "", [this] { 打开批量(); });
}
void 应收调整窗口::Command1_Click() {
  捕获(int(错误框::号与描述分行), "", [this] { 批量改日期(); });
}
void 应收调整窗口::Command2_Click() {
  捕获(int(错误框::号与描述分行), "", [this] { 复制或取消(); });
}

应收调整窗口::应收调整窗口(const QString& name, bool 停车) : ChildWindow(name), 停车_(停车) {
  setCaption(停车 ? "停车应收帐款调整" : "能耗应收帐款调整");
  buildLayout();
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}"});
  resize(1200, 720);
  // Picking the office already chosen rebuilds its tree as well.
  onComboClick(Combo6, this, [this] {
    if (Combo6->currentIndex() >= 0 || 停车_) Combo6_Click();
  });
  onNodeClick(TreeView1, this, [this](QTreeWidgetItem* n) { TreeView1_NodeClick(n); });
  on(Command27, &QPushButton::clicked, this, [this](bool) { Command27_Click(); });
  Text13->installEventFilter(this);
  on(MSFlexGrid1, &FlexGrid::Click, this, [this] { MSFlexGrid1_Click(); });
  MSFlexGrid1->setSpaceTicks(列::选择);
  on(SSCommand3, &QPushButton::clicked, this, [this](bool) { SSCommand3_Click(); });
  on(SSCommand4, &QPushButton::clicked, this, [this](bool) { SSCommand4_Click(); });
  on(SSCommand5, &QPushButton::clicked, this, [this](bool) { SSCommand5_Click(); });
  on(SSCommand7, &QPushButton::clicked, this, [this](bool) { SSCommand7_Click(); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { closeWindow(); });
  if (Command4) on(Command4, &QPushButton::clicked, this, [this](bool) { Command4_Click(); });
  if (Command5) on(Command5, &QPushButton::clicked, this, [this](bool) { Command5_Click(); });
  if (Command6) on(Command6, &QPushButton::clicked, this, [this](bool) { Command6_Click(); });
  if (Check1)
    on(Check1, &QCheckBox::toggled, this, [this](bool) {
      if (Combo6->currentIndex() >= 0) Combo6_Click();
    });
}

namespace {

using twips::px;

// The width a push button needs for its caption, and at least the given width.
int 按钮宽(QPushButton* b, const QStringList& captions, int least) {
  int need = 0;
  for (const QString& c : captions) need = std::max(need, b->fontMetrics().horizontalAdvance(c));
  return std::max(least, need + b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) + 8);
}

}  // namespace

// The left column, the list and the header stand where the window's design
// puts them (twips); Form_Resize fits the column's height, the list, the
// edit fields and the button bar to the window. The edit fields and the
// batch panel lay out their own boxes.
void 应收调整窗口::buildLayout() {
  QWidget* b = body();
  b->installEventFilter(this);
  const int columnLeft = px(停车_ ? 15 : 30), columnWidth = px(停车_ ? 3435 : 4605);
  const int gridLeft = px(停车_ ? 3450 : 4650), gridTop = px(435);

  // The charge item above the office locator, the office list and the tree.
  auto* frame3 = withName(new QGroupBox(停车_ ? "停车收费项目" : "收费项目", b), "Frame3");
  Combo3 = withName(new QComboBox(frame3), "Combo3");
  const int rowH = Combo3->sizeHint().height();
  const int titleH = frame3->fontMetrics().height();
  Combo3->setGeometry(8, titleH, columnWidth - 16, rowH);
  const int frame3Top = px(停车_ ? 75 : 105);
  int frame2Top = px(停车_ ? 750 : 840);
  // The item frame ends just above the locator frame, or below its list where
  // the program's font makes the list taller than the design; the locator
  // frame then starts below it.
  frame3->setGeometry(columnLeft, frame3Top, columnWidth,
                      std::max(frame2Top - frame3Top - 2, Combo3->geometry().bottom() + 1 + 4));
  frame2Top = std::max(frame2Top, frame3->geometry().bottom() + 1 + 2);
  Frame2 = withName(new QGroupBox(b), "Frame2");
  Frame2->setGeometry(columnLeft, frame2Top, columnWidth, px(6000));
  auto* caption = withName(new QLabel("项目定位", Frame2), "Label2");
  Text13 = withName(new QLineEdit(Frame2), "Text13");
  Command27 = withName(new QPushButton("查询", Frame2), "Command27");
  const int locW = 按钮宽(Command27, {"查询", "下一个"}, px(735));
  Command27->setGeometry(columnWidth - 8 - locW, 8, locW, rowH);
  caption->setGeometry(8, 8, caption->fontMetrics().horizontalAdvance(caption->text()) + 2, rowH);
  const int keyLeft = caption->geometry().right() + 4;
  Text13->setGeometry(keyLeft, 8, Command27->x() - 4 - keyLeft, rowH);
  Combo6 = withName(new QComboBox(Frame2), "Combo6");
  Combo6->setGeometry(8, 8 + rowH + 4, columnWidth - 16, rowH);
  TreeView1 = withName(new QTreeWidget(Frame2), "TreeView1");
  TreeView1->setHeaderHidden(true);
  TreeView1->setGeometry(8, Combo6->geometry().bottom() + 1 + 4, columnWidth - 16, px(3000));

  // The row above the list: the contract header and 批量修改 (the parking
  // window: the cancelled owners' box and 批量修改收款日期).
  const int topH = std::min(rowH, gridTop - 2);
  Label8 = withName(new QLabel(b), "Label8");  // the contract header; the parking window has none
  Label8->setGeometry(gridLeft, 1, px(8000), topH);
  if (停车_) {
    Label8->hide();
    Check1 = withName(new QCheckBox("显示时包含已注销车主", b), "Check1");
    Check1->setGeometry(gridLeft + px(60), 1, Check1->sizeHint().width(), topH);
  } else {
    auto* label7 = withName(new QLabel("Label7", b), "Label7");  // a label no handler uses
    label7->setGeometry(Label8->geometry().right() + 1 + px(120), 1,
                        label7->fontMetrics().horizontalAdvance(label7->text()) + 2, topH);
  }
  SSCommand7 = withName(new QPushButton(停车_ ? "批量修改收款日期" : "批量修改", b), "SSCommand7");
  const int batchW = 按钮宽(SSCommand7, {SSCommand7->text()}, px(1215));
  if (停车_) SSCommand7->setGeometry(Check1->geometry().right() + 1 + px(240), 1, batchW, topH);
  else SSCommand7->setGeometry(b->width() - batchW - px(80), 1, batchW, topH);

  // The batch panel.
  // The panel lies over the list: the contract one under 批量修改, the
  // parking one at the list's top left (each placed as it opens).
  Picture1 = withName(new QWidget(b), "Picture1");
  Picture1->setAutoFillBackground(true);
  auto* p1 = new QHBoxLayout(Picture1);
  // The parking panel holds the date change without a frame of its own.
  QWidget* frame4 = 停车_ ? new QWidget : withName(new QGroupBox("修改收款日期"), "Frame4");
  auto* f4 = new QHBoxLayout(frame4);
  auto box = [](const QString& n, bool ro) {
    auto* e = withName(new QLineEdit, n);
    e->setReadOnly(ro);
    e->setMaximumWidth(100);
    return e;
  };
  Text3 = box("Text3", false);
  Text4 = box("Text4", true);
  Text5 = box("Text5", true);
  f4->addWidget(new QLabel("收款日期"));
  f4->addWidget(Text3);
  f4->addWidget(new QLabel("选择记录"));
  f4->addWidget(Text4);
  f4->addWidget(new QLabel("条"));
  f4->addWidget(new QLabel("合计金额"));
  f4->addWidget(Text5);
  f4->addWidget(new QLabel("元"));
  Command1 = withName(new QPushButton(停车_ ? "确认" : "修改确定"), "Command1");
  f4->addWidget(Command1);
  // The contract panel stands its two frames one above the other, the
  // buttons beside them, so that it fits over the list.
  auto* frames = new QVBoxLayout;
  frames->addWidget(frame4);
  p1->addLayout(frames);
  if (停车_) {
    Command2 = withName(new QPushButton("取消"), "Command2");
    p1->addWidget(Command2);
  } else {
    auto* frame5 = withName(new QGroupBox("复制应收帐款"), "Frame5");
    auto* f5 = new QHBoxLayout(frame5);
    Text2 = box("Text2", true);
    Text6 = box("Text6", true);
    Text7 = box("Text7", false);
    f5->addWidget(new QLabel("选择记录"));
    f5->addWidget(Text2);
    f5->addWidget(new QLabel("条"));
    f5->addWidget(new QLabel("合计金额"));
    f5->addWidget(Text6);
    f5->addWidget(new QLabel("元"));
    f5->addWidget(new QLabel("应    收"));
    f5->addWidget(Text7);
    f5->addWidget(new QLabel("元"));
    Command2 = withName(new QPushButton("复制确定"), "Command2");
    f5->addWidget(Command2);
    frames->addWidget(frame5);
    Command6 = withName(new QPushButton("数据重新推送"), "Command6");
    Command4 = withName(new QPushButton("关闭"), "Command4");
    auto* buttons = new QVBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command6);
    buttons->addWidget(Command4);
    p1->addLayout(buttons);
  }
  Picture1->hide();

  MSFlexGrid1 = withName(new FlexGrid(b), "MSFlexGrid1");
  MSFlexGrid1->setGeometry(gridLeft, gridTop, px(10000), px(5000));

  // The edit fields, four to a row; the frame as high as they need.
  Frame1 = withName(new QGroupBox(b), "Frame1");
  auto* g = new QGridLayout(Frame1);
  const int boxes = 停车_ ? 12 : 13;
  const int lengths[13] = {6, 8, 20, 10, 100, 10, 10, 10, 10, 10, 50, 200, 50};
  for (int i = 0; i < boxes; ++i) {
    Text1[size_t(i)] = withName(new QLineEdit, QString("Text1(%1)").arg(i));
    Text1[size_t(i)]->setMaxLength(lengths[i]);
  }
  TxtPZ = withName(new QLineEdit, "TxtPZ");
  TxtPZ->setMaxLength(50);
  Combo1 = withName(new QComboBox, "Combo1");
  Combo2 = withName(new QComboBox, "Combo2");
  Combo5 = withName(new QComboBox, "Combo5");
  Combo5->setEditable(true);
  Combo5->addItem("差额");
  Combo5->lineEdit()->setMaxLength(50);
  std::vector<std::pair<QString, QWidget*>> fields = {
      {"应收年月", Text1[0]}, {停车_ ? "编    号" : "编号", Text1[1]}, {停车_ ? "应    收" : "应收", Text1[2]},
      {"收款日期", Text1[3]}, {停车_ ? "大    写" : "大写", Text1[4]}, {"收款方式", Combo1},
      {"房屋性质", Combo2},   {"说明", Combo5},     {"结帐日期", Text1[5]}, {"调整日期", Text1[6]},
      {"退款日期", Text1[7]}, {"补打日期", Text1[8]}, {"开票日期", Text1[9]},
      {停车_ ? "票据入库单编号" : "票据簿编号", TxtPZ}, {停车_ ? "发票号码" : "票据号码", Text1[10]},
      {停车_ ? "备    注" : "备注", Text1[11]}};
  if (!停车_) {
    Combo4 = withName(new QComboBox, "Combo4");
    fields.push_back({"表具编号", Text1[12]});
    fields.push_back({"表具种类", Combo4});
  }
  for (size_t i = 0; i < fields.size(); ++i) {
    const int row = int(i) / 4, col = (int(i) % 4) * 2;
    g->addWidget(withName(new QLabel(fields[i].first), QString("Label2(%1)").arg(i + 1)), row, col);
    // Room for a date, no more, so that the frame fits a 1024-wide screen.
    fields[i].second->setMinimumWidth(fields[i].second->fontMetrics().horizontalAdvance("0000-00-00") + 16);
    g->addWidget(fields[i].second, row, col + 1);
  }
  for (int c = 1; c < 8; c += 2) g->setColumnStretch(c, 1);
  Frame1->setGeometry(gridLeft, MSFlexGrid1->geometry().bottom() + 1, MSFlexGrid1->width(), Frame1->sizeHint().height());

  // The button bar, its buttons side by side.
  Picture2 = withName(new QWidget(b), "Picture2");
  SSCommand3 = withName(new QPushButton("新增", Picture2), "SSCommand3");
  SSCommand4 = withName(new QPushButton("确定", Picture2), "SSCommand4");
  SSCommand5 = withName(new QPushButton("删除", Picture2), "SSCommand5");
  std::vector<QPushButton*> bar{SSCommand3, SSCommand4, SSCommand5};
  if (!停车_) {
    Command5 = withName(new QPushButton("数据重新推送", Picture2), "Command5");
    bar.push_back(Command5);
  }
  Command3 = withName(new QPushButton("退出", Picture2), "Command3");
  bar.push_back(Command3);
  const int buttonH = SSCommand3->sizeHint().height();
  int x = 2;
  for (QPushButton* button : bar) {
    const int w = 按钮宽(button, {button->text(), button == SSCommand3 ? "取消" : ""}, px(975));
    button->setGeometry(x, 2, w, buttonH);
    x += w + 2;
  }
  Picture2->setGeometry(gridLeft, Frame1->geometry().bottom() + 1 + px(100), x, buttonH + 4);
}

// The layout at the window's inner size (above the status bar), in twips of
// the design; each step stands on its own, and one that would give a
// negative size is left out.
void 应收调整窗口::Form_Resize() {
  const int W = body()->width(), H = body()->height();
  if (const int h = H - Frame2->y() - px(45); h >= 0) Frame2->resize(Frame2->width(), h);
  if (const int h = Frame2->height() - TreeView1->y() - px(停车_ ? 150 : 90); h >= 0)
    TreeView1->resize(TreeView1->width(), h);
  // (The list ends at the window's right edge, where the design's
  // arithmetic would take it a little beyond.)
  if (const int w = std::min(W - Frame2->width() - px(停车_ ? 20 : 10), W - MSFlexGrid1->x()); w >= 0)
    MSFlexGrid1->resize(w, MSFlexGrid1->height());
  if (const int h = H - MSFlexGrid1->y() - Frame1->height() - Picture2->height() - px(250); h >= 0)
    MSFlexGrid1->resize(MSFlexGrid1->width(), h);
  Frame1->setGeometry(Frame1->x(), MSFlexGrid1->y() + MSFlexGrid1->height(), MSFlexGrid1->width(), Frame1->height());
  if (!停车_) SSCommand7->move(MSFlexGrid1->x() + MSFlexGrid1->width() - SSCommand7->width() - px(80), SSCommand7->y());
  Picture2->move(W - Frame2->width() - Picture2->width(), Frame1->y() + Frame1->height() + px(100));
}

// A list that cannot be read ends the loading there; the lists filled so
// far stay and the window stays open.
void 应收调整窗口::Form_Load() {
  if (停车_) centreInMainWindow();  // the parking window opens in the middle of the work area
  捕获(int(错误框::过程名), "Form_Load", [this] { 装入列表(); });
}

void 应收调整窗口::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  激活时最大化(this);
}

void 应收调整窗口::装入列表() {
  Text13->clear();
  if (Command5) Command5->setEnabled(false);
  if (停车_) {
    MSFlexGrid1->setFormatString(
        "序 |^选择|<年月    |<应收帐编号    |>应收金额      |<收款日期    |<大写      |<收款方式  |<房屋性质  |<说明   "
        "   "
        "|<结帐日期    |<调整日期    |<退款日期    |<补打日期    |<开票日期    |<凭证编号    |<发票号码    |<备注      "
        "  |");
  } else {
    MSFlexGrid1->setFormatString(
        "序 |选择|<年月    |<应收帐编号    |>应收金额      |<收款日期    |<大写      |<收款方式    |<房屋性质    |<说明      "
        "|<结帐日期    |<调整日期    |<退款日期    |<补打日期    |<开票日期    |<票据簿编号    |<发票号码    |<表具编号      "
        "|<表具种类  |<备注        |");
  }
  MSFlexGrid1->setRows(1);
  MSFlexGrid1->setColWidth(最后列(), 0);
  {
    // The department's offices, then the granted ones (an office that is
    // both is listed twice). The department of the month closing is set in
    // between, so a failure to read the grants leaves both the department's
    // offices listed and that department.
    const QSignalBlocker block(Combo6);
    Combo6->clear();
    for (const 管理处信息& o : 读取部门管理处(数据库连接, 当前部门编号, 专项审核权限)) Combo6->addItem(o.列表文本());
    Combo6->setCurrentIndex(-1);
    管理处部门代号 = 当前部门编号;
    if (!专项审核权限) {
      读取授权管理处(数据库连接, 当前工号);
      for (int i = 1; i <= 授权管理处上界(); ++i) {
        const 授权管理处信息& o = 授权管理处列表[size_t(i)];
        if (o.商用物业 == 1) Combo6->addItem(管理处信息{o.GYD_DH, o.Gyd_name}.列表文本());
      }
      Combo6->setCurrentIndex(-1);
    }
  }
  // Only the contract tree is bounded by the user's buildings.
  if (!停车_) 楼域范围列表 = property::楼域范围列表(数据库连接, 当前工号);
  Combo2->clear();
  for (const property::房屋性质信息& n : property::读取房屋性质(数据库连接)) Combo2->addItem(n.列表文本(), n.FWXZ_ID);
  Combo2->setCurrentIndex(-1);
  Combo1->clear();
  for (const 收款方式信息& m : 读取收款方式(数据库连接, 收款方式顺序::读取顺序)) Combo1->addItem(m.收款方式, m.ID);
  Combo1->setCurrentIndex(-1);
  Combo3->clear();
  Query x = 数据库连接.query(
      "SELECT DH, XM FROM SetupSFXM WHERE 收费类别 " + QString(停车_ ? "= ?" : "<> ?") + " ORDER BY " +
          数据库连接.dialect().length("DH") + ", DH",
      {QStringLiteral("停车收费")});
  while (x.next()) Combo3->addItem(x.text("DH") + " " + x.text("XM"));
  Combo3->setCurrentIndex(-1);
  if (Combo4) {
    Combo4->clear();
    Query k = 数据库连接.query("SELECT 表具类型 FROM 表具类型列表");
    while (k.next()) Combo4->addItem(k.text("表具类型"));
    Combo4->setCurrentIndex(-1);
  }
}

QString 应收调整窗口::管理处代号() const { return Combo6->currentIndex() < 0 ? QString() : 代码(Combo6->currentText()); }
QString 应收调整窗口::收费项目代号() const {
  return Combo3->currentIndex() < 0 ? QString() : 代码(Combo3->currentText());
}

void 应收调整窗口::Combo6_Click() {
  捕获(int(错误框::号竖线描述), "", [this] { 选择管理处(); });
}

void 应收调整窗口::选择管理处() {
  if (Combo6->currentIndex() < 0) {
    if (停车_) 管理处部门代号.clear();
    return;
  }
  const QString office = 管理处代号();
  if (停车_) {
    管理处部门代号 = ::管理处部门代号(数据库连接, office);
    if (管理处部门代号.isEmpty()) {
      MsgBox("管理处对应的部门没有设置，请检查！", vbInformation, kTitle);
      return;
    }
    填充停车树();
  } else {
    // The switch is read from the office's own row: an office gone meanwhile
    // fails the choice, and the tree stays as it was.
    if (!数据库连接.exists("SELECT 1 FROM 设置管理处 WHERE GYD_DH = ?", {office}))
      throw DbError(QStringLiteral("BOF 或 EOF 中有一个是“真”，或者当前记录已被删除，所需的操作要求一个当前的记录。"),
                    QStringLiteral("3021"), {}, false);
    推送.中台推送标志 = 读取中台推送开关(数据库连接, office);
    填充合同树();
  }
}

void 应收调整窗口::填充合同树() {
  if (楼域范围列表.isEmpty()) {
    TreeView1->clear();
    MsgBox("尚未设置该操作人员对应的楼域范围，请先设置楼域范围！", vbInformation, kTitle);
    return;
  }
  WaitCursor wait;
  // The tree is emptied once its buildings are read: a failing read keeps it.
  const std::vector<property::范围楼宇> buildings = property::范围内楼宇(数据库连接, 管理处代号(), 楼域范围列表);
  TreeView1->clear();
  const QString today = Clock::today().toString("yyyyMMdd");
  // A building, a contract or the running group, the terminated group.
  const QIcon buildingIcon = style()->standardIcon(QStyle::SP_DirIcon);
  const QIcon contractIcon = style()->standardIcon(QStyle::SP_FileIcon);
  const QIcon endedIcon = style()->standardIcon(QStyle::SP_DialogCancelButton);
  for (const property::范围楼宇& b : buildings) {
    const QString lid = QString::number(b.L_ID);
    auto* building = new QTreeWidgetItem(TreeView1, {b.地址});
    building->setData(0, Qt::UserRole, "L" + lid);
    building->setIcon(0, buildingIcon);
    auto* running = new QTreeWidgetItem(building, {"履行中合同"});
    running->setData(0, Qt::UserRole, "L" + lid + " LX");
    running->setIcon(0, contractIcon);
    auto* ended = new QTreeWidgetItem(building, {"已中止合同"});
    ended->setData(0, Qt::UserRole, "Z" + lid + " ZZ");
    ended->setIcon(0, endedIcon);
    Query c = 数据库连接.query(
        "SELECT DISTINCT H.合同编号, H.对方单位, H.合同中止日期, H.终止日期, H.座落 FROM 合同信息 H "
        "JOIN 合同单元信息 U ON H.ID = U.合同ID JOIN 室表 S ON U.单元ID = S.S_ID "
        "JOIN 合同类型 T ON H.合同类型 = T.合同类型编号 WHERE S.L_ID = ? AND T.合同类型 = ? ORDER BY H.合同编号",
        {b.L_ID, QStringLiteral("租赁合同")});
    while (c.next()) {
      const bool terminated = !c.isNull("合同中止日期");
      QString text = c.text("合同编号") + " " + c.text("对方单位");
      const QDate end = c.date("终止日期");
      if (!terminated && end.isValid() && end.toString("yyyyMMdd") <= today) text += " [已超期]";
      auto* n = new QTreeWidgetItem(terminated ? ended : running, {text});
      n->setData(0, Qt::UserRole, "H" + c.text("合同编号") + "L" + lid);
      n->setData(0, Qt::UserRole + 1, c.text("座落"));
      n->setIcon(0, contractIcon);
    }
  }
  if (TreeView1->topLevelItemCount() > 0) TreeView1->topLevelItem(0)->setExpanded(true);
}

void 应收调整窗口::填充停车树() {
  WaitCursor wait;
  // Garages and spaces that hold a listed registration; a space's
  // registrations in the order they were registered.
  QString sql =
      "SELECT K.车库编号, K.车库名, V.车位编号, R.登记ID, R.车主姓名, R.牌照号, R.停车证编号, R.注销日期 "
      "FROM 车库名 K INNER JOIN 车位说明表 V ON V.车库编号 = K.车库编号 AND V.管理处 = K.管理处 "
      "INNER JOIN 车位申请登记表 R ON R.车库编号 = V.车库编号 AND R.车位编号 = V.车位编号 AND R.管理处 = V.管理处 "
      "WHERE K.管理处 = ?";
  if (!Check1->isChecked()) sql += " AND R.注销日期 IS NULL";
  Query q = 数据库连接.query(sql + " ORDER BY K.车库编号, V.车位编号, R.登记日期, R.登记ID", {管理处代号()});
  TreeView1->clear();
  // A garage; a space or a registration.
  const QIcon garageIcon = style()->standardIcon(QStyle::SP_DirIcon);
  const QIcon itemIcon = style()->standardIcon(QStyle::SP_FileIcon);
  QTreeWidgetItem *garage = nullptr, *space = nullptr;
  QString garageKey, spaceKey;
  while (q.next()) {
    const QString gk = "K" + q.text("车库编号");
    if (!garage || gk != garageKey) {
      garage = new QTreeWidgetItem(TreeView1, {q.text("车库编号") + " " + q.text("车库名")});
      garage->setData(0, Qt::UserRole, gk);
      garage->setIcon(0, garageIcon);
      garageKey = gk;
      space = nullptr;
    }
    const QString sk = gk + " W" + q.text("车位编号");
    if (!space || sk != spaceKey) {
      space = new QTreeWidgetItem(garage, {q.text("车位编号")});
      space->setData(0, Qt::UserRole, sk);
      space->setIcon(0, itemIcon);
      spaceKey = sk;
    }
    QString text = q.text("车主姓名") + " 车牌：" + q.text("牌照号") + " 停车证：" + q.text("停车证编号");
    if (!q.isNull("注销日期")) text += "[已注销]";
    auto* n = new QTreeWidgetItem(space, {text});
    n->setData(0, Qt::UserRole, "D" + QString::number(q.integer("登记ID")));
    n->setIcon(0, itemIcon);
  }
  if (TreeView1->topLevelItemCount() > 0) TreeView1->topLevelItem(0)->setExpanded(true);
}

bool 应收调整窗口::选择节点(const QString& keyPrefix) {
  for (QTreeWidgetItemIterator it(TreeView1); *it; ++it)
    if ((*it)->data(0, Qt::UserRole).toString().startsWith(keyPrefix)) {
      TreeView1->setCurrentItem(*it);
      TreeView1_NodeClick(*it);
      return true;
    }
  return false;
}

void 应收调整窗口::TreeView1_NodeClick(QTreeWidgetItem* node) {
  捕获(int(错误框::过程名), "TreeView1_NodeClick", [this, node] { 选择节点内容(node); });
}

void 应收调整窗口::选择节点内容(QTreeWidgetItem* node) {
  if (!node) return;
  if (Combo3->currentIndex() < 0) {
    MsgBox(停车_ ? "请先选择停车收费项目！" : "请选择收费项目!", vbInformation, kTitle);
    Combo3->setFocus();
    return;
  }
  MSFlexGrid1->setRows(1);
  行版本_.assign(1, QString());
  if (Command5) Command5->setEnabled(false);
  推送.选择合同();
  当前合同编号.clear();
  当前登记ID = 0;
  清空编辑();
  Label8->clear();
  const QString key = node->data(0, Qt::UserRole).toString();
  const QString text = node->text(0);
  const qsizetype blank = text.indexOf(' ');
  if (!停车_ && key.startsWith('H')) {
    Label8->setText("合同编号：" + text.left(blank) + "  客户名称：" + text.mid(blank + 1) + " 座落：" +
                    node->data(0, Qt::UserRole + 1).toString());
    当前合同编号 = text.left(blank);
    显示单据();
  } else if (停车_ && key.startsWith('D')) {
    当前登记ID = key.mid(1).toLongLong();
    显示停车单据(当前登记ID);
  }
  SSCommand3->setText("新增");
  if (!停车_) {
    // The contract clicked last stays marked when the focus leaves the tree;
    // the others take the window's background.
    const QBrush base = palette().window();
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it) (*it)->setBackground(0, base);
    node->setBackground(0, QColor(0, 192, 192));
  }
}

void 应收调整窗口::Text13_Click() {
  Text13->clear();
  Command27->setText("查询");
}

bool 应收调整窗口::eventFilter(QObject* watched, QEvent* event) {
  if (watched == body() && event->type() == QEvent::Resize) Form_Resize();
  if (watched == Text13 && event->type() == QEvent::MouseButtonPress) Text13_Click();
  return ChildWindow::eventFilter(watched, event);
}

void 应收调整窗口::Command27_Click() {
  const int k = 定位下一个管理处(Combo6, Command27, Text13, kTitle, "查询");
  if (k < 0) return;
  // The office found is chosen afresh, also when it is the one chosen.
  if (k == Combo6->currentIndex()) Combo6_Click();
  else Combo6->setCurrentIndex(k);
}

void 应收调整窗口::写入列表行(int row, const 调整列表行& r, 行形式 form) {
  const int last = 最后列();
  QStringList t;
  // The contract list shows amounts "0.00"; the parking list, a row written
  // back after a save and the lists by registration show the plain value
  // (1200.5, 300).
  const bool plain = form != 行形式::列表 || 停车_;
  const QString amount = !r.有金额 ? QString() : plain ? r.ZJ_JE.toPlainString() : r.ZJ_JE.toString2();
  t << QString::number(row) << QString() << r.ZJ_CNY << r.ZJ_HM << amount
    << 日期文本(r.ZJ_SKRQ) << r.ZJ_DX << r.收款方式 << r.FWXZ_XZ << r.ZJ_BZ << 日期文本(r.ZJ_JZRQ)
    << 日期文本(r.ZJ_TZRQ) << 日期文本(r.ZJ_TKRQ) << 日期文本(r.ZJ_BDRQ) << 日期文本(r.开票日期) << r.票据入库单编号
    << r.发票号码;
  if (form == 行形式::按登记) {
    while (t.size() < last) t << QString();
  } else {
    if (!停车_) t << r.表具编号 << r.表具种类;
    t << (停车_ && form == 行形式::列表 ? r.停车说明 : r.备注);
  }
  t << r.FWXZ_DH;
  for (int c = 0; c <= last && c < t.size(); ++c) MSFlexGrid1->setTextMatrix(row, c, t[c]);
  MSFlexGrid1->setRowData(row, r.ZJ_ID);
  if (int(行版本_.size()) <= row) 行版本_.resize(size_t(row) + 1);
  行版本_[size_t(row)] = r.版本;
  const QFontMetrics fm(font());
  for (int c = 0; c < last; ++c) {
    const int w = fm.horizontalAdvance(t[c]) * FlexGrid::kTwipsPerPixel + 90;
    if (w > MSFlexGrid1->ColWidth(c)) MSFlexGrid1->setColWidth(c, w);
  }
}

void 应收调整窗口::显示单据() {
  if (停车_) return 显示停车单据(当前登记ID);
  const auto rows = 读取合同应收(数据库连接, 当前合同编号, 收费项目代号());
  MSFlexGrid1->setRows(1);
  MSFlexGrid1->setRowHeight(0, 320);
  行版本_.assign(1, QString());
  MSFlexGrid1->setRows(int(rows.size()) + 1);
  for (size_t i = 0; i < rows.size(); ++i) 写入列表行(int(i) + 1, rows[i]);
  // The contract list narrows its key column to 1 twip again.
  MSFlexGrid1->setColWidth(最后列(), 1);
  清空编辑();
}

void 应收调整窗口::显示停车单据(qint64 登记ID) {
  const auto rows = 读取停车应收(数据库连接, 登记ID, 收费项目代号());
  for (QPushButton* b : {SSCommand3, SSCommand4, SSCommand5}) b->setEnabled(true);
  MSFlexGrid1->setRows(1);
  行版本_.assign(1, QString());
  MSFlexGrid1->setRows(int(rows.size()) + 1);
  for (size_t i = 0; i < rows.size(); ++i) 写入列表行(int(i) + 1, rows[i]);
  // The hidden key column stays as the window's load hid it.
  清空编辑();
}

void 应收调整窗口::按登记显示单据(const QString& 编号, const QString& 种类) {
  try {
    // The parking list is emptied first, so a failing read leaves no rows of
    // the list before; the contract list is emptied only once the read has
    // succeeded, and a failing read keeps what it showed.
    if (停车_) {
      MSFlexGrid1->setRows(1);
      行版本_.assign(1, QString());
    }
    const auto rows = 读取登记应收(数据库连接, 编号, 种类, 收费项目代号());
    MSFlexGrid1->setRows(1);
    行版本_.assign(1, QString());
    for (QPushButton* b : {SSCommand3, SSCommand4, SSCommand5}) b->setEnabled(true);
    MSFlexGrid1->setRows(int(rows.size()) + 1);
    for (size_t i = 0; i < rows.size(); ++i) 写入列表行(int(i) + 1, rows[i], 行形式::按登记);
  } catch (...) {
    int number = -1;
    const QString text = currentExceptionText(&number);
    MsgBox(errorBoxText("%1 %2", number, text), vbCritical, QCoreApplication::applicationName());
  }
}

void 应收调整窗口::清空编辑() {
  for (QLineEdit* e : Text1)
    if (e) e->clear();
  Combo2->setCurrentIndex(-1);
  Combo5->setEditText(QString());
}

void 应收调整窗口::点击行() {
  const int r = MSFlexGrid1->Row();
  if (MSFlexGrid1->Rows() <= 1 || r < 1) return;
  const int last = 最后列();
  const int remarkCol = last - 1;
  // The contract list ends adding and keeps a receipted row from being
  // changed or deleted; the parking list leaves mode and buttons alone and
  // ticks any row.
  if (!停车_) {
    Combo4->setCurrentIndex(-1);
    SSCommand3->setText("新增");
    SSCommand4->setEnabled(true);
    SSCommand5->setEnabled(true);
    SSCommand7->setEnabled(true);
  }
  if (!停车_ && !MSFlexGrid1->TextMatrix(r, 列::发票号码).isEmpty()) {
    SSCommand4->setEnabled(false);
    SSCommand5->setEnabled(false);
  } else {
    const QString tick = MSFlexGrid1->TextMatrix(r, 列::选择);
    if (tick == kTick || tick.isEmpty()) {
      const bool on = tick.isEmpty();
      MSFlexGrid1->setTextMatrix(r, 列::选择, on ? kTick : QString());
      for (int c = 1; c < last; ++c)
        MSFlexGrid1->setCellBackColor(r, c, on ? kTicked : palette().color(QPalette::Base));
      // The parking list's painting leaves the current cell on the last
      // painted column.
      if (停车_) MSFlexGrid1->setCol(last - 1);
    }
  }
  auto cell = [&](int c) { return MSFlexGrid1->TextMatrix(r, c); };
  const int map[] = {2, 3, 4, 5, 6};
  for (int i = 0; i < 5; ++i) Text1[size_t(i)]->setText(cell(map[i]));
  Combo1->setCurrentIndex(-1);
  Combo1->setCurrentIndex(Combo1->findText(cell(7), Qt::MatchExactly | Qt::MatchCaseSensitive));
  Combo2->setCurrentIndex(-1);
  for (int i = 0; i < Combo2->count(); ++i)
    if (代码(Combo2->itemText(i)) == cell(last)) {
      Combo2->setCurrentIndex(i);
      break;
    }
  Combo5->setEditText(cell(9));
  for (int i = 5; i <= 9; ++i) Text1[size_t(i)]->setText(cell(i + 5));
  TxtPZ->setText(cell(列::票据簿));
  Text1[10]->setText(cell(列::发票号码));
  Text1[11]->setText(cell(remarkCol));
  if (!停车_) {
    Text1[12]->setText(cell(17));
    Combo4->setCurrentIndex(Combo4->findText(cell(18), Qt::MatchExactly | Qt::MatchCaseSensitive));
  }
}

void 应收调整窗口::切换新增() {
  if (SSCommand3->text() == "取消") {
    if (MSFlexGrid1->Rows() > 1 && MSFlexGrid1->Row() >= 1) MSFlexGrid1_Click();
    SSCommand3->setText("新增");
    return;
  }
  SSCommand3->setText("取消");
  if (!停车_) SSCommand4->setEnabled(true);
  for (QLineEdit* e : Text1)
    if (e) e->clear();
  TxtPZ->clear();
  Combo1->setCurrentIndex(-1);
  Combo2->setCurrentIndex(-1);
  Text1[0]->setFocus();
}

应收编辑 应收调整窗口::编辑内容() const {
  应收编辑 e;
  QString* boxes[] = {&e.应收年月, &e.编号,     &e.应收,     &e.收款日期, &e.大写,     &e.结帐日期, &e.调整日期,
                      &e.退款日期, &e.补打日期, &e.开票日期, &e.票据号码, &e.备注,     &e.表具编号};
  for (size_t i = 0; i < Text1.size(); ++i)
    if (Text1[i]) *boxes[i] = Text1[i]->text();
  e.票据簿编号 = TxtPZ->text();
  e.说明 = Combo5->currentText();
  e.收款方式 = Combo1->currentIndex() < 0 ? QString() : Combo1->currentText();
  if (Combo4 && Combo4->currentIndex() >= 0) e.表具种类 = Combo4->currentText();
  return e;
}

void 应收调整窗口::保存编辑() {
  const bool adding = SSCommand3->text() == "取消";
  应收保存 in;
  in.新增 = adding;
  in.停车 = 停车_;
  in.ZJ_LX = 收费项目代号();
  in.部门编号 = 停车_ ? 管理处部门代号 : 当前部门编号;
  in.工号 = 当前工号;
  in.姓名 = 当前姓名;
  in.今天 = Clock::today();
  in.字段 = 编辑内容();
  // The parking window writes the amount in capitals once the fields pass,
  // before the month closings are asked; it stays when they refuse.
  if (停车_ && !检查调整编辑(in.字段, !in.ZJ_LX.isEmpty(), false)) {
    const auto m = Money::parse(in.字段.应收);
    if (!m) {
      显示错误信息(13, "SSCommand4_click", windowTitle());
      return;
    }
    Text1[4]->setText(金额大写(m->toString2()));
    in.字段.大写 = Text1[4]->text();
  }
  const int row = MSFlexGrid1->Row();
  if (adding) {
    in.合同编号 = 当前合同编号;
    in.DJ_ID = 当前登记ID;
  } else if (MSFlexGrid1->Rows() > 1 && row >= 1) {
    in.ZJ_ID = MSFlexGrid1->RowData(row);
    in.版本 = size_t(row) < 行版本_.size() ? 行版本_[size_t(row)] : QString();
  }
  const 调整保存结果 r = 保存应收行(数据库连接, in);
  switch (r.状态) {
    case 保存状态::字段错误: {
      MsgBox(r.问题.提示, vbInformation, kTitle);
      QWidget* focus = nullptr;
      switch (r.问题.焦点) {
        case 编辑字段::应收年月: focus = Text1[0]; break;
        case 编辑字段::应收: focus = Text1[2]; break;
        case 编辑字段::收款日期: focus = Text1[3]; break;
        case 编辑字段::结帐日期: focus = Text1[5]; break;
        case 编辑字段::调整日期: focus = Text1[6]; break;
        case 编辑字段::退款日期: focus = Text1[7]; break;
        case 编辑字段::补打日期: focus = Text1[8]; break;
        case 编辑字段::开票日期: focus = Text1[9]; break;
        case 编辑字段::票据:
        case 编辑字段::收费项目:
        case 编辑字段::无: break;
      }
      if (focus) focus->setFocus();
      return;
    }
    case 保存状态::月份已封帐:
      MsgBox("该月已封帐,不能处理！", vbInformation, kTitle);
      SSCommand3->setText("新增");
      SSCommand5->setEnabled(false);
      return;
    case 保存状态::日期已封帐:
      MsgBox("该月已封帐,不能收款！", vbInformation, kTitle);
      SSCommand3->setText("新增");
      return;
    case 保存状态::行已变更:
      // Another workstation changed the row since it was listed: the store
      // fails as an optimistic update does, in the handler's error box.
      显示错误信息(k更新冲突错误号, "SSCommand4_click", windowTitle());
      return;
    case 保存状态::行不存在: return;  // no row to change: nothing is said
    case 保存状态::无付款对象:
      MsgBox(停车_ ? "请先选择车位登记！" : "请先选择合同！", vbInformation, kTitle);
      return;
    case 保存状态::金额无法转换:
      // The amount is no number: the write fails, as a database refusing
      // the text would make it fail.
      显示错误信息(13, "SSCommand4_click", windowTitle());
      return;
    case 保存状态::已保存: break;
  }
  Text1[1]->setText(r.编号);
  // The contract list takes no click until the row is written back and
  // pushed: the push waits for the platform while events are handled.
  if (!停车_) MSFlexGrid1->setEnabled(false);
  const struct Reenable {
    FlexGrid* grid;
    ~Reenable() {
      if (grid) grid->setEnabled(true);
    }
  } reenable{停车_ ? nullptr : MSFlexGrid1};
  int target = row;
  if (adding) {
    target = MSFlexGrid1->Rows();
    MSFlexGrid1->setRows(target + 1);
  }
  if (const auto saved = 读取调整行(数据库连接, r.ZJ_ID)) 写入列表行(target, *saved, 行形式::回写);
  const QString done = adding ? "新增成功，请核对新增的数据！" : "修改成功，请核对修改的数据！";
  if (停车_) {
    // The parking window reports first, then leaves adding.
    MsgBox(done, vbInformation, kTitle);
    SSCommand3->setText("新增");
    return;
  }
  // Adding ends only once the save is reported (and pushed): a failure in
  // the push leaves it as it was.
  const auto pushed = 推送.新增修改(数据库连接, r.ZJ_ID, 推送超时);
  if (!pushed) {
    MsgBox(done, vbInformation);  // under the program's title
  } else if (pushed->成功()) {
    MsgBox(done + "数据推送成功！", vbInformation, kTitle);
    Command5->setEnabled(false);
  } else {
    if (!pushed->提示().isEmpty()) MsgBox(pushed->提示(), vbInformation, kTitle);
    if (!pushed->发送错误().isEmpty()) MsgBox(pushed->发送错误());
    MsgBox(done + "\n数据推送失败，请点击【数据重新推送】按钮！", vbInformation, kTitle);
    Command5->setEnabled(true);
    Command5->setFocus();
  }
  SSCommand3->setText("新增");
}

void 应收调整窗口::删除当前行() {
  const int row = MSFlexGrid1->Row();
  if (MSFlexGrid1->Rows() <= 1 || row < 1) return;
  if (停车_ && !MSFlexGrid1->TextMatrix(row, 列::发票号码).isEmpty()) {
    MsgBox("已收款，不可删除！", vbInformation, kTitle);
    return;
  }
  const qint64 id = MSFlexGrid1->RowData(row);
  const QString 部门 = 停车_ ? 管理处部门代号 : 当前部门编号;
  // The month and collection date of the row clicked last, as the fields
  // show them; the delete asks again inside its transaction.
  const QString 年月 = Text1[0]->text(), 收款日期 = Text1[3]->text();
  if (删除封帐检查(数据库连接, 部门, 年月, 收款日期) != 封帐状态::未封帐) {
    MsgBox("该月已封帐,不能删除！", vbInformation, kTitle);
    SSCommand3->setText("新增");
    return;
  }
  const QString question = 停车_ ? "您确定要删除第[" + MSFlexGrid1->TextMatrix(row, 0) + "]行单据吗？"
                                 : "您确定要删除第[" + MSFlexGrid1->TextMatrix(row, 0) + "]行的应收帐款吗？";
  if (MsgBox(question, vbQuestion | vbYesNo, kTitle) != vbYes) return;
  // The contract window tells the platform of every deletion, whatever the
  // office's push switch holds, and deletes only what it accepted; the
  // parking window pushes nothing.
  std::function<bool()> push;
  if (!停车_)
    push = [&] {
      const 账单推送结果 r = 推送.删除(数据库连接, id, 推送超时);
      if (r.成功()) return true;
      if (!r.提示().isEmpty()) MsgBox(r.提示(), vbInformation, kTitle);
      if (!r.发送错误().isEmpty()) MsgBox(r.发送错误());
      return false;
    };
  const 删除状态 s = 删除应收行(数据库连接, id, 行版本_[size_t(row)], 部门, 停车_, 年月, 收款日期, push);
  switch (s) {
    case 删除状态::已删除: break;
    case 删除状态::已收款: MsgBox("已经进行过收款处理，不能删除该条记录！", vbInformation, kTitle); return;
    case 删除状态::已用票据:
      MsgBox(停车_ ? "已收款，不可删除！" : "已经使用过票据，不能删除该条记录！", vbInformation, kTitle);
      return;
    case 删除状态::有分摊:
      MsgBox("本条应收帐款的金额存在分摊金额，不能删除该记录，必须恢复分摊！", vbInformation, kTitle);
      return;
    case 删除状态::已结转:
      MsgBox("该条应收帐款已结帐、调整、退款或已做凭证，不能删除该条记录！", vbInformation, kTitle);
      return;
    case 删除状态::月份已封帐:
    case 删除状态::日期已封帐:
      MsgBox("该月已封帐,不能删除！", vbInformation, kTitle);
      SSCommand3->setText("新增");
      return;
    case 删除状态::推送失败:
      MsgBox("删除数据推送失败，请重新做删除操作！", vbInformation, kTitle);
      SSCommand5->setFocus();
      return;
    case 删除状态::行已变更:
      MsgBox(k行已变更, vbInformation, kTitle);
      return;
    case 删除状态::行不存在:
      MsgBox(k行不存在, vbInformation, kTitle);
      return;
  }
  if (MSFlexGrid1->Rows() <= 2) {
    MSFlexGrid1->setRows(1);
    行版本_.assign(1, QString());
  } else {
    MSFlexGrid1->RemoveItem(row);
    行版本_.erase(行版本_.begin() + row);
    for (int r = 1; r < MSFlexGrid1->Rows(); ++r) MSFlexGrid1->setTextMatrix(r, 0, QString::number(r));
  }
  if (停车_) MsgBox("停车应收账删除完成！", vbInformation, kTitle);
}

std::vector<qint64> 应收调整窗口::勾选行() const {
  std::vector<qint64> ids;
  for (int r = 1; r < MSFlexGrid1->Rows(); ++r)
    if (MSFlexGrid1->TextMatrix(r, 列::选择) == kTick) ids.push_back(MSFlexGrid1->RowData(r));
  return ids;
}

void 应收调整窗口::打开批量() {
  if (Command6) Command6->setEnabled(true);
  Text4->setText("0");
  Text5->setText("0");
  if (Text2) {
    Text2->setText("0");
    Text6->setText("0");
  }
  Text3->setText(Clock::today().toString("yyyy/MM/dd"));
  int n = 0;
  Money total;
  for (int r = 1; r < MSFlexGrid1->Rows(); ++r)
    if (MSFlexGrid1->TextMatrix(r, 列::选择) == kTick) {
      ++n;
      total += Money::parseOrZero(MSFlexGrid1->TextMatrix(r, 列::金额));
    }
  if (n == 0) {
    MsgBox("请选择需要批量修改收款日期的记录！", vbInformation, kTitle);
    return;
  }
  Text4->setText(QString::number(n));
  Text5->setText(total.toString2());
  if (Text2) {
    Text2->setText(Text4->text());
    Text6->setText(Text5->text());
  }
  if (!停车_) {
    // Under 批量修改, its right edge on the button's; in a narrow window it
    // keeps inside the window, its boxes narrower.
    const QPoint at = SSCommand7->mapTo(body(), QPoint(0, 0));
    const int right = at.x() + SSCommand7->width();
    const int width = std::min(Picture1->sizeHint().width(), right);
    Picture1->resize(std::max(width, Picture1->minimumSizeHint().width()), Picture1->sizeHint().height());
    Picture1->move(std::max(0, right - Picture1->width()), at.y() + SSCommand7->height());
  } else {
    const QPoint at = MSFlexGrid1->mapTo(body(), QPoint(0, 0));
    const int width = std::min(Picture1->sizeHint().width(), MSFlexGrid1->width());
    Picture1->resize(std::max(width, Picture1->minimumSizeHint().width()), Picture1->sizeHint().height());
    Picture1->move(at);
  }
  Picture1->raise();
  Picture1->show();
  if (!停车_) MSFlexGrid1->setEnabled(false);
  Text3->selectAll();
  Text3->setFocus();
}

void 应收调整窗口::批量改日期() {
  if (!停车_ && MsgBox("您确定要批量修改数据吗？", vbQuestion | vbYesNo, kTitle) != vbYes) return;
  // Only an empty box clears the date; blanks are no date.
  const QString text = Text3->text();
  const QDate date = 解析输入日期(text);
  if (!text.isEmpty() && !date.isValid()) {
    if (停车_) MsgBox("请输入正确的收款日期");
    else MsgBox("请输入正确的收款日期！", vbInformation, kTitle);
    Text3->selectAll();
    Text3->setFocus();
    return;
  }
  if (!停车_ && MsgBox("确定要进行收款日期的修改吗？", vbQuestion | vbYesNo, kTitle) != vbYes) return;
  // The ticked rows without a receipt book number get the date (or lose it).
  std::vector<qint64> ids;
  for (int row = 1; row < MSFlexGrid1->Rows(); ++row)
    if (MSFlexGrid1->TextMatrix(row, 列::选择) == kTick && MSFlexGrid1->TextMatrix(row, 列::票据簿).isEmpty())
      ids.push_back(MSFlexGrid1->RowData(row));
  const 批量结果 r = 批量修改收款日期(数据库连接, ids, text.isEmpty() ? std::nullopt : std::optional<QDate>(date));
  // The changed rows show the new date and are known as they now stand, so
  // that a later change or delete of them here is not taken for another's.
  for (int row = 1; row < MSFlexGrid1->Rows(); ++row)
    for (size_t i = 0; i < r.已修改.size(); ++i)
      if (MSFlexGrid1->RowData(row) == r.已修改[i]) {
        MSFlexGrid1->setTextMatrix(row, 列::收款日期, Text3->text());
        if (size_t(row) < 行版本_.size() && i < r.版本.size()) 行版本_[size_t(row)] = r.版本[i];
      }
  if (停车_) {
    Picture1->hide();
    return;
  }
  // With the push switched on and no row changed, nothing is pushed and
  // nothing reported: the panel just closes.
  if (推送.中台推送标志 && r.已修改.empty()) return Command4_Click();
  报告批量推送("应收账批量修改完成！", 推送.修改收款日期(数据库连接, r.已修改, 推送超时));
}

void 应收调整窗口::复制或取消() {
  if (停车_) {
    Picture1->hide();
    return;
  }
  if (MsgBox("您确定要复制勾选行的应收账数据吗？", vbQuestion | vbYesNo, kTitle) != vbYes) return;
  // The amount is the number the text begins with ("12元" copies 12).
  const Money amount = 前导金额(Text7->text());
  if (amount.isZero()) {
    MsgBox("请输入应收金额！", vbInformation, kTitle);
    Text7->setFocus();
    return;
  }
  if (MsgBox("确定要复制应收帐款吗？", vbQuestion | vbYesNo, kTitle) != vbYes) return;
  const 批量结果 r = 复制应收行(数据库连接, 勾选行(), amount, 当前工号, Clock::today());
  if (QTreeWidgetItem* n = TreeView1->currentItem()) TreeView1_NodeClick(n);
  报告批量推送("复制应收账完成！", 推送.复制(数据库连接, r.已修改, 推送超时));
}

// The batch's report, with the push's outcome when there was one; a failed
// push leaves the panel open with 数据重新推送 enabled.
void 应收调整窗口::报告批量推送(const QString& report, const std::optional<账单推送结果>& pushed) {
  if (pushed && !pushed->成功()) {
    if (!pushed->提示().isEmpty()) MsgBox(pushed->提示(), vbInformation, kTitle);
    if (!pushed->发送错误().isEmpty()) MsgBox(pushed->发送错误());
    MsgBox(report + "\n数据推送失败，请点击【数据重新推送】按钮！", vbInformation, kTitle);
    Command6->setEnabled(true);
    return;
  }
  MsgBox(pushed ? report + "\n数据推送成功！" : report, vbInformation, kTitle);
  if (pushed) Command6->setEnabled(false);
  Command4_Click();
}

void 应收调整窗口::Command4_Click() {
  Picture1->hide();
  MSFlexGrid1->setEnabled(true);
}

void 应收调整窗口::Command5_Click() {
  if (推送.待推送行().empty()) return;
  const 账单推送结果 r = 推送.重推(数据库连接, 推送超时);
  if (!r.提示().isEmpty()) MsgBox(r.提示(), vbInformation, kTitle);
  if (!r.发送错误().isEmpty()) MsgBox(r.发送错误());
  if (r.成功()) MsgBox("数据重新推送成功！", vbInformation, kTitle);
  else MsgBox("数据重新推送失败！\n请点击【数据重新推送】按钮！", vbInformation, kTitle);
}

void 应收调整窗口::Command6_Click() {
  const 账单推送结果 r = 推送.批量重推(数据库连接, 当前合同编号, 管理处代号(), 当前工号, Clock::today(), 推送超时);
  if (!r.成功()) {
    if (!r.提示().isEmpty()) MsgBox(r.提示(), vbInformation, kTitle);
    if (!r.发送错误().isEmpty()) MsgBox(r.发送错误());
    MsgBox("数据重新推送失败，请点击【数据重新推送】按钮！", vbInformation, kTitle);
    return;
  }
  MsgBox("数据重新推送成功！", vbInformation, kTitle);
  Command6->setEnabled(false);
  Command4_Click();
}
