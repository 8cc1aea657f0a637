// What the push tests share: the member names of the two message forms, the
// failure logs of the data folder, and a body taken apart.
#pragma once

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

#include "toolkit/settings/settings.h"

namespace push_test {

// The 23 members of the message, and the 21 of the parking form.
inline const QStringList k23 = {"billId",      "billMonth",   "feeType",      "payDate",     "receivableDate", "payWay",
                                "lastNum",     "nowNum",      "powerNum",     "unitPrice",   "sumNum",         "money",
                                "ctbMoney",    "fixedMoney",  "meterType",    "companyName", "companyId",      "buildingArea",
                                "projectName", "projectId",   "buildingCode", "remark",      "deleted"};
inline const QStringList k21 = {"billId",      "billMonth", "feeType",   "payDate",     "receivableDate", "payWay",
                                "lastNum",     "nowNum",    "powerNum",  "unitPrice",   "sumNum",         "money",
                                "ctbMoney",    "fixedMoney", "meterType", "projectName", "projectId",     "companyName",
                                "companyId",   "remark",    "deleted"};

inline QStringList pushLogs() {
  return QDir(settings::dataDir()).entryList({"数据推送失败(*.Log"}, QDir::Files, QDir::Name);
}

inline void clearPushLogs() {
  QDir dir(settings::dataDir());
  for (const QString& name : pushLogs()) dir.remove(name);
}

inline QString readLog(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The member names of each object, in the order they are written.
inline std::vector<QStringList> keysPerObject(const QString& body) {
  std::vector<QStringList> out;
  static const QRegularExpression key("(\\{)|\"([A-Za-z]+)\":");
  for (auto it = key.globalMatch(body); it.hasNext();) {
    const auto m = it.next();
    if (!m.captured(1).isEmpty()) out.emplace_back();
    else if (!out.empty()) out.back() << m.captured(2);
  }
  return out;
}

// The objects of a body. The bare True/False of the last member is taken
// to JSON's literals and the objects put in an array, so a body that is not
// exactly in the platform's form fails to parse.
inline QJsonArray bodyObjects(const QString& body) {
  QString json = body;
  json.replace("\"deleted\":True}", "\"deleted\":true}").replace("\"deleted\":False}", "\"deleted\":false}");
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(("[" + json + "]").toUtf8(), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << body.toStdString();
  return doc.array();
}
inline QJsonArray bodyObjects(const QByteArray& bytes) { return bodyObjects(QString::fromUtf8(bytes)); }

}  // namespace push_test
