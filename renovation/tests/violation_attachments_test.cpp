// Violation attachments and the violation sheet: whole files, the cell grid
// and its scrolling, pictures before documents, copies of their own, deleting,
// and the sheet as drawn and printed.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>

#include "common/print_output.h"
#include "common/session.h"
#include "renovation/renovation.h"
#include "renovation/tests/renovation_fixture.h"
#include "renovation/violation_attachments.h"
#include "renovation/violation_sheet.h"
#include "renovation/violation_window.h"
#include "renovation/violations.h"
#include "tests/support/mouse.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/user.h"
#include "tests/support/test_session.h"
#include "toolkit/db/database.h"
#include "toolkit/print/recording_canvas.h"
#include "toolkit/ui/file_dialog.h"
#include "toolkit/ui/twips.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

using namespace renovation;

namespace {

class ViolationFiles : public AttachmentFixture {
 protected:
  qint64 reg = 0, vio = 0;
  void SetUp() override {
    AttachmentFixture::SetUp();
    reg = registration(Reg{}, {unit(A, "101")});
    vio = 新增违章(db, reg, 违章录入{Clock::today(), "张明", "私拉电线", "走廊", {}, "停工", {}, {}});
  }
  QString picture(const QString& name, QColor colour = Qt::red) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir.filePath(name);
    EXPECT_TRUE(image.save(path));
    return path;
  }
  int count() { return db.scalar("SELECT COUNT(*) FROM 装修违章记录附件").toInt(); }
};

TEST_F(ViolationFiles, TheCellGridFourteenToARow) {
  附件格布局 grid;
  std::vector<QPoint> at;
  for (int i = 0; i < 15; ++i) at.push_back(grid.放置());
  EXPECT_EQ(at[0], QPoint(60, 60));
  EXPECT_EQ(at[1], QPoint(874, 60));
  EXPECT_EQ(at[13], QPoint(60 + 13 * 814, 60));
  EXPECT_EQ(at[14], QPoint(60, 660));  // the 15th starts the second row
  EXPECT_EQ(grid.行(), 1);
  EXPECT_EQ(附件面板适配(0).高度, 705);
  EXPECT_EQ(附件面板适配(0).滚动上限, 0);
  EXPECT_EQ(附件面板适配(1).高度, 1410);
  EXPECT_EQ(附件面板适配(1).滚动上限, 1);
  // A step moves the panel 690 twips, while rows lie 600 apart.
  for (int step : {0, 1, 8}) EXPECT_EQ(附件面板顶(step), -690 * step) << step;
  // Far past the old limit of 644 cells nothing wraps.
  附件格布局 many;
  QPoint last;
  for (int i = 0; i < 1000; ++i) last = many.放置();
  EXPECT_EQ(last, QPoint(60 + (999 % 14) * 814, (999 / 14) * 600 + 60));
  EXPECT_EQ(附件面板适配(many.行()).高度, (999 / 14 + 1) * 705);
}

TEST_F(ViolationFiles, WholeFilesOnlyAndOnlyOfAStoredViolation) {
  MsgBoxScript boxes;
  const QByteArray big(300000, 'p');
  const auto r = 添加违章附件(db, vio, file("现场.pdf", big), false);
  ASSERT_GT(r.ID, 0);
  EXPECT_EQ(db.scalar("SELECT 附件 FROM 装修违章记录附件 WHERE ID = ?", {r.ID}).toByteArray(), big);
  EXPECT_EQ(db.scalar("SELECT 名称 FROM 装修违章记录附件 WHERE ID = ?", {r.ID}).toString(), "现场.pdf");
  EXPECT_EQ(db.scalar("SELECT 类别 FROM 装修违章记录附件 WHERE ID = ?", {r.ID}).toString(), "文件");
  // An unreadable file stores no row (the reading says why).
  boxes.allowUnexpected();
  EXPECT_EQ(添加违章附件(db, vio, dir.filePath("gone.jpg"), true).ID, 0);
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].title, "写图像数据出错!");
  EXPECT_EQ(count(), 1);
  // No stored violation: refused, nothing stored.
  for (qint64 none : {qint64(0), qint64(999999)}) {
    const auto r = 添加违章附件(db, none, file("a.jpg", "x"), true);
    EXPECT_EQ(r.ID, 0);
    EXPECT_EQ(r.拒绝, "该违章记录已不存在，不能添加资料");
  }
  EXPECT_EQ(count(), 1);
  // One closed meanwhile still takes the file.
  ASSERT_TRUE(结束违章(db, vio, Clock::today(), "已整改", "张明"));
  const auto closed = 添加违章附件(db, vio, file("b.jpg", "x"), true);
  EXPECT_GT(closed.ID, 0);
  EXPECT_EQ(closed.拒绝, "");
  EXPECT_EQ(count(), 2);
  EXPECT_EQ(附件文件名("C:\\a\\b.jpg"), "b.jpg");
  EXPECT_EQ(附件文件名("b.jpg"), "b.jpg");
  EXPECT_EQ(附件文件名("C:\\a\\"), "");
  // The window's own 文件名 gives the same names.
  EXPECT_EQ(frm装修违章处理::文件名("C:\\a\\b.jpg"), "b.jpg");
  EXPECT_EQ(frm装修违章处理::文件名("b.jpg"), "b.jpg");
  EXPECT_EQ(frm装修违章处理::文件名("C:\\a\\"), "");
  EXPECT_EQ(frm装修违章处理::文件名("/home/a/b.jpg"), "b.jpg");
}

class ViolationFilesWindow : public ViolationFiles {
 protected:
  QStringList answers;  // the file dialog's answers, in order
  void SetUp() override {
    ViolationFiles::SetUp();
    登录测试用户();
    数据库连接 = db;
    WindowRegistry& r = windowRegistry();
    if (!r.has("frm装修违章处理")) renovation::register_windows(r);
    filedialog::setRunner([this](const filedialog::Request&) { return answers.isEmpty() ? QString() : answers.takeFirst(); });
  }
  void TearDown() override {
    filedialog::setRunner(nullptr);
    print_output::setDialogRunner(nullptr);
    windowRegistry().closeAll();
    数据库连接 = Database();
    ViolationFiles::TearDown();
  }
  void store(const QString& name, const QByteArray& bytes, bool picture) {
    ASSERT_GT(添加违章附件(db, vio, file(name, bytes), picture).ID, 0);
  }
  frm装修违章处理* openLoaded() {
    auto* w = dynamic_cast<frm装修违章处理*>(windowRegistry().get("frm装修违章处理"));
    EXPECT_NE(w, nullptr);
    w->Tag = QString::number(reg);
    windowRegistry().show(w, OpenHow::Front);
    w->MSFlexGrid1->setRow(1);
    w->MSFlexGrid1->setCol(1);
    Q_EMIT w->MSFlexGrid1->Click();
    return w;
  }
  static QPoint at(QLabel* cell) { return cell->pos() * twips::kPerPixel; }
  static QPoint twipsOf(int x, int y) { return QPoint(twips::px(x), twips::px(y)) * twips::kPerPixel; }
};

TEST_F(ViolationFilesWindow, PicturesComeFirstAndEachOpensItsOwnCopy) {
  MsgBoxScript boxes;
  store("甲.doc", "first document", false);
  ASSERT_GT(添加违章附件(db, vio, picture("p1.jpg", Qt::red), true).ID, 0);
  store("甲.doc", "second document, same name", false);
  ASSERT_GT(添加违章附件(db, vio, picture("p2.bmp", Qt::green), true).ID, 0);
  ASSERT_GT(添加违章附件(db, vio, picture("p3.jpg", Qt::blue), true).ID, 0);
  frm装修违章处理* w = openLoaded();
  EXPECT_TRUE(w->Command1->isEnabled());
  ASSERT_EQ(w->图片数(), 3);
  ASSERT_EQ(w->文件数(), 2);
  EXPECT_EQ(at(w->Image1[0]), twipsOf(60, 60));
  EXPECT_EQ(at(w->Image1[2]), twipsOf(60 + 2 * 814, 60));
  EXPECT_EQ(at(w->Label2[0]), twipsOf(60 + 3 * 814, 60));
  EXPECT_EQ(at(w->Label2[1]), twipsOf(60 + 4 * 814, 60));
  EXPECT_FALSE(w->Image1[1]->pixmap().isNull());
  EXPECT_FALSE(w->VScroll1->isEnabled());
  EXPECT_EQ(w->Label2[0]->toolTip(), "甲.doc");
  // Two documents of one name: each opens its own content.
  w->Label2_DblClick(0);
  w->Label2_DblClick(1);
  ASSERT_EQ(opened.size(), 2);
  EXPECT_NE(opened[0], opened[1]);
  auto content = [](const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  EXPECT_EQ(content(opened[0]), "first document");
  EXPECT_EQ(content(opened[1]), "second document, same name");
  // A picture added now goes after the last document; the next listing puts
  // it among the pictures.
  // A cancelled choice ends with an empty box and adds nothing.
  boxes.expect("");
  w->Command1_Click();
  ASSERT_EQ(w->图片数(), 3);
  EXPECT_EQ(count(), 5);
  answers << picture("p4.jpg");
  w->Command1_Click();
  ASSERT_EQ(w->图片数(), 4);
  EXPECT_EQ(at(w->Image1[3]), twipsOf(60 + 5 * 814, 60));
  EXPECT_EQ(w->Image1[3]->property("tag").toString(), dir.filePath("p4.jpg"));
  w->附件列表(vio);
  EXPECT_EQ(at(w->Image1[3]), twipsOf(60 + 3 * 814, 60));
  EXPECT_EQ(at(w->Label2[0]), twipsOf(60 + 4 * 814, 60));
  EXPECT_TRUE(boxes.done());
}

// A statement that fails while a file is added ends the adding with an empty
// box; no cell is shown for a row that was not stored.
TEST_F(ViolationFilesWindow, AFailedStatementEndsAddingWithAnEmptyBox) {
  MsgBoxScript boxes;
  frm装修违章处理* w = openLoaded();
  ASSERT_TRUE(w->Command2->isEnabled());
  db.exec("ALTER TABLE 装修违章记录附件 RENAME TO 装修违章记录附件_停用");
  answers << file("整改通知.pdf", "notice");
  boxes.expect("");
  w->Command2_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(w->文件数(), 0);
  db.exec("ALTER TABLE 装修违章记录附件_停用 RENAME TO 装修违章记录附件");
  EXPECT_EQ(count(), 0);
  answers << file("整改通知.pdf", "notice");
  w->Command2_Click();
  EXPECT_EQ(w->文件数(), 1);
  EXPECT_EQ(count(), 1);
}

TEST_F(ViolationFilesWindow, TheFifteenthCellStartsASecondRowThatScrollsIntoView) {
  MsgBoxScript boxes;
  for (int i = 0; i < 14; ++i) store(QString("d%1.pdf").arg(i), "doc", false);
  frm装修违章处理* w = openLoaded();
  EXPECT_FALSE(w->VScroll1->isEnabled());
  EXPECT_EQ(w->Picture1->height(), twips::px(705));
  answers << file("d14.pdf", "doc");
  w->Command2_Click();
  ASSERT_EQ(w->文件数(), 15);
  EXPECT_EQ(at(w->Label2[14]), twipsOf(60, 660));
  w->附件列表(vio);
  ASSERT_TRUE(w->VScroll1->isEnabled());
  EXPECT_EQ(w->VScroll1->maximum(), 1);
  EXPECT_EQ(w->Picture1->height(), twips::px(1410));
  w->VScroll1->setValue(1);
  EXPECT_EQ(w->Picture1->y(), twips::px(-690));
  EXPECT_TRUE(boxes.done());
}

TEST_F(ViolationFilesWindow, DeletingMovesTheLaterCellsDown) {
  MsgBoxScript boxes;
  for (const char* name : {"d0.pdf", "d1.pdf", "d2.pdf", "d3.pdf"}) store(name, "%PDF-1.4 document", false);
  ASSERT_GT(添加违章附件(db, vio, picture("only.jpg"), true).ID, 0);
  frm装修违章处理* w = openLoaded();
  ASSERT_EQ(w->文件数(), 4);
  w->Command3_Click();  // nothing selected: nothing asked, nothing deleted
  EXPECT_EQ(count(), 5);
  w->Label2_Click(1);
  // The question names the cell's file: its temporary copy after a listing.
  const QString copy = w->Label2[1]->property("tag").toString();
  ASSERT_TRUE(copy.endsWith(".pdf"));
  boxes.expect("确认要删除" + copy + "文件？", vbNo);
  w->Command3_Click();
  EXPECT_EQ(count(), 5);
  boxes.expect("确认要删除" + copy + "文件？", vbYes);
  w->Command3_Click();
  ASSERT_EQ(w->文件数(), 3);
  EXPECT_EQ(count(), 4);
  EXPECT_EQ(w->Label2[1]->toolTip(), "d2.pdf");
  EXPECT_EQ(w->Label2[2]->toolTip(), "d3.pdf");
  EXPECT_EQ(at(w->Label2[2]), twipsOf(60 + 3 * 814, 60));
  // The only picture: gone, nothing selected afterwards.
  w->Label2_Click(0);
  w->Image1_Click(0);  // the picture is what is selected now
  boxes.expect("确认要删除" + w->Image1[0]->property("tag").toString() + "图片？", vbYes);
  w->Command3_Click();
  EXPECT_EQ(w->图片数(), 0);
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM 装修违章记录附件 WHERE 类别 = '图片'").toInt(), 0);
  w->Command3_Click();  // again: nothing
  EXPECT_EQ(w->文件数(), 3);
  EXPECT_EQ(at(w->Label2[0]), twipsOf(60, 60));
  // Deleted elsewhere meanwhile: the question, then the cell goes without a
  // further message.
  db.exec("DELETE FROM 装修违章记录附件 WHERE 名称 = 'd0.pdf'");
  w->Label2_Click(0);
  boxes.expect("确认要删除" + w->Label2[0]->property("tag").toString() + "文件？", vbYes);
  w->Command3_Click();
  EXPECT_EQ(w->文件数(), 2);
  EXPECT_EQ(count(), 2);
  // Closed by someone else meanwhile: the file is deleted as asked.
  ASSERT_TRUE(结束违章(db, vio, Clock::today(), "已整改", "李四"));
  w->Label2_Click(0);
  EXPECT_EQ(w->Label2[0]->toolTip(), "d2.pdf");
  boxes.expect("确认要删除" + w->Label2[0]->property("tag").toString() + "文件？", vbYes);
  w->Command3_Click();
  EXPECT_EQ(w->文件数(), 1);
  EXPECT_EQ(count(), 1);
  EXPECT_EQ(w->Label2[0]->toolTip(), "d3.pdf");
  EXPECT_TRUE(boxes.done());
}

// A click on a document gives every document cell the window background and
// the clicked one the highlight; a deleted document's place takes the design
// colours, the other places keep theirs while the later files move down.
TEST_F(ViolationFilesWindow, DocumentCellsTakeTheirColoursByPlace) {
  MsgBoxScript boxes;
  for (const char* name : {"d0.pdf", "d1.pdf", "d2.pdf", "d3.pdf"}) store(name, "%PDF-1.4 document", false);
  frm装修违章处理* w = openLoaded();
  ASSERT_EQ(w->文件数(), 4);
  const QPalette p = QApplication::palette(w);
  const QColor design = p.color(QPalette::Window), plain = p.color(QPalette::Base), marked = p.color(QPalette::Highlight);
  ASSERT_NE(design, plain);
  ASSERT_NE(plain, marked);
  auto back = [](QLabel* cell) { return cell->grab().toImage().pixelColor(3, 3); };
  auto texts = [&] {
    QStringList t;
    for (QLabel* c : w->Label2) t << c->toolTip();
    return t.join(',');
  };
  for (QLabel* c : w->Label2) EXPECT_EQ(back(c), design) << c->toolTip().toStdString();
  sendClick(w->Label2[1], QPoint(3, 3));
  EXPECT_EQ(back(w->Label2[0]), plain);
  EXPECT_EQ(back(w->Label2[1]), marked);
  EXPECT_EQ(back(w->Label2[2]), plain);
  EXPECT_EQ(back(w->Label2[3]), plain);
  // Added after the click: the design colours.
  answers << file("d4.pdf", "%PDF-1.4 late");
  user::click(w->Command2);
  ASSERT_EQ(w->文件数(), 5);
  EXPECT_EQ(back(w->Label2[4]), design);
  boxes.expect("确认要删除" + w->Label2[1]->property("tag").toString() + "文件？", vbYes);
  user::click(w->Command3);
  ASSERT_EQ(texts(), "d0.pdf,d2.pdf,d3.pdf,d4.pdf");
  EXPECT_EQ(back(w->Label2[0]), plain);
  EXPECT_EQ(back(w->Label2[1]), design);
  EXPECT_EQ(back(w->Label2[2]), plain);
  EXPECT_EQ(back(w->Label2[3]), plain) << "the fourth place kept its colours for the file moved into it";
  EXPECT_TRUE(boxes.done());
}

TEST_F(ViolationFilesWindow, AViolationClosedMeanwhileTakesTheFileAndANewOneStartsEmpty) {
  MsgBoxScript boxes;
  store("d.pdf", "doc", false);
  frm装修违章处理* w = openLoaded();
  ASSERT_EQ(w->文件数(), 1);
  // Closed by someone else since it was loaded: the file is still added.
  ASSERT_TRUE(结束违章(db, vio, Clock::today(), "已整改", "李四"));
  answers << file("违章现场整改前后对比说明文档.pdf", "late");
  w->Command2_Click();
  EXPECT_EQ(count(), 2);
  ASSERT_EQ(w->文件数(), 2);
  // Its cell's caption is the whole name.
  EXPECT_EQ(w->Label2[1]->text(), "违章现场整改前后对比说明文档.pdf");
  // Loaded again it is closed: the buttons are off.
  Q_EMIT w->MSFlexGrid1->Click();
  EXPECT_FALSE(w->Command1->isEnabled());
  EXPECT_FALSE(w->Command3->isEnabled());
  EXPECT_EQ(w->文件数(), 2);  // both listed
  w->Command4_Click();
  EXPECT_EQ(w->文件数(), 0);
  EXPECT_FALSE(w->Command2->isEnabled());
  // Saved, the new violation takes files.
  w->Command5_Click();
  EXPECT_TRUE(w->Command1->isEnabled());
  answers << picture("new.jpg");
  w->Command1_Click();
  ASSERT_EQ(w->图片数(), 1);
  EXPECT_EQ(at(w->Image1[0]), twipsOf(60, 60));
  EXPECT_TRUE(boxes.done());
}

// The sheet drawn on a recording canvas.
TEST(ViolationSheet, LinesHeadingsValuesAndTexts) {
  RecordingCanvas c;
  违章处理单 s;
  s.公司 = "晴廊商管";
  s.值[0] = "2025-06-01";
  s.值[4] = "私拉电线";
  s.文字[0] = "第一行\r\n第二行\r\n第三行";
  s.文字[2] = "一行很长的现场处置说明，不折行";
  绘制违章处理单(c, s, 180);
  const auto lines = c.itemsOfKind(ItemKind::Line);
  ASSERT_EQ(lines.size(), 19u);
  EXPECT_EQ(lines[9].drawWidth, 6);  // as thick as the frame
  for (int i : {4, 7, 8}) EXPECT_EQ(lines[i].drawWidth, 3) << i;
  EXPECT_EQ(lines[0].drawWidth, 6);
  EXPECT_EQ(lines[14].x2, 11220);
  EXPECT_EQ(lines[5].x, 5070);
  auto find = [&](const QString& t) {
    for (const CanvasItem& i : c.itemsOfKind(ItemKind::Text))
      if (i.text == t) return std::optional<CanvasItem>(i);
    return std::optional<CanvasItem>();
  };
  const auto title = find("装修违章处理单");
  ASSERT_TRUE(title);
  EXPECT_EQ(title->x, 1740);
  EXPECT_EQ(title->y, 1680);
  EXPECT_TRUE(title->font.bold);
  EXPECT_DOUBLE_EQ(title->font.size, 14.25);
  EXPECT_EQ(title->font.name, "宋体");
  EXPECT_TRUE(find("晴廊商管"));
  EXPECT_EQ(find("晴廊商管")->x, 2325);
  EXPECT_EQ(find("2025-06-01")->x, 6330);
  EXPECT_FALSE(find("2025-06-01")->font.bold);
  for (int j = 0; j < 3; ++j) {
    const auto line = find(QStringList{"第一行", "第二行", "第三行"}[j]);
    ASSERT_TRUE(line) << j;
    EXPECT_EQ(line->x, 540);
    EXPECT_DOUBLE_EQ(line->y, 3090 + j * 1.5 * 180);
  }
  EXPECT_EQ(find("一行很长的现场处置说明，不折行")->y, 8460);
  // Empty values and texts draw nothing; every heading is there.
  EXPECT_EQ(c.texts().size(), 12 + 2 + 4);
  for (const 处理单格& h : 处理单标题)
    if (QString(h.文字) != "公司") { EXPECT_TRUE(find(h.文字)) << h.文字; }
  for (const CanvasItem& i : c.items()) EXPECT_EQ(i.color, QColor(Qt::black));
  EXPECT_EQ(处理单顶(630, 0), 130);
  EXPECT_EQ(处理单滚动上限(9195, 630), 6175);
}

TEST_F(ViolationFilesWindow, TheSheetShowsTheFieldsAndPrints) {
  MsgBoxScript boxes;
  frm装修违章处理* w = openLoaded();
  w->DTPicker1->setDate(QDate(2025, 6, 1));
  w->Text3->setPlainText("罚款\n恢复原状");
  w->Combo3->setEditText("李四");
  ASSERT_TRUE(w->Command14->isEnabled());
  const QString company = 公司名称;
  公司名称 = "晴廊商业管理有限公司";
  w->Command14_Click();
  公司名称 = company;
  EXPECT_TRUE(w->Picture4->isVisible());
  EXPECT_EQ(w->Label5[0]->text(), "2025-06-01");
  EXPECT_EQ(w->Label5[1]->text(), Clock::today().toString("yyyy-MM-dd"));
  EXPECT_EQ(w->Label5[2]->text(), "张明");
  EXPECT_EQ(w->Label5[3]->text(), "李四");
  EXPECT_EQ(w->Label5[4]->text(), "私拉电线");
  EXPECT_EQ(w->Label5[5]->text(), "");
  EXPECT_EQ(w->Text6[0]->toPlainText(), "走廊");
  EXPECT_EQ(w->Text6[3]->toPlainText(), "罚款\n恢复原状");
  EXPECT_EQ(w->Label4[10]->text(), "晴廊商业管理有限公司");
  // Sized to the name from its own left edge, where it is printed too.
  EXPECT_EQ(w->Label4[10]->pos(), QPoint(twips::px(2325), twips::px(1080)));
  EXPECT_GE(w->Label4[10]->width(), w->Label4[10]->fontMetrics().horizontalAdvance("晴廊商业管理有限公司"));
  EXPECT_EQ(w->处理单内容().公司左, 2325);
  // On screen the sheet keeps the window's font at its own sizes; only the
  // printed page takes the sheet's font.
  for (QWidget* cell : {static_cast<QWidget*>(w->Label4[0]), static_cast<QWidget*>(w->Label5[0]),
                        static_cast<QWidget*>(w->Text6[0])})
    EXPECT_EQ(cell->font().family(), w->font().family()) << cell->objectName().toStdString();
  EXPECT_DOUBLE_EQ(w->Label4[0]->font().pointSizeF(), 14.25);
  EXPECT_TRUE(w->Label4[0]->font().bold());
  EXPECT_DOUBLE_EQ(w->Label5[0]->font().pointSizeF(), 10.5);
  EXPECT_FALSE(w->Label5[0]->font().bold());
  EXPECT_FALSE(w->Toolbar1->isHidden());
  EXPECT_GT(w->Toolbar1->y() + w->Toolbar1->height(), w->Picture5->y());
  EXPECT_EQ(w->Picture5->y(), twips::px(130));
  // The range: half the sheet's height, until the window is resized; then
  // the sheet's height less the panel's, the tool bar's and 200.
  EXPECT_EQ(w->VScroll2->maximum(), 16200 / 2);
  EXPECT_EQ(w->VScroll2->value(), 0);
  w->resize(w->width() + 30, w->height() + 45);
  QApplication::processEvents();
  const int inner = w->Picture4->height() * twips::kPerPixel;
  EXPECT_EQ(w->Picture4->size(), twips::rect(0, 0, 12165, 9195).size());  // only the scroll bar moves
  EXPECT_EQ(w->VScroll2->maximum(), std::max(0, 16200 - inner - 630 - 200));
  EXPECT_NE(w->VScroll2->maximum(), 16200 / 2);
  // Cancelled: nothing printed, nothing said.
  int asked = 0;
  print_output::setDialogRunner([&](QDialog&) {
    ++asked;
    return int(QDialog::Rejected);
  });
  w->Toolbar1_ButtonClick("打印");
  EXPECT_EQ(asked, 1);
  // Printed into a file: one page.
  const QString pdf = dir.filePath("sheet.pdf");
  print_output::setDialogRunner([&](QDialog&) {
    QPrinter& printer = print_output::currentPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return int(QDialog::Accepted);
  });
  w->Toolbar1_ButtonClick("打印");
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().startsWith("%PDF"));
  EXPECT_TRUE(boxes.done());
  // A printer that fails ends the printing without a message.
  print_output::setDialogRunner([&](QDialog&) {
    QPrinter& printer = print_output::currentPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("no/such/folder/sheet.pdf"));
    return int(QDialog::Accepted);
  });
  w->Toolbar1_ButtonClick("打印");
  EXPECT_TRUE(boxes.calls().empty());
  EXPECT_FALSE(QFile::exists(dir.filePath("no/such/folder/sheet.pdf")));
  print_output::currentPrinter().setOutputFormat(QPrinter::NativeFormat);
  w->Toolbar1_ButtonClick("退出");
  EXPECT_FALSE(w->Picture4->isVisible());
}

}  // namespace
