// 自定义票据格式设置: a department's receipt formats designed on a sheet of
// paper in millimetres. The bottom bar picks, creates, loads and saves a
// format; the left panel lists its lines, texts and data fields (each edited
// in place in its grid) and its page settings; the paper shows them, and a
// text or field is dragged to its place with the mouse.
#pragma once

#include <QCheckBox>
#include <QFrame>
#include <array>
#include <functional>
#include <vector>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>

#include "receipts/receipt_format.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

namespace receipts {
inline const QString k格式设计窗口 = QStringLiteral("frm自定义票据格式设置");

// The paper: white, with an optional grid and the origin mark; the format's
// lines are drawn on it, its texts and fields are labels above it.
class 设计纸张 : public QWidget {
 public:
  explicit 设计纸张(QWidget* parent = nullptr);
  const 票据格式* 格式 = nullptr;
  bool 网格 = true;
  double 网格宽 = 10, 网格高 = 5;
  double 纸宽 = 0, 纸高 = 0;  // the paper's size in millimetres, as laid out
  static double 每毫米像素();
  // Where the grid lines of one direction lie, in millimetres: at the
  // spacing and each multiple of it up to and including the paper's length;
  // none at 0, and none for a spacing of 0 or below.
  static std::vector<double> 网格线(double 间距, double 长度);

 protected:
  void paintEvent(QPaintEvent* e) override;
};
}  // namespace receipts

class QKeyEvent;

class frm自定义票据格式设置 : public ChildWindow {
 public:
  explicit frm自定义票据格式设置(QWidget* parent = nullptr);
  void Form_Load() override;
  // Opens the process-wide connection again after it was lost.
  std::function<void()> 重新连接;

  // bottom bar
  QWidget* Picture2 = nullptr;
  QComboBox* Combo2 = nullptr;
  QPushButton *Command9, *Command11, *Command12, *Command13, *Command14;
  // left panel
  QWidget* Picture1;
  QTabWidget* TabStrip1;
  FlexGrid *MSFlexGrid1, *MSFlexGrid2, *MSFlexGrid3, *MSFlexGrid4;
  QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6, *Command7, *Command8;
  QLineEdit *Text1, *Text2, *Text8;  // in-grid editors of lines, texts and fields
  QListWidget* List1;                // the field names
  QToolButton *Command15, *Command16;  // the font buttons of texts and fields
  QLineEdit *Text3, *Text4, *Text5, *Text6, *Text9, *Text10;
  QCheckBox *Check1, *Check2;
  QPushButton* Command10;
  // paper
  QScrollArea* Picture3;
  receipts::设计纸张* Picture4;
  std::vector<QLabel*> Label2, Label4;  // texts and fields on the paper
  // The end-point handles of the chosen line: 0 on (X1, Y1), 1 on (X2, Y2).
  std::array<QFrame*, 2> Picture5{};
  QFrame* Line1 = nullptr;
  QLineEdit* Text7 = nullptr;  // the on-paper editor of a text

  void Combo2_Click();
  void Command12_Click();  // 刷新
  void Command9_Click();   // 新增格式 / 取消新增
  void Command10_Click();  // 确定
  void Command13_Click();  // 保存格式
  void Command1_Click();   // 画线
  void Command2_Click();   // 删除线
  void Command3_Click();   // 添加 text
  void Command4_Click();   // 删除 text
  void Command5_Click();   // 添加 field
  void Command6_Click();   // 删除 field
  void List1_Click();
  void Command15_Click();
  void Command16_Click();
  void 纸张尺寸调整();
  // Nothing calls it: the picked format's stored lines into the line list
  // alone (no elements, no ID cells), X1, X2, Y1, Y2 and W in columns 1 to 5.
  void 图片列表();
  // Entry i of the name box as stored; nullopt after the error box when it
  // cannot be read.
  std::optional<receipts::票据格式> 读取所选格式(int i);
  // A click on the bare paper, and every delete: editors hidden, borders
  // removed, the three delete buttons disabled.
  void 清除选择();
  // Writes a grid cell's new text into the element (what Enter in an editor does).
  void 单元格修改(FlexGrid* grid, int row, int col, const QString& text);
  // A text (texts = true) or field element moved to (L, T) millimetres: the
  // element, its cells L and T, and the grid editor's text follow.
  void 元素移到(bool texts, int index, double L, double T);
  void Text7_Change();
  // Handle `k` of the chosen line dragged so that its top left corner lies at
  // `pixels` on the paper: the end point it marks follows its centre.
  void 端点移到(int k, QPoint pixels);

  receipts::票据格式 格式;  // what the lists and the paper show
  receipts::已删除元素 删除;
  bool 已刷新 = false;
  bool 新增中() const { return Command9->text() == "取消新增"; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  bool 立即删除(bool 文字, qint64 ID);
  void buildUi();
  void 列出格式(const QString& select = {});
  void 清除格式();
  void 线列表();
  void 文字列表();
  void 内容列表();
  void 显示网格(FlexGrid* grid);
  void 删去网格行(FlexGrid* grid, int row);
  void 打开编辑(FlexGrid* grid, QLineEdit* editor);
  void 加框(QLabel* l, bool on);
  void 显示端点();
  void 隐藏端点();
  bool 编辑键(QLineEdit* editor, QKeyEvent* key);
  QLabel* 新标签(bool field);
  void 放置标签(QLabel* l, double L, double T, double W, const QString& font, double size, bool bold, bool field);
  std::vector<qint64> 格式ID_;
  bool 名称框回车_ = false;  // Enter in the name box, until the event is handled
  QWidget* 拖动_ = nullptr;
  QPoint 抓点_;
  QPointF 抓点毫米_;
  QWidget* 纸张底_ = nullptr;  // the sheet under the paper in the viewport
  QWidget* 视口位_ = nullptr;  // the room the window's layout leaves the viewport
  void 打开纸上编辑(int index);
  void 字体对话框(FlexGrid* grid, int row, int faceCol);
};
