// The fixed-format deposit receipt of the deposit receipt window: the page
// shown over the window, printed in millimetres; the deposit is posted only
// after the cashier confirms that the receipt came out.
#include <QHBoxLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>

#include "collection/deposit_receipt_window.h"
#include "common/print_output.h"
#include "toolkit/print/painter_canvas.h"
#include "toolkit/print/recording_canvas.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"

using namespace collection;

namespace {

const QString kTitle = QStringLiteral("系统提示");

// The page on screen: what the printer gets, drawn at the screen's
// millimetre scale.
class 收据页 : public QWidget {
 public:
  explicit 收据页(const 押金收据* r) : r_(r) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    const double k = logicalDpiX() / 25.4;
    setFixedSize(int(k收据宽 * k + 0.5), int(k收据高 * k + 0.5));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    RecordingCanvas c;
    打印押金收据(c, *r_);
    QPainter p(this);
    const double k = logicalDpiX() / 25.4;
    for (const CanvasItem& i : c.items()) {
      if (i.kind == ItemKind::Text) {
        p.setFont(deviceFont(i.font));
        p.drawText(QRectF(i.x * k, i.y * k, width(), height()), Qt::AlignLeft | Qt::AlignTop, i.text);
      } else if (i.kind == ItemKind::Line) {
        p.drawLine(QPointF(i.x * k, i.y * k), QPointF(i.x2 * k, i.y2 * k));
      }
    }
  }

 private:
  const 押金收据* r_;
};

}  // namespace

void frm押金收款处理::建立收据页() {
  Picture6 = named<QFrame>(body(), "Picture6");
  Picture6->setAutoFillBackground(true);
  Picture6->setFrameShape(QFrame::Box);
  // The page stands in the middle of the layer (Picture6_Resize).
  Picture7 = withName(new 收据页(&当前收据), "Picture7");
  Picture7->setParent(Picture6);
  Picture7->show();
  // The button strip lies at the bottom of the page, from 118.8 mm down; the
  // page's drawing leaves it out of the print.
  auto* bar = withName(new QWidget(Picture7), "Picture8");
  const int top = int(118.8 * Picture7->logicalDpiY() / 25.4 + 0.5);
  bar->setGeometry(0, top, Picture7->width(), Picture7->height() - top);
  auto* h = new QHBoxLayout(bar);
  h->setContentsMargins(0, 0, 0, 0);
  Command7 = withName(new QPushButton("打印机设置"), "Command7");
  Command6 = withName(new QPushButton("打印"), "Command6");
  Command3 = withName(new QPushButton("关闭"), "Command3");
  h->addStretch(1);
  for (QPushButton* b : {Command7, Command6, Command3}) h->addWidget(b);
  h->addStretch(1);
  Picture6->hide();
  Picture6->installEventFilter(this);
  on(Command6, &QPushButton::clicked, this, [this](bool) { Command6_Click(); });
  on(Command7, &QPushButton::clicked, this, [this](bool) { Command7_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
}

void frm押金收款处理::填写押金收据() {
  std::array<std::array<QString, 6>, 4> grid{};
  for (int r = 1; r <= 4 && r < MSFlexGrid2->Rows(); ++r)
    for (int c = 0; c < 6; ++c) grid[size_t(r - 1)][size_t(c)] = MSFlexGrid2->TextMatrix(r, c);
  当前收据 = collection::填写押金收据(Combo1->currentText(), Combo8->currentText(), Text5.at(0)->text(),
                                    Text5.at(2)->text(), grid, Text1_1->text(), Combo7->currentText(),
                                    Combo2->currentText(), DTPicker2->date().toString("yyyy-MM-dd"));
  Picture6->show();
  Picture6->raise();
  Picture7->update();
}

void frm押金收款处理::Command6_Click() {
  if (MsgBox("请在打印机中调整好纸张！\r\n您确定要打印押金收据吗？", vbQuestion | vbYesNo, kTitle) != vbYes) return;
  const std::optional<PrintTarget> where = print_output::choose(this, "押金收据", "押金收据");
  if (!where) return;
  try {
    if (!print_output::runWithoutDialog(*where, [this](Canvas& c) { 打印押金收据(c, 当前收据); })) return;
  } catch (const std::exception& e) {
    MsgBox(QString("押金收据打印失败：") + e.what(), vbExclamation, kTitle);
    return;
  }
  if (MsgBox("押金收据打印是否成功？\r\n如果不成功，可重新打印！", vbQuestion | vbYesNo, kTitle) != vbYes) return;
  押金过账(true);
}

void frm押金收款处理::Command7_Click() {
  QPageSetupDialog dialog(&print_output::currentPrinter(), this);
  if (print_output::runDialog(dialog) != QDialog::Accepted) MsgBox("取消打印机设置!", vbInformation, kTitle);
}

void frm押金收款处理::Command3_Click() { Picture6->hide(); }
