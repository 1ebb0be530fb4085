// The group document's opening, closing and preference blocks.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/application/ORVContainer.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/ui/CPPaneHost.h"
#include "system/SystemFeedback.h"
#include "tests/app/account/datasets/StoredRecordTestSupport.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/persistence/DataStructureTestSupport.h"
#include "tests/framework/ui/FeedbackTestSupport.h"
#include "tests/system/FileSystemTestSupport.h"
#include "app/group/document/ORVDialogPositions.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVUserPrefsBlocks.h"
#include "app/group/document/ORVUserServices.h"
#include "app/records/ORVUserViewPrefs.h"

namespace {

// The 'USER' codes a group sends, in order.
class UserMessages : public CPListener {
public:
    // Filled in step with data: entry n of one goes with entry n of the other.
    std::vector<unsigned int> codes;
    std::vector<void*> data;
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* datum) override
    {
        if (message != kORVUserMessage)
            return;
        codes.push_back(code);
        data.push_back(datum);
    }
};

// Groups here live over a memory storage that outlasts them, so a test can destroy one and look at
// what it stored. The system feedback is replaced by a counter, which lets a test check that no
// alert was sounded, or how many were.
class GroupDocument : public testing::Test {
protected:
    void SetUp() override
    {
        ORVInstallApplicationStringTable();
        // Returns the feedback that was in place, kept here so that TearDown can put it back.
        mFeedback = InstallSystemFeedback(std::make_unique<CountedBeeps>(beeps));
    }
    void TearDown() override { InstallSystemFeedback(std::move(mFeedback)); }

    // What the group file does once its sets exist.
    static void Open(MemoryGroup& group, bool isNew = false, bool importing = false)
    {
        // The preference blocks are read before the initialiser completes the lists. Tests that
        // call IUserPreferences again repeat the second step alone.
        group.LoadPreferences();
        group.IUserPreferences(isNew, importing, true, false, false);
    }

    // By default the rate is 1 over 1, which the opening leaves as it is for the reference
    // currency.
    static void AddDevise(MemoryGroup& group, short id, const char* code, double taux = 1, double base = 1)
    {
        Devise devise;
        devise.taux = taux;
        devise.base = base;
        group.GetDevises().AddResource(id, PStr(code), devise, nullptr);
    }

    // The result of GetResource is dropped, so a missing entry is not reported here; a test has to
    // check for it separately where that matters.
    static Devise GetDevise(MemoryGroup& group, short id)
    {
        Devise devise;
        group.GetDevises().GetResource(id, &devise);
        return devise;
    }

    // Counted up by the feedback installed in SetUp.
    int beeps = 0;
    CPMemoryResourceStorage storage;

private:
    std::unique_ptr<SystemFeedback> mFeedback;
};

// Currencies

TEST_F(GroupDocument, ANewGroupHasTheEuroAloneAsReference)
{
    MemoryGroup group(storage);
    Open(group, true);

    ORVUserDevisesSet& devises = group.GetDevises();
    ASSERT_EQ(devises.GetResourcesCount(), 1);
    EXPECT_EQ(NameOf(devises, 1), "EUR");
    const Devise euro = GetDevise(group, 1);
    EXPECT_EQ(Bytes(euro.monnaie), "Euro");
    // Names and symbols are held in Mac Roman, where this byte is the euro sign.
    EXPECT_EQ(Bytes(euro.symbol), "\xDB");
    EXPECT_EQ(euro.taux, 1.0);
    EXPECT_EQ(euro.base, 1.0);
}

TEST_F(GroupDocument, AFormerNationalReferenceGainsTheEuroAtItsFixedRateOnce)
{
    // The franc and the mark have a fixed euro rate; the dollar has none, so its group still gains
    // the euro but with a rate of 0 for the user to see as not set.
    const struct {
        const char* reference;
        double rate;  // 0: not set
    } cases[] = {{"FRF", 6.55957}, {"DEM", 1.95583}, {"USD", 0}};
    for (const auto& c : cases) {
        CPMemoryResourceStorage own;
        MemoryGroup group(own);
        AddDevise(group, 1, c.reference);
        Open(group);

        ORVUserDevisesSet& devises = group.GetDevises();
        ASSERT_EQ(devises.GetResourcesCount(), 2) << c.reference;
        EXPECT_EQ(NameOf(devises, 1), c.reference);
        // The new entry is looked up by its code since its ID is chosen by the set; 0 would mean
        // it was not found.
        const short euroID = devises.GetResourceID(PStr("EUR"));
        ASSERT_NE(euroID, 0) << c.reference;
        // ID 1 stays with the reference, which is still the former currency.
        EXPECT_NE(euroID, 1);
        const Devise euro = GetDevise(group, euroID);
        // The rate is held by the euro's own entry: for a franc group, 6.55957 over a base of 1.
        EXPECT_DOUBLE_EQ(euro.taux, c.rate) << c.reference;
        EXPECT_EQ(euro.base, 1.0);
        EXPECT_EQ(Bytes(euro.monnaie), "Euro");

        // The euro is now found by its code, which keeps the opening from adding another at each
        // launch.
        group.IUserPreferences(false, false, true, false, false);
        EXPECT_EQ(devises.GetResourcesCount(), 2) << "a second opening adds nothing";
    }
}

TEST_F(GroupDocument, TheReferenceRateIsResetToOneOverOne)
{
    // One case has the wrong rate and the other the wrong base, so each of the two values is shown
    // to be reset by itself.
    const struct {
        double taux, base;
    } cases[] = {{2, 1}, {1, 0.5}};
    for (const auto& c : cases) {
        CPMemoryResourceStorage own;
        MemoryGroup group(own);
        AddDevise(group, 1, "EUR", c.taux, c.base);
        Open(group);
        const Devise reference = GetDevise(group, 1);
        EXPECT_EQ(reference.taux, 1.0);
        EXPECT_EQ(reference.base, 1.0);
        EXPECT_EQ(group.GetDevises().GetResourcesCount(), 1);
    }
}

TEST_F(GroupDocument, TheEcuReferenceBecomesTheEuroWithNothingAdded)
{
    MemoryGroup group(storage);
    // The entry is renamed in place under ID 1; the count of 1 below shows that no separate euro
    // was added beside it.
    AddDevise(group, 1, "XEU");
    Open(group);
    ASSERT_EQ(group.GetDevises().GetResourcesCount(), 1);
    EXPECT_EQ(NameOf(group.GetDevises(), 1), "EUR");
}

TEST_F(GroupDocument, AnEuroUnderAnotherIDMovesToOneWithTheMembersUsingIt)
{
    MemoryGroup group(storage);
    // No currency holds ID 1 here, so the opening has to give that ID to the euro found at 7.
    AddDevise(group, 7, "EUR");
    AddDevise(group, 3, "USD");
    // Members refer to their currency by ID. The one at 7 has to be rewritten to 1, or it would
    // point to an entry that is gone; the one at 3 must not be touched.
    UserCompte inEuro;
    inEuro.devise = 7;
    UserCompte inDollars;
    inDollars.devise = 3;
    group.GetComptes().AddResource(1, PStr("Courant"), inEuro, nullptr);
    group.GetComptes().AddResource(2, PStr("Voyage"), inDollars, nullptr);
    Open(group);

    ORVUserDevisesSet& devises = group.GetDevises();
    EXPECT_FALSE(devises.ResourceExists(short(7)));
    EXPECT_EQ(NameOf(devises, 1), "EUR");
    EXPECT_EQ(devises.GetResourceID(PStr("EUR")), 1);
    // Two, as before the opening: the euro was moved and not copied.
    EXPECT_EQ(devises.GetResourcesCount(), 2);

    UserCompte compte;
    group.GetComptes().GetResource(1, &compte);
    EXPECT_EQ(compte.devise, 1);
    group.GetComptes().GetResource(2, &compte);
    EXPECT_EQ(compte.devise, 3);
}

// Shared lists and default entries

TEST_F(GroupDocument, EntriesWithoutANameLeaveTheSixSharedLists)
{
    MemoryGroup group(storage);
    CPResourceSet* lists[] = {&group.GetCategories(), &group.GetAffectations(), &group.GetModes(),
                              &group.GetTVAs(),       &group.GetTiers(),        &group.GetAffaires()};
    for (CPResourceSet* list : lists) {
        // The buffer takes its size and contents from the list itself, so one loop serves six
        // different record types.
        std::vector<unsigned char> record(list->GetDefaultSize(), 0);
        list->GetDefaultResource(0, record.data());
        list->AddResource(20, PStr("Gard\x8E"), record.data(), unsigned(record.size()), nullptr);
        list->AddResource(21, PStr(""), record.data(), unsigned(record.size()), nullptr);
        // Makes sure the blank name was really stored, since the set could have given one of its
        // own; without this the removal checked below would prove nothing.
        ASSERT_EQ(NameOf(*list, 21), "");
    }
    Open(group, false, true);
    for (CPResourceSet* list : lists) {
        // The named entry, made from the same record, stays: the name alone decides.
        EXPECT_TRUE(list->ResourceExists(short(20)));
        EXPECT_FALSE(list->ResourceExists(short(21)));
    }
}

TEST_F(GroupDocument, AnEmptyLinkListGetsTheAddressBookUnlessImporting)
{
    {
        // New and importing at once: importing wins and the list stays empty.
        MemoryGroup group(storage);
        Open(group, true, true);
        EXPECT_EQ(group.GetExternLinks().GetResourcesCount(), 0);
    }
    // A fresh storage, because the group above has already closed over the shared one.
    CPMemoryResourceStorage own;
    MemoryGroup group(own);
    Open(group, true);
    CPResourceSet& links = group.GetExternLinks();
    ASSERT_EQ(links.GetResourcesCount(), 1);
    const short id = links.GetNthResource(1, false);
    EXPECT_EQ(NameOf(links, id), "Carnet d'adresses");
    ORVExternLink link;
    // Set to another value before the read, so the 1 below has to come from the stored record.
    link.type = 0;
    ASSERT_TRUE(links.ReadResource(id, &link, sizeof link));
    EXPECT_EQ(link.type, 1);

    // The list is no longer empty, so another opening adds no second link.
    group.IUserPreferences(false, false, true, false, false);
    EXPECT_EQ(links.GetResourcesCount(), 1);
}

TEST_F(GroupDocument, OnlyTheMissingChamberFeeCategoryIsAddedUnderItsBudgetItemWhenThere)
{
    for (bool withPoste : {true, false}) {
        CPMemoryResourceStorage own;
        MemoryGroup group(own);
        // The category is called "Stages" but carries the mark of professional training. The
        // opening goes by the mark: it adds none under the usual name, and the total ends at 2
        // with the chamber fee.
        Categorie formation;
        formation.SetFormationProfessionnelle();
        group.GetCategories().AddResource(4, PStr("Stages"), formation, nullptr);
        CPArray_T<BudgetItem> none;
        // When present, the budget item has ID 8, which the new category's parent must turn out to
        // be.
        if (withPoste)
            group.GetPostes().AddResource(8, PStr("charges de PERSONNEL"), Poste(), none, nullptr);
        Open(group);

        ORVUserCategoriesSet& categories = group.GetCategories();
        EXPECT_EQ(categories.GetResourcesCount(), 2);
        EXPECT_FALSE(categories.ResourceExists(PStr("Formation professionnelle")));
        ASSERT_TRUE(categories.ResourceExists(PStr("Taxe frais de chambre")));
        const short taxe = categories.GetResourceID(PStr("Taxe frais de chambre"));
        ASSERT_NE(taxe, 0);
        Categorie categorie;
        categories.GetResource(taxe, &categorie);
        EXPECT_TRUE(categorie.IsTaxeChambre());
        short parent = 0;
        // A parent of 0 counts as not attached, whatever the call returns. Without the budget item
        // the category is still added, and parent stays 0.
        const bool attached = group.GetPostes().GetSupResourceID(taxe, &parent) && parent != 0;
        EXPECT_EQ(attached, withPoste);
        EXPECT_EQ(parent, withPoste ? 8 : 0);
    }
}

// The initialiser's upward calls

class RecordingServices : public ORVUserServices {
public:
    // Logs its start into the vector of the services that made it. As it holds a reference, those
    // services must outlive the groups using them.
    class Totaux : public ORVUserTotaux {
    public:
        explicit Totaux(std::vector<std::string>& log) : mLog(log) {}
        void IUserTotaux() override { mLog.push_back("totaux"); }

    private:
        std::vector<std::string>& mLog;
    };

    std::unique_ptr<ORVUserTotaux> MakeUserTotaux(ORVUserPreferences&) override
    {
        return std::make_unique<Totaux>(log);
    }
    // The log tells a new group from an existing one, which is how the test sees that the flag was
    // passed on.
    void CheckBareme(ORVUserPreferences&, bool isNew) override { log.push_back(isNew ? "bareme new" : "bareme"); }
    bool SetNote(ORVUserPreferences&, std::uint32_t, std::uint32_t, std::uint32_t, CPText&, ORVSmallNoteInfos&) override
    {
        return false;
    }
    bool GetNote(ORVUserPreferences&, std::uint32_t, std::uint32_t, std::uint32_t, CPText&, ORVSmallNoteInfos&) override
    {
        return false;
    }
    void ClearNote(ORVUserPreferences&, std::uint32_t, std::uint32_t, std::uint32_t) override {}
    void CopyUserPrefs(ORVUserPreferences&, ORVUserPreferences&, CPDialDialog*, long) override
    {
        log.push_back("copy");
    }
    bool FactureToOperation(ORVUserPreferences&, Facture&, ORVGroupCompteInterface&, unsigned*, OpStatus, bool, bool,
                            double) override
    {
        log.push_back("booking");
        return false;
    }

    std::vector<std::string> log;
};

TEST_F(GroupDocument, TheTotalsStartBeforeTheScalesCheckWhichKnowsANewGroup)
{
    RecordingServices services;
    // The services are a program-wide pointer. The former one is kept to be put back, since this
    // one points to a local object.
    ORVUserServices* previous = ORVSetUserServices(&services);
    {
        MemoryGroup group(storage);
        Open(group, true);
        CPMemoryResourceStorage targetStorage;
        MemoryGroup target(targetStorage);
        // The target was not opened, so it adds no totals or scales line; the copy alone is
        // logged.
        group.CopyToUserPrefs(target, nullptr, 0, 0);
    }
    // Done after the inner block, so both groups are gone before their services are replaced.
    ORVSetUserServices(previous);
    EXPECT_EQ(services.log, (std::vector<std::string>{"totaux", "bareme new", "copy"}));

    // With the former services back in place, the same request throws a short instead of doing
    // nothing silently.
    MemoryGroup alone(storage);
    EXPECT_THROW(alone.CopyToUserPrefs(alone, nullptr, 0, 0), short);
}

// Closing and batches

// Notes "ended" and "deleted" as its controller ends and deletes it.
class CountedDependant : public CPLifeDependant {
public:
    CountedDependant(CPLifeControler& controler, std::vector<std::string>& log)
        : CPLifeDependant(controler), mLog(log)
    {
    }
    ~CountedDependant() override { mLog.push_back("deleted"); }
    void DependantEnding() override { mLog.push_back("ended"); }

private:
    std::vector<std::string>& mLog;
};

TEST_F(GroupDocument, TheClosingIsAnnouncedOnceAndTheDependantsEndThenGoOnce)
{
    MemoryGroup group(storage);
    UserMessages heard;
    group.AddListener(&heard, true);
    std::vector<std::string> log;
    // No pointer is kept: the group owns its dependants and deletes them on closing, so a test
    // must not delete them itself.
    new CountedDependant(group, log);
    new CountedDependant(group, log);

    group.BroadcastIsBeingClosed();
    // The second call has to change nothing: without a guard there would be a second code, and
    // perhaps a second ending for dependants already deleted.
    group.BroadcastIsBeingClosed();
    // Each ends (its settings kept in the group) while the group is whole.
    EXPECT_EQ(log, (std::vector<std::string>{"ended", "ended", "deleted", "deleted"}));
    EXPECT_EQ(heard.codes, (std::vector<unsigned int>{kORVUserIsBeingClosed}));
    // The datum is an untyped pointer, so the exact base matters: a listener casts it back to
    // ORVUserPreferences, whose address may differ from that of the whole group. Hence the cast to
    // that base before the one to void.
    EXPECT_EQ(heard.data[0], static_cast<void*>(static_cast<ORVUserPreferences*>(&group)));
    EXPECT_TRUE(group.IsBeingClosed());
    group.Close();
    // Close after an announced closing does not announce it again.
    EXPECT_EQ(heard.codes.size(), 1u);
}

TEST_F(GroupDocument, ABatchOfChangesIsFramedByThreeAndFour)
{
    MemoryGroup group(storage);
    UserMessages heard;
    group.AddListener(&heard, true);
    {
        // The constructor sends the start and the destructor the end, so the batch is closed even
        // when its scope is left by an exception.
        ORVStackUserPrefsLoad batch(group);
        EXPECT_EQ(heard.codes, (std::vector<unsigned int>{kORVUserLoadStarts}));
    }
    EXPECT_EQ(heard.codes, (std::vector<unsigned int>{kORVUserLoadStarts, kORVUserLoadEnds}));
    group.BringToFront();
    EXPECT_EQ(heard.codes.back(), kORVUserBringToFront);
}

TEST_F(GroupDocument, TheGroupChainsItsVariablesToTheGlobalOnesAndAddsNoFunction)
{
    // The global preferences exist before the group is made, so that the group has something to
    // chain to.
    MemoryGlobalPreferences global;
    MemoryGroup group(storage);
    // The group counts the global variables and 13 of its own. The base is named in the call to
    // pick the provider's count.
    EXPECT_EQ(group.CPVariablesProvider::GetNbOfVariables(), global.GetNbOfVariables() + 13);
    EXPECT_EQ(group.CPFunctionsProvider::GetNbOfFunctions(), global.GetNbOfFunctions());
}

TEST_F(GroupDocument, AColourIsFoundByItsEntryWithItsName)
{
    MemoryGroup group(storage);
    RGBColor color;
    // Room for the longest Pascal string: a length byte and 255 characters.
    unsigned char name[256] = {0};
    ASSERT_TRUE(group.GetColor(2, &color, name));
    // The number given is a direct index into the table: 2 finds items[2].
    EXPECT_EQ(color, group.ColorTable().items[2].color);
    EXPECT_EQ(Bytes(name), Bytes(group.ColorTable().items[2].name));
    // The name is optional: with a null pointer the colour is still found.
    EXPECT_TRUE(group.GetColor(2, &color, nullptr));
    // Entry 32 is past what the table answers for, so the call returns false.
    EXPECT_FALSE(group.GetColor(32, &color, name));
}

// A group whose file keeps VAT, as a file class refines it.
class VatGroup : public MemoryGroup {
public:
    using MemoryGroup::MemoryGroup;
    // Overrides a virtual of the group. Seeing true through the document interface shows that the
    // interface asks the group rather than answering for itself.
    bool HasTVA() const override { return true; }
};

TEST_F(GroupDocument, ItsUserDocumentAndItsPartsAnswerWhatTheGroupItselfAnswers)
{
    VatGroup group(storage);
    Open(group, true);
    group.SetResultsDecimals(3);
    ORVUserDocumentInterface& document = ORVUserDocumentOf(group);
    EXPECT_EQ(&document, &group.AsUserDocument());
    EXPECT_EQ(document.GetResultsDecimals(), 3);
    EXPECT_TRUE(document.HasTVA());
    // From the group to one of its parts and back must give the same group, whichever part one
    // starts from.
    EXPECT_EQ(ORVUserPreferencesOf(&document), &group);
    EXPECT_EQ(ORVUserPreferencesOf(static_cast<ORVUserInterface*>(&document)), &group);
    EXPECT_EQ(ORVUserPreferencesOf(&ORVUserSetsOwnerOf(group)), &group);
    EXPECT_EQ(&ORVUserStoreOf(group), static_cast<ORVUserStore*>(&group));

    // An interface of no group leads to none.
    MemoryGroup other(storage);
    EXPECT_NE(ORVUserPreferencesOf(&ORVUserDocumentOf(other)), &group);
    // The cast picks the overload; a null interface is accepted and gives null.
    EXPECT_EQ(ORVUserPreferencesOf(static_cast<ORVUserInterface*>(nullptr)), nullptr);
}

TEST_F(GroupDocument, TheGroupLeavesTheCurrentGroupEmptyWhenDeleted)
{
    // On the heap, so that the test chooses the moment of deletion and can look at the global
    // afterwards.
    auto group = std::make_unique<MemoryGroup>(storage);
    gUserPrefs = &group->AsUserDocument();
    // Deleting the group must clear the global, which would otherwise point into freed memory.
    group.reset();
    EXPECT_EQ(gUserPrefs, nullptr);
}

// Preference blocks

TEST_F(GroupDocument, AGroupWithoutBlocksOpensAtTheDefaultsAndSavesAllOfThem)
{
    {
        MemoryGroup group(storage);
        // Nothing is stored yet, so the values read below are those the blocks are given by
        // default.
        group.LoadPreferences();
        EXPECT_EQ(+group.GetBlocks().backup.delay, 7u);
        EXPECT_EQ(+group.GetBlocks().graphView.type, 4);
    }  // closes as the group file does

    // The stored size of each block, in bytes. These records are read back from existing files, so
    // a change to a record's layout shows up here.
    const struct {
        short id;
        unsigned size;
    } blocks[] = {{1014, 406}, {1042, 6},  {1003, 6},   {1008, 20},  {1036, 22},   {1037, 22},  {1013, 22},
                  {1016, 28},  {1017, 20}, {1010, 20},  {1025, 26},  {1035, 1294}, {1040, 10},  {1045, 1},
                  {1041, 7},   {1021, 20}, {1022, 22},  {1023, 22},  {1024, 1},    {1026, 20},  {1059, 108},
                  {1027, 264}, {1028, 16}, {1086, 16},  {1029, 108}, {1032, 10},   {1033, 10},  {1034, 10},
                  {1030, 10},  {1031, 8},  {1092, 260}, {1093, 524}, {1089, 56},   {1090, 350}, {1043, 10}};
    // A second set opened directly on the same storage, after the group has gone, sees what the
    // closing wrote. The size is variable as each block has its own.
    CPResourceSet preferences(storage, 'PREF', kCPVariableSize);
    // The loop finds a missing block; this count, equal to the rows above, also finds an extra
    // one.
    EXPECT_EQ(preferences.GetResourcesCount(), 35);
    for (const auto& block : blocks) {
        ASSERT_TRUE(preferences.ResourceExists(block.id)) << block.id;
        EXPECT_EQ(preferences.GetResourceSize(block.id), block.size) << block.id;
    }
    // Names are compared exactly as stored, in Mac Roman: 0x8E is e acute and 0x8F e grave.
    EXPECT_EQ(NameOf(preferences, 1041), "GrophView");
    EXPECT_EQ(NameOf(preferences, 1014), "Identit\x8E");
    EXPECT_EQ(NameOf(preferences, 1090), "Bar\x8Fmes");
    // An alert would mean that a block was written under an ID the set has no conversion for.
    EXPECT_EQ(beeps, 0);
}

TEST_F(GroupDocument, TheDialogPositionsAreSavedAndReadBack)
{
    // The position is a program-wide variable, so its value is kept here and put back at the end
    // for the tests that follow.
    const Point saved = gSousOperationDialogPos;
    MemoryGroup group(storage);
    // A Point holds its vertical value first: 120 down, 45 across, as the checks below read them.
    gSousOperationDialogPos = {120, 45};
    group.SavePreferences();
    ORVUserDialogPosSet& positions = group.GetDialogPos();
    for (short id = 2010; id <= 2013; ++id)
        EXPECT_TRUE(positions.ResourceExists(id)) << id;
    EXPECT_EQ(NameOf(positions, 2011), "Position Sous)op\x8Erations");
    EXPECT_EQ(NameOf(positions, 2012), "Position Enum\x8Erations");

    // Cleared so that the position read back has to come from the stored record.
    gSousOperationDialogPos = {0, 0};
    group.LoadPreferences();
    EXPECT_EQ(group.GetSousOperationPos().v, 120);
    EXPECT_EQ(group.GetSousOperationPos().h, 45);
    gSousOperationDialogPos = saved;
}

TEST_F(GroupDocument, ABlockStoredShortKeepsTheTailOfItsDefaults)
{
    MemoryGroup group(storage);
    // Two bytes where the full block takes 10, so the delay lies past the end of what is stored.
    const unsigned char head[2] = {1, 0};  // enabled, then nothing more
    group.GetPreferences().AddResource(1040, PStr("Backup"), head, sizeof head, nullptr);
    // Set to 21 and not left at the default of 7, to show which tail is kept: reading overwrites
    // the two stored bytes and leaves the value in memory, where a reset of the block would give
    // 7.
    group.GetBlocks().backup.delay = 21;
    group.LoadPreferences();
    EXPECT_EQ(+group.GetBlocks().backup.enabled, 1);
    EXPECT_EQ(+group.GetBlocks().backup.delay, 21u);
}

// A storage whose 'PREF' writes fail while told to.
class FailingPreferencesStorage : public CPMemoryResourceStorage {
public:
    bool failing = false;
    void AddResource(unsigned long long ref, short id, const CPDataEncoding& encoding, const unsigned char* name,
                     const void* data, unsigned int size, short* position) override
    {
        // Other sets go on working. The throw comes before the inherited call, so the failed
        // record is not stored.
        if (failing && ref == 'PREF')
            throw short(-34);  // disk full
        CPMemoryResourceStorage::AddResource(ref, id, encoding, name, data, size, position);
    }
};

TEST_F(GroupDocument, AFailedBlockWriteReachesTheCaller)
{
    FailingPreferencesStorage failing;
    MemoryGroup group(failing);
    // Turned on once the group exists, so that the failure falls in SavePreferences and not in its
    // construction.
    failing.failing = true;
    EXPECT_THROW(group.SavePreferences(), short);
    // The group saves its preferences again as it closes at the end of the scope. Writing must
    // work by then, as an exception leaving a destructor would end the program.
    failing.failing = false;
}

// The 'PREF' set

class PreferenceRecords : public GroupDocument {
protected:
    // Declares its data as PowerPC, which is big-endian, so on a little-endian machine numbers
    // have to be swapped on the way in and out.
    CPMemoryResourceStorage bigEndian{CPDataEncoding(CPMacPowerPCEncoding())};
};

TEST_F(PreferenceRecords, TheEuroConverterReadsBackFromTheOtherByteOrder)
{
    MemoryGroup group(bigEndian);
    ORVEuroConverterPrefs written;
    // The bytes of this amount differ when reversed, so a missing swap cannot go unnoticed.
    written.firstAmount = 152.45;
    written.firstToSecond = 0;
    group.GetPreferences().WriteResource(1025, PStr("Convertisseur Euro"), &written, sizeof written);

    ORVEuroConverterPrefs raw;
    CPDataEncoding stored;
    // GetResource hands over the stored bytes as they are, with their encoding, while ReadResource
    // further down converts them to the machine's order.
    ASSERT_EQ(group.GetPreferences().GetResource(1025, &stored, &raw, sizeof raw), sizeof raw);
    // Copied into locals first, because EXPECT_EQ takes its arguments by reference and the
    // record's fields need not be aligned.
    const double rawAmount = raw.firstAmount;
    const DeviseCode rawCode = raw.firstDevise;
    EXPECT_EQ(rawAmount, EndianNum_Swap(152.45)) << "stored big-endian";
    EXPECT_EQ(rawCode, DeviseCode(written.firstDevise)) << "codes are characters";

    ORVEuroConverterPrefs read;
    // Changed from the written value, so the equality of the whole record below has to come from
    // the read.
    read.firstAmount = 0;
    ASSERT_TRUE(group.GetPreferences().ReadResource(1025, &read, sizeof read));
    EXPECT_EQ(std::memcmp(&read, &written, sizeof read), 0);
    EXPECT_EQ(beeps, 0);
}

TEST_F(PreferenceRecords, StreamsAndArraysAreStoredAsWrittenWithoutAlert)
{
    MemoryGroup group(bigEndian);
    const unsigned char bytes[6] = {1, 2, 3, 4, 5, 6};
    // Streams and arrays have no fixed layout to swap. Their IDs are accepted as they are, and six
    // different bytes would betray any change of order.
    for (short id : {1060, 10000, 10001, 10005, 10029, 10035, 10042}) {
        group.GetPreferences().WriteResource(id, PStr("x"), bytes, sizeof bytes);
        unsigned char raw[6] = {};
        CPDataEncoding stored;
        group.GetPreferences().GetResource(id, &stored, raw, sizeof raw);
        EXPECT_EQ(std::memcmp(raw, bytes, sizeof raw), 0) << id;
        unsigned char read[6] = {};
        // Checked a second time through the converting read, which must leave these bytes alone as
        // well.
        ASSERT_TRUE(group.GetPreferences().ReadResource(id, read, sizeof read));
        EXPECT_EQ(std::memcmp(read, bytes, sizeof read), 0) << id;
    }
    EXPECT_EQ(beeps, 0);
}

TEST_F(PreferenceRecords, OtherIDsAreKeptUnconvertedWithOneAlertEachWay)
{
    MemoryGroup group(bigEndian);
    const unsigned char bytes[4] = {9, 8, 7, 6};
    for (short id : {1044, 1061, 10002}) {
        // Reset for each ID, so the counts of 1 after the write and 2 after the read belong to
        // that ID.
        beeps = 0;
        group.GetPreferences().WriteResource(id, PStr("x"), bytes, sizeof bytes);
        EXPECT_EQ(beeps, 1) << id;
        unsigned char raw[4] = {};
        CPDataEncoding stored;
        group.GetPreferences().GetResource(id, &stored, raw, sizeof raw);
        // The alert does not stop the write: the bytes are stored unchanged, and the read returns
        // them the same way.
        EXPECT_EQ(std::memcmp(raw, bytes, sizeof raw), 0) << id;
        unsigned char read[4] = {};
        ASSERT_TRUE(group.GetPreferences().ReadResource(id, read, sizeof read));
        EXPECT_EQ(beeps, 2) << id;
        EXPECT_EQ(std::memcmp(read, bytes, sizeof read), 0) << id;
    }
}

TEST_F(PreferenceRecords, TwoRecordsMayShareAName)
{
    MemoryGroup group(storage);
    ORVDataViewerPrefs prefs;
    // A record is known by its ID; the name is a label, and adding it a second time must not be
    // refused.
    group.GetPreferences().AddResource(1046, PStr("Tri"), &prefs, sizeof prefs, nullptr);
    group.GetPreferences().AddResource(1047, PStr("Tri"), &prefs, sizeof prefs, nullptr);
    EXPECT_EQ(NameOf(group.GetPreferences(), 1047), "Tri");
}

// Model files

// An application object that has only a models folder.
class ModelsContainer : public ORVContainer {
public:
    using ORVContainer::GetModelsFolder;

    // Set by the fixture to the test's temporary folder.
    CPFileSpec modelsFolder;

    void BecomeTheTarget() override {}
    bool GetCommandState(unsigned long, bool*, bool*) override { return false; }
    bool DoCommand(unsigned long) override { return false; }
    CPNullObject* GetPlatformModelObject() const override { return nullptr; }
    std::unique_ptr<ORVGlobalPreferences> MakeGlobalPreferences() override { return nullptr; }
    ORVUserDocumentPtr OpenUserPreferences(CPFileSpec*, bool*) override { return nullptr; }
    bool OpenDocument() override { return false; }
    bool CreateCompte(CPFileSpec, ORVCompteDocumentInterface**, bool) override { return false; }
    bool OpenCompte(CPFileSpec&, ORVCompteDocumentInterface**, bool, bool) override { return false; }
    bool CreateCompteFile(CPFileSpec, ORVCompteDocumentInterface**, bool) override { return false; }
    // The one folder this object can give. As this overload would hide the inherited ones of the
    // same name, the using declaration above keeps them reachable.
    bool GetModelsFolder(CPFileSpec* out) override
    {
        *out = modelsFolder;
        return true;
    }
    bool GetDocumentationFolder(CPFileSpec*) override { return false; }
    bool GetExamplesFolder(CPFileSpec*) override { return false; }
    bool GetDocumentationHTMLFolder(CPFileSpec*) override { return false; }
    bool GetResourceFile(const unsigned char*, CPFileSpec*) override { return false; }
    CPPlateformWindowOwnerSupervisor& GetWindowOwnerSupervisor() override { return mSupervisor; }

private:
    // Held as a member because the getter has to return a reference.
    CPPlateformWindowOwnerSupervisor mSupervisor;
};

class ModelFiles : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        ORVInstallApplicationStringTable();
        container.modelsFolder = CPFileSpec(root);
        // The groups here are given no context, so the models folder is reached through the
        // program's application object.
        gContainer = &container;
    }
    void TearDown() override
    {
        // Cleared while the container, a member of this fixture, still exists.
        gContainer = nullptr;
        TemporaryFolderTest::TearDown();
    }

    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope dialogsScope{dialogs};
    ModelsContainer container;
    CPMemoryResourceStorage storage;
    // The imported list has its own storage, apart from the group's. The set is declared after it
    // and the structure after the set, since each one is initialised from the one before.
    CPMemoryResourceStorage listStorage;
    EntrySet entries{listStorage};
    EntryStructure structure{&entries};
};

TEST_F(ModelFiles, AMissingModelFileReadsNothing)
{
    MemoryGroup group(storage);
    EXPECT_FALSE(group.LoadDefaultModel(kModelsCategories, PStr("Absent"), &entries, structure));
    // A failed load leaves the list as it was, here empty.
    EXPECT_EQ(entries.GetResourcesCount(), 0);
}

TEST_F(ModelFiles, AModelFileOfTwoRecordLinesImportsTwoRecords)
{
    CPFileSpec folder;
    // The folder for this kind of model takes its name from the application's strings, so the
    // string table must be installed first. In the text below, lines end with a carriage return,
    // and the literal is broken after the first accented letter because the f that follows would
    // be read as part of the hexadecimal escape.
    ASSERT_TRUE(CPMakeDirectory(CPFileSpec(root), CPString(361, 14), &folder));
    // The column names, then one record a line.
    std::ofstream(folder.GetPath() / "Essai.txt") << "Nom\tMontant\tR\x8E"
                                                     "f\x8E"
                                                     "rence\tNote\r"
                                                     "Loyer\t750\t1\tavril\r"
                                                     "Eau\t30\t2\tmai\r";

    MemoryGroup group(storage);
    // The model is asked for by its name without the .txt the file carries.
    ASSERT_TRUE(group.LoadDefaultModel(kModelsCategories, PStr("Essai"), &entries, structure));
    // The line of column names is not counted as a record.
    ASSERT_EQ(entries.GetResourcesCount(), 2);
    Entry eau;
    // Found by the first column, which became the entry's name; the second and third columns gave
    // its amount and reference.
    ASSERT_TRUE(entries.ReadResource(entries.GetResourceID(PStr("Eau")), &eau));
    EXPECT_EQ(eau.amount, 30);
    EXPECT_EQ(eau.ref, 2);
    // The same name under another kind finds nothing: the kind decides where the file is looked
    // for.
    EXPECT_FALSE(group.LoadDefaultModel(kModelsDevises, PStr("Essai"), &entries, structure));
}

}  // namespace
