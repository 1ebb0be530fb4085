// The descriptions of the group's business records over real sets.

#include <gtest/gtest.h>

#include "app/business/records/ORVBusinessDataStructures.h"
#include "app/properties/ORVTauxTVADataStructure.h"
#include "tests/app/business/records/BusinessTestGroup.h"
#include "tests/app/properties/PropertiesTestSupport.h"
#include "tests/app/properties/ResourceStructureTestSupport.h"

namespace {

// GoogleTest builds a new fixture for each test, so each starts with its own group and can reuse
// the same record ids.
class BusinessDataStructureTest : public PropertiesTest {
protected:
    BusinessTestGroup group;
};

// One row of the table below: a description, the set it reads, and what it should report. The
// pointers refer to the test's locals and the fixture's group, so a row must not outlive them.
struct Described {
    const char* what;
    const CPDataStructure* structure;
    CPResourceSet* set;
    short count;
    const char* firstName;
    unsigned int recordSize;
};

// Every record gets id 7 in its own set, which lets one loop treat all the descriptions alike. It
// checks the property count, the first name, the behaviour just outside the valid indexes, and
// that a rename leaves the record's bytes alone.
TEST_F(BusinessDataStructureTest, EveryDescriptionNamesItsRecordAndRenamesItUnchanged)
{
    UserTiers party;
    // Differs from the resource name "Client" given below, so the record holds content of its own
    // that a rename could disturb.
    SetPascal(party.nom, "Martin");
    BusinessTestGroup::Add(group.tiers, 7, "Client", party);
    BusinessTestGroup::Add(group.families, 7, "Famille");
    UserAffaire deal;
    deal.objectif = 12.5;
    BusinessTestGroup::Add(group.affaires, 7, "Affaire", deal);
    BusinessTestGroup::Add(group.articles, 7, "Article");
    BusinessTestGroup::Add(group.tvas, 7, "Taux");
    BusinessTestGroup::Add(group.declarations, 7, "Déclaration");
    BusinessTestGroup::Add(group.immobilisations, 7, "Immo");
    BusinessTestGroup::Add(group.externLinks, 7, "Lien");

    const ORVTiersDataStructure tiers(&group, &group.tiers);
    const ORVCatFamilyDataStructure families(&group.families);
    const ORVAffaireDataStructure affaires(&group.affaires);
    const ORVArticleDataStructure articles(&group.articles, &group.categories, &group.tvas);
    const ORVTauxTVADataStructure tvas(&group.tvas);
    const ORVDeclarationTVADataStructure declarations(&group.declarations);
    const ORVImmobilisationDataStructure immobilisations(&group.immobilisations);
    const ORVExternLinkDataStructure links(&group.externLinks);
    // Names are compared as Mac Roman bytes, hence the \x8E escape. A hex escape takes in every
    // hex digit that follows; it ends here because 's' is not one. A name with a letter from a to
    // f after the escape would need its literal split in two.
    const Described all[] = {
        {"tiers", &tiers, &group.tiers, 48, "Identifiant", sizeof(UserTiers)},
        {"families", &families, &group.families, 3, "Nom", sizeof(UserCatFamily)},
        {"deals", &affaires, &group.affaires, 3, "Nom", sizeof(UserAffaire)},
        {"articles", &articles, &group.articles, 11, "D\x8Esignation", sizeof(Article)},
        {"rates", &tvas, &group.tvas, 7, "Nom", sizeof(TauxTVA)},
        {"declarations", &declarations, &group.declarations, 18, "Nom", sizeof(DeclarationTVA)},
        {"assets", &immobilisations, &group.immobilisations, 11, "Nom", sizeof(Immobilisation)},
        {"links", &links, &group.externLinks, 9, "Nom", sizeof(ORVExternLink)},
    };
    for (const Described& d : all) {
        SCOPED_TRACE(d.what);
        EXPECT_EQ(d.structure->GetNbOfProperties(), d.count);
        EXPECT_EQ(Names(*d.structure).front(), d.firstName);
        // Property indexes run from 1 to the count, so these are the nearest invalid ones on each
        // side: 0 and 49 for the 48 properties of a third party. The size starts at 1 so that a
        // call leaving it untouched fails the check for 0.
        for (short index : {short(0), short(d.count + 1)}) {
            unsigned int identifier = 0, type = 0, size = 1;
            int offset = 1;
            d.structure->GetPropertyInfos(index, &identifier, &type, &offset, &size);
            EXPECT_EQ(identifier, kCPUnknownProperty);
            EXPECT_EQ(size, 0u);
            EXPECT_EQ(Read(*d.structure, 7, index), "");
        }
        // Zero-filled and exactly the record's size, so the comparison after the rename covers the
        // whole record and not just chosen fields.
        std::vector<unsigned char> before(d.recordSize, 0);
        d.set->GetResource(7, before.data(), d.recordSize);
        const std::string name = Read(*d.structure, 7, 1);
        EXPECT_FALSE(name.empty());
        // Property 1 is the record's name in its set. Adding a suffix to the value just read
        // ensures that the new name differs, so a write that did nothing would be caught by the
        // next check.
        Write(*d.structure, 7, 1, name + " bis");
        EXPECT_EQ(Read(*d.structure, 7, 1), name + " bis");
        std::vector<unsigned char> after(d.recordSize, 0);
        d.set->GetResource(7, after.data(), d.recordSize);
        EXPECT_EQ(after, before);
    }
}

// The linked records are set up first because some properties show a name found through an id: the
// third party refers to link 3, the article to rate 4 and category 5. Without those records the
// ids would lead nowhere.
TEST_F(BusinessDataStructureTest, EveryPropertyRoundTripsOnRecordsAtTheirBuffersEnd)
{
    UserTiers party;
    SetPascal(party.nom, "Martin");
    SetPascal(party.facturation.ville, "Lyon");
    party.externLinkID = 3;
    BusinessTestGroup::Add(group.tiers, 1, "Martin", party);
    BusinessTestGroup::Add(group.externLinks, 3, "Annuaire");
    BusinessTestGroup::Add(group.tvas, 4, "Normal");
    BusinessTestGroup::Add(group.categories, 5, "Ventes");
    Article article;
    // The rate and category ids differ, and neither exists in the other's set, so a lookup in the
    // wrong set would find no record.
    article.tva = 4;
    article.categorie = 5;
    BusinessTestGroup::Add(group.articles, 1, "Stylo", article);
    BusinessTestGroup::Add(group.families, 1, "Famille");
    BusinessTestGroup::Add(group.affaires, 1, "Affaire");
    BusinessTestGroup::Add(group.declarations, 1, "T1");
    BusinessTestGroup::Add(group.immobilisations, 1, "Four");
    BusinessTestGroup::Add(group.externLinks, 1, "Lien");

    ExpectEveryPropertyRoundTrips(ORVTiersDataStructure(&group, &group.tiers), 1);
    // The same set again through the constructor without the group, where properties 46 to 48 have
    // no identifiers or directory to reach.
    ExpectEveryPropertyRoundTrips(ORVTiersDataStructure(&group.tiers), 1);
    ExpectEveryPropertyRoundTrips(ORVCatFamilyDataStructure(&group.families), 1);
    ExpectEveryPropertyRoundTrips(ORVAffaireDataStructure(&group.affaires), 1);
    ExpectEveryPropertyRoundTrips(ORVArticleDataStructure(&group.articles, &group.categories, &group.tvas), 1);
    ExpectEveryPropertyRoundTrips(ORVDeclarationTVADataStructure(&group.declarations), 1);
    ExpectEveryPropertyRoundTrips(ORVImmobilisationDataStructure(&group.immobilisations), 1);
    ExpectEveryPropertyRoundTrips(ORVExternLinkDataStructure(&group.externLinks), 1);
}

// A property shown through an id reports the offset of that id field but the size of the text it
// yields: article property 8 gives the offset of tva with size 256. Third party properties 46 and
// 48 have no field of their own to report and give offset 0.
TEST_F(BusinessDataStructureTest, ComputedPropertiesReportTheirIdFieldOrNoOffset)
{
    const ORVTiersDataStructure tiers(&group, &group.tiers);
    const ORVArticleDataStructure articles(&group.articles, &group.categories, &group.tvas);
    struct Case {
        const CPDataStructure* structure;
        short index;
        // Holds a multi-character constant such as 'code'. Its case matters, and the language
        // leaves its numeric value to the compiler.
        unsigned int identifier;
        int offset;
        unsigned int size;
    } cases[] = {
        {&tiers, 11, 'code', static_cast<int>(offsetof(UserTiers, code)), 10},
        {&tiers, 45, 'bool', static_cast<int>(offsetof(UserTiers, generique)), 1},
        {&tiers, 46, 'book', 0, 256},
        {&tiers, 48, 'comp', 0, 256},
        {&articles, 8, 'taux', static_cast<int>(offsetof(Article, tva)), 256},
        {&articles, 10, 'cate', static_cast<int>(offsetof(Article, categorie)), 256},
        {&articles, 5, 'qdec', static_cast<int>(offsetof(Article, decimalesQte)), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        unsigned int identifier = 0, type = 0, size = 0;
        // No case expects -5, so a call that leaves the offset unset fails even where 0 is the
        // right answer.
        int offset = -5;
        c.structure->GetPropertyInfos(c.index, &identifier, &type, &offset, &size);
        EXPECT_EQ(identifier, c.identifier);
        EXPECT_EQ(offset, c.offset);
        EXPECT_EQ(size, c.size);
    }
    // The definition tables are indexed from 0, so entry 11 follows the article's 11 properties
    // and entry 9 follows the link's 9. Both must hold identifier 0, which marks the end; a
    // property added to a table moves that entry.
    EXPECT_EQ(ORVArticleStructureDef[11].identifier, 0u);
    EXPECT_EQ(ORVExternLinkStructureDef[9].identifier, 0u);
}

// The steps build on each other: the identifiers written in the middle are the ones that the
// generic flag then removes, so their order matters.
TEST_F(BusinessDataStructureTest, ThirdPartyDeliveryFlagCodeAndIdentifiers)
{
    UserTiers party;
    SetPascal(party.livraison.societe, "Dépôt");
    party.externLinkID = 3;
    BusinessTestGroup::Add(group.tiers, 1, "Martin", party);
    BusinessTestGroup::Add(group.externLinks, 3, "Annuaire");
    const ORVTiersDataStructure tiers(&group, &group.tiers);

    // Reads "Non" although a delivery company is filled in: the answer comes from the hasLivraison
    // flag, not from the address. Setting the flag must in turn leave the address as it was.
    EXPECT_EQ(Read(tiers, 1, 20), "Non");
    Write(tiers, 1, 20, "Oui");
    EXPECT_EQ(Val(Stored(group.tiers, 1).hasLivraison), 1);
    EXPECT_EQ(Bytes(Stored(group.tiers, 1).livraison.societe), "Dépôt");

    // The code field takes 10 bytes, one for the length and nine for characters, so the tenth
    // letter is dropped: "ABCDEFGHIJ" is stored as "ABCDEFGHI".
    Write(tiers, 1, 11, "ABCDEFGHIJ");
    EXPECT_EQ(Read(tiers, 1, 11), "ABCDEFGHI");
    EXPECT_EQ(Bytes(Stored(group.tiers, 1).code), "ABCDEFGHI");

    // The two identifiers are kept as resources in the group's externIDs, not in the third party's
    // record, so the two writes bring that set's count to 2.
    Write(tiers, 1, 47, "P-1");
    Write(tiers, 1, 48, "S-1");
    EXPECT_EQ(Read(tiers, 1, 47), "P-1");
    EXPECT_EQ(Read(tiers, 1, 48), "S-1");
    EXPECT_EQ(group.externIDs.GetResourcesCount(), 2);
    EXPECT_EQ(Read(tiers, 1, 46), "Annuaire");

    // A generic third party has no external identifiers: setting the flag removes both resources,
    // and the count falls from 2 to 0.
    Write(tiers, 1, 45, "Oui");
    EXPECT_EQ(Val(Stored(group.tiers, 1).generique), 1);
    EXPECT_EQ(Read(tiers, 1, 47), "");
    EXPECT_EQ(Read(tiers, 1, 48), "");
    EXPECT_EQ(group.externIDs.GetResourcesCount(), 0);

    // The rule also works the other way: writing an identifier clears the generic flag, so the two
    // never stand together.
    Write(tiers, 1, 47, "P-2");
    EXPECT_EQ(Val(Stored(group.tiers, 1).generique), 0);
    EXPECT_EQ(Read(tiers, 1, 47), "P-2");

    // A directory name no link bears changes nothing; a known one sets both.
    BusinessTestGroup::Add(group.externLinks, 9, "Autre");
    Write(tiers, 1, 46, "Inconnu");
    EXPECT_EQ(Val(Stored(group.tiers, 1).externLinkID), 3);
    Write(tiers, 1, 46, "Autre");
    EXPECT_EQ(Val(Stored(group.tiers, 1).externLinkID), 9);
    EXPECT_EQ(Val(Stored(group.tiers, 1).directoryID), 9);
}

TEST_F(BusinessDataStructureTest, ThirdPartyWithoutTheGroupReadsNoIdentifiersAndWritesNone)
{
    UserTiers party;
    party.externLinkID = 3;
    BusinessTestGroup::Add(group.tiers, 1, "Martin", party);
    BusinessTestGroup::Add(group.externLinks, 3, "Annuaire");
    const ORVTiersDataStructure withGroup(&group, &group.tiers);
    Write(withGroup, 1, 47, "P-1");
    // Copied after the identifier is written, so that any change this makes to the record is
    // already part of the reference.
    const UserTiers before = Stored(group.tiers, 1);

    const ORVTiersDataStructure alone(&group.tiers);
    for (short index : {short(46), short(47), short(48)}) {
        EXPECT_EQ(Read(alone, 1, index), "") << index;
        // "Annuaire" is the name of an existing link, so property 46 is not left unchanged merely
        // because the name is unknown.
        Write(alone, 1, index, "Annuaire");
    }
    // Without the group, even the generic flag is not stored. Its change would have to remove the
    // identifiers as well, and those can be reached only through the group; "P-1" is still there
    // at the end.
    Write(alone, 1, 45, "Oui");
    const UserTiers after = Stored(group.tiers, 1);
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
    EXPECT_EQ(Read(withGroup, 1, 47), "P-1");
}

TEST_F(BusinessDataStructureTest, ArticleRateAndCategoryByName)
{
    BusinessTestGroup::Add(group.tvas, 4, "Normal");
    BusinessTestGroup::Add(group.categories, 5, "Ventes");
    BusinessTestGroup::Add(group.articles, 1, "Stylo");
    const ORVArticleDataStructure articles(&group.articles, &group.categories, &group.tvas);

    Write(articles, 1, 8, "Normal");
    EXPECT_EQ(Val(Stored(group.articles, 1).tva), 4);
    EXPECT_EQ(Read(articles, 1, 8), "Normal");
    // An unknown rate name resets the id to 0, unlike a third party's unknown directory name,
    // which keeps the old link. No rate is created for it either, so the set still counts 1.
    Write(articles, 1, 8, "Inexistant");
    EXPECT_EQ(Val(Stored(group.articles, 1).tva), 0);
    EXPECT_EQ(Read(articles, 1, 8), "");
    EXPECT_EQ(group.tvas.GetResourcesCount(), 1);

    Write(articles, 1, 10, "Ventes");
    EXPECT_EQ(Val(Stored(group.articles, 1).categorie), 5);
    EXPECT_EQ(Read(articles, 1, 10), "Ventes");
    unsigned int index = 0;
    ASSERT_TRUE(articles.FindPropertyIndex(PStr("Cat\x8Egorie"), &index));
    EXPECT_EQ(index, 10u);
}

// Writes one property and reads the next, so that a field with a wrong offset or width would show
// up as a damaged neighbour: the date in 2 against the amount in 3, then the duration in 5 against
// the percentage in 6.
TEST_F(BusinessDataStructureTest, FixedAssetFieldsStayApartAndTheAmountHasItsOwnId)
{
    Immobilisation asset;
    asset.montantAchat = 1500;
    asset.pourcentagePro = 80;
    BusinessTestGroup::Add(group.immobilisations, 1, "Four", asset);
    const ORVImmobilisationDataStructure assets(&group.immobilisations);

    Write(assets, 1, 2, "02/01/2024");
    EXPECT_EQ(Read(assets, 1, 3), "1500,00");
    Write(assets, 1, 5, "36");
    EXPECT_EQ(Read(assets, 1, 6), "80,00");
    EXPECT_EQ(Val(Stored(group.immobilisations, 1).duree), 36);

    // The date and the amount need separate identifiers, or a search by identifier could not reach
    // both: 'acha' leads to property 2 and 'mAch' to property 3.
    unsigned int index = 0;
    ASSERT_TRUE(assets.FindProperty('acha', &index));
    EXPECT_EQ(index, 2u);
    ASSERT_TRUE(assets.FindProperty('mAch', &index));
    EXPECT_EQ(index, 3u);
}

TEST_F(BusinessDataStructureTest, DeclarationNamesStayPairedByIndexAndBadNumbersStoreNothing)
{
    DeclarationTVA declaration;
    declaration.achatPrestationCEE = 10;
    declaration.acquisitionCEE = 20;
    BusinessTestGroup::Add(group.declarations, 1, "T1", declaration);
    const ORVDeclarationTVADataStructure declarations(&group.declarations);

    // This vector counts from 0 and properties from 1, so names[4] belongs to property 5. That
    // property reads achatPrestationCEE, here 10, while acquisitionCEE, here 20, is property 6:
    // the name goes with the index, whatever the field is called.
    const std::vector<std::string> names = Names(declarations);
    EXPECT_EQ(names[4], "Acquisitions CE");
    EXPECT_EQ(Read(declarations, 1, 5), "10,00");
    EXPECT_EQ(Read(declarations, 1, 6), "20,00");
    EXPECT_EQ(names[15], "");
    EXPECT_EQ(names[16], "");
    // Both indexes lie within the reported count of 18 and still give an unknown property, so code
    // that walks the properties must be ready for gaps.
    for (short index : {short(9), short(18)}) {
        unsigned int identifier = 0, type = 0, size = 1;
        int offset = 0;
        declarations.GetPropertyInfos(index, &identifier, &type, &offset, &size);
        EXPECT_EQ(identifier, kCPUnknownProperty) << index;
    }

    const DeclarationTVA before = Stored(group.declarations, 1);
    // The text must be rejected before anything is stored: the write fails with code 9, and the
    // record is then compared byte for byte with the copy taken before it.
    EXPECT_EQ(BareCodeOf([&] { Write(declarations, 1, 4, "douze"); }), 9);
    const DeclarationTVA after = Stored(group.declarations, 1);
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
}

TEST_F(BusinessDataStructureTest, DirectoryLinkCarriesNoPassword)
{
    const ORVExternLinkDataStructure links(&group.externLinks);
    // Takes its limit from the description itself, so a property added later is checked too.
    for (short index = 1; index <= links.GetNbOfProperties(); ++index) {
        unsigned int identifier = 0, type = 0, size = 0;
        int offset = 0;
        links.GetPropertyInfos(index, &identifier, &type, &offset, &size);
        // Each property must end at or before the start of crypt. This relies on the order of the
        // fields: a property placed after crypt would fail as well, even without overlapping it.
        // The casts keep the comparison signed.
        EXPECT_LE(offset + static_cast<int>(size), static_cast<int>(offsetof(ORVExternLink, crypt))) << index;
    }
    ORVExternLink link;
    link.type = 2;
    SetPascal(link.param1, "https://annuaire");
    BusinessTestGroup::Add(group.externLinks, 1, "Annuaire", link);
    EXPECT_EQ(Read(links, 1, 2), "2");
    EXPECT_EQ(Read(links, 1, 5), "https://annuaire");
}

}  // namespace
