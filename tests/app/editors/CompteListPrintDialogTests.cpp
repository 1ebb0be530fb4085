// The register's print options in the page set-up: the break boxes follow
// the sort keys, OK hands the options to the register, cancel keeps them.

#include "app/account/register/ORVCompteList.h"
#include "app/editors/ORVCompteListPrintDialog.h"
#include "app/editors/ORVEditorDialogs.h"
#include "tests/app/editors/ScriptedEditorTest.h"

namespace {

// The options dialog is run over a register built on the test account, and the preferences of that
// register are both its input and its output. Sort and direct writes prepare them, Next queues one
// script for one opening, and Look notes the three boxes during it. Items 1 and 2 are OK and
// cancel, and items 3 to 5 are the totals box and the two break boxes.
class CompteListPrintDialog : public ScriptedEditorTest {
protected:
    void SetUp() override
    {
        // The base comes first because it makes the account on which the register is built.
        ScriptedEditorTest::SetUp();
        mPreviousDialogs = ORVSetRecordDialogs(&ORVGetEditorDialogs());
        list = std::make_unique<ORVCompteList>(*compte);
    }
    void TearDown() override
    {
        // The register goes before the base destroys the account it was built on, and the record
        // dialogs are put back in between.
        list.reset();
        ORVSetRecordDialogs(mPreviousDialogs);
        ScriptedEditorTest::TearDown();
    }
    void Next(std::vector<ScriptedHostFactory::Step> steps) { factory.scripts.push_back(std::move(steps)); }
    void Sort(Classement first, Classement second)
    {
        // The keys are written straight into the preferences, so Sort must be called before the
        // dialog opens to have an effect on its boxes.
        list->GetPrefs().classement1 = first;
        list->GetPrefs().classement2 = second;
    }

    // What the dialog showed of its three boxes.
    struct Seen {
        // Index n stands for item 3 + n: 0 is the totals box, 1 and 2 are the breaks on the first
        // and second key.
        bool enabled[3] = {};
        std::string captions[3];
        long values[3] = {};
    };
    static EditorStep Look(Seen& seen)
    {
        // The step keeps a reference, so the Seen must outlive the run of the dialog.
        return [&seen](CPRecordingDialogHost& h) {
            for (int n = 0; n < 3; ++n) {
                seen.enabled[n] = h.Item(3 + n)->IsEnabled();
                seen.captions[n] = MacRomanToUtf8(h.Item(3 + n)->Title());
                seen.values[n] = h.Item(3 + n)->GetValue();
            }
        };
    }

    // The register object is itself the print format handed to the dialog.
    CPPrintFormat& Format() { return static_cast<CPPrintFormat&>(*list); }

    std::unique_ptr<ORVCompteList> list;

private:
    ORVRecordDialogs* mPreviousDialogs = nullptr;
};

TEST_F(CompteListPrintDialog, TheBreakBoxesFollowTheSortKeys)
{
    struct Case {
        Classement first, second;
        bool enabled1, enabled2;
        std::string caption1, caption2;
    };
    // A key always gives its box a caption, but only some keys enable it: 0 and 3 leave both boxes
    // off, and 4 with 7 enables the first alone. The totals box does not depend on the keys.
    for (const Case& c : {
             Case{0, 3, false, false, "Sous-totaux par Date", "Sous-totaux par Libellé"},
             Case{4, 7, true, false, "Sous-totaux par Catégorie", "Sous-totaux par Montant"},
             Case{20, 6, true, true, "Sous-totaux par Tiers", "Sous-totaux par Mois"},
             Case{24, 22, true, true, "Sous-totaux par Titre", "Sous-totaux par Affectation"},
         }) {
        SCOPED_TRACE(c.caption1);
        Sort(c.first, c.second);
        Seen seen;
        // The boxes are noted before cancel, which also keeps one case from changing the options
        // of the next.
        Next({Then(Look(seen), Press(2))});
        EXPECT_FALSE(ORVCompteListPrintDialog(list.get(), Format()));
        EXPECT_TRUE(seen.enabled[0]);
        EXPECT_EQ(seen.captions[0], "Imprimer les totaux");
        EXPECT_EQ(seen.enabled[1], c.enabled1);
        EXPECT_EQ(seen.enabled[2], c.enabled2);
        EXPECT_EQ(seen.captions[1], c.caption1);
        EXPECT_EQ(seen.captions[2], c.caption2);
    }
}

TEST_F(CompteListPrintDialog, OkHandsTheOptionsToTheRegisterAndCancelKeepsThem)
{
    // Key 4 enables the first break box, which the scripts below need in order to tick item 4.
    // Both options then start at the opposite of what the scripts set, so a write on cancel would
    // show.
    Sort(4, 0);
    list->GetPrefs().printTotaux = true;
    list->GetPrefs().rupture1 = false;

    Seen seen;
    Next({Then(Look(seen), Tick(3, false)), Tick(4, true), Press(2)});
    EXPECT_FALSE(ORVCompteListPrintDialog(list.get(), Format()));
    EXPECT_EQ(seen.values[0], 1);
    EXPECT_TRUE(list->GetPrefs().printTotaux) << "cancel keeps the options";
    EXPECT_FALSE(list->GetPrefs().rupture1);

    Next({Tick(3, false), Tick(4, true), Press(1)});
    EXPECT_TRUE(ORVCompteListPrintDialog(list.get(), Format()));
    EXPECT_FALSE(list->GetPrefs().printTotaux);
    EXPECT_TRUE(list->GetPrefs().rupture1);

    // The register's page set-up command asks them first: cancelled there,
    // nothing else opens and nothing changes.
    Next({Tick(3, true), Press(2)});
    list->DoUserPageSetup();
    EXPECT_FALSE(list->GetPrefs().printTotaux);
    // An empty queue shows that the command did open the options dialog and used up its script.
    EXPECT_TRUE(factory.scripts.empty());
}

}  // namespace
