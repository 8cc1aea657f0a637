// The per-user settings store and the program's data folder.
//
// The settings store holds application "晴廊平台2011" with sections and keys
// (GetSetting in the old program). On Linux it is a QSettings INI file in the
// user's configuration folder; QL_SETTINGS_FILE names another file (tests,
// several profiles on one account).
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

namespace settings {

inline constexpr const char* kApplication = "晴廊平台2011";

// The file that holds the store. It holds passwords (the database login, the
// key that protects the tax-key passwords): every write through set() leaves
// it readable and writable by the user only (0600), a store it creates is
// created so, and a folder it creates is the user's only (0700); an existing
// folder is left as it is.
QString storePath();
// A value of the store; `fallback` when the key is missing.
QString get(const QString& section, const QString& key, const QString& fallback = {});
void set(const QString& section, const QString& key, const QString& value);
// True when the section has at least one key.
bool hasSection(const QString& section);
// Narrows an existing store that group or others may read to the user only;
// run at start-up. False when its permissions cannot be changed.
bool protectStore();

// The data folder: the embedded database, the INI files the windows read,
// HTTP failure logs, temporary attachment copies. QL_DATA_DIR overrides it.
// A folder it creates is readable by the user only (0700); an existing one is
// left as it is.
QString dataDir();
// A path inside the data folder.
QString dataPath(const QString& name);
// A folder inside the data folder ("Temp"), created readable by the user
// only (0700) when missing; empty when it cannot be created.
QString dataSubfolder(const QString& name);
// Opens a file (QFile::open's modes) that, when this creates it, is readable
// and writable by the user only (0600): logs and other files that may hold
// what others must not read. An existing file keeps its permissions.
bool openPrivateFile(QFile& file, QIODevice::OpenMode mode);

}  // namespace settings

// A plain-text INI-style file of the data folder read line by line. Text is
// read as UTF-8, or as GBK when the file is not valid UTF-8 (files written by
// the older Windows program).
namespace textfile {

// The lines of a file (without line ends); empty when the file is missing.
QStringList readLines(const QString& path);
// The whole text of a file, decoded as above.
QString readText(const QString& path);
// Writes bytes atomically (a temporary file renamed over the target). The
// file is readable and writable by the user only (0600), whatever the old
// file's permissions were: every file the program keeps for the user (the
// INI files, the number files, the files handed to other programs) is
// written through here. False with the reason in `error` (when given).
bool writeBytes(const QString& path, const QByteArray& bytes, QString* error = nullptr);
// writeBytes of the text as UTF-8.
bool writeText(const QString& path, const QString& text);
// Decodes bytes as UTF-8, or as GBK when they are not valid UTF-8.
QString decode(const QByteArray& bytes);
// Encodes text as GBK (for files and messages whose readers expect it).
QByteArray encodeGbk(const QString& text);

}  // namespace textfile

// INI files with [sections] and key=value lines (GetPrivateProfileString).
class IniFile {
 public:
  explicit IniFile(QString path);
  QString value(const QString& section, const QString& key, const QString& fallback = {}) const;
  void setValue(const QString& section, const QString& key, const QString& value);
  bool save() const;

 private:
  QString path_;
  QStringList lines_;
};
