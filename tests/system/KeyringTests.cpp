#include "system/Keyring.h"

#include <gtest/gtest.h>

namespace {

TEST(MemoryKeyring, KeepsSecretsByServiceAndKey)
{
    auto keyring = MakeMemoryKeyring();
    ASSERT_TRUE(keyring->Write("Orvalis", "smtp", std::string("p\0ss", 4)).ok);
    ASSERT_TRUE(keyring->Write("Other", "smtp", "other").ok);
    EXPECT_EQ(std::string("p\0ss", 4), keyring->Read("Orvalis", "smtp").value_or(""));
    EXPECT_EQ("other", keyring->Read("Other", "smtp").value_or(""));

    std::string error = "stale";
    EXPECT_FALSE(keyring->Read("Orvalis", "bank", &error).has_value());
    EXPECT_EQ("", error);  // missing, not failed

    EXPECT_TRUE(keyring->Remove("Orvalis", "smtp").ok);
    EXPECT_FALSE(keyring->Read("Orvalis", "smtp").has_value());
    EXPECT_TRUE(keyring->Remove("Orvalis", "smtp").ok);  // already gone
}

TEST(SystemKeyring, WithoutAnApplicationReportsFailureAndStoresNothing)
{
    // No application object runs here: the secret must not be reported as
    // stored, nor kept anywhere in the clear.
    auto previous = InstallKeyring(nullptr);
    const auto result = SystemKeyring().Write("Orvalis-test", "key", "secret");
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    std::string error;
    EXPECT_FALSE(SystemKeyring().Read("Orvalis-test", "key", &error).has_value());
    EXPECT_FALSE(error.empty());
    InstallKeyring(std::move(previous));
}

}  // namespace
