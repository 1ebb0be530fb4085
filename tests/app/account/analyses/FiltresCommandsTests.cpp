// The sheet and filter commands of the filters module: names asked and
// refused, sheets generated from the operations met with one assignment or
// one category, and filters made, copied, moved and deleted in the sheets'
// order.

#include "tests/app/account/analyses/FiltresTestSupport.h"

#include "app/group/document/ORVCurrentGroup.h"
#include "app/records/ORVOperation.h"
#include "framework/lists/CPTableSelection.h"

namespace {

std::string Latin(const std::string& utf8)
{
    return Utf8ToMacRoman(utf8);
}

}  // namespace

class FiltresCommands : public FiltresFixture {
protected:
    void SetUp() override
    {
        FiltresFixture::SetUp();
        scope = std::make_unique<CPRecordingDialogs::Scope>(dialogs);
    }
    void TearDown() override
    {
        scope.reset();
        FiltresFixture::TearDown();
    }
    std::vector<std::string> Alerts()
    {
        std::vector<std::string> texts;
        for (const auto& shown : dialogs.shown)
            if (shown.kind == CPRecordingDialogs::Kind::Alert)
                texts.push_back(shown.message);
        return texts;
    }
    // The last question asked.
    CPRecordingDialogs::Shown LastAsk()
    {
        for (auto shown = dialogs.shown.rbegin(); shown != dialogs.shown.rend(); ++shown)
            if (shown->kind == CPRecordingDialogs::Kind::Ask)
                return *shown;
        return {};
    }
    std::vector<std::string> SetNames()
    {
        std::vector<std::string> names;
        for (short n = 1; n <= Sets().GetResourcesCount(); ++n) {
            unsigned char name[256] = {0};
            Sets().GetResourceName(Sets().GetNthResource(n, true), name);
            names.push_back(Bytes(name));
        }
        return names;
    }
    // The filters' full names of a sheet, in its order.
    std::vector<std::string> SheetFilters(short set)
    {
        std::vector<std::string> names;
        for (short n = 1; n <= Sets().GetSubResourcesCount(set); ++n) {
            unsigned char name[256] = {0};
            Filters().GetResourceName(Sets().GetNthSubResource(set, n), name);
            names.push_back(Bytes(name));
        }
        return names;
    }
    // An operation with split lines of (amount, category, assignment).
    void AddSplitOp(double montant, short categorie, short affectation,
                    const std::vector<std::tuple<double, short, short>>& lines)
    {
        Operation op;
        op.montant = montant;
        op.categorie = categorie;
        op.affectation = affectation;
        op.mois = 3;
        op.date = CPGetDate(10, 3, 2024);
        unsigned int position = 0;
        compte->AddOperation(op, &position, false);
        for (const auto& [amount, lineCategorie, lineAffectation] : lines) {
            SousOperation line(op);
            line.montant = amount;
            line.categorie = lineCategorie;
            line.affectation = lineAffectation;
            line.mois = 3;
            compte->AddSousOperation(position, line, nullptr);
        }
    }
    void Select(CPTableView& view, int row)
    {
        view.GetSelection()->ClearSelection();
        view.GetSelection()->SelectRow(row, 0);
    }

    CPRecordingDialogs dialogs;
    std::unique_ptr<CPRecordingDialogs::Scope> scope;
    SelectionEditor editor;
    SheetChooser chooser;
};

TEST_F(FiltresCommands, SheetNamesAreRefusedWhenEmptyOrTakenAndTheBaseSheetStays)
{
    AddSet(1, "Fixes");
    auto module = MakeFiltres();
    // Taken, then empty, then the base sheet's name, which no record has.
    dialogs.typed = {"Fixes", "", "Feuille de base"};
    module->DoCommand(kFiltresNewSetCommand);
    EXPECT_EQ(Alerts(), (std::vector<std::string>{Latin("Nom de feuille de filtres déjà existant !"),
                                                  "Nom de feuille de filtres incorrect !"}));
    ASSERT_EQ(dialogs.shown.size(), 5u);
    EXPECT_EQ(dialogs.shown[2].answer, "Fixes");  // asked again with the text typed
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"Fixes", "Feuille de base"}));
    EXPECT_NE(module->GetCurrentSetID(), 0);
    EXPECT_EQ(module->sets->GetValue(), 7);

    // Cancel creates nothing.
    dialogs.typed.clear();
    dialogs.answers = {false};
    module->DoCmdNewFiltersSet();
    EXPECT_EQ(SetNames().size(), 2u);

    // Renaming to its own name is refused; another name is taken.
    module->SelectFiltersSet(1);
    dialogs.shown.clear();
    dialogs.typed = {"Fixes", "Charges"};
    module->DoCommand(kFiltresRenameSetCommand);
    EXPECT_EQ(Alerts(), std::vector<std::string>{Latin("Nom de feuille de filtres déjà existant !")});
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"Charges", "Feuille de base"}));
    EXPECT_EQ(module->GetCurrentSetID(), 1);
    EXPECT_EQ(module->Items()[5], "Charges");

    // The base sheet cannot be deleted.
    module->SelectFiltersSet(0);
    dialogs.shown.clear();
    module->DoCmdDeleteFiltersSet();
    EXPECT_EQ(Alerts(), std::vector<std::string>{"Vous ne pouvez supprimer la feuille de filtres de base !"});
    module->DoCmdRenameFiltersSet();  // nothing asked
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

TEST_F(FiltresCommands, DeletingASheetDeletesItsFiltersAndShowsTheBaseSheet)
{
    AddFilter(1, "Courses", kAlimentation);
    AddFilter(2, "Loyer", kLoyer);
    AddFilter(3, "Salaire", kSalaire);
    AddFilter(4, "Livret", kLivret);
    AddSet(1, "Trois");
    for (short filter : {1, 2, 3})
        FileUnder(filter, 1);
    auto module = MakeFiltres();
    module->SelectFiltersSet(1);
    dialogs.answers = {false};
    module->DoCommand(kFiltresDeleteSetCommand);
    EXPECT_EQ(Filters().GetResourcesCount(), 4);
    dialogs.answers = {true};
    module->DoCommand(kFiltresDeleteSetCommand);
    EXPECT_EQ(dialogs.shown.back().message,
              Latin("Confirmez-vous la suppression de la feuille de filtres et de ses filtres ?"));
    EXPECT_EQ(Filters().GetResourcesCount(), 1);
    EXPECT_EQ(Sets().GetResourcesCount(), 0);
    EXPECT_EQ(module->GetCurrentSetID(), 0);
    EXPECT_EQ(FilterRows(*module), std::vector<std::string>{"Livret"});
}

TEST_F(FiltresCommands, ASheetForAnAssignmentHoldsTheCategoriesMetWithItInTheOrderFirstMet)
{
    AddOp(-30, kLoyer, 3, 2024, kOpEngagee, kAffA);
    AddOp(-10, 0, 3, 2024, kOpEngagee, kAffA);              // no category
    AddOp(-99, kAlimentation, 3, 2024, kOpEngagee, kAffB);  // another assignment
    // Lines: one of the operation's own category gives nothing more, one
    // of another category under A joins.
    AddSplitOp(-50, kAlimentation, kAffA, {{-20, kAlimentation, kAffA}, {-30, kDivers, kAffA}});
    AddOp(-5, kLoyer, 4, 2024, kOpEngagee, kAffA);  // met already

    auto module = MakeFiltres();
    chooser.choices = {kAffA};
    dialogs.typed = {"Maison"};
    module->DoCommand(kFiltresNewAffectationSetCommand);
    ASSERT_EQ(chooser.titles.size(), 1u);
    EXPECT_EQ(chooser.titles[0], "Pour quellle affectation ?");
    EXPECT_FALSE(chooser.undefinedRows[0]);
    EXPECT_EQ(LastAsk().answer, "Maison");  // the name proposed
    const short set = module->GetCurrentSetID();
    ASSERT_NE(set, 0);
    const std::vector<std::string> names = SheetFilters(set);
    ASSERT_EQ(names.size(), 4u);
    const std::string expected[] = {"]Loyer", Latin("]Non défini"), "]Alimentation", "]Divers"};
    for (std::size_t n = 0; n < 4; ++n) {
        const short id = Sets().GetNthSubResource(set, static_cast<short>(n + 1));
        EXPECT_EQ(names[n], "[" + std::to_string(id) + expected[n]);
    }
    EXPECT_EQ(FilterRows(*module)[0], "Loyer");

    // The Loyer filter counts Loyer under A alone; Alimentation under A
    // counts the operation less its lines of other categories.
    EXPECT_DOUBLE_EQ(FCell(*module, 1, 3), -30);
    EXPECT_DOUBLE_EQ(FCell(*module, 1, 4), -5);
    EXPECT_DOUBLE_EQ(FCell(*module, 2, 3), -10);
    EXPECT_DOUBLE_EQ(module->GetTable().GetNumTotal(3, 1, nullptr, nullptr, nullptr), -90);

    // A second sheet for A: other records, other names.
    chooser.choices = {kAffA};
    dialogs.typed = {"Maison 2"};
    module->DoCommand(kFiltresNewAffectationSetCommand);
    const short second = module->GetCurrentSetID();
    ASSERT_NE(second, set);
    EXPECT_EQ(Filters().GetResourcesCount(), 8);
    for (short n = 1; n <= 4; ++n)
        EXPECT_NE(Sets().GetNthSubResource(set, n), Sets().GetNthSubResource(second, n));

    // An assignment met nowhere makes no sheet.
    dialogs.shown.clear();
    chooser.choices = {kAffB};
    dialogs.typed = {"Travail"};
    AddOp(-1, kDivers, 5, 2024, kOpEngagee, 0);
    const short sets = Sets().GetResourcesCount();
    chooser.choices = {3};  // no assignment 3 in use
    Affectation third;
    compte->GetAffectations().AddResource(3, PStr("Vacances"), &third, sizeof third, nullptr);
    module->DoCommand(kFiltresNewAffectationSetCommand);
    EXPECT_EQ(Sets().GetResourcesCount(), sets);
    EXPECT_EQ(Alerts().back(),
              Latin("Aucune catégorie de dépense ou de revenu n'a été trouvée pour cette affectation."));
    // A cancelled chooser asks nothing.
    dialogs.shown.clear();
    module->DoCommand(kFiltresNewAffectationSetCommand);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(FiltresCommands, ASheetForACategoryHoldsTheAssignmentsMetWithIt)
{
    AddOp(-30, kLoyer, 3, 2024, kOpEngagee, kAffB);
    AddOp(-10, kLoyer, 3, 2024, kOpEngagee, 0);
    // Lines of the category count by their own assignment when it is not
    // their operation's.
    AddSplitOp(-50, kAlimentation, 0, {{-20, kLoyer, kAffA}, {-5, kLoyer, kAffB}, {-7, kLoyer, 0}});
    auto module = MakeFiltres();
    chooser.choices = {kLoyer};
    dialogs.typed = {"Loyer"};
    module->DoCommand(kFiltresNewCategorieSetCommand);
    EXPECT_EQ(chooser.titles.back(), Latin("Pour quellle catégorie ?"));
    const short set = module->GetCurrentSetID();
    EXPECT_EQ(FilterRows(*module), (std::vector<std::string>{"Travail", Latin("Non défini"), "Maison"}));
    EXPECT_DOUBLE_EQ(FCell(*module, 1, 3), -35);
    EXPECT_DOUBLE_EQ(FCell(*module, 2, 3), -17);
    EXPECT_DOUBLE_EQ(FCell(*module, 3, 3), -20);
    ASSERT_EQ(Sets().GetSubResourcesCount(set), 3);

    chooser.choices = {kSalaire};
    dialogs.typed = {"Salaire"};
    module->DoCommand(kFiltresNewCategorieSetCommand);
    EXPECT_EQ(Alerts().back(), Latin("Aucune affectation n'a été trouvée pour cette catégorie."));
    EXPECT_EQ(module->GetCurrentSetID(), set);
}

TEST_F(FiltresCommands, NewAndDuplicatedFiltersComeAtTheTopAndUnderTheirOriginal)
{
    AddFilter(1, "Courses", kAlimentation);
    AddFilter(2, "Loyer", kLoyer);
    AddSet(1, "Fixes");
    FileUnder(2, 1);
    auto module = MakeFiltres();
    auto viewOwner = MakeView(*module);
    CPTableView& view = **viewOwner;

    // In the base sheet first.
    dialogs.typed = {"Essence"};
    editor.answers = {true};
    module->DoCommand(kFiltresNewFilterCommand);
    EXPECT_EQ(LastAsk().message, "Nom du nouveau filtre ?");
    EXPECT_EQ(LastAsk().answer, "Nouveau filtre");
    EXPECT_EQ(editor.offered, std::vector<std::string>{"Essence"});
    EXPECT_EQ(FilterRows(*module), (std::vector<std::string>{"Essence", "Courses"}));
    // In a named sheet.
    module->SelectFiltersSet(1);
    dialogs.typed = {"Eau"};
    editor.answers = {true};
    module->DoCommand(kFiltresNewFilterCommand);
    EXPECT_EQ(FilterRows(*module), (std::vector<std::string>{"Eau", "Loyer"}));
    // Cancelled in the editor: nothing added.
    dialogs.typed = {"Gaz"};
    editor.answers = {false};
    module->DoCommand(kFiltresNewFilterCommand);
    EXPECT_EQ(Filters().GetResourcesCount(), 4);

    // Duplicated right under its original, named after it.
    Select(view, 2);
    editor.answers = {true};
    module->DoCommand(kFiltresDuplicateFilterCommand);
    EXPECT_EQ(editor.offered.back(), "Loyer 1");
    Select(view, 2);
    editor.answers = {true};
    module->DoCommand(kFiltresDuplicateFilterCommand);
    EXPECT_EQ(FilterRows(*module), (std::vector<std::string>{"Eau", "Loyer", "Loyer 2", "Loyer 1"}));

    // Renamed as typed, brackets included; edited with its name.
    Select(view, 1);
    dialogs.typed = {"[7]Eau froide"};
    module->DoCommand(kFiltresRenameFilterCommand);
    EXPECT_EQ(SheetFilters(1)[0], "[7]Eau froide");
    editor.answers = {true};
    editor.renames = {"Eau chaude"};
    module->DoCommand(kFiltresEditFilterCommand);
    EXPECT_EQ(SheetFilters(1)[0], "Eau chaude");
    EXPECT_EQ(editor.offered.back(), "[7]Eau froide");
}

TEST_F(FiltresCommands, FiltersMoveAndCopyBetweenSheetsUpAndDownAndAreDeletedByTheirShownName)
{
    AddFilter(1, "[12]Loyer", kLoyer);
    AddFilter(2, "Courses", kAlimentation);
    AddFilter(3, "Salaire", kSalaire);
    AddSet(1, "Fixes");
    AddSet(2, "Vide");
    for (short filter : {1, 2, 3})
        FileUnder(filter, 1);
    auto module = MakeFiltres();
    module->SelectFiltersSet(1);
    auto viewOwner = MakeView(*module);
    CPTableView& view = **viewOwner;

    // Copied to the base sheet: the original and the sheet shown stay.
    Select(view, 2);
    chooser.choices = {0};
    module->DoCommand(kFiltresDuplicateToCommand);
    EXPECT_EQ(chooser.titles.back(), Latin("Sélectionnez une feuille :"));
    EXPECT_TRUE(chooser.undefinedRows.back());
    EXPECT_EQ(chooser.starts.back(), 0);
    EXPECT_EQ(SheetFilters(1), (std::vector<std::string>{"[12]Loyer", "Courses", "Salaire"}));
    EXPECT_EQ(SheetFilters(0), std::vector<std::string>{"Courses 1"});
    EXPECT_EQ(module->GetCurrentSetID(), 1);
    EXPECT_TRUE(module->FilterSelected());

    // Moved to its own sheet: on top.
    Select(view, 3);
    chooser.choices = {1};
    module->DoCommand(kFiltresAffectToCommand);
    EXPECT_EQ(SheetFilters(1), (std::vector<std::string>{"Salaire", "[12]Loyer", "Courses"}));
    // Moved to a later, empty sheet: its only filter.
    Select(view, 2);
    chooser.choices = {2};
    module->DoCommand(kFiltresAffectToCommand);
    EXPECT_EQ(SheetFilters(1), (std::vector<std::string>{"Salaire", "Courses"}));
    EXPECT_EQ(SheetFilters(2), std::vector<std::string>{"[12]Loyer"});
    // A cancelled chooser moves nothing.
    Select(view, 1);
    module->DoCommand(kFiltresAffectToCommand);
    EXPECT_EQ(SheetFilters(1), (std::vector<std::string>{"Salaire", "Courses"}));

    // Up on the first and down on the last beep; otherwise they swap and the
    // moved row is selected, the table turned or not.
    const int beeps = feedback->beeps;
    Select(view, 1);
    module->DoCommand(kFiltresMoveUpCommand);
    Select(view, 2);
    module->DoCommand(kFiltresMoveDownCommand);
    EXPECT_EQ(feedback->beeps, beeps + 2);
    module->DoCommand(kFiltresMoveUpCommand);
    EXPECT_EQ(SheetFilters(1), (std::vector<std::string>{"Courses", "Salaire"}));
    EXPECT_TRUE(view.GetSelection()->RowIsSelected(1));
    view.DoSwapRowsAndColumns();
    view.GetSelection()->ClearSelection();
    view.GetSelection()->SelectColumn(1, 0);
    module->DoCommand(kFiltresMoveDownCommand);
    EXPECT_EQ(SheetFilters(1), (std::vector<std::string>{"Salaire", "Courses"}));
    EXPECT_TRUE(view.GetSelection()->RowIsSelected(2));

    // Deleted by the name it shows, whatever sheet it is in.
    module->SelectFiltersSet(2);
    view.DoSwapRowsAndColumns();
    Select(view, 1);
    dialogs.answers = {false};
    module->DoCommand(kFiltresDeleteFilterCommand);
    EXPECT_EQ(dialogs.shown.back().message, "Supprimer le filtre Loyer ?");
    EXPECT_TRUE(Filters().ResourceExists(1));
    dialogs.answers = {true};
    module->DoCommand(kFiltresDeleteFilterCommand);
    EXPECT_FALSE(Filters().ResourceExists(1));
    EXPECT_TRUE(FilterRows(*module).empty());
}

TEST_F(FiltresCommands, TheActionsPopUpRunsNewEditRenameAndDelete)
{
    AddFilter(1, "Courses", kAlimentation);
    auto module = MakeFiltres();
    auto viewOwner = MakeView(*module);
    CPTableView& view = **viewOwner;
    Select(view, 1);
    module->actions->SetValue(4);
    dialogs.answers = {true};
    module->DoCommand(kFiltresActionsCommand);
    EXPECT_EQ(Filters().GetResourcesCount(), 0);
    module->actions->SetValue(1);
    dialogs.typed = {"Essence"};
    editor.answers = {true};
    module->DoCommand(kFiltresActionsCommand);
    EXPECT_EQ(FilterRows(*module), std::vector<std::string>{"Essence"});
}
