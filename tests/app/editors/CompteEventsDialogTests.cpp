// The events an account finds at its opening: the marks each button gives,
// with the walks over the other occurrences of the same schedule, and how a
// row is drawn.
#include "app/account/document/ORVCompte.h"
#include "app/editors/ORVCompteEventsDialog.h"
#include "app/group/document/ORVUserPreferences.h"
#include "tests/app/editors/ScriptedEditorTest.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"

namespace {

// An array of opening events is given to the dialog, which changes the marks of its items in
// place, and the tests read them back as one line of state texts. Fill lays out two interleaved
// schedules, Mark scripts a selection and a button, and States can be read while the dialog runs
// as well as after it. Array items count from 1 and list rows from 0, so row 2 is item 3. The last
// test draws a list directly and reads the recorded drawing calls.
class EventsDialog : public ScriptedEditorTest {
protected:
    // The day is the only part of the date that varies, all occurrences falling in March 2026.
    // `follows` chains an occurrence to the earlier ones of its schedule, and the walks in the
    // tests below depend on it.
    static ORVOpenEvent Occurrence(CPResID schedule, bool follows, int day, const char* label)
    {
        ORVOpenEvent event(kOpenEventScheduled, kOpenEventCreateCommitted);
        event.sourceID = schedule;
        event.follows = follows;
        event.date = CPGetDate(static_cast<unsigned short>(day), 3, 2026);
        event.status = kOpEngagee;
        event.label = CPString(label);
        return event;
    }
    // Three occurrences of schedule 7, the last two chained, with a
    // chained occurrence of schedule 9 between the first two.
    void Fill()
    {
        // Cleared first, so that the rows are 0 to 3 whatever a test left behind. Rows 0, 2 and 3
        // belong to schedule 7 and row 1 to schedule 9.
        events.Clear();
        events.AddItem(Occurrence(7, false, 1, "Loyer"));
        events.AddItem(Occurrence(9, true, 2, "Assurance"));
        events.AddItem(Occurrence(7, true, 8, "Loyer"));
        events.AddItem(Occurrence(7, true, 15, "Loyer"));
    }
    // The state texts of the rows, in order.
    std::string States() const
    {
        std::string states;
        // The array counts from 1, hence the inclusive upper bound.
        for (unsigned int n = 1; n <= events.GetNumItems(); ++n) {
            ORVOpenEvent event;
            events.GetArrayItem(n, &event);
            unsigned char text[256];
            states += (states.empty() ? "" : " ") + MacRomanToUtf8(Bytes(event.GetStateText(text)));
        }
        return states;
    }
    // The user selects `rows` and presses `button`.
    static ScriptedHostFactory::Step Mark(std::vector<std::int64_t> rows, short button)
    {
        // Both values are captured by copy, since the step runs after Mark has returned.
        return [rows, button](CPRecordingDialogHost& h) {
            // Rows selected at opening or by an earlier step would otherwise be marked along with
            // the wanted ones.
            h.Item(kORVEventsList)->list->DeselectAll();
            for (std::int64_t r : rows)
                h.Item(kORVEventsList)->list->SelectRow(r);
            h.ButtonClick(*h.Item(button));
        };
    }

    CPArray_T<ORVOpenEvent> events;
};

TEST_F(EventsDialog, PostponingWalksDownAndActivatingWalksUpTheSameSchedule)
{
    Fill();
    std::vector<std::string> seen;
    std::vector<bool> buttons;
    std::string title;
    const auto look = [&](CPRecordingDialogHost& h) {
        seen.push_back(States());
        // The three states are joined into one: true means that all of them are enabled, false
        // that at least one is not.
        buttons.push_back(h.Item(kORVEventsPostpone)->IsEnabled() && h.Item(kORVEventsDelete)->IsEnabled() &&
                          h.Item(kORVEventsActivate)->IsEnabled());
        title = MacRomanToUtf8(h.WindowTitle());
    };
    // Postponing row 2 also postpones row 3, chained after it in schedule 7, but neither the
    // earlier row 0 nor row 1 of schedule 9. Activating row 3 then climbs to row 2, as a chained
    // occurrence cannot go ahead of the one before it.
    factory.scripts.push_back({Then(look, Mark({2}, kORVEventsPostpone)), Then(look, Mark({3}, kORVEventsActivate)),
                               Then(look, Press(kORVEventsOK))});
    EXPECT_TRUE(ORVRunCompteEventsDialog(&compte->AsCompteInterface(), events));
    EXPECT_EQ(title, "Evénements");
    EXPECT_EQ(buttons, (std::vector<bool>{false, true, true})) << "the buttons need a selected row";
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1], "Activé Activé Reporté Reporté");
    // Each look precedes its step, so entry 1 shows the postponing and entry 2 the activating.
    EXPECT_EQ(seen[2], "Activé Activé Activé Activé");
}

TEST_F(EventsDialog, DeletingBringsBackEarlierOccurrencesAndPlusTardKeepsTheMarks)
{
    Fill();
    // Every row postponed, the other schedule's too.
    for (unsigned int n = 1; n <= events.GetNumItems(); ++n) {
        ORVOpenEvent event;
        events.GetArrayItem(n, &event);
        // GetArrayItem fills a local copy, so the changed event has to be written back with
        // SetArrayItem.
        event.postponed = true;
        events.SetArrayItem(n, event);
    }
    // Deleting row 2 activates row 0, the earlier occurrence of schedule 7. Row 3, which comes
    // later, and row 1, of the other schedule, stay postponed. The Later button answers false, yet
    // the marks remain in the array.
    factory.scripts.push_back({Mark({2}, kORVEventsDelete), Press(kORVEventsLater)});
    EXPECT_FALSE(ORVRunCompteEventsDialog(&compte->AsCompteInterface(), events));
    EXPECT_EQ(States(), "Activé Reporté Supprimé Reporté");

    // Activating the last brings back the first over the deleted one, which
    // stays deleted; postponing the first reaches no chained row of its own
    // schedule before an unchained one.
    factory.scripts.push_back({Mark({3}, kORVEventsActivate), Press(kORVEventsLater)});
    EXPECT_FALSE(ORVRunCompteEventsDialog(&compte->AsCompteInterface(), events));
    EXPECT_EQ(States(), "Activé Reporté Supprimé Activé");

    // Postponing row 0 reaches rows 2 and 3, the chained ones of its schedule, and turns the
    // deleted row 2 into a postponed one. Row 1 is postponed because it is selected itself.
    factory.scripts.push_back({Mark({0, 1}, kORVEventsPostpone), Press(kORVEventsOK)});
    EXPECT_TRUE(ORVRunCompteEventsDialog(&compte->AsCompteInterface(), events));
    EXPECT_EQ(States(), "Reporté Reporté Reporté Reporté") << "a deleted chained row is postponed with the first";
}

TEST_F(EventsDialog, ARowShowsDateTextAndStateInTheColourOfItsKindAndStatus)
{
    // This dialog is never run; it only serves as the owner of the list that is drawn.
    CPDialog dialog(kORVEventsDialogID, nullptr, nullptr, kORVEventsOK, kORVEventsLater, 0, 0, 0);
    events.AddItem(Occurrence(7, false, 1, "Loyer"));
    ORVOpenEvent quotes(kOpenEventQuotes, 0);
    quotes.status = kOpEngagee;
    quotes.deleted = true;
    events.AddItem(quotes);
    ORVOpenEventsListItem list(&dialog, kORVEventsList, events, true);
    // The row count has to match the two events added above, as each row is drawn from the event
    // at its place.
    list.AddRows(2);

    RGBColor committed{};
    // Colour 4 of the group is the one expected for an event with the committed status.
    ASSERT_TRUE(group->GetColor(4, &committed, nullptr));
    struct Case {
        std::int64_t row;
        bool selected;
        std::string colour, text, state;
    };
    CPRecordingGraphicEnv probe;
    const auto colourText = [](const RGBColor& c) {
        return "(" + std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue) + ")";
    };
    const std::string plain = colourText(probe.GetDefaultTextColor());
    const std::string hilited = colourText(probe.GetDefaultHilitedTextColor());
    // Row 0 is drawn twice to show that selection replaces the status colour with the highlighted
    // one. Row 1 has the same committed status but updates quotes, and it keeps the plain text
    // colour.
    for (const Case& c :
         {Case{0, false, colourText(committed), "Créer l'opération automatique «\u00A0Loyer\u00A0» en engagé",
               "Activé"},
          Case{0, true, hilited, "Créer l'opération automatique «\u00A0Loyer\u00A0» en engagé", "Activé"},
          Case{1, false, plain, "Mise à jour du cours des titres", "Supprimé"}}) {
        SCOPED_TRACE(c.row);
        CPRecordingGraphicEnv env;
        // The Rect lists top, left, bottom and right, so the row spans 20 to 38 in height and 600
        // in width. The state text is expected to end at 595, 5 short of the right edge, and both
        // texts at 32, 12 below the top.
        list.DrawLine(&env, c.row, Rect{20, 0, 38, 600}, c.selected);
        // The colour set last before the first text, then the texts.
        std::string colour;
        std::vector<std::string> texts;
        for (const std::string& call : env.Calls({"SetForeColor", "DrawLeftString", "DrawRightString"})) {
            // Each colour call replaces the last until a text has been drawn; later ones fall
            // through both branches and are ignored.
            if (call.rfind("SetForeColor", 0) == 0 && texts.empty())
                colour = call;
            else if (call.rfind("SetForeColor", 0) != 0)
                texts.push_back(MacRomanToUtf8(call));
        }
        EXPECT_EQ(colour, "SetForeColor(" + c.colour + ")");
        const auto drawn = [&](const std::string& part) {
            for (const std::string& text : texts)
                if (text.find(part) != std::string::npos)
                    return true;
            return false;
        };
        EXPECT_TRUE(drawn("DrawLeftString(63,32,\"" + c.text + "\")")) << ::testing::PrintToString(texts);
        EXPECT_TRUE(drawn("DrawRightString(595,32,\"" + c.state + "\")")) << ::testing::PrintToString(texts);
    }
}

}  // namespace
