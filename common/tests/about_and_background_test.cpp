#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>

#include "app/catalog.h"
#include "app/main_window.h"
#include "common/session.h"
#include "common/about_box.h"
#include "common/background_picture.h"
#include "tests/support/msgbox_script.h"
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

  // The system information comes from what Qt reports.
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  about->cmdSysInfo->click();
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_TRUE(boxes.calls()[0].text.contains(QString::fromLatin1(qVersion())));
  EXPECT_TRUE(boxes.calls()[0].text.contains(QSysInfo::kernelType()));

  QPointer<ChildWindow> guard(w);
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
  // The picture is drawn, not a plain surface, and no window is left behind.
  const QImage img = area->background().texture().toImage();
  EXPECT_NE(img.pixelColor(10, 10), img.pixelColor(img.width() / 2, img.height() - 5));
  EXPECT_TRUE(area->subWindowList().isEmpty());
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  int painters = 0;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (dynamic_cast<Frmtu*>(top)) ++painters;
  EXPECT_EQ(painters, 0);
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
