#include "toolkit/office/output_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace office {

OutputFile::OutputFile(QString target) : target_(std::move(target)) {}

OutputFile::~OutputFile() {
  if (!temp_.isEmpty() && !done_) QFile::remove(temp_);
}

bool OutputFile::open(QString* error) {
  QFileInfo info(target_);
  if (target_.isEmpty() || info.fileName().isEmpty()) {
    if (error) *error = QStringLiteral("没有指定文件名");
    return false;
  }
  if (info.isDir()) {
    if (error) *error = QStringLiteral("%1 是一个文件夹").arg(target_);
    return false;
  }
  QDir dir = info.absoluteDir();
  if (!dir.exists()) {
    if (error) *error = QStringLiteral("文件夹 %1 不存在").arg(dir.path());
    return false;
  }
  QTemporaryFile tmp(dir.filePath(QStringLiteral(".%1.XXXXXX.part").arg(info.fileName())));
  tmp.setAutoRemove(false);
  if (!tmp.open()) {
    if (error) *error = QStringLiteral("无法在文件夹 %1 中写入文件: %2").arg(dir.path(), tmp.errorString());
    return false;
  }
  temp_ = tmp.fileName();
  tmp.close();
  return true;
}

bool OutputFile::commit(QString* error) {
  QFile::Permissions perms = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
  if (QFileInfo::exists(target_)) perms = QFile::permissions(target_);
  QFile::setPermissions(temp_, perms);
  if (std::rename(QFile::encodeName(temp_).constData(), QFile::encodeName(target_).constData()) != 0) {
    const int err = errno;
    if (error) *error = QStringLiteral("无法保存文件 %1: %2").arg(target_, QString::fromLocal8Bit(std::strerror(err)));
    return false;
  }
  done_ = true;
  return true;
}

bool copyWorkingFile(const QString& from, const QString& to) {
  QFile in(from);
  if (!in.open(QIODevice::ReadOnly)) return false;
  QFile out(to);
  if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
  char buffer[1 << 16];
  for (;;) {
    const qint64 n = in.read(buffer, sizeof buffer);
    if (n < 0 || (n > 0 && out.write(buffer, n) != n)) {
      out.close();
      QFile::remove(to);
      return false;
    }
    if (n == 0) break;
  }
  if (!out.flush()) {
    out.close();
    QFile::remove(to);
    return false;
  }
  out.close();
  out.setPermissions(in.permissions());
  return true;
}

}  // namespace office
