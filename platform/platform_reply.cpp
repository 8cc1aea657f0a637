#include "platform/platform_reply.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "toolkit/net/http_client.h"

namespace {

bool successWord(const QString& text) { return text == u"success" || text == u"200"; }

bool holdsSuccess(const QJsonValue& value) {
  switch (value.type()) {
    case QJsonValue::String: return successWord(value.toString());
    case QJsonValue::Double: return value.toDouble() == 200;
    case QJsonValue::Array:
      for (const QJsonValue& element : value.toArray())
        if (holdsSuccess(element)) return true;
      return false;
    case QJsonValue::Object: {
      const QJsonObject object = value.toObject();
      for (auto it = object.begin(); it != object.end(); ++it)
        if (holdsSuccess(it.value())) return true;
      return false;
    }
    default: return false;
  }
}

}  // namespace

bool 中台回复成功(const net::HttpResult& reply) {
  if (!reply.ok || !reply.complete || reply.status < 200 || reply.status > 299) return false;
  const QString text = reply.text.trimmed();
  if (text.isEmpty()) return false;
  // Wrapped in brackets, any JSON value parses, a bare string or number too.
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(("[" + text + "]").toUtf8(), &error);
  if (error.error == QJsonParseError::NoError) return holdsSuccess(doc.array());
  return successWord(text);
}
