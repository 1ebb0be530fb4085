// The group's lists of third parties, its deal list and its directories
// list over member accounts in memory: the cells and the columns of a
// fresh layout, the contact actions as the desktop receives them, the
// renames (merges asked, the members updated only on request), a party
// added from a kind list, the details, and the directories' properties and
// passwords.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/account/document/ORVCompte.h"
#include "app/business/parties/ORVUserAffairesListe.h"
#include "app/business/parties/ORVUserListeRepertoires.h"
#include "app/business/parties/ORVUserListeTiers.h"
#include "app/business/records/ORVDirectoryDialog.h"
#include "app/business/records/ORVTiersDialog.h"
#include "app/group/document/ORVUserListsAccess.h"
#include "app/records/ORVExternLink.h"
#include "app/resources/dialogs/ORVDialogDescriptions.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "framework/core/CPMenuDescription.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPDialogLog.h"
#include "framework/persistence/CPSameName.h"
#include "system/MacRoman.h"
#include "system/WebBrowser.h"
#include "tests/app/details/DetailTestSupport.h"
#include "tests/app/group/document/ORVRecordingUserCommandServices.h"
#include "tests/framework/dialogs/ListTestSupport.h"
#include "tests/system/RecordingSystemDoubles.h"

using namespace detail_testing;

namespace user_listes_testing {

// The application's dialog and menu descriptions, and a scripted host
// for each dialog made, for a scope.
class DescribedDialogs {
public:
    // Each call installs a replacement and returns what was there before, which is kept for the
    // destructor. The factory is declared ahead of these members and is therefore already built
    // when its address is passed. The log sink installed here discards its text.
    DescribedDialogs()
        : mDialogs(CPSetDialogDescriptionProvider(&ORVDialogDescriptionProvider())),
          mMenus(CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider())),
          mFactory(CPSetDialogHostFactory(&factory)),
          mSink(CPSetDialogLogSink([](const std::string&) {}))
    {
    }
    // Puts the previous values back in the reverse order. The factory member still exists while
    // this body runs, so the program never holds a pointer to a destroyed factory.
    ~DescribedDialogs()
    {
        CPSetDialogLogSink(mSink);
        CPSetDialogHostFactory(mFactory);
        CPSetMenuDescriptionProvider(mMenus);
        CPSetDialogDescriptionProvider(mDialogs);
    }
    // A copy would restore the same values a second time and leave the program pointing at the
    // factory of the wrong object.
    DescribedDialogs(const DescribedDialogs&) = delete;
    DescribedDialogs& operator=(const DescribedDialogs&) = delete;

    ScriptedHostFactory factory;

private:
    CPDialogDescriptionProvider* mDialogs;
    CPMenuDescriptionProvider* mMenus;
    CPDialogHostFactory* mFactory;
    CPDialogLogSink mSink;
};

class UserListes : public DetailFixture {
protected:
    void SetUp() override
    {
        DetailFixture::SetUp();
        container->AddListener(group.get(), true);
        // The recording browser writes to the vector "opened", so it must not outlive the fixture.
        InstallWebBrowser(std::make_unique<RecordingWebBrowser>(opened));
    }
    void TearDown() override
    {
        // Removed before the fixture goes, because the browser still refers to its vector.
        InstallWebBrowser(nullptr);
        DetailFixture::TearDown();
    }

    ORVUserListsAccess& Access() { return ORVGetUserListsAccess(*group); }
    // A cast to a reference throws when the type does not match, so a wrong set ends the test
    // instead of being used.
    CPResourceSet_T<UserTiers>& GroupTiers() { return dynamic_cast<CPResourceSet_T<UserTiers>&>(group->GetTiers()); }
    // "fill" is a plain function pointer, so only a lambda without captures can be passed. A test
    // that needs a changing value has to reach it through a static variable.
    short AddGroupTiers(const std::string& name, TypeOfTiers type, void (*fill)(UserTiers&) = nullptr)
    {
        UserTiers record;
        record.type = type;
        if (fill)
            fill(record);
        const short id = GroupTiers().GetUniqueID();
        // The tests write names in UTF-8, while the set holds them in Mac Roman.
        GroupTiers().AddResource(id, PStr(Utf8ToMacRoman(name)), record, nullptr);
        return id;
    }
    short AddGroupAffaire(const std::string& name)
    {
        auto& affaires = dynamic_cast<CPResourceSet_T<UserAffaire>&>(group->GetAffaires());
        const short id = affaires.GetUniqueID();
        affaires.AddResource(id, PStr(Utf8ToMacRoman(name)), UserAffaire(), nullptr);
        return id;
    }
    // A member of the business accounts, open (the container owns it).
    MemoryCompte* OpenMember(const std::string& fileName)
    {
        // The account file is added to the group, its place is looked up from the id, and the
        // business module is ticked at that place. CheckModule takes the position and not the id,
        // and the two need not be equal.
        auto made = MakeCompte(fileName, fileName);
        CPFileSpec file(root / fileName);
        const short id = group->AddCompte(file, 0);
        short position = 0;
        EXPECT_TRUE(group->GetCompteIndex(id, &position));
        group->CheckModule(position, kORVUserTiersProModule, true);
        return CompteFixture::Open(std::move(made));
    }
    static short AddCompteEntry(CPResourceSet& set, const std::string& name)
    {
        const short id = set.GetUniqueID();
        // Only the set's default size is read from this record, so the same helper serves the
        // third parties and the deals.
        UserTiers record;  // large enough for a deal too
        set.AddResource(id, PStr(Utf8ToMacRoman(name)), &record, set.GetDefaultSize(), nullptr);
        return id;
    }
    static std::string Text(const unsigned char* text) { return MacRomanToUtf8(Bytes(text)); }
    // Answers "(none)" for an id that is gone, which cannot be mistaken for an entry with an empty
    // name.
    static std::string Name(CPResourceSet& set, short id)
    {
        unsigned char name[256] = {0};
        return set.ResourceExists(id) ? Text(set.GetResourceName(id, name)) : "(none)";
    }
    // The line asked for is the entry's index in the set that is passed. For a list limited to one
    // kind, the list itself must be passed, since an index in the whole group would point at
    // another line.
    template <class Liste>
    static std::string Cell(Liste& liste, CPResourceSet& set, short id, unsigned short column)
    {
        unsigned char text[256] = {0};
        return Text(liste.GetNthLine(static_cast<unsigned int>(set.GetResourceIndex(id)), column, text));
    }
    struct Column {
        unsigned short id;
        bool shown;
        short width;
        unsigned short style;
        std::string title;
    };
    // Reads the headers of a list from 1 up to their count, leaving out the position column and
    // the ids above "last". A test can thus look at the first columns only, whatever follows them.
    template <class Liste>
    static std::vector<Column> Columns(Liste& liste, unsigned short last)
    {
        std::vector<Column> columns;
        for (unsigned short n = 1; n <= liste.GetNbOfHeaders(); ++n) {
            const unsigned short id = liste.GetNthHeader(n);
            if (id == kCPPositionColumnID || id > last)
                continue;
            bool always = false, visible = false;
            short width = 0, min = 0, max = 0, before = 0;
            // Starts with all bits set, so a style that GetHeader left alone could not pass for
            // the 256 or the cleared low bits that the tests expect.
            unsigned short style = 0xFFFF;
            unsigned char title[256] = {};
            if (liste.GetHeader(id, &always, &visible, &width, &min, &max, title, &style, &before))
                columns.push_back({id, visible || always, width, style, Text(title)});
        }
        return columns;
    }
    static std::vector<unsigned short> Shown(const std::vector<Column>& columns)
    {
        std::vector<unsigned short> shown;
        for (const Column& column : columns)
            if (column.shown)
                shown.push_back(column.id);
        return shown;
    }
    static unsigned int IndexOf(CPResourceSet& set, short id)
    {
        return static_cast<unsigned int>(set.GetResourceIndex(id));
    }

    std::vector<std::string> opened;  // what the desktop was handed
};

TEST_F(UserListes, TheKindAndColourCellsNameWhatTheGroupHasAndKeepTheirNumberOtherwise)
{
    const short customer = AddGroupTiers("Durand", kTiersClient, [](UserTiers& t) { t.colorID = 3; });
    // Neither the kind, 6, nor the colour, 40, has a name in the group, so both cells must fall
    // back to the number.
    const short odd = AddGroupTiers("Sixième", 6, [](UserTiers& t) { t.colorID = 40; });
    const short partner = AddGroupTiers("Associé", kTiersAssocie);
    ORVUserListeAllTiers liste(Access());
    CPResourceSet& set = group->GetTiers();
    RGBColor color{};
    unsigned char colorName[256] = {0};
    // The expected name is read from the group, so the test does not fix what colour 3 is called.
    ASSERT_TRUE(group->GetColor(3, &color, colorName));
    EXPECT_EQ(Cell(liste, set, customer, 2), "Client");
    EXPECT_EQ(Cell(liste, set, partner, 2), "Associé");
    EXPECT_EQ(Cell(liste, set, odd, 2), "6");
    EXPECT_EQ(Cell(liste, set, customer, 44), Text(colorName));
    EXPECT_EQ(Cell(liste, set, odd, 44), "40") << "a colour the group no longer has";
    // The swatch is drawn from the party's colour, when the group has it.
    EXPECT_EQ(liste.GetColorID(IndexOf(set, customer)), 3);
    // The list still gives the colour number 40, and it is the group that answers false for it.
    // Code that draws the swatch has to check that answer.
    EXPECT_FALSE(group->GetColor(liste.GetColorID(IndexOf(set, odd)), &color, nullptr));

    // Every kind's name, from a kind list too.
    ORVUserListeFournisseurs fournisseurs(Access());
    // Added after the list was made, and found in it all the same, so the list follows the group's
    // set and is not a copy taken at the start.
    const short supplier = AddGroupTiers("Grossiste", kTiersFournisseur);
    // The list is passed as its own set, because the line number must be the supplier's place
    // among the suppliers.
    EXPECT_EQ(Cell(fournisseurs, fournisseurs, supplier, 2), "Fournisseur");
    // Each text is used twice, as the name of the party and as the expected name of its kind.
    for (auto [kind, name] : {std::pair{kTiersEmploye, "Employé"}, std::pair{kTiersAutre, "Autre tiers"}}) {
        const short id = AddGroupTiers(name, kind);
        EXPECT_EQ(Cell(liste, set, id, 2), name);
    }
}

TEST_F(UserListes, AFreshLayoutShowsTheContactColumnsTheDealsNameAndTheDirectorysName)
{
    ORVUserListeClients clients(Access());
    const std::vector<Column> columns = Columns(clients, 48);
    ASSERT_EQ(columns.size(), 48u);
    EXPECT_EQ(Shown(columns), (std::vector<unsigned short>{1, 4, 5, 6, 7, 9, 12, 17, 18}));
    EXPECT_EQ(columns[0].title, "Identifiant");
    EXPECT_EQ(columns[0].style, 256);
    // Column ids start at 1 and follow each other here, so the column with id 39 is at index 38. A
    // gap in the ids would shift these lookups.
    for (unsigned short id : {39, 41, 43})
        EXPECT_EQ(columns[id - 1].style & 3, 0) << "left-aligned " << columns[id - 1].title;
    EXPECT_EQ(columns[43].title, "Couleur");
    EXPECT_EQ(columns[43].width, 80);
    // The colour has a title and a width even while hidden, ready for when the user shows it.
    EXPECT_FALSE(columns[43].shown);
    EXPECT_EQ(clients.GetColumnsID(), 10013);
    EXPECT_TRUE(clients.IsShared());

    ORVUserAffairesListe affaires(Access());
    const std::vector<Column> deals = Columns(affaires, 10);
    ASSERT_EQ(deals.size(), 3u);
    EXPECT_EQ(Shown(deals), (std::vector<unsigned short>{1}));
    EXPECT_EQ(deals[0].title, "Nom");
    EXPECT_EQ(deals[0].style, 256);
    EXPECT_EQ(deals[2].width, 80);

    ORVUserListeRepertoires repertoires(Access());
    const std::vector<Column> links = Columns(repertoires, 20);
    // The limit of 20 is well above the nine columns found, so a tenth one, such as the password,
    // would be counted here if the list offered it.
    ASSERT_EQ(links.size(), 9u) << "never the password";
    EXPECT_EQ(Shown(links), (std::vector<unsigned short>{1}));
    EXPECT_EQ(links[0].title, "Nom");
    EXPECT_FALSE(repertoires.IsShared());
}

TEST_F(UserListes, TheWebSiteGetsHttpInFrontUnlessItIsAWebAddressAndAFileOpensNothing)
{
    const struct {
        const char* web;
        const char* handed;  // null: nothing
    } cases[] = {
        {"HTTP://exemple.fr", "http://HTTP://exemple.fr"}, {"http://x", "http://x"},  {"https://x", "https://x"},
        {"exemple.fr/page", "http://exemple.fr/page"},     {"file:doc.pdf", nullptr}, {"", nullptr},
    };
    ORVUserListeAllTiers liste(Access());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.web);
        // Static, because the lambda below may not capture anything. It is set again on each pass.
        static const char* web;
        web = c.web;
        // The "T " in front gives each party a name of its own, even in the case where the address
        // is empty.
        const short id =
            AddGroupTiers(std::string("T ") + c.web, kTiersClient, [](UserTiers& t) { CPUtf8ToPString(web, t.web); });
        // What the case before handed over must go, since the whole list is compared.
        opened.clear();
        liste.DoOpenWebBrowser(IndexOf(group->GetTiers(), id));
        EXPECT_EQ(opened, c.handed ? std::vector<std::string>{c.handed} : std::vector<std::string>{});
    }
}

TEST_F(UserListes, PhonesAndMailReachTheDesktopAsOneNumberOrOneEncodedAddress)
{
    // The number has spaces and the address has the characters "?", "&" and "#", which have a
    // meaning in a link.
    const short mobile = AddGroupTiers("Portable", kTiersClient, [](UserTiers& t) {
        CPUtf8ToPString("06 12 34 56 78", t.portable);
        CPUtf8ToPString("a@b.fr?cc=x@y.fr&body=x#y", t.email);
    });
    ORVUserListeAllTiers liste(Access());
    const unsigned int index = IndexOf(group->GetTiers(), mobile);
    // The second argument asks for the mobile number. With false the fixed one is wanted, which
    // this party lacks, and the mobile is not used in its place.
    liste.DoSendPhoneCall(index, false);
    EXPECT_TRUE(opened.empty()) << "no fixed number";
    liste.DoSendPhoneCall(index, true);
    // The three special characters are encoded as %3F, %26 and %23, so the text stays a single
    // address. Left as they are, "?" and "&" would let the field add a copy recipient and a body
    // to the mail. The "@" and "=" remain.
    liste.DoSendEmailWithMailer(index);
    EXPECT_EQ(opened, (std::vector<std::string>{"tel:0612345678", "mailto:a@b.fr%3Fcc=x@y.fr%26body=x%23y"}));

    // The line commands with no line highlighted: handled, nothing done.
    bool enabled = true;
    // The state call answers true because the list knows the command, and reports separately that
    // it is disabled. Running the command also answers true, so it is not passed on to another
    // handler.
    for (unsigned long command : {603ul, 604ul, 605ul, 606ul, 607ul, 2163ul}) {
        EXPECT_TRUE(liste.GetCommandState(command, &enabled, nullptr)) << command;
        EXPECT_FALSE(enabled) << command;
        EXPECT_TRUE(liste.DoCommand(command)) << command;
    }
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(UserListes, ARenameAsksToMergeFirstAndReachesTheMembersOnlyWhenAsked)
{
    MemoryCompte* member = OpenMember("Courant");
    const short dupont = AddGroupTiers("Dupont", kTiersClient);
    AddGroupTiers("Martin", kTiersClient);
    // The member has an entry of its own with the same name. It is matched to the group's by name,
    // since the ids belong to separate sets.
    const short own = AddCompteEntry(member->GetTiers(), "Dupont");
    ORVUserListeClients liste(Access());
    // The tests call this before RenameLine or AddLine. Those that only read cells or open details
    // do without it.
    liste.IDataViewer(nullptr);
    CPResourceSet& tiers = group->GetTiers();

    // Only the case: a rename; the members updated on yes.
    dialogs.typed = {"DUPONT"};
    // The answers are used in order: the first accepts the dialog with the new name, the second
    // says yes to updating the members. "DUPONT" matches only the party being renamed, so no merge
    // is proposed.
    dialogs.answers = {true, true};
    EXPECT_TRUE(liste.RenameLine(static_cast<unsigned long long>(dupont)));
    EXPECT_EQ(Name(tiers, dupont), "DUPONT");
    EXPECT_EQ(Name(member->GetTiers(), own), "DUPONT");

    // Another party's name asks to join them; no changes nothing.
    dialogs.shown.clear();
    // Names are compared without regard to case, so "martin" is found to be the existing "Martin".
    dialogs.typed = {"martin"};
    dialogs.answers = {true, false};
    // The refusal of the merge cancels the whole rename: the answer is false, and the question
    // about the members is not reached.
    EXPECT_FALSE(liste.RenameLine(static_cast<unsigned long long>(dupont)));
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(MacRomanToUtf8(dialogs.shown[1].message),
              "Attention, ce tiers existe déjà, regrouper les deux tiers ensemble ?");
    EXPECT_EQ(Name(tiers, dupont), "DUPONT");

    // No to the members: the group alone.
    dialogs.shown.clear();
    dialogs.typed = {"Dupont SA"};
    // The name is accepted and the update refused. The rename still succeeds, but the member keeps
    // "DUPONT" from the first part, and the two names now differ.
    dialogs.answers = {true, false};
    EXPECT_TRUE(liste.RenameLine(static_cast<unsigned long long>(dupont)));
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(MacRomanToUtf8(dialogs.shown[1].message), "Voulez-vous mettre à jour tous les comptes du groupe ?");
    EXPECT_EQ(Name(tiers, dupont), "Dupont SA");
    EXPECT_EQ(Name(member->GetTiers(), own), "DUPONT");
}

TEST_F(UserListes, AMembersRenameOntoAnExistingEntryMovesItsOperationsThere)
{
    MemoryCompte* member = OpenMember("Courant");
    CPFileSpec file(root / "Courant");
    // Finds the member by its file. The answer is null for an account that is not open, hence the
    // check before it is used.
    ORVUserListsCompte* found = Access().GetCompte(file);
    ASSERT_NE(found, nullptr);
    ORVUserListsCompte& access = *found;
    const short oldTiers = AddCompteEntry(member->GetTiers(), "Ancien");
    const short newTiers = AddCompteEntry(member->GetTiers(), "Nouveau");
    const short oldAffaire = AddCompteEntry(member->GetAffaires(), "Chantier A");
    const short newAffaire = AddCompteEntry(member->GetAffaires(), "Chantier B");
    Operation op = MakeOp(-50);
    // The operation and its split both point at the old entries, by id. A merge has to change both
    // places.
    op.tiers = oldTiers;
    op.affaire = oldAffaire;
    SousOperation split = MakeSousOp(-20, 0);
    split.tiers = oldTiers;
    split.affaire = oldAffaire;
    const unsigned int position = AddOp(*member, op, {split});

    ORVUserListeAllTiers tiers(Access());
    ORVUserAffairesListe affaires(Access());
    // The target name already exists in the account, with another case, so this is a merge: the
    // operations are moved to the existing entry instead of a second one getting the same name.
    tiers.DoRenameInCompte(0, PStr("ancien").bytes, PStr("NOUVEAU").bytes, access);
    affaires.DoRenameInCompte(0, PStr("Chantier A").bytes, PStr("chantier b").bytes, access);
    Operation stored;
    ASSERT_TRUE(member->GetOperation(position, &stored));
    EXPECT_EQ(stored.tiers, newTiers);
    EXPECT_EQ(stored.affaire, newAffaire);
    // The split is checked apart from its operation, because it holds its own party and deal.
    EXPECT_EQ(member->sousOperations[position][0].tiers, newTiers);
    EXPECT_EQ(member->sousOperations[position][0].affaire, newAffaire);

    // A plain rename; an absent name changes nothing.
    affaires.DoRenameInCompte(0, PStr("Chantier B").bytes, PStr("Chantier C").bytes, access);
    // Here no entry has the new name, so the entry is renamed in place and keeps its id. The
    // operations that refer to it need no change.
    EXPECT_EQ(Name(member->GetAffaires(), newAffaire), "Chantier C");
    // Counted just before the call, so a new entry made for the unknown name "Inconnu" would show.
    const short count = member->GetAffaires().GetResourcesCount();
    affaires.DoRenameInCompte(0, PStr("Inconnu").bytes, PStr("Autre").bytes, access);
    EXPECT_EQ(member->GetAffaires().GetResourcesCount(), count);
}

TEST_F(UserListes, APartyAddedFromTheSuppliersListIsACustomerAndLeavesThatList)
{
    DescribedDialogs described;
    // The dialog is accepted at once with the values it opens with, so the kind checked below is
    // the one a new party starts with.
    described.factory.scripts.push_back({Press(kORVTiersOK)});
    {
        ORVUserListeFournisseurs liste(Access());
        liste.IDataViewer(nullptr);
        const short before = group->GetTiers().GetResourcesCount();
        liste.AddLine();
        ASSERT_EQ(group->GetTiers().GetResourcesCount(), before + 1);
        // Positions are counted from 1 and the new entry is the last, so "before" plus one is its
        // place.
        const short added = group->GetTiers().GetNthResource(static_cast<short>(before + 1), true);
        UserTiers record;
        GroupTiers().GetResource(added, &record);
        EXPECT_EQ(record.type, kTiersClient);
        // The party is in the group's set, but the list counts only the suppliers, and so it has
        // no line for it.
        EXPECT_EQ(liste.GetResourcesCount(), 0) << "not a supplier";
        EXPECT_EQ(liste.GetNbOfLines(), 0u);
    }
}

TEST_F(UserListes, TheDetailsOpenOverTheOpenAccountsWhenTheQuestionIsAnsweredNo)
{
    ORVRecordingUserCommandServices services;
    ORVRecordingUserCommandServices::Scope scope{services};
    // A business member never opened.
    Write(root / "Ferme", "account");
    // The account is part of the group with its business module ticked, but is not open. That is
    // what makes the question about opening the accounts appear.
    CPFileSpec file(root / "Ferme");
    short position = 0;
    ASSERT_TRUE(group->GetCompteIndex(group->AddCompte(file, 0), &position));
    group->CheckModule(position, kORVUserTiersProModule, true);
    const short chantier = AddGroupAffaire("Chantier");
    const short durand = AddGroupTiers("Durand", kTiersClient);

    ORVUserAffairesListe affaires(Access());
    ORVUserListeClients clients(Access());
    // One "no" for each of the two details opened below.
    dialogs.answers = {false, false};
    affaires.DoOpenDetail(IndexOf(group->GetAffaires(), chantier));
    // The index is the party's place in the list of customers, not in the whole group.
    clients.DoOpenDetail(IndexOf(clients, durand));
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(MacRomanToUtf8(dialogs.shown[0].message), "Souhaitez-vous ouvrir tous les comptes Pro ?");
    // Answering no leaves the account closed, but the detail is opened just the same, as the two
    // recorded requests show.
    EXPECT_EQ(Access().GetCompte(file), nullptr) << "still closed";
    ASSERT_EQ(services.details.size(), 2u);
    const ORVUserDetailFilterInfos& deal = services.details[0];
    EXPECT_EQ(deal.kind, ORVUserDetailKind::Affaire);
    // The list turns the line number into the entry's id before asking for the detail, so the
    // request stays valid if the lines are sorted otherwise.
    EXPECT_EQ(deal.itemID, chantier);
    EXPECT_FALSE(deal.horsTaxe);
    EXPECT_EQ(deal.statusMask, 7);
    EXPECT_EQ(deal.montantKind, 2);
    EXPECT_EQ(deal.tvaFilter, 2);
    EXPECT_TRUE(deal.showSolde);
    const ORVUserDetailFilterInfos& party = services.details[1];
    EXPECT_EQ(party.kind, ORVUserDetailKind::Tiers);
    EXPECT_EQ(party.itemID, durand);
    EXPECT_EQ(party.module, kORVUserTiersProModule);
    EXPECT_TRUE(party.sousOpsSeparees);
    EXPECT_TRUE(party.showSolde);
    // The statement is the displays' own: the lists open nothing.
    clients.DoOpenExtraitCompte(1);
    // The count is still two, so asking for the statement made no further request.
    EXPECT_EQ(services.details.size(), 2u);
}

TEST_F(UserListes, ADirectorysKindChangesAloneAndItsPasswordFollowsCopiesAndGoesWithIt)
{
    CPResourceSet& links = group->GetExternLinks();
    ORVExternLink link;
    link.type = 2;
    CPUtf8ToPString("annuaire.exemple.fr", link.param1);
    CPUtf8ToPString("JD", link.param2);
    // The record carries a scrambled password from the start, to show below that a change of kind
    // leaves it as it was.
    CPCryptString(PStr("ancien").bytes, kCPCryptScrambled, link.password);
    short id = links.GetUniqueID();
    links.AddResource(id, PStr("Annuaire").bytes, &link, sizeof link, nullptr);

    ORVUserListeRepertoires liste(Access());
    // As an import sets it: the text form.
    PStr kind("3");
    // The kind arrives as the text "3" and is stored as the number 3.
    liste.SetProperty(&id, 2, kind.bytes);
    ORVExternLink stored;
    links.GetResource(id, &stored, sizeof stored);
    EXPECT_EQ(stored.type, 3);
    // The kind is put back to 2, so that a single comparison of the bytes covers everything else
    // in the record.
    stored.type = link.type;
    EXPECT_EQ(std::memcmp(&stored, &link, sizeof link), 0) << "parameters and scrambled password as they were";

    // The keyring's password under the directory's key.
    unsigned char key[256], copyKey[256], secret[256];
    // The key depends on the group and on the directory's id, so a copy with a new id has a
    // different key.
    ASSERT_TRUE(ORVDirectorySecretKey(*group, id, key));
    ASSERT_TRUE(stored.StorePassword(key, PStr("secret").bytes));
    unsigned char name[256];
    CPUtf8ToPString("Annuaire", name);
    short copy = 0, place = 0;
    // Duplicating the entry also files its password under the copy's key. Reading with that key
    // gives "secret", though the test never stored it there.
    ASSERT_TRUE(links.DuplicateResource(id, name, false, &copy, &place));
    ASSERT_TRUE(ORVDirectorySecretKey(*group, copy, copyKey));
    ORVExternLink copied;
    links.GetResource(copy, &copied, sizeof copied);
    unsigned char user[256];
    ASSERT_TRUE(copied.GetUserAndPassword(copyKey, user, secret));
    EXPECT_EQ(Text(secret), "secret");
    links.RemoveResource(copy);
    // The record read before the removal can still be asked, and the call still succeeds, but the
    // keyring no longer gives "secret" for this key.
    ASSERT_TRUE(copied.GetUserAndPassword(copyKey, user, secret));
    EXPECT_NE(Text(secret), "secret") << "the copy's password went with it";
    // Removing the copy must take only the copy's password. The original is read again with its
    // own key to make sure.
    ASSERT_TRUE(stored.GetUserAndPassword(key, user, secret));
    EXPECT_EQ(Text(secret), "secret");

    // A new directory's password, given in its dialog before it joins the
    // set, is filed under the ID it then takes.
    {
        DescribedDialogs described;
        described.factory.scripts.push_back({Press(kORVDirectoryOK)});
        // The password that will be typed when the dialog asks for one.
        dialogs.passwords = {"nouveau"};
        ORVExternLink fresh;
        fresh.type = 2;
        CPUtf8ToPString("JD", fresh.param2);
        unsigned char freshName[256];
        CPUtf8ToPString("Nouveau répertoire", freshName);
        auto& typed = dynamic_cast<CPResourceSet_T<ORVExternLink>&>(links);
        // The dialog runs before the directory has an id, so its password cannot be filed yet. It
        // must be held until AddResource below gives the entry its place in the set.
        ASSERT_TRUE(typed.EditResource(freshName, &fresh));
        // The id is taken only after the dialog has closed, and the password is then looked up
        // under the key made from it.
        const short added = links.GetUniqueID();
        links.AddResource(added, freshName, &fresh, sizeof fresh, nullptr);
        unsigned char addedKey[256];
        ASSERT_TRUE(ORVDirectorySecretKey(*group, added, addedKey));
        ASSERT_TRUE(fresh.GetUserAndPassword(addedKey, user, secret));
        EXPECT_EQ(Text(secret), "nouveau");
    }

    // Nothing of a directory reaches a member.
    MemoryCompte* member = OpenMember("Courant");
    // Counted before the rename, to show that it adds nothing to the member's third parties.
    const short count = member->GetTiers().GetResourcesCount();
    dialogs.shown.clear();
    dialogs.typed = {"Annuaire central"};
    // A single answer, for the dialog with the name. A directory exists in the group alone, so no
    // second question follows as it does for a party.
    dialogs.answers = {true};
    liste.IDataViewer(nullptr);
    EXPECT_TRUE(liste.RenameLine(static_cast<unsigned long long>(id)));
    EXPECT_EQ(Name(links, id), "Annuaire central");
    EXPECT_EQ(member->GetTiers().GetResourcesCount(), count);
    EXPECT_EQ(dialogs.shown.size(), 1u) << "no question about the members";
}

}  // namespace user_listes_testing
