/*
 * Checks ComputeCrc32 against fixed values for short texts and against ReferenceCrc32 for longer
 * and binary input.
 */
#include "Zip/Crc32.h"

#include "ZipTestSupport.h"

#include <gtest/gtest.h>

#include <random>

using namespace Quindel::zip;
using namespace Quindel::zip::Testing;

TEST(Crc32, KnownValuesOfTheZipStandard)
{
    EXPECT_EQ(ComputeCrc32(""), 0u);
    EXPECT_EQ(ComputeCrc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(ComputeCrc32("hello"), 0x3610A686u);
}

TEST(Crc32, AgreesWithZlibOnEveryByteAndLength)
{
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        all += static_cast<char>(byte);
    EXPECT_EQ(ComputeCrc32(all), ReferenceCrc32(all));

    // The fixed seed repeats the same bytes on each run, so a failing length can be reproduced;
    // 65537 is one byte past 64 KiB.
    std::mt19937 random(46);
    for (std::size_t length : {1u, 3u, 4u, 7u, 64u, 1000u, 65537u})
    {
        std::string bytes(length, '\0');
        for (char& c : bytes)
            c = static_cast<char>(random());
        EXPECT_EQ(ComputeCrc32(bytes), ReferenceCrc32(bytes)) << length;
    }
}
