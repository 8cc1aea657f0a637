// Helpers that the window tests of the comprehensive monthly reports (B and
// C) share: ticking and reading the lists, the workbooks the sheet is
// written into, and the office granted to the user on top of the
// department's.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QListWidget>

#include "tests/support/msgbox_script.h"
#include "toolkit/db/database.h"
#include "toolkit/office/workbook_writer.h"

namespace monthly_window_test {

inline void tick(QListWidget* list, int i, bool on = true) {
  list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

inline QStringList texts(QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

// Office 02 granted to user 1001 through a department of its own.
inline void 授权管理处02(Database& db) {
  db.exec("INSERT INTO 授权部门 (工号, 应用名称, 部门代号) VALUES ('1001', 'dede', 'G1')");
  db.exec("UPDATE 设置管理处 SET 对应部门代号 = 'G1' WHERE GYD_DH = '02'");
}

// A workbook with a sheet 封面 of its own, which writing the report keeps.
inline void 写封面工作簿(const QString& path) {
  office::WorkbookWriter other;
  const int s = other.addSheet("封面");
  other.setText(s, 0, 0, "保留");
  ASSERT_TRUE(other.save(path));
}

// A sheet written into a file that is no workbook: reported with a message
// that starts with `message`, the output frame stays, the file as it was.
template <class W>
void 坏工作簿留原样(W& w, const QString& path, const QString& message) {
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a workbook");
  }
  w.Command13_Click();
  w.Text2->setText(path);
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  w.Command8_Click();
  ASSERT_EQ(boxes.texts().size(), 1);
  EXPECT_TRUE(boxes.texts().first().startsWith(message));
  EXPECT_TRUE(w.Frame3->isVisibleTo(&w));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("not a workbook"));
}

}  // namespace monthly_window_test
