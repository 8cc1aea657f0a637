// Reading back the zip files the tests write (workbooks, documents): the
// names of the entries and one entry's bytes. Header only: the tests that
// use it link libzip.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <zip.h>

inline QStringList zipNames(const QString& path) {
  QStringList names;
  int err = 0;
  zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
  if (!za) return names;
  for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) names << QString::fromUtf8(zip_get_name(za, zip_uint64_t(i), 0));
  zip_discard(za);
  return names;
}

// Empty when the file or the entry is missing.
inline QByteArray zipEntry(const QString& path, const QString& name) {
  int err = 0;
  zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
  if (!za) return {};
  QByteArray out;
  zip_stat_t st;
  if (zip_stat(za, name.toUtf8().constData(), 0, &st) == 0) {
    zip_file_t* f = zip_fopen(za, name.toUtf8().constData(), 0);
    if (f) {
      out.resize(qsizetype(st.size));
      zip_fread(f, out.data(), st.size);
      zip_fclose(f);
    }
  }
  zip_discard(za);
  return out;
}
