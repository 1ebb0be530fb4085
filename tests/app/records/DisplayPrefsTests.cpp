/*
 * Checks the display preference records in three respects: the byte layout, the defaults a new
 * record gets, and the conversion to stored forms and back. The layout test fixes the offsets at
 * which the later tests read raw bytes from the copies that Encoded returns. Default colour names
 * come from string list 377 when a record is constructed, so the string table has to be installed
 * before that. SampleProUserPrefs supplies the non-default block for the conversion tests.
 */
#include "app/records/ORVDisplayPrefs.h"
#include "tests/app/records/DisplayPrefsTestSupport.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

namespace {

class DisplayPrefs : public PrefsRecordsFixture {};

// Items count from 1, as in the numbered default names, while the array starts at 0; item 0 would
// read before the array.
std::string NameOf(const UserColors& colors, int item)
{
    return TextOf(colors.items[item - 1].name);
}

// A header block with every field away from its default.
ORVProUserPrefs SampleProUserPrefs()
{
    ORVProUserPrefs prefs;
    prefs.header.dataID = 0x01020304;
    prefs.header.creation = CPGetDate(2, 1, 2020);
    prefs.fileVersion = 3;
    prefs.autoIncrement = 0x11223344;
    prefs.nbOfFactures = 77;
    prefs.historiqueDate = CPGetDate(31, 12, 2023);
    prefs.historiqueOffset = 0x00ABCDEF;
    prefs.reload = 1;
    prefs.lastReloadDate = CPGetDate(1, 3, 2024);
    prefs.mark = 0x0A0B0C0D;
    // The accents here and in the colour name below make a change of text encoding visible; plain
    // ASCII would look the same in Mac Roman and Windows.
    SetText(prefs.passWord, "s\xC3\xA9same");
    prefs.display.decimales = 3;
    prefs.display.milliers = 1;
    // The negative coordinate checks that the sign survives storage as a 16-bit value.
    prefs.display.toolBarPos = {-12, 345};
    SetText(prefs.display.colors.items[4].name, "Engagé très vert");
    // The six bytes all differ, so a channel that is swapped wrongly or put in another's place
    // shows up.
    prefs.display.colors.items[4].color = {0x1234, 0x5678, 0x9ABC};
    prefs.display.titresQtyDecimals = 4;
    prefs.display.resultDecimals = 2;
    return prefs;
}

}  // namespace

TEST(DisplayPrefsLayout, SizesAndKeyOffsets)
{
    // The numbers hang together: the display part starts at 306 and takes 912 bytes, which gives
    // 1218. Its colours start 8 bytes in, at 314, and 32 items of 28 bytes make 896, so columnsSep
    // follows at 1210. Moving a field in ORVStdUserPrefs therefore moves it in ORVProUserPrefs
    // too.
    const LayoutCase cases[] = {
        {"ORVProUserPrefs", sizeof(ORVProUserPrefs), 1218},
        {"ORVProUserPrefs::passWord", offsetof(ORVProUserPrefs, passWord), 50},
        {"ORVProUserPrefs::decimales", offsetof(ORVProUserPrefs, display.decimales), 306},
        {"ORVProUserPrefs::toolBarPos", offsetof(ORVProUserPrefs, display.toolBarPos), 310},
        {"ORVProUserPrefs::colors", offsetof(ORVProUserPrefs, display.colors), 314},
        {"ORVProUserPrefs::columnsSep", offsetof(ORVProUserPrefs, display.columnsSep), 1210},
        {"ORVProUserPrefs::linesListing", offsetof(ORVProUserPrefs, display.linesListing), 1216},
        {"ORVStdUserPrefs", sizeof(ORVStdUserPrefs), 912},
        {"ORVStdUserPrefs::colors", offsetof(ORVStdUserPrefs, colors), 8},
        {"ORVStdUserPrefs::titresQtyDecimals", offsetof(ORVStdUserPrefs, titresQtyDecimals), 906},
        {"UserColors", sizeof(UserColors), 896},
        {"ORVGraphViewPrefs", sizeof(ORVGraphViewPrefs), 7},
        {"ORVUserComptesPrefs", sizeof(ORVUserComptesPrefs), 6},
        {"ORVModuleDisplayPrefs", sizeof(ORVModuleDisplayPrefs), 6},
        {"ORVDataViewerPrefs", sizeof(ORVDataViewerPrefs), 4},
        {"ORVGlobalPrefs", sizeof(ORVGlobalPrefs), 2},
    };
    ExpectLayout(cases);
}

TEST_F(DisplayPrefs, NewHeaderBlockHasTheDefaultPaletteAndDisplay)
{
    const ORVProUserPrefs prefs;
    // The unary plus hands EXPECT_EQ a copy of the value. The macro takes its arguments by
    // reference, and fields of these records can lie at offsets that don't suit their type, such
    // as the 32-bit data id at 14.
    EXPECT_EQ(+prefs.header.type, kUserHeaderData);
    EXPECT_EQ(+prefs.creatorAppVersion, 9);
    EXPECT_EQ(+prefs.crypt, kCPCryptScrambled);

    const char* const named[] = {"Uni",     "Dépense", "Recette",   "Prévu",       "Engagé",     "Pointé",
                                 "Budgété", "Réalisé", "Période N", "Période N-1", "Période N-2"};
    for (int item = 1; item <= 11; ++item)
        EXPECT_EQ(NameOf(prefs.display.colors, item), +named[item - 1]) << item;
    // From item 12 on, the names share the list's last entry, with the item number put in place of
    // ^1.
    for (int item = 12; item <= 32; ++item)
        EXPECT_EQ(NameOf(prefs.display.colors, item), "Couleur " + std::to_string(item));

    struct ColorCase {
        int item;
        RGBColor color;
    };
    const ColorCase colors[] = {{1, {0, 0, 0}},           {2, {0x9999, 0, 0}},  {3, {0, 0, 0x7777}},
                                {4, {0x9999, 0, 0x9999}}, {5, {0, 0x5555, 0}},  {7, {0, 0, 0x7777}},
                                {8, {0x9999, 0, 0}},      {10, {0, 0x5555, 0}}, {11, {0, 0, 0x7777}},
                                {12, {0, 0, 0}},          {32, {0, 0, 0}}};
    for (const ColorCase& c : colors) {
        const RGBColor actual = prefs.display.colors.items[c.item - 1].color;
        EXPECT_TRUE(actual == c.color) << c.item;
    }

    const ORVStdUserPrefs& display = prefs.display;
    EXPECT_EQ(+display.decimales, 2);
    EXPECT_EQ(+display.milliers, 0);
    EXPECT_EQ(+display.showToolBar, 1);
    EXPECT_EQ(+display.toolBarPos.v, 30);
    EXPECT_EQ(+display.toolBarPos.h, 10);
    EXPECT_EQ(+display.columnsSep, 1);
    EXPECT_EQ(+display.linesSep, 1);
    EXPECT_EQ(+display.titresQtyDecimals, 5);
    EXPECT_EQ(+display.resultDecimals, 0);
    EXPECT_EQ(+display.linesListing, 1);
}

TEST_F(DisplayPrefs, ColourNamesAreCutToTwentyCharacters)
{
    // The literals are split after \x8E because a following "e" is a hexadecimal digit and would
    // be read as part of the escape. The ten empty entries keep the long pattern in twelfth place,
    // where the numbered names take it from.
    const std::string_view longNames[] = {
        "Tr\x8Fs longue couleur d\x8E"
        "pens\x8E"
        "e",  // 28 characters
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "Couleur personnalis\x8E"
        "e ^1",  // "Couleur personnalisée 12" has 24
    };
    // Install passes on the address of this object's table, so the object has to stay alive while
    // names are read from it, and the colours must be constructed after the call.
    const StringTableWith strings({377, longNames, static_cast<int>(std::size(longNames))});
    Install(strings);

    const UserColors colors;
    EXPECT_EQ(NameOf(colors, 1), "Très longue couleur ");
    EXPECT_EQ(+colors.items[0].name[0], 20);
    EXPECT_EQ(NameOf(colors, 2), "");
    // The cut falls before the number, so items 12 and 32 end up with the same name. Mac Roman
    // uses one byte per character, so the final "é" is the twentieth byte and stays whole.
    EXPECT_EQ(NameOf(colors, 12), "Couleur personnalisé");
    EXPECT_EQ(NameOf(colors, 32), "Couleur personnalisé");
}

TEST_F(DisplayPrefs, HeaderBlockIsStoredBigEndianAndReadBack)
{
    const ORVProUserPrefs sample = SampleProUserPrefs();
    const ORVProUserPrefs stored = Encoded(sample, CPMacPowerPCEncoding());
    const unsigned char* bytes = RawBytes(stored);

    EXPECT_EQ(BigEndian32At(bytes, 14), 0x01020304u);  // the header's data id
    EXPECT_EQ(BigEndian32At(bytes, 22), 0x11223344u);
    EXPECT_EQ(BigEndian32At(bytes, 30), +sample.historiqueDate);
    EXPECT_EQ(BigEndian32At(bytes, 44), 0x0A0B0C0Du);
    EXPECT_EQ(BigEndian16At(bytes, 306), 3u);
    EXPECT_EQ(BigEndian16At(bytes, 310), 0xFFF4u);  // -12
    EXPECT_EQ(BigEndian16At(bytes, 312), 345u);
    // Colour 5 is at index 4, so its item starts at 314 + 112 = 426. The name field takes 22
    // bytes, which puts red at 448 and blue at 452.
    EXPECT_EQ(BigEndian16At(bytes, 314 + 4 * 28 + 22), 0x1234u);  // colour 5, red
    EXPECT_EQ(BigEndian16At(bytes, 314 + 4 * 28 + 26), 0x9ABCu);
    EXPECT_EQ(BigEndian16At(bytes, 1212), 4u);
    // The password is held in Mac Roman already, so the PowerPC form keeps its bytes.
    EXPECT_EQ(std::memcmp(bytes + 50, sample.passWord, sizeof sample.passWord), 0);

    ExpectRoundTrips(sample);
}

TEST_F(DisplayPrefs, HeaderBlockConvertsThePasswordLikeTheColourNames)
{
    ORVProUserPrefs sample;
    SetText(sample.passWord, "Dépense");
    // The comparison after conversion means something just when both texts start out equal. Here
    // the password matches the default name of colour 2; the added 1 covers the length byte.
    ASSERT_EQ(std::memcmp(sample.passWord, sample.display.colors.items[1].name, sample.passWord[0] + 1u), 0);

    const ORVProUserPrefs stored = Encoded(sample, CPWindowsEncoding());
    // Index 0 is the length and 1 the "D", so index 2 is the "é", which goes from 0x8E in Mac
    // Roman to 0xE9.
    EXPECT_EQ(+stored.passWord[2], 0xE9) << "\"Dépense\" in Windows";
    EXPECT_EQ(std::memcmp(stored.passWord, stored.display.colors.items[1].name, stored.passWord[0] + 1u), 0);
}

TEST_F(DisplayPrefs, StandardRecordConvertsLikeTheHeaderBlockDisplay)
{
    const ORVProUserPrefs sample = SampleProUserPrefs();
    const CPDataEncoding encodings[] = {CPMacPowerPCEncoding(), CPWindowsEncoding()};
    for (const CPDataEncoding& encoding : encodings) {
        const ORVProUserPrefs pro = Encoded(sample, encoding);
        const ORVStdUserPrefs standard = Encoded(sample.display, encoding);
        // The display part runs from 306 to the end of the block, so this compares it whole with
        // the record converted on its own.
        EXPECT_EQ(std::memcmp(RawBytes(pro) + 306, RawBytes(standard), sizeof standard), 0);
    }
    ExpectRoundTrips(sample.display);
}

TEST_F(DisplayPrefs, SmallViewRecordsSwapTheirIntegersOnly)
{
    ORVModuleDisplayPrefs split;
    EXPECT_EQ(+split.showSecondPane, 1);
    EXPECT_EQ(+split.dividerPos, -1);
    // The default of -1 has the same bytes in either order, so a value with four different bytes
    // is needed to show the swap.
    split.dividerPos = 0x01020304;
    EXPECT_EQ(BigEndian32At(RawBytes(Encoded(split, CPMacPowerPCEncoding())), 2), 0x01020304u);
    ExpectRoundTrips(split);

    ORVDataViewerPrefs viewer;
    EXPECT_EQ(+viewer.sortColumn, 0);
    EXPECT_EQ(+viewer.sortAscendant, 1);
    viewer.sortColumn = 0x0102;
    EXPECT_EQ(BigEndian16At(RawBytes(Encoded(viewer, CPMacPowerPCEncoding())), 0), 0x0102u);
    ExpectRoundTrips(viewer);

    ORVGlobalPrefs global;
    global.userFileRefId = 0x0304;
    EXPECT_EQ(BigEndian16At(RawBytes(Encoded(global, CPMacPowerPCEncoding())), 0), 0x0304u);

    // Bytes and a currency code: nothing moves.
    ORVUserComptesPrefs comptes;
    EXPECT_EQ(+comptes.sortOrder, 1);
    // The code has four different characters, so a swap would change the bytes and fail the
    // comparison.
    comptes.devise = 'EUR ';
    const ORVUserComptesPrefs storedComptes = Encoded(comptes, CPMacPowerPCEncoding());
    EXPECT_EQ(std::memcmp(&storedComptes, &comptes, sizeof comptes), 0);

    const ORVGraphViewPrefs graph;
    // One byte per field, in storage order: the comparison checks the defaults and the unchanged
    // storage together.
    const unsigned char graphDefaults[] = {4, 1, 1, 1, 1, 1, 0};
    const ORVGraphViewPrefs storedGraph = Encoded(graph, CPMacPowerPCEncoding());
    EXPECT_EQ(std::memcmp(&storedGraph, graphDefaults, sizeof graphDefaults), 0);
}
