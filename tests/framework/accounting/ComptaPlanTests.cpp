/*
 * Checks the export of an account and the import of account lists, layout by layout, on streams
 * held in memory. Write takes one account through header, account and end and returns the bytes,
 * which are compared whole, so separators, padding, accents and line ends all count. ReadAll goes
 * the other way and gives the accounts read, plus the message of the exception that stopped it.
 * Header tries the recognition of a file alone.
 */
#include "framework/accounting/CPComptaPlan.h"

#include "framework/core/CPBridge.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPImExStructure.h"
#include "framework/persistence/CPStream.h"
#include "tests/framework/core/CPRecordingDialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace compta_plan_tests {

class MemoryStream {
public:
    MemoryStream() : mStream(true, true) {}
    CPStream& stream() { return mStream; }
    std::string Bytes()
    {
        // The handle is tested before *h is read; a null one stands for an empty output and gives
        // "".
        const Handle h = mStream;
        return h ? std::string(*h, static_cast<std::size_t>(CPGetHandleSize(h))) : std::string();
    }

private:
    CPHandleStream mStream;
};

// The names set the order of the fields on a line. An empty name keeps its place between the tabs
// but is tied to no part of the account. withNames asks the export for a first line of names.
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

// Both texts go in as raw bytes, so an accent is written as \x8E here, whereas Columns takes its
// names in UTF-8.
CPComptaCompte Compte(const std::string& numero, const std::string& intitule)
{
    unsigned char n[256], i[256];
    return CPComptaCompte(CPSetPascalBytes(n, numero), CPSetPascalBytes(i, intitule));
}

std::string Write(const CPComptaCompte& compte, CPPlanComptableFormat format, const CPImExStructure* columns = nullptr)
{
    MemoryStream out;
    CPComptaExportPlanWriteHeader(format, out.stream(), columns);
    CPComptaExportPlanWriteCompte(compte, format, out.stream(), columns);
    CPComptaExportPlanWriteEnd(format, out.stream(), columns);
    return out.Bytes();
}

std::string Text(const unsigned char* text)
{
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

struct Read {
    std::vector<std::pair<std::string, std::string>> comptes;
    std::string error;  // the message of the exception that stopped the reading
};

// Every account of the file, as the import reads them after its header.
Read ReadAll(const std::string& bytes, CPPlanComptableFormat format, const CPImExStructure* columns = nullptr)
{
    std::string data = bytes;
    CPPtrStream stream(data.data(), static_cast<unsigned int>(data.size()));
    Read read;
    try {
        // The answer is not looked at, so a layout that the import does not read still goes
        // through the loop and must end it at once, without an error.
        CPComptaImportPlanReadHeader(format, stream, columns);
        CPComptaCompte compte;
        while (CPComptaImportPlanReadCompte(format, stream, compte, columns)) {
            read.comptes.emplace_back(Text(compte.numero), Text(compte.intitule));
            // A field the import leaves alone must show as empty. Without this, a refused number
            // would appear as the number of the account before it.
            compte = CPComptaCompte();
        }
        CPComptaImportPlanReadEnd(format, stream, columns);
    } catch (const CPException& e) {
        read.error = Text(e.GetErrorStr());
    }
    return read;
}

bool Header(const std::string& bytes, CPPlanComptableFormat format)
{
    std::string data = bytes;
    CPPtrStream stream(data.data(), static_cast<unsigned int>(data.size()));
    // The marker starts at the end, so finding it at 0 afterwards shows that the header function
    // rewinds the stream itself.
    stream.SetMarker(static_cast<int>(data.size()), kCPFromStart);
    const bool answer = CPComptaImportPlanReadHeader(format, stream, nullptr);
    EXPECT_EQ(stream.GetMarker(), 0u) << "format " << int(format);
    return answer;
}

using Comptes = std::vector<std::pair<std::string, std::string>>;

TEST(ComptaPlan, ExportsTheAccountInEachLayout)
{
    const CPComptaCompte clients = Compte("411000", "Clients");
    EXPECT_EQ(Write(clients, kCPPlanCielMac), "\t411000\tClients\r");
    EXPECT_EQ(Write(clients, kCPPlanEBP), "411000,Clients,,,,,,,,\r\n");
    // The line is "P ", the number filled with zeros to 8, a space and the label filled with
    // spaces to 24: 2 + 8 + 1 + 24 = 35 characters. "Clients" has 7, hence the 17 spaces.
    EXPECT_EQ(Write(clients, kCPPlanCEGI), "P 41100000 Clients" + std::string(17, ' ') + "\r\n");
    EXPECT_EQ(Write(clients, kCPPlanCoala), "411000\tClients\r\n");
    for (CPPlanComptableFormat none : {0, 2, 7})
        EXPECT_EQ(Write(clients, none), "") << int(none);
    EXPECT_EQ(Write(clients, kCPPlanTextePC), "");

    // 45 characters exceed both label limits, 40 for kCPPlanCoala and 24 for kCPPlanCEGI, while
    // the two other layouts write the label whole.
    const std::string label(45, 'L');
    const CPComptaCompte longLabel = Compte("411000", label);
    EXPECT_EQ(Write(longLabel, kCPPlanCielMac), "\t411000\t" + label + "\r");
    EXPECT_EQ(Write(longLabel, kCPPlanEBP), "411000," + label + ",,,,,,,,\r\n");
    EXPECT_EQ(Write(longLabel, kCPPlanCoala), "411000\t" + label.substr(0, 40) + "\r\n");
    EXPECT_EQ(Write(longLabel, kCPPlanCEGI), "P 41100000 " + label.substr(0, 24) + "\r\n");

    // Accented labels take the character set of their layout.
    const CPComptaCompte accents = Compte("706",
                                          "Prestations \x8E"
                                          "t\x8E");
    // The same accent is \x8E in memory, \xE9 in this layout and \x82 in the next. It stays one
    // byte, so the padding is still counted right: 15 + 9 = 24.
    EXPECT_EQ(Write(accents, kCPPlanEBP), "706,Prestations \xE9t\xE9,,,,,,,,\r\n");
    EXPECT_EQ(Write(accents, kCPPlanCEGI), "P 70600000 Prestations \x82t\x82" + std::string(9, ' ') + "\r\n");
}

TEST(ComptaPlan, TextePCWritesTheChosenColumns)
{
    const CPComptaCompte clients = Compte("411000", "Clients");
    const Columns withNames({"Intitul\u00E9", "No"}, true);
    EXPECT_EQ(Write(clients, kCPPlanTextePC, &withNames), "Intitul\x8E\tNo\rClients\t411000\r");
    // The unnamed middle column comes out as an empty field, hence the two tabs in a row.
    const Columns withoutNames({"Intitul\u00E9", "", "No"}, false);
    EXPECT_EQ(Write(clients, kCPPlanTextePC, &withoutNames), "Clients\t\t411000\r");
}

TEST(ComptaPlan, HeaderTellsWhetherTheFileReads)
{
    // The leading tab makes an empty first field, and without it the line has two fields instead
    // of three. kCPPlanEBP asks for two at least, while kCPPlanCEGI accepts even an empty file.
    EXPECT_TRUE(Header("\t411000\tClients\r", kCPPlanCielMac));
    EXPECT_FALSE(Header("411000\tClients\r", kCPPlanCielMac));
    EXPECT_FALSE(Header("", kCPPlanCielMac));
    EXPECT_TRUE(Header("411000,Clients\r\n", kCPPlanEBP));
    EXPECT_FALSE(Header("411000\r\n", kCPPlanEBP));
    EXPECT_FALSE(Header("411000,Clients\r\n", kCPPlanCoala));
    EXPECT_TRUE(Header("", kCPPlanCEGI));
    EXPECT_TRUE(Header("anything", kCPPlanTextePC));
    EXPECT_FALSE(Header("\t411000\tClients\r", 2));
}

TEST(ComptaPlan, CielMacReadsEveryAccountWithAnyLineEnd)
{
    const Comptes three = {{"401000", "Fournisseurs"}, {"411000", "Clients"}, {"512000", "Banque"}};
    const std::string lines = "\t401000\tFournisseurs\r\t411000\tClients\r\t512000\tBanque";
    EXPECT_EQ(ReadAll(lines + "\r", kCPPlanCielMac).comptes, three);
    // The last account without a line end after it is read too.
    const Read unended = ReadAll(lines, kCPPlanCielMac);
    EXPECT_EQ(unended.comptes, three);
    EXPECT_EQ(unended.error, "");
    // "\r", "\n" and "\r\n" may be mixed in one file, and a blank line is no account.
    EXPECT_EQ(ReadAll("\t401000\tFournisseurs\r\n\r\n\t411000\tClients\n\t512000\tBanque\r\n", kCPPlanCielMac).comptes,
              three);

    // The second line lacks its leading tab. Reading stops there, so the valid third account is
    // not returned.
    const Read broken = ReadAll("\t401000\tFournisseurs\r411000\tClients\r\t512000\tBanque\r", kCPPlanCielMac);
    EXPECT_EQ(broken.comptes, Comptes({{"401000", "Fournisseurs"}}));
    EXPECT_EQ(broken.error, "Ligne 2 : 2 champs au lieu de 3.");
}

TEST(ComptaPlan, EBPReadsItsSeparatedRecords)
{
    const Read read =
        ReadAll("411000,Clients,,,,,,,,\r\n\"401000\",\"Fournisseurs, \"\"divers\"\"\"\r\n706,Ventes \xE9t\xE9\r\n",
                kCPPlanEBP);
    // A comma between quotes belongs to the label, and a doubled quote stands for one. Two fields
    // are enough for a record, and \xE9 comes back as \x8E.
    EXPECT_EQ(read.comptes,
              Comptes({{"411000", "Clients"}, {"401000", "Fournisseurs, \"divers\""}, {"706", "Ventes \x8Et\x8E"}}));
    EXPECT_EQ(read.error, "");
}

TEST(ComptaPlan, CEGIReadsItsPLines)
{
    const std::string p = "P 41100000 Clients" + std::string(17, ' ');
    EXPECT_EQ(ReadAll(p + "\r\n", kCPPlanCEGI).comptes, Comptes({{"41100000", "Clients"}}));
    // The heading is skipped because it is not a P line. The spaces that fill 512 and the labels
    // are dropped, but filling zeros are kept: 411000 exported in this layout comes back as
    // 41100000.
    const Read read = ReadAll("X heading\r" + p + "\rP 512      Banque" + std::string(18, ' ') + "\r", kCPPlanCEGI);
    EXPECT_EQ(read.comptes, Comptes({{"41100000", "Clients"}, {"512", "Banque"}}));
    EXPECT_EQ(read.error, "");
    const Read shortLine = ReadAll(p + "\r\n" + p.substr(0, 20) + "\r\n", kCPPlanCEGI);
    EXPECT_EQ(shortLine.comptes, Comptes({{"41100000", "Clients"}}));
    EXPECT_EQ(shortLine.error, "Ligne 2 : la ligne \xC7 P \xC8 a 20 caract\x8Fres au lieu de 35.");
}

TEST(ComptaPlan, TextePCSetsTheColumnsAndTellsOfAFieldItCannotTake)
{
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope scope(dialogs);
    const Columns columns({"Intitul\u00E9", "", "No"}, false);
    const Read read =
        ReadAll("  Clients \tx\t411000\r\n\r\nBanque\t\t" + std::string(15, '5') + "\n", kCPPlanTextePC, &columns);
    EXPECT_EQ(read.error, "");
    // Spaces around "Clients" are dropped, and the x under the unnamed column is ignored. Fifteen
    // digits are one more than a number can hold; here the field is refused with a dialog and left
    // empty, not cut as in the layouts tested next.
    EXPECT_EQ(read.comptes, Comptes({{"411000", "Clients"}, {"", "Banque"}}));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].message.find(std::string(15, '5')), std::string::npos) << dialogs.shown[0].message;
}

TEST(ComptaPlan, ANumberOrALabelLongerThanItsFieldKeepsItsFirstCharacters)
{
    const std::string label(300, 'L');
    const struct {
        CPPlanComptableFormat format;
        std::string bytes;
        Comptes comptes;
    } cases[] = {
        {kCPPlanCielMac,
         "\t411000000000000\tClients\r\t512\tBanque\r",
         {{"41100000000000", "Clients"}, {"512", "Banque"}}},
        {kCPPlanCielMac, "\t411\t" + label + "\r", {{"411", label.substr(0, 255)}}},
        {kCPPlanEBP, "4110000000000009,Clients\r\n", {{"41100000000000", "Clients"}}},
        {kCPPlanEBP, "411," + label + "\r\n", {{"411", label.substr(0, 255)}}},
    };
    for (const auto& c : cases) {
        const Read read = ReadAll(c.bytes, c.format);
        // Some records hold a label of 300 characters, so a failure prints the first 40 bytes.
        EXPECT_EQ(read.error, "") << int(c.format) << " " << c.bytes.substr(0, 40);
        EXPECT_EQ(read.comptes, c.comptes) << int(c.format) << " " << c.bytes.substr(0, 40);
    }
}

TEST(ComptaPlan, DamagedFilesAreRefusedClearly)
{
    struct Case {
        CPPlanComptableFormat format;
        std::string bytes;
        std::size_t comptes;
        std::string error;
    };
    const Case cases[] = {
        {kCPPlanCielMac, "", 0, ""},
        {kCPPlanCielMac, "\t411000", 0, "Ligne 1 : 2 champs au lieu de 3."},
        {kCPPlanCielMac, "\t411000\tClients\r\t4", 1, "Ligne 2 : 2 champs au lieu de 3."},
        {kCPPlanEBP, "", 0, ""},
        {kCPPlanEBP, "411000,Clients\r\n4110", 1, "Ligne 2 : 1 champ au lieu de 2 au moins."},
        {kCPPlanEBP, "411000,\"Clients\r\n", 0, "Ligne 1 : un guillemet n'est pas ferm\x8E."},
        {kCPPlanCEGI, "", 0, ""},
        {kCPPlanCEGI, "P 4110", 0, "Ligne 1 : la ligne \xC7 P \xC8 a 6 caract\x8Fres au lieu de 35."},
        {kCPPlanTextePC, "", 0, ""},
        {kCPPlanCoala, "411000\tClients\r\n", 0, ""},
    };
    for (const Case& c : cases) {
        const Read read = ReadAll(c.bytes, c.format);
        EXPECT_EQ(read.comptes.size(), c.comptes) << int(c.format) << " " << c.bytes;
        EXPECT_EQ(read.error, c.error) << int(c.format) << " " << c.bytes;
    }
}

}  // namespace compta_plan_tests
