/*
 * Exercises the preferences domain kept in a file and, at the end, the one kept in memory. Most
 * tests write through one instance and read through another made on the same path, so that they
 * check what reached the file. The same sample value of a kind serves for writing and for the
 * later comparison, which covers each field. Two tests start from a stored fixture file, and the
 * fault test repeats a change once for each failure listed by a first, undisturbed run.
 */
#include "system/PreferencesDomain.h"

#include "tests/system/FaultyFileAccess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own, named after the process and the test, so that test
// processes running side by side do not share a file.
class PreferencesFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("orv-prefs-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that died before TearDown may have left a folder of the same name, since process
        // numbers are used again.
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Only the path is set here: a test that writes nothing first starts with no file at all.
        file = folder / "Orvalis.prefs";
    }
    void TearDown() override { fs::remove_all(folder); }

    // Empty when the file cannot be opened, so a caller that needs content has to check for that.
    std::string Bytes() const
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void SetBytes(const std::string& bytes) const
    {
        // Truncating drops the old content, and the stream closes on return, so the bytes are in
        // the file before a domain opens it.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    fs::path folder;
    fs::path file;
};

// The samples are chosen to break careless storage: -(2^40) does not fit in 32 bits, 0.1 has no
// exact binary form, the texts go beyond ASCII, and the data holds zero bytes, which would end a C
// string, and bytes above 0x7F.
PreferenceValue valueOfKind(PreferenceValue::Kind kind)
{
    PreferenceValue value;
    value.kind = kind;
    switch (kind) {
        case PreferenceValue::Kind::Bool: value.boolean = true; break;
        case PreferenceValue::Kind::Integer: value.integer = -(int64_t(1) << 40); break;
        case PreferenceValue::Kind::Double: value.real = 0.1; break;
        case PreferenceValue::Kind::Text: value.text = "Crème brûlée €"; break;
        case PreferenceValue::Kind::Date: value.instant = 1709596800; break;
        case PreferenceValue::Kind::FileUrl: value.text = "/home/élise/Comptes/Société 2024.cpt"; break;
        case PreferenceValue::Kind::Data: value.data = {0, 1, 0xFF, 0, 0x80}; break;
    }
    return value;
}

// Compares the fields a kind does not use as well, so these must come back with their defaults.
// The ASSERT leaves only this function, before the empty optional is dereferenced; the calling
// test goes on.
void expectSame(const PreferenceValue& expected, const std::optional<PreferenceValue>& actual)
{
    ASSERT_TRUE(actual.has_value());
    EXPECT_EQ(expected.kind, actual->kind);
    EXPECT_EQ(expected.boolean, actual->boolean);
    EXPECT_EQ(expected.integer, actual->integer);
    EXPECT_EQ(expected.real, actual->real);  // exactly
    EXPECT_EQ(expected.text, actual->text);
    EXPECT_EQ(expected.instant, actual->instant);
    EXPECT_EQ(expected.data, actual->data);
}

// The loops over the kinds take them from here: a kind added to the enumeration but not to this
// list would go untested without any failure.
const PreferenceValue::Kind kAllKinds[] = {PreferenceValue::Kind::Bool,   PreferenceValue::Kind::Integer,
                                           PreferenceValue::Kind::Double, PreferenceValue::Kind::Text,
                                           PreferenceValue::Kind::Date,   PreferenceValue::Kind::FileUrl,
                                           PreferenceValue::Kind::Data};

TEST_F(PreferencesFile, EveryKindComesBackWithItsKindFromAnotherInstance)
{
    {
        // The inner block destroys the writer before the reader is made, so the values have to
        // outlive their instance.
        auto writer = MakeFilePreferencesDomain(file);
        for (auto kind : kAllKinds)
            ASSERT_TRUE(writer->SetValue("key" + std::to_string(int(kind)), valueOfKind(kind)));
    }
    auto reader = MakeFilePreferencesDomain(file);
    for (auto kind : kAllKinds) {
        SCOPED_TRACE(int(kind));
        expectSame(valueOfKind(kind), reader->Value("key" + std::to_string(int(kind))));
    }
    EXPECT_FALSE(reader->Value("missing").has_value());
}

TEST_F(PreferencesFile, DoublesKeepEveryBit)
{
    auto domain = MakeFilePreferencesDomain(file);
    // Text with too few digits would fail here: with six, 123456789.123456789 would come back as
    // 123457000. The largest double and -1e-300 try the range.
    for (double number : {0.1, 1.0 / 3.0, -1e-300, std::numeric_limits<double>::max(), 123456789.123456789}) {
        PreferenceValue value;
        value.kind = PreferenceValue::Kind::Double;
        value.real = number;
        ASSERT_TRUE(domain->SetValue("d", value));
        EXPECT_EQ(number, MakeFilePreferencesDomain(file)->Value("d")->real);
    }
}

TEST_F(PreferencesFile, AWriteIsSeenByAnInstanceOpenedBefore)
{
    auto early = MakeFilePreferencesDomain(file);
    // This read comes before the write on purpose: an instance that kept its first view of the
    // missing file would still find nothing afterwards.
    EXPECT_FALSE(early->Value("shared").has_value());
    ASSERT_TRUE(MakeFilePreferencesDomain(file)->SetValue("shared", valueOfKind(PreferenceValue::Kind::Text)));
    expectSame(valueOfKind(PreferenceValue::Kind::Text), early->Value("shared"));
}

TEST_F(PreferencesFile, RemovedKeysAndEmptyKeysHaveNoValue)
{
    auto domain = MakeFilePreferencesDomain(file);
    ASSERT_TRUE(domain->SetValue("gone", valueOfKind(PreferenceValue::Kind::Integer)));
    ASSERT_TRUE(domain->Remove("gone"));
    EXPECT_FALSE(MakeFilePreferencesDomain(file)->Value("gone").has_value());
    // An empty key is refused on writing and has no value on reading.
    EXPECT_FALSE(domain->SetValue("", valueOfKind(PreferenceValue::Kind::Integer)));
    EXPECT_FALSE(domain->Value("").has_value());
}

TEST_F(PreferencesFile, AFileThatIsNotOursReadsAsEmptyAndIsNotOverwritten)
{
    {
        // The block closes the stream, which flushes the text to the file before the domain looks
        // at it.
        std::ofstream foreign(file, std::ios::binary);
        foreign << "[General]\nkey=value\n";
    }
    auto domain = MakeFilePreferencesDomain(file);
    EXPECT_FALSE(domain->Value("General/key").has_value());
    // The refusal protects the file: a domain that merely took it as empty would replace its
    // content with the first value set.
    EXPECT_FALSE(domain->SetValue("key", valueOfKind(PreferenceValue::Kind::Integer)));
    std::ifstream foreign(file, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(foreign)), std::istreambuf_iterator<char>());
    EXPECT_EQ("[General]\nkey=value\n", content);
}

// A file of every kind as the domain has always written it, "key0" to
// "key6" in the order of kAllKinds.
std::string everyKindFile()
{
    // Without the variable the path is relative, so it is found only from a matching working
    // directory. A file that does not open gives an empty string, which the callers' size checks
    // turn into a failure.
    const char* fixtures = std::getenv("ORV_FIXTURES");
    std::ifstream in(fs::path(fixtures ? fixtures : "tests/fixtures") / "prefs" / "every-kind.prefs",
                     std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// It reads back whole, and the same values written afresh give the same
// bytes.
TEST_F(PreferencesFile, TheStoredFormatStaysByteForByte)
{
    const std::string stored = everyKindFile();
    ASSERT_FALSE(stored.empty());
    SetBytes(stored);
    auto reader = MakeFilePreferencesDomain(file);
    for (auto kind : kAllKinds) {
        SCOPED_TRACE(int(kind));
        expectSame(valueOfKind(kind), reader->Value("key" + std::to_string(int(kind))));
    }
    // The writer has to start from no file; otherwise bytes left from the fixture could make the
    // comparison succeed.
    fs::remove(file);
    auto writer = MakeFilePreferencesDomain(file);
    for (auto kind : kAllKinds)
        ASSERT_TRUE(writer->SetValue("key" + std::to_string(int(kind)), valueOfKind(kind)));
    EXPECT_EQ(stored, Bytes());
}

// A value of a kind the domain never writes (here an image, which only a
// running GUI could even make) is not read: the file is refused as damaged
// and left as it is.
TEST_F(PreferencesFile, AValueOfAKindNeverWrittenMakesTheFileUnreadable)
{
    std::string stored = everyKindFile();
    // Makes sure the offsets below lie within the file, as substr and replace throw when the
    // position is past the end.
    ASSERT_GT(stored.size(), 28u);
    // The length 4 is passed because the literal starts with a zero byte: without it the string
    // would be empty. The replacement is four bytes too, so what follows keeps its place.
    ASSERT_EQ(stored.substr(24, 4), std::string("\0\0\0\1", 4));  // "key0" is a boolean
    stored.replace(24, 4, std::string("\0\0\x10\x01", 4));
    SetBytes(stored);
    auto domain = MakeFilePreferencesDomain(file);
    EXPECT_FALSE(domain->Value("key0").has_value());
    // The entry for "key1" was not touched, yet it has no value either: one bad entry makes the
    // domain refuse the whole file, for reading and for writing.
    EXPECT_FALSE(domain->Value("key1").has_value());
    EXPECT_FALSE(domain->SetValue("key1", valueOfKind(PreferenceValue::Kind::Integer)));
    EXPECT_EQ(stored, Bytes());
}

TEST_F(PreferencesFile, KeysAreTheirSlashSeparatedLevelsAndARemovalTakesTheLevelsUnder)
{
    auto domain = MakeFilePreferencesDomain(file);
    // Empty levels are dropped, so "/Fenêtres//Liste/" is the same key as "Fenêtres/Liste". "//"
    // has no level left and is refused like an empty key. Levels are compared whole: removing
    // "Fenêtres/Liste" takes "Fenêtres/Liste/Largeur" with it but leaves "Fenêtres/Listes", which
    // merely begins with the same letters.
    ASSERT_TRUE(domain->SetValue("/Fenêtres//Liste/", valueOfKind(PreferenceValue::Kind::Integer)));
    ASSERT_TRUE(domain->SetValue("Fenêtres/Liste/Largeur", valueOfKind(PreferenceValue::Kind::Double)));
    ASSERT_TRUE(domain->SetValue("Fenêtres/Listes", valueOfKind(PreferenceValue::Kind::Bool)));
    expectSame(valueOfKind(PreferenceValue::Kind::Integer), domain->Value("Fenêtres/Liste"));
    EXPECT_FALSE(domain->SetValue("//", valueOfKind(PreferenceValue::Kind::Bool)));
    ASSERT_TRUE(domain->Remove("Fenêtres/Liste"));
    auto reader = MakeFilePreferencesDomain(file);
    EXPECT_FALSE(reader->Value("Fenêtres/Liste").has_value());
    EXPECT_FALSE(reader->Value("Fenêtres/Liste/Largeur").has_value());
    expectSame(valueOfKind(PreferenceValue::Kind::Bool), reader->Value("Fenêtres/Listes"));
}

// Every fault at every write, sync and rename of a change, through the
// thread's file access: the file reads with the values before or after it,
// a failure is reported and leaves the domain with what the file holds,
// and no temporary file is left but by a process that died.
TEST_F(PreferencesFile, EveryFaultOfAChangeLeavesTheValuesBeforeOrAfterAndIsReported)
{
    const PreferenceValue before = valueOfKind(PreferenceValue::Kind::Text);
    PreferenceValue after = before;
    after.text = "Tarte tatin";
    const PreferenceValue kept = valueOfKind(PreferenceValue::Kind::Data);
    const struct {
        const char* name;
        std::function<bool(PreferencesDomain&)> change;
        std::optional<PreferenceValue> after;
    } changes[] = {
        {"set", [&](PreferencesDomain& domain) { return domain.SetValue("changed", after); }, after},
        {"remove", [](PreferencesDomain& domain) { return domain.Remove("changed"); }, std::nullopt},
    };
    // Each case starts from the same two values in a new file. Temporaries go first, as one left
    // by a simulated crash would be blamed on the next case.
    auto reset = [&] {
        RemoveTemporariesIn(folder);
        fs::remove(file);
        auto domain = MakeFilePreferencesDomain(file);
        ASSERT_TRUE(domain->SetValue("changed", before));
        ASSERT_TRUE(domain->SetValue("kept", kept));
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        reset();
        std::vector<FileFaultCase> cases;
        {
            // The domain is made before the scope here and in the armed run below, so that its
            // creation is not counted and a position means the same operation in both.
            auto domain = MakeFilePreferencesDomain(file);
            FileFaultsScope counting;
            ASSERT_TRUE(change.change(*domain));
            EXPECT_GE(counting.Syncs(), 1);
            EXPECT_GE(counting.Renames(), 1);
            cases = EveryFileFault(counting);
        }
        ASSERT_GE(cases.size(), 5u);
        for (const FileFaultCase& c : cases) {
            SCOPED_TRACE(testing::Message() << FileFaultName(c.fault) << " at " << c.at);
            reset();
            auto domain = MakeFilePreferencesDomain(file);
            EXPECT_TRUE(domain->Value("changed").has_value());
            {
                FileFaultsScope armed(c.fault, c.at);
                // A simulated death leaves the change as an exception, so there is no result to
                // check; the other faults have to be reported as false.
                if (KillsTheProcess(c.fault))
                    EXPECT_THROW(change.change(*domain), SimulatedCrash);
                else
                    EXPECT_FALSE(change.change(*domain));
                EXPECT_TRUE(armed.Fired());
            }
            // Made once the armed scope has ended, so the fault cannot touch this reading.
            auto reader = MakeFilePreferencesDomain(file);
            const std::optional<PreferenceValue> now = reader->Value("changed");
            // A value is expected for the removal too: finding none would mean that the removal
            // had reached the file.
            ASSERT_TRUE(now.has_value()) << "the change reached the file though it failed";
            expectSame(before, now);
            // The instance whose change failed must not go on answering with the value it could
            // not store.
            expectSame(before, domain->Value("changed"));
            expectSame(kept, reader->Value("kept"));
            // A process that died had no chance to clean up, so its temporary may stay.
            if (!KillsTheProcess(c.fault)) {
                EXPECT_EQ(TemporariesIn(folder), std::vector<std::string>{});
            }
            // The file is whole: the change goes through now.
            RemoveTemporariesIn(folder);
            ASSERT_TRUE(change.change(*reader));
            // Setting leaves a value and removing leaves none, so comparing presence suits both
            // changes.
            EXPECT_EQ(MakeFilePreferencesDomain(file)->Value("changed").has_value(), change.after.has_value());
        }
    }
}

TEST(MemoryPreferences, KeepsKindsAndForgetsRemovedKeys)
{
    auto domain = MakeMemoryPreferencesDomain();
    for (auto kind : kAllKinds) {
        // The same key takes each kind in turn, so a value must replace the one before it
        // entirely: a field left over from the previous kind would fail the comparison.
        ASSERT_TRUE(domain->SetValue("k", valueOfKind(kind)));
        expectSame(valueOfKind(kind), domain->Value("k"));
    }
    domain->Remove("k");
    EXPECT_FALSE(domain->Value("k").has_value());
}

}  // namespace
