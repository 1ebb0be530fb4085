// The 160-character bank files: the LCR remittance and the national
// transfer and direct-debit files. Every file written here is checked
// against the record layouts by the validator, then field by field.

#include <functional>
#include <string>
#include <vector>

#include "app/account/actions/ORVCfonbFiles.h"
#include "app/account/actions/ORVPaymentRules.h"
#include "framework/core/CPStringUtils.h"
#include "tests/app/account/actions/CfonbFileValidator.h"
#include "tests/app/account/actions/PaymentTestSupport.h"

namespace {

// The field of `width` characters that a record builder makes, alone.
template <typename Build>
std::string OneField(int width, Build build)
{
    // Finish accepts a record of 160 characters and nothing else, so the field is padded with
    // blanks and then cut off again: a width of 24 gets 136 blanks. A builder that appended more
    // or fewer than `width` characters would make Finish throw, so the width itself is tested too.
    CfonbRecord record;
    build(record);
    return record.Blanks(kCfonbRecordLength - width).Finish().substr(0, static_cast<std::size_t>(width));
}

// Punctuation is removed, not replaced by a blank: "03/24 - janvier" becomes "0324  JANVIER", with
// the two blanks that stood round the hyphen.
TEST(CfonbRecord, CleanedTextsAreCapitalsWithoutPunctuationInTheWindowsSet)
{
    const struct {
        const char* text;
        int width;
        std::string field;
    } cases[] = {
        {"Dupont & fils, s.a.", 24, "DUPONT & FILS SA        "},
        {"loyer 03/24 - janvier", 31, "LOYER 0324  JANVIER            "},
        {"Frais élevés", 14, "FRAIS \xC9LEV\xC9S  "},
        // Cut to the width, then longer once in capitals: cut again.
        {"Weißbier", 8, "WEISSBIE"},
        {"Straße", 4, "STRA"},
        // A line end is a blank: no LF comes with the conversion.
        {"Loyer\rmars", 12, "LOYER MARS  "},
        // The bullet is "*" in the Windows set, and goes with the rest.
        {"\xE2\x80\xA2 (x) +1:2", 10, " X 12     "},
        {"", 5, "     "},
        {"abcdefghijkl", 5, "ABCDE"},
    };
    for (const auto& c : cases) {
        // The text goes in through MacRoman and must come out in the Windows set. "É" is 83 in Mac
        // Roman and C9 in the Windows set, so a missing conversion would show in the expected
        // bytes.
        const std::string field =
            OneField(c.width, [&](CfonbRecord& r) { r.Cleaned(PStr(MacRoman(c.text)), c.width); });
        EXPECT_EQ(field, c.field) << c.text;
    }
}

// The builders differ in how they fill and cut. Code puts its blanks on the left and keeps the
// first characters of a long text, Text puts them on the right and keeps case and punctuation,
// Number fills with zeros, and Date takes the count of year digits, so 5 March 2014 is 050314 with
// two and 05034 with one.
TEST(CfonbRecord, CodesTextsNumbersAndDates)
{
    // Each lambda has a type of its own; std::function gives the table one type to hold them. The
    // literal "Cr\xE9" is closed before "dit" because d is a hexadecimal digit and would be read
    // as part of the escape.
    const struct {
        int width;
        std::function<void(CfonbRecord&)> build;
        std::string field;
    } cases[] = {
        {7, [](CfonbRecord& r) { r.Code(PStr("AB"), 7); }, "     AB"},
        {7, [](CfonbRecord& r) { r.Code(PStr("ABCDEFGH"), 7); }, "ABCDEFG"},
        {5, [](CfonbRecord& r) { r.Code(PStr(""), 5); }, "     "},
        {10, [](CfonbRecord& r) { r.Text(PStr(MacRoman("Crédit\rAgricole")), 10); },
         "Cr\xE9"
         "dit Agr"},
        {6, [](CfonbRecord& r) { r.Text(PStr("a.b-c"), 6); }, "a.b-c "},
        {12, [](CfonbRecord& r) { r.Number(1250, 12); }, "000000001250"},
        {16, [](CfonbRecord& r) { r.Number(0, 16); }, "0000000000000000"},
        {6, [](CfonbRecord& r) { r.Date(CPGetDate(5, 3, 2014), 2); }, "050314"},
        {5, [](CfonbRecord& r) { r.Date(CPGetDate(5, 3, 2014), 1); }, "05034"},
        {6, [](CfonbRecord& r) { r.Date(CPGetDate(31, 12, 2000), 2); }, "311200"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OneField(c.width, c.build), c.field) << c.field;
}

TEST(CfonbRecord, ARecordOfAnyOtherLengthOrANumberTooLongIsAFault)
{
    // 159 blanks are one too few, and two more on the same record make 161, so both sides of the
    // required length are tried.
    CfonbRecord record;
    record.Blanks(159);
    EXPECT_THROW(record.Finish(), std::logic_error);
    record.Blanks(2);
    EXPECT_THROW(record.Finish(), std::logic_error);
    // A number is never cut to its field.
    EXPECT_THROW(CfonbRecord().Number(1000, 3), std::logic_error);
    // A minus sign has no place in a field of digits, so a negative number is a fault even when it
    // would fit the width.
    EXPECT_THROW(CfonbRecord().Number(-1, 3), std::logic_error);
}

// Each helper writes the fixture's current `lines` to the same output path, and the test then
// reads the records back. The lines stay after a file is written, so a test that writes a second
// file with other operations must clear them first.
class CfonbFiles : public PaymentFixture {
protected:
    void SetUp() override
    {
        // An override replaces the base set-up, and gtest calls just the override, so the base's
        // has to be run from here, before the bank and the folder are used.
        PaymentFixture::SetUp();
        SetBank("123456", "CCBPFRPPNAN");
        output = root / "remise.txt";
    }

    // Takes a due date besides the file date, unlike the other two kinds. The result is the
    // generator's own, false when the file is refused.
    bool LCR(const std::string& reference = "REM42")
    {
        return GenerateLCRFile(*compte, CPFileSpec(output), lines, PStr(MacRoman(reference)), march5th2014, dueDate);
    }
    // The operations given to this one have negative amounts, as money leaving the account; the
    // file holds them without the sign.
    bool Virements(const std::string& reference = "VIR1")
    {
        return GenerateVirementsFile(*compte, CPFileSpec(output), lines, PStr(MacRoman(reference)), march5th2014);
    }
    // Works on positive amounts, like LCR, and passes one fixed kind of direct debit.
    bool Prelevements(const std::string& reference = "PRL1")
    {
        return GeneratePrelevementsFile(*compte, CPFileSpec(output), lines, PStr(MacRoman(reference)), march5th2014,
                                        kPrelevementRecurrent);
    }

    // An operation with its document number, and its register line.
    void AddNumberedOperation(const std::string& libelle, double montant, short tiers, const std::string& noPiece)
    {
        Operation op;
        SetField(op.libelle, libelle);
        SetField(op.noPiece, noPiece);
        op.montant = montant;
        op.tiers = tiers;
        // The register line refers to the operation by the value AddMemoryOperation returns, so
        // the operation has to be added first.
        AddLine(kListOperation, compte->AddMemoryOperation(op));
    }

    // The records of the file written, each checked against its layout.
    std::vector<std::string> Records(CfonbFileKind kind) const
    {
        const std::string bytes = Read(output);
        // EXPECT and not ASSERT, because a gtest ASSERT can't be used in a function that returns a
        // value. After a failure the test goes on, possibly with an empty list.
        EXPECT_TRUE(ValidCfonbFile(bytes, kind));
        return CfonbRecords(bytes);
    }

    static std::string Field(const std::string& record, int first, int last) { return CfonbField(record, first, last); }

    std::filesystem::path output;
    // Fixed dates make the expected texts constant: 050314 or 05034 for this one, 310314 for the
    // due date.
    const CPDate march5th2014 = CPGetDate(5, 3, 2014);
    const CPDate dueDate = CPGetDate(31, 3, 2014);
};

// ---------------------------------------------------------------------------
// LCR

TEST_F(CfonbFiles, AnLCRFileWithoutPayableOperationIsAHeaderAndAZeroTotal)
{
    // Three lines that give no bill: an operation without a payee, one whose payee number 99 does
    // not exist, and a line of another kind. They are passed over without making the generator
    // fail.
    AddOperation("Sans tiers", 10, 0);
    AddOperation("Tiers disparu", 10, 99);
    AddLine(kListSousOperation, 1);

    ASSERT_TRUE(LCR());
    const std::vector<std::string> records = Records(CfonbFileKind::LCR);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(Field(records[0], 1, 12), "036000000001");
    EXPECT_EQ(Field(records[1], 1, 12), "086000000002");
    // A zero total is written as twelve zeros, not left blank.
    EXPECT_EQ(Field(records[1], 103, 114), "000000000000");
}

TEST_F(CfonbFiles, LCRBillsAreNumberedAfterTheHeaderAndTotalled)
{
    const short tiers = AddTiers("Dupont");
    AddOperation("Facture 1", 100, tiers);
    AddOperation("Facture 2", 0.5, tiers);
    AddOperation("Facture 3", 12.345, tiers);

    ASSERT_TRUE(LCR());
    const std::vector<std::string> records = Records(CfonbFileKind::LCR);
    // Must hold before the loop, which indexes the five rows of `expected` by record.
    ASSERT_EQ(records.size(), 5u);
    const char* expected[][2] = {
        {"03", "00000001"}, {"06", "00000002"}, {"06", "00000003"}, {"06", "00000004"}, {"08", "00000005"}};
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(Field(records[i], 1, 2), expected[i][0]) << i;
        EXPECT_EQ(Field(records[i], 5, 12), expected[i][1]) << i;
    }
    // 12.345 is 12.35, half away from zero.
    EXPECT_EQ(Field(records[3], 103, 114), "000000001235");
    // The total adds the amounts as rounded in the records: 10000 + 50 + 1235 = 11285. Summing the
    // unrounded values first could differ from what the bank adds up.
    EXPECT_EQ(Field(records[4], 103, 114), "000000011285");
}

// Each field is given a value of its own, so that a field taken from the wrong source or put at
// the wrong position shows.
TEST_F(CfonbFiles, LCRFieldsFollowTheirConventions)
{
    ChangeHolder([](ORVUserAddress& holder) { SetField(holder.company, "Dupont & fils, s.a."); });
    ORVUserAddress groupAddress;
    SetField(groupAddress.siren, "123456789");
    SetField(groupAddress.etablissement, "00012");
    group->SetUserAddress(groupAddress);

    // This payee has an account number but no code, the next one a code but no account number set
    // here, which covers both ways the fields at 21 and 151 are filled.
    UserTiers lefevre = MakeTiers(&kBankC);
    SetField(lefevre.noCompte, "123456");
    SetField(lefevre.banqueName, "Crédit Agricole");
    SetField(lefevre.siren, "987654321");
    AddOperation("Effet", 1234567890.12, AddTiers("Établissements Lefèvre et Compagnie", lefevre));
    UserTiers coded = MakeTiers(&kBankA);
    SetField(coded.code, "CLI-0042");
    AddOperation("Effet", 7, AddTiers("Durand", coded));

    // The generator takes the creation date from the clock and not from an argument. Reading the
    // date on both sides of the call keeps the test right when midnight falls between them.
    const CPDate before = CPGetDate();
    ASSERT_TRUE(LCR("REM-2014-03"));
    const CPDate after = CPGetDate();
    const std::vector<std::string> records = Records(CfonbFileKind::LCR);
    ASSERT_EQ(records.size(), 4u);

    const std::string& header = records[0];
    EXPECT_EQ(Field(header, 25, 30), "050314");
    EXPECT_EQ(Field(header, 31, 54), "DUPONT & FILS SA        ");
    EXPECT_EQ(Field(header, 55, 78), "BANQUE POPULAIRE        ");
    // After the fixed 30E come three bank fields without separators: 30004, 00550 and the eleven
    // characters 00012345678.
    EXPECT_EQ(Field(header, 79, 102),
              "30E3000400550000123456"
              "78");
    // The nine characters of siren and the five of etablissement make fourteen, and one blank
    // fills the field.
    EXPECT_EQ(Field(header, 135, 149), "12345678900012 ");
    // Eleven characters fill this field exactly, and the hyphens stay: the reference is not a
    // cleaned text.
    EXPECT_EQ(Field(header, 150, 160), "REM-2014-03");

    const std::string& bill = records[1];
    // A short account number is filled with zeros on the left to ten characters.
    EXPECT_EQ(Field(bill, 21, 30), "0000123456");
    // Cut after 24 characters, in the middle of "ET COMPAGNIE".
    EXPECT_EQ(Field(bill, 31, 54), "\xC9TABLISSEMENTS LEF\xC8VRE E");
    EXPECT_EQ(Field(bill, 55, 78),
              "Cr\xE9"
              "dit Agricole         ");
    EXPECT_EQ(Field(bill, 82, 102), "102780607600020501801");
    // The largest number of digits the field takes: 1234567890.12 uses all twelve.
    EXPECT_EQ(Field(bill, 103, 114), "123456789012");
    EXPECT_EQ(Field(bill, 119, 124), "310314");
    const std::string today = Field(bill, 125, 130);
    auto dateText = [](CPDate date) { return OneField(6, [&](CfonbRecord& r) { r.Date(date, 2); }); };
    EXPECT_TRUE(today == dateText(before) || today == dateText(after)) << today;
    EXPECT_EQ(Field(bill, 142, 150), "987654321");
    // Without a code the field holds the first ten characters of the list name, with their case
    // kept.
    EXPECT_EQ(Field(bill, 151, 160), "\xC9tablissem");

    // No account number is set above for Durand; this text comes with the record MakeTiers builds,
    // hence the other name in it.
    EXPECT_EQ(Field(records[2], 21, 30), "0411DUPONT");
    EXPECT_EQ(Field(records[2], 151, 160), "CLI-0042  ");
    // 123456789012 + 700.
    EXPECT_EQ(Field(records[3], 103, 114), "123456789712");
}

// The drawee's or beneficiary's name, the same in both kinds of file.
TEST_F(CfonbFiles, ThePayeeIsTheBillingCompanyThenTheBillingNameThenTheName)
{
    // Each row empties one more of the names, so the next in line has to be used. The last row
    // leaves the name under which the payee is listed.
    const struct {
        const char *societe, *factureNom, *nom, *listName;
        std::string field;
    } cases[] = {
        {"Sarl Bois", "Bernard", "Petit", "Liste", "SARL BOIS"},
        {"", "Bernard", "Petit", "Liste", "BERNARD"},
        {"", "", "Petit", "Liste", "PETIT"},
        {"", "", "", "Liste", "LISTE"},
    };
    for (const auto& c : cases) {
        // Payees and lines of the row before must both go, or record 1 would still be the earlier
        // operation.
        ClearTiers();
        lines.Clear();
        UserTiers tiers = MakeTiers(&kBankA);
        SetField(tiers.facturation.societe, c.societe);
        SetField(tiers.facturation.nom, c.factureNom);
        SetField(tiers.nom, c.nom);
        const short id = AddTiers(c.listName, tiers);
        AddOperation("Effet", 10, id);
        ASSERT_TRUE(LCR());
        EXPECT_EQ(Field(Records(CfonbFileKind::LCR)[1], 31, 54), c.field + std::string(24 - c.field.size(), ' '));
        // The payee stays and the operation is replaced by a negative one, since a transfer pays
        // out.
        lines.Clear();
        AddOperation("Virement", -10, id);
        ASSERT_TRUE(Virements());
        EXPECT_EQ(Field(Records(CfonbFileKind::Virements)[1], 31, 54), c.field + std::string(24 - c.field.size(), ' '));
    }
}

// The bank would be sent a wrong amount if digits were dropped: the whole
// file is refused, with the operation named, and the old file stays.
TEST_F(CfonbFiles, AnAmountOrTotalTooLargeForItsFieldRefusesTheFile)
{
    // An LCR field holds twelve digits, so 12345678901.00 with its thirteen is refused there but
    // fits the sixteen of a transfer. 1e14 needs seventeen digits. For a total, the operation
    // named is the one that passes the limit: 9999999999.99 fits, adding 999.99 does not, so
    // "Effet 2" is reported and the third is not reached.
    const struct {
        ORVTeletransmissionType kind;
        std::vector<double> amounts;
        short message;       // 0 when the file is written
        const char* result;  // the operation refused, or the total written
    } cases[] = {
        {kTeletransmissionLCR, {1234567890.12}, 0, "123456789012"},
        {kTeletransmissionLCR, {12345678901.00}, kPaymentAmountTooLarge, "Effet 1"},
        {kTeletransmissionLCR, {9999999999.99, 999.99, 1}, kPaymentTotalTooLarge, "Effet 2"},
        {kTeletransmissionVirements, {-12345678901.00}, 0, "0001234567890100"},
        {kTeletransmissionVirements, {-5, -1e14}, kPaymentAmountTooLarge, "Effet 2"},
        {kTeletransmissionPrelevements, {50000000000000.0, 50000000000000.0}, kPaymentTotalTooLarge, "Effet 2"},
        {kTeletransmissionPrelevements, {50000000000000.0, 0.5}, 0, "5000000000000050"},
    };
    for (const auto& c : cases) {
        lines.Clear();
        ClearTiers();
        // Alerts of earlier rows would otherwise be counted with this row's.
        dialogs.shown.clear();
        // A known old content shows whether a refused file touched the output.
        Write(output, "old");
        const short tiers = AddTiers("Dupont");
        int number = 0;
        for (double amount : c.amounts)
            AddOperation("Effet " + std::to_string(++number), amount, tiers);
        const bool lcr = c.kind == kTeletransmissionLCR, virements = c.kind == kTeletransmissionVirements;
        const bool written = lcr ? LCR() : virements ? Virements() : Prelevements();
        if (c.message == 0) {
            EXPECT_TRUE(written) << c.amounts[0];
            EXPECT_TRUE(dialogs.shown.empty());
            const CfonbFileKind kind = lcr         ? CfonbFileKind::LCR
                                       : virements ? CfonbFileKind::Virements
                                                   : CfonbFileKind::Prelevements;
            const std::vector<std::string> records = Records(kind);
            ASSERT_FALSE(records.empty());
            // The total ends at 114 in an LCR file and at 118 in the others.
            EXPECT_EQ(Field(records.back(), 103, lcr ? 114 : 118), c.result);
            continue;
        }
        EXPECT_FALSE(written) << c.result;
        EXPECT_EQ(Read(output), "old") << c.result;
        unsigned char message[256];
        // Comparing the whole list requires exactly one alert, with the operation's name in its
        // text.
        EXPECT_EQ(Alerts(), std::vector<std::string>{Bytes(GetPaymentMessage(c.message, PStr(c.result), message))});
    }

    // The loop had an old file in place each time. Here there is none, and the refusal must not
    // create one.
    lines.Clear();
    ClearTiers();
    std::filesystem::remove(output);
    AddOperation("Effet", 12345678901.00, AddTiers("Dupont"));
    EXPECT_FALSE(LCR());
    EXPECT_FALSE(std::filesystem::exists(output));
}

TEST_F(CfonbFiles, AnLCRFileReplacesTheOldOne)
{
    Write(output, "an older remittance");
    AddOperation("Effet", 10, AddTiers("Dupont"));
    ASSERT_TRUE(LCR());
    // Header, one bill and total. Records also runs the validator, which would fail if any of the
    // older text were left.
    EXPECT_EQ(Records(CfonbFileKind::LCR).size(), 3u);
}

// The validator itself catches a file that breaks its layouts.
TEST_F(CfonbFiles, TheValidatorRefusesBrokenFiles)
{
    const short tiers = AddTiers("Dupont");
    AddOperation("Effet", 10, tiers);
    AddOperation("Effet", 2.5, tiers);
    ASSERT_TRUE(LCR());
    const std::string lcr = Read(output);
    // The unbroken files must pass first, or the refusals below would prove nothing.
    ASSERT_TRUE(ValidCfonbFile(lcr, CfonbFileKind::LCR));
    lines.Clear();
    AddOperation("Virement", -10, tiers);
    ASSERT_TRUE(Virements());
    const std::string virements = Read(output);
    ASSERT_TRUE(ValidCfonbFile(virements, CfonbFileKind::Virements));

    // Takes the bytes by value, so `lcr` and `virements` stay whole for the next row. `at` counts
    // from 0 while the layouts count from 1: 162 + 11 is position 12 of the second record, the
    // last digit of its sequence number, which turns 2 into 3.
    auto replaced = [](std::string bytes, std::size_t at, const std::string& by) {
        return bytes.replace(at, by.size(), by);
    };
    // Nearly every row makes one small change, so the refusal comes from the rule it names. The
    // LCR file has four records with amounts 1000 and 250; offset 3 * 162 + 113 is the last digit
    // of the total, which becomes 1251 instead of 1250. Without its total record, the transfer
    // file ends in a detail, whose 06 is not the 08 wanted of a last record.
    const struct {
        const char* what;
        std::string bytes;
        CfonbFileKind kind;
    } cases[] = {
        {"another kind of file", lcr, CfonbFileKind::Virements},
        {"a record one character short", lcr.substr(0, 159) + lcr.substr(160), CfonbFileKind::LCR},
        {"a line end inside a record", replaced(lcr, 162 + 40, "\n"), CfonbFileKind::LCR},
        {"a sequence number out of order", replaced(lcr, 162 + 11, "3"), CfonbFileKind::LCR},
        {"a total that is not the sum", replaced(lcr, 3 * 162 + 113, "1"), CfonbFileKind::LCR},
        {"a letter in an amount", replaced(lcr, 162 + 105, "A"), CfonbFileKind::LCR},
        {"something in a blank field", replaced(lcr, 162 + 15, "X"), CfonbFileKind::LCR},
        {"a full stop in a cleaned text", replaced(virements, 162 + 35, "."), CfonbFileKind::Virements},
        {"another emitter in the total", replaced(virements, 2 * 162 + 12, "9"), CfonbFileKind::Virements},
        {"no total record", virements.substr(0, 2 * 162), CfonbFileKind::Virements},
        {"only a header", virements.substr(0, 162), CfonbFileKind::Virements},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(ValidCfonbFile(c.bytes, c.kind)) << c.what;
}

// ---------------------------------------------------------------------------
// Transfers and direct debits

TEST_F(CfonbFiles, ATransferFileCarriesItsAmountsFieldsAndTotal)
{
    ChangeHolder([](ORVUserAddress& holder) { SetField(holder.company, "Boulangerie Martin"); });
    UserTiers bois = MakeTiers(&kBankA);
    SetField(bois.banqueName, "BNP Paribas");
    // The label has punctuation and the document number a blank, to tell the cleaned field at 119
    // from the one at 19, which is copied as typed.
    AddNumberedOperation("loyer 03/24 - janvier", -100, AddTiers("Bois & Cie", bois), "CHQ 0001");
    // The account's copy has no RIB: the group's record of the same name
    // gives the bank details.
    AddNumberedOperation("Fournitures", -0.5, AddTiers("Papeterie Martin", nullptr), "");
    AddGroupTiers("Papeterie Martin", MakeTiers(&kBankB));

    ASSERT_TRUE(Virements("AB"));
    const std::vector<std::string> records = Records(CfonbFileKind::Virements);
    ASSERT_EQ(records.size(), 4u);

    const std::string& header = records[0];
    EXPECT_EQ(Field(header, 1, 4), "0302");
    EXPECT_EQ(Field(header, 13, 18), "123456");
    // This header has a five-digit date, with one digit for the year, where LCR has six.
    EXPECT_EQ(Field(header, 26, 30), "05034");
    EXPECT_EQ(Field(header, 31, 54), "BOULANGERIE MARTIN      ");
    EXPECT_EQ(Field(header, 55, 61), "     AB");
    // Five characters and then eleven. The bank code that precedes them in an LCR record stands
    // apart here, at 150 to 154.
    EXPECT_EQ(Field(header, 87, 102), "0055000012345678");
    EXPECT_EQ(Field(header, 150, 154), "30004");

    const std::string& first = records[1];
    EXPECT_EQ(Field(first, 19, 30), "CHQ 0001    ");
    EXPECT_EQ(Field(first, 31, 54), "BOIS & CIE              ");
    EXPECT_EQ(Field(first, 55, 78), "BNP Paribas             ");
    EXPECT_EQ(Field(first, 87, 102), "0000112345678901");
    // The operation is -100; the record holds 10000 hundredths without a sign.
    EXPECT_EQ(Field(first, 103, 118), "0000000000010000");
    EXPECT_EQ(Field(first, 119, 149), "LOYER 0324  JANVIER            ");
    EXPECT_EQ(Field(first, 150, 154), "30006");

    const std::string& second = records[2];
    // An empty document number gives blanks, not zeros.
    EXPECT_EQ(Field(second, 19, 30), "            ");
    // These characters come from kBankB, which was given to the group's record alone, so they show
    // that the lookup reached it.
    EXPECT_EQ(Field(second, 87, 102), "010050500013M026");
    EXPECT_EQ(Field(second, 103, 118), "0000000000000050");
    EXPECT_EQ(Field(second, 150, 154), "20041");

    // 10000 + 50.
    EXPECT_EQ(Field(records[3], 103, 118), "0000000000010050");
}

TEST_F(CfonbFiles, ADirectDebitFileHasItsCodeInEveryRecord)
{
    const short tiers = AddTiers("Dupont");
    AddOperation("Cotisation", 30, tiers);
    AddOperation("Frais", 0.5, tiers);

    ASSERT_TRUE(Prelevements());
    const std::vector<std::string> records = Records(CfonbFileKind::Prelevements);
    ASSERT_EQ(records.size(), 4u);
    for (const std::string& record : records)
        EXPECT_EQ(Field(record, 3, 4), "08");
    // The first 08 marks the total record and the second is the operation code; in the details
    // they differ, 06 then 08.
    EXPECT_EQ(Field(records[3], 1, 4), "0808");
    EXPECT_EQ(Field(records[3], 103, 118), "0000000000003050");
}

TEST_F(CfonbFiles, WithoutPayableOperationATransferFileIsAHeaderAndAZeroTotal)
{
    // As with LCR, lines that can't be paid are passed over and the file is still written, here
    // with sixteen zeros as its total.
    AddOperation("Sans tiers", -10, 0);
    AddLine(kListSousOperation, 1);
    ASSERT_TRUE(Virements());
    const std::vector<std::string> records = Records(CfonbFileKind::Virements);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(Field(records[1], 103, 118), "0000000000000000");
}

// The reference field is made from a copy: the caller's text stays as typed.
TEST_F(CfonbFiles, TheReferenceFieldIsSevenCharactersAndTheCallersTextStays)
{
    AddOperation("Paiement", -10, AddTiers("Dupont"));
    const struct {
        const char* reference;
        const char* field;
    } cases[] = {{"AB", "     AB"}, {"ABCDEFGH", "ABCDEFG"}, {"ABCDEFG", "ABCDEFG"}, {"", "       "}};
    for (const auto& c : cases) {
        // The generator is called directly because the Virements helper makes its own temporary
        // string, which could not be looked at after the call.
        const PStr reference(c.reference);
        ASSERT_TRUE(GenerateVirementsFile(*compte, CPFileSpec(output), lines, reference, march5th2014));
        // A short reference is moved to the right of its field; a long one keeps its first seven
        // characters.
        EXPECT_EQ(Field(Records(CfonbFileKind::Virements)[0], 55, 61), c.field);
        EXPECT_EQ(Bytes(reference), c.reference);
    }
}

TEST_F(CfonbFiles, TheEmitterFieldIsTheLastSixCharactersBlanksOnTheLeft)
{
    // One operation gives the file a detail, so the field is checked in all three sorts of record.
    AddOperation("Paiement", -10, AddTiers("Dupont"));
    const struct {
        const char* emetteur;
        const char* field;
    } cases[] = {{"123456", "123456"}, {"1234", "  1234"}, {"123456789", "456789"}, {"", "      "}};
    // A long value keeps its end, "123456789" giving "456789", whereas the reference field keeps
    // its beginning.
    for (const auto& c : cases) {
        SetBank(c.emetteur, "CCBPFRPPNAN");
        ASSERT_TRUE(Virements());
        // Records also fails the test when the file is malformed, so an empty list can't pass
        // unnoticed by skipping the loop.
        for (const std::string& record : Records(CfonbFileKind::Virements))
            EXPECT_EQ(Field(record, 13, 18), c.field) << c.emetteur;
    }
}

// Upper-casing lengthens "ß" and a label may hold a line end: every record
// still has its 160 characters, in one character set.
TEST_F(CfonbFiles, LongerCapitalsAndLineEndsKeepEveryRecordWhole)
{
    UserTiers weiss = MakeTiers(&kBankA);
    SetField(weiss.banqueName, "Société\rGénérale");
    const short tiers = AddTiers("Großhändler Weiß Straße und Söhne", weiss);

    AddOperation("Facture\r12 ß", -10, tiers);
    ASSERT_TRUE(Virements());
    std::vector<std::string> records = Records(CfonbFileKind::Virements);
    ASSERT_EQ(records.size(), 3u);
    // Each "ß" has become "SS" before the cut: GROSSHÄNDLER, WEISS and STRAS with two blanks make
    // 24. Cutting once, before the capitals, would leave a field longer than 24 and shift all that
    // follows.
    EXPECT_EQ(Field(records[1], 31, 54), "GROSSH\xC4NDLER WEISS STRAS");
    // The bank name is not put in capitals, but its line end still becomes a blank.
    EXPECT_EQ(Field(records[1], 55, 78), "Soci\xE9t\xE9 G\xE9n\xE9rale        ");
    EXPECT_EQ(Field(records[1], 119, 149), "FACTURE 12 SS                  ");

    // The same label and payee go through the LCR layout, with a positive amount this time.
    lines.Clear();
    AddOperation("Facture\r12 ß", 10, tiers);
    ASSERT_TRUE(LCR());
    records = Records(CfonbFileKind::LCR);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(Field(records[1], 31, 54), "GROSSH\xC4NDLER WEISS STRAS");
    // This field takes the list name as it is, so "ß" stays one character, DF, and ten characters
    // end at "Großhändle".
    EXPECT_EQ(Field(records[1], 151, 160), "Gro\xDFh\xE4ndle");
}

}  // namespace
