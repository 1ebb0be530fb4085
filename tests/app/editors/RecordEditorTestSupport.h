#pragma once
// What the tests of the schedule, template, rule, simulation and loan
// editors share: the editors' fixture with a factory that scripts every
// dialog made (nested ones included, in order of making), amounts with
// two decimals and digit grouping, and the look of items.

#include <string>
#include <vector>

#include "app/group/document/ORVUserPreferences.h"
#include "tests/app/editors/EditorTestSupport.h"
#include "tests/framework/dialogs/ListTestSupport.h"

class RecordEditorTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        group->GetHeader().display.decimales = 2;
        group->GetHeader().display.milliers = 1;
        mPreviousFactory = CPSetDialogHostFactory(&factory);
    }
    void TearDown() override
    {
        CPSetDialogHostFactory(mPreviousFactory);
        EditorTest::TearDown();
    }
    // The passes of the next dialog made.
    void Next(std::vector<ScriptedHostFactory::Step> steps) { factory.scripts.push_back(std::move(steps)); }

    // The title of the entry a pop-up or a combo shows, and an item's
    // text, in UTF-8.
    static std::string Shown(CPRecordingDialogHost& h, short item)
    {
        return MacRomanToUtf8(h.Item(item)->EntryTitle(static_cast<int>(h.Item(item)->GetValue())));
    }
    static std::string TextOf(CPRecordingDialogHost& h, short item) { return MacRomanToUtf8(h.Item(item)->Text()); }
    static bool Visible(CPRecordingDialogHost& h, short item) { return !h.Item(item)->IsHidden(); }

    // The user picks the entry titled `title`.
    static EditorStep PickTitled(short item, const std::string& title)
    {
        return [item, title](CPRecordingDialogHost& h) {
            for (int p = 0; p < h.Item(item)->EntryCount(); ++p)
                if (MacRomanToUtf8(h.Item(item)->EntryTitle(p)) == title)
                    return h.Item(item)->UserSetValue(p);
            FAIL() << "no entry " << title;
        };
    }
    // A look, then nothing done: the pass ends on a click of `item`.
    static EditorStep Look(std::function<void(CPRecordingDialogHost&)> look, short item)
    {
        return Then(std::move(look), Press(item));
    }

    static std::string DateText(CPDate date)
    {
        unsigned char text[256];
        return Bytes(CPDateToStr(date, text));
    }

    ScriptedHostFactory factory;

private:
    CPDialogHostFactory* mPreviousFactory = nullptr;
};
