/*
 * Words a byte count exactly, dividing by 1024 only while nothing remains.
 */
#include "ByteSize.h"

#include <iterator>

std::string ByteSizeText(long long Bytes, TLanguage Language) {
    const char* const russian[] = {"Б", "КБ", "МБ", "ГБ", "ТБ"};
    const char* const english[] = {"B", "KB", "MB", "GB", "TB"};
    const char* const* units = Language == lnEnglish ? english : russian;
    int unit = 0;
    // Without the zero test, 0 would climb to the last unit, "0 ТБ".
    while (Bytes != 0 && Bytes % 1024 == 0 && unit + 1 < static_cast<int>(std::size(russian))) {
        Bytes /= 1024;
        ++unit;
    }
    return std::to_string(Bytes) + " " + units[unit];
}
