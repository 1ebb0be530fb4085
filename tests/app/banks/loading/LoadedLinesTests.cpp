// After a load the module holds the lines of the downloaded-data file as
// they were read: the lines the load appended join the held ones in memory,
// and the result is the one a read of the whole file gives. Each statement
// is loaded twice over the same held file, once as the program does, once
// with the joining made impossible so that the file is read again, and the
// lines, the shown lines and the balance compared.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/banks/loading/BanqueLoaderTestSupport.h"

namespace loaded_lines {

// When set, each load tells the module of an append it cannot join.
bool gReadAgain = false;

void SpoilJoin(ORVBanqueLoader& loader)
{
    if (gReadAgain)
        loader.Module().DataAppended(0xFFFFFF00u, "unknown");
}

template <ORVDetectorRow (*Make)()>
ORVDetectorRow Spoiling()
{
    ORVDetectorRow row = Make();
    row.load = [](ORVBanqueLoader& loader, CPStream& data, ORVStatementViews& views, bool mayAsk) {
        SpoilJoin(loader);
        Make().load(loader, data, views, mayAsk);
    };
    return row;
}

const ORVDetectorChain& SpoilingChain()
{
    static const ORVDetectorChain chain = [] {
        ORVDetectorChain made;
        made.rows = {Spoiling<ORVSGProDetectorRow>(), Spoiling<ORVQIFDetectorRow>(),  Spoiling<ORVOFXDetectorRow>(),
                     Spoiling<ORVCIMDetectorRow>(),   Spoiling<ORVCSV1DetectorRow>(), Spoiling<ORVCFONB2DetectorRow>()};
        made.fallback = [](ORVBanqueLoader& loader, CPStream& data, ORVStatementViews& views, bool american,
                           bool mayAsk) {
            SpoilJoin(loader);
            return ORVQIFFallbackReader()(loader, data, views, american, mayAsk);
        };
        return made;
    }();
    return chain;
}

std::string Dump(const ORVInternetDataItem& line)
{
    std::ostringstream out;
    out.precision(17);
    out << line.id << ' ' << line.kind << ' ' << line.date << ' ' << line.amount << ' ' << line.deleted << line.marked
        << line.forgotten << line.added << " [" << Text(line.number) << "] [" << Text(line.label) << "] ["
        << Text(line.label2) << "]";
    return out.str();
}

std::vector<std::string> Dump(CPBroadcastArray_T<ORVInternetDataItem>& lines)
{
    std::vector<std::string> out;
    for (unsigned int index = 1; index <= lines.GetNumItems(); ++index) {
        ORVInternetDataItem line;
        lines.GetArrayItem(index, &line);
        out.push_back(Dump(line));
    }
    return out;
}

std::string FixtureBytes(const char* name)
{
    const char* fixtures = std::getenv("ORV_FIXTURES");
    std::ifstream in(std::filesystem::path(fixtures ? fixtures : "tests/fixtures") / "statements" / name,
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string OFXFile(const std::string& statements)
{
    return "OFXHEADER:100\r\nDATA:OFXSGML\r\n\r\n<OFX>\r\n<SIGNONMSGSRSV1>\r\n<SONRS>\r\n<DTSERVER>20240614\r\n"
           "</SONRS>\r\n</SIGNONMSGSRSV1>\r\n" +
           statements + "</OFX>\r\n";
}

std::string OFXTransaction(const char* date, const char* amount, const std::string& name, const char* memo = "")
{
    return std::string("<STMTTRN>\r\n<TRNTYPE>DEBIT\r\n<DTPOSTED>") + date + "\r\n<TRNAMT>" + amount +
           "\r\n<FITID>1\r\n<NAME>" + name + (*memo ? std::string("\r\n<MEMO>") + memo : "") + "\r\n</STMTTRN>\r\n";
}

struct LoadedStatement {
    const char* name;
    std::string bytes;
};

std::vector<LoadedStatement> LoadedStatements()
{
    const std::string longName(300, 'L');
    const std::string bank =
        "<BANKMSGSRSV1>\r\n<STMTTRNRS>\r\n<STMTRS>\r\n<CURDEF>EUR\r\n<BANKACCTFROM>\r\n<ACCTID>123\r\n"
        "</BANKACCTFROM>\r\n<BANKTRANLIST>\r\n" +
        OFXTransaction("20240610", "-12.50", "CB (MAGASIN)") + OFXTransaction("20240605", "100", longName, "MEMO") +
        OFXTransaction("20240612", "-3.333", "CHQ 1234567", "{carte}") +
        "</BANKTRANLIST>\r\n<LEDGERBAL>\r\n<BALAMT>50.25\r\n</LEDGERBAL>\r\n</STMTRS>\r\n</STMTTRNRS>\r\n"
        "</BANKMSGSRSV1>\r\n";
    const std::string card =
        "<CREDITCARDMSGSRSV1>\r\n<CCSTMTTRNRS>\r\n<CCSTMTRS>\r\n<CURDEF>EUR\r\n<CCACCTFROM>\r\n"
        "<ACCTID>4970XXXXXXXX9012\r\n</CCACCTFROM>\r\n<BANKTRANLIST>\r\n" +
        OFXTransaction("20240611", "-20", "RESTAURANT") + OFXTransaction("20240611", "20", "RESTAURANT") +
        OFXTransaction("20240613", "-7.5", "[PEAGE]") +
        "</BANKTRANLIST>\r\n</CCSTMTRS>\r\n</CCSTMTTRNRS>\r\n</CREDITCARDMSGSRSV1>\r\n";
    return {
        {"banque-categories.qif", FixtureBytes("banque-categories.qif")},
        {"ofx-sgml-virgule.ofx", FixtureBytes("ofx-sgml-virgule.ofx")},
        {"ofx-erreur.ofx", FixtureBytes("ofx-erreur.ofx")},
        {"ofx-titres.ofx", FixtureBytes("ofx-titres.ofx")},
        {"releve-utf16.csv", FixtureBytes("releve-utf16.csv")},
        {"releve.ofx", OFXFile(bank + card)},
        {"releve.qif",
         "!Type:Bank\r\nD10/06/2024\r\nT-1 234,56\r\nPCB\tTAB (X)\r\nN7654321\r\n^\r\nD11/06/2024\r\nT5\r\nP" +
             longName + "\r\n^\r\n"},
        {"vide.qif", "!Type:Bank\r\n"},
    };
}

// Held files: none, plain lines, and lines whose flags and records a
// rewrite changes (a balance, a marked card line long gone, a record of
// another tag, a record cut short).
std::vector<std::string> HeldFiles()
{
    return {
        "",
        "OPER\t01/06/2024\tPRLV EDF\t-50,00\t\t\rOPER\t02/06/2024\t(CHQ 12)\t-10,00\t12\t\r",
        "SOLD\t01/06/2024\t100,00\rOPER\t01/06/2024\tPRLV\t-5,00\t\t\rECCB\t03/06/2024\t{RESTO}\t-20,00\t[4970]\t\r"
        "ECCB\t01/01/2024\tVIEUX\t-1,00\t[4970XXXXXXXX9012]\t\rXTRA\tquoi\r"
        "ECCB\t11/06/2024\tRESTAURANT\t-20,00\t4970XXXXXXXX9012\t\rOPER\t03/06/2024\tcoup\xE9",
    };
}

class LoadedLinesTest : public StatementLoadingTest {
protected:
    struct Outcome {
        bool loaded = false;
        std::vector<std::string> all, shown;
        double solde = 0;
        CPDate soldeDate = 0;
        std::string file;
    };

    CPResID card = 0;

    Outcome LoadOnce(const LoadedStatement& statement, const std::string& held, bool cards, bool readAgain)
    {
        WriteData(held);
        ChangePrefs([](ORVCompteInternetPrefs& prefs) {
            prefs.importDate = 0;
            prefs.solde = 0;
            prefs.date = 0;
        });
        module.reset();
        RecordingCompteTel& tel = MakeModule();
        if (cards) {
            tel.SetEncoursCarte(card, false);
            tel.ShowCards(true);
        }
        module->ReadData(DataFile());
        module->LoadData();
        gReadAgain = readAgain;
        ORVBanqueLoader spoiling(SpoilingChain());
        ORVStatementLoader* before = ORVSetStatementLoader(&spoiling);
        Outcome outcome;
        outcome.loaded =
            module->LoadBanqueFile(DataFile(), Statement(statement.name, statement.bytes), false, false, false);
        ORVSetStatementLoader(before);
        gReadAgain = false;
        outcome.all = Dump(module->GetAllLines());
        outcome.shown = Dump(module->GetShownLines());
        outcome.solde = Solde();
        outcome.soldeDate = SoldeDate();
        outcome.file = ReadBack();
        return outcome;
    }
};

TEST_F(LoadedLinesTest, JoinedLinesAreTheLinesOfTheFileReadAgain)
{
    SetAccountNumber("123");
    card = AddCard("4970XXXXXXXX9012", false);
    int compared = 0;
    for (const LoadedStatement& statement : LoadedStatements()) {
        for (const std::string& held : HeldFiles()) {
            for (const bool cards : {false, true}) {
                const Outcome joined = LoadOnce(statement, held, cards, false);
                const Outcome read = LoadOnce(statement, held, cards, true);
                const std::string context =
                    std::string(statement.name) + " over [" + held + "]" + (cards ? " in the card view" : "");
                EXPECT_EQ(joined.loaded, read.loaded) << context;
                EXPECT_EQ(joined.file, read.file) << context;
                EXPECT_EQ(joined.all, read.all) << context;
                EXPECT_EQ(joined.shown, read.shown) << context;
                EXPECT_EQ(joined.solde, read.solde) << context;
                EXPECT_EQ(joined.soldeDate, read.soldeDate) << context;
                compared += joined.all.empty() ? 0 : 1;
            }
        }
    }
    // Most loads leave lines to compare.
    EXPECT_GT(compared, 20);
}

}  // namespace loaded_lines
