// The structure of an Excel 97-2003 workbook's container (an OLE2 compound
// file), checked before the .xls library reads it. The library trusts the
// container: it reads a directory from any sector number the header names
// (the header itself for a free sector), and it decodes a directory entry's
// name with the length the entry gives, past the entry's 64 bytes of name
// and past its sector. A workbook whose container is not sound is refused
// here, so the library never reads it.
#pragma once

#include <QByteArray>
#include <QString>

namespace office {

// Why the compound file `bytes` cannot be read, or "" when its header, its
// sector allocation table, its directory (every entry's name within the
// entry) and its workbook stream's sectors are sound.
QString compoundFileProblem(const QByteArray& bytes);

}  // namespace office
