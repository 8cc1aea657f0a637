#pragma once
// Pieces of the left-hand criteria panel that the collection reports share.

#include <QString>
#include <QStringList>
#include <array>

class Database;
class FlexGrid;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QVBoxLayout;
class QWidget;

namespace reports::collection {

// The "收费项目" heading (its label named labelName) with the 全选 box beside
// it, and the charge-item tree below, added to the panel's column.
void 添加收费项目面板(QWidget* frame, QVBoxLayout* column, const QString& labelName, int treeStretch, QCheckBox*& Check2,
                      QTreeWidget*& TreeView1);

// The buttons 统计, 输出 and 退出 (Command1(0) to (2)) on row `row` of the
// statistics panel's grid.
void 添加统计按钮(QWidget* panel, QGridLayout* grid, int row, std::array<QPushButton*, 3>& Command1);

// The right-hand side: the report's title (Label5) over the frame Frame2
// holding the list MSFlexGrid1 with the given heading format.
FlexGrid* 添加报表清单(QWidget* parent, QVBoxLayout* column, const QString& title, const QString& frame,
                    const QString& format, QLabel*& Label5, QGroupBox*& Frame2);

// Fills the payment-method list: "选择全部" first, then 收款方式列表 in its
// order; the first entry chosen. Throws DbError.
void 填充收款方式(QComboBox* Combo2, const Database& db);

// The daily report's export of the list: titled "(" + office name + ") 收款日报表"
// on sheet 收款日报表, with the date range as its tag. Nothing without an office.
void 日报输出(FlexGrid& grid, const QComboBox* Combo1, const QDateEdit* DTPicker1, const QDateEdit* DTPicker2);

// The entries a window's 追加授权管理处 appends to its office list: "GYD_DH
// Gyd_name" of every commercial office granted to 当前工号, in the order of
// 授权管理处列表, which 读取授权管理处 refills. Throws DbError.
QStringList 授权管理处条目();

// The strip's toggle label shows its caption one character a line, in a
// strip one character wide.
void 竖排切换文字(QLabel* Label6);

// Shows the exception being handled in the reports' error box: `numberedForm`
// with the error's number and description (the description alone when it has
// no number), titled with the program's name.
void 报告统计错误(const QString& numberedForm = "%1%2");

}  // namespace reports::collection
