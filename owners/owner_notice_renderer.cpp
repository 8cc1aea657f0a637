#include "owners/owner_notice_renderer.h"

#include <cstdio>

#include "toolkit/print/canvas.h"

namespace owners {

using notices::通知单元素信息;

QString 通知数字(const Money& v) {
  const Money a = v.abs();
  const QString whole = QString::number(a.raw() / Money::kScale);
  const int intDigits = whole == "0" ? 0 : int(whole.size());
  const double single = double(float(a.toDouble()));
  if (single >= 1e7) {
    // From ten million on a single shows its seven significant digits with
    // an exponent: 12345678 is 1.234568E+07, 10000000 is 1E+07.
    char text[32];
    std::snprintf(text, sizeof text, "%.6E", single);
    QString s = QString::fromLatin1(text);
    const qsizetype e = s.indexOf('E');
    QString mantissa = s.left(e);
    while (mantissa.endsWith('0')) mantissa.chop(1);
    if (mantissa.endsWith('.')) mantissa.chop(1);
    return (v.isNegative() ? "-" : " ") + mantissa + s.mid(e) + " ";
  }
  Money r = a.rounded(7 - intDigits);
  QString s = r.toPlainString();
  if (s.startsWith("0.")) s = s.mid(1);
  return (v.isNegative() && !r.isZero() ? "-" : " ") + s + " ";
}

namespace {

const QString k下标越界 = QStringLiteral("下标越界");

class 绘制器 {
 public:
  绘制器(Canvas& s, int bl, const 业主通知绘制内容& c) : S(s), BL(bl), c(c) {}

  // "" when every element was drawn, else why the drawing stopped (what was
  // drawn before stays).
  QString run() {
    h = S.TextHeight(QStringLiteral("等")) / BL;
    for (const 通知单元素信息& e : *c.元素) {
      if (e.iYesNo != -1) continue;
      if (!e.sFontName.isEmpty()) {
        S.FontName(e.sFontName);
        S.FontSize(e.dFontsize / BL);
      }
      draw(e);
      if (!失败.isEmpty()) break;
    }
    return 失败;
  }

 private:
  void 写(double x, double y, const QString& v) {
    S.CurrentX(x);
    S.CurrentY(y);
    if (!v.isEmpty()) S.Print(v);
  }

  void draw(const 通知单元素信息& e) {
    const double X = e.dx / BL, Y = e.dy / BL;
    switch (e.iIndex) {
      case 1:
        if (!c.通知单) return 停止(k下标越界);
        return 写(X, Y, 单据字段(e));
      case 2: {
        if (!c.管理处) return 停止(k下标越界);
        QString v;
        if (e.sFieldName == "区域名称") v = c.管理处->Gyd_name;
        else if (e.sFieldName == "办公地点") v = c.管理处->GYD_DZ;
        else if (e.sFieldName == "联系电话") v = c.管理处->GYD_TEL;
        return 写(X, Y, v);
      }
      case 3: S.Line(e.dx / BL, e.dy / BL, e.dX1 / BL, e.dY1 / BL); return;
      case 4: return 写(X, Y, e.sDataType);
      case 5:
        if (!c.按显示名) return 停止(QStringLiteral("无效的属性数组索引"));
        if (!c.数据) return 停止(k下标越界);
        return *c.按显示名 ? 按显示名(e) : 逐行(e);
      case 6: return 写(X, Y, c.今天.toString("yyyy-MM-dd"));
      case 7: {
        const QString total = c.数据 ? c.数据->HJJE : QString();
        if (total.isEmpty()) return;
        return 写(X - S.TextWidth(total), Y, total);
      }
      default: return;
    }
  }

  QString 单据字段(const 通知单元素信息& e) const {
    QString v;
    const 业主通知单& n = *c.通知单;
    const QString& f = e.sFieldName;
    if (f == "业主编号") v = n.业主编号;
    else if (f == "业主名称") v = n.业主名称;
    else if (f == "单据年月") v = n.单据年月;
    else if (f == "本月应收") v = n.本月应收文本();
    else if (f == "合计金额") v = n.合计金额;
    else if (f == "大写") v = n.大写;
    else if (f == "生成日期") v = n.生成日期;
    const QString& t = e.sDataType;
    if (t == "N" || t == "T") return v;
    if (t == "YYYY" || t == "MM" || t == "DD") {
      QDate d = QDate::fromString(v.left(10), "yyyy-MM-dd");
      if (!d.isValid() && v.size() == 6) d = QDate::fromString(v + "01", "yyyyMMdd");
      if (!d.isValid()) return {};
      return d.toString(t == "YYYY" ? "yyyy" : t == "MM" ? "MM" : "dd");
    }
    if (t == "C") {
      const auto m = Money::parse(v.trimmed());
      return m && !v.trimmed().isEmpty() ? m->toString2() : v;
    }
    if (t == "L4") return v.left(4);
    if (t == "R2") return v.right(2);
    return {};
  }

  void 按显示名(const 通知单元素信息& e) {
    // The totals are read only for a format shown per display name.
    if (c.数据->合计.empty()) return 停止(k下标越界);
    const qsizetype us = e.sFieldName.indexOf('_');
    const QString name = us < 0 ? e.sFieldName : e.sFieldName.mid(us + 1);
    for (const 通知项目合计& t : c.数据->合计) {
      if (t.显示名称 != name) continue;
      const QString& f = e.sFieldName;
      if (f.startsWith("收费项目")) 写(e.dx / BL, e.dy / BL, t.显示名称);
      else if (f.startsWith("项目应收年月")) 写(e.dx / BL, e.dy / BL, t.项目应收年月);
      else if (f.startsWith("本月应收")) 写(e.dx / BL, e.dy / BL, t.ZJ_JE.toString2());
      return;
    }
  }

  // The value of a line for the column of an element name; false when the
  // name is no column.
  static bool 列值(const QString& f, const 通知明细& l, QString& v) {
    if (f.startsWith("收费项目")) v = l.XM;
    else if (f.startsWith("日期范围")) v = l.日期范围;
    else if (f.startsWith("费用说明")) v = l.费用说明;
    else if (f.startsWith("单价")) v = 通知数字(l.单价);
    else if (f.startsWith("实耗数")) v = 通知数字(l.实耗数);
    else if (f.startsWith("上月抄见数")) v = 通知数字(l.上次抄见数);
    else if (f.startsWith("本月抄见数")) v = 通知数字(l.本次抄见数);
    else if (f.startsWith("本月应收")) v = l.ZJ_JE.toString2();
    else if (f.startsWith("倍率")) v = l.倍率;
    else if (f.startsWith("固定补贴金额")) v = l.固定补贴金额;
    else if (f.startsWith("附加费率")) v = l.附加费率;
    else if (f.startsWith("附加费")) v = l.附加费;
    else if (f.startsWith("分摊数")) v = l.分摊金额;
    else if (f.startsWith("表具种类")) v = l.表具种类;
    else if (f.startsWith("表具编号")) v = l.表具编号;
    else if (f.startsWith("牌照号")) v = l.牌照号;
    else if (f.startsWith("停车证编号")) v = l.停车证编号;
    else if (f.startsWith("车位编号")) v = l.车位编号;
    else if (f.startsWith("车库编号")) v = l.车库编号;
    else return false;
    return true;
  }

  void 逐行(const 通知单元素信息& e) {
    const auto& lines = c.数据->明细;
    QString probe;
    if (!列值(e.sFieldName, 通知明细{}, probe)) return;
    // A gathering leaves at least one line: none means none was read.
    if (lines.empty()) return 停止(k下标越界);
    if (!e.sFieldName.contains('_')) {
      for (size_t k = 0; k < lines.size(); ++k) {
        QString v;
        if (!列值(e.sFieldName, lines[k], v)) return;
        写(e.dx / BL, e.dy / BL + double(k) * 1.5 * h, v);
      }
      return;
    }
    // A keyed cell: the line of the charge code before the first blank of
    // sDataType; without a blank there is no code, and the drawing stops.
    const qsizetype blank = e.sDataType.indexOf(' ');
    if (blank < 0) return 停止(QStringLiteral("无效的过程调用或参数"));
    const QString key = e.sDataType.left(blank);
    for (const 通知明细& l : lines) {
      if (l.ZJ_LX != key) continue;
      QString v;
      if (列值(e.sFieldName, l, v)) 写(e.dx / BL, e.dy / BL, v);
      return;
    }
  }

  void 停止(const QString& why) { 失败 = why; }

  Canvas& S;
  int BL;
  const 业主通知绘制内容& c;
  double h = 0;
  QString 失败;
};

}  // namespace

QString PrintSource(Canvas& Source, int BL, const 业主通知绘制内容& c) {
  if (BL == 0) return QStringLiteral("除数为零");
  if (!c.元素) return QStringLiteral("通知单格式没有版面元素");
  return 绘制器(Source, BL, c).run();
}

}  // namespace owners
