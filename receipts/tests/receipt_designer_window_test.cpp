// The format designer: saving and loading every element kind through the
// window, the refusal of a save before the picked format is loaded, and a
// drag that moves a field in millimetres.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QApplication>

#include "common/session.h"
#include "receipts/receipt_designer_window.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/test_database.h"
#include "tests/support/user.h"

using namespace receipts;

namespace {

class ReceiptDesigner : public ::testing::Test {
 protected:
  void SetUp() override {
    清空会话();
    当前部门编号 = "D01";
    当前姓名 = "李华";
    数据库连接 = db;
  }
  void TearDown() override {
    数据库连接 = Database();
    清空会话();
  }
  void edit(FlexGrid* g, int row, int col, const QString& text) {
    g->setRow(row);
    g->setCol(col);
    w.单元格修改(g, row, col, text);
  }
  TestDatabase t;
  Database& db = t.db();
  frm自定义票据格式设置 w;
};

}  // namespace

TEST_F(ReceiptDesigner, NewFormatWithEveryElementKindSavesAndLoadsBack) {
  MsgBoxScript boxes;
  w.Form_Load();  // no format yet: the new-format state
  EXPECT_EQ(w.Command9->text(), "取消新增");
  EXPECT_EQ(w.Text3->text(), "290");
  EXPECT_EQ(w.TabStrip1->currentIndex(), 4);
  w.Combo2->setEditText("前台收据");
  w.Text9->setText("QLSJ");
  w.Text4->setText("190.5");
  w.Command1_Click();
  edit(w.MSFlexGrid1, 1, 3, "180");
  edit(w.MSFlexGrid1, 1, 5, "2");
  w.Command3_Click();
  edit(w.MSFlexGrid2, 1, 1, "收款收据");
  edit(w.MSFlexGrid2, 1, 4, "黑体");
  edit(w.MSFlexGrid2, 1, 5, "14");
  edit(w.MSFlexGrid2, 1, 6, "是");
  w.Command5_Click();
  w.MSFlexGrid3->setRow(1);
  w.List1->setCurrentRow(字段名称().indexOf("付款人"));
  w.List1_Click();
  edit(w.MSFlexGrid3, 1, 4, "60");
  w.Command5_Click();
  edit(w.MSFlexGrid3, 2, 1, "项目");
  edit(w.MSFlexGrid3, 2, 5, "2");
  w.Command13_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(w.Command9->text(), "新增格式");

  const std::optional<票据格式> f = 读取格式(db, "前台收据", "D01");
  ASSERT_TRUE(f);
  EXPECT_DOUBLE_EQ(f->宽, 190.5);
  EXPECT_DOUBLE_EQ(f->高, 290);
  EXPECT_EQ(f->编号字, "QLSJ");
  EXPECT_EQ(f->份数, 100);
  ASSERT_EQ(f->线.size(), 1u);
  EXPECT_DOUBLE_EQ(f->线[0].X2, 180);
  EXPECT_EQ(f->线[0].W, 2);
  ASSERT_EQ(f->文字.size(), 1u);
  EXPECT_EQ(f->文字[0].内容, "收款收据");
  EXPECT_EQ(f->文字[0].字体, "黑体");
  EXPECT_TRUE(f->文字[0].粗体);
  ASSERT_EQ(f->内容.size(), 2u);
  EXPECT_EQ(f->内容[0].内容, "付款人");
  EXPECT_DOUBLE_EQ(f->内容[0].W, 60);
  EXPECT_EQ(f->内容[1].内容, "项目");
  EXPECT_EQ(f->内容[1].行, 2);
  // The refreshed window shows what is stored, keys included.
  EXPECT_EQ(w.MSFlexGrid3->Rows(), 3);
  EXPECT_EQ(w.MSFlexGrid3->TextMatrix(2, 9), QString::number(f->内容[1].ID));
  EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 6), "是");

  // Delete the text: it is gone from the database at once. Change the line:
  // one more save.
  w.MSFlexGrid2->setRow(1);
  boxes.expect("确认要删除[收款收据]这段文字？", vbYes);
  w.Command4_Click();
  EXPECT_TRUE(读取格式(db, f->ID)->文字.empty());
  edit(w.MSFlexGrid1, 1, 2, "12.5");
  w.Command13_Click();
  EXPECT_TRUE(boxes.done());
  const std::optional<票据格式> g = 读取格式(db, f->ID);
  EXPECT_TRUE(g->文字.empty());
  EXPECT_DOUBLE_EQ(g->线[0].Y1, 12.5);
  EXPECT_EQ(g->线[0].ID, f->线[0].ID);
}

TEST_F(ReceiptDesigner, NewElementsStartAtTheTemplateAndStoredOnesAreDeletedAtOnce) {
  票据格式 a;
  a.部门编号 = "D01";
  a.格式名称 = "甲";
  a.编号字 = "JA";
  a.内容 = {{0, "付款人", 5, 5, 40, 1, "宋体", 9, false}, {0, "金额", 5, 15, 40, 1, "宋体", 9, false},
            {0, "项目", 5, 25, 40, 1, "宋体", 9, false}};
  a.文字 = {{0, "收款收据", 50, 5, "宋体", 12, true}};
  保存格式(db, a);
  MsgBoxScript boxes;
  w.Form_Load();
  w.Combo2->setCurrentIndex(w.Combo2->findText("甲"));
  w.Command12_Click();  // 刷新: the format on the paper
  ASSERT_EQ(w.MSFlexGrid3->Rows(), 4);

  w.Command5_Click();
  ASSERT_EQ(w.MSFlexGrid3->Rows(), 5);
  EXPECT_EQ(w.MSFlexGrid3->TextMatrix(4, 1), "请选择票据内容");
  EXPECT_NEAR(w.MSFlexGrid3->TextMatrix(4, 2).toDouble(), 5.82, 0.005);
  EXPECT_NEAR(w.MSFlexGrid3->TextMatrix(4, 3).toDouble(), 4.23, 0.005);
  EXPECT_NEAR(w.MSFlexGrid3->TextMatrix(4, 4).toDouble(), 10.05, 0.005);
  EXPECT_EQ(w.MSFlexGrid3->TextMatrix(4, 5), "1");
  EXPECT_EQ(w.Label4.back()->text(), "请选择票据内容");
  // The new field stands on its 内容 cell with the name list open: a
  // choice names it at once.
  EXPECT_EQ(w.MSFlexGrid3->Col(), 1);
  EXPECT_FALSE(w.List1->isHidden());
  EXPECT_TRUE(w.Command6->isEnabled());
  w.List1->setCurrentRow(字段名称().indexOf("开票日期"));
  w.List1_Click();
  EXPECT_EQ(w.MSFlexGrid3->TextMatrix(4, 1), "开票日期");
  EXPECT_EQ(w.Label4.back()->text(), "开票日期");
  EXPECT_TRUE(w.List1->isHidden());
  w.Command3_Click();
  EXPECT_EQ(w.MSFlexGrid2->TextMatrix(2, 1), "请输入文本");
  EXPECT_EQ(w.Label2.back()->text(), "请输入文字内容");
  EXPECT_NEAR(w.MSFlexGrid2->TextMatrix(2, 2).toDouble(), 5.82, 0.005);

  // The stored 金额 goes from the database before any save.
  w.MSFlexGrid3->setRow(2);
  boxes.expect("确认要删除[金额]这个票据内容？", vbNo);
  w.Command6_Click();
  EXPECT_EQ(w.MSFlexGrid3->Rows(), 5);
  boxes.expect("确认要删除[金额]这个票据内容？", vbYes);
  w.MSFlexGrid3->setRow(2);
  w.Command6_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(w.MSFlexGrid3->Rows(), 4);
  EXPECT_EQ(w.MSFlexGrid3->TextMatrix(2, 0), "2");
  EXPECT_EQ(w.MSFlexGrid3->TextMatrix(2, 1), "项目");
  QStringList stored;
  const std::optional<票据格式> now = 读取格式(db, "甲", "D01");
  ASSERT_TRUE(now);
  for (const 格式内容& c : now->内容) stored << c.内容;
  EXPECT_EQ(stored, QStringList({"付款人", "项目"}));
}

TEST_F(ReceiptDesigner, AStoredLineIsDeletedAtOnceAfterItsQuestion) {
  票据格式 a;
  a.部门编号 = "D01";
  a.格式名称 = "乙";
  a.编号字 = "YI";
  a.线 = {{0, 10, 10, 100, 10, 1}, {0, 10, 20, 100, 20, 2}};
  保存格式(db, a);
  const std::optional<票据格式> stored = 读取格式(db, "乙", "D01");
  ASSERT_TRUE(stored);
  ASSERT_EQ(stored->线.size(), 2u);
  MsgBoxScript boxes;
  w.Form_Load();
  w.Combo2->setCurrentIndex(w.Combo2->findText("乙"));
  w.Command12_Click();
  ASSERT_EQ(w.MSFlexGrid1->Rows(), 3);

  w.MSFlexGrid1->setRow(1);
  boxes.expect("确认要删除第1条线段？", vbNo);
  w.Command2_Click();
  EXPECT_EQ(w.MSFlexGrid1->Rows(), 3);
  EXPECT_EQ(读取格式(db, stored->ID)->线.size(), 2u);

  w.MSFlexGrid1->setRow(1);
  boxes.expect("确认要删除第1条线段？", vbYes);
  w.Command2_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(w.MSFlexGrid1->Rows(), 2);
  // Gone from the database before any save; the other line stays.
  const std::optional<票据格式> now = 读取格式(db, stored->ID);
  ASSERT_EQ(now->线.size(), 1u);
  EXPECT_EQ(now->线[0].ID, stored->线[1].ID);
}

TEST_F(ReceiptDesigner, SaveBeforeRefreshIsRefusedAndWritesNothing) {
  票据格式 a;
  a.部门编号 = "D01";
  a.格式名称 = "甲";
  a.编号字 = "JA";
  a.内容 = {{0, "付款人", 5, 5, 40, 1, "宋体", 9, false}};
  票据格式 b = a;
  b.格式名称 = "乙";
  b.编号字 = "YI";
  b.内容[0].L = 77;
  保存格式(db, a);
  保存格式(db, b);
  MsgBoxScript boxes;
  w.Form_Load();
  EXPECT_FALSE(w.Picture1->isEnabled());
  w.Combo2->setCurrentIndex(0);
  w.Command12_Click();  // 甲 on screen
  w.Combo2->setCurrentIndex(1);
  w.Combo2_Click();  // 乙 picked, not loaded
  boxes.expect("请先按[刷新]调出乙，再修改和保存");
  w.Command13_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_DOUBLE_EQ(读取格式(db, b.ID)->内容[0].L, 77);
  EXPECT_EQ(读取格式(db, b.ID)->编号字, "YI");
  // A name typed over the picked one is no stored format either.
  w.Command12_Click();
  w.Combo2->setEditText("丙");
  boxes.expect("请先按[刷新]调出丙，再修改和保存");
  w.Command13_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(部门格式列表(db, "D01").size(), 2u);
  // A new format under a listed name.
  w.Command9_Click();
  w.Combo2->setEditText("甲");
  w.Text9->setText("JA2");
  boxes.expect("甲已经存在，请输入新的格式名称");
  w.Command13_Click();
  EXPECT_TRUE(boxes.done());
  // Book management needs the receipts per book.
  w.Combo2->setEditText("丁");
  w.Check2->setChecked(true);
  w.Text10->clear();
  boxes.expect("必须输入票据入库时的每本票据的票据份数");
  w.Command13_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(部门格式列表(db, "D01").size(), 2u);
}

TEST_F(ReceiptDesigner, DraggingAFieldChangesItsLeftAndTopInMillimetres) {
  票据格式 a;
  a.部门编号 = "D01";
  a.格式名称 = "甲";
  a.编号字 = "JA";
  a.内容 = {{0, "付款人", 20, 10, 40, 1, "宋体", 9, false}};
  保存格式(db, a);
  MsgBoxScript boxes;
  w.Form_Load();
  w.Command12_Click();
  ASSERT_EQ(w.Label4.size(), 1u);
  QLabel* field = w.Label4[0];
  const double k = 设计纸张::每毫米像素();
  const QPoint grab(3, 3);
  const QPoint delta(qRound(15 * k), qRound(5 * k));  // 15 mm right, 5 mm down
  auto send = [field](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(at), field->mapToGlobal(QPointF(at)), button, buttons, {});
    QApplication::sendEvent(field, &e);
  };
  send(QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseMove, grab + delta, Qt::NoButton, Qt::LeftButton);
  // The label followed the pointer, so it is released where it was grabbed.
  send(QEvent::MouseButtonRelease, grab, Qt::LeftButton, Qt::NoButton);
  EXPECT_NEAR(w.格式.内容[0].L, 35, 0.5);
  EXPECT_NEAR(w.格式.内容[0].T, 15, 0.5);
  EXPECT_NEAR(w.MSFlexGrid3->TextMatrix(1, 2).toDouble(), 35, 0.5);
  w.Command13_Click();
  EXPECT_NEAR(读取格式(db, a.ID)->内容[0].L, 35, 0.5);
  EXPECT_NEAR(读取格式(db, a.ID)->内容[0].T, 15, 0.5);
}

TEST_F(ReceiptDesigner, TextsOnThePaperAreDrawnDarkOnLight) {
  票据格式 a;
  a.部门编号 = "D01";
  a.格式名称 = "甲";
  a.编号字 = "JA";
  a.文字 = {{0, "晴廊收据", 20, 10, "宋体", 16, true}};
  保存格式(db, a);
  MsgBoxScript boxes;
  w.Form_Load();
  w.Command12_Click();
  ASSERT_EQ(w.Label2.size(), 1u);
  // The paper sits in a dark scroll area; its labels must not take the
  // bright text colour that goes with that background.
  const QImage img = w.Label2[0]->grab().toImage();
  int darkest = 255;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) darkest = std::min(darkest, QColor(img.pixel(x, y)).lightness());
  EXPECT_LT(darkest, 80);
}

TEST_F(ReceiptDesigner, ClickedRowsBorderTheirElementsUntilABareClickOnThePaper) {
  票据格式 a;
  a.部门编号 = "D01";
  a.格式名称 = "甲";
  a.编号字 = "JA";
  a.内容 = {{0, "付款人", 20, 10, 40, 1, "宋体", 9, false}};
  a.文字 = {{0, "收款收据", 50, 5, "宋体", 12, true}, {0, "第一联", 50, 20, "宋体", 9, false}};
  保存格式(db, a);
  MsgBoxScript boxes;
  user::acting([&] { w.Form_Load(); });
  w.show();
  QApplication::processEvents();
  user::click(w.Command12);  // 刷新: the format on the paper
  QApplication::processEvents();
  ASSERT_EQ(w.Label2.size(), 2u);
  ASSERT_EQ(w.Label4.size(), 1u);
  const auto bordered = [](const QLabel* l) { return l->frameShape() == QFrame::Box; };
  EXPECT_FALSE(bordered(w.Label2[0]));

  user::clickTab(w.TabStrip1, 1);
  user::clickCell(w.MSFlexGrid2, 1, 0);
  user::clickCell(w.MSFlexGrid2, 2, 0);
  // Both stay bordered: a click on another row adds to the selection.
  EXPECT_TRUE(bordered(w.Label2[0]));
  EXPECT_TRUE(bordered(w.Label2[1]));
  EXPECT_TRUE(w.Command4->isEnabled());
  user::clickTab(w.TabStrip1, 2);
  user::clickCell(w.MSFlexGrid3, 1, 1);
  EXPECT_TRUE(bordered(w.Label4[0]));
  EXPECT_FALSE(w.List1->isHidden());
  EXPECT_TRUE(w.Command6->isEnabled());

  // A press on the paper away from every element clears the selection.
  const double k = 设计纸张::每毫米像素();
  sendClick(w.Picture4, QPoint(qRound(150 * k), qRound(200 * k)));
  EXPECT_FALSE(bordered(w.Label2[0]));
  EXPECT_FALSE(bordered(w.Label2[1]));
  EXPECT_FALSE(bordered(w.Label4[0]));
  EXPECT_TRUE(w.List1->isHidden());
  EXPECT_FALSE(w.Command4->isEnabled());
  EXPECT_FALSE(w.Command6->isEnabled());
  EXPECT_FALSE(w.Command2->isEnabled());

  // A press on an element does not clear it.
  user::clickTab(w.TabStrip1, 1);
  user::clickCell(w.MSFlexGrid2, 1, 0);
  sendClick(w.Label2[0], QPoint(2, 2));
  EXPECT_TRUE(bordered(w.Label2[0]));
  EXPECT_TRUE(boxes.done());
}
