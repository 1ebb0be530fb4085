// The booking of the group's business documents into a member account:
// the pairs of category and VAT rate, earlier and part payments, the
// operation's fields, its split lines, and the booking undone when the
// account refuses a line.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/group/business/ORVFactureOp.h"
#include "app/group/business/ORVFactureToOperation.h"
#include "app/records/ORVFactureObject.h"
#include "app/records/ORVUserRecords.h"
#include "framework/core/CPBridge.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/app/group/business/BookingTestSupport.h"

namespace {

template <class T>
T Unpacked(T field)
{
    return field;
}

std::string Utf8(const unsigned char* text)
{
    return CPPStringToUtf8(text);
}

// An account that refuses the split line of a given rank (1-based) it is
// asked to add, as a full disk or a lock would.
class RefusingCompte : public MemoryCompte {
public:
    using MemoryCompte::MemoryCompte;
    unsigned int refusedLine = 0;
    using MemoryCompte::AddSousOperation;
    void AddSousOperation(unsigned int opPosition, SousOperation& line, unsigned int* position) override
    {
        if (++mAsked == refusedLine)
            throw CPException(short(-34));
        MemoryCompte::AddSousOperation(opPosition, line, position);
    }

private:
    unsigned int mAsked = 0;
};

class FactureBooking : public CompteFixture {
protected:
    void SetUp() override
    {
        CompteFixture::SetUp();
        mPrevious = ORVSetUserServices(&services);
        // Three categories, each sold through one article, and three rates.
        const char* categories[] = {"Ventes A", "Ventes B", "Ventes C"};
        for (short n = 0; n < 3; ++n) {
            ::Categorie categorie;
            group->GetCategories().AddResource(short(10 + n), PStr(categories[n]), &categorie, sizeof categorie,
                                               nullptr);
            Article article;
            article.categorie = short(10 + n);
            group->GetArticles().AddResource(short(n + 1), PStr("Article " + std::to_string(n + 1)), &article,
                                             sizeof article, nullptr);
        }
        const struct {
            short id;
            const char* name;
            double taux;
        } rates[] = {{1, "20 %", 20}, {2, "5,5 %", 5.5}, {3, "10 %", 10}};
        for (const auto& rate : rates) {
            TauxTVA record;
            record.taux = rate.taux;
            group->GetTVAs().AddResource(rate.id, PStr(rate.name), &record, sizeof record, nullptr);
        }
        Mode mode;
        group->GetModes().AddResource(4, PStr("Virement"), &mode, sizeof mode, nullptr);
        UserTiers client;
        group->GetTiers().AddResource(7, PStr("Dupont"), &client, sizeof client, nullptr);
        compte = new RefusingCompte("Banque", CPFileSpec(root / "Banque.cpt"));
        Write(root / "Banque.cpt", "account");
        Open(std::unique_ptr<MemoryCompte>(compte));
    }
    void TearDown() override
    {
        ORVSetUserServices(mPrevious);
        CompteFixture::TearDown();
    }

    // An invoice of lines (article, net before tax, VAT rate), its totals
    // as the invoice dialog computes them.
    struct Line {
        short article;
        double net;
        short tva;
    };
    Facture Invoice(const std::vector<Line>& lines, double totalTTC, double totalTVA)
    {
        Facture facture;
        facture.header.header.dataID = 4321;
        facture.header.etat = kEtatFacture;
        facture.header.date = CPGetDate(5, 3, 2024);
        facture.header.echeance = CPGetDate(5, 4, 2024);
        CPUtf8ToPString("F24030007", facture.header.numero);
        CPUtf8ToPString("Travaux", facture.header.libelle);
        facture.header.client = 7;
        facture.header.mode = 4;
        facture.header.mois = 3;
        facture.header.total_ttc = totalTTC;
        facture.header.total_tva = totalTVA;
        facture.header.solde = totalTTC;
        for (const Line& line : lines) {
            LigneFacture ligne;
            ligne.article = line.article;
            ligne.quantity = 1;
            ligne.pu = line.net;
            ligne.tauxTVA = line.tva;
            facture.lignes.AddItem(ligne);
        }
        return facture;
    }

    // Books and answers the operation added (the only one of the account).
    Operation Book(Facture& facture, bool payment = false, bool partial = false, double amount = 0)
    {
        unsigned int id = 0;
        EXPECT_TRUE(ORVFactureToOperation(*group, facture, *compte, &id, kOpEngagee, payment, partial, amount));
        EXPECT_EQ(compte->operations.size(), 1u);
        if (compte->operations.empty())
            return Operation();
        EXPECT_EQ(id, Unpacked(compte->operations.back().second.header.dataID));
        return compte->operations.back().second;
    }
    std::vector<SousOperation> Lines(const Operation& op)
    {
        std::vector<SousOperation> lines;
        const unsigned int number = op.header.dataID;
        for (const SousOperation& line : compte->sousOperations[number])
            if (!line.header.deleted)
                lines.push_back(line);
        return lines;
    }
    std::string CategorieName(short id)
    {
        unsigned char name[256] = {0};
        return id == 0 ? "" : Utf8(compte->GetCategories().GetResourceName(id, name));
    }
    std::string Suffix(const Operation& op) const
    {
        const std::string label = CPPStringToUtf8(op.libelle);
        return label.size() > 7 ? label.substr(7) : "";  // after "Travaux"
    }

    BookingServices services;
    RefusingCompte* compte = nullptr;  // owned by the container

private:
    ORVUserServices* mPrevious = nullptr;
};

TEST_F(FactureBooking, LinesWithoutArticleBookTheInvoicesTotalsAlone)
{
    Facture facture = Invoice({{0, 100, 1}, {0, 50, 0}}, 180, 30);
    const Operation op = Book(facture);
    EXPECT_DOUBLE_EQ(Unpacked(op.montant), 180);
    EXPECT_DOUBLE_EQ(Unpacked(op.montantTva), 30);
    EXPECT_EQ(Unpacked(op.categorie), 0);
    EXPECT_EQ(Unpacked(op.tva), 0);
    EXPECT_TRUE(Lines(op).empty());
    EXPECT_EQ(Suffix(op), "");
    // The invoice's fields, with the references carried by name.
    EXPECT_EQ(Unpacked(op.facture), 4321u);
    EXPECT_EQ(Unpacked(op.date), CPGetDate(5, 3, 2024));
    EXPECT_EQ(Unpacked(op.datePointe), CPGetDate(5, 4, 2024));
    EXPECT_EQ(Utf8(op.noPiece), "F24030007");
    EXPECT_EQ(Unpacked(op.mois), 3);
    EXPECT_EQ(Unpacked(op.status), kOpEngagee);
    unsigned char name[256] = {0};
    ASSERT_NE(Unpacked(op.tiers), 0);
    EXPECT_EQ(Utf8(compte->GetTiers().GetResourceName(op.tiers, name)), "Dupont");
    EXPECT_FALSE(compte->GetModes().ResourceExists(PStr("Virement"))) << "the mode goes only with a payment";
}

TEST_F(FactureBooking, TheLargestPairIsTheOperationsAndTheOthersFollowAsSplitLines)
{
    Facture facture = Invoice({{1, 100, 1}, {2, 300, 1}, {3, 200, 1}}, 720, 120);
    const Operation op = Book(facture, true);
    EXPECT_DOUBLE_EQ(Unpacked(op.montant), 720) << "the whole amount on the operation";
    EXPECT_DOUBLE_EQ(Unpacked(op.montantTva), 120);
    EXPECT_EQ(CategorieName(op.categorie), "Ventes B");
    unsigned char name[256] = {0};
    EXPECT_EQ(Utf8(compte->GetTVAs().GetResourceName(op.tva, name)), "20 %");
    EXPECT_EQ(Utf8(compte->GetModes().GetResourceName(op.mode, name)), "Virement");
    const auto lines = Lines(op);
    ASSERT_EQ(lines.size(), 2u);
    const struct {
        const char* categorie;
        double montant;
        double tva;
    } expected[] = {{"Ventes C", 240, 40}, {"Ventes A", 120, 20}};
    for (std::size_t n = 0; n < lines.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(CategorieName(lines[n].categorie), expected[n].categorie);
        EXPECT_DOUBLE_EQ(Unpacked(lines[n].montant), expected[n].montant);
        EXPECT_DOUBLE_EQ(Unpacked(lines[n].montantTva), expected[n].tva);
        EXPECT_EQ(Unpacked(lines[n].tva), Unpacked(op.tva));
        EXPECT_EQ(Unpacked(lines[n].tiers), Unpacked(op.tiers));
        EXPECT_EQ(Unpacked(lines[n].mois), 3);
        EXPECT_EQ(Utf8(lines[n].libelle), std::string(expected[n].categorie) + " - 20 %");
    }
}

TEST_F(FactureBooking, LinesOfOnePairAddUpAndTheLargestSumComesFirst)
{
    // 150 + 150 of A outweigh the 200 of C once added.
    Facture facture = Invoice({{1, 150, 1}, {3, 200, 1}, {1, 150, 1}}, 600, 100);
    const Operation op = Book(facture);
    EXPECT_EQ(CategorieName(op.categorie), "Ventes A");
    const auto lines = Lines(op);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(CategorieName(lines[0].categorie), "Ventes C");
    EXPECT_DOUBLE_EQ(Unpacked(lines[0].montant), 240);
}

TEST_F(FactureBooking, WhatWasPaidBeforeComesOffAndTheBalanceIsBooked)
{
    Facture facture = Invoice({{1, 1000, 1}}, 1200, 200);
    facture.header.solde = 600;
    const Operation op = Book(facture, true);
    EXPECT_DOUBLE_EQ(Unpacked(op.montant), 600);
    EXPECT_DOUBLE_EQ(Unpacked(op.montantTva), 100) << "the pair's net dropped to 500";
    EXPECT_EQ(Suffix(op), " (solde)");
    EXPECT_TRUE(Lines(op).empty());
}

TEST_F(FactureBooking, APaidPairGoesWholeAndTheNextOneCarriesTheRest)
{
    // 360 paid: the 300 pair (360 with VAT) is gone, the 200 and 100 stay.
    Facture facture = Invoice({{1, 100, 1}, {2, 300, 1}, {3, 200, 1}}, 720, 120);
    facture.header.solde = 360;
    const Operation op = Book(facture);
    EXPECT_DOUBLE_EQ(Unpacked(op.montant), 360);
    EXPECT_DOUBLE_EQ(Unpacked(op.montantTva), 60);
    EXPECT_EQ(CategorieName(op.categorie), "Ventes C");
    ASSERT_EQ(Lines(op).size(), 1u);
    EXPECT_EQ(CategorieName(Lines(op)[0].categorie), "Ventes A");
}

TEST_F(FactureBooking, APartPaymentKeepsAsMuchOfThePairsAsItCovers)
{
    Facture facture = Invoice({{1, 100, 1}}, 120, 20);
    const Operation op = Book(facture, true, true, 50);
    EXPECT_DOUBLE_EQ(Unpacked(op.montant), 50);
    EXPECT_DOUBLE_EQ(Unpacked(op.montantTva), 8.33) << "VAT of a net of 41.67";
    EXPECT_EQ(Suffix(op), " (acompte)");
}

TEST_F(FactureBooking, APartPaymentBeyondTheBalanceKeepsEveryPair)
{
    Facture facture = Invoice({{1, 100, 1}, {2, 50, 1}}, 180, 30);
    const Operation op = Book(facture, true, true, 500);
    EXPECT_DOUBLE_EQ(Unpacked(op.montant), 500);
    EXPECT_DOUBLE_EQ(Unpacked(op.montantTva), 30);
    EXPECT_EQ(Lines(op).size(), 1u);
}

TEST_F(FactureBooking, ACreditNoteSortsFromTheMostNegativeAndComparesTheOtherWay)
{
    const struct {
        const char* what;
        double solde;
        bool partial;
        double amount;
        double montant;
        double tva;
        std::size_t lines;
        const char* suffix;
    } cases[] = {
        {"whole", -240, false, 0, -240, -40, 1, ""},
        {"after a refund of 120", -120, false, 0, -120, -20, 1, ""},
        {"a part refund of 70", -240, true, -70, -70, -11.67, 0, " (acompte)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        compte->operations.clear();
        Facture facture = Invoice({{2, -50, 1}, {1, -150, 1}}, -240, -40);
        facture.header.solde = c.solde;
        const Operation op = Book(facture, false, c.partial, c.amount);
        EXPECT_DOUBLE_EQ(Unpacked(op.montant), c.montant);
        EXPECT_DOUBLE_EQ(Unpacked(op.montantTva), c.tva);
        EXPECT_EQ(CategorieName(op.categorie), "Ventes A");
        EXPECT_EQ(Lines(op).size(), c.lines);
        EXPECT_EQ(Suffix(op), c.suffix);
    }
}

TEST_F(FactureBooking, ARateGoneFromTheGroupBooksAtNoVAT)
{
    // The 5.5 % rate goes after the lines were written.
    Facture facture = Invoice({{1, 300, 1}, {2, 100, 2}}, 460, 60);
    facture.header.solde = 100;  // 360 paid: the first pair is gone
    group->GetTVAs().RemoveResource(2);
    const Operation op = Book(facture);
    EXPECT_DOUBLE_EQ(Unpacked(op.montant), 100);
    EXPECT_DOUBLE_EQ(Unpacked(op.montantTva), 0);
    EXPECT_EQ(CategorieName(op.categorie), "Ventes B");
    EXPECT_EQ(Unpacked(op.tva), 0);
}

TEST_F(FactureBooking, EachKindBooksWithItsOwnDateAndNumber)
{
    const struct {
        EtatFacture etat;
        CPDate date;
        const char* piece;
    } cases[] = {
        {kEtatDevis, CPGetDate(1, 2, 2024), "D2402001"},
        {kEtatBonLivraison, CPGetDate(20, 2, 2024), "BL2402001"},
        {kEtatFacture, CPGetDate(5, 3, 2024), "F24030007"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.piece);
        compte->operations.clear();
        Facture facture = Invoice({{1, 100, 1}}, 120, 20);
        facture.header.etat = c.etat;
        facture.header.date_devis = CPGetDate(1, 2, 2024);
        CPUtf8ToPString("D2402001", facture.header.no_devis);
        facture.header.date_bl = CPGetDate(20, 2, 2024);
        CPUtf8ToPString("BL2402001", facture.header.no_bl);
        const Operation op = Book(facture);
        EXPECT_EQ(Unpacked(op.date), c.date);
        EXPECT_EQ(Utf8(op.noPiece), c.piece);
    }
}

TEST_F(FactureBooking, AVoucherNumberKeepsTheLastTwelveCharacters)
{
    unsigned char piece[256];
    EXPECT_EQ(Utf8(ORVNoPieceFromNumero(PStr("FACT-2024-00007"), piece)), "T-2024-00007");
    EXPECT_EQ(Utf8(ORVNoPieceFromNumero(PStr("F24030007"), piece)), "F24030007");
    // A stored length beyond the field is read within the field.
    Facture facture = Invoice({{1, 100, 1}}, 120, 20);
    CPUtf8ToPString("FACT-2024-00", facture.header.numero);
    facture.header.numero[0] = 15;
    const Operation op = Book(facture);
    EXPECT_EQ(Utf8(op.noPiece), "FACT-2024-00");
}

TEST_F(FactureBooking, ASplitLineTheAccountRefusesLeavesNoOperation)
{
    compte->refusedLine = 2;
    Facture facture = Invoice({{1, 100, 1}, {2, 300, 1}, {3, 200, 1}}, 720, 120);
    unsigned int id = 99;
    EXPECT_THROW(ORVFactureToOperation(*group, facture, *compte, &id, kOpEngagee, false, false, 0), CPException);
    EXPECT_TRUE(compte->operations.empty());
    EXPECT_EQ(id, 99u);
}

TEST_F(FactureBooking, TheGroupBooksIntoTheOpenMemberOfAFile)
{
    CPFileSpec file(root / "Banque.cpt");
    ASSERT_NE(group->AddCompte(file, 0), 0);
    Facture facture = Invoice({{1, 100, 1}}, 120, 20);
    unsigned int id = 0;
    EXPECT_TRUE(group->FactureToOperation(facture, file, &id, kOpPrevue, false, false, 0));
    ASSERT_EQ(compte->operations.size(), 1u);
    EXPECT_EQ(Unpacked(compte->operations[0].second.status), kOpPrevue);

    Write(root / "Autre.cpt", "account");
    CPFileSpec other(root / "Autre.cpt");
    ASSERT_NE(group->AddCompte(other, 0), 0);
    EXPECT_FALSE(group->FactureToOperation(facture, other, &id, kOpPrevue, false, false, 0)) << "not open";
    EXPECT_EQ(compte->operations.size(), 1u);
}

TEST(FactureOpOrder, NetsCompareTruncatedInEitherDirection)
{
    FactureOp a;
    FactureOp b;
    a.ht = 300.9;
    b.ht = 100;
    bool increasing = true;
    EXPECT_EQ(FactureOp::sCompareItems(a, b, 0, &increasing), 200);
    increasing = false;
    EXPECT_EQ(FactureOp::sCompareItems(a, b, 0, &increasing), -200);
    b.ht = 300.2;
    EXPECT_EQ(FactureOp::sCompareItems(a, b, 0, &increasing), 0) << "less than a unit apart";
    a.categorie = 3;
    b.categorie = 3;
    a.tva = 1;
    b.tva = 2;
    EXPECT_FALSE(FactureOp::sSearchItems(a, b, 0, nullptr));
    b.tva = 1;
    EXPECT_TRUE(FactureOp::sSearchItems(a, b, 0, nullptr));
}

}  // namespace
