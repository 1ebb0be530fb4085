// The directory link dialog: the rows and defaults of each kind, the dialog
// growing and shrinking with them, the password asked at every OK of the
// kinds that log in and filed in the keyring, never in the group's file.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/business/records/ORVDirectoryDialog.h"
#include "app/records/ORVExternLink.h"
#include "framework/core/CPCryptUtils.h"
#include "framework/core/CPPreferences.h"
#include "system/Keyring.h"
#include "tests/system/KeyringTestSupport.h"
#include "tests/app/business/records/BusinessDialogTestSupport.h"

namespace {

// A group of a file: its secrets have a keyring key.
class FiledGroup : public BusinessTestGroup {
public:
    // The suffix is constant, so the same prefix gives the same key at every call, and a test can
    // look up what the dialog filed.
    bool GetFileSecretKey(const char* prefix, unsigned char* key) const override
    {
        SetPascal(key, 256, std::string(prefix) + ":0123456789abcdef");
        return true;
    }
};

// Runs the dialog on link 3 of a filed group, with a memory keyring installed for the length of
// each test so that no secret carries over to the next. Edit drives the dialog through the steps
// queued with Next; Held, FieldIsEmpty and PasswordQuestions then tell where the password went and
// how often it was asked.
class DirectoryDialogTest : public BusinessDialogTest {
protected:
    void SetUp() override
    {
        BusinessDialogTest::SetUp();
        // InstallKeyring returns the keyring it replaces; the fixture owns that one until TearDown
        // puts it back.
        mPreviousKeyring = InstallKeyring(MakeMemoryKeyring());
        // The group and the ID must match those Edit passes, since Held reads under this key. A
        // failure here skips the test body.
        ASSERT_TRUE(ORVDirectorySecretKey(filed, 3, key));
    }
    void TearDown() override
    {
        InstallKeyring(std::move(mPreviousKeyring));
        BusinessDialogTest::TearDown();
    }
    // Queue the steps with Next before calling. The name travels as Mac Roman and is written back
    // after a cancel as well as after an OK.
    bool Edit(ORVExternLink& link, std::string& name)
    {
        PStr text(Utf8ToMacRoman(name));
        const bool accepted = ORVDirectoryDialog(filed, 3, text.bytes, &link);
        name = Utf8(text.bytes);
        return accepted;
    }
    // The keyring's secret of the link, or "(none)".
    std::string Held()
    {
        unsigned char domain[256], held[256];
        SetPascal(domain, "Orvalis");
        // The domain is part of the lookup, so it has to be the one the dialog files under. A
        // failed read gives "(none)", which keeps a missing secret apart from an empty one.
        return CPPreferences(domain).ReadSecretPreference(key, held) ? Bytes(held) : "(none)";
    }
    static bool FieldIsEmpty(const ORVExternLink& link)
    {
        // Checks every byte and not just the length byte, so scrambled characters left behind a
        // zero length would be caught.
        return std::all_of(std::begin(link.password), std::end(link.password), [](unsigned char c) { return c == 0; });
    }
    // Counts over everything recorded since alerts.shown was last cleared, matching both the kind
    // and the exact prompt. A test with a second phase must clear the list first.
    std::size_t PasswordQuestions() const
    {
        return static_cast<std::size_t>(std::count_if(alerts.shown.begin(), alerts.shown.end(), [](const auto& s) {
            return s.kind == CPRecordingDialogs::Kind::Password && MacRomanToUtf8(s.message) ==
                                                                        "Veuillez entrer le mot de passe :";
        }));
    }

    FiledGroup filed;
    unsigned char key[256] = {0};

private:
    std::unique_ptr<Keyring> mPreviousKeyring;
};

TEST_F(DirectoryDialogTest, ANewLoginDirectoryProposesTheLocalServerAndNeedsInitials)
{
    ORVExternLink link;
    link.type = kExternLinkSOAP;
    std::string row1, row2, label1;
    // Both start at the opposite of what is expected, so a look that never ran fails the test.
    bool okBefore = true, okAfter = false;
    alerts.passwords = {"s3cret"};
    // Then looks before it acts: okBefore is read while the initials are still empty, okAfter once
    // "JD" is typed but before OK is clicked.
    Next({Then(
              [&](CPRecordingDialogHost& h) {
                  row1 = TextOf(h, kORVDirectoryRow1);
                  row2 = TextOf(h, kORVDirectoryRow2);
                  label1 = TextOf(h, kORVDirectoryRow1Label);
                  okBefore = h.Item(kORVDirectoryOK)->IsEnabled();
              },
              Type(kORVDirectoryRow2, "JD")),
          Then([&](CPRecordingDialogHost& h) { okAfter = h.Item(kORVDirectoryOK)->IsEnabled(); },
               Click(kORVDirectoryOK))});
    std::string name = "Annuaire";
    ASSERT_TRUE(Edit(link, name));
    EXPECT_EQ(row1, "127.0.0.1:8080");
    EXPECT_EQ(row2, "");
    EXPECT_EQ(label1, "Adresse URL");
    EXPECT_FALSE(okBefore);
    EXPECT_TRUE(okAfter);
    EXPECT_EQ(PasswordQuestions(), 1u);
    EXPECT_EQ(Utf8(link.param1), "127.0.0.1:8080");
    EXPECT_EQ(Utf8(link.param2), "JD");
    // The password is in the keyring only, and read back from there.
    EXPECT_EQ(Held(), "s3cret");
    // The unary plus passes a promoted copy, so the macro binds no reference to the record's
    // field. The mode reads scrambled although the field itself is blank.
    EXPECT_EQ(+link.crypt, +kCPCryptScrambled);
    EXPECT_TRUE(FieldIsEmpty(link));
    unsigned char user[256], password[256];
    ASSERT_TRUE(link.GetUserAndPassword(key, user, password));
    EXPECT_EQ(Bytes(password), "s3cret");
}

TEST_F(DirectoryDialogTest, TheDialogShrinksByTwoRowsForAKindWithoutRowsAndGrowsBack)
{
    ORVExternLink link;
    link.type = kExternLinkSOAP;
    struct Seen {
        double height = 0;
        bool rowsShown = false;
        short okTop = 0;
    };
    // The inner lambda refers to the caller's Seen, so two, none and back must live until Edit
    // returns.
    auto look = [](Seen& seen) {
        return [&seen](CPRecordingDialogHost& h) {
            seen.height = h.WindowFrame().height;
            seen.rowsShown = Visible(h, kORVDirectoryRow1) && Visible(h, kORVDirectoryRow2Label);
            seen.okTop = h.Item(kORVDirectoryOK)->GetRect().top;
        };
    };
    Seen two, none, back;
    short step = 0;
    Next({Then(
              [&](CPRecordingDialogHost& h) {
                  look(two)(h);
                  // The row pitch is measured from the dialog itself. With labels at 100 and 130,
                  // for example, step is 30, and both the height and the top of OK must drop by
                  // 60.
                  step = static_cast<short>(h.Item(kORVDirectoryRow2Label)->GetRect().top -
                                            h.Item(kORVDirectoryRow1Label)->GetRect().top);
              },
              Pick(kORVDirectoryType, 1)),
          Then(look(none), Pick(kORVDirectoryType, 2)), Then(look(back), Click(kORVDirectoryCancel))});
    std::string name = "Annuaire";
    EXPECT_FALSE(Edit(link, name));
    EXPECT_EQ(link.param1[0], 0) << "nothing written";
    // Guards the comparisons below: with a step of 0 they would hold for a dialog that never
    // moved.
    ASSERT_GT(step, 0);
    EXPECT_TRUE(two.rowsShown);
    EXPECT_FALSE(none.rowsShown);
    EXPECT_TRUE(back.rowsShown);
    EXPECT_EQ(two.height - none.height, 2 * step);
    EXPECT_EQ(two.okTop - none.okTop, 2 * step);
    EXPECT_EQ(back.height, two.height);
    EXPECT_EQ(back.okTop, two.okTop);
}

TEST_F(DirectoryDialogTest, EveryOkOfALoginKindAsksThePasswordAndACancelledQuestionKeepsTheDialog)
{
    // An older file's link: its password scrambled in the record.
    ORVExternLink link;
    link.type = kExternLinkSOAPService;
    SetPascal(link.param1, "https://annuaire.local:8080");
    SetPascal(link.param2, "JD");
    unsigned char typed[256];
    SetPascal(typed, "ancien");
    // Puts the password in the record alone. The keyring has nothing under the key yet, so the
    // read just below must come from this field.
    CPCryptString(typed, kCPCryptScrambled, link.password);
    unsigned char user[256], password[256];
    ASSERT_TRUE(link.GetUserAndPassword(key, user, password));
    EXPECT_EQ(Bytes(password), "ancien");

    alerts.passwords = {};  // the first question is cancelled
    std::string row2;
    // The name is typed once, before the cancelled question; finding it in the result shows that
    // the dialog kept its edits and did not start over.
    Next({Type(kORVDirectoryName, "Annuaire 4D"), Click(kORVDirectoryOK),
          Then(
              [&](CPRecordingDialogHost& h) {
                  row2 = TextOf(h, kORVDirectoryRow2);
                  // The answer is supplied between the two clicks, because the first OK must find
                  // none and the second must find one.
                  alerts.passwords = {"nouveau"};
              },
              Click(kORVDirectoryOK))});
    std::string name = "Annuaire";
    ASSERT_TRUE(Edit(link, name));
    EXPECT_EQ(PasswordQuestions(), 2u);
    EXPECT_EQ(row2, "JD");
    EXPECT_EQ(name, "Annuaire 4D");
    EXPECT_EQ(Held(), "nouveau");
    // Accepting moved the secret: the old scrambled copy is wiped from the record and the same
    // read now answers from the keyring.
    EXPECT_TRUE(FieldIsEmpty(link));
    ASSERT_TRUE(link.GetUserAndPassword(key, user, password));
    EXPECT_EQ(Bytes(password), "nouveau");

    // Renaming it asks again, though a password is held.
    alerts.shown.clear();
    alerts.passwords = {"encore"};
    Next({Type(kORVDirectoryName, "Annuaire"), Click(kORVDirectoryOK)});
    ASSERT_TRUE(Edit(link, name));
    EXPECT_EQ(PasswordQuestions(), 1u);
    EXPECT_EQ(Held(), "encore");
}

TEST_F(DirectoryDialogTest, AnAddressInTheClearOrAPasswordTheKeyringRefusesKeepsTheDialogAndIsTold)
{
    // Password questions are recorded in the same list, so they are filtered out to compare the
    // alerts alone.
    const auto alertTexts = [&] {
        std::vector<std::string> texts;
        for (const auto& shown : alerts.shown)
            if (shown.kind == CPRecordingDialogs::Kind::Alert)
                texts.push_back(MacRomanToUtf8(shown.message));
        return texts;
    };
    std::string name = "Annuaire";

    // Plain http to another machine: told before any password is asked,
    // then taken over https.
    ORVExternLink link;
    link.type = kExternLinkSOAPService;
    SetPascal(link.param1, "http://annuaire.example.fr");
    SetPascal(link.param2, "JD");
    alerts.passwords = {"s3cret"};
    // A value the count cannot plausibly reach, so a look that never ran is not mistaken for zero
    // questions.
    std::size_t questionsAtTheRefusal = 9;
    Next({Click(kORVDirectoryOK),
          Then([&](CPRecordingDialogHost&) { questionsAtTheRefusal = PasswordQuestions(); },
               Type(kORVDirectoryRow1, "https://annuaire.example.fr")),
          Click(kORVDirectoryOK)});
    ASSERT_TRUE(Edit(link, name));
    EXPECT_EQ(questionsAtTheRefusal, 0u);
    // The whole list is compared: one alert for the http address, none for the https one.
    EXPECT_EQ(alertTexts(), std::vector<std::string>{
                                "Ce répertoire reçoit votre identifiant et votre mot de passe : son adresse doit "
                                "commencer par https://, http n'étant admis que pour cet ordinateur."});
    EXPECT_EQ(Utf8(link.param1), "https://annuaire.example.fr");
    EXPECT_EQ(Held(), "s3cret");

    // A keyring that refuses: told, the dialog stays, the record keeps no
    // password of any form.
    alerts.shown.clear();
    // Keeps the memory keyring alive while the refusing one is installed. The checks that follow
    // are EXPECT, which do not return, so the line putting it back is reached.
    auto working = InstallKeyring(std::make_unique<RefusingKeyring>());
    ORVExternLink fresh;
    fresh.type = kExternLinkSOAP;
    // The address is left blank, so the dialog proposes the local server. That one is admitted
    // over http, and the OK gets as far as the keyring.
    SetPascal(fresh.param2, "JD");
    alerts.passwords = {"n0uveau"};
    // The second click needs a dialog that is still open after the refused OK; cancelling it makes
    // Edit return false.
    Next({Click(kORVDirectoryOK), Click(kORVDirectoryCancel)});
    EXPECT_FALSE(Edit(fresh, name));
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"Le trousseau refuse le mot de passe : verrouillé"});
    EXPECT_EQ(fresh.param1[0], 0) << "nothing written";
    EXPECT_TRUE(FieldIsEmpty(fresh));
    InstallKeyring(std::move(working));
}

TEST_F(DirectoryDialogTest, AKindWithoutLoginAsksNothingAndRemovesTheHeldPassword)
{
    ORVExternLink link;
    link.type = kExternLinkSOAP;
    SetPascal(link.param2, "JD");
    alerts.passwords = {"s3cret"};
    Next({Click(kORVDirectoryOK)});
    std::string name = "Annuaire";
    ASSERT_TRUE(Edit(link, name));
    // Makes sure there is a secret to remove; otherwise "(none)" at the end would prove nothing.
    ASSERT_EQ(Held(), "s3cret");

    alerts.shown.clear();
    // Pick counts from 1 and sets the control to entry - 1, here 0; the link's type comes out as
    // 1. No new password is queued, as none should be asked for.
    Next({Pick(kORVDirectoryType, 1), Click(kORVDirectoryOK)});
    ASSERT_TRUE(Edit(link, name));
    EXPECT_EQ(PasswordQuestions(), 0u);
    EXPECT_EQ(+link.type, 1);
    EXPECT_EQ(Held(), "(none)");
    EXPECT_TRUE(FieldIsEmpty(link));
    EXPECT_EQ(Utf8(link.param2), "JD") << "hidden rows keep their text";
}

}  // namespace
