// Department D01 runs offices 01 (commercial) and 09 (not commercial); 02
// belongs to D02. Buildings A (in 张明's scope) and B, C (not) of office 01,
// and building W of office 02 (in scope). Helpers store registrations,
// their units and fee lines directly.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "renovation/registration_attachments.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/test_database.h"

class RenovationFixture : public ::testing::Test {
 protected:
  // On a fixed day: a 31st, after a month of 28 days.
  FixedClock fixedDay_{QDate(2027, 3, 31)};
  TestDatabase tdb;
  Database& db = tdb.db();
  qint64 A = 0, B = 0, W = 0;

  void SetUp() override {
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('01', '晴廊中心', 1, 'D01')");
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('02', '晴廊西区', 1, 'D02')");
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('09', '住宅处', 0, 'D01')");
    db.exec("INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号) VALUES ('D01', '01')");
    db.exec("INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号) VALUES ('D01', '09')");
    db.exec("INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号, 终止日期) VALUES ('D01', '02', '2024-01-01 00:00:00')");
    A = building("01", "晴廊路", "88号", "A座");
    B = building("01", "晴廊路", "90号", nullptr);
    W = building("02", "西路", "1号", nullptr);
    for (qint64 l : {A, W})
      db.exec("INSERT INTO 楼域范围设置 (工号, L_ID) VALUES ('1001', ?)", {l});
  }

  qint64 building(const char* office, const char* a1, const char* z1, const char* a2) {
    return db.insert("INSERT INTO 楼表 (管理处, 地址1, 字1, 地址2) VALUES (?, ?, ?, ?)",
                     {office, a1, z1, a2 ? QVariant(a2) : QVariant()}, "L_ID");
  }
  qint64 unit(qint64 building, const QString& room, const QVariant& letter = {}) {
    return db.insert("INSERT INTO 室表 (L_ID, 室, 字) VALUES (?, ?, ?)", {building, room, letter}, "S_ID");
  }
  struct Reg {
    QString office = "01";
    QString address = "[A 101]";
    QString payer = "甲公司";
    bool owner = false;
    QString registered = "2025-03-01";
    QVariant finished;  // a date text, or null
  };
  qint64 registration(const Reg& r, std::initializer_list<qint64> units) {
    const qint64 id = db.insert(
        "INSERT INTO 装修登记 (ZH_ID, 登记日期, 地址, 业主姓名, 业主, 区域代号, 完工日期) VALUES (1, ?, ?, ?, ?, ?, ?)",
        {r.registered + " 00:00:00", r.address, r.payer, r.owner ? 1 : 0, r.office,
         r.finished.isNull() ? QVariant() : QVariant(r.finished.toString() + " 00:00:00")});
    for (qint64 u : units) db.exec("INSERT INTO 装修登记单元 (登记ID, 单元ID) VALUES (?, ?)", {id, u});
    return id;
  }
};

// Files on disk to attach, and the files the opener was asked to open.
class AttachmentFixture : public RenovationFixture {
 protected:
  QTemporaryDir dir;
  QStringList opened;
  void SetUp() override {
    RenovationFixture::SetUp();
    renovation::设置附件打开器([this](const QString& path) { opened << path; });
  }
  void TearDown() override { renovation::设置附件打开器(nullptr); }
  QString file(const QString& name, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(dir.filePath(name)).path());
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return dir.filePath(name);
  }
};
