// Headers of nearly every test; compiled once.
#pragma once
#include "cmake/pch.h"
#include <gtest/gtest.h>
#include <gmock/gmock.h>
