// The group's business lists over the memory group: what may go, what a
// removal clears, the third parties' reads, copies, names and order, and
// the kind views.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/group/lists/ORVUserBusinessSets.h"
#include "framework/core/CPDataEncoding.h"
#include "framework/lists/CPDataViewerDataProvider.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "tests/app/group/document/IntegrityTestSupport.h"

namespace {

// Fetches the program's own text from a string list, so names are compared with the table and not
// with words copied into the test. The result is a copy, so the local buffer may go.
std::string BusinessEntry(short list, short index)
{
    unsigned char text[256];
    return Bytes(CPStrGet(list, index, text));
}

// Adds typed access to the parties and their external identifiers to the integrity fixture. The
// tests read records back through the sets, so they see what was stored.
class BusinessSets : public IntegrityTest {
protected:
    // The group hands out its list under a more general type. The cast is unchecked and relies on
    // the list really being an ORVUserTiersSet.
    ORVUserTiersSet& Tiers() { return static_cast<ORVUserTiersSet&>(group->GetTiers()); }

    short AddTiers(const char* name, const UserTiers& record)
    {
        const short id = Tiers().GetUniqueID();
        Tiers().AddResource(id, PStr(name), record, nullptr);
        return id;
    }
    // Goes through the party list's own GetResource, which may adjust the record while reading it.
    // For the stored bytes as they are, call the base class's method instead.
    std::unique_ptr<UserTiers> Read(short id)
    {
        auto record = std::make_unique<UserTiers>();
        Tiers().GetResource(id, record.get());
        return record;
    }
    // Returns the identifier's text, not the name its record is listed under; the two differ, as
    // the renaming test shows.
    std::string ExternText(short id)
    {
        ORVExternID text;
        group->GetExternIDs().GetResource(id, &text);
        return Bytes(text.id);
    }
};

// The rate is held by the article that names it. It stays blocked, also for a list on screen,
// until the article's rate is set to 0, and then the removal goes through and leaves the article
// in place.
TEST_F(BusinessSets, AVATRateThatAnArticleCarriesStaysUntilTheArticleChangesRate)
{
    auto& rates = static_cast<ORVUserTauxTVASet&>(group->GetTVAs());
    const short rate = rates.GetUniqueID();
    rates.AddResource(rate, PStr("20 %"), TauxTVA(), nullptr);
    const short article = AddArticle("Vis", 0, rate);

    EXPECT_FALSE(rates.CanRemoveResource(rate));
    {
        // The list that asked says so, naming the rate, and keeps it.
        CPDataViewerResourceProvider list(rates, nullptr, true);
        // The provider works with positions, not IDs, so the rate's ID is turned into its index
        // first.
        EXPECT_FALSE(list.DeleteData(static_cast<unsigned>(rates.GetResourceIndex(rate))));
        ASSERT_EQ(dialogs.shown.size(), 1u);
        // The escape ends at the exclamation mark, which is not a hexadecimal digit, so it stands
        // for exactly one byte.
        EXPECT_EQ(dialogs.shown[0].message, "Impossible de supprimer 20 %\xCA!");
        EXPECT_TRUE(rates.ResourceExists(rate));
    }

    // A changed copy is written back whole, with its size. Changing the copy alone would leave the
    // rate blocked.
    Article changed = ArticleOf(article);
    changed.tva = 0;
    group->GetArticles().SetResource(article, &changed, sizeof changed);
    ASSERT_TRUE(rates.CanRemoveResource(rate));
    rates.RemoveResource(rate);
    EXPECT_FALSE(rates.ResourceExists(rate));
    EXPECT_EQ(ArticleOf(article).tva, 0);
}

// Asking and removing are separate steps. CanRemoveResource refuses while a line names the
// article, but RemoveResource does not ask. It sets the article to 0 in the lines, so none is left
// pointing to a missing record.
TEST_F(BusinessSets, AnArticleThatAnInvoiceLineNamesStaysAndItsRemovalClearsTheLines)
{
    auto& articles = static_cast<ORVUserArticlesSet&>(group->GetArticles());
    unsigned char name[256];
    EXPECT_EQ(Bytes(articles.GetResourceSetName(name)), BusinessEntry(633, 15));
    EXPECT_EQ(Bytes(articles.GetNewResourceName(name)), BusinessEntry(633, 16));
    const short article = AddArticle("Vis", 0, 0);
    const short other = AddArticle("Clou", 0, 0);
    ASSERT_EQ(article, 1);  // the article the invoice lines name
    // Two lines on one invoice, so a clearing that stopped at the first match would be noticed.
    AddInvoice(7, FactureHeader(), {0, 0});

    EXPECT_FALSE(articles.CanRemoveResource(article));
    EXPECT_TRUE(articles.CanRemoveResource(other));
    // The framework's removal by ID alone first clears the lines.
    articles.RemoveResource(article);
    EXPECT_FALSE(articles.ResourceExists(article));
    // Array items count from 1, so the two lines are items 1 and 2.
    for (unsigned n = 1; n <= 2; ++n) {
        LigneFacture line;
        group->invoices[7].lignes.GetArrayItem(n, &line);
        EXPECT_EQ(line.article, 0) << n;
    }
    EXPECT_TRUE(articles.ResourceExists(other));
}

// Writes the same article to a big-endian and a little-endian storage and looks at the raw bytes,
// then reads it through the set. Testing both orders means one of them differs from the machine's
// own, so a missing conversion cannot go unnoticed.
TEST_F(BusinessSets, ArticlesAreStoredInTheByteOrderOfTheirStorage)
{
    for (const CPDataEncoding& encoding : {CPDataEncoding(CPMacPowerPCEncoding()), CPDataEncoding(CPMacIntelEncoding())}) {
        CPMemoryResourceStorage storage(encoding);
        ORVUserArticlesSet articles(group->AsSetsOwner(), storage);
        Article article;
        // The two bytes differ, so a swap shows: big-endian storage holds 01 02 and little-endian
        // 02 01. A value such as 0x0101 would look the same either way.
        article.tva = 0x0102;
        article.pu = 12.5;
        articles.AddResource(1, PStr("Vis"), article, nullptr);
        unsigned char bytes[sizeof(Article)] = {};
        CPDataEncoding stored;
        // Reads from the storage directly, past the set and its conversion, and expects the full
        // record size back.
        ASSERT_EQ(storage.GetResource(articles.GetSessionRef(), 1, &stored, bytes, sizeof bytes), sizeof bytes);
        CPResID tva = 0;
        // Copying bytes works whatever the field's alignment in the buffer.
        std::memcpy(&tva, bytes + offsetof(Article, tva), sizeof tva);
        EXPECT_EQ(tva, CPEncodeNumber(CPResID(0x0102), encoding));
        Article read;
        articles.GetResource(1, &read);
        // EXPECT_EQ takes its operands by reference, so plain local copies are compared and not
        // the record's own fields. The value 12.5 is exact in binary, which makes the strict
        // comparison of doubles sound.
        const CPResID readTVA = read.tva;
        const double readPU = read.pu;
        EXPECT_EQ(readTVA, 0x0102);
        EXPECT_EQ(readPU, 12.5);
    }
}

// A party refers to its identifiers by ID, and they live in a separate set. Removing the party has
// to remove both of them, or they would stay without an owner, and must leave those of other
// parties alone.
TEST_F(BusinessSets, RemovingAPartyTakesItsTwoIdentifiersAndLeavesTheOthers)
{
    ORVExternIDResourceSet& ids = group->GetExternIDs();
    auto gone = std::make_unique<UserTiers>();
    ASSERT_TRUE(gone->SetPersonExternID(ids, PStr("p-1")));
    ASSERT_TRUE(gone->SetCompanyExternID(ids, PStr("c-1")));
    auto kept = std::make_unique<UserTiers>();
    ASSERT_TRUE(kept->SetPersonExternID(ids, PStr("p-2")));
    const short goneID = AddTiers("Dupont", *gone);
    const short keptID = AddTiers("Martin", *kept);

    ASSERT_TRUE(Tiers().CanRemoveResource(goneID));
    Tiers().RemoveResource(goneID);

    EXPECT_FALSE(Tiers().ResourceExists(goneID));
    // `gone` is the test's own copy and still holds the two IDs after the party has been removed.
    EXPECT_FALSE(ids.ResourceExists(gone->personExternID));
    EXPECT_FALSE(ids.ResourceExists(gone->companyExternID));
    ASSERT_TRUE(ids.ResourceExists(kept->personExternID));
    EXPECT_EQ(ExternText(kept->personExternID), "p-2");
    EXPECT_TRUE(Tiers().ResourceExists(keptID));
}

// The client field of a single invoice is enough to block the removal. Asking changes nothing: the
// party is still there afterwards.
TEST_F(BusinessSets, APartyThatAnInvoiceNamesCannotGo)
{
    const short id = AddTiers("Dupont", UserTiers());
    FactureHeader header;
    header.client = id;
    AddInvoice(1, header);
    EXPECT_FALSE(Tiers().CanRemoveResource(id));
    EXPECT_TRUE(Tiers().ResourceExists(id));
}

// A directory may go although parties name it, unlike a rate or an article in use. The parties
// that name it lose both links and their person identifier, whose record goes too, since it has no
// meaning without the directory.
TEST_F(BusinessSets, RemovingADirectoryClearsExactlyThePartiesThatNamedIt)
{
    auto& links = static_cast<ORVUserExternLinksSet&>(group->GetExternLinks());
    links.AddResource(3, PStr("Annuaire"), ORVExternLink(), nullptr);
    ORVExternIDResourceSet& ids = group->GetExternIDs();
    auto linked = std::make_unique<UserTiers>();
    linked->externLinkID = 3;
    linked->directoryID = 3;
    ASSERT_TRUE(linked->SetPersonExternID(ids, PStr("p-1")));
    auto other = std::make_unique<UserTiers>();
    // No directory 9 exists in this test, yet the party keeps the number. The clearing goes by the
    // ID being removed and does not tidy up other links.
    other->externLinkID = 9;
    other->directoryID = 9;
    ASSERT_TRUE(other->SetPersonExternID(ids, PStr("p-9")));
    const short linkedID = AddTiers("Lie", *linked);
    const short otherID = AddTiers("Autre", *other);

    ASSERT_TRUE(links.CanRemoveResource(3));
    links.RemoveResource(3);

    EXPECT_FALSE(links.ResourceExists(3));
    // Each check reads the party again, because `linked` still holds the values from before the
    // removal.
    EXPECT_EQ(Read(linkedID)->externLinkID, 0);
    EXPECT_EQ(Read(linkedID)->directoryID, 0);
    EXPECT_EQ(Read(linkedID)->personExternID, 0);
    EXPECT_FALSE(ids.ResourceExists(linked->personExternID));
    EXPECT_EQ(Read(otherID)->externLinkID, 9);
    EXPECT_EQ(Read(otherID)->directoryID, 9);
    EXPECT_EQ(ExternText(Read(otherID)->personExternID), "p-9");
}

// Family 0 has a name without a record having been added for it: the name comes from the string
// table, while family 4 uses its stored one.
TEST_F(BusinessSets, FamilyZeroNeverGoesAndBearsItsFixedName)
{
    auto& families = static_cast<ORVUserFamiliesSet&>(group->GetCatFamilies());
    families.AddResource(4, PStr("Travaux"), UserCatFamily(), nullptr);
    unsigned char name[256];
    EXPECT_EQ(Bytes(families.GetResourceName(0, name)), BusinessEntry(633, 21));
    // Guards the comparison above, which would also hold if both names were empty.
    EXPECT_EQ(BusinessEntry(633, 21).substr(0, 3), "Cat");
    EXPECT_EQ(Bytes(families.GetResourceName(4, name)), "Travaux");
    EXPECT_FALSE(families.CanRemoveResource(0));
    EXPECT_TRUE(families.CanRemoveResource(4));
}

// Names found in the billing address alone are filled into the contact on reading. With no company
// they stay in the billing address as well. With company ACME they are moved, so billing keeps the
// company alone and Jean Dupont becomes its contact.
TEST_F(BusinessSets, ARecordWithItsNamesOnlyInTheBillingAddressReadsThemIntoTheContact)
{
    struct Case {
        const char* societe;
        bool namesStayInBilling;
    } cases[] = {{"", true}, {"ACME", false}};
    for (const Case& c : cases) {
        auto record = std::make_unique<UserTiers>();
        CPStrCopy(PStr(c.societe), record->facturation.societe);
        CPStrCopy(PStr("Jean"), record->facturation.prenom);
        CPStrCopy(PStr("Dupont"), record->facturation.nom);
        const short id = AddTiers(c.societe[0] ? "Societe" : "Personne", *record);

        auto read = Read(id);
        EXPECT_EQ(Bytes(read->prenom), "Jean") << c.societe;
        EXPECT_EQ(Bytes(read->nom), "Dupont") << c.societe;
        EXPECT_EQ(Bytes(read->facturation.prenom), c.namesStayInBilling ? "Jean" : "") << c.societe;
        EXPECT_EQ(Bytes(read->facturation.nom), c.namesStayInBilling ? "Dupont" : "") << c.societe;

        // Nothing is written back by the read.
        auto stored = std::make_unique<UserTiers>();
        // The qualified call skips the party list's own reading and returns the stored record. Its
        // contact name is still empty, so the adjustment is made anew on each read.
        Tiers().CPResourceSet::GetResource(id, stored.get(), sizeof(UserTiers));
        EXPECT_EQ(Bytes(stored->nom), "") << c.societe;
    }
}

// Two parties sharing one identifier record would lose it together. The copy therefore gets new
// records with the same texts, p-1 and c-1, and removing the copy takes those and leaves the
// source's.
TEST_F(BusinessSets, AListCopyGetsIdentifiersOfItsOwnAndRemovingItKeepsTheSources)
{
    ORVExternIDResourceSet& ids = group->GetExternIDs();
    auto source = std::make_unique<UserTiers>();
    CPStrCopy(PStr("Dupont"), source->nom);
    ASSERT_TRUE(source->SetPersonExternID(ids, PStr("p-1")));
    ASSERT_TRUE(source->SetCompanyExternID(ids, PStr("c-1")));
    const short sourceID = AddTiers("Dupont", *source);

    PStr name("Dupont");
    short copyID = 0;
    ASSERT_TRUE(Tiers().DuplicateResource(sourceID, name, false, &copyID, nullptr));
    ASSERT_NE(copyID, sourceID);
    // The name is passed in and changed by the call, since Dupont is already taken in the list.
    EXPECT_NE(name.Text(), "Dupont");
    auto copy = Read(copyID);
    EXPECT_NE(copy->personExternID, source->personExternID);
    EXPECT_NE(copy->companyExternID, source->companyExternID);
    EXPECT_EQ(ExternText(copy->personExternID), "p-1");
    EXPECT_EQ(ExternText(copy->companyExternID), "c-1");

    Tiers().RemoveResource(copyID);
    EXPECT_EQ(ExternText(source->personExternID), "p-1");
    EXPECT_EQ(ExternText(source->companyExternID), "c-1");
    EXPECT_FALSE(ids.ResourceExists(copy->personExternID));
    // A source that does not exist gives false, not a blank copy.
    EXPECT_FALSE(Tiers().DuplicateResource(999, name, false, &copyID, nullptr));
}

// The identifier's record bears the name of its party, so renaming the party has to reach the
// other set too. The identifier's text is a separate field.
TEST_F(BusinessSets, RenamingAPartyRenamesItsIdentifiers)
{
    ORVExternIDResourceSet& ids = group->GetExternIDs();
    auto record = std::make_unique<UserTiers>();
    ASSERT_TRUE(record->SetPersonExternID(ids, PStr("p-1")));
    const short id = AddTiers("Dupont", *record);
    Tiers().SetResourceName(id, PStr("Durand"));
    EXPECT_EQ(NameOf(Tiers(), id), "Durand");
    EXPECT_EQ(NameOf(ids, record->personExternID), "Durand");
}

TEST_F(BusinessSets, SortingPutsTheKindBeforeTheName)
{
    // Added as B, C, A. The expected C, B, A matches neither the order of adding nor that of the
    // names, so it can come from the kind alone: employee, then client, then all.
    for (auto [name, type] : {std::pair{"B", kTiersClient}, std::pair{"C", kTiersEmploye}, std::pair{"A", kTiersTous}}) {
        auto record = std::make_unique<UserTiers>();
        record->type = type;
        AddTiers(name, *record);
    }
    Tiers().SortResources();
    EXPECT_EQ(NamesOf(Tiers()), (std::vector<std::string>{"C", "B", "A"}));
}

// The result tells whether a record has a colour ID, not whether the colour was found. ID 0 gives
// false, 2 gives true with the table's entry, and 40, absent from the table, gives true with the
// caller's colour untouched. Callers should therefore set a default first.
TEST_F(BusinessSets, ColourIDZeroShowsNoColourAndAnotherShowsItsEntry)
{
    auto& affaires = static_cast<ORVUserAffairesSet&>(group->GetAffaires());
    UserAffaire plain;
    affaires.AddResource(1, PStr("Sans"), plain, nullptr);
    UserAffaire coloured;
    coloured.colorID = 2;
    affaires.AddResource(2, PStr("Avec"), coloured, nullptr);
    auto party = std::make_unique<UserTiers>();
    const short partyID = AddTiers("Dupont", *party);

    RGBColor color{1, 2, 3};
    EXPECT_FALSE(affaires.GetResourceColor(1, &color));
    EXPECT_FALSE(Tiers().GetResourceColor(partyID, &color));
    // The starting value 1 is still there, so the two refusals did not write to the caller's
    // colour.
    EXPECT_EQ(color.red, 1);
    EXPECT_TRUE(affaires.GetResourceColor(2, &color));
    RGBColor expected;
    ASSERT_TRUE(group->GetColor(2, &expected, nullptr));
    EXPECT_EQ(color.red, expected.red);
    EXPECT_EQ(color.blue, expected.blue);

    // A colour the group's table no longer holds is a colour all the same:
    // true, the caller's left as it was, for a deal, a party and a family.
    RGBColor expectedLost;
    ASSERT_FALSE(group->GetColor(40, &expectedLost, nullptr));
    UserAffaire lost;
    lost.colorID = 40;
    affaires.AddResource(3, PStr("Perdue"), lost, nullptr);
    auto lostParty = std::make_unique<UserTiers>();
    lostParty->colorID = 40;
    const short lostPartyID = AddTiers("Martin", *lostParty);
    UserCatFamily lostFamily;
    lostFamily.colorID = 40;
    auto& families = static_cast<ORVUserFamiliesSet&>(group->GetCatFamilies());
    families.AddResource(4, PStr("Travaux"), lostFamily, nullptr);
    // The first pair spells out its type and the others follow it. All three sets are then called
    // through their common base, so their overrides are what is tested.
    for (const auto& [set, id] :
         {std::pair<CPResourceSet*, short>{&affaires, 3}, {&Tiers(), lostPartyID}, {&families, 4}}) {
        RGBColor kept{1, 2, 3};
        EXPECT_TRUE(set->GetResourceColor(id, &kept)) << id;
        EXPECT_EQ(kept, (RGBColor{1, 2, 3})) << id;
    }
}

// The views are built over the party list, and kind decides where a party shows. A default party
// counts as a client. Changing the supplier's kind moves it from one view to the other without
// either view being rebuilt.
TEST_F(BusinessSets, KindViewsShowTheirKindAndFollowAChangeOfKind)
{
    auto supplier = std::make_unique<UserTiers>();
    supplier->type = kTiersFournisseur;
    const short supplierID = AddTiers("Fourni", *supplier);
    AddTiers("Client", UserTiers());
    ORVUserClientsSet clients(Tiers());
    ORVUserFournisseursSet suppliers(Tiers());
    EXPECT_EQ(NamesOf(suppliers), (std::vector<std::string>{"Fourni"}));
    EXPECT_EQ(NamesOf(clients), (std::vector<std::string>{"Client"}));
    unsigned char name[256];
    EXPECT_EQ(Bytes(suppliers.GetResourceSetName(name)), BusinessEntry(633, 6));
    EXPECT_EQ(Bytes(clients.GetNewResourceName(name)), BusinessEntry(633, 5));

    supplier->type = kTiersClient;
    // Changing `supplier` alone has no effect on the views; the party moves once the record is
    // written back to the list.
    Tiers().SetResource(supplierID, *supplier);
    EXPECT_EQ(NamesOf(suppliers), (std::vector<std::string>{}));
    // Checks the count alone, so the test does not depend on the order in which the view lists its
    // two clients.
    EXPECT_EQ(NamesOf(clients).size(), 2u);
}

}  // namespace
