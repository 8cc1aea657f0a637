#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QTemporaryDir>

#include "app/catalog.h"
#include "app/main_window.h"
#include "common/session.h"
#include "common/about_box.h"
#include "common/background_picture.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/user.h"
#include "toolkit/ui/window_registry.h"

TEST(AboutBox, OpensOnceWithItsCaptionTextsAndClosesOnEscape) {
  catalog::registerWindows();
  公司名称 = "晴廊商业管理有限公司";
  公司英文名称 = "Qinglang Commercial Management Co., Ltd.";
  ChildWindow* w = windowRegistry().open("frmAbout");
  ASSERT_NE(w, nullptr);
  auto* about = dynamic_cast<frmAbout*>(w);
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(about->Caption(), "关于晴廊平台系统2011版");
  EXPECT_EQ(about->Label7->text(), "晴廊商管系统1.0.0");
  EXPECT_EQ(about->lblTitle->text(), "晴廊平台系统2011版的一部分");
  EXPECT_EQ(about->Label4->text(), "晴廊商业管理有限公司");
  EXPECT_EQ(about->Label5->text(), "Qinglang Commercial Management Co., Ltd.");
  EXPECT_EQ(about->lblVersion->text(), "版本");
  EXPECT_EQ(about->body()->size(), QSize(576, 472));
  // Opening it again brings the same box to the front.
  EXPECT_EQ(windowRegistry().open("frmAbout"), w);

  // There is no system information tool to start here.
  MsgBoxScript boxes;
  boxes.expect("此时系统信息不可用");
  about->cmdSysInfo->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(boxes.calls().back().title, "晴廊商管");

  // Enter on 系统信息 presses that button; the box stays open.
  QPointer<ChildWindow> guard(w);
  boxes.expect("此时系统信息不可用");
  QApplication::setActiveWindow(about->window());
  about->window()->activateWindow();
  about->cmdSysInfo->setFocus();
  user::press(Qt::Key_Return);
  EXPECT_TRUE(boxes.done());
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(guard.isNull());
  EXPECT_TRUE(about->isVisible());

  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  about->cmdOK->setFocus();
  QApplication::sendEvent(about->cmdOK, &esc);
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guard.isNull());
  EXPECT_EQ(windowRegistry().instance("frmAbout"), nullptr);
  公司名称.clear();
  公司英文名称.clear();
}

TEST(BackgroundPicture, FollowsTheSizeOfTheMainWindowsClientArea) {
  catalog::registerWindows();
  MDIForm1 main;
  main.resize(900, 700);
  main.show();
  QApplication::processEvents();
  QMdiArea* area = main.mdiArea();
  auto pictureSize = [&] { return area->background().texture().size(); };
  EXPECT_EQ(pictureSize(), area->viewport()->size());
  main.resize(1100, 820);
  QApplication::processEvents();
  EXPECT_EQ(pictureSize(), area->viewport()->size());
  EXPECT_EQ(area->viewport()->width(), 1100 - (main.width() - area->viewport()->width()));
  // Without MDI.BMP in the program folder the surface is plain, and no window
  // is left behind.
  ASSERT_TRUE(读取背景图片().isNull());
  const QImage img = area->background().texture().toImage();
  EXPECT_EQ(img.pixelColor(10, 10), img.pixelColor(img.width() / 2, img.height() - 5));
  EXPECT_TRUE(area->subWindowList().isEmpty());
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  int painters = 0;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (dynamic_cast<Frmtu*>(top)) ++painters;
  EXPECT_EQ(painters, 0);
}

TEST(BackgroundPicture, IsReadFromMdiBmpInTheProgramFolderOnly) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  EXPECT_TRUE(读取背景图片(folder.path()).isNull());
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(QColor(10, 120, 200));
  picture.setPixelColor(0, 0, QColor(250, 20, 20));
  ASSERT_TRUE(picture.save(QDir(folder.path()).filePath("MDI.BMP"), "BMP"));
  const QImage read = 读取背景图片(folder.path());
  ASSERT_EQ(read.size(), QSize(40, 30));
  EXPECT_EQ(read.pixelColor(0, 0), QColor(250, 20, 20));
  EXPECT_EQ(read.pixelColor(20, 15), QColor(10, 120, 200));
  // A file that is no picture leaves the surface plain.
  QFile broken(QDir(folder.path()).filePath("MDI.BMP"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
  broken.write("not a bitmap");
  broken.close();
  EXPECT_TRUE(读取背景图片(folder.path()).isNull());
}

TEST(BackgroundPicture, PainterClosesItselfAndLeavesThePicture) {
  QMdiArea area;
  area.resize(300, 200);
  QMdiArea* before = windowRegistry().host();
  windowRegistry().setHost(&area);
  QPointer<Frmtu> tu = new Frmtu;
  tu->Form_Load();
  EXPECT_EQ(tu->size(), area.viewport()->size());
  tu->Form_Activate();
  EXPECT_EQ(area.background().texture().size(), area.viewport()->size());
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(tu.isNull());
  windowRegistry().setHost(before);
}
