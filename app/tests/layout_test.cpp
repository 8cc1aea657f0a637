// Every registered window opens usable in the main window of the screens
// offices have (1024×768, 1366×768, 1280×800) and of a larger one: its frame
// lies inside the work area, it has at least its layout's minimum size where
// that fits, every control it names lies in its visible area, and every
// caption has room for its text in the program's font.
//
// From 1366×768 up every control is in view as the window opens: a grid or a
// page may scroll inside itself, but the window itself does not scroll. At
// 1024×768 the front desk still fits whole; every other window may scroll as
// a whole, and then every control lies inside what the scrolling reaches. A
// window whose fixed panels are larger than the work area scrolls only those
// panels, at every size: its action buttons stay in view.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QStyleOptionComboBox>
#include <QDateTimeEdit>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStyle>
#include <QCheckBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <iostream>

#include "app/catalog.h"
#include "app/connection.h"
#include "app/login.h"
#include "app/main_window.h"
#include "app/menu_table.h"
#include "common/session.h"
#include "common/tests/caption_fit.h"
#include "invoicing/register_window.h"
#include "notices/dunning.h"
#include "output/excel_export_window.h"
#include "property/building_editor_window.h"
#include "property/unit_editor_window.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/user.h"
#include "toolkit/clock/clock.h"
#include "toolkit/settings/settings.h"
#include "toolkit/ui/flex_grid.h"
#include "toolkit/ui/tab_stops.h"
#include "toolkit/ui/window_registry.h"

namespace {

// Inner parts of a compound control, which the control lays out itself.
bool insideCompound(const QWidget* w, const QWidget* root) {
  for (const QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget())
    if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
        qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QScrollBar*>(p))
      return true;
  return false;
}

// Whether a window may scroll as a whole (the toolkit's fallback for a
// window larger than the work area).
enum class WholeWindow { InView, MayScroll };

// The content widget of a scroll area: it may be larger than the area, whose
// viewport shows it in parts. The window's own body in the toolkit's
// fallback scroll counts as such only where the window may scroll.
bool isScrolledContent(const QWidget* w, WholeWindow whole) {
  const QWidget* viewport = w->parentWidget();
  if (viewport && viewport->property("viewport").toBool()) return true;  // a page dragged about in its box
  const auto* area = viewport ? qobject_cast<const QAbstractScrollArea*>(viewport->parentWidget()) : nullptr;
  if (whole == WholeWindow::InView && area && area->objectName() == "bodyScroll") return false;
  return area && area->viewport() == viewport;
}

// Where a control leaves the part of the window that can be seen: the first
// container it sticks out of, or an empty text.
QString outsideVisibleArea(QWidget* c, QWidget* root, WholeWindow whole) {
  QRect r = c->rect();
  for (QWidget* w = c; w != root; w = w->parentWidget()) {
    QWidget* parent = w->parentWidget();
    if (!parent) return "no parent";
    if (isScrolledContent(w, whole)) {  // continue with the scroll area itself
      w = parent->property("viewport").toBool() ? parent : parent->parentWidget();
      r = w->rect();
      if (w == root) break;
      parent = w->parentWidget();
    }
    r.translate(w->pos());
    if (!parent->rect().contains(r))
      return QString("%1,%2 %3×%4 outside %5 (%6×%7)")
          .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
          .arg(parent->objectName().isEmpty() ? parent->metaObject()->className() : parent->objectName())
          .arg(parent->width()).arg(parent->height());
  }
  return {};
}

// Where a caption's text stands inside its control, in the parent's
// coordinates.
QRect textArea(QWidget* c, int need) {
  if (auto* l = qobject_cast<QLabel*>(c))
    return QStyle::alignedRect(l->layoutDirection(), QStyle::visualAlignment(l->layoutDirection(), l->alignment()),
                               QSize(std::min(need, l->width()), l->height()), l->geometry());
  if (qobject_cast<QCheckBox*>(c) || qobject_cast<QRadioButton*>(c))
    return QRect(c->pos(), QSize(std::min(need, c->width()), c->height()));
  return c->geometry();
}

// Where a caption's letters stand: for a one-line label, each run of its
// text between blanks (a caption may leave blanks where other controls sit,
// as a date line "从 … 至" around its date boxes); else its whole text area.
QList<QRect> inkAreas(QWidget* c, int need) {
  const QRect whole = textArea(c, need);
  auto* l = qobject_cast<QLabel*>(c);
  if (!l || l->text().contains(u'\n') || !l->text().contains(u' ')) return {whole};
  const QString text = l->text();
  const QFontMetrics fm(l->font());
  QList<QRect> out;
  for (qsizetype i = 0; i < text.size();) {
    if (text[i] == u' ') {
      ++i;
      continue;
    }
    qsizetype end = i;
    while (end < text.size() && text[end] != u' ') ++end;
    const int x = fm.horizontalAdvance(text.left(i)), w = fm.horizontalAdvance(text.mid(i, end - i));
    out << QRect(whole.x() + x, whole.y(), w, whole.height()).intersected(whole);
    i = end;
  }
  return out;
}

// The window with its frame, as the user sees it.
QWidget* frame(ChildWindow* w) {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) return sub;
  return w;
}

// Columns that a window's own steps keep at their designed widths whatever
// they hold: the tax items' 应税科目 and 税控盘对应项目编号 are not widened to
// their texts as the other columns are.
bool keepsDesignedWidth(const FlexGrid* g, int column) {
  for (const QObject* p = g->parent(); p; p = p->parent())
    if (p->objectName() == "frm开票项目设置New") return g->objectName() == "MSFlexGrid1" && (column == 3 || column == 4);
  return false;
}

// Headings that a window's own steps give fixed widths: the year-bucket
// reports set their columns at loading and widen them only to the cells of
// a run, so a long bucket heading may show cut.
bool keepsHeadingWidth(const FlexGrid* g, int row) {
  if (row != 0) return false;
  for (const QObject* p = g->parent(); p; p = p->parent())
    for (const char* name : {"frm项目欠费汇总统计", "frm项目欠费统计", "frm项目溢收汇总统计", "frm项目溢收统计"})
      if (p->objectName() == name) return g->objectName() == "MSFlexGrid1";
  return false;
}

// Cells of a grid that show their text cut (the beginning and "…") while the
// grid has room to its right to show it whole: one line each, the first few.
QStringList elidedCells(FlexGrid* g, const QString& name) {
  QStringList out;
  int used = 0;
  for (int c = 0; c < g->Cols(); ++c)
    if (!g->isColumnHidden(c)) used += g->columnWidth(c);
  const int spare = g->viewport()->width() - used;
  if (spare <= 0) return out;
  const int padding = 2 * 3;  // the cell's text padding on both sides, the grid line's pixel in the right one
  for (int c = 0; c < g->Cols(); ++c) {
    const int width = g->isColumnHidden(c) ? 0 : g->columnWidth(c);
    if (width <= 0 || keepsDesignedWidth(g, c)) continue;
    for (int r = 0; r < std::min(g->Rows(), 60); ++r) {
      if (!g->CellPicture(r, c).isNull() || keepsHeadingWidth(g, r)) continue;
      const QString text = g->TextMatrix(r, c);
      if (text.isEmpty()) continue;
      // a text merged along its row shows across its neighbours' widths
      if (g->MergeCells() != FlexGrid::flexMergeNever && g->MergeRow(r) &&
          ((c > 0 && g->TextMatrix(r, c - 1) == text) || (c + 1 < g->Cols() && g->TextMatrix(r, c + 1) == text)))
        continue;
      // as the grid paints: whole when the text comes within a pixel of its room
      const int need = int(std::ceil(QFontMetricsF(g->font()).horizontalAdvance(text))) - 1 + padding;
      if (need > width && need - width <= spare) {
        out << QString("%1 column %2 shows “%3” cut in %4 px (it needs %5) though the grid has %6 px to spare")
                   .arg(name).arg(c).arg(text).arg(width).arg(need).arg(spare);
        break;
      }
    }
  }
  return out;
}

// A drop-down list whose chosen entry shows cut while the list could be
// wider: the space to its right up to the next control (or its parent's
// edge) would hold the whole text.
QStringList cutComboText(QComboBox* c, const QString& name) {
  QStringList out;
  if (c->isEditable() || c->currentText().isEmpty() || !c->parentWidget()) return out;
  QStyleOptionComboBox opt;
  opt.initFrom(c);
  opt.currentText = c->currentText();
  const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
  const int need = QFontMetrics(c->font()).horizontalAdvance(c->currentText()) + 4;
  if (need <= field.width()) return out;
  // the free width beside it, in its row
  int free = c->parentWidget()->contentsRect().right() - c->geometry().right();
  for (QWidget* s : c->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (s == c || !s->isVisible()) continue;
    const QRect g = s->geometry();
    if (g.left() > c->geometry().right() && g.top() < c->geometry().bottom() && g.bottom() > c->geometry().top())
      free = std::min(free, g.left() - c->geometry().right());
  }
  if (need - field.width() <= free - 6)
    out << QString("%1 shows “%2” cut in %3 px (it needs %4) though %5 px beside it are free")
               .arg(name, c->currentText())
               .arg(field.width())
               .arg(need)
               .arg(free);
  return out;
}

// The faults of one open window, one line each.
QStringList layoutFaults(ChildWindow* w, QMdiArea* mdi, WholeWindow whole) {
  QStringList out;
  QWidget* frame = w;
  QRect area;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
    frame = sub;
    area = mdi->viewport()->rect();
    if (!area.contains(sub->geometry()))
      out << QString("frame %1,%2 %3×%4 not inside the work area %5×%6")
                 .arg(sub->x()).arg(sub->y()).arg(sub->width()).arg(sub->height()).arg(area.width()).arg(area.height());
  } else {
    area = QRect(mdi->viewport()->mapToGlobal(QPoint(0, 0)), mdi->viewport()->size());
    if (!area.contains(w->frameGeometry()))
      out << QString("window %1,%2 %3×%4 not inside the work area %5,%6 %7×%8")
                 .arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height())
                 .arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height());
  }
  const QSize room = area.size() - (frame->frameGeometry().size() - w->size());
  const QSize least = w->minimumSizeHint();
  if ((least.width() <= room.width() && w->width() < least.width()) ||
      (least.height() <= room.height() && w->height() < least.height()))
    out << QString("size %1×%2 below its layout's minimum %3×%4")
               .arg(w->width()).arg(w->height()).arg(least.width()).arg(least.height());

  // A status bar shows the user's name, department and post, each in a panel
  // (the meter binding window's post panel is followed by the name).
  // (A bar of one panel is a message line; the receipt printer's bar has six
  // panels of its own: 部门, 岗位, two empty ones, the date and the time; the
  // first meter register window's four: its messages, an empty one, the date
  // and the time; the deviation-rate settings' four: 操作员, the name, 部门
  // and the department; the three energy chart windows' seven: 操作员, the
  // name, 部门, the department, an empty one, the date and the time; the
  // notice printer's and the intermediate and older ones' eight: the printer,
  // the list position, the status, the zoom, two empty ones, the date and the
  // time; the occupancy and average-rent charts' four: two empty ones, the
  // second for the pointer over the chart, the date and the time.)
  static const QStringList ownBars = {"frm自定义票据打印",    "frm表具设置",         "frm抄表数据差异率设置",
                                      "frm能耗分析统计图表",  "frm能耗环比分析图表", "frm能耗同比分析图表",
                                      "frmPrint收款通知打印", "frm收款通知打印",     "frm付款通知单打印",
                                      "frm出租率统计",        "frm租金单价统计"};
  if (QStatusBar* bar = w->findChild<QStatusBar*>(); bar && !ownBars.contains(w->objectName())) {
    QStringList panels;
    for (QLabel* l : bar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) panels << l->text();
    if (panels.size() > 1)
      for (const QString& who : {当前姓名, 当前部门名称, 当前岗位名称})
        if (!panels.contains(who) && !panels.contains(" " + who) && !panels.contains(who + " " + 当前姓名))
          out << "status bar without a panel “" + who + "”: " + panels.join(" | ");
  }

  for (QWidget* c : w->findChildren<QWidget*>()) {
    if (!c->isVisibleTo(w) || insideCompound(c, w)) continue;
    const bool panel = qobject_cast<QStatusBar*>(c->parentWidget()) && qobject_cast<QLabel*>(c);
    if ((c->objectName().isEmpty() || c->objectName().startsWith("qt_")) && !panel) continue;
    const QString name = c->objectName().isEmpty() ? "status panel “" + static_cast<QLabel*>(c)->text() + "”" : c->objectName();
    if (!panel || !c->objectName().isEmpty()) {
      const QString where = outsideVisibleArea(c, w, whole);
      if (!where.isEmpty()) out << name + " " + where;
    }
    QString text;
    int room = 0, need = 0;
    if (caption_fit::captionRoom(c, &text, &room, &need)) {
      if (need > room) out << QString("%1 “%2” has %3 px, its text needs %4").arg(name, text).arg(room).arg(need);
      // A caption that another control covers in part cannot be read either.
      if (!panel && !qobject_cast<QGroupBox*>(c) && c->parentWidget()) {
        const QList<QRect> mine = inkAreas(c, need);
        for (QWidget* s : c->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
          if (s == c || !s->isVisibleTo(w) || s->objectName().isEmpty()) continue;
          // a neighbouring caption covers only where its own letters stand
          QString otherText;
          int otherRoom = 0, otherNeed = 0;
          const QList<QRect> other =
              !qobject_cast<QGroupBox*>(s) && caption_fit::captionRoom(s, &otherText, &otherRoom, &otherNeed)
                  ? inkAreas(s, otherNeed)
                  : QList<QRect>{s->geometry()};
          const bool covered = std::any_of(mine.begin(), mine.end(), [&](const QRect& m) {
            return std::any_of(other.begin(), other.end(), [&](const QRect& o) { return m.intersects(o); });
          });
          const bool holds = std::any_of(other.begin(), other.end(), [&](const QRect& o) { return o.contains(c->geometry()); });
          if (covered && !holds) out << QString("%1 “%2” is covered by %3").arg(name, text, s->objectName());
        }
      }
    } else if (auto* g = qobject_cast<FlexGrid*>(c)) {
      out << elidedCells(g, name);
    } else if (auto* box = qobject_cast<QComboBox*>(c)) {
      out << cutComboText(box, name);
    } else if (auto* d = qobject_cast<QDateTimeEdit*>(c)) {
      if (d->width() < d->minimumSizeHint().width())
        out << QString("%1 “%2” %3 px wide, needs %4").arg(name, d->text()).arg(d->width()).arg(d->minimumSizeHint().width());
    }
  }
  return out;
}

// The window's own exit button: a visible, enabled push button captioned
// 退出 (or 退 出, 退出日常收费 …), else 关闭, else 返回, else 取消; an accelerator
// ("[X]", "(&X)") and blanks are not part of the caption.
QAbstractButton* exitButton(ChildWindow* w) {
  QAbstractButton* found[4] = {};
  static const QRegularExpression accelerator(R"([\[(（【][^\])）】]*[\])）】]$)");
  for (QPushButton* b : w->findChildren<QPushButton*>()) {
    if (!b->isVisibleTo(w) || !b->isEnabled() || insideCompound(b, w)) continue;
    QString t = b->text();
    t.remove('&').remove(' ').remove(QChar(0x3000));
    t.remove(accelerator);
    const int rank = t.startsWith("退出") ? 0 : t == "关闭" || t == "关闭窗口" ? 1 : t == "返回" ? 2
                   : t == "取消" || t == "取消打印" ? 3  // a print dialog's way out
                                                   : -1;
    if (rank >= 0 && !found[rank]) found[rank] = b;
  }
  for (QAbstractButton* b : found)
    if (b) return b;
  return nullptr;
}

// How the windows that no menu entry opens are opened by the windows that
// open them.
struct Opener {
  OpenHow how;
  std::function<void(ChildWindow*)> prepare;
};

// The grid a report hands to the export dialog.
FlexGrid& reportGrid() {
  static FlexGrid* grid = [] {
    auto* g = new FlexGrid;
    g->setFormatString("<序|<合同编号/客户名称|>历年欠|>上年欠|>当年欠|>当月应收|>应收合计|>实收合计|>欠收合计");
    return g;
  }();
  return *grid;
}

const QHash<QString, Opener>& openers() {
  using W = ChildWindow*;
  static const QHash<QString, Opener> table = {
      // the background of the work area, shown by the main window
      {"Frmtu", {OpenHow::Plain, {}}},
      // from the reports' 输出 buttons
      {"frmToExcel", {OpenHow::Front, [](W w) {
         static_cast<frmToExcel*>(w)->Config(reportGrid(), "月综合分析表", "月综合分析表");
       }}},
      // from the unit map
      {"frm单元信息编辑", {OpenHow::Modal, [](W w) {
         auto* e = static_cast<frm单元信息编辑*>(w);
         e->TreeView1Tag = "01";
       }}},
      {"frm楼域信息编辑", {OpenHow::Modal, [](W) { 准备楼域信息编辑("01", QString(), {}); }}},
      // from the renovation register
      {"frm装修违章处理", {OpenHow::Modal, {}}},
      {"frm装修退款凭证", {OpenHow::Modal, {}}},
      // from the meter register and the meter binding
      {"frm表具类型设置", {OpenHow::Modal, {}}},
      {"frm表具属性设置", {OpenHow::Modal, {}}},
      {"frm表具设置New", {OpenHow::Front, {}}},
      // from the app reading import
      {"frm抄表数据差异率设置", {OpenHow::Front, {}}},
      // from the contract register
      {"frm合同打印", {OpenHow::Modal, {}}},
      {"frm收费标准设置", {OpenHow::Front, {}}},
      // from the front desk
      {"frm押金收款处理", {OpenHow::Front, {}}},
      {"frm票据查询New", {OpenHow::Modal, [](W w) {
         static_cast<Frm票据查询New*>(w)->Combo4_Tag = 当前部门编号;
       }}},
      {"frm开票项目设置New", {OpenHow::Front, {}}},
      {"frmPOS机抬头库", {OpenHow::Modal, {}}},
      // from the income vouchers
      {"frm收款凭证打印New", {OpenHow::Front, {}}},
      // from the dunning notices
      {"frm打印控制", {OpenHow::Modal, [](W w) { w->Tag = "frm催缴通知单打印"; }}},
      // opened on the work table the dunning window makes for it
      {"frm催缴通知单", {OpenHow::Front, [](W w) {
         w->Tag = notices::创建业主催缴工作表(数据库连接, "01", {"01", "02"}, Clock::today().toString("yyyyMM"));
       }}},
      // from the contract settlement
      {"frm一事一报凭证打印", {OpenHow::Front, [](W w) { w->Tag = "1"; }}},
      {"frm财务凭证打印", {OpenHow::Modal, [](W w) { w->Tag = "报销单"; }}},
      // the printers of the collection windows
      {"frm自定义票据打印", {OpenHow::Modal, {}}},
      {"frm百旺增值税发票打印", {OpenHow::Modal, {}}},
      {"frm票据打印", {OpenHow::Modal, {}}},
      {"frm开票预览", {OpenHow::Modal, {}}},
      {"frm开票预览_租赁", {OpenHow::Modal, {}}},
      {"frm开票预览_建筑", {OpenHow::Modal, {}}},
      // windows of this version that no menu entry and no window opens
      {"Frm月报表", {OpenHow::Front, {}}},
      {"frmPrint收款通知打印", {OpenHow::Front, {}}},
      {"frm增值税发票打印", {OpenHow::Front, {}}},
      {"frm应收帐款统计", {OpenHow::Front, {}}},
      {"frm收退款明细统计", {OpenHow::Front, {}}},
      {"frm打印文件导出", {OpenHow::Front, {}}},
      {"frm收款凭证打印", {OpenHow::Front, {}}},
      {"frm收款通知单格式设置", {OpenHow::Front, {}}},
      {"frm收费标准设置浏览", {OpenHow::Front, {}}},
      {"frm电费单价测算", {OpenHow::Front, {}}},
      {"frm管理处对应税控钥匙设置", {OpenHow::Front, {}}},
  };
  return table;
}

class Layout : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    QApplication::setFont(QFont("Noto Sans CJK SC", 10));
    QFile::remove(settings::storePath());
    QFile::remove(内置数据库文件());
    设置连接后处理([](Database& d) { catalog::prepareDatabase(d); });
    catalog::registerWindows();
    设置程序名("qinglang");
    ChildWindow::setSessionInfoProvider([] { return QStringList{当前姓名, 当前部门名称, 当前岗位名称}; });
    app::setExitHandler([] {});
    app::setShowMainWindow([] { app::showMainWindow(); });
    MsgBoxScript boxes;
    login_ = new frmLogin;
    app::setLoginWindow(login_);
    login_->Form_Load(QString());
    login_->show();
    login_->TxtUser->setText("1001");
    login_->txtPassword->setText("1001");
    login_->cmdOK_Click();
    for (int i = 0; i < login_->List1->count(); ++i)
      if (login_->List1->item(i)->text().startsWith("商管一部")) login_->List1->setCurrentRow(i);
    login_->List1_DblClick();
  }
  static void TearDownTestSuite() {
    windowRegistry().closeAll();
    delete app::mainWindow();
    delete login_;
    数据库连接 = Database();
    app::setShowMainWindow(nullptr);
    app::setExitHandler(nullptr);
  }

  // What is done with each open window; by default its layout is checked.
  using Inspect = std::function<void(const QString& name, ChildWindow* w, QMdiArea* mdi, QSize screen)>;

  // The front desk, used all day, and the notice printer fit whole from
  // 1024×768 up; every other
  // window from 1366×768 up. A window whose fixed panels are larger than the
  // work area scrolls them inside their own area (fixedPanels) at every
  // size, and the window itself, with its action buttons, stays in view
  // (the charge standards: their panels are fixed larger than 1366×768 has).
  static WholeWindow wholeWindowAt(const QString& name, ChildWindow* w, QSize screen) {
    // The notices are printed on the offices' small screens too.
    if (name == "frm前台收款处理" || name == "frm付款通知单打印") return WholeWindow::InView;
    if (name == "frm收费标准设置" || w->findChild<QScrollArea*>("fixedPanels")) return WholeWindow::InView;
    return screen.width() >= 1280 ? WholeWindow::InView : WholeWindow::MayScroll;
  }

  static void checkLayout(const QString& name, ChildWindow* w, QMdiArea* mdi, QSize screen) {
    const QStringList faults = layoutFaults(w, mdi, wholeWindowAt(name, w, screen));
    EXPECT_TRUE(faults.isEmpty()) << name.toStdString() << " (" << w->Caption().toStdString() << ") at "
                                  << screen.width() << "×" << screen.height() << ":\n  "
                                  << faults.join("\n  ").toStdString();
    saveScreenshot(frame(w), QString("layout_%1_%2").arg(name).arg(screen.width()));
    // The panels a window opens over its fixed part, each as it is shown.
    for (const char* panelName : panelsOf(name)) {
      auto* panel = w->findChild<QWidget*>(QString::fromUtf8(panelName));
      EXPECT_NE(panel, nullptr) << name.toStdString() << " has no panel " << panelName;
      if (!panel) continue;
      // The receipt panel as a department with long receipt-type and book
      // names fills it: long entries do not push its captions under the lists.
      if (name == "frm前台收款处理" && panel->objectName() == "Picture4") {
        if (auto* types = panel->findChild<QComboBox*>("Combo2")) types->addItem("QLSJ 晴廊前台收据（2026版）非税控");
        if (auto* books = panel->findChild<QComboBox*>("Combo5")) books->addItem("RK202612-0001 晴廊前台收据第一本（2026年12月）");
      }
      panel->show();
      panel->raise();
      QApplication::processEvents();
      const QStringList inPanel = layoutFaults(w, mdi, wholeWindowAt(name, w, screen));
      EXPECT_TRUE(inPanel.isEmpty()) << name.toStdString() << " with " << panelName << " shown at " << screen.width()
                                     << "×" << screen.height() << ":\n  " << inPanel.join("\n  ").toStdString();
      saveScreenshot(frame(w), QString("layout_%1_%2_%3").arg(name, QString::fromUtf8(panelName)).arg(screen.width()));
      panel->hide();
    }
  }

  // The panels that open over a window's fixed part.
  static std::vector<const char*> panelsOf(const QString& name) {
    if (name == "frm前台收款处理") return {"Picture4", "Picture6"};
    if (name == "frm租金收缴情况") return {"Picture2"};  // the report's conditions
    return {};
  }

  // Opens every registered window in a main window of the given size and
  // inspects each; returns the number of windows inspected.
  static int checkEveryWindow(QSize screen, const Inspect& inspect = checkLayout) {
    MDIForm1* main = app::mainWindow();
    EXPECT_NE(main, nullptr);
    if (!main) return 0;
    main->setWindowState(Qt::WindowNoState);
    QApplication::processEvents();
    main->setGeometry(QRect(QPoint(0, 0), screen));
    QApplication::processEvents();
    EXPECT_EQ(main->size(), screen);
    QMdiArea* mdi = main->mdiArea();
    MsgBoxScript boxes;
    boxes.allowUnexpected();

    QSet<QString> opened, noWindow;
    int checked = 0;
    auto check = [&](const QString& name) {
      QApplication::processEvents();
      ChildWindow* w = windowRegistry().instance(name);
      if (!w || !w->isVisible()) return;
      opened.insert(name);
      ++checked;
      QPointer<ChildWindow> alive(w);
      inspect(name, w, mdi, screen);
      if (alive && alive->isVisible()) alive->closeWindow();
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
    };
    // A modal window is checked from inside its own event loop.
    std::function<void(QString, int)> checkWhenShown = [&](QString name, int tries) {
      ChildWindow* w = windowRegistry().instance(name);
      if ((!w || !w->isVisible()) && tries > 0) {
        QTimer::singleShot(10, [&, name, tries] { checkWhenShown(name, tries - 1); });
        return;
      }
      check(name);
    };
    auto open = [&](const QString& name, OpenHow how, const std::function<void()>& doOpen) {
      if (how == OpenHow::Modal) QTimer::singleShot(0, [&, name] { checkWhenShown(name, 300); });
      doOpen();
      if (how != OpenHow::Modal) check(name);
      windowRegistry().closeAll();
    };

    for (const MenuControlDef& def : menuControls()) {
      if (def.kind != MenuKind::Entry || !def.window) continue;
      const QString name = QString::fromUtf8(def.window);
      if (!windowRegistry().has(name) || opened.contains(name)) continue;
      QAction* action = main->control(QString::fromUtf8(def.name));
      EXPECT_NE(action, nullptr) << def.name;
      if (!action) continue;
      if (def.hidden) {  // no user reaches it: opened as its entry would
        open(name, def.how, [&] { windowRegistry().open(name, def.how); });
        continue;
      }
      EXPECT_TRUE(action->isEnabled()) << def.name;
      open(name, def.how, [&] { action->trigger(); });
    }
    for (auto it = openers().begin(); it != openers().end(); ++it) {
      const QString name = it.key();
      const Opener o = it.value();
      open(name, o.how, [&] {
        ChildWindow* w = windowRegistry().get(name);
        if (!w) {  // a name that paints, not a window
          noWindow.insert(name);
          return;
        }
        if (o.prepare) o.prepare(w);
        if (windowRegistry().instance(name)) windowRegistry().show(windowRegistry().instance(name), o.how);
      });
    }
    QStringList never;
    for (const QString& name : windowRegistry().names())
      if (!opened.contains(name) && !noWindow.contains(name)) never << name;
    never.sort();
    EXPECT_TRUE(never.isEmpty()) << "never opened: " << never.join(", ").toStdString();
    std::cout << "layout at " << screen.width() << "×" << screen.height() << ": " << checked << " windows checked"
              << std::endl;
    return checked;
  }

  static frmLogin* login_;
};

frmLogin* Layout::login_ = nullptr;

TEST_F(Layout, TheProgramFontIsNotoCJK) {
  const QFontInfo info(QApplication::font());
  EXPECT_TRUE(info.family().startsWith("Noto Sans CJK")) << info.family().toStdString();
}

TEST_F(Layout, EveryWindowIsUsableAt1280x800) {
  ASSERT_TRUE(QFontInfo(QApplication::font()).family().startsWith("Noto Sans CJK"));
  EXPECT_GT(checkEveryWindow(QSize(1280, 800)), 0);
}

TEST_F(Layout, EveryWindowIsUsableAt1366x768) {
  ASSERT_TRUE(QFontInfo(QApplication::font()).family().startsWith("Noto Sans CJK"));
  EXPECT_GT(checkEveryWindow(QSize(1366, 768)), 0);
}

TEST_F(Layout, EveryWindowIsUsableAt1024x768) {
  ASSERT_TRUE(QFontInfo(QApplication::font()).family().startsWith("Noto Sans CJK"));
  EXPECT_GT(checkEveryWindow(QSize(1024, 768)), 0);
}

TEST_F(Layout, EveryWindowIsUsableAt1600x1000) {
  ASSERT_TRUE(QFontInfo(QApplication::font()).family().startsWith("Noto Sans CJK"));
  EXPECT_GT(checkEveryWindow(QSize(1600, 1000)), 0);
}

// Every window's own exit button closes it whole: no frame is left in the
// work area (an empty maximised frame would make every later window open
// maximised) and the window is gone from the screen.
TEST_F(Layout, EveryWindowsExitButtonClosesItWhole) {
  QStringList without, closed;
  windowRegistry().closeAll();  // the reminder the login opened
  ASSERT_TRUE(app::mainWindow()->mdiArea()->subWindowList().isEmpty());
  const int checked = checkEveryWindow(QSize(1280, 800), [&](const QString& name, ChildWindow* w, QMdiArea* mdi, QSize) {
    QAbstractButton* exit = exitButton(w);
    if (!exit) {
      without << name;
      return;
    }
    const QString caption = w->Caption(), pressed = exit->text();
    QPointer<ChildWindow> alive(w);
    exit->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    QStringList left;
    for (QMdiSubWindow* sub : mdi->subWindowList())
      left << (sub->windowTitle().isEmpty() ? QString("(untitled)") : sub->windowTitle());
    EXPECT_TRUE(left.isEmpty()) << name.toStdString() << " (" << caption.toStdString() << ") “" << pressed.toStdString()
                                << "” leaves " << left.join(", ").toStdString();
    EXPECT_FALSE(alive && alive->isVisible()) << name.toStdString() << " is still shown after “"
                                              << pressed.toStdString() << "”";
    if (left.isEmpty()) closed << name;
  });
  EXPECT_GT(checked, 0);
  EXPECT_GT(closed.size(), checked / 2);
  without.sort();
  std::cout << closed.size() << " windows closed by their exit button; without one: " << without.join(", ").toStdString()
            << std::endl;
  RecordProperty("without_exit_button", without.join(",").toStdString());
}

// Every window opens with the focus on a control the user types or chooses
// in: visible, enabled, a Tab stop, and no read-only box or caption.
TEST_F(Layout, EveryWindowOpensWithTheFocusOnAnInput) {
  QStringList faults;
  const int checked = checkEveryWindow(QSize(1366, 768), [&](const QString& name, ChildWindow* w, QMdiArea*, QSize) {
    QApplication::processEvents();
    QWidget* focus = w->focusWidget();
    if (QWidget* f = QApplication::focusWidget(); f && w->isAncestorOf(f)) focus = f;
    QString fault;
    if (!focus || focus == w)
      fault = "no control has the focus";
    else if (!takesInput(focus))
      fault = QString("the focus is on %1 (%2%3%4%5)")
                  .arg(focus->objectName().isEmpty() ? "an unnamed control" : focus->objectName())
                  .arg(focus->metaObject()->className())
                  .arg(focus->isVisible() ? "" : ", hidden")
                  .arg(focus->isEnabled() ? "" : ", disabled")
                  .arg((focus->focusPolicy() & Qt::TabFocus) ? "" : ", no Tab stop");
    if (!fault.isEmpty()) faults << name + " (" + w->Caption() + "): " + fault;
  });
  EXPECT_GT(checked, 0);
  EXPECT_TRUE(faults.isEmpty()) << faults.size() << " windows:\n  " << faults.join("\n  ").toStdString();
}

}  // namespace

namespace {

// The buttons that fill a window's lists from the conditions it opens with.
bool fillsTheLists(const QAbstractButton* b) {
  QString t = b->text();
  t.remove('&').remove(' ').remove(QChar(0x3000));
  static const QRegularExpression accelerator(R"([\[(（【][^\])）】]*[\])）】]$)");
  t.remove(accelerator);
  return t == "统计" || t == "查询" || t == "开始统计" || t == "刷新" || t == "读取数据" || t == "查询统计";
}

// The faults of a window's filled lists and boxes: a grid column or a
// drop-down list that shows its text cut while there is room beside it.
QStringList cutTexts(ChildWindow* w) {
  QStringList out;
  for (QWidget* c : w->findChildren<QWidget*>()) {
    if (!c->isVisibleTo(w) || insideCompound(c, w)) continue;
    const QString name = c->objectName().isEmpty() ? QString(c->metaObject()->className()) : c->objectName();
    if (auto* g = qobject_cast<FlexGrid*>(c)) out << elidedCells(g, name);
    else if (auto* box = qobject_cast<QComboBox*>(c)) out << cutComboText(box, name);
  }
  return out;
}

}  // namespace

// With the demo data in them, at 1366×768: every window's lists, filled by
// its 统计 or 查询 from the conditions it opens with (or by the steps below),
// show their texts whole wherever the window has room for them.
TEST_F(Layout, FilledListsShowTheirTextsWhereThereIsRoom) {
  QStringList faults;
  const int checked = checkEveryWindow(QSize(1366, 768), [&](const QString& name, ChildWindow* w, QMdiArea*, QSize) {
    QApplication::processEvents();
    // Lists still without a choice get one, as a user picks them: office 01
    // where it is offered, else the first entry (twice: a choice fills the
    // next list, such as the buildings of an office).
    for (int round = 0; round < 2; ++round)
      for (QComboBox* c : w->findChildren<QComboBox*>()) {
        if (!c->isVisibleTo(w) || !c->isEnabled() || insideCompound(c, w) || c->currentIndex() >= 0 || c->count() == 0)
          continue;
        const int office = c->findText("01", Qt::MatchStartsWith);
        const int i = office >= 0 ? office : 0;
        c->setCurrentIndex(i);
        Q_EMIT c->activated(i);
        Q_EMIT c->textActivated(c->itemText(i));
        QApplication::processEvents();
        if (!w->isVisible()) return;
      }
    // Every office and item of the conditions, where a 全选 or 全部 box offers them all.
    for (QCheckBox* all : w->findChildren<QCheckBox*>())
      if (all->isVisibleTo(w) && all->isEnabled() &&
          (all->text().remove(' ') == "全选" || all->text().remove(' ') == "全部") && !all->isChecked()) {
        all->click();
        QApplication::processEvents();
      }
    for (QPushButton* b : w->findChildren<QPushButton*>()) {
      if (!b->isVisibleTo(w) || !b->isEnabled() || insideCompound(b, w) || !fillsTheLists(b)) continue;
      b->click();
      QApplication::processEvents();
      break;
    }
    if (!w->isVisible()) return;
    // A master list whose first row, clicked, fills the list beside it.
    static const QSet<QString> masterFirst = {"frm总分表差额分摊处理", "frm能耗分摊情况表"};
    if (masterFirst.contains(name))
      if (auto* master = w->findChild<FlexGrid*>("MSFlexGrid1"); master && master->Rows() > 1) {
        user::clickCell(master, 1, 1);
        QApplication::processEvents();
      }
    const QStringList cut = cutTexts(w);
    if (!cut.isEmpty()) faults << name + " (" + w->Caption() + "):\n    " + cut.join("\n    ");
    saveScreenshot(frame(w), QString("filled_%1").arg(name));
  });
  EXPECT_GT(checked, 0);
  EXPECT_TRUE(faults.isEmpty()) << faults.size() << " windows:\n  " << faults.join("\n  ").toStdString();
}
