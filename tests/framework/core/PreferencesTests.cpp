/*
 * Checks that preferences written through CPPreferences read back with the right value, type and
 * success flag. The fixture puts an in-memory domain and keyring in place of the installed ones,
 * so a test can write through prefs and look at the raw stored value through store. A read reports
 * by its return value whether the stored value suited the request, and the tests also fix what the
 * output holds when it did not. Secrets take a separate path to the keyring and must leave no
 * trace in the preferences.
 */
#include "framework/core/CPPreferences.h"

#include "system/Calendar.h"
#include "system/Keyring.h"
#include "system/PreferencesDomain.h"
#include "tests/framework/core/StringTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <random>

namespace {

// Installs a memory domain and keyring for each test and keeps the previous ones, which the
// destructor puts back. Tests that swap the keyring again must restore it themselves.
class PreferencesTest : public ::testing::Test {
protected:
    PreferencesTest() : prefs(PStr(""))
    {
        auto domain = MakeMemoryPreferencesDomain();
        // The raw pointer has to be taken before the move, which leaves domain null. It is
        // borrowed, and is for use only while the memory domain stays installed.
        store = domain.get();
        mPreviousDomain = InstallPreferencesDomain(std::move(domain));
        mPreviousKeyring = InstallKeyring(MakeMemoryKeyring());
    }
    ~PreferencesTest() override
    {
        InstallPreferencesDomain(std::move(mPreviousDomain));
        InstallKeyring(std::move(mPreviousKeyring));
        // The date test ends with Asia/Tokyo in force, so the zone is set again here rather than
        // carried over to the next test.
        SetTimeZoneForTesting("");
    }

    CPPreferences prefs;
    PreferencesDomain* store;

private:
    std::unique_ptr<PreferencesDomain> mPreviousDomain;
    std::unique_ptr<Keyring> mPreviousKeyring;
};

TEST_F(PreferencesTest, DoublesReadBackExactly)
{
    // 0.1 and 1/3 have no exact binary form and 1e-310 is subnormal. The comparison is exact, so
    // storing them as shortened decimal text would fail.
    for (double value : {0.1, 1.0 / 3.0, -1234567.891, 1e-310}) {
        ASSERT_TRUE(prefs.WritePreference(PStr("ORVTaux"), value));
        double read = 0;
        EXPECT_TRUE(prefs.ReadPreference(PStr("ORVTaux"), 0.0, &read));
        EXPECT_EQ(value, read);
    }
}

TEST_F(PreferencesTest, ADateKeepsItsCalendarDayAndReadsBackAtNoon)
{
    // 23:30 local is already the next day in UTC west of Greenwich, and
    // 00:30 local is still the day before east of it.
    for (const char* zone : {"UTC", "Europe/Paris", "America/Los_Angeles", "Pacific/Kiritimati", "Asia/Tokyo"}) {
        SCOPED_TRACE(zone);
        SetTimeZoneForTesting(zone);
        const CPDate noon = CPGetDate(5, 3, 2024);
        // The offsets are 11 hours 30 minutes either side of noon, giving 23:30 and 00:30 of the
        // same local day. In Kiritimati, 14 hours ahead of UTC, 00:30 on the 5th is 10:30 UTC on
        // the 4th.
        for (CPDate written : {CPDate(noon + 11 * 3600 + 1800), CPDate(noon - 11 * 3600 - 1800), noon}) {
            ASSERT_TRUE(prefs.WriteDatePreference(PStr("ORVDate"), written));
            // Starting at 1 tells a read that wrote nothing from one that gave the default 0.
            CPDate read = 1;
            EXPECT_TRUE(prefs.ReadDatePreference(PStr("ORVDate"), 0, &read));
            EXPECT_EQ(noon, read);
        }
        // Stored as midnight UTC of the day, whatever the zone.
        EXPECT_EQ(1709596800, store->Value("ORVDate")->instant);
    }
}

TEST_F(PreferencesTest, NumbersConvertBetweenTypesAndSayWhenTheyDoNotFit)
{
    // One stored value and what it gives when read as each of four types. A number that does not
    // fit still fills the output with the nearest or truncated value and returns false: 70000 as a
    // short gives 32767, and 1.5 as an int gives 1. A text gives the default, even when it spells
    // a number. As a bool, 7 reads as true but 0 and -3 as false.
    struct Case {
        const char* what;
        std::function<void()> write;
        int asInt;
        bool intOk;
        short asShort;
        bool shortOk;
        double asDouble;
        bool doubleOk;
        bool asBool;  // the default, true, when the value does not read as an integer
        bool boolOk;
    };
    // The lambdas capture k by reference, so it must outlive the table.
    PStr k("n");
    const Case cases[] = {
        {"int 7", [&] { prefs.WritePreference(k, 7); }, 7, true, 7, true, 7.0, true, true, true},
        {"int -3", [&] { prefs.WritePreference(k, -3); }, -3, true, -3, true, -3.0, true, false, true},
        {"int 70000", [&] { prefs.WritePreference(k, 70000); }, 70000, true, 32767, false, 70000.0, true, true, true},
        {"short 0", [&] { prefs.WritePreference(k, short(0)); }, 0, true, 0, true, 0.0, true, false, true},
        {"double 1.5", [&] { prefs.WritePreference(k, 1.5); }, 1, false, 1, false, 1.5, true, true, false},
        {"double 2", [&] { prefs.WritePreference(k, 2.0); }, 2, true, 2, true, 2.0, true, true, true},
        {"double 1e12", [&] { prefs.WritePreference(k, 1e12); }, 2147483647, false, 32767, false, 1e12, true, true,
         false},
        {"bool", [&] { prefs.WritePreference(k, true); }, 1, true, 1, true, 1.0, true, true, true},
        {"text", [&] { prefs.WritePreference(k, PStr("12")); }, 99, false, 99, false, 99.0, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case overwrites the same key, so a value of one type must fully replace the
        // previous one of another.
        c.write();
        int i = 0;
        short s = 0;
        double d = 0;
        bool b = false;
        EXPECT_EQ(c.intOk, prefs.ReadPreference(k, 99, &i));
        EXPECT_EQ(c.asInt, i);
        EXPECT_EQ(c.shortOk, prefs.ReadPreference(k, short(99), &s));
        EXPECT_EQ(c.asShort, s);
        EXPECT_EQ(c.doubleOk, prefs.ReadPreference(k, 99.0, &d));
        EXPECT_EQ(c.asDouble, d);
        EXPECT_EQ(c.boolOk, prefs.ReadPreference(k, true, &b));
        EXPECT_EQ(c.asBool, b);
    }
}

TEST_F(PreferencesTest, MissingKeysGiveTheDefaults)
{
    int i = 0;
    double d = 0;
    bool b = false;
    unsigned char text[256];
    CPDate date = 0;
    EXPECT_FALSE(prefs.HasPreference(PStr("absent")));
    // A missing key returns false but still fills the output with the default, so callers may use
    // the value without testing the result.
    EXPECT_FALSE(prefs.ReadPreference(PStr("absent"), 4, &i));
    EXPECT_EQ(4, i);
    EXPECT_FALSE(prefs.ReadPreference(PStr("absent"), 2.5, &d));
    EXPECT_EQ(2.5, d);
    EXPECT_FALSE(prefs.ReadPreference(PStr("absent"), true, &b));
    EXPECT_TRUE(b);
    EXPECT_FALSE(prefs.ReadPreference(PStr("absent"), PStr("défaut"), text));
    EXPECT_EQ("défaut", Bytes(text));
    EXPECT_FALSE(prefs.ReadDatePreference(PStr("absent"), 77, &date));
    EXPECT_EQ(77u, date);
    // This form takes no default, so a missing key gives a null handle.
    EXPECT_EQ(nullptr, prefs.ReadPreference(PStr("absent")));
    // An empty key has no value and takes none.
    EXPECT_FALSE(prefs.WritePreference(PStr(""), 1));
    EXPECT_FALSE(prefs.HasPreference(PStr("")));
}

TEST_F(PreferencesTest, TextsKeepTheirMacRomanCharactersAndOnlyTextsReadAsTexts)
{
    // A hex escape takes in every hex digit that follows it. Here it ends because p is not one;
    // before a letter from a to f the literal would have to be split.
    const std::string macRoman = "D\x8Epenses \xDB \xCA!";  // é, euro, no-break space
    ASSERT_TRUE(prefs.WritePreference(PStr("ORVNom"), PStr(macRoman)));
    EXPECT_TRUE(prefs.HasPreference(PStr("ORVNom")));
    // The domain holds UTF-8, so the text is converted on the way in and back to Mac Roman on the
    // way out.
    EXPECT_EQ("Dépenses € \u00A0!", store->Value("ORVNom")->text);
    unsigned char text[256];
    EXPECT_TRUE(prefs.ReadPreference(PStr("ORVNom"), PStr(""), text));
    EXPECT_EQ(macRoman, Bytes(text));

    // Numbers convert among themselves but not into text: the read gives the default and false.
    prefs.WritePreference(PStr("ORVNombre"), 12);
    EXPECT_FALSE(prefs.ReadPreference(PStr("ORVNombre"), PStr("d"), text));
    EXPECT_EQ("d", Bytes(text));

    // A text too long for 255 characters is refused, not cut.
    PreferenceValue longText;
    // The value goes straight into the store because a Pascal string, with its one length byte,
    // could not carry 300 characters.
    longText.text = std::string(300, 'x');
    store->SetValue("ORVLong", longText);
    EXPECT_FALSE(prefs.ReadPreference(PStr("ORVLong"), PStr("d"), text));
    EXPECT_EQ("d", Bytes(text));
}

TEST_F(PreferencesTest, BytesAreCopiedUpToTheBuffer)
{
    std::string forty(40, '\0');
    // The bytes run from 1 to 40, all different, so a copy starting at the wrong offset would
    // show.
    for (int i = 0; i < 40; ++i)
        forty[i] = char(i + 1);
    ASSERT_TRUE(prefs.WritePreference(PStr("ORVBloc"), forty.data(), 40u));
    ASSERT_TRUE(prefs.WritePreference(PStr("ORVPetit"), forty.data(), 10u));

    struct Case {
        const char* key;
        unsigned max;
        unsigned size;
    } const cases[] = {{"ORVBloc", 25, 25}, {"ORVBloc", 100, 40}, {"ORVPetit", 25, 10}, {"ORVBloc", 0, 0}};
    // A buffer that is too small is not a failure: 25 of the 40 bytes are copied, the call returns
    // true and size tells 25, not the stored length. A maximum of 0 copies nothing and also
    // succeeds.
    for (const auto& c : cases) {
        std::string buffer(100, '#');
        unsigned size = 999;
        EXPECT_TRUE(prefs.ReadPreference(PStr(c.key), buffer.data(), c.max, &size));
        EXPECT_EQ(c.size, size);
        EXPECT_EQ(forty.substr(0, c.size), buffer.substr(0, c.size));
        // The filler after the copied bytes must survive, which proves nothing was written past
        // size.
        EXPECT_EQ(std::string(100 - c.size, '#'), buffer.substr(c.size));
    }
    std::string buffer(10, '#');
    EXPECT_TRUE(prefs.ReadPreference(PStr("ORVPetit"), buffer.data(), 10, nullptr));
    EXPECT_FALSE(prefs.ReadPreference(PStr("ORVNombre"), buffer.data(), 10, nullptr));

    // The handle form gives the whole block without a limit, and the caller disposes of the
    // handle.
    Handle h = prefs.ReadPreference(PStr("ORVBloc"));
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(forty, std::string(*h, size_t(CPGetHandleSize(h))));
    // Writing from a handle does not take it over: h is disposed of afterwards and the stored copy
    // still reads back.
    ASSERT_TRUE(prefs.WritePreference(PStr("ORVCopie"), h));
    CPDisposeHandle(h);
    h = prefs.ReadPreference(PStr("ORVCopie"));
    EXPECT_EQ(40, CPGetHandleSize(h));
    CPDisposeHandle(h);
}

TEST_F(PreferencesTest, AFileLocationIsGivenBackEvenWhenTheFileIsGone)
{
    namespace fs = std::filesystem;
    // The random number keeps runs that share the temporary directory apart, and the space and
    // accent exercise the path's encoding.
    const fs::path file =
        fs::temp_directory_path() / ("orv-pref-" + std::to_string(std::random_device{}()) + " Comptes é.cpt");
    // The temporary stream closes at the end of the statement, so the file exists before its
    // location is stored.
    std::ofstream(file) << "x";
    ASSERT_TRUE(prefs.WritePathPreference(PStr("ORVDernier"), file));
    fs::path read;
    EXPECT_TRUE(prefs.ReadPathPreference(PStr("ORVDernier"), &read));
    EXPECT_EQ(file, read);

    fs::remove(file);
    // Clearing the path proves that the next read fills it, although it returns false because the
    // file is gone.
    read.clear();
    EXPECT_FALSE(prefs.ReadPathPreference(PStr("ORVDernier"), &read));
    EXPECT_EQ(file, read);

    fs::path untouched("/keep");
    // With no stored value the output stays as it was, so a caller can tell this false from that
    // of a vanished file.
    EXPECT_FALSE(prefs.ReadPathPreference(PStr("absent"), &untouched));
    EXPECT_EQ("/keep", untouched.string());
}

TEST_F(PreferencesTest, SecretsGoToTheKeyringNotToThePreferences)
{
    ASSERT_TRUE(prefs.WriteSecretPreference(PStr("ORVSMTP:Password"), PStr("m\x8Ft de passe")));
    EXPECT_FALSE(prefs.HasPreference(PStr("ORVSMTP:Password")));
    EXPECT_EQ("mèt de passe", SystemKeyring().Read("Orvalis", "ORVSMTP:Password").value_or(""));

    unsigned char secret[256];
    EXPECT_TRUE(prefs.ReadSecretPreference(PStr("ORVSMTP:Password"), secret));
    EXPECT_EQ("m\x8Ft de passe", Bytes(secret));

    ASSERT_TRUE(prefs.RemoveSecretPreference(PStr("ORVSMTP:Password")));
    // A missing secret is not an error: the read returns false and must clear the old message.
    std::string error = "stale";
    EXPECT_FALSE(prefs.ReadSecretPreference(PStr("ORVSMTP:Password"), secret, &error));
    EXPECT_EQ("", Bytes(secret));
    EXPECT_EQ("", error);
}

TEST_F(PreferencesTest, AFailedSecretWriteIsReported)
{
    // A keyring that refuses every operation. Its Read returns no value, as for a missing secret,
    // so only the error text tells the two apart.
    class BrokenKeyring : public Keyring {
    public:
        Result Write(const std::string&, const std::string&, const std::string&) override { return {false, "locked"}; }
        std::optional<std::string> Read(const std::string&, const std::string&, std::string* error) override
        {
            if (error)
                *error = "locked";
            return std::nullopt;
        }
        Result Remove(const std::string&, const std::string&) override { return {false, "locked"}; }
    };
    // The memory keyring is kept in previous while the broken one is installed, and goes back at
    // the end of the test.
    auto previous = InstallKeyring(std::make_unique<BrokenKeyring>());
    std::string error;
    EXPECT_FALSE(prefs.WriteSecretPreference(PStr("k"), PStr("s"), &error));
    EXPECT_EQ("locked", error);
    unsigned char secret[256];
    EXPECT_FALSE(prefs.ReadSecretPreference(PStr("k"), secret, &error));
    EXPECT_EQ("locked", error);
    EXPECT_FALSE(prefs.HasPreference(PStr("k")));  // nothing fell back into the file
    InstallKeyring(std::move(previous));
}

}  // namespace
