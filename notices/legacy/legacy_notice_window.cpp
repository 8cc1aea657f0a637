#include "notices/legacy/legacy_notice_window.h"

#include <QApplication>
#include <cmath>
#include <QPainter>
#include <QVBoxLayout>

#include "common/session.h"
#include "notices/tree_pictures.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/msgbox.h"

using namespace notices;

namespace {
通知窗口方式 旧版方式() {
  通知窗口方式 m;
  m.版面只用文件 = true;
  m.载入计时 = true;
  m.缺项目简短提示 = true;
  m.无应打印客户简短提示 = true;
  m.应打印只随勾选 = true;
  m.画明细项目 = false;
  m.付款日期 = false;
  m.停车通知 = true;
  m.停车收起明细 = true;
  m.列表后预览 = true;
  m.保存明细尾部 = true;
  m.打印明细提醒 = true;
  m.明细标题取付款人 = true;
  m.汇总分单价 = false;
  m.项目数值原样 = true;
  m.打印回到全尺寸 = false;
  // The range's first notice is shown on the sheet, at full scale into
  // whatever size the sheet has, before its pages go out.
  m.打印前预览首张 = true;
  m.打印线宽 = 0;
  m.收款信息字段 = false;
  m.期间只用至 = true;
  m.无格式提示 = QStringLiteral("请选择通知单格式!");
  m.无格式提示带标题 = false;
  m.合并移除前面同户 = true;
  m.状态栏 = {"", "", "", "", "", "", "{日期}", "{时间}"};
  m.格式按表序 = true;
  m.格式选择显示比例 = false;
  m.缺失按合同排序 = false;
  m.明细无通知保留 = true;
  m.明细筛选提示 = false;
  m.预览自定滚动条 = true;
  m.筛选收起项目列表 = false;
  m.加宽定明细位置 = true;
  m.明细宽按标签条 = true;
  m.明细按设计位置 = true;
  m.明细联车位 = false;
  m.打印错误只示描述 = true;
  m.打印页数上限 = 32767;
  m.另一类数据保留 = true;
  m.列表只按格式 = true;
  m.写通用格式 = false;
  m.列表宽按表头 = true;
  m.合同树展开 = false;
  m.车主树展开 = false;
  m.树只看收款日期 = true;
  m.缩放回左栏位 = true;
  m.预览区右距 = int(std::lround(45 / 15.0));
  m.空代号留空 = true;
  m.无行留空组 = true;
  m.条码无号码 = true;
  m.绘制错误中止 = true;
  m.地址在选项前 = true;
  m.无格式编辑空名 = true;
  // 保存 writes the editor's text as it stands, then reads the layout back.
  m.编辑保存先检查 = false;
  m.租赁列表表头 = QStringLiteral("<序|<坐落  |<客户姓名             |>合计金额|<账单日期  |");
  m.停车列表表头 = QStringLiteral("<序|<车主                         |>合计金额|<账单日期  |");
  m.租赁明细表头 = QStringLiteral(
      "序|<费用名称|<表号|>上月读数|>本月读数|<抄表日期|>倍率|>当月用量|>单价|>自用金额|>基本电费|>用电比例|>变耗电费|>合计");
  m.停车明细表头 = QStringLiteral("序|<费用名称|>单价|<应收年月|>合计");
  return m;
}
}  // namespace

frm收款通知打印::frm收款通知打印(QWidget* parent) : frm付款通知单打印(k收款通知打印窗口, 旧版方式(), parent) {
  setCaption("收款通知打印");
  // The payment date has no place here; its label's name belongs to the
  // detail list's title.
  frm付款通知单打印::Label5->setObjectName("付款日期标签");
  Label5 = Label9;
  Label5->setObjectName("Label5");
  Label6 = Label8;
  Label6->setObjectName("Label6");
  Label6->setText("尊敬的租户，贵司本期具体情况如下：");
  Command15->setText("输出明细");
  // 选择全部客户 in place of the tick box 全选.
  Check3->hide();
  Command1 = new QPushButton("选择全部客户", Picture1);
  Command1->setObjectName("Command1");
  if (auto* v = qobject_cast<QVBoxLayout*>(Picture1->layout())) v->insertWidget(0, Command1);
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  // The tab strip and the preview area reach down to the bottom bar.
  if (auto* col = qobject_cast<QVBoxLayout*>(body()->layout())) {
    const int above = col->spacing();
    if (middle_) middle_->setSpacing(middle_->spacing());  // its own, no longer the column's
    col->setSpacing(0);
    col->insertSpacing(1, above);  // under the top band only
  }
  // On the two selection pages the charge items' frame ends 45 twips above
  // the page's bottom edge and the tree 60 twips above the frame.
  for (QWidget* page : {Picture1, Picture5}) {
    if (auto* v = qobject_cast<QVBoxLayout*>(page->layout())) {
      const QMargins m = v->contentsMargins();
      v->setContentsMargins(m.left(), m.top(), m.right(), int(std::lround(45 / 15.0)));
      v->setSpacing(int(std::lround(60 / 15.0)));
    }
  }
  // The pages under the tab strip end 45 twips above its bottom edge.
  if (auto* pane = findChild<QWidget*>("LeftPane"); pane && pane->layout()) {
    const QMargins m = pane->layout()->contentsMargins();
    pane->layout()->setContentsMargins(m.left(), m.top(), m.right(), int(std::lround(45 / 15.0)));
  }
  setPanelText(1, "共有 0 张单据,显示第 0 张");
  setPanelText(2, "就绪");
}

void frm收款通知打印::Command1_Click() {
  const bool all = Command1->text() == "选择全部客户";
  for (int p = 1; p <= tree1_.count(); ++p) {
    QTreeWidgetItem* n = tree1_.node(p);
    if (!all) tree1_.tick(n, false);
    else if (通知树::key(n).startsWith('H')) tree1_.tick(n, true);
  }
  Command1->setText(all ? "全部不选" : "选择全部客户");
}

void frm收款通知打印::MSFlexGrid1_Click() {
  picPrint->Cls();
  if (MSFlexGrid1->Rows() <= 1) return;
  const int r = std::max(1, MSFlexGrid1->Row());
  auto cell = [&](int c) { return MSFlexGrid1->TextMatrix(r, c).remove('\r').remove('\n'); };
  Label6->setText(租赁模式() ? "公司名称：" + cell(2) + " 坐落：" + cell(1) + " 单元" : "车主名称：" + cell(1));
  Command16->setEnabled(true);
  setPanelText(1, QString("共有 %1 张单据,显示第 %2 张").arg(MSFlexGrid1->Rows() - 1).arg(r));
  // The zoom stays: at 50 % the notice is drawn at full scale into the half sheet.
  if (读取通知单数据()) ToPictrue();
}

QIcon frm收款通知打印::合同树图片(int position) const { return notices::通知树图片(position); }

QIcon frm收款通知打印::车主树图片(int position) const {
  if (position != 3 && position != 4) return {};
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  if (position == 3) {  // a garage: a white P on a blue sign
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 90, 170));
    p.drawRoundedRect(1, 1, 14, 14, 2, 2);
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(6, 4, 6, 12);
    p.drawLine(6, 4, 9, 4);
    p.drawLine(6, 8, 9, 8);
    p.drawArc(7, 4, 4, 4, -90 * 16, 180 * 16);
  } else {  // a registration: a car
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 60, 50));
    p.drawRect(1, 7, 14, 5);
    p.drawRect(4, 4, 8, 4);
    p.setBrush(QColor(40, 40, 40));
    p.drawEllipse(2, 10, 4, 4);
    p.drawEllipse(10, 10, 4, 4);
  }
  return QIcon(pm);
}

bool frm收款通知打印::筛选条件有效() {
  // The month must name a real month: "202613" does not.
  QString refusal;
  if (!有效月份(Text5[0]->text())) refusal = "应收年月不正确";
  else if (Combo2->currentIndex() < 0) refusal = "请选择区域";
  else if (Combo1->currentIndex() < 0) refusal = "请选择格式";
  if (refusal.isEmpty()) return true;
  MsgBox(refusal, vbOKOnly, QString());
  return false;
}

void frm收款通知打印::Command2_Click() {
  const QString P = Text5[0]->text();
  const QString title = 程序名();
  if (!有效月份(P)) {
    MsgBox("年月非法", vbOKOnly, title);
    return;
  }
  if (Combo2->currentIndex() < 0) {
    MsgBox("请确定区域", vbOKOnly, title);
    return;
  }
  const 项目筛选 items = 项目筛选::从列表(按显示名(), 项目列表(List1));
  if (items.值.isEmpty()) {
    MsgBox(Combo1->currentText() + "格式未设置对应收费项目", vbOKOnly, QString());
    return;
  }
  QStringList quoted;
  for (const QString& v : items.值) quoted << "'" + QString(v).replace("'", "''") + "'";
  通知项目列表 = quoted.join(",");

  setPanelText(2, "正在生成单据,请稍等...");
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (租赁模式() && tree1_.count() == 0) {  // nothing to walk: the run ends here
    QApplication::restoreOverrideCursor();
    setPanelText(2, "就绪");
    return;
  }
  try {
    if (租赁模式()) 租赁生成(P, items);
    else if (Check1->isChecked()) 合并生成();
    else 生成();
  } catch (const DbError& e) {
    生成失败(e);
    return;
  } catch (...) {
    QApplication::restoreOverrideCursor();
    throw;
  }
  try {
    生成后刷新();
  } catch (...) {  // the list could not be read again: the hourglass goes all the same
    QApplication::restoreOverrideCursor();
    throw;
  }
}

void frm收款通知打印::租赁生成(const QString& P, const 项目筛选& items) {
  const int count = tree1_.count();
  if (count == 0) return;
  const QStringList contracts = 勾选合同();
  // The months each notice covers come from the due segments the last tree
  // built with 本月应打印客户 read; a contract they do not name takes those
  // due for the office, format and month shown now (one month without any).
  std::vector<应打印标准信息> due = 应打印标准数组;
  for (const 应打印标准信息& e : notices::应打印合同(数据库连接, 管理处代号(), items, P)) due.push_back(e);
  生成格式项目通知(数据库连接, contracts, due, items, P, {.名称 = Combo1->currentText(), .写通用格式 = 方式.写通用格式});
  ProgressBar1->setValue(count);
  setPanelText(2, "正在保存数据......");
}
