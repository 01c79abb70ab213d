/*
 * Checks the wording ByteSizeText gives a byte count, in Russian by default and in English when
 * lnEnglish is passed.
 */
#include "ByteSize.h"

#include <gtest/gtest.h>

namespace {

// The largest unit of 1024 the size is a whole number of.
TEST(ByteSize, IsWordedInTheLargestUnitItIsAWholeNumberOf) {
    // Nothing is rounded: 1536 * 1024 is one and a half megabytes, so it stays in КБ, and zero, a
    // multiple of every unit, is worded in bytes.
    const struct {
        long long bytes;
        const char* text;
    } cases[] = {
        {0, "0 Б"},
        {1, "1 Б"},
        {1000, "1000 Б"},
        {1023, "1023 Б"},
        {1024, "1 КБ"},
        {512 * 1024, "512 КБ"},
        {1024 * 1024 - 1024, "1023 КБ"},
        {1024 * 1024, "1 МБ"},
        {1024 * 1024 + 1, "1048577 Б"},
        {1536 * 1024, "1536 КБ"},
        {2 * 1024 * 1024, "2 МБ"},
        {1024LL * 1024 * 1024, "1 ГБ"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ByteSizeText(c.bytes), c.text) << c.bytes << " bytes";
}

TEST(ByteSize, InEnglishHasTheUnitsEnglishSymbols) {
    EXPECT_EQ(ByteSizeText(100, lnEnglish), "100 B");
    EXPECT_EQ(ByteSizeText(512 * 1024, lnEnglish), "512 KB");
    EXPECT_EQ(ByteSizeText(1024 * 1024, lnEnglish), "1 MB");
    // LL keeps the product, 2^40, from overflowing a 32-bit int.
    EXPECT_EQ(ByteSizeText(1024LL * 1024 * 1024 * 1024, lnEnglish), "1 TB");
}

}  // namespace
