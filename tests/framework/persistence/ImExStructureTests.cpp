/*
 * Checks that a table description yields columns that can be looked up by number or by exact name,
 * and that a CPImExStructure built without one has no columns.
 */
#include "framework/persistence/CPImExStructure.h"
#include "tests/framework/persistence/DataStructureTestSupport.h"
#include "tests/framework/persistence/ResourceSetTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(ImExStructure, ColumnsOfADescription)
{
    TableStructure structure(SampleProperties());
    CPImExStructure columns(&structure, true);
    EXPECT_TRUE(columns.ExportColumnNames());
    EXPECT_EQ(columns.GetNbOfRubriques(), 11);
    PStr name;
    bool selected = false;
    columns.GetRubrique(3u, name, &selected);
    EXPECT_EQ(name.Text(), "Date");
    EXPECT_TRUE(selected);
    // One past the eleven columns; selected was true from column 3, so the call itself must clear
    // it.
    columns.GetRubrique(12u, name, &selected);
    EXPECT_FALSE(selected);
    unsigned int column = 0;
    EXPECT_TRUE(columns.GetRubrique(PStr("Nombre"), &column, &selected));
    EXPECT_EQ(column, 9u);
    EXPECT_TRUE(selected);
    EXPECT_FALSE(columns.GetRubrique(PStr("nombre"), &column, &selected));

    CPImExStructure none(false);
    EXPECT_EQ(none.GetNbOfRubriques(), 0);
    // The x shows that a failed lookup leaves the name alone.
    PStr untouched("x");
    none.GetRubrique(1u, untouched, &selected);
    EXPECT_EQ(untouched.Text(), "x");
    column = 0;
    EXPECT_FALSE(none.GetRubrique(PStr("Date"), &column, &selected));
}

}  // namespace
