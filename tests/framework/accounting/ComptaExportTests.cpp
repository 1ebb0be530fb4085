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

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string FixtureBytes(const char* name)
{
    const char* root = std::getenv("ORV_FIXTURES");
    const std::filesystem::path path = std::filesystem::path(root ? root : "tests/fixtures") / "accounting" / name;
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file.good()) << path;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void SetText(unsigned char* field, std::size_t size, const char* utf8)
{
    unsigned char text[256];
    CPComptaSetText(field, size, CPUtf8ToPString(utf8, text));
}
#define SET_TEXT(field, utf8) SetText(field, sizeof field, utf8)

// The entry every fixture shows.
CPComptaEcriture SampleEcriture()
{
    CPComptaEcriture e;
    e.date = CPGetDate(5, 3, 2021);
    e.mouvement = 42;
    SET_TEXT(e.journal, "VE");
    SET_TEXT(e.compte.numero, "706000");
    SET_TEXT(e.compte.intitule, "Ventes \u00E9t\u00E9");
    SET_TEXT(e.libelle, "Facture \u00E9t\u00E9");
    SET_TEXT(e.noPiece, "F12");
    SET_TEXT(e.devise, "EUR");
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
        const Handle h = mStream;
        return h ? std::string(*h, static_cast<std::size_t>(CPGetHandleSize(h))) : std::string();
    }

private:
    CPHandleStream mStream;
};

std::string WriteEntry(const CPComptaEcriture& e, CPExportComptaFormat format, const CPImExStructure* columns = nullptr)
{
    MemoryStream out;
    CPComptaExportEcrituresWriteEcriture(e, format, out.stream(), columns);
    CPComptaExportEcrituresWriteEnd(format, out.stream(), columns);
    return out.Bytes();
}

std::string WriteHeader(CPExportComptaFormat format, const CPImExStructure* columns = nullptr)
{
    MemoryStream out;
    CPComptaExportEcrituresWriteHeader(format, out.stream(), columns);
    return out.Bytes();
}

std::vector<std::string> Split(const std::string& text, char separator)
{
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
    while (!record.empty() && (record.back() == '\r' || record.back() == '\n'))
        record.pop_back();
    return Split(record, separator);
}

class ComptaExport : public CalendarFixture {};

TEST_F(ComptaExport, EachFormatWritesTheEntryAsItsFixture)
{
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
    };
    for (const auto& c : cases)
        EXPECT_EQ(WriteHeader(c.format), FixtureBytes(c.fixture)) << c.fixture;

    const std::vector<std::string> liberal = Fields(WriteHeader(kCPExportCielLiberalMac), '\t');
    ASSERT_EQ(liberal.size(), 15u);
    EXPECT_EQ(liberal[0],
              "Type d'\x8E"
              "criture");
    EXPECT_EQ(liberal[7], "Intitul\x8E du poste");
    EXPECT_EQ(liberal[14], "Nombre de titres");
    EXPECT_TRUE(WriteHeader(kCPExportCielLiberalMac).ends_with("titres\r"));

    for (CPExportComptaFormat format : {0, 1, 4, 6, 7, 8, 15, 16, 17, 20})
        EXPECT_EQ(WriteHeader(format), "") << int(format);
}

TEST_F(ComptaExport, DebitAndCreditTakeTheirPlaces)
{
    CPComptaEcriture e = SampleEcriture();
    e.SwitchDebCred();
    const std::vector<std::string> cielMac = Fields(WriteEntry(e, kCPExportCielMac), '\t');
    EXPECT_EQ(cielMac[3], "0,00");
    EXPECT_EQ(cielMac[4], "1234,50");
    EXPECT_EQ(Fields(WriteEntry(e, kCPExportEBP), ',')[8], "C");
    EXPECT_EQ(Fields(WriteEntry(e, kCPExportCielPCAnalytique), '\t')[6], "C");
    EXPECT_EQ(Fields(WriteEntry(e, kCPExportCegidCSV), ';')[4], "\"C\"");
    EXPECT_EQ(Split(WriteEntry(e, kCPExportLignes), '\r')[10], "1");
    const std::vector<std::string> ccmx = Fields(WriteEntry(e, kCPExportCCMXWinner), ';');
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
    for (const auto& a : amounts) {
        CPComptaEcriture line = SampleEcriture();
        line.debit = a.value;
        EXPECT_EQ(Fields(WriteEntry(line, kCPExportCielMac), '\t')[3], a.ciel) << a.value;
        EXPECT_EQ(Fields(WriteEntry(line, kCPExportEBP), ',')[7], a.ebp) << a.value;
    }
}

TEST_F(ComptaExport, OnlyEURXEUAndEAreEuros)
{
    for (const auto& [devise, written] :
         {std::pair{"XEU", "\"EUR\""}, {"E", "\"EUR\""}, {"eur", "\"FRF\""}, {"", "\"FRF\""}}) {
        CPComptaEcriture e = SampleEcriture();
        SET_TEXT(e.devise, devise);
        EXPECT_EQ(Fields(WriteEntry(e, kCPExportCCMXWinner), ';')[7], written) << devise;
    }
    CPComptaEcriture e = SampleEcriture();
    SET_TEXT(e.devise, "");
    EXPECT_EQ(Fields(WriteEntry(e, kCPExportCoala), '\t')[7], "E");
    SET_TEXT(e.devise, "USD");
    EXPECT_EQ(Fields(WriteEntry(e, kCPExportCoala), '\t')[7], "U");
}

TEST_F(ComptaExport, QuotesInsideValuesAreDoubledOnce)
{
    CPComptaEcriture e = SampleEcriture();
    SET_TEXT(e.libelle, "Dit \"X\"; fin");
    SET_TEXT(e.noPiece, "A\"B");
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
    EXPECT_EQ(fields[4], "\"" + label + "\"");
    EXPECT_EQ(fields[8], "\"" + label + "\"");
    EXPECT_EQ(fields[10], "\"10\"");
}

TEST_F(ComptaExport, TextsCutToTheirFormatsWidths)
{
    CPComptaEcriture e = SampleEcriture();
    const std::string label = "0123456789012345678901234567890123456789012345";
    SET_TEXT(e.compte.intitule, label.c_str());
    SET_TEXT(e.libelle, label.c_str());
    SET_TEXT(e.noPiece, "ABCDEFGHIJKL");
    const std::vector<std::string> cielMac = Fields(WriteEntry(e, kCPExportCielMac), '\t');
    EXPECT_EQ(cielMac[2], label.substr(0, 32));
    EXPECT_EQ(cielMac[5], label.substr(0, 32));
    const std::vector<std::string> ebp = Fields(WriteEntry(e, kCPExportEBP), ',');
    EXPECT_EQ(ebp[5], "\"" + label.substr(0, 38) + "\"");
    EXPECT_EQ(ebp[6], "\"ABCDEFGH\"");
    EXPECT_EQ(Fields(WriteEntry(e, kCPExportCoala), '\t')[4], label.substr(0, 40));
}

TEST_F(ComptaExport, CharactersWithoutAWindowsFormBecomeQuestionMarks)
{
    CPComptaEcriture e = SampleEcriture();
    SET_TEXT(e.libelle, "\u2260 \u221E \u03C0 \u201Cok\u201D \u00E9");
    EXPECT_EQ(Fields(WriteEntry(e, kCPExportFEC), '\t')[10], "? ? ? \"ok\" \xE9");
}

TEST_F(ComptaExport, FECFillsItsRequiredColumnsWhateverTheLocale)
{
    CPComptaEcriture e = SampleEcriture();
    SET_TEXT(e.noPiece, "");
    SET_TEXT(e.libelle, "Facture\tn\u00B01\rsuite");
    SET_TEXT(e.lettrage, "AB");
    const std::vector<std::string> fields = Fields(WriteEntry(e, kCPExportFEC), '\t');
    ASSERT_EQ(fields.size(), 18u);
    EXPECT_EQ(fields[8], "42");
    EXPECT_EQ(fields[10],
              "Facture n\xB0"
              "1 suite");
    EXPECT_EQ(fields[13], "AB");

    SetCalendarLocaleForTesting("en_US");
    SetTimeZoneForTesting("America/New_York");
    SetLocaleSeparatorsForTesting({".", ","});
    CPResetSystemSeparatorsForTesting();
    const CPComptaEcriture sample = SampleEcriture();
    EXPECT_EQ(WriteEntry(sample, kCPExportFEC), FixtureBytes("entry-18.txt"));
    EXPECT_EQ(WriteEntry(sample, kCPExportCielMac), FixtureBytes("entry-01.txt"));
    ResetLocaleSeparators();
    CPResetSystemSeparatorsForTesting();
}

// A chosen set of columns, by name.
class Columns : public CPImExStructure {
public:
    Columns(std::vector<std::string> names, bool withNames) : CPImExStructure(withNames), mNames(std::move(names)) {}
    short GetNbOfRubriques() const override { return static_cast<short>(mNames.size()); }
    void GetRubrique(unsigned int column, unsigned char* name, bool* selected) const override
    {
        CPUtf8ToPString(mNames.at(column - 1), name);
        *selected = true;
    }

private:
    std::vector<std::string> mNames;
};

TEST_F(ComptaExport, TextFormatsWriteTheChosenColumns)
{
    const CPComptaEcriture e = SampleEcriture();
    const Columns none({}, true);
    for (CPExportComptaFormat format : {kCPExportTexteMac, kCPExportTextePC}) {
        EXPECT_EQ(WriteHeader(format) + WriteEntry(e, format), "");
        EXPECT_EQ(WriteHeader(format, &none) + WriteEntry(e, format, &none), "");
    }

    const Columns chosen({"Date", "D\u00E9bit", "Libell\u00E9", "", "Mouvement", "Inconnue"}, true);
    EXPECT_EQ(WriteHeader(kCPExportTexteMac, &chosen),
              "Date\tD\x8E"
              "bit\tLibell\x8E\t\tMouvement\t\r");
    EXPECT_EQ(WriteEntry(e, kCPExportTexteMac, &chosen), "05/03/21\t1234,50\tFacture \x8Et\x8E\t\t42\t\r");
    EXPECT_EQ(WriteHeader(kCPExportTextePC, &chosen),
              "Date\tD\xE9"
              "bit\tLibell\xE9\t\tMouvement\t\r\n");
    EXPECT_EQ(WriteEntry(e, kCPExportTextePC, &chosen), "05/03/21\t1234,50\tFacture \xE9t\xE9\t\t42\t\r\n");

    const Columns withoutNames({"Date"}, false);
    EXPECT_EQ(WriteHeader(kCPExportTextePC, &withoutNames), "");
}

TEST_F(ComptaExport, ExpenseBookAndUnknownCodesWriteNoEntry)
{
    const CPComptaEcriture e = SampleEcriture();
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
        if (++mWrites == 3)
            throw CPException(-34);
        CPHandleStream::WriteData(data, count);
    }

private:
    int mWrites = 0;
};

TEST_F(ComptaExport, AFailedWriteReachesTheCaller)
{
    for (CPExportComptaFormat format : {kCPExportFEC, kCPExportCielMac, kCPExportEBP, kCPExportLignes}) {
        FailingStream stream;
        try {
            CPComptaExportEcrituresWriteEcriture(SampleEcriture(), format, stream, nullptr);
            ADD_FAILURE() << "no exception for " << int(format);
        } catch (const CPException& error) {
            EXPECT_EQ(error.GetError(), -34);
        }
    }
}

TEST(ComptaExportFormat, CodesNameTheirFormatsOutsideTheListOrder)
{
    const struct {
        CPExportComptaFormat format;
        short entry;
    } cases[] = {{0, 0},   {1, 1},   {2, 2},   {7, 7},   {8, 9},   {9, 9},   {10, 11}, {11, 10}, {12, 13},
                 {13, 12}, {14, 15}, {15, 14}, {16, 17}, {17, 16}, {18, 18}, {19, 19}, {20, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CPExportComptaFormatNameIndex(c.format), c.entry) << int(c.format);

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
    EXPECT_EQ(CPPStringToUtf8(CPGetExportComptaFormatName(kCPExportCoala, name)), "Coala");
    EXPECT_EQ(CPPStringToUtf8(CPGetExportComptaFormatName(kCPExportCEGI, name)), "CEGI");
    EXPECT_EQ(CPPStringToUtf8(CPGetExportComptaFormatName(kCPExportLignes, name)), "CCMX Winner");
    EXPECT_EQ(CPPStringToUtf8(CPGetExportComptaFormatName(0, name)), "");
    CPSetApplicationStringTable(nullptr);
}

}  // namespace
