// Fills a Word (.docx) template: placeholders in the body, the headers and
// the footers are replaced by texts the caller gives, and the result is saved
// as a new .docx.
//
// Word often splits what a person typed as one word over several runs
// (<w:r>) of a paragraph, for example after a spelling check or an edit. A
// placeholder is therefore searched in the text of the whole paragraph; the
// replacement goes into the run where the placeholder starts, with that run's
// formatting, and the placeholder's remaining characters are taken out of the
// following runs. Line breaks in a replacement become <w:br/>; the text is
// escaped for XML and characters XML cannot hold are dropped.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <memory>
#include <vector>

namespace office {

class DocxTemplate {
 public:
  DocxTemplate();
  ~DocxTemplate();

  // Reads the template; false with `error` when it is not a readable .docx.
  bool open(const QString& path, QString* error = nullptr);

  // Replaces every occurrence of every key by its value; where two keys
  // start at the same place the longer one wins. Returns how many were
  // replaced.
  int replace(const QMap<QString, QString>& values);

  // Writes the filled document (a temporary file, then a rename); false with
  // `error` on failure, in which case no file of that name was created or
  // changed.
  bool saveAs(const QString& path, QString* error = nullptr) const;

  // The text of the body's paragraphs, one line each (a <w:br/> also gives a
  // line break).
  QString bodyText() const;

 private:
  struct Part;
  struct Entry {
    QString name;
    QByteArray data;
  };
  std::vector<Entry> entries_;
  std::vector<std::unique_ptr<Part>> parts_;
};

}  // namespace office
