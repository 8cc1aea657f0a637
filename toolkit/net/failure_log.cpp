/*
 * Turns a failed HTTP exchange into a masked text record and appends it to a file in the settings
 * data folder. writeFailureLog drives this: it gathers secret values from the request's URL, body
 * and extra header, runs the URL, error, body and reply through redact with that one list, then
 * shortens the reply. Gathering has to come first, because redact finds a value outside its named
 * field only when the list already holds it.
 */
#include "toolkit/net/failure_log.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>

#include "toolkit/settings/settings.h"
#include "toolkit/clock/clock.h"

namespace net {

namespace {

const auto kCaseInsensitive = QRegularExpression::CaseInsensitiveOption;

// "name": "value" or "name": 123 / true / null; the value is group 2.
QRegularExpression jsonMember(const QString& name) {
  // The quoted branch steps over backslash pairs, so an escaped quote does not end the value: in
  // "pin": "a\"b" group 2 is the whole of "a\"b".
  return QRegularExpression("(\"" + name + "\"\\s*:\\s*)(\"(?:[^\"\\\\]|\\\\.)*\"|[^,}\\]\\s]+)", kCaseInsensitive);
}
// name=value in a form body or a URL's query; the value is group 3.
QRegularExpression formField(const QString& name) {
  // Group 1 demands a separator or the start of the text before the name, so the field id does not
  // match inside cid=5.
  return QRegularExpression("(^|[&?\\s])(" + name + "=)([^&\\s]*)", kCaseInsensitive);
}
// <name …>value</name>; the value is group 2.
QRegularExpression xmlElement(const QString& name) {
  return QRegularExpression("(<" + name + "(?:\\s[^>]*)?>)([^<]*)(</" + name + "\\s*>)", kCaseInsensitive);
}

}  // namespace

QString redact(const QString& text, const QStringList& fields, const QStringList& secrets) {
  QString out = text;
  for (const QString& field : fields) {
    if (field.isEmpty()) continue;
    const QString name = QRegularExpression::escape(field);
    // The mask is written as a quoted string even over a number, so "pin": 123 becomes "pin":
    // "******" and the text keeps its JSON shape.
    out.replace(jsonMember(name), QStringLiteral("\\1\"%1\"").arg(kMask));
    out.replace(formField(name), QStringLiteral("\\1\\2%1").arg(kMask));
    out.replace(xmlElement(name), QStringLiteral("\\1%1\\3").arg(kMask));
  }
  // The longest first, so a value that holds a shorter one is masked whole.
  QStringList values = secrets;
  // With 12 and 1234 both secret, replacing 12 first would turn 1234 into ******34 and leave its
  // tail readable.
  std::sort(values.begin(), values.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
  for (const QString& value : values)
    if (!value.isEmpty()) out.replace(value, kMask);
  return out;
}

QStringList secretValues(const QString& text, const QStringList& fields) {
  QStringList values;
  auto add = [&](const QString& value) {
    if (!value.isEmpty() && value != kMask && !values.contains(value)) values << value;
  };
  for (const QString& field : fields) {
    if (field.isEmpty()) continue;
    const QString name = QRegularExpression::escape(field);
    for (auto it = jsonMember(name).globalMatch(text); it.hasNext();) {
      const QString literal = it.next().captured(2);
      if (literal.startsWith('"')) {
        add(literal.mid(1, literal.size() - 2));
        // QJsonDocument takes an array or object at the top level, so the literal is wrapped as a
        // one-element array; one that does not parse yields an empty string, which add drops.
        const QJsonDocument doc = QJsonDocument::fromJson(("[" + literal + "]").toUtf8());
        add(doc.array().at(0).toString());
      } else if (literal != u"null" && literal != u"true" && literal != u"false") {
        // A bare number is kept as written. The three keywords are left out, since as secrets they
        // would be masked wherever they occur in the log.
        add(literal);
      }
    }
    for (auto it = formField(name).globalMatch(text); it.hasNext();) {
      const QString raw = it.next().captured(3);
      add(raw);
      // Plus signs become spaces before percent-decoding, so an encoded plus survives: a%2Bb+c
      // gives "a+b c".
      add(QUrl::fromPercentEncoding(QString(raw).replace('+', ' ').toUtf8()));
    }
    for (auto it = xmlElement(name).globalMatch(text); it.hasNext();) {
      const QString raw = it.next().captured(2);
      add(raw);
      // The ampersand entity is replaced last so that nothing is decoded twice: &amp;lt; gives
      // &lt; and stops there.
      add(QString(raw)
              .replace("&lt;", "<")
              .replace("&gt;", ">")
              .replace("&quot;", "\"")
              .replace("&apos;", "'")
              .replace("&amp;", "&"));
    }
  }
  return values;
}

QString logExcerpt(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  if (utf8.size() <= kLogExcerptBytes) return text;
  // The text is longer than the limit here, so index cut lies inside the array. A three-byte
  // character at offsets 4094 to 4096 moves cut from 4096 back to its lead byte at 4094.
  qsizetype cut = kLogExcerptBytes;
  while (cut > 0 && (quint8(utf8[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
  return QString::fromUtf8(utf8.left(cut)) +
         QStringLiteral("\n……（共 %1 字节，只记录了前 %2 字节）").arg(utf8.size()).arg(cut);
}

QString logFilePath(const QString& prefix, const QDateTime& time) {
  return QDir(settings::dataDir()).filePath(prefix + time.toString("yyyyMMddHHmmss") + ".Log");
}

bool appendToLogFile(const QString& path, const QString& text) {
  constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  // The permissions passed to open apply only when it creates the file; an existing one is
  // narrowed by the check below, before any text is written.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text, ownerOnly)) return false;
  constexpr QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                        QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
  if (file.permissions() & others) file.setPermissions(ownerOnly);
  const QByteArray bytes = text.toUtf8();
  return file.write(bytes) == bytes.size();
}

QString writeFailureLog(const QString& prefix, const HttpRequest& request,
                        const HttpResult& result, const QStringList& maskFields) {
  const QDateTime now = Clock::now();
  const QString path = logFilePath(prefix, now);

  // Values the request carried in a named field or header, masked wherever
  // they turn up: a server may echo them in a message of its own.
  QStringList secrets = secretValues(request.url, maskFields);
  secrets += secretValues(QString::fromUtf8(request.body), maskFields);
  QString headerLine;
  if (!request.headerName.isEmpty()) {
    const QString name = QString::fromUtf8(request.headerName);
    // Header names are case-insensitive, so the list is searched that way. A match puts the whole
    // value among the secrets, which masks it in the URL, body, error and reply too.
    const bool secret = maskFields.contains(name, Qt::CaseInsensitive);
    if (secret) secrets << QString::fromUtf8(request.headerValue);
    headerLine = name + "：" + (secret ? QString(kMask) : QString::fromUtf8(request.headerValue)) + "\n";
  }

  QString text;
  text += "时间：" + now.toString("yyyy-MM-dd HH:mm:ss") + "\n";
  text += "地址：" + redact(request.url, maskFields, secrets) + "\n";
  text += "内容类型：" + QString::fromUtf8(request.contentType) + "\n";
  text += headerLine;
  text += "HTTP状态：" + (result.status ? QString::number(result.status) : QString("无")) + "\n";
  text += "错误：" + redact(result.error, maskFields, secrets) + "\n";
  text += "请求内容：\n" + redact(QString::fromUtf8(request.body), maskFields, secrets) + "\n";
  // Masked before it is cut, so no part of a secret survives at the cut.
  text += "返回内容：\n" + logExcerpt(redact(result.text, maskFields, secrets)) + "\n";
  text += "----\n";

  return appendToLogFile(path, text) ? path : QString();
}

}  // namespace net
