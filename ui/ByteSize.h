#pragma once

// A size in bytes as a note words it, in the largest unit it is a whole number of (units of
// 1024): "1 МБ", "512 КБ", "1536 КБ", "100 Б".

#include <string>

std::string ByteSizeText(long long Bytes);
