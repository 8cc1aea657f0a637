// A workbook written part by part for the sheet-reader tests: one sheet
// whose <sheetData> rows and shared strings the test gives as XML, so a
// test can hold cells as other programs write them (inline strings, rich
// text, references of any size). Header only; links ql_office.
#pragma once

#include <QByteArray>
#include <QString>

#include "toolkit/office/zip_package.h"

namespace minimal_xlsx {

// Builds the package as pairs of entry name and bytes without touching the disk. A reader gets
// from _rels/.rels to xl/workbook.xml and from there, by rId1, to xl/worksheets/sheet1.xml, so
// these names and ids must agree across the entries. The sheet name, rows and shared strings are
// pasted in as they are: a sheet called A&B has to be passed with its ampersand already escaped.
inline std::vector<std::pair<QString, QByteArray>> parts(const QString& sheetName, const QByteArray& rows,
                                                         const QByteArray& sharedStrings = {}) {
  const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
  const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  QByteArray types =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
      "<Override PartName=\"/xl/workbook.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
      "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
  // The test is for null, not for empty: the default argument is null and leaves the shared
  // strings out, while a non-null array of no bytes still gives the part. The content type, the
  // relationship and the part itself each ask the same question, and all three must agree or the
  // package contradicts itself.
  if (!sharedStrings.isNull())
    types += "<Override PartName=\"/xl/sharedStrings.xml\" "
             "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>";
  types += "</Types>";
  QByteArray bookRels = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                        "<Relationship Id=\"rId1\" Type=\"" + rel + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>";
  // rId1 is taken by the worksheet in this same relationship list, so the strings need another id.
  if (!sharedStrings.isNull())
    bookRels += "<Relationship Id=\"rId2\" Type=\"" + rel + "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
  bookRels += "</Relationships>";
  // Takes copies of types and bookRels, so both must have their closing tags by now. The rId1 in
  // _rels/.rels does not clash with the workbook's rId1, as ids count only within their own
  // relationship part.
  std::vector<std::pair<QString, QByteArray>> out{
      {"[Content_Types].xml", types},
      {"_rels/.rels",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" Type=\"" + rel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
      {"xl/workbook.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><workbook xmlns=\"" + main +
                              "\" xmlns:r=\"" + rel + "\"><sheets><sheet name=\"" + sheetName.toUtf8() +
                              "\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels", bookRels},
      {"xl/worksheets/sheet1.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><worksheet xmlns=\"" +
                                       main + "\"><sheetData>" + rows + "</sheetData></worksheet>"},
  };
  if (!sharedStrings.isNull())
    out.push_back({"xl/sharedStrings.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><sst xmlns=\"" +
                                               main + "\">" + sharedStrings + "</sst>"});
  return out;
}

// Writes the workbook; false when it cannot be written.
inline bool write(const QString& path, const QString& sheetName, const QByteArray& rows,
                  const QByteArray& sharedStrings = {}) {
  // The nullptr means no error text is asked for; a test learns of a failure only from the
  // returned false.
  return office::writeZipPackage(path, parts(sheetName, rows, sharedStrings), nullptr);
}

}  // namespace minimal_xlsx
