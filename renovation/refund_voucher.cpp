#include "renovation/refund_voucher.h"

#include "toolkit/print/canvas.h"

namespace renovation {

const std::array<退款凭证格, 12> 退款凭证格表 = {{
    {"装修退款凭证", 3600, 300, 2400, 360, 15, true},
    {"收款人：", 600, 1020, 1000, 270, 10.5, false},
    {"", 1600, 1020, 3600, 270, 10.5, false},
    {"退款日期：", 5700, 1020, 1300, 270, 10.5, false},
    {"", 7000, 1020, 2000, 270, 10.5, false},
    {"", 720, 2040, 5400, 270, 10.5, false},
    {"", 6360, 2040, 2500, 270, 10.5, false},
    {"金额大写：", 720, 2700, 1300, 270, 10.5, false},
    {"", 2020, 2700, 6900, 270, 10.5, false},
    {"摘  要", 720, 1560, 1000, 270, 10.5, true},
    {"金  额", 6360, 1560, 1000, 270, 10.5, true},
    {"", 6600, 420, 2400, 270, 10.5, false},
}};

const std::array<划线, 7> 退款凭证线表 = {{
    {600, 1440, 9000, 1440},
    {600, 1920, 9000, 1920},
    {600, 2400, 9000, 2400},
    {600, 3060, 9000, 3060},
    {600, 1440, 600, 3060},
    {6240, 1440, 6240, 2400},
    {9000, 1440, 9000, 3060},
}};

void 绘制退款凭证(Canvas& c, const std::array<QString, 12>& 文字) {
  c.ScaleMode(ScaleUnit::Twips);
  c.ForeColor(Qt::black);
  c.DrawWidth(3);
  for (const 划线& l : 退款凭证线表) c.Line(l.x1, l.y1, l.x2, l.y2);
  for (std::size_t i = 0; i < 退款凭证格表.size(); ++i) {
    if (文字[i].isEmpty()) continue;
    const 退款凭证格& g = 退款凭证格表[i];
    CanvasFont f;
    f.name = k退款凭证字体;
    f.size = g.字号;
    f.bold = g.粗体;
    c.Font(f);
    c.CurrentX(g.left);
    c.CurrentY(g.top);
    c.PrintInline(文字[i]);
  }
}

}  // namespace renovation
