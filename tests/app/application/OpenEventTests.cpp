/*
 * Checks the events proposed at opening: their initial state, the texts that describe them and the
 * reading of a transfer's action from its stored letter. The line text depends on kind, action and
 * label, while the state text depends on the two flags `postponed` and `deleted`. Texts are built
 * as Pascal strings in a caller's buffer and compared as Mac Roman bytes, so the expected UTF-8 is
 * converted first.
 */
#include "app/application/ORVOpenEvent.h"

#include "app/resources/strings/ORVStrings.h"
#include "system/MacRoman.h"
#include "tests/framework/core/StringTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(OpenEventTest, ConstructorsSetKindAndActionOnly)
{
    const ORVOpenEvent blank;
    const ORVOpenEvent transfer(kOpenEventTransfer, kOpenEventDeleteTransfer);
    for (const ORVOpenEvent* event : {&blank, &transfer}) {
        EXPECT_FALSE(event->follows);
        EXPECT_FALSE(event->deleted);
        EXPECT_FALSE(event->postponed);
        EXPECT_EQ(event->date, 0u);
        EXPECT_EQ(event->label.GetLength(), 0);
        EXPECT_EQ(event->status, 0);
        EXPECT_EQ(event->sourceID, 0);
        EXPECT_EQ(event->secondText.GetLength(), 0);
    }
    // Without arguments, an event is a scheduled operation to be created as planned.
    EXPECT_EQ(blank.kind, kOpenEventScheduled);
    EXPECT_EQ(blank.action, kOpenEventCreatePlanned);
    EXPECT_EQ(transfer.kind, kOpenEventTransfer);
    EXPECT_EQ(transfer.action, kOpenEventDeleteTransfer);
}

TEST(OpenEventTest, LineAndStateTexts)
{
    // The texts below come from the application's string table, which must be in place before the
    // first one is asked for.
    ORVInstallApplicationStringTable();
    struct Case {
        OpenEventKind kind;
        OpenEventAction action;
        const char* text;
    };
    // Scheduled and transfer events word the action and quote the label between non-breaking
    // spaces. The quotes line leaves the label out even though it is set to "EDF", and an action
    // without a wording, such as 7, gives an empty text rather than a failure.
    const Case cases[] = {
        {kOpenEventScheduled, kOpenEventCreatePlanned, "Créer l'opération automatique «\u00A0EDF\u00A0» en prévu"},
        {kOpenEventScheduled, kOpenEventCommitGenerated,
         "Convertir l'opération automatique «\u00A0EDF\u00A0» de prévu en engagé"},
        {kOpenEventTransfer, kOpenEventCommitTransfer,
         "Convertir l'opération de virement «\u00A0EDF\u00A0» de prévu en engagé"},
        {kOpenEventTransfer, kOpenEventDeleteTransfer, "Supprimer l'opération de virement «\u00A0EDF\u00A0»"},
        {kOpenEventQuotes, kOpenEventCreatePlanned, "Mise à jour du cours des titres"},
        {kOpenEventHandheld, kOpenEventCreatePlanned, "Synchronisation Palm : EDF"},
        {kOpenEventScheduled, 7, ""},
    };
    // Room for the longest Pascal string: one length byte and 255 characters.
    unsigned char text[256];
    for (const Case& c : cases) {
        ORVOpenEvent event(c.kind, c.action);
        event.label = CPString("EDF");
        EXPECT_EQ(Bytes(event.GetLineText(text)), Utf8ToMacRoman(c.text)) << int(c.kind) << " " << int(c.action);
    }

    ORVOpenEvent event;
    EXPECT_EQ(Bytes(event.GetStateText(text)), Utf8ToMacRoman("Activé"));
    event.postponed = true;
    EXPECT_EQ(Bytes(event.GetStateText(text)), Utf8ToMacRoman("Reporté"));
    // `postponed` is still true here, so this also shows that deletion wins when both flags are
    // set.
    event.deleted = true;
    EXPECT_EQ(Bytes(event.GetStateText(text)), Utf8ToMacRoman("Supprimé"));
}

TEST(OpenEventTest, TransferActionFromTheStoredLetter)
{
    OpenEventAction action = 99;
    const std::pair<unsigned char, OpenEventAction> letters[] = {{'A', kOpenEventCreateTransfer},
                                                                 {'M', kOpenEventModifyTransfer},
                                                                 {'C', kOpenEventCommitTransfer},
                                                                 {'D', kOpenEventDeleteTransfer}};
    for (const auto& [letter, expected] : letters) {
        EXPECT_TRUE(ORVTransferEventAction(letter, &action));
        EXPECT_EQ(action, expected);
    }
    // Case matters, and a refused letter leaves the caller's action as it was: it still holds the
    // value of 'D' from the last turn of the loop.
    EXPECT_FALSE(ORVTransferEventAction('a', &action));
    EXPECT_EQ(action, kOpenEventDeleteTransfer);
}

}  // namespace
