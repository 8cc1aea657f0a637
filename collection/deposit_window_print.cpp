// 票据打印 in the deposit window: a collection or conversion whose receipt
// is printed goes to the receipt printer in a custom format. The printer
// records the receipt it printed and hands "book,number" back in this
// window's 票据打印 button; only then are the ticked rows (and, for a
// conversion, the refund claim) recorded on it, in one transaction. A print
// given up writes nothing. A conversion written at once without a receipt
// ("不记录票据信息") may still have one printed: its rows then only get the
// printed number.
#include <QApplication>
#include <QDateTime>

#include "collection/deposit_window.h"
#include "collection/front_desk.h"
#include "common/session.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

using namespace collection;

namespace {
const QString kTitle = QStringLiteral("系统提示");
const QString CRLF = QStringLiteral("\r\n");
const QString k发票单窗口 = QStringLiteral("frm票据打印");
}  // namespace

bool frm押金处理::选定自定义格式() const {
  return Combo2->currentIndex() >= 0 && Combo2->currentData().toString().startsWith("F:");
}

void frm押金处理::Command16_Click() {
  try {
    if (!已收待打印.empty()) 补打票据();
    else 打印并记录(待打印转换);
  } catch (...) {
    报告收款错误();
  }
}

void frm押金处理::收款错误框(int number, const QString& text) {
  MsgBox(QString::number(number < 0 ? 0 : number) + " " + text, vbInformation, 程序名());
}

void frm押金处理::报告收款错误() {
  int number = -1;
  const QString text = currentExceptionText(&number);
  收款错误框(number, text);
}

QStringList frm押金处理::显示打印机() {
  ChildWindow* printer = windowRegistry().get(k自定义票据打印窗口);
  if (!printer) return {};
  const QString owner = Combo2->currentData().toString().mid(2);
  const QString layout = Combo2->currentText().section(' ', 1);
  printer->Tag = "押金处理";
  printer->setProperty("格式部门", owner);
  printer->setProperty("票据过滤", 自定义票据过滤(数据库连接, owner, layout));
  Command16->setProperty("Tag", QString());
  if (显示票据打印窗口) 显示票据打印窗口(printer);
  else windowRegistry().show(printer, OpenHow::Modal);
  QApplication::processEvents();
  return Command16->property("Tag").toString().split(',');
}

// Any type but a custom format opens the invoice sheet, empty. The sheet
// hands no receipt back, so nothing is recorded: the rows stay collected and
// ticked, the lines and totals stay, and 票据打印 can be pressed again.
void frm押金处理::显示发票单() {
  Command16->setProperty("Tag", QString());
  ChildWindow* sheet = windowRegistry().get(k发票单窗口);
  if (!sheet) return;
  if (显示票据打印窗口) 显示票据打印窗口(sheet);
  else windowRegistry().show(sheet, OpenHow::Modal);
  QApplication::processEvents();
}

bool frm押金处理::打印票据(押金收款& s, const QString& refused) {
  if (!refused.isEmpty()) {
    MsgBox(refused, vbExclamation, kTitle);
    return false;
  }
  const QStringList 打印结果 = 显示打印机();
  if (打印结果.value(0).isEmpty()) return false;  // nothing printed: press 票据打印 again
  s.入库单编号 = 打印结果.value(0);
  s.票据编号 = 打印结果.value(1);
  return true;
}

// A conversion already written without a receipt: the printed receipt's
// number and book go on its rows; nothing else is written again.
void frm押金处理::补打票据() {
  if (!选定自定义格式()) return 显示发票单();
  押金收款 s = 收款内容(已收待打印);
  if (!打印票据(s, 押金补打前检查(数据库连接, s))) return;
  const 过账结果 r = 记录押金补打票据(数据库连接, s, Clock::today());
  Command16->setEnabled(false);
  已收待打印.clear();
  if (r.状态 != 过账状态::已记录) {
    MsgBox("票据【" + s.入库单编号 + "】" + s.票据编号 + "已打印，但没有记录到所收应收：" + r.消息 + CRLF +
               "请作废该票据！",
           vbExclamation, kTitle);
    return;
  }
  完成押金票据(数据库连接, s, Clock::today());
  // A printed receipt leaves the status text as the collection set it.
  收款完成复位(待打印转换 ? MSFlexGrid5 : MSFlexGrid1, false);
  Command4->setEnabled(true);
}

void frm押金处理::打印并记录(bool 转换) {
  if (!选定自定义格式()) return 显示发票单();
  FlexGrid* g = 转换 ? MSFlexGrid5 : MSFlexGrid1;
  押金收款 s = 收款内容(勾选应收ID(g));
  押金报销 refund;
  if (转换) {
    refund = 退款内容();
    if (!押金仍可退(数据库连接, refund.押金)) {
      MsgBox("所选押金已被退款或已变动，请重新点击【退款处理】刷新列表！", vbExclamation, kTitle);
      return;
    }
    Money deposits;
    for (const 已收押金& d : refund.押金) deposits += d.金额;
    if (deposits != s.合计) {
      MsgBox("需要转换的押金合计金额与选择的应收帐款合计金额不一致，请核对！", vbOKOnly);
      return;
    }
  }
  // Nothing is printed for rows that could not be recorded on it.
  if (!打印票据(s, 押金打印前检查(数据库连接, s))) return;
  票据最终处理(s, refund, 转换);
}

void frm押金处理::票据最终处理(押金收款& s, const 押金报销& refund, bool 转换) {
  FlexGrid* g = 转换 ? MSFlexGrid5 : MSFlexGrid1;
  s.票据ID = 0;
  s.票据已记录 = true;  // the printer recorded the receipt and its lines
  QString failed;
  if (转换) {
    const 报销结果 r = 押金转换确定(数据库连接, refund, s, refund.现在);
    if (r.状态 != 报销状态::已保存) failed = r.消息;
  } else {
    const 过账结果 r = 记录押金收款(数据库连接, s, Clock::now());
    if (r.状态 != 过账状态::已记录) failed = r.消息;
  }
  Command16->setEnabled(false);
  if (!failed.isEmpty()) {
    // The receipt is on paper: name it, so it can be voided.
    MsgBox("票据【" + s.入库单编号 + "】" + s.票据编号 + "已打印，但收款记录没有保存：" + failed + CRLF +
               "请作废该票据后重新收款！",
           vbExclamation, kTitle);
    return;
  }
  if (转换) 标记已退行();
  完成押金票据(数据库连接, s, Clock::today());
  收款完成复位(g, false);
  Command4->setEnabled(true);
}
