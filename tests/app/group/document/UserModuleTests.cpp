// The group view base: which member openings reach it, its invoice relays
// and counter, and the scripting object that asks the group for a view.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/group/document/ORVUserModule.h"
#include "app/records/ORVFactureObject.h"
#include "app/resources/strings/ORVStrings.h"
#include "tests/app/group/document/MemberComptesTestSupport.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/app/group/document/TestGroupContext.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/system/FileSystemTestSupport.h"
#include "app/group/document/ORVUserModuleRegistry.h"

namespace {

namespace fs = std::filesystem;

// A concrete view for the tests. It overrides the opening callback to keep each announced
// account's name in order, so a test can compare exactly which openings got through the base's
// choice by kind.
class TestUserModule : public ORVUserModule {
public:
    TestUserModule(ORVUserPreferences& group, ModuleGlobal kind) : ORVUserModule(group, kind, 2000) {}
    unsigned int GetModuleType() const override { return 'eSol'; }
    void CompteOpened(ORVGroupCompteInterface& compte) override
    {
        // The buffer holds a Pascal string: one length byte and up to 255 characters.
        unsigned char name[256];
        compte.GetName(name);
        opened.push_back(Bytes(name));
    }
    std::vector<std::string> opened;
};

// A group whose balances view is made on demand.
class ViewsGroup : public MemoryGroup {
public:
    using MemoryGroup::MemoryGroup;
    // Counts every request but makes the view only at the first one, so repeated requests answer
    // the same object. The registry gets a bare pointer while the group keeps ownership; the
    // creator's answer is compared with this view.
    void DoUserShowSoldeGlobal() override
    {
        ++soldesShown;
        if (!soldes)
            soldes = std::make_unique<TestUserModule>(*this, 3);
        GetModuleRegistry().soldes = soldes.get();
    }
    int soldesShown = 0;
    std::unique_ptr<TestUserModule> soldes;
};

class UModMessages : public CPListener {
public:
    std::vector<unsigned int> codes;
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void*) override
    {
        // Other messages of the module are ignored, so the recorded codes can be compared as a
        // whole.
        if (message == kORVUserModuleMessage)
            codes.push_back(code);
    }
};

class UserModule : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        ORVInstallApplicationStringTable();
        // The group is built on the storage and the context, so both are declared before it; the
        // container needs the group's address and therefore comes last.
        group = std::make_unique<ViewsGroup>(storage, context);
        group->groupFile = CPFileSpec(root / "Groupe.grp");
        Write(root / "Groupe.grp", "group");
        container = std::make_unique<MemberContainer>(group.get());
        context.container = container.get();
    }
    void TearDown() override
    {
        // The container holds the group's pointer and goes first, then the context's pointer to it
        // is cleared. The view refers to the group, so it is released before the group.
        container.reset();
        context.container = nullptr;
        if (group)
            group->soldes.reset();
        group.reset();
        TemporaryFolderTest::TearDown();
    }
    void AddMember(const std::string& name, bool solde)
    {
        Write(root / name, "account");
        CPFileSpec file(root / name);
        const short id = group->AddCompte(file, 0);
        UserCompte entry;
        // The entry is read back before the flag is changed, which keeps the values AddCompte gave
        // the other fields.
        group->GetComptes().GetResource(id, &entry);
        entry.solde = solde ? 1 : 0;
        group->GetComptes().SetResource(id, entry);
    }

    // The group's context: the test's container; the program's answers
    // for the rest.
    ContainerGroupContext context;
    CPMemoryResourceStorage storage;
    std::unique_ptr<ViewsGroup> group;
    std::unique_ptr<MemberContainer> container;
};

TEST_F(UserModule, OpeningsReachOnlyTheModulesTheAccountTakesPartIn)
{
    AddMember("Courant", true);
    AddMember("Cache", false);
    TestUserModule balances(*group, 3);
    TestUserModule everyone(*group, 2);
    // Joining the group's module list at construction is not what the test relies on here: each
    // view is also added as a listener.
    group->AddListener(&balances, true);
    group->AddListener(&everyone, true);

    ASSERT_NE(group->OpenCompte(1, false, false), nullptr);
    ASSERT_NE(group->OpenCompte(2, false, false), nullptr);

    // A view of kind 3 hears only of the account whose solde is 1; kind 2 hears of both. The
    // account counts follow the same choice, 1 and 2.
    EXPECT_EQ(balances.opened, std::vector<std::string>{"Courant"});
    EXPECT_EQ(everyone.opened, (std::vector<std::string>{"Courant", "Cache"}));
    EXPECT_EQ(balances.GetNbOfComptes(), 1);
    EXPECT_EQ(everyone.GetNbOfComptes(), 2);
}

TEST_F(UserModule, InvoiceRelaysCountAdditionsUntilAReset)
{
    TestUserModule module(*group, 2);
    group->AddListener(&module, true);
    UModMessages messages;
    module.AddListener(&messages, true);

    Facture facture;
    ORVUserFactureChange change{12, &facture, nullptr};
    // The same change is sent twice and counted twice: additions are counted by message, not by
    // distinct invoice.
    group->BroadcastMessage(kORVUserMessage, kORVUserFactureAdded, &change);
    group->BroadcastMessage(kORVUserMessage, kORVUserFactureAdded, &change);
    EXPECT_EQ(module.GetFacturesCount(), 2u);
    module.Reset();
    EXPECT_EQ(module.GetFacturesCount(), 0u);
    // Each addition is relayed as code 3 and the reset as code 1, in the order they happened.
    EXPECT_EQ(messages.codes, (std::vector<unsigned int>{3, 3, 1}));
}

TEST_F(UserModule, ModulesJoinTheGroupListWhileTheyLive)
{
    unsigned int index = 0;
    {
        TestUserModule module(*group, 2);
        EXPECT_TRUE(module.GetObjectIndex(&index));
        // Positions start at 1, so the only module of the group is at 1. Leaving the block
        // destroys it, and its entry goes with it.
        EXPECT_EQ(index, 1u);
    }
    EXPECT_EQ(group->GetModules().GetNumItems(), 0u);
}

TEST_F(UserModule, StatusCommandsAndSaveAreAnsweredByTheModule)
{
    TestUserModule module(*group, 2);
    bool enabled = false;
    bool checked = false;
    ASSERT_TRUE(module.GetCommandState(ORVUserModule::kSaveCommand, &enabled, &checked));
    EXPECT_TRUE(enabled);
    ASSERT_TRUE(module.GetCommandState(ORVUserModule::kShowAllCommand, &enabled, &checked));
    EXPECT_FALSE(enabled) << "the base shows every status";
    ASSERT_TRUE(module.GetCommandState(ORVUserModule::kShowPointeCommand, &enabled, &checked));
    EXPECT_TRUE(enabled);
    // The state of a status that is shown is both enabled and checked, while showing all is
    // disabled when nothing is hidden.
    EXPECT_TRUE(checked);
}

TEST_F(UserModule, TheCreatorShowsAndAnswersTheViewAsked)
{
    ORVUserModuleCreatorObject creator(*group);
    EXPECT_EQ(creator.GetPlatformModelObject(), nullptr) << "no kind set";
    EXPECT_EQ(group->soldesShown, 0);

    // The call answers false although the type is taken: the next request acts on it and shows the
    // view.
    EXPECT_FALSE(creator.SetObjectProperty('Type', static_cast<long>('eSol')));
    CPNullObject* object = creator.GetPlatformModelObject();
    EXPECT_EQ(group->soldesShown, 1);
    ASSERT_NE(group->soldes, nullptr);
    EXPECT_EQ(object, group->soldes->GetPlatformModelObject());

    creator.SetObjectProperty('Type', static_cast<long>('eLis'));
    EXPECT_EQ(creator.GetPlatformModelObject(), nullptr) << "not a group view";
}

}  // namespace
