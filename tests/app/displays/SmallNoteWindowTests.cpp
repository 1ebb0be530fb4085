// The sticky-note windows: where they open, what they show, and what they
// hand to the container's note registry when saved and closed.

#include "app/displays/ORVSmallNote.h"
#include "framework/ui/CPTextView.h"
#include "framework/ui/CPWindow.h"
#include "tests/app/application/ContainerTestSupport.h"
#include "tests/framework/ui/CPRecordingHosts.h"
#include "tests/app/displays/DisplayTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SmallNoteWindow : public ContainerFixture {
protected:
    void SetUp() override
    {
        ContainerFixture::SetUp();
        gContainer = &container;
        // Installed before a note can open, because the window and text hosts are made by
        // whichever factory is current at that moment. The previous factory is kept for TearDown.
        mPreviousHosts = CPSetHostFactory(&hosts);
        mPreviousWindows = ORVSetSmallNoteWindows(&notes);
    }
    void TearDown() override
    {
        ORVSetSmallNoteWindows(mPreviousWindows);
        // Notes a test left open are dropped while the recording hosts are still installed; the
        // earlier factory comes back just after.
        container.CloseSmallNotes(compte);
        CPSetHostFactory(mPreviousHosts);
        ContainerFixture::TearDown();
    }

    // Opens the note of operation `id` through the registry, with the
    // stored rectangle `place`.
    ORVSmallNote* Open(std::uint32_t id, Rect place, const std::string& text = "Loyer")
    {
        // The text goes through a Pascal string, so it must stay within 255 bytes. The test with
        // style bytes builds its handles itself.
        CPText block{PStr(text)};
        ORVSmallNoteInfos infos;
        infos.position = place;
        unsigned long reference = 0;
        // A refused note gives null here, which is why the tests assert on the result before using
        // it. On success the registry fills in the reference, and that is what finds the note's
        // window object.
        if (!container.NewSmallNote(compte, kORVNoteOperation, id, 0, 1, PStr("Note"), block, infos, &reference))
            return nullptr;
        return notes.FindNote(reference);
    }
    static Rect Place(ORVSmallNote& note)
    {
        Rect r{};
        note.GetWindow()->GetPosition(&r);
        return r;
    }
    static CPRecordingTextViewHost& TextHost(ORVSmallNote& note)
    {
        // The cast is unchecked. It holds because SetUp installed the recording factory before the
        // note made its text view.
        return static_cast<CPRecordingTextViewHost&>(*note.GetTextView()->GetCocoaController());
    }

    CPRecordingHostFactory hosts;
    ORVDisplaySmallNoteWindows notes;
    TestContainer container;
    TestCompte compte{"Chèques", nullptr};

private:
    CPHostFactory* mPreviousHosts = nullptr;
    ORVSmallNoteWindows* mPreviousWindows = nullptr;
};

TEST_F(SmallNoteWindow, AStoredPlaceIsUsedOnScreenAndNoPlaceCentresANewNote)
{
    // The recording screen's windows area runs from (22, 0) to (878, 1440).
    struct Case {
        Rect stored;
        std::vector<short> placed;
    };
    // The windows area is 856 high and 1440 wide, so a centred 400 x 250 note has its top at 22 +
    // (856 - 250) / 2 = 325 and its left at (1440 - 400) / 2 = 520. In the last case the 300 x 400
    // size survives: the top moves from -200 to 22, and the left from 1500 to 1436, which leaves 4
    // units of the note inside the right edge.
    const Case cases[] = {
        // No top and no left: 400 x 250 in the middle, whatever the rest.
        {{0, 0, 900, 1300}, {325, 520, 575, 920}},
        {{0, 0, 0, 0}, {325, 520, 575, 920}},
        // A left alone is a place.
        {{0, 60, 300, 460}, {22, 60, 322, 460}},
        {{100, 60, 300, 460}, {100, 60, 300, 460}},
        // Partly off screen: pulled back, its size kept.
        {{-200, 1500, 100, 1900}, {22, 1436, 322, 1836}},
    };
    // Each case takes a new operation id, because the earlier notes stay open and the same id
    // would name a note that already exists.
    std::uint32_t id = 1;
    for (const Case& c : cases) {
        ORVSmallNote* note = Open(id++, c.stored);
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(RectSides(Place(*note)), c.placed) << RectSides(c.stored)[0] << "," << RectSides(c.stored)[1];
    }
}

TEST_F(SmallNoteWindow, ANoteIsAYellowFloatingPanelShowingPlainText)
{
    CPText block;
    // The 13 bytes are 5 for the first word, 1 for the carriage return and 7 for the rest. The
    // handle has no length byte or end mark, so the count must match the text.
    block.mText = CPNewHandle("Loyer\rde mars", 13);
    block.mStyle = CPNewHandle("\x01\x02\x03\x04", 4);
    ORVSmallNoteInfos infos;
    unsigned long reference = 0;
    ASSERT_TRUE(container.NewSmallNote(compte, kORVNoteOperation, 1, 0, 1, PStr("Loyer"), block, infos, &reference));
    ORVSmallNote* note = notes.FindNote(reference);
    ASSERT_NE(note, nullptr);
    CPRecordingWindowHost* window = CPRecordingHostOf(*note->GetWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Kind(), 4);
    EXPECT_EQ(window->Attributes(), 6);
    EXPECT_EQ(window->Title(), "Loyer");
    EXPECT_TRUE(window->IsVisible());
    // The style bytes are not shown: the text alone.
    EXPECT_EQ(TextHost(*note).Text(), "Loyer\rde mars");
    // Components run to 65535: red and green are near full and blue is close to none, which gives
    // the yellow.
    EXPECT_EQ(TextHost(*note).BackgroundColor(), (RGBColor{64512, 62333, 1327}));
}

TEST_F(SmallNoteWindow, NoReferenceOrAStaleOneDoesNothing)
{
    ORVSmallNote* note = Open(1, Rect{});
    ASSERT_NE(note, nullptr);
    const unsigned long live = note->GetReference();
    // Zero stands for no note, and the live reference plus one matches nothing, as a single note
    // is open.
    for (unsigned long reference : {0ul, live + 1}) {
        EXPECT_FALSE(ORVSelectSmallNote(reference));
        EXPECT_FALSE(ORVCloseSmallNote(reference));
        EXPECT_FALSE(ORVKillSmallNote(reference));
    }
    EXPECT_EQ(notes.FindNote(live), note);
    // An empty list shows that the failed close and kill handed no text to the account. The live
    // note must still be found and selectable afterwards.
    EXPECT_TRUE(compte.notesSet.empty());
    EXPECT_TRUE(ORVSelectSmallNote(live));
}

TEST_F(SmallNoteWindow, SavingKeepsTheNoteOpenAndItsCloseStoresTheFinalText)
{
    ORVSmallNote* note = Open(7, Rect{100, 60, 300, 460});
    ASSERT_NE(note, nullptr);
    CPRecordingWindowHost* window = CPRecordingHostOf(*note->GetWindow());
    TextHost(*note).SetText("brouillon");
    // Command 5 hands over the text of that moment, "brouillon", and the note stays open, so the
    // later close hands over a second text for the same operation.
    ASSERT_TRUE(window->ChooseMenuCommand(5));
    TextHost(*note).SetText("final");
    // The user widens it, then closes it.
    window->SetFrame(CPHostRect{60, 100, 500, 200});
    window->UserClose();

    EXPECT_EQ(compte.notesSet,
              (std::vector<NoteHanded>{{kORVNoteOperation, 7, 0, "brouillon"}, {kORVNoteOperation, 7, 0, "final"}}));
    // The frame is given as x 60, y 100, width 500, height 200. As top, left, bottom, right that
    // is 100, 60, 100 + 200 = 300 and 60 + 500 = 560, where the right side was 460 at opening.
    EXPECT_EQ(RectSides(compte.notesInfos.back().position), (std::vector<short>{100, 60, 300, 560}));
    // The closed note's address serves as a mere number here; the pointer must not be followed any
    // more.
    EXPECT_EQ(notes.FindNote(reinterpret_cast<unsigned long>(note)), nullptr);
}

TEST_F(SmallNoteWindow, TheRegistryClosingANoteStoresItsTextAndTheWindowGoes)
{
    ORVSmallNote* note = Open(3, Rect{});
    ASSERT_NE(note, nullptr);
    // Read before the close, since the note object can't be asked for it afterwards.
    const unsigned long reference = note->GetReference();
    TextHost(*note).SetText("gard\x8E");
    container.CloseSmallNote(compte, kORVNoteOperation, 3, 0);
    // The whole list is compared, so a close that handed the text over twice would fail too.
    EXPECT_EQ(compte.notesSet, (std::vector<NoteHanded>{{kORVNoteOperation, 3, 0, "gard\x8E"}}));
    EXPECT_EQ(notes.FindNote(reference), nullptr);
}

}  // namespace
