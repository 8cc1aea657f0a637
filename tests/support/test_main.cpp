// The main of every test program: a QApplication on the offscreen platform,
// a private data folder and settings file, and GoogleTest.
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "toolkit/print/output_chooser.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/msgbox.h"

namespace {
// The program's event loop deletes a closed window before the next one of its
// name is opened; between tests nothing else would, so a test could get the
// window an earlier test closed, with that test's choices still in it.
class DeleteClosedWindows : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir home(QDir::tempPath() + "/ql_test_XXXXXX");
  qputenv("QL_DATA_DIR", (home.path() + "/data").toLocal8Bit());
  qputenv("QL_SETTINGS_FILE", (home.path() + "/settings.conf").toLocal8Bit());
  QDir().mkpath(home.path() + "/data");
  Application app(argc, argv);
  // A box that no test scripted fails the running test instead of waiting
  // for a click that never comes.
  msgbox::setDefaultResponder([](const MsgBoxCall& call) {
    ADD_FAILURE() << "message box outside a MsgBoxScript: " << call.text.toStdString();
    return call.buttonSet() == vbYesNo || call.buttonSet() == vbYesNoCancel ? vbNo : vbOK;
  });
  // Print paths ask where a printout goes; a test that does not answer the
  // output chooser takes the printer road, whose dialog it answers.
  output_chooser::setDefaultResponder([](const output_chooser::Request&) { return output_chooser::Output::Printer; });
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new DeleteClosedWindows);
  return RUN_ALL_TESTS();
}
