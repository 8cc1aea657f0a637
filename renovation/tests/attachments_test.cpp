// Registration attachments: whole files stored, names compared whole,
// unreadable and empty files, copies of their own for opening, deleting,
// and the attachment area as the clerk uses it.
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "common/session.h"
#include "renovation/registration_attachments.h"
#include "renovation/registration_window.h"
#include "renovation/renovation.h"
#include "renovation/tests/renovation_fixture.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/test_session.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/file_dialog.h"
#include "toolkit/ui/window_registry.h"

using namespace renovation;

namespace {

class Attachments : public AttachmentFixture {
 protected:
  qint64 reg = 0, other = 0;
  void SetUp() override {
    AttachmentFixture::SetUp();
    reg = registration(Reg{}, {unit(A, "101")});
    other = registration(Reg{}, {unit(A, "102")});
  }
  QByteArray stored(qint64 id) { return db.scalar("SELECT 内容 FROM 装修附件情况 WHERE ID = ?", {id}).toByteArray(); }
  int count() { return db.scalar("SELECT COUNT(*) FROM 装修附件情况").toInt(); }
};

TEST_F(Attachments, StoresTheWholeFileUnderItsName) {
  const QByteArray big(300000, 'x');  // far beyond one read chunk
  const auto first = 添加登记附件(db, reg, file("a.doc", big));
  ASSERT_GT(first.ID, 0);
  EXPECT_EQ(stored(first.ID), big);
  EXPECT_EQ(db.scalar("SELECT 文件名 FROM 装修附件情况 WHERE ID = ?", {first.ID}).toString(), "a.doc");
  // The names are compared with the window's list, not here.
  const auto again = 添加登记附件(db, reg, file("sub/a.doc", "again"));
  ASSERT_GT(again.ID, 0);
  EXPECT_EQ(stored(again.ID), "again");
  EXPECT_EQ(附件文件名("C:\\图纸\\平面图.dwg"), "平面图.dwg");
  EXPECT_EQ(附件文件名("平面图.dwg"), "平面图.dwg");
}

TEST_F(Attachments, AnUnreadableFileStoresNothing) {
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  const auto r = 添加登记附件(db, reg, dir.filePath("gone.pdf"));
  EXPECT_EQ(r.ID, 0);
  EXPECT_EQ(count(), 0);
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].title, "写图像数据出错!");
  // An empty file is kept, without content.
  const auto empty = 添加登记附件(db, reg, file("empty.txt", {}));
  ASSERT_GT(empty.ID, 0);
  EXPECT_TRUE(db.scalar("SELECT 内容 FROM 装修附件情况 WHERE ID = ?", {empty.ID}).isNull());
  bool wasEmpty = false;
  EXPECT_EQ(打开登记附件(db, empty.ID, &wasEmpty), "");
  EXPECT_TRUE(wasEmpty);
  EXPECT_TRUE(opened.isEmpty());
}

TEST_F(Attachments, SameNamesOpenAsCopiesOfTheirOwn) {
  const qint64 mine = 添加登记附件(db, reg, file("x/图.jpg", "my picture")).ID;
  const qint64 theirs = 添加登记附件(db, other, file("y/图.jpg", "their picture")).ID;
  const QString a = 打开登记附件(db, mine);
  const QString b = 打开登记附件(db, theirs);
  const QString again = 打开登记附件(db, mine);
  ASSERT_EQ(opened, (QStringList{a, b, again}));
  EXPECT_NE(a, b);
  EXPECT_TRUE(a.endsWith(".jpg"));
  for (const auto& [path, bytes] :
       std::vector<std::pair<QString, QByteArray>>{{a, "my picture"}, {b, "their picture"}, {again, "my picture"}}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
  }
  for (const QString& p : opened) QFile::remove(p);
}

TEST_F(Attachments, DeleteNeedsIdAndName) {
  const qint64 id = 添加登记附件(db, reg, file("a.doc", "a")).ID;
  EXPECT_FALSE(删除登记附件(db, id, "b.doc"));
  EXPECT_EQ(count(), 1);
  EXPECT_TRUE(删除登记附件(db, id, "a.doc"));
  EXPECT_EQ(count(), 0);
}

class AttachmentArea : public Attachments {
 protected:
  frm装修登记* w = nullptr;
  QString answer;
  void SetUp() override {
    Attachments::SetUp();
    登录测试用户();
    数据库连接 = db;
    filedialog::setRunner([this](const filedialog::Request&) { return answer; });
    WindowRegistry& r = windowRegistry();
    if (!r.has("frm装修登记")) renovation::register_windows(r);
    w = dynamic_cast<frm装修登记*>(r.get("frm装修登记"));
    ASSERT_NE(w, nullptr);
    r.show(w, OpenHow::Front);
    w->Combo1->setCurrentIndex(0);
    w->点击节点("K" + QString::number(reg));
  }
  // The first item of the list double-clicked with the mouse.
  void doubleClickFirst() { doubleClick(0); }
  void doubleClick(int row) {
    QWidget* view = w->ListView1->viewport();
    const QPoint at = w->ListView1->visualItemRect(w->ListView1->item(row)).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
      QMouseEvent e(type, at, view->mapToGlobal(at), Qt::LeftButton,
                    type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(view, &e);
    }
  }
  void TearDown() override {
    filedialog::setRunner(nullptr);
    windowRegistry().closeAll();
    数据库连接 = Database();
    Attachments::TearDown();
  }
};

TEST_F(AttachmentArea, AddOpenDelete) {
  MsgBoxScript boxes;
  ASSERT_TRUE(w->Command4->isEnabled());
  answer.clear();  // cancelled
  w->Command4->click();
  EXPECT_EQ(w->ListView1->count(), 0);
  answer = file("平面图.pdf", "%PDF-1.4");
  w->Command4->click();
  ASSERT_EQ(w->ListView1->count(), 1);
  EXPECT_EQ(w->ListView1->item(0)->text(), "平面图.pdf");
  const qint64 id = w->ListView1->item(0)->data(Qt::UserRole).toString().mid(1).toLongLong();
  EXPECT_EQ(stored(id), "%PDF-1.4");
  answer = file("copy/平面图.pdf", "other");
  boxes.expect(answer + "资料已经添加。如果是不同的资料，请改变文件名称");
  w->Command4->click();
  EXPECT_EQ(w->ListView1->count(), 1);
  // A listed name inside another file's name refuses that file too.
  answer = file("新平面图.pdf", "new");
  boxes.expect(answer + "资料已经添加。如果是不同的资料，请改变文件名称");
  w->Command4->click();
  EXPECT_EQ(w->ListView1->count(), 1);
  EXPECT_EQ(count(), 1);
  // A double-click on the item opens it once.
  doubleClickFirst();
  ASSERT_EQ(opened.size(), 1);
  QFile copy(opened[0]);
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  EXPECT_EQ(copy.readAll(), "%PDF-1.4");
  QFile::remove(opened[0]);
  boxes.expect("确认要删除 平面图.pdf 附件?", vbNo);
  w->Command5->click();
  EXPECT_EQ(count(), 1);
  boxes.expect("确认要删除 平面图.pdf 附件?", vbYes);
  w->Command5->click();
  EXPECT_EQ(count(), 0);
  EXPECT_EQ(w->ListView1->count(), 0);
  EXPECT_FALSE(w->Command5->isEnabled());
  // One deleted elsewhere meanwhile: the question, then the item goes
  // without a further message.
  answer = file("立面图.pdf", "%PDF-1.5");
  w->Command4->click();
  ASSERT_EQ(w->ListView1->count(), 1);
  db.exec("DELETE FROM 装修附件情况");
  w->ListView1->setCurrentRow(0);
  w->ListView1_ItemClick();
  boxes.expect("确认要删除 立面图.pdf 附件?", vbYes);
  w->Command5->click();
  EXPECT_EQ(w->ListView1->count(), 0);
  EXPECT_TRUE(boxes.done());
}

// An item of the list whose text occurs anywhere in the chosen path (case
// counts) refuses the path; only the shown registration's items count.
TEST_F(AttachmentArea, AListedNameAnywhereInThePathRefusesIt) {
  MsgBoxScript boxes;
  answer = file("a.doc", "first");
  w->Command4->click();
  ASSERT_EQ(w->ListView1->count(), 1);
  struct Case {
    QString path;
    bool stored;
  };
  const std::vector<Case> cases = {
      {file("sub/a.doc", "again"), false},  // the same name from another folder
      {file("data.doc", "d"), false},       // contains the name
      {file("a.doc.d/x.pdf", "x"), false},  // the name in a folder of the path
      {file("A.DOC", "u"), true},           // case counts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    const int before = count();
    if (!c.stored) boxes.expect(c.path + "资料已经添加。如果是不同的资料，请改变文件名称");
    answer = c.path;
    w->Command4->click();
    EXPECT_EQ(count(), before + (c.stored ? 1 : 0));
  }
  // Another registration's list does not hold a.doc.
  w->点击节点("K" + QString::number(other));
  answer = file("sub/a.doc", "again");
  w->Command4->click();
  ASSERT_EQ(w->ListView1->count(), 1);
  EXPECT_EQ(w->ListView1->item(0)->text(), "a.doc");
  EXPECT_TRUE(boxes.done());
}

// A statement that fails while a file is added ends the adding without a
// message; the file waits in the list under its full path and the next
// 添加资料 stores it, even when that one's choice is cancelled.
TEST_F(AttachmentArea, AFailedStatementLeavesTheFileWaitingForTheNextAdd) {
  MsgBoxScript boxes;
  db.exec("ALTER TABLE 装修附件情况 RENAME TO 装修附件情况_停用");
  const QString path = file("平面图.pdf", "%PDF-1.4");
  answer = path;
  w->Command4->click();
  ASSERT_EQ(w->ListView1->count(), 1);
  EXPECT_EQ(w->ListView1->item(0)->text(), path);
  db.exec("ALTER TABLE 装修附件情况_停用 RENAME TO 装修附件情况");
  EXPECT_EQ(count(), 0);
  // Opening a waiting item opens the chosen file itself.
  w->ListView1->setCurrentRow(0);
  w->ListView1_DblClick();
  EXPECT_EQ(opened, QStringList{path});
  // The same file again is refused: its full path is in the list.
  boxes.expect(path + "资料已经添加。如果是不同的资料，请改变文件名称");
  w->Command4->click();
  EXPECT_EQ(count(), 0);
  answer.clear();
  w->Command4->click();
  ASSERT_EQ(w->ListView1->count(), 1);
  EXPECT_EQ(w->ListView1->item(0)->text(), "平面图.pdf");
  ASSERT_EQ(count(), 1);
  EXPECT_EQ(stored(w->ListView1->item(0)->data(Qt::UserRole).toString().mid(1).toLongLong()), "%PDF-1.4");
  EXPECT_TRUE(boxes.done());
}

// The database refusing the file's bytes is a failed statement like any
// other: no message, nothing stored, and the file waits under its full path
// for the next 添加资料, which stores it.
TEST_F(AttachmentArea, ARefusedWriteOfTheBytesLeavesTheFileWaiting) {
  MsgBoxScript boxes;
  if (db.engine() == Engine::SQLite) {
    db.exec("CREATE TRIGGER 拒绝附件内容 BEFORE UPDATE OF 内容 ON 装修附件情况 "
            "BEGIN SELECT RAISE(ABORT, '拒绝写入'); END");
  } else {
    db.exec("CREATE FUNCTION 拒绝附件内容() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION '拒绝写入'; END $$ "
            "LANGUAGE plpgsql");
    db.exec("CREATE TRIGGER 拒绝附件内容 BEFORE UPDATE OF 内容 ON 装修附件情况 FOR EACH ROW "
            "EXECUTE FUNCTION 拒绝附件内容()");
  }
  const QString path = file("平面图.pdf", "%PDF-1.4");
  answer = path;
  w->Command4->click();
  EXPECT_TRUE(boxes.done());  // no box at all
  ASSERT_EQ(w->ListView1->count(), 1);
  EXPECT_EQ(w->ListView1->item(0)->text(), path);
  EXPECT_EQ(count(), 0);
  if (db.engine() == Engine::SQLite) {
    db.exec("DROP TRIGGER 拒绝附件内容");
  } else {
    db.exec("DROP TRIGGER 拒绝附件内容 ON 装修附件情况");
    db.exec("DROP FUNCTION 拒绝附件内容()");
  }
  answer.clear();
  w->Command4->click();
  ASSERT_EQ(w->ListView1->count(), 1);
  EXPECT_EQ(w->ListView1->item(0)->text(), "平面图.pdf");
  ASSERT_EQ(count(), 1);
  EXPECT_EQ(stored(w->ListView1->item(0)->data(Qt::UserRole).toString().mid(1).toLongLong()), "%PDF-1.4");
  EXPECT_TRUE(boxes.done());
}

// A waiting item that is deleted leaves the table as it is.
TEST_F(AttachmentArea, DeletingAWaitingItemTouchesNoRow) {
  MsgBoxScript boxes;
  const qint64 kept = 添加登记附件(db, reg, file("立面图.pdf", "kept")).ID;
  ASSERT_GT(kept, 0);
  db.exec("ALTER TABLE 装修附件情况 RENAME TO 装修附件情况_停用");
  const QString path = file("平面图.pdf", "%PDF-1.4");
  answer = path;
  w->Command4->click();
  db.exec("ALTER TABLE 装修附件情况_停用 RENAME TO 装修附件情况");
  ASSERT_EQ(w->ListView1->count(), 1);
  w->ListView1->setCurrentRow(0);
  w->ListView1_ItemClick();
  boxes.expect("确认要删除 " + path + " 附件?", vbYes);
  w->Command5->click();
  EXPECT_EQ(w->ListView1->count(), 0);
  EXPECT_EQ(count(), 1);
  EXPECT_TRUE(boxes.done());
}

}  // namespace

// Opening an attachment whose row is gone, or while the table cannot be
// read, shows the failure's own description with an OK button and opens
// nothing.
// An attachment of a few bytes opens like any other: its copy holds
// exactly its bytes, however short.
TEST_F(AttachmentArea, AShortAttachmentOpensWithItsBytes) {
  MsgBoxScript boxes;
  const std::vector<QByteArray> values{"a", "1234567", "12345678"};
  for (const QByteArray& bytes : values) {
    answer = file("短" + QString::number(bytes.size()) + ".txt", bytes);
    w->Command4->click();
  }
  ASSERT_EQ(w->ListView1->count(), int(values.size()));
  for (int i = 0; i < int(values.size()); ++i) {
    SCOPED_TRACE(values[size_t(i)].toStdString());
    opened.clear();
    doubleClick(i);
    ASSERT_EQ(opened.size(), 1);
    QFile copy(opened[0]);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), values[size_t(i)]);
    copy.close();
    QFile::remove(opened[0]);
  }
  EXPECT_TRUE(boxes.done());
}

TEST_F(AttachmentArea, AnAttachmentThatCannotBeReadShowsTheFailuresDescription) {
  MsgBoxScript boxes;
  answer = file("平面图.pdf", "%PDF-1.4");
  w->Command4->click();
  ASSERT_EQ(w->ListView1->count(), 1);
  db.exec("ALTER TABLE 装修附件情况 RENAME TO 装修附件情况_停用");
  boxes.allowUnexpected();
  doubleClickFirst();
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_TRUE(boxes.calls()[0].text.contains("装修附件情况")) << boxes.calls()[0].text.toStdString();
  EXPECT_EQ(boxes.calls()[0].buttonSet(), vbOKOnly);
  db.exec("ALTER TABLE 装修附件情况_停用 RENAME TO 装修附件情况");
  db.exec("DELETE FROM 装修附件情况");
  doubleClickFirst();
  ASSERT_EQ(boxes.calls().size(), 2u);
  EXPECT_EQ(boxes.calls()[1].text, 附件记录不存在说明);
  EXPECT_EQ(boxes.calls()[1].buttonSet(), vbOKOnly);
  EXPECT_TRUE(opened.isEmpty());
}
