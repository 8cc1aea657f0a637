// Headers that nearly every file of the program includes; compiled once.
#pragma once
#include <QtCore>
#include <QtGui>
#include <QtWidgets>
#include <QtSql>
#include "cmake/pch_std.h"
