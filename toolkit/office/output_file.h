// Writing a file under a temporary name in the target's folder and putting it
// in place by a rename only once it is complete.
#pragma once

#include <QString>

namespace office {

class OutputFile {
 public:
  explicit OutputFile(QString target);
  // Removes the temporary file unless commit() succeeded.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Reserves a temporary name next to the target; false with `error` when
  // the folder cannot be written.
  bool open(QString* error);
  // Where the content is to be written.
  const QString& tempPath() const { return temp_; }
  // Renames the temporary file over the target (the permissions of a file
  // being replaced are kept).
  bool commit(QString* error);

 private:
  QString target_;
  QString temp_;
  bool done_ = false;
};

// Copies file `from` to the new file `to` (false when `to` exists or either
// cannot be used), with the permissions of `from`. Unlike QFile::copy it
// does not wait for the copy to reach the disk: it is a working copy, which
// the caller edits and puts in place by a rename.
bool copyWorkingFile(const QString& from, const QString& to);

}  // namespace office
