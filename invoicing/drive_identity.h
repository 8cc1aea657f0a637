// The identification of this machine's disks and volumes, behind the lookup
// of the tax key bound to this machine (开票机器硬盘ID). Nothing in the
// program calls these lookups yet.
#pragma once

#include <QString>
#include <QtGlobal>
#include <array>
#include <functional>
#include <optional>

namespace invoicing {

// The first 256 bytes of a drive's ATA identify data, as the drive gives
// them: bytes 20 to 39 the serial number field, 54 to 93 the model field,
// each single-byte characters padded with blanks (the bytes of a 16-bit word
// are not swapped).
using 硬盘识别数据 = std::array<quint8, 256>;

// Reads the identify data of physical drive `drive`; nullopt when the drive
// cannot be opened or read (drives 4 and above are never opened).
using 硬盘识别读取器 = std::function<std::optional<硬盘识别数据>(int drive)>;
// The serial number of the volume of a drive letter; 0 when there is none.
using 卷序列号读取器 = std::function<quint32(const QString& drive)>;

// Replaces the readers (an empty function restores the system's own).
void 设置硬盘识别读取器(硬盘识别读取器 reader);
void 设置卷序列号读取器(卷序列号读取器 reader);

// The system's own reader: the drive's identify data through the operating
// system's device interface (the ATA identify request), nullopt where that
// is not available.
std::optional<硬盘识别数据> 系统硬盘识别(int drive);

// 1 when the identify data of the drive was read into *record, else 0.
int GetDiskInfo(int drive, 硬盘识别数据* record);
// The serial number field or the model field of a record, trimmed of blanks.
QString 硬盘序列号(const 硬盘识别数据& record);
QString 硬盘型号(const 硬盘识别数据& record);
// Of drive `numDisk`: type 1 the model, type 2 the serial number, any other
// type the model, "," and the serial number; empty when the drive cannot be
// read.
QString GetHardDiskInfo(int numDisk, int numType);
// "硬盘物理系列号:" and the serial number of drive 0, or "读取错误".
QString GetHDlist();
// A volume serial as "XXXX-XXXX" (upper-case hexadecimal, eight digits with
// leading zeros, split in two groups of four); empty for 0.
QString 卷序列号文本(quint32 serial);
// The volume serial of a drive letter (the letter followed by ":\"), as
// 卷序列号文本 gives it.
QString GetDiskVolume(const QString& strDiskName);

}  // namespace invoicing
