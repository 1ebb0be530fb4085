// The settings panes over an account's categories and assignments: adding,
// duplicating, deleting and importing go through the account's sets, with
// their editors, their proposed names and their refusals. The sets are an
// account's store's, whose entries in use are told by the account's
// reference lists.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/account/settings/ORVCompteResourceSetPanes.h"
#include "app/properties/ORVListDataStructures.h"
#include "framework/dialogs/CPImExDialogs.h"
#include "app/resources/strings/ORVStrings.h"
#include "tests/app/account/document/MemoryCompteStore.h"
#include "tests/app/account/document/MemoryCompteStoring.h"
#include "tests/app/account/document/StoreListEntryUses.h"
#include "tests/app/application/ORVRecordingRecordDialogs.h"
#include "tests/framework/dialogs/ImExDialogTestSupport.h"
#include "tests/framework/dialogs/ListTestSupport.h"
#include "tests/framework/persistence/CPRecordingFilePanels.h"
#include "tests/system/FileSystemTestSupport.h"

namespace {

namespace fs = std::filesystem;

// Builds a Pascal string, a length byte followed by the text: "Loyer" gives 5 and then its five
// letters. The length has one byte, so the text must stay within 255 bytes, and the bytes are
// copied unconverted.
std::vector<unsigned char> Name(const std::string& text)
{
    std::vector<unsigned char> name(1, static_cast<unsigned char>(text.size()));
    name.insert(name.end(), text.begin(), text.end());
    return name;
}

// A preferences dialog with the resource-set pane's items.
constexpr short kPaneDialog = 5303;
// Items 1 to 7 belong to the dialog, so the pane's own items start at kOwnItems + 1, which is 8.
constexpr short kOwnItems = 7;

CPDialogDescription PaneDescription()
{
    CPDialogDescription d;
    // The count must match the items pushed below: 7 of the dialog, the pane's list, and 9 from
    // the loop make 17.
    d.count = kOwnItems + 10;
    d.width = 600;
    d.height = 400;
    d.items = {Item(1, kItemTypeDefaultButton, 500, 360, 80, 20, "OK"),
               Item(2, kItemTypeCancelButton, 400, 360, 80, 20, "Annuler"),
               Item(3, kItemTypeButton, 10, 360, 80, 20),
               Item(4, kItemTypeButton, 100, 360, 80, 20),
               Item(5, kItemTypeStaticText, 150, 10, 300, 16),
               Item(6, kItemTypeList, 10, 10, 120, 330),
               Item(7, kItemTypeUserItem, 140, 30, 450, 1),
               Item(kOwnItems + 1, kItemTypeList, 150, 40, 250, 300)};
    // Numbers the pane's items 9 to 17, stacked 20 apart. The turn n == 6 gives item 13, the one
    // user item among the buttons.
    for (short n = 2; n <= 10; ++n) {
        const short item = static_cast<short>(kOwnItems + n);
        d.items.push_back(n == 6 ? Item(item, kItemTypeUserItem, 410, 150, 80, 1)
                                 : Item(item, kItemTypeButton, 410, static_cast<short>(20 * n), 80, 20));
    }
    return d;
}

class CompteResourceSetPanes : public TemporaryFolderTest, public ListDialogFixture {
protected:
    // The order matters: both descriptions are in the table before the dialog is made from its
    // number, and the dialog and data structures exist before the panes that are given their
    // addresses.
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        ORVInstallApplicationStringTable();
        store.SetListEntryUses(&uses);
        store.BuildSets();
        table.Add(kCPImportDialog, ImportDialogDescription());
        table.Add(kPaneDialog, PaneDescription());
        dialog = std::make_unique<CPPrefsDialog>(kPaneDialog, nullptr, false, false);
        categories = std::make_unique<ORVCategorieDataStructure>(&store.GetCategories());
        affectations = std::make_unique<ORVAffectationDataStructure>(&store.GetAffectations());
        categoriePane = std::make_unique<ORVCompteCatResourceSetPane>(dialog.get(), categories.get(), 1,
                                                                      PStr("Cat\x8Egories").bytes, 0, PStr("").bytes,
                                                                      &store.GetCategories());
        affectationPane = std::make_unique<ORVCompteAffResourceSetPane>(dialog.get(), affectations.get(), 2,
                                                                        PStr("Affectations").bytes, 0, PStr("").bytes,
                                                                        &store.GetAffectations());
    }
    // Undoes SetUp backwards. The panes hold plain pointers to the dialog and the data structures,
    // so they go first; the record sets they also point to are the store's, which lasts as long as
    // the fixture.
    void TearDown() override
    {
        affectationPane.reset();
        categoriePane.reset();
        dialog.reset();
        affectations.reset();
        categories.reset();
        TemporaryFolderTest::TearDown();
    }
    // Resources are counted from 1. One buffer serves every turn, so each name is turned into a
    // string of its own before the next one overwrites it.
    std::vector<std::string> Names(CPResourceSet& set)
    {
        std::vector<std::string> names;
        unsigned char name[256];
        for (short n = 1; n <= set.GetResourcesCount(); ++n)
            names.push_back(Bytes(set.GetResourceName(set.GetNthResource(n, true), name)));
        return names;
    }
    // Keeps the alerts that offer no cancel button, so that a confirmation question is not
    // mistaken for a refusal.
    std::vector<std::string> Alerts() const
    {
        std::vector<std::string> texts;
        for (const auto& shown : alerts.shown)
            if (shown.kind == CPRecordingDialogs::Kind::Alert && shown.cancelButton.empty())
                texts.push_back(shown.message);
        return texts;
    }
    // Adds a default record under a fresh ID and returns that ID, with which an operation can then
    // refer to the category.
    short AddCategorie(const std::string& name)
    {
        Categorie record;
        const short id = store.GetCategories().GetUniqueID();
        store.GetCategories().AddResource(id, PStr(name).bytes, &record, sizeof record, nullptr);
        return id;
    }

    // Members are destroyed in reverse order, so each recorder is declared before the scope that
    // refers to it, and the store before the two helpers built on it.
    ORVRecordingRecordDialogs recordDialogs;
    ORVRecordingRecordDialogs::Scope recordDialogsScope{recordDialogs};
    CPRecordingFilePanels panels;
    CPRecordingFilePanels::Scope panelScope{panels};
    MemoryCompteStore store{"Courant"};
    MemoryCompteStoring storing{store};
    StoreListEntryUses uses{store, storing};
    std::unique_ptr<CPPrefsDialog> dialog;
    std::unique_ptr<ORVCategorieDataStructure> categories;
    std::unique_ptr<ORVAffectationDataStructure> affectations;
    std::unique_ptr<ORVCompteCatResourceSetPane> categoriePane;
    std::unique_ptr<ORVCompteAffResourceSetPane> affectationPane;
};

TEST_F(CompteResourceSetPanes, AddingProposesTheSetsNameAndOpensItsEditor)
{
    // The answer is queued before the editor opens, because AddResource runs the editor through
    // before it returns. Its name, "Loyer", takes the place of the proposed one.
    recordDialogs.categorieAnswers.push_back(
        ORVRecordingRecordDialogs::CategorieAnswer{Name("Loyer"), Categorie(), 0, 0});
    categoriePane->AddResource();
    ASSERT_EQ(recordDialogs.categorieDialogs.size(), 1u);
    // The accented letter is a Mac Roman byte, \x8E for é, as the name is compared without
    // conversion to UTF-8.
    EXPECT_EQ(Bytes(recordDialogs.categorieDialogs[0].name.data()), "Nouvelle cat\x8Egorie");
    EXPECT_EQ(Names(store.GetCategories()), (std::vector<std::string>{"Loyer"}));

    // A cancelled editor adds nothing.
    affectationPane->AddResource();
    // No answer was queued for this editor, which counts as a cancel. The dialog is recorded all
    // the same, so its proposed name can still be checked.
    ASSERT_EQ(recordDialogs.affectationDialogs.size(), 1u);
    EXPECT_EQ(Bytes(recordDialogs.affectationDialogs[0].name.data()), "Nouvelle affectation");
    EXPECT_EQ(store.GetAffectations().GetResourcesCount(), 0);
}

TEST_F(CompteResourceSetPanes, DuplicatingCopiesTheRowsRecordUnderAName)
{
    AddCategorie("Loyer");
    recordDialogs.categorieAnswers.push_back(
        ORVRecordingRecordDialogs::CategorieAnswer{Name("Loyer bis"), Categorie(), 0, 0});
    // Rows count from 0, unlike resources, so row 0 is "Loyer".
    categoriePane->DuplicateResource(0);
    EXPECT_EQ(Names(store.GetCategories()), (std::vector<std::string>{"Loyer", "Loyer bis"}));
}

TEST_F(CompteResourceSetPanes, DeletingRemovesAnUnusedRecordAndNamesAUsedOne)
{
    const short loyer = AddCategorie("Loyer");
    AddCategorie("Divers");
    // This operation refers to the first category by its ID, which is what puts that category in
    // use and makes its deletion fail.
    Operation op;
    op.categorie = loyer;
    store.AddMemoryOperation(op);

    EXPECT_FALSE(categoriePane->DeleteResource(0));
    EXPECT_EQ(Alerts(), (std::vector<std::string>{"Impossible de supprimer Loyer\xCA!"}));
    // The refusal left row 0 in place, so "Divers" is still row 1.
    EXPECT_TRUE(categoriePane->DeleteResource(1));
    EXPECT_EQ(Names(store.GetCategories()), (std::vector<std::string>{"Loyer"}));
}

TEST_F(CompteResourceSetPanes, ImportingReadsTheRecordsOfAChosenTextFile)
{
    const fs::path file = root / "affectations.txt";
    // Binary mode keeps the carriage returns as written. The first line is the column title, so
    // the three lines give two records.
    std::ofstream(file, std::ios::binary) << "Nom\rMaison\rVoiture\r";
    // The chosen file and the click that closes the import dialog are both queued first, since
    // ImportResources goes through the panel and the dialog before it returns.
    panels.answers.push_back(CPFileSpec(file));
    factory.scripts.push_back({[](CPRecordingDialogHost& h) { h.ButtonClick(*h.Item(1)); }});
    affectationPane->ImportResources();
    EXPECT_EQ(Names(store.GetAffectations()), (std::vector<std::string>{"Maison", "Voiture"}));
}

}  // namespace
