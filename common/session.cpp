#include "common/session.h"

#include "common/blanks.h"
#include "common/month_closing_check.h"

#include <QCoreApplication>
#include <QFileInfo>

QString 当前工号, 当前姓名, 当前部门编号, 当前部门名称, 当前岗位代号, 当前岗位名称, 当前部门类别代号,
    当前部门类别名称, 当前岗位类别编号, 当前岗位类别名称;
QString 公司名称, 公司英文名称;
QString 封帐检查日期;
bool 专项审核权限 = false;
Database 数据库连接;
QString 连接字符串;
std::vector<QString> 计量单位数组;
std::vector<收费项目信息> 收费项目数组;
std::vector<选定单元信息> 选定单元数组;
std::array<QString, 9> 合同打印字段;
std::vector<批量票据信息> 批量票据数组;

namespace {
QString g_programName;

std::array<QString*, 10> sessionValues() {
  return {&当前工号, &当前姓名, &当前部门编号, &当前部门名称, &当前岗位代号,
          &当前岗位名称, &当前部门类别代号, &当前部门类别名称, &当前岗位类别编号, &当前岗位类别名称};
}
}  // namespace

std::array<QString, 10> 登录岗位信息::fields() const {
  return {工号, 姓名, 职能部门编号, 职能部门名称, 岗位代号, 岗位名称, 部门类别代号, 部门类别名称, 岗位类别编号, 岗位类别名称};
}

登录岗位信息 登录岗位信息::fromFields(const std::array<QString, 10>& f) {
  return {f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9]};
}

void 清空会话() {
  for (QString* v : sessionValues()) v->clear();
}

QString 去首尾空格(const QString& text) {
  qsizetype from = 0, to = text.size();
  while (from < to && text[from] == u' ') ++from;
  while (to > from && text[to - 1] == u' ') --to;
  return text.mid(from, to - from);
}

void 设置会话(const 登录岗位信息& post, bool trim) {
  const auto f = post.fields();
  const auto values = sessionValues();
  for (size_t i = 0; i < values.size(); ++i) *values[i] = trim ? 去首尾空格(f[i]) : f[i];
}

QString 程序名() {
  if (!g_programName.isEmpty()) return g_programName;
  return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

void 设置程序名(const QString& name) { g_programName = name; }
