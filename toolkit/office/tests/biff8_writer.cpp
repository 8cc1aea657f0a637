/*
 * Builds a whole .xls file as bytes in memory, from cells the setters collect per sheet. The index
 * addSheet returns is what the setters take, and at() throws for one out of range. toBytes encodes
 * the sheets first, since that fills the shared string table which the workbook globals then write
 * out. It joins globals and sheets into one stream and wraps that in a compound file, which save
 * puts on disk.
 */
#include "biff8_writer.h"

#include <QFile>
#include <QtEndian>
#include <cstring>

namespace {

constexpr quint32 kFreeSect = 0xFFFFFFFF;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFatSect = 0xFFFFFFFD;
constexpr quint32 kNoStream = 0xFFFFFFFF;
constexpr int kSector = 512;

void put16(QByteArray& b, quint16 v) { char c[2]; qToLittleEndian(v, c); b.append(c, 2); }
void put32(QByteArray& b, quint32 v) { char c[4]; qToLittleEndian(v, c); b.append(c, 4); }
void putDouble(QByteArray& b, double v) { quint64 u; std::memcpy(&u, &v, 8); char c[8]; qToLittleEndian(u, c); b.append(c, 8); }
// Overwrites bytes in place and never grows the array, so the target range must already exist.
void set32(QByteArray& b, int at, quint32 v) { qToLittleEndian(v, b.data() + at); }
void set16(QByteArray& b, int at, quint16 v) { qToLittleEndian(v, b.data() + at); }

// The length field counts the body alone, without the four bytes of type and length before it.
void record(QByteArray& out, quint16 type, const QByteArray& body) {
  put16(out, type);
  put16(out, quint16(body.size()));
  out.append(body);
}

QByteArray bof(quint16 kind) {
  QByteArray b;
  put16(b, 0x0600);
  put16(b, kind);
  put16(b, 0x0DBB);
  put16(b, 0x07CC);
  put32(b, 0);
  put32(b, 0x06);
  return b;
}

// Characters outside the basic plane take two units, which matches the counts written from
// QString::size().
QByteArray utf16(const QString& s) {
  QByteArray b;
  for (QChar ch : s) put16(b, ch.unicode());
  return b;
}

}  // namespace

int Biff8Writer::addSheet(const QString& name) {
  sheets_.push_back({name, {}});
  return int(sheets_.size()) - 1;
}

void Biff8Writer::setNumber(int sheet, int row, int col, double value) { sheets_.at(size_t(sheet)).cells[{row, col}] = value; }

void Biff8Writer::setText(int sheet, int row, int col, const QString& text) { sheets_.at(size_t(sheet)).cells[{row, col}] = text; }

QByteArray Biff8Writer::toBytes() const {
  // Shared strings.
  std::vector<QString> strings;
  // Equal strings share one index: "a", "b", "a" give 0, 1, 0, with totalStrings at 3 and two
  // table entries.
  auto stringIndex = [&](const QString& s) {
    for (size_t i = 0; i < strings.size(); ++i)
      if (strings[i] == s) return quint32(i);
    strings.push_back(s);
    return quint32(strings.size() - 1);
  };
  std::vector<QByteArray> sheetStreams;
  quint32 totalStrings = 0;
  for (const Sheet& sheet : sheets_) {
    QByteArray s;
    record(s, 0x0809, bof(0x0010));
    // Starting at -1 makes an empty sheet's bounds 0, because the record holds one past the last
    // row and column.
    int maxRow = -1, maxCol = -1;
    for (const auto& [pos, v] : sheet.cells) {
      maxRow = std::max(maxRow, pos.first);
      maxCol = std::max(maxCol, pos.second);
    }
    QByteArray dim;
    put32(dim, 0);
    put32(dim, quint32(maxRow + 1));
    put16(dim, 0);
    put16(dim, quint16(maxCol + 1));
    put16(dim, 0);
    record(s, 0x0200, dim);
    for (const auto& [pos, v] : sheet.cells) {
      QByteArray c;
      put16(c, quint16(pos.first));
      put16(c, quint16(pos.second));
      // Index 15 is the last of the sixteen XF records written to the globals below, the only one
      // that is not a style.
      put16(c, 15);  // the cell XF
      if (const double* d = std::get_if<double>(&v)) {
        putDouble(c, *d);
        record(s, 0x0203, c);  // NUMBER
      } else {
        put32(c, stringIndex(std::get<QString>(v)));
        ++totalStrings;
        record(s, 0x00FD, c);  // LABELSST
      }
    }
    record(s, 0x000A, {});
    sheetStreams.push_back(s);
  }

  // Workbook globals; the sheets' offsets are patched in once known.
  QByteArray g;
  record(g, 0x0809, bof(0x0005));
  QByteArray cp;
  put16(cp, 1200);
  record(g, 0x0042, cp);  // CODEPAGE: UTF-16
  for (int i = 0; i < 16; ++i) {  // 15 style XFs and one cell XF, all General
    QByteArray xf(20, '\0');
    set16(xf, 4, i < 15 ? 0xFFF5 : 0x0001);
    record(g, 0x00E0, xf);
  }
  std::vector<int> offsetAt;
  for (const Sheet& sheet : sheets_) {
    QByteArray b;
    put32(b, 0);
    b.append(char(0));
    b.append(char(0));
    b.append(char(sheet.name.size()));
    b.append(char(1));
    b.append(utf16(sheet.name));
    // The offset is the first field of the body, so it lies just past the four-byte record header.
    offsetAt.push_back(int(g.size()) + 4);
    record(g, 0x0085, b);  // BOUNDSHEET8
  }
  QByteArray sst;
  put32(sst, totalStrings);
  put32(sst, quint32(strings.size()));
  for (const QString& s : strings) {
    put16(sst, quint16(s.size()));
    sst.append(char(1));
    sst.append(utf16(s));
  }
  record(g, 0x00FC, sst);
  record(g, 0x000A, {});

  QByteArray stream = g;
  for (size_t i = 0; i < sheetStreams.size(); ++i) {
    // The size before appending is where this sheet's BOF lands. The globals open the stream, so
    // positions noted in g still hold here.
    set32(stream, offsetAt[i], quint32(stream.size()));
    stream.append(sheetStreams[i]);
  }
  // Streams under 4096 bytes would belong in the mini stream; keep this one
  // a regular stream by padding it (readers stop at the last sheet's EOF).
  const quint32 streamSize = quint32(std::max<qsizetype>(stream.size(), 4096));
  stream.append(QByteArray(qsizetype(streamSize) - stream.size(), '\0'));
  // Rounds up to whole sectors: 5000 bytes take 10, or 5120 bytes, while streamSize stays 5000 for
  // the directory entry.
  const int streamSectors = int((streamSize + kSector - 1) / kSector);
  stream.append(QByteArray(streamSectors * kSector - stream.size(), '\0'));

  // Compound file: header, FAT in sector 0, directory in sector 1, stream from sector 2.
  QByteArray header(kSector, '\0');
  const char sig[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
  std::memcpy(header.data(), sig, 8);
  set16(header, 24, 0x003E);
  set16(header, 26, 0x0003);
  set16(header, 28, 0xFFFE);
  // Sizes are powers of two: 9 means 512-byte sectors, matching kSector, and 6 means 64-byte mini
  // sectors.
  set16(header, 30, 9);
  set16(header, 32, 6);
  set32(header, 44, 1);          // FAT sectors
  set32(header, 48, 1);          // first directory sector
  set32(header, 56, 4096);       // mini stream cutoff
  set32(header, 60, kEndOfChain);
  set32(header, 68, kEndOfChain);
  set32(header, 76, 0);          // DIFAT[0]: the FAT is sector 0
  for (int i = 1; i < 109; ++i) set32(header, 76 + 4 * i, kFreeSect);

  // Entry n describes sector n and names the one that follows it. The first two cover the FAT and
  // the one-sector directory.
  QByteArray fat;
  put32(fat, kFatSect);
  put32(fat, kEndOfChain);
  // Stream sector i is file sector 2 + i, so it points to 3 + i. With 8 sectors, entries 2 to 8
  // hold 3 to 9 and entry 9 ends the chain.
  for (int i = 0; i < streamSectors; ++i) put32(fat, i == streamSectors - 1 ? kEndOfChain : quint32(3 + i));
  while (fat.size() < kSector) put32(fat, kFreeSect);

  auto entry = [](const QString& name, quint8 type, quint32 child, quint32 start, quint32 size) {
    QByteArray e(128, '\0');
    QByteArray n = utf16(name);
    std::memcpy(e.data(), n.constData(), size_t(n.size()));
    // The length is in bytes and includes the two-byte terminator, already zero in the blank
    // entry: "Workbook" gives 18.
    set16(e, 64, quint16(n.size() + 2));
    e[66] = char(type);
    e[67] = 1;  // black
    set32(e, 68, kNoStream);
    set32(e, 72, kNoStream);
    set32(e, 76, child);
    set32(e, 116, start);
    set32(e, 120, size);
    return e;
  };
  QByteArray dir;
  // Child 1 is the directory index of the "Workbook" entry, so that one must come second. The root
  // has no mini stream, hence no start sector and size 0.
  dir.append(entry(QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0));
  dir.append(entry(QStringLiteral("Workbook"), 2, kNoStream, 2, streamSize));
  // Two unused entries bring the directory to four of 128 bytes, exactly one sector.
  for (int i = 0; i < 2; ++i) {
    QByteArray empty(128, '\0');
    set32(empty, 68, kNoStream);
    set32(empty, 72, kNoStream);
    set32(empty, 76, kNoStream);
    dir.append(empty);
  }
  // This order must match the sector numbers used above. The header is not counted, so sector n
  // starts at byte (n + 1) * 512 and the stream at 1536.
  return header + fat + dir + stream;
}

// An existing file is emptied on opening, before the new bytes are built.
bool Biff8Writer::save(const QString& path) const {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return f.write(toBytes()) >= 0;
}
