// The standalone build's header of every test: the standard library and
// GoogleTest, without Qt.
#pragma once
#include "cmake/pch_std.h"
#include <gtest/gtest.h>
#include <gmock/gmock.h>
