#include "toolkit/office/compound_file.h"

#include <vector>

namespace office {

namespace {

constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr int kEntrySize = 128;
constexpr int kNameBytes = 64;
constexpr int kHeaderFatEntries = 109;

class Container {
 public:
  explicit Container(const QByteArray& bytes) : bytes_(bytes) {}

  // Little-endian numbers at a byte offset; bytes past the file's end read as 0.
  quint16 u16(qint64 at) const { return quint16(byte(at) | byte(at + 1) << 8); }
  quint32 u32(qint64 at) const { return quint32(u16(at)) | quint32(u16(at + 2)) << 16; }

  QString check() {
    if (bytes_.size() < 512) return QStringLiteral("文件头不完整");
    if (u16(0x1C) != 0xFFFE) return QStringLiteral("文件头的字节序标记无效");
    const int shift = u16(0x1E);
    if (shift != 9 && shift != 12) return QStringLiteral("扇区大小无效（2^%1）").arg(shift);
    if (u16(0x20) != 6) return QStringLiteral("小扇区大小无效（2^%1）").arg(u16(0x20));
    sector_ = qint64(1) << shift;
    if (bytes_.size() < sector_) return QStringLiteral("文件头不完整");
    sectors_ = (bytes_.size() - sector_ + sector_ - 1) / sector_;
    if (const QString p = readFat(); !p.isEmpty()) return p;

    // The entries of the directory's sectors are checked in the order the
    // library reads them, up to where the chain breaks.
    std::vector<quint32> directory;
    const QString broken = chain(u32(0x30), &directory);
    if (const QString p = checkEntries(directory); !p.isEmpty()) return p;
    if (!broken.isEmpty()) return QStringLiteral("目录") + broken;
    if (directory.empty()) return QStringLiteral("没有目录");
    return {};
  }

 private:
  QString checkEntries(const std::vector<quint32>& directory) const {
    const quint32 cutoff = u32(0x38);
    int index = 0;
    for (const quint32 s : directory) {
      for (qint64 e = 0; e < sector_ / kEntrySize; ++e, ++index) {
        const qint64 at = offset(s) + e * kEntrySize;
        const quint16 nameLength = u16(at + kNameBytes);
        if (nameLength > kNameBytes || nameLength % 2)
          return QStringLiteral("目录项 %1 的名称长度 %2 超出其名称的 %3 字节")
              .arg(index)
              .arg(nameLength)
              .arg(kNameBytes);
        if (byte(at + kNameBytes + 2) != 2 || !isWorkbookName(at, nameLength)) continue;
        // The workbook stream: in sectors of its own unless it is below the
        // mini stream's cutoff.
        const quint32 size = u32(at + 120);
        if (size < cutoff) continue;
        std::vector<quint32> stream;
        if (const QString p = chain(u32(at + 116), &stream); !p.isEmpty()) return QStringLiteral("工作簿流") + p;
        if (qint64(stream.size()) * sector_ < qint64(size))
          return QStringLiteral("工作簿流的长度 %1 超出其扇区").arg(size);
      }
    }
    return {};
  }

  int byte(qint64 at) const { return at >= 0 && at < bytes_.size() ? quint8(bytes_[at]) : 0; }
  qint64 offset(quint32 sector) const { return (qint64(sector) + 1) * sector_; }

  // The sector allocation table: its sectors are named by the header and
  // then by the chain of its extension sectors.
  QString readFat() {
    const quint32 count = u32(0x2C);
    if (count > sectors_) return QStringLiteral("扇区分配表的扇区数 %1 超出文件").arg(count);
    std::vector<quint32> fatSectors;
    for (int i = 0; i < kHeaderFatEntries && fatSectors.size() < count; ++i) fatSectors.push_back(u32(0x4C + 4 * i));
    quint32 extension = u32(0x44);
    const qint64 perExtension = sector_ / 4 - 1;
    for (qint64 steps = 0; fatSectors.size() < count; ++steps) {
      if (extension >= sectors_ || steps > sectors_) return QStringLiteral("扇区分配表的扩展扇区链无效");
      for (qint64 i = 0; i < perExtension && fatSectors.size() < count; ++i)
        fatSectors.push_back(u32(offset(extension) + 4 * i));
      extension = u32(offset(extension) + 4 * perExtension);
    }
    for (const quint32 s : fatSectors) {
      if (s >= sectors_) return QStringLiteral("扇区分配表的扇区号 %1 超出文件").arg(s);
      for (qint64 i = 0; i < sector_ / 4; ++i) fat_.push_back(u32(offset(s) + 4 * i));
    }
    return {};
  }

  // The sectors of a chain from `start` to its end mark; a sector past the
  // file or the table, or a chain that comes round again, is no chain.
  QString chain(quint32 start, std::vector<quint32>* out) const {
    for (quint32 s = start; s != kEndOfChain; s = fat_[s]) {
      if (s >= sectors_ || s >= fat_.size()) return QStringLiteral("的扇区号 %1 超出文件").arg(s);
      if (qint64(out->size()) >= sectors_) return QStringLiteral("的扇区链有环");
      out->push_back(s);
    }
    return {};
  }

  bool isWorkbookName(qint64 at, int nameLength) const {
    QString name;
    for (int i = 0; i + 1 < nameLength; i += 2) name += QChar(u16(at + i));
    if (name.endsWith(QChar(0))) name.chop(1);
    return name.compare(QLatin1String("Workbook"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("Book"), Qt::CaseInsensitive) == 0;
  }

  const QByteArray& bytes_;
  qint64 sector_ = 512;
  qint64 sectors_ = 0;
  std::vector<quint32> fat_;
};

}  // namespace

QString compoundFileProblem(const QByteArray& bytes) { return Container(bytes).check(); }

}  // namespace office
