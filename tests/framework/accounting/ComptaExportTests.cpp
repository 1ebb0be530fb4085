/*
 * Checks the accounting export by the bytes it writes. A sample entry or expense-book line is
 * altered for the case at hand, written to a memory stream in one format, and the result is
 * compared with a fixture file or cut into fields. Separated formats are read by 0-based field
 * index, fixed-width ones by 1-based column through At. The FEC has a step before writing:
 * CPComptaNumberFECEntries goes over the lines together, setting entry numbers and balancing
 * foreign amounts, which the writer could not do from a single line. Tests that change the
 * locale's separators put them back at their end, since these outlive the test.
 */
#include "framework/accounting/CPComptaExport.h"
#include "framework/accounting/CPComptaStructures.h"

#include "framework/core/CPBridge.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringTables.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPImExStructure.h"
#include "framework/persistence/CPStream.h"
#include "system/LocaleFormat.h"
#include "tests/system/CalendarTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <tuple>
#include <string>
#include <vector>

namespace {

// Reads the file in binary mode, because the tests tell "\r" from "\r\n". Without ORV_FIXTURES the
// path is relative to the working directory. A file that can't be opened fails the test and gives
// an empty string; ASSERT can't be used in a function that returns a value.
std::string FixtureBytes(const char* name)
{
    const char* root = std::getenv("ORV_FIXTURES");
    const std::filesystem::path path = std::filesystem::path(root ? root : "tests/fixtures") / "accounting" / name;
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file.good()) << path;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Goes through a full 256-byte Pascal buffer first, so that the cut to the field's size is left to
// CPComptaSetText and not to the conversion.
void SetText(unsigned char* field, std::size_t size, const char* utf8)
{
    unsigned char text[256];
    CPComptaSetText(field, size, CPUtf8ToPString(utf8, text));
}
// A macro because sizeof has to see the field as an array; inside SetText it is only a pointer.
#define SET_TEXT(field, utf8) SetText(field, sizeof field, utf8)

// The entry every fixture shows.
CPComptaEcriture SampleEcriture()
{
    CPComptaEcriture e;
    // Day, month, year: 5 March 2021, found in the expected output as 05032021, 05/03/21 or 2103
    // with 05, depending on the format.
    e.date = CPGetDate(5, 3, 2021);
    e.mouvement = 42;
    SET_TEXT(e.journal, "VE");
    SET_TEXT(e.compte.numero, "706000");
    SET_TEXT(e.compte.intitule, "Ventes \u00E9t\u00E9");
    SET_TEXT(e.libelle, "Facture \u00E9t\u00E9");
    SET_TEXT(e.noPiece, "F12");
    SET_TEXT(e.devise, "EUR");
    // Only the debit is set. Tests that need the other side call SwitchDebCred, which moves the
    // amount to the credit.
    e.debit = 1234.5;
    e.montantEuro = 1234.5;
    return e;
}

class MemoryStream {
public:
    MemoryStream() : mStream(true, true) {}
    CPStream& stream() { return mStream; }
    std::string Bytes()
    {
        // The stream converts to the handle it writes to; a null handle reads as no bytes. The
        // length is taken from the handle, not from a terminator, so a zero byte in the output
        // would be kept.
        const Handle h = mStream;
        return h ? std::string(*h, static_cast<std::size_t>(CPGetHandleSize(h))) : std::string();
    }

private:
    CPHandleStream mStream;
};

// Writes one entry and the end of the export, without the header, to a fresh stream. A format that
// writes nothing for an entry gives an empty string, which several tests rely on.
std::string WriteEntry(const CPComptaEcriture& e, CPExportComptaFormat format, const CPImExStructure* columns = nullptr)
{
    MemoryStream out;
    CPComptaExportEcrituresWriteEcriture(e, format, out.stream(), columns);
    CPComptaExportEcrituresWriteEnd(format, out.stream(), columns);
    return out.Bytes();
}

// Writes the header alone, so that it can be compared apart from the entries.
std::string WriteHeader(CPExportComptaFormat format, const CPImExStructure* columns = nullptr)
{
    MemoryStream out;
    CPComptaExportEcrituresWriteHeader(format, out.stream(), columns);
    return out.Bytes();
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    // Starts with one empty field, so the result is never empty and a closing separator counts:
    // "a;b;" gives "a", "b" and "". The checks on the number of columns depend on this.
    std::vector<std::string> fields(1);
    for (char c : text) {
        if (c == separator)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

// The fields of a one-line record without its line end.
std::vector<std::string> Fields(std::string record, char separator)
{
    // Removes line ends only. A tab before them stays, so an empty last column is still counted:
    // "x\t\r\n" gives two fields.
    while (!record.empty() && (record.back() == '\r' || record.back() == '\n'))
        record.pop_back();
    return Split(record, separator);
}

class ComptaExport : public CalendarFixture {};

TEST_F(ComptaExport, EachFormatWritesTheEntryAsItsFixture)
{
    // One format appears twice: without a section, and with an analytic account filled in below,
    // which its fixture shows in the output.
    const struct {
        CPExportComptaFormat format;
        const char* fixture;
        bool section;
    } cases[] = {
        {kCPExportCielMac, "entry-01.txt", false},
        {kCPExportCielPCAnalytique, "entry-03.txt", false},
        {kCPExportCielPCAnalytique, "entry-03-section.txt", true},
        {kCPExportEBP, "entry-04.txt", false},
        {kCPExportCegidCSV, "entry-06.txt", false},
        {kCPExportCegidAuxiliaires, "entry-07.txt", false},
        {kCPExportCCMXWinner, "entry-08.txt", false},
        {kCPExportLignes, "entry-09.txt", false},
        {kCPExportCoala, "entry-12.txt", false},
        {kCPExportFEC, "entry-18.txt", false},
    };
    for (const auto& c : cases) {
        CPComptaEcriture e = SampleEcriture();
        if (c.section) {
            SET_TEXT(e.analytique.numero, "AN1");
            SET_TEXT(e.analytique.intitule, "Section \u00E9t\u00E9");
        }
        EXPECT_EQ(WriteEntry(e, c.format), FixtureBytes(c.fixture)) << c.fixture;
    }
}

TEST_F(ComptaExport, HeadersMatchTheirFixturesAndOtherFormatsHaveNone)
{
    const struct {
        CPExportComptaFormat format;
        const char* fixture;
    } cases[] = {
        {kCPExportCielPCAnalytique, "header-03.txt"},
        {kCPExportLignes, "header-09.txt"},
        {kCPExportCoala, "header-12.txt"},
        {kCPExportFEC, "header-18.txt"},
        {kCPExportFECLiberal, "header-19.txt"},
        {kCPExportCielLiberalMac, "header-14.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WriteHeader(c.format), FixtureBytes(c.fixture)) << c.fixture;

    const std::vector<std::string> liberal = Fields(WriteHeader(kCPExportCielLiberalMac), '\t');
    ASSERT_EQ(liberal.size(), 15u);
    // The literal is cut after \x8E because the c that follows is a hex digit and would be taken
    // into the escape. The byte is é in Mac Roman, the encoding of this header.
    EXPECT_EQ(liberal[0],
              "Type d'\x8E"
              "criture");
    EXPECT_EQ(liberal[7], "Intitul\x8E du poste");
    EXPECT_EQ(liberal[14], "Nombre de titres");
    // The header ends with a lone carriage return, not with "\r\n".
    EXPECT_TRUE(WriteHeader(kCPExportCielLiberalMac).ends_with("titres\r"));

    // Formats without column names, and codes such as 0 and 20 that stand for no format, write an
    // empty header and raise no error.
    for (CPExportComptaFormat format : {0, 1, 4, 6, 7, 8, 15, 16, 17, 20})
        EXPECT_EQ(WriteHeader(format), "") << int(format);
}

TEST_F(ComptaExport, DebitAndCreditTakeTheirPlaces)
{
    CPComptaEcriture e = SampleEcriture();
    // The amount of 1234.50 is now a credit. The formats show this in different ways: with two
    // amount columns, or with one amount and a mark for its side.
    e.SwitchDebCred();
    const std::vector<std::string> cielMac = Fields(WriteEntry(e, kCPExportCielMac), '\t');
    EXPECT_EQ(cielMac[3], "0,00");
    EXPECT_EQ(cielMac[4], "1234,50");
    EXPECT_EQ(Fields(WriteEntry(e, kCPExportEBP), ',')[8], "C");
    EXPECT_EQ(Fields(WriteEntry(e, kCPExportCielPCAnalytique), '\t')[6], "C");
    EXPECT_EQ(Fields(WriteEntry(e, kCPExportCegidCSV), ';')[4], "\"C\"");
    // This format puts one value on each line, ended by "\r", so the line end is the separator
    // here; the eleventh value is "1" for a credit.
    EXPECT_EQ(Split(WriteEntry(e, kCPExportLignes), '\r')[10], "1");
    const std::vector<std::string> ccmx = Fields(WriteEntry(e, kCPExportCCMXWinner), ';');
    // The amount is written twice, each time as a debit and credit pair. The side without an
    // amount is a pair of quotes with nothing inside, not "0,00" as in the first format above.
    EXPECT_EQ(ccmx[5], "\"\"");
    EXPECT_EQ(ccmx[6], "\"1234,50\"");
    EXPECT_EQ(ccmx[8], "\"\"");
    EXPECT_EQ(ccmx[9], "\"1234,50\"");

    // No grouping, a sign for negative values, none for what shows as zero.
    const struct {
        double value;
        const char* ciel;
        const char* ebp;
    } amounts[] = {{1000000, "1000000,00", "1000000.00"},
                   {-5.5, "-5,50", "-5.50"},
                   {-0.00000001, "0,00", "0.00"},
                   {-0.004, "0,00", "0.00"}};
    // A negative debit stays on its side with a minus sign: -5.5 gives "-5,50" and is not turned
    // into a credit. -0.004 rounds to zero at two decimals, so its sign has to go after the
    // rounding, not before. The decimal mark belongs to the format: a comma in one, a point in the
    // other.
    for (const auto& a : amounts) {
        CPComptaEcriture line = SampleEcriture();
        line.debit = a.value;
        EXPECT_EQ(Fields(WriteEntry(line, kCPExportCielMac), '\t')[3], a.ciel) << a.value;
        EXPECT_EQ(Fields(WriteEntry(line, kCPExportEBP), ',')[7], a.ebp) << a.value;
    }
}

TEST_F(ComptaExport, OnlyEURXEUAndEAreEuros)
{
    // The code is compared with its case, so "eur" is not the euro and is written as francs, as is
    // an empty currency.
    for (const auto& [devise, written] :
         {std::pair{"XEU", "\"EUR\""}, {"E", "\"EUR\""}, {"eur", "\"FRF\""}, {"", "\"FRF\""}}) {
        CPComptaEcriture e = SampleEcriture();
        SET_TEXT(e.devise, devise);
        EXPECT_EQ(Fields(WriteEntry(e, kCPExportCCMXWinner), ';')[7], written) << devise;
    }
    CPComptaEcriture e = SampleEcriture();
    SET_TEXT(e.devise, "");
    // Here an empty currency counts as euros, unlike in the format above, and another currency is
    // cut to its first letter.
    EXPECT_EQ(Fields(WriteEntry(e, kCPExportCoala), '\t')[7], "E");
    SET_TEXT(e.devise, "USD");
    EXPECT_EQ(Fields(WriteEntry(e, kCPExportCoala), '\t')[7], "U");
}

TEST_F(ComptaExport, QuotesInsideValuesAreDoubledOnce)
{
    CPComptaEcriture e = SampleEcriture();
    SET_TEXT(e.libelle, "Dit \"X\"; fin");
    SET_TEXT(e.noPiece, "A\"B");
    // The end of the raw record is checked, because Split knows nothing of quotes and would cut
    // the label at the semicolon inside it.
    EXPECT_TRUE(WriteEntry(e, kCPExportCegidCSV).ends_with(";\"Dit \"\"X\"\"; fin\"\r\n"));
    EXPECT_TRUE(WriteEntry(e, kCPExportCegidAuxiliaires).ends_with(";\"Dit \"\"X\"\"; fin\"\r\n"));
    EXPECT_NE(WriteEntry(e, kCPExportCCMXWinner).find(";\"A\"\"B\";\"Dit \"\"X\"\"; fin\";"), std::string::npos);
    // EBP's own quotes are written as they stand, an inner quote doubled.
    EXPECT_EQ(WriteEntry(e, kCPExportEBP), "42,05032021,VE,706000,,\"Dit \"\"X\"\"; fin\",\"A\"\"B\",1234.50,D,,,\r\n");
}

TEST_F(ComptaExport, ALongQuotedValueKeepsItsClosingQuote)
{
    CPComptaEcriture e = SampleEcriture();
    const std::string label(255, 'x');
    SET_TEXT(e.compte.intitule, label.c_str());
    SET_TEXT(e.libelle, label.c_str());
    const std::vector<std::string> fields = Fields(WriteEntry(e, kCPExportCielPCAnalytique), '\t');
    ASSERT_EQ(fields.size(), 11u);
    // 255 characters and two quotes make 257, more than one Pascal string can hold. A quoted value
    // built in such a string would lose its closing quote.
    EXPECT_EQ(fields[4], "\"" + label + "\"");
    EXPECT_EQ(fields[8], "\"" + label + "\"");
    EXPECT_EQ(fields[10], "\"10\"");
}

TEST_F(ComptaExport, TextsCutToTheirFormatsWidths)
{
    CPComptaEcriture e = SampleEcriture();
    // 46 characters, longer than the widest column checked here (40), with digits that show where
    // a text was cut.
    const std::string label = "0123456789012345678901234567890123456789012345";
    SET_TEXT(e.compte.intitule, label.c_str());
    SET_TEXT(e.libelle, label.c_str());
    SET_TEXT(e.noPiece, "ABCDEFGHIJKL");
    const std::vector<std::string> cielMac = Fields(WriteEntry(e, kCPExportCielMac), '\t');
    EXPECT_EQ(cielMac[2], label.substr(0, 32));
    EXPECT_EQ(cielMac[5], label.substr(0, 32));
    const std::vector<std::string> ebp = Fields(WriteEntry(e, kCPExportEBP), ',');
    // The width of 38 counts the text only; the quotes are put around it after the cut. The same
    // goes for the 8 characters of the document number.
    EXPECT_EQ(ebp[5], "\"" + label.substr(0, 38) + "\"");
    EXPECT_EQ(ebp[6], "\"ABCDEFGH\"");
    EXPECT_EQ(Fields(WriteEntry(e, kCPExportCoala), '\t')[4], label.substr(0, 40));
}

TEST_F(ComptaExport, CharactersWithoutAWindowsFormBecomeQuestionMarks)
{
    CPComptaEcriture e = SampleEcriture();
    // Three mathematical signs that end up as "?", then curly quotes, which become straight ones
    // instead, and é, which is the single byte E9.
    SET_TEXT(e.libelle, "\u2260 \u221E \u03C0 \u201Cok\u201D \u00E9");
    EXPECT_EQ(Fields(WriteEntry(e, kCPExportFEC), '\t')[10], "? ? ? \"ok\" \xE9");
}

TEST_F(ComptaExport, FECFillsItsRequiredColumnsWhateverTheLocale)
{
    CPComptaEcriture e = SampleEcriture();
    SET_TEXT(e.noPiece, "");
    // The tab and the carriage return must become spaces in the output: a tab left in the label
    // would add a nineteenth column and a carriage return would break the record in two.
    SET_TEXT(e.libelle, "Facture\tn\u00B01\rsuite");
    SET_TEXT(e.lettrage, "AB");
    const std::vector<std::string> fields = Fields(WriteEntry(e, kCPExportFEC), '\t');
    ASSERT_EQ(fields.size(), 18u);
    // Without a document number the column takes the movement number, so it isn't left empty.
    EXPECT_EQ(fields[8], "42");
    EXPECT_EQ(fields[10],
              "Facture n\xB0"
              "1 suite");
    // A matching code goes only with its date, which the line does not hold.
    EXPECT_EQ(fields[13], "");
    EXPECT_EQ(fields[14], "");

    // From here the same entry is written under American settings, with a point for decimals. The
    // output must still equal the fixtures, decimal commas and dates included, because the formats
    // set these and not the user's system.
    SetCalendarLocaleForTesting("en_US");
    SetTimeZoneForTesting("America/New_York");
    SetLocaleSeparatorsForTesting({".", ","});
    CPResetSystemSeparatorsForTesting();
    const CPComptaEcriture sample = SampleEcriture();
    EXPECT_EQ(WriteEntry(sample, kCPExportFEC), FixtureBytes("entry-18.txt"));
    EXPECT_EQ(WriteEntry(sample, kCPExportCielMac), FixtureBytes("entry-01.txt"));
    // The separators go back first and the system's are reset after them, as when they were
    // changed, so that later tests don't run with American ones.
    ResetLocaleSeparators();
    CPResetSystemSeparatorsForTesting();
}

TEST_F(ComptaExport, FECBooksAThirdPartyOnItsCollectiveAccountWithItsOwnAsAuxiliary)
{
    // The account columns depend on the third party account. If it is filled and differs from the
    // collective one, the collective account is booked and the third party goes to the auxiliary
    // columns: C0012 gives 4110000, Clients, C0012, Dupont. If both are the same, or there is no
    // third party, the auxiliary columns stay empty and the line's account is written.
    const struct {
        const char* what;
        const char* compte;
        const char* centralisateur;
        const char* auxiliaire;
        std::vector<std::string> columns;  // CompteNum, CompteLib, CompAuxNum, CompAuxLib
    } cases[] = {
        {"a customer numbered outside the chart",
         "C0012",
         "4110000",
         "C0012",
         {"4110000", "Clients", "C0012", "Dupont S\xE0rl"}},
        {"a customer numbered in the chart",
         "411DUP",
         "4110000",
         "411DUP",
         {"4110000", "Clients", "411DUP", "Dupont S\xE0rl"}},
        {"no third party of its own", "4110000", "4110000", "4110000", {"4110000", "Clients", "", ""}},
        {"a line of its own account", "706000", "706000", "", {"706000", "Dupont S\xE0rl", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CPComptaEcriture e = SampleEcriture();
        SET_TEXT(e.compte.numero, c.compte);
        // Each account has a label of its own, so a number paired with the label of another
        // account is noticed.
        SET_TEXT(e.compte.intitule, std::string(c.compte) == "4110000" ? "Clients" : "Dupont S\u00E0rl");
        SET_TEXT(e.centralisateur.numero, c.centralisateur);
        SET_TEXT(e.centralisateur.intitule,
                 std::string(c.centralisateur) == "4110000" ? "Clients" : "Dupont S\u00E0rl");
        SET_TEXT(e.auxiliaire.numero, c.auxiliaire);
        SET_TEXT(e.auxiliaire.intitule, c.auxiliaire[0] ? "Dupont S\u00E0rl" : "");
        const std::vector<std::string> fields = Fields(WriteEntry(e, kCPExportFEC), '\t');
        ASSERT_EQ(fields.size(), 18u);
        // Fields 4 to 7; the second iterator points past the last one taken.
        EXPECT_EQ(std::vector<std::string>(fields.begin() + 4, fields.begin() + 8), c.columns);
    }
}

TEST_F(ComptaExport, FECNumbersTheLinesOfABookingInAJournalOnADayAsOneEntryCountedPerJournalByDate)
{
    // Each journal counts its entries in date order, the entries of one
    // day in the order of their first lines.
    const struct {
        std::uint32_t booking, mouvement;
        const char* journal;
        int day;
        std::uint32_t number;
        // Defaults to midnight, so only the last row sets it. Its 36000 seconds are ten hours,
        // which must not make a new entry: the day counts, not the time.
        CPDate later = 0;  // seconds into the day
    } lines[] = {
        {1, 2, "VE", 5, 1},                                                   // a sale's lines
        {1, 2, "VE", 5, 1},  {1, 2, "AC", 5, 1},                              // its split line of purchases
        {1, 2, "VE", 5, 1},                                                   // back in the sales journal
        {1, 3, "VE", 20, 5},                                                  // dated another day, after the others
        {2, 3, "BQ", 20, 1},                                                  // its payment
        {3, 2, "VE", 5, 2},                                                   // the same movement of another account
        {0, 7, "VE", 6, 3},                                                   // read from a file: by movement
        {0, 7, "VE", 6, 3},  {0, 9, "VE", 6, 4}, {1, 3, "VE", 20, 5, 36000},  // later on the same day: the same entry
    };
    // Entry after entry by date, each entry's lines together.
    const std::vector<unsigned int> order = {1, 2, 4, 3, 7, 8, 9, 10, 5, 11, 6};
    // The lines in an array and in the export's compact holder alike.
    CPArray_T<CPComptaEcriture> array;
    CPComptaEcritures held;
    for (const auto& l : lines) {
        CPComptaEcriture e = SampleEcriture();
        e.booking = l.booking;
        e.mouvement = l.mouvement;
        SET_TEXT(e.journal, l.journal);
        e.date = CPGetDate(static_cast<short>(l.day), 3, 2021) + l.later;
        array.AddItem(e);
        held.Append(e);
    }
    EXPECT_EQ(CPComptaNumberFECEntries(array), order);
    EXPECT_EQ(CPComptaNumberFECEntries(held), order);
    ASSERT_EQ(array.GetNumItems(), std::size(lines));
    ASSERT_EQ(held.GetNumItems(), std::size(lines));
    for (unsigned int n = 1; n <= array.GetNumItems(); ++n) {
        SCOPED_TRACE(n);
        CPComptaEcriture e;
        array.GetArrayItem(n, &e);
        // The entry number has replaced the movement, while the booking is left as it was. Code
        // that still needs the original movement has to read it before numbering.
        EXPECT_EQ(e.mouvement, lines[n - 1].number);
        EXPECT_EQ(e.booking, lines[n - 1].booking);
        held.GetLine(n, e);
        EXPECT_EQ(e.mouvement, lines[n - 1].number);
        EXPECT_EQ(e.booking, lines[n - 1].booking);
    }
}

TEST_F(ComptaExport, FECWritesAForeignEntryInTheReferenceCurrencyBalancedToTheCent)
{
    // Three dollar lines of one entry at 0.8 euro the dollar: rounded one
    // by one, the credits come to 16.04 euros against 16.05; the cent
    // comes off the largest line. A line of the reference currency is
    // left as it is. When the largest is a third party's (its amount
    // fixed, as its payment's will be), the cent goes to the largest other
    // line, the later of two equal ones; an entry of fixed lines alone
    // still balances on its largest.
    const struct {
        // Entry 1 traced: 16.048 rounds to 16.05 and twice 8.024 to twice 8.02, so the debit is a
        // cent too high and is written as 16.04. In entry 3 the debit is fixed at 16.05, so the
        // second of the two equal credits rises to 8.03. In entry 4 all lines are fixed and the
        // largest gives way again, to 16.04.
        std::uint32_t booking;
        double debit, credit, reference;
        bool enDevise, fixed;
        const char *debitColumn, *creditColumn, *devise;
    } lines[] = {
        {1, 20.06, 0, 16.048, true, false, "16,04", "0,00", "20,06"},
        {1, 0, 10.03, 8.024, true, false, "0,00", "8,02", "10,03"},
        {1, 0, 10.03, 8.024, true, false, "0,00", "8,02", "10,03"},
        {2, 0, 33.335, 0, false, false, "0,00", "33,34", ""},
        {3, 20.06, 0, 16.048, true, true, "16,05", "0,00", "20,06"},
        {3, 0, 10.03, 8.024, true, false, "0,00", "8,02", "10,03"},
        {3, 0, 10.03, 8.024, true, false, "0,00", "8,03", "10,03"},
        {4, 0, 20.06, 16.048, true, true, "0,00", "16,04", "20,06"},
        {4, 10.03, 0, 8.024, true, true, "8,02", "0,00", "10,03"},
        {4, 10.03, 0, 8.024, true, true, "8,02", "0,00", "10,03"},
    };
    CPComptaEcritures held;
    for (const auto& l : lines) {
        CPComptaEcriture e = SampleEcriture();
        // Journal, date and movement are the same in all the lines, so the booking alone separates
        // the four entries.
        e.booking = l.booking;
        SET_TEXT(e.devise, l.enDevise ? "USD" : "EUR");
        e.debit = l.debit;
        e.credit = l.credit;
        e.enDevise = l.enDevise;
        e.referenceFixed = l.fixed;
        e.montantReference = l.reference;
        held.Append(e);
    }
    // Called for its effect on the held lines; the order it returns isn't needed. WriteEntry sees
    // one line at a time and can't know what the others of its entry add up to, so the cent has to
    // be settled here.
    CPComptaNumberFECEntries(held);
    for (unsigned int n = 1; n <= held.GetNumItems(); ++n) {
        SCOPED_TRACE(n);
        CPComptaEcriture e;
        held.GetLine(n, e);
        const std::vector<std::string> fields = Fields(WriteEntry(e, kCPExportFEC), '\t');
        ASSERT_EQ(fields.size(), 18u);
        EXPECT_EQ(fields[11], lines[n - 1].debitColumn);
        EXPECT_EQ(fields[12], lines[n - 1].creditColumn);
        // The foreign amount and its currency code go together: both are filled for a foreign line
        // and both are empty for one in the reference currency, even though that line holds "EUR".
        EXPECT_EQ(fields[16], lines[n - 1].devise);
        EXPECT_EQ(fields[17], lines[n - 1].enDevise ? "USD" : "");
    }
}

// A chosen set of columns, by name.
class Columns : public CPImExStructure {
public:
    Columns(std::vector<std::string> names, bool withNames) : CPImExStructure(withNames), mNames(std::move(names)) {}
    short GetNbOfRubriques() const override { return static_cast<short>(mNames.size()); }
    void GetRubrique(unsigned int column, unsigned char* name, bool* selected) const override
    {
        // Columns are numbered from 1. The name is written into the caller's buffer, and at()
        // throws for a column past the last one.
        CPUtf8ToPString(mNames.at(column - 1), name);
        *selected = true;
    }

private:
    std::vector<std::string> mNames;
};

TEST_F(ComptaExport, TextFormatsWriteTheChosenColumns)
{
    const CPComptaEcriture e = SampleEcriture();
    // A structure without columns gives the same result as no structure: nothing, not even a line
    // end.
    const Columns none({}, true);
    for (CPExportComptaFormat format : {kCPExportTexteMac, kCPExportTextePC}) {
        EXPECT_EQ(WriteHeader(format) + WriteEntry(e, format), "");
        EXPECT_EQ(WriteHeader(format, &none) + WriteEntry(e, format, &none), "");
    }

    // Holds an empty name and one that no column has. Both keep their place as an empty column, in
    // the header and in the entry, so the columns after them don't shift.
    const Columns chosen({"Date", "D\u00E9bit", "Libell\u00E9", "", "Mouvement", "Inconnue"}, true);
    EXPECT_EQ(WriteHeader(kCPExportTexteMac, &chosen),
              "Date\tD\x8E"
              "bit\tLibell\x8E\t\tMouvement\t\r");
    // The Mac text has é as 8E and ends with "\r"; the PC text below has E9 and "\r\n". The
    // columns are otherwise the same.
    EXPECT_EQ(WriteEntry(e, kCPExportTexteMac, &chosen), "05/03/21\t1234,50\tFacture \x8Et\x8E\t\t42\t\r");
    EXPECT_EQ(WriteHeader(kCPExportTextePC, &chosen),
              "Date\tD\xE9"
              "bit\tLibell\xE9\t\tMouvement\t\r\n");
    EXPECT_EQ(WriteEntry(e, kCPExportTextePC, &chosen), "05/03/21\t1234,50\tFacture \xE9t\xE9\t\t42\t\r\n");

    const Columns withoutNames({"Date"}, false);
    // With names turned off the header is empty, without even a line end.
    EXPECT_EQ(WriteHeader(kCPExportTextePC, &withoutNames), "");
}

TEST_F(ComptaExport, ExpenseBookAndUnknownCodesWriteNoEntry)
{
    const CPComptaEcriture e = SampleEcriture();
    // 14, 15 and 19 are expense-book formats, written by the overload that takes a
    // CPComptaDepenseRecette. Given an accounting entry they write nothing, just like the unknown
    // codes.
    for (CPExportComptaFormat format : {0, 14, 15, 19, 20, 255})
        EXPECT_EQ(WriteEntry(e, format), "") << int(format);
}

// A memory stream whose third write fails as a full disk would.
class FailingStream : public CPHandleStream {
public:
    FailingStream() : CPHandleStream(true, true) {}
    using CPStream::WriteData;
    void WriteData(const void* data, unsigned int* count) override
    {
        // The first two writes go through, so the failure comes in the middle of a record and not
        // at its start.
        if (++mWrites == 3)
            throw CPException(-34);
        CPHandleStream::WriteData(data, count);
    }

private:
    int mWrites = 0;
};

TEST_F(ComptaExport, AFailedWriteReachesTheCaller)
{
    // Each of these formats has to make at least three writes for one entry. If one of them were
    // changed to gather its record into a single write, no exception would come and the test would
    // fail.
    for (CPExportComptaFormat format : {kCPExportFEC, kCPExportCielMac, kCPExportEBP, kCPExportLignes, kCPExportPomo}) {
        FailingStream stream;
        try {
            // Called directly and not through WriteEntry, which uses a memory stream of its own
            // and would not meet the failing one.
            CPComptaExportEcrituresWriteEcriture(SampleEcriture(), format, stream, nullptr);
            ADD_FAILURE() << "no exception for " << int(format);
        } catch (const CPException& error) {
            EXPECT_EQ(error.GetError(), -34);
        }
    }
}

// The entry of the fixed-width fixtures: its label and its account's label
// are longer than the columns that hold them.
CPComptaEcriture FixedWidthEcriture()
{
    CPComptaEcriture e = SampleEcriture();
    SET_TEXT(e.libelle, "Facture \u00E9t\u00E9, client Dupont et fils");
    SET_TEXT(e.compte.intitule, "Ventes de marchandises \u00E9t\u00E9 en France");
    return e;
}

// The line without its line end.
std::string LineOf(std::string record)
{
    while (!record.empty() && (record.back() == '\r' || record.back() == '\n'))
        record.pop_back();
    return record;
}

// `count` characters from the 1-based `position` of a line.
std::string At(const std::string& line, std::size_t position, std::size_t count)
{
    // Columns are counted from 1, as in a format's description, and substr from 0. A position
    // beyond the end of the line throws; too large a count gives only what is left.
    return line.substr(position - 1, count);
}

struct FixedWidthFormat {
    CPExportComptaFormat format;
    const char* fixture;
    // Counts the line without its line end: 138 characters and "\r\n" make a record of 140 bytes.
    std::size_t length;
    const char* lineEnd;
};
constexpr FixedWidthFormat kFixedWidthFormats[] = {
    {kCPExportCielPC, "entry-02.txt", 138, "\r\n"},  {kCPExportCegidPRN, "entry-05.txt", 111, "\r"},
    {kCPExportQuadratus, "entry-10.txt", 181, "\r"}, {kCPExportCEGI, "entry-11.txt", 67, "\r\n"},
    {kCPExportPomo, "entry-13.txt", 94, "\r\n"},
};

TEST_F(ComptaExport, FixedWidthFormatsWriteTheEntryAsTheirFixtures)
{
    for (const FixedWidthFormat& f : kFixedWidthFormats) {
        const std::string written = WriteEntry(FixedWidthEcriture(), f.format);
        EXPECT_EQ(written, FixtureBytes(f.fixture)) << f.fixture;
        EXPECT_EQ(LineOf(written).size(), f.length) << f.fixture;
        // Everything after the fixed length must be the line end and nothing else, so this also
        // catches a second line.
        EXPECT_EQ(written.substr(f.length), f.lineEnd) << f.fixture;
        EXPECT_EQ(WriteHeader(f.format), "") << f.fixture;
    }
}

TEST_F(ComptaExport, FixedWidthLinesKeepTheirColumnsWhateverTheTexts)
{
    // A line end or a separator inside a text is a space; empty texts and a
    // missing date are spaces too.
    CPComptaEcriture e = FixedWidthEcriture();
    SET_TEXT(e.libelle, "Ligne\rdeux\n; \"trois\"");
    SET_TEXT(e.compte.intitule, "A;B\r\nC");
    SET_TEXT(e.noPiece, "");
    // A default entry with no texts and no date. Its credit of 1 still gives the line an amount to
    // place.
    CPComptaEcriture empty;
    empty.date = 0;
    empty.credit = 1;
    for (const FixedWidthFormat& f : kFixedWidthFormats) {
        for (const CPComptaEcriture* entry : {&e, &empty}) {
            const std::string written = WriteEntry(*entry, f.format);
            const std::string line = LineOf(written);
            EXPECT_EQ(line.size(), f.length) << f.fixture;
            EXPECT_EQ(written.substr(line.size()), f.lineEnd) << f.fixture;
            // LineOf strips line ends at the end only, so one that came from a text would still be
            // found here.
            EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << f.fixture;
        }
    }
    // Cutting at semicolons works because the one in the label has been replaced; otherwise there
    // would be nine fields.
    const std::vector<std::string> pomo = Fields(WriteEntry(e, kCPExportPomo), ';');
    ASSERT_EQ(pomo.size(), 8u);
    // The carriage return, the line feed and the semicolon each become one space, so the length
    // doesn't change before the cut at 16 characters. The quotes are kept, as this format doesn't
    // quote its texts.
    EXPECT_EQ(pomo[3], "Ligne deux   \"tr");
    EXPECT_EQ(pomo[4], "A B  C          ");
    EXPECT_EQ(At(LineOf(WriteEntry(empty, kCPExportCielPC)), 8, 8), "        ");
    // Only the leading "E" is left: year, month, journal and day are blank but keep their width.
    EXPECT_EQ(At(LineOf(WriteEntry(empty, kCPExportCEGI)), 1, 12), "E           ");
}

TEST_F(ComptaExport, CielPCPlacesMovementAmountAndCurrency)
{
    CPComptaEcriture e = SampleEcriture();
    e.mouvement = 123456;
    e.SwitchDebCred();
    e.credit = 12.5;
    std::string line = LineOf(WriteEntry(e, kCPExportCielPC));
    // A movement longer than its five columns keeps its last digits: 123456 gives "23456". A
    // shorter one is right-aligned.
    EXPECT_EQ(At(line, 1, 5), "23456");
    // The amount is right-aligned in 13 columns with a decimal point, and its side follows at once
    // in column 85.
    EXPECT_EQ(At(line, 72, 13), "        12.50");
    EXPECT_EQ(At(line, 85, 1), "C");
    e.mouvement = 7;
    e.credit = 0.05;
    line = LineOf(WriteEntry(e, kCPExportCielPC));
    EXPECT_EQ(At(line, 1, 5), "    7");
    EXPECT_EQ(At(line, 72, 13), "         0.05");

    // The last column is "N" for the three euro codes and "O" for the rest. An empty currency
    // counts as not being euros.
    for (const auto& [devise, mark] : {std::pair{"E", "N"}, {"EUR", "N"}, {"XEU", "N"}, {"FRF", "O"}, {"", "O"}}) {
        SET_TEXT(e.devise, devise);
        EXPECT_EQ(At(LineOf(WriteEntry(e, kCPExportCielPC)), 138, 1), mark) << devise;
    }
}

TEST_F(ComptaExport, CegidPRNMarksTheAccountClassAndTheAmountsColumn)
{
    // The first two columns say on which sides the account may stand, judged by its number: "d "
    // for 601000, "c " for 706000, and both letters for 512000 or an empty number.
    for (const auto& [numero, mark] : {std::pair{"512000", "dc"}, {"601000", "d "}, {"706000", "c "}, {"", "dc"}}) {
        CPComptaEcriture e = SampleEcriture();
        SET_TEXT(e.compte.numero, numero);
        EXPECT_EQ(At(WriteEntry(e, kCPExportCegidPRN), 1, 2), mark) << numero;
    }
    CPComptaEcriture e = SampleEcriture();
    e.mouvement = 1234567;
    e.SwitchDebCred();
    const std::string line = LineOf(WriteEntry(e, kCPExportCegidPRN));
    // This format keeps the first five digits of a long movement, 1234567 giving "12345", where
    // the one tested above keeps the last five.
    EXPECT_EQ(At(line, 78, 5), "12345");
    // Debit and credit have 12 columns each. The side without an amount is blank, not zero.
    EXPECT_EQ(At(line, 87, 12), std::string(12, ' '));
    EXPECT_EQ(At(line, 100, 12), "     1234,50");
}

TEST_F(ComptaExport, QuadratusAndCEGIPlaceJournalDateAndAccount)
{
    CPComptaEcriture e = SampleEcriture();
    SET_TEXT(e.compte.numero, "411");
    std::string quadratus = LineOf(WriteEntry(e, kCPExportQuadratus));
    // An account shorter than eight characters is filled up with zeros on the right; a longer one
    // is cut, as 4010000001 below.
    EXPECT_EQ(At(quadratus, 2, 8), "41100000");
    EXPECT_EQ(At(quadratus, 10, 2), "VE");
    EXPECT_EQ(At(quadratus, 111, 3), "VE ");
    // The side, a sign and twelve digits in cents: 1234.50 is written as 000000123450, with no
    // decimal mark.
    EXPECT_EQ(At(quadratus, 42, 14), "D+000000123450");
    EXPECT_EQ(At(LineOf(WriteEntry(e, kCPExportCEGI)), 13, 8), "41100000");

    SET_TEXT(e.journal, "ACHA");
    SET_TEXT(e.compte.numero, "4010000001");
    e.SwitchDebCred();
    quadratus = LineOf(WriteEntry(e, kCPExportQuadratus));
    EXPECT_EQ(At(quadratus, 2, 8), "40100000");
    // A journal code that doesn't fit the two columns is left out there and not cut, while the
    // three columns at 111 take its first three letters.
    EXPECT_EQ(At(quadratus, 10, 2), "  ");
    EXPECT_EQ(At(quadratus, 111, 3), "ACH");
    EXPECT_EQ(At(quadratus, 42, 1), "C");

    // Starts again from the sample, as the journal, the account and the side were changed above.
    e = SampleEcriture();
    SET_TEXT(e.journal, "AC");
    const std::string cegi = LineOf(WriteEntry(e, kCPExportCEGI));
    // The date is split around the journal: year and month, then "AC", then the day.
    EXPECT_EQ(At(cegi, 1, 12), "E 2103AC 05 ");
    // Document number and label share one field of 23 characters, joined by " - ". The é is 82
    // here, as in the DOS code pages.
    EXPECT_EQ(At(cegi, 32, 23), "F12 - Facture \x82t\x82      ");
    // Like the amount at column 42 above, but without a sign between the side and the digits.
    EXPECT_EQ(At(cegi, 55, 13), "D000000123450");
}

TEST_F(ComptaExport, PomoRightAlignsItsAmounts)
{
    CPComptaEcriture e = SampleEcriture();
    std::vector<std::string> fields = Fields(WriteEntry(e, kCPExportPomo), ';');
    ASSERT_EQ(fields.size(), 8u);
    // Both amounts are 15 characters wide, with a decimal point. Exactly one is filled here, and
    // the other is spaces.
    EXPECT_EQ(fields[6], "        1234.50");
    EXPECT_EQ(fields[7], std::string(15, ' '));
    e.SwitchDebCred();
    fields = Fields(WriteEntry(e, kCPExportPomo), ';');
    EXPECT_EQ(fields[6], std::string(15, ' '));
    EXPECT_EQ(fields[7], "        1234.50");
}

TEST_F(ComptaExport, AnAmountWiderThanItsColumnIsRefused)
{
    // Infinity prints as a short word that would fit the column, so a check of the printed length
    // alone would let it through.
    const double kInfinity = std::numeric_limits<double>::infinity();
    const struct {
        CPExportComptaFormat format;
        const char* name;
        // The largest amount that fills the column, followed by one that needs a character more.
        // With 13 columns, 9999999999.99 just fits and 12345678901.00 takes 14. Formats that write
        // cents have twelve digits, so 10000000000.00 is already too much for them.
        double fits;
        double tooWide;
    } cases[] = {
        {kCPExportCielPC, "Ciel PC", 9999999999.99, 12345678901.00},
        {kCPExportCegidPRN, "CEGID (PRN)", 999999999.99, 1000000000.00},
        {kCPExportQuadratus, "Quadratus", 9999999999.99, 10000000000.00},
        {kCPExportCEGI, "CEGI", 9999999999.99, 10000000000.00},
        {kCPExportPomo, "Pomo", 999999999999.99, 1000000000000.00},
        {kCPExportPomo, "Pomo", 1, kInfinity},
        {kCPExportCEGI, "CEGI", 1, kInfinity},
    };
    for (const auto& c : cases) {
        // Both sides are tried, because debit and credit can go to different columns.
        for (bool credit : {false, true}) {
            const CPComptaEcriture before = FixedWidthEcriture();
            CPComptaEcriture e = SampleEcriture();
            e.mouvement = 4711;
            SET_TEXT(e.libelle, "Vente \u00E9t\u00E9");
            e.debit = credit ? 0 : c.fits;
            e.credit = credit ? c.fits : 0;
            EXPECT_NE(WriteEntry(e, c.format), "") << c.name;

            (credit ? e.credit : e.debit) = c.tooWide;
            MemoryStream out;
            // A valid entry comes first, so that the check after the catch can tell whether the
            // refused one left part of a line behind it.
            CPComptaExportEcrituresWriteEcriture(before, c.format, out.stream(), nullptr);
            try {
                CPComptaExportEcrituresWriteEcriture(e, c.format, out.stream(), nullptr);
                ADD_FAILURE() << "no error for " << c.name << " " << c.tooWide;
            } catch (const CPException& error) {
                const std::string message = CPPStringToUtf8(error.GetErrorStr());
                // The message has to name the format, the movement and the label, so that the user
                // can find the entry among those exported.
                EXPECT_NE(message.find(c.name), std::string::npos) << message;
                EXPECT_NE(message.find("4711"), std::string::npos) << message;
                EXPECT_NE(message.find("Vente \u00E9t\u00E9"), std::string::npos) << message;
            }
            // The amount must be refused before the first byte of its line is written. The
            // comparison holds because WriteEntry also writes the end of the export, which adds
            // nothing in these formats.
            EXPECT_EQ(out.Bytes(), WriteEntry(before, c.format)) << c.name;
        }
    }
}

// The book line of the fixtures: an expense of 120.00 with 20.00 of VAT,
// 60 % of it professional, reconciled on 10 March.
CPComptaDepenseRecette SampleRecette()
{
    CPComptaDepenseRecette r;
    // Lies in another year than the entry's date, so a record that mixed the two dates would show
    // it.
    r.creation = CPGetDate(15, 12, 2023);
    r.date = CPGetDate(29, 2, 2024);
    r.mouvement = 77;
    SET_TEXT(r.journal, "BQ");
    SET_TEXT(r.libelle, "Honoraires \u00E9t\u00E9");
    SET_TEXT(r.compte.numero, "622600");
    SET_TEXT(r.compte.intitule, "Honoraires");
    // Negative for an expense, positive for a receipt. The amount includes the VAT, which has the
    // same sign, so the net here is 100.
    r.montant = -120;
    r.montantTva = -20;
    r.tauxTva = 20;
    SET_TEXT(r.codeTva, "TVA 20%");
    r.pourcentage = 60;
    SET_TEXT(r.modePaiement, "Ch\u00E8que");
    SET_TEXT(r.noPiece, "C1234");
    SET_TEXT(r.tiers.numero, "401DUP");
    SET_TEXT(r.tiers.intitule, "Dupont et fils");
    SET_TEXT(r.banque.numero, "512000");
    SET_TEXT(r.banque.intitule, "Banque centrale");
    r.pointe = true;
    r.datePointe = CPGetDate(10, 3, 2024);
    SET_TEXT(r.nomTiers, "Soci\u00E9t\u00E9 Dupont");
    return r;
}

// Does for a book line what WriteEntry does for an accounting entry; the type of the line selects
// the overload.
std::string WriteRecette(const CPComptaDepenseRecette& r, CPExportComptaFormat format)
{
    MemoryStream out;
    CPComptaExportEcrituresWriteEcriture(r, format, out.stream(), nullptr);
    CPComptaExportEcrituresWriteEnd(format, out.stream(), nullptr);
    return out.Bytes();
}

// The lines of a book record, each split into its fields.
std::vector<std::vector<std::string>> BookLines(const std::string& text)
{
    std::vector<std::vector<std::string>> lines;
    // Split leaves an empty piece after the last "\r"; it is dropped, so that each element is a
    // real line.
    for (const std::string& line : Split(text, '\r'))
        if (!line.empty())
            lines.push_back(Split(line, '\t'));
    return lines;
}

TEST_F(ComptaExport, BookFormatsWriteTheLineAsTheirFixturesWhateverTheLocale)
{
    const struct {
        CPExportComptaFormat format;
        const char* fixture;
    } cases[] = {
        {kCPExportCielLiberalMac, "book-14.txt"},
        {kCPExportCielLiberalPC, "book-15.txt"},
        {kCPExportFECLiberal, "book-19.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WriteRecette(SampleRecette(), c.format), FixtureBytes(c.fixture)) << c.fixture;

    SetCalendarLocaleForTesting("en_US");
    SetTimeZoneForTesting("America/New_York");
    SetLocaleSeparatorsForTesting({".", ","});
    CPResetSystemSeparatorsForTesting();
    for (const auto& c : cases)
        EXPECT_EQ(WriteRecette(SampleRecette(), c.format), FixtureBytes(c.fixture)) << c.fixture;
    ResetLocaleSeparators();
    CPResetSystemSeparatorsForTesting();

    // The reverse of the check on accounting entries: a book line given to another format, or to
    // an unknown code, writes nothing.
    for (CPExportComptaFormat format : {0, 1, 2, 13, 16, 18, 20})
        EXPECT_EQ(WriteRecette(SampleRecette(), format), "") << int(format);
}

TEST_F(ComptaExport, CielLiberalMacSplitsTheProfessionalAndPrivateShares)
{
    // One expected value in the line with the given code in its second field. A null value asks
    // only that the line be there.
    struct Line {
        const char* code;
        int field;  // 0-based
        const char* value;
    };
    const struct {
        double montant, montantTva;
        short pourcentage;
        bool account;
        // 1 for an expense, 2 for a receipt and 3 for a line without an account. An amount of
        // 0.00001, which shows as "0,00", gets 1 although it is positive.
        const char* type;
        std::vector<Line> lines;
    } cases[] = {
        {-100,
         -20,
         100,
         true,
         "1",
         {{"0", 8, "100,00"},
          {"1", 8, "100,00"},
          {"1", 10, "20,00"},
          {"1", 11, "100"},
          {"1", 12, "80,00"},
          {"101", 8, "100,00"}}},
        {-120,
         -20,
         100,
         true,
         "1",
         {{"0", 8, "120,00"}, {"1", 10, "20,00"}, {"1", 12, "100,00"}, {"101", 6, "401DUP"}}},
        {-100,
         -20,
         0,
         true,
         "1",
         {{"0", 8, "100,00"}, {"1", 8, "100,00"}, {"1", 11, "100"}, {"1", 12, ""}, {"101", 0, nullptr}}},
        {250,
         50,
         60,
         true,
         "2",
         {{"0", 8, "250,00"},
          {"1", 11, "60"},
          {"1", 12, "120,00"},
          {"2", 8, "100,00"},
          {"2", 11, "40"},
          {"101", 0, nullptr}}},
        {-100, -20, 100, false, "3", {{"0", 8, "100,00"}, {"101", 8, "100,00"}}},
        {0.00001, 0, 100, true, "1", {{"0", 8, "0,00"}, {"1", 12, "0,00"}, {"101", 0, nullptr}}},
    };
    for (const auto& c : cases) {
        CPComptaDepenseRecette r = SampleRecette();
        r.montant = c.montant;
        r.montantTva = c.montantTva;
        r.pourcentage = c.pourcentage;
        if (!c.account)
            SET_TEXT(r.compte.numero, "");
        const std::string written = WriteRecette(r, kCPExportCielLiberalMac);
        EXPECT_EQ(written.find('\n'), std::string::npos);
        const std::vector<std::vector<std::string>> lines = BookLines(written);
        std::vector<std::string> codes, expectedCodes;
        for (const std::vector<std::string>& fields : lines) {
            ASSERT_EQ(fields.size(), 15u) << c.montant;
            EXPECT_EQ(fields[0], c.type) << c.montant;
            codes.push_back(fields[1]);
        }
        // Neighbouring expectations with the same code stand for one line, so a case must list
        // them together and in the order in which the lines are written.
        for (const Line& line : c.lines)
            if (expectedCodes.empty() || expectedCodes.back() != line.code)
                expectedCodes.push_back(line.code);
        // ASSERT, because the lookup below takes it for granted that each expected code is found;
        // its result is used as an index.
        ASSERT_EQ(codes, expectedCodes) << c.montant << " " << c.pourcentage;
        for (const Line& line : c.lines) {
            if (!line.value)
                continue;
            const std::size_t index =
                static_cast<std::size_t>(std::find(codes.begin(), codes.end(), line.code) - codes.begin());
            EXPECT_EQ(lines[index][static_cast<std::size_t>(line.field)], line.value)
                << c.montant << " " << c.pourcentage << " line " << line.code << " field " << line.field;
        }
    }
}

TEST_F(ComptaExport, CielLiberalPCWritesNetVATAndGross)
{
    CPComptaDepenseRecette r = SampleRecette();
    r.montant = 100;
    r.montantTva = 0;
    r.pourcentage = 100;
    // A line that is not reconciled ends with "F" and an empty last column. The record still has
    // its 19 fields, and closes with "\r" alone.
    r.pointe = false;
    std::string written = WriteRecette(r, kCPExportCielLiberalPC);
    EXPECT_TRUE(written.ends_with("\tF\t\r")) << written;
    std::vector<std::string> fields = Fields(written, '\t');
    ASSERT_EQ(fields.size(), 19u);
    EXPECT_EQ(fields[1], "R");
    // The sample still holds a VAT code and a rate of 20, but with no VAT amount both columns are
    // left empty.
    EXPECT_EQ(fields[5], "");
    EXPECT_EQ(fields[6], "");
    EXPECT_EQ(fields[7], "100.00");
    EXPECT_EQ(fields[8], "0.00");
    EXPECT_EQ(fields[9], "100.00");
    EXPECT_EQ(fields[10], "100.00");

    const std::string longText(40, 'x');
    // The texts are longer than their columns, which cut them to 32 characters for the label, 8
    // for the VAT code and the means of payment, and 12 for the document number.
    SET_TEXT(r.libelle, longText.c_str());
    SET_TEXT(r.codeTva, longText.c_str());
    SET_TEXT(r.modePaiement, longText.c_str());
    SET_TEXT(r.noPiece, "12345678901234");
    r.montant = -1234.5;
    r.montantTva = -205.75;
    r.tauxTva = 20;
    fields = Fields(WriteRecette(r, kCPExportCielLiberalPC), '\t');
    EXPECT_EQ(fields[1], "D");
    EXPECT_EQ(fields[4], longText.substr(0, 32));
    EXPECT_EQ(fields[5], longText.substr(0, 8));
    EXPECT_EQ(fields[6], "20.00");
    // The net is worked out: 1234.50 less 205.75 is 1028.75. The three amounts are written without
    // a sign, and the "D" in field 1 says that it is an expense.
    EXPECT_EQ(fields[7], "1028.75");
    EXPECT_EQ(fields[8], "205.75");
    EXPECT_EQ(fields[9], "1234.50");
    EXPECT_EQ(fields[13], longText.substr(0, 8));
    EXPECT_EQ(fields[14], "123456789012");
}

TEST_F(ComptaExport, FECLiberalPutsTheGrossAmountOnItsSideAndRealDates)
{
    // A receipt goes to the credit column and an expense to the debit column, without its sign.
    // The VAT of -20 left in the sample must not change the amount.
    for (const auto& [montant, debit, credit] :
         {std::tuple{50.0, "0,00", "50,00"}, {-50.0, "50,00", "0,00"}, {0.0, "0,00", "0,00"}}) {
        CPComptaDepenseRecette r = SampleRecette();
        r.montant = montant;
        const std::vector<std::string> fields = Fields(WriteRecette(r, kCPExportFECLiberal), '\t');
        ASSERT_EQ(fields.size(), 22u);
        EXPECT_EQ(fields[11], debit) << montant;
        EXPECT_EQ(fields[12], credit) << montant;
    }

    // The day of `date` with the year of another date would be 29 February
    // 2023; the entry's dates are its own, the settlement the reconciliation's.
    const struct {
        // The settlement takes the reconciliation's date only if the line is marked as reconciled
        // and the date is set. With a date of 0, or without the mark, it falls back to the date of
        // the line.
        bool pointe;
        CPDate datePointe;
        const char* reglement;
    } cases[] = {
        {true, CPGetDate(10, 3, 2025), "20250310"},
        {true, 0, "20240229"},
        {false, CPGetDate(10, 3, 2025), "20240229"},
    };
    for (const auto& c : cases) {
        CPComptaDepenseRecette r = SampleRecette();
        r.pointe = c.pointe;
        r.datePointe = c.datePointe;
        SET_TEXT(r.noPiece, "");
        const std::string written = WriteRecette(r, kCPExportFECLiberal);
        EXPECT_TRUE(written.ends_with("\r\n"));
        const std::vector<std::string> fields = Fields(written, '\t');
        ASSERT_EQ(fields.size(), 22u);
        EXPECT_EQ(fields[3], "20240229");
        // The document number was emptied above, so the movement takes its place.
        EXPECT_EQ(fields[8], "77");
        EXPECT_EQ(fields[9], "20240229");
        EXPECT_EQ(fields[15], "20240229");
        EXPECT_EQ(fields[18], c.reglement) << c.pointe;
    }
    // The header must name as many columns as a line fills.
    EXPECT_EQ(Fields(WriteHeader(kCPExportFECLiberal), '\t').size(), 22u);
}

TEST(ComptaExportFormat, CodesNameTheirFormatsOutsideTheListOrder)
{
    // The codes don't follow the order of the names: 10 and 11 are swapped, as are 12 and 13, 14
    // and 15, and 16 and 17, while 8 and 9 share entry 9. An unknown code gives 0, which means no
    // name. A table indexed directly by the code would show the wrong format.
    const struct {
        CPExportComptaFormat format;
        short entry;
    } cases[] = {{0, 0},   {1, 1},   {2, 2},   {7, 7},   {8, 9},   {9, 9},   {10, 11}, {11, 10}, {12, 13},
                 {13, 12}, {14, 15}, {15, 14}, {16, 17}, {17, 16}, {18, 18}, {19, 19}, {20, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CPExportComptaFormatNameIndex(c.format), c.entry) << int(c.format);

    // Static, since the constexpr list below holds its address, which is a constant only for an
    // object with static storage. The entries count from 1.
    static constexpr std::string_view kNames[] = {"Ciel Mac",
                                                  "Ciel PC",
                                                  "Ciel PC + Analytique",
                                                  "EBP",
                                                  "CEGID (PRN)",
                                                  "CEGID (CSV)",
                                                  "CEGID avec auxiliaires (CSV)",
                                                  "Sage",
                                                  "CCMX Winner",
                                                  "CEGI",
                                                  "Quadratus",
                                                  "Pomo",
                                                  "Coala"};
    static constexpr CPStringList kLists[] = {{644, kNames, static_cast<int>(std::size(kNames))}};
    static constexpr CPStringTable kTable = {kLists, 1};
    CPSetApplicationStringTable(&kTable);
    unsigned char name[256];
    // Goes through the index first: this format's code leads to entry 13, the last of the names.
    EXPECT_EQ(CPPStringToUtf8(CPGetExportComptaFormatName(kCPExportCoala, name)), "Coala");
    EXPECT_EQ(CPPStringToUtf8(CPGetExportComptaFormatName(kCPExportCEGI, name)), "CEGI");
    EXPECT_EQ(CPPStringToUtf8(CPGetExportComptaFormatName(kCPExportLignes, name)), "CCMX Winner");
    EXPECT_EQ(CPPStringToUtf8(CPGetExportComptaFormatName(0, name)), "");
    // The table is set for the whole program, so it is taken away again. The checks above are
    // EXPECTs, which carry on after a failure, so this line is still reached.
    CPSetApplicationStringTable(nullptr);
}

}  // namespace
