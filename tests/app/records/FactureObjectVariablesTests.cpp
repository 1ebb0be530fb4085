/*
 * Checks the text that a facture's EvaluateVariable gives for names such as F_TOTALHT or F_LPU2,
 * and whether it knows the name at all. The fixture fixes the separators, fills a group and puts
 * it in scope, then builds a three-line invoice; tests change the facture or the group and
 * evaluate again, so each check sees the state left by the steps above it. Evaluate converts
 * between UTF-8 and Pascal strings, and ExpectValues runs it over a table of names. The last test
 * works without the fixture, to show what remains when no group is set up.
 */
#include "app/records/ORVFactureObject.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "system/LocaleFormat.h"
#include "tests/app/records/FactureObjectTestSupport.h"
#include "tests/app/records/ProPrefsTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Keeps two outcomes apart: a name that isn't recognised, and a recognised name whose value is
// empty. Both give an empty text, so only `known` tells them from each other.
struct Result {
    bool known;
    std::string value;
};

// The value buffer starts with text in it, so an evaluation that returned without writing would
// show "left over" instead of the expected empty string.
Result Evaluate(Facture& facture, const char* name, unsigned long kind = 0)
{
    unsigned char text[256];
    CPUtf8ToPString(name, text);
    unsigned char value[256];
    CPUtf8ToPString("left over", value);  // cleared by every evaluation
    const bool known = facture.EvaluateVariable(text, value, kind);
    return {known, CPPStringToUtf8(value)};
}

// Builds expected dates with CPDateToStr, so the tests check which date is shown without fixing
// the format it is written in.
std::string DateText(CPDate date)
{
    unsigned char text[256];
    return CPPStringToUtf8(CPDateToStr(date, text));
}

struct Case {
    const char* name;
    std::string value;
};

// A French locale, two decimals with digit grouping, and a three-line
// invoice at 20 % and 5.5 %:
//   1  2 × 1 234,50 less 12.4 %  = 2 162,84 at 20 %
//   2  1.5 × 10,125 (0,50 eco)   =    15,19 at 5.5 %
//   3  1 × 7,25                  =     7,25 at 20 %
class FactureVariables : public BusinessRecordsFixture {
protected:
    void SetUp() override
    {
        BusinessRecordsFixture::SetUp();
        // The expected amounts depend on these separators, so they are set before any value is
        // formatted. The system separators are reset after the locale changes, here and again in
        // TearDown, in that order.
        SetLocaleSeparatorsForTesting({",", "\u00A0"});
        CPResetSystemSeparatorsForTesting();
        group.AddRate(1, 20);
        group.AddRate(2, 5.5);
        group.AddArticle(1, 0, "3760001");
        group.AddArticle(2);
        FakeUser::AddNamed(group.GetModes(), 3, "Virement");
        FakeUser::AddNamed(group.GetAffaires(), 5, "Salon");
        FakeUser::AddNamed(group.GetAffectations(), 6, "Ventes");

        SetText(facture.header.numero, "F2406-0007");
        facture.header.date = CPGetDate(14, 6, 2024);
        facture.header.echeance = CPGetDate(31, 7, 2024);
        // The deposit shown by F_ACOMPTE follows from this balance: 2620.14 with tax less 620.14
        // leaves 2000.00. Changing a line's amount changes that value too.
        facture.header.solde = 620.14;
        facture.header.mode = 3;
        facture.header.affaire = 5;
        // The group has only affectation 6, so F_AFFECTATION must be recognised yet empty.
        facture.header.affectation = 9;  // deleted since
        facture.header.mois = 3;
        SetText(facture.facturation.societe, "Café du Pont");
        SetText(facture.facturation.prenom, "Paul");
        SetText(facture.facturation.nom, "Léger");
        SetText(facture.facturation.adresse1, "2 quai Est");
        SetText(facture.facturation.cp, "45000");
        SetText(facture.facturation.ville, "Orléans");
        // Filled while hasLivraison is left unset, so the tests can show that the flag, and not
        // the presence of a name, selects the delivery address.
        SetText(facture.livraison.nom, "Entrepôt");
        SetText(facture.extra.commentaire2, "Livré en mains propres");
        AddLine(facture, {.article = 1,
                          .quantity = 2,
                          .pu = 1234.5,
                          .tauxTVA = 1,
                          .remise = 12.4,
                          .reference = "ART1",
                          .libelle = "Conseil"});
        AddLine(facture, {.article = 2,
                          .quantity = 1.5,
                          .pu = 10.125,
                          .tauxTVA = 2,
                          .eco = 0.5,
                          .reference = "ART2",
                          .libelle = "Câble"});
        AddLine(facture, {.article = 1, .pu = 7.25, .tauxTVA = 1, .reference = "ART1", .libelle = "Kit"});
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse, with the fixture's base last, so that later tests don't inherit
        // the French separators.
        ResetLocaleSeparators();
        CPResetSystemSeparatorsForTesting();
        BusinessRecordsFixture::TearDown();
    }

    // Uses EXPECT and prints the name, so one wrong value doesn't hide the others in the table.
    // `kind` is passed unchanged to each evaluation.
    void ExpectValues(const std::initializer_list<Case>& cases, unsigned long kind = 0)
    {
        for (const Case& c : cases) {
            const Result r = Evaluate(facture, c.name, kind);
            EXPECT_TRUE(r.known) << c.name;
            EXPECT_EQ(r.value, c.value) << c.name;
        }
    }

    InvoiceGroup group;
    // Declared after the group because it is built from it; it is also destroyed first, so the
    // scope never outlasts the group it refers to.
    FakeUserScope scope{group};
    Facture facture;
};

TEST_F(FactureVariables, NamesMatchWholeIgnoringCaseAndOnlyInvoiceNames)
{
    ExpectValues({{"F_NUM", "F2406-0007"}, {"f_num", "F2406-0007"}, {"F_Lnbr", "3"}, {"f_llib2", "Câble"}});
    for (const char* name : {"F_NUMX", "F_", "", "P_TOT", "A_NET", "P_B", "F_LNBR2", "S_APEX"}) {
        const Result r = Evaluate(facture, name);
        EXPECT_FALSE(r.known) << name;
        EXPECT_EQ(r.value, "") << name;
    }
}

TEST_F(FactureVariables, DocumentHeaderAndAddresses)
{
    // The billing block has four lines: company, full name, the one street line, then postcode and
    // town. Hence F_ADRESSE4 is "45000 Orléans" and F_ADRESSE5 is empty; F_ADRESSE without a
    // number picks no line.
    ExpectValues({
        {"F_DATE", DateText(CPGetDate(14, 6, 2024))},
        {"F_DDATE", ""},
        {"F_ECH", DateText(CPGetDate(31, 7, 2024))},
        {"F_SOCIETE", "Café du Pont"},
        {"F_NOMCOMPLET", "Paul Léger"},
        {"F_ADRESSE", ""},
        {"F_ADRESSE2", "Paul Léger"},
        {"F_ADRESSE4", "45000 Orléans"},
        {"F_ADRESSE5", ""},
        // Without its own delivery address, the document delivers to the billing one.
        {"F_LIVNOM", "Léger"},
        {"F_LIVADRESSE1", "Café du Pont"},
        {"F_MODE", "Virement"},
        {"F_AFFAIRE", "Salon"},
        {"F_AFFECTATION", ""},
        {"F_MOIS", "Mars"},
        {"F_COMMENT2", "Livré en mains propres"},
        {"F_COMMENT5", ""},
        {"F_FORMULE_TVA", "TVA non applicable, art. 293B du CGI."},
    });
    // With the flag set, the delivery record is used alone: its missing company isn't borrowed
    // from the billing address, and the name moves up to the first address line.
    facture.header.hasLivraison = 1;
    // Months run from 1 to 12; 13 must give an empty text and still count as a known name.
    facture.header.mois = 13;
    ExpectValues({{"F_LIVNOM", "Entrepôt"},
                  {"F_LIVNOMCOMPLET", "Entrepôt"},
                  {"F_LIVADRESSE1", "Entrepôt"},
                  {"F_LIVSOCIETE", ""},
                  {"F_MOIS", ""}});
}

TEST_F(FactureVariables, TotalsAndRatesInTheOrderOfTheComputation)
{
    // Rate 1 sums 2162.84 + 7.25 = 2170.09, whose VAT of 434.018 rounds to 434.02; rate 2 has
    // 15.19, whose VAT of 0.83545 rounds to 0.84. Together they give 2185.28 before tax, 434.86 of
    // VAT and 2620.14 with tax. The eco amount follows the quantity: 1.5 × 0.50 = 0.75.
    ExpectValues({
        {"F_TOTALHT", "2 185,28"},
        {"F_TOTALTVA", "434,86"},
        {"F_TOTALTTC", "2 620,14"},
        {"F_TOTALEP", "0,75"},
        {"F_ACOMPTE", "2 000,00"},
        {"F_SOLDE", "620,14"},
        {"F_TOTALHT1", "2 170,09"},
        {"F_TOTALTVA1", "434,02"},
        {"F_TOTALTTC2", "16,03"},
        {"F_NTX2", "2"},
        {"F_TX1", "20,0%"},
        {"F_TX2", "5,5%"},
        {"F_HT2", "15,19"},
        {"F_TVA2", "0,84"},
        // Past the last rate the totals read 0, the rest nothing.
        {"F_TOTALHT5", "0,00"},
        {"F_TOTALTTC0", "0,00"},
        {"F_HT5", ""},
        {"F_NTX3", ""},
        {"F_TX0", ""},
    });
}

TEST_F(FactureVariables, LineValues)
{
    ExpectValues({
        {"F_LREF1", "ART1"},
        {"F_LQTE2", "1,5"},
        {"F_LPU1", "1 234,5000"},
        {"F_LPU2d1", "1 234,50"},
        {"F_LPU2d3", "7,25"},
        {"F_LPU3", "7,2500"},
        {"F_LEP2", "0,50"},
        {"F_L%1", "12%"},
        {"F_L%2", ""},
        {"F_LCB1", "3760001"},
        {"F_LCB2", ""},
        {"F_LTX2", "5,5%"},
        {"F_LNTX2", "2"},
        {"F_LNTX3", "1"},
        {"F_LTOT1", "2 162,84"},
        // No line 0, no line 99, and nothing after the name reads as 0.
        {"F_LLIB", ""},
        {"F_LLIB0", ""},
        {"F_LLIB99", ""},
        {"F_LLIB-1", ""},
    });
}

TEST_F(FactureVariables, HiddenAndSpecialLinesShowOnlyWhatTheyMayShow)
{
    // Drops the fixture's three lines so that the numbers in the names below count from the first
    // line added here.
    facture.lignes.Clear();
    // The leading "!" hides the whole line, its label and its amounts alike, but its 100 still
    // enters the totals.
    AddLine(facture, {.pu = 100, .reference = "ART1", .libelle = "!Frais internes"});
    AddLine(facture, {.pu = 40, .reference = "", .libelle = "Forfait"});  // article without reference
    AddLine(facture, {.article = 0, .reference = "=SSTOT", .libelle = "Sous-total"});
    AddLine(facture, {.article = 0, .reference = "=ZERO", .libelle = "Suite"});
    // With article 0 and no "=" code this is a text line: its reference and label are shown, but
    // its price of 9 is neither shown nor counted.
    AddLine(facture, {.article = 0, .pu = 9, .reference = "Note", .libelle = "Remarque"});
    AddLine(facture, {.article = 0, .reference = "=REMISE", .libelle = "Autre code"});
    ExpectValues({
        {"F_LLIB1", ""},
        {"F_LREF1", ""},
        {"F_LPU1", ""},
        {"F_LTOT1", ""},
        {"F_LQTE1", ""},
        {"F_LLIB2", "Forfait"},
        {"F_LREF2", ""},
        {"F_LPU2", ""},
        {"F_LTOT2", ""},
        {"F_LTX2", ""},
        {"F_LTOT3", "140,00"},
        {"F_LREF3", ""},
        {"F_LLIB3", "Sous-total"},
        {"F_LTOT4", ""},
        {"F_LREF5", "Note"},
        {"F_LPU5", ""},
        {"F_LTOT5", ""},
        // Another "=" code stands for nothing, shown as a zero amount.
        {"F_LTOT6", "0,00"},
        {"F_LREF6", ""},
        {"F_LLIB6", "Autre code"},
        // The hidden line and the line without reference still count.
        {"F_TOTALHT", "140,00"},
        {"F_LNBR", "6"},
    });
}

TEST_F(FactureVariables, PaymentTermsSentence)
{
    // Comes from the same day as the fixture's echeance, which every sentence containing a date
    // must show.
    const std::string due = DateText(CPGetDate(31, 7, 2024));
    const struct {
        ModaliteReglement modalite;
        EtatFacture etat;
        std::string sentence;
    } cases[] = {
        {3, kEtatDevis, "À 30 jours."},
        {3, kEtatFacture, "À 30 jours (" + due + ")."},
        {15, kEtatFacture, "À 45 jours (" + due + ")."},
        {11, kEtatBonLivraison, "À 90 jours le 10."},
        {1, kEtatDevis, "Echéance au " + due + "."},
        {1, kEtatFacture, "Echéance au " + due + "."},
        {2, kEtatFacture, "À réception de facture."},
        {14, kEtatFacture, "Soldée."},
    };
    for (const auto& c : cases) {
        facture.header.modalite = c.modalite;
        facture.header.etat = c.etat;
        const Result r = Evaluate(facture, "F_MODALITE");
        EXPECT_TRUE(r.known);
        EXPECT_EQ(r.value, c.sentence) << int(c.modalite) << " " << int(c.etat);
    }
}

TEST_F(FactureVariables, CustomerValuesComeFromTheGroupsParty)
{
    UserTiers tiers;
    SetText(tiers.code, "C042");
    SetText(tiers.telephone, "01 02 03 04 05");
    SetText(tiers.siren, "123456789");
    SetText(tiers.etablissement, "00012");
    SetText(tiers.banquePrefixIBAN, "FR76");
    SetText(tiers.banqueEtablissement, "30004");
    SetText(tiers.banqueGuichet, "00031");
    SetText(tiers.banqueNoCompte, "00012345678");
    SetText(tiers.banqueCleRIB, "90");
    unsigned char name[256];
    // Stored under id 8, which header.client must match. The F_CLIENT value is this resource name,
    // not a field of the record.
    group.tiers.AddResource(8, CPUtf8ToPString("Café du Pont (Orléans)", name), tiers, nullptr);
    facture.header.client = 8;
    // F_SIRET and F_RIB join their parts with spaces, whereas F_IBAN runs the prefix and the bank
    // parts together and then cuts the result into groups of four, leaving "890" as a short last
    // group.
    const std::initializer_list<Case> names = {
        {"F_CLIENT", "Café du Pont (Orléans)"},
        {"F_CODE", "C042"},
        {"F_TEL", "01 02 03 04 05"},
        {"F_SIRET", "123456789 00012"},
        {"F_RIB", "30004 00031 00012345678 90"},
        {"F_IBAN", "FR76 3000 4000 3100 0123 4567 890"},
        {"F_CLE", "90"},
        {"F_FAX", ""},
    };
    ExpectValues(names);

    // A customer that no longer exists, or none: known names, no values.
    for (short client : {9, 0}) {
        // Id 9 is absent from the group and 0 stands for no customer; both must clear each value
        // found just before with id 8.
        facture.header.client = client;
        for (const Case& c : names) {
            const Result r = Evaluate(facture, c.name);
            EXPECT_TRUE(r.known) << c.name;
            EXPECT_EQ(r.value, "") << c.name << " " << client;
        }
    }
}

TEST_F(FactureVariables, TheUsersBusiness)
{
    SetText(group.address.firstName, "Anne");
    SetText(group.address.lastName, "Martin");
    SetText(group.address.address2, "Bât. B");
    SetText(group.address.cp, "75001");
    SetText(group.address.town, "Paris");
    SetText(group.address.siren, "987654321");
    SetText(group.address.etablissement, "00034");
    SetText(group.address.codeAPE, "6201Z");
    // No company is set yet, so S_SOCIETE falls back on the full name. The address skips the first
    // street line, which is unset, without leaving a space for it.
    ExpectValues({
        {"S_SOCIETE", "Anne Martin"},
        {"S_NOMCOMPLET", "Anne Martin"},
        {"S_ADRESSE", "Bât. B 75001 Paris"},
        {"S_SIRET", "987654321 00034"},
        {"S_ETAB", "00034"},
        {"S_APE", "6201Z"},
        {"S_TEL", ""},
    });
    // Once there is a company, it takes the place of the full name in S_SOCIETE. The expected
    // "Anne " keeps the space that follows the first name although the last name is now empty.
    SetText(group.address.company, "Martin Conseil");
    SetText(group.address.lastName, "");
    ExpectValues({{"S_SOCIETE", "Martin Conseil"}, {"S_NOMCOMPLET", "Anne "}});
}

TEST_F(FactureVariables, APagesTemplateNeverGroupsDigits)
{
    // Grouping needs both the group's setting and a kind that allows it: kCPDocVarPages drops it
    // while the group still asks for it, kCPDocVarXML keeps it, and turning off `thousands`
    // removes it for the default kind as well.
    ExpectValues({{"F_TOTALHT", "2185,28"}, {"F_LPU2d1", "1234,50"}, {"F_TX1", "20,0%"}}, kCPDocVarPages);
    ExpectValues({{"F_TOTALHT", "2 185,28"}}, kCPDocVarXML);
    group.thousands = false;
    ExpectValues({{"F_TOTALHT", "2185,28"}});
    // Grouping is still off from the step above. Rounding each line to whole units gives 2163 + 15
    // + 7 = 2185, the same as rounding 2185.28, so this value doesn't depend on which is rounded
    // first.
    group.decimals = 0;
    ExpectValues({{"F_TOTALHT", "2185"}, {"F_SOLDE", "620"}});
}

TEST(FactureVariablesWithoutGroup, NamesAreKnownButHaveNoValue)
{
    // This is a plain TEST, so no fixture runs beforehand and the string table has to be installed
    // here.
    ORVInstallApplicationStringTable();
    Facture facture;
    // The number is filled in so that the empty value below can only come from the absence of a
    // group, not from an empty header.
    SetText(facture.header.numero, "F1");
    const Result known = Evaluate(facture, "F_NUM");
    EXPECT_TRUE(known.known);
    EXPECT_EQ(known.value, "");
    EXPECT_FALSE(Evaluate(facture, "F_NUMX").known);
}

}  // namespace
