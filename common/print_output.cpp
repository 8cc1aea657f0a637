#include "common/print_output.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "toolkit/print/output_chooser.h"
#include "toolkit/ui/errors.h"

namespace print_output {

namespace {
DialogRunner& runner() {
  static DialogRunner r;
  return r;
}
}  // namespace

QPrinter& currentPrinter() {
  // Lives as long as the process: the print settings carry over from job to job.
  static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
  return *printer;
}

void setDialogRunner(DialogRunner r) { runner() = std::move(r); }

int runDialog(QDialog& dialog) { return runner() ? runner()(dialog) : dialog.exec(); }

// Runs a step of a job: a failure is shown where it happened, or passed on.
static void guarded(bool passFailures, const QString& where, const std::function<void()>& step) {
  if (passFailures) step();
  else runGuarded(where, step);
}

// The job on the program's printer as it is set up.
static bool onPrinter(const std::function<bool(Canvas&)>& check, const DrawFunction& draw, bool passFailures) {
  bool printed = false;
  guarded(passFailures, QStringLiteral("打印"), [&] {
    PainterCanvas canvas(&currentPrinter());
    try {
      if (!check(canvas)) return;
      draw(canvas);
      canvas.EndDoc();
    } catch (...) {
      canvas.KillDoc();
      throw;
    }
    printed = canvas.endedJobs() > 0;
  });
  return printed;
}

static bool toPrinter(const PrintTarget& target, const std::function<bool(Canvas&)>& check,
                      const DrawFunction& draw) {
  QPrintDialog dialog(&currentPrinter(), target.parent);
  if (runDialog(dialog) != QDialog::Accepted) return false;
  return onPrinter(check, draw, false);
}

static bool toPdf(const PrintTarget& target, const std::function<bool(Canvas&)>& check, const DrawFunction& draw,
                  bool passFailures) {
  bool written = false;
  guarded(passFailures, QStringLiteral("打印到文件"), [&] {
    written = printToPdf(target.pdfFile, [&](Canvas& canvas) {
      if (check(canvas)) draw(canvas);
    });
  });
  return written;
}

static bool toPreview(const PrintTarget& target, const std::function<bool(Canvas&)>& check, const DrawFunction& draw,
                      bool passFailures) {
  QPrinter& printer = currentPrinter();
  bool go = false;
  // The check sees the page of the printer that the preview prints on.
  guarded(passFailures, QStringLiteral("打印预览"), [&] {
    PainterCanvas page(&printer);
    go = check(page);
  });
  if (!go) return false;
  auto dialog = createPrintPreview(&printer, draw, target.parent);
  runDialog(*dialog);
  return true;
}

std::optional<PrintTarget> choose(QWidget* parent, const QString& title, const QString& suggestedFile) {
  const output_chooser::Choice c = output_chooser::choose(parent, title, suggestedFile);
  switch (c.output) {
    case output_chooser::Output::Printer: return PrintTarget::printer(parent);
    case output_chooser::Output::PdfFile: {
      PrintTarget t = PrintTarget::pdf(c.pdfFile);
      t.parent = parent;
      return t;
    }
    case output_chooser::Output::Preview: return PrintTarget::preview(parent);
    case output_chooser::Output::Cancel: break;
  }
  return std::nullopt;
}

std::unique_ptr<QPrinter> pdfPrinter(const QString& file) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(file);
  printer->setPageLayout(currentPrinter().pageLayout());
  return printer;
}

bool runWithoutDialog(const PrintTarget& target, const DrawFunction& draw) {
  if (target.kind == PrintTarget::Printer) {
    printOn(currentPrinter(), draw);
    return true;
  }
  return run(target, [](Canvas&) { return true; }, draw);
}

// One job on the target, with or without the print dialog before the
// printer.
static bool runJob(const PrintTarget& target, const std::function<bool(Canvas&)>& check, const DrawFunction& draw,
                   bool printDialog, bool passFailures) {
  switch (target.kind) {
    case PrintTarget::Printer:
      return printDialog ? toPrinter(target, check, draw) : onPrinter(check, draw, passFailures);
    case PrintTarget::PdfFile: return toPdf(target, check, draw, passFailures);
    case PrintTarget::Preview: return toPreview(target, check, draw, passFailures);
    case PrintTarget::Ask:
      if (const std::optional<PrintTarget> chosen = choose(target.parent, target.title))
        return runJob(*chosen, check, draw, printDialog, passFailures);
      return false;
  }
  return false;
}

bool runAsSetUp(const PrintTarget& target, const std::function<bool(Canvas&)>& check, const DrawFunction& draw,
                bool passFailures) {
  return runJob(target, check, draw, false, passFailures);
}

bool run(const PrintTarget& target, const std::function<bool(Canvas&)>& check, const DrawFunction& draw) {
  return runJob(target, check, draw, true, false);
}

}  // namespace print_output
