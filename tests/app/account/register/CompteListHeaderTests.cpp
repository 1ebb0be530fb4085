// The register's column header: the columns it declares and keeps in the
// account, the currency column, sorting by clicks and by the long-click
// menu, shared widths and the titles' drawing.

#include "app/account/datasets/ORVComptePreferencesSet.h"
#include "framework/persistence/CPEncodableArray.h"
#include "tests/app/account/register/RegisterDisplayTestSupport.h"

namespace {

using Ids = std::vector<CPListHeaderColumnID>;

// Ending is what puts the columns into the account. The second half therefore ends and deletes the
// register, makes another on the same account and looks there for the hidden amount and the width
// of 150.
TEST_F(RegisterDisplayTest, ColumnsAreDeclaredInOrderAndTheAccountKeepsWhatTheUserChanged)
{
    MakeRegister();
    // Id 20 is the amount: in the second list below it gives way to 21 and 22, while the ten other
    // columns keep their order.
    EXPECT_EQ(VisibleIds(), (Ids{1, 3, 2, 4, 7, 8, 24, 9, 10, 20, 23}));
    // Declared but hidden, the columns the register never shows included.
    for (CPListHeaderColumnID id : {5, 31, 6, 14, 15, 16, 17, 26, 18, 19, 21, 22, 27})
        EXPECT_NE(Position(id), 0u) << id;
    EXPECT_EQ(Title(kOperationFieldDatePointe), "Date de pointage [Date \xE2\x88\x9A]");

    // The amount hidden and the widths of the user come back with the
    // account; the expense and receipt pair stands in for the amount.
    Header().ShowColumn(Position(kOperationFieldMontant), false);
    Header().ResizeColumn(Position(kOperationFieldCategorie), 150);
    // Ending must come before the resets, since a register deleted without it leaves the account's
    // columns as they were. The corner and the two views go before the list they display.
    list->Ending();
    corner.reset();
    headerView.reset();
    listView.reset();
    list.reset();
    MakeRegister();
    EXPECT_EQ(VisibleIds(), (Ids{1, 3, 2, 4, 7, 8, 24, 9, 10, 21, 22, 23}));
    CPListHeaderItem categorie;
    ASSERT_TRUE(Header().GetColumn(Position(kOperationFieldCategorie), &categorie));
    EXPECT_EQ(categorie.wantedWidth, 150);
}

TEST_F(RegisterDisplayTest, TheCurrencyColumnShowsOnlyAnotherCurrencyUnderItsName)
{
    // The account's currency is set before the register is made, so the register starts in francs
    // and the column has nothing different to show.
    const DeviseCode franc = AddDevise(3, "CHF", "Franc");
    const DeviseCode dollar = AddDevise(4, "USD", "Dollar");
    compte->devise = franc;
    MakeRegister();
    EXPECT_FALSE(Visible(kOperationFieldMontantDevise));

    list->SetDeviseCode(dollar);
    EXPECT_TRUE(Visible(kOperationFieldMontantDevise));
    EXPECT_EQ(Title(kOperationFieldMontantDevise), "Montant devise [Dollar]");

    // Back in the account's own currency the column hides, yet its title still follows: it is
    // renamed whether or not it shows.
    list->SetDeviseCode(franc);
    EXPECT_FALSE(Visible(kOperationFieldMontantDevise));
    EXPECT_EQ(Title(kOperationFieldMontantDevise), "Montant devise [Franc]");

    // A title longer than 31 characters is cut to 31.
    list->SetDeviseCode(AddDevise(5, "XXX", "Dollar des \x83tats-Unis d'Am\x8Eriq"));
    // "Montant devise [" takes 16 characters and the name gets the 15 left, so the closing bracket
    // is lost too. The limit counts Mac Roman characters: the accented capital is one there,
    // though it is two bytes in the UTF-8 expected here.
    EXPECT_EQ(Title(kOperationFieldMontantDevise), "Montant devise [Dollar des \xC3\x89tat");
}

TEST_F(RegisterDisplayTest, SortKeysAndColumnsMapBothWays)
{
    // Pairs of column id and sort key, with -1 for an id that has no key. Ids outside the declared
    // range, 0, 32 and -1, must be refused like the columns that cannot be sorted.
    const std::vector<std::pair<CPListHeaderColumnID, int>> table = {
        {2, 0},   {3, 1},   {4, 18},  {5, 19}, {6, 2},   {7, 3},   {8, 4},   {9, 5},   {10, 6},
        {11, 10}, {12, 11}, {13, 12}, {14, 9}, {15, 13}, {16, 15}, {17, 16}, {18, 17}, {19, 14},
        {20, 7},  {21, 7},  {22, 7},  {23, 8}, {24, 20}, {25, 21}, {26, 24}, {27, -1}, {28, -1},
        {29, 26}, {30, 22}, {31, 25}, {1, -1}, {0, -1},  {32, -1}, {-1, -1},
    };
    for (const auto& [id, key] : table) {
        // A fresh value no key of the table uses, so that a call which returns true without
        // writing the key is caught.
        Classement found = 99;
        EXPECT_EQ(ORVCompteListHeader::ColumnIdToClassement(id, &found), key >= 0) << id;
        if (key >= 0) {
            EXPECT_EQ(found, key) << id;
            // Columns 20, 21 and 22 share key 7, and the way back can give just one of them: the
            // amount, 20. The expense and receipt columns are therefore left out of the reverse
            // check.
            if (id != 21 && id != 22) {
                EXPECT_EQ(ORVCompteListHeader::ClassementToColumnId(Classement(key)), id) << key;
            }
        }
    }
    // A key without a column of its own falls back to the date column instead of failing, and so
    // does a number that is no key at all.
    EXPECT_EQ(ORVCompteListHeader::ClassementToColumnId(kClassementCompte), kOperationFieldDatePointe);
    EXPECT_EQ(ORVCompteListHeader::ClassementToColumnId(200), kOperationFieldDatePointe);
}

// The expense and receipt columns are two views of one amount, so they share its sort key, the
// mark of that key and a single width.
TEST_F(RegisterDisplayTest, TheExpenseTitleSortsByAmountMarksBothTitlesAndSharesItsWidth)
{
    Add(Op(2, 1, 2024, -10, "B"));
    Add(Op(1, 1, 2024, 50, "A"));
    Add(Op(3, 1, 2024, -90, "C"));
    MakeRegister();
    // ShowColumn hides the amount alone; CheckColumns then brings in the pair that replaces it.
    // Without that call the click below would have no visible expense column to land on.
    Header().ShowColumn(Position(kOperationFieldMontant), false);
    Header().CheckColumns();
    ASSERT_TRUE(Visible(kOperationFieldDepense));

    EXPECT_TRUE(Header().ShortClick(headerView.get(), nullptr, Position(kOperationFieldDepense), Point{}));
    Classement key1 = 0, key2 = 0;
    bool up1 = false, up2 = false;
    list->GetClassement(&key1, &up1, &key2, &up2);
    EXPECT_EQ(key1, kClassementMontant);
    EXPECT_EQ(Cell(3, kOperationFieldLibelle), "A");  // expenses first

    // Both titles carry the first key's mark; the others do not.
    CPRecordingGraphicEnv env;
    // Wide enough for all the visible columns to be drawn; the count of backgrounds is asserted
    // below, because the loop pairs the nth background with the nth visible column.
    const Rect frame{0, 0, 17, 2000};
    headerView->DrawContents(&env, frame, frame);
    const std::vector<std::string> backgrounds = env.Calls({"Draw3DListHeaderBackground"});
    ASSERT_EQ(backgrounds.size(), VisibleIds().size());
    std::vector<CPListHeaderColumnID> marked;
    const Ids visible = VisibleIds();
    for (std::size_t i = 0; i < backgrounds.size(); ++i) {
        // Draw3DListHeaderBackground(rect,colour,active,primary,ascending,printing)
        const std::string& call = backgrounds[i];
        std::size_t comma = 0;
        // Six commas are skipped, not three, because arguments before "primary" are logged with
        // commas of their own. After the loop, comma stands just before that flag. A change to the
        // logged form of the call must be followed here.
        for (int field = 0; field < 6; ++field)
            comma = call.find(',', comma + 1);
        if (call.compare(comma + 1, 4, "true") == 0)
            marked.push_back(visible[i]);
    }
    EXPECT_EQ(marked, (Ids{kOperationFieldDepense, kOperationFieldRecette}));

    // Resizing one of the pair resizes the other: the receipt is set to 123 and the expense must
    // follow.
    Header().ResizeColumn(Position(kOperationFieldRecette), 123);
    CPListHeaderItem depense, recette, libelle;
    Header().GetColumn(Position(kOperationFieldDepense), &depense);
    Header().GetColumn(Position(kOperationFieldRecette), &recette);
    EXPECT_EQ(depense.wantedWidth, 123);
    EXPECT_EQ(recette.wantedWidth, 123);
    Header().GetColumn(Position(kOperationFieldLibelle), &libelle);
    // A column outside the pair is resized next, to show that the sharing stops at the two: the
    // expense stays at 123 and does not take 77.
    Header().ResizeColumn(Position(kOperationFieldCategorie), 77);
    Header().GetColumn(Position(kOperationFieldDepense), &depense);
    EXPECT_EQ(depense.wantedWidth, 123);
}

TEST_F(RegisterDisplayTest, TheLongClickMenuSortsHidesAndChoosesTheCurrency)
{
    MakeRegister();
    // Known keys to start from, date descending then label ascending, so that each result below
    // can be told from what was there before.
    list->SetClassement(kClassementDate, false, kClassementLibelle, true);
    Classement key1 = 0, key2 = 0;
    bool up1 = false, up2 = false;

    hosts.choice = 1;  // "Critère de tri primaire croissant"
    EXPECT_TRUE(Header().LongClick(headerView.get(), nullptr, Position(kOperationFieldCategorie), Point{}));
    list->GetClassement(&key1, &up1, &key2, &up2);
    // A new first key pushes the old one down: date, still descending, becomes the second key and
    // the label drops out.
    EXPECT_EQ(std::vector<int>({key1, up1, key2, up2}),
              std::vector<int>({kClassementCategorie, 1, kClassementDate, 0}));

    hosts.choice = 4;  // "Critère de tri secondaire décroissant"
    EXPECT_TRUE(Header().LongClick(headerView.get(), nullptr, Position(kOperationFieldLibelle), Point{}));
    list->GetClassement(&key1, &up1, &key2, &up2);
    // Choosing a second key replaces that key alone; the first, category ascending, stays.
    EXPECT_EQ(std::vector<int>({key1, up1, key2, up2}),
              std::vector<int>({kClassementCategorie, 1, kClassementLibelle, 0}));

    // The ticked direction of a key in force cannot be chosen again.
    hosts.choice = 1;
    EXPECT_FALSE(Header().LongClick(headerView.get(), nullptr, Position(kOperationFieldCategorie), Point{}));

    // No sort key, no menu.
    const int menus = hosts.menus;
    // The count of menus is compared as well as the result, since false is also what a menu with
    // nothing chosen to sort by gives.
    EXPECT_FALSE(Header().LongClick(headerView.get(), nullptr, Position(kCompteColumnDisclosure), Point{}));
    EXPECT_EQ(hosts.menus, menus);

    // "Masque la colonne": the status column stays; the amount gives way to
    // the expense and receipt pair, and any other column hides.
    hosts.choice = 6;
    Header().LongClick(headerView.get(), nullptr, Position(kOperationFieldStatus), Point{});
    EXPECT_TRUE(Visible(kOperationFieldStatus));
    Header().LongClick(headerView.get(), nullptr, Position(kOperationFieldMois), Point{});
    EXPECT_FALSE(Visible(kOperationFieldMois));
    Header().LongClick(headerView.get(), nullptr, Position(kOperationFieldMontant), Point{});
    EXPECT_FALSE(Visible(kOperationFieldMontant));
    EXPECT_TRUE(Visible(kOperationFieldDepense) && Visible(kOperationFieldRecette));
    // The exchange works both ways: hiding either half of the pair, here the receipt, hides both
    // and brings the amount back.
    Header().LongClick(headerView.get(), nullptr, Position(kOperationFieldRecette), Point{});
    EXPECT_TRUE(Visible(kOperationFieldMontant));
    EXPECT_FALSE(Visible(kOperationFieldDepense) || Visible(kOperationFieldRecette));

    // The currency column lists the group's currencies after a separator.
    AddDevise(3, "CHF", "Franc");
    AddDevise(4, "USD", "Dollar");
    const short count = group->GetDevises().GetResourcesCount();
    for (short n = 1; n <= count; ++n) {
        // Item 7 is the separator, so the nth currency is item 7 + n: the first is 8 and the last
        // is 7 + count.
        hosts.choice = 7 + n;
        // The result is false although the choice takes effect, so the currency itself has to be
        // read to see that the choice worked.
        EXPECT_FALSE(Header().LongClick(headerView.get(), nullptr, Position(kOperationFieldMontantDevise), Point{}));
        EXPECT_EQ(list->GetDeviseCode(), group->GetNthDevise(n)) << n;
    }
    const unsigned int before = list->GetDeviseCode();
    hosts.choice = 8 + count;  // past the last currency
    Header().LongClick(headerView.get(), nullptr, Position(kOperationFieldMontantDevise), Point{});
    // An item number beyond the list must change nothing; the currency stays the last one chosen
    // in the loop.
    EXPECT_EQ(list->GetDeviseCode(), before);
}

// The counterpart of the first test: the same resets without Ending. Both the settings and the
// columns are changed first, so that a write of either from a destructor would show.
TEST_F(RegisterDisplayTest, ARegisterDeletedWithoutItsEndingWritesNeitherItsSettingsNorItsColumns)
{
    MakeRegister();
    ORVCompteListPrefs before;
    compte->GetPrefs(&before);
    // Picks a mode other than the stored one, whichever that is: 3 becomes 2, anything else
    // becomes 3. Otherwise an unwanted write could store the same value and go unseen.
    list->SetSoldesDisplay(before.soldesMode == 3 ? 2 : 3);
    Header().ResizeColumn(Position(kOperationFieldCategorie), 150);
    corner.reset();
    headerView.reset();
    listView.reset();
    list.reset();

    ORVCompteListPrefs after;
    compte->GetPrefs(&after);
    EXPECT_EQ(after.soldesMode, before.soldesMode);
    MakeRegister();
    CPListHeaderItem categorie;
    ASSERT_TRUE(Header().GetColumn(Position(kOperationFieldCategorie), &categorie));
    // This says something because the declared width is not 150; if it ever becomes so, another
    // width must be used here.
    EXPECT_NE(categorie.wantedWidth, 150);
}

// The parameter chooses the byte order of the stored record: true for PowerPC, false for Intel.
class StoredColumnsRecord : public RegisterDisplayTest, public testing::WithParamInterface<bool> {};

TEST_P(StoredColumnsRecord, RoundTripsThroughTheAccountsPreferencesWithItsName)
{
    const CPDataEncoding encoding =
        GetParam() ? CPDataEncoding(CPMacPowerPCEncoding()) : CPDataEncoding(CPMacIntelEncoding());
    CPListHeaderColumns stored(5);
    // The title is deliberately out of date: the register must take order and width from the
    // record but the title from its own declaration.
    stored.AddItem(CPListHeaderItem(kOperationFieldCategorie, true, 140, 10, 200, PStr("Ancien titre"), 0));
    stored.AddItem(CPListHeaderItem(kOperationFieldDate, true, 80, 45, 100, PStr("Date"), 0));
    // The record is a two-byte count followed by the items, two of them here.
    std::vector<unsigned char> block(2 + 2 * sizeof(CPListHeaderItem));
    CPSaveArrayToPtr(stored, block.data(), unsigned(block.size()), encoding);
    CPResourceSet& prefs = compte->GetPreferences();
    // Stored under the name "x", so that the proper name read back after Ending can only have been
    // written by the save.
    prefs.AddResource(kCompteListColumnsRecord, encoding, PStr("x"), block.data(), unsigned(block.size()), nullptr);

    MakeRegister();
    // The stored order and width stand; the title is the declared one.
    EXPECT_EQ(Header().ColumnToId(1), kOperationFieldCategorie);
    EXPECT_EQ(Header().ColumnToId(2), kOperationFieldDate);
    CPListHeaderItem categorie;
    Header().GetColumn(1, &categorie);
    EXPECT_EQ(categorie.wantedWidth, 140);
    EXPECT_EQ(Title(kOperationFieldCategorie), "Cat\xC3\xA9gorie");
    CPListHeaderColumns shown(5);
    // Copied now, because the header goes with the register and the saved record is compared with
    // what it last showed.
    shown.LoadArray(Header().GetColumns());

    list->Ending();
    corner.reset();
    headerView.reset();
    listView.reset();
    list.reset();
    unsigned char name[256] = {0};
    prefs.GetResourceName(kCompteListColumnsRecord, name);
    EXPECT_EQ(CPPStringToUtf8(name), "Liste des op\xC3\xA9rations (colonnes)");
    std::vector<unsigned char> saved(prefs.GetResourceSize(kCompteListColumnsRecord));
    // The save chooses its own byte order, which need not be the one the test stored, so the
    // record is read with the encoding it comes back with.
    CPDataEncoding savedEncoding;
    const unsigned int length =
        prefs.GetResource(kCompteListColumnsRecord, &savedEncoding, saved.data(), unsigned(saved.size()));
    CPListHeaderColumns read(5);
    CPLoadArrayFromPtr(read, saved.data(), length, savedEncoding);
    ASSERT_EQ(read.GetNumItems(), shown.GetNumItems());
    for (unsigned int i = 1; i <= read.GetNumItems(); ++i) {
        CPListHeaderItem a, b;
        read.GetArrayItem(i, &a);
        shown.GetArrayItem(i, &b);
        // Whole items are compared byte for byte, so a difference in any field counts, not just in
        // id or width.
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(ByteOrders, StoredColumnsRecord, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "BigEndian" : "LittleEndian");
                         });

TEST_F(RegisterDisplayTest, AnUnreadableColumnsRecordGivesTheDeclaredColumns)
{
    // The count is big-endian, 0 and 9 making nine, but three bytes follow it, far short of nine
    // items.
    unsigned char bad[5] = {0, 9, 1, 2, 3};  // nine records announced, none there
    compte->GetPreferences().AddResource(kCompteListColumnsRecord, CPDataEncoding(CPMacPowerPCEncoding()), PStr("x"),
                                         bad, sizeof bad, nullptr);
    MakeRegister();
    // The list of the first test again, in full: a bad record is dropped as a whole, with no
    // column lost. A change to the declared columns concerns both lists.
    EXPECT_EQ(VisibleIds(), (Ids{1, 3, 2, 4, 7, 8, 24, 9, 10, 20, 23}));
}

TEST_F(RegisterDisplayTest, TitlesAreInTheRegistersFontTheSecondKeyUnderlinedAndIconsForNotes)
{
    MakeRegister();
    // Above the limit on purpose: the titles must come out at 12 while the list's text is at 16.
    list->SetTextSize(16);
    list->SetClassement(kClassementDate, true, kClassementLibelle, true);
    CPRecordingGraphicEnv env;
    const Rect frame{0, 0, 17, 2000};
    headerView->DrawContents(&env, frame, frame);
    // Size 12 at most on screen; underlined (4) for the second key only.
    const std::vector<std::string> styles = env.Calls({"SetTextStyle"});
    ASSERT_FALSE(styles.empty());
    for (const std::string& style : styles)
        EXPECT_NE(style.find(",12,"), std::string::npos) << style;
    // In the logged call the size is followed by the style, so ",12,4," is an underlined title.
    // Exactly one is expected, the label's, as the second key.
    EXPECT_EQ(std::count_if(styles.begin(), styles.end(),
                            [](const std::string& s) { return s.find(",12,4,") != std::string::npos; }),
              1);
    // The icon's place is measured from the note column's left edge, which moves with the columns
    // before it; hence the offset is asked for and not written as a number.
    const short left = Header().ColumnOffset(Position(kOperationFieldNote));
    const std::vector<std::string> icons = env.Calls({"DrawIcon"});
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0], "DrawIcon(10016," + std::to_string(left + 4) + ",4,16)");

    // Help for a column: its string in list 403.
    unsigned char help[256] = {0};
    EXPECT_TRUE(Header().GetColumnHelp(Position(kOperationFieldLibelle), kOperationFieldLibelle, help));
    // A search held to position 0 tests how the text begins, so the rest of the help may be
    // reworded freely.
    EXPECT_EQ(CPPStringToUtf8(help).rfind("Libell\xC3\xA9 des op\xC3\xA9rations.", 0), 0u);
}

}  // namespace
