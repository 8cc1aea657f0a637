// The format designer, driven as its user drives it: the window shown, a
// format picked in the list and brought up with 刷新, the grids' cells
// clicked and typed into, the buttons clicked. Saving and loading every
// element kind, the immediate delete of stored elements, the refusal of a
// save before the picked format is loaded, and a drag that moves a field in
// millimetres.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QApplication>

#include <QFontDatabase>
#include <QFontDialog>
#include <QScrollBar>
#include <QStyle>

#include "common/print_output.h"
#include "common/session.h"
#include "receipts/receipt_designer_window.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/test_database.h"
#include "tests/support/user.h"
#include "toolkit/ui/twips.h"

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
  // A format of department D01 with the given elements, stored.
  票据格式 stored(const QString& name, const QString& code, std::vector<格式内容> fields,
                 std::vector<格式文字> texts = {}, std::vector<格式线> lines = {}) {
    票据格式 f;
    f.部门编号 = "D01";
    f.格式名称 = name;
    f.编号字 = code;
    f.内容 = std::move(fields);
    f.文字 = std::move(texts);
    f.线 = std::move(lines);
    const 格式保存结果 r = 保存格式(db, f);
    EXPECT_TRUE(r.成功) << r.消息.toStdString();
    return f;
  }
  // 保存格式 clicked and answered by the message `why` alone.
  void saveRefused(MsgBoxScript& boxes, const QString& why) {
    boxes.expect(why);
    user::click(w.Command13);
    EXPECT_TRUE(boxes.done()) << why.toStdString() << ": " << boxes.texts().join("|").toStdString();
  }
  // The window as the menu opens it: loaded and shown.
  void open() {
    user::acting([&] { w.Form_Load(); });
    w.show();
    QApplication::processEvents();
  }
  // A stored format brought up in a window 600 px high, its paper made 400 mm
  // high (and `width` wide when given) with 确定 on the page settings.
  void tallPaper(const QString& width = {}) {
    stored("甲", "JA", {{0, "付款人", 5, 5, 40, 1, "宋体", 9, false}});
    open();
    w.resize(1300, 600);
    refresh("甲");
    user::clickTab(w.TabStrip1, 4);
    user::type(w.Text3, "400");
    if (!width.isEmpty()) user::type(w.Text4, width);
    user::click(w.Command10);
    QApplication::processEvents();
  }
  // The format picked in the list and brought onto the paper with 刷新.
  void refresh(const QString& name) {
    user::choose(w.Combo2, name, Qt::MatchExactly);
    user::click(w.Command12);
  }
  // A cell clicked and, in the editor that opens over it, its text typed and
  // Enter pressed.
  void typeInCell(FlexGrid* g, int row, int col, const QString& text) {
    user::clickCell(g, row, col);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "no editor opens over cell " << row << "," << col << " of " << user::nameOf(g);
    ASSERT_EQ(editor->parentWidget(), g->viewport()) << user::nameOf(editor) << " is not the grid's editor";
    user::type(editor, text);
    user::press(Qt::Key_Return, "\r");
    EXPECT_EQ(g->TextMatrix(row, col), text) << "Enter stores the text in cell " << row << "," << col;
  }
  // A field name picked from the list open over the 内容 cell.
  void pickField(const QString& name) {
    ASSERT_TRUE(w.Command16->isVisible()) << "no font button on the 内容 cell";
    if (!w.List1->isVisible()) user::click(w.Command16);
    ASSERT_TRUE(w.List1->isVisible()) << "the field names are not open";
    user::clickRow(w.List1, int(字段名称().indexOf(name)));
  }
  // The font button clicked and the dialog answered with an installed face
  // at `size` points; Cancel when size is 0. Returns the face chosen.
  QString chooseFont(QToolButton* button, double size, bool bold) {
    QString face;
    print_output::setDialogRunner([&](QDialog& d) {
      auto* dialog = qobject_cast<QFontDialog*>(&d);
      if (!dialog || size == 0) return int(QDialog::Rejected);
      // An installed face that has a bold style, so the dialog keeps bold.
      QString family;
      for (const QString& fam : QFontDatabase::families())
        if (QFontDatabase::styles(fam).contains("Bold")) {
          family = fam;
          break;
        }
      QFont f(family);
      f.setPointSizeF(size);
      f.setBold(bold);
      dialog->setCurrentFont(f);
      face = dialog->currentFont().family();
      return int(QDialog::Accepted);
    });
    EXPECT_TRUE(button->isVisible()) << user::nameOf(button);
    user::click(button);
    print_output::setDialogRunner(nullptr);
    return face;
  }
  TestDatabase t;
  Database& db = t.db();
  frm自定义票据格式设置 w;
  user::OnlyUser onlyUser;
};

}  // namespace

TEST_F(ReceiptDesigner, NewFormatWithEveryElementKindSavesAndLoadsBack) {
  MsgBoxScript boxes;
  open();  // no format yet: the new-format state
  EXPECT_EQ(w.Command9->text(), "取消新增");
  EXPECT_EQ(w.Text3->text(), "290");
  EXPECT_EQ(w.TabStrip1->currentIndex(), 4);
  user::type(w.Combo2, "前台收据");
  user::type(w.Text9, "QLSJ");
  user::type(w.Text4, "190.5");
  user::clickTab(w.TabStrip1, 0);
  user::click(w.Command1);  // 画线
  typeInCell(w.MSFlexGrid1, 1, 3, "180");
  typeInCell(w.MSFlexGrid1, 1, 5, "2");
  user::clickTab(w.TabStrip1, 1);
  user::click(w.Command3);  // 添加 a text
  typeInCell(w.MSFlexGrid2, 1, 1, "收款收据");
  user::clickCell(w.MSFlexGrid2, 1, 4);
  const QString face = chooseFont(w.Command15, 14, true);
  EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 4), face);
  EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 5), "14");
  EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 6), "是");
  user::clickTab(w.TabStrip1, 2);
  user::click(w.Command5);  // 添加 a field
  pickField("付款人");
  typeInCell(w.MSFlexGrid3, 1, 4, "60");
  user::click(w.Command5);
  pickField("项目");
  typeInCell(w.MSFlexGrid3, 2, 5, "2");
  user::click(w.Command13);  // 保存格式
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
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
  EXPECT_EQ(f->文字[0].字体, face);
  EXPECT_DOUBLE_EQ(f->文字[0].字号, 14);
  EXPECT_TRUE(f->文字[0].粗体);
  ASSERT_EQ(f->内容.size(), 2u);
  EXPECT_EQ(f->内容[0].内容, "付款人");
  EXPECT_DOUBLE_EQ(f->内容[0].W, 60);
  EXPECT_EQ(f->内容[1].内容, "项目");
  EXPECT_EQ(f->内容[1].行, 2);
  // The refreshed window shows what is stored, keys included.
  EXPECT_EQ(w.Combo2->currentText(), "前台收据");
  EXPECT_EQ(w.MSFlexGrid3->Rows(), 3);
  EXPECT_EQ(w.MSFlexGrid3->TextMatrix(2, 9), QString::number(f->内容[1].ID));
  EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 6), "是");

  // Delete the text: it is gone from the database at once. Change the line:
  // one more save.
  user::clickTab(w.TabStrip1, 1);
  user::clickCell(w.MSFlexGrid2, 1, 0);
  boxes.expect("确认要删除[收款收据]这段文字？", vbYes);
  user::click(w.Command4);
  EXPECT_TRUE(读取格式(db, f->ID)->文字.empty());
  EXPECT_EQ(w.MSFlexGrid2->Rows(), 1);
  user::clickTab(w.TabStrip1, 0);
  typeInCell(w.MSFlexGrid1, 1, 2, "12.5");
  user::click(w.Command13);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  const std::optional<票据格式> g = 读取格式(db, f->ID);
  EXPECT_TRUE(g->文字.empty());
  EXPECT_DOUBLE_EQ(g->线[0].Y1, 12.5);
  EXPECT_EQ(g->线[0].ID, f->线[0].ID);
}

TEST_F(ReceiptDesigner, NewElementsStartAtTheTemplateAndStoredOnesAreDeletedAtOnce) {
  stored("甲", "JA",
         {{0, "付款人", 5, 5, 40, 1, "宋体", 9, false}, {0, "金额", 5, 15, 40, 1, "宋体", 9, false},
          {0, "项目", 5, 25, 40, 1, "宋体", 9, false}},
         {{0, "收款收据", 50, 5, "宋体", 12, true}});
  MsgBoxScript boxes;
  open();
  refresh("甲");  // the format on the paper
  ASSERT_EQ(w.MSFlexGrid3->Rows(), 4);

  user::clickTab(w.TabStrip1, 2);
  user::click(w.Command5);
  ASSERT_EQ(w.MSFlexGrid3->Rows(), 5);
  EXPECT_EQ(w.MSFlexGrid3->TextMatrix(4, 1), "请选择票据内容");
  EXPECT_NEAR(w.MSFlexGrid3->TextMatrix(4, 2).toDouble(), 5.82, 0.005);
  EXPECT_NEAR(w.MSFlexGrid3->TextMatrix(4, 3).toDouble(), 4.23, 0.005);
  EXPECT_NEAR(w.MSFlexGrid3->TextMatrix(4, 4).toDouble(), 10.05, 0.005);
  EXPECT_EQ(w.MSFlexGrid3->TextMatrix(4, 5), "1");
  EXPECT_EQ(w.Label4.back()->text(), "请选择票据内容");
  // Sized to its caption, wider than the template's 10.05 mm, until W is applied.
  EXPECT_GT(w.Label4.back()->width(), 10.05 * 设计纸张::每毫米像素() + 4);
  // The new field stands on its 内容 cell with the font button there; the
  // button opens the names, and a choice names the field at once.
  EXPECT_EQ(w.MSFlexGrid3->Col(), 1);
  EXPECT_TRUE(w.Command16->isVisible());
  EXPECT_FALSE(w.List1->isVisible());
  EXPECT_TRUE(w.Command6->isEnabled());
  pickField("开票日期");
  EXPECT_EQ(w.MSFlexGrid3->TextMatrix(4, 1), "开票日期");
  EXPECT_EQ(w.Label4.back()->text(), "开票日期");
  EXPECT_TRUE(w.List1->isHidden());
  user::clickTab(w.TabStrip1, 1);
  user::click(w.Command3);
  EXPECT_EQ(w.MSFlexGrid2->TextMatrix(2, 1), "请输入文本");
  EXPECT_EQ(w.Label2.back()->text(), "请输入文字内容");
  EXPECT_NEAR(w.MSFlexGrid2->TextMatrix(2, 2).toDouble(), 5.82, 0.005);

  // The stored 金额 goes from the database before any save.
  user::clickTab(w.TabStrip1, 2);
  user::clickCell(w.MSFlexGrid3, 2, 0);
  boxes.expect("确认要删除[金额]这个票据内容？", vbNo);
  user::click(w.Command6);
  EXPECT_EQ(w.MSFlexGrid3->Rows(), 5);
  boxes.expect("确认要删除[金额]这个票据内容？", vbYes);
  user::click(w.Command6);  // the row stays chosen after the No
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(w.MSFlexGrid3->Rows(), 4);
  EXPECT_EQ(w.MSFlexGrid3->TextMatrix(2, 0), "2");
  EXPECT_EQ(w.MSFlexGrid3->TextMatrix(2, 1), "项目");
  QStringList kept;
  const std::optional<票据格式> now = 读取格式(db, "甲", "D01");
  ASSERT_TRUE(now);
  for (const 格式内容& c : now->内容) kept << c.内容;
  EXPECT_EQ(kept, QStringList({"付款人", "项目"}));
}

TEST_F(ReceiptDesigner, AStoredLineIsDeletedAtOnceAfterItsQuestion) {
  const 票据格式 a = stored("乙", "YI", {}, {}, {{0, 10, 10, 100, 10, 1}, {0, 10, 20, 100, 20, 2}});
  ASSERT_EQ(a.线.size(), 2u);
  ASSERT_NE(a.线[1].ID, 0);
  MsgBoxScript boxes;
  open();
  refresh("乙");
  ASSERT_EQ(w.MSFlexGrid1->Rows(), 3);

  user::clickCell(w.MSFlexGrid1, 1, 0);
  boxes.expect("确认要删除第1条线段？", vbNo);
  user::click(w.Command2);
  EXPECT_EQ(w.MSFlexGrid1->Rows(), 3);
  EXPECT_EQ(读取格式(db, a.ID)->线.size(), 2u);

  user::clickCell(w.MSFlexGrid1, 1, 0);
  boxes.expect("确认要删除第1条线段？", vbYes);
  user::click(w.Command2);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(w.MSFlexGrid1->Rows(), 2);
  // Gone from the database before any save; the other line stays.
  const std::optional<票据格式> now = 读取格式(db, a.ID);
  ASSERT_EQ(now->线.size(), 1u);
  EXPECT_EQ(now->线[0].ID, a.线[1].ID);
}

// A new format started while another is shown: the stored elements in the
// lists keep their rows (edits go to the format they came from), the ones
// added go to the new format, which the refresh then shows alone.
TEST_F(ReceiptDesigner, ANewFormatTakesOnlyTheElementsAddedToIt) {
  const 票据格式 a = stored("甲", "JA", {{0, "付款人", 5, 5, 40, 1, "宋体", 9, false}});
  MsgBoxScript boxes;
  open();
  refresh("甲");
  user::click(w.Command9);  // 新增格式
  ASSERT_EQ(w.Command9->text(), "取消新增");
  ASSERT_EQ(w.MSFlexGrid3->Rows(), 2);  // 甲's field stays in the list
  user::type(w.Combo2, "乙");
  user::type(w.Text9, "YI");
  user::clickTab(w.TabStrip1, 2);
  typeInCell(w.MSFlexGrid3, 1, 2, "30");
  user::clickTab(w.TabStrip1, 0);
  user::click(w.Command1);  // 画线
  user::click(w.Command13);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  const std::optional<票据格式> first = 读取格式(db, a.ID);
  ASSERT_EQ(first->内容.size(), 1u);
  EXPECT_DOUBLE_EQ(first->内容[0].L, 30);
  EXPECT_TRUE(first->线.empty());
  const std::optional<票据格式> second = 读取格式(db, "乙", "D01");
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->内容.empty());
  EXPECT_EQ(second->线.size(), 1u);
  EXPECT_EQ(w.Combo2->currentText(), "乙");
  EXPECT_EQ(w.MSFlexGrid3->Rows(), 1);
  EXPECT_EQ(w.MSFlexGrid1->Rows(), 2);
}

// The field reminders come after the save: a stored format without fields
// is reminded of them, a new one without fields and any format without a
// payer field of the payer; 户名 counts as a payer field.
// The field names answer the arrow keys as a click: each key names the
// field of the row at once and closes the list.
TEST_F(ReceiptDesigner, AnArrowKeyInTheFieldNamesNamesTheField) {
  stored("甲", "JA", {{0, "付款人", 5, 5, 40, 1, "宋体", 9, false}});
  MsgBoxScript boxes;
  open();
  refresh("甲");
  user::clickTab(w.TabStrip1, 2);
  user::clickCell(w.MSFlexGrid3, 1, 1);
  pickField("地址");
  EXPECT_TRUE(w.List1->isHidden());
  for (const char* next : {"户名", "合计金额"}) {
    SCOPED_TRACE(next);
    ASSERT_TRUE(w.Command16->isVisible());
    user::click(w.Command16);
    ASSERT_TRUE(w.List1->isVisible());
    w.List1->setFocus(Qt::TabFocusReason);
    user::press(Qt::Key_Down);
    EXPECT_EQ(w.MSFlexGrid3->TextMatrix(1, 1), next);
    EXPECT_EQ(w.Label4[0]->text(), next);
    EXPECT_TRUE(w.List1->isHidden());
  }
  boxes.expect("您没有设置付款人的字段，完整的票据应该有付款人的字段");
  user::click(w.Command13);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  const std::optional<票据格式> f = 读取格式(db, "甲", "D01");
  ASSERT_TRUE(f);
  ASSERT_EQ(f->内容.size(), 1u);
  EXPECT_EQ(f->内容[0].内容, "合计金额");
}

TEST_F(ReceiptDesigner, FieldRemindersFollowTheSavedFields) {
  stored("甲", "JA", {});
  stored("乙", "YI", {{0, "户名", 5, 5, 40, 1, "宋体", 9, false}});
  stored("丙", "BI", {{0, "金额", 5, 5, 40, 1, "宋体", 9, false}});
  MsgBoxScript boxes;
  open();
  const std::pair<const char*, const char*> cases[] = {
      {"甲", "提醒：\n您还没有设置任何票据内容"},
      {"乙", nullptr},
      {"丙", "您没有设置付款人的字段，完整的票据应该有付款人的字段"},
  };
  for (const auto& [name, reminder] : cases) {
    SCOPED_TRACE(name);
    refresh(name);
    if (reminder) boxes.expect(reminder);
    user::click(w.Command13);
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  }
  // A new format with a line and no field: the payer reminder.
  user::click(w.Command9);
  user::type(w.Combo2, "丁");
  user::type(w.Text9, "DI");
  user::clickTab(w.TabStrip1, 0);
  user::click(w.Command1);
  boxes.expect("您没有设置付款人的字段，完整的票据应该有付款人的字段");
  user::click(w.Command13);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  ASSERT_TRUE(读取格式(db, "丁", "D01"));
}

// A line's row clicked: handles on its end points and the editor over the
// cell; Enter stores, moves the line and its handle and walks on to the next
// cell; 线宽 is a whole number, halves to even, and the editor stays there.
// A handle dragged moves its end point and rewrites its cells.
TEST_F(ReceiptDesigner, LinesWalkTheirCellsAndFollowTheirHandles) {
  stored("甲", "JA", {{0, "付款人", 5, 5, 40, 1, "宋体", 9, false}}, {}, {{0, 10, 10, 100, 10, 1}});
  MsgBoxScript boxes;
  open();
  refresh("甲");
  const double k = 设计纸张::每毫米像素();
  auto centre = [&](int i) {
    const QRect r = w.Picture5[size_t(i)]->geometry();
    return QPointF((r.left() + r.width() / 2.0) / k, (r.top() + r.height() / 2.0) / k);
  };
  EXPECT_FALSE(w.Picture5[0]->isVisible());
  user::clickCell(w.MSFlexGrid1, 1, 4);
  ASSERT_TRUE(w.Picture5[0]->isVisible());
  ASSERT_TRUE(w.Picture5[1]->isVisible());
  // Navy squares, not the paper's white.
  EXPECT_EQ(w.Picture5[0]->grab().toImage().pixelColor(2, 2), QColor(0, 0, 128));
  EXPECT_NEAR(centre(0).x(), 10, 0.3);
  EXPECT_NEAR(centre(1).x(), 100, 0.3);
  ASSERT_TRUE(w.Text1->isVisible());
  user::type(w.Text1, "40");
  user::press(Qt::Key_Return, "\r");
  EXPECT_DOUBLE_EQ(w.格式.线[0].Y2, 40);
  EXPECT_NEAR(centre(1).y(), 40, 0.3);
  EXPECT_EQ(w.MSFlexGrid1->Col(), 5);
  EXPECT_TRUE(w.Text1->isVisible());
  for (const auto& [typed, width] : {std::pair{"1.5", 2}, std::pair{"2.5", 2}, std::pair{"3", 3}}) {
    user::type(w.Text1, typed);
    user::press(Qt::Key_Return, "\r");
    EXPECT_EQ(w.格式.线[0].W, width) << typed;
    EXPECT_EQ(w.MSFlexGrid1->Col(), 5);
    EXPECT_TRUE(w.Text1->isVisible());
  }
  // A letter in a coordinate is refused by the key filter.
  boxes.expect("只能输入数字和小数点");
  user::press(Qt::Key_A, "a");
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(w.Text1->text(), "3");

  // Handle 0 dragged 5 mm left and 5 mm down.
  QFrame* h = w.Picture5[0];
  const QPoint grab(1, 1), by(-int(5 * k + 0.5), int(5 * k + 0.5));
  {
    user::Acting a;
    QMouseEvent down(QEvent::MouseButtonPress, grab, h->mapToGlobal(grab), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(h, &down);
    QMouseEvent move(QEvent::MouseMove, grab + by, h->mapToGlobal(grab + by), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(h, &move);
    QMouseEvent up(QEvent::MouseButtonRelease, grab + by, h->mapToGlobal(grab + by), Qt::LeftButton, {}, {});
    QApplication::sendEvent(h, &up);
  }
  EXPECT_NEAR(w.格式.线[0].X1, 5, 0.5);
  EXPECT_NEAR(w.格式.线[0].Y1, 15, 0.5);
  EXPECT_DOUBLE_EQ(w.格式.线[0].X2, 100);
  EXPECT_DOUBLE_EQ(w.格式.线[0].Y2, 40);
  EXPECT_NEAR(w.MSFlexGrid1->TextMatrix(1, 1).toDouble(), w.格式.线[0].X1, 1e-5);
  EXPECT_NEAR(w.MSFlexGrid1->TextMatrix(1, 2).toDouble(), w.格式.线[0].Y1, 1e-5);

  // 画线: the template segment, chosen at once.
  user::click(w.Command1);
  ASSERT_EQ(w.MSFlexGrid1->Rows(), 3);
  EXPECT_EQ(w.MSFlexGrid1->TextMatrix(2, 1), "10.58333");
  EXPECT_EQ(w.MSFlexGrid1->TextMatrix(2, 2), "5.820833");
  EXPECT_EQ(w.MSFlexGrid1->TextMatrix(2, 3), "65.0875");
  EXPECT_EQ(w.MSFlexGrid1->TextMatrix(2, 5), "1");
  EXPECT_TRUE(w.Command2->isEnabled());
  EXPECT_NEAR(centre(1).x(), 65.0875, 0.3);
  // A click on the bare paper hides the handles.
  {
    user::Acting a;
    const QPoint at(w.Picture4->width() - 3, w.Picture4->height() - 3);
    QMouseEvent down(QEvent::MouseButtonPress, at, w.Picture4->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(w.Picture4, &down);
  }
  EXPECT_FALSE(w.Picture5[0]->isVisible());
  EXPECT_FALSE(w.Command2->isEnabled());
}

// A field's W typed in place sets the element's width; Enter walks on to
// 行 and from there to the font button on 字体. The font dialog sets face,
// size and bold (the width stays W); Cancel leaves the cells. The numeric
// editor refuses a second point.
TEST_F(ReceiptDesigner, AFieldsWidthAndFontAreSetInItsRow) {
  stored("甲", "JA", {{0, "付款人", 5, 5, 40, 1, "宋体", 9, false}});
  MsgBoxScript boxes;
  open();
  refresh("甲");
  user::clickTab(w.TabStrip1, 2);
  const double k = 设计纸张::每毫米像素();
  user::clickCell(w.MSFlexGrid3, 1, 4);
  ASSERT_TRUE(w.Text8->isVisible());
  user::type(w.Text8, "12.5");
  user::press(Qt::Key_Return, "\r");
  EXPECT_NEAR(w.Label4[0]->width(), 12.5 * k, 1.0);
  EXPECT_EQ(w.MSFlexGrid3->Col(), 5);
  ASSERT_TRUE(w.Text8->isVisible());
  boxes.expect("小数点已经存在");
  user::type(w.Text8, "1..");
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  user::type(w.Text8, "2");
  user::press(Qt::Key_Return, "\r");
  EXPECT_EQ(w.MSFlexGrid3->TextMatrix(1, 5), "2");
  EXPECT_EQ(w.MSFlexGrid3->Col(), 6);
  EXPECT_FALSE(w.Text8->isVisible());
  EXPECT_TRUE(w.Command16->isVisible());
  chooseFont(w.Command16, 0, false);  // cancelled
  EXPECT_EQ(w.MSFlexGrid3->TextMatrix(1, 6), "宋体");
  EXPECT_EQ(w.MSFlexGrid3->TextMatrix(1, 7), "9");
  EXPECT_EQ(w.MSFlexGrid3->TextMatrix(1, 8), "否");
  user::clickCell(w.MSFlexGrid3, 1, 7);
  const QString face = chooseFont(w.Command16, 16, true);
  EXPECT_EQ(w.MSFlexGrid3->TextMatrix(1, 6), face);
  EXPECT_EQ(w.MSFlexGrid3->TextMatrix(1, 7), "16");
  EXPECT_EQ(w.MSFlexGrid3->TextMatrix(1, 8), "是");
  EXPECT_TRUE(w.Label4[0]->font().bold());
  EXPECT_NEAR(w.Label4[0]->width(), 12.5 * k, 1.0);
}

// The numeric editor filters the keys that type a character: Tab and Delete
// type none and pass without a message, as do Ctrl+C and Ctrl+V; Ctrl+X is
// a character the filter refuses.
TEST_F(ReceiptDesigner, KeysThatTypeNoCharacterPassTheNumericEditor) {
  stored("甲", "JA", {{0, "付款人", 5, 5, 40, 1, "宋体", 9, false}});
  MsgBoxScript boxes;
  open();
  refresh("甲");
  user::clickTab(w.TabStrip1, 2);
  user::clickCell(w.MSFlexGrid3, 1, 2);
  ASSERT_TRUE(w.Text8->isVisible());
  ASSERT_EQ(QApplication::focusWidget(), w.Text8);
  w.Text8->selectAll();
  user::press(Qt::Key_Delete, QString(QChar(0x7f)));
  EXPECT_EQ(w.Text8->text(), "");
  user::type(w.Text8, "7.5");
  user::press(Qt::Key_C, QString(QChar(3)), Qt::ControlModifier);
  EXPECT_EQ(w.Text8->text(), "7.5");
  user::press(Qt::Key_Tab, "\t");
  EXPECT_TRUE(boxes.calls().empty()) << boxes.texts().join("|").toStdString();
  w.Text8->setFocus();
  boxes.expect("只能输入数字和小数点");
  user::press(Qt::Key_X, QString(QChar(24)), Qt::ControlModifier);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(w.Text8->text(), "7.5");
}

// A cell keeps the number as it was typed, and the field's 行 is stored as
// typed, 0 included; a stored field without a name shows no caption at the
// height of its font.
TEST_F(ReceiptDesigner, CellsKeepWhatWasTypedAndTheSaveStoresIt) {
  stored("甲", "JA", {{0, "付款人", 5, 5, 40, 1, "宋体", 9, false}, {0, "", 5, 20, 30, 1, "宋体", 9, false}});
  MsgBoxScript boxes;
  open();
  refresh("甲");
  ASSERT_EQ(w.Label4.size(), 2u);
  EXPECT_EQ(w.Label4[1]->text(), "");
  EXPECT_GE(w.Label4[1]->height(), w.Label4[1]->fontMetrics().height());
  const double k = 设计纸张::每毫米像素();
  user::clickTab(w.TabStrip1, 2);
  typeInCell(w.MSFlexGrid3, 1, 4, "12.50");
  EXPECT_NEAR(w.Label4[0]->width(), 12.5 * k, 1.0);
  ASSERT_TRUE(w.Text8->isVisible());
  user::type(w.Text8, "0");
  user::press(Qt::Key_Return, "\r");
  EXPECT_EQ(w.MSFlexGrid3->TextMatrix(1, 5), "0");
  EXPECT_EQ(w.MSFlexGrid3->TextMatrix(1, 4), "12.50");
  // 付款人 is there: no reminder after the save.
  user::click(w.Command13);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  const std::optional<票据格式> f = 读取格式(db, "甲", "D01");
  ASSERT_TRUE(f);
  ASSERT_EQ(f->内容.size(), 2u);
  EXPECT_EQ(f->内容[0].行, 0);
  EXPECT_DOUBLE_EQ(f->内容[0].W, 12.5);
}

// A text deleted on another workstation while the format is shown stays
// deleted; the save stores the rest.
TEST_F(ReceiptDesigner, AnElementDeletedMeanwhileStaysDeletedAndTheRestIsSaved) {
  stored("甲", "JA", {{0, "付款人", 5, 5, 40, 1, "宋体", 9, false}},
         {{0, "收款收据", 50, 5, "宋体", 12, true}, {0, "第一联", 50, 20, "宋体", 9, false}});
  MsgBoxScript boxes;
  open();
  refresh("甲");
  db.exec("DELETE FROM 票据自定义格式文字 WHERE 内容 = '收款收据'");
  user::clickTab(w.TabStrip1, 1);
  typeInCell(w.MSFlexGrid2, 2, 2, "60");
  user::click(w.Command13);
  EXPECT_TRUE(boxes.calls().empty()) << boxes.texts().join("|").toStdString();
  const std::optional<票据格式> f = 读取格式(db, "甲", "D01");
  ASSERT_TRUE(f);
  ASSERT_EQ(f->文字.size(), 1u);
  EXPECT_EQ(f->文字[0].内容, "第一联");
  EXPECT_DOUBLE_EQ(f->文字[0].L, 60);
}

// 画线 adds its row to the line list alone: the text chosen in its list
// stays the current row there.
TEST_F(ReceiptDesigner, ANewLineLeavesTheOtherListsAsTheyWere) {
  stored("甲", "JA", {{0, "付款人", 5, 5, 40, 1, "宋体", 9, false}},
         {{0, "收款收据", 50, 5, "宋体", 12, true}, {0, "第一联", 50, 20, "宋体", 9, false}});
  MsgBoxScript boxes;
  open();
  refresh("甲");
  user::clickTab(w.TabStrip1, 1);
  user::clickCell(w.MSFlexGrid2, 1, 2);
  ASSERT_EQ(w.MSFlexGrid2->Row(), 1);
  user::clickTab(w.TabStrip1, 0);
  user::click(w.Command1);  // 画线
  ASSERT_EQ(w.MSFlexGrid1->Rows(), 2);
  EXPECT_EQ(w.MSFlexGrid1->TextMatrix(1, 0), "1");
  EXPECT_EQ(w.MSFlexGrid1->TextMatrix(1, 6), "");
  EXPECT_EQ(w.MSFlexGrid2->Row(), 1);
  EXPECT_EQ(w.MSFlexGrid2->Rows(), 3);
  EXPECT_TRUE(boxes.done());
}

// A text just added shows the template's caption; Enter in any of its
// editor's cells gives it its 内容, and the font dialog leaves the caption.
TEST_F(ReceiptDesigner, ANewTextTakesItsContentAsCaptionAtTheFirstEnter) {
  stored("甲", "JA", {{0, "付款人", 5, 5, 40, 1, "宋体", 9, false}});
  MsgBoxScript boxes;
  open();
  refresh("甲");
  user::clickTab(w.TabStrip1, 1);
  user::click(w.Command3);
  ASSERT_EQ(w.Label2.size(), 1u);
  EXPECT_EQ(w.Label2[0]->text(), "请输入文字内容");
  user::clickCell(w.MSFlexGrid2, 1, 5);  // 字号: the font button
  chooseFont(w.Command15, 16, true);
  EXPECT_EQ(w.Label2[0]->text(), "请输入文字内容");
  EXPECT_TRUE(w.Label2[0]->font().bold());
  typeInCell(w.MSFlexGrid2, 1, 2, "30");
  EXPECT_EQ(w.Label2[0]->text(), "请输入文本");
  EXPECT_TRUE(boxes.done());
}

// The viewport stands right of the 5205-twip left panel at 5250 twips across
// and 60 down; it ends 45 twips before the window's right edge and is as high
// as the window less the bottom bar, the status bar and 45 twips, whatever
// size the window is given.
TEST_F(ReceiptDesigner, TheViewportFollowsTheWindowSize) {
  MsgBoxScript boxes;
  stored("甲", "JA", {{0, "付款人", 5, 5, 40, 1, "宋体", 9, false}});
  open();
  refresh("甲");
  for (const QSize size : {QSize(1300, 600), QSize(1000, 760)}) {
    w.resize(size);
    QApplication::processEvents();
    const QWidget* body = w.Picture1->parentWidget();
    const QRect view(w.Picture3->mapTo(body, QPoint(0, 0)), w.Picture3->size());
    EXPECT_EQ(w.Picture1->width(), twips::px(5205));
    EXPECT_EQ(view.left(), twips::px(5250));
    EXPECT_EQ(view.top(), twips::px(60));
    EXPECT_EQ(view.width(), body->width() - twips::px(5250) - twips::px(45));
    EXPECT_EQ(w.Picture2->height(), twips::px(615));
    // The bar lies on the body's bottom edge; the status bar is below it.
    EXPECT_EQ(w.Picture2->mapTo(body, QPoint(0, 0)).y() + w.Picture2->height(), body->height());
    EXPECT_EQ(view.height(), body->height() - w.Picture2->height() - twips::px(45));
  }
  EXPECT_TRUE(boxes.done());
}

// A paper taller than the viewport scrolls 45 mm beyond its bottom edge; a
// paper narrower than the viewport is centred across it and does not scroll.
TEST_F(ReceiptDesigner, APaperThatDoesNotFitScrollsBeyondItsEdge) {
  MsgBoxScript boxes;
  tallPaper("100");
  const double k = 设计纸张::每毫米像素();
  const QWidget* view = w.Picture3->viewport();
  // The viewport's inner size takes in the strips under the bars.
  const QSize inner = w.Picture3->size() - QSize(2, 2) * w.Picture3->frameWidth();
  ASSERT_GT(w.Picture4->height(), inner.height());
  const int bar = w.Picture3->horizontalScrollBar()->sizeHint().height();
  EXPECT_TRUE(w.Picture3->verticalScrollBar()->isEnabled());
  EXPECT_NEAR(w.Picture3->verticalScrollBar()->maximum(), w.Picture4->height() - inner.height() + 45 * k + bar, 2);
  EXPECT_EQ(w.Picture3->verticalScrollBar()->value(), 0);
  EXPECT_EQ(w.Picture3->horizontalScrollBar()->maximum(), 0);
  EXPECT_FALSE(w.Picture3->horizontalScrollBar()->isEnabled());
  EXPECT_TRUE(w.Picture3->horizontalScrollBar()->isVisible());
  EXPECT_EQ(w.Picture4->mapTo(view, QPoint(0, 0)).y(), 0);
  const int left = w.Picture4->mapTo(view, QPoint(0, 0)).x();
  EXPECT_NEAR(left, (inner.width() - w.Picture4->width()) / 2.0, 1);

  // Enlarged until the paper fits: both bars off, the paper centred.
  w.resize(1300, w.Picture4->height() + 400);
  QApplication::processEvents();
  const QSize larger = w.Picture3->size() - QSize(2, 2) * w.Picture3->frameWidth();
  ASSERT_GE(larger.height(), w.Picture4->height());
  EXPECT_FALSE(w.Picture3->verticalScrollBar()->isEnabled());
  EXPECT_FALSE(w.Picture3->horizontalScrollBar()->isEnabled());
  EXPECT_NEAR(w.Picture4->mapTo(view, QPoint(0, 0)).y(), (larger.height() - w.Picture4->height()) / 2.0, 1);
}

// The paper is laid out again when 显示网格 is clicked (or the viewport
// resized): the grid takes the spacing typed by then, and the view starts
// again at the paper's top. Typing a spacing alone redraws nothing, and an
// element added leaves the view where it was scrolled.
TEST_F(ReceiptDesigner, TheGridAndTheScrollFollowTheNextLayout) {
  MsgBoxScript boxes;
  tallPaper();
  QScrollBar* down = w.Picture3->verticalScrollBar();
  ASSERT_GT(down->maximum(), 0);
  down->setValue(down->maximum());

  user::type(w.Text5, "20");
  user::press(Qt::Key_Return, "\r");
  user::type(w.Text6, "8");
  user::press(Qt::Key_Return, "\r");
  EXPECT_DOUBLE_EQ(w.Picture4->网格宽, 10);
  EXPECT_DOUBLE_EQ(w.Picture4->网格高, 5);
  EXPECT_EQ(down->value(), down->maximum());

  user::clickTab(w.TabStrip1, 1);
  user::click(w.Command3);  // 添加 a text
  QApplication::processEvents();
  EXPECT_EQ(down->value(), down->maximum());

  user::clickTab(w.TabStrip1, 4);
  user::click(w.Check1);
  EXPECT_FALSE(w.Picture4->网格);
  EXPECT_DOUBLE_EQ(w.Picture4->网格宽, 20);
  EXPECT_DOUBLE_EQ(w.Picture4->网格高, 8);
  EXPECT_EQ(down->value(), 0);
}

TEST_F(ReceiptDesigner, SaveBeforeRefreshIsRefusedAndWritesNothing) {
  stored("甲", "JA", {{0, "付款人", 5, 5, 40, 1, "宋体", 9, false}});
  const 票据格式 b = stored("乙", "YI", {{0, "付款人", 77, 5, 40, 1, "宋体", 9, false}});
  MsgBoxScript boxes;
  open();
  EXPECT_FALSE(w.Picture1->isEnabled());
  refresh("甲");  // 甲 on screen
  user::choose(w.Combo2, "乙", Qt::MatchExactly);  // 乙 picked, not loaded
  EXPECT_FALSE(w.Picture1->isEnabled());
  saveRefused(boxes, "请先按[刷新]调出乙，再修改和保存");
  EXPECT_DOUBLE_EQ(读取格式(db, b.ID)->内容[0].L, 77);
  EXPECT_EQ(读取格式(db, b.ID)->编号字, "YI");
  // A name typed over the picked one is no stored format either.
  user::click(w.Command12);
  user::type(w.Combo2, "丙");
  saveRefused(boxes, "请先按[刷新]调出丙，再修改和保存");
  EXPECT_EQ(部门格式列表(db, "D01").size(), 2u);
  // A new format with book management needs the receipts per book.
  user::click(w.Command9);  // 新增格式
  ASSERT_TRUE(w.Picture1->isEnabled());
  user::type(w.Combo2, "丁");
  ASSERT_FALSE(w.Check2->isChecked());
  user::click(w.Check2);
  ASSERT_TRUE(w.Check2->isChecked());
  user::type(w.Text10, "");
  saveRefused(boxes, "必须输入票据入库时的每本票据的票据份数");
  // A new format under a listed name.
  user::type(w.Text10, "50");
  user::type(w.Text9, "JA2");
  user::type(w.Combo2, "甲");
  saveRefused(boxes, "甲已经存在，请输入新的格式名称");
  EXPECT_EQ(部门格式列表(db, "D01").size(), 2u);
  EXPECT_DOUBLE_EQ(读取格式(db, b.ID)->内容[0].L, 77);
}

// Enter in the name box while a new format is designed: a new name is not
// added to the list of stored formats, and a stored name does not turn the
// design into a pick of that format (the panel greyed under 取消新增);
// saving under the stored name is refused.
// The line list of the picked format as the stored rows give it, the end
// points in the order X1, X2, Y1, Y2, without elements or ID cells.
TEST_F(ReceiptDesigner, TheStoredLinesFillTheLineListAlone) {
  stored("甲", "JA", {{0, "付款人", 5, 5, 40, 1, "宋体", 9, false}}, {}, {{0, 10, 20, 30, 40, 2}});
  open();
  refresh("甲");
  const size_t elements = w.格式.线.size();
  w.MSFlexGrid1->setRows(1);
  w.图片列表();
  ASSERT_EQ(w.MSFlexGrid1->Rows(), 2);
  QStringList cells;
  for (int c = 0; c < w.MSFlexGrid1->Cols(); ++c) cells << w.MSFlexGrid1->TextMatrix(1, c);
  EXPECT_EQ(cells, QStringList({"1", "10", "30", "20", "40", "2", ""}));
  EXPECT_EQ(w.格式.线.size(), elements);
}

// The name and the category code are stored as typed, blanks included.
TEST_F(ReceiptDesigner, ANewFormatKeepsItsNameAndCodeAsTyped) {
  MsgBoxScript boxes;
  open();
  ASSERT_EQ(w.Command9->text(), "取消新增");  // no format yet
  user::type(w.Combo2, " 收据乙 ");
  user::type(w.Text9, " QL ");
  boxes.expect("您没有设置付款人的字段，完整的票据应该有付款人的字段");
  user::click(w.Command13);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  const std::vector<票据格式> formats = 部门格式列表(db, "D01");
  ASSERT_EQ(formats.size(), 1u);
  EXPECT_EQ(formats[0].格式名称, " 收据乙 ");
  EXPECT_EQ(formats[0].编号字, " QL ");
}

TEST_F(ReceiptDesigner, EnterInTheNameBoxKeepsTheNewFormatBeingDesigned) {
  stored("甲", "JA", {{0, "付款人", 5, 5, 40, 1, "宋体", 9, false}});
  MsgBoxScript boxes;
  open();
  user::click(w.Command9);  // 新增格式
  ASSERT_EQ(w.Command9->text(), "取消新增");
  for (const QString& name : {QString("乙"), QString("甲")}) {
    SCOPED_TRACE(name.toStdString());
    user::type(w.Combo2, name);
    user::press(Qt::Key_Return, "\r");
    EXPECT_EQ(w.Combo2->count(), 1);
    EXPECT_EQ(w.Combo2->currentText(), name);
    EXPECT_TRUE(w.Picture1->isEnabled());
    EXPECT_TRUE(w.Picture3->isVisible());
    EXPECT_EQ(w.Command9->text(), "取消新增");
  }
  user::type(w.Text9, "JA2");
  saveRefused(boxes, "甲已经存在，请输入新的格式名称");
  EXPECT_EQ(部门格式列表(db, "D01").size(), 1u);
  user::click(w.Command9);  // 取消新增
  EXPECT_EQ(w.Command9->text(), "新增格式");
}

// A stored format picked from the list while a new one is designed: the
// panel is disabled and the paper hidden until 刷新, as for any pick; the
// caption still offers 取消新增.
TEST_F(ReceiptDesigner, APickFromTheListWhileAddingHidesThePaper) {
  stored("甲", "JA", {{0, "付款人", 5, 5, 40, 1, "宋体", 9, false}});
  MsgBoxScript boxes;
  open();
  user::click(w.Command9);  // 新增格式
  ASSERT_TRUE(w.Picture3->isVisible());
  user::choose(w.Combo2, "甲", Qt::MatchExactly);
  EXPECT_FALSE(w.Picture1->isEnabled());
  EXPECT_FALSE(w.Picture3->isVisible());
  EXPECT_EQ(w.Command9->text(), "取消新增");
  user::click(w.Command12);  // 刷新
  EXPECT_TRUE(w.Picture3->isVisible());
  EXPECT_EQ(w.Command9->text(), "新增格式");
  EXPECT_TRUE(boxes.done());
}

// A drag takes the pointer's twips (15 to the pixel) as millimetres at 48.6
// twips each: 486 twips right of the grab point is 10 mm, written into L at
// once; T stays. The drag makes the element's row the current one.
TEST_F(ReceiptDesigner, DraggingAFieldChangesItsLeftAndTopInMillimetres) {
  const 票据格式 a =
      stored("甲", "JA", {{0, "金额", 5, 40, 30, 1, "宋体", 9, false}, {0, "付款人", 20, 10, 40, 1, "宋体", 9, false}});
  MsgBoxScript boxes;
  open();
  refresh("甲");
  ASSERT_EQ(w.Label4.size(), 2u);
  QLabel* field = w.Label4[1];
  ASSERT_TRUE(user::reachable(field));
  const QPointF grab(3, 3);
  const QPointF right(486 / 15.0, 0), down(0, 243 / 15.0);
  auto send = [field](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent e(type, at, field->mapToGlobal(at), button, buttons, {});
    QApplication::sendEvent(field, &e);
  };
  {
    user::Acting drag;
    send(QEvent::MouseButtonPress, grab, Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(w.MSFlexGrid3->Row(), 2);
    send(QEvent::MouseMove, grab + right, Qt::NoButton, Qt::RightButton);
    EXPECT_NEAR(w.MSFlexGrid3->TextMatrix(2, 2).toDouble(), 30, 1e-4);
    EXPECT_EQ(w.MSFlexGrid3->TextMatrix(2, 3), "10");
    // The element moved with the pointer: the grab point is under it again.
    send(QEvent::MouseMove, grab + down, Qt::NoButton, Qt::RightButton);
    send(QEvent::MouseButtonRelease, grab, Qt::RightButton, Qt::NoButton);
    send(QEvent::MouseMove, grab + right, Qt::NoButton, Qt::NoButton);  // no longer dragged
    QApplication::processEvents();
  }
  EXPECT_NEAR(w.MSFlexGrid3->TextMatrix(2, 2).toDouble(), 30, 1e-4);
  EXPECT_NEAR(w.MSFlexGrid3->TextMatrix(2, 3).toDouble(), 15, 1e-4);
  EXPECT_EQ(w.MSFlexGrid3->TextMatrix(1, 2), "5");
  user::click(w.Command13);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_NEAR(读取格式(db, a.ID)->内容[1].L, 30, 1e-4);
  EXPECT_NEAR(读取格式(db, a.ID)->内容[1].T, 15, 1e-4);
}

// A double-click on a text opens the editor on the paper: what is typed is
// the element's caption and its 内容 cell at once; Enter closes it.
TEST_F(ReceiptDesigner, ATextIsEditedOnThePaper) {
  const 票据格式 a =
      stored("甲", "JA", {{0, "付款人", 5, 5, 40, 1, "宋体", 9, false}}, {{0, "收据", 20, 10, "宋体", 12, false}});
  MsgBoxScript boxes;
  open();
  refresh("甲");
  ASSERT_EQ(w.Label2.size(), 1u);
  QLabel* text = w.Label2[0];
  {
    user::Acting a;
    const QPointF at(2, 2);
    QMouseEvent e(QEvent::MouseButtonDblClick, at, text->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(text, &e);
  }
  ASSERT_TRUE(w.Text7->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), w.Text7);
  EXPECT_EQ(w.Text7->text(), "收据");
  user::type(w.Text7, "晴廊收款收据");
  EXPECT_EQ(text->text(), "晴廊收款收据");
  EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 1), "晴廊收款收据");
  EXPECT_GT(w.Text7->width(), text->width());
  user::press(Qt::Key_Return, "\r");
  EXPECT_FALSE(w.Text7->isVisible());
  user::click(w.Command13);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(读取格式(db, a.ID)->文字[0].内容, "晴廊收款收据");
}

TEST_F(ReceiptDesigner, TextsOnThePaperAreDrawnDarkOnLight) {
  stored("甲", "JA", {}, {{0, "晴廊收据", 20, 10, "宋体", 16, true}});
  MsgBoxScript boxes;
  open();
  refresh("甲");
  ASSERT_EQ(w.Label2.size(), 1u);
  ASSERT_TRUE(user::reachable(w.Label2[0]));
  // The paper sits in a dark scroll area; its labels must not take the
  // bright text colour that goes with that background.
  const QImage img = w.Label2[0]->grab().toImage();
  int darkest = 255;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) darkest = std::min(darkest, QColor(img.pixel(x, y)).lightness());
  EXPECT_LT(darkest, 80);
}

TEST_F(ReceiptDesigner, ClickedRowsBorderTheirElementsUntilABareClickOnThePaper) {
  stored("甲", "JA", {{0, "付款人", 20, 10, 40, 1, "宋体", 9, false}},
         {{0, "收款收据", 50, 5, "宋体", 12, true}, {0, "第一联", 50, 20, "宋体", 9, false}});
  MsgBoxScript boxes;
  open();
  refresh("甲");  // the format on the paper
  ASSERT_EQ(w.Label2.size(), 2u);
  ASSERT_EQ(w.Label4.size(), 1u);
  const auto bordered = [](const QLabel* l) { return l->frameShape() == QFrame::Box; };
  EXPECT_FALSE(bordered(w.Label2[0]));

  user::clickTab(w.TabStrip1, 1);
  user::clickCell(w.MSFlexGrid2, 1, 0);
  user::clickCell(w.MSFlexGrid2, 2, 0);
  // Both stay bordered: a click on another row adds to the selection.
  EXPECT_TRUE(bordered(w.Label2[0]));
  // The border does not cut the caption.
  EXPECT_GE(w.Label2[0]->contentsRect().width(), w.Label2[0]->fontMetrics().horizontalAdvance("收款收据"));
  EXPECT_TRUE(bordered(w.Label2[1]));
  EXPECT_TRUE(w.Command4->isEnabled());
  user::clickTab(w.TabStrip1, 2);
  user::clickCell(w.MSFlexGrid3, 1, 1);
  EXPECT_TRUE(bordered(w.Label4[0]));
  ASSERT_TRUE(w.Command16->isVisible());
  user::click(w.Command16);
  EXPECT_FALSE(w.List1->isHidden());
  EXPECT_TRUE(w.Command6->isEnabled());

  // A press on the paper away from every element clears the selection.
  const double k = 设计纸张::每毫米像素();
  sendClick(w.Picture4, QPoint(qRound(150 * k), qRound(200 * k)));
  EXPECT_FALSE(bordered(w.Label2[0]));
  EXPECT_FALSE(bordered(w.Label2[1]));
  EXPECT_FALSE(bordered(w.Label4[0]));
  EXPECT_TRUE(w.List1->isHidden());
  EXPECT_TRUE(w.Command16->isHidden());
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

// A delete moves the rows below up and draws their elements again from
// them; the elements above stay as they were, a field just added still
// sized to its caption.
TEST_F(ReceiptDesigner, ADeleteRedrawsOnlyTheElementsFromTheDeletedRowOn) {
  stored("甲", "JA", {{0, "付款人", 20, 10, 40, 1, "宋体", 9, false}},
         {{0, "收款收据", 50, 5, "宋体", 12, true}, {0, "第一联", 50, 20, "宋体", 9, false}});
  MsgBoxScript boxes;
  open();
  refresh("甲");
  const double k = 设计纸张::每毫米像素();
  user::clickTab(w.TabStrip1, 2);
  user::click(w.Command5);
  user::click(w.Command5);
  ASSERT_EQ(w.Label4.size(), 3u);
  const int captionWidth = w.Label4[1]->width();
  ASSERT_GT(captionWidth, 10.05 * k + 4);  // wider than its W
  user::clickCell(w.MSFlexGrid3, 3, 0);
  boxes.expect("确认要删除[请选择票据内容]这个票据内容？", vbYes);
  user::click(w.Command6);
  ASSERT_EQ(w.Label4.size(), 2u);
  EXPECT_EQ(w.Label4[1]->width(), captionWidth);
  EXPECT_EQ(w.MSFlexGrid3->Rows(), 3);

  // The first text deleted: the second moves up into row 1 and its element
  // takes row 1's place and caption.
  user::clickTab(w.TabStrip1, 1);
  user::clickCell(w.MSFlexGrid2, 1, 0);
  boxes.expect("确认要删除[收款收据]这段文字？", vbYes);
  user::click(w.Command4);
  ASSERT_EQ(w.Label2.size(), 1u);
  EXPECT_EQ(w.Label2[0]->text(), "第一联");
  EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 0), "1");
  EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 1), "第一联");
  EXPECT_EQ(w.Label2[0]->y(), int(20 * k + 0.5));
  EXPECT_EQ(读取格式(db, "甲", "D01")->文字.size(), 1u);  // gone from the database at once
  EXPECT_TRUE(boxes.done());
}

// A delete moves the rows below up with their cells as they were typed; the
// rows above keep theirs too.
TEST_F(ReceiptDesigner, ADeleteKeepsTheTypedCellsOfTheOtherRows) {
  stored("甲", "JA",
         {{0, "付款人", 20, 10, 40, 1, "宋体", 9, false},
          {0, "金额", 20, 30, 40, 1, "宋体", 9, false},
          {0, "地址", 20, 50, 40, 1, "宋体", 9, false}},
         {{0, "收款收据", 50, 5, "宋体", 12, true}, {0, "第一联", 50, 20, "宋体", 9, false},
          {0, "第二联", 50, 40, "宋体", 9, false}});
  MsgBoxScript boxes;
  open();
  refresh("甲");
  user::clickTab(w.TabStrip1, 2);
  typeInCell(w.MSFlexGrid3, 1, 2, "020.50");
  typeInCell(w.MSFlexGrid3, 3, 4, "40.0");
  user::clickCell(w.MSFlexGrid3, 2, 0);
  boxes.expect("确认要删除[金额]这个票据内容？", vbYes);
  user::click(w.Command6);
  ASSERT_EQ(w.MSFlexGrid3->Rows(), 3);
  EXPECT_EQ(w.MSFlexGrid3->TextMatrix(1, 2), "020.50");
  EXPECT_EQ(w.MSFlexGrid3->TextMatrix(2, 0), "2");
  EXPECT_EQ(w.MSFlexGrid3->TextMatrix(2, 1), "地址");
  EXPECT_EQ(w.MSFlexGrid3->TextMatrix(2, 4), "40.0");

  user::clickTab(w.TabStrip1, 1);
  typeInCell(w.MSFlexGrid2, 3, 3, "40.00");
  user::clickCell(w.MSFlexGrid2, 1, 0);
  boxes.expect("确认要删除[收款收据]这段文字？", vbYes);
  user::click(w.Command4);
  ASSERT_EQ(w.MSFlexGrid2->Rows(), 3);
  EXPECT_EQ(w.MSFlexGrid2->TextMatrix(2, 0), "2");
  EXPECT_EQ(w.MSFlexGrid2->TextMatrix(2, 1), "第二联");
  EXPECT_EQ(w.MSFlexGrid2->TextMatrix(2, 3), "40.00");
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

// Deleting line 2 of four: the lines below move up with their cells as
// typed, are drawn from their rows, and the handles go.
TEST_F(ReceiptDesigner, DeletingALineMovesTheRowsBelowUpAsTyped) {
  const 票据格式 a = stored("乙", "YI", {}, {},
                           {{0, 10, 10, 100, 10, 1}, {0, 10, 20, 100, 20, 2}, {0, 10, 30, 100, 30, 1},
                            {0, 10, 40, 100, 40, 3}});
  MsgBoxScript boxes;
  open();
  refresh("乙");
  ASSERT_EQ(w.MSFlexGrid1->Rows(), 5);
  typeInCell(w.MSFlexGrid1, 3, 4, "35.50");
  typeInCell(w.MSFlexGrid1, 4, 5, "2.5");
  user::clickCell(w.MSFlexGrid1, 2, 0);
  boxes.expect("确认要删除第2条线段？", vbYes);
  user::click(w.Command2);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  ASSERT_EQ(w.MSFlexGrid1->Rows(), 4);
  EXPECT_EQ(读取格式(db, a.ID)->线.size(), 3u);
  EXPECT_EQ(w.MSFlexGrid1->TextMatrix(2, 0), "2");
  EXPECT_EQ(w.MSFlexGrid1->TextMatrix(2, 4), "35.50");
  EXPECT_EQ(w.MSFlexGrid1->TextMatrix(3, 0), "3");
  EXPECT_EQ(w.MSFlexGrid1->TextMatrix(3, 2), "40");
  EXPECT_EQ(w.MSFlexGrid1->TextMatrix(3, 5), "2.5");
  EXPECT_EQ(w.MSFlexGrid1->TextMatrix(3, 6), QString::number(a.线[3].ID));
  ASSERT_EQ(w.格式.线.size(), 3u);
  EXPECT_DOUBLE_EQ(w.格式.线[1].Y2, 35.5);
  EXPECT_EQ(w.格式.线[2].W, 2);
  EXPECT_FALSE(w.Picture5[0]->isVisible());
  EXPECT_FALSE(w.Picture5[1]->isVisible());
  EXPECT_FALSE(w.Command2->isEnabled());
}

// A grid click hides only its own editor and font button, and 添加 adds one
// row and element: what else was selected stays selected.
TEST_F(ReceiptDesigner, AClickOrAnAdditionLeavesTheRestOfTheSelection) {
  stored("甲", "JA", {{0, "付款人", 20, 10, 40, 1, "宋体", 9, false}}, {{0, "收款收据", 50, 5, "宋体", 12, true}});
  MsgBoxScript boxes;
  open();
  refresh("甲");
  const auto bordered = [](const QLabel* l) { return l->frameShape() == QFrame::Box; };

  user::clickTab(w.TabStrip1, 1);
  user::clickCell(w.MSFlexGrid2, 1, 2);  // the text's L: its editor opens
  ASSERT_TRUE(w.Text2->isVisible());
  user::clickTab(w.TabStrip1, 2);
  user::clickCell(w.MSFlexGrid3, 1, 1);
  user::click(w.Command16);  // the field names open
  ASSERT_TRUE(w.List1->isVisible());
  user::clickCell(w.MSFlexGrid3, 1, 2);  // the field's L
  EXPECT_TRUE(w.Text8->isVisible());
  EXPECT_TRUE(w.List1->isVisible());  // still open
  EXPECT_FALSE(w.Text2->isHidden());  // the text's editor is still there on its page

  user::click(w.Command5);  // 添加 a field
  ASSERT_EQ(w.Label4.size(), 2u);
  EXPECT_TRUE(bordered(w.Label2[0]));
  EXPECT_TRUE(bordered(w.Label4[0]));
  EXPECT_TRUE(w.Command4->isEnabled());
  EXPECT_EQ(w.MSFlexGrid3->TextMatrix(1, 1), "付款人");
  EXPECT_EQ(w.MSFlexGrid3->TextMatrix(2, 0), "2");
  EXPECT_EQ(w.MSFlexGrid3->TextMatrix(2, 1), "请选择票据内容");
  EXPECT_EQ(w.MSFlexGrid3->TextMatrix(2, 5), "1");
  EXPECT_EQ(w.MSFlexGrid3->TextMatrix(2, 9), "");  // not stored yet

  user::clickTab(w.TabStrip1, 1);
  user::click(w.Command3);  // 添加 a text
  ASSERT_EQ(w.Label2.size(), 2u);
  EXPECT_EQ(w.Label2[1]->text(), "请输入文字内容");
  EXPECT_TRUE(bordered(w.Label4[1]));
  EXPECT_TRUE(w.Command6->isEnabled());
  EXPECT_TRUE(boxes.done());
}

// The picture page shows its six columns, H included: it stores nothing, so
// it has no hidden key column. Its two buttons change nothing.
TEST_F(ReceiptDesigner, ThePicturePageShowsAllItsColumnsAndItsButtonsDoNothing) {
  stored("甲", "JA", {{0, "付款人", 20, 10, 40, 1, "宋体", 9, false}});
  MsgBoxScript boxes;
  open();
  refresh("甲");
  user::clickTab(w.TabStrip1, 3);
  ASSERT_EQ(w.MSFlexGrid4->Cols(), 6);
  const QStringList headings{"序", "图片", "L", "T", "W", "H"};
  for (int c = 0; c < 6; ++c) {
    EXPECT_EQ(w.MSFlexGrid4->TextMatrix(0, c).trimmed(), headings[c]);
    EXPECT_GT(w.MSFlexGrid4->ColWidth(c), 0) << "column " << c;
  }
  user::click(w.Command8);
  user::click(w.Command7);
  EXPECT_EQ(w.MSFlexGrid4->Rows(), 1);
  EXPECT_TRUE(boxes.done());
}

// Grid lines stand at each multiple of the spacing up to and including the
// paper's length, none on the edge at 0.
TEST(ReceiptDesignerPaper, GridLinesRunUpToThePapersEdge) {
  struct Case {
    double spacing, length;
    int count;
    double last;
  };
  for (const Case& c : {Case{10, 210, 21, 210}, Case{5, 290, 58, 290}, Case{0.1, 0.3, 3, 0.3}, Case{7, 20, 2, 14}}) {
    SCOPED_TRACE(c.spacing);
    const std::vector<double> at = 设计纸张::网格线(c.spacing, c.length);
    ASSERT_EQ(int(at.size()), c.count);
    EXPECT_NEAR(at.front(), c.spacing, 1e-9);
    EXPECT_NEAR(at.back(), c.last, 1e-9);
  }
  for (const auto& [spacing, length] : {std::pair{0.0, 100.0}, {-5.0, 100.0}, {5.0, 0.0}, {5.0, -10.0}})
    EXPECT_TRUE(设计纸张::网格线(spacing, length).empty()) << spacing << " " << length;
}

// The paper drawn with 显示网格 ticked carries a line on its last millimetre
// row when the paper's height is a multiple of the cell height, as the
// paper's own size (not its rounded pixels) decides.
TEST_F(ReceiptDesigner, TheGridReachesThePapersBottomEdge) {
  stored("甲", "JA", {{0, "付款人", 20, 10, 40, 1, "宋体", 9, false}});
  MsgBoxScript boxes;
  open();
  refresh("甲");
  user::clickTab(w.TabStrip1, 4);
  user::type(w.Text3, "290");
  user::type(w.Text4, "210");
  user::click(w.Command10);
  EXPECT_DOUBLE_EQ(w.Picture4->纸高, 290);
  EXPECT_DOUBLE_EQ(w.Picture4->纸宽, 210);
  const std::vector<double> rows = 设计纸张::网格线(w.Picture4->网格高, w.Picture4->纸高);
  ASSERT_FALSE(rows.empty());
  EXPECT_DOUBLE_EQ(rows.back(), 290);
  EXPECT_TRUE(boxes.done());
}

// 确定 stores the shown format's paper size and category code only: a height
// box that does not start with a number stores 0, a width box the number it
// starts with; 票据管理, 份数 and the name stay as stored.
TEST_F(ReceiptDesigner, PageSettingsStoreTheLeadingNumbersAndTheCodeAlone) {
  票据格式 f = stored("甲", "JA", {{0, "付款人", 5, 5, 40, 1, "宋体", 9, false}});
  db.exec("UPDATE 票据自定义格式 SET 高 = 120, 宽 = 80, 票据管理 = 1, 份数 = 50 WHERE ID = ?", {f.ID});
  MsgBoxScript boxes;
  open();
  EXPECT_FALSE(w.Command10->isEnabled());
  refresh("甲");
  user::clickTab(w.TabStrip1, 4);
  ASSERT_TRUE(w.Command10->isEnabled());
  EXPECT_EQ(w.Text3->text(), "120");
  user::type(w.Text3, "abc");
  user::type(w.Text4, "150mm");
  user::type(w.Text9, "NB");
  user::click(w.Check2);  // unticked on the screen, not stored by 确定
  user::type(w.Text10, "7");
  user::click(w.Command10);
  Query q = db.query("SELECT 高, 宽, 编号字, 票据管理, 份数, 格式名称 FROM 票据自定义格式 WHERE ID = ?", {f.ID});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toDouble(), 0.0);
  EXPECT_EQ(q.value(1).toDouble(), 150.0);
  EXPECT_EQ(q.text(2), "NB");
  EXPECT_EQ(q.integer("票据管理"), 1);
  EXPECT_EQ(q.integer("份数"), 50);
  EXPECT_EQ(q.text(5), "甲");
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}
