/*
 * Lets the user pick a workbook, title, sheet name and columns, then writes a grid to that
 * workbook. A caller first runs one of the two Config methods, which copy the headings into a
 * two-row chooser grid and remember the source grid. Clicks there set or clear ticks, and the
 * ticks alone decide which columns are exported. The export button checks the title and sheet
 * name, collects the choices into an options struct and hands them to the workbook writer. The
 * window closes on success and stays open on failure.
 */
#include "toolkit/ui/twips.h"
#include "output/excel_export_window.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <QPainter>
#include <QUrl>

#include "common/error_message_and_centring.h"
#include "common/grid_procedures.h"
#include "common/session.h"
#include "output/excel_export.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/file_dialog.h"
#include "toolkit/ui/msgbox.h"

namespace {

constexpr int kTwips = twips::kPerPixel;
const QString kTick = QStringLiteral("√");

using twips::place;
QRect tw(int left, int top, int width, int height) { return twips::rect(left, top, width, height); }

QIcon drawnIcon(bool exportIcon) {
  QPixmap pix(16, 16);
  pix.fill(Qt::transparent);
  QPainter p(&pix);
  if (exportIcon) {
    p.setPen(QColor(20, 110, 50));
    p.setBrush(QColor(40, 160, 80));
    p.drawRect(2, 2, 11, 12);
    p.setPen(Qt::white);
    p.drawLine(5, 5, 10, 11);
    p.drawLine(10, 5, 5, 11);
  } else {
    p.setPen(QPen(QColor(170, 40, 40), 2));
    p.drawLine(4, 4, 12, 12);
    p.drawLine(12, 4, 4, 12);
  }
  return QIcon(pix);
}

// The error box of the dialog's own handlers: number, blank, description.
void showHandlerError() {
  // Called from inside catch (...) blocks, where the exception is still the current one.
  int number = 0;
  const QString text = currentExceptionText(&number);
  MsgBox(errorBoxText("%1 %2", number, text), vbInformation, 程序名());
}

}  // namespace

// Returns a reference to one shared function, so assigning to it changes how every window opens
// the finished workbook. An empty function turns opening off, because To_Execl tests it first.
std::function<void(const QString&)>& frmToExcel::显示工作簿() {
  static std::function<void(const QString&)> show = [](const QString& file) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(file));
  };
  return show;
}

frmToExcel::frmToExcel(QWidget* parent) : ChildWindow(QStringLiteral("frmToExcel"), parent) {
  setCaption(QStringLiteral("输出到Excel表"));
  QWidget* b = body();
  Toolbar1 = place(new QToolBar(b), "Toolbar1", tw(0, 0, 6555, 540));
  Toolbar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  QAction* out = Toolbar1->addAction(drawnIcon(true), QStringLiteral("输出"));
  QAction* quit = Toolbar1->addAction(drawnIcon(false), QStringLiteral("退出"));
  // The toolbar builds its own button for an action; it is fetched here to give it an object name.
  输出按钮 = qobject_cast<QToolButton*>(Toolbar1->widgetForAction(out));
  退出按钮 = qobject_cast<QToolButton*>(Toolbar1->widgetForAction(quit));
  输出按钮->setObjectName("输出");
  退出按钮->setObjectName("退出");

  const QStringList labels = {"Excel文件路径和名称", "文档标题", "工作表名称"};
  Label1[0] = place(new QLabel(labels[0], b), "Label1(0)", tw(120, 660, 1860, 300));
  Text1[0] = place(new QLineEdit(b), "Text1(0)", tw(1980, 620, 3990, 330));
  Command1 = place(new QToolButton(b), "Command1", tw(6030, 620, 400, 330));
  Command1->setIcon(Command1->style()->standardIcon(QStyle::SP_DirOpenIcon));
  Label1[1] = place(new QLabel(labels[1], b), "Label1(1)", tw(120, 1060, 900, 300));
  Text1[1] = place(new QLineEdit(b), "Text1(1)", tw(1020, 1020, 2700, 330));
  Label1[2] = place(new QLabel(labels[2], b), "Label1(2)", tw(3840, 1060, 1000, 300));
  Text1[2] = place(new QLineEdit(b), "Text1(2)", tw(4860, 1020, 1575, 330));
  Check1 = place(new QCheckBox(QStringLiteral("输出时启动Microsoft Excel程序"), b), "Check1",
                 tw(120, 1420, 4000, 300));
  Check1->setChecked(true);
  Grid1 = place(new FlexGrid(b), "Grid1", tw(120, 1760, 6315, 620));
  // Row 0 holds the headings and row 1 the ticks; the other methods rely on this layout.
  Grid1->setRows(2);
  Grid1->setCols(0);
  Grid1->setFixedRows(1);
  addStatusBarPanels({QStringLiteral("提示: 打“√”表示要输出的列，双击可取消选择。")});
  // The grid shows its heading and the tick row above its scroll bar.
  Grid1->setFixedHeight(2 * Grid1->verticalHeader()->defaultSectionSize() +
                        Grid1->horizontalScrollBar()->sizeHint().height() + 2 * Grid1->frameWidth() + 2);
  // The frame drawn round the column chooser.
  Shape1 = new QFrame(b);
  Shape1->setObjectName("Shape1");
  Shape1->setFrameShape(QFrame::Box);
  // Taken from the grid's geometry, so it must follow the fixed height set above. The frame
  // reaches 2 pixels beyond the grid on each side and is lowered so that it does not cover it.
  Shape1->setGeometry(Grid1->geometry().adjusted(-2, -2, 2, 2));
  Shape1->lower();
  // The height grows past the designed 2385 twips when the grid's bottom edge plus 4 pixels needs
  // more.
  resize(6555 / kTwips, std::max(2385 / kTwips, Grid1->y() + Grid1->height() + 4) + 24);
  setFixedSize(size());

  on(out, &QAction::triggered, this, [this](bool) { Toolbar1_ButtonClick(QStringLiteral("输出")); });
  on(quit, &QAction::triggered, this, [this](bool) { Toolbar1_ButtonClick(QStringLiteral("退出")); });
  on(Command1, &QToolButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Grid1, &FlexGrid::Click, this, [this] { Grid1_Click(); });
  on(Grid1, &FlexGrid::DblClick, this, [this] { Grid1_DblClick(); });
  // Centred in the main window when it is created.
  窗体居中(*this);
}

void frmToExcel::Config(FlexGrid& MGrid, const QString& TableName, const QString& Title) {
  try {
    // Only the pointer is kept. The cells are read at export time, so the caller's grid must still
    // exist then, and later changes to it are exported.
    Grid = &MGrid;
    const int cols = MGrid.Cols();
    Grid1->setCols(cols);
    for (int c = 0; c < cols; ++c) {
      Grid1->setTextMatrix(0, c, MGrid.TextMatrix(0, c));
      Grid1->setFixedAlignment(c, MGrid.FixedAlignment(c));
      Grid1->setTextMatrix(1, c, kTick);
      Grid1->setColWidth(c, MGrid.ColWidth(c));
    }
    if (MGrid.FixedRows() == 2) {
      for (int c = 0; c < cols; ++c) {
        const QString second = MGrid.TextMatrix(1, c);
        const QString heading = Grid1->TextMatrix(0, c);
        // Two differing heading rows are joined into one text: "金额" over "元" becomes "金额(元)".
        // Equal texts, ignoring outer blanks, stay single.
        if (second.trimmed() != heading.trimmed()) Grid1->setTextMatrix(0, c, heading + "(" + second + ")");
      }
    }
    自动列宽(*Grid1, *this);
    for (int c = 0; c < cols; ++c) {
      // A column still without a heading is hidden and loses its tick, so it is not exported. This
      // runs after the automatic widths so that the zero width is the last one set.
      if (Grid1->TextMatrix(0, c).isEmpty()) {
        Grid1->setColWidth(c, 0);
        Grid1->setTextMatrix(1, c, QString());
      }
    }
    Text1[1]->setText(Title);
    Text1[2]->setText(TableName);
  } catch (...) {
    showHandlerError();
  }
}

// Unlike Config, this does not join a second heading row, and a column with an empty heading keeps
// its tick.
void frmToExcel::ConfigAllColumns(FlexGrid& MGrid, const QString& TableName, const QString& Title) {
  // The chooser as the caller prepares it: the first heading row's texts
  // alone, every column ticked at the grid's own width.
  const int cols = MGrid.Cols();
  Grid1->setCols(cols);
  for (int c = 0; c < cols; ++c) {
    Grid1->setTextMatrix(0, c, MGrid.TextMatrix(0, c));
    Grid1->setFixedAlignment(c, MGrid.FixedAlignment(c));
    Grid1->setColWidth(c, MGrid.ColWidth(c));
    Grid1->setTextMatrix(1, c, kTick);
  }
  Grid = &MGrid;
  Text1[1]->setText(Title);
  Text1[2]->setText(TableName);
}

bool frmToExcel::To_Execl(FlexGrid* grid) {
  // Cleared first so that a reason from an earlier attempt is not shown again.
  lastError_.clear();
  if (Text1[0]->text().isEmpty()) {
    MsgBox(QStringLiteral("请确定输出的文件名"), vbOKOnly, 程序名());
    return false;
  }
  // A name of blanks alone names no file: the export fails with the reason.
  if (Text1[0]->text().trimmed().isEmpty()) {
    lastError_ = QStringLiteral("文件名无效");
    return false;
  }
  if (!grid) {
    lastError_ = QStringLiteral("没有要输出的表格");
    return false;
  }
  Excel输出选项 o;
  o.文件 = xlsx文件名(Text1[0]->text().trimmed());
  o.工作表 = Text1[2]->text();
  o.标题 = Text1[1]->text();
  // The subtitle comes from the window's Tag; when empty, the writer puts no text in that row.
  o.副标题 = Tag;
  // Any text in row 1 counts as a tick. Ticks on columns 0 and 2 give {0, 2}, which land in the
  // sheet's first two columns. Both column counts bound the loop, since the source grid may have
  // changed since the chooser was filled.
  for (int c = 0; c < grid->Cols() && c < Grid1->Cols(); ++c)
    if (!Grid1->TextMatrix(1, c).isEmpty()) o.列.push_back(c);
  // Shows the name really written: a new "a.xls" becomes "a.xlsx", while an existing file keeps
  // its name.
  if (o.文件 != Text1[0]->text().trimmed()) Text1[0]->setText(o.文件);
  if (!网格输出到工作簿(*grid, o, &lastError_)) return false;
  if (Check1->isChecked() && 显示工作簿()) 显示工作簿()(o.文件);
  return true;
}

void frmToExcel::Toolbar1_ButtonClick(const QString& key) {
  try {
    if (key == "输出") {
      if (Text1[1]->text().isEmpty() || Text1[2]->text().isEmpty()) {
        MsgBox(QStringLiteral("请输入标题内容"));
        return;
      }
      if (To_Execl(Grid)) {
        closeWindow();
      } else {
        MsgBox(QStringLiteral("输出到Execl失败: ") + lastError_, vbInformation);
      }
    } else if (key == "退出") {
      closeWindow();
    }
  } catch (...) {
    showHandlerError();
  }
}

void frmToExcel::Command1_Click() {
  try {
    // An existing workbook is not replaced: the sheet is written into it, so
    // choosing one asks nothing.
    const QString file = filedialog::getSaveFileName(
        this, QStringLiteral("Excel文件路径和名称"), QCoreApplication::applicationDirPath(),
        QStringLiteral("Excel Flie *.xls (*.xlsx *.xls);;All flie *.* (*)"), false);
    // Cancelling returns an empty name and leaves the box as it was.
    if (!file.isEmpty()) Text1[0]->setText(xlsx文件名(file));
  } catch (...) {
    showHandlerError();
  }
}

void frmToExcel::Grid1_Click() {
  const int c = Grid1->Col();
  if (c < 0 || c >= Grid1->Cols()) return;
  // A click sets the tick and never toggles it; clearing takes a double click. The row clicked
  // does not matter, so the heading works too.
  Grid1->setTextMatrix(1, c, kTick);
  Grid1->setColAlignment(c, FlexGrid::flexAlignCenterCenter);
  Grid1->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
}

void frmToExcel::Grid1_DblClick() {
  const int c = Grid1->Col();
  if (c < 0 || c >= Grid1->Cols()) return;
  Grid1->setTextMatrix(1, c, QString());
}
