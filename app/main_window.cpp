#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QLinearGradient>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

#include "app/login.h"
#include "common/session.h"
#include "toolkit/settings/settings.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/window_registry.h"

namespace {
QPointer<MDIForm1> g_main;
QPointer<QWidget> g_login;
std::function<void()> g_relogin;

constexpr int kTwips = 15;  // twips per pixel

const QStringList& exemptControls() {
  static const QStringList names = {"注销", "关于", "关于软件", "联系我们", "退出", "退出系统"};
  return names;
}

// The banner picture, drawn by the program: 1028 × 54 pixels.
QPixmap makeBannerPicture() {
  QPixmap pix(1028, 54);
  QPainter p(&pix);
  QLinearGradient g(0, 0, 1028, 0);
  g.setColorAt(0, QColor(18, 62, 120));
  g.setColorAt(0.55, QColor(40, 110, 170));
  g.setColorAt(1, QColor(120, 180, 220));
  p.fillRect(pix.rect(), g);
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 6; ++i) {  // stylised buildings on the right
    const int x = 800 + i * 36, h = 18 + (i * 13) % 30;
    p.setBrush(QColor(255, 255, 255, 40 + i * 12));
    p.drawRect(x, 54 - h, 26, h);
  }
  p.setPen(Qt::white);
  QFont f("Noto Sans CJK SC");
  f.setPixelSize(26);
  f.setBold(true);
  p.setFont(f);
  p.drawText(QRect(24, 0, 500, 54), Qt::AlignVCenter | Qt::AlignLeft, "晴廊商管");
  f.setPixelSize(13);
  f.setBold(false);
  p.setFont(f);
  p.drawText(QRect(160, 0, 420, 54), Qt::AlignVCenter | Qt::AlignLeft, "商业物业经营管理平台");
  return pix;
}

// Every resize of the client area clears its background picture and shows
// Frmtu, which paints the picture again at the new size.
class BackgroundRepaint : public QObject {
 public:
  BackgroundRepaint(QMdiArea* area, QBrush plain) : QObject(area), area_(area), plain_(std::move(plain)) {}
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Resize && watched == area_->viewport()) {
      area_->setBackground(plain_);
      windowRegistry().open("Frmtu", OpenHow::Plain);
    }
    return false;
  }

 private:
  QMdiArea* area_;
  QBrush plain_;
};
}  // namespace

std::vector<BannerCopy> bannerCopies(int W, int H, int picW, int picH) {
  std::vector<BannerCopy> out;
  for (int i = 1; i <= 10000 && W - 4000 > 8850 + 300 * i; ++i)
    out.push_back({QRect(8850, 0, 300, picH), QRect(8850 + 300 * i, 0, 300, H)});
  out.push_back({QRect(8850, 0, picW - 8850, picH), QRect(W - 4000, 0, 4000, H)});
  return out;
}

BannerBox::BannerBox(QWidget* parent) : QWidget(parent), picture_(makeBannerPicture()) {
  setObjectName("Picture1");
  setFixedHeight(picture_.height());
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label1->setStyleSheet("color: white;");
  Label1->move(600, 18);
}

void BannerBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawPixmap(0, 0, picture_);  // the design-time picture stays as the background
  const auto copies = bannerCopies(width() * kTwips, height() * kTwips, picture_.width() * kTwips,
                                   picture_.height() * kTwips);
  auto px = [](const QRect& r) {
    return QRectF(r.x() / double(kTwips), r.y() / double(kTwips), r.width() / double(kTwips),
                  r.height() / double(kTwips));
  };
  for (const BannerCopy& c : copies) p.drawPixmap(px(c.target), picture_, px(c.source));
}

提醒选择 选择启动提醒(const Database& db, const QString& department, const QString& post) {
  提醒选择 out;
  Query c = db.query("SELECT 启用提醒, 提前天数 FROM 合同提醒设置 WHERE 部门代号 = ? AND 岗位代号 = ?",
                     {department, post});
  if (c.next() && c.boolean("启用提醒")) {
    // Days ahead as a whole number, halves to the even neighbour; null is 0.
    const Money days = c.money("提前天数").rounded(0, Rounding::HalfToEven);
    // A count beyond a 16-bit whole number is an overflow: no reminder opens.
    const qint64 n = days.raw() / Money::kScale;
    if (n < -32768 || n > 32767) throw DbError(QStringLiteral("溢出"), QStringLiteral("6"), {}, false);
    if (n < 1) return out;
    out.kind = 提醒选择::ContractExpiry;
    out.tag = QString::number(n);
    return out;
  }
  Query o = db.query("SELECT 启用提醒 FROM 欠费提醒设置 WHERE 部门代号 = ? AND 岗位代号 = ?", {department, post});
  if (o.next() && o.boolean("启用提醒")) {
    out.kind = 提醒选择::Overdue;
    out.tag = "1";
  }
  return out;
}

bool 查询专项审核权限(const Database& db, const QString& department, const QString& post) {
  return db.exists("SELECT ID FROM 专项审核权限表 WHERE 部门代号 = ? AND 岗位代号 = ? AND 类型 = ?",
                   {department, post, QString("商用项目管理")});
}

void 读取计量单位(const Database& db) {
  计量单位数组.clear();
  Query q = db.query("SELECT 单位名称 FROM 计量单位列表 ORDER BY ID");
  while (q.next()) 计量单位数组.push_back(q.text("单位名称").left(30).leftJustified(30, ' '));
  if (计量单位数组.empty()) 计量单位数组.push_back(QString());
}

void 读取收费项目(const Database& db) {
  收费项目数组.clear();
  Query q = db.query(QString("SELECT XM, DH, ID FROM SetupSFXM WHERE 终止日期 IS NULL ORDER BY %1, DH")
                         .arg(db.dialect().length("DH")));
  while (q.next()) 收费项目数组.push_back({q.text("XM"), q.text("DH"), int(q.integer("ID"))});
  if (收费项目数组.empty()) 收费项目数组.push_back({});
}

MDIForm1::MDIForm1(QWidget* parent) : QMainWindow(parent) {
  setObjectName("MDIForm1");
  setWindowTitle("晴廊商管");
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  Picture1 = new BannerBox(central);
  area_ = new QMdiArea(central);
  area_->setObjectName("mdiArea");
  area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area_->setBackground(QColor(0x80, 0x90, 0xA8));
  area_->viewport()->installEventFilter(new BackgroundRepaint(area_, area_->background()));
  layout->addWidget(Picture1);
  layout->addWidget(area_, 1);
  setCentralWidget(central);
  windowRegistry().setHost(area_);
  buildMenu();
  resize(1200, 800);
}

MDIForm1::~MDIForm1() {
  if (windowRegistry().host() == area_) windowRegistry().setHost(nullptr);
}

void MDIForm1::buildMenu() {
  QMenu* current = nullptr;
  for (const MenuControlDef& def : menuControls()) {
    const QString caption = QString::fromUtf8(def.caption ? def.caption : def.name);
    QAction* action = nullptr;
    if (def.kind == MenuKind::Top) {
      current = menuBar()->addMenu(caption);
      current->setObjectName(QString::fromUtf8(def.name));
      current->setToolTipsVisible(true);
      action = current->menuAction();
      if (QString::fromUtf8(def.name) == "关于") {
        QMenu* about = current;
        connect(about, &QMenu::aboutToShow, this, [this, about] { rebuildWindowList(about); });
      }
    } else if (def.kind == MenuKind::Separator) {
      action = current->addSeparator();
    } else {
      action = current->addAction(caption);
      const MenuControlDef* d = &def;
      connect(action, &QAction::triggered, this, [this, d] { runGuarded(d->name, [&] { runEntry(*d); }); });
    }
    action->setObjectName(QString::fromUtf8(def.name));
    if (def.hidden) action->setVisible(false);
    controls_.push_back({&def, action});
  }
  markUnavailable();
}

QAction* MDIForm1::control(const QString& name) const {
  for (const Control& c : controls_)
    if (c.action->objectName() == name) return c.action;
  return nullptr;
}

QStringList MDIForm1::controlNames() const {
  QStringList out;
  for (const Control& c : controls_) out << c.action->objectName();
  return out;
}

void MDIForm1::runEntry(const MenuControlDef& def) {
  const QString name = QString::fromUtf8(def.name);
  if (name == "退出") {
    app::exitProgram();
    return;
  }
  if (name == "注销") {
    注销();
    return;
  }
  if (name == "联系我们") {
    const QString url = settings::get("MainMenu", "ContactUrl", "https://www.qinglang.example/contact");
    if (!QDesktopServices::openUrl(QUrl(url))) MsgBox("无法打开联系页面：" + url, vbInformation);
    return;
  }
  if (def.window) windowRegistry().open(QString::fromUtf8(def.window), def.how);
}

void MDIForm1::markUnavailable() {
  // Entries whose window this version does not have stay disabled.
  for (const Control& c : controls_) {
    if (c.def->kind != MenuKind::Entry || !c.def->window) continue;
    if (!windowRegistry().has(QString::fromUtf8(c.def->window))) {
      c.action->setEnabled(false);
      c.action->setToolTip("此版本尚未提供该功能");
    }
  }
}

void MDIForm1::权限设置(const QString& executableName) {
  for (const Control& c : controls_) {
    const QString name = c.action->objectName();
    if (c.def->kind == MenuKind::Separator || exemptControls().contains(name)) continue;
    c.action->setEnabled(false);
  }
  try {
    Query q = 数据库连接.query(
        "SELECT DISTINCT 岗位权限设置.ID, 岗位权限设置.组代号, 岗位权限设置.岗位代号, 岗位权限设置.授权, "
        "GroupPrivilege.FormName, GroupPrivilege.Popedom "
        "FROM 岗位权限设置 INNER JOIN GroupPrivilege ON 岗位权限设置.组代号 = GroupPrivilege.GroupID "
        "WHERE 岗位权限设置.授权 = 1 AND 岗位权限设置.岗位代号 = ? AND GroupPrivilege.Memo = ? "
        "ORDER BY GroupPrivilege.Popedom",
        {当前岗位代号, executableName});
    std::vector<std::pair<QString, bool>> rows;
    while (q.next()) {
      if (q.isNull("Popedom")) throw DbError("无效使用 Null", "94", {}, false);
      rows.emplace_back(q.text("FormName"), q.boolean("Popedom"));
    }
    for (const auto& [formName, popedom] : rows) {
      for (const Control& c : controls_) {
        if (c.action->objectName() == formName) {
          c.action->setEnabled(popedom);
          break;
        }
      }
    }
  } catch (...) {
    int number = -1;
    const QString text = currentExceptionText(&number);
    MsgBox(errorBoxText("错误号：%1\n错误描述：%2", number, text), vbInformation, "提示");
  }
  markUnavailable();
}

void MDIForm1::读取专项审核权限() { 专项审核权限 = 查询专项审核权限(数据库连接, 当前部门编号, 当前岗位代号); }

void MDIForm1::Form_Load() {
  // Each step reports its own failure and the window stays usable.
  if (当前工号 != kSuperUser) 权限设置(程序名());
  runGuarded("读取专项审核权限", [this] { 读取专项审核权限(); });
  runGuarded("计量单位列表", [] { 读取计量单位(数据库连接); });
  runGuarded("SetupSFXM", [] { 读取收费项目(数据库连接); });
  if (g_login) g_login->close();
  runGuarded("启动提醒", [] {
    const 提醒选择 r = 选择启动提醒(数据库连接, 当前部门编号, 当前岗位代号);
    if (r.kind == 提醒选择::None) return;
    const QString name = r.kind == 提醒选择::ContractExpiry ? "frm合同到期提醒" : "frm应收帐款到期提醒";
    if (ChildWindow* w = windowRegistry().get(name)) {
      w->Tag = r.tag;
      windowRegistry().show(w, OpenHow::Front);
    }
  });
}

void MDIForm1::setReloginRunner(std::function<void()> r) { g_relogin = std::move(r); }

void MDIForm1::注销() {
  if (!windowRegistry().closeAll()) return;  // a window refused to close: stay logged in
  if (g_relogin) {
    g_relogin();
  } else {
    frmLogin login(this);
    login.Tag = "切换";
    login.Label2->hide();
    login.List1->hide();
    login.txtPassword->clear();
    login.Form_Load(QString());
    login.exec();
  }
  权限设置(程序名());
}

void MDIForm1::rebuildWindowList(QMenu* menu) {
  for (QAction* a : windowListActions_) {
    menu->removeAction(a);
    a->deleteLater();
  }
  windowListActions_.clear();
  const QList<QMdiSubWindow*> subs = area_->subWindowList();
  if (subs.isEmpty()) return;
  windowListActions_ << menu->addSeparator();
  int n = 0;
  for (QMdiSubWindow* sub : subs) {
    QAction* a = menu->addAction(QString("&%1 %2").arg(++n).arg(sub->windowTitle()));
    a->setCheckable(true);
    a->setChecked(sub == area_->activeSubWindow());
    QPointer<QMdiSubWindow> target(sub);
    connect(a, &QAction::triggered, this, [this, target] {
      if (target) area_->setActiveSubWindow(target);
    });
    windowListActions_ << a;
  }
}

void MDIForm1::closeEvent(QCloseEvent* e) {
  e->accept();
  app::exitProgram();
}

namespace app {

MDIForm1* mainWindow() { return g_main; }

void setLoginWindow(QWidget* w) { g_login = w; }

void showMainWindow() {
  if (!g_main) {
    g_main = new MDIForm1;
    g_main->setAttribute(Qt::WA_DeleteOnClose, false);
    // The whole screen, also where no window manager maximizes it: nothing of
    // the menu bar or the client area lies beyond the screen's edge.
    g_main->showMaximized();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect free = screen->availableGeometry();
      // Without a window manager nothing maximizes it; with one that has
      // not yet done so, this is the size it is about to get anyway.
      if (g_main->frameGeometry() != free) {
        const QMargins frame(g_main->geometry().left() - g_main->frameGeometry().left(),
                             g_main->geometry().top() - g_main->frameGeometry().top(),
                             g_main->frameGeometry().right() - g_main->geometry().right(),
                             g_main->frameGeometry().bottom() - g_main->geometry().bottom());
        g_main->setGeometry(free - frame);
      }
    }
    g_main->Form_Load();
  } else {
    g_main->show();
  }
  g_main->raise();
  g_main->activateWindow();
}

}  // namespace app
