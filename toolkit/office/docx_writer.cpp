/*
 * Builds a minimal Word document from three package parts: the content types, the package
 * relationships and the document itself. Callers can make the body with docxParagraphs() or supply
 * their own XML, and writeDocx() wraps it and writes the package.
 */
#include "toolkit/office/docx_writer.h"

#include "toolkit/office/zip_package.h"

#include <utility>
#include <vector>

namespace office {

namespace {

// The document's name appears here, in the relationship's target and in the entry list of
// writeDocx(); the three have to agree, or Word cannot find the body.
const char* kContentTypes =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/word/document.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
    "</Types>";

const char* kRelationships =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"word/document.xml\"/>"
    "</Relationships>";

// Replaces <, >, & and the double quote by entities that XML also predefines.
QByteArray escaped(const QString& text) { return text.toHtmlEscaped().toUtf8(); }

}  // namespace

// Gives one <w:p> per string, an empty one for an empty string, so blank lines survive.
QByteArray docxParagraphs(const QStringList& paragraphs) {
  QByteArray xml;
  for (const QString& p : paragraphs) {
    if (p.isEmpty())
      xml += "<w:p/>";
    else
      xml += "<w:p><w:r><w:t xml:space=\"preserve\">" + escaped(p) + "</w:t></w:r></w:p>";
  }
  return xml;
}

// `bodyXml` is inserted as it stands: it must be well-formed UTF-8 with its text already escaped,
// and use the prefix w: declared here.
bool writeDocx(const QString& path, const QByteArray& bodyXml, QString* error) {
  const QByteArray document =
      QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                 "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>") +
      bodyXml + "</w:body></w:document>";
  return writeZipPackage(path,
                         {{"[Content_Types].xml", kContentTypes}, {"_rels/.rels", kRelationships},
                          {"word/document.xml", document}},
                         error);
}

}  // namespace office
