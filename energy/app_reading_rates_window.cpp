/*
 * Edits the deviation rates of the offices for one meter kind in a grid that serves as the working
 * copy: choosing a kind reads the offices into it, and saving or exporting reads them back out.
 * setGridRows and gridRows mirror each other and keep vector index i on grid row i + 1, with the
 * ID of the rate row in the row data. One line edit is laid over the rate cell in use; editRow_
 * holds its row and is -1 while it is closed. Typed text reaches the grid on Enter, and the
 * database only through a save.
 */
#include "energy/app_reading_rates_window.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "common/session.h"
#include "energy/app_reading_checks.h"
#include "toolkit/ui/combo_click.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/file_dialog.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/clock/clock.h"

using namespace energy;

namespace {
const QString kTitle = QStringLiteral("系统提示");
const QColor kBlue(0, 0, 255);
const QColor kStripe(231, 252, 254);
void info(const QString& text) { MsgBox(text, vbInformation, kTitle); }
}  // namespace

frm抄表数据差异率设置::frm抄表数据差异率设置() : ChildWindow("frm抄表数据差异率设置") {
  setCaption("能耗比较差异率设置");
  QWidget* b = body();
  Combo1 = new QComboBox(b);
  Combo1->setObjectName("Combo1");
  Combo1->setEditable(false);
  Check1 = new QCheckBox("复制数据", b);
  Check1->setObjectName("Check1");
  Command1 = new QPushButton("刷新", b);
  Command1->setObjectName("Command1");
  MSFlexGrid1 = new FlexGrid(b);
  MSFlexGrid1->setObjectName("MSFlexGrid1");
  // As a child of the viewport, the editor can be placed straight from viewportCellRect, whose
  // rectangle is in the viewport's coordinates.
  txtGRD = new QLineEdit(MSFlexGrid1->viewport());
  txtGRD->setObjectName("txtGRD");
  txtGRD->hide();
  txtGRD->installEventFilter(this);
  ProgressBar1 = new QProgressBar(b);
  ProgressBar1->setObjectName("ProgressBar1");
  Command2 = new QPushButton("全部保存", b);
  Command2->setObjectName("Command2");
  Command3 = new QPushButton("关闭", b);
  Command3->setObjectName("Command3");
  Command4 = new QPushButton("导出Excel", b);
  Command4->setObjectName("Command4");

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel("表具种类", b));
  top->addWidget(Combo1, 1);
  top->addWidget(Check1);
  top->addWidget(Command1);
  auto* title = new QLabel("管理处能耗差异率设置", b);
  title->setAlignment(Qt::AlignCenter);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(new QLabel("提示 : 能耗差异率数值为百分比值", b));
  bottom->addWidget(ProgressBar1, 1);
  bottom->addWidget(Command2);
  bottom->addWidget(Command3);
  bottom->addWidget(Command4);
  // On resize the bar stays just above the status bar and the grid takes the
  // height down to it; the widths stay as laid out.
  auto* panel = new QWidget(b);
  panel->setFixedWidth(700);
  auto* inner = new QVBoxLayout(panel);
  inner->setContentsMargins(4, 4, 4, 0);
  inner->setSpacing(1);
  inner->addWidget(title);
  inner->addLayout(top);
  inner->addWidget(MSFlexGrid1, 1);
  inner->addLayout(bottom);
  auto* outer = new QHBoxLayout(b);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(panel);
  outer->addStretch();
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}"});
  resize(700, 560);

  onComboClick(Combo1, this, [this] { Combo1_Click(); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
  on(Command4, &QPushButton::clicked, this, [this](bool) { Command4_Click(); });
  on(MSFlexGrid1, &FlexGrid::Click, this, [this] { MSFlexGrid1_Click(); });
}

void frm抄表数据差异率设置::Form_Load() {
  // Centred across the main window's work area and as high as it.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && sub->mdiArea()) {
    // The height set here is that of the window inside the frame, so the frame's top and bottom
    // come off first: a viewport 800 high with margins of 30 and 4 gives 766.
    const QMargins m = sub->contentsMargins();
    resize(width(), sub->mdiArea()->viewport()->height() - m.top() - m.bottom());
  }
  centreInMainWindow();
  ProgressBar1->hide();
  // QString::arg knows no escape for a percent sign: in "%%4" the first one stays as text and "%4"
  // is replaced, so the heading reads 能耗差异率% followed by two spaces.
  MSFlexGrid1->setFormatString(QString("^序%1|<管理处%2|<表具种类%3|>能耗差异率%%4|^操作%5|")
                                   .arg(QString(5, ' '), QString(104, ' '), QString(4, ' '), QString(2, ' '),
                                        QString(3, ' ')));
  MSFlexGrid1->setCols(6);
  MSFlexGrid1->setFixedCols(1);
  MSFlexGrid1->setRows(1);
  for (int c = 0; c < MSFlexGrid1->Cols(); ++c) MSFlexGrid1->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
  // Column 5 has no heading and no width; it only carries 部门代号 so that gridRows can hand it back
  // with the row.
  MSFlexGrid1->setColWidth(5, 0);
  表具种类装入();
}

void frm抄表数据差异率设置::表具种类装入() {
  // Filling the list chooses nothing, so it lists nothing either.
  const QSignalBlocker quiet(Combo1);
  Combo1->clear();
  try {
    Query q = 数据库连接.query("SELECT ID, 表具类型 FROM 表具类型列表 ORDER BY 表具类型");
    while (q.next()) Combo1->addItem(q.text("表具类型"), q.integer("ID"));
  } catch (const DbError& e) {
    info("错误号: " + QString::number(e.number()) + " 错误描述: " + e.description());
  }
  // A combo box that is not editable selects its first item when items are added to an empty list,
  // so the choice has to be cleared after filling. This also runs after a failed read.
  Combo1->setCurrentIndex(-1);
}

// Replaces the rows below the heading. The column order here must match what gridRows reads back
// and what the click handler tests: 3 is the rate, 4 the save cell.
void frm抄表数据差异率设置::setGridRows(const std::vector<差异率行>& rows) {
  FlexGrid* g = MSFlexGrid1;
  g->setRedraw(false);
  g->setRows(1);
  for (size_t i = 0; i < rows.size(); ++i) {
    const 差异率行& r = rows[i];
    g->AddItem({QString::number(i + 1), r.列表文本(), kind(), r.差异率, "保存", r.部门代号});
    const int row = g->Rows() - 1;
    g->setRowData(row, r.ID);
    g->setCellForeColor(row, 4, kBlue);
    if (row % 2 == 0)
      for (int c = 1; c <= 5; ++c) g->setCellBackColor(row, c, kStripe);
  }
  g->setRedraw(true);
}

// Rebuilds the rows from the grid, rates not yet saved included. The office text is split at its
// first blank, the one 列表文本 puts in: "A01 东区 一期" gives the ID "A01" and the name "东区 一期". An
// office ID must therefore hold no blank.
std::vector<差异率行> frm抄表数据差异率设置::gridRows() const {
  std::vector<差异率行> out;
  for (int row = 1; row < MSFlexGrid1->Rows(); ++row) {
    差异率行 r;
    const QString office = MSFlexGrid1->TextMatrix(row, 1);
    const int blank = office.indexOf(' ');
    r.管理处ID = blank < 0 ? office : office.left(blank);
    r.管理处 = blank < 0 ? QString() : office.mid(blank + 1);
    r.部门代号 = MSFlexGrid1->TextMatrix(row, 5);
    r.差异率 = MSFlexGrid1->TextMatrix(row, 3);
    r.ID = MSFlexGrid1->RowData(row);
    out.push_back(r);
  }
  return out;
}

void frm抄表数据差异率设置::管理处差异率读取() {
  // The editor is closed before the rows change, since editRow_ would otherwise point at whatever
  // office lands on that row next.
  txtGRD->hide();
  editRow_ = -1;
  // The list is read first: a read that fails leaves the rows shown.
  try {
    setGridRows(读取差异率(数据库连接, kind(), 当前部门编号));
  } catch (const DbError& e) {
    info("错误号: " + QString::number(e.number()) + " 错误描述: " + e.description());
  }
}

void frm抄表数据差异率设置::Combo1_Click() {
  if (Combo1->currentIndex() >= 0) 管理处差异率读取();
}

void frm抄表数据差异率设置::Command1_Click() {
  if (Combo1->currentIndex() < 0) {
    info("请选择考核项目!");
    return;
  }
  管理处差异率读取();
}

void frm抄表数据差异率设置::编辑差异率(int row) {
  if (row < 1 || row >= MSFlexGrid1->Rows()) return;
  MSFlexGrid1->setRow(row);
  MSFlexGrid1->setCol(3);
  // Scrolling comes before the geometry is taken, because the cell's rectangle depends on which
  // row is at the top.
  if (!MSFlexGrid1->RowIsVisible(row)) MSFlexGrid1->setTopRow(row);
  txtGRD->setGeometry(MSFlexGrid1->viewportCellRect(row, 3));
  txtGRD->setText(MSFlexGrid1->TextMatrix(row, 3));
  editRow_ = row;
  txtGRD->show();
  txtGRD->raise();
  txtGRD->setFocus();
  txtGRD->selectAll();
}

void frm抄表数据差异率设置::当前行差异率保存(int row) {
  std::vector<差异率行> rows = gridRows();
  // Needs a data row, 1 up to Rows() - 1; the click handler lets no smaller row through. Grid row
  // 1 is vector index 0.
  差异率行& r = rows[size_t(row - 1)];
  const auto res = 保存差异率(数据库连接, r, kind(), 当前工号);
  // A result row of 0 or more means the rate itself was refused, so the editor reopens on the
  // cell. Other failures leave it at -1 and only show their message.
  if (!res.成功 && res.行 >= 0) {
    info(res.消息);
    编辑差异率(row);
    return;
  }
  if (res.成功) {
    // The ID goes back into the grid so that the next save of a row listed with ID 0 updates the
    // rate row it now has.
    MSFlexGrid1->setRowData(row, r.ID);
    MSFlexGrid1->setTextMatrix(row, 3, r.差异率);
  }
  info(res.消息);
}

void frm抄表数据差异率设置::MSFlexGrid1_Click() {
  txtGRD->hide();
  editRow_ = -1;
  if (MSFlexGrid1->Rows() <= 1) return;
  const int row = MSFlexGrid1->Row(), col = MSFlexGrid1->Col();
  if (row < 1) return;
  if (col == 3) 编辑差异率(row);
  else if (col == 4) 当前行差异率保存(row);
}

int frm抄表数据差异率设置::txtGRD_KeyPress(int key) {
  if (key == 13) {
    const int row = editRow_;
    if (row < 1) return 0;
    const QString typed = txtGRD->text().trimmed();
    // Clearing the editor leaves an empty cell, not a zero; anything else is rounded to two
    // decimals, so 3.456 becomes 3.46.
    const QString cell = typed.isEmpty() ? QString() : 格值(typed).rounded(2).toString2();
    txtGRD->hide();
    editRow_ = -1;
    // With 复制数据 ticked the value runs from the edited row to the end, over rates already there:
    // editing row 4 of a grid with Rows() = 11 fills rows 4 to 10. An empty value is copied in the
    // same way.
    const int last = Check1->isChecked() ? MSFlexGrid1->Rows() - 1 : row;
    for (int r = row; r <= last; ++r) MSFlexGrid1->setTextMatrix(r, 3, cell);
    // Enter moves on to the next office, so a list can be typed from top to bottom; after the last
    // row the editor stays closed.
    if (row + 1 < MSFlexGrid1->Rows()) 编辑差异率(row + 1);
    return 0;
  }
  if (key == 8 || (key >= '0' && key <= '9')) return key;
  if (key == '.' && !txtGRD->text().contains('.')) return key;
  return 0;
}

bool frm抄表数据差异率设置::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtGRD && event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    int key = 0;
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) key = 13;
    else if (k->key() == Qt::Key_Backspace) key = 8;
    else if (!k->text().isEmpty()) key = k->text().at(0).unicode();
    else return false;  // arrows, Home, End move within the text
    // Returning true stops the event, so a refused key never reaches the line edit; a key that is
    // let through is handled by the line edit itself.
    return txtGRD_KeyPress(key) == 0;
  }
  if (watched == txtGRD && event->type() == QEvent::FocusIn) {
    // Queued because a focusing mouse click is still being handled at this point: its press would
    // place the cursor and drop a selection made right away.
    QMetaObject::invokeMethod(txtGRD, &QLineEdit::selectAll, Qt::QueuedConnection);
  }
  return ChildWindow::eventFilter(watched, event);
}

void frm抄表数据差异率设置::Command2_Click() {
  if (Combo1->currentIndex() < 0) {
    info("请选择表具种类!");
    return;
  }
  if (MSFlexGrid1->Rows() <= 1) return;
  txtGRD->hide();
  editRow_ = -1;
  std::vector<差异率行> rows = gridRows();
  ProgressBar1->setRange(0, int(rows.size()));
  ProgressBar1->setValue(0);
  ProgressBar1->show();
  const auto res = 全部保存差异率(数据库连接, rows, kind(), 当前工号, [this](int n) { ProgressBar1->setValue(n); });
  ProgressBar1->hide();
  if (!res.成功 && res.行 >= 0) {
    info(res.消息);
    // The refused row comes back as an index into the vector, so index 2 is grid row 3.
    编辑差异率(res.行 + 1);
    return;
  }
  if (res.成功) {
    // IDs and rates are copied back only after success. A failed save wrote nothing, so the grid
    // must keep the IDs it was listed with.
    for (size_t i = 0; i < rows.size(); ++i) {
      MSFlexGrid1->setRowData(int(i) + 1, rows[i].ID);
      MSFlexGrid1->setTextMatrix(int(i) + 1, 3, rows[i].差异率);
    }
  }
  info(res.消息);
}

void frm抄表数据差异率设置::Command3_Click() { closeWindow(); }

void frm抄表数据差异率设置::Command4_Click() {
  if (MSFlexGrid1->Rows() <= 1) return;
  const QString path = filedialog::getSaveFileName(this, {}, "年度" + kind(),
                                                   "电子表(.xlsx) (*.xlsx);;电子表(.xls) (*.xls)");
  if (path.isEmpty()) return;
  for (QPushButton* p : {Command2, Command3, Command4}) p->setEnabled(false);
  QString error;
  bool ok = false;
  {
    WaitCursor wait;
    ProgressBar1->setRange(0, MSFlexGrid1->Rows());
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    std::vector<int> widths;
    // Only columns 0 to 3 have a width in the workbook; the save cell and the hidden department
    // code are left out.
    for (int c = 0; c < 4; ++c) widths.push_back(MSFlexGrid1->ColWidth(c));
    // The grid is not drawn while its rows are written out.
    MSFlexGrid1->setRedraw(false);
    ok = 导出差异率(gridRows(), kind(), Clock::today().year(), widths, path, &error, nullptr,
                    [this](int n) { ProgressBar1->setValue(n); });
    ProgressBar1->hide();
    MSFlexGrid1->setRedraw(true);
  }
  for (QPushButton* p : {Command2, Command3, Command4}) p->setEnabled(true);
  if (!ok) {
    info("错误码: 0 错误描述: " + error);
    return;
  }
  info("年度" + kind() + "表导出成功 ！");
}
