#include "toolkit/settings/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>
#include <iconv.h>
#include <sys/stat.h>

namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                             QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

// While it lives, files and folders are created for the user only (the
// settings store, the folder it may need, their temporary copies).
class OwnerOnlyCreation {
 public:
  OwnerOnlyCreation() : saved_(::umask(077)) {}
  ~OwnerOnlyCreation() { ::umask(saved_); }
  OwnerOnlyCreation(const OwnerOnlyCreation&) = delete;
  OwnerOnlyCreation& operator=(const OwnerOnlyCreation&) = delete;

 private:
  mode_t saved_;
};

// Takes every right of group and others away from an existing file.
bool narrowToOwner(const QString& path) {
  QFile file(path);
  if (!file.exists()) return true;
  const QFileDevice::Permissions p = file.permissions();
  if (!(p & kOthers)) return true;
  // Only the owner's own bits are kept: Qt's "user" bits describe what this
  // process may do (root may write anything) and would be set as the owner's.
  return file.setPermissions(p & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

}  // namespace

namespace settings {

QString storePath() {
  const QByteArray over = qgetenv("QL_SETTINGS_FILE");
  if (!over.isEmpty()) return QString::fromLocal8Bit(over);
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return base + "/" + kApplication + ".conf";
}

QString get(const QString& section, const QString& key, const QString& fallback) {
  QSettings s(storePath(), QSettings::IniFormat);
  return s.value(section + "/" + key, fallback).toString();
}

void set(const QString& section, const QString& key, const QString& value) {
  {
    const OwnerOnlyCreation mask;
    QSettings s(storePath(), QSettings::IniFormat);
    s.setValue(section + "/" + key, value);
    s.sync();
  }
  // A store that was readable by others before this write is so no more.
  narrowToOwner(storePath());
}

bool protectStore() { return narrowToOwner(storePath()); }

bool hasSection(const QString& section) {
  QSettings s(storePath(), QSettings::IniFormat);
  s.beginGroup(section);
  return !s.childKeys().isEmpty();
}

QString dataDir() {
  QString dir = QString::fromLocal8Bit(qgetenv("QL_DATA_DIR"));
  if (dir.isEmpty())
    dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/qinglang";
  if (!QFileInfo::exists(dir)) {
    // The folders above it as usual; the data folder itself is created with
    // its final permissions, never readable by others for a moment.
    QDir().mkpath(QFileInfo(QDir::cleanPath(dir)).absolutePath());
    QDir().mkdir(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  return dir;
}

QString dataPath(const QString& name) { return dataDir() + "/" + name; }

QString dataSubfolder(const QString& name) {
  const QString dir = dataPath(name);
  if (QFileInfo(dir).isDir()) return dir;
  if (!QDir().mkdir(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) return {};
  return dir;
}

bool openPrivateFile(QFile& file, QIODevice::OpenMode mode) {
  return file.open(mode, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace settings

namespace textfile {

static QByteArray iconvConvert(const QByteArray& in, const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  QByteArray out(in.size() * 4 + 16, '\0');
  char* src = const_cast<char*>(in.constData());
  size_t srcLeft = in.size();
  char* dst = out.data();
  size_t dstLeft = out.size();
  while (srcLeft > 0) {
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == size_t(-1)) {
      if (errno == EILSEQ || errno == EINVAL) {  // skip a byte that does not decode
        ++src;
        --srcLeft;
        continue;
      }
      break;
    }
  }
  iconv_close(cd);
  out.truncate(out.size() - int(dstLeft));
  return out;
}

QString decode(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString s = utf8.decode(bytes);
  if (!utf8.hasError()) {
    if (s.startsWith(QChar(0xFEFF))) s.remove(0, 1);
    return s;
  }
  return QString::fromUtf8(iconvConvert(bytes, "UTF-8", "GBK"));
}

QByteArray encodeGbk(const QString& text) {
  return iconvConvert(text.toUtf8(), "GBK//TRANSLIT", "UTF-8");
}

QString readText(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return decode(f.readAll());
}

QStringList readLines(const QString& path) {
  const QString text = readText(path);
  if (text.isEmpty()) return {};
  // Lines end at CR LF, LF or a lone CR. One pass over the text (replacing
  // "\r\n" in a QString takes time in the square of its length).
  QStringList lines;
  const QChar* p = text.constData();
  const qsizetype n = text.size();
  qsizetype start = 0;
  for (qsizetype i = 0; i < n; ++i) {
    if (p[i] != u'\n' && p[i] != u'\r') continue;
    lines << QString(p + start, i - start);
    if (p[i] == u'\r' && i + 1 < n && p[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  lines << QString(p + start, n - start);
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

bool writeBytes(const QString& path, const QByteArray& bytes, QString* error) {
  QSaveFile f(path);
  // The new content is the user's only from its first byte on (QSaveFile
  // would give it the old file's permissions).
  if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(kOwnerOnly)) {
    if (error) *error = f.errorString();
    return false;
  }
  if (f.write(bytes) != bytes.size() || !f.commit()) {
    if (error) *error = f.errorString();
    return false;
  }
  return true;
}

bool writeText(const QString& path, const QString& text) { return writeBytes(path, text.toUtf8()); }

}  // namespace textfile

IniFile::IniFile(QString path) : path_(std::move(path)), lines_(textfile::readLines(path_)) {}

static bool isSectionLine(const QString& line, QString* name) {
  const QString t = line.trimmed();
  if (t.startsWith('[') && t.endsWith(']')) {
    if (name) *name = t.mid(1, t.size() - 2).trimmed();
    return true;
  }
  return false;
}

QString IniFile::value(const QString& section, const QString& key, const QString& fallback) const {
  bool in = false;
  for (const QString& line : lines_) {
    QString name;
    if (isSectionLine(line, &name)) { in = name.compare(section, Qt::CaseInsensitive) == 0; continue; }
    if (!in) continue;
    const int eq = line.indexOf('=');
    if (eq < 0) continue;
    if (line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) return line.mid(eq + 1).trimmed();
  }
  return fallback;
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value) {
  int sectionAt = -1;
  int insertAt = -1;
  for (int i = 0; i < lines_.size(); ++i) {
    QString name;
    if (isSectionLine(lines_[i], &name)) {
      if (sectionAt >= 0) break;
      if (name.compare(section, Qt::CaseInsensitive) == 0) { sectionAt = i; insertAt = i + 1; }
      continue;
    }
    if (sectionAt < 0) continue;
    const int eq = lines_[i].indexOf('=');
    if (eq >= 0 && lines_[i].left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
      lines_[i] = key + "=" + value;
      return;
    }
    if (!lines_[i].trimmed().isEmpty()) insertAt = i + 1;
  }
  if (sectionAt < 0) {
    lines_ << "[" + section + "]" << key + "=" + value;
  } else {
    lines_.insert(insertAt, key + "=" + value);
  }
}

bool IniFile::save() const { return textfile::writeText(path_, lines_.join("\n") + "\n"); }
