/*
 * Holds the widget builders and small actions shared by the collection windows. The builders
 * create named widgets, put them into the caller's layouts and hand them back through reference
 * arguments or the return value, so a window can wire them up afterwards. The rest fills the
 * method list, exports the grid, lists granted offices and reports errors.
 */
#include "reports/collection/report_panels.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/authorised_offices.h"
#include "common/payment_methods.h"
#include "common/session.h"
#include "reports/report_common.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/flex_grid.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"

namespace reports::collection {

void 添加收费项目面板(QWidget* frame, QVBoxLayout* column, const QString& labelName, int treeStretch, QCheckBox*& Check2,
                      QTreeWidget*& TreeView1) {
  auto* head = new QHBoxLayout;
  head->addWidget(named<QLabel>(frame, labelName, "收费项目"));
  head->addStretch(1);
  Check2 = named<QCheckBox>(frame, "Check2", "全选");
  head->addWidget(Check2);
  column->addLayout(head);
  TreeView1 = named<QTreeWidget>(frame, "TreeView1");
  TreeView1->setHeaderHidden(true);
  column->addWidget(TreeView1, treeStretch);
}

void 添加统计按钮(QWidget* panel, QGridLayout* grid, int row, std::array<QPushButton*, 3>& Command1) {
  auto* buttons = new QHBoxLayout;
  const char* captions[] = {"统计", "输出", "退出"};
  // The index is what the windows' Command1_Click branches on: 0 统计, 1 输出, 2 退出. Reordering the
  // captions would change what each button does.
  for (int i = 0; i < 3; ++i) {
    Command1[size_t(i)] = named<QPushButton>(panel, QString("Command1(%1)").arg(i), captions[i]);
    buttons->addWidget(Command1[size_t(i)]);
  }
  grid->addLayout(buttons, row, 0, 1, 2);
}

FlexGrid* 添加报表清单(QWidget* parent, QVBoxLayout* column, const QString& title, const QString& frame,
                    const QString& format, QLabel*& Label5, QGroupBox*& Frame2) {
  Label5 = 报表标题(parent, title);
  Label5->setObjectName("Label5");
  column->addWidget(Label5);
  Frame2 = named<QGroupBox>(parent, "Frame2", frame);
  auto* gv = new QVBoxLayout(Frame2);
  auto* grid = named<FlexGrid>(Frame2, "MSFlexGrid1");
  grid->setFormatString(format);
  grid->setRows(1);
  gv->addWidget(grid);
  column->addWidget(Frame2, 1);
  return grid;
}

void 填充收款方式(QComboBox* Combo2, const Database& db) {
  Combo2->clear();
  // Must stay entry 0: the windows read index 0 as every method and take the real ones from index
  // 1.
  Combo2->addItem("选择全部");
  for (const 收款方式信息& m : 读取收款方式(db)) Combo2->addItem(m.收款方式);
  Combo2->setCurrentIndex(0);
}

void 日报输出(FlexGrid& grid, const QComboBox* Combo1, const QDateEdit* DTPicker1, const QDateEdit* DTPicker2) {
  if (Combo1->currentText().isEmpty()) return;
  const QString tag = "日期范围:" + DTPicker1->date().toString("yyyy年MM月dd日") + "至" +
                      DTPicker2->date().toString("yyyy年MM月dd日");
  // Drops the office code and keeps any later blanks: "012 东区 一期" gives "(东区 一期) 收款日报表".
  const QString title = "(" + Combo1->currentText().section(' ', 1) + ")" + " 收款日报表";
  网格配置输出到Excel(grid, title, "收款日报表", tag);
}

QStringList 授权管理处条目() {
  // Must come first, as the loop below reads the shared 授权管理处列表, whose entries are used from 1 up
  // to and including the upper bound.
  读取授权管理处(数据库连接, 当前工号);
  QStringList out;
  for (int i = 1; i <= 授权管理处上界(); ++i) {
    const 授权管理处信息& o = 授权管理处列表[size_t(i)];
    // Code, blank, name: the windows split an entry at its first blank to get the code back.
    if (o.商用物业 == 1) out << o.GYD_DH + " " + o.Gyd_name;
  }
  return out;
}

void 竖排切换文字(QLabel* Label6) {
  // Wrapping in a label one character wide is what stacks the text downwards.
  Label6->setWordWrap(true);
  Label6->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  // One character and the label's border and padding on both sides.
  const QFontMetrics fm(Label6->font());
  Label6->setFixedWidth(fm.horizontalAdvance(QStringLiteral("隐")) + 2 * 3 + 4);
}

void 报告统计错误(const QString& numberedForm) {
  // Call this only from inside a catch block, because the text comes from the exception being
  // handled. The number is -1 unless currentExceptionText sets another.
  int number = -1;
  const QString text = currentExceptionText(&number);
  MsgBox(errorBoxText(numberedForm, number, text), vbInformation, 程序名());
}

}  // namespace reports::collection
