#include "app/files/ORV3UserFormat.h"
#include "app/records/ORVFacture.h"
#include "framework/core/CPDate.h"
#include "system/Calendar.h"
#include "tests/system/FaultyFileAccess.h"
#include "tools/ORVDataDescription.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::vector<std::string>> linesOf(const std::string& bytes)
{
    std::vector<std::vector<std::string>> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find('\r', start);
        const std::string line = bytes.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::vector<std::string> fields;
        std::size_t from = 0;
        for (;;) {
            const std::size_t tab = line.find('\t', from);
            fields.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
            if (tab == std::string::npos)
                break;
            from = tab + 1;
        }
        lines.push_back(fields);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

struct Described {
    std::string name;
    std::string size;
    std::vector<std::vector<std::string>> rows;  // field, size, offset
};

// The records of the description in their order, each with its rows.
std::vector<Described> describedRecords()
{
    std::vector<Described> records;
    for (const auto& line : linesOf(ORVDataDescriptionBytes(ORVDataDescriptionEntries()))) {
        if (line.size() == 2)
            records.push_back({line[0], line[1], {}});
        else if (line.size() == 4 && !records.empty())
            records.back().rows.push_back({line[1], line[2], line[3]});
    }
    return records;
}

const Described* described(const std::vector<Described>& records, const std::string& name, int occurrence = 1)
{
    for (const Described& record : records) {
        if (record.name == name && --occurrence == 0)
            return &record;
    }
    return nullptr;
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

class RecordLayoutFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* tmp = std::getenv("TMPDIR");
        folder = fs::path(tmp ? tmp : fs::temp_directory_path().string()) / "record-layout";
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override
    {
        fs::permissions(folder, fs::perms::owner_all);
        fs::remove_all(folder);
    }

    int Run(std::vector<const char*> arguments, std::string* out = nullptr, std::string* err = nullptr)
    {
        arguments.insert(arguments.begin(), "orvalis-record-layout");
        std::ostringstream o, e;
        const int status =
            ORVRecordLayoutMain(static_cast<int>(arguments.size()), arguments.data(), o, e, ORVDataDescriptionEntries(),
                                ORVDataDescriptionRecords(), ORVDataDescriptionTables());
        if (out)
            *out = o.str();
        if (err)
            *err = e.str();
        return status;
    }

    std::vector<fs::path> FolderContent() const
    {
        std::vector<fs::path> names;
        for (const auto& item : fs::directory_iterator(folder))
            names.push_back(item.path().filename());
        return names;
    }

    fs::path folder;
};

}  // namespace

TEST(RecordLayoutDescription, BeginsWithTheVariablesAndKeepsItsLineShape)
{
    const std::string bytes = ORVDataDescriptionBytes(ORVDataDescriptionEntries());
    EXPECT_EQ(0u, bytes.find("VariablesInfos\t68\r"
                             "VariablesInfos\tname\t33\t0\r"
                             "VariablesInfos\tcomments\t33\t34\r"
                             "VariablesInfos\tvariable\t1\t67\r"));
    EXPECT_EQ(std::string::npos, bytes.find('\n'));
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ('\r', bytes.back());
    EXPECT_EQ(std::string::npos, bytes.find("\r\r"));  // no empty line

    int recordLines = 0;
    int titreRows = 0;
    std::string record;
    for (const auto& line : linesOf(bytes)) {
        ASSERT_TRUE(line.size() == 2 || line.size() == 4) << line[0];
        for (const std::string& field : line) {
            ASSERT_FALSE(field.empty()) << line[0];
            ASSERT_TRUE(std::all_of(field.begin(), field.end(), [](char c) { return c > ' ' && c < 127; })) << field;
        }
        if (line.size() == 2) {
            ++recordLines;
            record = line[0];
            continue;
        }
        EXPECT_EQ(record, line[0]);
        titreRows += line[0] == "Titre";
        for (const std::string& number : {line[2], line[3]}) {
            EXPECT_TRUE(number == "0" ||
                        (number[0] != '0' && number.find_first_not_of("0123456789") == std::string::npos))
                << record << " " << line[1] << " " << number;
        }
    }
    EXPECT_EQ(133, recordLines);
    EXPECT_EQ(33, titreRows);
}

TEST(RecordLayoutDescription, RowsComeFromTheDeclarations)
{
    const std::vector<Described> records = describedRecords();
    struct Case {
        const char* record;
        const char* size;
        std::vector<std::vector<std::string>> rows;  // rows expected, in order, from the first
        const char* from = nullptr;                  // or from this row on
    };
    const Case cases[] = {
        {"CPSelectionParam", "6", {{"size", "4", "2"}}, "size"},
        {"Poste",
         "22",
         {{"colorID", "2", "0"},
          {"reserved1", "4", "2"},
          {"reserved2", "4", "6"},
          {"reserved3", "4", "10"},
          {"reserved4", "4", "14"},
          {"reserved5", "4", "18"}}},
        {"CPAliasResource", "82", {{"fileSpec", "70", "0"}, {"fileCreator", "4", "70"}}},
        {"YearExtMontant", "192", {{"montants[12]", "16", "0"}}},
        {"ORVCompteBanqueInfos", "657", {{"contacts[3]", "96", "336"}, {"bic", "12", "624"}}, "contacts[3]"},
        {"ORVComptePointagePrefs",
         "2310",
         {{"paramsNbr", "2", "514"}, {"params[kNbrOfAccountUpdateParams]", "256", "516"}, {"login", "256", "1796"}},
         "paramsNbr"},
        {"ORV3UserDataItemBloc", "30", {{"header", "18", "0"}, {"facture", "4", "18"}, {"data", "8", "22"}}},
        {"ORV3UserDataLigneBloc", "194", {{"header", "18", "0"}, {"facture", "4", "18"}, {"ligne", "172", "22"}}},
        {"CPSelectionCriteria",
         "12",
         {{"param", "6", "6"}, {"param.version", "1", "6"}, {"param.pType", "1", "7"}, {"param.size", "4", "8"}},
         "param"},
        {"Titre", "136", {{"splits[7].from", "2", "132"}, {"splits[7].to", "2", "134"}}, "splits[7].from"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        const Described* record = described(records, c.record);
        ASSERT_NE(nullptr, record);
        EXPECT_EQ(c.size, record->size);
        auto at = record->rows.begin();
        if (c.from)
            at = std::find_if(record->rows.begin(), record->rows.end(), [&](const auto& r) { return r[0] == c.from; });
        ASSERT_GE(record->rows.end() - at, static_cast<long>(c.rows.size()));
        EXPECT_EQ(c.rows, std::vector<std::vector<std::string>>(at, at + static_cast<long>(c.rows.size())));
        if (!c.from && c.rows.size() == record->rows.size()) {
            EXPECT_EQ(c.rows, record->rows);
        }
    }
    // An array's record has its one row.
    EXPECT_EQ(1u, described(records, "YearExtMontant")->rows.size());
    // Bytes that have no row keep none.
    for (const char* name : {"reserved", "iconID", "pad1"})
        for (const auto& row : described(records, "Categorie")->rows)
            EXPECT_NE(name, row[0]);
}

TEST(RecordLayoutDescription, UnionMembersShareOffsetsAndTwiceDescribedRecordsKeepTheirForms)
{
    const std::vector<Described> records = describedRecords();
    auto offsetOf = [](const Described* record, const std::string& row) -> std::optional<std::string> {
        for (const auto& r : record->rows) {
            if (r[0] == row)
                return r[2];
        }
        return std::nullopt;
    };
    const Described* mode = described(records, "ModeTypeInfo");
    EXPECT_EQ("2", offsetOf(mode, "Types.Delta.DeltaDay"));
    EXPECT_EQ("2", offsetOf(mode, "Types.Differed.MonthDay"));
    EXPECT_EQ("4", offsetOf(mode, "Types.Differed.StopDay"));
    const Described* item = described(records, "ListDataItem");
    EXPECT_EQ("2", offsetOf(item, "data.op.op"));
    EXPECT_EQ("2", offsetOf(item, "data.sousOp.sousOp"));
    EXPECT_EQ("2", offsetOf(item, "data.group.op"));
    EXPECT_EQ("6", offsetOf(item, "data.sousOp.op"));

    const Described* firstGroup = described(records, "ORVCompteListGroupPref", 1);
    const Described* secondGroup = described(records, "ORVCompteListGroupPref", 2);
    ASSERT_TRUE(firstGroup && secondGroup);
    EXPECT_FALSE(offsetOf(firstGroup, "data.date.date"));
    EXPECT_EQ("2", offsetOf(secondGroup, "data.date.date"));
    for (const char* key : {"data.resID.resID", "data.status.status", "data.quantity.quantity", "data.devise.devise",
                            "data.noReleve.noReleve", "data.noCheque.noCheque"})
        EXPECT_EQ("2", offsetOf(secondGroup, key)) << key;
    EXPECT_EQ(firstGroup->rows.size() + 1, secondGroup->rows.size());
    EXPECT_EQ("ListDataItem", (firstGroup + 1)->name);

    const Described* firstPack = described(records, "CPFilesPackItem", 1);
    const Described* secondPack = described(records, "CPFilesPackItem", 2);
    ASSERT_TRUE(firstPack && secondPack);
    EXPECT_EQ("CPListHeaderItem", (firstPack + 1)->name);
    EXPECT_EQ("296", firstPack->size);
    EXPECT_EQ(firstPack->rows, secondPack->rows);
}

TEST(RecordLayoutCheck, TheRecordsAndTheirConversionTablesPass)
{
    const std::vector<std::string> faults =
        ORVCheckDataDescription(ORVDataDescriptionRecords(), ORVDataDescriptionTables());
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
    // Every table the records convert with is held against a description.
    EXPECT_GT(ORVDataDescriptionTables().size(), 100u);
}

namespace {

#pragma pack(push, 1)
struct TestPair {
    std::int16_t first = 0;
    std::int32_t second = 0;
    std::int16_t third = 0;
};
#pragma pack(pop)

constexpr ORVLayoutRow kPairRows[] = {
    ORV_LAYOUT_ROW(TestPair, first, std::int16_t),
    ORV_LAYOUT_ROW(TestPair, second, std::int32_t),
    ORV_LAYOUT_ROW(TestPair, third, std::int16_t),
};
// A row of 4 bytes at 6 of the 8-byte record.
constexpr ORVLayoutRow kPastTheEndRows[] = {
    ORV_LAYOUT_ROW(TestPair, first, std::int16_t),
    ORV_LAYOUT_ROW(TestPair, second, std::int32_t),
    {"third", "std::int32_t", 4, 6, 1, ORVLayoutRowKind::kField},
};
// Starts on `first` and ends in the middle of `second`.
constexpr ORVField kStraddlingFields[] = {{0, 4, kORVInteger, 4}};
// Three whole rows of shorts and ints, and a field off every row.
constexpr ORVField kSoundFields[] = {ORV_FIELD(TestPair, first, kORVInteger), ORV_FIELD(TestPair, second, kORVInteger),
                                     ORV_FIELD(TestPair, third, kORVInteger)};
constexpr ORVField kOffRowFields[] = {{3, 2, kORVInteger, 2}};

}  // namespace

TEST(RecordLayoutCheck, AStraddlingTableOrARowPastTheRecordFailsWithTheNames)
{
    const ORVLayoutEntry sound[] = {{"TestPair", sizeof(TestPair), kPairRows}};
    const ORVLayoutEntry pastTheEnd[] = {{"TestPair", sizeof(TestPair), kPastTheEndRows}};
    const ORVRecordFieldTable soundTable[] = {ORV_RECORD_TABLE(TestPair, kSoundFields)};
    const ORVRecordFieldTable straddling[] = {ORV_RECORD_TABLE(TestPair, kStraddlingFields)};
    const ORVRecordFieldTable offRow[] = {ORV_RECORD_TABLE(TestPair, kOffRowFields)};
    const ORVRecordFieldTable undescribed[] = {ORV_RECORD_TABLE(ORV3UserDataBloc, kSoundFields)};
    struct Case {
        const char* name;
        std::span<const ORVLayoutEntry> records;
        std::span<const ORVRecordFieldTable> tables;
        int status;
        std::vector<std::string> named;
    };
    const Case cases[] = {
        {"sound", sound, soundTable, 0, {}},
        {"straddling", sound, straddling, 1, {"TestPair", "field at 0 (4 bytes) in first"}},
        {"off every row", sound, offRow, 1, {"TestPair", "field at 3 (2 bytes) in second"}},
        {"row past the record", pastTheEnd, soundTable, 1, {"TestPair third", "passes the record's size"}},
        {"undescribed record", sound, undescribed, 1, {"ORV3UserDataBloc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const char* arguments[] = {"orvalis-record-layout", "--check"};
        std::ostringstream out, err;
        EXPECT_EQ(c.status, ORVRecordLayoutMain(2, arguments, out, err, c.records, c.records, c.tables));
        for (const std::string& name : c.named)
            EXPECT_NE(std::string::npos, err.str().find(name)) << err.str();
        EXPECT_EQ(c.status == 0, err.str().empty()) << err.str();
    }
}

TEST_F(RecordLayoutFiles, AnExistingFileIsReplacedAndNoArgumentWritesNothing)
{
    std::string out;
    EXPECT_EQ(0, Run({}, &out));
    EXPECT_NE(std::string::npos, out.find("usage"));
    EXPECT_TRUE(FolderContent().empty());

    const fs::path file = folder / "ORV Struct Def.txt";
    writeFile(file, std::string(100000, 'x'));
    EXPECT_EQ(0, Run({file.c_str()}));
    EXPECT_EQ(ORVDataDescriptionBytes(ORVDataDescriptionEntries()), readFile(file));
    EXPECT_EQ(std::vector<fs::path>{"ORV Struct Def.txt"}, FolderContent());  // no temporary left, no companion
}

TEST_F(RecordLayoutFiles, AFailedWriteLeavesTheOldFileAsItWas)
{
    const fs::path file = folder / "layout.txt";
    const std::string old = "the old description\r";
    writeFile(file, old);
    {
        FaultyFileAccess full(FileFault::NoSpace, 1);
        const FileAccessScope scope(full);
        std::string err;
        EXPECT_NE(0, Run({file.c_str()}, nullptr, &err));
        EXPECT_NE(std::string::npos, err.find("layout.txt")) << err;
    }
    EXPECT_EQ(old, readFile(file));
    EXPECT_EQ(std::vector<fs::path>{"layout.txt"}, FolderContent());

    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    const bool enforced = !std::ofstream(folder / "probe");  // not when the tests run with every right
    if (!enforced)
        fs::remove(folder / "probe");
    if (enforced) {
        EXPECT_NE(0, Run({file.c_str()}));
        EXPECT_EQ(old, readFile(file));
    }
}

TEST(RecordLayoutBlockViews, DefaultViewsHoldTheDefaultHeaderAndPayload)
{
    const CPDate today = CPGetDate(12, 3, 2024);
    SetClockForTesting(CPDateToUnixSeconds(today));
    const ORV3UserDataLigneBloc ligne;
    const ORV3UserDataExtraBloc extra;
    const ORV3UserDataAddressBloc address;
    const ORV3UserDataItemBloc item;
    SetClockForTesting(std::nullopt);

    for (const UserDataHeader& header : {ligne.header, extra.header, address.header, item.header}) {
        EXPECT_EQ(0xA5B1C91Du, +header.marker);
        EXPECT_EQ(0, header.deleted);
        EXPECT_EQ(0u, +header.dataID);
        EXPECT_EQ(today, +header.creation);
        EXPECT_EQ(today, +header.modification);
    }
    EXPECT_EQ(0u, +ligne.facture);
    EXPECT_EQ(0u, +extra.facture);
    EXPECT_EQ(0u, +address.facture);
    EXPECT_EQ(0u, +item.facture);
    EXPECT_EQ(0, +item.data);

    SetClockForTesting(CPDateToUnixSeconds(today));
    const LigneFacture emptyLine;
    const FactureExtra emptyExtra;
    const FactureAddress emptyAddress;
    SetClockForTesting(std::nullopt);
    EXPECT_EQ(0, std::memcmp(&ligne.ligne, &emptyLine, sizeof emptyLine));
    EXPECT_EQ(0, std::memcmp(&extra.extra, &emptyExtra, sizeof emptyExtra));
    EXPECT_EQ(0, std::memcmp(&address.address, &emptyAddress, sizeof emptyAddress));
    EXPECT_EQ(0, emptyAddress.societe[0]);
    EXPECT_EQ(0, +emptyLine.quantity);
    EXPECT_EQ(0, emptyLine.libelle[0]);
}
