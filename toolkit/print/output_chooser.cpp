/*
 * Finds out where a printout should go: screen preview, printer or PDF file. choose() gathers the
 * printers and a usable file name into a Request, ask() gets the answer from a responder or a
 * dialog, and for a PDF a second dialog asks for the file. The two responders and the printer
 * lookup are shared by the whole program and stay in force until set again.
 */
#include "toolkit/print/output_chooser.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "toolkit/ui/file_dialog.h"

namespace output_chooser {

namespace {

// Built on first use, so a setter may run before main() whatever the order in which static objects
// are initialised.
Responder& responder() {
  static Responder r;
  return r;
}
Responder& defaultResponder() {
  static Responder r;
  return r;
}
PrinterLookup& lookup() {
  static PrinterLookup l;
  return l;
}

Output ask(QWidget* parent, const Request& request) {
  // The responder from setResponder() wins over the default one; either takes the place of the
  // dialog, and no window opens.
  if (responder()) return responder()(request);
  if (defaultResponder()) return defaultResponder()(request);

  QDialog dialog(parent ? parent : QApplication::activeWindow());
  dialog.setObjectName("output_chooser");
  dialog.setWindowTitle(request.title.isEmpty() ? QStringLiteral("打印") : request.title);
  auto* v = new QVBoxLayout(&dialog);
  v->addWidget(new QLabel(QStringLiteral("输出到："), &dialog));
  auto* group = new QButtonGroup(&dialog);
  auto add = [&](const QString& caption, Output o) {
    auto* b = new QRadioButton(caption, &dialog);
    // The id is the Output value itself, so the checked button can be turned straight back into
    // the answer.
    group->addButton(b, int(o));
    v->addWidget(b);
    return b;
  };
  QRadioButton* preview = add(QStringLiteral("屏幕预览"), Output::Preview);
  QRadioButton* printer = nullptr;
  if (!request.printers.isEmpty())
    printer = add(QStringLiteral("打印机") +
                      (request.defaultPrinter.isEmpty() ? QString() : "（" + request.defaultPrinter + "）"),
                  Output::Printer);
  add(QStringLiteral("PDF文件"), Output::PdfFile);
  if (request.printers.isEmpty()) {
    auto* note = new QLabel(QStringLiteral("本机没有安装打印机，可以预览或保存为PDF文件。"), &dialog);
    note->setWordWrap(true);
    v->addWidget(note);
  }
  (printer ? printer : preview)->setChecked(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  v->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted) return Output::Cancel;
  // A button is checked before the dialog opens and the group is exclusive, so checkedId() is one
  // of the ids given above and not -1.
  return Output(group->checkedId());
}

}  // namespace

QStringList installedPrinters() { return lookup() ? lookup()() : QPrinterInfo::availablePrinterNames(); }

QString defaultPrinter() {
  const QStringList printers = installedPrinters();
  if (printers.isEmpty()) return {};
  // With a lookup set the system is not asked for its default: the name stays empty and the first
  // printer listed is taken. The same happens when the system's default is not in the list.
  const QString name = lookup() ? QString() : QPrinterInfo::defaultPrinterName();
  return printers.contains(name) ? name : printers.first();
}

Choice choose(QWidget* parent, const QString& title, const QString& suggestedFile) {
  Request request;
  request.title = title;
  request.printers = installedPrinters();
  // Fetches the printer list a second time, so a lookup runs twice for each choose().
  request.defaultPrinter = defaultPrinter();
  QString name = suggestedFile.isEmpty() ? (title.isEmpty() ? QStringLiteral("打印") : title) : suggestedFile;
  // “Bill 3/4: copy” becomes “Bill 3_4_ copy.pdf”. suggestedFile is treated alike, so a path given
  // there turns into a single file name.
  name.replace(QRegularExpression(R"([\\/:*?"<>|])"), "_");
  if (!name.endsWith(".pdf", Qt::CaseInsensitive)) name += ".pdf";
  request.suggestedFile = name;

  Choice c;
  c.output = ask(parent, request);
  // Holds for a responder's answer too: its PdfFile still goes on to the question for a file name.
  if (c.output != Output::PdfFile) return c;
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  QString file = filedialog::getSaveFileName(parent, QStringLiteral("保存PDF文件"),
                                             folder.isEmpty() ? name : QDir(folder).filePath(name),
                                             QStringLiteral("PDF文件 (*.pdf)"));
  // No file name drops the PdfFile answer: the caller gets a default Choice rather than a PDF
  // without a path.
  if (file.isEmpty()) return {};
  if (!file.endsWith(".pdf", Qt::CaseInsensitive)) file += ".pdf";
  c.pdfFile = file;
  return c;
}

void setResponder(Responder r) { responder() = std::move(r); }
void setDefaultResponder(Responder r) { defaultResponder() = std::move(r); }
void setPrinterLookup(PrinterLookup l) { lookup() = std::move(l); }

}  // namespace output_chooser
