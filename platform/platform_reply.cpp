#include "platform/platform_reply.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "toolkit/net/http_client.h"

namespace {

bool successText(const QString& text) {
  const QString t = text.trimmed();
  return t == u"200" || t.compare(u"success", Qt::CaseInsensitive) == 0;
}

bool successValue(const QJsonValue& value) {
  if (value.isDouble()) return value.toDouble() == 200;
  if (value.isString()) return successText(value.toString());
  return false;
}

bool objectAccepted(const QJsonObject& object) {
  for (const char* name : {"code", "status", "result", "state"}) {
    // Every member spelled so, whatever its case, has to agree: a reply
    // with "Code" and "code" is accepted only when both say success.
    bool present = false, accepted = true;
    for (auto it = object.begin(); it != object.end(); ++it) {
      if (it.key().compare(QLatin1String(name), Qt::CaseInsensitive) != 0) continue;
      present = true;
      accepted = accepted && successValue(it.value());
    }
    if (present) return accepted;
  }
  for (auto it = object.begin(); it != object.end(); ++it)
    if (successValue(it.value())) return true;
  return false;
}

}  // namespace

bool 中台回复成功(const net::HttpResult& reply) {
  if (!reply.ok || !reply.complete || reply.status < 200 || reply.status > 299) return false;
  if (reply.text.trimmed().isEmpty()) return false;
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(reply.text.toUtf8(), &error);
  if (error.error == QJsonParseError::NoError && doc.isObject()) return objectAccepted(doc.object());
  return successText(reply.text);
}
