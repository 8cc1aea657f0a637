// The text of a contract written into a Word document from a template.
//
// A template is a .docx in which placeholders stand for eight fields of a
// contract: "{name}" for the field's text and "{大写：name}" (full-width
// colon) for the field read as an amount in Chinese capital figures. The
// contract window hands the fields over in the session's 合同打印字段; the
// dialog 合同打印 fills a copy of the template with them. The template's path
// is kept as the one line of 合同打印.INI in the data folder.
#pragma once

#include <QString>
#include <array>
#include <functional>

namespace office {
class DocxTemplate;
}

namespace contracts {

// Fields 1 to 8 (index 0 is unused), as the contract window shows them; the
// hand-over buffer of the session (合同打印字段) has this form.
using 合同字段 = std::array<QString, 9>;
inline constexpr int 合同字段数 = 8;

// The name under which the template refers to field i (1 to 8).
QString 字段名(int i);

// The order in which the fields are replaced: a value that itself holds a
// placeholder of a later field gets that field too.
inline constexpr std::array<int, 8> 替换顺序 = {1, 5, 7, 8, 2, 6, 4, 3};

// Replaces one field's two placeholders in the document, over its whole
// content: first every "{大写：" + 字段 + "}" by 值 in Chinese capital
// figures, then every "{" + 字段 + "}" by 值. Returns how many were replaced.
int 替换(office::DocxTemplate& doc, const QString& 字段, const QString& 值);

// 合同打印.INI in the data folder.
QString 合同打印INI();
// The stored template path: the first line up to its first comma, trimmed;
// "" when the file is missing.
QString 读取合同模板路径();
// Stores the path as the file's only line; false when it cannot be written.
bool 保存合同模板路径(const QString& path);

// The output file first offered for a customer: the data folder and the
// customer's name, as it stands, with ".docx".
QString 默认合同文件(const QString& 客户名称);

// Whether two paths name the same existing file (links and "." resolved).
bool 同一文件(const QString& a, const QString& b);

// What producing a contract text came to.
struct 合同文本结果 {
  bool 成功 = false;
  int 替换数 = 0;  // placeholders replaced
  QString 错误;    // why it failed
};

// Fills `来源` (the template, or an output file kept from an earlier run) with
// the fields in 替换顺序 and writes the result to `合同文件` under a temporary
// name renamed into place at the end: a failure leaves no half-written file
// and an existing one as it was. Refuses to write over `模板`.
合同文本结果 生成合同文本(const QString& 模板, const QString& 来源, const QString& 合同文件, const 合同字段& 字段);

// How a finished contract text is opened (the desktop by default); tests
// replace it. False when no program could be started for it.
using 合同文件打开器 = std::function<bool(const QString& path)>;
void 设置合同文件打开器(合同文件打开器 opener);
bool 打开合同文件(const QString& path);

}  // namespace contracts
