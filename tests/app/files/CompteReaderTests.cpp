// The reader of a closed account file: header values, the walk of history
// and live areas up to the end block, and the balances of another account
// read through it.

#include "tests/app/files/CompteFileTestSupport.h"

#include <set>

#include "app/files/ORV3CompteReader.h"

namespace {

constexpr CPDate kDate2019 = 3629145600u;  // 1 Jan 2019

ORV3Operation OperationRecord(unsigned int number, double montant, bool deleted = false)
{
    ORV3Operation op;
    op.header.dataID = number;
    op.header.deleted = deleted ? 1 : 0;
    op.date = kDate2019 + number;
    op.montant = montant;
    op.status = 1;
    return op;
}

void Append(Fork& fork, const Fork& bytes)
{
    fork.insert(fork.end(), bytes.begin(), bytes.end());
}

class CompteReaderTest : public CompteFileFixture {
protected:
    // An account file (both forks) whose data fork is `blocks` after the
    // header block of `infos`.
    CPFileSpec WriteCompte(const std::string& name, const ORV3CompteInfos& infos, const Fork& blocks)
    {
        const CPFileSpec spec = MakeCompteFile(name);
        ORV3CompteHeaderBloc header;
        header.Put(infos);
        Fork fork(reinterpret_cast<const std::uint8_t*>(&header),
                  reinterpret_cast<const std::uint8_t*>(&header) + sizeof header);
        Append(fork, blocks);
        WriteBytes(spec.GetPath(), fork);
        return spec;
    }
    static Fork EndBlock()
    {
        ORV3CompteEndBloc end;
        end.Put(kDate2019);
        return Fork(end.data, end.data + sizeof end.data);
    }

    struct Walked {
        std::vector<std::pair<unsigned int, unsigned int>> operations;  // number, position
        std::map<unsigned int, std::vector<double>> lines;              // by operation number
    };
    static Walked Walk(ORVCompteReader& reader)
    {
        Walked walked;
        Operation op;
        unsigned int position = 0;
        for (bool more = reader.GetFirstOperation(&op, &position); more;
             more = reader.GetNextOperation(&op, &position)) {
            const unsigned int number = op.header.dataID;
            walked.operations.emplace_back(number, position);
            SousOperation line;
            unsigned int linePosition = 0;
            for (bool l = reader.GetFirstSousOperation(number, &line, &linePosition); l;
                 l = reader.GetNextSousOperation(number, &line, &linePosition))
                walked.lines[number].push_back(line.montant);
        }
        return walked;
    }
};

// History and live areas are read alike; deleted records, operations with
// no number and lines of other operations are passed over; the walk stops
// at the end block however much the totals image after it holds.
TEST_F(CompteReaderTest, ListsExactlyTheOperationsOfAClosedFile)
{
    ORV3CompteInfos infos;
    infos.historiqueOffset = 2 * kORV3CompteDataBlocSize;
    infos.report = MontantSet(100, 0, 50);
    infos.total = MontantSet(-20, 10, 5);
    Fork blocks;
    Append(blocks, OperationBlockBytes(OperationRecord(1, -10)));  // history
    Append(blocks, LineBytes(1, 1, -10));
    Append(blocks, OperationBlockBytes(OperationRecord(3, 40)));  // live from here
    Append(blocks, OperationBlockBytes(OperationRecord(5, 7, true)));
    Append(blocks, OperationBlockBytes(OperationRecord(0, 8)));
    Append(blocks, LineBytes(3, 1, 15));
    Fork deletedLine = LineBytes(3, 2, 99);
    deletedLine[5] = 1;  // the header's deleted flag
    Append(blocks, deletedLine);
    Append(blocks, LineBytes(3, 3, 25));
    Append(blocks, LineBytes(7, 1, 1));
    Append(blocks, EndBlock());
    // A long image whose bytes look like more operations and lines.
    for (int i = 0; i < 40; ++i) {
        Append(blocks, OperationBlockBytes(OperationRecord(11 + 2 * i, 1)));
        Append(blocks, LineBytes(3, 10 + i, 1000));
    }
    const CPFileSpec spec = WriteCompte("Courant.cpt", infos, blocks);

    ORV3CompteReader reader(const_cast<CPFileSpec&>(spec));
    const Walked walked = Walk(reader);
    const std::vector<std::pair<unsigned int, unsigned int>> expected = {{1, 512}, {3, 1024}};
    EXPECT_EQ(walked.operations, expected);
    EXPECT_EQ(walked.lines.at(1), std::vector<double>({-10}));
    EXPECT_EQ(walked.lines.at(3), std::vector<double>({15, 25}));

    MontantSet report;
    MontantSet sums;
    reader.GetReportValues(&report);
    reader.GetSumValues(&sums);
    EXPECT_DOUBLE_EQ(report.prevu, 100);
    EXPECT_DOUBLE_EQ(report.pointe, 50);
    EXPECT_DOUBLE_EQ(sums.prevu, -20);
    EXPECT_DOUBLE_EQ(sums.engage, 10);
    EXPECT_EQ(reader.GetCategories().GetResourcesCount(), 0);
}

// A fork with no end block ends at its last whole block: a block cut short
// is not read.
TEST_F(CompteReaderTest, AForkWithoutEndBlockStopsAtTheLastWholeBlock)
{
    Fork blocks;
    Append(blocks, OperationBlockBytes(OperationRecord(1, 5)));
    Fork cut = OperationBlockBytes(OperationRecord(3, 6));
    cut.resize(200);
    Append(blocks, cut);
    const CPFileSpec spec = WriteCompte("Ouvert.cpt", ORV3CompteInfos(), blocks);
    ORV3CompteReader reader(const_cast<CPFileSpec&>(spec));
    const Walked walked = Walk(reader);
    ASSERT_EQ(walked.operations.size(), 1u);
    EXPECT_EQ(walked.operations[0].first, 1u);
}

TEST_F(CompteReaderTest, GivesTheStoredCurrency)
{
    for (DeviseCode devise : {DeviseCode(0), DeviseCode('EUR '), DeviseCode('FRF ')}) {
        ORV3CompteInfos infos;
        infos.devise = devise;
        const CPFileSpec spec = WriteCompte("Devise" + std::to_string(devise) + ".cpt", infos, EndBlock());
        ORV3CompteReader reader(const_cast<CPFileSpec&>(spec));
        EXPECT_EQ(reader.GetDevise(), devise);
    }
}

// A missing file fails at construction; a damaged header when it is read.
TEST_F(CompteReaderTest, RefusesMissingFilesAndDamagedHeaders)
{
    CPFileSpec absent(root / "Absent.cpt");
    EXPECT_THROW(ORV3CompteReader reader(absent), CPException);

    ORV3CompteInfos infos;
    infos.fileVersion = 3;
    const CPFileSpec spec = WriteCompte("Recent.cpt", infos, EndBlock());
    ORV3CompteReader reader(const_cast<CPFileSpec&>(spec));
    EXPECT_THROW(reader.GetDevise(), CPException);
    MontantSet values;
    EXPECT_THROW(reader.GetSumValues(&values), CPException);
}

}  // namespace
