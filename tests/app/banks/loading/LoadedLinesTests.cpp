// After a load the module holds the lines of the downloaded-data file as
// they were read: the lines the load appended join the held ones in memory,
// and the result is the one a read of the whole file gives. Each statement
// is loaded twice over the same held file, once as the program does, once
// with the joining made impossible so that the file is read again, and the
// lines, the shown lines and the balance compared; and once more with the
// held file read through a stream, so that the save before the load
// rewrites it in full instead of taking the lines held as its reading. A
// load that reports no error joins without reading the file again, also
// over a file whose last record had no line end.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "framework/persistence/CPFileStream.h"
#include "tests/system/FaultyFileAccess.h"
#include "tests/app/banks/loading/BanqueLoaderTestSupport.h"

namespace loaded_lines {

// When set, each load tells the module of an append it cannot join.
bool gReadAgain = false;

void SpoilJoin(ORVBanqueLoader& loader)
{
    if (gReadAgain)
        loader.Module().DataAppended(0xFFFFFF00u, 7, ORVInternetDataReading());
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

std::vector<std::string> Dump(ORVInternetLines& lines)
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

// More records than a load holds before it writes them, out of date
// order, and more lines than the held files hold.
std::string LargeQIF()
{
    std::string qif = "!Type:Bank\r\n";
    for (int n = 0; n < 3000; ++n)
        qif += "D" + std::to_string(1 + n % 28) + "/0" + std::to_string(1 + n % 9) + "/2024\r\nT-" +
               std::to_string(n % 97) + ",25\r\nPPAIEMENT " + std::to_string(n) + "\r\n^\r\n";
    return qif;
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
        {"grand.qif", LargeQIF()},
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
        bool reported = false;  // an error was told
        int fileReads = 0;      // whole reads of the data file by the load
        std::size_t bytesRead = 0;  // by the load, through the file access
    };

    CPResID card = 0;

    // With `fullSave`, the module reads the held file through a stream, so
    // that the save before the load does not know the file and rewrites it;
    // with `loadDay`, the load runs on that day, after the reading.
    Outcome LoadOnce(const LoadedStatement& statement, const std::string& held, bool cards, bool readAgain,
                     bool fullSave = false, CPDate loadDay = 0)
    {
        // The module before goes first: it saves its lines as it closes.
        module.reset();
        WriteData(held);
        ChangePrefs([](ORVCompteInternetPrefs& prefs) {
            prefs.importDate = 0;
            prefs.solde = 0;
            prefs.date = 0;
        });
        RecordingCompteTel& tel = MakeModule();
        if (cards) {
            tel.SetEncoursCarte(card, false);
            tel.ShowCards(true);
        }
        if (fullSave) {
            CPFileStream stream(DataFile());
            stream.Open(kCPReadAccess);
            module->ReadData(stream);
            stream.Close();
        } else {
            module->ReadData(DataFile());
        }
        module->LoadData();
        if (loadDay != 0)
            SetClockForTesting(CPDateToUnixSeconds(loadDay));
        gReadAgain = readAgain;
        ORVBanqueLoader spoiling(SpoilingChain());
        ORVStatementLoader* before = ORVSetStatementLoader(&spoiling);
        Outcome outcome;
        dialogs.shown.clear();
        const int reads = module->fileReads;
        const CPFileSpec file = Statement(statement.name, statement.bytes);
        {
            FileFaultsScope counting;
            outcome.loaded = module->LoadBanqueFile(DataFile(), file, false, false, false);
            outcome.bytesRead = counting.BytesRead();
        }
        outcome.reported = !dialogs.shown.empty();
        outcome.fileReads = module->fileReads - reads;
        ORVSetStatementLoader(before);
        gReadAgain = false;
        outcome.all = Dump(module->GetAllLines());
        outcome.shown = Dump(module->GetShownLines());
        outcome.solde = Solde();
        outcome.soldeDate = SoldeDate();
        outcome.file = ReadBack();
        if (loadDay != 0)
            SetClockForTesting(CPDateToUnixSeconds(kReadingDay));
        return outcome;
    }

    // The day the tests run on.
    const CPDate kReadingDay = CPGetDate(15, 6, 2024);

    // A fresh module reads the file as the load left the lines, and a save
    // of what it read keeps the file's bytes.
    void ExpectReadAgainAsLoaded(const Outcome& loaded)
    {
        module.reset();
        MakeModule();
        module->ReadData(DataFile());
        EXPECT_EQ(Dump(module->GetAllLines()), loaded.all);
        module->SaveData(DataFile());
        EXPECT_EQ(ReadBack(), loaded.file);
    }

    // The labels of the lines held, in their order.
    std::vector<std::string> Labels()
    {
        std::vector<std::string> out;
        for (unsigned int index = 1; index <= module->GetAllLines().GetNumItems(); ++index) {
            ORVInternetDataItem line;
            module->GetAllLines().GetArrayItem(index, &line);
            out.push_back(Text(line.label));
        }
        return out;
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
                const Outcome saved = LoadOnce(statement, held, cards, false, true);
                const std::string context =
                    std::string(statement.name) + " over [" + held + "]" + (cards ? " in the card view" : "");
                for (const Outcome* other : {&read, &saved}) {
                    const char* const how = other == &read ? " read again" : " saved in full";
                    EXPECT_EQ(joined.loaded, other->loaded) << context << how;
                    EXPECT_EQ(joined.file, other->file) << context << how;
                    EXPECT_EQ(joined.all, other->all) << context << how;
                    EXPECT_EQ(joined.shown, other->shown) << context << how;
                    EXPECT_EQ(joined.solde, other->solde) << context << how;
                    EXPECT_EQ(joined.soldeDate, other->soldeDate) << context << how;
                }
                if (!joined.reported) {
                    EXPECT_EQ(joined.fileReads, 0) << context;
                }
                // A held file that is its own rewrite is not read before the
                // load: what the full save reads of it is all it reads more.
                if (held == HeldFiles()[1]) {
                    EXPECT_EQ(saved.bytesRead - joined.bytesRead, held.size()) << context;
                }
                compared += joined.all.empty() ? 0 : 1;
            }
        }
    }
    // Most loads leave lines to compare.
    EXPECT_GT(compared, 20);
}

// A marked card line that comes of age between the reading of the file and
// a load goes with the load, as a reading of the whole file that day has it;
// one still young stays (in the lines view).
TEST_F(LoadedLinesTest, AMarkedCardLineThatAgedSinceTheReadingGoesWithTheLoad)
{
    SetAccountNumber("123");
    card = AddCard("4970XXXXXXXX9012", false);
    const std::string held =
        "OPER\t01/06/2024\tPRLV EDF\t-50,00\t\t\rECCB\t01/05/2024\tAGED\t-2,00\t[4970XXXXXXXX9012]\t\r"
        "ECCB\t10/06/2024\tYOUNG\t-3,00\t[4970XXXXXXXX9012]\t\r";
    const LoadedStatement statement = LoadedStatements()[6];
    ASSERT_EQ(std::string(statement.name), "releve.qif");
    // The flags of the line of that label: deleted, marked, forgotten, added.
    const auto flagsOf = [](const std::vector<std::string>& lines, const std::string& label) {
        for (const std::string& line : lines)
            if (line.find("] [" + label + "] [") != std::string::npos) {
                std::istringstream fields(line);
                std::string id, kind, date, amount, flags;
                fields >> id >> kind >> date >> amount >> flags;
                return flags;
            }
        return std::string("none");
    };
    for (const bool cards : {false, true}) {
        const Outcome joined = LoadOnce(statement, held, cards, false, false, CPGetDate(15, 7, 2024));
        const Outcome read = LoadOnce(statement, held, cards, true, false, CPGetDate(15, 7, 2024));
        const char* const context = cards ? "in the card view" : "in the lines view";
        EXPECT_EQ(flagsOf(joined.all, "AGED"), "1100") << context;
        // (The card view's load lets the held lines of its card go.)
        if (!cards) {
            EXPECT_EQ(flagsOf(joined.all, "YOUNG"), "0100") << context;
        }
        EXPECT_EQ(joined.all, read.all) << context;
        EXPECT_EQ(joined.shown, read.shown) << context;
        EXPECT_EQ(joined.file, read.file) << context;
        EXPECT_EQ(joined.fileReads, 0) << context;
    }
}

std::string WithCRLineEnds(std::string bytes)
{
    std::string out;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        if (bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n')
            ++at;
        out.push_back(bytes[at] == '\n' ? '\r' : bytes[at]);
    }
    return out;
}

// A held file whose last record has no line end: the load writes that line
// end before its first record and nothing else changes in the held bytes;
// the records stand on lines of their own, the last held record is read
// once ended, and the module holds the lines a full read of the file gives
// without having read it again. A load that appends nothing leaves the
// file alone, and a file that ends with its line end gets none more.
TEST_F(LoadedLinesTest, ALoadAfterARecordWithoutItsLineEndPutsItsRecordsOnLinesOfTheirOwn)
{
    const LoadedStatement statement = {
        "releve.qif", "!Type:Bank\r\nD10/06/2024\r\nT-12,50\r\nPLOYER\r\n^\r\nD11/06/2024\r\nT5\r\nPVIREMENT\r\n^\r\n"};
    // A statement of another account appends nothing.
    SetAccountNumber("123");
    const LoadedStatement nothing = {"autre.qif", "!Account\r\nN999\r\n^\r\n!Type:Bank\r\nD10/06/2024\r\nT-1\r\n^\r\n"};
    const std::string appended = Loaded(statement.name, statement.bytes);
    ASSERT_FALSE(appended.empty());
    struct Held {
        const char* what;
        std::string bytes;
        std::vector<std::string> labels;  // of every line held after the load, in date order
    };
    const Held cases[] = {
        {"a whole line", "OPER\t01/06/2024\tPRLV EDF\t-50,00\t\t", {"PRLV EDF", "LOYER ", "VIREMENT "}},
        {"a whole line after CR LF",
         "OPER\t02/06/2024\tA\t-1,00\t\t\r\nOPER\t01/06/2024\tB\t-2,00\t\t",
         {"B", "A", "LOYER ", "VIREMENT "}},
        {"a card line", "ECCB\t03/06/2024\tRESTO\t-20,00\t4970\t", {"RESTO", "LOYER ", "VIREMENT "}},
        {"a record cut short",
         "OPER\t01/06/2024\tA\t-1,00\t\t\rOPER\t03/06/2024\tcoup\xE9",
         {"A", "LOYER ", "VIREMENT "}},
        {"a record of another tag", "XTRA\tquoi", {"LOYER ", "VIREMENT "}},
        {"a line ended", "OPER\t01/06/2024\tA\t-1,00\t\t\r", {"A", "LOYER ", "VIREMENT "}},
        {"a line ended by LF", "OPER\t01/06/2024\tA\t-1,00\t\t\n", {"A", "LOYER ", "VIREMENT "}},
    };
    for (const Held& held : cases) {
        SCOPED_TRACE(held.what);
        const char last = held.bytes.back();
        const std::string lineEnd = last == '\r' || last == '\n' ? "" : "\r";
        // The save before the load writes every line end as CR.
        const std::string saved = WithCRLineEnds(held.bytes);

        const Outcome empty = LoadOnce(nothing, held.bytes, false, false);
        EXPECT_EQ(empty.file, saved);
        EXPECT_FALSE(empty.reported);
        EXPECT_EQ(empty.fileReads, 0);

        const Outcome loaded = LoadOnce(statement, held.bytes, false, false);
        EXPECT_FALSE(loaded.reported);
        EXPECT_EQ(loaded.file, saved + lineEnd + appended);
        EXPECT_EQ(loaded.fileReads, 0);
        EXPECT_EQ(Labels(), held.labels);
        // What a full read of the file gives; saved unchanged, the file
        // keeps every record and its lines.
        ExpectReadAgainAsLoaded(loaded);
        module->ReadData(DataFile());
        EXPECT_EQ(Labels(), held.labels);
    }
}

// Labels as long as a record's field holds and longer, in Mac Roman beyond
// ASCII: every field of every line, held or loaded, is what the file says,
// each text cut to its field as it always was (a statement's label to 128
// bytes when loaded, a held label to 128 bytes when read), the shown lines
// are the same lines, and the file keeps the held texts whole through the
// save before the load and through a save after a flag changed.
TEST_F(LoadedLinesTest, LongLabelsKeepEveryFieldThroughALoadAndASave)
{
    std::string label, label2, wrapped;
    for (int n = 0; n < 255; ++n) {
        label.push_back(static_cast<char>(0x80 + n % 0x7F));
        label2.push_back(n % 2 ? '\x8E' : static_cast<char>('A' + n % 26));
    }
    for (int n = 0; n < 253; ++n)
        wrapped.push_back(static_cast<char>(0xA0 + n % 0x5F));
    const std::string number25 = "1234567890123456789012345";
    const std::string card26 = "4970 1234 5678 9012 3456 7";
    WriteData("OPER\t01/06/2024\t" + label + "\t-1234,56\t" + number25 + "\t" + label2 + "\r" +  //
              "ECCB\t02/06/2024\t{" + wrapped + "}\t-20,50\t" + card26 + "\t\r" +                //
              "OPER\t03/06/2024\t(" + wrapped + ")\t7,00\t\t" + label2 + "\r");
    // A payee of 200 letters in the bank's Windows text, é è à over and over.
    std::string payee, payeeMac;
    for (int n = 0; n < 200; ++n) {
        payee.push_back("\xE9\xE8\xE0"[n % 3]);
        payeeMac.push_back("\x8E\x8F\x88"[n % 3]);
    }
    const std::string qif = "!Type:Bank\r\nD10/06/2024\r\nT-12,34\r\nP" + payee + "\r\nMNOTE\r\nN12345678901\r\n^\r\n";

    struct Expected {
        std::uint32_t kind;
        CPDate date;
        double amount;
        bool forgotten, added;
        std::string number, label, label2;
    };
    const auto cut = [](const std::string& text) { return text.substr(0, kORVInternetLabelMax); };
    std::vector<Expected> expected = {
        {kORVInternetLineKind, CPGetDate(1, 6, 2024), -1234.56, false, false, number25.substr(0, 20), cut(label),
         cut(label2)},
        {kORVInternetCardKind, CPGetDate(2, 6, 2024), -20.5, false, true, card26.substr(0, 20), cut(wrapped), ""},
        {kORVInternetLineKind, CPGetDate(3, 6, 2024), 7, true, false, "", cut(wrapped), cut(label2)},
        {kORVInternetLineKind, CPGetDate(10, 6, 2024), -12.34, false, false, "1234567", cut(payeeMac), ""},
    };
    // Every field of the lines held, their ids where their records start.
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        const std::string file = ReadBack();
        std::vector<std::int32_t> starts{0};
        for (std::size_t at = file.find('\r'); at + 1 < file.size(); at = file.find('\r', at + 1))
            starts.push_back(static_cast<std::int32_t>(at + 1));
        auto& lines = module->GetAllLines();
        ASSERT_EQ(lines.GetNumItems(), expected.size());
        ASSERT_EQ(starts.size(), expected.size());
        for (unsigned int index = 1; index <= lines.GetNumItems(); ++index) {
            SCOPED_TRACE(index);
            ORVInternetDataItem line;
            std::memset(static_cast<void*>(&line), 0xA5, sizeof line);
            lines.GetArrayItem(index, &line);
            const Expected& want = expected[index - 1];
            EXPECT_EQ(line.id, starts[index - 1]);
            EXPECT_EQ(line.kind, want.kind);
            EXPECT_EQ(line.date, want.date);
            EXPECT_EQ(line.amount, want.amount);
            EXPECT_FALSE(line.deleted);
            EXPECT_FALSE(line.marked);
            EXPECT_EQ(line.forgotten, want.forgotten);
            EXPECT_EQ(line.added, want.added);
            EXPECT_EQ(Text(line.number), want.number);
            EXPECT_EQ(Text(line.label), want.label);
            EXPECT_EQ(Text(line.label2), want.label2);
            // The record is made whole: nothing of what the caller's held.
            EXPECT_EQ(std::count(line.label + 1 + line.label[0], line.label + sizeof line.label, '\0'),
                      static_cast<long>(sizeof line.label - 1 - line.label[0]));
        }
        // The shown lines: the same lines of the account's statement.
        std::vector<std::string> wanted;
        for (unsigned int index = 1; index <= lines.GetNumItems(); ++index)
            if (lines.GetLine(index).kind == kORVInternetLineKind)
                wanted.push_back(Dump(lines.GetLine(index)));
        std::vector<std::string> shown = Dump(module->GetShownLines());
        std::sort(wanted.begin(), wanted.end());
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, wanted);
        // The held texts stand whole in the file.
        EXPECT_NE(file.find(expected[0].forgotten ? "\t(" + label + ")\t" : "\t" + label + "\t"), std::string::npos);
        EXPECT_NE(file.find("\t" + label2 + "\r"), std::string::npos);
        EXPECT_NE(file.find("\t{" + wrapped + "}\t"), std::string::npos);
        EXPECT_NE(file.find("\t" + card26 + "\t"), std::string::npos);
        EXPECT_NE(file.find("\t(" + wrapped + ")\t"), std::string::npos);
        EXPECT_NE(file.find("\t" + cut(payeeMac) + "\t"), std::string::npos);
    };

    module->ReadData(DataFile());
    module->LoadData();
    ASSERT_TRUE(Load(Statement("releve.qif", qif)));
    check("loaded");

    // The first line forgotten and saved: its label goes between markers,
    // whole, and reads back as it was; the module saves once more as it
    // goes, after its records moved.
    ASSERT_NE(module->ForgetData(1, true), 0u);
    expected[0].forgotten = true;
    ASSERT_TRUE(module->SaveData(DataFile()));
    module.reset();
    MakeModule();
    ASSERT_TRUE(module->ReadData(DataFile()));
    module->LoadData();
    check("saved and read again");
}

// After a load that only appended lines the data file reads back as the
// lines held: the save as the module closes neither reads nor writes it.
// Once a line changes, or a balance record came (which a save drops), the
// save rewrites the file as before.
TEST_F(LoadedLinesTest, TheSaveAfterALoadWritesOnlyWhatChanged)
{
    const std::string held = HeldFiles()[1];
    // The bytes the save read, and its writes.
    const auto save = [&] {
        FileFaultsScope counting;
        EXPECT_TRUE(module->SaveData(DataFile()));
        return std::make_pair(counting.BytesRead(), counting.Writes());
    };
    for (const LoadedStatement& statement : LoadedStatements()) {
        SCOPED_TRACE(statement.name);
        const Outcome loaded = LoadOnce(statement, held, false, false);
        if (loaded.reported)
            continue;
        const auto [read, writes] = save();
        EXPECT_EQ(read, 0u);
        EXPECT_EQ(writes, 0);
        EXPECT_EQ(ReadBack(), loaded.file);
        // Nothing a save would have changed.
        ExpectReadAgainAsLoaded(loaded);
    }

    // A line deleted after the load goes at the next save.
    const Outcome loaded = LoadOnce(LoadedStatements()[1], held, false, false);
    ASSERT_FALSE(loaded.reported);
    module->LoadData();
    ASSERT_NE(module->DeleteData(1u), 0u);
    EXPECT_GT(save().second, 0);
    EXPECT_LT(ReadBack().size(), loaded.file.size());

    // A script's balance is read once: its record goes at the next save.
    module.reset();
    WriteData(held);
    MakeModule();
    module->ReadData(DataFile());
    CPComptaReleveItem balance;
    balance.type = CPComptaReleveItem::kSolde;
    balance.date = CPGetDate(14, 6, 2024);
    balance.montant = 321.5;
    ASSERT_TRUE(module->LoadInternetData(DataFile(), {balance}));
    ASSERT_NE(ReadBack().find("SOLD\t"), std::string::npos);
    EXPECT_GT(save().second, 0);
    EXPECT_EQ(ReadBack().find("SOLD\t"), std::string::npos);
}

// A card line that comes of age with the load is a line to go: the save
// after the load rewrites the file without its record, as it would after a
// reading of the whole file that day.
TEST_F(LoadedLinesTest, ACardLineThatAgedWithTheLoadGoesAtTheNextSave)
{
    SetAccountNumber("123");
    card = AddCard("4970XXXXXXXX9012", false);
    const std::string held =
        "OPER\t01/06/2024\tPRLV EDF\t-50,00\t\t\rECCB\t01/05/2024\tAGED\t-2,00\t[4970XXXXXXXX9012]\t\r";
    const Outcome loaded = LoadOnce(LoadedStatements()[6], held, false, false, false, CPGetDate(15, 7, 2024));
    ASSERT_TRUE(loaded.loaded);
    ASSERT_NE(loaded.file.find("AGED"), std::string::npos);
    FileFaultsScope counting;
    EXPECT_TRUE(module->SaveData(DataFile()));
    EXPECT_GT(counting.Writes(), 0);
    EXPECT_EQ(ReadBack().find("AGED"), std::string::npos);
}

// After a script's load the lines shown by id are those a reading of the
// whole file shows: the held lines' dates going back and forth, and the
// script's too, neither their ids' order nor that of the dates helps.
TEST_F(LoadedLinesTest, TheLinesShownByIdAfterALoadAreThoseOfAFullReading)
{
    std::string held;
    for (int n = 0; n < 300; ++n) {
        const int day = 1 + n * 7 % 28;
        held += std::string("OPER\t") + (day < 10 ? "0" : "") + std::to_string(day) + "/05/2024\tHELD " +
                std::to_string(n) + "\t-1,00\t\t\r";
    }
    WriteData(held);
    MakeModule();
    module->ReadData(DataFile());
    module->LoadData();
    std::vector<CPComptaReleveItem> script(200);
    for (int n = 0; n < 200; ++n) {
        script[static_cast<std::size_t>(n)].type = CPComptaReleveItem::kOperation;
        script[static_cast<std::size_t>(n)].date = CPGetDate(static_cast<unsigned short>(1 + n * 5 % 28), 5, 2024);
        script[static_cast<std::size_t>(n)].montant = -2 - n;
        CPSetPascalBytes(script[static_cast<std::size_t>(n)].libelle, "JOINED " + std::to_string(n));
    }
    ASSERT_TRUE(module->LoadInternetData(DataFile(), script));
    const std::vector<std::string> shown = Dump(module->GetShownLines());
    ASSERT_EQ(shown.size(), 500u);
    module.reset();
    MakeModule();
    module->ReadData(DataFile());
    module->LoadData();
    EXPECT_EQ(Dump(module->GetShownLines()), shown);
}

}  // namespace loaded_lines
