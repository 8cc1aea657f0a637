/*
 * Moves attachments between files and a binary database column. Every operation first checks the
 * table and column names, because they become part of the SQL text, while key and data are bound
 * as parameters. Saving reads the whole file before the update; writing out goes through a
 * temporary file that replaces the target only when complete. File failures travel as FileError to
 * the end of the same function, where they and database errors become message boxes. Opening an
 * attachment chains the path builder and the writer.
 */
#include "common/attachments.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <stdexcept>

#include "toolkit/settings/settings.h"
#include "toolkit/ui/msgbox.h"

namespace {

// A failure of the file side, with the text shown to the user.
struct FileError {
  QString description;
};

// Placeholders can stand for values but not for table or column names, so these are limited to
// letters, digits and underscores, with no digit first. Letters are Unicode letters, so Chinese
// names pass; a blank, quote or dot does not.
bool plainIdentifier(const QString& name) {
  if (name.isEmpty()) return false;
  if (!(name[0].isLetter() || name[0] == u'_')) return false;
  for (QChar c : name)
    if (!(c.isLetterOrNumber() || c == u'_')) return false;
  return true;
}

// Called ahead of the try blocks, so a wrong name reaches the caller as an exception and never
// becomes a message box.
void checkNames(const 二进制字段& f) {
  for (const QString* name : {&f.表名, &f.键列, &f.值列})
    if (!plainIdentifier(*name))
      throw std::invalid_argument("not a plain table or column name: " + name->toStdString());
}

QString selectSql(const 二进制字段& f) {
  return "SELECT " + f.值列 + " FROM " + f.表名 + " WHERE " + f.键列 + " = ?";
}

// A file name made of an attachment name: no folders, no characters that
// file systems refuse, not too long.
QString safeFileName(const QString& name) {
  // Backslashes become slashes first, so that fileName() also drops Windows folders:
  // "C:\docs\a.pdf" gives "a.pdf".
  QString n = QFileInfo(QString(name).replace(u'\\', u'/')).fileName();
  for (QChar& c : n)
    if (c.unicode() < 32 || QStringLiteral(":*?\"<>|").contains(c)) c = u'_';
  n = n.trimmed();
  if (n.isEmpty() || n == "." || n == "..") n = QStringLiteral("附件");
  return n;
}

}  // namespace

bool 读取二进制字段(const Database& db, const 二进制字段& 字段, QByteArray& 数组) {
  checkNames(字段);
  Query q = db.query(selectSql(字段), {字段.键值});
  if (!q.next()) return false;
  const QVariant v = q.value(0);
  if (v.isNull()) return false;
  // Assigned only after the row and null checks, which is what leaves the caller's array untouched
  // on false.
  数组 = v.toByteArray();
  return true;
}

bool 保存文件到二进制字段(const Database& db, const 二进制字段& 字段, const QString& 文件路径,
                          数据库错误 数据库错误处理) {
  checkNames(字段);
  try {
    const QFileInfo info(文件路径);
    if (!info.exists()) throw FileError{QStringLiteral("文件不存在：") + 文件路径};
    if (info.isDir()) throw FileError{QStringLiteral("不是文件：") + 文件路径};
    QFile file(文件路径);
    if (!file.open(QIODevice::ReadOnly))
      throw FileError{QStringLiteral("无法打开文件：") + 文件路径 + "（" + file.errorString() + "）"};
    const QByteArray data = file.readAll();
    // readAll() returns whatever it got before a failure, so the error state has to be checked
    // before the data is used; otherwise a partial file could replace the stored value.
    if (file.error() != QFileDevice::NoError)
      throw FileError{QStringLiteral("读取文件出错：") + 文件路径 + "（" + file.errorString() + "）"};
    file.close();
    // Returns before the update, so for an empty file a missing row is not noticed either.
    if (data.isEmpty()) return true;
    const QString sql = "UPDATE " + 字段.表名 + " SET " + 字段.值列 + " = ? WHERE " + 字段.键列 + " = ?";
    // The update itself raises no error when no row matches; the count of 0 is the only sign of
    // it.
    if (db.exec(sql, {data, 字段.键值}) == 0) throw FileError{QStringLiteral("要保存附件的记录不存在")};
    return true;
  } catch (const FileError& e) {
    MsgBox(e.description, vbInformation, QStringLiteral("写图像数据出错!"));
  } catch (const DbError& e) {
    // Rethrows the original exception. File errors are still shown in a box in this mode.
    if (数据库错误处理 == 数据库错误::交给调用者) throw;
    MsgBox(e.description(), vbInformation, QStringLiteral("写图像数据出错!"));
  }
  return false;
}

namespace {
void 显示写出失败(const QString& description, 写出失败提示 提示) {
  if (提示 == 写出失败提示::仅说明) MsgBox(description);
  else MsgBox(description, vbCritical, QStringLiteral("下载文件出错!"));
}
}  // namespace

bool 二进制字段存为文件(const Database& db, const 二进制字段& 字段, const QString& 文件路径, 写出失败提示 提示,
                        bool 短值也写出) {
  checkNames(字段);
  try {
    Query q = db.query(selectSql(字段), {字段.键值});
    if (!q.next()) return false;
    const QVariant v = q.value(0);
    if (v.isNull()) return false;
    const QByteArray data = v.toByteArray();
    // A value of seven bytes or fewer is no file worth writing out.
    if (data.size() <= 7 && !短值也写出) return false;
    QSaveFile file(文件路径);
    // Without the fallback, opening fails when no temporary file can be made beside the target,
    // instead of overwriting the target in place.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
      throw FileError{QStringLiteral("无法创建文件：") + 文件路径 + "（" + file.errorString() + "）"};
    // commit() runs only if every byte was accepted. Otherwise the temporary file is discarded
    // with the object and an earlier target file stays as it was.
    if (file.write(data) != data.size() || !file.commit())
      throw FileError{QStringLiteral("写文件出错：") + 文件路径 + "（" + file.errorString() + "）"};
    return true;
  } catch (const FileError& e) {
    显示写出失败(e.description, 提示);
  } catch (const DbError& e) {
    显示写出失败(e.description(), 提示);
  }
  return false;
}

QString 附件临时文件(const 二进制字段& 字段, const QString& 名称) {
  checkNames(字段);
  const QString folder = settings::dataSubfolder(QStringLiteral("Temp"));
  if (folder.isEmpty()) return {};
  // "合同.v2.pdf" splits at its last dot into "合同.v2" and "pdf"; with table T and key 5 the copy is
  // named "合同.v2_T_5.pdf". The length limits on the pieces keep the whole name to at most 162
  // characters.
  const QFileInfo name(safeFileName(名称));
  const QString base = name.completeBaseName().left(60);
  const QString suffix = name.suffix().left(20);
  // The row named after its table and key: one copy per attachment, which
  // no other attachment of the same name shares.
  const QString row = safeFileName(字段.表名 + "_" + 字段.键值.toString()).left(80);
  return QDir(folder).absoluteFilePath(base + "_" + row + (suffix.isEmpty() ? QString() : "." + suffix));
}

QString 二进制字段存为临时文件(const Database& db, const 二进制字段& 字段, const QString& 名称, 写出失败提示 提示,
                              bool 短值也写出) {
  const QString path = 附件临时文件(字段, 名称);
  if (path.isEmpty()) {
    显示写出失败(QStringLiteral("无法在临时文件夹中创建文件：") + settings::dataPath(QStringLiteral("Temp")), 提示);
    return {};
  }
  // A missing row, a null, a value too short and a failed write all give false here and lead to
  // the removal below.
  if (二进制字段存为文件(db, 字段, path, 提示, 短值也写出)) return path;
  // No copy of an older value stays to be opened in its place.
  QFile::remove(path);
  return {};
}
