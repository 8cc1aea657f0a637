// The whole program's schema for TestDatabase().
#include "app/catalog.h"
#include "tests/support/test_database.h"

const Schema& TestDatabase::fullSchema() { return catalog::schema(); }

TestDatabase::TestDatabase() : TestDatabase(fullSchema()) {}
