// Writes a small Word (.docx) document from the XML of its body: the parts a
// word processor needs to open it and nothing more (no styles, no settings).
// Used for starter templates and for test fixtures.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace office {

// The body XML of plain paragraphs, one <w:p> per entry, each text in one
// run (escaped for XML).
QByteArray docxParagraphs(const QStringList& paragraphs);

// Writes a document whose <w:body> holds `bodyXml` (elements of the "w"
// namespace). A temporary file is renamed into place once complete; false
// with `error` on failure, leaving no file of that name created or changed.
bool writeDocx(const QString& path, const QByteArray& bodyXml, QString* error = nullptr);

}  // namespace office
