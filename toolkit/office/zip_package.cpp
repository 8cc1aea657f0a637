// Zip packages read and written with libzip (part of the office module).
#include <QFile>
#include <zip.h>

#include "toolkit/office/office_files.h"
#include "toolkit/office/output_file.h"

namespace office {

bool files::writeZipPackage(const QString& path, const std::vector<std::pair<QString, QByteArray>>& entries,
                            QString* error) {
  OutputFile out(path);
  if (!out.open(error)) return false;
  int code = 0;
  zip_t* za = zip_open(QFile::encodeName(out.tempPath()).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!za) {
    if (error) *error = QStringLiteral("无法创建文件 %1 (libzip %2)").arg(path).arg(code);
    return false;
  }
  // The message is taken from za before zip_discard() frees it. This also serves a failed
  // zip_close(), which leaves the archive open and still to be discarded.
  auto fail = [&] {
    if (error) *error = QStringLiteral("无法写入 %1: %2").arg(path, QString::fromUtf8(zip_strerror(za)));
    zip_discard(za);
    return false;
  };
  // The entries' bytes stay alive in `entries` until zip_close() has read them.
  for (const auto& [name, data] : entries) {
    const QByteArray utf8 = name.toUtf8();
    zip_int64_t added = -1;
    if (name.endsWith(u'/')) {
      added = zip_dir_add(za, utf8.constData(), ZIP_FL_ENC_UTF_8);
    } else if (zip_source_t* src = zip_source_buffer(za, data.constData(), zip_uint64_t(data.size()), 0)) {
      // With ZIP_FL_OVERWRITE a later file entry of the same name replaces the earlier one instead
      // of failing.
      added = zip_file_add(za, utf8.constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
      // A successful zip_file_add() takes over the source; only after a failure is it still ours
      // to free.
      if (added < 0) zip_source_free(src);
    }
    if (added < 0) return fail();
  }
  // libzip writes the data only here, so the archive must be closed before commit(), and disk
  // errors show up at this point.
  if (zip_close(za) != 0) return fail();
  return out.commit(error);
}

// Reads every entry into memory in archive order; a folder entry comes out with empty data.
// `entries` is emptied first and again when a read fails, so a caller never sees part of a
// package.
bool files::readZipPackage(const QString& path, std::vector<std::pair<QString, QByteArray>>& entries, QString* error) {
  entries.clear();
  int code = 0;
  zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
  if (!za) {
    zip_error_t ze;
    // There is no zip_t when opening fails, so the message has to be made from the code alone.
    zip_error_init_with_code(&ze, code);
    if (error) *error = QString::fromUtf8(zip_error_strerror(&ze));
    zip_error_fini(&ze);
    return false;
  }
  auto fail = [&](const QString& why) {
    if (error) *error = why;
    zip_discard(za);
    entries.clear();
    return false;
  };
  const zip_int64_t n = zip_get_num_entries(za, 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    zip_stat_t st;
    if (zip_stat_index(za, zip_uint64_t(i), 0, &st) != 0) return fail(QString::fromUtf8(zip_strerror(za)));
    QString name = QString::fromUtf8(st.name);
    QByteArray data;
    if (!name.endsWith('/')) {
      zip_file_t* f = zip_fopen_index(za, zip_uint64_t(i), 0);
      if (!f) return fail(QString::fromUtf8(zip_strerror(za)));
      data.resize(qsizetype(st.size));
      // An empty file skips the read, as 0 bytes are expected; otherwise a count that differs from
      // the size, -1 on error included, fails the whole package.
      const zip_int64_t got = st.size ? zip_fread(f, data.data(), st.size) : 0;
      zip_fclose(f);
      if (got != zip_int64_t(st.size)) return fail(QStringLiteral("%1 读取不完整").arg(name));
    }
    entries.emplace_back(std::move(name), std::move(data));
  }
  zip_discard(za);
  return true;
}

}  // namespace office
