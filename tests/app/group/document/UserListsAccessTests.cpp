// The list editors over the real group and its member accounts: which
// members an editor's change reaches, which it opens and closes again, the
// wrappers' lifetime, and the detail filters.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/group/document/ORVUserListsAccess.h"
#include "app/group/lists/ORVUserAffectationsListe.h"
#include "app/group/lists/ORVUserCategoriesListe.h"
#include "app/group/lists/ORVUserListViews.h"
#include "tests/app/application/ORVRecordingRecordDialogs.h"
#include "tests/app/group/document/IntegrityTestSupport.h"
#include "tests/app/group/document/ORVRecordingUserCommandServices.h"
#include "tests/framework/ui/CPRecordingHosts.h"

namespace {

// What a member held when it closed: its accounts die with their closing.
using ClosedLists = std::map<std::string, std::vector<std::string>>;

// Copies its category names into the test's map as it is destroyed, so a test can check a member
// that no longer exists. A member missing from the map has not been closed.
class RecordedMember : public FakeMemberCompte {
public:
    // The base is initialised first and gets a copy of name. Only then may mName take it by move.
    RecordedMember(std::string name, CPFileSpec spec, ClosedLists& closed)
        : FakeMemberCompte(name, std::move(spec)), mName(std::move(name)), mClosed(&closed)
    {
    }
    // The body runs before the base is destroyed, so the categories can still be read.
    ~RecordedMember() override { (*mClosed)[mName] = NamesOf(GetCategories()); }

private:
    std::string mName;
    // Not owned: the map must outlive the member.
    ClosedLists* mClosed;
};

// Notes its deletion.
class Sentinel : public CPLifeDependant {
public:
    // The flag is held by address and must outlive the object, which is deleted through the
    // controler it registers with.
    Sentinel(CPLifeControler& controler, bool& deleted) : CPLifeDependant(controler), mDeleted(&deleted) {}
    ~Sentinel() override { *mDeleted = true; }

private:
    bool* mDeleted;
};

// Drives a list editor as a user would: Open builds it with its view, Select picks a line, and a
// command is sent while the dialogs answer from prepared queues. The tests then look at the group,
// the members still open and what closed ones recorded.
class UserListsAccess : public IntegrityTest {
protected:
    void SetUp() override
    {
        IntegrityTest::SetUp();
        // The previous factory is kept so that TearDown can put it back for other tests.
        previousHosts = CPSetHostFactory(&hosts);
    }
    void TearDown() override
    {
        // The view refers to the editor, so it goes first. Both go before the host factory is
        // restored and the base takes the group down.
        list.reset();
        editor.reset();
        CPSetHostFactory(previousHosts);
        IntegrityTest::TearDown();
    }

    ORVUserListsAccess& Access() { return ORVGetUserListsAccess(*group); }

    // Replaces the current editor and view with new ones, so a reference from an earlier Open is
    // no longer valid. The editor is stored first because the view is built on it, and IDataViewer
    // comes once both exist.
    template <class Editor, class View>
    Editor& Open()
    {
        list.reset();
        editor.reset();
        auto made = std::make_unique<Editor>(Access());
        // Keeps the concrete type, which the editor member loses by holding a base pointer.
        Editor& shown = *made;
        editor = std::move(made);
        list =
            std::make_unique<View>(Access(), *editor, nullptr, nullptr, 1, 0, 0, 800, 300, 0, &editor->GetListHeader());
        shown.IDataViewer(nullptr);
        return shown;
    }
    // Replaces the selection with one line. Lines count from 1: the tests pass 1 for a list's
    // first entry.
    void Select(unsigned int index)
    {
        CPArray_T<unsigned int> in;
        in.AddItem(index);
        editor->SetUserSelection(in);
    }

    // A closed member that records its categories when it closes.
    RecordedMember* AddRecordedMember(const std::string& name)
    {
        // The file must exist, since a member whose file is gone cannot be opened.
        Write(root / name, "account");
        CPFileSpec file(root / name);
        group->AddCompte(file, 0);
        auto account = std::make_unique<RecordedMember>(name, file, closed);
        RecordedMember* made = account.get();
        // The container now owns the account and finds it by path on opening. The returned pointer
        // can be used to fill its lists beforehand, but dies when the member closes.
        container->prepared[file.GetUtf8Path()] = std::move(account);
        return made;
    }
    // Positions count from 1, in the order the members were added.
    CPFileSpec FileOf(short position)
    {
        CPFileSpec file;
        group->GetNthCompte(position, &file, false);
        return file;
    }
    // The add or edit dialog's answer: that name and target amount.
    static ORVRecordingRecordDialogs::CategorieAnswer Answer(const char* name, Montant objectif)
    {
        // The answer carries the whole 256-byte Pascal buffer, length byte included.
        const PStr text(name);
        Categorie categorie;
        categorie.objectif = objectif;
        return {std::vector<unsigned char>(text.bytes, text.bytes + 256), categorie, 0, 0};
    }
    // Looks the entry up by name, because each member has its own IDs. The name must be in the
    // set.
    static Montant ObjectifOf(CPResourceSet& set, const char* name)
    {
        Categorie categorie;
        set.GetResource(IDOf(set, name), &categorie, sizeof categorie);
        return categorie.objectif;
    }

    CPRecordingHostFactory hosts;
    CPHostFactory* previousHosts = nullptr;
    ORVRecordingRecordDialogs records;
    ORVRecordingRecordDialogs::Scope recordsScope{records};
    // Recorded members write here from their destructors.
    ClosedLists closed;
    std::unique_ptr<ORVUserDataViewer> editor;
    // Declared after the editor it shows, so that it is destroyed before it.
    std::unique_ptr<CPDataViewerListView> list;
};

TEST_F(UserListsAccess, AnAddedCategoryReachesOnlyTheChosenMembersWhichKeepTheirOpenState)
{
    FakeMemberCompte* courant = AddOpenMember("Courant.cpt");
    AddRecordedMember("Epargne.cpt");
    AddRecordedMember("Pro.cpt");
    Open<ORVUserListeAllCategories, ORVUserCategoriesListView>();

    records.categorieAnswers.push_back(Answer("Voyages", 250));
    dialogs.answers = {true};  // update the members
    // Positions of Courant and Epargne. Pro is third and left out.
    records.comptesChoices.push_back(std::vector<unsigned int>{1, 2});
    editor->DoCommand(kCPDataAddCommand);

    ASSERT_NE(IDOf(group->GetCategories(), "Voyages"), 0);
    // The target amount travels with the name.
    EXPECT_EQ(ObjectifOf(courant->GetCategories(), "Voyages"), 250);
    EXPECT_TRUE(IsOpen(courant));
    // Epargne was opened for the copy and closed again; Pro was never opened.
    EXPECT_EQ(closed, (ClosedLists{{"Epargne.cpt", {"Voyages"}}}));
    // The first opening is AddOpenMember's own. The second is the editor's, and nothing is logged
    // for Pro.
    EXPECT_EQ(container->opened, (std::vector<std::string>{"open Courant.cpt", "open Epargne.cpt"}));
    EXPECT_EQ(container->GetNbOfComptes(), 1);

    // The open member's wrapper goes when that member closes.
    EXPECT_EQ(Access().GetWrapperCount(), 1u);
    // This destroys courant, which must not be used afterwards.
    MemberContainer::Close(courant);
    EXPECT_EQ(Access().GetWrapperCount(), 0u);
}

TEST_F(UserListsAccess, ANameChangedInTheEditDialogReachesEveryMemberWithoutComingBack)
{
    AddCategorie("Loyer");
    FakeMemberCompte* courant = AddOpenMember("Courant.cpt");
    const short ownLoyer = AddEntry(courant->GetCategories(), "Loyer");
    // Operations refer to a category by the member's own ID, so a rename that keeps the ID leaves
    // them right.
    courant->operations = {OperationWith(&Operation::categorie, ownLoyer)};
    AddEntry(AddRecordedMember("Epargne.cpt")->GetCategories(), "Loyer");
    Open<ORVUserListeAllCategories, ORVUserCategoriesListView>();

    Select(1);
    records.categorieAnswers.push_back(Answer("Logement", 900));
    // Refusing holds back the target amount but not the name: the members end with "Logement" at 0
    // although 900 was entered.
    dialogs.answers = {false};  // the data stay the members'
    editor->DoCommand(kCPDataModifyCommand);

    // One name in the list shows that "Loyer" did not return beside the new one when the members
    // were updated.
    EXPECT_EQ(NamesOf(group->GetCategories()), std::vector<std::string>{"Logement"});
    EXPECT_EQ(NamesOf(courant->GetCategories()), std::vector<std::string>{"Logement"});
    EXPECT_EQ(courant->operations[0].categorie, ownLoyer);
    EXPECT_EQ(ObjectifOf(courant->GetCategories(), "Logement"), 0);
    EXPECT_EQ(closed, (ClosedLists{{"Epargne.cpt", {"Logement"}}}));
    EXPECT_TRUE(IsOpen(courant));
}

TEST_F(UserListsAccess, ARenameInTheGroupReachesTheMembers)
{
    const short loyer = AddCategorie("Loyer");
    AddCategorie("Logement");
    FakeMemberCompte* courant = AddOpenMember("Courant.cpt");
    const short ownLoyer = AddEntry(courant->GetCategories(), "Loyer");
    // This member already has both names, so its rename becomes a merge and the operation must
    // move from ownLoyer to ownLogement. Epargne has just "Loyer" and is simply renamed.
    const short ownLogement = AddEntry(courant->GetCategories(), "Logement");
    courant->operations = {OperationWith(&Operation::categorie, ownLoyer)};
    FakeMemberCompte* epargne = AddClosedMember("Epargne.cpt");
    AddEntry(epargne->GetCategories(), "Loyer");
    Open<ORVUserListeAllCategories, ORVUserCategoriesListView>();

    dialogs.typed = {"Logement"};
    dialogs.answers = {true, true};  // the name, the merge
    // The line is named by the group's ID of the entry, not by its position.
    EXPECT_TRUE(editor->RenameLine(static_cast<unsigned long long>(loyer)));

    EXPECT_EQ(NamesOf(group->GetCategories()), std::vector<std::string>{"Logement"});
    EXPECT_EQ(NamesOf(courant->GetCategories()), std::vector<std::string>{"Logement"});
    EXPECT_EQ(courant->operations[0].categorie, ownLogement);
    ASSERT_TRUE(IsOpen(epargne));  // the group's own rename leaves members open
    EXPECT_EQ(NamesOf(epargne->GetCategories()), std::vector<std::string>{"Logement"});
}

// Each list of the wrapper is the account's own, and its rename merges into
// an entry of the same name.
TEST_F(UserListsAccess, AMembersWrapperHandsOutItsOwnListsAndRenames)
{
    FakeMemberCompte* courant = AddOpenMember("Courant.cpt");
    CPFileSpec file = FileOf(1);
    ORVUserListsCompte* compte = Access().GetCompte(file);
    ASSERT_NE(compte, nullptr);
    EXPECT_EQ(Access().GetCompte(file), compte);  // one wrapper per account

    // Each row ties one kind of list to its accessor and rename on the wrapper, the account's own
    // set, and the operation field that refers to it.
    struct Case {
        const char* list;
        CPResourceSet& (ORVUserListsCompte::*wrapped)() const;
        CPResourceSet& own;
        void (ORVUserListsCompte::*rename)(short, const unsigned char*);
        CPResID Operation::*field;
    };
    const Case cases[] = {
        {"categories", &ORVUserListsCompte::GetCategories, courant->GetCategories(),
         &ORVUserListsCompte::RenameCategorie, &Operation::categorie},
        {"affectations", &ORVUserListsCompte::GetAffectations, courant->GetAffectations(),
         &ORVUserListsCompte::RenameAffectation, &Operation::affectation},
        {"modes", &ORVUserListsCompte::GetModes, courant->GetModes(), &ORVUserListsCompte::RenameMode,
         &Operation::mode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        // Comparing addresses proves the wrapper hands out the account's set itself and not a
        // copy.
        EXPECT_EQ(&(compte->*c.wrapped)(), &c.own);
        const short old = AddEntry(c.own, "Ancien");
        const short kept = AddEntry(c.own, "Nouveau");
        // The operation points to the entry about to disappear. After the merge it must hold the
        // ID of the one that was kept.
        courant->operations = {OperationWith(c.field, old)};
        (compte->*c.rename)(old, PStr("Nouveau"));
        EXPECT_EQ(NamesOf(c.own), std::vector<std::string>{"Nouveau"});
        EXPECT_EQ(courant->operations[0].*c.field, kept);
    }
}

TEST_F(UserListsAccess, OnlyAnAccountItOpenedIsClosedAgain)
{
    FakeMemberCompte* courant = AddOpenMember("Courant.cpt");
    AddRecordedMember("Epargne.cpt");
    AddClosedMember("Perdu.cpt");
    // Perdu stays in the group's list without its file, so opening it further down gives null.
    std::filesystem::remove(root / "Perdu.cpt");
    ORVUserListsAccess& access = Access();

    CPFileSpec open = FileOf(1);
    // Courant was open before OpenCompte, so CloseCompte must leave it open.
    access.CloseCompte(access.OpenCompte(open));
    EXPECT_TRUE(IsOpen(courant));

    CPFileSpec shut = FileOf(2);
    ORVUserListsCompte* epargne = access.OpenCompte(shut);
    ASSERT_NE(epargne, nullptr);
    EXPECT_EQ(access.GetCompte(shut), epargne);
    // Epargne was opened by the access, so this closes and destroys the account. The wrapper
    // pointer is dead from here on.
    access.CloseCompte(epargne);
    EXPECT_EQ(closed.count("Epargne.cpt"), 1u);
    EXPECT_EQ(access.GetCompte(shut), nullptr);

    CPFileSpec lost(root / "Perdu.cpt");
    EXPECT_EQ(access.OpenCompte(lost), nullptr);
    // Null is what a failed OpenCompte returns, so closing it must do nothing.
    access.CloseCompte(nullptr);
    EXPECT_EQ(container->GetNbOfComptes(), 1);
}

TEST_F(UserListsAccess, TheGroupsClosingTakesTheAdapterAndWhatLivesByIt)
{
    ORVUserListsAccess& access = Access();
    EXPECT_EQ(&ORVGetUserListsAccess(*group), &access);
    bool deleted = false;
    // There is no delete here: the object belongs to the adapter's life controler, and its
    // destructor sets the flag.
    new Sentinel(access.GetLifeControler(), deleted);
    FakeMemberCompte* courant = AddOpenMember("Courant.cpt");
    CPFileSpec file = FileOf(1);
    // Makes sure a wrapper exists when the group closes. The access reference must not be used
    // after that.
    ASSERT_NE(access.GetCompte(file), nullptr);

    group->Close();
    EXPECT_TRUE(deleted);
    courant->group = nullptr;  // the account outlives the group here
}

// Details ---------------------------------------------------------------------

TEST_F(UserListsAccess, ADetailOpensOverTheLinesItemWithItsRunningBalance)
{
    ORVRecordingUserCommandServices services;
    ORVRecordingUserCommandServices::Scope servicesScope{services};
    const short loyer = AddCategorie("Loyer");
    const short maison = AddEntry(group->GetAffectations(), "Maison");

    Open<ORVUserListeAllCategories, ORVUserCategoriesListView>();
    Select(1);
    editor->DoCommand(kORVDataOpenDetailCommand);
    // Replaces the categories editor. The first detail stays recorded in services, so both can be
    // checked together below.
    Open<ORVUserAffectationsListe, ORVUserAffectationsListView>();
    Select(1);
    editor->DoCommand(kORVDataOpenDetailCommand);

    // Stops the test here if a detail is missing, as the lines below index both.
    ASSERT_EQ(services.details.size(), 2u);
    const ORVUserDetailFilterInfos& categorie = services.details[0];
    EXPECT_EQ(categorie.kind, ORVUserDetailKind::Categorie);
    // The filter holds the entry's ID in the group, not the selected line's number.
    EXPECT_EQ(categorie.itemID, loyer);
    EXPECT_TRUE(categorie.showSolde);
    EXPECT_EQ(categorie.module, 10);
    const ORVUserDetailFilterInfos& affectation = services.details[1];
    EXPECT_EQ(affectation.kind, ORVUserDetailKind::Affectation);
    EXPECT_EQ(affectation.itemID, maison);
    EXPECT_TRUE(affectation.showSolde);
    EXPECT_FALSE(affectation.horsTaxe);
    EXPECT_EQ(affectation.statusMask, 7);
    EXPECT_EQ(affectation.montantKind, 2);
    EXPECT_EQ(affectation.tvaFilter, 2);
}

}  // namespace
