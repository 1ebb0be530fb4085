/*
 * Checks what the dialog functions hand to the installed dialog service, and what they return when
 * there is none or when a view is being drawn. CPRecordingDialogs takes the place of the screen:
 * Scope installs it for the length of a test, each dialog is noted in shown, and answers, typed
 * and passwords hold the replies to give. Replies are used up in the order of the calls, so their
 * order in a test matters. Expected texts are in Mac Roman, where \xCA is the no-break space.
 */
#include "framework/core/CPDialogs.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"

#include <gtest/gtest.h>

TEST(Dialogs, AlertsUseTheButtonTitlesOfTheLists)
{
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope scope(dialogs);
    // The alert uses up a reply too, so the false in second place belongs to the confirmation.
    dialogs.answers = {true, false, true};

    // The pair names a text by list and position: here entry 3 of list 258.
    CPAlertDialog(258, 3);
    EXPECT_FALSE(CPConfirmDialog(PStr("Continuer ?")));
    EXPECT_TRUE(CPYesOrNotDialog(270, 4));

    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[0].message, "Une erreur de fichier est intervenue\xCA!");
    EXPECT_EQ(dialogs.shown[0].defaultButton, "OK");
    EXPECT_EQ(dialogs.shown[0].cancelButton, "");
    EXPECT_EQ(dialogs.shown[1].defaultButton, "OK");
    EXPECT_EQ(dialogs.shown[1].cancelButton, "Annuler");
    // The text is split after \x8E because a hexadecimal escape takes in every hexadecimal digit
    // that follows; the e of the next part would become part of the number.
    EXPECT_EQ(dialogs.shown[2].message,
              "Des donn\x8E"
              "es identiques existent d\x8Ej\x88, les remplacer\xCA?");
    EXPECT_EQ(dialogs.shown[2].defaultButton, "Oui");
    EXPECT_EQ(dialogs.shown[2].cancelButton, "Non");
}

TEST(Dialogs, MessagesAreInformationalAndAlertsWarnings)
{
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope scope(dialogs);
    dialogs.answers = {true, true, false, true, true, true};

    CPMessageDialog(PStr("Termin\x8E."));
    CPAlertDialog(PStr("Attention"));
    EXPECT_FALSE(CPConfirmDialog(258, 6));
    EXPECT_TRUE(CPYesOrNotDialog(PStr("Continuer ?")));
    PStr answer("x");
    EXPECT_TRUE(CPAskDialog(PStr("Nom ?"), answer));
    CPErrorDialog(-34, 258, 9);

    using Style = CPAlertStyle;
    ASSERT_EQ(dialogs.shown.size(), 6u);
    // Only the first four are compared here: questions are informational like messages, and the
    // plain alert is a warning. The error alert, at index 5, is checked further down.
    const Style expected[] = {Style::Informational, Style::Warning, Style::Informational, Style::Informational};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(dialogs.shown[i].style, expected[i]) << "dialog " << i;
    EXPECT_EQ(dialogs.shown[0].defaultButton, "OK");
    EXPECT_EQ(dialogs.shown[0].cancelButton, "");
    // The list form shows the entry as it stands, placeholder included.
    EXPECT_EQ(dialogs.shown[2].message, "Impossible de supprimer ^1\xCA!");
    EXPECT_EQ(dialogs.shown[2].defaultButton, "OK");
    EXPECT_EQ(dialogs.shown[2].cancelButton, "Annuler");
    EXPECT_EQ(dialogs.shown[5].style, Style::Warning);
    EXPECT_EQ(dialogs.shown[5].message, "Erreur : -34, Date incorrecte\xCA!");

    CPMessageDialog(258, 6);
    EXPECT_EQ(dialogs.shown.back().message, "Impossible de supprimer ^1\xCA!");
}

TEST(Dialogs, ErrorAlertJoinsCodeAndMessage)
{
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope scope(dialogs);
    // No replies are queued in this test; the alerts are still recorded.
    CPErrorDialog(-39, PStr("Fin de fichier !"));
    CPErrorDialog(2, 258, 5);
    CPErrorDialog(-34, PStr("Date incorrecte"));
    ASSERT_EQ(dialogs.shown.size(), 3u);
    // A message ending in a letter is unchanged.
    EXPECT_EQ(dialogs.shown[2].message, "Erreur : -34, Date incorrecte");
    // The space before the final mark becomes a no-break space.
    EXPECT_EQ(dialogs.shown[0].message, "Erreur : -39, Fin de fichier\xCA!");
    EXPECT_EQ(dialogs.shown[1].message,
              "Erreur : 2, Impossible de cr\x8E"
              "er un objet\xCA!");
}

TEST(Dialogs, AskCopiesTheFieldBack)
{
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope scope(dialogs);

    // Text form: the field comes back whichever button is pressed.
    PStr answer("ancien");
    dialogs.typed = {"nouveau"};
    dialogs.answers = {false};
    // The field is copied back even on a cancel, so a caller has to look at the result before
    // using the text.
    EXPECT_FALSE(CPAskDialog(PStr("Nom ?"), answer));
    EXPECT_EQ(Bytes(answer), "nouveau");
    // The record keeps the text the field opened with, not the one typed.
    EXPECT_EQ(dialogs.shown[0].answer, "ancien");
    EXPECT_EQ(dialogs.shown[0].cancelButton, "Annuler");

    // List form: the same, cancelled or not.
    PStr name("Courant");
    // Two replies and two typed texts serve the two calls in turn; the second call opens with what
    // the first one left in name.
    dialogs.typed = {"Epargne", "Livret"};
    dialogs.answers = {false, true};
    EXPECT_FALSE(CPAskDialog(270, 6, name));
    EXPECT_EQ(Bytes(name), "Epargne");
    EXPECT_TRUE(CPAskDialog(270, 6, name));
    EXPECT_EQ(Bytes(name), "Livret");
    EXPECT_EQ(dialogs.shown[1].message, "Veuillez indiquer le nom\xCA:");
}

TEST(Dialogs, ProgressIsRecordedAndClosed)
{
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope scope(dialogs);
    {
        CPDialDialog dial(PStr("Importation"), 0, 1);
        dial.SetValue(50);
        dial.SetMessage(PStr("Presque"));
        // Setting the value and the message updates the one progress record instead of adding
        // others.
        ASSERT_EQ(dialogs.progress.size(), 1u);
        EXPECT_FALSE(dialogs.progress[0].closed);
    }
    EXPECT_EQ(dialogs.progress[0].b, 1);
    EXPECT_EQ(dialogs.progress[0].values, std::vector<short>{50});
    EXPECT_EQ(dialogs.progress[0].messages, std::vector<std::string>{"Presque"});
    // The end of the block destroyed the dial, and that is what closes the progress display.
    EXPECT_TRUE(dialogs.progress[0].closed);
}

TEST(Dialogs, WithoutAServiceQuestionsAreCancelled)
{
    // The tests that follow hold only with no service installed, so each Scope of the earlier
    // tests must have removed its own.
    ASSERT_EQ(CPGetDialogService(), nullptr);
    PStr answer("gard\x8E");
    EXPECT_FALSE(CPConfirmDialog(PStr("Supprimer ?")));
    EXPECT_FALSE(CPYesOrNotDialog(PStr("Supprimer ?")));
    EXPECT_FALSE(CPAskDialog(PStr("Nom ?"), answer));
    // With nobody to ask, the answer keeps the text it came with.
    EXPECT_EQ(Bytes(answer), "gard\x8E");
    CPDialDialog dial(PStr("x"), 0, 0);
    dial.SetValue(10);  // nothing to show it on, nothing fails
}

TEST(Dialogs, NoDialogRunsWhileAViewIsDrawn)
{
    // In this style the child process starts the test program afresh and runs only this test,
    // instead of continuing from a copy of the running process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope scope(dialogs);
    // The replies would all be favourable, so a dialog that did run would turn one of the flags
    // below to true.
    dialogs.answers = {true, true};
    dialogs.passwords = {"secret"};
    bool confirmed = false;
    bool typed = false;
    int chosen = 0;
    bool picked = false;
    // A Debug build stops at the first; a release build refuses them all:
    // the alert to the standard error stream, each question cancelled.
    EXPECT_DEBUG_DEATH(
        {
            const CPPaintScope painting;
            CPAlertDialog(PStr("Attention"));
            confirmed = CPConfirmDialog(PStr("Continuer ?"));
            unsigned char password[256] = {0};
            typed = CPAskPasswordDialog(PStr("Mot de passe"), password);
            picked = CPChooseItemInList(PStr("Choisir"), {"un", "deux"}, nullptr, &chosen);
        },
        "a dialog was asked for while a view was being drawn");
    // In a Debug build the statements ran in the child process, so these values are untouched
    // here. In a release build they ran in this process, and the checks show that each question
    // was refused.
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_FALSE(confirmed);
    EXPECT_FALSE(typed);
    EXPECT_FALSE(picked);

    // Once the drawing is over they run again.
    EXPECT_FALSE(CPIsPainting());
    // The refused dialogs used up no reply, so the first true is still there for this one.
    EXPECT_TRUE(CPConfirmDialog(PStr("Continuer ?")));
    EXPECT_EQ(dialogs.shown.size(), 1u);
}
