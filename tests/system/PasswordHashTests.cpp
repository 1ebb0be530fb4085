#include "system/PasswordHash.h"

#include <gtest/gtest.h>

namespace {

// Hashes stored by earlier versions keep verifying: the derivation is
// standard PBKDF2-HMAC-SHA-256 (values from an independent implementation).
TEST(PasswordHash, StoredHashesOfTheStandardDerivationVerify)
{
    const struct {
        const char* hash;
    } cases[] = {
        {"$pbkdf2-sha256$1$MDEyMzQ1Njc4OWFiY2RlZg$j+3Mn2adMRV05nDw0YQcMmg/huIDmEeYuoTVU5K1TrI"},
        {"$pbkdf2-sha256$1000$MDEyMzQ1Njc4OWFiY2RlZg$sBOf7iLZeXCpccmwglt63mpoon2YQuJhlRmcFU0oY8o"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(VerifyPasswordHash("mot de passe", c.hash)) << c.hash;
        EXPECT_FALSE(VerifyPasswordHash("mot de passE", c.hash)) << c.hash;
    }
    const std::string fresh = MakePasswordHash("mot de passe", 50);
    EXPECT_TRUE(IsPasswordHash(fresh));
    EXPECT_TRUE(VerifyPasswordHash("mot de passe", fresh));
    EXPECT_NE(fresh, MakePasswordHash("mot de passe", 50));  // a fresh salt each time
}

// A hash text tells the work it was made with, so that an older one can be
// made again; new ones get 600,000 rounds.
TEST(PasswordHash, AHashTellsItsIterations)
{
    EXPECT_EQ(600000u, kPasswordHashIterations);
    EXPECT_EQ(kPasswordHashIterations, PasswordHashIterations(MakePasswordHash("mot de passe")));
    EXPECT_EQ(1000u, PasswordHashIterations(
                         "$pbkdf2-sha256$1000$MDEyMzQ1Njc4OWFiY2RlZg$sBOf7iLZeXCpccmwglt63mpoon2YQuJhlRmcFU0oY8o"));
    for (const char* text : {"", "secret", "$pbkdf2-sha256$$MDEy$sBOf", "$pbkdf2-sha256$0$MDEyMzQ1Njc4OWFiY2RlZg$x"})
        EXPECT_EQ(0u, PasswordHashIterations(text)) << text;
}

}  // namespace
