/*
 * Checks the SQL text made from a description of a record's properties: column types, cleaned
 * column names, whole table definitions and quoted values. Table() has the definition written to a
 * stream in memory and returns its bytes, so the tests compare complete text, with "\r" as the
 * line end. Property names are first turned into column names, and names are then put between
 * backquotes in the definition.
 */
#include "framework/persistence/CPDataStructure.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPStream.h"
#include "tests/framework/persistence/DataStructureTestSupport.h"
#include "tests/framework/persistence/ResourceSetTestSupport.h"

#include <gtest/gtest.h>

namespace {

std::string Table(CPDataStructure& structure, const std::string& name, bool drop, bool withID, long start)
{
    CPHandleStream bytes(true, true);
    CPTextStream text(&bytes);
    PStr table(name);
    structure.CreateSQLTable(table, text, drop, withID, start);
    std::string out(bytes.GetLength(), '\0');
    // Writing leaves the marker at the end, so it has to go back to the start before the bytes can
    // be read.
    bytes.SetMarker(0, kCPFromStart);
    bytes.ReadData(out.data(), unsigned(out.size()));
    return out;
}

TEST(SQLTable, ColumnTypesFollowPropertyTypes)
{
    TableStructure structure(SampleProperties());
    const char* expected[] = {"tinyint(1)",  "varchar(1)", "datetime", "int(11)",     "int(11)",   "float",
                              "varchar(32)", "int(11)",    "int(11)",  "varchar(30)", "varchar(4)"};
    // Properties are numbered from 1 and the expected types from 0. The list has to follow the
    // order of SampleProperties().
    for (short i = 1; i <= 11; ++i) {
        PStr type;
        EXPECT_EQ(Bytes(structure.GetPropertySQLType(i, type)), expected[i - 1]) << i;
    }
    // The 264-byte file property gives varchar(256), and a type that is not recognised gives empty
    // text, not an exception.
    TableStructure other({{"F", 'file', 'fspc', 0, 264}, {"X", 'xxxx', 'blob', 0, 4}});
    PStr type;
    EXPECT_EQ(Bytes(other.GetPropertySQLType(1, type)), "varchar(256)");
    EXPECT_EQ(Bytes(other.GetPropertySQLType(2, type)), "");
}

TEST(SQLTable, ColumnNamesAreMadeSafe)
{
    // Accented letters lose their accent, spaces become underscores, and some signs are dropped
    // while others become underscores: " & " gives three, but "(abr.)" only loses its parentheses.
    // Literals are split after an escape when the next character is a hex digit, as C++ would
    // otherwise read it as part of the escape.
    struct Case {
        const char* property;
        const char* column;
    } cases[] = {
        {"Num\x8Ero (abr.)", "Numero_abr."},
        {"Cr\x8E"
         "dit & d\x8E"
         "bit",
         "Credit___debit"},
        {"L'\x8E"
         "ch\x8E"
         "ance \xA4"
         "2",
         "L_echeance__2"},
        {"\"Taux\" % $ ! ? \xDB", "Taux_____"},
        {"\x80\xCB\xE5\x83\xE6\xE8\xE9\xEB\xEC\x85\xEF\x86\xF3", "AAAEEEEIIOOUU"},
        {"\x88\x89\x8A\x8E\x8F\x90\x91\x94\x95\x99\x9A\xA1\x9D\x9F", "aaaeeeeiiooouu"},
        {"N\xA1 \x9E", "No_\x9E"},  // û is kept
    };
    for (const Case& c : cases) {
        TableStructure structure({{c.property, 'prop', 'long', 0, 4}});
        // The variables start with values other than those expected, so the checks show that each
        // one is really written.
        PStr name, defaultText("x");
        bool notNull = true;
        CPSQLKey key = kCPSQLUniqueKey;
        structure.GetPropertySQLInfos(1, name, &notNull, defaultText, &key);
        EXPECT_EQ(name.Text(), c.column);
        EXPECT_FALSE(notNull);
        EXPECT_EQ(defaultText.Text(), "");
        EXPECT_EQ(key, kCPSQLNoKey);
    }
}

TEST(SQLTable, DefinitionWithAndWithoutID)
{
    TableStructure structure({{"Nom", 'name', 'pstr', 0, 32}, {"Montant (\xDB)", 'amnt', 'num ', 32, 8}});
    EXPECT_EQ(Table(structure, "categories", true, true, 0),
              "DROP TABLE IF EXISTS `categories`;\r"
              "CREATE TABLE `categories` (\r"
              "  `id` int(11) NOT NULL auto_increment,\r"
              "  `Nom` varchar(32),\r"
              "  `Montant_` float,\r"
              "  UNIQUE KEY `id` (`id`)\r"
              ");\r");
    EXPECT_EQ(Table(structure, "t", false, false, 0),
              "CREATE TABLE `t` (\r"
              "  `Nom` varchar(32),\r"
              "  `Montant_` float\r"
              ");\r");
    std::string numbered = Table(structure, "t", false, true, 100);
    // The last 23 characters are the closing line with the carriage returns around it. A start of
    // 0, as above, leaves the AUTO_INCREMENT clause out.
    EXPECT_EQ(numbered.substr(numbered.size() - 23), "\r) AUTO_INCREMENT=100;\r");
}

// A description that asks for NOT NULL, defaults and keys.
class KeyedStructure : public TableStructure {
public:
    KeyedStructure() : TableStructure({{"Code", 'code', 'shrt', 0, 2}, {"Nom", 'name', 'pstr', 2, 20}}) {}
    void GetPropertySQLInfos(short index, unsigned char* name, bool* notNull, unsigned char* defaultText,
                             CPSQLKey* key) override
    {
        // The base call must come first: it resets all the outputs, and would wipe out the values
        // set below.
        TableStructure::GetPropertySQLInfos(index, name, notNull, defaultText, key);
        *notNull = index == 1;
        // The default goes into the definition as it stands, so the text must bring its own
        // quotes.
        if (index == 1)
            CPStrCopy(PStr("'0'"), defaultText);
        *key = index == 1 ? kCPSQLUniqueKey : kCPSQLKey;
    }
};

TEST(SQLTable, NotNullDefaultsAndKeys)
{
    KeyedStructure structure;
    // The start of 7 has no effect here, since there is no id column to number.
    EXPECT_EQ(Table(structure, "modes", false, false, 7),
              "CREATE TABLE `modes` (\r"
              "  `Code` int(11) NOT NULL default '0',\r"
              "  `Nom` varchar(20),\r"
              "  UNIQUE KEY `Code` (`Code`),\r"
              "  KEY `Nom` (`Nom`)\r"
              ");\r");
}

TEST(SQLTable, NamesCannotLeaveTheirQuotesAndATableNeedsAColumn)
{
    TableStructure structure({{"a`b", 'prop', 'long', 0, 4}});
    // A backquote inside a name is doubled, so "x`; DROP" stays one quoted name and does not end
    // early.
    EXPECT_EQ(Table(structure, "x`; DROP", false, false, 0), "CREATE TABLE `x``; DROP` (\r  `a``b` int(11)\r);\r");
    TableStructure empty({});
    // With neither properties nor an id there is no column to define, and the call throws. The id
    // alone is enough for a table, as the next check shows.
    EXPECT_EQ(ExceptionCode([&] { Table(empty, "t", true, false, 0); }), 2);
    EXPECT_EQ(Table(empty, "t", false, true, 0),
              "CREATE TABLE `t` (\r  `id` int(11) NOT NULL auto_increment,\r  UNIQUE KEY `id` (`id`)\r);\r");
}

TEST(SQLText, QuotesAndBackslashesAreDoubled)
{
    EXPECT_EQ(CPSQLEscapeText(PStr("L'\x8E"
                                   "t\x8E")),
              "L''\x8E"
              "t\x8E");
    EXPECT_EQ(CPSQLEscapeText(PStr("a\\' OR 1=1 --")), "a\\\\'' OR 1=1 --");
    std::string full(255, '\'');
    // 255 is the longest a Pascal string can be. Doubling every quote gives 510 characters, so the
    // result cannot be held in one.
    EXPECT_EQ(CPSQLEscapeText(PStr(full)).size(), 510u);  // nothing is cut

    CPHandleStream stream(true, true);
    CPSQLWriteQuotedText(stream, PStr("d'or"));
    std::string out(stream.GetLength(), '\0');
    stream.SetMarker(0, kCPFromStart);
    stream.ReadData(out.data(), unsigned(out.size()));
    EXPECT_EQ(out, "'d''or'");
}

}  // namespace

namespace {

TEST(SQLTable, ARepeatedColumnNameIsNumberedSoEveryColumnCanBeToldApart)
{
    // Names are compared after cleaning: the second "Nom" becomes "Nom_2", while "N\x8Fm" becomes
    // "Nem" and needs no number.
    TableStructure structure(
        {{"Nom", 'name', 'pstr', 0, 32}, {"Nom", 'objt', 'num ', 32, 8}, {"N\x8Fm", 'colr', 'shrt', 40, 2}});
    EXPECT_EQ(Table(structure, "affaires", false, false, 0),
              "CREATE TABLE `affaires` (\r"
              "  `Nom` varchar(32),\r"
              "  `Nom_2` float,\r"
              "  `Nem` int(11)\r"
              ");\r");
}

}  // namespace
