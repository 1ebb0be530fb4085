/*
 * Checks how passwords come out of each record that keeps one, under the different encodings.
 * EncoderOf wraps a record type and its password field in a function that encodes and decodes one
 * password, and kPasswordRecords lists these functions, so both tests run the same loop over
 * unrelated types. The first test covers plain and scrambled passwords, the second a password
 * hash.
 */
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "app/records/ORVDisplayPrefs.h"
#include "app/records/ORVExternLink.h"
#include "app/records/ORVUserRecords.h"
#include "app/records/ORVUserViewPrefs.h"
#include "framework/core/CPCryptUtils.h"
#include "system/PasswordHash.h"
#include "system/SystemInfo.h"
#include "tests/app/records/CompteRecordsTestSupport.h"
#include "tests/app/records/ProPrefsTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <type_traits>

// The record's own one-byte version type and the system's version text live
// side by side in one file.
static_assert(sizeof(ApplicationVersion) == 1);
// decltype does not call the function, so only its declared return type is checked, at compile
// time.
static_assert(std::is_same_v<decltype(ApplicationVersionText()), std::string>);

namespace {

// A password field as an encoding stores it, and as decoding reads it back.
struct StoredPassword {
    std::string stored;
    std::string readBack;
};

using PasswordEncoder = std::function<StoredPassword(const unsigned char* password, const CPDataEncoding&)>;

// The pointer to member lets one template serve records that share no base class and name the
// field differently.
template <class R>
PasswordEncoder EncoderOf(Str255 R::*field)
{
    return [field](const unsigned char* password, const CPDataEncoding& encoding) {
        R record;
        // Copies the length byte and the characters behind it, hence the + 1. The field is a
        // Str255, so it has room for any length a byte can give.
        std::memcpy(record.*field, password, password[0] + 1u);
        record.Encode(encoding);
        // The stored text is copied out here because Decode overwrites the same field in place.
        StoredPassword result{Bytes(record.*field), {}};
        record.Decode(encoding);
        result.readBack = Bytes(record.*field);
        return result;
    };
}

// Every record that keeps a password, and its field.
const struct {
    // A new record with a password needs an entry here to be covered by both tests.
    const char* record;
    PasswordEncoder encode;
} kPasswordRecords[] = {
    {"CompteInfos", EncoderOf(&CompteInfos::passWord)},
    {"UserCompte", EncoderOf(&UserCompte::password)},
    {"ORVExternLink", EncoderOf(&ORVExternLink::password)},
    {"ORVProUserPrefs", EncoderOf(&ORVProUserPrefs::passWord)},
    {"ORVComptePointagePrefs", EncoderOf(&ORVComptePointagePrefs::password)},
    {"ORVM6boutiquePrefs", EncoderOf(&ORVM6boutiquePrefs::password)},
};

class PasswordFields : public BusinessRecordsFixture {};

// Peers read the Windows exchange file with the password converted like the
// texts around it; the Mac presets keep its bytes.
TEST_F(PasswordFields, ConvertLikeTextsInTheWindowsPresetOnly)
{
    unsigned char plain[256], scrambled[256];
    CPUtf8ToPString("Sésame ouvre-toi", plain);
    CPCryptString(plain, kCPCryptScrambled, scrambled);
    const CPDataEncoding macPresets[] = {CPMacPowerPCEncoding(), CPMacIntelEncoding()};

    for (const unsigned char* password :
         {static_cast<const unsigned char*>(plain), static_cast<const unsigned char*>(scrambled)}) {
        unsigned char windows[256];
        std::memcpy(windows, password, password[0] + 1u);
        // Builds the expected bytes by converting a copy in place, just as an ordinary text would
        // be.
        CPEncodeString(windows, kCPMacRomanStrings, kCPWindowsStrings);
        // Without such characters, a record that skipped the conversion would pass as well.
        ASSERT_NE(Bytes(windows), Bytes(password));  // the sample has characters that differ

        for (const auto& r : kPasswordRecords) {
            const StoredPassword stored = r.encode(password, CPWindowsEncoding());
            EXPECT_EQ(stored.stored, Bytes(windows)) << r.record;
            // The conversion must be reversible for these bytes, or the password would no longer
            // match after reading.
            EXPECT_EQ(stored.readBack, Bytes(password)) << r.record;
            for (const CPDataEncoding& mac : macPresets)
                EXPECT_EQ(r.encode(password, mac).stored, Bytes(password)) << r.record;
        }
    }
}

TEST_F(PasswordFields, AHashComesThroughEveryPresetUnchanged)
{
    const std::string hash = MakePasswordHash("Sésame", 1000);
    unsigned char field[256];
    CPUtf8ToPString(hash, field);
    // Shows that the hash fits a Pascal string and survives the conversion to Mac Roman, so the
    // comparisons below can use the original text.
    ASSERT_EQ(Bytes(field), hash);
    const CPDataEncoding presets[] = {CPMacPowerPCEncoding(), CPWindowsEncoding(),
                                      CPDataEncoding(kCPBigEndianIntegers, kCPUTF8Strings, kCP1970Dates)};
    for (const auto& r : kPasswordRecords) {
        // Unlike the é of a plain password, the hash must keep its bytes in Mac Roman, Windows and
        // UTF-8 alike, and its length with them.
        for (const CPDataEncoding& encoding : presets)
            EXPECT_EQ(r.encode(field, encoding).stored, hash)
                << r.record << ", texts " << int(encoding.fStringEncoding);
    }
}

}  // namespace
