// Copies of an account file: the history area laid out from a date, the
// balances kept by status, the currency conversion, and a copy cut at each
// of its writes.

#include "tests/app/files/CompteFileTestSupport.h"

#include <cstring>
#include <map>

#include "app/files/ORV3CompteReader.h"
#include "framework/core/CPException.h"
#include "tests/system/FaultyFileAccess.h"
#include "system/Calendar.h"

namespace {

constexpr CPDate kJan2019 = 3629145600u;
constexpr CPDate kJan2020 = 3660681600u;

struct StoredOp {
    unsigned int number;
    CPDate date;
    OpStatus status;
    double montant;
    std::vector<double> lines;
};

// Balances by status: opening balance plus sums.
MontantSet Balances(const ORV3CompteInfos& infos)
{
    return MontantSet(infos.report.prevu + infos.total.prevu, infos.report.engage + infos.total.engage,
                      infos.report.pointe + infos.total.pointe);
}

void ExpectSameBalances(const MontantSet& a, const MontantSet& b)
{
    EXPECT_NEAR(a.prevu, b.prevu, 1e-9);
    EXPECT_NEAR(a.engage, b.engage, 1e-9);
    EXPECT_NEAR(a.pointe, b.pointe, 1e-9);
}

class CompteCopyTest : public CompteFileFixture {
protected:
    void SetUp() override
    {
        CompteFileFixture::SetUp();
        SetClockForTesting(CPDateToUnixSeconds(kNow));
    }
    void TearDown() override
    {
        source.reset();
        SetClockForTesting(std::nullopt);
        CompteFileFixture::TearDown();
    }

    // A closed account file holding `ops` (with their split lines) in the
    // given order, its header counting them, then opened as `source`.
    void OpenSource(const std::vector<StoredOp>& ops, DeviseCode devise = 0, MontantSet report = MontantSet())
    {
        sourceFile = MakeCompteFile("Source.cpt");
        ORV3CompteInfos infos;
        infos.devise = devise;
        infos.report = report;
        infos.lastReloadDate = kNow;
        Fork blocks;
        for (const StoredOp& stored : ops) {
            ORV3Operation op;
            op.header.dataID = stored.number;
            op.date = stored.date;
            op.status = stored.status;
            op.montant = stored.montant;
            op.sousOpsNbr = static_cast<short>(stored.lines.size());
            for (double line : stored.lines)
                op.montantSousOp += line;
            const Fork bytes = OperationBlockBytes(op);
            blocks.insert(blocks.end(), bytes.begin(), bytes.end());
            unsigned int n = 1;
            for (double line : stored.lines) {
                const Fork lineBytes = LineBytes(stored.number, n++, line);
                blocks.insert(blocks.end(), lineBytes.begin(), lineBytes.end());
            }
            infos.total.Add(stored.status, stored.montant);
            ++infos.nbOfOperations;
            infos.autoIncrement =
                static_cast<std::uint16_t>(std::max<unsigned int>(infos.autoIncrement, stored.number + 1));
        }
        ORV3CompteHeaderBloc header;
        header.Put(infos);
        Fork fork(BlocBytes(header), BlocBytes(header) + sizeof header);
        fork.insert(fork.end(), blocks.begin(), blocks.end());
        ORV3CompteEndBloc end;
        end.Put(kNow);
        fork.insert(fork.end(), end.data, end.data + sizeof end.data);
        WriteBytes(sourceFile.GetPath(), fork);

        source = std::make_unique<OpenedCompte>(*container, sourceFile);
        source->ICompte(false, true, true, false);
        ASSERT_EQ(Questions(), 0u);
    }
    void Copy(const std::string& name, unsigned int devise, unsigned int historyDate)
    {
        CPFileSpec target(root / name);
        static_cast<ORV3Compte&>(*source).CopyToFile(target, nullptr, devise, historyDate);
    }
    static ORV3CompteInfos HeaderOf(const std::filesystem::path& path)
    {
        CMacFileStream stream{CPFileSpec(path)};
        stream.Open(kCPReadAccess);
        return ORV3ReadHeaderBloc(stream);
    }
    // The operations of the file by number: their amounts, and their lines'.
    static std::map<unsigned int, std::vector<double>> Contents(const std::filesystem::path& path)
    {
        CPFileSpec spec(path);
        ORV3CompteReader reader(spec);
        std::map<unsigned int, std::vector<double>> contents;
        Operation op;
        unsigned int position = 0;
        for (bool more = reader.GetFirstOperation(&op, &position); more;
             more = reader.GetNextOperation(&op, &position)) {
            const unsigned int number = op.header.dataID;
            auto& entry = contents[number];
            const double montant = op.montant;
            entry.push_back(montant);
            SousOperation line;
            unsigned int at = 0;
            for (bool l = reader.GetFirstSousOperation(number, &line, &at); l;
                 l = reader.GetNextSousOperation(number, &line, &at)) {
                const double lineMontant = line.montant;
                entry.push_back(lineMontant);
            }
        }
        return contents;
    }
    // Opens the file as a document (no repair question) and counts its
    // live operations.
    unsigned int OpenAndCount(const std::filesystem::path& path)
    {
        dialogs.shown.clear();
        OpenedCompte compte(*container, CPFileSpec(path));
        compte.ICompte(false, true, true, false);
        EXPECT_EQ(Questions(), 0u);
        unsigned int count = 0;
        Operation op;
        unsigned int position = 0;
        for (bool more = compte.GetFirstOperation(&op, &position); more; more = compte.GetNextOperation(&op, &position))
            ++count;
        compte.CloseFile();
        return count;
    }

    // The alerts and questions shown, progress dials aside.
    std::size_t Questions() const
    {
        std::size_t n = 0;
        for (const auto& shown : dialogs.shown)
            n += shown.kind != CPRecordingDialogs::Kind::Progress;
        return n;
    }

    CPFileSpec sourceFile;
    std::unique_ptr<OpenedCompte> source;
};

// Operations of 2019, one with split lines, in no date order.
std::vector<StoredOp> Year2019()
{
    return {
        {1, kJan2019 + 40 * kDay, 1, -100, {-60, -40}},
        {3, kJan2019 + 10 * kDay, 2, 2000, {}},
        {5, kJan2019 + 300 * kDay, 0, -35.5, {-35.5}},
        {7, kJan2019 + 10 * kDay, 1, -12, {}},
    };
}

// All of 2019 before a history date of 1 January 2020: every block is
// history, nothing is live, and the balances by status are the source's.
TEST_F(CompteCopyTest, AHistoryDateAfterEveryOperationMakesItAllHistory)
{
    OpenSource(Year2019(), 0, MontantSet(10, 20, 30));
    const ORV3CompteInfos before = source->GetInfos();
    Copy("Copie.cpt", 0, kJan2020);

    const ORV3CompteInfos copied = HeaderOf(root / "Copie.cpt");
    EXPECT_EQ(copied.historiqueDate, kJan2020);
    EXPECT_EQ(copied.historiqueOffset, 7u * kORV3CompteDataBlocSize);  // four operations, three lines
    EXPECT_EQ(copied.nbOfOperations, 0u);
    EXPECT_TRUE(copied.total.IsNull());
    EXPECT_EQ(copied.reload, 1);
    ExpectSameBalances(Balances(copied), Balances(before));

    const std::map<unsigned int, std::vector<double>> expected = {
        {1, {-100, -60, -40}}, {3, {2000}}, {5, {-35.5, -35.5}}, {7, {-12}}};
    EXPECT_EQ(Contents(root / "Copie.cpt"), expected);
    EXPECT_EQ(OpenAndCount(root / "Copie.cpt"), 0u);
}

// The copy carries the source's preference records (those already stored
// and the settings changed since the opening), its account notes and the
// sticky note of an operation, which follows the operation to its new place.
TEST_F(CompteCopyTest, PreferencesAndNotesGoWithTheCopy)
{
    OpenSource(Year2019());
    ORVComptePalmPrefs palm;
    palm.enabled = 1;
    palm.linkID = 4242;
    source->SetPrefs(palm);  // stored at once
    ORVCompteListPrefs list;
    source->GetPrefs(&list);
    list.showSoldes = 0;
    list.soldesMode = 2;
    source->SetPrefs(list);  // held until the account is saved
    {
        const unsigned char words[] =
            "\x0E"
            "Appeler banque";
        CPText text(words);
        unsigned char title[] = "\x06Rappel";
        source->SetNote(3, title, text);
    }
    unsigned int position = 0;
    Operation op;
    for (bool more = source->GetFirstOperation(&op, &position); more && op.header.dataID != 5;
         more = source->GetNextOperation(&op, &position)) {
    }
    const unsigned int number = op.header.dataID;
    ASSERT_EQ(number, 5u);
    {
        const unsigned char words[] = "\x0Bpayer avant";
        CPText text(words);
        ORVSmallNoteInfos infos;
        ASSERT_TRUE(source->SetNote(kORVNoteOperation, position, 0, text, infos));
    }

    Copy("Copie.cpt", 0, 0);

    {
        OpenedCompte copy(*container, CPFileSpec(root / "Copie.cpt"));
        copy.ICompte(false, true, true, false);
        ORVComptePalmPrefs copiedPalm;
        ASSERT_TRUE(copy.GetPrefs(&copiedPalm));
        EXPECT_EQ(+copiedPalm.enabled, 1);
        EXPECT_EQ(+copiedPalm.linkID, 4242);
        ORVCompteListPrefs copiedList;
        copy.GetPrefs(&copiedList);
        EXPECT_EQ(+copiedList.showSoldes, 0);
        EXPECT_EQ(+copiedList.soldesMode, 2);
        {
            CPText text;
            unsigned char title[256] = {0};
            ASSERT_TRUE(copy.GetNote(3, title, text));
            unsigned char words[256] = {0};
            EXPECT_EQ(std::string(reinterpret_cast<char*>(title + 1), title[0]), "Rappel");
            text.GetAsString(words);
            EXPECT_EQ(std::string(reinterpret_cast<char*>(words + 1), words[0]), "Appeler banque");
        }
        unsigned int at = 0;
        bool found = false;
        Operation copied;
        for (bool more = copy.GetFirstOperation(&copied, &at); more; more = copy.GetNextOperation(&copied, &at)) {
            if (const unsigned int copiedNumber = copied.header.dataID; copiedNumber == 5) {
                found = true;
                break;
            }
        }
        ASSERT_TRUE(found);
        {
            CPText text;
            ORVSmallNoteInfos infos;
            ASSERT_TRUE(copy.GetNote(kORVNoteOperation, at, 0, text, infos));
            unsigned char words[256] = {0};
            text.GetAsString(words);
            EXPECT_EQ(std::string(reinterpret_cast<char*>(words + 1), words[0]), "payer avant");
        }
        copy.CloseFile();
    }

    // Still there once the copy has been saved and opened again.
    OpenedCompte again(*container, CPFileSpec(root / "Copie.cpt"));
    again.ICompte(false, true, true, false);
    ORVCompteListPrefs reread;
    again.GetPrefs(&reread);
    EXPECT_EQ(+reread.soldesMode, 2);
    again.CloseFile();
}

// Without a history date all is live; with a date inside the year, the
// operations from it are live and their lines follow them.
TEST_F(CompteCopyTest, TheHistoryDateSplitsTheOperationsInDateOrder)
{
    struct Case {
        CPDate historyDate;
        unsigned int live;
        std::uint32_t historyBlocks;
    };
    const Case cases[] = {
        {0, 4, 0},
        {kJan2019 + 20 * kDay, 2, 2},  // operations 3 and 7 (the 10th day) are history
        {kJan2019 + 41 * kDay, 1, 5},  // then 1 and its two lines
    };
    int n = 0;
    OpenSource(Year2019(), 0, MontantSet(1, 2, 3));
    const MontantSet balances = Balances(source->GetInfos());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.historyDate);
        const std::string name = "Copie" + std::to_string(++n) + ".cpt";
        Copy(name, 0, c.historyDate);
        const ORV3CompteInfos copied = HeaderOf(root / name);
        EXPECT_EQ(copied.historiqueDate, c.historyDate);
        EXPECT_EQ(copied.historiqueOffset, c.historyBlocks * kORV3CompteDataBlocSize);
        EXPECT_EQ(copied.nbOfOperations, c.live);
        ExpectSameBalances(Balances(copied), balances);
        EXPECT_EQ(Contents(root / name).size(), 4u);
        EXPECT_EQ(OpenAndCount(root / name), c.live);
    }
}

// A copy into euros converts every amount at the fixed rate and marks the
// source converted; without a currency the source is left alone.
TEST_F(CompteCopyTest, ACopyIntoEurosConvertsAndMarksTheSource)
{
    OpenSource({{1, kJan2019, 1, 655.957, {655.957}}, {3, kJan2019 + kDay, 2, -65.5957, {}}}, kFranc,
               MontantSet(6.55957, 0, 0));
    Copy("Meme.cpt", 0, 0);
    EXPECT_EQ(HeaderOf(sourceFile.GetPath()).converted, 0);

    Copy("Euros.cpt", kEuro, 0);
    EXPECT_EQ(HeaderOf(sourceFile.GetPath()).converted, 1);
    const ORV3CompteInfos copied = HeaderOf(root / "Euros.cpt");
    EXPECT_EQ(copied.devise, kEuro);
    const auto contents = Contents(root / "Euros.cpt");
    ASSERT_EQ(contents.size(), 2u);
    EXPECT_NEAR(contents.at(1)[0], 100, 1e-9);
    EXPECT_NEAR(contents.at(1)[1], 100, 1e-9);
    EXPECT_NEAR(contents.at(3)[0], -10, 1e-9);
    ExpectSameBalances(Balances(copied), MontantSet(1, 100, -10));
}

// A currency with no known rate is refused before anything is copied: the
// alert of the copy, the silent cancellation, no target, and the source
// as it was.
TEST_F(CompteCopyTest, AnUnknownRateIsRefusedAndLeavesNothing)
{
    OpenSource(Year2019(), kFranc);
    const Fork data = ReadBytes(sourceFile.GetPath());
    try {
        Copy("Inconnue.cpt", ORVDeviseCode("XYZ"), 0);
        FAIL() << "copied";
    } catch (const CPException& e) {
        EXPECT_EQ(e.GetError(), 0);
    }
    ASSERT_EQ(Questions(), 1u);
    EXPECT_NE(dialogs.shown.back().message.find("copie du compte"), std::string::npos) << dialogs.shown.back().message;
    EXPECT_FALSE(std::filesystem::exists(root / "Inconnue.cpt"));
    EXPECT_EQ(ReadBytes(sourceFile.GetPath()), data);
}

// A copy into an open account that fails leaves the target broadcasting.
TEST_F(CompteCopyTest, AFailedCopyIntoAnOpenAccountSwitchesBroadcastingBackOn)
{
    OpenSource(Year2019(), kFranc);
    Copy("Cible.cpt", 0, 0);
    OpenedCompte target(*container, CPFileSpec(root / "Cible.cpt"));
    target.ICompte(false, true, true, false);
    try {
        static_cast<ORV3Compte&>(*source).CopyToCompte(target, nullptr, ORVDeviseCode("XYZ"), 0);
        FAIL() << "copied";
    } catch (const CPException& e) {
        EXPECT_EQ(e.GetError(), 0);
    }
    EXPECT_TRUE(target.IsBroadcasting());
    EXPECT_THROW(static_cast<ORV3Compte&>(*source).CopyToCompte(*source, nullptr, 0, 0), CPException);
    target.CloseFile();
}

// The copy never goes over the source's own file, nor over a document open.
TEST_F(CompteCopyTest, RefusesTheSourceAndOpenDocuments)
{
    OpenSource(Year2019());
    const Fork data = ReadBytes(sourceFile.GetPath());
    EXPECT_THROW(Copy("Source.cpt", 0, 0), CPException);
    EXPECT_EQ(ReadBytes(sourceFile.GetPath()), data);

    Copy("Ouvert.cpt", 0, 0);
    const CPFileSpec other(root / "Ouvert.cpt");
    OpenedCompte open(*container, other);
    open.ICompte(false, true, true, false);
    const Fork openData = ReadBytes(other.GetPath());
    EXPECT_THROW(Copy("Ouvert.cpt", 0, 0), CPException);
    EXPECT_EQ(ReadBytes(other.GetPath()), openData);
}

// A copy cut at each of its writes: the target is absent, or still the old
// file it replaces, or complete; the source is unchanged.
TEST_F(CompteCopyTest, ACopyCutAtAnyWriteLeavesTargetAbsentOrComplete)
{
    OpenSource(Year2019(), 0, MontantSet(5, 0, 0));
    const Fork data = ReadBytes(sourceFile.GetPath());
    const Fork resources = ReadBytes(sourceFile.GetPath().string() + ".rsrc");
    const Fork old = {1, 2, 3};
    auto prepare = [&](bool oldFile) {
        RemoveTemporariesIn(root);
        std::filesystem::remove(root / "Compte.cpt");
        std::filesystem::remove(root / "Compte.cpt.rsrc");
        if (oldFile)
            WriteBytes(root / "Compte.cpt", old);
    };
    std::map<unsigned int, std::vector<double>> contents;
    for (const bool oldFile : {false, true}) {
        int writes = 0;
        prepare(oldFile);
        {
            FileFaultsScope counting;
            Copy("Compte.cpt", 0, kJan2019 + 20 * kDay);
            writes = counting.Writes();
        }
        ASSERT_GT(writes, 5);
        const auto whole = Contents(root / "Compte.cpt");
        if (!oldFile)
            contents = whole;
        EXPECT_EQ(whole, contents);
        for (int n = 1; n <= writes; ++n) {
            SCOPED_TRACE(testing::Message() << "write " << n << (oldFile ? " over an old file" : ""));
            prepare(oldFile);
            bool crashed = false;
            bool reached = true;
            {
                FileFaultsScope fault(FileFault::Tear, n);
                try {
                    Copy("Compte.cpt", 0, kJan2019 + 20 * kDay);
                } catch (const SimulatedCrash&) {
                    crashed = true;
                } catch (const CPException&) {
                    // The failure of what came after the "death", which a
                    // handler turned into an error of its own.
                    crashed = fault.Crashed();
                }
                reached = fault.Writes() >= n;
            }
            // Over an old file, the last writes are those of the copy's
            // deletion (its resource sets), which report to no one: the
            // copy is then whole, as checked below.
            if (!oldFile) {
                EXPECT_EQ(crashed, reached);
            }
            if (std::filesystem::exists(root / "Compte.cpt")) {
                const Fork now = ReadBytes(root / "Compte.cpt");
                if (oldFile && now == old)
                    continue;
                EXPECT_EQ(Contents(root / "Compte.cpt"), contents);
            } else {
                EXPECT_FALSE(oldFile);
            }
            EXPECT_EQ(ReadBytes(sourceFile.GetPath()), data);
            EXPECT_EQ(ReadBytes(sourceFile.GetPath().string() + ".rsrc"), resources);
        }
    }
}

}  // namespace
