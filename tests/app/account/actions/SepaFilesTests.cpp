// The SEPA credit-transfer and direct-debit files: their bytes against
// golden files, their validity against the message schemas, their amounts,
// and the refusals that leave the chosen file as it was.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "system/LocaleFormat.h"
#include "tests/app/account/actions/PaymentTestSupport.h"

namespace {

// Runs the two generators through Virements and Prelevements and then checks what they left on
// disk. Both write to the same path, output, from the fixture's account and its list of lines, so
// a new call replaces the previous file and a looping test reads it back before its next pass.
// Results are judged in three ways: byte for byte against a golden file, against the message
// schema, or element by element with ElementText. A refusal is a false return with an alert, while
// a file that cannot be created is an exception.
class SepaFiles : public PaymentFixture {
protected:
    void SetUp() override
    {
        // output is built on root, which belongs to the base fixture, so the base set-up goes
        // first.
        PaymentFixture::SetUp();
        output = root / "remise.xml";
    }
    // The reference is typed here in UTF-8 and handed over as a MacRoman Pascal string. The
    // generator's own result is returned, so a refusal comes back as false and an exception passes
    // straight through.
    bool Virements(const std::string& reference = "REM-0042")
    {
        return GenerateVirementsFile(*compte, CPFileSpec(output), lines, PStr(MacRoman(reference)), march5);
    }
    // Same path as Virements, with the sequence added; both default to the date march5, which ends
    // up in the instruction ids as 2024-03-05.
    bool Prelevements(ORVPrelevementType sequence = kPrelevementOneOff, const std::string& reference = "PRL-7")
    {
        return GeneratePrelevementsFile(*compte, CPFileSpec(output), lines, PStr(MacRoman(reference)), march5,
                                        sequence);
    }
    // The text of the first element of that name in the file.
    std::string ElementText(const std::string& name) const
    {
        const std::string file = Read(output);
        // The tag is matched with its closing bracket, so an element written with attributes is
        // not found and gives "(none)". An element that is present but empty gives "" instead,
        // which keeps the two cases apart.
        const std::string open = "<" + name + ">";
        const std::size_t start = file.find(open);
        if (start == std::string::npos)
            return "(none)";
        const std::size_t end = file.find("</" + name + ">", start);
        return file.substr(start + open.size(), end - start - open.size());
    }

    // The text as the file writes it.
    static std::string Escaped(const std::string& text)
    {
        std::string escaped;
        // One pass over the source characters, so the "&" that starts "&lt;" is not escaped a
        // second time. The bytes of accented letters go through one by one, unchanged.
        for (const char c : text)
            escaped += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
        return escaped;
    }

    std::filesystem::path output;  // in the test's temporary folder
};

// The golden file shows: a company of 25 characters (blanks around it
// trimmed) giving a message id of its first 20 characters, "-" and the
// reference; -1234.5 written 1234.50 in euros; a 30-character third party
// cut to 24 characters in the instruction id (35 in all) and whole in its
// name; a third party whose bank details come from the group's record of
// the same name; "&" and "<" escaped in the texts, the identifiers in the
// characters every bank accepts; an operation whose third party is
// missing left out of the counts and sums; the creation time at noon.
TEST_F(SepaFiles, TheCreditTransferFileIsTheGoldenOneAndValid)
{
    ChangeHolder([](ORVUserAddress& holder) { SetField(holder.company, "  Boulangerie Dupont & Fils "); });
    // The date suffix "-2024-03-05" takes 11 of the 35 characters of an instruction id, which
    // leaves 24 for this name of 30.
    AddOperation("Loyer de mars", -1234.5, AddTiers("Compagnie Immobilière du Rhône", &kBankA));
    // No bank details of its own: they can come only from the group's record added on the next
    // line, which is matched by name.
    AddOperation("Fournitures <bureau> & papier", -10, AddTiers("Papeterie Martin", nullptr));
    AddGroupTiers("Papeterie Martin", MakeTiers(&kBankB));
    AddLine(kListSousOperation, 1);
    // 99 is the id of no third party here. The other operations come to 1234.50 + 10.00 + 2.50 =
    // 1247.00, with these 7.00 left aside.
    AddOperation("Tiers disparu", -7, 99);
    AddOperation("Timbres", -2.5, AddTiers("La Poste", &kBankC));

    ASSERT_TRUE(Virements());
    // The operation without its third party is dropped silently: as long as something remains to
    // pay, no alert is shown.
    EXPECT_TRUE(dialogs.shown.empty());
    ExpectGolden(output, "credit-transfer.xml");
    // The golden comparison pins the bytes and the schema check pins their validity, so a golden
    // file regenerated with an invalid structure would still fail here.
    EXPECT_TRUE(ValidAgainst(output, "pain.001.001.03.xsd"));
}

// The golden file shows: the three attributes of Document in order; a
// blank company replaced by the trimmed last name; OOFF for sequence 4;
// 100 and 0.5 giving 100.00, 0.50 and a control sum of 100.50, the amounts
// directly under each transaction; a mandate signed on 5 March 2013.
TEST_F(SepaFiles, TheDirectDebitFileIsTheGoldenOneAndValid)
{
    // A company made only of blanks must count as empty after trimming, or the name in the file
    // would be blank instead of falling back to the last name.
    ChangeHolder([](ORVUserAddress& holder) {
        SetField(holder.company, "  ");
        SetField(holder.lastName, " Martin ");
    });
    AddOperation("Cotisation annuelle", 100, AddTiers("Jean Dupré", MakeTiers(&kBankB, "MANDAT-2013-001")));
    // CPGetDate takes day, month, year: this mandate is signed on 28 February 2020, so the two
    // transactions carry different dates.
    AddOperation("Frais de dossier", 0.5,
                 AddTiers("Amélie Poulain", MakeTiers(&kBankC, "RUM-77", CPGetDate(28, 2, 2020))));

    ASSERT_TRUE(Prelevements(kPrelevementOneOff));
    EXPECT_TRUE(dialogs.shown.empty());
    ExpectGolden(output, "direct-debit.xml");
    EXPECT_TRUE(ValidAgainst(output, "pain.008.001.02.xsd"));
}

TEST_F(SepaFiles, EachSequenceHasItsCode)
{
    // Amounts to collect are positive in a direct debit, whereas a transfer pays expenses, which
    // are negative.
    AddOperation("Cotisation", 30, AddTiers("Dupont"));
    // 0 and 9 are not sequences of the list above them; they must fall back to OOFF, not leave the
    // element empty, which the schema check would catch.
    const struct {
        ORVPrelevementType sequence;
        const char* code;
    } cases[] = {{kPrelevementFirst, "FRST"},
                 {kPrelevementRecurrent, "RCUR"},
                 {kPrelevementFinal, "FNAL"},
                 {kPrelevementOneOff, "OOFF"},
                 {0, "OOFF"},
                 {9, "OOFF"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(Prelevements(c.sequence));
        EXPECT_EQ(ElementText("SeqTp"), c.code) << int(c.sequence);
        EXPECT_TRUE(ValidAgainst(output, "pain.008.001.02.xsd"));
    }
}

// Each amount is rounded to the cent once, half away from zero, and the
// control sums add the amounts as written.
TEST_F(SepaFiles, ControlSumsAddTheAmountsAsWritten)
{
    // The cases sit where doubles go wrong. 1.005 is stored slightly below its value, so plain
    // rounding would write 1.00 instead of 1.01. Three times 0.005 is written 0.01 each and must
    // total 0.03, where rounding the raw sum of 0.015 would give 0.02. The last total is
    // 199999999998 cents, beyond a 32-bit integer, and shows that the limit on one amount does not
    // apply to the sum.
    const struct {
        std::vector<double> amounts;
        std::vector<std::string> written;
        std::string total;
    } cases[] = {
        {{-10, -2.5}, {"10.00", "2.50"}, "12.50"},
        {{-0.1, -0.2}, {"0.10", "0.20"}, "0.30"},
        {{-1.005, -2.675}, {"1.01", "2.68"}, "3.69"},
        {{-0.005, -0.005, -0.005}, {"0.01", "0.01", "0.01"}, "0.03"},
        {{-0.07}, {"0.07"}, "0.07"},
        {{-999999999.99, -999999999.99}, {"999999999.99", "999999999.99"}, "1999999999.98"},
    };
    for (const auto& c : cases) {
        // Without this the operations of the previous case would be paid again and the count and
        // the control sum would both be too high.
        lines.Clear();
        const short tiers = AddTiers("Dupont");
        for (double amount : c.amounts)
            AddOperation("Paiement", amount, tiers);
        ASSERT_TRUE(Virements()) << c.total;
        const std::string file = Read(output);
        std::vector<std::string> written;
        // The tag is searched without its bracket because it carries an attribute, which
        // ElementText would miss. A closing tag starts with "</" and so does not match, and at + 1
        // moves the search beyond the current hit.
        for (std::size_t at = file.find("<InstdAmt"); at != std::string::npos; at = file.find("<InstdAmt", at + 1)) {
            const std::size_t start = file.find('>', at) + 1;
            written.push_back(file.substr(start, file.find('<', start) - start));
        }
        EXPECT_EQ(written, c.written) << c.total;
        EXPECT_EQ(ElementText("CtrlSum"), c.total);
        // Counts and sums are compared as text, so a total written as 0.3 or 12.5 would fail.
        EXPECT_EQ(ElementText("NbOfTxs"), std::to_string(c.amounts.size()));
        EXPECT_TRUE(ValidAgainst(output, "pain.001.001.03.xsd")) << c.total;
    }
}

// The user's separators never reach the file.
TEST_F(SepaFiles, AmountsIgnoreTheLocalesSeparators)
{
    // Large enough to need both a thousands separator and a decimal one, so either of them leaking
    // from the locale would show in the control sum.
    AddOperation("Matériel", -1234567.891, AddTiers("Dupont"));
    for (const LocaleSeparators& separators : {LocaleSeparators{",", "\u00A0"}, LocaleSeparators{".", "'"}}) {
        SetLocaleSeparatorsForTesting(separators);
        CPResetSystemSeparatorsForTesting();
        // The result is kept and checked only after the separators are put back: ASSERT_TRUE
        // leaves the test at once, and a failure before the resets would carry these separators
        // into the tests that follow.
        const bool written = Virements();
        ResetLocaleSeparators();
        CPResetSystemSeparatorsForTesting();
        ASSERT_TRUE(written);
        EXPECT_EQ(ElementText("CtrlSum"), "1234567.89") << separators.decimalSeparator;
        EXPECT_TRUE(ValidAgainst(output, "pain.001.001.03.xsd"));
    }
}

TEST_F(SepaFiles, TheMessageIdKeepsTheWholeReferenceWithin35Characters)
{
    ChangeHolder([](ORVUserAddress& holder) { SetField(holder.company, "Boulangerie Dupont & Fils"); });
    AddOperation("Loyer", -100, AddTiers("Dupont"));
    // The id is the cleaned company name, "-" and the reference, and it is the name that gives
    // way. With 14 characters of reference there is room for 20 of the name (20 + 1 + 14 = 35);
    // with 20 there is room for 14, "Boulangerie Du"; with 34 there is none and the id starts with
    // the hyphen. The "&" is dropped along with one of the blanks around it.
    const struct {
        std::string reference;
        std::string messageID;
    } cases[] = {
        {"R1", "Boulangerie Dupont F-R1"},
        {std::string(14, '7'), "Boulangerie Dupont F-" + std::string(14, '7')},
        {std::string(20, '7'), "Boulangerie Du-" + std::string(20, '7')},
        {std::string(34, '7'), "-" + std::string(34, '7')},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Virements(c.reference)) << c.reference;
        EXPECT_EQ(ElementText("MsgId"), c.messageID);
        // The payment id is the reference alone, so it is never shortened by the company name.
        EXPECT_EQ(ElementText("PmtInfId"), c.reference);
        EXPECT_TRUE(ValidAgainst(output, "pain.001.001.03.xsd")) << c.reference;
    }
}

TEST_F(SepaFiles, TextsKeepTheirAccentsAndLoseOnlyControlCharacters)
{
    // The literal is split after \x1f because the digits 4 and 2 would otherwise be read as part
    // of the hexadecimal escape. Each of the two control characters becomes one blank, hence the
    // double space expected below, while the tab, which XML allows, stays.
    AddOperation(
        "Facture n\x01\x1f"
        "42\tété",
        -15, AddTiers("Société Générale"));
    ASSERT_TRUE(Virements());
    EXPECT_EQ(ElementText("Ustrd"), "Facture n  42\tété");
    // Searched as a whole element because ElementText stops at the first Nm of the file, which
    // need not be the third party's.
    EXPECT_NE(Read(output).find("<Nm>Société Générale</Nm>"), std::string::npos);
    EXPECT_TRUE(ValidAgainst(output, "pain.001.001.03.xsd"));
}

// Names and texts keep their accents; the identifiers hold only what every
// bank accepts, accented letters written without their accents.
TEST_F(SepaFiles, IdentifiersKeepToTheBanksCharactersAndNamesKeepTheirAccents)
{
    ChangeHolder([](ORVUserAddress& holder) { SetField(holder.company, "Crèmerie / Œufs & Cie"); });
    // A name and a typed identifier are cleaned differently. Names lose their slashes, as "A/B &
    // //C <ü>" gives "AB C u", and runs of blanks left behind shrink to one. A typed mandate or
    // reference keeps a single slash inside it, as "RUM/é(1)" gives "RUM/e(1)". Œ becomes the two
    // letters OE.
    const struct {
        bool directDebit;
        std::string tiers, mandate, reference;
        std::string instruction, messageID, mandateID, paymentID;
    } cases[] = {
        {false, "Société Générale", "", "REM-1", "Societe Generale-2024-03-05", "Cremerie OEufs Cie-REM-1", "(none)",
         "REM-1"},
        {true, "Société Générale", "RUM/é(1)", "Prél.(1)", "Societe Generale-2024-03-05", "Cremerie OEufs Cie-Prel.(1)",
         "RUM/e(1)", "Prel.(1)"},
        {true, "A/B & //C <ü>", "M-1", "R:1?+,'", "AB C u-2024-03-05", "Cremerie OEufs Cie-R:1?+,'", "M-1", "R:1?+,'"},
    };
    for (const auto& c : cases) {
        lines.Clear();
        // The same third party returns with another mandate, so its earlier record is removed
        // along with the operations.
        ClearTiers();
        SCOPED_TRACE(c.tiers + " " + c.reference);
        // The sign follows the kind of file: income for a direct debit, an expense for a transfer.
        AddOperation("Facture été", c.directDebit ? 15 : -15, AddTiers(c.tiers, MakeTiers(&kBankA, c.mandate)));
        ASSERT_TRUE(c.directDebit ? Prelevements(kPrelevementFirst, c.reference) : Virements(c.reference));
        EXPECT_EQ(ElementText("InstrId"), c.instruction);
        EXPECT_EQ(ElementText("MsgId"), c.messageID);
        EXPECT_EQ(ElementText("PmtInfId"), c.paymentID);
        // A transfer has no mandate, so "(none)" is the expected value there and proves that the
        // element is absent, not merely empty.
        EXPECT_EQ(ElementText("MndtId"), c.mandateID);
        EXPECT_EQ(ElementText("EndToEndId"), "NOTPROVIDED");
        // The name is compared in its escaped form and otherwise untouched: the slashes and the
        // accent that the identifiers lose are still there.
        EXPECT_NE(Read(output).find("<Nm>" + Escaped(c.tiers) + "</Nm>"), std::string::npos);
        EXPECT_EQ(ElementText("Ustrd"), "Facture été");
        for (const char* name : {"MsgId", "PmtInfId", "InstrId", "EndToEndId", "MndtId"}) {
            const std::string id = ElementText(name);
            // Only the mandate id may be missing; the expectations above have already failed if
            // another one is.
            if (id == "(none)")
                continue;
            EXPECT_TRUE(std::all_of(id.begin(), id.end(),
                                    [](char ch) {
                                        // The ranges are spelled out because isalnum depends on
                                        // the locale and is undefined for the negative values that
                                        // bytes of accented letters may have as char.
                                        return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') ||
                                               (ch >= '0' && ch <= '9') ||
                                               std::string_view("/-?:().,'+ ").find(ch) != std::string_view::npos;
                                    }))
                << name << " " << id;
            // Slashes are in the accepted set, yet not at either end nor two in a row, which a
            // check character by character cannot see.
            EXPECT_FALSE(id.front() == '/' || id.back() == '/' || id.find("//") != std::string::npos) << id;
        }
        EXPECT_TRUE(ValidAgainst(output, c.directDebit ? "pain.008.001.02.xsd" : "pain.001.001.03.xsd"));
    }
}

TEST_F(SepaFiles, AnEmptyLabelGivesNoRemittanceInformation)
{
    AddOperation("", -15, AddTiers("Dupont"));
    ASSERT_TRUE(Virements());
    // Searched without brackets so that an empty element, in whatever form it is written, fails as
    // well: the block has to be left out entirely.
    EXPECT_EQ(Read(output).find("RmtInf"), std::string::npos);
    EXPECT_TRUE(ValidAgainst(output, "pain.001.001.03.xsd"));
}

// A refusal shows its message and leaves the chosen file as it was.
TEST_F(SepaFiles, WhatTheBankWouldRejectIsRefusedAndNoFileIsWritten)
{
    const std::string noPayment = MacRoman("Aucune opération à payer dans la sélection !");
    const std::string reference = MacRoman("La référence de la remise doit contenir de 1 à 34 caractères !");
    struct Case {
        const char* what;
        bool directDebit;
        std::string message;
    };
    // Each call first restores an account that would be accepted, then lets setUp spoil one thing,
    // so the refusal can have only that cause. setUp must therefore run after the resets, which
    // would otherwise undo it.
    const auto run = [&](const Case& c, auto setUp, const std::string& remise = "REM-1") {
        lines.Clear();
        ClearTiers();
        compte->devise = ORVDeviseCode("EUR");
        SetBank("FR12ZZZ123456", "CCBPFRPPNAN");
        // A known content is put in place so that a file emptied or half written before the
        // refusal is noticed.
        Write(output, "old file");
        // Alerts pile up from one case to the next; counting them first shows that this refusal
        // added exactly one.
        const std::size_t before = Alerts().size();
        setUp();
        const bool written = c.directDebit ? Prelevements(kPrelevementFirst, remise) : Virements(remise);
        EXPECT_FALSE(written) << c.what;
        EXPECT_EQ(Read(output), "old file") << c.what;
        const std::vector<std::string> alerts = Alerts();
        // Inside the lambda a failed ASSERT returns from the lambda only, so the remaining cases
        // still run. It also protects the call to back() on an empty list.
        ASSERT_EQ(alerts.size(), before + 1) << c.what;
        EXPECT_EQ(alerts.back(), MacRoman(c.message)) << c.what;
    };
    run({"an account in dollars", false,
         "Un fichier SEPA ne peut être établi qu'en euros : la devise du compte n'est pas l'euro !"},
        [&] {
            compte->devise = ORVDeviseCode("USD");
            AddOperation("Paiement", -40, AddTiers("Dupont"));
        });
    run({"an account without BIC", true,
         "Le BIC de votre compte est absent ou incorrect ! Voir Préférences du compte, onglet Compte."},
        [&] {
            // A zero first byte makes the field an empty string.
            ChangeBank([](ORVCompteBanqueInfos& bank) { bank.bic[0] = 0; });
            AddOperation("Paiement", 40, AddTiers("Dupont"));
        });
    run({"a third party without BIC", false, "Le tiers 'Dupont' n'a pas de BIC !"}, [&] {
        UserTiers tiers = MakeTiers(&kBankA);
        // Only this copy of the record loses its BIC; the account's own stays valid, so the
        // message has to name the third party.
        tiers.banqueBIC[0] = 0;
        AddOperation("Paiement", -40, AddTiers("Dupont", tiers));
    });
    run({"a mandate of 36 characters", true, "Le numéro de mandat du tiers 'Dupont' dépasse 35 caractères !"},
        [&] { AddOperation("Paiement", 40, AddTiers("Dupont", MakeTiers(&kBankA, std::string(36, 'M')))); });
    run({"an empty selection", false, "Aucune opération à payer dans la sélection !"}, [] {});
    run({"an empty selection", true, "Aucune opération à payer dans la sélection !"}, [] {});
    // 0 stands for no third party at all and 99 for one that no longer exists. Leaving out both
    // empties the file, and that is refused, not written with a count of zero.
    run({"every third party missing", false, "Aucune opération à payer dans la sélection !"}, [&] {
        AddOperation("Sans tiers", -40, 0);
        AddOperation("Tiers disparu", -40, 99);
    });
    run({"every third party missing", true, "Aucune opération à payer dans la sélection !"},
        [&] { AddOperation("Tiers disparu", 40, 99); });
    run({"a receipt in a transfer file", false, "L'opération 'Recette' n'a pas une dépense !"},
        [&] { AddOperation("Recette", 40, AddTiers("Dupont")); });
    // 0.004 rounds to 0.00, below the minimum of 0.01, whereas 0.005 would round up to 0.01 and be
    // accepted.
    run({"an amount that rounds to nothing", true,
         "Le montant de l'opération 'Presque rien' doit être compris entre 0,01 et 999 999 999,99 !"},
        [&] { AddOperation("Presque rien", 0.004, AddTiers("Dupont")); });
    run(
        {"an empty reference", false, "La référence de la remise doit contenir de 1 à 34 caractères !"},
        [&] { AddOperation("Paiement", -40, AddTiers("Dupont")); }, "");
    // One character too many: 34 is the limit because the message id needs its hyphen as well
    // within 35.
    run(
        {"a reference of 35 characters", true, "La référence de la remise doit contenir de 1 à 34 caractères !"},
        [&] { AddOperation("Paiement", 40, AddTiers("Dupont")); }, std::string(35, 'R'));
    // Identifiers the bank would refuse, named in the message.
    const std::string rule =
        " ne convient pas au fichier SEPA : lettres sans accent, chiffres, espaces et / - ? : ( ) . , "
        "' + seulement, sans / au début, à la fin ni deux de suite.";
    // Wrong characters and misplaced slashes are refused, not corrected, because the user typed
    // these identifiers. Lengths are measured after accents are removed: 33 letters and "Œ" are 34
    // characters typed but 35 written, over the limit of 34, and 34 letters and "æ" become 36,
    // over the 35 of a mandate.
    const struct {
        bool directDebit;
        std::string reference, mandate, message;
    } identifiers[] = {
        {false, "REM&1", "", "La référence de la remise « REM&1 »" + rule},
        {true, "/REM", "M", "La référence de la remise « /REM »" + rule},
        {false, "REM/", "", "La référence de la remise « REM/ »" + rule},
        {true, "RE//M", "M", "La référence de la remise « RE//M »" + rule},
        {false, "REM€", "", "La référence de la remise « REM€ »" + rule},
        {true, "R1", "M_1", "Le numéro de mandat du tiers 'Dupont' « M_1 »" + rule},
        {true, "R1", "M//1", "Le numéro de mandat du tiers 'Dupont' « M//1 »" + rule},
        {true, "R1", "/M1", "Le numéro de mandat du tiers 'Dupont' « /M1 »" + rule},
        // Written without its accents, the reference grows past its length.
        {false, std::string(33, 'R') + "Œ", "", "La référence de la remise doit contenir de 1 à 34 caractères !"},
        {true, "R1", std::string(34, 'M') + "æ", "Le numéro de mandat du tiers 'Dupont' dépasse 35 caractères !"},
    };
    for (const auto& c : identifiers) {
        run(
            {c.message.c_str(), c.directDebit, c.message},
            [&] {
                // The mandate is empty for the transfers, which do not use it, so those cases fail
                // on the reference alone.
                AddOperation("Paiement", c.directDebit ? 40 : -40, AddTiers("Dupont", MakeTiers(&kBankA, c.mandate)));
            },
            c.reference);
    }
    EXPECT_NE(noPayment, reference);
}

// Every SEPA file written here goes through a temporary file: when it
// cannot be created, the failure reaches the caller.
TEST_F(SepaFiles, AFileThatCannotBeCreatedIsAnException)
{
    AddOperation("Paiement", -40, AddTiers("Dupont"));
    // The parent folder does not exist and the generator must not create it. The operation itself
    // is valid, so the failure can come only from the file.
    output = root / "missing folder" / "remise.xml";
    EXPECT_THROW(Virements(), CPException);
    EXPECT_FALSE(std::filesystem::exists(output));
}

TEST_F(SepaFiles, ASixCharacterEmitterChoosesThe160CharacterFiles)
{
    ORVCompteBanqueInfos bank;
    // Among these identifiers only the one of 13 characters selects the XML format; the same one
    // shortened to 12 falls back to the older format, as an empty one does.
    const struct {
        std::string emetteur;
        ORVPaymentFileFormat format;
    } cases[] = {{"123456", ORVPaymentFileFormat::Cfonb160},
                 {"FR12ZZZ123456", ORVPaymentFileFormat::SepaXml},
                 {"FR12ZZZ12345", ORVPaymentFileFormat::Cfonb160},
                 {"", ORVPaymentFileFormat::Cfonb160}};
    for (const auto& c : cases) {
        SetField(bank.noEmetteur, c.emetteur);
        EXPECT_EQ(GetPaymentFileFormat(bank), c.format) << c.emetteur;
    }

    // The choice is then checked through the generators themselves: the same two calls now produce
    // fixed-length records, recognised by their first four characters. The second file replaces
    // the first, so each is read before the next is written.
    SetBank("123456", "CCBPFRPPNAN");
    AddOperation("Paiement", -40, AddTiers("Dupont"));
    ASSERT_TRUE(Virements());
    EXPECT_EQ(Read(output).substr(0, 4), "0302");
    ASSERT_TRUE(Prelevements());
    EXPECT_EQ(Read(output).substr(0, 4), "0308");
}

}  // namespace
