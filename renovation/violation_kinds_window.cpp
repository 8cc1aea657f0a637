// The kinds panel of the violation window: the pick list of 违章性质 that
// users extend and edit; Combo2 offers its texts.
#include <QEvent>
#include <algorithm>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "common/blanks.h"
#include "common/session.h"
#include "renovation/violation_window.h"
#include "renovation/violations.h"
#include "toolkit/db/database.h"
#include "toolkit/db/schema.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"

using namespace renovation;

// Needs Command9, which the constructor creates beforehand. The connections it makes lead to
// handlers that share Command10's caption as their state: "取消" while a new kind is being typed,
// "新增" while Text5 holds the text of a listed row.
void frm装修违章处理::buildKinds() {
  Picture3 = named<QFrame>(body(), "Picture3");
  Picture3->setFrameShape(QFrame::Box);
  Picture3->setAutoFillBackground(true);
  Picture3->resize(305, 189);  // 4575 × 2835 twips
  auto* v = new QVBoxLayout(Picture3);
  MSFlexGrid2 = named<FlexGrid>(Picture3, "MSFlexGrid2");
  MSFlexGrid2->setCols(1);
  MSFlexGrid2->setFixedCols(0);
  MSFlexGrid2->setRows(0);
  MSFlexGrid2->setShowGrid(false);
  MSFlexGrid2->setRowHeight(-1, 300);  // the pointer finds a row by its 300 twips
  MSFlexGrid2->setFixedHeight(123);
  // Without tracking, Qt reports moves only while a button is held, and pointing at a row would
  // not select it.
  MSFlexGrid2->viewport()->setMouseTracking(true);
  MSFlexGrid2->viewport()->installEventFilter(this);
  v->addWidget(MSFlexGrid2);
  auto* line = new QHBoxLayout;
  line->addWidget(new QLabel("违章性质", Picture3));
  Text5 = named<QLineEdit>(Picture3, "Text5");
  // A length of zero or less leaves Qt's own limit on the field.
  if (const int n = columnLength("编辑列表信息", "NewAdd_Text"); n > 0) Text5->setMaxLength(n);
  line->addWidget(Text5, 1);
  v->addLayout(line);
  auto* buttons = new QHBoxLayout;
  Command10 = named<QPushButton>(Picture3, "Command10", "新增");
  Command11 = named<QPushButton>(Picture3, "Command11", "保存");
  Command12 = named<QPushButton>(Picture3, "Command12", "删除");
  Command13 = named<QPushButton>(Picture3, "Command13", "关闭");
  for (QPushButton* p : {Command10, Command11, Command12, Command13}) buttons->addWidget(p);
  v->addLayout(buttons);
  // Kinds are referred to by their text only; none is deleted here, though
  // a click on the selection bar enables the button.
  Command12->setEnabled(false);
  // A child of the viewport, so that the bar can take the cell rectangles in viewport coordinates
  // as they are.
  Picture8 = named<QFrame>(MSFlexGrid2->viewport(), "Picture8");
  Picture8->setStyleSheet("background: rgb(0,0,255)");
  Label6 = named<QLabel>(Picture8, "Label6");
  Label6->setStyleSheet("color: white");
  Picture8->installEventFilter(this);
  Label6->installEventFilter(this);
  Picture8->hide();
  Picture3->hide();

  on(Command9, &QPushButton::clicked, this, [this](bool) { Command9_Click(); });
  on(Command10, &QPushButton::clicked, this, [this](bool) { Command10_Click(); });
  on(Command11, &QPushButton::clicked, this, [this](bool) { Command11_Click(); });
  on(Command13, &QPushButton::clicked, this, [this](bool) { Command13_Click(); });
}

// Returning true keeps an event from its widget, which happens here when 附件格事件 reports it handled.
// Resizes, pointer moves and releases are acted on and then passed to the base class, so the
// widgets still get their normal handling.
bool frm装修违章处理::eventFilter(QObject* o, QEvent* e) {
  if (o == body() && e->type() == QEvent::Resize) 放置处理单();
  if (o->parent() == Picture1 && 附件格事件(o, e)) return true;
  if (o == MSFlexGrid2->viewport() && e->type() == QEvent::MouseMove) {
    const int row = MSFlexGrid2->rowAt(static_cast<QMouseEvent*>(e)->position().toPoint().y());
    if (row >= 0) 指向性质(row);
  } else if ((o == Picture8 || o == Label6) && e->type() == QEvent::MouseButtonRelease) {
    Picture8_Click();
  }
  return ChildWindow::eventFilter(o, e);
}

// Fills the grid, Combo2 and 性质ID in step: 性质ID[r] is the ID of grid row r, and Command11_Click
// finds the kind to change by that index. Anything that adds, removes or sorts rows must do the
// same to 性质ID.
void frm装修违章处理::显示装修违章性质() {
  MSFlexGrid2->setRows(0);
  性质ID.clear();
  Combo2->clear();
  for (const 违章性质项& k : 读取违章性质(数据库连接)) {
    const int row = MSFlexGrid2->Rows();
    MSFlexGrid2->setRows(row + 1);
    MSFlexGrid2->setTextMatrix(row, 0, k.文本);
    MSFlexGrid2->setRow(row);
    Combo2->addItem(k.文本);
    性质ID.push_back(k.ID);
  }
  // An editable combo box takes the first item added as its current text; -1 leaves it blank.
  Combo2->setCurrentIndex(-1);
}

void frm装修违章处理::放置选择条(int row) {
  const QRect cell = MSFlexGrid2->viewportCellRect(row, 0);
  Picture8->setGeometry(cell.x(), cell.y(), MSFlexGrid2->viewport()->width() - 1, cell.height());
  Label6->setText(MSFlexGrid2->TextMatrix(row, 0));
  Label6->adjustSize();
  // Centres the text in the bar: with a bar 20 pixels high and a label of 16, y is 2.
  Label6->move(2, (Picture8->height() - Label6->height()) / 2);
  Picture8->show();
  Picture8->raise();
}

void frm装修违章处理::Command9_Click() {
  // A toggle, so the same button opens and closes the panel. The resets below run in both cases.
  Picture3->setVisible(Picture3->isHidden());
  if (Picture3->isVisible()) {
    // Right-aligned with 8 pixels to spare: a body 810 wide puts the 305-wide panel at x = 497.
    Picture3->move(body()->width() - Picture3->width() - 8, MSFlexGrid1->geometry().bottom() + 30);
    Picture3->raise();
    // The one column spans the list less 240 twips, now that the list has
    // its size.
    MSFlexGrid2->setColWidth(0, std::max(0, MSFlexGrid2->width() * 15 - 240));
  }
  Picture8->hide();
  Text5->clear();
  Command12->setEnabled(false);
  // Puts the panel in the state for a new kind, so saving right after opening adds a row.
  Command10->setText("取消");
}

void frm装修违章处理::Command13_Click() { Picture3->hide(); }

// Pointing is enough to make a row current and load its text into Text5, replacing what was there
// and ending the entry of a new kind.
void frm装修违章处理::指向性质(int row) {
  if (row < 0 || row >= MSFlexGrid2->Rows()) return;
  MSFlexGrid2->setRow(row);
  放置选择条(row);
  Command10->setText("新增");
  Command12->setEnabled(false);
  Text5->setText(MSFlexGrid2->TextMatrix(row, 0));
}

// Sets the same state however often it runs, so a release that Qt passes on from Label6 to
// Picture8 does no harm.
void frm装修违章处理::Picture8_Click() {
  Text5->setText(Label6->text());
  Command10->setText("新增");
  Command12->setEnabled(true);  // 删除 offers nothing: kinds are kept
}

void frm装修违章处理::Command10_Click() {
  if (Command10->text() == "新增") {
    Command10->setText("取消");
    Picture8->hide();
    Text5->clear();
    Command12->setEnabled(false);
    Text5->setFocus();
    return;
  }
  // With no rows there is nothing to go back to, so the caption stays "取消" and saving still adds.
  if (MSFlexGrid2->Rows() == 0) return;
  const int row = std::max(0, MSFlexGrid2->Row());
  放置选择条(row);
  Command10->setText("新增");
  Command12->setEnabled(false);
  Text5->setText(MSFlexGrid2->TextMatrix(row, 0));
}

void frm装修违章处理::Command11_Click() {
  // Blanks only (U+0020): a tab or a full-width space is a text like any other.
  if (去首尾空格(Text5->text()).isEmpty()) {
    MsgBox("请输入违章性质");
    Text5->setFocus();
    return;
  }
  FlexGrid* g = MSFlexGrid2;
  if (Command10->text() == "取消") {
    // Stored first, since the row's entry in 性质ID needs the new ID. The text goes in as typed;
    // blanks are trimmed for the test above only.
    const qint64 id = 新增违章性质(数据库连接, Text5->text());
    const int row = g->Rows();
    g->setRows(row + 1);
    g->setTextMatrix(row, 0, Text5->text());
    g->setRow(row);
    性质ID.push_back(id);
    Command10->setText("新增");
    放置选择条(row);
  } else {
    const int row = g->Row();
    if (row < 0 || size_t(row) >= 性质ID.size()) return;
    // A false result means no such kind was changed, and the grid row keeps its old text.
    if (!修改违章性质(数据库连接, 性质ID[size_t(row)], Text5->text())) {
      MsgBox("该违章性质已不存在");
      return;
    }
    g->setTextMatrix(row, 0, Text5->text());
  }
  // Clearing and refilling the list would replace the text the user has in Combo2, so it is kept
  // here and put back at the end.
  const QString typed = Combo2->currentText();
  Combo2->clear();
  for (int r = 0; r < g->Rows(); ++r) Combo2->addItem(g->TextMatrix(r, 0));
  Combo2->setEditText(typed);
}
