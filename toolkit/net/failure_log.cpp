#include "toolkit/net/failure_log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "toolkit/settings/settings.h"

namespace net {

QString redact(const QString& text, const QStringList& fields) {
  QString out = text;
  for (const QString& field : fields) {
    if (field.isEmpty()) continue;
    const QString name = QRegularExpression::escape(field);
    const auto ci = QRegularExpression::CaseInsensitiveOption;
    // JSON: "name": "value" or "name": 123 / true / null
    out.replace(QRegularExpression("(\"" + name + "\"\\s*:\\s*)(\"(?:[^\"\\\\]|\\\\.)*\"|[^,}\\]\\s]+)", ci),
                QStringLiteral("\\1\"%1\"").arg(kMask));
    // Form fields and URL queries: name=value
    out.replace(QRegularExpression("(^|[&?\\s])(" + name + "=)([^&\\s]*)", ci),
                QStringLiteral("\\1\\2%1").arg(kMask));
    // XML: <name …>value</name>
    out.replace(QRegularExpression("(<" + name + "(?:\\s[^>]*)?>)([^<]*)(</" + name + "\\s*>)", ci),
                QStringLiteral("\\1%1\\3").arg(kMask));
  }
  return out;
}

QString writeFailureLog(const QString& prefix, const HttpRequest& request,
                        const HttpResult& result, const QStringList& maskFields) {
  const QDateTime now = QDateTime::currentDateTime();
  const QString path = QDir(settings::dataDir()).filePath(prefix + now.toString("yyyyMMddHHmmss") + ".Log");

  auto bodyText = [](const QByteArray& bytes, TextEncoding encoding) {
    return encoding == TextEncoding::Gbk ? decodeGbk(bytes) : QString::fromUtf8(bytes);
  };
  QString text;
  text += "时间：" + now.toString("yyyy-MM-dd HH:mm:ss") + "\n";
  text += "地址：" + redact(request.url, maskFields) + "\n";
  text += "内容类型：" + QString::fromUtf8(request.contentType) + "\n";
  if (!request.headerName.isEmpty()) {
    const QString name = QString::fromUtf8(request.headerName);
    const bool secret = maskFields.contains(name, Qt::CaseInsensitive);
    text += name + "：" + (secret ? QString(kMask) : QString::fromUtf8(request.headerValue)) + "\n";
  }
  text += "HTTP状态：" + (result.status ? QString::number(result.status) : QString("无")) + "\n";
  text += "错误：" + result.error + "\n";
  text += "请求内容：\n" + redact(QString::fromUtf8(request.body), maskFields) + "\n";
  text += "返回内容：\n" + redact(bodyText(result.body, request.encoding), maskFields) + "\n";
  text += "----\n";

  QDir().mkpath(settings::dataDir());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) return {};
  file.write(text.toUtf8());
  return path;
}

}  // namespace net
