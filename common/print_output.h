// Where a printout of the grid and report printers goes: the printer (after
// the print dialog), a PDF file, or the print preview first.
//
// The layout of a printout is drawn on a Canvas by the printer's own code;
// this file only picks the device. A job runs in two steps: `check` sees the
// canvas of the chosen device once before anything is drawn (and may stop
// the job, e.g. after a question), then `draw` draws the whole job. The
// preview calls `draw` whenever it needs the pages, so a question belongs in
// `check`.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "toolkit/print/painter_canvas.h"

class QDialog;
class QPrinter;
class QWidget;

struct PrintTarget {
  // Ask: the user chooses preview, a printer (when one is installed) or a
  // PDF file in the output chooser; the others go straight to their device.
  enum Kind { Printer, PdfFile, Preview, Ask };
  Kind kind = Printer;
  QString pdfFile;           // PdfFile: the file to write
  QWidget* parent = nullptr;  // parent of the dialogs
  QString title;             // Ask: what is printed (the chooser's title and the PDF file's name)

  static PrintTarget printer(QWidget* parent = nullptr) { return {Printer, {}, parent, {}}; }
  static PrintTarget pdf(const QString& file) { return {PdfFile, file, nullptr, {}}; }
  static PrintTarget preview(QWidget* parent = nullptr) { return {Preview, {}, parent, {}}; }
  static PrintTarget ask(QWidget* parent = nullptr, const QString& title = {}) { return {Ask, {}, parent, title}; }
};

namespace print_output {

// The program's printer. It keeps the printer, paper and orientation the user
// chose in the print dialog for the next jobs.
QPrinter& currentPrinter();

// Runs the print dialog and the preview. Tests install a runner that answers
// the dialog (it may set up the printer, e.g. to print into a PDF file)
// instead of showing it; the runner returns QDialog::Accepted or Rejected.
using DialogRunner = std::function<int(QDialog&)>;
void setDialogRunner(DialogRunner runner);
int runDialog(QDialog& dialog);

// Asks the output chooser where a printout goes: a Printer, PdfFile (with
// the file chosen) or Preview target; nullopt when the user cancelled.
std::optional<PrintTarget> choose(QWidget* parent, const QString& title, const QString& suggestedFile = {});

// A printer that writes `file` as PDF, on the paper and in the orientation of
// the program's printer, for windows that drive the device themselves.
std::unique_ptr<QPrinter> pdfPrinter(const QString& file);

// Runs a job where the printer needs no dialog (it was set up beforehand, or
// the window prints on the default printer): a Printer target prints
// straight on the program's printer, passing a failure on as an exception;
// the other targets run as `run` runs them.
bool runWithoutDialog(const PrintTarget& target, const DrawFunction& draw);

// Runs a job of a shared printing procedure that asks nothing of its own:
// the printer road prints at once on the program's printer as it is set up
// (printer, paper, orientation), without the print dialog. With
// `passFailures`, a failure of a printer or file job (or of `check`) passes
// to the caller as an exception; otherwise it is shown as `run` shows it.
// The preview shows its pages in its own window as `run` does.
bool runAsSetUp(const PrintTarget& target, const std::function<bool(Canvas&)>& check, const DrawFunction& draw,
                bool passFailures);

// Runs one job on the target. Returns true when the job was handed to the
// device (printer, file written, preview shown); false when the user
// cancelled the print dialog, `check` stopped the job, nothing was drawn, or
// the device failed — a failure is shown in a message box.
bool run(const PrintTarget& target, const std::function<bool(Canvas&)>& check, const DrawFunction& draw);

}  // namespace print_output
