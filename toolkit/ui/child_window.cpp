#include "toolkit/ui/child_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QEventLoop>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QScreen>
#include <utility>

namespace {
std::function<QStringList()> g_sessionInfo;
}

void ChildWindow::setSessionInfoProvider(std::function<QStringList()> p) { g_sessionInfo = std::move(p); }

ChildWindow::ChildWindow(const QString& windowName, QWidget* parent)
    : QWidget(parent), windowName_(windowName) {
  setObjectName(windowName);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  body_ = new QWidget(this);
  body_->setObjectName("body");
  layout->addWidget(body_, 1);
}

ChildWindow::~ChildWindow() = default;

void ChildWindow::addSessionStatusBar(const QStringList& captions) {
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
  for (const QString& c : captions) captionPanels_.push_back(panel(c, 1));
  const QStringList who = g_sessionInfo ? g_sessionInfo() : QStringList();
  for (int i = 0; i < 3; ++i) panel(i < who.size() ? who[i] : QString(), 0)->setObjectName(QString("session%1").arg(i));
  datePanel_ = panel({}, 0);
  datePanel_->setObjectName("date");
  timePanel_ = panel({}, 0);
  timePanel_->setObjectName("time");
  static_cast<QVBoxLayout*>(layout())->addWidget(statusBar_);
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

QString ChildWindow::panelText(int index) const {
  return index >= 0 && index < int(panels_.size()) ? panels_[size_t(index)]->text() : QString();
}

void ChildWindow::setPanelText(int index, const QString& text) {
  if (index >= 0 && index < int(panels_.size())) panels_[size_t(index)]->setText(text);
}

void ChildWindow::refreshClock() {
  const QDateTime now = QDateTime::currentDateTime();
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
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) return sub->close();
  return close();
}

bool ChildWindow::isFormActivation(QEvent* e) {
  if (e->type() != QEvent::ActivationChange) return false;
  if (!isActiveWindow()) {
    leftForMessageBox_ = qobject_cast<QMessageBox*>(QApplication::activeWindow()) != nullptr;
    return false;
  }
  const bool fromMessageBox = std::exchange(leftForMessageBox_, false);
  return isVisible() && !fromMessageBox;
}

void ChildWindow::closeEvent(QCloseEvent* e) {
  if (unloading_) { e->accept(); return; }
  bool cancel = false;
  QueryUnload(cancel);
  if (cancel) {
    e->ignore();
    return;
  }
  unloading_ = true;
  Unload();
  e->accept();
  Q_EMIT closed();
  setAttribute(Qt::WA_DeleteOnClose, true);
}

void ChildWindow::showModal() {
  modal_ = true;
  QWidget* main = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<QMainWindow*>(w) && w->isVisible()) main = w;
  setParent(main, Qt::Dialog);
  setWindowModality(Qt::ApplicationModal);
  if (size().isEmpty() || !testAttribute(Qt::WA_Resized)) adjustSize();
  centreInMainWindow();
  QEventLoop loop;
  QPointer<ChildWindow> self(this);
  connect(this, &ChildWindow::closed, &loop, &QEventLoop::quit);
  connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
  show();
  raise();
  activateWindow();
  loop.exec();
  if (self) modal_ = false;
}

void ChildWindow::centreInMainWindow() {
  QWidget* target = window();
  QRect area;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    if (sub->mdiArea()) area = sub->mdiArea()->viewport()->rect();
    target = sub;
  } else {
    QWidget* main = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<QMainWindow*>(w) && w->isVisible()) main = w;
    area = main ? main->geometry() : (screen() ? screen()->availableGeometry() : QRect());
  }
  if (area.isEmpty()) return;
  const QSize s = target->frameGeometry().size();
  target->move(area.x() + std::max(0, (area.width() - s.width()) / 2),
               area.y() + std::max(0, (area.height() - s.height()) / 2));
}
