#include "invoicing/drive_identity.h"

#include <gtest/gtest.h>

#include <QList>
#include <cstring>

using namespace invoicing;

namespace {

// A record with the two text fields written where the identify data holds
// them, padded with blanks, and other bytes that must not leak into them.
硬盘识别数据 record(const char* serial, const char* model) {
  硬盘识别数据 r{};
  r.fill('x');
  std::memset(r.data() + 20, ' ', 20);
  std::memcpy(r.data() + 20, serial, std::strlen(serial));
  std::memset(r.data() + 54, ' ', 40);
  std::memcpy(r.data() + 54, model, std::strlen(model));
  return r;
}

class DriveIdentity : public ::testing::Test {
 protected:
  void TearDown() override {
    设置硬盘识别读取器({});
    设置卷序列号读取器({});
  }
};

}  // namespace

TEST_F(DriveIdentity, FieldsAreTakenAsStoredAndTrimmed) {
  const 硬盘识别数据 r = record("  WD-WCC4E1234567", "WDC WD10EZEX-08WN4A0");
  EXPECT_EQ(硬盘序列号(r), "WD-WCC4E1234567");
  EXPECT_EQ(硬盘型号(r), "WDC WD10EZEX-08WN4A0");
}

TEST_F(DriveIdentity, HardDiskInfoByTypeAndAnUnreadableDrive) {
  QList<int> asked;
  设置硬盘识别读取器([&](int drive) -> std::optional<硬盘识别数据> {
    asked << drive;
    if (drive != 0) return std::nullopt;
    return record("S123", "QL DISK");
  });
  const struct {
    int drive, type;
    const char* expected;
  } cases[] = {{0, 1, "QL DISK"}, {0, 2, "S123"}, {0, 3, "QL DISK,S123"}, {0, 0, "QL DISK,S123"}, {1, 2, ""}};
  for (const auto& c : cases)
    EXPECT_EQ(GetHardDiskInfo(c.drive, c.type), QString(c.expected)) << c.drive << "/" << c.type;
  EXPECT_EQ(asked, (QList<int>{0, 0, 0, 0, 1}));
  EXPECT_EQ(GetHDlist(), "硬盘物理系列号:S123");
  设置硬盘识别读取器([](int) -> std::optional<硬盘识别数据> { return std::nullopt; });
  EXPECT_EQ(GetHDlist(), "读取错误");
  硬盘识别数据 kept = record("OLD", "OLD");
  EXPECT_EQ(GetDiskInfo(0, &kept), 0);
  EXPECT_EQ(kept, 硬盘识别数据{});  // cleared even when the drive cannot be read
}

TEST_F(DriveIdentity, TheSystemReaderNeverOpensDrivesFourAndAbove) {
  EXPECT_FALSE(系统硬盘识别(4).has_value());
  EXPECT_FALSE(系统硬盘识别(-1).has_value());
}

TEST_F(DriveIdentity, VolumeSerialInTwoGroupsOfFourPaddedWithZeros) {
  const struct {
    quint32 serial;
    const char* text;
  } cases[] = {{0, ""}, {0x1A2B, "0000-1A2B"}, {0xDEADBEEF, "DEAD-BEEF"}, {0x00C0FFEE, "00C0-FFEE"}};
  for (const auto& c : cases) EXPECT_EQ(卷序列号文本(c.serial), QString(c.text)) << c.serial;
  QString asked;
  设置卷序列号读取器([&](const QString& drive) -> quint32 {
    asked = drive;
    return 0x4E2F01;
  });
  EXPECT_EQ(GetDiskVolume("C"), "004E-2F01");
  EXPECT_EQ(asked, "C:\\");
}
