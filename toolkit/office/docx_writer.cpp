#include "toolkit/office/docx_writer.h"

#include "toolkit/office/output_file.h"

#include <QFile>
#include <utility>
#include <vector>
#include <zip.h>

namespace office {

namespace {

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

QByteArray escaped(const QString& text) { return text.toHtmlEscaped().toUtf8(); }

}  // namespace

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

bool writeDocx(const QString& path, const QByteArray& bodyXml, QString* error) {
  const QByteArray document =
      QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                 "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>") +
      bodyXml + "</w:body></w:document>";
  const std::vector<std::pair<const char*, QByteArray>> entries = {
      {"[Content_Types].xml", kContentTypes}, {"_rels/.rels", kRelationships}, {"word/document.xml", document}};

  OutputFile out(path);
  if (!out.open(error)) return false;
  int code = 0;
  zip_t* za = zip_open(QFile::encodeName(out.tempPath()).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!za) {
    if (error) *error = QStringLiteral("无法创建文件 %1 (libzip %2)").arg(path).arg(code);
    return false;
  }
  for (const auto& [name, data] : entries) {
    zip_source_t* src = zip_source_buffer(za, data.constData(), zip_uint64_t(data.size()), 0);
    if (!src || zip_file_add(za, name, src, ZIP_FL_ENC_UTF_8) < 0) {
      if (src) zip_source_free(src);
      if (error) *error = QStringLiteral("无法写入 %1: %2").arg(path, QString::fromUtf8(zip_strerror(za)));
      zip_discard(za);
      return false;
    }
  }
  if (zip_close(za) != 0) {
    if (error) *error = QStringLiteral("无法写入 %1: %2").arg(path, QString::fromUtf8(zip_strerror(za)));
    zip_discard(za);
    return false;
  }
  return out.commit(error);
}

}  // namespace office
