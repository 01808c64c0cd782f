/*
 * Checks that both exceptions carry their code and text, that a copied load error keeps them, and
 * that only the load error's text shows the code.
 */
#include "Conversion/PresetExceptions.h"

#include <gtest/gtest.h>

TEST(PresetExceptions, CarryTheirCodeAndText)
{
    const Quindel::ECantLoadInvalidData load(6);
    const Quindel::ECantLoadInvalidData copy = load;
    EXPECT_STREQ("Error: could not load invalid data 6", copy.what());
    EXPECT_EQ(6, copy.GetCode());
    EXPECT_STREQ("Error: could not load invalid data -3", Quindel::ECantLoadInvalidData(-3).what());

    const Quindel::ECantSaveData save(1);
    EXPECT_STREQ("Error: could not save data", save.what());
    EXPECT_EQ(1, save.GetCode());
}
