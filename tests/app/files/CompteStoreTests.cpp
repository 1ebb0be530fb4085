// The operation store of the account file: numbers, split lines, deletions,
// checked positions and the lock rule, with the data area compared to the
// file after each store.

#include "app/totals/ORVTotauxCompteInterface.h"
#include "tests/app/files/CompteFileTestSupport.h"

#include <cstring>
#include <functional>
#include <set>

#include "app/records/ORVOperationAuto.h"
#include "framework/core/CPException.h"
#include "framework/core/CPString.h"
#include "system/Calendar.h"

namespace {

// The line carries no number and no operation of its own: AddSousOperation gives it both, as the
// split line tests check on the record they read back.
SousOperation NewLine(double montant, double montantTva = 0)
{
    SousOperation line;
    line.montant = montant;
    line.montantTva = montantTva;
    return line;
}

// The 'CPTE' codes the account sends.
class CodeRecorder : public CPListener {
public:
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void*) override
    {
        if (message == kORVCompteMessage)
            codes.push_back(code);
    }
    // Codes in the order received. The tests tie them to the stores: 6 for an operation added, 7
    // changed, 8 deleted, and 9, 10 and 11 the same for a split line. A test that compares them
    // clears the vector first if it has already stored something.
    std::vector<unsigned int> codes;
};

// Opens a new account for a test and wraps its stores so that they return positions. A position is
// an offset in the file: the header takes 512 bytes and a record 256, so the first record is at
// 512 and the second at 768. A number is the dataID inside the record. Both are unsigned int and
// easy to mix up: LinesOf takes a number, AddLine a position.
class CompteStore : public CompteFileFixture {
protected:
    void SetUp() override
    {
        CompteFileFixture::SetUp();
        // The clock is set before the account is created, so that the account opens at kNow, the
        // date from which the tests count back their own.
        SetClockForTesting(CPDateToUnixSeconds(kNow));
        file = Spec("Compte");
        compte = std::make_unique<OpenedCompte>(*container, file);
        // The first argument is true here, for an account started from scratch, and false where a
        // test opens a file that already holds records.
        compte->ICompte(true, true, true, false);
        compte->AddListener(&recorder, true);
    }
    void TearDown() override
    {
        if (compte)
            compte->CloseFile();
        // Members are destroyed in reverse order of declaration, so without this reset the
        // recorder would be gone while the account it listens to still existed.
        compte.reset();
        SetClockForTesting(std::nullopt);
        CompteFileFixture::TearDown();
    }

    unsigned int Add(Operation op, bool keepNumber = false)
    {
        // 0 lies in the header, so it cannot be mistaken for the position of a stored record.
        unsigned int position = 0;
        compte->AddOperation(op, &position, keepNumber);
        return position;
    }
    unsigned int AddLine(unsigned int opPosition, SousOperation line)
    {
        unsigned int position = 0;
        compte->AddSousOperation(opPosition, line, &position);
        return position;
    }
    Operation OpAt(unsigned int position)
    {
        Operation op;
        // Reading by position also succeeds on a record marked deleted, which is how the deletion
        // test looks at what is left.
        EXPECT_TRUE(compte->GetOperation(position, &op));
        return op;
    }
    SousOperation LineAt(unsigned int position)
    {
        SousOperation line;
        EXPECT_TRUE(compte->GetSousOperation(position, &line));
        return line;
    }
    // Walks the live lines of the operation with this number. The same line and position are
    // handed back at each step, so the loop must leave them alone.
    std::vector<unsigned int> LinesOf(unsigned int number)
    {
        std::vector<unsigned int> positions;
        SousOperation line;
        unsigned int position = 0;
        for (bool more = compte->GetFirstSousOperation(number, &line, &position); more;
             more = compte->GetNextSousOperation(number, &line, &position))
            positions.push_back(position);
        return positions;
    }
    // Reads the disk while the account may still be open, so a store that changed memory without
    // writing it shows up as a difference.
    Fork Data() const { return ReadBytes(file.GetPath()); }
    // Closes the account and opens it again from its file, which asks for
    // no repair.
    void ReopenWithoutRepair()
    {
        compte->CloseFile();
        compte.reset();
        // Alerts from before the reopening must not count, so the list is emptied between closing
        // and opening.
        dialogs.shown.clear();
        // The new account gets no listener: a test that wants codes after a reopening has to add
        // the recorder again.
        compte = std::make_unique<OpenedCompte>(*container, file);
        compte->ICompte(false, true, true, false);
        for (const auto& shown : dialogs.shown)
            EXPECT_NE(CPRecordingDialogs::Kind::Ask, shown.kind) << shown.message;
    }

    // The data area is the file's live area, byte for byte, and the header
    // on disk is the one in memory.
    void ExpectFileIsMemory()
    {
        const Fork data = Data();
        // With fewer than 512 bytes the iterator below would point past the end. ASSERT leaves
        // this helper, not the test that called it.
        ASSERT_GE(data.size(), 512u);
        EXPECT_EQ(Fork(data.begin() + 512, data.end()), compte->GetDataArea());
        ORV3CompteHeaderBloc header;
        header.Put(compte->GetInfos());
        EXPECT_EQ(0, std::memcmp(header.infos, data.data(), sizeof header.infos));
    }

    CPFileSpec file;
    std::unique_ptr<OpenedCompte> compte;
    CodeRecorder recorder;
};

// A new operation takes the counter plus one and leaves the counter at its own number plus one.
// Numbers 1 and 3 leave it at 4; a kept 10 leaves 11, and the next operation gets 12.
TEST_F(CompteStore, NumbersAdvanceByTwoAndAKeptNumberRaisesTheCounter)
{
    const unsigned int first = Add(NewOp("Loyer", -700));
    const unsigned int second = Add(NewOp("Salaire", 2000));
    // Unary plus yields a temporary value, so the gtest macros, which take their arguments by
    // reference, do not bind to the record's field itself.
    EXPECT_EQ(1u, +OpAt(first).header.dataID);
    EXPECT_EQ(3u, +OpAt(second).header.dataID);
    EXPECT_EQ(4, +compte->GetInfos().autoIncrement);
    EXPECT_EQ(2u, compte->GetNbOfOperations());
    EXPECT_EQ(512u, first);
    EXPECT_EQ(768u, second);
    ExpectFileIsMemory();

    Operation kept = NewOp("Copie", 10);
    kept.header.dataID = 10;
    EXPECT_EQ(10u, +OpAt(Add(kept, true)).header.dataID);
    EXPECT_EQ(11, +compte->GetInfos().autoIncrement);
    EXPECT_EQ(12u, +OpAt(Add(NewOp("Suivante", 1))).header.dataID);
    ExpectFileIsMemory();

    // A kept number outside 1 to 65,535, or one a live operation carries,
    // is refused before anything is written.
    for (const unsigned int number : {70000u, 0u, 3u}) {
        SCOPED_TRACE(number);
        const Fork before = Data();
        // GetInfos gives access to the account's own infos, so a copy is needed to compare with
        // after the refused store.
        const ORV3CompteInfos infos = compte->GetInfos();
        recorder.codes.clear();
        Operation op = NewOp("Refus", 5);
        // 70000 does not fit in 16 bits: cut to them it would be 4464, a free number, so the range
        // has to be checked on the full value. 3 is in range but belongs to Salaire.
        op.header.dataID = number;
        unsigned int position = 0;
        EXPECT_THROW(compte->AddOperation(op, &position, true), CPException);
        EXPECT_EQ(before, Data());
        EXPECT_EQ(0, std::memcmp(&infos, &compte->GetInfos(), sizeof infos));
        EXPECT_TRUE(recorder.codes.empty());
    }
}

// The counter stops at 65,535. From then on a new operation takes the lowest number that no live
// operation and no waiting occurrence holds. Keeping 65,535 brings the account to that state in
// one store.
TEST_F(CompteStore, PastTheLastNumberTheLowestFreeOneIsTaken)
{
    Add(NewOp("Un", 1));
    Add(NewOp("Deux", 2));
    Operation last = NewOp("Dernier", 3);
    last.header.dataID = 65535;
    const unsigned int lastPosition = Add(last, true);
    EXPECT_EQ(65535, +compte->GetInfos().autoIncrement);
    // Deleting the operation that raised the counter does not lower it, so the next add still
    // searches for a free number.
    compte->DeleteOperation(lastPosition);

    // Live numbers 1 and 3: 2 is the lowest free one.
    EXPECT_EQ(2u, +OpAt(Add(NewOp("Reprise", 4))).header.dataID);
    EXPECT_EQ(65535, +compte->GetInfos().autoIncrement);

    // A number an occurrence waiting for confirmation names is not free.
    GenerateAuto waiting;
    waiting.dataID = 4;
    // A Pascal string: the first byte is the length, 5.
    unsigned char name[] = "\x05Prevu";
    compte->GetOpAutoGenerates().AddResource(1, name, &waiting, sizeof waiting, nullptr);
    // Live operations hold 1, 2 and 3 and the occurrence holds 4, so the search stops at 5.
    EXPECT_EQ(5u, +OpAt(Add(NewOp("Autre", 5))).header.dataID);
    // The deleted operation's number is free again.
    std::set<unsigned int> numbers;
    Operation op;
    unsigned int position = 0;
    // insert reports false for a number already in the set, so the walk also shows that no two
    // live operations share one.
    for (bool more = compte->GetFirstOperation(&op, &position); more; more = compte->GetNextOperation(&op, &position))
        EXPECT_TRUE(numbers.insert(+op.header.dataID).second);
    EXPECT_EQ((std::set<unsigned int>{1, 2, 3, 5}), numbers);

    // Once the occurrence goes its number is free; so is a deleted one's.
    compte->GetOpAutoGenerates().RemoveResource(1);
    EXPECT_EQ(4u, +OpAt(Add(NewOp("Quatre", 6))).header.dataID);
    Operation first;
    ASSERT_TRUE(compte->FindOperation(1, &first, &position));
    compte->DeleteOperation(position);
    EXPECT_EQ(1u, +OpAt(Add(NewOp("Une", 7))).header.dataID);
    EXPECT_EQ(6u, +OpAt(Add(NewOp("Six", 8))).header.dataID);
    ExpectFileIsMemory();
}

// With 1 to 65,535 all live the search finds nothing, and the add must throw with the file and the
// count as they were.
TEST_F(CompteStore, WithEveryNumberTakenAddingIsRefusedAndNothingWritten)
{
    // 65,535 live operations, written straight into a closed file.
    compte->CloseFile();
    compte.reset();
    ORV3CompteInfos infos;
    // The header has to agree with the records written below, and a counter at its largest value
    // sends the next add to the search for a free number.
    infos.nbOfOperations = 65535;
    infos.autoIncrement = 65535;
    infos.lastReloadDate = kNow;
    ORV3CompteHeaderBloc header;
    header.Put(infos);
    Fork bytes(BlocBytes(header), BlocBytes(header) + sizeof header);
    // 512 bytes of header and 65,535 records of 256 make 16,777,472 bytes.
    bytes.reserve(512 + 65535u * 256u);
    ORV3Operation op;
    op.header = ORV3CompteDataHeader(2);
    op.montant = 0;
    // n is wider than 16 bits so that the loop can end: a 16-bit counter would go from 65,535 back
    // to 0 and stay within the bound.
    for (unsigned int n = 1; n <= 65535; ++n) {
        op.header.dataID = n;
        ORV3CompteDataBloc bloc;
        bloc.PutOperation(op);
        bytes.insert(bytes.end(), bloc.data, bloc.data + sizeof bloc.data);
    }
    {
        // The end of the block closes the stream, which writes out what it still buffers, before
        // the account opens the file.
        std::ofstream out(file.GetPath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    compte = std::make_unique<OpenedCompte>(*container, file, true);
    compte->ICompte(false, true, true, false);
    ASSERT_EQ(65535u, compte->GetNbOfOperations());
    const Fork before = Data();
    Operation refused = NewOp("De trop", 1);
    unsigned int position = 0;
    // A try block rather than EXPECT_THROW, because the message is checked too. It is a Pascal
    // string, its length in byte 0, and has to name the refused operation.
    try {
        compte->AddOperation(refused, &position, false);
        ADD_FAILURE() << "an operation was added with no number left";
    } catch (const CPException& error) {
        const std::string text(reinterpret_cast<const char*>(error.GetErrorStr() + 1), error.GetErrorStr()[0]);
        EXPECT_NE(std::string::npos, text.find("De trop"));
    }
    EXPECT_EQ(before, Data());
    EXPECT_EQ(65535u, compte->GetNbOfOperations());
}

// An operation's record carries the count and the sums of its live lines, and a store to a line
// updates them. For the first operation, -30 and -50 give -80, and -5 and -8 give -13. With the
// second line at -40 the sum is -70; without the first line it is -40, and a last line of -10
// brings it to -50 and the count back to 2.
TEST_F(CompteStore, SplitLinesAreNumberedAfterTheLargestAndWalkedInFileOrder)
{
    const unsigned int a = Add(NewOp("Courses", -80));
    const unsigned int b = Add(NewOp("Essence", -50));
    const unsigned int a1 = AddLine(a, NewLine(-30, -5));
    const unsigned int b1 = AddLine(b, NewLine(-50));
    const unsigned int a2 = AddLine(a, NewLine(-50, -8));
    ExpectFileIsMemory();

    const unsigned int numberA = OpAt(a).header.dataID;
    EXPECT_EQ((std::vector<unsigned int>{a1, a2}), LinesOf(numberA));
    EXPECT_EQ(1u, +LineAt(a1).header.dataID);
    EXPECT_EQ(2u, +LineAt(a2).header.dataID);
    EXPECT_EQ(1u, +LineAt(b1).header.dataID);
    EXPECT_EQ(numberA, +LineAt(a2).operation);
    Operation op = OpAt(a);
    EXPECT_EQ(2, +op.sousOpsNbr);
    EXPECT_DOUBLE_EQ(-80, +op.montantSousOp);
    EXPECT_DOUBLE_EQ(-13, +op.montantTvaSousOp);

    // A changed line moves the operation's sums; a line changed to deleted
    // leaves its count.
    SousOperation changed = LineAt(a2);
    changed.montant = -40;
    compte->ModifySousOperation(a, changed, a2);
    EXPECT_DOUBLE_EQ(-70, +OpAt(a).montantSousOp);
    EXPECT_DOUBLE_EQ(-40, +LineAt(a2).montant);
    ExpectFileIsMemory();

    // After line 1 of 2 is deleted, the next line takes 3, not 2 again.
    compte->DeleteSousOperation(a, a1);
    EXPECT_EQ((std::vector<unsigned int>{a2}), LinesOf(numberA));
    const unsigned int a3 = AddLine(a, NewLine(-10));
    EXPECT_EQ(3u, +LineAt(a3).header.dataID);
    op = OpAt(a);
    EXPECT_EQ(2, +op.sousOpsNbr);
    EXPECT_DOUBLE_EQ(-50, +op.montantSousOp);
    EXPECT_DOUBLE_EQ(-8, +op.montantTvaSousOp);
    SousOperation found;
    unsigned int at = 0;
    // The operation is given by its position and the line by its number within that operation.
    // Number 1 was deleted, so it is no longer found.
    ASSERT_TRUE(compte->FindSousOperation(a, 3, &found, &at));
    EXPECT_EQ(a3, at);
    EXPECT_FALSE(compte->FindSousOperation(a, 1, &found, &at));
    ExpectFileIsMemory();
}

// Lines added in turn to several operations lie interleaved in the file;
// each operation still walks its own, in file order, in memory and after a
// reopen reads them from the blocks, and a line added then goes after them.
TEST_F(CompteStore, SplitLinesAddedInTurnWalkAsEachOperationsOwnAfterAReopen)
{
    // The counts run from none to 17, so operations drop out of the rounds one after another and
    // operation 6 has no line before the reopening. The loop below needs as many rounds as the
    // largest count.
    const std::vector<int> lineCounts{1, 9, 4, 5, 17, 2, 0, 8};
    std::vector<unsigned int> ops;
    for (std::size_t n = 0; n < lineCounts.size(); ++n)
        ops.push_back(Add(NewOp("Partage", -100.0 - double(n))));
    std::vector<std::vector<unsigned int>> expected(ops.size());
    // The eight operations end at 2560. Round 0 puts a line there for operation 0, one at 2816 for
    // operation 1 and so on up to 4096; round 1 starts at 4352 with the second line of operation
    // 1. A walk that took an operation's lines to be side by side would fail here.
    for (int round = 0; round < 17; ++round)
        for (std::size_t n = 0; n < ops.size(); ++n)
            if (round < lineCounts[n])
                expected[n].push_back(AddLine(ops[n], NewLine(-1.0 - round)));
    std::vector<unsigned int> numbers;
    for (const unsigned int op : ops)
        numbers.push_back(OpAt(op).header.dataID);
    auto expectEachOwnLines = [&](const char* when) {
        for (std::size_t n = 0; n < ops.size(); ++n) {
            EXPECT_EQ(expected[n], LinesOf(numbers[n])) << when << ", operation " << n;
            EXPECT_EQ(int(expected[n].size()), +OpAt(ops[n]).sousOpsNbr) << when << ", operation " << n;
            // Each operation numbers its own lines one after the other,
            // whatever was added to the others in between.
            for (std::size_t k = 0; k < expected[n].size(); ++k)
                EXPECT_EQ(k + 1, +LineAt(expected[n][k]).header.dataID) << when << ", operation " << n << ", line " << k;
        }
    };
    expectEachOwnLines("added");
    ExpectFileIsMemory();

    ReopenWithoutRepair();
    expectEachOwnLines("reopened");

    // Operation 1 goes from 9 lines to 11, operation 7 from 8 to 10, and operation 6 gets its
    // first. The repeats check an add right after another to the same operation, and one after
    // stores to others.
    for (const std::size_t n : {std::size_t(1), std::size_t(6), std::size_t(7), std::size_t(7), std::size_t(1)}) {
        expected[n].push_back(AddLine(ops[n], NewLine(-50)));
        EXPECT_EQ(expected[n], LinesOf(numbers[n])) << "one more, operation " << n;
    }
    expectEachOwnLines("after more");
    ExpectFileIsMemory();
}

// Deletion marks records instead of taking them out, so the positions of later records stay valid.
// The lines are deleted before their operation, hence the codes 11, 11, 8, and the operation ends
// with no lines counted.
TEST_F(CompteStore, DeletingAnOperationMarksItAndItsLinesAndKeepsTheAreaSize)
{
    const unsigned int kept = Add(NewOp("Reste", 5));
    const unsigned int op = Add(NewOp("Facture", -120));
    const unsigned int line1 = AddLine(op, NewLine(-100));
    Add(NewOp("Plus tard", 7));
    const unsigned int line2 = AddLine(op, NewLine(-20));
    const std::size_t size = compte->GetDataArea().size();
    const unsigned int count = compte->GetNbOfOperations();
    recorder.codes.clear();

    compte->DeleteOperation(op);
    EXPECT_EQ(size, compte->GetDataArea().size());
    EXPECT_EQ(count - 1, compte->GetNbOfOperations());
    for (const unsigned int position : {line1, line2})
        EXPECT_TRUE(LineAt(position).header.deleted);
    const Operation deleted = OpAt(op);
    EXPECT_TRUE(deleted.header.deleted);
    EXPECT_EQ(0, +deleted.sousOpsNbr);
    EXPECT_DOUBLE_EQ(0, +deleted.montantSousOp);
    EXPECT_EQ((std::vector<unsigned int>{11, 11, 8}), recorder.codes);
    MontantSet sums;
    compte->GetSumsValues(&sums);
    // 5 from Reste and 7 from Plus tard; the deleted -120 no longer counts.
    EXPECT_DOUBLE_EQ(12, +sums.engage);
    ExpectFileIsMemory();

    // Deleting it again changes nothing; the walk and the lookup pass it.
    const Fork before = Data();
    compte->DeleteOperation(op);
    EXPECT_EQ(before, Data());
    Operation first;
    unsigned int position = 0;
    // Ranks count live operations from 1, so rank 2 is Plus tard although Facture was stored
    // before it. Rank 0 gives the first operation, and rank 3 none, as two are left.
    ASSERT_TRUE(compte->GetNthOperation(2, &first, &position));
    EXPECT_NE(op, position);
    EXPECT_FALSE(compte->FindOperation(deleted.header.dataID, &first, &position));
    ASSERT_TRUE(compte->GetNthOperation(0, &first, &position));
    EXPECT_EQ(kept, position);
    EXPECT_FALSE(compte->GetNthOperation(3, &first, &position));

    // A change back to live counts it again.
    Operation revived = deleted;
    revived.header.deleted = 0;
    compte->ModifyOperation(op, revived);
    EXPECT_EQ(count, compte->GetNbOfOperations());
    ASSERT_TRUE(compte->FindOperation(deleted.header.dataID, &first, &position));
    EXPECT_EQ(op, position);
    ExpectFileIsMemory();

    // The file reopens without a repair: its header counts what it holds.
    ReopenWithoutRepair();
    EXPECT_EQ(count, compte->GetNbOfOperations());
}

// Records name their notes by resource ID. Deleting the operation deletes its line as well, so the
// choice to keep or remove notes has to reach the line's note too. The two passes use different
// IDs, so that neither sees the notes of the other.
TEST_F(CompteStore, NoteAndEnclosureGoWithADeletedRecordUnlessKept)
{
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        const short noteID = keep ? 21 : 20;
        const short lineNoteID = keep ? 31 : 30;
        unsigned char name[] = "\x04Note";
        const char text[] = "texte";
        compte->GetSmallNotesText().WriteResource(noteID, name, text, sizeof text);
        compte->GetSmallNotesText().WriteResource(lineNoteID, name, text, sizeof text);
        Operation withNote = NewOp("Avec note", 3);
        withNote.note = noteID;
        const unsigned int op = Add(withNote);
        SousOperation line = NewLine(3);
        line.note = lineNoteID;
        AddLine(op, line);

        compte->DeleteOperation(op, keep);
        EXPECT_EQ(keep, compte->GetSmallNotesText().ResourceExists(noteID));
        EXPECT_EQ(keep, compte->GetSmallNotesText().ResourceExists(lineNoteID));
    }
}

// A store checks the positions it is given before it writes: they must fall on a record, inside
// the data area, at a record of the right kind, and a line must belong to the operation named with
// it. A refusal gives the same message in these cases, leaves memory and disk as they were and
// broadcasts nothing.
TEST_F(CompteStore, BadPositionsAreRefusedWithTheFileUnchanged)
{
    const unsigned int op = Add(NewOp("Un", 1));
    const unsigned int line = AddLine(op, NewLine(1));
    const unsigned int other = Add(NewOp("Deux", 2));
    const unsigned int otherLine = AddLine(other, NewLine(2));
    const unsigned int gone = Add(NewOp("Trois", 3));
    compte->DeleteOperation(gone);
    // The data area does not include the header, so 512 is added to get a file position. The five
    // records lie at 512, 768, 1024, 1280 and 1536, which puts the end at 1792.
    const unsigned int end = 512 + static_cast<unsigned int>(compte->GetDataArea().size());

    using Store = std::function<void()>;
    struct Case {
        const char* what;
        Store store;
    };
    SousOperation aLine = NewLine(9);
    Operation anOp = NewOp("Neuf", 9);
    // position is captured by value because the outer lambda has returned by the time the case
    // runs. aLine and anOp are captured by reference and live until the test ends.
    auto modify = [&](unsigned int position) { return [&, position] { compte->ModifyOperation(position, anOp); }; };
    auto remove = [&](unsigned int position) { return [&, position] { compte->DeleteOperation(position); }; };
    auto addLine = [&](unsigned int position) {
        return [&, position] {
            unsigned int at = 0;
            compte->AddSousOperation(position, aLine, &at);
        };
    };
    auto modifyLine = [&](unsigned int opPosition, unsigned int linePosition) {
        return [&, opPosition, linePosition] { compte->ModifySousOperation(opPosition, aLine, linePosition); };
    };
    auto removeLine = [&](unsigned int opPosition, unsigned int linePosition) {
        return [&, opPosition, linePosition] { compte->DeleteSousOperation(opPosition, linePosition); };
    };
    // A misaligned position falls inside a record, such as 516 for op + 4. 0xFFFFFF00 is a
    // multiple of 256, so alignment does not rule it out, and adding 256 to it wraps round to 0 in
    // 32 bits, so a bounds check cannot rely on that sum.
    const Case cases[] = {
        {"modify misaligned", modify(op + 4)},
        {"modify in the header", modify(0)},
        {"modify past the end", modify(end)},
        {"modify a split line", modify(line)},
        {"delete misaligned", remove(op + 100)},
        {"delete past the end", remove(end + 256)},
        {"delete a split line", remove(line)},
        {"add a line to a split line", addLine(line)},
        {"add a line to a deleted operation", addLine(gone)},
        {"add a line past the end", addLine(end)},
        {"modify a line at an operation", modifyLine(op, other)},
        {"modify a line of another operation", modifyLine(op, otherLine)},
        {"modify a line misaligned", modifyLine(op, line + 1)},
        {"delete a line of another operation", removeLine(op, otherLine)},
        {"delete a line under a split line", removeLine(line, line)},
        {"delete a line past the end", removeLine(op, 0xFFFFFF00u)},
    };
    const Fork before = Data();
    const Fork area = compte->GetDataArea();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recorder.codes.clear();
        try {
            c.store();
            ADD_FAILURE() << "accepted";
        } catch (const CPException& error) {
            // The buffer fits the 255 characters and the length byte of the longest Pascal string.
            // The comparison covers the length byte and the characters it counts.
            unsigned char expected[256];
            CPString(351, 12).GetString(expected);
            EXPECT_EQ(0, std::memcmp(expected, error.GetErrorStr(), std::size_t(expected[0]) + 1));
        }
        EXPECT_EQ(before, Data());
        EXPECT_EQ(area, compte->GetDataArea());
        EXPECT_TRUE(recorder.codes.empty());
    }
}

// The lock date is ten days back: Pointee, twenty days old, is behind it, and Ouverte, dated now,
// is not. The refusals cover adding behind the lock, deleting a locked operation or changing its
// amount, and moving an open one behind the lock.
TEST_F(CompteStore, LockedOperationsAreRefusedBeforeAnythingIsWritten)
{
    const unsigned int open = Add(NewOp("Ouverte", 4, kNow));
    Operation pointed = NewOp("Pointee", 6, kNow - 20 * kDay, 2);
    pointed.datePointe = kNow - 20 * kDay;
    const unsigned int locked = Add(pointed);
    // Set once both operations are stored, since an operation dated behind the lock is refused, as
    // Ancienne is below.
    compte->SetLockDate(kNow - 10 * kDay);
    const Fork before = Data();
    recorder.codes.clear();

    Operation old = NewOp("Ancienne", 1, kNow - 15 * kDay);
    unsigned int position = 0;
    EXPECT_THROW(compte->AddOperation(old, &position, false), CPException);
    EXPECT_THROW(compte->DeleteOperation(locked), CPException);
    Operation changed = OpAt(locked);
    changed.montant = 60;
    EXPECT_THROW(compte->ModifyOperation(locked, changed), CPException);
    // Without a position the operation is found by its number, and a refusal comes back as false
    // instead of an exception.
    EXPECT_FALSE(compte->ModifyOperation(changed));
    Operation moved = OpAt(open);
    moved.date = kNow - 15 * kDay;
    EXPECT_THROW(compte->ModifyOperation(open, moved), CPException);
    EXPECT_EQ(before, Data());
    EXPECT_TRUE(recorder.codes.empty());
    EXPECT_EQ(2u, compte->GetNbOfOperations());

    // Its label may change, by position or by number.
    Operation renamed = OpAt(locked);
    // Byte 0 of the label is its length, so this changes the first letter.
    renamed.libelle[1] = 'p';
    EXPECT_TRUE(compte->ModifyOperation(renamed));
    EXPECT_EQ('p', OpAt(locked).libelle[1]);
    ExpectFileIsMemory();
}

TEST_F(CompteStore, EachStoreRunsTheBookkeepingAndKeepsTheHeaderOnDisk)
{
    const unsigned int op = Add(NewOp("Achat", -50));
    EXPECT_EQ((std::vector<unsigned int>{6}), recorder.codes);
    MontantSet sums;
    compte->GetSumsValues(&sums);
    EXPECT_DOUBLE_EQ(-50, +sums.engage);
    ExpectFileIsMemory();

    recorder.codes.clear();
    Operation pointed = OpAt(op);
    // With status 2 the amount moves from one sum to the other: engage goes from -50 back to 0 and
    // pointe takes the -50.
    pointed.status = 2;
    compte->ModifyOperation(op, pointed);
    compte->GetSumsValues(&sums);
    EXPECT_DOUBLE_EQ(0, +sums.engage);
    EXPECT_DOUBLE_EQ(-50, +sums.pointe);
    const unsigned int line = AddLine(op, NewLine(-50));
    SousOperation changed = LineAt(line);
    changed.montant = -45;
    compte->ModifySousOperation(op, changed, line);
    compte->DeleteSousOperation(op, line);
    // One code for each of the four stores. The stores to the line also update the operation's
    // sums, but send no 7 for it.
    EXPECT_EQ((std::vector<unsigned int>{7, 9, 10, 11}), recorder.codes);
    ExpectFileIsMemory();

    // Walks interleave: a lookup inside a walk does not move it.
    Add(NewOp("Deux", 2));
    Add(NewOp("Trois", 3));
    std::vector<unsigned int> walked;
    Operation each;
    unsigned int position = 0;
    for (bool more = compte->GetFirstOperation(&each, &position); more;
         more = compte->GetNextOperation(&each, &position)) {
        walked.push_back(position);
        Operation other;
        unsigned int at = 0;
        // Rank 3 is the last operation. If this lookup moved the walk's place, the loop would end
        // after one step, with 1 position in walked instead of 3.
        compte->GetNthOperation(3, &other, &at);
    }
    EXPECT_EQ(3u, walked.size());
}

// A walk by rank, in any order and across stores, finds what a walk from
// the first operation finds at that rank.
TEST_F(CompteStore, TheWalkByRankAgreesWithTheWalkFromTheStart)
{
    std::vector<unsigned int> added;
    for (int n = 0; n < 12; ++n)
        added.push_back(Add(NewOp("Op", n)));
    auto walkFromStart = [&] {
        std::vector<unsigned int> positions;
        Operation op;
        unsigned int position = 0;
        for (bool more = compte->GetFirstOperation(&op, &position); more;
             more = compte->GetNextOperation(&op, &position))
            positions.push_back(position);
        return positions;
    };
    auto expectRanks = [&](std::initializer_list<unsigned int> ranks) {
        // Rebuilt at each call, because the stores between the calls change which operations are
        // live.
        const std::vector<unsigned int> reference = walkFromStart();
        for (const unsigned int rank : ranks) {
            SCOPED_TRACE(rank);
            Operation op;
            unsigned int position = 0;
            const bool found = compte->GetNthOperation(rank, &op, &position);
            // ASSERT leaves the lambda, so a failure skips the remaining ranks of this call but
            // not the rest of the test.
            ASSERT_EQ(rank <= reference.size(), found);
            if (!found)
                continue;
            // Rank 0 is read as rank 1, so both map to index 0.
            EXPECT_EQ(reference[std::max(rank, 1u) - 1], position);
            EXPECT_EQ(+OpAt(position).header.dataID, +op.header.dataID);
        }
    };
    expectRanks({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    // Backwards, the same rank twice, rank 0 and forwards again, so that the answer cannot depend
    // on where the previous lookup ended.
    expectRanks({12, 5, 6, 6, 0, 9, 1});
    compte->DeleteOperation(added[2]);
    compte->DeleteOperation(added[3]);
    // Ten are left: rank 3 is now added[4], rank 10 is the last, and rank 11 finds nothing.
    expectRanks({2, 3, 4, 10, 11});
    Add(NewOp("Fin", 1));
    expectRanks({10, 11, 12});
    Operation revived = OpAt(added[2]);
    revived.header.deleted = 0;
    compte->ModifyOperation(added[2], revived);
    // added[2] is live again and takes back rank 3, which moves added[4] to rank 4. Twelve are
    // live, so rank 13 finds nothing.
    expectRanks({3, 4, 12, 13});
}

}  // namespace

// The store's own walk, reading whole records or only their keys, gives
// the records of the walk by position (the interface's), in its order:
// deleted operations and lines passed, each operation's lines after it.
TEST_F(CompteStore, TheStoreWalkGivesTheRecordsOfTheWalkByPosition)
{
    std::vector<unsigned int> positions, linePositions;
    for (int n = 0; n < 12; ++n) {
        Operation op = NewOp("Opération", (n % 3 == 0 ? 1 : -1) * (10.25 * n + 0.37), kNow - n * kDay,
                             static_cast<OpStatus>(n % 3));
        op.montantTva = n * 0.19;
        op.categorie = static_cast<CPResID>(n % 4);
        op.mois = static_cast<CPMonth>(1 + n % 12);
        op.tiers = static_cast<CPResID>(n % 5);
        op.affaire = static_cast<CPResID>(n % 2);
        const unsigned int position = Add(op);
        positions.push_back(position);
        // An operation gets n % 4 lines, from 0 to 3, which makes 18 in all. Two of them end up
        // deleted: one of the three of operation 7, and the one line of operation 5, which goes
        // with its operation.
        for (int l = 0; l < n % 4; ++l) {
            SousOperation line = NewLine(-1.5 * (l + 1), 0.1 * l);
            line.categorie = static_cast<CPResID>(l + 1);
            line.mois = static_cast<CPMonth>(12 - l);
            line.tiers = static_cast<CPResID>(l);
            line.affaire = static_cast<CPResID>(l + 2);
            const unsigned int at = AddLine(position, line);
            linePositions.push_back(at);
            if (n == 7 && l == 1)
                compte->DeleteSousOperation(position, at, false);
        }
        if (n == 5)
            compte->DeleteOperation(position);
    }

    using Record = std::vector<std::uint8_t>;
    auto bytes = [](const auto& record) {
        // Whole records are compared byte by byte, any padding included, so the walks must fill
        // them alike.
        const auto* first = reinterpret_cast<const std::uint8_t*>(&record);
        return Record(first, first + sizeof record);
    };
    // What the totals by key read of each record.
    auto keys = [](const Operation& op, const SousOperation* line) {
        // The entry for a line starts with the operation's fields, which also checks the operation
        // handed over with that line. A field not listed here is not compared for the kKeys walk.
        std::vector<double> k{double(op.header.dataID), double(op.date),      op.montant,
                              op.montantTva,            double(op.sousOpsNbr), op.montantSousOp,
                              op.montantTvaSousOp,      double(op.categorie),  double(op.mois),
                              double(op.status),        double(op.tiers),      double(op.affaire)};
        if (line)
            k.insert(k.end(), {double(line->operation), line->montant, line->montantTva, double(line->categorie),
                               double(line->mois), double(line->tiers), double(line->affaire)});
        return k;
    };
    struct Walked {
        std::vector<Record> whole;
        std::vector<std::vector<double>> keys;
    };
    auto walk = [&](auto&& forEach) {
        Walked w;
        forEach(
            [&](const Operation& op) {
                w.whole.push_back(bytes(op));
                w.keys.push_back(keys(op, nullptr));
            },
            [&](const Operation& op, const SousOperation& line) {
                w.whole.push_back(bytes(line));
                w.keys.push_back(keys(op, &line));
            });
        return w;
    };
    ORVTotauxCompteInterface& walks = compte->AsTotauxCompte();
    const Walked byPosition = walk([&](const auto& op, const auto& line) {
        // The qualified name turns off virtual dispatch, so this runs the interface's own walk, by
        // position. The calls through compte below run the store's.
        walks.ORVTotauxCompteInterface::ForEachOperation(ORVWalkFields::kWhole, op, line);
    });
    // 12 operations less one deleted, and 18 lines less two. Checking the counts first also rules
    // out walks that agree because they are empty.
    ASSERT_EQ(11u + 16u, byPosition.keys.size());  // the live operations and lines
    const Walked whole = walk(
        [&](const auto& op, const auto& line) { compte->ForEachOperation(ORVWalkFields::kWhole, op, line); });
    EXPECT_EQ(byPosition.whole, whole.whole);
    const Walked keysOnly = walk(
        [&](const auto& op, const auto& line) { compte->ForEachOperation(ORVWalkFields::kKeys, op, line); });
    EXPECT_EQ(byPosition.keys, keysOnly.keys);
    // The numbers alone: the records whole once their texts are cut.
    Walked numbers;
    compte->ForEachOperation(
        ORVWalkFields::kNumbers,
        [&](const Operation& op) {
            // The walk hands over const records, so the texts are cut on a copy.
            Operation cut = op;
            ORV3LimitTexts(cut);
            numbers.whole.push_back(bytes(cut));
        },
        [&](const Operation&, const SousOperation& line) {
            SousOperation cut = line;
            ORV3LimitTexts(cut);
            numbers.whole.push_back(bytes(cut));
        });
    EXPECT_EQ(byPosition.whole, numbers.whole);

    // One operation's amount read by position, where GetOperation reads one.
    for (const unsigned int position : positions) {
        Operation whole;
        double montant = 0;
        const bool read = compte->GetOperation(position, &whole);
        // positions still includes the deleted operation 5, so the two calls must also agree on
        // whether such a record can be read.
        ASSERT_EQ(compte->GetOperationMontant(position, &montant), read) << position;
        const double wholeMontant = whole.montant;
        if (read) {
            EXPECT_EQ(montant, wholeMontant) << position;
        }
    }
    double none = 0;
    for (const unsigned int position : {linePositions.front(), positions.front() + 4, 0u, 0xFFFFFF00u})
        EXPECT_FALSE(compte->GetOperationMontant(position, &none)) << position;
    // Read together, in any order and with positions that hold none, they
    // are what each read alone gives, 0 for none.
    std::vector<unsigned int> asked(positions.rbegin(), positions.rend());
    // Put in after the first three, so that valid positions lie on both sides: a position without
    // an operation must give 0 and not shift the amounts after it.
    asked.insert(asked.begin() + 3, {linePositions.front(), positions.front() + 4, 0xFFFFFF00u});
    std::vector<double> together;
    compte->GetOperationMontants(asked, &together);
    ASSERT_EQ(together.size(), asked.size());
    for (std::size_t at = 0; at < asked.size(); ++at) {
        double alone = 0;
        compte->GetOperationMontant(asked[at], &alone);
        EXPECT_EQ(together[at], alone) << asked[at];
    }
}
