// Where a printout goes: the print preview, a printer (offered when one is
// installed), or a PDF file. Every print path of the program asks here, so a
// workstation without any printer can still preview its documents and write
// them to PDF files.
//
// Tests answer the chooser through a responder, as they answer message
// boxes; the PDF file is asked through filedialog, whose runner tests set.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace output_chooser {

enum class Output { Cancel, Preview, Printer, PdfFile };

// What the chooser offered.
struct Request {
  QString title;          // what is printed
  QStringList printers;   // the printers installed; empty: no printer offered
  QString defaultPrinter;
  QString suggestedFile;  // the PDF file name proposed in the save dialog
};

struct Choice {
  Output output = Output::Cancel;
  QString pdfFile;  // PdfFile: the file chosen, ending in ".pdf"
};

// Asks the user. PDF then asks for the file (cancelling that cancels the
// choice). A responder that answers Printer while none is installed gets the
// printer road anyway (tests drive the print dialog that way).
Choice choose(QWidget* parent, const QString& title, const QString& suggestedFile = {});

// The printers installed on this workstation, and the default one.
QStringList installedPrinters();
QString defaultPrinter();

// Answers the chooser instead of showing it; nullptr shows it again. The
// default responder answers while no responder is set (test programs).
using Responder = std::function<Output(const Request&)>;
void setResponder(Responder r);
void setDefaultResponder(Responder r);

// Stands in for the printers installed (tests); nullptr asks the system.
using PrinterLookup = std::function<QStringList()>;
void setPrinterLookup(PrinterLookup lookup);

}  // namespace output_chooser
