// The balance sheet's category commands over an account whose reference
// operations are the account's own: the kinds given when the sheet opens,
// the selected category and the commands' states, edit, merge, delete and
// rename through the account; then what its cells open (the detail
// filters and the objective edit).

#include "tests/app/account/analyses/BilanTestSupport.h"
#include "tests/app/account/document/CompteReferencesTestSupport.h"
#include "tests/app/application/ORVRecordingRecordDialogs.h"
#include "tests/framework/ui/CPRecordingHosts.h"

#include "app/details/ORVCompteDetailFilters.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "framework/persistence/CPResourceSet.h"

#include <deque>

namespace {

// Builds a counted string: "Loyers" becomes the byte 6 followed by its six letters. The count has
// one byte, so the text must not exceed 255 bytes.
std::vector<unsigned char> Counted(const std::string& text)
{
    // The braces matter: they make one element holding the length, where parentheses would make
    // that many zero bytes.
    std::vector<unsigned char> bytes{static_cast<unsigned char>(text.size())};
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

// The category chosen in the resource chooser, in turn; none left cancels.
class PickingChooser : public CPResourceChooserService {
public:
    // The title is recorded before the picks are looked at, so a cancelled call still counts as a
    // question asked. On cancel the caller's id is left untouched.
    bool ChooseResource(unsigned char* title, CPResourceSet&, short* id, bool, Point*, bool) override
    {
        titles.push_back(Bytes(title));
        if (picks.empty())
            return false;
        *id = picks.front();
        // Each pick serves one call, so a test that queues a single id gets a cancel from the next
        // call without any further setup.
        picks.pop_front();
        return true;
    }
    std::vector<std::string> titles;
    std::deque<short> picks;
};

// Puts a recording host factory and a scripted chooser in place of the installed ones for each
// test, and opens the sheets on a ReferencesCompte, so that a test can read an operation back
// after a command has changed its category.
class BilanCommands : public BilanFixture {
protected:
    void SetUp() override
    {
        BilanFixture::SetUp();
        // Both services are installed as pointers to members of this fixture, so the previous ones
        // are kept here and must be back in place before the fixture goes.
        mPreviousHosts = CPSetHostFactory(&hosts);
        mPreviousChooser = CPSetResourceChooserService(&chooser);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order, with the base fixture last, so its own teardown runs with
        // the services it was set up with.
        CPSetResourceChooserService(mPreviousChooser);
        CPSetHostFactory(mPreviousHosts);
        BilanFixture::TearDown();
    }
    // The account is named "Courant", the name the refused deletion quotes in its alert. Its file
    // is written before the account is built on it.
    std::unique_ptr<MemoryCompte> MakeSheetCompte() override
    {
        Write(root / "Courant.cpt", "account");
        return std::make_unique<ReferencesCompte>("Courant", CPFileSpec(root / "Courant.cpt"));
    }
    // The cast is unchecked. It holds because MakeSheetCompte builds a ReferencesCompte; an
    // override returning another type would make it undefined behaviour.
    ReferencesCompte& Refs() { return static_cast<ReferencesCompte&>(*compte); }

    // The sheet's table view, as its display gives it; taken back from the
    // sheet as it goes, before the sheet.
    struct SheetView {
        // The view is built over the sheet's own table, columns and rows, so the sheet has to
        // outlive it. It is initialised before the sheet receives its pointer.
        SheetView(ORVCompteBilan& sheet)
            : sheet(sheet),
              view(sheet.GetTable(), sheet.GetTopLeft(), sheet.GetColumns(), sheet.GetRows(), nullptr, nullptr, 1, 0, 0,
                   800, 300, 0)
        {
            view.ITableView();
            sheet.SetTableView(&view);
        }
        // The destructor body runs before the view member is destroyed, so the sheet never holds a
        // pointer to a dead view. Tests declare the holder after its sheet, which makes it go
        // first.
        ~SheetView() { sheet.SetTableView(nullptr); }
        ORVCompteBilan& sheet;
        CPTableView view;
    };
    // The whole rows of those categories.
    static void SelectRows(ORVCompteBilan& sheet, CPTableView& view, std::vector<short> ids)
    {
        CPArray_T<CPTableSelectionItem> items;
        CPTableSelectionItem last;
        for (short id : ids) {
            // Column 0 with a row index stands for the whole row, as opposed to a cell, which
            // names both. The index is looked up from the category id because a row's place
            // depends on what the sheet shows.
            last = CPTableSelectionItem(0, sheet.GetRows().GetHeaderIndex(id));
            items.AddItem(last);
        }
        // The last row added is also passed as the selection's last item. With no ids the list is
        // empty and that item stays default-built, which is how the renaming test clears a
        // selection.
        view.GetSelection()->LoadSelection(items, last);
    }
    // Drops the return value of GetCommandState, which tells whether the sheet decided the
    // command. Both flags start false, so a command the sheet leaves alone reads as disabled.
    static bool Enabled(ORVCompteBilan& sheet, unsigned long command, bool* checked = nullptr)
    {
        bool enabled = false, marked = false;
        sheet.GetCommandState(command, &enabled, &marked);
        if (checked)
            *checked = marked;
        return enabled;
    }
    // Returns a copy taken at the time of the call. Changing it does not change the account, and a
    // test has to read again after each command.
    Categorie Read(short id)
    {
        Categorie categorie;
        compte->GetCategories().GetResource(id, &categorie, sizeof categorie);
        return categorie;
    }
    std::string NameOf(short id)
    {
        // Room for the count byte and the 255 characters it can announce.
        unsigned char name[256] = {0};
        return Bytes(compte->GetCategories().GetResourceName(id, name));
    }
    // Returns the operation's position, which the tests keep to find the same operation again
    // after a merge. Date and status are the same for each one; only category and amount vary.
    unsigned int AddWithCategorie(short categorie, double amount)
    {
        Operation op;
        op.montant = amount;
        op.status = kOpEngagee;
        op.date = CPGetDate(1, 3, 2024);
        op.categorie = categorie;
        return Refs().AddWithLines(op);
    }
    // Keeps the order in which the messages were shown. It lets a test check the alerts alone when
    // text prompts come between them.
    std::vector<std::string> Messages(CPRecordingDialogs::Kind kind)
    {
        std::vector<std::string> texts;
        for (const auto& shown : dialogs.shown)
            if (shown.kind == kind)
                texts.push_back(shown.message);
        return texts;
    }

    CPRecordingHostFactory hosts;
    PickingChooser chooser;

private:
    CPHostFactory* mPreviousHosts = nullptr;
    CPResourceChooserService* mPreviousChooser = nullptr;
};

TEST_F(BilanCommands, OpeningTheWholeSheetGivesUntypedCategoriesAKindFromTheirLastTwoYearsAndSubSheetsChangeNothing)
{
    constexpr short kAutre = 6;
    AddCategorie(kAutre, "Autre", 0);
    // Today is 15 June 2024: the months from June 2022 to May 2024 count.
    Feed(kDivers, 3, 2024, 100);
    // Within the window the sum is 100 - 40 = 60, hence a receipt. Either of the two -500 amounts
    // below would bring it to -440 and make it an expense, so each one guards an edge of the
    // window.
    Feed(kDivers, 4, 2024, -40);
    Feed(kDivers, 6, 2024, -500);  // the current month: not counted
    Feed(kDivers, 5, 2022, -500);  // before the window
    // Placed in the first month of the window, with the next amount in the last one: -1 + 0.5 =
    // -0.5, an expense. Leaving June 2022 out would give +0.5 and a receipt. The two statuses
    // differ, and both count.
    Feed(kAutre, 6, 2022, -1, kOpPrevue);
    Feed(kAutre, 5, 2024, 0.5, kOpPointee);

    {
        // The sub-sheets are opened and closed in their own block, before the whole sheet exists,
        // so a kind found here could only have come from them.
        auto receipts = MakeSubBilan(kBilanRecettes);
        auto expenses = MakeSubBilan(kBilanDepenses);
        EXPECT_EQ(Read(kDivers).type, 0);
        EXPECT_EQ(Read(kAutre).type, 0);
    }
    auto sheet = MakeBilan();
    EXPECT_EQ(Read(kDivers).type, kCategorieRecette);
    EXPECT_EQ(Read(kAutre).type, kCategorieDepense) << "-1 + 0.5 over the window";
    // These two already had a kind, and opening the sheet leaves it as it was.
    EXPECT_EQ(Read(kLoyer).type, kCategorieDepense);
    EXPECT_EQ(Read(kLivret).type, kCategorieEpargne);

    // Without any movement: an expense.
    constexpr short kNouvelle = 7;
    AddCategorie(kNouvelle, "Nouvelle", 0);
    // The sheet was already open when this category was added, so the check is run by hand. A sum
    // of zero falls on the expense side.
    sheet->CheckCategories();
    EXPECT_EQ(Read(kNouvelle).type, kCategorieDepense);
}

TEST_F(BilanCommands, OnlyAWholeCategoryRowOrTransposedColumnIsSelectedAndEnablesTheRecordCommands)
{
    auto sheet = MakeBilan();
    SheetView viewHolder(*sheet);
    CPTableView& view = viewHolder.view;
    const unsigned long recordCommands[] = {kBilanDeleteCommand, kBilanEditCommand, kBilanRenameCommand,
                                            kBilanGroupCommand};
    // The four commands that act on a category need a selection; the settings and sort commands
    // below do not.
    for (unsigned long command : recordCommands)
        EXPECT_FALSE(Enabled(*sheet, command)) << command << " with nothing selected";
    EXPECT_TRUE(Enabled(*sheet, kBilanSettingsCommand));
    EXPECT_TRUE(Enabled(*sheet, kBilanSortCommand));

    // The Total row.
    view.GetSelection()->SelectRow(sheet->GetRows().GetNbOfDataHeaders() + 1, 0);
    // Total comes right after the data rows, hence the number of data headers plus one. It is a
    // whole row but stands for no category.
    for (unsigned long command : recordCommands)
        EXPECT_FALSE(Enabled(*sheet, command)) << command << " on the Total row";
    const std::size_t before = dialogs.shown.size();
    // The command still returns true, so it counts as handled, yet no question is shown and the
    // five categories remain.
    EXPECT_TRUE(sheet->DoCommand(kBilanDeleteCommand));
    EXPECT_EQ(dialogs.shown.size(), before);
    EXPECT_EQ(compte->GetCategories().GetResourcesCount(), 5);

    // A cell selects no category.
    view.GetSelection()->SelectCell(2, sheet->GetRows().GetHeaderIndex(kLoyer), 0);
    // The cell lies in Loyer's row, so its row alone would identify a category; the selection has
    // to be the entire row.
    EXPECT_FALSE(sheet->CategorieSelected());
    for (unsigned long command : recordCommands)
        EXPECT_FALSE(Enabled(*sheet, command)) << command << " on a cell";

    view.GetSelection()->SelectRow(sheet->GetRows().GetHeaderIndex(kLoyer), 0);
    for (unsigned long command : recordCommands)
        EXPECT_TRUE(Enabled(*sheet, command)) << command << " on a category row";

    // Transposed: the categories run across; a row is now a month.
    view.DoSwapRowsAndColumns();
    // After the swap the main headers are the columns, and the selected category is looked for
    // there instead of among the rows.
    ASSERT_EQ(view.GetMainHeaderKind(), kCPTableColumnHeaderKind);
    view.GetSelection()->SelectRow(2, 0);
    EXPECT_FALSE(sheet->CategorieSelected());
    // The sheet's rows still give the category's index after the swap; only its use changes, from
    // row number to column number.
    view.GetSelection()->SelectColumn(sheet->GetRows().GetHeaderIndex(kSalaire), 0);
    short id = 0;
    ASSERT_TRUE(sheet->GetSelectedCategorie(&id));
    EXPECT_EQ(id, kSalaire);
}

TEST_F(BilanCommands, TheCommandsThatOpenTheSheetsAreOnlyThoseOfTheSheetsKindAndLeftToTheAccount)
{
    auto whole = MakeBilan();
    auto receipts = MakeSubBilan(kBilanRecettes);
    const unsigned long commands[] = {kBilanShowResultatCommand, kBilanShowDepensesCommand, kBilanShowRecettesCommand,
                                      kBilanShowEpargneCommand};
    for (unsigned long command : commands) {
        bool enabled = false, checked = false;
        // The sheet sets the enabled flag but returns false, which leaves the command to be
        // carried out elsewhere.
        EXPECT_FALSE(whole->GetCommandState(command, &enabled, &checked)) << "not decided";
        EXPECT_EQ(enabled, command == kBilanShowResultatCommand) << command;
        // The flags still hold the whole sheet's answer here. For the Resultat command that answer
        // was true, so the receipts sheet has to write false itself and not just leave the flag
        // alone.
        EXPECT_FALSE(receipts->GetCommandState(command, &enabled, &checked));
        EXPECT_EQ(enabled, command == kBilanShowRecettesCommand) << command;
    }
}

TEST_F(BilanCommands, EditingAnExpenseIntoAReceiptKeepsTheEditAndMovesItsRowWithoutAMessage)
{
    ORVRecordingRecordDialogs records;
    // Declared after the recorder it refers to, so the scope ends before the recorder is
    // destroyed.
    ORVRecordingRecordDialogs::Scope scope(records);
    auto expenses = MakeSubBilan(kBilanDepenses);
    auto receipts = MakeSubBilan(kBilanRecettes);
    SheetView viewHolder(*expenses);
    CPTableView& view = viewHolder.view;
    SelectRows(*expenses, view, {kLoyer});
    // Starts from the stored record so that the kind is the only field to change. The new name
    // travels apart from the record, as counted bytes.
    Categorie edited = Read(kLoyer);
    edited.type = kCategorieRecette;
    records.categorieAnswers.push_back(ORVRecordingRecordDialogs::CategorieAnswer{Counted("Loyers"), edited, 0, 0});

    ASSERT_TRUE(expenses->DoCommand(kBilanEditCommand));
    ASSERT_EQ(records.categorieDialogs.size(), 1u);
    EXPECT_EQ(Read(kLoyer).type, kCategorieRecette);
    EXPECT_EQ(NameOf(kLoyer), "Loyers");
    // Both sheets were open before the edit, so each must update its rows: the expenses lose Loyer
    // and the receipts gain it under its new name.
    EXPECT_EQ(RowNames(*expenses), (std::vector<std::string>{"Alimentation"}));
    EXPECT_EQ(RowNames(*receipts), (std::vector<std::string>{"Loyers", "Salaire"}));
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(BilanCommands, MergingThreeSelectedCategoriesIntoOneOfThemMovesTheirOperationsAndRemovesTheOthers)
{
    const unsigned int food = AddWithCategorie(kAlimentation, -20);
    const unsigned int rent = AddWithCategorie(kLoyer, -800);
    const unsigned int pay = AddWithCategorie(kSalaire, 2500);
    auto sheet = MakeBilan();
    SheetView viewHolder(*sheet);
    CPTableView& view = viewHolder.view;
    // The target is one of the selected categories, so the merge must spare it while removing the
    // other two.
    SelectRows(*sheet, view, {kAlimentation, kLoyer, kSalaire});

    chooser.picks.push_back(kLoyer);
    ASSERT_TRUE(sheet->DoCommand(kBilanGroupCommand));
    // One question covers the whole selection, not one for each category to move.
    ASSERT_EQ(chooser.titles.size(), 1u);
    EXPECT_EQ(chooser.titles[0], Utf8ToMacRoman("Regrouper avec quelle catégorie ?"));
    EXPECT_FALSE(compte->GetCategories().ResourceExists(kAlimentation));
    EXPECT_FALSE(compte->GetCategories().ResourceExists(kSalaire));
    EXPECT_TRUE(compte->GetCategories().ResourceExists(kLoyer));
    // The rent operation was already in Loyer and must stay there; the other two have to arrive.
    for (unsigned int position : {food, rent, pay})
        EXPECT_EQ(Refs().At(position).categorie, kLoyer) << position;

    // Cancelled: nothing.
    SelectRows(*sheet, view, {kLoyer, kLivret});
    // The only pick was used by the first merge, so the chooser now answers with a cancel.
    ASSERT_TRUE(sheet->DoCommand(kBilanGroupCommand));
    EXPECT_TRUE(compte->GetCategories().ResourceExists(kLivret));
}

TEST_F(BilanCommands, AUsedCategoryIsNotDeletedTheAlertNamingTheAccountAndAnUnusedOneGoesOnceConfirmed)
{
    AddWithCategorie(kAlimentation, -20);
    auto sheet = MakeBilan();
    SheetView viewHolder(*sheet);
    CPTableView& view = viewHolder.view;
    SelectRows(*sheet, view, {kAlimentation});
    ASSERT_TRUE(sheet->DoCommand(kBilanDeleteCommand));
    EXPECT_TRUE(compte->GetCategories().ResourceExists(kAlimentation));
    // A single message: the use is found first, so no confirmation is asked for a deletion that
    // cannot happen.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message,
              Utf8ToMacRoman("Impossible de supprimer cette catégorie, elle est utilisée dans Courant !"));

    // Named by the account's defaults only: cleared, then removed.
    ORVCompteDefaultValues defaults;
    compte->GetDefaultValues(&defaults);
    // Being the default category does not count as a use, unlike the operation added to
    // Alimentation above.
    defaults.categorie = kLivret;
    compte->SetDefaultValues(defaults);
    SelectRows(*sheet, view, {kLivret});
    // One refusal is queued, for the first attempt. The second finds no answer left, and the
    // recording dialogs then confirm.
    dialogs.answers = {false};
    ASSERT_TRUE(sheet->DoCommand(kBilanDeleteCommand));
    EXPECT_TRUE(compte->GetCategories().ResourceExists(kLivret)) << "not confirmed";
    ASSERT_TRUE(sheet->DoCommand(kBilanDeleteCommand));
    EXPECT_EQ(dialogs.shown.back().message, Utf8ToMacRoman("Confirmez-vous la suppression de Livret ?"));
    EXPECT_FALSE(compte->GetCategories().ResourceExists(kLivret));
    // The local defaults are an older copy and still name Livret, so they are read again. The
    // deletion reset the account's own value to 0, leaving no reference to a removed category.
    compte->GetDefaultValues(&defaults);
    EXPECT_EQ(defaults.categorie, 0);
}

TEST_F(BilanCommands, RenamingAsksBeforeMergingWithAnyCategoryOfTheAccountEvenFromASubSheet)
{
    const unsigned int pay = AddWithCategorie(kSalaire, 2500);
    auto receipts = MakeSubBilan(kBilanRecettes);
    SheetView viewHolder(*receipts);
    CPTableView& view = viewHolder.view;
    SelectRows(*receipts, view, {kSalaire});
    const std::string mergeQuestion =
        Utf8ToMacRoman("Attention, la catégorie existe déjà, regrouper les deux catégories ensemble ?");

    // Its own name: asked, and nothing changes.
    dialogs.typed = {"Salaire"};
    // No answers are queued, so both the prompt and the merge question are accepted. Merging a
    // category with itself must neither remove it nor rename it.
    ASSERT_TRUE(receipts->DoCommand(kBilanRenameCommand));
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].message, Utf8ToMacRoman("Nouveau nom pour la catégorie ?"));
    EXPECT_EQ(dialogs.shown[0].answer, "Salaire");
    EXPECT_EQ(dialogs.shown[1].message, mergeQuestion);
    EXPECT_EQ(NameOf(kSalaire), "Salaire");
    EXPECT_EQ(compte->GetCategories().GetResourcesCount(), 5);

    // An expense's name, though the receipts sheet does not show it: asked;
    // refused, nothing; confirmed, merged.
    dialogs.shown.clear();
    dialogs.typed = {"Loyer", "Loyer"};
    // The first command takes both answers: true accepts the typed name, false refuses the merge.
    // The second command takes the second "Loyer" and, with no answers left, is confirmed twice.
    dialogs.answers = {true, false};
    ASSERT_TRUE(receipts->DoCommand(kBilanRenameCommand));
    // The name prompt was shown as well; filtering by kind leaves the merge question alone.
    ASSERT_EQ(Messages(CPRecordingDialogs::Kind::Alert), (std::vector<std::string>{mergeQuestion}));
    EXPECT_TRUE(compte->GetCategories().ResourceExists(kSalaire));
    ASSERT_TRUE(receipts->DoCommand(kBilanRenameCommand));
    EXPECT_FALSE(compte->GetCategories().ResourceExists(kSalaire));
    // The merge goes into the category that already had the name, so the operation moves from
    // Salaire to Loyer.
    EXPECT_EQ(Refs().At(pay).categorie, kLoyer);

    // A new name renames; an empty or cancelled answer does nothing.
    SelectRows(*receipts, view, {});
    auto whole = MakeBilan();
    SheetView wholeViewHolder(*whole);
    CPTableView& wholeView = wholeViewHolder.view;
    SelectRows(*whole, wholeView, {kLivret});
    // The texts serve two commands in turn. The empty one must leave the name given by the first,
    // not blank it.
    dialogs.typed = {"Epargne logement", ""};
    ASSERT_TRUE(whole->DoCommand(kBilanRenameCommand));
    EXPECT_EQ(NameOf(kLivret), "Epargne logement");
    ASSERT_TRUE(whole->DoCommand(kBilanRenameCommand));
    EXPECT_EQ(NameOf(kLivret), "Epargne logement");
}

// Cells --------------------------------------------------------------------------------

TEST_F(BilanCommands, ACategoryMonthCellOpensItsMonthNetOfVatWithTheShownStatusesAndTheLinesAmountsAndYear)
{
    auto sheet = MakeBilan();
    ORVCompteBilanTable& table = sheet->GetTable();
    const int food = sheet->GetRows().GetHeaderIndex(kAlimentation);
    sheet->SetShowStatus(false, true, true);

    // The arguments are the row, the column, the line within the cell and whether editing is
    // allowed. Columns 1 to 12 are the months, so 3 is March.
    auto march = table.OpenCell(food, 3, 0, true);
    auto* filter = As<ORVCompteBilanCatMonthDetailFilter>(march);
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->categorieID, kAlimentation);
    EXPECT_EQ(filter->month, 3);
    EXPECT_EQ(filter->year, 2024);
    // Each shown status is one bit: 1, 2 and 4 in the order of the arguments. Without the first, 2
    // + 4 = 6; with all three, the mask is 7 as checked further down.
    EXPECT_EQ(filter->statusMask, 6);
    EXPECT_EQ(filter->tvaFilter, kTvaFilterHT);
    EXPECT_TRUE(filter->ht);
    EXPECT_EQ(filter->montantType, kMontantBoth);

    sheet->SetShowStatus(true, true, true);
    sheet->SetDisplayMode(kBilanModeRecettesDepenses);
    auto receipts = table.OpenCell(food, 3, 2, false);
    ASSERT_NE(As<ORVCompteBilanCatMonthDetailFilter>(receipts), nullptr);
    EXPECT_EQ(As<ORVCompteBilanCatMonthDetailFilter>(receipts)->montantType, kMontantCredit);
    EXPECT_EQ(As<ORVCompteBilanCatMonthDetailFilter>(table.OpenCell(food, 3, 1, false))->montantType, kMontantDebit);

    sheet->SetDisplayMode(kBilanModePeriodesN2);
    auto twoYears = table.OpenCell(food, 3, 3, false);
    ASSERT_NE(As<ORVCompteBilanCatMonthDetailFilter>(twoYears), nullptr);
    EXPECT_EQ(As<ORVCompteBilanCatMonthDetailFilter>(twoYears)->month, 3);
    EXPECT_EQ(As<ORVCompteBilanCatMonthDetailFilter>(twoYears)->year, 2022);
    EXPECT_EQ(As<ORVCompteBilanCatMonthDetailFilter>(twoYears)->statusMask, 7);

    // Its Total and Moyenne columns: the category over the whole period,
    // moved by the line's years.
    sheet->SetShowObjectifs(true);
    for (int column : {13, 14}) {
        auto span = table.OpenCell(food, column, 2, false);
        auto* months = As<ORVCompteBilanCatMonthsDetailFilter>(span);
        ASSERT_NE(months, nullptr) << column;
        EXPECT_EQ(months->categorieID, kAlimentation);
        EXPECT_EQ(std::vector<int>({months->firstMonth, months->firstYear, months->lastMonth, months->lastYear}),
                  std::vector<int>({1, 2023, 12, 2023}));
    }
    // Ecart opens nothing; nor does Objectif without an edit.
    EXPECT_EQ(table.OpenCell(food, 16, 1, true), nullptr);
    // The same column does ask for a new objective when the last argument is true; the check below
    // makes sure no dialog was shown.
    EXPECT_EQ(table.OpenCell(food, 15, 1, false), nullptr);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(BilanCommands, TheTotalAndCumulRowsOpenTheSheetsKindOverAMonthTheMonthsSoFarOrThePeriod)
{
    auto expenses = MakeSubBilan(kBilanDepenses);
    ORVCompteBilanTable& table = expenses->GetTable();
    // These row numbers hold only with two data rows, which the next check makes certain before
    // they are used.
    const int total = 3, cumul = 4;  // after Alimentation and Loyer
    ASSERT_EQ(expenses->GetRows().GetNbOfDataHeaders(), 2);

    auto month = table.OpenCell(total, 5, 0, false);
    auto* one = As<ORVCompteBilanCatsMonthDetailFilter>(month);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->typeOfCategorie, kCategorieDepense);
    EXPECT_EQ(one->month, 5);
    EXPECT_EQ(one->year, 2024);

    // The March cell of the Cumul row covers January to March, not March alone, so it needs the
    // filter that takes a range of months.
    auto third = table.OpenCell(cumul, 3, 0, false);
    auto* soFar = As<ORVCompteBilanCatsMonthsDetailFilter>(third);
    ASSERT_NE(soFar, nullptr);
    EXPECT_EQ(std::vector<int>({soFar->firstMonth, soFar->firstYear, soFar->lastMonth, soFar->lastYear}),
              std::vector<int>({1, 2024, 3, 2024}));
    EXPECT_EQ(table.OpenCell(cumul, 13, 0, false), nullptr) << "the Cumul row's Total";

    // The Total column covers the sheet's whole period, here January to December 2024.
    auto whole = table.OpenCell(total, 13, 0, false);
    auto* period = As<ORVCompteBilanCatsMonthsDetailFilter>(whole);
    ASSERT_NE(period, nullptr);
    EXPECT_EQ(std::vector<int>({period->firstMonth, period->firstYear, period->lastMonth, period->lastYear}),
              std::vector<int>({1, 2024, 12, 2024}));
    expenses->SetShowObjectifs(true);
    // Editing is allowed in this call, yet there is no single category whose objective could be
    // changed.
    EXPECT_EQ(table.OpenCell(total, 15, 0, true), nullptr) << "the Total row's Objectif";

    // The whole sheet's totals are every categorised operation (kind 0).
    auto sheet = MakeBilan();
    // The row is computed from this sheet's own data rows, because it shows more categories than
    // the expenses sheet.
    auto all = sheet->GetTable().OpenCell(sheet->GetRows().GetNbOfDataHeaders() + 1, 2, 0, false);
    ASSERT_NE(As<ORVCompteBilanCatsMonthDetailFilter>(all), nullptr);
    EXPECT_EQ(As<ORVCompteBilanCatsMonthDetailFilter>(all)->typeOfCategorie, 0);
}

TEST_F(BilanCommands, WithoutAnyCategoryOnlyTheTotalRowsTotalColumnsOpen)
{
    // Livret is the only savings category, so giving it another kind leaves the savings sheet
    // without data rows.
    SetCategorieType(kLivret, kCategorieDepense);
    auto savings = MakeSubBilan(kBilanEpargne);
    ASSERT_EQ(savings->GetRows().GetNbOfDataHeaders(), 0);
    ORVCompteBilanTable& table = savings->GetTable();
    // With no data rows, Total moves up to row 1 and Cumul to row 2. Their month cells open
    // nothing.
    EXPECT_EQ(table.OpenCell(1, 4, 0, false), nullptr);
    EXPECT_EQ(table.OpenCell(2, 4, 0, false), nullptr);
    // The Total column still opens the full period, restricted to the sheet's own kind although no
    // category has it.
    auto total = table.OpenCell(1, 13, 0, false);
    auto* filter = As<ORVCompteBilanCatsMonthsDetailFilter>(total);
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->typeOfCategorie, kCategorieEpargne);
    EXPECT_EQ(std::vector<int>({filter->firstMonth, filter->lastMonth, filter->lastYear}),
              std::vector<int>({1, 12, 2024}));
}

TEST_F(BilanCommands, TheObjectifCellEditsTheMonthlyObjectiveAsAFormulaAndKeepsItOnAnError)
{
    SetClockForTesting(LocalInstant(2024, 6, 15, 10, 0, 0));
    // The typed set is needed to store a whole Categorie record; the account's accessor gives the
    // set through a more general type.
    auto categories = dynamic_cast<CPResourceSet_T<Categorie>*>(&compte->GetCategories());
    Categorie food = Read(kAlimentation);
    // A value unlike any typed later, so that finding 250 in the prompt proves the stored
    // objective was offered.
    food.objectif = -250;
    categories->SetResource(kAlimentation, food);
    auto sheet = MakeBilan();
    sheet->SetShowObjectifs(true);
    const int row = sheet->GetRows().GetHeaderIndex(kAlimentation);
    ORVCompteBilanTable& table = sheet->GetTable();

    dialogs.typed = {"12*100"};
    // The cell edits in place and returns no filter, even when the edit succeeds.
    EXPECT_EQ(table.OpenCell(row, 15, 0, true), nullptr);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message, "Objectif mensuel pour Alimentation (ex: -1000) ?");
    // The recorded answer is the text the prompt first offered, not the typed one: "12*100" does
    // not contain 250.
    EXPECT_NE(dialogs.shown[0].answer.find("250"), std::string::npos) << dialogs.shown[0].answer;
    // The typed text is calculated before it is stored: 12 * 100 = 1200.
    EXPECT_DOUBLE_EQ(Read(kAlimentation).objectif, 1200);
    EXPECT_DOUBLE_EQ(Cell(*sheet, row, 15), 1200) << "the Objectif column follows";

    dialogs.typed = {"douze cents"};
    table.OpenCell(row, 15, 0, true);
    // One dialog from the first edit, then this prompt and its error message make three. The error
    // ends the edit without asking again, and 1200 stays.
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[2].message, Utf8ToMacRoman("Erreur : 7, Erreur de formule\u00A0!"));
    EXPECT_DOUBLE_EQ(Read(kAlimentation).objectif, 1200);

    // Cancelled: unchanged; through 905 (no edit): not even asked.
    dialogs.typed = {"5"};
    // The typed "5" is a valid formula, so only the refusal keeps it from replacing 1200.
    dialogs.answers = {false};
    table.OpenCell(row, 15, 0, true);
    EXPECT_DOUBLE_EQ(Read(kAlimentation).objectif, 1200);
    // Counted after the cancelled prompt, so any further dialog can only come from the call
    // without editing.
    const std::size_t asked = dialogs.shown.size();
    table.OpenCell(row, 15, 0, false);
    EXPECT_EQ(dialogs.shown.size(), asked);
}

}  // namespace
