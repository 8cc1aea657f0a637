// Printing to PDF in a test on a workstation without a printer: the output
// chooser offers no printer and is answered "PDF文件", the save dialog with
// the file given. Everything is put back when the object goes.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <vector>

#include "toolkit/print/output_chooser.h"
#include "toolkit/ui/file_dialog.h"

// The pages of a PDF file's contents.
inline int pdfPageCount(const QByteArray& pdf) {
  static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
  return int(QString::fromLatin1(pdf).count(page));
}

class PdfWithoutPrinter {
 public:
  explicit PdfWithoutPrinter(QString file) : file_(std::move(file)) {
    output_chooser::setPrinterLookup([] { return QStringList{}; });
    output_chooser::setResponder([this](const output_chooser::Request& r) {
      asked.push_back(r);
      return output_chooser::Output::PdfFile;
    });
    filedialog::setRunner([this](const filedialog::Request&) { return file_; });
  }
  ~PdfWithoutPrinter() {
    output_chooser::setResponder(nullptr);
    output_chooser::setPrinterLookup(nullptr);
    filedialog::setRunner(nullptr);
  }
  PdfWithoutPrinter(const PdfWithoutPrinter&) = delete;
  PdfWithoutPrinter& operator=(const PdfWithoutPrinter&) = delete;

  // The file written, empty when there is none.
  QByteArray written() const {
    QFile f(file_);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  std::vector<output_chooser::Request> asked;  // what the chooser offered, call by call

 private:
  QString file_;
};
