/*
 * Creates, places and updates the widgets of a map window for a caller that keeps the lists of
 * marks, legend boxes and captions. Entry 0 of these lists must be there first: 建立标记模板 comes
 * before 添加标记, and a legend needs its first box and caption before 加载属性图例. A mark's index is also
 * the number in its object name, which 移除标记 brings back in step after a removal.
 */
#include "property/map_widgets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <algorithm>

#include "common/office_list.h"
#include "common/session.h"
#include "property/property_common.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/msgbox.h"

namespace property::地图窗体 {

// A child widget paints its Window colour only with autoFillBackground on; without it the palette
// would change but the screen would not.
void setBack(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, c);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

QColor backOf(const QWidget* w) { return w->palette().color(QPalette::Window); }

QLabel* label(QWidget* parent, const QString& text, int x, int y, const QString& name) {
  auto* l = new QLabel(text, parent);
  if (!name.isEmpty()) l->setObjectName(name);
  l->move(x, y);
  l->adjustSize();
  return l;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text, int x, int y, int w, int h) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setGeometry(x, y, w, h);
  return b;
}

void 平方米(QWidget* parent, int x, int y) {
  label(parent, "M", x, y);
  QLabel* two = label(parent, "2", x + 10, y - 4);
  QFont small = two->font();
  small.setPointSize(6);
  two->setFont(small);
  two->adjustSize();
}

QLabel* 图例框(QWidget* parent, const QString& name, int x, int y, const QColor& colour) {
  auto* box = new QLabel(parent);
  box->setObjectName(name);
  box->setFrameStyle(QFrame::Box | QFrame::Plain);
  box->setGeometry(x, y, px(555), px(180));
  setBack(box, colour);
  return box;
}

FlexGrid* 新建地图网格(QWidget* parent, const QPoint& pos, const QColor& base) {
  auto* g = new FlexGrid(parent);
  g->setObjectName("MSFlexGrid1");
  g->move(pos);
  g->setFixedRows(0);
  g->setFixedCols(0);
  g->setRows(0);
  g->setMergeCells(FlexGrid::flexMergeRestrictRows);
  g->setSelectionBehavior(QAbstractItemView::SelectItems);
  QPalette p = g->palette();
  p.setColor(QPalette::Base, base);
  g->setPalette(p);
  return g;
}

void 抬键框::mouseReleaseEvent(QMouseEvent* e) {
  if (onUp) runGuarded(objectName(), [&] { onUp(this, e->button()); });
}

namespace {
const QColor kMarker(0, 128, 128);  // &H00808000

QLabel* markCaption(QFrame* mark, const QString& text, const QString& name) {
  auto* caption = new QLabel(text, mark);
  caption->setObjectName(name);
  caption->setStyleSheet("color: white;");
  caption->setAttribute(Qt::WA_TransparentForMouseEvents);
  return caption;
}
}  // namespace

void 建立标记模板(QWidget* body, std::vector<QFrame*>& marks, std::vector<QLabel*>& captions) {
  auto* mark = new 抬键框(body);
  mark->setObjectName("Picture7(0)");
  mark->resize(px(615), px(435));
  setBack(mark, kMarker);
  mark->hide();
  marks.push_back(mark);
  captions.push_back(markCaption(mark, {}, "Label6(0)"));
}

抬键框* 添加标记(QWidget* body, std::vector<QFrame*>& marks, std::vector<QLabel*>& captions, const QString& text,
                 const QRect& rect, const QString& tag, std::function<void(int, Qt::MouseButton)> onUp) {
  const int n = int(marks.size());
  auto* mark = new 抬键框(body);
  mark->setObjectName(QString("Picture7(%1)").arg(n));
  setBack(mark, backOf(marks[0]));
  // The index is looked up on release because removals shift it: after mark 1 of 1, 2, 3 goes, the
  // old 3 reports 2. The lambda holds the vector by reference, so the vector must outlive the
  // frame.
  mark->onUp = [&marks, onUp = std::move(onUp)](抬键框* m, Qt::MouseButton button) {
    const auto it = std::find(marks.begin(), marks.end(), m);
    if (it != marks.end()) onUp(int(it - marks.begin()), button);
  };
  QLabel* caption = markCaption(mark, text, QString("Label6(%1)").arg(n));
  mark->setGeometry(rect);
  caption->adjustSize();
  caption->move((mark->width() - caption->width()) / 2, (mark->height() - caption->height()) / 2);
  mark->setProperty("Tag", tag);
  marks.push_back(mark);
  captions.push_back(caption);
  mark->show();
  caption->show();
  mark->raise();
  return mark;
}

// k must index both vectors, and 0 would remove the template whose colour 添加标记 reads.
void 移除标记(std::vector<QFrame*>& marks, std::vector<QLabel*>& captions, int k) {
  delete marks[size_t(k)];  // with its caption
  marks.erase(marks.begin() + k);
  captions.erase(captions.begin() + k);
  for (size_t j = size_t(k); j < marks.size(); ++j) {
    marks[j]->setObjectName(QString("Picture7(%1)").arg(j));
    captions[j]->setObjectName(QString("Label6(%1)").arg(j));
  }
}

void 加载属性图例(const QString& table, QWidget* strip, std::vector<QLabel*>& boxes, std::vector<QLabel*>& captions,
                  const QString& boxName, const QString& captionName, qint64 nullColour,
                  const std::function<QColor(qint64)>& colourOf) {
  Query q = 数据库连接.query("SELECT 编号, 性质, 颜色 FROM " + table + " ORDER BY 编号");
  while (q.next()) {
    const int i = int(boxes.size());
    const qint64 colour = q.isNull("颜色") ? nullColour : q.integer("颜色");
    // Boxes run left to right from the last caption's right edge. With that edge at 80, the box
    // goes to 88 and, being 37 wide, puts its caption at 128.
    const QLabel* prev = captions.back();
    QLabel* box =
        图例框(strip, QString("%1(%2)").arg(boxName).arg(i), prev->x() + prev->width() + px(120), boxes[0]->y(), colourOf(colour));
    box->setProperty("颜色", colour);
    box->setProperty("Tag", q.text("编号"));
    auto* caption = label(strip, q.text("性质"), box->x() + box->width() + px(55), captions[0]->y(),
                          QString("%1(%2)").arg(captionName).arg(i));
    box->show();
    caption->show();
    boxes.push_back(box);
    captions.push_back(caption);
  }
}

QString 装载地图窗口(ChildWindow* w, QLineEdit* keyword, QComboBox* offices, std::function<void()> activate,
                    bool 含授权管理处, const std::function<void(const QString& table)>& 读取失败) {
  w->addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "", "{日期}", "{时间}"});
  w->setPanelText(1, 当前姓名);
  w->setPanelText(3, 当前部门名称);
  w->setPanelText(5, 当前岗位名称);
  keyword->clear();
  // The sub-window must already wrap w and sit in its area, or activate is not connected. The
  // signal reports whichever child became active, so the lambda lets only its own through.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()); sub && sub->mdiArea())
    on(sub->mdiArea(), &QMdiArea::subWindowActivated, w, [sub, activate = std::move(activate)](QMdiSubWindow* active) {
      if (active == sub) activate();
    });
  const Database& db = 数据库连接;
  {
    // Filling an empty combo box makes its first item current, so without the blocker the window's
    // selection handling could run before -1 is set.
    const QSignalBlocker block(offices);
    offices->clear();
    try {
      const std::vector<管理处信息> list = 含授权管理处 ? 读取用户管理处(db, 当前部门编号, 当前工号, 专项审核权限)
                                                       : 读取部门管理处(db, 当前部门编号, 专项审核权限);
      for (const 管理处信息& o : list) offices->addItem(o.列表文本());
    } catch (...) {
      if (!读取失败) throw;
      // The offices are read completely before the first is added, so the list is empty here; the
      // scope below is still read unless the handler throws.
      读取失败("设置管理处");
    }
    offices->setCurrentIndex(-1);
  }
  try {
    return property::楼域范围列表(db, 当前工号);
  } catch (...) {
    if (!读取失败) throw;
    读取失败("楼域范围设置");
  }
  return {};
}

void 最大化显示(QWidget* w) {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
    if (!sub->isMaximized()) sub->showMaximized();
}

void 设置地图列数(FlexGrid* g, int widthPx) {
  // Pixels become twips (15 each), less 200, cut to whole columns: 800 px gives 11800 / 700 = 16.
  // Below 60 px the result is not positive and the grid keeps its columns.
  const int cols = (widthPx * 15 - 200) / 700;
  if (cols > 0) {
    g->setCols(cols);
    g->setColWidth(-1, 700);
  }
}

QPoint 面板位置(const QRect& a, const QSize& panel, const QSize& area, int extraDrop) {
  // An exact fit stays on the right. With the anchor at x 500, 40 wide, and a 300 wide panel in an
  // 800 wide area, 840 does not fit, so left is 200.
  const int left = a.x() + a.width() + panel.width() > area.width() ? a.x() - panel.width() : a.x() + a.width();
  const int top =
      a.y() + a.height() + panel.height() > area.height() ? a.y() + a.height() - panel.height() + extraDrop : a.y();
  return {left, top};
}

// 绘制地图 may have thrown with redraw off and the grid hidden, so both are restored before the
// message box opens.
void 地图生成失败(FlexGrid* g) {
  g->setRedraw(true);
  g->setVisible(true);
  int number = -1;
  const QString text = currentExceptionText(&number);
  MsgBox(errorBoxText("%1错误，错误为：%2", number, text));
}

}  // namespace property::地图窗体
