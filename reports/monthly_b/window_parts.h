// The controls that the windows of the comprehensive monthly reports (B and
// C) have alike, and the builders that make them with the same names,
// captions and geometry in either window. Each window adds what is its own
// and lays the parts out.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <array>
#include <functional>
#include <memory>

#include "common/error_message_and_centring.h"
#include "reports/charge_item_tree.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/flex_grid.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/clock/clock.h"

class QGridLayout;
class QLineEdit;
class QProgressBar;

namespace reports::monthly_b {

struct 范围面板;

// The controls of either window that have the same names and kinds.
struct 月报控件 {
  QWidget *Picture3 = nullptr, *Picture6 = nullptr, *Picture2 = nullptr, *Picture1 = nullptr;
  QGroupBox *Frame5 = nullptr, *Frame4 = nullptr, *Frame7 = nullptr, *Frame1 = nullptr, *Frame8 = nullptr,
            *Frame9 = nullptr, *Frame10 = nullptr, *Frame2 = nullptr, *Frame3 = nullptr;
  QCheckBox *Check3 = nullptr, *Check6 = nullptr, *Check4 = nullptr, *Check5 = nullptr, *Check8 = nullptr,
            *Check1 = nullptr;
  QListWidget *Combo1 = nullptr, *List2 = nullptr, *List3 = nullptr;
  QTreeWidget *TreeView2 = nullptr, *TreeView1 = nullptr;
  std::array<QLabel*, 7> Label1{};
  FlexGrid *MSFlexGrid1 = nullptr, *MSFlexGrid2 = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QLineEdit *Text1 = nullptr, *Text2 = nullptr;
  std::array<QLineEdit*, 3> Text3{};
  std::array<QRadioButton*, 2> Option3{}, Option5{};
  std::array<QRadioButton*, 4> Option1{};
  std::array<QRadioButton*, 3> Option6{}, Option4{}, Option2{};
  QPushButton *Command1 = nullptr, *Command13 = nullptr, *Command4 = nullptr, *Command5 = nullptr,
              *Command9 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command8 = nullptr,
              *Command7 = nullptr, *Command10 = nullptr, *Command11 = nullptr, *Command12 = nullptr;
  std::array<QPushButton*, 2> Command6{};
};

// A label that acts on a click, as the panel toggles do.
class 点击标签 : public QLabel {
 public:
  点击标签(QWidget* parent, std::function<void()> click);

 protected:
  void mousePressEvent(QMouseEvent* e) override;

 private:
  std::function<void()> click_;
};

// Runs a step whenever a widget changes its size.
class 尺寸变化 : public QObject {
 public:
  尺寸变化(QWidget* w, std::function<void()> step) : QObject(w), w_(w), step_(std::move(step)) {
    w->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == w_ && e->type() == QEvent::Resize) step_();
    return false;
  }

 private:
  QWidget* w_;
  std::function<void()> step_;
};

// A frame with its 全部 box above a list (made in this order).
template <class List>
QGroupBox* 全部列表框(QWidget* parent, const QString& name, const QString& caption, QCheckBox*& all,
                      const QString& allName, List*& list, const QString& listName, int stretch = 0) {
  auto* frame = named<QGroupBox>(parent, name, caption);
  auto* v = new QVBoxLayout(frame);
  all = named<QCheckBox>(frame, allName, "全部");
  list = named<List>(frame, listName);
  v->addWidget(all);
  v->addWidget(list, stretch);
  return frame;
}

// The left strip Picture3, `width` pixels wide, for the panel toggle.
QVBoxLayout* 建左条(月报控件& c, QWidget* body, int width);

// The left panel Picture6 with the office frame Frame5 and the charge item
// frame Frame4 (the window adds them to the returned layout).
QVBoxLayout* 建选择面板(月报控件& c, QWidget* body, const QString& officeCaption, const QString& itemCaption);

// The report title Label1(0) and the report grid, added to `column`.
void 建标题与网格(月报控件& c, QWidget* body, QVBoxLayout* column, const QString& title);

// The daily scope in Frame1 (made by the window): the groupings, the
// Picture2 groupings, 有选择统计 and the picker button.
QGridLayout* 填日常范围(月报控件& c, const QStringList& groupings, const QStringList& picture2Groupings);

// The parking scope in Frame8 (made by the window): the groupings, the
// garages and the 统计方式 box.
QGridLayout* 填停车范围(月报控件& c);

// The month and the report numbers, in a box on Frame7.
QWidget* 建年月框(月报控件& c);

// The button bar under the report: the panel toggle that `toggle` makes on
// it, 统计, 输出, 退出 and the progress bar.
QWidget* 建按钮条(月报控件& c, QWidget* body, const QString& name, const std::function<QLabel*(QWidget*)>& toggle,
                  const QString& runCaption, const QString& outputCaption);

// The floating building and unit picker Frame2, `height` pixels tall.
void 建楼室选择框(月报控件& c, QWidget* body, int height);

// The floating output frame Frame3.
void 建输出框(月报控件& c, QWidget* body);

// The title, the sort buttons and the buttons of the detail panel Picture1.
void 建明细面板按钮(月报控件& c);

// An exclusive group of option buttons, with their indexes as ids.
template <std::size_t N>
QButtonGroup* 按钮组(QObject* owner, const std::array<QRadioButton*, N>& buttons) {
  auto* g = new QButtonGroup(owner);
  for (std::size_t i = 0; i < N; ++i) g->addButton(buttons[i], int(i));
  return g;
}

namespace detail {

// Marks a press of the mouse on a list's entries and a key pressed in the
// list, each until the event has been handled.
class 列表操作标记 : public QObject {
 public:
  列表操作标记(QListWidget* list, std::shared_ptr<bool> ticked, std::shared_ptr<bool> keying)
      : QObject(list), ticked_(std::move(ticked)), keying_(std::move(keying)) {
    list->viewport()->installEventFilter(this);
    list->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonPress) *ticked_ = false;
    if (e->type() == QEvent::KeyPress && watched == parent()) {
      *keying_ = true;
      QTimer::singleShot(0, this, [k = keying_] { *k = false; });
    }
    return QObject::eventFilter(watched, e);
  }

 private:
  std::shared_ptr<bool> ticked_, keying_;
};

}  // namespace detail

// The Click of a tick list: it runs once for each tick that changes (from
// code or from the user), on a click on an entry that changes no tick, and
// when the keys move to another entry.
template <class F>
void 接通勾选列表单击(QListWidget* list, QObject* context, F handler) {
  auto ticked = std::make_shared<bool>(false), keying = std::make_shared<bool>(false);
  new detail::列表操作标记(list, ticked, keying);
  on(list, &QListWidget::itemChanged, context, [ticked, handler](QListWidgetItem*) {
    *ticked = true;
    handler();
  });
  on(list, &QListWidget::itemClicked, context, [ticked, handler](QListWidgetItem*) {
    if (!*ticked) handler();
    *ticked = false;
  });
  on(list, &QListWidget::currentRowChanged, context, [keying, handler](int) {
    if (*keying) handler();
  });
}

// The signals both windows hand to their handlers of the same names.
template <class W>
void 接通共用信号(W* w, QButtonGroup* g3, QButtonGroup* g1, QButtonGroup* g4) {
  on(g3, &QButtonGroup::idToggled, w, [w](int id, bool on) { if (on) w->Option3_Click(id); });
  on(g1, &QButtonGroup::idToggled, w, [w](int id, bool on) { if (on) w->Option1_Click(id); });
  on(g4, &QButtonGroup::idToggled, w, [w](int id, bool on) { if (on) w->Option4_Click(id); });
  接通勾选列表单击(w->Combo1, w, [w] { w->Combo1_Click(); });
  on(w->Check3, &QCheckBox::toggled, w, [w](bool) { w->Check3_Click(); });
  on(w->Check4, &QCheckBox::toggled, w, [w](bool) { w->Check4_Click(); });
  on(w->Check5, &QCheckBox::toggled, w, [w](bool) { w->Check5_Click(); });
  on(w->Check8, &QCheckBox::toggled, w, [w](bool) { w->Check8_Click(); });
  reports::连接收费项目树(w->TreeView2, w->Check6);
  on(w->TreeView1, &QTreeWidget::itemClicked, w, [w](QTreeWidgetItem* n, int) { w->TreeView1_NodeClick(n); });
  on(w->MSFlexGrid1, &FlexGrid::Click, w, [w] { w->MSFlexGrid1_Click(); });
  on(w->Command1, &QPushButton::clicked, w, [w](bool) { w->Command1_Click(); });
  on(w->Command4, &QPushButton::clicked, w, [w](bool) { w->closeWindow(); });
  on(w->Command5, &QPushButton::clicked, w, [w](bool) { w->Command5_Click(); });
  on(w->Command6[0], &QPushButton::clicked, w, [w](bool) { w->Command6_Click(0); });
  on(w->Command6[1], &QPushButton::clicked, w, [w](bool) { w->Command6_Click(1); });
  on(w->Command9, &QPushButton::clicked, w, [w](bool) { w->Command9_Click(); });
  on(w->Command10, &QPushButton::clicked, w, [w](bool) { w->Command10_Click(); });
  on(w->Command11, &QPushButton::clicked, w, [w](bool) { w->Command11_Click(); });
  on(w->Command12, &QPushButton::clicked, w, [w](bool) { w->Command12_Click(); });
  on(w->Command13, &QPushButton::clicked, w, [w](bool) { w->Command13_Click(); });
  on(w->Command3, &QPushButton::clicked, w, [w](bool) { w->Command3_Click(); });
  on(w->Command8, &QPushButton::clicked, w, [w](bool) { w->Command8_Click(); });
  on(w->Command7, &QPushButton::clicked, w, [w](bool) { w->Command7_Click(); });
  on(w->Command2, &QPushButton::clicked, w, [w](bool) { w->Command2_Click(); });
}

// The state the scope controls open in.
void 置设计状态(月报控件& c);

// Points the shared scope handlers at the window's controls.
void 接上范围(范围面板& p, const 月报控件& c, QButtonGroup* g1, QButtonGroup* g4, const QString& unitLoaderName);

// Form_Load: the user's offices in Combo1, and the report numbers from the file.
void 读入管理处(QListWidget* Combo1);
void 读入编号(月报控件& c, const QString& file);
// Form_Load of either window: the status bar, the offices, what `ownLists`
// loads, the headings of the first grouping, this month and the report
// numbers. An error shows in a box naming Form_Load, with the signals of
// Combo1 and of `ownBlocked` on again.
template <class W>
void 载入窗口(W& w, const std::function<void()>& ownLists, std::initializer_list<QListWidget*> ownBlocked = {}) {
  w.addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "状态", "", "{日期}", "{时间}"});
  try {
    读入管理处(w.Combo1);
    ownLists();
    w.BT("按小区统计");
    w.MSFlexGrid1->setRows(3);
    w.Text1->setText(Clock::today().toString("yyyyMM"));
    w.Text3[0]->clear();
    读入编号(w, w.编号文件);
  } catch (...) {
    w.Combo1->blockSignals(false);
    for (QListWidget* list : ownBlocked) list->blockSignals(false);
    int number = -1;
    currentExceptionText(&number);
    显示错误信息(number, "Form_Load", QString());
  }
}

// 保存编号, and 浏览 for the output file: the open-file dialog in the
// program folder with the given filter; a file chosen goes into Text2.
void 保存编号(const 月报控件& c, const QString& file);
void 浏览输出文件(QWidget* parent, QLineEdit* Text2, const QString& filter = QStringLiteral("Excel文件 (*.xlsx)"));

// A click on the report grid. On a report line: highlights it from column 2
// to the last shown column, puts the last highlighted one (`last`) back to
// `plain`, and says true. On the 合计 line the cell button hides.
bool 标出报表行(FlexGrid& g, int& last, const QColor& plain, QPushButton* cellButton);

// The output frame in the middle of the report grid, on top.
void 居中于网格(QWidget* frame, const FlexGrid& grid);

}  // namespace reports::monthly_b

