// Operations, split lines and complements written as rows of a tab-separated
// stream: one field per column, a column's value by its property name; and
// the whole export, split lines after their operation and a header record.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "app/account/document/ORVTextExport.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPMemory.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPImExStructure.h"
#include "framework/persistence/CPStream.h"
#include "tests/app/account/document/ExchangeTestSupport.h"
#include "tests/app/account/document/ExportSampleTestSupport.h"
#include "tests/app/account/document/MemoryCompteStore.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// The rows written, each ended by `ending` and split into its fields.
std::vector<std::vector<std::string>> WrittenRows(CPHandleStream& stream, const std::string& ending = "\r\n")
{
    return TabRows(HandleText(stream), ending);
}

bool IsAmount(const std::string& text, const std::string& units)
{
    return std::regex_match(text, std::regex(units + "[.,]00"));
}

const std::string kDate = "Date";
const std::string kLibelle = "Libell\x8E";
const std::string kMontant = "Montant";
const std::string kSousOps = "Nbr de sous-op\x8Erations";

// The export over an account's store in memory alone.
class CompteWriter : public ::testing::Test {
protected:
    void SetUp() override
    {
        ORVInstallApplicationStringTable();
        store.BuildSets();
        SetPascal(op.libelle, "Courses");
        op.montant = 100;
        op.date = CPGetDate(14, 3, 2024);
        op.sousOpsNbr = 2;
        op.montantSousOp = 60;
        SetPascal(line.libelle, "Vin");
        line.montant = 25;
    }

    MemoryCompteStore store{"Courant"};
    ORVTextExport exporter{store, store.Records()};
    CPHandleStream handle{true, true};
    CPTabCrStream stream{&handle, false};
    Operation op;
    SousOperation line;
};

TEST_F(CompteWriter, AnOperationRowHasOneFieldPerColumnAndTellsWhetherItCountsTheSplitLines)
{
    EXPECT_FALSE(exporter.WriteOperation(op, Columns({kDate, kLibelle, kMontant}), stream));
    EXPECT_TRUE(exporter.WriteOperation(op, Columns({kLibelle, kSousOps}), stream));
    // An empty column name and a name no property bears.
    EXPECT_FALSE(exporter.WriteOperation(op, Columns({kLibelle, "", kMontant, "Remarque"}), stream));

    const auto rows = WrittenRows(handle);
    ASSERT_EQ(rows.size(), 3u);
    ASSERT_EQ(rows[0].size(), 3u);
    EXPECT_FALSE(rows[0][0].empty());
    EXPECT_EQ(rows[0][1], "Courses");
    EXPECT_TRUE(IsAmount(rows[0][2], "100")) << rows[0][2];
    EXPECT_EQ(rows[1], (std::vector<std::string>{"Courses", "2"}));
    ASSERT_EQ(rows[2].size(), 4u);
    EXPECT_EQ(rows[2][0], "Courses");
    EXPECT_EQ(rows[2][1], "");
    EXPECT_TRUE(IsAmount(rows[2][2], "100")) << rows[2][2];
    EXPECT_EQ(rows[2][3], "Remarque");
}

TEST_F(CompteWriter, SplitLinesAndComplementsUseTheirOwnValues)
{
    const Columns columns({kLibelle, kMontant});
    exporter.WriteSousOperation(line, columns, stream);
    exporter.WriteOpComplement(op, columns, stream);

    const auto rows = WrittenRows(handle);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], "Vin");
    EXPECT_TRUE(IsAmount(rows[0][1], "25")) << rows[0][1];
    // What the split lines (60.00) leave of the operation (100.00).
    EXPECT_EQ(rows[1][0], "Courses");
    EXPECT_TRUE(IsAmount(rows[1][1], "40")) << rows[1][1];
}

TEST_F(CompteWriter, ADescriptionWithoutColumnsWritesNothing)
{
    EXPECT_FALSE(exporter.WriteOperation(op, Columns({}), stream));
    exporter.WriteSousOperation(line, Columns({}), stream);
    exporter.WriteOpComplement(op, Columns({}), stream);
    EXPECT_EQ(handle.GetLength(), 0u);
}

// The whole export over two operations, the first with two split lines,
// each record ended by CR alone.
class CompteWriterExport : public CompteWriter {
protected:
    void SetUp() override
    {
        CompteWriter::SetUp();
        AddGroceriesAndSalary(store);
    }
};

TEST_F(CompteWriterExport, SplitLinesFollowTheirOperationOnlyWhenTheMappingCountsThem)
{
    struct Case {
        std::vector<std::string> columns;
        std::vector<std::string> labels;  // the first column of each record
    };
    const Case cases[] = {
        {{"Libell\x8E", "Montant"}, {"Courses", "Salaire"}},
        {{"Libell\x8E", "Nbr de sous-op\x8Erations"}, {"Courses", "Pain", "Lait", "Salaire"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns.back());
        CPHandleStream handle{true, true};
        CPTabCrStream stream(&handle, true);
        exporter.ExportAsText(Columns(c.columns, false), stream);
        const auto rows = WrittenRows(handle, "\r");
        ASSERT_EQ(rows.size(), c.labels.size());
        for (std::size_t n = 0; n < rows.size(); ++n) {
            ASSERT_EQ(rows[n].size(), c.columns.size());
            EXPECT_EQ(rows[n][0], c.labels[n]);
        }
    }
}

TEST_F(CompteWriterExport, TheHeaderRecordNamesTheColumnsAsTheDescriptionDoes)
{
    CPHandleStream handle{true, true};
    CPTabCrStream stream(&handle, true);
    // A name the description does not know is written as it stands.
    exporter.ExportAsText(Columns({"Montant", "Colonne libre", "Libell\x8E"}, true), stream);
    const auto rows = WrittenRows(handle, "\r");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Montant", "Colonne libre", "Libell\x8E"}));
    EXPECT_EQ(rows[1][2], "Courses");
    EXPECT_EQ(rows[2][2], "Salaire");
}

}  // namespace
