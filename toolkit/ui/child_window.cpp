/*
 * Gives each window its body, optional status bar, closing sequence and placement. A close passes
 * through closeEvent, which asks QueryUnload first, then runs Unload and emits closed; showModal
 * waits for that signal in an event loop of its own. In an MDI area, placeInWorkArea sets the
 * frame's first size and position, and keepInWorkArea corrects both with the layout minimums of a
 * later moment. The two status bar builders share one bar pointer, the date and time labels and
 * the timer, so whichever runs first wins.
 */
#include "toolkit/ui/child_window.h"

#include "toolkit/ui/tab_stops.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QEventLoop>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QAbstractScrollArea>
#include <QMdiArea>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <algorithm>
#include <utility>
#include "toolkit/clock/clock.h"

namespace {
// Shared by all windows and asked once while a bar is built, so bars already made keep their old
// texts. Unset, it counts as an empty list and the user panels stay blank.
std::function<QStringList()> g_sessionInfo;

// The main window's work area on the screen: its MDI viewport, else its
// client area; empty without a visible main window.
QRect mainWorkArea() {
  QWidget* main = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<QMainWindow*>(w) && w->isVisible()) main = w;
  if (!main) return {};
  // The viewport's corner is mapped to the screen because callers place top-level windows with the
  // result, and those use global coordinates.
  if (auto* mdi = main->findChild<QMdiArea*>())
    if (mdi->isVisible()) return QRect(mdi->viewport()->mapToGlobal(QPoint(0, 0)), mdi->viewport()->size());
  return main->geometry();
}
}  // namespace

void ChildWindow::setSessionInfoProvider(std::function<QStringList()> p) { g_sessionInfo = std::move(p); }

ChildWindow::ChildWindow(const QString& windowName, QWidget* parent)
    : QWidget(parent), windowName_(windowName) {
  setObjectName(windowName);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  body_ = new QWidget(this);
  body_->setObjectName("body");
  // The stretch gives the body all spare height, so a status bar appended later keeps its own
  // height at the bottom.
  layout->addWidget(body_, 1);
}

ChildWindow::~ChildWindow() = default;

void ChildWindow::addSessionStatusBar(const QStringList& captions) {
  // Also true after addStatusBarPanels: a second build would replace the label pointers and start
  // another timer.
  if (statusBar_) return;
  statusBar_ = new QStatusBar(this);
  statusBar_->setObjectName("StatusBar1");
  statusBar_->setSizeGripEnabled(false);
  auto panel = [this](const QString& text, int stretch) {
    auto* l = new QLabel(text, statusBar_);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setContentsMargins(4, 0, 4, 0);
    statusBar_->addWidget(l, stretch);
    return l;
  };
  // Stretch 1 shares the spare width among the caption panels, while the panels added below with 0
  // stay as wide as their text.
  for (const QString& c : captions) captionPanels_.push_back(panel(c, 1));
  const QStringList who = g_sessionInfo ? g_sessionInfo() : QStringList();
  // A provider that returns fewer than three texts still yields session0 to session2, the rest of
  // them empty.
  for (int i = 0; i < 3; ++i) panel(i < who.size() ? who[i] : QString(), 0)->setObjectName(QString("session%1").arg(i));
  datePanel_ = panel({}, 0);
  datePanel_->setObjectName("date");
  timePanel_ = panel({}, 0);
  timePanel_->setObjectName("time");
  static_cast<QVBoxLayout*>(layout())->addWidget(statusBar_);
  // Filled at once, since the timer's first tick comes a second later.
  refreshClock();
  clock_ = new QTimer(this);
  connect(clock_, &QTimer::timeout, this, &ChildWindow::refreshClock);
  clock_->start(1000);
}

void ChildWindow::addStatusBarPanels(const QStringList& layoutTexts) {
  if (statusBar_) return;
  statusBar_ = new QStatusBar(this);
  statusBar_->setObjectName("StatusBar1");
  statusBar_->setSizeGripEnabled(false);
  const QStringList who = g_sessionInfo ? g_sessionInfo() : QStringList();
  for (const QString& t : layoutTexts) {
    QString text = t;
    if (t == "{姓名}") text = who.value(0);
    else if (t == "{部门}") text = who.value(1);
    else if (t == "{岗位}") text = who.value(2);
    else if (t == "{日期}" || t == "{时间}") text.clear();
    auto* l = new QLabel(text, statusBar_);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setContentsMargins(4, 0, 4, 0);
    // The layout text decides here, not the shown one: an empty layout text becomes a filler that
    // stretches, while a placeholder whose value is empty stays narrow.
    statusBar_->addWidget(l, t.isEmpty() ? 1 : 0);
    if (t == "{日期}") datePanel_ = l;
    if (t == "{时间}") timePanel_ = l;
    panels_.push_back(l);
  }
  static_cast<QVBoxLayout*>(layout())->addWidget(statusBar_);
  refreshClock();
  clock_ = new QTimer(this);
  connect(clock_, &QTimer::timeout, this, &ChildWindow::refreshClock);
  clock_->start(1000);
}

// Only addStatusBarPanels fills panels_, so for a bar made by addSessionStatusBar this returns an
// empty text for every index.
QString ChildWindow::panelText(int index) const {
  return index >= 0 && index < int(panels_.size()) ? panels_[size_t(index)]->text() : QString();
}

void ChildWindow::setPanelText(int index, const QString& text) {
  if (index >= 0 && index < int(panels_.size())) panels_[size_t(index)]->setText(text);
}

void ChildWindow::refreshClock() {
  const QDateTime now = Clock::now();
  // Either label may be null, as a custom layout need not contain both placeholders.
  if (datePanel_) datePanel_->setText(now.toString("yyyy-MM-dd"));
  if (timePanel_) timePanel_->setText(now.toString("HH:mm:ss"));
}

void ChildWindow::setStatusPanel(int index, const QString& text) {
  if (index >= 0 && index < int(captionPanels_.size())) captionPanels_[index]->setText(text);
}

QString ChildWindow::statusPanel(int index) const {
  if (index >= 0 && index < int(captionPanels_.size())) return captionPanels_[index]->text();
  return {};
}

bool ChildWindow::closeWindow() {
  // Inside an MDI area the frame is closed. Qt passes the close on to the inner widget, so
  // QueryUnload still decides and a cancel comes back as false.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) return sub->close();
  return close();
}

bool ChildWindow::isFormActivation(QEvent* e) {
  if (e->type() != QEvent::ActivationChange) return false;
  if (!isActiveWindow()) {
    leftForMessageBox_ = qobject_cast<QMessageBox*>(QApplication::activeWindow()) != nullptr;
    return false;
  }
  // Reads the mark and clears it in one step, so one message box suppresses one return and not the
  // activations after it.
  const bool fromMessageBox = std::exchange(leftForMessageBox_, false);
  return isVisible() && !fromMessageBox;
}

void ChildWindow::closeEvent(QCloseEvent* e) {
  // A further close event after a completed unload is accepted without running QueryUnload and
  // Unload again.
  if (unloading_) { e->accept(); return; }
  bool cancel = false;
  QueryUnload(cancel);
  if (cancel) {
    e->ignore();
    return;
  }
  // Set before Unload runs, so a close event that arrives during it does not start the sequence
  // anew.
  unloading_ = true;
  Unload();
  e->accept();
  Q_EMIT closed();
  // Set only after an accepted close, so a cancelled one leaves the window alive. Qt reads the
  // attribute when this event has returned and deletes through deleteLater, so handlers of closed
  // can still read the window.
  setAttribute(Qt::WA_DeleteOnClose, true);
}

void ChildWindow::showModal() {
  modal_ = true;
  QWidget* main = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<QMainWindow*>(w) && w->isVisible()) main = w;
  // Changing parent and flags hides a widget in Qt, so show has to come after this.
  setParent(main, Qt::Dialog);
  setWindowModality(Qt::ApplicationModal);
  // An explicit resize sets WA_Resized and is kept; otherwise the contents decide.
  if (size().isEmpty() || !testAttribute(Qt::WA_Resized)) adjustSize();
  const QRect area = mainWorkArea();
  // The minimum is applied last and wins over the work area: size 1000x500 in an area of 800x600
  // with minimum width 900 becomes 800x500, then 900x500.
  if (!area.isEmpty()) resize(size().boundedTo(area.size()).expandedTo(minimumSize()));
  centreInMainWindow();
  QEventLoop loop;
  QPointer<ChildWindow> self(this);
  connect(this, &ChildWindow::closed, &loop, &QEventLoop::quit);
  // A window destroyed without a close must end the loop too, or this call would not return.
  connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
  show();
  raise();
  activateWindow();
  // Opened on a box the user cannot write in: the first input takes the focus.
  focusFirstInput(this);
  QTimer::singleShot(0, this, [self] {
    if (self) focusFirstInput(self);
  });
  loop.exec();
  if (self) modal_ = false;
}

void ChildWindow::centreInMainWindow() {
  // Marked before any early return, so a window that centres itself while loading, before it has
  // an MDI frame, is still centred by placeInWorkArea.
  centred_ = true;
  QWidget* target = window();
  QRect area;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    // A subwindow moves in viewport coordinates, so this area starts at 0, 0, while the other
    // branch works in screen coordinates.
    if (sub->mdiArea()) area = sub->mdiArea()->viewport()->rect();
    target = sub;
  } else {
    area = mainWorkArea();
    if (area.isEmpty() && screen()) area = screen()->availableGeometry();
  }
  if (area.isEmpty()) return;
  const QSize s = target->frameGeometry().size();
  // An area 800 wide puts a 600 wide window 100 from its left edge; a 1000 wide one gets offset 0,
  // not -100, and its title bar stays in reach.
  target->move(area.x() + std::max(0, (area.width() - s.width()) / 2),
               area.y() + std::max(0, (area.height() - s.height()) / 2));
}

QSize ChildWindow::firstSize() const {
  QSize s = testAttribute(Qt::WA_Resized) ? size() : sizeHint();
  // A widget without a layout can have an invalid hint of -1 by -1, which is raised to 0 before
  // the minimums apply.
  if (!s.isValid()) s = s.expandedTo(QSize(0, 0));
  return s.expandedTo(minimumSizeHint()).expandedTo(minimumSize());
}

void ChildWindow::placeInWorkArea() {
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  QMdiArea* mdi = sub ? sub->mdiArea() : nullptr;
  if (!mdi || sub->isMaximized()) return;
  const QRect area = mdi->viewport()->rect();
  if (area.isEmpty()) return;
  // Grids and lists filled while loading ask for their new widths.
  for (QAbstractScrollArea* v : findChildren<QAbstractScrollArea*>()) v->updateGeometry();
  QSize want = firstSize();
  // The frame around the window: its borders and its title bar.
  const QMargins m = sub->contentsMargins();
  const QSize frame(m.left() + m.right(), m.top() + m.bottom());
  // Contents that cannot shrink into the area scroll inside it: the body
  // moves into a scroll area, which asks for little room of its own.
  const QSize room = area.size() - frame;
  // The scroll area's viewport sits between it and the body, so the grandparent tells whether the
  // body has moved already. An explicit minimum size larger than the room rules the move out,
  // because scrolling inside could not make the window smaller.
  if (body_ && !qobject_cast<QScrollArea*>(body_->parentWidget() ? body_->parentWidget()->parentWidget() : nullptr) &&
      (minimumSizeHint().width() > room.width() || minimumSizeHint().height() > room.height()) &&
      minimumSize().width() <= room.width() && minimumSize().height() <= room.height()) {
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("bodyScroll");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* box = static_cast<QVBoxLayout*>(layout());
    const int at = box->indexOf(body_);
    box->removeWidget(body_);
    scroll->setWidget(body_);
    box->insertWidget(at, scroll, 1);
    // Recalculates the layout now, so that minimumSizeHint below reflects the scroll area and no
    // longer the body.
    box->activate();
  }
  want = want.boundedTo(room).expandedTo(minimumSizeHint().boundedTo(room));
  QSize outer = (want + frame).boundedTo(area.size());
  sub->resize(outer);
  // The frame may settle on another size than asked for, so the position is worked out from the
  // real one.
  outer = sub->size().boundedTo(area.size());

  QPoint at;
  if (centred_) {
    at = QPoint((area.width() - outer.width()) / 2, (area.height() - outer.height()) / 2);
  } else {
    // Cascade: one title bar's step below and right of each window already
    // open in its normal state, starting again at the corner where the next
    // step would leave the area.
    int others = 0;
    for (QMdiSubWindow* s : mdi->subWindowList())
      if (s != sub && s->isVisible() && !s->isMaximized() && !s->isMinimized()) ++others;
    const int step = std::max(16, m.top());
    const int spanX = std::max(1, area.width() - outer.width() + 1);
    const int spanY = std::max(1, area.height() - outer.height() + 1);
    // Spans of at least 1 keep the modulo defined. With 3 other windows, step 30 and 200 by 80
    // pixels to spare, the spans are 201 and 81 and k is 90 % 81 = 9.
    const int k = others * step % std::min(spanX, spanY);
    at = QPoint(k, k);
  }
  // The upper bound is kept at 0 or more because std::clamp needs its low bound not above its high
  // one.
  at.setX(std::clamp(at.x(), 0, std::max(0, area.width() - outer.width())));
  at.setY(std::clamp(at.y(), 0, std::max(0, area.height() - outer.height())));
  sub->move(at);
}

void ChildWindow::keepInWorkArea() {
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  QMdiArea* mdi = sub ? sub->mdiArea() : nullptr;
  if (!mdi || sub->isMaximized() || sub->isMinimized()) return;
  const QRect area = mdi->viewport()->rect();
  if (area.isEmpty()) return;
  const QSize frame = sub->size() - size();
  const QSize least = (minimumSizeHint() + frame).boundedTo(area.size());
  // Grown to the minimum first and cut to the area last, so the area wins. The move follows
  // because its bounds use the new size.
  sub->resize(sub->size().expandedTo(least).boundedTo(area.size()));
  sub->move(std::clamp(sub->x(), 0, std::max(0, area.width() - sub->width())),
            std::clamp(sub->y(), 0, std::max(0, area.height() - sub->height())));
}
