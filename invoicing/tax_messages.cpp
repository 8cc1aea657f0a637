#include "invoicing/tax_messages.h"

#include <QXmlStreamReader>

#include "toolkit/taxclient/tax_client.h"

namespace invoicing {

QString 发票类型代码(const QString& name) {
  if (name.contains("普通发票")) return "007";
  if (name.contains("专用发票")) return "004";
  return {};
}

QString 推定发票类型代码(const QString& name) { return name.contains("普通发票") ? "007" : "004"; }

QString xml转义(const QString& value) {
  QString out;
  out.reserve(value.size());
  for (QChar c : value) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out += c;
  }
  return out;
}

namespace {

QString line(const QString& name, const QString& value, int indent = 2) {
  return QString(indent, ' ') + "<" + name + ">" + xml转义(value) + "</" + name + ">";
}

QString frame(const QString& id, const QString& comment, const QStringList& body) {
  QStringList lines{"<?xml version=\"1.0\" encoding=\"gbk\"?>",
                    "<business id=\"" + id + "\" comment=\"" + comment + "\">", "<body yylxdm=\"1\">"};
  lines += body;
  lines << "</body>" << "</business>";
  return lines.join("\r\n");
}

}  // namespace

QString 参数设置报文(const QString& ip, const QString& port, const QString& pwd) {
  return frame("20001", "参数设置",
               {line("servletip", ip), line("servletport", port), line("keypwd", pwd), "  <servlettype></servlettype>"});
}

QString 查询当前未开票号报文(const QString& key, const QString& type) {
  return frame("10004", "查询当前未开票号", {line("kpzdbs", key), line("fplxdm", type)});
}

QString 页边距设置报文(const QString& type, int top, int left) {
  return frame("20003", "页边距设置",
               {line("fplxdm", type), line("top", QString::number(top)), line("left", QString::number(left))});
}

QString 发票开具报文(const 发票开具内容& c) {
  const bool red = c.开票类型 != "正数票开具";
  const int bar = c.原发票标记.indexOf('|');
  const QString 原代码 = red ? (bar < 0 ? c.原发票标记 : c.原发票标记.left(bar)) : QString();
  const QString 原号码 = red && bar >= 0 ? c.原发票标记.mid(bar + 1) : QString();
  QStringList b{line("kpzdbs", c.钥匙标识),
                line("fplxdm", c.类型代码),
                line("fpqqlsh", c.请求流水号),
                line("kplx", red ? "1" : "0"),
                line("tspz", "00"),
                line("xhdwsbh", c.销方税号),
                line("xhdwmc", c.销方名称),
                line("xhdwdzdh", c.销方地址电话),
                line("xhdwyhzh", c.销方银行账号),
                line("ghdwsbh", c.购方[1]),
                line("ghdwmc", c.购方[0]),
                line("ghdwdzdh", c.购方[2]),
                line("ghdwyhzh", c.购方[3]),
                line("qdbz", "0"),
                line("zsfs", "0")};
  b << "  <fyxm count = \"" + QString::number(c.行.size()) + "\">";
  int k = 0;
  for (const auto& l : c.行) {
    b << "    <group xh = \"" + QString::number(++k) + "\">";
    b << line("fphxz", "0", 6) << line("spmc", l[0], 6) << line("spsm", "", 6) << line("ggxh", l[1], 6)
      << line("dw", l[2], 6) << line("spsl", l[3], 6) << line("dj", l[4], 6) << line("je", l[5], 6)
      << line("sl", l[6], 6) << line("se", l[7], 6) << line("hsbz", "0", 6) << line("spbm", l[8], 6)
      << line("zxbm", "", 6) << line("yhzcbs", "0", 6) << line("lslbs", "", 6) << line("zzstsgl", "", 6);
    b << "    </group>";
  }
  b << "  </fyxm>";
  b << line("hjje", c.合计金额) << line("hjse", c.合计税额) << line("jshj", c.价税合计) << line("kce", "")
    << line("bz", c.备注) << line("skr", c.收款人) << line("fhr", c.复核人) << line("kpr", c.开票人)
    << line("tzdbh", "") << line("yfpdm", 原代码) << line("yfphm", 原号码);
  return frame("10008", "发票开具", b);
}

QString 发票打印报文(const QString& key, const QString& type, const QString& code, const QString& number) {
  return frame("20004", "发票打印",
               {line("kpzdbs", key), line("fplxdm", type), line("fpdm", code), line("fphm", number), line("dylx", "0"),
                line("dyfs", "0"), line("printername", "")});
}

QString 发票作废报文(const QString& key, const QString& type, const QString& code, const QString& number,
                     const QString& total, const QString& who) {
  return frame("10009", "发票作废",
               {line("kpzdbs", key), line("fplxdm", type), line("zflx", "1"), line("fpdm", code), line("fphm", number),
                line("hjje", total), line("zfr", who)});
}

std::optional<QString> 分段取值(const QString& reply, const QString& name) {
  QString text = reply;
  text.remove(QStringLiteral("\r\n"));
  text.replace(name, QStringLiteral("【"));
  const QStringList pieces = text.split(QStringLiteral("【"));
  if (pieces.size() < 2) return std::nullopt;
  QString value = pieces[1];
  value.remove('>');
  value.remove(QStringLiteral("</"));
  return value;
}

税控回复 解析税控回复(const QString& reply) {
  税控回复 r;
  const std::optional<QString> shown = 分段取值(reply, QStringLiteral("returnmsg"));
  const auto withShown = [&] {
    if (shown) {
      r.信息 = *shown;
      r.有返回信息 = true;
    }
  };
  QXmlStreamReader x(reply);
  while (!x.atEnd()) {
    x.readNext();
    if (!x.isStartElement()) continue;
    const QString name = x.name().toString();
    if (name == "business" || name == "body") continue;
    const QString value = x.readElementText(QXmlStreamReader::IncludeChildElements);
    if (!r.元素.contains(name)) r.元素.insert(name, value);
  }
  if (x.hasError()) {
    r.元素.clear();
    r.信息 = "税控返回信息无法解析：" + x.errorString();
    withShown();
    return r;
  }
  r.可解析 = true;
  if (!r.元素.contains("returnmsg")) {
    r.信息 = "税控返回信息中没有返回消息";
    withShown();
    return r;
  }
  const QString message = r.元素.value("returnmsg");
  r.成功 = message.contains("成功") && !message.contains("不成功") && !message.contains("未成功");
  r.信息 = message;
  withShown();
  return r;
}

税控交换结果 税控报文交换(const QString& request) {
  税控交换结果 e;
  try {
    const QByteArray reply = taxclient::client().postAndReceive(taxclient::toGbk(request));
    e.调用成功 = true;
    e.回复文本 = taxclient::fromGbk(reply);
    e.回复 = 解析税控回复(e.回复文本);
  } catch (const taxclient::ClientError& err) {
    e.错误代码 = err.number();
    e.错误描述 = err.description();
  }
  return e;
}

}  // namespace invoicing
