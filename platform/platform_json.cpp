/*
 * Leaves the escaping to Qt by writing the value as a one-element array and cutting off the two
 * brackets.
 */
#include "platform/platform_json.h"

#include <QJsonArray>
#include <QJsonDocument>

QString 中台JSON字符串(QString value) {
  value.remove(QStringLiteral("\r\n"));
  const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
  // "[" + literal + "]"
  return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// The key is inserted unescaped, so it must contain no quote, backslash or control character.
QString 中台JSON成员(const QString& key, const QString& value) {
  return "\"" + key + "\":" + 中台JSON字符串(value);
}
