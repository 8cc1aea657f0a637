// The register's pre-issued list and the follow-up of a PC receipt's
// e-invoice: reissue, query and the query panel.
#include <QFontMetrics>
#include <algorithm>
#include <QGridLayout>

#include "common/session.h"
#include "invoicing/einvoice.h"
#include "invoicing/register_einvoice.h"
#include "invoicing/register_preissued.h"
#include "invoicing/register_window.h"
#include "output/excel_export_window.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

using namespace invoicing;

namespace {
const QString kTitle = QStringLiteral("系统提示");
const QString CRLF = QStringLiteral("\r\n");

QString 金额文本(const std::optional<Money>& m) { return m ? m->toString2() : QString(); }
}  // namespace

void Frm票据查询New::建立跟进控件() {
  QWidget* b = body();
  Picture2 = named<QWidget>(b, "Picture2");
  Picture2->setAutoFillBackground(true);
  Picture2->setStyleSheet("#Picture2 { border: 1px solid gray; background: palette(window); }");
  Label6 = named<QLabel>(Picture2, "Label6", "预开票据清单");
  Image1 = named<QPushButton>(Picture2, "Image1", "×");
  Image1->setFixedWidth(28);
  MSFlexGrid2 = named<FlexGrid>(Picture2, "MSFlexGrid2");
  Command12 = named<QPushButton>(Picture2, "Command12", "去收款");
  Command11 = named<QPushButton>(Picture2, "Command11", "输出EXCEL");
  Command10 = named<QPushButton>(Picture2, "Command10", "关闭");
  // The children stand at their design places; the resize of the panel
  // (Picture2_Resize) places the buttons, the close picture and the grid.
  Label6->move(6, 6);
  Label6->adjustSize();
  Image1->setFixedHeight(Label6->sizeHint().height() + 4);
  Image1->move(0, 2);
  MSFlexGrid2->move(6, Label6->y() + Image1->height() + 6);
  int x = 6;
  for (QPushButton* p : {Command12, Command11, Command10}) {
    p->resize(p->sizeHint());
    p->move(x, 0);
    x += p->width() + 6;
  }
  Picture2->installEventFilter(this);
  Picture2->hide();

  Picture4 = named<QWidget>(b, "Picture4");
  Picture4->setAutoFillBackground(true);
  Picture4->setStyleSheet("#Picture4 { border: 1px solid gray; background: palette(window); }");
  Label8[0] = named<QLabel>(Picture4, "Label8(0)", "全电发票查询");
  Label8[1] = named<QLabel>(Picture4, "Label8(1)", "PC小票");
  Label8[2] = named<QLabel>(Picture4, "Label8(2)", "全电发票查询结果");
  Text5 = named<QLineEdit>(Picture4, "Text5");
  Text5->setReadOnly(true);
  Text4 = named<QPlainTextEdit>(Picture4, "Text4");
  Text4->setReadOnly(true);
  Command16 = named<QPushButton>(Picture4, "Command16", "关闭");
  Image3 = named<QPushButton>(Picture4, "Image3", "×");
  Image3->setFixedWidth(28);
  {
    auto* g = new QGridLayout(Picture4);
    g->addWidget(Label8[0], 0, 0, 1, 2);
    g->addWidget(Image3, 0, 2, Qt::AlignRight);
    g->addWidget(Label8[1], 1, 0);
    g->addWidget(Text5, 1, 1, 1, 2);
    g->addWidget(Label8[2], 2, 0, Qt::AlignTop);
    g->addWidget(Text4, 2, 1, 1, 2);
    g->addWidget(Command16, 3, 2);
  }
  Picture4->setFixedSize(460, 260);
  Picture4->hide();
  Picture4->installEventFilter(this);

  on(Command9, &QPushButton::clicked, this, [this](bool) { Command9_Click(); });
  on(Command10, &QPushButton::clicked, this, [this](bool) { Command10_Click(); });
  on(Image1, &QPushButton::clicked, this, [this](bool) { Command10_Click(); });
  on(Command11, &QPushButton::clicked, this, [this](bool) { Command11_Click(); });
  on(Command12, &QPushButton::clicked, this, [this](bool) { Command12_Click(); });
  on(MSFlexGrid2, &FlexGrid::Click, this, [this] { MSFlexGrid2_Click(); });
  on(Command13, &QPushButton::clicked, this, [this](bool) { Command13_Click(); });
  on(Command15, &QPushButton::clicked, this, [this](bool) { Command15_Click(); });
  on(Command16, &QPushButton::clicked, this, [this](bool) { Command16_Click(); });
  on(Image3, &QPushButton::clicked, this, [this](bool) { Command16_Click(); });
}

// ---- the pre-issued list -----------------------------------------------------------------

void Frm票据查询New::Command9_Click() {
  try {
    // Read first: a read that fails leaves the list as it was.
    const std::vector<预开票据> rows = 读取预开票据(数据库连接, 查询部门编号);
    MSFlexGrid2->setRows(1);
    MSFlexGrid2->setRedraw(false);
    const QFontMetrics fm(font());
    int n = 0;
    for (const 预开票据& p : rows) {
      const int r = MSFlexGrid2->AddItem({QString::number(++n), p.入库单编号, p.票据编号, p.付款人, QString(), QString(),
                                          QString(), QString(), 金额文本(p.金额), 金额文本(p.税额),
                                          p.开票日期.isValid() ? p.开票日期.toString("yyyy-MM-dd") : QString(), QString()});
      for (int c = 0; c < MSFlexGrid2->Cols() - 1; ++c) {
        if (c == 3) continue;
        const int want = fm.horizontalAdvance(MSFlexGrid2->TextMatrix(r, c)) * 15 + 90;
        if (MSFlexGrid2->ColWidth(c) < want) MSFlexGrid2->setColWidth(c, want);
      }
    }
  } catch (...) {
    // The filling ends here; the panel does not open.
    MSFlexGrid2->setRedraw(true);
    MsgBox(currentExceptionText(), vbInformation, 程序名());
    return;
  }
  MSFlexGrid2->setRedraw(true);
  Command12->setEnabled(false);
  // 30 twips in from the window's left, top and right, down to the status bar.
  Picture2->setGeometry(body()->rect().adjusted(2, 2, -2, 0));
  Picture2->show();
  Picture2->raise();
}

void Frm票据查询New::Command10_Click() {
  MSFlexGrid2->setRows(1);
  Picture2->hide();
}

// In twips: the buttons 90 above the panel's bottom, the close picture 30
// inside its right edge, the grid 30 inside the right edge and 90 above the
// buttons.
void Frm票据查询New::Picture2_Resize() {
  constexpr int t90 = 90 / FlexGrid::kTwipsPerPixel, t30 = 30 / FlexGrid::kTwipsPerPixel;
  const QRect inner = Picture2->contentsRect();
  const int W = inner.width(), H = inner.height();
  const int top = H - Command10->height() - t90;
  for (QPushButton* p : {Command10, Command11, Command12}) p->move(p->x(), top);
  Image1->move(W - Image1->width() - t30, Image1->y());
  MSFlexGrid2->resize(std::max(0, W - MSFlexGrid2->x() - t30), std::max(0, top - MSFlexGrid2->y() - t90));
}

void Frm票据查询New::MSFlexGrid2_Click() {
  if (MSFlexGrid2->Rows() <= 1 || MSFlexGrid2->Row() < 1) return;
  Command12->setEnabled(true);
  MSFlexGrid2->setCol(0);
  MSFlexGrid2->setColSel(MSFlexGrid2->Cols() - 1);
}

void Frm票据查询New::Command11_Click() {
  auto* w = dynamic_cast<frmToExcel*>(windowRegistry().get("frmToExcel"));
  if (!w) return;
  w->Tag = "开票部门：" + 当前部门名称;
  w->Config(*MSFlexGrid2, "预开票据清单", " 预开票据清单");
  windowRegistry().show(w, OpenHow::Modal);
}

void Frm票据查询New::Command12_Click() {
  const int r = MSFlexGrid2->Row();
  if (r < 1 || r >= MSFlexGrid2->Rows()) return;
  const QString book = MSFlexGrid2->TextMatrix(r, 1);
  const QString number = MSFlexGrid2->TextMatrix(r, 2);
  if (book == QString::fromUtf8(kPC小票) && 未开具全电发票(数据库连接, 查询部门编号, number)) {
    MsgBox("预开票据" + CRLF + "【" + number + "】" + CRLF + "未开具全电发票，不允许收款！", vbInformation, kTitle);
    return;
  }
  Text1->setText(number);
  Command5->setText("查询");
  Command5_Click();
  Picture2->hide();
  Command2->setEnabled(true);
  Combo2->setEnabled(true);
}

// ---- e-invoice follow-up -------------------------------------------------------------------

void Frm票据查询New::Command13_Click() {
  // Off for a number whose state allows no reissue (see List1_Click).
  if (请求中_ || !Command13->isEnabled() || Combo4->currentIndex() < 0 || !Combo4->currentText().contains("PC小票"))
    return;
  // The PC receipt the detail view showed last; the question names it.
  if (MsgBox("您确定要为" + CRLF + "【" + 补开入库单编号 + " " + 补开票据编号 + "】" + CRLF + "补开全电发票吗？",
             vbQuestion + vbYesNo, kTitle) != vbYes)
    return;
  全电发票补开(补开入库单编号, 补开票据编号);
}

bool Frm票据查询New::全电发票补开(const QString& 入库单编号, const QString& 票据编号) {
  // The receipt asked for, kept: the detail view may show another one before
  // the answer comes.
  const QString 补开号 = 票据编号;
  // Off while the request waits: a second click would ask for a second
  // e-invoice of the same receipt.
  请求中_ = true;
  Command13->setEnabled(false);
  补开结果 r;
  {
    WaitCursor busy;
    r = invoicing::全电发票补开(数据库连接, 入库单编号, 票据编号, Combo11->currentText(), Clock::now());
  }
  请求中_ = false;
  // The answer sets the button for the receipt it was for; when another
  // number has been chosen meanwhile, the button is as that number's state
  // sets it.
  const QListWidgetItem* shown = List1->currentItem();
  const bool pc = Combo4->currentText().contains("PC小票") && shown;
  if (pc && 条目票据编号(shown->text()) == 补开号) Command13->setEnabled(r.状态 != 补开状态::成功);
  else Command13->setEnabled(pc && 可补开(shown->text()));
  if (!r.错误.isEmpty() && !r.错误已提示) MsgBox(r.错误, vbOKOnly);
  MsgBox(r.消息, vbInformation, kTitle);
  return r.状态 == 补开状态::成功;
}

bool Frm票据查询New::可补开(const QString& t) {
  return (t.contains("已使用") || t.contains("预开")) && !t.contains("换票");
}

void Frm票据查询New::Command15_Click() {
  if (Combo4->currentIndex() < 0 || !Combo4->currentText().contains("PC小票")) return;
  QListWidgetItem* item = List1->currentItem();
  if (!item) return;
  查询全电发票(条目票据编号(item->text()));
}

bool Frm票据查询New::查询全电发票(const QString& PC小票编号) {
  查询结果 r;
  {
    WaitCursor busy;
    r = invoicing::查询全电发票(数据库连接, PC小票编号);
  }
  if (!r.错误.isEmpty() && !r.错误已提示) MsgBox(r.错误, vbOKOnly);
  Text5->setText(PC小票编号);
  // The address of the lookup the panel shows.
  if (r.已开具) 全电发票下载地址 = r.下载地址;
  Text4->setPlainText(QString(r.文本).replace(CRLF, "\n"));
  for (QWidget* w : std::initializer_list<QWidget*>{List1, Picture1, Picture3}) w->setEnabled(false);
  // In the middle of the window's inner area.
  Picture4->move(body()->mapFrom(this, QPoint((width() - Picture4->width()) / 2, (height() - Picture4->height()) / 2)));
  Picture4->show();
  Picture4->raise();
  return r.已开具;
}

void Frm票据查询New::Command16_Click() {
  Picture4->hide();
  面板拖动中 = false;
  for (QWidget* w : std::initializer_list<QWidget*>{List1, Picture1, Picture3}) w->setEnabled(true);
}
