#pragma once

#include <string>

#include "Pattern.h"

// A pattern's cells as rows of "." and "O" joined by "\n", to compare with a picture written
// out in a test.
std::string Picture(const TPattern& pattern);

int LiveCells(const TPattern& pattern);
