// The group's password question over its store alone: another letter case
// accepted and remembered, two wrong answers, a cancel, no password.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/group/document/ORVComptePassword.h"
#include "app/group/document/ORVGroupPassword.h"
#include "app/resources/strings/ORVStrings.h"
#include "tests/app/group/document/StandaloneGroupStore.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// The password question alone, over a group's store in memory named
// "Famille", whose new hashes it stores as the group does.
class GroupPassword : public testing::Test {
protected:
    // The store gets its password directly, as the hash of "Secret" with its version, and not
    // through SetPassword. The callback is the way back: when the question has a new hash to
    // store, it hands over the typed text and the store's SetPassword does the rest.
    void SetUp() override
    {
        ORVInstallApplicationStringTable();
        group = std::make_unique<StandaloneGroupStore>();
        group->store.groupName = "Famille";
        password = std::make_unique<ORVGroupPassword>(
            group->store, [this](unsigned char* typed) { group->store.SetPassword(true, typed); });
        unsigned char stored[256];
        ASSERT_TRUE(ORVHashComptePassword(PStr("Secret").bytes, 1000, stored));
        group->store.storedPassword = Bytes(stored);
        group->store.storedPasswordVersion = kCPCryptPlain;
    }
    void TearDown() override
    {
        // The question goes first, since its callback reaches the store through group.
        password.reset();
        group.reset();
    }
    // The recorder keeps questions and alerts in one list, so they are told apart by kind; the
    // count covers everything shown since the list was last cleared.
    long Questions() const
    {
        return std::count_if(dialogs.shown.begin(), dialogs.shown.end(),
                             [](const auto& shown) { return shown.kind == CPRecordingDialogs::Kind::Password; });
    }
    std::vector<std::string> Alerts() const
    {
        std::vector<std::string> texts;
        for (const auto& shown : dialogs.shown)
            if (shown.kind == CPRecordingDialogs::Kind::Alert)
                texts.push_back(shown.message);
        return texts;
    }

    std::unique_ptr<StandaloneGroupStore> group;
    std::unique_ptr<ORVGroupPassword> password;
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope dialogsScope{dialogs};
};

TEST_F(GroupPassword, OtherLetterCaseIsAcceptedAndRememberedUntilTheGroupCloses)
{
    // Every letter has the opposite case of the stored "Secret". Only one answer is supplied, so
    // the second TestPassword has to succeed from memory, with the count of questions still at 1.
    dialogs.passwords = {"sECRET"};
    EXPECT_TRUE(password->TestPassword());
    EXPECT_EQ(Questions(), 1);
    // \xCA is the no-break space of Mac Roman, which French puts before the colon.
    EXPECT_EQ(dialogs.shown[0].message, PStr("Mot de passe pour Famille\xCA:").Text());
    EXPECT_TRUE(password->TestPassword());
    EXPECT_EQ(Questions(), 1) << "the remembered password answers";
}

TEST_F(GroupPassword, TwoWrongAnswersAreRefusedWithAnAlert)
{
    // One answer is a letter short and the other a character too long: ignoring case must not turn
    // into accepting a prefix. Both tries are used up before the single alert.
    dialogs.passwords = {"secre", "Secret!"};
    EXPECT_FALSE(password->TestPassword());
    EXPECT_EQ(Questions(), 2);
    EXPECT_EQ(Alerts(), std::vector<std::string>{"Mot de passe incorrect !"});
    // Byte 0 of a Pascal string is its length, so 0 means nothing was kept.
    EXPECT_EQ(password->GetLastPassword()[0], 0) << "a wrong answer is not remembered";

    dialogs.shown.clear();
    dialogs.passwords = {"faux", "secret"};
    EXPECT_TRUE(password->TestPassword()) << "the second try may be right";
}

TEST_F(GroupPassword, ACancelRefusesWithoutAnAlert)
{
    // With no answer left, the recorder behaves as a cancelled dialog. The first call is cancelled
    // at once; the second gets one wrong answer, then a cancel at the next question. Neither may
    // raise the alert kept for two wrong answers.
    dialogs.passwords = {};
    EXPECT_FALSE(password->TestPassword());
    dialogs.passwords = {"faux"};
    EXPECT_FALSE(password->TestPassword());
    EXPECT_TRUE(Alerts().empty());

    // An empty stored password means that the group has none.
    group->store.storedPassword.clear();
    EXPECT_TRUE(password->TestPassword()) << "a group without a password opens";
}

}  // namespace
