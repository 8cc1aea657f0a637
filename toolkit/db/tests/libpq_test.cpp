// PostgreSQL's client library loaded on demand: a missing library or one
// without the functions gives a message that says which, and the loaded
// functions are the library's own.
#include <gtest/gtest.h>

#include "toolkit/db/libpq.h"

TEST(LibpqLoading, MissingLibraryIsNamedInTheMessage) {
  QString error;
  EXPECT_EQ(libpq::load("libpq-absent.so.5", &error), nullptr);
  EXPECT_TRUE(error.startsWith("无法加载 PostgreSQL 客户端库 libpq-absent.so.5（")) << error.toStdString();
  EXPECT_TRUE(error.contains("请安装 libpq")) << error.toStdString();
}

TEST(LibpqLoading, LibraryWithoutTheFunctionsIsRefused) {
  QString error;
  EXPECT_EQ(libpq::load("libz.so.1", &error), nullptr);
  EXPECT_EQ(error, "无法加载 PostgreSQL 客户端库 libz.so.1（库中没有函数 PQstatus）");
}

TEST(LibpqLoading, LoadedFunctionsAnswerAsTheLibraryDoes) {
  QString error;
  const libpq::Api* pq = libpq::api(&error);
  ASSERT_NE(pq, nullptr) << error.toStdString();
  EXPECT_TRUE(error.isEmpty());
  EXPECT_EQ(libpq::api(), pq);
  // Without a connection libpq answers "bad" and "fatal", never a success.
  EXPECT_EQ(pq->status(nullptr), CONNECTION_BAD);
  EXPECT_EQ(pq->socket(nullptr), -1);
  EXPECT_EQ(pq->resultStatus(nullptr), PGRES_FATAL_ERROR);
  EXPECT_EQ(pq->prepare(nullptr, "", "SELECT 1", 0, nullptr), nullptr);
}
