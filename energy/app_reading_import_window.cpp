#include "energy/app_reading_import_window.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/office_list.h"
#include "common/session.h"
#include "property/office_building_tree.h"
#include "property/property_common.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/window_registry.h"

namespace {
const QString kTitle = QStringLiteral("系统提示");
const QString kNotYet = QStringLiteral("此版本尚未提供该功能");
void info(const QString& text) { MsgBox(text, vbInformation, kTitle); }
void dbFailure(const DbError& e) {
  info("错误号: " + QString::number(e.number()) + " 错误描述: " + e.description());
}
}  // namespace

frm能耗APP抄见数导入::frm能耗APP抄见数导入() : ChildWindow("frm能耗APP抄见数导入") {
  setCaption("移动APP抄表数据导入");
  QWidget* b = body();
  auto button = [b](const QString& text, const char* name) {
    auto* p = new QPushButton(text, b);
    p->setObjectName(name);
    return p;
  };
  Combo1 = new QComboBox(b);
  Combo1->setObjectName("Combo1");
  Text13 = new QLineEdit(b);
  Text13->setObjectName("Text13");
  Command27 = button("定位", "Command27");
  Combo2 = new QComboBox(b);
  Combo2->setObjectName("Combo2");
  List1 = new QListWidget(b);
  List1->setObjectName("List1");
  Combo4 = new QComboBox(b);
  Combo4->setObjectName("Combo4");
  Combo5 = new QComboBox(b);
  Combo5->setObjectName("Combo5");
  Option1[0] = new QRadioButton("租户表抄见数", b);
  Option1[0]->setObjectName("Option1(0)");
  Option1[1] = new QRadioButton("上级表及非租户表抄见数", b);
  Option1[1]->setObjectName("Option1(1)");
  Command3 = button("读入抄见数", "Command3");
  MSFlexGrid1 = new FlexGrid(b);
  MSFlexGrid1->setObjectName("MSFlexGrid1");
  MSFlexGrid2 = new FlexGrid(b);
  MSFlexGrid2->setObjectName("MSFlexGrid2");
  Command2 = button("导入APP数据", "Command2");
  Command4 = button("差异率设置", "Command4");
  Command1 = button("退出", "Command1");
  // The analysis and the import are not part of this version yet.
  for (QPushButton* p : {Command3, Command2}) {
    p->setEnabled(false);
    p->setToolTip(kNotYet);
  }

  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel("设置APP抄表数据条件", b));
  left->addWidget(new QLabel("表具种类", b));
  left->addWidget(Combo1);
  left->addWidget(new QLabel("项目关键字", b));
  auto* find = new QHBoxLayout;
  find->addWidget(Text13, 1);
  find->addWidget(Command27);
  left->addLayout(find);
  left->addWidget(new QLabel("项目", b));
  left->addWidget(Combo2);
  left->addWidget(List1, 1);
  left->addWidget(new QLabel("抄表年度", b));
  left->addWidget(Combo4);
  left->addWidget(new QLabel("抄表月份", b));
  left->addWidget(Combo5);
  left->addWidget(Option1[0]);
  left->addWidget(Option1[1]);
  left->addWidget(Command3);
  auto* leftPanel = new QWidget(b);
  leftPanel->setLayout(left);
  leftPanel->setFixedWidth(230);

  auto* right = new QVBoxLayout;
  auto* title = new QLabel("能耗APP抄见数分析及导入", b);
  title->setAlignment(Qt::AlignCenter);
  right->addWidget(title);
  right->addWidget(MSFlexGrid1, 1);
  right->addWidget(MSFlexGrid2, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Command2);
  buttons->addWidget(Command4);
  buttons->addStretch();
  buttons->addWidget(Command1);
  right->addLayout(buttons);
  right->addWidget(new QLabel("提示:鼠标点击[检查确认]列网格,确定抄见数的正确性!", b));
  right->addWidget(new QLabel("同期比较:本期耗量在[上年同期+（本期-上年同期）* 差异率]范围内", b));
  right->addWidget(new QLabel("平均值比较:本期耗量在[12个月平均耗量+ABS（本期-12个月平均耗量）* 差异率]范围内", b));
  auto* outer = new QHBoxLayout(b);
  outer->addWidget(leftPanel);
  outer->addLayout(right, 1);
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "{日期}", "{时间}"});
  resize(1100, 640);

  locator_ = new property::管理处定位器(
      Text13, Command27,
      property::管理处定位器::列表接口{[this] { return Combo2->count(); }, [this](int i) { return Combo2->itemText(i); },
                                      [this](int i) {
                                        if (Combo2->currentIndex() == i) Combo2_Click();
                                        else Combo2->setCurrentIndex(i);
                                      }});
  on(Combo2, &QComboBox::currentIndexChanged, this, [this](int) { Combo2_Click(); });
  on(Option1[0], &QRadioButton::toggled, this, [this](bool) { Option1_Click(); });
  on(Command4, &QPushButton::clicked, this, [this](bool) { Command4_Click(); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { closeWindow(); });
  on(MSFlexGrid1, &FlexGrid::Click, this, [this] { 检查确认切换(MSFlexGrid1); });
  on(MSFlexGrid2, &FlexGrid::Click, this, [this] { 检查确认切换(MSFlexGrid2); });
}

void frm能耗APP抄见数导入::Form_Load() {
  Text13->clear();
  Option1[0]->setChecked(true);
  租户表表头();
  上级表表头();
  抄表年月列表();
  表具种类读取();
  管理处读取();
  Option1_Click();
}

namespace {
void headingOnly(FlexGrid* g, const QString& format) {
  g->setRows(1);
  g->setRow(0);
  g->setFormatString(format);
  for (int c = 0; c < g->Cols(); ++c) g->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
}
}  // namespace

void frm能耗APP抄见数导入::租户表表头() {
  headingOnly(MSFlexGrid1,
         "^序      |<表具编号                            |<表具属性       |<租户地址       |<租户名称                      "
         "     |^抄表日期          |>本月抄见数|>上月抄见数|>本期耗量 |>上年同期耗量|>12个月平均耗量|>差异率% "
         "|^同期值比较 |^平均值比较 |^重复抄表 |^耗量正常 |^检查确认 |>倍率");
}

void frm能耗APP抄见数导入::上级表表头() {
  headingOnly(MSFlexGrid2,
         "^序      |<表具编号                            |<表具属性       |^抄表日期          |>本月抄见数|>上月抄见数|>本"
         "期耗量 |>上年同期耗量|>12个月平均耗量|>差异率% |^同期值比较 |^平均值比较 |^重复抄表 |^耗量正常 |^检查确认 |>倍率");
}

void frm能耗APP抄见数导入::抄表年月列表() {
  Combo4->clear();
  for (int y = 1996; y <= 2079; ++y) Combo4->addItem(QString::number(y));
  Combo4->setCurrentIndex(Combo4->findText(QString::number(QDate::currentDate().year())));
  Combo5->clear();
  for (int m = 1; m <= 12; ++m) Combo5->addItem(QString("%1").arg(m, 2, 10, QChar('0')));
  Combo5->setCurrentIndex(QDate::currentDate().month() - 1);
}

void frm能耗APP抄见数导入::表具种类读取() {
  Combo1->clear();
  try {
    Query q = 数据库连接.query("SELECT ID, 表具类型 FROM 表具类型列表 ORDER BY 表具类型");
    while (q.next()) Combo1->addItem(q.text("表具类型"), q.integer("ID"));
  } catch (const DbError& e) {
    dbFailure(e);
  }
  if (Combo1->count() > 0) Combo1->setCurrentIndex(0);
}

void frm能耗APP抄见数导入::管理处读取() {
  const QSignalBlocker quiet(Combo2);
  Combo2->clear();
  try {
    for (const 管理处信息& o : 读取用户管理处(数据库连接, 当前部门编号, 当前工号, 专项审核权限))
      Combo2->addItem(o.列表文本());
  } catch (const DbError& e) {
    dbFailure(e);
  }
  Combo2->setCurrentIndex(-1);
}

void frm能耗APP抄见数导入::Combo2_Click() {
  if (Combo2->currentIndex() < 0) return;
  const QString text = Combo2->currentText();
  const QString office = text.left(text.indexOf(' ') < 0 ? text.size() : text.indexOf(' '));
  List1->clear();
  楼栋ID列表.clear();
  try {
    QString order;
    for (int i = 1; i <= 4; ++i)
      order += QString("%1LENGTH(COALESCE(地址%2, '')), 地址%2").arg(i == 1 ? "" : ", ").arg(i);
    Query q = 数据库连接.query("SELECT L_ID, " + property::楼宇地址SQL() + " AS 地址 FROM 楼表 WHERE 管理处 = ? ORDER BY " + order,
                               {office});
    while (q.next()) {
      auto* item = new QListWidgetItem(q.text("地址"), List1);
      item->setData(Qt::UserRole, q.integer("L_ID"));
      if (!楼栋ID列表.isEmpty()) 楼栋ID列表 += ",";
      楼栋ID列表 += QString::number(q.integer("L_ID"));
    }
  } catch (const DbError& e) {
    dbFailure(e);
    return;
  }
  if (楼栋ID列表.isEmpty()) info("选择的管理处无楼栋列表,请重新选择!");
}

void frm能耗APP抄见数导入::Option1_Click() {
  const bool tenant = Option1[0]->isChecked();
  MSFlexGrid1->setVisible(tenant);
  MSFlexGrid2->setVisible(!tenant);
}

void frm能耗APP抄见数导入::Command4_Click() { windowRegistry().open("frm抄表数据差异率设置", OpenHow::Front); }

void frm能耗APP抄见数导入::检查确认切换(FlexGrid* g) {
  if (g->Rows() <= 1) return;
  const int col = g == MSFlexGrid1 ? 租户确认列 : 上级确认列;
  if (g->Col() != col || g->Row() < 1) return;
  const int row = g->Row();
  g->setTextMatrix(row, col, g->TextMatrix(row, col).isEmpty() ? QString(QChar(0x221A)) : QString());
  g->setCellForeColor(row, col, QColor(0, 0, 255));
  g->setCellFontBold(row, col, true);
}
