/*
 * Divides by 1024 while nothing is lost, counting the units climbed.
 */
#include "ByteSize.h"

#include <iterator>

std::string ByteSizeText(long long Bytes) {
    const char* const units[] = {"Б", "КБ", "МБ", "ГБ", "ТБ"};
    int unit = 0;
    // Zero always divides evenly, so without its check it would come out as "0 ТБ".
    while (Bytes != 0 && Bytes % 1024 == 0 && unit + 1 < static_cast<int>(std::size(units))) {
        Bytes /= 1024;
        ++unit;
    }
    return std::to_string(Bytes) + " " + units[unit];
}
