// The questions the tax-control window asks while it prints an invoice on
// the simulator (code 144031900111), answered so that it prints, and the
// final check answered "printed correctly".
#pragma once

#include "tests/support/msgbox_script.h"

namespace tax_print_boxes {

inline void 确认打印(MsgBoxScript& boxes, const QString& number) {
  const QString CRLF = "\r\n";
  boxes.expect("请检查打印机是否已连接，并且电源已打开！")
      .expect("请检查当前打印的发票" + CRLF + "【代码：144031900111 ， 号码：" + number + "】" + CRLF +
                  "是否与打印机中的第一张发票号码一致？",
              vbYes)
      .expect("您确定要打印发票吗？", vbYes);
}

inline void 确认打印正确(MsgBoxScript& boxes) {
  const QString CRLF = "\r\n";
  boxes.expect("请检查发票打印是否正确？" + CRLF + "如果正确，程序将继续做票据最终处理！" + CRLF +
                   "如果不正确，请选择【发票重打】或者【发票作废】操作！",
               vbYes);
}

}  // namespace tax_print_boxes
