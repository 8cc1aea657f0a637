#include "invoicing/drive_identity.h"

#include <cstring>

#if defined(Q_OS_LINUX)
#include <fcntl.h>
#include <linux/hdreg.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace invoicing {

namespace {

硬盘识别读取器& driveReader() {
  static 硬盘识别读取器 reader;
  return reader;
}

卷序列号读取器& volumeReader() {
  static 卷序列号读取器 reader;
  return reader;
}

QString field(const 硬盘识别数据& record, int from, int to) {
  QString text;
  for (int i = from; i <= to; ++i) text += QChar(record[size_t(i)]);
  return text.trimmed();
}

}  // namespace

void 设置硬盘识别读取器(硬盘识别读取器 reader) { driveReader() = std::move(reader); }
void 设置卷序列号读取器(卷序列号读取器 reader) { volumeReader() = std::move(reader); }

std::optional<硬盘识别数据> 系统硬盘识别(int drive) {
  if (drive < 0 || drive >= 4) return std::nullopt;
#if defined(Q_OS_LINUX)
  const QByteArray device = "/dev/sd" + QByteArray(1, char('a' + drive));
  const int fd = ::open(device.constData(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  unsigned char reply[512] = {};
  const bool ok = ::ioctl(fd, HDIO_GET_IDENTITY, reply) == 0;
  ::close(fd);
  if (!ok) return std::nullopt;
  硬盘识别数据 record{};
  std::memcpy(record.data(), reply, record.size());
  return record;
#else
  return std::nullopt;
#endif
}

int GetDiskInfo(int drive, 硬盘识别数据* record) {
  if (record) record->fill(0);
  const std::optional<硬盘识别数据> read = driveReader() ? driveReader()(drive) : 系统硬盘识别(drive);
  if (!read) return 0;
  if (record) *record = *read;
  return 1;
}

QString 硬盘序列号(const 硬盘识别数据& record) { return field(record, 20, 39); }
QString 硬盘型号(const 硬盘识别数据& record) { return field(record, 54, 93); }

QString GetHardDiskInfo(int numDisk, int numType) {
  硬盘识别数据 record{};
  if (GetDiskInfo(numDisk, &record) != 1) return {};
  const QString serial = 硬盘序列号(record), model = 硬盘型号(record);
  if (numType == 1) return model;
  if (numType == 2) return serial;
  return model + "," + serial;
}

QString GetHDlist() {
  硬盘识别数据 record{};
  if (GetDiskInfo(0, &record) != 1) return QStringLiteral("读取错误");
  return "硬盘物理系列号:" + 硬盘序列号(record);
}

QString 卷序列号文本(quint32 serial) {
  if (serial == 0) return {};
  const QString hex = QString::number(serial, 16).toUpper().rightJustified(8, '0');
  return hex.left(4) + "-" + hex.mid(4);
}

QString GetDiskVolume(const QString& strDiskName) {
  // Volume serials are the Windows file systems' own; elsewhere a volume has
  // none unless a reader is set.
  const quint32 serial = volumeReader() ? volumeReader()(strDiskName + ":\\") : 0;
  return 卷序列号文本(serial);
}

}  // namespace invoicing
