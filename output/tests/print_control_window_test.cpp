#include <QApplication>
#include <QPrintDialog>
#include <QPointer>
#include <QPrinter>
#include <QFile>
#include <QPalette>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/print_output.h"
#include "common/session.h"
#include "demo/demo_data.h"
#include "output/print_control_window.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/test_database.h"
#include "tests/support/user.h"
#include "toolkit/print/output_chooser.h"
#include "toolkit/ui/file_dialog.h"

namespace {

// Whether the pages of a PDF file lie on their side (wider than high).
bool pdfLandscape(const QByteArray& pdf) {
  static const QRegularExpression box(QStringLiteral("/MediaBox\\s*\\[\\s*([\\d.]+)\\s+([\\d.]+)\\s+([\\d.]+)\\s+([\\d.]+)"));
  const QRegularExpressionMatch m = box.match(QString::fromLatin1(pdf));
  EXPECT_TRUE(m.hasMatch()) << "no page size in the file";
  return m.captured(3).toDouble() - m.captured(1).toDouble() > m.captured(4).toDouble() - m.captured(2).toDouble();
}

int pdfPageCount(const QByteArray& pdf) {
  static const QRegularExpression pageObject(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
  return int(QString::fromLatin1(pdf).count(pageObject));
}

class PrintControl : public ::testing::Test {
 protected:
  void SetUp() override {
    数据库连接 = t.db();
    当前部门编号 = "D01";
    当前部门名称 = "商管一部";
    ASSERT_TRUE(demo::loadIfEmpty(t.db()));
  }
  void TearDown() override {
    filedialog::setRunner(nullptr);
    output_chooser::setResponder(nullptr);
    output_chooser::setPrinterLookup(nullptr);
    数据库连接 = Database();
  }
  std::unique_ptr<frm打印控制> open(const QString& tag) {
    auto w = std::make_unique<frm打印控制>();
    w->Tag = tag;
    w->Form_Load();
    w->markLoaded();
    return w;
  }
  // The window on screen, as the user works with it; it deletes itself once
  // closed.
  QPointer<frm打印控制> shown(const QString& tag) {
    QPointer<frm打印控制> w = open(tag).release();
    w->show();
    return w;
  }
  // "打印" asks where the printout goes: a PDF file of this name.
  void printToFile(const QString& file) {
    output_chooser::setPrinterLookup([] { return QStringList{}; });
    output_chooser::setResponder([](const output_chooser::Request&) { return output_chooser::Output::PdfFile; });
    filedialog::setRunner([file](const filedialog::Request&) { return file; });
  }
  void choose(frm打印控制& w, const QString& name) {
    const int i = w.Combo1->findText(name);
    ASSERT_GE(i, 0);
    // Picked from the open list, which reports the pick even of the entry
    // already chosen.
    w.Combo1->setCurrentIndex(i);
    Q_EMIT w.Combo1->activated(i);
  }
  TestDatabase t;
  QTemporaryDir dir;
};

}  // namespace

TEST_F(PrintControl, OffersTheFormatsOfTheWindowAndDepartment) {
  auto w = open("frm打印格式演示");
  // The program's face at nine points, on the window and its controls.
  for (QWidget* c :
       {static_cast<QWidget*>(w.get()), static_cast<QWidget*>(w->Combo1), static_cast<QWidget*>(w->Command2)}) {
    EXPECT_EQ(c->font().family(), QApplication::font().family()) << c->objectName().toStdString();
    EXPECT_EQ(c->font().pointSize(), 9) << c->objectName().toStdString();
  }
  ASSERT_EQ(w->Combo1->count(), 2);
  EXPECT_EQ(w->Combo1->itemText(0), "收费项目一览表");  // ordered by name
  EXPECT_EQ(w->Combo1->currentIndex(), -1);          // two: the user chooses
  EXPECT_EQ(w->打印项数组.size(), 0u);
  choose(*w, "管理处通讯录");
  ASSERT_GT(w->打印项数组.size(), 1u);
  EXPECT_TRUE(w->打印项数组[0].类别.isEmpty());
  // Loading another format replaces the items.
  choose(*w, "收费项目一览表");
  const size_t loaded = w->打印项数组.size();
  for (size_t i = 1; i < loaded; ++i) EXPECT_TRUE(w->打印项数组[i].ID.startsWith("2"));
  // Picking the chosen format again reads its items again.
  const QVariant formatId = t.db().scalar("SELECT ID FROM 自定义打印格式 WHERE 格式名称 = '收费项目一览表'");
  t.db().exec("INSERT INTO 自定义打印格式详细 (ID, 格式ID, 类别, 名称, 内容, 字体, 字号) "
              "VALUES (299, ?, '文字', 'b', 'y', '宋体', '9')",
              {formatId});
  choose(*w, "收费项目一览表");
  ASSERT_EQ(w->打印项数组.size(), loaded + 1);
  EXPECT_EQ(w->打印项数组.back().内容, "y");

  // Only the exact "code name" of the department, and any window named in the list.
  t.db().exec("INSERT INTO 自定义打印格式 (ID, 格式名称, 使用部门, 窗体名称, PaperHeight, PaperWidth, 头部, 列表, 底部) "
              "VALUES (7, '代号格式', 'D01', 'frm甲', 297, 210, 10, 5, 10)");
  t.db().exec("INSERT INTO 自定义打印格式 (ID, 格式名称, 使用部门, 窗体名称, PaperHeight, PaperWidth, 头部, 列表, 底部) "
              "VALUES (8, '共用格式', 'D01 商管一部', 'frm乙,frm甲', 297, 210, 10, 5, 10)");
  t.db().exec("INSERT INTO 自定义打印格式详细 (ID, 格式ID, 类别, 名称, 内容, 字体, 字号) VALUES (801, 8, '文字', 'a', 'x', '宋体', '9')");
  auto one = open("frm甲");
  ASSERT_EQ(one->Combo1->count(), 1);
  EXPECT_EQ(one->Combo1->currentIndex(), 0);  // the only one is chosen and loaded
  ASSERT_EQ(one->打印项数组.size(), 2u);
  EXPECT_EQ(one->打印项数组[1].内容, "x");
  ASSERT_EQ(one->打印格式数组.size(), 1u);
  EXPECT_EQ(one->打印格式数组[0].ID, "8");
  // No format of the window: an empty list and one empty element.
  auto none = open("frm丙");
  EXPECT_EQ(none->Combo1->count(), 0);
  ASSERT_EQ(none->打印格式数组.size(), 1u);
  EXPECT_TRUE(none->打印格式数组[0].ID.isEmpty());
  EXPECT_TRUE(none->打印格式数组[0].格式名称.isEmpty());
  EXPECT_EQ(none->打印格式数组[0].头部, 0.f);
}

TEST_F(PrintControl, DemoPictureKeepsItsRows) {
  const auto items = 读取打印项(t.db(), 1);
  const auto pic = std::find_if(items.begin(), items.end(), [](const 打印项信息& i) { return i.类别 == "图片"; });
  ASSERT_NE(pic, items.end());
  EXPECT_EQ(pic->内容.count("\r\n"), 24);
  const QImage img = 像素文本图片(pic->内容, pic->W, pic->H, Qt::white);
  EXPECT_EQ(img.size(), QSize(24, 24));
  EXPECT_EQ(img.pixelColor(10, 10), QColor(40, 90, 160));
}

// The window's picture procedure draws on the system's window background
// colour: what a negative value skips stays that colour, on the picture box
// and in the image handed back.
TEST_F(PrintControl, PicturesAreDrawnOnTheWindowBackgroundColour) {
  auto w = open("frm打印格式演示");
  const QColor window = QApplication::palette().color(QPalette::Base);
  ASSERT_NE(window, QApplication::palette().color(QPalette::Window));
  const QImage img = w->显示图片("255 -1\r\n-1 0\r\n", 10, 5);
  EXPECT_EQ(img.pixelColor(0, 0), QColor(255, 0, 0));
  EXPECT_EQ(img.pixelColor(1, 0), window);
  EXPECT_EQ(img.pixelColor(0, 1), window);
  EXPECT_EQ(img.pixelColor(1, 1), QColor(0, 0, 0));
  EXPECT_EQ(img.pixelColor(5, 3), window);  // beyond the drawn rows and values
  EXPECT_EQ(w->Picture12->pixmap().toImage().pixelColor(1, 0), window);
}

TEST_F(PrintControl, PrintsDemoFormatsToPdf) {
  auto w = open("frm打印格式演示");
  choose(*w, "管理处通讯录");
  w->清除文档();
  w->添加文档({"GYD_DH = ?", {"01"}}, {"对应部门代号 = ? ORDER BY GYD_DH", {"D01"}});
  w->添加文档({"GYD_DH = ?", {"02"}}, {"对应部门代号 = ? ORDER BY GYD_DH", {"D01"}});
  w->添加文档({"GYD_DH = ?", {"99"}}, {"对应部门代号 = ? ORDER BY GYD_DH", {"D01"}});  // no such office
  EXPECT_EQ(w->List1->count(), 3);
  w->List2->setCurrentRow(1);
  w->List_Click(w->List2);
  EXPECT_EQ(w->Text2->toPlainText(), "对应部门代号 = ? ORDER BY GYD_DH");
  const QString file = dir.filePath("offices.pdf");
  printToFile(dir.filePath("offices"));
  MsgBoxScript boxes;
  w->Command2->click();
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray pdf = f.readAll();
  EXPECT_TRUE(pdf.startsWith("%PDF"));
  EXPECT_EQ(pdfPageCount(pdf), 2);  // one page per office found, no blank page

  // The charge items in landscape.
  auto w2 = open("frm打印格式演示");
  choose(*w2, "收费项目一览表");
  w2->Option1[1]->setChecked(true);
  w2->添加文档({}, {"终止日期 IS NULL ORDER BY DH", {}});
  printToFile(dir.filePath("items.pdf"));
  w2->Command2->click();
  QFile f2(dir.filePath("items.pdf"));
  ASSERT_TRUE(f2.open(QIODevice::ReadOnly));
  EXPECT_GE(pdfPageCount(f2.readAll()), 1);
  w2->Option1[0]->setChecked(true);
}

TEST_F(PrintControl, ARefusedStatementIsReportedAndWritesNoFile) {
  t.db().exec("UPDATE 自定义打印格式 SET LSql = 'SELECT DH FROM SetupSFXM; DELETE FROM SetupSFXM' WHERE ID = 2");
  auto w = open("frm打印格式演示");
  choose(*w, "收费项目一览表");
  w->添加文档({}, {"1 = 1", {}});
  printToFile(dir.filePath("bad.pdf"));
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  w->Command2->click();
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_TRUE(boxes.calls()[0].text.contains("只能有一条语句"));
  EXPECT_FALSE(QFile::exists(dir.filePath("bad.pdf")));
  EXPECT_GT(dbvalue::integer(t.db().scalar("SELECT COUNT(*) FROM SetupSFXM")), 0);
}

TEST_F(PrintControl, NoFormatChosenAsksForOne) {
  auto w = open("frm打印格式演示");
  bool closed = false;
  QObject::connect(w.get(), &ChildWindow::closed, [&] { closed = true; });
  w->添加文档({"GYD_DH = ?", {"01"}});
  MsgBoxScript boxes;
  boxes.expect("请选择打印格式");
  w->Command2->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_FALSE(closed);
}

TEST_F(PrintControl, WithoutDocumentsPrintClosesAtOnce) {
  auto w = open("frm打印格式演示");
  bool closed = false;
  QObject::connect(w.get(), &ChildWindow::closed, [&] { closed = true; });
  bool asked = false;
  output_chooser::setResponder([&](const output_chooser::Request&) {
    asked = true;
    return output_chooser::Output::Cancel;
  });
  MsgBoxScript boxes;  // no question and no message
  w->Command2->click();
  EXPECT_FALSE(asked) << "nothing to print: no output is asked for";
  EXPECT_TRUE(closed);
}

TEST_F(PrintControl, DirectionLabelTogglesTheHeight) {
  auto w = open("frm打印格式演示");
  // The client area of the compact window: 2010 twips (2295 with its frame).
  const int compact = 2010 / 15;
  EXPECT_EQ(w->height(), compact);
  EXPECT_EQ(w->minimumSize(), w->maximumSize());  // a fixed border
  w->Label1_Click(2);
  // Opened out: the screen's height less 2000 twips, frame included.
  const QScreen* screen = QApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(w->height(), screen->geometry().height() - (2000 + 2295 - 2010) / 15);
  EXPECT_EQ(w->minimumSize(), w->maximumSize());
  w->Label1_Click(2);
  EXPECT_EQ(w->height(), compact);
}

TEST_F(PrintControl, AConditionClickedOrMovedToShowsInTheLargeBox) {
  QPointer<frm打印控制> w = shown("frm打印格式演示");
  w->添加文档({"GYD_DH = ?", {"01"}}, {"对应部门代号 = ?", {"D01"}});
  w->添加文档({"GYD_DH >= ?", {"02"}}, {});
  // The lists are seen once the direction label has opened the window out.
  {
    user::Acting a;
    sendClick(w->Label1[2], w->Label1[2]->rect().center());
  }
  ASSERT_TRUE(w->List1->isVisible());
  ASSERT_TRUE(w->Text2->isVisible());
  user::clickRow(w->List1, 0);
  EXPECT_EQ(w->Text2->toPlainText(), "GYD_DH = ?");
  user::clickRow(w->List2, 0);
  EXPECT_EQ(w->Text2->toPlainText(), "对应部门代号 = ?");
  // A click on the entry already chosen shows it again.
  user::clickRow(w->List1, 0);
  EXPECT_EQ(w->Text2->toPlainText(), "GYD_DH = ?");
  // Moving to an entry with the keys is a click on it too.
  user::clickRow(w->List2, 0);
  user::press(Qt::Key_Down);
  EXPECT_EQ(w->List2->currentRow(), 1);
  EXPECT_EQ(w->Text2->toPlainText(), "");
  user::clickRow(w->List1, 0);
  user::press(Qt::Key_Down);
  EXPECT_EQ(w->Text2->toPlainText(), "GYD_DH >= ?");
  user::click(w->Command3);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull()) << "取消 closes the window";
  delete w.data();
}

TEST_F(PrintControl, PrintsInTheChosenDirectionAndTheSetUpDialogOverridesIt) {
  struct Restore {
    ~Restore() {
      print_output::setDialogRunner(nullptr);
      print_output::currentPrinter().setPageOrientation(QPageLayout::Portrait);
    }
  } restore;
  auto printed = [&](QPageLayout::Orientation chosen, bool throughTheDialog) {
    QPointer<frm打印控制> w = shown("frm打印格式演示");
    user::choose(w->Combo1, "管理处通讯录");
    w->添加文档({"GYD_DH = ?", {"01"}}, {"对应部门代号 = ? ORDER BY GYD_DH", {"D01"}});
    const int option = chosen == QPageLayout::Portrait ? 0 : 1;
    if (throughTheDialog) {
      // The option is set one way, the set-up dialog the other: cancelled,
      // the dialog's direction still holds and the option follows it.
      user::click(w->Option1[size_t(1 - option)]);
      print_output::setDialogRunner([chosen](QDialog& d) {
        if (auto* p = dynamic_cast<QPrintDialog*>(&d)) p->printer()->setPageOrientation(chosen);
        return int(QDialog::Rejected);
      });
      user::click(w->Command1);
      print_output::setDialogRunner(nullptr);
      EXPECT_TRUE(w->Option1[size_t(option)]->isChecked());
    } else {
      user::click(w->Option1[size_t(option)]);
    }
    EXPECT_EQ(print_output::currentPrinter().pageLayout().orientation(), chosen);
    const QString file = dir.filePath(QString("direction%1%2.pdf").arg(option).arg(throughTheDialog));
    printToFile(file);
    user::click(w->Command2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull()) << "the window closes once printed";
    delete w.data();
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    return pdfLandscape(f.readAll());
  };
  EXPECT_TRUE(printed(QPageLayout::Landscape, false));
  EXPECT_FALSE(printed(QPageLayout::Portrait, false));
  EXPECT_TRUE(printed(QPageLayout::Landscape, true));
  EXPECT_FALSE(printed(QPageLayout::Portrait, true));
}
