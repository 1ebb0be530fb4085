#include "system/PreferencesDomain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class PreferencesFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("orv-prefs-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        file = folder / "Orvalis.prefs";
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
    fs::path file;
};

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

const PreferenceValue::Kind kAllKinds[] = {PreferenceValue::Kind::Bool,   PreferenceValue::Kind::Integer,
                                           PreferenceValue::Kind::Double, PreferenceValue::Kind::Text,
                                           PreferenceValue::Kind::Date,   PreferenceValue::Kind::FileUrl,
                                           PreferenceValue::Kind::Data};

TEST_F(PreferencesFile, EveryKindComesBackWithItsKindFromAnotherInstance)
{
    {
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
    EXPECT_FALSE(domain->SetValue("", valueOfKind(PreferenceValue::Kind::Integer)));
    EXPECT_FALSE(domain->Value("").has_value());
}

TEST_F(PreferencesFile, AFileThatIsNotOursReadsAsEmptyAndIsNotOverwritten)
{
    {
        std::ofstream foreign(file, std::ios::binary);
        foreign << "[General]\nkey=value\n";
    }
    auto domain = MakeFilePreferencesDomain(file);
    EXPECT_FALSE(domain->Value("General/key").has_value());
    EXPECT_FALSE(domain->SetValue("key", valueOfKind(PreferenceValue::Kind::Integer)));
    std::ifstream foreign(file, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(foreign)), std::istreambuf_iterator<char>());
    EXPECT_EQ("[General]\nkey=value\n", content);
}

TEST(MemoryPreferences, KeepsKindsAndForgetsRemovedKeys)
{
    auto domain = MakeMemoryPreferencesDomain();
    for (auto kind : kAllKinds) {
        ASSERT_TRUE(domain->SetValue("k", valueOfKind(kind)));
        expectSame(valueOfKind(kind), domain->Value("k"));
    }
    domain->Remove("k");
    EXPECT_FALSE(domain->Value("k").has_value());
}

}  // namespace
