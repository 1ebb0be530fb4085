// The data fork of an account file: the header, operation, split-line and
// end blocks against bytes laid out independently (tests/fixtures/compte,
// written by make_blocks.py from the layout tables), the record
// conversions and their text limits, block positions, and whole-block reads
// that refuse a cut fork.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/files/ORV3CompteFormat.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPException.h"
#include "framework/persistence/CPStream.h"

namespace {

using RawBytes = std::vector<unsigned char>;

// Reads a golden file as raw bytes, from the folder named by ORV_FIXTURES or from tests/fixtures
// under the working directory. A file that cannot be opened is a non-fatal failure and gives an
// empty vector, so each caller asserts the size of 1024 before it slices or cuts the bytes.
RawBytes Fixture(const char* name)
{
    const char* root = std::getenv("ORV_FIXTURES");
    const std::filesystem::path path = std::filesystem::path(root ? root : "tests/fixtures") / "compte" / name;
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return RawBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Fills a length-prefixed text field: the count goes in byte 0, the characters follow, and the
// rest is zero. The zeros matter because SameRecord and the fixture comparisons look at whole
// fields, unused tail included. The text must fit in N - 1 characters, as nothing here cuts it.
template <std::size_t N>
void SetZeroPaddedText(unsigned char (&field)[N], const char* text)
{
    std::memset(field, 0, N);
    field[0] = static_cast<unsigned char>(std::strlen(text));
    // The count is the length byte just stored, so the literal's terminating zero is not copied.
    std::memcpy(field + 1, text, field[0]);
}

// Sets what varies between the golden headers; the marker stays as the constructor leaves it.
CompteDataHeader Header(CompteFileDataType type, Boolean deleted, CPDate creation, CPDate modification, DataID id)
{
    CompteDataHeader header(type);
    header.deleted = deleted;
    header.creation = creation;
    header.modification = modification;
    header.dataID = id;
    return header;
}

// The records whose bytes the fixture holds.
ORV3CompteInfos GoldenInfos()
{
    // Most multi-byte numbers here have bytes that all differ, so a swapped, shifted or exchanged
    // field changes the block. For example 0x4142 and 0x4344 are stored as 41 42 43 44 if the two
    // counters are adjacent and in the file's order.
    ORV3CompteInfos infos;
    infos.header = Header(kCompteInfosData, 0, 0x0A0B0C0D, 0x11121314, 0x01020304);
    infos.fileVersion = 3;
    infos.creatorAppVersion = 7;
    infos.modificationAppVersion = 8;
    infos.crypt = 2;
    SetZeroPaddedText(infos.passWord, "Secret");
    infos.report = MontantSet(1.5, -2.25, 3.125);
    infos.total = MontantSet(100.5, 200.75, -300.0);
    infos.tvaTotaux = TvaMontant(12.5, 2.45);
    infos.autoIncrement = 0x4142;
    infos.nbOfOperations = 0x4344;
    // The two flags of a pair hold opposite values, here and for compteTVA and compteTitres below:
    // one stored in the other's place shows.
    infos.autoGenerate = 0;
    infos.linked = 1;
    infos.linkID = 0x4546;
    infos.compteTVA = 0;
    infos.compteTitres = 1;
    infos.historiqueDate = 0x51525354;
    infos.historiqueOffset = 0x61626300;
    // A four-character constant with its trailing space. It is a number to the compiler, usually
    // 0x45555220, which a little-endian machine holds in memory as 20 52 55 45; the block keeps
    // those bytes unswapped.
    infos.devise = 'EUR ';
    infos.reload = 1;
    infos.lastReloadDate = 0x71727374;
    infos.reserved = 0x75767778;
    infos.converted = 1;
    infos.typeOfCompte = 6;
    infos.lockDate = 0x797A7B7C;
    infos.compteNoPiece = 0;
    return infos;
}

ORV3Operation GoldenOperation()
{
    ORV3Operation op;
    // Marked deleted, unlike the other two golden records, so that the flag is seen to travel with
    // a value other than zero.
    op.header = Header(kOperationData, 1, 0x0A0B0C0E, 0x11121315, 0x1234);
    op.date = 0x81828384;
    // The literal is split after \x8E because a hexadecimal escape takes every hex digit that
    // follows: the c and e of "cembre" would otherwise join it. The byte itself is é in Mac Roman.
    SetZeroPaddedText(op.libelle,
                      "Loyer d\x8E"
                      "cembre");
    op.fictive = 1;
    op.montant = -1234.56;
    op.tva = 0x0102;
    op.montantTva = -205.76;
    op.sousOpsNbr = 0x0304;
    op.montantSousOp = -1000.25;
    op.mode = 0x0506;
    // Seven characters, the field's limit. The statement number (5) and the piece number (12)
    // below fill theirs too, so a conversion that cut one character too many would fail the round
    // trips.
    SetZeroPaddedText(op.noCheque, "1234567");
    op.categorie = 0x0708;
    op.mois = 11;
    op.status = kOpPointee;
    op.datePointe = 0x85868788;
    SetZeroPaddedText(op.releve, "R0042");
    op.isATitre = 1;
    op.titre = 0x090A;
    op.quantity = 42.5;
    op.virementId = 0x0B0C;
    op.virementKey = 0x91929394;
    op.virementTargetKey = 0x95969798;
    op.note = 0x0D0E;
    op.pj = 0x0F10;
    op.montantTvaSousOp = -33.125;
    op.tiers = 0x1112;
    op.affaire = 0x1314;
    op.deviseOrigine = 'USD ';
    op.montantOrigine = -1500.75;
    op.facture = 0xA1A2A3A4;
    op.affectation = 0x1516;
    op.automatique = 0x1718;
    SetZeroPaddedText(op.noPiece, "PIECE-000123");
    op.pourcentagePerso = 0x191A;
    return op;
}

ORV3SousOperation GoldenSousOperation()
{
    ORV3SousOperation line;
    line.header = Header(kSousOperationData, 0, 0x0A0B0C0F, 0x11121316, 5);
    // The number given to GoldenOperation: the line names its operation by data number, not by
    // position.
    line.operation = 0x1234;
    SetZeroPaddedText(line.libelle, "Garage \x88 Lyon");
    line.montant = -617.28;
    line.tva = 0x2122;
    line.montantTva = -102.88;
    line.categorie = 0x2324;
    line.mois = 4;
    line.pieceJointe = 1;
    line.tiers = 0x2526;
    line.affaire = 0x2728;
    line.deviseOrigine = 'CHF ';
    line.montantOrigine = -640.5;
    line.affectation = 0x292A;
    line.note = 0x2B2C;
    line.pj = 0x2D2E;
    line.pourcentagePerso = 0x2F30;
    return line;
}

// Compares bit by bit, padding and unused text bytes included. Both records must therefore have
// been fully initialised, and two texts that read the same but differ after their length are
// unequal.
template <class Record>
bool SameRecord(const Record& a, const Record& b)
{
    return std::memcmp(static_cast<const void*>(&a), static_cast<const void*>(&b), sizeof(Record)) == 0;
}

template <class Bloc>
RawBytes BytesOf(const Bloc& bloc)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(&bloc);
    return RawBytes(bytes, bytes + sizeof bloc);
}

// The range is not checked: from + size must stay within the bytes, which the size assertions at
// the head of the tests guarantee for the fixture.
RawBytes Slice(const RawBytes& bytes, std::size_t from, std::size_t size)
{
    return RawBytes(bytes.begin() + static_cast<long>(from), bytes.begin() + static_cast<long>(from + size));
}

// Covers from up to, but not including, to; an empty range passes.
bool AllZero(const RawBytes& bytes, std::size_t from, std::size_t to)
{
    return std::all_of(bytes.begin() + static_cast<long>(from), bytes.begin() + static_cast<long>(to),
                       [](unsigned char b) { return b == 0; });
}

// A stream holding `bytes`, which it owns.
struct MemoryFork {
    // The write leaves the stream wherever it ended, so the read functions under test have to find
    // their own position. An empty vector gives a fork of length zero.
    explicit MemoryFork(const RawBytes& bytes) : stream(true, true)
    {
        stream.WriteData(bytes.data(), unsigned(bytes.size()));
    }
    CPHandleStream stream;
};

constexpr unsigned char kMarker[] = {0xA5, 0xB1, 0xC9, 0x1D};

// The message of a refused read: 351/8 with code 1.
void ExpectReadRefused(const std::function<void()>& read)
{
    // The expected text comes from the application's string table, which has to be in place before
    // the message is compared.
    ORVInstallApplicationStringTable();
    try {
        read();
        // Records a failure without throwing a CPException, so a read that succeeds does not reach
        // the catch below. An exception of another type leaves the function and fails the test as
        // well.
        ADD_FAILURE() << "the read was not refused";
    } catch (const CPException& e) {
        EXPECT_EQ(e.GetError(), 1);
        // The message is a length-prefixed string in Mac Roman: byte 0 is its length and \x8F is
        // è.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(e.GetErrorStr() + 1), e.GetErrorStr()[0]),
                  "Probl\x8Fmes de lecture du compte !");
    }
}

// Golden bytes ----------------------------------------------------------------------------

TEST(CompteFileBlocks, WrittenBlocksAreTheFixtureBytes)
{
    const RawBytes golden = Fixture("blocks.bin");
    ASSERT_EQ(golden.size(), 1024u);

    ORV3CompteHeaderBloc header;
    header.Put(GoldenInfos());
    ORV3CompteDataBloc operation;
    operation.PutOperation(GoldenOperation());
    ORV3CompteDataBloc line;
    line.PutSousOperation(GoldenSousOperation());

    // The fixture is laid out as a fork: the header block at 0 to 511, the operation at 512 to
    // 767, the split line at 768 to 1023.
    EXPECT_EQ(BytesOf(header), Slice(golden, 0, 512));
    EXPECT_EQ(BytesOf(operation), Slice(golden, 512, 256));
    EXPECT_EQ(BytesOf(line), Slice(golden, 768, 256));
}

TEST(CompteFileBlocks, FixtureBytesReadBackAsTheRecords)
{
    const RawBytes golden = Fixture("blocks.bin");
    ASSERT_EQ(golden.size(), 1024u);
    MemoryFork fork(golden);

    // The fork stands at its end after MemoryFork's write, so this also shows that the header read
    // goes back to the start by itself.
    EXPECT_TRUE(SameRecord(ORV3ReadHeaderBloc(fork.stream), GoldenInfos()));
    const ORV3CompteDataBloc operation = ORV3ReadDataBloc(fork.stream, 512);
    EXPECT_EQ(operation.GetHeader().type, kOperationData);
    EXPECT_TRUE(SameRecord(operation.GetOperation(), GoldenOperation()));
    const ORV3CompteDataBloc line = ORV3ReadDataBloc(fork.stream, 768);
    EXPECT_EQ(line.GetHeader().type, kSousOperationData);
    EXPECT_TRUE(SameRecord(line.GetSousOperation(), GoldenSousOperation()));
}

TEST(CompteFileBlocks, MarkerCurrencyAndZeroTails)
{
    const RawBytes golden = Fixture("blocks.bin");
    ASSERT_EQ(golden.size(), 1024u);
    // Checked on what the program writes, not only on the fixture.
    ORV3CompteHeaderBloc header;
    header.Put(GoldenInfos());
    ORV3CompteDataBloc operation;
    operation.PutOperation(GoldenOperation());
    ORV3CompteDataBloc line;
    line.PutSousOperation(GoldenSousOperation());
    RawBytes written = BytesOf(header);
    const RawBytes op = BytesOf(operation), sous = BytesOf(line);
    written.insert(written.end(), op.begin(), op.end());
    written.insert(written.end(), sous.begin(), sous.end());

    // The cast gives both pointers the same type: a braced list in a range-for cannot mix const
    // and non-const pointers.
    for (const RawBytes* bytes : {&golden, static_cast<const RawBytes*>(&written)}) {
        for (std::size_t block : {0u, 512u, 768u})
            EXPECT_TRUE(std::equal(std::begin(kMarker), std::end(kMarker), bytes->begin() + long(block))) << block;
        // The header's currency code, 'EUR ' with its bytes reversed, as a little-endian machine
        // holds the constant. A conversion that swapped it would give 45 55 52 20.
        EXPECT_EQ(Slice(*bytes, 360, 4), (RawBytes{0x20, 0x52, 0x55, 0x45}));
        // The fields end before 381 in the header, 252 in an operation and 168 in a split line.
        // The remainder of each block must be written as zeros, not as whatever memory held.
        EXPECT_TRUE(AllZero(*bytes, 381, 512));
        EXPECT_TRUE(AllZero(*bytes, 512 + 252, 512 + 256));
        EXPECT_TRUE(AllZero(*bytes, 768 + 168, 768 + 256));
    }
}

TEST(CompteFileBlocks, EndBlockIsAHeaderOfType4)
{
    ORV3CompteEndBloc end;
    end.Put(0x12345678);
    // Eighteen bytes: marker, type 4, deleted flag, then the one date given to Put as both
    // creation and modification, and a zero number. The block is not padded to 256.
    EXPECT_EQ(BytesOf(end),
              (RawBytes{0xA5, 0xB1, 0xC9, 0x1D, 4, 0, 0x12, 0x34, 0x56, 0x78, 0x12, 0x34, 0x56, 0x78, 0, 0, 0, 0}));
    const ORV3CompteDataHeader back = end.Get();
    // The unary plus hands EXPECT_EQ a temporary value. The macro takes its arguments by
    // reference, and a packed field cannot be bound to one.
    EXPECT_EQ(+back.marker, kCompteDataMarker);
    EXPECT_EQ(back.type, kEndOfData);
    EXPECT_EQ(+back.creation, 0x12345678u);
    EXPECT_EQ(+back.dataID, 0u);
}

// Both byte orders: every record comes back whole, and the two forms differ
// exactly by the order of the swapped fields (an amount, here).
TEST(CompteFileBlocks, RoundTripsInBothByteOrders)
{
    // The encoding is not recorded in the block, so each Get below must be given the one its Put
    // used.
    const CPDataEncoding encodings[] = {ORV3CompteEncoding(), CPMacIntelEncoding()};
    for (const CPDataEncoding& encoding : encodings) {
        SCOPED_TRACE(int(encoding.fIntegerEncoding));
        ORV3CompteHeaderBloc header;
        header.Put(GoldenInfos(), encoding);
        EXPECT_TRUE(SameRecord(header.Get(encoding), GoldenInfos()));
        ORV3CompteDataBloc bloc;
        bloc.PutOperation(GoldenOperation(), encoding);
        EXPECT_TRUE(SameRecord(bloc.GetOperation(encoding), GoldenOperation()));
        // Reuses the block that held an operation, whose fields run on to byte 252.
        // PutSousOperation must clear what lies past its own 168 bytes, or the old operation's end
        // would remain; the AllZero check below covers this.
        bloc.PutSousOperation(GoldenSousOperation(), encoding);
        EXPECT_TRUE(SameRecord(bloc.GetSousOperation(encoding), GoldenSousOperation()));
        EXPECT_TRUE(AllZero(BytesOf(bloc), 168, 256));
    }
    ORV3CompteDataBloc big, little;
    big.PutOperation(GoldenOperation(), ORV3CompteEncoding());
    little.PutOperation(GoldenOperation(), CPMacIntelEncoding());
    // Bytes 124 to 131 are the amount. -1234.56 is the double C0934A3D70A3D70A, so one form holds
    // C0 93 4A 3D 70 A3 D7 0A and the other the same bytes from last to first.
    RawBytes reversed = Slice(BytesOf(little), 124, 8);
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(Slice(BytesOf(big), 124, 8), reversed);
    // The currency code is not swapped in either order.
    EXPECT_EQ(Slice(BytesOf(big), 216, 4), Slice(BytesOf(little), 216, 4));
}

// Conversions ----------------------------------------------------------------------------------

TEST(CompteFileRecords, ConversionsCutTextsToTheirLimits)
{
    struct Case {
        const char* field;
        std::size_t offset;
        unsigned char limit;
    };
    // Each limit is the field's size less its length byte. Reaching the fields by offset lets one
    // loop serve texts of different sizes.
    const Case cases[] = {
        {"libelle", offsetof(Operation, libelle), 99},
        {"noCheque", offsetof(Operation, noCheque), 7},
        {"releve", offsetof(Operation, releve), 5},
        {"noPiece", offsetof(Operation, noPiece), 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        Operation stored = GoldenOperation();
        auto* field = reinterpret_cast<unsigned char*>(&stored) + c.offset;
        for (unsigned i = 1; i <= c.limit; ++i)
            field[i] = static_cast<unsigned char>('a' + i % 26);
        // The characters are valid up to the limit; only the count is wrong. The conversion must
        // bring 200 down to the limit, for instance 7 for noCheque, and keep the characters as
        // they are.
        field[0] = 200;  // a damaged length byte

        Operation read;
        ToOperation(stored, &read);
        const auto* text = reinterpret_cast<const unsigned char*>(&read) + c.offset;
        EXPECT_EQ(text[0], c.limit);
        EXPECT_EQ(std::memcmp(text + 1, field + 1, c.limit), 0);

        ORV3Operation written;
        // The writing direction applies the same cut, so a damaged count in memory does not reach
        // the file.
        FromOperation(stored, &written);
        EXPECT_EQ(reinterpret_cast<const unsigned char*>(&written)[c.offset], c.limit);
    }
}

TEST(CompteFileRecords, LabelOf200CharactersReadsAsItsFirst99)
{
    // The label fills its field; the bytes after it (fictive and on) must not come in.
    ORV3Operation stored = GoldenOperation();
    std::memset(stored.libelle + 1, 'L', 99);
    stored.libelle[0] = 99;
    ORV3CompteDataBloc bloc;
    bloc.PutOperation(stored);
    // Changed after PutOperation, so that no conversion on the way in can correct it first. Taken
    // literally, a count of 200 would read 101 bytes beyond the 99 characters of the label.
    bloc.data[offsetof(Operation, libelle)] = 200;  // as a damaged file says

    Operation op;
    ToOperation(bloc.GetOperation(), &op);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(op.libelle + 1), op.libelle[0]), std::string(99, 'L'));
    EXPECT_EQ(op.fictive, 1);  // the next field is untouched

    SousOperation line;
    ORV3SousOperation storedLine = GoldenSousOperation();
    // The text has 13 characters, yet the result is 99: the cut goes to the limit of the field and
    // does not look for where the text really ends.
    storedLine.libelle[0] = 200;
    ToSousOperation(storedLine, &line);
    EXPECT_EQ(line.libelle[0], 99);
}

// The walks read a block straight into the caller's record: the same
// record as decoding the block and converting it, whatever its bytes say.
TEST(CompteFileRecords, ReadingABlockInPlaceGivesWhatDecodingAndConvertingGive)
{
    // A fixed seed, so that a round that fails can be run again with the same bytes.
    std::srand(7);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        ORV3CompteDataBloc bloc;
        for (unsigned char& byte : bloc.data)
            byte = static_cast<unsigned char>(std::rand());
        // Some with lengths inside the limits, some past them.
        if (round % 2 == 0)
            bloc.data[offsetof(Operation, libelle)] = static_cast<unsigned char>(round % 100);

        // The comparison is by memory since random bytes can form amounts that are NaN, which
        // never equal themselves. It also requires both paths to leave the same bytes after a
        // short text.
        Operation expected, read;
        ToOperation(bloc.GetOperation(), &expected);
        ORV3ReadOperation(bloc.data, &read);
        EXPECT_EQ(0, std::memcmp(&expected, &read, sizeof read));

        SousOperation expectedLine, readLine;
        ToSousOperation(bloc.GetSousOperation(), &expectedLine);
        // The same random bytes are now read as a split line. Their type byte is random too, so
        // neither path may depend on it.
        ORV3ReadSousOperation(bloc.data, &readLine);
        EXPECT_EQ(0, std::memcmp(&expectedLine, &readLine, sizeof readLine));
    }
}

TEST(CompteFileRecords, ConversionsCopyEveryField)
{
    Operation op;
    ToOperation(GoldenOperation(), &op);
    // Compiles because the stored and the application record are one type: SameRecord deduces a
    // single type from both arguments.
    EXPECT_TRUE(SameRecord(op, GoldenOperation()));
    SousOperation line;
    FromSousOperation(GoldenSousOperation(), &line);
    EXPECT_TRUE(SameRecord(line, GoldenSousOperation()));
    CompteInfos infos;
    ToCompteInfos(GoldenInfos(), &infos);
    EXPECT_TRUE(SameRecord(infos, GoldenInfos()));
    ORV3CompteInfos stored;
    FromCompteInfos(infos, &stored);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(stored.passWord + 1), stored.passWord[0]), "Secret");
}

TEST(CompteFileRecords, HeaderChecks)
{
    ORV3CheckCompteInfos(ORV3CompteInfos());  // a new header passes
    ORV3CompteInfos badMarker;
    // The right marker, A5 B1 C9 1D, with its bytes reversed, as a header read in the wrong byte
    // order would show it. Type and version stay valid, so the marker alone causes the refusal.
    badMarker.header.marker = 0x1DC9B1A5;
    ExpectReadRefused([&] { ORV3CheckCompteInfos(badMarker); });
    ORV3CompteInfos operationBlock;
    operationBlock.header.type = kOperationData;
    ExpectReadRefused([&] { ORV3CheckCompteInfos(operationBlock); });
    ORV3CompteInfos newer;
    // Marker and type are right here, so the check gets as far as the version. That refusal has
    // its own message, which is why ExpectReadRefused does not serve.
    newer.fileVersion = 1;
    ORVInstallApplicationStringTable();
    try {
        ORV3CheckCompteInfos(newer);
        ADD_FAILURE() << "version 1 was accepted";
    } catch (const CPException& e) {
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(e.GetErrorStr() + 1), e.GetErrorStr()[0]),
                  "Impossible d'ouvrir cette version de compte !");
    }
}

// Positions --------------------------------------------------------------------------------------

TEST(CompteFilePositions, BlocksFollowTheHistoryArea)
{
    struct Case {
        CPDataSize historiqueOffset;
        unsigned int index;
        unsigned int position;
    };
    // A position is 512 + historiqueOffset + 256 * index: with 768 and 2, 512 + 768 + 512 = 1792.
    const Case cases[] = {{0, 0, 512}, {0, 1, 768}, {0, 65535, 512 + 256u * 65535}, {768, 0, 1280}, {768, 2, 1792}};
    for (const Case& c : cases) {
        EXPECT_EQ(ORV3CompteBlocPosition(c.historiqueOffset, c.index), c.position)
            << c.historiqueOffset << " " << c.index;
    }
    EXPECT_EQ(ORV3ComptePositionBeforeFirstBloc(0), 256u);
    EXPECT_EQ(ORV3ComptePositionBeforeFirstBloc(768), 1024u);
    // 256 bytes before the first block of the live area.
    EXPECT_EQ(ORV3ComptePositionBeforeFirstBloc(768) + 256, ORV3CompteBlocPosition(768, 0));
    // Sums past 32 bits must be refused, not wrapped. 0xFFFFFF00 + 512 + 256 would wrap to 512,
    // which looks like a valid first block; the next case would wrap to 240, inside the header.
    ExpectReadRefused([] { ORV3CompteBlocPosition(0xFFFFFF00, 1); });
    ExpectReadRefused([] { ORV3ComptePositionBeforeFirstBloc(0xFFFFFFF0); });
}

// Whole blocks only ------------------------------------------------------------------------------

TEST(CompteFileReads, ForkCutInsideABlockIsRefused)
{
    RawBytes bytes = Fixture("blocks.bin");
    ASSERT_EQ(bytes.size(), 1024u);
    // Leaves 868 bytes. The operation's block ends at 768 and is whole; the split line's would
    // need 1024.
    bytes.resize(768 + 100);  // the split line's block is cut
    MemoryFork fork(bytes);

    EXPECT_EQ(ORV3ReadDataBloc(fork.stream, 512).GetHeader().type, kOperationData);
    ExpectReadRefused([&] { ORV3ReadDataBloc(fork.stream, 768); });
    // Within the data given, even when the fork holds more.
    ExpectReadRefused([&] { ORV3ReadDataBloc(fork.stream, 512, 700); });
    // The header block is no data block.
    ExpectReadRefused([&] { ORV3ReadDataBloc(fork.stream, 256); });
}

TEST(CompteFileReads, ForkCutInsideTheHeaderIsRefused)
{
    // An empty fork, one cut where the header's zero tail begins, and one a single byte short. The
    // second has lost nothing but padding and is refused all the same.
    for (std::size_t length : {0u, 381u, 511u}) {
        SCOPED_TRACE(length);
        // Read again on each pass, because the resize below cuts the copy.
        RawBytes bytes = Fixture("blocks.bin");
        ASSERT_EQ(bytes.size(), 1024u);
        bytes.resize(length);
        MemoryFork fork(bytes);
        ExpectReadRefused([&] { ORV3ReadHeaderBloc(fork.stream); });
    }
}

TEST(CompteFileReads, WrittenBlocksReadBackAtTheirPositions)
{
    CPHandleStream stream(true, true);
    ORV3WriteHeaderBloc(stream, GoldenInfos());
    ORV3CompteDataBloc operation;
    operation.PutOperation(GoldenOperation());
    ORV3CompteDataBloc line;
    line.PutSousOperation(GoldenSousOperation());
    ORV3WriteDataBloc(stream, ORV3CompteBlocPosition(0, 0), operation);
    ORV3WriteDataBloc(stream, ORV3CompteBlocPosition(0, 1), line);

    // The header's 512 bytes and two blocks of 256, with no gap between them. The reads that
    // follow go to 768 and then back to the header, so they do not rely on the order of the
    // writes.
    EXPECT_EQ(stream.GetLength(), 1024u);
    EXPECT_EQ(BytesOf(ORV3ReadDataBloc(stream, 768)), BytesOf(line));
    EXPECT_TRUE(SameRecord(ORV3ReadHeaderBloc(stream), GoldenInfos()));
    // Position 0 belongs to the header block, which a data block written there would overwrite.
    // The refusal carries the same error and message as a refused read.
    ExpectReadRefused([&] { ORV3WriteDataBloc(stream, 0, operation); });
}

}  // namespace
