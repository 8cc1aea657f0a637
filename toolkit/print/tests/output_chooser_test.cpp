// The output chooser as a user sees it: without a printer it offers the
// preview and a PDF file, with one it offers that printer too; PDF asks for
// the file, and cancelling either dialog cancels the printout.
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "toolkit/print/output_chooser.h"
#include "toolkit/ui/file_dialog.h"

using namespace output_chooser;

namespace {

// Shows the real chooser: `answer` sees its options and picks one (an empty
// caption cancels).
struct RealChooser {
  explicit RealChooser(QStringList printers) {
    setDefaultResponder(nullptr);
    setPrinterLookup([printers] { return printers; });
  }
  ~RealChooser() {
    setDefaultResponder([](const Request&) { return Output::Printer; });
    setPrinterLookup(nullptr);
    filedialog::setRunner(nullptr);
  }
  QStringList offered;
  Choice run(const QString& pick) {
    QTimer::singleShot(0, [this, pick] {
      QDialog* d = nullptr;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "output_chooser" && w->isVisible()) d = qobject_cast<QDialog*>(w);
      if (!d) return;
      for (QRadioButton* b : d->findChildren<QRadioButton*>()) {
        offered << b->text();
        if (b->text().startsWith(pick) && !pick.isEmpty()) b->setChecked(true);
      }
      if (pick.isEmpty()) d->reject();
      else d->accept();
    });
    return choose(nullptr, "付款通知单", "租赁通知单202612");
  }
};

}  // namespace

TEST(OutputChooser, WithoutAPrinterOffersPreviewAndPdf) {
  RealChooser chooser({});
  QString asked;
  filedialog::setRunner([&](const filedialog::Request& r) {
    asked = r.folder;
    EXPECT_EQ(r.mode, filedialog::Request::Save);
    EXPECT_EQ(r.filter, "PDF文件 (*.pdf)");
    return QString("/tmp/out/通知单");
  });
  const Choice c = chooser.run("PDF文件");
  EXPECT_EQ(chooser.offered, (QStringList{"屏幕预览", "PDF文件"}));
  EXPECT_EQ(c.output, Output::PdfFile);
  EXPECT_EQ(c.pdfFile, "/tmp/out/通知单.pdf");
  EXPECT_TRUE(asked.endsWith("租赁通知单202612.pdf")) << asked.toStdString();

  chooser.offered.clear();
  EXPECT_EQ(chooser.run("屏幕预览").output, Output::Preview);
}

TEST(OutputChooser, WithAPrinterOffersItAndStartsOnIt) {
  RealChooser chooser({"前台打印机", "财务打印机"});
  const Choice c = chooser.run("打印机");
  EXPECT_EQ(chooser.offered, (QStringList{"屏幕预览", "打印机（前台打印机）", "PDF文件"}));
  EXPECT_EQ(c.output, Output::Printer);
  EXPECT_TRUE(c.pdfFile.isEmpty());
}

TEST(OutputChooser, CancellingTheChooserOrTheFileDialogCancels) {
  RealChooser chooser({});
  EXPECT_EQ(chooser.run("").output, Output::Cancel);
  int asked = 0;
  filedialog::setRunner([&](const filedialog::Request&) {
    ++asked;
    return QString();
  });
  EXPECT_EQ(chooser.run("PDF文件").output, Output::Cancel);
  EXPECT_EQ(asked, 1);
}

TEST(OutputChooser, AResponderAnswersWithWhatWasOffered) {
  Request seen;
  setPrinterLookup([] { return QStringList{}; });
  setResponder([&](const Request& r) {
    seen = r;
    return Output::Preview;
  });
  EXPECT_EQ(choose(nullptr, "收款日报表").output, Output::Preview);
  EXPECT_EQ(seen.title, "收款日报表");
  EXPECT_TRUE(seen.printers.isEmpty());
  EXPECT_TRUE(seen.defaultPrinter.isEmpty());
  EXPECT_EQ(seen.suggestedFile, "收款日报表.pdf");
  // A file name never carries a path separator from a title.
  choose(nullptr, "租赁通知单 2026/12");
  EXPECT_EQ(seen.suggestedFile, "租赁通知单 2026_12.pdf");
  setResponder(nullptr);
  setPrinterLookup(nullptr);
}
