// The account file through an interrupted process: each write of an
// opening (with the cut of a closed file's tail), of three header changes
// and of a closing is stopped or torn in turn; the file must open again,
// with counts that agree with its blocks and numbers that stay unique.

#include "tests/app/files/CompteFileTestSupport.h"

#include <cstring>
#include <set>

#include "framework/core/CPException.h"
#include "framework/persistence/CPStreamFaults.h"
#include "system/Calendar.h"
#include "system/RunLoop.h"
#include "tests/framework/languages/ScriptTestSupport.h"

namespace {

using Fork = std::vector<std::uint8_t>;

constexpr CPDate kNow = 3900000000u;

Fork ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Fork(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::filesystem::path& path, const Fork& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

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

class CompteFileCrash : public CompteFileFixture {
protected:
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
        original.assign(header.infos, header.infos + sizeof header);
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
        CPStreamFaults::Disarm();
        SetClockForTesting(std::nullopt);
        CompteFileFixture::TearDown();
    }

    std::filesystem::path ResourcePath() const { return file.GetPath().string() + ".rsrc"; }
    void Reset()
    {
        for (const auto& entry : std::filesystem::directory_iterator(root))
            if (entry.path().filename().string().rfind("Compte.", 0) == 0 && entry.path() != ResourcePath())
                std::filesystem::remove(entry.path());
        WriteBytes(file.GetPath(), original);
        WriteBytes(ResourcePath(), resources);
    }

    // Opens, changes three header fields and closes.
    void Run()
    {
        dialogs.answers = {true, true, true};
        auto compte = std::make_unique<OpenedCompte>(*container, file);
        try {
            compte->ICompte(false, true, true, false);
            compte->SetType(3);
            compte->SetLockDate(kNow - 86400);
            compte->SetReportValues(MontantSet(1, 2, 3));
            compte->CloseFile();
        } catch (...) {
            compte.reset();
            throw;
        }
    }

    // The file opens (repair answered yes) with its live operations counted
    // once, unique numbers and a sound header.
    void ExpectSound()
    {
        dialogs.answers = {true, true, true};
        OpenedCompte compte(*container, file);
        compte.ICompte(false, true, true, false);
        std::set<unsigned int> numbers;
        Operation op;
        unsigned int position = 0;
        unsigned int count = 0;
        for (bool more = compte.GetFirstOperation(&op, &position); more;
             more = compte.GetNextOperation(&op, &position)) {
            ++count;
            EXPECT_TRUE(numbers.insert(+op.header.dataID).second);
        }
        EXPECT_EQ(4u, count);
        EXPECT_EQ(4u, compte.GetNbOfOperations());
        EXPECT_GT(+compte.GetInfos().autoIncrement, 9);
        MontantSet sums;
        compte.GetSumsValues(&sums);
        EXPECT_DOUBLE_EQ(1 + 2 + 4 + 5, +sums.engage);
        CMacFileStream stream(file);
        stream.Open(kCPReadAccess);
        ORV3CheckCompteInfos(ORV3ReadHeaderBloc(stream));
    }

    CPFileSpec file;
    Fork original;
    Fork resources;
};

TEST_F(CompteFileCrash, EveryWriteStoppedOrTornLeavesAFileThatOpens)
{
    Reset();
    int writes = 0;
    {
        CPStreamFaultsScope counting(0, CPStreamFault::Stop);
        Run();
        writes = CPStreamFaults::Writes();
    }
    ASSERT_GE(writes, 6);  // cut, header, three changes, image at least
    ExpectSound();

    for (const CPStreamFault fault : {CPStreamFault::Stop, CPStreamFault::Tear}) {
        for (int k = 1; k <= writes; ++k) {
            SCOPED_TRACE(testing::Message() << (fault == CPStreamFault::Stop ? "stop" : "tear") << " write " << k);
            Reset();
            {
                CPStreamFaultsScope armed(k, fault);
                EXPECT_THROW(Run(), CPSimulatedCrash);
            }
            ExpectSound();
        }
    }
}

TEST_F(CompteFileCrash, RefusedOpeningWritesNothing)
{
    Reset();
    dialogs.answers = {false};
    CPStreamFaultsScope counting(0, CPStreamFault::Stop);
    OpenedCompte compte(*container, file);
    EXPECT_THROW(compte.ICompte(false, true, true, false), CPException);
    EXPECT_EQ(0, CPStreamFaults::Writes());
    EXPECT_EQ(original, ReadBytes(file.GetPath()));
    EXPECT_EQ(resources, ReadBytes(ResourcePath()));
}

// A run loop that tries to close the account while the script waits.
class ClosingRunLoop : public MainRunLoop {
public:
    explicit ClosingRunLoop(ORV3Compte& compte) : mCompte(compte) {}
    void RunFor(unsigned long) override { closed.push_back(mCompte.CloseFile()); }
    std::vector<bool> closed;

private:
    ORV3Compte& mCompte;
};

TEST_F(CompteFileCrash, CloseWhileAScriptWaitsIsRefusedAndTheAccountStaysOpen)
{
    Reset();
    dialogs.answers = {true};
    auto compte = std::make_unique<OpenedCompte>(*container, file);
    compte->ICompte(false, true, true, false);
    const Fork open = ReadBytes(file.GetPath());

    auto loop = std::make_unique<ClosingRunLoop>(*compte);
    ClosingRunLoop& closing = *loop;
    auto previous = InstallMainRunLoop(std::move(loop));
    TestRunner runner;
    runner.Run("WAIT\tTIME=1\r");
    const std::vector<bool> closed = closing.closed;
    InstallMainRunLoop(std::move(previous));

    EXPECT_EQ(std::vector<bool>{false}, closed);
    EXPECT_EQ(open, ReadBytes(file.GetPath()));  // nothing of the closing written
    EXPECT_FALSE(compte->IsBeingClosed());
    compte->SetType(2);  // still open for writing
    EXPECT_TRUE(compte->CloseFile());
    EXPECT_GT(ReadBytes(file.GetPath()).size(), open.size());
}

}  // namespace
