#include "invoicing/einvoice.h"

#include <QFile>
#include <QUrl>

#include "toolkit/db/database.h"
#include "toolkit/net/failure_log.h"

namespace invoicing {

设置值 读取系统设置(const Database& db, const QString& 名称) {
  Query q = db.query("SELECT 值 FROM 系统设置表 WHERE 名称 = ?", {名称});
  设置值 out;
  if (!q.next()) return out;
  out.有行 = true;
  if (!q.isNull("值")) out.值 = q.text("值");
  return out;
}

QString 清理文本(const QString& text) {
  QString s = text;
  s.remove(QStringLiteral("\r\n"));
  // Only blanks are trimmed: a tab, a full-width space or a lone line break
  // at an end stays for the steps below (the breaks go there, the rest stays).
  qsizetype from = 0, to = s.size();
  while (from < to && s[from] == QLatin1Char(' ')) ++from;
  while (to > from && s[to - 1] == QLatin1Char(' ')) --to;
  s = s.mid(from, to - from);
  s.remove(QLatin1Char('\r'));
  s.remove(QLatin1Char('\n'));
  return s;
}

QString 挤压文本(const QString& text) {
  QString s = text;
  s.remove(QLatin1Char(' '));
  s.remove(QLatin1Char('\r'));
  s.remove(QLatin1Char('\n'));
  return s;
}

QString PC小票请求体(const QString& 客户ID) {
  return "cid=" + QString::fromLatin1(QUrl::toPercentEncoding(客户ID));
}

// ---- replies -------------------------------------------------------------------------------

namespace {

class FlatJson {
 public:
  explicit FlatJson(const QString& s) : s_(s) {}

  std::optional<std::vector<回复成员>> parse() {
    std::vector<回复成员> out;
    blanks();
    if (!eat('{')) return std::nullopt;
    blanks();
    if (eat('}')) return finish(out);
    for (;;) {
      blanks();
      回复成员 m;
      if (!string(&m.键)) return std::nullopt;
      blanks();
      if (!eat(':')) return std::nullopt;
      blanks();
      if (peek() == '"') {
        if (!string(&m.值)) return std::nullopt;
        m.是字符串 = true;
      } else if (!scalar(&m.值)) {
        return std::nullopt;
      }
      out.push_back(std::move(m));
      blanks();
      if (eat(',')) continue;
      if (eat('}')) return finish(out);
      return std::nullopt;
    }
  }

 private:
  std::optional<std::vector<回复成员>> finish(std::vector<回复成员>& out) {
    blanks();
    if (i_ != s_.size()) return std::nullopt;
    return std::move(out);
  }
  QChar peek() const { return i_ < s_.size() ? s_[i_] : QChar(); }
  bool eat(char c) {
    if (peek() != QLatin1Char(c)) return false;
    ++i_;
    return true;
  }
  void blanks() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\r' || s_[i_] == '\n')) ++i_;
  }
  bool string(QString* out) {
    if (!eat('"')) return false;
    while (i_ < s_.size()) {
      const QChar c = s_[i_++];
      if (c == '"') return true;
      if (c != '\\') {
        out->append(c);
        continue;
      }
      if (i_ >= s_.size()) return false;
      const QChar e = s_[i_++];
      switch (e.unicode()) {
        case '"': out->append('"'); break;
        case '\\': out->append('\\'); break;
        case '/': out->append('/'); break;
        case 'b': out->append('\b'); break;
        case 'f': out->append('\f'); break;
        case 'n': out->append('\n'); break;
        case 'r': out->append('\r'); break;
        case 't': out->append('\t'); break;
        case 'u': {
          if (i_ + 4 > s_.size()) return false;
          bool ok = false;
          const uint code = s_.mid(i_, 4).toUInt(&ok, 16);
          if (!ok) return false;
          out->append(QChar(char16_t(code)));
          i_ += 4;
          break;
        }
        default: return false;
      }
    }
    return false;
  }
  // A number or one of the words true, false, null.
  bool scalar(QString* out) {
    const qsizetype start = i_;
    while (i_ < s_.size() && (s_[i_].isLetterOrNumber() || s_[i_] == '-' || s_[i_] == '+' || s_[i_] == '.')) ++i_;
    *out = s_.mid(start, i_ - start);
    if (out->isEmpty()) return false;
    if (*out == "true" || *out == "false" || *out == "null") return true;
    bool ok = false;
    out->toDouble(&ok);
    return ok && out->at(0) != '+';
  }

  const QString& s_;
  qsizetype i_ = 0;
};

bool isZero(const 回复成员& m) {
  if (m.是字符串) return false;
  bool ok = false;
  const double v = m.值.toDouble(&ok);
  return ok && v == 0.0;
}

}  // namespace

std::optional<std::vector<回复成员>> 解析回复(const QString& reply) { return FlatJson(reply).parse(); }

bool 回复成功(const QString& reply) {
  const auto members = 解析回复(reply);
  return members && !members->empty() && isZero(members->front());
}

std::optional<QString> PC小票号码(const QString& reply) {
  const auto members = 解析回复(reply);
  if (!members || members->size() < 2 || !isZero(members->front())) return std::nullopt;
  const 回复成员& second = (*members)[1];
  const QString number = second.值.trimmed();
  if (!second.是字符串 || number.isEmpty() || number.size() > k票据编号长度) return std::nullopt;
  for (const QChar c : number)
    if (c.unicode() < 0x20) return std::nullopt;
  return number;
}

// ---- the request ---------------------------------------------------------------------------

全电发票请求 全电发票请求内容(const QString& 票据编号, const QString& 购方名称, const QString& 购方税号,
                              const QString& 客户ID, bool 普票, const QString& 购方类别, bool 事业单位) {
  return {票据编号,          清理文本(购方名称),
          清理文本(购方税号), 客户ID,
          普票 ? "02" : "01", 购方类别 == QStringLiteral("个人") ? "1" : "2",
          事业单位 ? "1" : "0"};
}

namespace {
QString jsonString(const QString& v) {
  QString out;
  out.reserve(v.size() + 2);
  out += '"';
  for (const QChar c : v) {
    switch (c.unicode()) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (c.unicode() < 0x20)
          out += QString("\\u%1").arg(uint(c.unicode()), 4, 16, QLatin1Char('0'));
        else
          out += c;
    }
  }
  out += '"';
  return out;
}
}  // namespace

QString 全电发票请求体(const 全电发票请求& r) {
  const std::pair<const char*, const QString*> pairs[] = {
      {"orderNum", &r.orderNum}, {"title", &r.title}, {"nsrsbh", &r.nsrsbh}, {"cid", &r.cid},
      {"fplxdm", &r.fplxdm},     {"type", &r.type},   {"sydw", &r.sydw}};
  QStringList parts;
  for (const auto& [key, value] : pairs) parts << jsonString(QString::fromLatin1(key)) + ":" + jsonString(*value);
  return "{" + parts.join(",") + "}";
}

// ---- logs ----------------------------------------------------------------------------------------

QString 写电子发票日志(const QString& 前缀, const QString& 回复, const QDateTime& 时间, const QStringList& 保密值) {
  const QString path = net::logFilePath(前缀, 时间);
  QFile::remove(path);  // a log of the same second is replaced
  QStringList secrets;
  for (const QString& v : 保密值)
    if (!v.isEmpty()) secrets << v;
  const QString text = net::redact(net::logExcerpt(回复), {}, secrets);
  return net::appendToLogFile(path, text + "\r\n") ? path : QString();
}

// ---- special constraints ---------------------------------------------------------------------------

int 特定约束行数(const QStringList& 行代码, const QString& 代码) {
  int n = 0;
  for (const QString& c : 行代码) n += c == 代码 ? 1 : 0;
  return n;
}

bool 特定约束检查(const QStringList& 行代码, const QString& 代码) {
  const int n = 特定约束行数(行代码, 代码);
  return n == 0 || (n == 1 && 行代码.size() == 1);
}

std::pair<QDate, QDate> 租赁期间(const QString& 所选应收年月, const QDate& 今天) {
  auto monthOf = [](const QString& m) -> QDate {
    const QString t = m.trimmed();
    if (t.size() < 6) return {};
    bool okY = false, okM = false;
    const int y = t.left(4).toInt(&okY), mo = t.right(2).toInt(&okM);
    if (!okY || !okM || mo < 1 || mo > 12) return {};
    return QDate(y, mo, 1);
  };
  const QStringList months = 所选应收年月.split(',', Qt::SkipEmptyParts);
  if (!months.isEmpty()) {
    const QDate first = monthOf(months.front()), last = monthOf(months.back());
    if (first.isValid() && last.isValid()) return {first, last.addMonths(1).addDays(-1)};
  }
  const QDate m(今天.year(), 今天.month(), 1);
  return {m, m.addMonths(1).addDays(-1)};
}

}  // namespace invoicing
