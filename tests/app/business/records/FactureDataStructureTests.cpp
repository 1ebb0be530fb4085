// The descriptions of business documents and their lines.

#include <memory>

#include <gtest/gtest.h>

#include "app/business/records/ORVFactureDataStructure.h"
#include "app/records/ORVFactureObject.h"
#include "tests/app/business/records/BusinessTestGroup.h"
#include "tests/app/properties/PropertiesTestSupport.h"
#include "tests/app/properties/ResourceStructureTestSupport.h"

namespace {

// Gives a test one document and one line, each seen through its own description. Both descriptions
// work on the same group, so a record added by writing a name shows in the group's lists, where
// the tests count it.
class FactureDataStructureTest : public PropertiesTest {
protected:
    void SetUp() override
    {
        PropertiesTest::SetUp();
        // Document and line get heap blocks of their own instead of being plain members of the
        // fixture, so an access past their end leaves the block and AddressSanitizer can see it.
        facture = std::make_unique<Facture>();
        line = std::make_unique<LigneFacture>();
    }

    std::string ReadFacture(short index) { return GetText(factures, facture.get(), index); }
    void WriteFacture(short index, const std::string& text) { SetText(factures, facture.get(), index, text); }
    std::string ReadLine(short index) { return GetText(lines, line.get(), index); }
    void WriteLine(short index, const std::string& text) { SetText(lines, line.get(), index, text); }

    // Declared before the two descriptions: they take its address when built, and members are
    // destroyed in reverse order, so the group outlasts them.
    BusinessTestGroup group;
    ORVFactureDataStructure factures{&group};
    ORVLigneFactureDataStructure lines{&group};
    std::unique_ptr<Facture> facture;
    std::unique_ptr<LigneFacture> line;
};

TEST_F(FactureDataStructureTest, KindsOfDocumentAndQuoteStatesByName)
{
    struct Case {
        const char* text;
        EtatFacture etat;
    } kinds[] = {{"bon de livraison", kEtatBonLivraison}, {"DEVIS", kEtatDevis}, {"Avoir", kEtatFacture}};
    for (const Case& c : kinds) {
        // Cleared so that the kind left by the previous case can't pass for this one.
        facture->header.etat = 0;
        WriteFacture(5, c.text);
        EXPECT_EQ(Val(facture->header.etat), c.etat) << c.text;
    }
    facture->header.etat = kEtatBonLivraison;
    EXPECT_EQ(ReadFacture(5), "Bon de livraison");
    facture->header.etat = 9;
    EXPECT_EQ(ReadFacture(5), "");

    // The texts are Mac Roman bytes: 0x8E is é and 0x90 is ê. "accepte" lacks the capital and the
    // accent of the name read back below and still gives 2. State 0 comes after state 1, so a
    // write that did nothing would show.
    struct State {
        const char* text;
        int state;
    } states[] = {{"accepte", 2}, {"Refus\x8E", 3}, {"en cours", 1}, {"peut-\x90tre", 0}};
    for (const State& s : states) {
        WriteFacture(8, s.text);
        EXPECT_EQ(Val(facture->header.etatDevis), s.state) << s.text;
    }
    facture->header.etatDevis = 2;
    EXPECT_EQ(ReadFacture(8), "Accept\x8E");
}

TEST_F(FactureDataStructureTest, MonthByNameOrNumberElseUnchanged)
{
    facture->header.mois = 1;
    WriteFacture(43, "AVRIL");
    EXPECT_EQ(Val(facture->header.mois), 4);
    EXPECT_EQ(ReadFacture(43), "Avril");
    facture->header.mois = 1;
    WriteFacture(43, "4");
    EXPECT_EQ(Val(facture->header.mois), 4);
    // Neither a month's name nor a number from 1 to 12: 13 and 0 are out of range, and the month
    // set just before stays.
    for (const char* text : {"13", "0", "Brumaire", "", "4a"}) {
        WriteFacture(43, text);
        EXPECT_EQ(Val(facture->header.mois), 4) << text;
    }
}

TEST_F(FactureDataStructureTest, LineCountReplacesTheLinesWithDefaultOnes)
{
    LigneFacture filled;
    SetPascal(filled.libelle, "Ancienne");
    for (int n = 0; n < 5; ++n)
        facture->lignes.AddItem(filled);
    EXPECT_EQ(ReadFacture(61), "5");
    WriteFacture(61, "3");
    ASSERT_EQ(facture->lignes.GetNumItems(), 3u);
    // Items count from 1. An empty label, length byte 0, shows that the three lines are new ones
    // and not the first three of the five "Ancienne" lines.
    for (unsigned int n = 1; n <= 3; ++n) {
        LigneFacture got;
        facture->lignes.GetArrayItem(n, &got);
        EXPECT_EQ(got.libelle[0], 0) << n;
    }
    // A negative count empties the list.
    WriteFacture(61, "-2");
    EXPECT_EQ(facture->lignes.GetNumItems(), 0u);
}

TEST_F(FactureDataStructureTest, EcoParticipationTotalCountsLinesWithArticlesOnly)
{
    // This line has no article, so its 3 x 0.5 stays out of the total, which reads 0,00.
    LigneFacture line1;
    line1.quantity = 3;
    line1.pu = 10;
    line1.ecoParticipation = 0.5;
    facture->lignes.AddItem(line1);
    EXPECT_EQ(ReadFacture(34), "0,00");
    BusinessTestGroup::Add(group.articles, 2, "Stylo");
    // The same amounts with article 2: the total becomes 3 x 0.5 = 1,50, and not 3,00, as the
    // first line still adds nothing.
    LigneFacture line2 = line1;
    line2.article = 2;
    facture->lignes.AddItem(line2);
    EXPECT_EQ(ReadFacture(34), "1,50");
    // The total comes from the lines, so writing it changes nothing.
    WriteFacture(34, "99");
    EXPECT_EQ(ReadFacture(34), "1,50");
}

TEST_F(FactureDataStructureTest, NamedRecordsAreFoundOrAddedWithDefaults)
{
    UserTiers known;
    SetPascal(known.nom, "Durand");
    BusinessTestGroup::Add(group.tiers, 5, "Durand", known);
    WriteFacture(11, "Durand");
    EXPECT_EQ(Val(facture->header.client), 5);
    EXPECT_EQ(ReadFacture(11), "Durand");

    // No record has this name, so writing it adds one and links to it; the count of 2 below also
    // shows that "Durand" was found and not added again.
    WriteFacture(11, "Nouveau client");
    const short added = facture->header.client;
    ASSERT_NE(added, 0);
    ASSERT_NE(added, 5);
    EXPECT_EQ(group.tiers.GetResourcesCount(), 2);
    const UserTiers fresh = Stored(group.tiers, added);
    const UserTiers defaults;
    // The comparison stops before dateMandat; that field and those after it take no part.
    EXPECT_EQ(std::memcmp(&fresh, &defaults, offsetof(UserTiers, dateMandat)), 0);
    EXPECT_EQ(ReadFacture(11), "Nouveau client");

    WriteFacture(40, "Ch\x8Aque");
    WriteFacture(41, "Chantier");
    WriteFacture(42, "Atelier");
    EXPECT_EQ(group.modes.GetResourcesCount(), 1);
    EXPECT_EQ(group.affaires.GetResourcesCount(), 1);
    EXPECT_EQ(group.affectations.GetResourcesCount(), 1);
    EXPECT_EQ(ReadFacture(41), "Chantier");
    // An empty name undoes the link: the number goes back to 0.
    WriteFacture(41, "");
    EXPECT_EQ(Val(facture->header.affaire), 0);
}

TEST_F(FactureDataStructureTest, EachDescriptionLeavesTheOthersIndicesEmpty)
{
    // Both objects hold text, so the empty reads in the loop come from the descriptions and not
    // from empty fields.
    SetPascal(line->reference, "REF");
    SetPascal(facture->header.numero, "F-1");
    for (short index = 1; index <= kORVFacturePropertyCount; ++index) {
        SCOPED_TRACE(index);
        // Document and line share one numbering, in which 54 to 60 belong to the line. The loop
        // asks an index first of the description that doesn't own it, then of the one that does;
        // the casts give both branches of the choice one type.
        const bool isLine = index >= 54 && index <= 60;
        unsigned int identifier = 0, type = 0, size = 0;
        int offset = 0;
        (isLine ? factures : static_cast<const CPDataStructure&>(lines))
            .GetPropertyInfos(index, &identifier, &type, &offset, &size);
        EXPECT_EQ(identifier, kCPUnknownProperty);
        EXPECT_EQ(size, 0u);
        EXPECT_EQ(isLine ? ReadFacture(index) : ReadLine(index), "");
        (isLine ? lines : static_cast<const CPDataStructure&>(factures))
            .GetPropertyInfos(index, &identifier, &type, &offset, &size);
        // Indices start at 1 and the table at 0: index 54 is entry 53.
        EXPECT_EQ(identifier, ORVFactureStructureDef[index - 1].identifier);
    }
    EXPECT_EQ(ReadLine(54), "REF");
    EXPECT_EQ(ReadFacture(2), "F-1");
}

TEST_F(FactureDataStructureTest, LineLinksOrCreatesItsArticleOnceReferenceAndLabelAreSet)
{
    BusinessTestGroup::Add(group.tvas, 3, "Normal");
    // Quantity, price and rate come before the label and the reference because the article is made
    // at the moment the second of these two is written, and takes over the price and the rate the
    // line has then.
    WriteLine(56, "2");
    WriteLine(57, "12,5");
    WriteLine(60, "Normal");
    EXPECT_EQ(Val(line->tauxTVA), 3);
    // A label without a reference makes no article yet.
    WriteLine(55, "Stylo bleu");
    EXPECT_EQ(group.articles.GetResourcesCount(), 0);
    EXPECT_EQ(Val(line->article), 0);

    // The reference completes the pair: one article is added with price 12.5, rate 3 and the
    // line's label as its resource name.
    WriteLine(54, "STY-1");
    ASSERT_EQ(group.articles.GetResourcesCount(), 1);
    const short created = line->article;
    ASSERT_NE(created, 0);
    const Article article = Stored(group.articles, created);
    EXPECT_EQ(Bytes(article.reference), "STY-1");
    EXPECT_EQ(Val(article.pu), 12.5);
    EXPECT_EQ(Val(article.tva), 3);
    PStr name;
    group.articles.GetResourceName(created, name);
    EXPECT_EQ(name.Text(), "Stylo bleu");

    // A second line of the same reference, in another case, links to it.
    auto other = std::make_unique<LigneFacture>();
    SetText(lines, other.get(), 54, "sty-1");
    // The label differs from the article's name, but the reference decides, so no second article
    // appears.
    SetText(lines, other.get(), 55, "Autre libell\x8E");
    EXPECT_EQ(Val(other->article), created);
    EXPECT_EQ(group.articles.GetResourcesCount(), 1);

    // The unit price reads with the articles' decimals; an unknown rate is added.
    EXPECT_EQ(ReadLine(57), "12,500");
    // The literal is split because "d" is a hexadecimal digit and would be read as part of the
    // \x8E escape.
    WriteLine(60, "Super r\x8E" "duit");
    EXPECT_EQ(group.tvas.GetResourcesCount(), 2);
    EXPECT_EQ(ReadLine(60), "Super r\x8E" "duit");
}

TEST_F(FactureDataStructureTest, EveryPropertyRoundTripsAsTextWithinItsObject)
{
    BusinessTestGroup::Add(group.tiers, 1, "Durand");
    BusinessTestGroup::Add(group.tvas, 1, "Normal");
    // The links point to records that exist, so the properties that show a name have one to read
    // and write back.
    facture->header.client = 1;
    facture->header.date = CPGetDate();
    line->tauxTVA = 1;
    // The object itself is what is handed: AddressSanitizer sees any byte
    // read or written beyond it.
    ExpectEveryPropertyRoundTripsOn(factures, facture.get(), 1, 53);
    ExpectEveryPropertyRoundTripsOn(factures, facture.get(), 61, 61);
    ExpectEveryPropertyRoundTripsOn(lines, line.get(), 54, 60);
}

}  // namespace
