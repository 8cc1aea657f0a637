// Listing receipts in the exchange window as a user does: search the last
// three months, click each receipt's node and add it to the exchange list.
#pragma once

#include <gtest/gtest.h>

#include "invoicing/exchange_window.h"
#include "tests/support/msgbox_script.h"
#include "toolkit/clock/clock.h"

namespace exchange_fixture {

inline void 添加到换票列表(frm内部凭证换税控发票处理& w, const QStringList& numbers) {
  w.DTPicker1->setDate(Clock::today().addMonths(-3));
  w.DTPicker2->setDate(Clock::today());
  w.Command1_Click();
  for (const QString& n : numbers) {
    QTreeWidgetItem* node = nullptr;
    for (int i = 0; i < w.TreeView1->topLevelItemCount(); ++i)
      if (w.TreeView1->topLevelItem(i)->text(0).startsWith(n + " ")) node = w.TreeView1->topLevelItem(i);
    ASSERT_TRUE(node) << n.toStdString();
    w.TreeView1->setCurrentItem(node);
    w.TreeView1_NodeClick(node);
    MsgBoxScript boxes;
    boxes.expect("确定要添加到所换票据中去？", vbYes).allowUnexpected();
    w.Command3_Click();
  }
}

}  // namespace exchange_fixture
