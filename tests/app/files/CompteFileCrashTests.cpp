// The account file through an interrupted process or a failing disk: each
// write of a session is stopped, torn or refused in turn, each sync and
// rename fails in turn, or the process running it is killed after a given
// write; the file must open again, with counts that agree with
// its blocks, numbers that stay unique and no operation the session did not
// write.

#include "tests/app/files/CompteFileTestSupport.h"

#include <cstring>
#include <set>

#include "app/application/ORVSmallNotes.h"
#include "framework/core/CPException.h"
#include "framework/core/CPText.h"
#include "tests/system/FaultyFileAccess.h"
#include "system/Calendar.h"
#include "system/RunLoop.h"
#include "tests/app/files/ScriptWaitTestSupport.h"
#include "tests/system/KilledChildTestSupport.h"

namespace {

Fork Block(unsigned int number, double montant, bool deleted)
{
    ORV3Operation op;
    op.header = ORV3CompteDataHeader(2);
    op.header.dataID = number;
    op.header.deleted = deleted;
    op.montant = montant;
    ORV3CompteDataBloc bloc;
    bloc.PutOperation(op);
    return Fork(bloc.data, bloc.data + sizeof bloc.data);
}

std::string LabelOf(const Operation& op)
{
    return std::string(reinterpret_cast<const char*>(op.libelle + 1), op.libelle[0]);
}

// Every label a session may write; the file's own operations have none.
const std::set<std::string>& WrittenLabels()
{
    static const std::set<std::string> labels = {"", "Loyer", "Courses", "Cinema", "Salaire"};
    return labels;
}

// What a test runs on an open account before closing it.
using Session = void (*)(OpenedCompte&);

// Three stores and a header change.
void ThreeStores(OpenedCompte& compte)
{
    Operation op = NewOp("Salaire", 2000);
    unsigned int position = 0;
    compte.AddOperation(op, &position, false);
    Operation first;
    ASSERT_TRUE(compte.GetOperation(512, &first));
    first.montant = 10;
    compte.ModifyOperation(512, first);
    compte.DeleteOperation(768);
    compte.SetReportValues(MontantSet(1, 2, 3));
}

// Adds, edits, split lines, deletes and a note.
void ScriptedSession(OpenedCompte& compte)
{
    unsigned int loyer = 0, courses = 0, cinema = 0;
    Operation op = NewOp("Loyer", -700);
    compte.AddOperation(op, &loyer, false);
    op = NewOp("Courses", -80);
    compte.AddOperation(op, &courses, false);
    SousOperation line;
    line.montant = -30;
    unsigned int line1 = 0, line2 = 0;
    compte.AddSousOperation(courses, line, &line1);
    line.montant = -50;
    compte.AddSousOperation(courses, line, &line2);

    Operation edited;
    compte.GetOperation(loyer, &edited);
    edited.status = 2;
    edited.montant = -710;
    compte.ModifyOperation(loyer, edited);
    SousOperation changed;
    compte.GetSousOperation(line1, &changed);
    changed.montant = -20;
    compte.ModifySousOperation(courses, changed, line1);

    const unsigned char words[] = "\x0Cpayer avant";
    CPText text(words);
    ORVSmallNoteInfos infos;
    compte.SetNote(kORVNoteOperation, loyer, 0, text, infos);

    op = NewOp("Cinema", -12);
    compte.AddOperation(op, &cinema, false);
    compte.DeleteSousOperation(courses, line2);
    compte.DeleteOperation(cinema);
    compte.DeleteOperation(1280);  // one of the file's own, number 7
}

class CompteFileCrash : public CompteFileFixture {
protected:
    // No real sync in these tests, whose runs are many: a fault scope
    // counts them instead.
    FileFaultsScope unsynced;

    void SetUp() override
    {
        CompteFileFixture::SetUp();
        SetClockForTesting(CPDateToUnixSeconds(kNow));
        file = MakeCompteFile("Compte");
        resources = ReadBytes(ResourcePath());
        // Five operations, one deleted; the header counts six (a damaged
        // file), and a closed file's end block and image follow.
        ORV3CompteInfos infos;
        infos.nbOfOperations = 6;
        infos.autoIncrement = 10;
        infos.lastReloadDate = kNow;
        ORV3CompteHeaderBloc header;
        header.Put(infos);
        original.assign(BlocBytes(header), BlocBytes(header) + sizeof header);
        for (unsigned int n = 1; n <= 5; ++n) {
            const Fork block = Block(2 * n - 1, double(n), n == 3);
            original.insert(original.end(), block.begin(), block.end());
        }
        ORV3CompteEndBloc end;
        end.Put(kNow);
        original.insert(original.end(), end.data, end.data + sizeof end.data);
        original.insert(original.end(), 30, 0xEE);
    }
    void TearDown() override
    {
        SetClockForTesting(std::nullopt);
        CompteFileFixture::TearDown();
    }

    std::filesystem::path ResourcePath() const { return file.GetPath().string() + ".rsrc"; }
    void Reset()
    {
        RemoveTemporariesIn(root);
        for (const auto& entry : std::filesystem::directory_iterator(root))
            if (entry.path().filename().string().rfind("Compte.", 0) == 0 && entry.path() != ResourcePath())
                std::filesystem::remove(entry.path());
        WriteBytes(file.GetPath(), original);
        WriteBytes(ResourcePath(), resources);
    }

    // Opens, runs the session and closes; the account closed is given back.
    std::unique_ptr<OpenedCompte> Run(Session session)
    {
        dialogs.answers = {true, true, true};
        auto compte = std::make_unique<OpenedCompte>(*container, file);
        try {
            compte->ICompte(false, true, true, false);
            session(*compte);
            compte->CloseFile();
        } catch (...) {
            compte.reset();
            throw;
        }
        return compte;
    }

    // The writes of a whole session.
    int CountWrites(Session session)
    {
        Reset();
        std::unique_ptr<OpenedCompte> closed;
        FileFaultsScope counting;
        closed = Run(session);
        return counting.Writes();
    }

    // The file opens (repair answered yes): its header counts and sums what
    // the walk finds, numbers are unique and below the counter, every
    // operation is one the file or the session wrote, and each operation
    // counts its live split lines.
    void ExpectSound()
    {
        dialogs.answers = {true, true, true};
        OpenedCompte compte(*container, file);
        compte.ICompte(false, true, true, false);
        std::set<unsigned int> numbers;
        double sums[3] = {0, 0, 0};
        Operation op;
        unsigned int position = 0;
        unsigned int count = 0;
        for (bool more = compte.GetFirstOperation(&op, &position); more;
             more = compte.GetNextOperation(&op, &position)) {
            ++count;
            EXPECT_TRUE(numbers.insert(+op.header.dataID).second) << +op.header.dataID;
            EXPECT_LT(+op.header.dataID, +compte.GetInfos().autoIncrement);
            EXPECT_TRUE(WrittenLabels().count(LabelOf(op))) << LabelOf(op);
            if (op.status <= 2)
                sums[op.status] += op.montant;
            short lines = 0;
            double montant = 0;
            SousOperation line;
            unsigned int at = 0;
            for (bool more = compte.GetFirstSousOperation(op, &line, &at); more;
                 more = compte.GetNextSousOperation(op, &line, &at)) {
                ++lines;
                montant += line.montant;
            }
            EXPECT_EQ(lines, +op.sousOpsNbr);
            EXPECT_DOUBLE_EQ(montant, +op.montantSousOp);
        }
        EXPECT_GE(count, 3u);
        EXPECT_EQ(count, compte.GetNbOfOperations());
        MontantSet header;
        compte.GetSumsValues(&header);
        EXPECT_NEAR(sums[0], +header.prevu, 1e-9);
        EXPECT_NEAR(sums[1], +header.engage, 1e-9);
        EXPECT_NEAR(sums[2], +header.pointe, 1e-9);
        CMacFileStream stream(file);
        stream.Open(kCPReadAccess);
        ORV3CheckCompteInfos(ORV3ReadHeaderBloc(stream));
    }

    // The data fork's end block, or 0.
    static std::size_t EndBlockOf(const Fork& data)
    {
        for (std::size_t at = 512; at + 18 <= data.size(); at += 256) {
            const std::uint32_t marker = std::uint32_t(data[at]) << 24 | std::uint32_t(data[at + 1]) << 16 |
                                         std::uint32_t(data[at + 2]) << 8 | data[at + 3];
            if (marker == kCompteDataMarker && data[at + 4] == kEndOfData)
                return at;
        }
        return 0;
    }
    // A file that still holds the image it was opened with holds the very
    // blocks that image counts: no change went to the file before the
    // image was cut off.
    void ExpectImageOfItsBlocks()
    {
        const Fork data = ReadBytes(file.GetPath());
        const std::size_t end = EndBlockOf(data);
        const std::size_t originalEnd = EndBlockOf(original);
        if (end == 0 || originalEnd == 0 ||
            !std::equal(data.begin() + std::ptrdiff_t(end) + 18, data.end(),
                        original.begin() + std::ptrdiff_t(originalEnd) + 18, original.end()))
            return;
        EXPECT_EQ(originalEnd, end);
        EXPECT_TRUE(std::equal(data.begin() + 512, data.begin() + std::ptrdiff_t(end), original.begin() + 512,
                               original.begin() + std::ptrdiff_t(originalEnd)));
    }

    // Every fault at every write, sync and rename of the session in turn:
    // a process that dies leaves a file that opens; any other fault is
    // reported by the session, and leaves no temporary file either. The
    // resource fork is written whole at each of its writes: it opens too.
    void EnumerateWrites(Session session, int atLeast)
    {
        std::vector<FileFaultCase> cases;
        {
            Reset();
            std::unique_ptr<OpenedCompte> closed;
            {
                // What the session and its closing write, the resource
                // forks included.
                FileFaultsScope counting;
                closed = Run(session);
                ASSERT_GE(counting.Writes(), atLeast);
                ASSERT_GE(counting.Syncs(), 1);
                cases = EveryFileFault(counting);
            }
            // The deletion that follows could report no failure: it has
            // nothing left to write.
            FileFaultsScope counting;
            closed.reset();
            EXPECT_EQ(0, counting.Writes());
            EXPECT_EQ(0, counting.Renames());
        }
        ExpectSound();
        for (const FileFaultCase& c : cases) {
            SCOPED_TRACE(testing::Message() << FileFaultName(c.fault) << " at " << c.at);
            Reset();
            {
                FileFaultsScope armed(c.fault, c.at);
                if (KillsTheProcess(c.fault)) {
                    EXPECT_THROW(Run(session), SimulatedCrash);
                } else {
                    // Handed back to the caller, the sets' order records
                    // included.
                    EXPECT_THROW(Run(session), CPException);
                    EXPECT_TRUE(armed.Fired());
                }
            }
            if (!KillsTheProcess(c.fault)) {
                EXPECT_EQ(TemporariesIn(root), std::vector<std::string>{});
                // What a failed append let through is taken back: whole
                // blocks, then at most an end block and its image.
                const Fork data = ReadBytes(file.GetPath());
                EXPECT_TRUE(EndBlockOf(data) != 0 || (data.size() - 512) % 256 == 0) << data.size() << " bytes";
            }
            ExpectImageOfItsBlocks();
            ExpectSound();
        }
    }

    CPFileSpec file;
    Fork original;
    Fork resources;
};

TEST_F(CompteFileCrash, EveryWriteOfThreeStoresStoppedOrTornLeavesAFileThatOpens)
{
    EnumerateWrites(ThreeStores, 8);  // cut, header, three stores, image at least
}

TEST_F(CompteFileCrash, EveryWriteOfAScriptedSessionStoppedOrTornLeavesAFileThatOpens)
{
    EnumerateWrites(ScriptedSession, 20);
}

// The same with a file closed properly, whose image the opening uses and
// leaves in the file until the session's first change.
TEST_F(CompteFileCrash, EveryWriteOfASessionOnAFileWithItsImageLeavesAFileThatOpens)
{
    Reset();
    Run([](OpenedCompte&) {});
    original = ReadBytes(file.GetPath());
    resources = ReadBytes(ResourcePath());
    ASSERT_NE(0u, EndBlockOf(original));
    for (const Session session : {Session(ThreeStores), Session(ScriptedSession)})
        EnumerateWrites(session, 8);
}

// The session runs in a child process, which stops before write k + 1,
// says through a pipe how many writes it made and is then killed: nothing
// of the process's state survives but what reached the files.
TEST_F(CompteFileCrash, ASessionKilledAfterAGivenWriteLeavesAFileThatOpens)
{
    const int writes = CountWrites(ScriptedSession);
    ASSERT_GE(writes, 20);
    std::vector<int> stops;
    for (int k = 1; k < writes; k += 3)
        stops.push_back(k);
    stops.push_back(writes - 1);
    for (const int k : stops) {
        SCOPED_TRACE(testing::Message() << "killed after write " << k);
        Reset();
        const KilledChild child = RunInChildThenKill([&] {
            FileFaultsScope stop(FileFault::Stop, k + 1);
            try {
                Run(ScriptedSession);
            } catch (const SimulatedCrash&) {
                return stop.Writes() - 1;
            }
            return stop.Writes();
        });
        ASSERT_TRUE(child.ran);
        EXPECT_EQ(k, child.reported);
        EXPECT_TRUE(child.killed);
        ExpectSound();
    }
}

// The operations of an open account: number, label and amount of each.
std::vector<std::string> OperationsOf(OpenedCompte& compte)
{
    std::vector<std::string> all;
    Operation op;
    unsigned int position = 0;
    for (bool more = compte.GetFirstOperation(&op, &position); more; more = compte.GetNextOperation(&op, &position))
        all.push_back(std::to_string(+op.header.dataID) + " " + LabelOf(op) + " " + std::to_string(+op.montant));
    return all;
}

// A save whose sync fails, at each sync of the closing: the closing says
// so, and the file opens with the operations it held before the save.
TEST_F(CompteFileCrash, ASaveWhoseSyncFailsIsReportedAndTheFileOpensAsBefore)
{
    auto session = [&] {
        Reset();
        dialogs.answers = {true, true, true};
        auto compte = std::make_unique<OpenedCompte>(*container, file);
        compte->ICompte(false, true, true, false);
        ThreeStores(*compte);
        return compte;
    };
    int syncs = 0;
    std::vector<std::string> before;
    {
        auto compte = session();
        before = OperationsOf(*compte);
        FileFaultsScope counting;
        ASSERT_TRUE(compte->CloseFile());
        syncs = counting.Syncs();
    }
    ASSERT_GE(syncs, 1);
    for (int k = 1; k <= syncs; ++k) {
        SCOPED_TRACE(testing::Message() << "sync " << k);
        {
            auto compte = session();
            FileFaultsScope failing(FileFault::FailSync, k);
            EXPECT_THROW(compte->CloseFile(), CPException);
            EXPECT_TRUE(failing.Fired());
        }
        EXPECT_EQ(TemporariesIn(root), std::vector<std::string>{});
        dialogs.answers = {true, true, true};
        OpenedCompte reopened(*container, file);
        reopened.ICompte(false, true, true, false);
        EXPECT_EQ(OperationsOf(reopened), before);
        reopened.CloseFile();
    }
}

TEST_F(CompteFileCrash, RefusedOpeningWritesNothing)
{
    Reset();
    dialogs.answers = {false};
    FileFaultsScope counting;
    OpenedCompte compte(*container, file);
    EXPECT_THROW(compte.ICompte(false, true, true, false), CPException);
    EXPECT_EQ(0, counting.Writes());
    EXPECT_EQ(original, ReadBytes(file.GetPath()));
    EXPECT_EQ(resources, ReadBytes(ResourcePath()));
}

TEST_F(CompteFileCrash, CloseWhileAScriptWaitsIsRefusedAndTheAccountStaysOpen)
{
    Reset();
    dialogs.answers = {true};
    auto compte = std::make_unique<OpenedCompte>(*container, file);
    compte->ICompte(false, true, true, false);
    const Fork open = ReadBytes(file.GetPath());

    const std::vector<bool> closed = CloseAttemptsDuringScriptWait([&] { return compte->CloseFile(); });

    EXPECT_EQ(std::vector<bool>{false}, closed);
    EXPECT_EQ(open, ReadBytes(file.GetPath()));  // nothing of the closing written
    EXPECT_FALSE(compte->IsBeingClosed());
    compte->SetType(2);  // still open for writing
    EXPECT_TRUE(compte->CloseFile());
    EXPECT_GT(ReadBytes(file.GetPath()).size(), open.size());
}

}  // namespace
