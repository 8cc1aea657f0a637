/*
 * Plays the tax-control client in memory: a request is decoded, recorded, flattened into a
 * business id and a map of values, and then passed through checks that each answer at once.
 * Issuing takes the next number from the stock that stockRef finds, adds the invoice to issued_
 * and saves the stock; printing and voiding search issued_. Only the stock goes to the file, so a
 * new object knows the next number but none of the invoices issued before. Refusals are replies
 * with a returncode other than "0"; only a failure set by failNextCall throws.
 */
#include "toolkit/taxclient/simulated_tax_client.h"

#include <QXmlStreamReader>

#include "toolkit/settings/settings.h"

namespace taxclient {

namespace {

constexpr int kRunLength = 500;

// Works character by character, so the ampersand of an entity just added is not escaped again.
// Quotes stay as they are, which suits element text.
QString escaped(const QString& s) {
  QString out;
  for (QChar c : s) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out += c;
  }
  return out;
}

QString defaultCode(const QString& typeCode) { return typeCode == "004" ? "4403194130" : "144031900111"; }

// The first number of a key's own run of blank invoices. The simulator
// stands for the tax office that hands every key of the taxpayer its own
// run of the type's invoice code, so two keys never issue the same invoice:
// the run follows from the key's last five digits, 500 numbers each (…00001
// from 1, …00002 from 501, …00003 from 1001; a key without digits from 1).
qint64 firstNumberOf(const QString& key) {
  // Counts up to five digits from the end and stops at the first other character, so "K2" gives 2.
  // isDigit() also accepts digits of other scripts, hence the limit to ASCII.
  int digits = 0;
  while (digits < 5 && digits < key.size() && key.at(key.size() - 1 - digits).isDigit() &&
         key.at(key.size() - 1 - digits).unicode() < 128)
    ++digits;
  const qint64 n = digits == 0 ? 1 : key.right(digits).toLongLong();
  // Adding 99999 steps back by one without going negative. A key ending in 00015 gets slot 14 and
  // starts at 14 * 500 + 1 = 7001; 00000 gets slot 99999 and starts at 49999501, still eight
  // digits.
  const qint64 slot = (n + 99999) % 100000;  // …00000 takes the last run
  return slot * kRunLength + 1;
}

}  // namespace

SimulatedTaxClient::SimulatedTaxClient(QString stockFile) : file_(std::move(stockFile)) {}

// Parses the last recorded text again. A call that failed through failNextCall was never recorded,
// so it does not show here.
QString SimulatedTaxClient::lastBusinessId() const {
  if (requests_.isEmpty()) return {};
  QXmlStreamReader r(requests_.back());
  while (r.readNextStartElement())
    if (r.name() == QLatin1String("business")) return r.attributes().value("id").toString();
  return {};
}

// Looks in memory first, then builds the default run and lets the file override it. The reference
// points into stock_, so a change through it takes effect at once but reaches the file only with
// save().
SimulatedTaxClient::Stock& SimulatedTaxClient::stockRef(const QString& key, const QString& typeCode) {
  const QString k = key + "|" + typeCode;
  auto it = stock_.find(k);
  if (it != stock_.end()) return *it;
  Stock s;
  s.code = defaultCode(typeCode);
  s.next = firstNumberOf(key);
  s.remaining = kRunLength;
  if (!file_.isEmpty()) {
    IniFile ini(file_);
    const QString section = key + "_" + typeCode;
    // A section without a code counts as absent and the default run stays. With a code but no
    // count, the stock is empty.
    if (!ini.value(section, "代码").isEmpty()) {
      s.code = ini.value(section, "代码");
      s.next = ini.value(section, "号码", "1").toLongLong();
      s.remaining = ini.value(section, "剩余", "0").toInt();
    }
  }
  return *stock_.insert(k, s);
}

void SimulatedTaxClient::setStock(const QString& key, const QString& typeCode, const Stock& s) {
  stockRef(key, typeCode) = s;
  save();
}

// Returns a copy, yet asking for an unseen key adds its entry to stock_, so the method cannot be
// const.
SimulatedTaxClient::Stock SimulatedTaxClient::stock(const QString& key, const QString& typeCode) {
  return stockRef(key, typeCode);
}

void SimulatedTaxClient::save() const {
  if (file_.isEmpty()) return;
  // Loading the file first keeps the sections of keys this object has not used.
  IniFile ini(file_);
  for (auto it = stock_.begin(); it != stock_.end(); ++it) {
    // Must give the same section name that stockRef reads, or the stock would not be found again.
    const QString section = QString(it.key()).replace('|', '_');
    ini.setValue(section, "代码", it->code);
    ini.setValue(section, "号码", QString::number(it->next));
    ini.setValue(section, "剩余", QString::number(it->remaining));
  }
  ini.save();
}

QByteArray SimulatedTaxClient::answer(const QString& id, const QString& code, const QString& message,
                                      const QList<QPair<QString, QString>>& values) const {
  QString xml = "<?xml version=\"1.0\" encoding=\"gbk\"?>\r\n<business id=\"" + id + "\">\r\n<body>\r\n";
  xml += "  <returncode>" + code + "</returncode>\r\n";
  xml += "  <returnmsg>" + escaped(message) + "</returnmsg>\r\n";
  for (const auto& [name, value] : values) xml += "  <" + name + ">" + escaped(value) + "</" + name + ">\r\n";
  xml += "</body>\r\n</business>";
  return toGbk(xml);
}

QByteArray SimulatedTaxClient::postAndReceive(const QByteArray& request) {
  // Cleared before the throw, so only one call fails.
  if (failCall_) {
    const QString d = *failCall_;
    failCall_.reset();
    throw ClientError(53, d);
  }
  const QString text = fromGbk(request);
  requests_ << text;
  // The request's business id and the values of its leaf elements (the
  // first of each name; the invoice lines are counted).
  QString id;
  QMap<QString, QString> v;
  int lines = 0;
  QXmlStreamReader r(text);
  while (!r.atEnd()) {
    r.readNext();
    if (!r.isStartElement()) continue;
    // Elements that hold others must be named here: readElementText below reads up to the closing
    // tag and would swallow their children.
    const QString name = r.name().toString();
    if (name == "business") {
      id = r.attributes().value("id").toString();
    } else if (name == "group") {
      ++lines;
    } else if (name != "body" && name != "fyxm") {
      const QString value = r.readElementText(QXmlStreamReader::SkipChildElements);
      if (!v.contains(name)) v.insert(name, value);
    }
  }
  // Comes before the steered failures, so a malformed request leaves them pending.
  if (r.hasError()) return answer(id, "9", "报文格式错误：" + r.errorString());
  // Both steered failures share failId_, so the id set last applies to both. Requests with another
  // id leave them waiting.
  const bool steered = failId_.isEmpty() || failId_ == id;
  if (failNext_ && steered) {
    const QString m = *failNext_;
    failNext_.reset();
    return answer(id, "1", m);
  }
  if (notSuccessfulNext_ && steered) {
    notSuccessfulNext_ = false;
    return answer(id, "1", "操作不成功");
  }
  const QString key = v.value("kpzdbs"), type = v.value("fplxdm");
  // Pads to eight digits: 41 becomes "00000041".
  auto number8 = [](qint64 n) { return QString("%1").arg(n, 8, 10, QChar('0')); };
  if (id == "20001") {
    if (v.value("keypwd").isEmpty()) return answer(id, "1", "税控钥匙密码错误");
    return answer(id, "0", "参数设置成功");
  }
  // Margins are answered before the key and type checks, so this message needs neither.
  if (id == "20003") return answer(id, "0", "页边距设置成功");
  if (key.isEmpty() && id != "20001") return answer(id, "1", "开票终端标识为空");
  if (type != "007" && type != "004") return answer(id, "1", "发票类型代码错误");
  if (id == "10004") {
    // Only reads the stock, so asking again gives the same number.
    const Stock& s = stockRef(key, type);
    if (s.remaining <= 0) return answer(id, "1", "当前无可用空白发票，请先领购发票");
    return answer(id, "0", "查询当前未开票号成功", {{"dqfpdm", s.code}, {"dqfphm", number8(s.next)}});
  }
  if (id == "10008") {
    const QString serial = v.value("fpqqlsh");
    if (serial.isEmpty()) return answer(id, "1", "发票请求流水号为空");
    // Serials are compared across all keys, and before the stock is touched, so a refusal uses up
    // no number.
    for (const Issued& i : issued_)
      if (i.serial == serial) return answer(id, "1", "发票请求流水号重复");
    if (lines == 0) return answer(id, "1", "没有商品明细");
    Stock& s = stockRef(key, type);
    if (s.remaining <= 0) return answer(id, "1", "当前无可用空白发票，请先领购发票");
    Issued i;
    i.key = key;
    i.typeCode = type;
    i.code = s.code;
    i.number = number8(s.next);
    i.serial = serial;
    i.buyerName = v.value("ghdwmc");
    i.total = v.value("hjje");
    i.red = v.value("kplx") == "1";
    ++s.next;
    --s.remaining;
    issued_.push_back(i);
    save();
    return answer(id, "0", "发票开具成功", {{"fpdm", i.code}, {"fphm", i.number}});
  }
  // Numbers are compared as text, so a request must send the padded form. The pointer holds only
  // until issued_ next grows.
  auto find = [&]() -> Issued* {
    for (Issued& i : issued_)
      if (i.key == key && i.typeCode == type && i.code == v.value("fpdm") && i.number == v.value("fphm")) return &i;
    return nullptr;
  };
  if (id == "20004") {
    Issued* i = find();
    if (!i) return answer(id, "1", "发票不存在");
    if (i->voided) return answer(id, "1", "发票已作废，不能打印");
    if (printingFails_) return answer(id, "1", "打印机未就绪，打印失败");
    ++i->prints;
    return answer(id, "0", "发票打印成功");
  }
  if (id == "10009") {
    Issued* i = find();
    if (!i) return answer(id, "1", "发票不存在");
    if (i->voided) return answer(id, "1", "发票已经作废");
    // The invoice stays in the list and its number does not return to the stock.
    i->voided = true;
    return answer(id, "0", "发票作废成功");
  }
  return answer(id, "1", "不支持的业务");
}

}  // namespace taxclient
