// Stores inside a bulk-change bracket: the blocks are held and written
// together, and the file the bracket leaves is the one the same stores
// leave one by one; the header never counts a block the file lacks.

#include "app/account/document/ORVCompteMessages.h"
#include "app/account/document/ORVStackCompteLoad.h"
#include "tests/app/files/CompteFileTestSupport.h"

#include <cstring>
#include <map>

#include "app/files/ORV3CompteReader.h"
#include "tests/system/FaultyFileAccess.h"
#include "system/Calendar.h"

namespace {

// More blocks than a bracket holds at once, so that it also writes midway.
constexpr unsigned int kManyOperations = 4500;

Operation NumberedOp(unsigned int n)
{
    Operation op;
    const std::string label = "Op " + std::to_string(n);
    op.libelle[0] = static_cast<unsigned char>(label.size());
    std::memcpy(op.libelle + 1, label.data(), label.size());
    op.montant = double(n % 97) - 40;
    op.date = kNow - (n % 300) * 86400u;
    op.status = static_cast<OpStatus>(n % 3);
    op.header.dataID = 0;
    return op;
}

// The numbered operation blocks of a data fork, walked block by block:
// the live ones, or all (a deleted one stays in the file).
unsigned int OperationBlocks(const Fork& fork, bool liveOnly)
{
    unsigned int count = 0;
    for (std::size_t at = 512; at + kORV3CompteDataBlocSize <= fork.size(); at += kORV3CompteDataBlocSize) {
        const ORV3CompteDataHeader header = ORV3ReadBlocHeader(fork.data() + at, ORV3CompteEncoding());
        if (header.marker != kCompteDataMarker || header.type == kEndOfData)
            break;
        count += header.type == kOperationData && header.dataID != 0 && !(liveOnly && header.deleted);
    }
    return count;
}

class CompteBulkStore : public CompteFileFixture {
protected:
    void SetUp() override
    {
        CompteFileFixture::SetUp();
        SetClockForTesting(CPDateToUnixSeconds(kNow));
    }
    void TearDown() override
    {
        SetClockForTesting(std::nullopt);
        CompteFileFixture::TearDown();
    }

    std::unique_ptr<OpenedCompte> NewCompte(const std::string& name)
    {
        auto compte = std::make_unique<OpenedCompte>(*container, Spec(name));
        compte->ICompte(true, true, true, false);
        return compte;
    }
    static void Bracket(ORV3Compte& compte, unsigned int code)
    {
        compte.BroadcastMessage(kORVCompteMessage, code, nullptr);
    }

    // Runs `session` over a new account, "Cut", its k-th write stopped or
    // torn, for each k up to `writes`; `check` then reads what the account,
    // let go, left in its file.
    template <class Session, class Check>
    void CutAtEachWrite(int writes, Session session, Check check)
    {
        const std::filesystem::path path = Spec("Cut").GetPath();
        for (const FileFault fault : {FileFault::Stop, FileFault::Tear}) {
            for (int k = 1; k <= writes; ++k) {
                SCOPED_TRACE(testing::Message() << (fault == FileFault::Stop ? "stop" : "tear") << " write " << k);
                std::filesystem::remove(path);
                std::filesystem::remove(path.string() + ".rsrc");
                auto compte = NewCompte("Cut");
                {
                    FileFaultsScope armed(fault, k);
                    // A write cut at the bracket's end is not thrown: the
                    // account's broadcaster keeps a listener's failure.
                    try {
                        session(*compte);
                    } catch (const SimulatedCrash&) {
                    }
                    compte.reset();
                }
                check(path);
            }
        }
    }

    // Adds, split lines, and changes to blocks written before the bracket
    // and to blocks it still holds.
    static void Session(ORV3Compte& compte, unsigned int before, bool bulk)
    {
        std::vector<unsigned int> positions;
        auto add = [&](unsigned int n) {
            Operation op = NumberedOp(n);
            unsigned int position = 0;
            compte.AddOperation(op, &position, false);
            positions.push_back(position);
        };
        for (unsigned int n = 0; n < before; ++n)
            add(n);
        if (bulk)
            Bracket(compte, kORVCompteLoadStarts);
        for (unsigned int n = before; n < kManyOperations; ++n) {
            add(n);
            if (n % 5 == 0) {
                SousOperation line;
                line.montant = double(n % 7);
                compte.AddSousOperation(positions.back(), line, nullptr);
            }
            if (n % 1000 == 999) {
                // A held operation, a header change of its own (written at
                // once), then an operation written before the bracket.
                Operation held;
                ASSERT_TRUE(compte.GetOperation(positions[n - 3], &held));
                held.status = 2;
                compte.ModifyOperation(positions[n - 3], held);
                compte.SetReportValues(MontantSet(n, 0, 0));
                Operation early;
                ASSERT_TRUE(compte.GetOperation(positions[n % before], &early));
                early.montant = early.montant + 1;
                compte.ModifyOperation(positions[n % before], early);
                compte.DeleteOperation(positions[n - 5]);
            }
        }
        if (bulk)
            Bracket(compte, kORVCompteLoadEnds);
    }
};

TEST_F(CompteBulkStore, ABracketLeavesTheFileTheSameStoresLeaveOneByOne)
{
    auto plain = NewCompte("Plain");
    auto bulk = NewCompte("Bulk");
    Session(*plain, 20, false);
    Session(*bulk, 20, true);

    const Fork expected = ReadBytes(Spec("Plain").GetPath());
    const Fork written = ReadBytes(Spec("Bulk").GetPath());
    ASSERT_GT(written.size(), 512u + kManyOperations * kORV3CompteDataBlocSize);
    EXPECT_TRUE(expected == written);
    EXPECT_EQ(Fork(written.begin() + 512, written.end()), bulk->GetDataArea());

    // Closed and opened again, the account finds every store.
    ASSERT_TRUE(bulk->CloseFile());
    const unsigned int count = bulk->GetNbOfOperations();
    bulk.reset();
    OpenedCompte again(*container, Spec("Bulk"));
    again.ICompte(false, true, true, false);
    EXPECT_EQ(count, again.GetNbOfOperations());
    EXPECT_EQ(count, OperationBlocks(written, true));
    again.CloseFile();
    plain->CloseFile();
}

// As outside a bracket, a deletion written before the header that uncounts
// it leaves a header that counts too many live operations until the
// opening's repair; but never one that counts a block the file lacks.
TEST_F(CompteBulkStore, ABracketCutAtAnyWriteLeavesAHeaderThatCountsOnlyBlocksTheFileHolds)
{
    int writes = 0;
    {
        auto compte = NewCompte("Cut");
        FileFaultsScope counting;
        Session(*compte, 10, true);
        writes = counting.Writes();
        compte->CloseFile();
    }
    ASSERT_GT(writes, 3);
    CutAtEachWrite(
        writes, [](ORV3Compte& compte) { Session(compte, 10, true); },
        [](const std::filesystem::path& path) {
            const Fork fork = ReadBytes(path);
            ASSERT_GE(fork.size(), 512u);
            ORV3CompteHeaderBloc bloc;
            std::memcpy(&bloc, fork.data(), sizeof bloc);
            EXPECT_LE(+bloc.Get(ORV3CompteEncoding()).nbOfOperations, OperationBlocks(fork, false));
        });
}

// A bracket whose end found the disk full keeps its blocks for the
// closing, which fails too; the user then goes on without saving: the
// account let go writes nothing more, though the disk has room again.
TEST_F(CompteBulkStore, AnAccountLetGoAfterItsClosingFailedWritesNothing)
{
    const std::filesystem::path path = Spec("Plein").GetPath();
    auto compte = NewCompte("Plein");
    const Fork before = ReadBytes(path);
    {
        FileFaultsScope full(FileFault::NoSpace, 1);
        Bracket(*compte, kORVCompteLoadStarts);
        for (unsigned int n = 0; n < 3; ++n) {
            Operation op = NumberedOp(n);
            unsigned int position = 0;
            compte->AddOperation(op, &position, false);
        }
        // The bracket's end tells its failure, and so does the closing.
        EXPECT_THROW(Bracket(*compte, kORVCompteLoadEnds), CPException);
        EXPECT_THROW(compte->CloseFile(), CPException);
        EXPECT_TRUE(full.Fired());
    }
    FileFaultsScope counting;
    compte.reset();
    EXPECT_EQ(0, counting.Writes());
    EXPECT_TRUE(ReadBytes(path) == before) << "the account's data changed";
}

// The bracket's end, where its stores go on disk, is sent where a failure
// travels: a full disk reaches whoever ran the bulk change, nothing is left
// for a destructor to keep, and the blocks stay held for the closing.
TEST_F(CompteBulkStore, ABulkChangeWhoseEndCannotWriteTellsItsCaller)
{
    auto compte = NewCompte("Plein");
    CPTakeKeptFailure();
    {
        FileFaultsScope full(FileFault::NoSpace, 1);
        EXPECT_THROW(ORVInCompteLoad(*compte,
                                     [&] {
                                         for (unsigned int n = 0; n < 3; ++n) {
                                             Operation op = NumberedOp(n);
                                             unsigned int position = 0;
                                             compte->AddOperation(op, &position, false);
                                         }
                                     }),
                     CPException);
        EXPECT_TRUE(full.Fired());
    }
    EXPECT_EQ(CPTakeKeptFailure(), nullptr);
    ASSERT_TRUE(compte->CloseFile());
    compte.reset();
    OpenedCompte again(*container, Spec("Plein"));
    again.ICompte(false, true, true, false);
    EXPECT_EQ(3u, again.GetNbOfOperations());
    again.CloseFile();
}

// An operation given more lines in a bracket than the bracket holds at
// once: its block waits with the lines and is written once with each run of
// them, not once a line; the file is the one the same stores leave one by
// one. Cut at any of its writes, the file opens, and the operation holds
// the lines the file holds, each the one added there, and counts them.
TEST_F(CompteBulkStore, AnOperationGivenManyLinesInABracketIsWrittenWithEachRunOfThem)
{
    constexpr unsigned int kLines = 4500;
    auto addLines = [](ORV3Compte& compte, bool bulk) {
        if (bulk)
            Bracket(compte, kORVCompteLoadStarts);
        Operation op = NumberedOp(1);
        unsigned int position = 0;
        compte.AddOperation(op, &position, false);
        for (unsigned int n = 1; n <= kLines; ++n) {
            SousOperation line;
            line.montant = double(n);
            compte.AddSousOperation(position, line, nullptr);
        }
        if (bulk)
            Bracket(compte, kORVCompteLoadEnds);
    };
    auto plain = NewCompte("Plain");
    addLines(*plain, false);
    auto bulk = NewCompte("Bulk");
    int writes = 0;
    {
        FileFaultsScope counting;
        addLines(*bulk, true);
        writes = counting.Writes();
    }
    // The held run, the operation's block once it is in the file, and the
    // header, each time the bracket writes: twice for 4,501 blocks.
    EXPECT_LE(writes, 5);
    EXPECT_TRUE(ReadBytes(Spec("Plain").GetPath()) == ReadBytes(Spec("Bulk").GetPath()));
    plain->CloseFile();
    bulk->CloseFile();

    CutAtEachWrite(
        writes, [&](ORV3Compte& compte) { addLines(compte, true); },
        [&](const std::filesystem::path&) {
            OpenedCompte again(*container, Spec("Cut"));
            again.ICompte(false, true, true, false);
            Operation op;
            unsigned int position = 0;
            unsigned int held = 0;
            bool right = true;
            if (again.GetFirstOperation(&op, &position)) {
                SousOperation line;
                unsigned int linePosition = 0;
                for (bool more = again.GetFirstSousOperation(op.header.dataID, &line, &linePosition); more;
                     more = again.GetNextSousOperation(op.header.dataID, &line, &linePosition))
                    right = right && line.montant == double(++held);
                EXPECT_EQ(+op.sousOpsNbr, held);
            }
            EXPECT_TRUE(right);
            EXPECT_LE(held, kLines);
            again.CloseFile();
        });
}

TEST_F(CompteBulkStore, ACopyTakesTheBlocksAnOpenBracketHolds)
{
    auto source = NewCompte("Source");
    Bracket(*source, kORVCompteLoadStarts);
    for (unsigned int n = 0; n < 3; ++n) {
        Operation op = NumberedOp(n);
        unsigned int position = 0;
        source->AddOperation(op, &position, false);
    }
    CPFileSpec target(Spec("Copie"));
    static_cast<ORV3Compte&>(*source).CopyToFile(target, nullptr, 0u, 0u);
    Bracket(*source, kORVCompteLoadEnds);

    ORV3CompteReader reader(target);
    unsigned int copied = 0;
    Operation op;
    unsigned int position = 0;
    for (bool more = reader.GetFirstOperation(&op, &position); more; more = reader.GetNextOperation(&op, &position))
        ++copied;
    EXPECT_EQ(3u, copied);
    source->CloseFile();
}

}  // namespace
