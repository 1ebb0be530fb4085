// The invoice dialog over the application's own description 1504: the
// numbers proposed per kind and reserved only on confirmation, the dates and
// numbers a change of kind clears, the delivery address, the automatic
// label, the payment terms and due dates, and the header and totals panels
// with and without VAT.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/business/invoicing/ORVFactureDialogClass.h"
#include "app/business/records/ORVFactureDialogAction.h"
#include "app/business/records/ORVProAddressBook.h"
#include "app/records/ORVExternLink.h"
#include "app/resources/dialogs/ORVDialogDescriptions.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPMenuDescription.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPDialogLog.h"
#include "system/Calendar.h"
#include "system/LocaleFormat.h"
#include "system/MacRoman.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"
#include "tests/framework/dialogs/CPRecordingDialogHost.h"
#include "tests/framework/dialogs/ListTestSupport.h"
#include "system/SystemFeedback.h"

namespace {

// A group that answers the VAT question as the test says.
class VATGroup : public MemoryGroup {
public:
    using MemoryGroup::MemoryGroup;
    // False by default, so tests see the dialog without VAT unless they set this before opening
    // one. The two VAT panel and header tests set it on the group, not on the dialog.
    bool withTVA = false;
    // Two decimals is what the expected amounts such as "220,00" rest on. The divided invoice test
    // raises it to 5 so that 200,00005 and 200,001 stay distinct from 200.
    short decimals = 2;
    bool HasTVA() const override { return withTVA; }
    short GetDecimals() const override { return decimals; }
};

// Counts the beeps.
class CountedBeeps : public SystemFeedback {
public:
    // The counter is borrowed, not owned. It belongs to the fixture, and the fixture's TearDown
    // puts the former feedback back while that counter still exists.
    explicit CountedBeeps(int* count) : mCount(count) {}
    void AlertSound() override { ++*mCount; }
    // Zero stands for no modifier key held, so clicks and keys sent by the tests act as plain ones
    // whatever the real keyboard is doing.
    unsigned short KeyModifiers() override { return 0; }

private:
    int* mCount;
};

// A field of a packed record, by value (the assertions take references).
template <class T>
T Value(T field)
{
    // Returning a copy gives the assertion an ordinary temporary to bind to. A reference bound
    // straight to a member of a packed struct could be misaligned, and compilers refuse it.
    return field;
}

// Takes a Pascal string, whose first byte is its length, and gives UTF-8, so expected values can
// be written as plain literals in this source.
std::string Utf8(const unsigned char* text)
{
    return CPPStringToUtf8(text);
}

// The size N is deduced from the array itself, so a caller can't pass a wrong length, and a bare
// pointer does not compile. One byte of the field holds the length: a field of 32 bytes takes at
// most 31 characters.
template <std::size_t N>
void Set(unsigned char (&field)[N], const std::string& utf8)
{
    // 256 bytes are one length byte plus 255 characters, the longest text a Pascal string can
    // hold. The conversion goes through this buffer first, and the limit of the field is applied
    // in the copy that follows.
    unsigned char text[256];
    CPUtf8ToPString(utf8, text);
    CPStrCopy(text, field, static_cast<short>(N - 1));
}

// Day and month are written without leading zeros, so 2 January 2025 gives "2/1/2025". Expected
// dates in the tests must be spelled the same way.
std::string Day(CPDate date)
{
    // Zero is the value of a date that is not set. It gets its own word so that a cleared date
    // shows up plainly in a failed comparison.
    if (date == 0)
        return "none";
    return std::to_string(CPGetDayOfMonth(date)) + "/" + std::to_string(CPGetMonth(date)) + "/" +
           std::to_string(CPGetYear(date));
}

// The address book: the contact the user picks and the entry a refresh
// reads, each call noted ("choose <prompt>", "get").
class ScriptedAddressBook : public ORVProAddressBookService {
public:
    // Calls are kept in order. Tests compare the whole vector, so an unexpected "add" or "modify"
    // before that comparison fails them just as a missing call does.
    std::vector<std::string> calls;
    // False plays a user who dismisses the choice: the call is still noted, the caller's record
    // stays untouched and the method returns false.
    bool picks = true;
    UserTiers contact;
    // False plays an entry that can't be read. The linked customer test turns it off halfway to
    // reach the failure message of the refresh.
    bool reads = true;
    UserTiers entry;

    bool ChooseTiers(ORVUserInterface&, ORVExternLink&, const unsigned char*, const unsigned char* title,
                     CPAddressBookCode*, unsigned char*, unsigned char*, UserTiers* tiers) override
    {
        // The title is noted rather than the other arguments because the dialog builds it from the
        // link's name, for example "Veuillez choisir un client dans Carnet" for a link named
        // Carnet.
        calls.push_back("choose " + Utf8(title));
        if (picks)
            *tiers = contact;
        return picks;
    }
    bool GetTiers(ORVExternLink&, const unsigned char*, unsigned char*, unsigned char*, UserTiers* tiers) override
    {
        calls.push_back("get");
        if (reads)
            *tiers = entry;
        return reads;
    }
    bool AddTiers(UserTiers&, ORVExternLink&, const unsigned char*, unsigned char*, unsigned char*) override
    {
        calls.push_back("add");
        return false;
    }
    bool ModifyTiers(UserTiers&, ORVExternLink&, const unsigned char*, unsigned char*, unsigned char*) override
    {
        calls.push_back("modify");
        return true;
    }
};

// Fixture that opens the dialog without running it: tests set items and call the dialog's methods
// by hand. Everything global it replaces (time zone, locale, separators, clock, description
// providers, log sink) is put back in TearDown, so tests don't depend on the order they run in.
class FactureDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Zone, locale and separators are pinned before the group and any dialog exist, because
        // dates and amounts are compared as text: "12,5000" and "2/4/2026" would read differently
        // under another machine's settings.
        SetTimeZoneForTesting("Europe/Paris");
        SetCalendarLocaleForTesting("fr_FR");
        SetLocaleSeparatorsForTesting({",", " "});
        // Comes after the separators are replaced, here and in TearDown alike, so that the
        // framework's own separators are reset when the new ones are already in place.
        CPResetSystemSeparatorsForTesting();
        // Fixes today at 15 March 2026. The ten added hours keep the time well inside that day:
        // Paris is one hour ahead of UTC then, so the date is the 15th whichever of the two the
        // seconds are counted in.
        SetClockForTesting(CPDateToUnixSeconds(CPGetDate(15, 3, 2026)) + 10 * 3600);
        ORVInstallApplicationStringTable();
        // The setters hand back what was installed before. Those values are kept in members
        // because TearDown needs them to undo the change.
        mPreviousDialogs = CPSetDialogDescriptionProvider(&ORVDialogDescriptionProvider());
        mPreviousMenus = CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
        // An empty sink discards the dialog log, which would otherwise mix with the test output.
        mPreviousSink = CPSetDialogLogSink([](const std::string&) {});
        group = std::make_unique<VATGroup>(storage);

        ORVUserFacturesPrefs prefs;
        // «AA» is the year on two digits, «MM» the month and «NNNN» the counter padded to four
        // digits. With counter 7 and a date in March 2026 this gives F26030007.
        Set(prefs.formatNoFacture, "F«AA»«MM»«NNNN»");
        // The counter has three digits here: counter 3 with a date in January 2025 gives D2501003.
        // The date used is the quote's own, not today's.
        Set(prefs.formatNoDevis, "D«AA»«MM»«NNN»");
        Set(prefs.formatNoBL, "BL«NNN»");
        // These are the next numbers to hand out, not the last ones used. A proposal shows the
        // value as it is, and a reservation uses it and raises it by one, here from 7 to 8.
        prefs.nextNoFacture = 7;
        prefs.nextNoDevis = 3;
        prefs.nextNoBL = 5;
        // This changes the settings the group works with but writes none to its file. Tests rely
        // on that: StoredSettings returning false afterwards proves that no number was reserved.
        group->SetPrefs(prefs);

        // Customers 7 and 8 are default records known by their resource names, which is enough for
        // labels such as "Facture - Dupont". Tests that need an address or a discount write it
        // into the record themselves.
        UserTiers dupont;
        group->GetTiers().AddResource(7, PStr("Dupont"), &dupont, sizeof dupont, nullptr);
        UserTiers martin;
        group->GetTiers().AddResource(8, PStr("Martin"), &martin, sizeof martin, nullptr);
    }
    void TearDown() override
    {
        // The group goes first, while the storage it was built on and the global providers are
        // still in place. The rest then undoes SetUp.
        group.reset();
        CPSetDialogLogSink(mPreviousSink);
        CPSetMenuDescriptionProvider(mPreviousMenus);
        CPSetDialogDescriptionProvider(mPreviousDialogs);
        // An empty optional takes away the fixed time, so code run after this test sees the real
        // clock again.
        SetClockForTesting(std::nullopt);
        ResetLocaleSeparators();
        CPResetSystemSeparatorsForTesting();
        SetTimeZoneForTesting("");
        SetCalendarLocaleForTesting("");
    }

    // Builds the dialog and loads the document without starting a run, so nothing reacts by itself
    // to a changed item. The dialog refers to the group, so it must be destroyed before TearDown;
    // as a local of the test it is.
    std::unique_ptr<ORVFactureDialogClass> Open(Facture& facture, bool isNew)
    {
        auto dialog = std::make_unique<ORVFactureDialogClass>(*group, &where);
        dialog->SetFacture(facture, isNew);
        return dialog;
    }

    // The items as the user sees them.
    static std::string Text(ORVFactureDialogClass& d, short item)
    {
        // The cast is not checked: `item` must be the number of a text item. Pop-ups, static texts
        // and dates have helpers of their own for that reason.
        unsigned char text[256];
        return Utf8(static_cast<CPDialogTextItem*>(d.GetDialogItem(item))->GetText(text));
    }
    // Sets the whole text at once, without the keystrokes that drive completion. Tests of
    // completion use Keys instead, which sends single characters through the host.
    static void Type(ORVFactureDialogClass& d, short item, const std::string& utf8)
    {
        unsigned char text[256];
        static_cast<CPDialogTextItem*>(d.GetDialogItem(item))->SetText(CPUtf8ToPString(utf8, text));
    }
    // Reads the title of the chosen entry. The overload of GetValue without a buffer gives the
    // entry's number instead, which differs from the value stored in the document.
    static std::string Shown(ORVFactureDialogClass& d, short item)
    {
        unsigned char text[256];
        return Utf8(static_cast<CPDialogPopUpItem*>(d.GetDialogItem(item))->GetValue(text));
    }
    static std::string StaticText(ORVFactureDialogClass& d, short item)
    {
        unsigned char text[256];
        return Utf8(static_cast<CPDialogStaticTextItem*>(d.GetDialogItem(item))->GetText(text));
    }
    static std::string DateOf(ORVFactureDialogClass& d, short item)
    {
        return Day(static_cast<CPDialogDateTextItem*>(d.GetDialogItem(item))->GetDate(false));
    }
    // Item 3 picked, and the kind shown as the running dialog does then.
    static void PickKind(ORVFactureDialogClass& d, short entry)
    {
        // Setting the value moves the pop-up and nothing else. The kind is then read back from it
        // and handed to StateAndLivraisonChanged, which brings fields, dates and number in line.
        // One test leaves this second half out on purpose.
        static_cast<CPDialogPopUpItem*>(d.GetDialogItem(kORVFactureEtat))->SetValue(entry);
        EtatFacture etat;
        EtatDevis devis;
        d.GetEtatAndAvancement(&etat, &devis);
        // The delivery box is passed on as it stands, so that picking a kind does not also switch
        // the address being shown.
        const bool livraison = static_cast<CPDialogCheckBox*>(d.GetDialogItem(kORVFactureHasLivraison))->GetValue();
        d.StateAndLivraisonChanged(etat, devis, livraison);
    }
    static void TickLivraison(ORVFactureDialogClass& d, bool on)
    {
        // Same two halves as PickKind: the box is set, then the dialog is told, this time with the
        // kind left as the pop-up has it.
        static_cast<CPDialogCheckBox*>(d.GetDialogItem(kORVFactureHasLivraison))->SetValue(on);
        EtatFacture etat;
        EtatDevis devis;
        d.GetEtatAndAvancement(&etat, &devis);
        d.StateAndLivraisonChanged(etat, devis, on);
    }

    // Gives the settings as the group uses them, from SetPrefs or a later reservation. Compare
    // with StoredSettings, which looks at the group file: before any reservation this one returns
    // counters while that one returns false.
    ORVUserFacturesPrefs Settings() const
    {
        ORVUserFacturesPrefs prefs;
        group->GetPrefs(&prefs);
        return prefs;
    }
    // The invoicing settings as the group file holds them; false when none
    // was written.
    bool StoredSettings(ORVUserFacturesPrefs* prefs)
    {
        return group->GetPreferences().ReadResource(ORVUserFacturesPrefs::kPrefsID, prefs, sizeof *prefs);
    }
    // Messages are kept in Mac Roman and converted here. The list grows through the whole test, so
    // loops that check alerts for each case clear `alerts.shown` first.
    std::vector<std::string> Alerts() const
    {
        std::vector<std::string> messages;
        for (const auto& shown : alerts.shown)
            messages.push_back(MacRomanToUtf8(shown.message));
        return messages;
    }

    // `article` 0 makes a line without an article, such as a comment. `tva` is the ID of a rate
    // added with AddRate, not a percentage, while `remise` is a percentage: 10 at 100 with a
    // discount of 100 is worth 0.
    static LigneFacture Line(short article, double quantity, double pu, short tva = 0, double remise = 0)
    {
        LigneFacture line;
        line.article = article;
        line.quantity = quantity;
        line.pu = pu;
        line.tauxTVA = tva;
        line.remise = remise;
        return line;
    }
    // Sets the purchase price, from which the panel works out the margin, and leaves the selling
    // price alone: the lines bring their own unit price.
    void AddArticle(short id, double prixAchat, double eco = 0)
    {
        Article article;
        article.prixAchat = prixAchat;
        article.ecoParticipation = eco;
        group->GetArticles().AddResource(id, PStr("Article " + std::to_string(id)), &article, sizeof article,
                                         nullptr);
    }
    // `taux` is a percentage, so 5.5 means 5,5 %. Lines refer to the rate by `id`; the resource's
    // name is just that number as text.
    void AddRate(short id, double taux)
    {
        TauxTVA rate;
        rate.taux = taux;
        group->GetTVAs().AddResource(id, PStr(std::to_string(id)), &rate, sizeof rate, nullptr);
    }

    // Declared before the group because members are destroyed in reverse order: the storage must
    // outlive the group built on it, even if TearDown did not reset the group first.
    CPMemoryResourceStorage storage;
    std::unique_ptr<VATGroup> group;
    CPRecordingDialogs alerts;
    // Routes alerts to the recorder for the life of the fixture. It comes after `alerts`, so it
    // ends before the recorder it points to.
    CPRecordingDialogs::Scope alertScope{alerts};
    Point where{-1, -1};

private:
    CPDialogDescriptionProvider* mPreviousDialogs = nullptr;
    CPMenuDescriptionProvider* mPreviousMenus = nullptr;
    CPDialogLogSink mPreviousSink;
};

TEST_F(FactureDialogTest, ANewDocumentProposesTheNumberOfEachKindAndReservesOnlyTheConfirmedOne)
{
    Facture facture;
    // The quote date is given and the invoice date is not. That lets the test tell the two apart:
    // the invoice side falls back to today, and the quote side must keep January 2025 in both its
    // date and its number.
    facture.header.date_devis = CPGetDate(2, 1, 2025);
    auto dialog = Open(facture, true);
    EXPECT_EQ(DateOf(*dialog, kORVFactureDate), "15/3/2026") << "a new invoice is of today";
    EXPECT_EQ(Text(*dialog, kORVFactureNumero), "F26030007");
    EXPECT_TRUE(dialog->IsAutoNumero());
    EXPECT_EQ(Shown(*dialog, kORVFactureEtat), "Facture");

    PickKind(*dialog, kORVFactureEntryDevisEnCours);
    EXPECT_EQ(DateOf(*dialog, kORVFactureDate), "2/1/2025");
    EXPECT_EQ(Text(*dialog, kORVFactureNumero), "D2501003") << "the quote's proposal for the quote's date";
    // Going back to the invoice must restore its own date and the same proposal, 0007. Had the
    // first display used up a number, 0008 would appear here.
    PickKind(*dialog, kORVFactureEntryFacture);
    EXPECT_EQ(DateOf(*dialog, kORVFactureDate), "15/3/2026");
    EXPECT_EQ(Text(*dialog, kORVFactureNumero), "F26030007");

    ORVUserFacturesPrefs stored;
    EXPECT_FALSE(StoredSettings(&stored)) << "proposals write nothing to the group file";
    EXPECT_EQ(Value(Settings().nextNoFacture), 7);
    EXPECT_EQ(Value(Settings().nextNoDevis), 3);

    Facture out;
    // Confirmation is the point where a number is reserved. The invoice is the kind shown, so its
    // counter goes from 7 to 8, while the quote's stays at 3 although its proposal was on screen
    // earlier.
    dialog->GetFacture(&out, true, false);
    EXPECT_EQ(Utf8(out.header.numero), "F26030007");
    EXPECT_EQ(Day(out.header.date), "15/3/2026");
    EXPECT_EQ(Utf8(out.header.no_devis), "") << "a quote number only proposed is never kept";
    ASSERT_TRUE(StoredSettings(&stored));
    EXPECT_EQ(Value(stored.nextNoFacture), 8);
    EXPECT_EQ(Value(stored.nextNoDevis), 3);
    // Once reserved, the number belongs to the document and no longer counts as a proposal.
    EXPECT_FALSE(dialog->IsAutoNumero());
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(FactureDialogTest, AStoredNumberStaysEvenAfterAVisitToAKindWithAProposal)
{
    Facture facture;
    Set(facture.header.numero, "F-2024-12");
    facture.header.date = CPGetDate(4, 2, 2024);
    auto dialog = Open(facture, false);
    EXPECT_FALSE(dialog->IsAutoNumero());
    EXPECT_EQ(Text(*dialog, kORVFactureNumero), "F-2024-12");
    // This document has no quote number, so the quote side shows a proposal. The flag must follow
    // the kind on display: true here, and false again on the invoice side, where a stored number
    // is found.
    PickKind(*dialog, kORVFactureEntryDevisEnCours);
    EXPECT_TRUE(dialog->IsAutoNumero());
    PickKind(*dialog, kORVFactureEntryFacture);
    EXPECT_FALSE(dialog->IsAutoNumero()) << "the invoice's own number is shown, not a proposal";
    EXPECT_EQ(Text(*dialog, kORVFactureNumero), "F-2024-12");

    Facture out;
    dialog->GetFacture(&out, false, false);
    EXPECT_EQ(Utf8(out.header.numero), "F-2024-12");
    ORVUserFacturesPrefs stored;
    EXPECT_FALSE(StoredSettings(&stored)) << "confirming reserves nothing";
    EXPECT_EQ(Value(Settings().nextNoFacture), 7);
}

TEST_F(FactureDialogTest, ANumberTakenMeanwhileGivesTheNextOneAndSaysSo)
{
    // The two passes share the counters. The first reserves 7 and leaves 8. In the second the
    // dialog proposes 8, which is then taken elsewhere, so confirming gives F26030009 and leaves
    // 10.
    for (bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "moved" : "not moved");
        alerts.shown.clear();
        Facture facture;
        auto dialog = Open(facture, true);
        const std::string proposed = Text(*dialog, kORVFactureNumero);
        long counter = 0;
        unsigned char taken[256];
        // Reserves the very number the open dialog is proposing, as another document would. The
        // last argument `true` asks for a reservation, not just a look at the number.
        if (moved)
            group->GetNextNoFacture(&counter, CPGetDate(15, 3, 2026), taken, true);
        // Read after the other document took its number, so the difference checked below counts
        // just the dialog's own reservation.
        const std::int32_t before = Value(Settings().nextNoFacture);
        Facture out;
        dialog->GetFacture(&out, true, false);
        EXPECT_EQ(Value(Settings().nextNoFacture), before + 1) << "one number reserved";
        if (moved) {
            EXPECT_NE(Utf8(out.header.numero), proposed);
            // The counter is padded to four digits: three zeros below 10, two from 10 on. With 9
            // the text is "F2603" + "000" + "9".
            EXPECT_EQ(Utf8(out.header.numero), "F2603" + std::string(before < 10 ? "000" : "00") + std::to_string(before));
            EXPECT_EQ(Alerts(), std::vector<std::string>{
                                    "Attention, le numéro de facture a changé car le précédent a été utilisé !"});
        } else {
            EXPECT_EQ(Utf8(out.header.numero), proposed);
            EXPECT_TRUE(Alerts().empty());
        }
        // The field on screen must show the number that was reserved, not the proposal it
        // replaced, since the dialog may stay open afterwards.
        EXPECT_EQ(Text(*dialog, kORVFactureNumero), Utf8(out.header.numero));
    }
}

TEST_F(FactureDialogTest, AKindPickedButNotYetShownIsNumberedAsItself)
{
    Facture facture;
    auto dialog = Open(facture, true);
    // The pop-up is set without telling the dialog, which still displays the invoice and its
    // proposal. GetFacture has to go by the pop-up's kind: it reserves BL005 and leaves the
    // invoice counter at 7.
    static_cast<CPDialogPopUpItem*>(dialog->GetDialogItem(kORVFactureEtat))->SetValue(kORVFactureEntryBL);
    Facture out;
    dialog->GetFacture(&out, true, false);
    EXPECT_EQ(out.header.etat, kEtatBonLivraison);
    EXPECT_EQ(Utf8(out.header.no_bl), "BL005");
    EXPECT_EQ(Utf8(out.header.numero), "");
    EXPECT_EQ(Value(Settings().nextNoBL), 6);
    EXPECT_EQ(Value(Settings().nextNoFacture), 7) << "the invoice proposal shown before reserves nothing";
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(FactureDialogTest, AFailedReservationKeepsTheDocumentShownAndReservesNothing)
{
    ORVUserFacturesPrefs prefs = Settings();
    // The largest 32-bit counter can't be raised by one, which makes the reservation fail.
    prefs.nextNoFacture = std::numeric_limits<std::int32_t>::max();
    group->SetPrefs(prefs);
    Facture facture;
    auto dialog = Open(facture, true);
    Type(*dialog, kORVFactureSociete, "Durand SA");
    Facture out;
    // The exception must leave everything usable: the counter unchanged, the typed company still
    // in its field, and the number still marked as a proposal, so that a later confirmation starts
    // from the same state.
    EXPECT_ANY_THROW(dialog->GetFacture(&out, true, false));
    EXPECT_EQ(Value(Settings().nextNoFacture), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Text(*dialog, kORVFactureSociete), "Durand SA");
    EXPECT_TRUE(dialog->IsAutoNumero());
    EXPECT_EQ(Shown(*dialog, kORVFactureEtat), "Facture");
}

// The kinds follow one another as quote, delivery note, invoice. A document set back to an earlier
// kind loses the number and date of the later ones: an accepted quote drops BL1 and F1, a delivery
// note drops F1 alone. What comes before the chosen kind stays, so D1 is kept in both cases.
TEST_F(FactureDialogTest, ConfirmingAnotherKindClearsTheDatesAndNumbersOfTheKindsAfterIt)
{
    struct Case {
        short entry;
        bool keepsBL;
    };
    for (const Case& c : {Case{kORVFactureEntryDevisAccepte, false}, Case{kORVFactureEntryBL, true}}) {
        SCOPED_TRACE(c.entry);
        Facture facture;
        Set(facture.header.numero, "F1");
        facture.header.date = CPGetDate(3, 3, 2026);
        Set(facture.header.no_bl, "BL1");
        facture.header.date_bl = CPGetDate(2, 3, 2026);
        Set(facture.header.no_devis, "D1");
        facture.header.date_devis = CPGetDate(1, 3, 2026);
        auto dialog = Open(facture, false);
        PickKind(*dialog, c.entry);
        Facture out;
        dialog->GetFacture(&out, false, false);
        EXPECT_EQ(Utf8(out.header.numero), "");
        EXPECT_EQ(Value(out.header.date), 0u);
        EXPECT_EQ(Utf8(out.header.no_bl), c.keepsBL ? "BL1" : "");
        EXPECT_EQ(Day(out.header.date_bl), c.keepsBL ? "2/3/2026" : "none");
        EXPECT_EQ(Utf8(out.header.no_devis), "D1");
        EXPECT_EQ(Day(out.header.date_devis), "1/3/2026");
        // The progress of the quote is written along with the kind: 2 for the accepted quote, 1
        // when the document has become a delivery note.
        EXPECT_EQ(out.header.etatDevis, c.entry == kORVFactureEntryBL ? 1 : 2);
        ORVUserFacturesPrefs stored;
        EXPECT_FALSE(StoredSettings(&stored)) << "stored numbers reserve nothing";
    }
}

TEST_F(FactureDialogTest, ADeliveryNoteShowsItsDeliveryAddressStartingFromTheBillingOne)
{
    Facture facture;
    facture.header.etat = kEtatBonLivraison;
    Set(facture.facturation.societe, "Durand SA");
    Set(facture.facturation.ville, "Lyon");
    // The title depends on the kind of document while the address fields depend on the box. A
    // delivery note is therefore titled for delivery even though, with the box unticked, the
    // billing address is what the fields show.
    auto dialog = Open(facture, true);
    EXPECT_EQ(StaticText(*dialog, kORVFactureAddressTitle), "Adresse de livraison :") << "even unticked";
    EXPECT_EQ(Text(*dialog, kORVFactureSociete), "Durand SA");

    TickLivraison(*dialog, true);
    EXPECT_EQ(Text(*dialog, kORVFactureSociete), "Durand SA") << "a copy of the billing address";
    EXPECT_EQ(Text(*dialog, kORVFactureVille), "Lyon");
    // With the box ticked, what is typed belongs to the delivery address. Unticking swaps the
    // billing address back into the same fields, and the typed one is set aside rather than lost.
    Type(*dialog, kORVFactureSociete, "Entrepôt Durand");
    TickLivraison(*dialog, false);
    EXPECT_EQ(Text(*dialog, kORVFactureSociete), "Durand SA");

    Facture out;
    dialog->GetFacture(&out, true, false);
    EXPECT_EQ(Utf8(out.facturation.societe), "Durand SA");
    EXPECT_EQ(Utf8(out.livraison.societe), "Entrepôt Durand") << "both addresses kept";
    // The flag follows the box, which is unticked, yet the delivery address is written out as
    // well. Ticking the box again later can therefore bring it back.
    EXPECT_EQ(out.header.hasLivraison, 0);

    // An invoice titles the billing address, ticked or not.
    Facture invoice;
    auto other = Open(invoice, true);
    TickLivraison(*other, true);
    EXPECT_EQ(StaticText(*other, kORVFactureAddressTitle), "Adresse de facturation :");
}

TEST_F(FactureDialogTest, TheAutomaticLabelNamesTheKindOfCreditNoteAndTheCustomer)
{
    struct Case {
        std::vector<std::pair<double, double>> lines;  // quantity, unit price
        // A negative balance makes the document a credit note; at zero it remains an invoice with
        // the label "Facture - Dupont".
        double solde;
        const char* expected;
    };
    // For a credit note the lines choose the wording. All quantities negative means returned
    // goods, "Avoir marchandise"; all prices negative with positive quantities means "Avoir
    // financier". A mixture, or lines that are all positive, gives the plain "Avoir".
    const Case cases[] = {
        {{{-2, 10}, {-1, 5}}, -25, "Avoir marchandise - Dupont"},
        {{{1, -10}, {2, -5}}, -20, "Avoir financier - Dupont"},
        {{{-1, 10}, {1, -10}}, -20, "Avoir - Dupont"},
        {{{1, 10}}, -10, "Avoir - Dupont"},
        {{{1, 10}}, 0, "Facture - Dupont"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        Facture facture;
        facture.header.client = 7;
        facture.header.solde = c.solde;
        Set(facture.header.numero, "F1");
        for (const auto& [quantity, pu] : c.lines)
            facture.lignes.AddItem(Line(0, quantity, pu));
        auto dialog = Open(facture, false);
        unsigned char label[256];
        EXPECT_EQ(Utf8(dialog->GetLibelleAuto(label)), c.expected);
    }
}

TEST_F(FactureDialogTest, TheLabelFollowsKindAndCustomerUntilTheUserTypesOne)
{
    Facture facture;
    facture.header.client = 7;
    auto dialog = Open(facture, true);
    unsigned char label[256];
    // The dialog remembers the last automatic label it was given. UpdateLibelle replaces the
    // field's text while it still equals that label, so both the memory and the field have to be
    // set here before the test can start.
    dialog->SetLastLibelleAuto(dialog->GetLibelleAuto(label));
    Type(*dialog, kORVFactureLibelle, Utf8(label));

    PickKind(*dialog, kORVFactureEntryDevisEnCours);
    EXPECT_TRUE(dialog->UpdateLibelle());
    EXPECT_EQ(Text(*dialog, kORVFactureLibelle), "Devis - Dupont");
    static_cast<CPResourceSetComboItem*>(dialog->GetDialogItem(kORVFactureClient))->SetValue(8);
    // Setting the combo does not announce the change, so the test does. The `false` says that the
    // customer already existed; passing true, as for one just created, leaves out the offer to
    // refresh a linked customer.
    dialog->ClientChanged(8, false);
    EXPECT_TRUE(dialog->UpdateLibelle());
    EXPECT_EQ(Text(*dialog, kORVFactureLibelle), "Devis - Martin");
    EXPECT_FALSE(dialog->UpdateLibelle()) << "nothing new";

    // This text matches no automatic label, so it counts as the user's own. Later changes of kind
    // and customer must leave it alone, and UpdateLibelle reports that with false.
    Type(*dialog, kORVFactureLibelle, "Travaux de toiture");
    PickKind(*dialog, kORVFactureEntryBL);
    static_cast<CPResourceSetComboItem*>(dialog->GetDialogItem(kORVFactureClient))->SetValue(7);
    dialog->ClientChanged(7, false);
    EXPECT_FALSE(dialog->UpdateLibelle());
    EXPECT_EQ(Text(*dialog, kORVFactureLibelle), "Travaux de toiture");
}

// Thirty days count as one calendar month: 31/1/2024 gives 29/2/2024, where thirty real days would
// give 1/3. The end of month or the 10th is applied after that step. From 11/3/2024 the month
// leads to 11/4, past the 10th, so the due date is 10/5/2024.
TEST_F(FactureDialogTest, ThePaymentTermsGiveTheDueDateFromTheDocumentsDate)
{
    struct Case {
        ModaliteReglement modalite;
        CPDate base;
        const char* expected;
    };
    const Case cases[] = {
        {4, CPGetDate(15, 1, 2024), "29/2/2024"},  // "A 30 jours fin de mois"
        {4, CPGetDate(28, 2, 2024), "31/3/2024"},
        {4, CPGetDate(15, 1, 2025), "28/2/2025"},
        {5, CPGetDate(10, 3, 2024), "10/4/2024"},  // "A 30 jours le 10"
        {5, CPGetDate(11, 3, 2024), "10/5/2024"},
        {15, CPGetDate(1, 3, 2024), "15/4/2024"},  // "À 45 jours"
        {3, CPGetDate(31, 1, 2024), "29/2/2024"},  // "A 30 jours"
        {10, CPGetDate(20, 11, 2024), "28/2/2025"},  // "A 90 jours fin de mois"
        {11, CPGetDate(5, 12, 2024), "10/3/2025"},  // "A 90 jours le 10"
        {2, CPGetDate(5, 12, 2024), "5/12/2024"},  // "A réception de facture"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.modalite) + " from " + Day(c.base));
        Facture facture;
        // A number and a date of its own make this a stored invoice, so the due date is counted
        // from the given date and not from today.
        Set(facture.header.numero, "F1");
        facture.header.date = c.base;
        facture.header.modalite = c.modalite;
        auto dialog = Open(facture, false);
        EXPECT_EQ(DateOf(*dialog, kORVFactureEcheance), c.expected);
        EXPECT_EQ(dialog->GetModaliteReglement(), c.modalite);
    }

    Facture facture;
    facture.header.modalite = 15;
    auto dialog = Open(facture, true);
    // The position in the pop-up is not the stored value: terms 15 sit at entry 6. Code that mixes
    // the two up would pick another entry, so the test looks at the position, the title and the
    // stored value separately.
    EXPECT_EQ(static_cast<CPDialogPopUpItem*>(dialog->GetDialogItem(kORVFactureModalite))->GetValue(), 6);
    EXPECT_EQ(Shown(*dialog, kORVFactureModalite), "À 45 jours");
    // Zero, the value of terms not set, is shown as "En date du" and reads back as 1. A document
    // confirmed after that therefore carries 1 instead of 0.
    dialog->SetModaliteReglement(0);
    EXPECT_EQ(Shown(*dialog, kORVFactureModalite), "En date du");
    EXPECT_EQ(dialog->GetModaliteReglement(), 1);
    dialog->SetModaliteReglement(16);
    EXPECT_EQ(Shown(*dialog, kORVFactureModalite), "En date du") << "an unknown value changes nothing";

    // A quote with neither an invoice nor a delivery-note date counts from
    // its own.
    Facture quote;
    quote.header.etat = kEtatDevis;
    quote.header.date_devis = CPGetDate(10, 6, 2025);
    quote.header.modalite = 3;
    auto quoteDialog = Open(quote, true);
    // One month after the quote's own date, 10/6/2025. Falling back to today's date would give a
    // day in April 2026.
    EXPECT_EQ(DateOf(*quoteDialog, kORVFactureEcheance), "10/7/2025");
}

TEST_F(FactureDialogTest, ConfirmingOffersToCarryTheNewAddressAndTheCommonDiscountIntoTheCustomer)
{
    struct Case {
        std::vector<double> remises;  // of the article lines
        bool asksRemise;
    };
    // With 10 and 10 the discount is common to the article lines and is offered. With 10 and 5
    // there is no single value to carry over, so the address alone is asked about and the
    // customer's discount stays 0.
    for (const Case& c : {Case{{10, 10}, true}, Case{{10, 5}, false}}) {
        SCOPED_TRACE(c.asksRemise);
        alerts.shown.clear();
        Facture facture;
        Set(facture.header.numero, "F1");
        facture.header.client = 7;
        for (double remise : c.remises)
            facture.lignes.AddItem(Line(1, 1, 100, 0, remise));
        facture.lignes.AddItem(Line(0, 0, 0));  // a comment carries no discount
        auto dialog = Open(facture, false);
        // The customer record has no address yet, so a typed town is enough to make the two differ
        // and to bring up the first question.
        Type(*dialog, kORVFactureVille, "Lyon");
        // Answers are used in the order of the questions: address, then discount. They are set
        // afresh in each pass, because the second case leaves one unused.
        alerts.answers = {true, true};
        Facture out;
        dialog->GetFacture(&out, false, false);
        // Called after GetFacture, which settles what the document contains. Confirming by itself
        // does not change the customer.
        dialog->UpdateClient();

        std::vector<std::string> expected = {"Voulez-vous mettre à jour l'adresse de facturation de la fiche client ?"};
        if (c.asksRemise)
            expected.push_back("Voulez-vous mettre à jour la remise de la fiche client ?");
        EXPECT_EQ(Alerts(), expected);
        UserTiers stored;
        ASSERT_TRUE(group->GetTiers().ReadResource(7, &stored, sizeof stored));
        EXPECT_EQ(Utf8(stored.facturation.ville), "Lyon");
        EXPECT_EQ(Value(stored.remise), c.asksRemise ? 10 : 0);
        // Put the customer back for the next case.
        UserTiers fresh;
        group->GetTiers().SetResource(7, &fresh, sizeof fresh);
    }
}

TEST_F(FactureDialogTest, AGenericCustomerTakesTheAddressesOfTheContactPickedAndStaysAsItIs)
{
    ScriptedAddressBook book;
    ORVProAddressBookService* previous = ORVSetProAddressBookService(&book);
    ORVExternLink link;
    group->GetExternLinks().AddResource(3, PStr("Carnet"), &link, sizeof link, nullptr);
    UserTiers counter;
    counter.generique = 1;
    // A generic customer stands for many real ones. `directoryID` names the link whose address
    // book is opened when that customer is picked; the linked customer in the next test uses
    // `externLinkID` instead.
    counter.directoryID = 3;
    group->GetTiers().AddResource(9, PStr("Comptoir"), &counter, sizeof counter, nullptr);
    Set(book.contact.facturation.societe, "Boulangerie Petit");
    Set(book.contact.facturation.nom, "Petit");
    Set(book.contact.facturation.ville, "Arles");

    Facture facture;
    auto dialog = Open(facture, true);
    static_cast<CPResourceSetComboItem*>(dialog->GetDialogItem(kORVFactureClient))->SetValue(9);
    dialog->ClientChanged(9, false);
    EXPECT_EQ(book.calls, std::vector<std::string>{"choose Veuillez choisir un client dans Carnet"});
    EXPECT_EQ(Text(*dialog, kORVFactureSociete), "Boulangerie Petit");
    EXPECT_EQ(Text(*dialog, kORVFactureVille), "Arles");
    unsigned char label[256];
    // The label takes the company of the chosen contact. The record's own name, Comptoir, would
    // say nothing about who the invoice is for.
    EXPECT_EQ(Utf8(dialog->GetLibelleAuto(label)), "Facture - Boulangerie Petit");

    Facture out;
    dialog->GetFacture(&out, true, false);
    // For an ordinary customer this call could ask whether to copy the new address. Here the
    // addresses differ too, yet it must ask nothing and leave the shared record blank.
    dialog->UpdateClient();
    EXPECT_EQ(Utf8(out.facturation.societe), "Boulangerie Petit");
    UserTiers stored;
    ASSERT_TRUE(group->GetTiers().ReadResource(9, &stored, sizeof stored));
    EXPECT_EQ(Utf8(stored.facturation.societe), "") << "the generic record is not changed";
    EXPECT_TRUE(Alerts().empty()) << "nothing is offered for a generic customer";
    ORVSetProAddressBookService(previous);
}

TEST_F(FactureDialogTest, ALinkedCustomerIsOfferedARefreshUnlessJustCreated)
{
    ScriptedAddressBook book;
    ORVProAddressBookService* previous = ORVSetProAddressBookService(&book);
    ORVExternLink link;
    group->GetExternLinks().AddResource(3, PStr("Carnet"), &link, sizeof link, nullptr);
    UserTiers linked;
    linked.externLinkID = 3;
    Set(linked.facturation.ville, "Lyon");
    group->GetTiers().AddResource(10, PStr("Lié"), &linked, sizeof linked, nullptr);
    // The address book's copy starts as the stored record and differs by its town. Lyon or Paris
    // in the field then tells which of the two the dialog is showing.
    book.entry = linked;
    Set(book.entry.facturation.ville, "Paris");

    Facture facture;
    auto dialog = Open(facture, true);
    static_cast<CPResourceSetComboItem*>(dialog->GetDialogItem(kORVFactureClient))->SetValue(10);
    dialog->ClientChanged(10, true);
    EXPECT_TRUE(Alerts().empty()) << "a customer just made from the combo";
    EXPECT_EQ(Text(*dialog, kORVFactureVille), "Lyon");

    alerts.answers = {true};
    // The same customer announced again, this time as an existing one. After a yes, the entry is
    // read from the address book, shown in the dialog and saved in the group, all before the
    // document is confirmed.
    dialog->ClientChanged(10, false);
    EXPECT_EQ(Alerts(), std::vector<std::string>{"Voulez-vous mettre à jour le tiers à partir de Carnet ?"});
    EXPECT_EQ(book.calls, std::vector<std::string>{"get"});
    EXPECT_EQ(Text(*dialog, kORVFactureVille), "Paris");
    UserTiers stored;
    ASSERT_TRUE(group->GetTiers().ReadResource(10, &stored, sizeof stored));
    EXPECT_EQ(Utf8(stored.facturation.ville), "Paris") << "the refreshed customer is written back";

    alerts.shown.clear();
    // The entry can no longer be read. The question still comes first, and after the yes a second
    // alert reports the failure.
    book.reads = false;
    alerts.answers = {true};
    dialog->ClientChanged(10, false);
    EXPECT_EQ(Alerts(), (std::vector<std::string>{"Voulez-vous mettre à jour le tiers à partir de Carnet ?",
                                                  "Le tiers n'a pu être mis à jour !"}));
    ORVSetProAddressBookService(previous);
}

TEST_F(FactureDialogTest, TheOutcomeCarriesTheBookingAndThePayment)
{
    Facture facture;
    Set(facture.header.numero, "F1");
    auto dialog = Open(facture, false);
    static_cast<CPDialogCheckBox*>(dialog->GetDialogItem(kORVFactureCreateOp))->SetValue(true);
    static_cast<CPDialogCheckBox*>(dialog->GetDialogItem(kORVFactureAddReglement))->SetValue(true);
    // Choosing a fixed amount instead of the whole balance is what makes `payBalance` false and
    // the typed 12,50 count as the payment.
    static_cast<CPDialogRadioButton*>(dialog->GetDialogItem(kORVFactureReglementMontant))->SetValue(true);
    static_cast<CPDialogNumTextItem*>(dialog->GetDialogItem(kORVFactureMontant))->SetNum(12.5);
    ORVFactureDialogAction action(facture);
    // Pins the starting value, so that the true found after GetAction is known to come from the
    // dialog.
    EXPECT_FALSE(action.opPrevu);
    dialog->GetAction(&action);
    EXPECT_TRUE(action.bookOperation);
    EXPECT_TRUE(action.opPrevu);  // a document's own operation is planned
    EXPECT_TRUE(action.filled);
    EXPECT_TRUE(action.addReglement);
    EXPECT_FALSE(action.payBalance);
    EXPECT_DOUBLE_EQ(action.reglementAmount, 12.5);
    EXPECT_TRUE(Alerts().empty());

    // A document booked on an account the group no longer knows says so.
    Facture booked;
    Set(booked.header.numero, "F2");
    // Account 99 does not exist in the group while operation 5 says that the document was booked.
    // The alert comes from loading the document, before any user action, and the booking box is
    // ticked all the same.
    booked.header.compte = 99;
    booked.header.operation = 5;
    auto other = Open(booked, false);
    EXPECT_EQ(Alerts(), std::vector<std::string>{
                            "Impossible d'identifier le compte sur lequel la facture a été comptabilisée !"});
    EXPECT_TRUE(static_cast<CPDialogCheckBox*>(other->GetDialogItem(kORVFactureCreateOp))->GetValue());
}

// The texts a panel drew, left part and right part, and the face of each
// right text.
struct PanelTexts {
    // `left` holds one text for each left-aligned drawing of the panel. `right` and `rightBold`
    // run in parallel: entry n of one describes entry n of the other.
    std::vector<std::string> left;
    std::vector<std::string> right;
    std::vector<bool> rightBold;
};

// Cuts from the first to the last quotation mark of a recorded call, so a quotation mark inside
// the drawn text would be kept.
std::string Quoted(const std::string& call)
{
    const auto first = call.find('"');
    const auto last = call.rfind('"');
    return MacRomanToUtf8(call.substr(first + 1, last - first - 1));
}

PanelTexts Draw(ORVFactureDialogClass& dialog)
{
    CPRecordingGraphicEnv env;
    CPDialogItem* panel = dialog.GetDialogItem(kORVFactureTotaux);
    Rect r;
    // The panel is drawn into its real rectangle but on a recorder. The texts come out in drawing
    // order, which for the right-hand part is from the right edge inwards.
    panel->Draw(&env, *static_cast<CPDialogCustomItem*>(panel)->GetDrawingRect(&r));
    PanelTexts texts;
    bool bold = false;
    for (const std::string& call : env.Log()) {
        // SetTextStyle(font,size,face,mode), which SetTextFace calls too.
        if (call.rfind("SetTextStyle(", 0) == 0) {
            // Skips two commas to reach the third argument. In "SetTextStyle(3,9,1,0)" this lands
            // on the 1. Comparing with "1," makes the match exact, so a combined face such as 3
            // does not count as bold.
            const auto face = call.find(',', call.find(',') + 1) + 1;
            bold = call.compare(face, 2, "1,") == 0;
        }
        if (call.rfind("DrawRightString(", 0) == 0) {
            texts.right.push_back(Quoted(call));
            texts.rightBold.push_back(bold);
        }
        // Left texts are recognised by their position, x = 5. A right-aligned text also ends up as
        // a left-aligned call at its computed place, and without this test it would be listed
        // twice.
        if (call.rfind("DrawLeftString(5,", 0) == 0)
            texts.left.push_back(Quoted(call));
    }
    return texts;
}

TEST_F(FactureDialogTest, ThePanelShowsTheTotalBeforeTaxAndTheMargin)
{
    // Ten at 100 sell for 1000 and cost 600, leaving 400, or 40 % of the sale. With a discount of
    // 100 % the sale is 0 and the margin -600; there is nothing to divide by, and the rate shows
    // as 0 %.
    AddArticle(1, 60);
    struct Case {
        std::vector<LigneFacture> lines;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {{}, {}},
        {{Line(1, 10, 100)}, {"Prix d'achat : 600,00, Marge : 400,00 (40 %)"}},
        {{Line(1, 10, 100, 0, 100)}, {"Prix d'achat : 600,00, Marge : -600,00 (0 %)"}},
    };
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        SCOPED_TRACE(n);
        Facture facture;
        for (const LigneFacture& line : cases[n].lines)
            facture.lignes.AddItem(line);
        auto dialog = Open(facture, true);
        const PanelTexts texts = Draw(*dialog);
        EXPECT_EQ(texts.left, cases[n].left);
        ASSERT_EQ(texts.right.size(), 1u);
        EXPECT_TRUE(texts.rightBold[0]);
        if (n == 0) {
            EXPECT_EQ(texts.right[0], "Total HT : 0,00");
        }
    }

    // Margin rates cut toward zero.
    struct Rate {
        double purchase;
        const char* expected;
    };
    // On a sale of 1000 a cost of 661 leaves 33,9 %, shown as 33, and 1127 gives -12,7 %, shown as
    // -12. Rounding down would show -13 for the second one.
    for (const Rate& rate : {Rate{661, "(33 %)"}, Rate{1127, "(-12 %)"}, Rate{700.0, "(30 %)"}}) {
        SCOPED_TRACE(rate.expected);
        // Article 2 is created again in each pass with another purchase price, so the one from the
        // pass before has to go first.
        if (group->GetArticles().ResourceExists(2))
            group->GetArticles().RemoveResource(2);
        AddArticle(2, rate.purchase);
        Facture facture;
        facture.lignes.AddItem(Line(2, 1, 1000));
        auto dialog = Open(facture, true);
        const PanelTexts texts = Draw(*dialog);
        ASSERT_EQ(texts.left.size(), 1u);
        EXPECT_NE(texts.left[0].find(rate.expected), std::string::npos) << texts.left[0];
    }
}

TEST_F(FactureDialogTest, WithVATThePanelListsEachRateOnceAndTheTotalIncludingIt)
{
    group->withTVA = true;
    AddArticle(1, 0);
    // Rate 1 applies to 100 and 50: 20 % of 150 is 30,00. Rate 2 gives 5,50 on 100. Rate 3 is
    // zero, so its 10 counts in the total before tax but gets no entry in the list. The sum is
    // 260,00 + 35,50 = 295,50.
    AddRate(1, 20);
    AddRate(2, 5.5);
    AddRate(3, 0);
    Facture facture;
    facture.lignes.AddItem(Line(1, 1, 100, 1));
    facture.lignes.AddItem(Line(1, 1, 100, 2));
    facture.lignes.AddItem(Line(1, 1, 50, 1));
    facture.lignes.AddItem(Line(1, 1, 10, 3));
    auto dialog = Open(facture, true);
    PanelTexts texts = Draw(*dialog);
    EXPECT_EQ(texts.left, std::vector<std::string>{"TVA 20,0 = 30,00, TVA 5,5 = 5,50"});
    // The total including tax is drawn first, at the right edge, and the other two are placed to
    // its left. Read in this order, the separators end the second and third texts.
    EXPECT_EQ(texts.right, (std::vector<std::string>{"295,50 TTC", "35,50 TVA, ", "Total HT : 260,00, "}));

    // The VAT of a rate is rounded once, over its lines.
    Facture thirds;
    for (int i = 0; i < 3; ++i)
        thirds.lignes.AddItem(Line(1, 1, 33.33, 1));
    auto other = Open(thirds, true);
    texts = Draw(*other);
    // Three times 33,33 is 99,99, and 20 % of that is 19,998, rounded to 20,00. Rounding each line
    // would give 6,67 three times, that is 20,01, and a total off by a cent.
    EXPECT_EQ(texts.right, (std::vector<std::string>{"119,99 TTC", "20,00 TVA, ", "Total HT : 99,99, "}));
    EXPECT_EQ(texts.rightBold, (std::vector<bool>{true, true, true}));
}

TEST_F(FactureDialogTest, TheHeaderNamesSixColumnsWithoutVATAndSevenWithIt)
{
    for (bool withTVA : {false, true}) {
        SCOPED_TRACE(withTVA);
        group->withTVA = withTVA;
        Facture facture;
        auto dialog = Open(facture, true);
        CPRecordingGraphicEnv env;
        CPDialogItem* header = dialog->GetDialogItem(kORVFactureLignesHeader);
        Rect r;
        header->Draw(&env, *static_cast<CPDialogCustomItem*>(header)->GetDrawingRect(&r));
        std::vector<std::string> captions;
        for (const std::string& call : env.Calls({"DrawCenterString"}))
            captions.push_back(Quoted(call));
        const std::vector<std::string> expected =
            withTVA ? std::vector<std::string>{"Référence", "Désignation", "Qté", "PU HT", "TVA", "%", "Total HT"}
                    : std::vector<std::string>{"Référence", "Désignation", "Qté", "PU HT", "%", "Total HT"};
        EXPECT_EQ(captions, expected);
        // "PU HT" ends where the discount begins without VAT, at the VAT
        // column with it.
        const short* c = dialog->GetColumns();
        // Caption 3 is "PU HT" in both layouts, because the VAT column comes after it.
        const std::string pu = env.Calls({"DrawCenterString"})[3];
        // The column array is not in screen order: the VAT column sits at index 6, after the
        // others, though it is drawn before the discount at index 4. With VAT the price must stop
        // at c[6], otherwise the two captions would overlap.
        EXPECT_EQ(pu.rfind("DrawCenterString(" + std::to_string(c[3] - 1) + "," +
                               std::to_string(withTVA ? c[6] : c[4]) + ",", 0),
                  0u)
            << pu;
        // This column keeps a fixed distance of 75 from the panel's right edge, with VAT or
        // without, so the space for it comes from the columns before it.
        EXPECT_EQ(c[5], (r.right - r.left) - 75);
    }
}


// The "Articles" tab and the run -------------------------------------------------

using Step = ScriptedHostFactory::Step;

// Adds a scripted dialog host to the base fixture. Some tests still open the dialog and call its
// methods; others start a full run, where each scripted step plays one pass of the user. A counter
// for beeps and a small catalogue of three articles come with it.
class FactureLinesTest : public FactureDialogTest {
protected:
    void SetUp() override
    {
        // The base goes first: it creates the group that the catalogue below is added to, and pins
        // the locale.
        FactureDialogTest::SetUp();
        mPreviousFeedback = InstallSystemFeedback(std::make_unique<CountedBeeps>(&beeps));
        mPreviousFactory = &CPGetDialogHostFactory();
        // Must be in place before a dialog is opened, because HostOf and the steps cast the
        // dialog's host to the recording one without a check.
        CPSetDialogHostFactory(&factory);
        // "Câble 10" CAB-10 at 12,50, bar code 3760001; "Vis" VIS-4 at 0,20,
        // bar code 3760099; a catalogue article with eco-participation.
        AddCatalogue(1, "Câble 10", "CAB-10", "3760001", 12.5);
        AddCatalogue(2, "Vis", "VIS-4", "3760099", 0.2);
        // An article with an empty bar code, whose price of 120 includes 20 of eco-participation.
        // The discount test uses it.
        AddCatalogue(3, "Four", "FOUR", "", 120, 20);
        UserTiers remiseClient;
        remiseClient.remise = 5;
        group->GetTiers().AddResource(9, PStr("Remise"), &remiseClient, sizeof remiseClient, nullptr);
    }
    void TearDown() override
    {
        // Undoes this class's own changes before the base destroys the group and restores the
        // rest.
        CPSetDialogHostFactory(mPreviousFactory);
        InstallSystemFeedback(std::move(mPreviousFeedback));
        FactureDialogTest::TearDown();
    }

    void AddCatalogue(short id, const std::string& name, const std::string& reference, const std::string& code,
                      double pu, double eco = 0)
    {
        Article article;
        Set(article.reference, reference);
        Set(article.codeBarre, code);
        article.pu = pu;
        article.ecoParticipation = eco;
        // The name is converted to Mac Roman because resource names are held that way; "Câble 10"
        // would not compare equal on screen otherwise.
        group->GetArticles().AddResource(id, PStr(Utf8ToMacRoman(name)), &article, sizeof article, nullptr);
    }
    // A line of catalogue article `id` as the dialog writes it.
    LigneFacture ArticleLine(short id, double quantity, double pu, double remise = 0)
    {
        LigneFacture line = Line(id, quantity, pu, 0, remise);
        Article article;
        group->GetArticles().ReadResource(id, &article, sizeof article);
        // Copies the field as raw bytes, length byte included. The label goes through CPStrCopy
        // instead, because a resource name may be longer than the line's field and has to be cut.
        std::memcpy(line.reference, article.reference, sizeof line.reference);
        unsigned char name[256];
        CPStrCopy(group->GetArticles().GetResourceName(id, name), line.libelle, short(sizeof line.libelle - 1));
        return line;
    }
    // The article stays 0 and the reference decides the kind: "=SSTOT" is a subtotal, "=TOTAL" a
    // total, "=ZERO" a new start for subtotals, and an empty reference a comment.
    static LigneFacture Special(const std::string& reference, const std::string& label = "")
    {
        LigneFacture line;
        Set(line.reference, reference);
        Set(line.libelle, label);
        return line;
    }
    static CPRecordingDialogHost& HostOf(ORVFactureDialogClass& d)
    {
        // Valid for dialogs opened under this fixture, whose factory supplies recording hosts.
        return *static_cast<CPRecordingDialogHost*>(d.GetCocoaDialogController());
    }
    // The user types `text` key by key into field `item` (through its
    // completion), then the field reports its change.
    static void Keys(CPRecordingDialogHost& h, short item, const std::string& text)
    {
        // Sends one byte at a time, so that completion reacts to each key. Callers pass plain
        // ASCII: an accented letter takes two bytes in UTF-8 and would be split.
        for (char c : text)
            h.Item(item)->UserType(std::string(1, c));
        h.EditFieldDidChange(*h.Item(item));
    }
    static std::string Shown(CPRecordingDialogHost& h, short item) { return MacRomanToUtf8(h.Item(item)->Text()); }
    // The 0-based entry of pop-up `item` titled `title`.
    static long Entry(CPRecordingDialogHost& h, short item, const std::string& title)
    {
        // Titles are compared in the encoding the host holds. When none matches, the failure is
        // recorded and entry 0 returned, so the script goes on and the test is reported as failed
        // rather than cut short.
        const auto& entries = h.Item(item)->entries;
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].title == Utf8ToMacRoman(title))
                return static_cast<long>(i);
        ADD_FAILURE() << "no entry " << title;
        return 0;
    }
    static std::string EntryShown(CPRecordingDialogHost& h, short item)
    {
        return MacRomanToUtf8(h.Item(item)->EntryTitle(static_cast<int>(h.Item(item)->GetValue())));
    }
    static ORVFactureDialogClass& DialogOf(CPRecordingDialogHost& h)
    {
        return *static_cast<ORVFactureDialogClass*>(h.GetCPDialog());
    }
    std::vector<std::string> Lines(const Facture& facture) const
    {
        std::vector<std::string> lines;
        // Items are numbered from 1 in these arrays, while rows of the list on screen count from
        // 0.
        for (unsigned int i = 1; i <= facture.lignes.GetNumItems(); ++i) {
            LigneFacture line;
            facture.lignes.GetArrayItem(i, &line);
            // Writes a line as "reference|label|article", for example "VIS-4|Vis|2", so one
            // comparison covers order, content and number of lines.
            lines.push_back(Utf8(line.reference) + "|" + Utf8(line.libelle) + "|" + std::to_string(line.article));
        }
        return lines;
    }

    // Steps of the run. A click takes the focus from the field being typed.
    static Step Enter(short item, const std::string& text)
    {
        // Replaces the whole text and reports the change, but does not leave the field. What the
        // dialog does on leaving it happens at a later step, often the next click.
        return [item, text](CPRecordingDialogHost& h) {
            h.Item(item)->SetText(Utf8ToMacRoman(text));
            h.EditFieldDidChange(*h.Item(item));
        };
    }
    static Step Click(short item)
    {
        return [item](CPRecordingDialogHost& h) {
            // Takes the focus away before the click is reported, in the order a real click has.
            // Fields that act when they are left, such as dates, have then done so by the time the
            // button answers.
            h.SetActiveControl(nullptr);
            h.ButtonClick(*h.Item(item));
        };
    }
    static Step Tick(short item, bool on)
    {
        return [item, on](CPRecordingDialogHost& h) {
            h.SetActiveControl(nullptr);
            h.Item(item)->UserSetValue(on ? 1 : 0);
        };
    }
    static Step Choose(short item, const std::string& title)
    {
        // The title is turned into an entry number when the step runs, not when the script is
        // built, because the host and its entries don't exist yet at that moment.
        return [item, title](CPRecordingDialogHost& h) {
            h.SetActiveControl(nullptr);
            h.Item(item)->UserSetValue(Entry(h, item, title));
        };
    }
    static Step Row(std::int64_t r)
    {
        return [r](CPRecordingDialogHost& h) { h.Item(kORVFactureLignes)->UserClickRow(r); };
    }
    static Step Look(std::function<void(CPRecordingDialogHost&)> look, Step then)
    {
        // Puts a check and the action after it into one pass. The check sees the state left by the
        // step before. Variables it captures by reference must live until Run returns.
        return [look, then](CPRecordingDialogHost& h) {
            look(h);
            then(h);
        };
    }

    // One run of the dialog over `facture` with the passes scripted.
    bool Run(Facture& facture, bool isNew, std::vector<Step> steps, bool dividing = false, double unpaid = 0)
    {
        // The script has to be queued before the dialog starts, since the factory gives it to the
        // host that is created then. A run that asks for more steps than were scripted throws
        // instead of waiting.
        factory.scripts.push_back(std::move(steps));
        ORVFactureDialogAction outcome(facture);
        const bool confirmed = ORVFactureDialog(*group, &facture, isNew, CPPrintFormat(), &outcome, dividing, unpaid);
        // The outcome is copied out of the run whether it was confirmed or cancelled, so tests can
        // look at it afterwards.
        action = std::make_unique<ORVFactureDialogAction>(outcome);
        return confirmed;
    }

    int beeps = 0;
    ScriptedHostFactory factory;
    std::unique_ptr<ORVFactureDialogAction> action;

private:
    std::unique_ptr<SystemFeedback> mPreviousFeedback;
    CPDialogHostFactory* mPreviousFactory = nullptr;
};

TEST_F(FactureLinesTest, SubtotalsCountTheArticleLinesSinceTheLastBreakAndTotalsEveryLineAbove)
{
    // Quantity 1 with the amount as the price, so the figures of a case can be added up by eye.
    auto article = [](double amount) { return Line(1, 1, amount); };
    struct Case {
        const char* name;
        std::vector<LigneFacture> lines;
        std::vector<double> shown;  // per line, 0 for article and comment lines
    };
    // Totals add article lines and not the subtotals above them: 100 + 50 + 30 is 180, not 360.
    // "=ZERO" restarts the subtotal, hence 50 instead of 150, but not the total. A total does not
    // restart either: 10 is followed by 12,5.
    const Case cases[] = {
        {"two subtotals and a total",
         {article(100), article(50), Special("=SSTOT"), article(30), Special("=SSTOT"), Special("=TOTAL")},
         {0, 0, 150, 0, 30, 180}},
        {"a start of subtotal between A and B",
         {article(100), Special("=ZERO"), article(50), Special("=SSTOT"), article(30), Special("=TOTAL")},
         {0, 0, 0, 50, 0, 180}},
        {"a subtotal and a total before any article, a second total",
         {Special("=SSTOT"), Special("=TOTAL"), article(10), Special("=TOTAL"), Special(""), article(2.5),
          Special("=TOTAL")},
         {0, 0, 0, 10, 0, 0, 12.5}},
    };
    Facture facture;
    auto dialog = Open(facture, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPArray_T<LigneFacture> lines{5};
        for (const LigneFacture& line : c.lines)
            lines.AddItem(line);
        for (unsigned int i = 1; i <= lines.GetNumItems(); ++i) {
            LigneFacture line;
            lines.GetArrayItem(i, &line);
            // Article and comment lines have no computed amount and are skipped. The index `i`
            // starts at 1, so the expected value is at i - 1.
            if (line.article == 0 && line.GetSpecialItem() >= kLigneSousTotal) {
                EXPECT_DOUBLE_EQ(dialog->CalculateSpecialItemTotal(lines, i), c.shown[i - 1]) << "line " << i;
            }
        }
        EXPECT_EQ(dialog->CalculateSpecialItemTotal(lines, lines.GetNumItems() + 1), 0) << "past the end";
    }
}

TEST_F(FactureLinesTest, AnArticleLineDiscountsThePriceWithoutTheEcoParticipation)
{
    Facture facture;
    auto dialog = Open(facture, false);
    // Fills the edit row from article 3 as if it had been chosen. Nothing is stored in the
    // document until EditToLigneFacture runs.
    dialog->SetDesignation(3, true);
    EXPECT_EQ(Text(*dialog, kORVFactureLigneReference), "FOUR");
    EXPECT_EQ(Text(*dialog, kORVFactureLigneDesignation), "Four");
    EXPECT_EQ(Text(*dialog, kORVFactureLigneQuantite), "1") << "an empty quantity becomes 1";
    Type(*dialog, kORVFactureLigneQuantite, "2");
    Type(*dialog, kORVFactureLigneRemise, "10");
    dialog->EditToLigneFacture();
    ASSERT_EQ(dialog->GetWorkingFacture().lignes.GetNumItems(), 1u);
    LigneFacture line;
    dialog->GetWorkingFacture().lignes.GetArrayItem(1, &line);
    EXPECT_EQ(Value(line.ecoParticipation), 20);
    // The price of 120 holds 20 of eco-participation. The discount applies to the other 100: 90 +
    // 20 = 110 each, 220 for two. Discounting the full price would give 216.
    EXPECT_DOUBLE_EQ(line.GetTotalHT(2), 220.00);
    EXPECT_DOUBLE_EQ(Value(dialog->GetWorkingFacture().header.total_ht), 220.00);
    EXPECT_EQ(Text(*dialog, kORVFactureSolde), "220,00") << "the balance follows the total";
}

TEST_F(FactureLinesTest, TypingAReferenceCompletesItAndAFullBarCodeStoresTheLine)
{
    Facture facture;
    facture.header.client = 9;
    auto dialog = Open(facture, false);
    CPRecordingDialogHost& h = HostOf(*dialog);

    // Lower-case keys find CAB-10, so case does not matter. Keeping the added part selected lets
    // the next key replace it, which is how typing can go on towards another reference.
    Keys(h, kORVFactureLigneReference, "ca");
    EXPECT_EQ(Shown(h, kORVFactureLigneReference), "CAB-10");
    int start = 0, end = 0;
    h.Item(kORVFactureLigneReference)->GetSelection(&start, &end);
    EXPECT_EQ(start, 2) << "the completed part is selected";
    EXPECT_EQ(Text(*dialog, kORVFactureLigneDesignation), "Câble 10");
    EXPECT_EQ(Text(*dialog, kORVFactureLignePU), "12,5000");
    EXPECT_EQ(Text(*dialog, kORVFactureLigneRemise), "5") << "the customer's discount";
    EXPECT_EQ(Text(*dialog, kORVFactureLigneQuantite), "1");
    EXPECT_EQ(dialog->GetEditArticle(), 1);

    dialog->ClearEdit();
    h.Item(kORVFactureLigneReference)->SetText("");
    static_cast<CPDialogAutoTextItem*>(dialog->GetDialogItem(kORVFactureLigneReference))->SetModeAuto(true, true);
    // Both 3760001 and 3760099 begin with these digits, and the first article is proposed. The
    // guess fills the field, but the document must stay empty, since the user may still type the
    // rest of the other code.
    Keys(h, kORVFactureLigneReference, "37600");
    EXPECT_EQ(Shown(h, kORVFactureLigneReference), "3760001") << "only the bar code begins so";
    EXPECT_EQ(dialog->GetWorkingFacture().lignes.GetNumItems(), 0u) << "completion alone stores nothing";

    dialog->ClearEdit();
    static_cast<CPDialogAutoTextItem*>(dialog->GetDialogItem(kORVFactureLigneReference))->SetModeAuto(true, true);
    Keys(h, kORVFactureLigneReference, "3760099");
    // Stores the edit row by hand after the full code was typed. The line carries the article's
    // reference, VIS-4, and not the bar code that found it.
    dialog->EditToLigneFacture();
    ASSERT_EQ(dialog->GetWorkingFacture().lignes.GetNumItems(), 1u);
    EXPECT_EQ(Lines(dialog->GetWorkingFacture()), (std::vector<std::string>{"VIS-4|Vis|2"}));
    EXPECT_EQ(Text(*dialog, kORVFactureLigneReference), "") << "the edit row is empty for the next code";
    EXPECT_EQ(dialog->GetSelectedLine(), -1);
    EXPECT_TRUE(h.Item(kORVFactureLignes)->list->SelectedRows().empty());
    EXPECT_EQ(beeps, 0);
}

TEST_F(FactureLinesTest, TheEditRowAndItsPopUpEditTheLinesAndLoseNone)
{
    Facture facture;
    facture.lignes.AddItem(ArticleLine(1, 3, 12.5, 12.5));
    facture.lignes.AddItem(ArticleLine(2, 10, 0.2));
    // Filled in the middle of the run, because the line it records is deleted before the end.
    std::vector<std::string> seen;
    const bool confirmed = Run(
        facture, false,
        {
            Row(0),
            Look(
                [&](CPRecordingDialogHost& h) {
                    EXPECT_EQ(Shown(h, kORVFactureLigneRemise), "12") << "a stored 12.5 % shows whole";
                    EXPECT_EQ(h.Item(kORVFactureLignes)->list->Count(), 2);
                },
                Enter(kORVFactureLigneQuantite, "4")),
            // "Non défini" on an article line: a beep, and a comment keeps
            // the designation.
            Choose(kORVFactureLigneArticle, "Non défini"),
            Look([&](CPRecordingDialogHost& h) { seen = Lines(DialogOf(h).GetWorkingFacture()); },
                 Choose(kORVFactureLigneArticle, "Insérer une ligne")),
            Look(
                [&](CPRecordingDialogHost& h) {
                    // The inserted line goes before the selected one and takes over the selection,
                    // so row 0 is now the new line and "Câble 10" has moved to row 1.
                    EXPECT_EQ(EntryShown(h, kORVFactureLigneArticle), "Commentaire") << "an empty line is a comment";
                    EXPECT_EQ(DialogOf(h).GetSelectedLine(), 0);
                },
                Choose(kORVFactureLigneArticle, "Total")),
            Look([&](CPRecordingDialogHost& h) { EXPECT_EQ(Shown(h, kORVFactureLigneDesignation), "Total"); },
                 Enter(kORVFactureLigneDesignation, "")),
            Choose(kORVFactureLigneArticle, "Commentaire"),
            Look(
                [&](CPRecordingDialogHost& h) {
                    // The designation was emptied just before, so turning the line into a comment
                    // fills in a preset text. Selecting it lets the next key replace it.
                    EXPECT_EQ(Shown(h, kORVFactureLigneDesignation), " Z");
                    EXPECT_EQ(Shown(h, kORVFactureLigneReference), "");
                    EXPECT_GT(h.Item(kORVFactureLigneDesignation)->selectCount, 0) << "the preset is selected";
                },
                Enter(kORVFactureLigneDesignation, "Pose")),
            Choose(kORVFactureLigneArticle, "Ajouter une ligne"),
            Choose(kORVFactureLigneArticle, "Sous-total"),
            // Emptying reference and designation of the second line deletes it.
            Row(1),
            Enter(kORVFactureLigneReference, ""),
            Enter(kORVFactureLigneDesignation, ""),
            Look([&](CPRecordingDialogHost& h) { EXPECT_EQ(DialogOf(h).GetSelectedLine(), -1); },
                 Click(kORVFactureOK)),
        });
    ASSERT_TRUE(confirmed);
    EXPECT_EQ(seen, (std::vector<std::string>{"|Câble 10|0", "VIS-4|Vis|2"}));
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(Lines(facture), (std::vector<std::string>{"|Pose|0", "VIS-4|Vis|2", "=SSTOT|Sous-total|0"}));
    // Ten screws at 0,20 remain as the one article line. Neither the comment nor the subtotal adds
    // to the total.
    EXPECT_DOUBLE_EQ(Value(facture.header.total_ht), 2.00);
}

TEST_F(FactureLinesTest, AStoredDiscountWithDecimalsIsWrittenBackWhole)
{
    Facture facture;
    facture.lignes.AddItem(ArticleLine(1, 2, 100, 12.5));
    // Changing the quantity stores the whole edit row, including the discount as displayed. 12,5
    // was shown as 12, so 12 is written: 3 × 100 less 12 % is 264,00, where 12,5 % would give
    // 262,50.
    ASSERT_TRUE(Run(facture, false, {Row(0), Enter(kORVFactureLigneQuantite, "3"), Click(kORVFactureOK)}));
    LigneFacture line;
    facture.lignes.GetArrayItem(1, &line);
    EXPECT_EQ(Value(line.remise), 12);
    EXPECT_EQ(Value(line.quantity), 3);
    EXPECT_DOUBLE_EQ(Value(facture.header.total_ht), 264.00);
}

TEST_F(FactureLinesTest, MovingRowsKeepsEveryLine)
{
    Facture facture;
    for (short id : {1, 2, 3})
        facture.lignes.AddItem(ArticleLine(id, 1, 10.0 * id));
    auto dialog = Open(facture, false);
    auto& list = *static_cast<CPDialogListItem*>(dialog->GetDialogItem(kORVFactureLignes));
    list.SelectOneRow(2);
    // Moves the selected row in front of the first; the two others keep their order and shift down
    // by one.
    list.MoveCellsTo(0);
    EXPECT_EQ(Lines(dialog->GetWorkingFacture()),
              (std::vector<std::string>{"FOUR|Four|3", "CAB-10|Câble 10|1", "VIS-4|Vis|2"}));
    // A target beyond the end counts as the last place. A source that names no row, -1 or 7 here,
    // is ignored, so the three lines are all still there.
    list.MoveCell(0, 10);  // past the end: to the last place
    list.MoveCell(-1, 0);
    list.MoveCell(7, 0);
    EXPECT_EQ(Lines(dialog->GetWorkingFacture()),
              (std::vector<std::string>{"CAB-10|Câble 10|1", "VIS-4|Vis|2", "FOUR|Four|3"}));
}

TEST_F(FactureLinesTest, ANewDocumentOpensOnTheCustomerAndAnEmptyLabelRefusesOK)
{
    Facture fresh;
    // Starts at -1, which is neither enabled nor disabled, so a check that did not run would fail
    // the comparison below.
    int okEnabled = -1;
    ASSERT_TRUE(Run(fresh, true,
                    {Look(
                         [&](CPRecordingDialogHost& h) {
                             EXPECT_EQ(h.Item(kORVFactureTabs)->SelectedTab(), 0) << "the customer tab";
                             EXPECT_EQ(Shown(h, kORVFactureLibelle), "Facture");
                         },
                         Enter(kORVFactureLibelle, "")),
                     Look([&](CPRecordingDialogHost& h) { okEnabled = h.Item(kORVFactureOK)->IsEnabled(); },
                          Enter(kORVFactureLibelle, "Chantier")),
                     Click(kORVFactureOK)}));
    EXPECT_EQ(okEnabled, 0);
    EXPECT_EQ(Utf8(fresh.header.libelle), "Chantier");

    Facture stored;
    Set(stored.header.libelle, "Réparation");
    Set(stored.header.numero, "F-1");
    ASSERT_FALSE(Run(stored, false,
                     {Look([](CPRecordingDialogHost& h) { EXPECT_EQ(h.Item(kORVFactureTabs)->SelectedTab(), 1); },
                           Click(kORVFactureCancel))}));
    // The run works on a copy and writes to the caller's document on confirmation, so cancelling
    // leaves it as it was.
    EXPECT_EQ(Utf8(stored.header.libelle), "Réparation") << "a cancelled run writes nothing";
}

TEST_F(FactureLinesTest, AnotherCustomerReplacesWhatWasHisAndKeepsWhatTheUserTyped)
{
    UserTiers dupont;
    Set(dupont.facturation.ville, "Lyon");
    Set(dupont.nii, "FR11");
    group->GetTiers().SetResource(7, &dupont, sizeof dupont);
    UserTiers martin;
    Set(martin.facturation.ville, "Nantes");
    Set(martin.nii, "FR22");
    group->GetTiers().SetResource(8, &martin, sizeof martin);

    for (bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "code typed" : "the customer's code");
        Facture facture;
        facture.header.client = 7;
        // The document starts with Dupont's own address and code. What still equals the old
        // customer's data is taken as his and replaced; a value that differs, FR99, was typed by
        // the user and stays.
        facture.facturation = dupont.facturation;
        Set(facture.extra.nii, "FR11");
        std::vector<Step> steps;
        if (typed)
            steps.push_back(Enter(kORVFactureNII, "FR99"));
        steps.push_back([](CPRecordingDialogHost& h) {
            static_cast<CPResourceSetComboItem*>(DialogOf(h).GetDialogItem(kORVFactureClient))->SetValue(8);
            // Reports the new choice to the dialog, since setting the combo's value from code does
            // not.
            h.ButtonClick(*h.Item(kORVFactureClient));
        });
        steps.push_back(Look(
            [&](CPRecordingDialogHost& h) {
                EXPECT_EQ(Shown(h, kORVFactureVille), "Nantes");
                EXPECT_EQ(Shown(h, kORVFactureLibelle), "Facture - Martin");
            },
            Click(kORVFactureOK)));
        ASSERT_TRUE(Run(facture, true, steps));
        EXPECT_EQ(Value(facture.header.client), 8);
        EXPECT_EQ(Utf8(facture.extra.nii), typed ? "FR99" : "FR22");
        EXPECT_EQ(Utf8(facture.facturation.ville), "Nantes");
    }
}

TEST_F(FactureLinesTest, APaymentAboveTheBalanceIsRefusedAndBecomesTheBalance)
{
    // The negative balance covers credit notes, where a payment is too large when it is further
    // below zero: -150 against -100. A plain "greater than" would let it through.
    for (double balance : {100.0, -100.0}) {
        SCOPED_TRACE(balance);
        alerts.shown.clear();
        Facture facture;
        Set(facture.header.libelle, "Facture");
        Set(facture.header.numero, "F-9");
        facture.lignes.AddItem(Line(1, balance > 0 ? 1 : -1, 100));
        facture.header.solde = balance;
        std::string after;
        // The first OK is refused with the alert and puts the balance into the amount field. The
        // dialog stays open, and the second OK accepts that corrected amount.
        ASSERT_TRUE(Run(facture, false,
                        {Tick(kORVFactureCreateOp, true), Tick(kORVFactureAddReglement, true),
                         Tick(kORVFactureReglementMontant, true), Enter(kORVFactureMontant, balance > 0 ? "150" : "-150"),
                         Click(kORVFactureOK),
                         Look([&](CPRecordingDialogHost& h) { after = Shown(h, kORVFactureMontant); },
                              Click(kORVFactureOK))}));
        EXPECT_EQ(Alerts(), (std::vector<std::string>{"Le règlement ne peut être supérieur au solde de la facture !"}));
        EXPECT_EQ(after, balance > 0 ? "100,00" : "-100,00");
        EXPECT_TRUE(action->addReglement);
        EXPECT_DOUBLE_EQ(action->reglementAmount, balance);
    }
}

TEST_F(FactureLinesTest, APartOfADividedInvoiceMayNotExceedItsUnpaidBalance)
{
    group->decimals = 5;
    // Against an unpaid 200 the first price is over by 0,00005 and passes as a rounding
    // difference, while the second is over by 0,001 and is refused.
    for (double pu : {200.00005, 200.001}) {
        SCOPED_TRACE(pu);
        alerts.shown.clear();
        Facture facture;
        Set(facture.header.libelle, "Partie");
        facture.lignes.AddItem(Line(1, 1, pu));
        // The bound lies between the two prices and merely tells the test which outcome to expect.
        const bool refused = pu > 200.0001;
        std::vector<Step> steps{Click(kORVFactureOK)};
        if (refused)
            steps.push_back(Click(kORVFactureOK));  // still open; the number is reserved, so no cancel
        steps.push_back(Click(kORVFactureOK));
        if (refused) {
            EXPECT_THROW(Run(facture, true, steps, true, 200), std::exception) << "the script runs out: still open";
            EXPECT_EQ(Alerts().front(), "Vous ne pouvez pas diviser une facture sur la partie déjà payée !");
        } else {
            EXPECT_TRUE(Run(facture, true, steps, true, 200));
            EXPECT_TRUE(Alerts().empty());
        }
        // Drops what is left of the script, so that the next pass starts with its own.
        factory.scripts.clear();
    }
}

TEST_F(FactureLinesTest, AReservedNumberIsNeverLostAndADateChangeProposesTheNextOne)
{
    Facture facture;
    std::string numberAfterDate;
    short month = 0;
    int cancelEnabled = -1;
    ASSERT_TRUE(Run(
        facture, true,
        {Enter(kORVFactureDate, "2/4/2026"),
         [this](CPRecordingDialogHost& h) {
             // Another document takes the number meanwhile.
             long counter = 0;
             unsigned char taken[256];
             // The open dialog proposes 0007. Taking it here raises the counter to 8, so the
             // change of date that follows has to come up with 0008.
             group->GetNextNoFacture(&counter, CPGetDate(2, 4, 2026), taken, true);
             // Runs another step inside this one, so both events fall in the same pass. The new
             // date takes effect when the next click leaves the field.
             Enter(kORVFactureDate, "3/4/2026")(h);
         },
         Click(kORVFactureLibelle),
         Look(
             [&](CPRecordingDialogHost& h) {
                 numberAfterDate = Shown(h, kORVFactureNumero);
                 month = static_cast<short>(h.Item(kORVFactureMois)->GetValue());
             },
             Click(kORVFactureFactureFile)),
         Look([&](CPRecordingDialogHost& h) { cancelEnabled = h.Item(kORVFactureCancel)->IsEnabled(); },
              Click(kORVFactureCancel)),
         Click(kORVFactureOK)}));
    EXPECT_EQ(numberAfterDate, "F26040008");
    EXPECT_EQ(month, 3) << "April, 0-based in the combo";
    EXPECT_EQ(cancelEnabled, 0);
    // The group in memory has no documents folder: the document button says
    // so, and the run goes on.
    EXPECT_EQ(Alerts(), (std::vector<std::string>{
                            "Attention, le numéro de facture a changé car le précédent a été utilisé !",
                            "Facture F26040008 : le dossier de ses documents n'a pas pu être créé.",
                            "Vous ne pouvez pas annuler une pièce déjà éditée !"}));
    EXPECT_EQ(Utf8(facture.header.numero), "F26040008") << "the number reserved by the document button";
    // The counter moved twice from 7: once for the other document and once for the document
    // button. Confirming with OK afterwards reserves nothing more.
    EXPECT_EQ(Value(Settings().nextNoFacture), 9);
}

// A new document whose number its document button reserved refuses its
// Cancel; the program told to quit under it (the session ending) still ends
// it at once, as every later pass would end the same way: a scripted host
// whose steps run out throws, so a dialog that asked again fails here
// instead of spinning.
TEST_F(FactureLinesTest, TheProgramToldToQuitUnderANumberedNewDocumentEndsIt)
{
    Facture facture;
    int cancelEnabled = -1;
    // Starts as true, so the false checked below has to come from the run itself.
    bool confirmed = true;
    EXPECT_NO_THROW(
        confirmed = Run(facture, true,
                        {Click(kORVFactureFactureFile),
                         Look([&](CPRecordingDialogHost& h) { cancelEnabled = h.Item(kORVFactureCancel)->IsEnabled(); },
                              [](CPRecordingDialogHost& h) { h.DidReceiveQuit(kCPModalAbort); })}));
    EXPECT_EQ(cancelEnabled, 0) << "the number is reserved: no cancel";
    EXPECT_FALSE(confirmed);
    for (const std::string& alert : Alerts())
        EXPECT_NE(alert, "Vous ne pouvez pas annuler une pièce déjà éditée !");
}

TEST_F(FactureLinesTest, ReturnInTheAmountMovesTheEditToTheNextLineAndLeavingTheDueDateTypedKeepsIt)
{
    Facture facture;
    Set(facture.header.libelle, "Facture");
    Set(facture.header.numero, "F-3");
    facture.lignes.AddItem(ArticleLine(1, 1, 12.5));
    facture.lignes.AddItem(ArticleLine(2, 2, 0.2));
    facture.header.modalite = 3;
    auto returnIn = [](short item) {
        return [item](CPRecordingDialogHost& h) {
            // Return acts on the field that has the focus, so the focus is set first.
            h.SetActiveControl(h.Item(item));
            h.DidReceiveReturn();
        };
    };
    std::vector<std::string> edited;
    std::string terms;
    ASSERT_TRUE(Run(facture, false,
                    {Row(0), returnIn(kORVFactureLigneMontant),
                     Look([&](CPRecordingDialogHost& h) { edited.push_back(Shown(h, kORVFactureLigneReference)); },
                          returnIn(kORVFactureLigneMontant)),
                     Look([&](CPRecordingDialogHost& h) { edited.push_back(Shown(h, kORVFactureLigneReference)); },
                          Enter(kORVFactureLigneDesignation, "Livraison")),
                     Enter(kORVFactureEcheance, "30/4/2026"), Click(kORVFactureLibelle),
                     Look([&](CPRecordingDialogHost& h) { terms = EntryShown(h, kORVFactureModalite); },
                          Click(kORVFactureOK))}));
    EXPECT_EQ(edited, (std::vector<std::string>{"VIS-4", ""})) << "past the last line the edit row is empty";
    EXPECT_EQ(Lines(facture), (std::vector<std::string>{"CAB-10|Câble 10|1", "VIS-4|Vis|2", "|Livraison|0"}));
    // A due date typed by hand no longer follows from the stored terms of 30 days, so these change
    // to "En date du", value 1, and the typed date is kept.
    EXPECT_EQ(terms, "En date du");
    EXPECT_EQ(Value(facture.header.modalite), 1);
    EXPECT_EQ(Day(facture.header.echeance), "30/4/2026");
}

// Return in any text field of the edit row ends the line being edited, not
// the document: the edit goes to the next line, and the document is
// confirmed only by the OK that follows.
TEST_F(FactureLinesTest, ReturnInAnyFieldOfTheEditRowEndsTheLineNotTheDocument)
{
    for (const short item : {kORVFactureLigneReference, kORVFactureLigneDesignation, kORVFactureLigneQuantite,
                             kORVFactureLignePU, kORVFactureLigneRemise, kORVFactureLigneMontant}) {
        SCOPED_TRACE(item);
        Facture facture;
        Set(facture.header.libelle, "Devis");
        Set(facture.header.numero, "F-4");
        facture.lignes.AddItem(ArticleLine(1, 1, 12.5));
        facture.lignes.AddItem(ArticleLine(2, 2, 0.2));
        std::string edited;
        // Counts whether the step after Return ran at all. Had Return confirmed the document, the
        // run would have ended before it and the count would stay 0.
        int okSeen = 0;
        ASSERT_TRUE(Run(facture, false,
                        {Row(0),
                         [item](CPRecordingDialogHost& h) {
                             h.SetActiveControl(h.Item(item));
                             h.DidReceiveReturn();
                         },
                         Look(
                             [&](CPRecordingDialogHost& h) {
                                 edited = Shown(h, kORVFactureLigneReference);
                                 ++okSeen;
                             },
                             Click(kORVFactureOK))}));
        EXPECT_EQ(okSeen, 1) << "Return confirmed the document";
        EXPECT_EQ(edited, "VIS-4") << "the edit did not move to the next line";
        EXPECT_EQ(Lines(facture), (std::vector<std::string>{"CAB-10|Câble 10|1", "VIS-4|Vis|2"}));
    }
}

TEST_F(FactureLinesTest, ARowIsDrawnFromItsLineInTheFaceOfItsKind)
{
    Facture facture;
    facture.lignes.AddItem(ArticleLine(1, 2, 100, 12.5));
    facture.lignes.AddItem(Special("", "Posé le 3 mars"));
    facture.lignes.AddItem(Special("=SSTOT", "Sous-total"));
    auto dialog = Open(facture, false);
    auto& list = *static_cast<CPDialogListItem*>(dialog->GetDialogItem(kORVFactureLignes));
    struct Drawn {
        std::string face;
        std::vector<std::string> texts;
    };
    // Draws one row on a recorder and sums it up: the face in use and the texts, marked "<" when
    // left-aligned and ">" when right-aligned.
    auto draw = [&](std::int64_t row) {
        CPRecordingGraphicEnv env;
        list.DrawLine(&env, row, Rect{0, 0, 16, 524}, false);
        Drawn drawn;
        std::string right;  // a right-aligned text then draws itself left-aligned at its place
        for (const std::string& call : env.Log()) {
            if (call.rfind("SetTextStyle(", 0) == 0) {
                const auto face = call.find(',', call.find(',') + 1) + 1;
                drawn.face = call.substr(face, call.find(',', face) - face);
            }
            if (call.rfind("DrawLeftString(", 0) == 0) {
                // A left-aligned call that repeats the right-aligned text just before it is that
                // same text being drawn, so it is not listed a second time.
                if (Quoted(call) != right)
                    drawn.texts.push_back("<" + Quoted(call));
                right.clear();
            }
            if (call.rfind("DrawRightString(", 0) == 0) {
                right = Quoted(call);
                drawn.texts.push_back(right + ">");
            }
        }
        return drawn;
    };
    const Drawn article = draw(0);
    EXPECT_EQ(article.face, "0");
    // 2 × 100 less 12.5 %: 175,00; the discount shows whole.
    EXPECT_EQ(article.texts, (std::vector<std::string>{"<CAB-10", "<Câble 10", "2>", "100,0000>", "12>", "175,00>"}));
    const Drawn comment = draw(1);
    EXPECT_EQ(comment.face, "2") << "italic";
    EXPECT_EQ(comment.texts, (std::vector<std::string>{"<Posé le 3 mars"}));
    const Drawn subtotal = draw(2);
    EXPECT_EQ(subtotal.face, "1") << "bold";
    // The reference "=SSTOT" is displayed as "-SSTOT-". The amount is worked out from the lines
    // above and is not stored in the line itself.
    EXPECT_EQ(subtotal.texts, (std::vector<std::string>{"<-SSTOT-", "<Sous-total", "175,00>"}));
}

TEST_F(FactureLinesTest, DoubleClickingALineWithoutArticleBeepsAndNeverEndsTheDialog)
{
    Facture facture;
    facture.lignes.AddItem(Special("", "Note"));
    facture.lignes.AddItem(Line(42, 1, 10));  // an article deleted since
    auto dialog = Open(facture, false);
    auto& list = *static_cast<CPDialogListItem*>(dialog->GetDialogItem(kORVFactureLignes));
    // Row 0 is a comment, row 1 names article 42, which the catalogue lacks, and row 5 is past the
    // end. None has an article to open, so each gives a beep and returns false, and the document
    // keeps its two lines.
    for (std::int64_t row : {0, 1, 5})
        EXPECT_FALSE(list.DoubleClick(row)) << row;
    EXPECT_EQ(beeps, 3);
    EXPECT_EQ(dialog->GetWorkingFacture().lignes.GetNumItems(), 2u);
}

}  // namespace
