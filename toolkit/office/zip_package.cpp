#include "toolkit/office/zip_package.h"

#include <QFile>
#include <zip.h>

#include "toolkit/office/output_file.h"

namespace office {

bool writeZipPackage(const QString& path, const std::vector<std::pair<QString, QByteArray>>& entries,
                     QString* error) {
  OutputFile out(path);
  if (!out.open(error)) return false;
  int code = 0;
  zip_t* za = zip_open(QFile::encodeName(out.tempPath()).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!za) {
    if (error) *error = QStringLiteral("无法创建文件 %1 (libzip %2)").arg(path).arg(code);
    return false;
  }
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
      added = zip_file_add(za, utf8.constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
      if (added < 0) zip_source_free(src);
    }
    if (added < 0) return fail();
  }
  if (zip_close(za) != 0) return fail();
  return out.commit(error);
}

}  // namespace office
