#pragma once

#include <string>

#include "Language.h"

// A size in bytes as a note words it, in the largest unit it is a whole number of (units of
// 1024): "1 МБ", "512 КБ", "1536 КБ", "100 Б"; in English "1 MB", "512 KB", "100 B".
std::string ByteSizeText(long long Bytes, TLanguage Language = lnRussian);
