// PostgreSQL's client library, loaded at the first PostgreSQL connection:
// a user of an SQLite file never loads it (nor what it pulls in: OpenSSL,
// Kerberos, LDAP …), so the program starts without them. Only the functions
// the database layer calls itself are here; Qt's PostgreSQL driver loads the
// same library for its own use.
#pragma once

#include <QString>
#include <libpq-fe.h>
#include <memory>

namespace libpq {

struct Api {
  ConnStatusType (*status)(const PGconn*);
  int (*socket)(const PGconn*);
  int (*consumeInput)(PGconn*);
  PGresult* (*prepare)(PGconn*, const char*, const char*, int, const Oid*);
  ExecStatusType (*resultStatus)(const PGresult*);
  char* (*resultErrorField)(const PGresult*, int);
  char* (*resultErrorMessage)(const PGresult*);
  char* (*errorMessage)(const PGconn*);
  void (*clear)(PGresult*);
};

// The file the library is loaded from.
inline constexpr const char* kLibraryFile = "libpq.so.5";

// The library's functions, loaded once on the first call; nullptr when it
// cannot be loaded, `error` then saying so in the user's words.
const Api* api(QString* error = nullptr);

// Loads the functions from `file` (a new table each call; the library stays
// loaded); nullptr with the reason in `error` when the file or one of the
// functions is missing.
std::unique_ptr<const Api> load(const char* file, QString* error);

}  // namespace libpq
