// The SQLite functions the database layer calls itself, on the connection Qt's
// SQLite driver opened (a batch of rows, a scan of many rows). They are taken
// from the libsqlite3 the driver has loaded, at the first call, so the program
// does not link the library and a start does not load it before the first
// connection.
#pragma once

#include <sqlite3.h>

namespace sqlite_api {

struct Api {
  decltype(&::sqlite3_bind_blob) bind_blob;
  decltype(&::sqlite3_bind_double) bind_double;
  decltype(&::sqlite3_bind_int64) bind_int64;
  decltype(&::sqlite3_bind_null) bind_null;
  decltype(&::sqlite3_bind_text) bind_text;
  decltype(&::sqlite3_column_bytes) column_bytes;
  decltype(&::sqlite3_column_double) column_double;
  decltype(&::sqlite3_column_int64) column_int64;
  decltype(&::sqlite3_column_text) column_text;
  decltype(&::sqlite3_column_type) column_type;
  decltype(&::sqlite3_column_value) column_value;
  decltype(&::sqlite3_errmsg) errmsg;
  decltype(&::sqlite3_extended_errcode) extended_errcode;
  decltype(&::sqlite3_finalize) finalize;
  decltype(&::sqlite3_last_insert_rowid) last_insert_rowid;
  decltype(&::sqlite3_prepare_v2) prepare_v2;
  decltype(&::sqlite3_reset) reset;
  decltype(&::sqlite3_step) step;
  // The values of a row's column (column_value) read without the
  // connection's lock, which every column_… call takes and gives back.
  decltype(&::sqlite3_value_bytes) value_bytes;
  decltype(&::sqlite3_value_double) value_double;
  decltype(&::sqlite3_value_int64) value_int64;
  decltype(&::sqlite3_value_text) value_text;
  decltype(&::sqlite3_value_type) value_type;
};

// The functions, looked up once; throws DbError when the library or one of
// its functions cannot be found.
const Api& api();

}  // namespace sqlite_api
