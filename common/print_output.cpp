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

static bool toPrinter(const PrintTarget& target, const std::function<bool(Canvas&)>& check,
                      const DrawFunction& draw) {
  QPrinter& printer = currentPrinter();
  QPrintDialog dialog(&printer, target.parent);
  if (runDialog(dialog) != QDialog::Accepted) return false;
  bool printed = false;
  runGuarded(QStringLiteral("打印"), [&] {
    PainterCanvas canvas(&printer);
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

static bool toPdf(const PrintTarget& target, const std::function<bool(Canvas&)>& check,
                  const DrawFunction& draw) {
  bool written = false;
  runGuarded(QStringLiteral("打印到文件"), [&] {
    written = printToPdf(target.pdfFile, [&](Canvas& canvas) {
      if (check(canvas)) draw(canvas);
    });
  });
  return written;
}

static bool toPreview(const PrintTarget& target, const std::function<bool(Canvas&)>& check,
                      const DrawFunction& draw) {
  QPrinter& printer = currentPrinter();
  bool go = false;
  // The check sees the page of the printer that the preview prints on.
  runGuarded(QStringLiteral("打印预览"), [&] {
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

bool runAsSetUp(const PrintTarget& target, const std::function<bool(Canvas&)>& check, const DrawFunction& draw,
                bool passFailures) {
  const auto guarded = [&](const QString& where, const std::function<void()>& job) {
    if (passFailures) job();
    else runGuarded(where, job);
  };
  switch (target.kind) {
    case PrintTarget::Printer: {
      bool printed = false;
      guarded(QStringLiteral("打印"), [&] {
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
    case PrintTarget::PdfFile: {
      bool written = false;
      guarded(QStringLiteral("打印到文件"), [&] {
        written = printToPdf(target.pdfFile, [&](Canvas& canvas) {
          if (check(canvas)) draw(canvas);
        });
      });
      return written;
    }
    case PrintTarget::Preview: {
      bool go = false;
      guarded(QStringLiteral("打印预览"), [&] {
        PainterCanvas page(&currentPrinter());
        go = check(page);
      });
      if (!go) return false;
      auto dialog = createPrintPreview(&currentPrinter(), draw, target.parent);
      runDialog(*dialog);
      return true;
    }
    case PrintTarget::Ask:
      if (const std::optional<PrintTarget> chosen = choose(target.parent, target.title))
        return runAsSetUp(*chosen, check, draw, passFailures);
      return false;
  }
  return false;
}

bool run(const PrintTarget& target, const std::function<bool(Canvas&)>& check, const DrawFunction& draw) {
  switch (target.kind) {
    case PrintTarget::Printer: return toPrinter(target, check, draw);
    case PrintTarget::PdfFile: return toPdf(target, check, draw);
    case PrintTarget::Preview: return toPreview(target, check, draw);
    case PrintTarget::Ask:
      if (const std::optional<PrintTarget> chosen = choose(target.parent, target.title)) return run(*chosen, check, draw);
      return false;
  }
  return false;
}

}  // namespace print_output
