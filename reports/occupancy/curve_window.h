// The frame the occupancy-rate and the average-rent windows share: the office
// list with its ticks, the two dates, the basis, 统计 and 打印, the chart in
// Picture1 with its date cursor, the date list and the stepping buttons, and
// the run that samples every day of the range and plots both curves.
#pragma once

#include <QComboBox>
#include <QPrinter>
#include <QFrame>
#include <QImage>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <array>
#include <functional>
#include <vector>

#include "reports/occupancy/curve_chart.h"
#include "toolkit/print/picture_box.h"
#include "toolkit/ui/child_window.h"

namespace reports::occupancy {

// Picture1: the drawing and, over it, the date cursor Line1.
class 曲线图框 : public 画布图框 {
 public:
  explicit 曲线图框(QWidget* parent);

  double 光标X() const { return cursorX_; }
  void 设光标X(double x);
  bool 光标可见() const { return cursorVisible_; }
  void 设光标可见(bool on);
  QColor 光标色() const { return cursorColour_; }
  void 设光标色(const QColor& c);

  // Mouse handlers of the window, given the pointer's x in twips.
  std::function<void(double)> onDown, onMove, onUp;

 protected:
  // The date cursor.
  void 画上层(QPainter& g) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  double cursorX_ = chart::kAxisLeft;
  bool cursorVisible_ = false;
  QColor cursorColour_ = chart::kCursorRest;
};

class 曲线统计窗口 : public ChildWindow {
 public:
  曲线统计窗口(const QString& name, const QString& caption, const 曲线图设置& settings);

  void Form_Load() override;
  void QueryUnload(bool& cancel) override;

  void Command4_Click();
  void Combo1_ItemCheck();
  void Command1_Click();
  void 坐标绘制();
  virtual void 计算() = 0;

  // The chart's handlers.
  void Combo2_Click();
  void Command3_Click(int index);
  void Command3_MouseDown(int index);
  void Command3_MouseUp(int index);
  void Timer1_Timer();
  void Picture1_MouseDown(double x);
  void Picture1_MouseMove(double x);
  void Picture1_MouseUp(double x);
  void Command2_Click();
  // Prints the picture as drawn (without the date cursor) at its own size
  // from the printer's origin. Throws when the printer fails.
  void 打印(QPrinter& printer);

  // The codes of the ticked offices, in list order.
  const QStringList& 选中管理处() const { return 选中_; }
  // The value of sample i (1-based) of the last run.
  double 样本值(int i) const { return i >= 0 && i < int(值_.size()) ? 值_[i] : 0; }
  double x步长() const { return xStep_; }
  bool 运行中() const { return running_; }

  std::array<QLabel*, 19> Label1{};
  QLineEdit* Text3;
  QPushButton* Command4;
  QListWidget* Combo1;
  曲线图框* Picture1;
  std::array<QLineEdit*, 2> Text1;
  std::array<QGroupBox*, 2> Frame1{};
  std::array<QRadioButton*, 4> Option1{};
  QPushButton* Command1;
  QPushButton* Command2;
  std::array<QToolButton*, 4> Command3;
  QLabel* Label2;
  QComboBox* Combo2;
  QLineEdit* Text2;
  QProgressBar* ProgressBar1;
  QTimer* Timer1;

  // Reads a date typed into a date box; invalid when it is none.
  static QDate 读日期(const QString& text);

 protected:
  // Places a control by its left, top, width and height in twips.
  static void 放置(QWidget* w, double left, double top, double width, double height);
  // What a window empties when 统计 is pressed, besides the cursor and Label2.
  virtual void 统计前() {}
  // Samples days 1..n: `sample` gives (theoretical, actual) of each day.
  // Returns false when the run was cancelled by closing the window.
  bool 运行(const QDate& start, int n, const std::function<std::pair<double, double>(const QDate&)>& sample,
            const std::function<void()>& beforeTable = {});
  void 报告错误();

  曲线图设置 设置_;
  QStringList 选中_;

 private:
  std::vector<double> 值_;
  double xStep_ = 0;
  bool dragging_ = false;
  bool running_ = false;
  bool cancel_ = false;
  bool closeAfterRun_ = false;
};

}  // namespace reports::occupancy
