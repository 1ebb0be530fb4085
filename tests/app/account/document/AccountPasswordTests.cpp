// The account's password question over its store alone: no password, the
// group's last accepted one, a typed one in either stored form, wrong
// entries and cancels.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/account/document/ORVAccountPassword.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPCryptUtils.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "tests/app/account/document/MemoryCompteStore.h"
#include "tests/app/account/document/TestCompteContext.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// The password role alone, over an account's store in memory and a
// context whose group is the fixture's: no container, no current group.
class AccountPassword : public ::testing::Test {
protected:
    void SetUp() override
    {
        ORVInstallApplicationStringTable();
        group = std::make_unique<MemoryGroup>(groupStorage);
        context.group = group.get();
    }
    void TearDown() override { group.reset(); }
    std::vector<CPRecordingDialogs::Kind> Kinds() const
    {
        std::vector<CPRecordingDialogs::Kind> kinds;
        for (const auto& shown : dialogs.shown)
            kinds.push_back(shown.kind);
        return kinds;
    }

    CPMemoryResourceStorage groupStorage;
    std::unique_ptr<MemoryGroup> group;
    TestCompteContext context = TestCompteContext::Alone();
    MemoryCompteStore store{"Courant"};
    // What the role hands back to be stored again.
    std::vector<std::string> rehashed;
    ORVAccountPassword password{store, context, [this](const unsigned char* typed) {
                                    rehashed.push_back(Bytes(typed));
                                    store.SetPassword(true, typed);
                                }};
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope dialogsScope{dialogs};
};

using Kind = CPRecordingDialogs::Kind;

TEST_F(AccountPassword, AnAccountWithoutPasswordOpensWithoutAQuestion)
{
    EXPECT_TRUE(password.Test());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(AccountPassword, TheGroupsLastAcceptedPasswordOpensWithoutAQuestion)
{
    store.SetPassword(true, PStr("secret"));
    group->SetLastPassword(PStr("SECRET"));
    EXPECT_TRUE(password.Test());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(AccountPassword, ATypedPasswordIsAcceptedWhateverItsCaseAndAccentsInBothStoredForms)
{
    const std::string stored = "\x83t\x8E";  // "Été" in Mac Roman
    for (bool hashed : {true, false}) {
        SCOPED_TRACE(hashed ? "hashed" : "scrambled");
        group->SetLastPassword(PStr(""));
        dialogs.shown.clear();
        if (hashed)
            store.SetPassword(true, PStr(stored));
        else
            store.SetScrambledPassword(PStr(stored));
        unsigned char storedForm[256];
        CPCryptStringVersion version{};
        ASSERT_TRUE(store.GetStoredPassword(storedForm, &version));
        EXPECT_EQ(CPIsHashedPassword(storedForm), hashed);

        dialogs.passwords = {"ete"};
        EXPECT_TRUE(password.Test());
        EXPECT_EQ(Kinds(), std::vector<Kind>{Kind::Password});
        EXPECT_EQ(dialogs.shown[0].message, "Mot de passe pour Courant\xCA:");
        // Remembered by the group: the next question is not asked.
        EXPECT_TRUE(password.Test());
        EXPECT_EQ(dialogs.shown.size(), 1u);
    }
}

TEST_F(AccountPassword, TwoWrongEntriesGiveOneAlertAndARefusal)
{
    store.SetPassword(true, PStr("secret"));
    dialogs.passwords = {"sesame", "sesame2"};
    EXPECT_FALSE(password.Test());
    ASSERT_EQ(Kinds(), (std::vector<Kind>{Kind::Password, Kind::Password, Kind::Alert}));
    EXPECT_EQ(dialogs.shown[1].message,
              "Mauvais mot de passe, deuxi\x8F"
              "me essai\xCA:");
    EXPECT_EQ(dialogs.shown[2].message, "Mot de passe incorrect !");
    EXPECT_EQ(group->GetLastPassword()[0], 0);
}

TEST_F(AccountPassword, ACancelAtEitherQuestionRefusesWithoutAnAlert)
{
    store.SetPassword(true, PStr("secret"));
    const std::vector<std::vector<std::string>> typedBeforeCancel = {{}, {"wrong"}};
    for (const auto& typed : typedBeforeCancel) {
        dialogs.shown.clear();
        dialogs.passwords.assign(typed.begin(), typed.end());
        EXPECT_FALSE(password.Test());
        EXPECT_EQ(dialogs.shown.size(), typed.size() + 1);
        for (const auto& shown : dialogs.shown)
            EXPECT_EQ(shown.kind, Kind::Password);
    }
    EXPECT_EQ(group->GetLastPassword()[0], 0);
}

TEST_F(AccountPassword, TheRightPasswordAtTheSecondQuestionIsAccepted)
{
    store.SetPassword(true, PStr("secret"));
    dialogs.passwords = {"wrong", "Secret"};
    EXPECT_TRUE(password.Test());
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Password, Kind::Password}));
    EXPECT_EQ(Bytes(group->GetLastPassword()), "Secret");
    // The store's hash is made with less work than new ones get: the role
    // hands back the password that opened it.
    EXPECT_EQ(rehashed, std::vector<std::string>{"Secret"});
}

}  // namespace
