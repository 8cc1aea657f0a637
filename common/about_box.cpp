/*
 * Builds and runs the about box, a small fixed-size child window. The constructor creates the
 * widgets and their fixed texts, and Form_Load fills in what is known only on opening: the banner,
 * the version and the company names. The banner is a snapshot taken once, and a painted gradient
 * stands in when no picture could be taken. Mouse clicks and the keyboard end in the same two
 * click handlers, so a change to a button's action belongs there.
 */
#include "common/about_box.h"

#include <QApplication>
#include <QLinearGradient>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPainter>
#include <QKeyEvent>

#include "common/session.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/msgbox.h"

namespace {

// Divides sizes given in twips into pixels at 96 dpi (1440 / 96 = 15): 8640 by 7080 becomes 576 by
// 472, and the banner height of 810 becomes 54.
constexpr int kTwips = 15;
constexpr int kVersionRevision = 0;

// The banner at the top: the one the main window shows, or the program's
// colours when there is no main window.
class BannerPicture : public QWidget {
 public:
  explicit BannerPicture(QWidget* parent) : QWidget(parent) {}
  // Looks through the application's top-level windows for a main window holding a widget named
  // Picture1 and copies its look into picture_. Call it once this widget has its final width,
  // since that width limits the copy. When nothing is found picture_ stays null and paintEvent
  // draws the gradient.
  void takeBanner() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (!qobject_cast<QMainWindow*>(top)) continue;
      if (auto* banner = top->findChild<QWidget*>("Picture1")) {
        // A widget without area would give a null picture, so it is passed over.
        if (banner->width() > 0 && banner->height() > 0) {
          // A banner wider than this widget is cut at the right, not shrunk: of 1000 pixels the
          // left 576 are kept. The height is taken whole, and paintEvent then stretches or
          // squeezes the copy to fit its own rectangle.
          picture_ = banner->grab(QRect(0, 0, std::min(banner->width(), width()), banner->height()));
          update();
          return;
        }
      }
    }
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (!picture_.isNull()) {
      p.drawPixmap(rect(), picture_);
      return;
    }
    QLinearGradient g(0, 0, width(), 0);
    g.setColorAt(0, QColor(18, 62, 120));
    g.setColorAt(1, QColor(120, 180, 220));
    p.fillRect(rect(), g);
    p.setPen(Qt::white);
    QFont f("Noto Sans CJK SC");
    f.setPixelSize(24);
    f.setBold(true);
    p.setFont(f);
    p.drawText(rect().adjusted(20, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, "晴廊商管");
  }

 private:
  QPixmap picture_;
};

// The parent owns the label and deletes it. The object name makes it findable with findChild.
QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& r) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setGeometry(r);
  return l;
}

}  // namespace

QString 程序版本文本() {
  return QString("%1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision);
}

// Labels created with an empty text here get it in Form_Load.
frmAbout::frmAbout(QWidget* parent) : ChildWindow("frmAbout", parent) {
  setCaption("关于晴廊平台系统2011版");
  QWidget* b = body();
  b->setFixedSize(8640 / kTwips, 7080 / kTwips);
  const int w = b->width();

  auto* banner = new BannerPicture(b);
  banner->setObjectName("Picture1");
  banner->setGeometry(0, 0, w, 810 / kTwips);
  // Kept as a plain QWidget because BannerPicture is known only in this source; Form_Load casts it
  // back.
  Picture1 = banner;

  lblVersion = label(b, "lblVersion", "版本", QRect(24, 70, 200, 20));
  Label7 = label(b, "Label7", "", QRect(24, 94, 528, 24));
  QFont big = Label7->font();
  big.setPointSize(big.pointSize() + 3);
  big.setBold(true);
  Label7->setFont(big);
  lblTitle = label(b, "lblTitle", "", QRect(24, 124, 528, 22));
  lblDisclaimer = label(b, "lblDisclaimer", "", QRect(24, 152, 528, 40));
  lblDisclaimer->setWordWrap(true);

  Picture2 = new QFrame(b);
  Picture2->setObjectName("Picture2");
  Picture2->setFrameStyle(QFrame::Box | QFrame::Sunken);
  Picture2->setGeometry(24, 204, 528, 80);
  Label4 = label(Picture2, "Label4", "", QRect(12, 12, 504, 24));
  Label5 = label(Picture2, "Label5", "", QRect(12, 44, 504, 24));

  // Two lines one pixel high, grey at y 318 and white right below at 319, look like a single
  // engraved groove.
  for (int i = 0; i < 2; ++i) {
    Line1[i] = new QFrame(b);
    Line1[i]->setObjectName(QString("Line1(%1)").arg(i));
    Line1[i]->setGeometry(12, 318 + i, w - 24, 1);
    // Without this the palette colour set below would not be painted, as the frame has no style of
    // its own.
    Line1[i]->setAutoFillBackground(true);
    QPalette pal = Line1[i]->palette();
    pal.setColor(QPalette::Window, i == 0 ? QColor(128, 128, 128) : Qt::white);
    Line1[i]->setPalette(pal);
  }
  Label2 = label(b, "Label2", "警告：本程序受著作权法和国际条约保护。", QRect(24, 330, 400, 20));
  Label3 = label(b, "Label3", "未经授权复制或传播本程序的全部或部分，将依法追究法律责任。", QRect(24, 354, 400, 40));
  Label3->setWordWrap(true);

  cmdOK = new QPushButton("确定", b);
  cmdOK->setObjectName("cmdOK");
  cmdOK->setGeometry(w - 120, 340, 96, 28);
  cmdOK->setDefault(true);
  cmdSysInfo = new QPushButton("系统信息", b);
  cmdSysInfo->setObjectName("cmdSysInfo");
  cmdSysInfo->setGeometry(w - 120, 380, 96, 28);

  on(cmdOK, &QPushButton::clicked, this, [this](bool) { cmdOK_Click(); });
  on(cmdSysInfo, &QPushButton::clicked, this, [this](bool) { cmdSysInfo_Click(); });
}

void frmAbout::Form_Load() {
  // A fixed dialog frame without control box, minimise or maximise button.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    // Replaces the whole set of flags. CustomizeWindowHint switches off the default title bar
    // buttons, and the title hint brings back the title alone.
    sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    sub->setOption(QMdiSubWindow::RubberBandResize, false);
  }
  centreInMainWindow();
  // The cast holds because the constructor stores nothing but a BannerPicture in Picture1.
  static_cast<BannerPicture*>(Picture1)->takeBanner();
  Label7->setText("晴廊商管系统" + 程序版本文本());
  lblTitle->setText("晴廊平台系统2011版的一部分");
  lblDisclaimer->setText("本软件仅供授权单位内部使用，使用中的任何问题请与系统管理员联系。");
  Label4->setText(公司名称);
  Label5->setText(公司英文名称);
}

void frmAbout::keyPressEvent(QKeyEvent* e) {
  // Enter presses the button that has the focus; elsewhere, and for Escape,
  // cmdOK, the default and the cancel button.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    // Accepted before the handler runs, so the key does not travel on to the parent widget.
    e->accept();
    // The handler is called directly here, not through the button's clicked signal, so it needs
    // its own runGuarded.
    if (focusWidget() == cmdSysInfo) runGuarded("cmdSysInfo", [this] { cmdSysInfo_Click(); });
    else runGuarded("cmdOK", [this] { cmdOK_Click(); });
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    e->accept();
    runGuarded("cmdOK", [this] { cmdOK_Click(); });
    return;
  }
  ChildWindow::keyPressEvent(e);
}

void frmAbout::cmdOK_Click() { closeWindow(); }

// The operating system's system information tool is a Windows program,
// which this platform does not have.
void frmAbout::cmdSysInfo_Click() { MsgBox("此时系统信息不可用", vbOKOnly); }
