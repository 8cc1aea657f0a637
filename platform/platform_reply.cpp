#include "platform/platform_reply.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include "toolkit/net/http_client.h"

namespace {

bool successText(const QString& text) {
  const QString t = text.trimmed();
  return t == u"200" || t.compare(u"success", Qt::CaseInsensitive) == 0;
}

bool successValue(const QJsonValue& value) {
  if (value.isBool()) return value.toBool();
  if (value.isDouble()) return value.toDouble() == 200;
  if (value.isString()) return successText(value.toString());
  return false;
}

// Whether any object of a JSON text names a member twice. QJsonDocument
// keeps only the last of them, so the text itself is walked; it is called
// only on text QJsonDocument has accepted, and stops safely on anything
// else.
class RepeatedNames {
 public:
  explicit RepeatedNames(const QString& text) : s_(text) {}
  bool found() {
    value();
    return repeated_;
  }

 private:
  QChar at() const { return i_ < s_.size() ? s_[i_] : QChar(); }
  void blanks() {
    while (i_ < s_.size() && (s_[i_] == u' ' || s_[i_] == u'\t' || s_[i_] == u'\n' || s_[i_] == u'\r')) ++i_;
  }
  // A string at the opening quote, its escapes decoded.
  QString string() {
    QString out;
    ++i_;
    while (i_ < s_.size() && s_[i_] != u'"') {
      if (s_[i_] != u'\\') {
        out += s_[i_++];
        continue;
      }
      const QChar e = i_ + 1 < s_.size() ? s_[i_ + 1] : QChar();
      i_ += 2;
      switch (e.unicode()) {
        case 'b': out += u'\b'; break;
        case 'f': out += u'\f'; break;
        case 'n': out += u'\n'; break;
        case 'r': out += u'\r'; break;
        case 't': out += u'\t'; break;
        case 'u': {
          out += QChar(char16_t(s_.mid(i_, 4).toUShort(nullptr, 16)));
          i_ += 4;
          break;
        }
        default: out += e; break;  // \" \\ \/
      }
    }
    ++i_;
    return out;
  }
  void value() {
    blanks();
    if (repeated_ || i_ >= s_.size()) return;
    const QChar c = s_[i_];
    if (c == u'{') {
      ++i_;
      QSet<QString> names;
      blanks();
      if (at() == u'}') {
        ++i_;
        return;
      }
      while (i_ < s_.size() && !repeated_) {
        blanks();
        if (at() != u'"') return;
        const QString name = string();
        if (names.contains(name)) repeated_ = true;
        names.insert(name);
        blanks();
        if (at() != u':') return;
        ++i_;
        value();
        blanks();
        if (at() != u',') break;
        ++i_;
      }
      ++i_;  // the closing brace
    } else if (c == u'[') {
      ++i_;
      blanks();
      if (at() == u']') {
        ++i_;
        return;
      }
      while (i_ < s_.size() && !repeated_) {
        value();
        blanks();
        if (at() != u',') break;
        ++i_;
      }
      ++i_;  // the closing bracket
    } else if (c == u'"') {
      string();
    } else {  // a number, true, false, null
      while (i_ < s_.size() && !QStringView(u",]} \t\r\n").contains(s_[i_])) ++i_;
    }
  }

  const QString& s_;
  qsizetype i_ = 0;
  bool repeated_ = false;
};

// How a reply's JSON object, if it is one, answers.
enum class ObjectAnswer {
  NotAnObject,  // not JSON, or JSON that is not an object
  Repeated,     // an object repeats a member name
  NoDecider,    // none of the deciding members
  Success,      // deciding members present, every one says success
  Refusal,      // a deciding member says something else
};

ObjectAnswer objectAnswer(const QString& text) {
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject()) return ObjectAnswer::NotAnObject;
  if (RepeatedNames(text).found()) return ObjectAnswer::Repeated;
  const QJsonObject object = doc.object();
  bool present = false;
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool decides = false;
    for (const char* name : {"code", "status", "result", "state", "success"})
      decides = decides || it.key().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    if (!decides) continue;
    present = true;
    if (!successValue(it.value())) return ObjectAnswer::Refusal;
  }
  return present ? ObjectAnswer::Success : ObjectAnswer::NoDecider;
}

bool exchangeOk(const net::HttpResult& reply) {
  return reply.ok && reply.complete && reply.status >= 200 && reply.status <= 299 && !reply.text.trimmed().isEmpty();
}

}  // namespace

bool 中台推送回复成功(const net::HttpResult& reply) {
  if (!exchangeOk(reply)) return false;
  switch (objectAnswer(reply.text)) {
    case ObjectAnswer::Success: return true;
    case ObjectAnswer::NotAnObject: return reply.text.trimmed() == u"200";
    default: return false;
  }
}

bool 中台编号回复成功(const net::HttpResult& reply) {
  if (!exchangeOk(reply)) return false;
  switch (objectAnswer(reply.text)) {
    case ObjectAnswer::Repeated:
    case ObjectAnswer::Refusal: return false;
    default: return reply.text.contains(u"success");
  }
}
