// Transfers between accounts: the mirror in the target account as the
// transfer is created, changed, converted and deleted; statuses, currencies
// and split lines of the mirror; transfer keys; the event text; and the
// mirrors of scheduled transfers. Each account is its transfer side over a
// store in memory (TransferEndsTestSupport.h); the removal of a scheduled
// transfer's mirror, which goes through the target account's own sets, is
// tested on whole accounts (CompteScheduledTransferRemovalTests.cpp).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "framework/persistence/CPStream.h"
#include "tests/app/account/document/TransferEndsTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// The search is case-sensitive and byte for byte. An empty list gives false, while an empty `part`
// is found in the first text there is.
bool Contains(const std::vector<std::string>& texts, const std::string& part)
{
    for (const std::string& text : texts)
        if (text.find(part) != std::string::npos)
            return true;
    return false;
}

// Makes a `std::string` of a text field or resource name, so that `EXPECT_EQ` compares the
// characters rather than two addresses and prints them when a check fails.
std::string Label(const unsigned char* text)
{
    return Bytes(text);
}

}  // namespace

using CompteVirements = TransferEnds;

// Mirrors of operations ---------------------------------------------------------

TEST_F(CompteVirements, AnOperationThatIsNoTransferIsLeftAlone)
{
    Operation op = StoreTransfer("Loyer", -500);
    // A zero `virementId` means the operation names no target account. Both the handler and the
    // delete call then return false without a question, a key or a mirror.
    op.virementId = 0;
    EXPECT_FALSE(source->Transfers().HandleOperationVirement(1, &op, true, false, true, true));
    EXPECT_EQ(op.virementKey, 0u);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(target->store.operations.empty());
    EXPECT_FALSE(source->Transfers().HandleOperationVirementDelete(1, op, true, true));
}

// The fifth argument of `HandleOperationVirement` makes it ask first, so an answer must be queued.
// Tests that pass false there get their mirror without any dialog.
TEST_F(CompteVirements, AConfirmedTransferGetsAMirrorOfTheOppositeSignAndAKey)
{
    Operation op = StoreTransfer("Epargne mensuelle", -150);
    keys = {0, 77};  // a zero key is never handed out
    dialogs.answers = {true};
    ASSERT_TRUE(source->Transfers().HandleOperationVirement(1, &op, true, false, true, true));
    EXPECT_EQ(op.virementKey, 77u);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].message.find("Epargne mensuelle"), std::string::npos);
    // In the label, "Epargne" is followed by a plain space and "mensuelle", so it cannot satisfy
    // this search. The match has to come from the end of the question, where byte 0xCA and not an
    // ordinary space stands before the question mark.
    EXPECT_NE(dialogs.shown[0].message.find("Epargne\xCA?"), std::string::npos) << dialogs.shown[0].message;
    const std::vector<Operation> mirrors = Mirrors();
    ASSERT_EQ(mirrors.size(), 1u);
    // The pair is tied by one number kept in two fields: `virementKey` on the transfer,
    // `virementTargetKey` on the mirror. Later updates and deletions depend on both staying equal.
    EXPECT_EQ(mirrors[0].virementTargetKey, 77u);
    EXPECT_DOUBLE_EQ(mirrors[0].montant, 150);
    EXPECT_EQ(Label(mirrors[0].libelle), "Epargne mensuelle");
    EXPECT_EQ(mirrors[0].virementId, 0) << "a mirror never mirrors back";
}

TEST_F(CompteVirements, ADeclinedTransferChangesNothing)
{
    Operation op = StoreTransfer("Epargne", -150);
    // The refusal has to come before any lasting step: no key may stay in `op`, since a key
    // without a mirror would mark the transfer as already handled.
    dialogs.answers = {false};
    EXPECT_FALSE(source->Transfers().HandleOperationVirement(1, &op, true, false, true, true));
    EXPECT_EQ(op.virementKey, 0u);
    EXPECT_TRUE(target->store.operations.empty());
}

TEST_F(CompteVirements, AMirrorDeletedInTheTargetIsMadeAgainUnderTheSameKey)
{
    Operation op = StoreTransfer("Epargne", -150);
    ASSERT_TRUE(source->Transfers().HandleOperationVirement(1, &op, true, false, false, true));
    const VirementKey key = op.virementKey;
    // Entries of `store.operations` are pairs of position and operation. The mirror is removed on
    // the target's side alone, so the source still holds a key that no longer finds anything.
    target->storing.DeleteOperation(target->store.operations.front().first);
    // The result is true although the key stays the same, because a mirror had to be made. Drawing
    // a new key here would break the link for whoever still holds the old one.
    ASSERT_TRUE(source->Transfers().HandleOperationVirement(1, &op, true, false, false, true));
    EXPECT_EQ(op.virementKey, key);
    ASSERT_EQ(Mirrors().size(), 1u);
    EXPECT_EQ(Mirrors()[0].virementTargetKey, key);
}

TEST_F(CompteVirements, AChangeOfTheTransferUpdatesItsMirror)
{
    Operation op = StoreTransfer("Epargne", -150);
    ASSERT_TRUE(source->Transfers().HandleOperationVirement(1, &op, true, false, false, true));
    // Only the local copy is changed, never the source's store: the handler takes amount and label
    // from the operation it is passed. An amount of -175 must therefore reach the mirror as 175.
    op.montant = -175;
    SetPascal(op.libelle, "Epargne de mai");
    EXPECT_FALSE(source->Transfers().HandleOperationVirement(1, &op, true, false, false, true)) << "the key did not change";
    ASSERT_EQ(Mirrors().size(), 1u);
    EXPECT_DOUBLE_EQ(Mirrors()[0].montant, 175);
    EXPECT_EQ(Label(Mirrors()[0].libelle), "Epargne de mai");
}

// The fourth argument selects conversion, which touches the status alone and only moves a planned
// mirror to committed. Mirrors already committed or pointed keep their status, so converting never
// takes a status backwards.
TEST_F(CompteVirements, ConvertingCommitsOnlyAPlannedMirror)
{
    const struct {
        OpStatus mirror;
        OpStatus expected;
    } cases[] = {{kOpPrevue, kOpEngagee}, {kOpEngagee, kOpEngagee}, {kOpPointee, kOpPointee}};
    for (const auto& c : cases) {
        Operation op = StoreTransfer("Epargne", -150, kOpPrevue);
        ASSERT_TRUE(source->Transfers().HandleOperationVirement(1, &op, true, false, false, true));
        // A reference into the target's store, so that later checks see what the handler writes in
        // place. It holds only until `operations` is cleared at the end of the round, which is why
        // each case fetches it anew.
        Operation& mirror = target->store.operations.back().second;
        mirror.status = c.mirror;
        // The source still says -150, so an ordinary update would write 150 over this 1. Finding 1
        // afterwards shows that the conversion did not run the update as well.
        mirror.montant = 1;  // a conversion carries nothing else over
        dialogs.shown.clear();
        EXPECT_FALSE(source->Transfers().HandleOperationVirement(1, &op, true, true, false, true));
        EXPECT_EQ(mirror.status, c.expected) << int(c.mirror);
        EXPECT_DOUBLE_EQ(mirror.montant, 1);
        EXPECT_TRUE(dialogs.shown.empty()) << int(c.mirror);
        // Asking: only a planned mirror gives a question.
        mirror.status = c.mirror;
        // The first conversion may have committed the mirror, hence the reset of its status just
        // above. Without it the planned case would find nothing left to convert and ask nothing.
        dialogs.answers = {true};
        source->Transfers().HandleOperationVirement(1, &op, true, true, true, true);
        EXPECT_EQ(dialogs.shown.size(), c.mirror == kOpPrevue ? 1u : 0u) << int(c.mirror);
        dialogs.answers.clear();
        // Emptying the target keeps `back()` pointing at the mirror of the current case.
        target->store.operations.clear();
    }
}

// Deleting a transfer respects a mirror that is already pointed: it stays, false is returned and
// no question appears. `KillOperationVirement` ignores the status.
TEST_F(CompteVirements, APointedMirrorIsDeletedOnlyByAKill)
{
    for (OpStatus status : {kOpPrevue, kOpEngagee, kOpPointee}) {
        Operation op = StoreTransfer("Epargne", -150);
        ASSERT_TRUE(source->Transfers().HandleOperationVirement(1, &op, true, false, false, true));
        // The status is written straight into the store, as if it had been changed in the target
        // account after the mirror was made.
        target->store.operations.back().second.status = status;
        dialogs.shown.clear();
        dialogs.answers = {true};
        const bool deleted = source->Transfers().HandleOperationVirementDelete(1, op, true, true);
        EXPECT_EQ(deleted, status != kOpPointee) << int(status);
        EXPECT_EQ(Mirrors().size(), status == kOpPointee ? 1u : 0u) << int(status);
        EXPECT_EQ(dialogs.shown.size(), status == kOpPointee ? 0u : 1u) << "nothing is asked for a pointed mirror";
        dialogs.answers.clear();
        // For planned and committed mirrors the deletion above has already removed the mirror, so
        // this call must also cope with a key that finds nothing. Only the pointed case still has
        // something to remove.
        source->Transfers().KillOperationVirement(op, false);
        EXPECT_TRUE(Mirrors().empty()) << int(status);
    }
}

TEST_F(CompteVirements, TheMirrorStatusFollowsTheTargetKind)
{
    // A planned source gives a planned mirror for both types. Otherwise the target's type decides
    // and not the source's status: type 1 gives a committed mirror even for a pointed source, type
    // 5 a pointed one even for a source that is only committed.
    const struct {
        ORVTypeOfCompte type;
        OpStatus source;
        OpStatus mirror;
    } cases[] = {
        {1, kOpPrevue, kOpPrevue}, {1, kOpEngagee, kOpEngagee}, {1, kOpPointee, kOpEngagee},
        {5, kOpPrevue, kOpPrevue}, {5, kOpEngagee, kOpPointee}, {5, kOpPointee, kOpPointee},
    };
    for (const auto& c : cases) {
        // The type has to be set before the handler runs, because the status is chosen at the
        // moment the mirror is made.
        target->store.type = c.type;
        Operation op = StoreTransfer("Retrait", -40, c.source);
        ASSERT_TRUE(source->Transfers().HandleOperationVirement(1, &op, true, false, false, true));
        EXPECT_EQ(target->store.operations.back().second.status, c.mirror) << int(c.type) << " " << int(c.source);
        target->store.operations.clear();
    }
}

// After creation the two statuses live apart. An update carries the amount over, but it neither
// takes the pointing off the mirror nor passes on the pointing of the source.
TEST_F(CompteVirements, AnUpdateKeepsAPointedMirrorPointedAndNeverPointsIt)
{
    Operation op = StoreTransfer("Epargne", -150, kOpEngagee);
    ASSERT_TRUE(source->Transfers().HandleOperationVirement(1, &op, true, false, false, true));
    Operation& mirror = target->store.operations.back().second;
    mirror.status = kOpPointee;
    // A changed amount proves that the update really ran: the mirror goes from 150 to 160 while
    // its status stays pointed.
    op.montant = -160;
    source->Transfers().HandleOperationVirement(1, &op, true, false, false, true);
    EXPECT_EQ(mirror.status, kOpPointee);
    EXPECT_DOUBLE_EQ(mirror.montant, 160);

    mirror.status = kOpEngagee;
    op.status = kOpPointee;
    source->Transfers().HandleOperationVirement(1, &op, true, false, false, true);
    EXPECT_EQ(mirror.status, kOpEngagee) << "pointing the source does not point the mirror";
}

TEST_F(CompteVirements, AMirrorInAnotherCurrencyIsConvertedThroughTheReferenceCurrency)
{
    AddCurrencies();
    // Codes are looked up by name, so this must follow `AddCurrencies`, which puts the currencies
    // into the group.
    const DeviseCode euro = group->DeviseNameToCode(PStr("EUR"));
    const DeviseCode dollar = group->DeviseNameToCode(PStr("USD"));
    const DeviseCode pound = group->DeviseNameToCode(PStr("GBP"));
    const struct {
        DeviseCode source, target;
        double montant, origine;
        DeviseCode devise;
    } cases[] = {
        {euro, euro, 100, 0, 0},           // same currency: no currency of origin
        {dollar, euro, 80, 100, dollar},   // 100 USD are 80 EUR
        {dollar, pound, 64, 100, dollar},  // 80 EUR are 64 GBP
    };
    for (const auto& c : cases) {
        // Both accounts change currency before the transfer is handled, since the conversion
        // happens while the mirror is made. For dollar to pound, 100 × 0.8 gives 80 in the
        // reference currency, and 80 × 0.8 gives 64.
        source->store.devise = c.source;
        target->store.devise = c.target;
        Operation op = StoreTransfer("Change", -100);
        ASSERT_TRUE(source->Transfers().HandleOperationVirement(1, &op, true, false, false, true));
        const Operation& mirror = target->store.operations.back().second;
        EXPECT_DOUBLE_EQ(mirror.montant, c.montant);
        // With different currencies the mirror keeps the amount and currency of the source
        // account. The original amount takes the sign of the mirror: -100 in the source is stored
        // as 100. With equal currencies both fields stay zero.
        EXPECT_DOUBLE_EQ(mirror.montantOrigine, c.origine);
        EXPECT_EQ(mirror.deviseOrigine, c.devise);
        target->store.operations.clear();
    }
}

TEST_F(CompteVirements, SplitLinesAreMirroredOnlyWhenTheMirrorIsMade)
{
    // The two lines add up to the amount of the transfer, -100 and -50 for -150. Each is mirrored
    // with its own sign reversed.
    SousOperation first, second;
    SetPascal(first.libelle, "Livret A");
    first.montant = -100;
    SetPascal(second.libelle, "LDD");
    second.montant = -50;
    Operation op = StoreTransfer("Epargne", -150, kOpEngagee, {first, second});
    ASSERT_TRUE(source->Transfers().HandleOperationVirement(1, &op, true, false, false, true));
    // Split lines are filed under the `dataID` of their operation. The mirror has a number of its
    // own in the target's store, so its lines must be looked up by that number and not by the
    // source's.
    const unsigned int number = Mirrors()[0].header.dataID;
    ASSERT_EQ(target->store.sousOperations[number].size(), 2u);
    EXPECT_EQ(Label(target->store.sousOperations[number][0].libelle), "Livret A");
    EXPECT_DOUBLE_EQ(target->store.sousOperations[number][0].montant, 100);
    EXPECT_DOUBLE_EQ(target->store.sousOperations[number][1].montant, 50);
    EXPECT_EQ(target->store.sousOperations[number][0].deviseOrigine, 0u) << "same currency on both sides";

    const unsigned int sourceNumber = op.header.dataID;
    // Lines are not part of the `Operation` record, so this change has to go into the source's
    // store. If an update copied lines again, the mirror's first line would become 120 instead of
    // staying at 100.
    source->store.sousOperations[sourceNumber][0].montant = -120;
    source->Transfers().HandleOperationVirement(1, &op, true, false, false, true);
    EXPECT_DOUBLE_EQ(target->store.sousOperations[number][0].montant, 100);
}

TEST_F(CompteVirements, ATargetThatStaysClosedGetsAnEventQuestion)
{
    Operation op = StoreTransfer("Epargne", -150);
    CloseTarget();
    dialogs.answers = {true};
    // The abstract account posts nothing: the key is the only trace.
    EXPECT_TRUE(source->Transfers().HandleOperationVirement(1, &op, true, false, true, false));
    EXPECT_NE(op.virementKey, 0u);
    // The literal is cut after the last \x8E because a hex escape takes in every hex digit that
    // follows it. The "a" of "ation" would otherwise be read as part of the number.
    EXPECT_TRUE(Contains(Questions(),
                         "Poster un \x8E"
                         "v\x8Enement de cr\x8E"
                         "ation"));
    const VirementKey key = op.virementKey;
    dialogs.answers = {false};
    // A refusal returns false but does not take back a key given earlier. The key may already
    // stand for a mirror on the other side, so it must outlast a declined question.
    EXPECT_FALSE(source->Transfers().HandleOperationVirement(1, &op, true, false, true, false));
    EXPECT_EQ(op.virementKey, key);
}

// Keys ------------------------------------------------------------------------------

TEST_F(CompteVirements, ANewKeyIsNoneOfTheKeysInUseOnEitherSide)
{
    Operation inSource;
    // The two sides are searched through different fields: the source's transfers carry
    // `virementKey`, mirrors in the target carry `virementTargetKey`. Here 5 is taken by the first
    // and 6 by the second.
    inSource.virementKey = 5;
    source->store.AddMemoryOperation(inSource);
    Operation inTarget;
    inTarget.virementTargetKey = 6;
    target->store.AddMemoryOperation(inTarget);
    // The draw repeats until a value passes: 5 and 6 are in use, 0 stands for no key, and 7 is the
    // first one left. The source of keys must therefore be able to yield an unused value, or the
    // search has no end.
    keys = {5, 6, 0, 7};
    EXPECT_EQ(source->Transfers().GetNewVirementKey(&target->Side()), 7u);
}

TEST_F(CompteVirements, KeysDrawnAfterARestartNeverRepeatOneInUse)
{
    // Two runs of the program whose random sources start from the same
    // state: the second run's first key is already carried by a transfer.
    std::mt19937 firstRun(42);
    // The setter belongs to the class and not to one account, so it replaces the source of keys
    // for both ends. Capturing by reference makes each draw advance the same generator.
    ORVTransfers::SetKeySource([&] { return static_cast<std::uint32_t>(firstRun()); });
    Operation op = StoreTransfer("Epargne", -150);
    ASSERT_TRUE(source->Transfers().HandleOperationVirement(1, &op, true, false, false, true));
    const VirementKey used = op.virementKey;

    std::mt19937 secondRun(42);
    // An equal seed gives an equal sequence, so the first draw here is `used` again. It has to be
    // refused because the first transfer's mirror carries it, and the next value is taken.
    ORVTransfers::SetKeySource([&] { return static_cast<std::uint32_t>(secondRun()); });
    Operation other = StoreTransfer("Epargne 2", -20);
    ASSERT_TRUE(source->Transfers().HandleOperationVirement(2, &other, true, false, false, true));
    EXPECT_NE(other.virementKey, used);
    EXPECT_NE(other.virementKey, 0u);
    // Each call draws afresh, so this check and the next one look at two different new keys.
    EXPECT_NE(source->Transfers().GetNewVirementKey(&target->Side()), used);
    EXPECT_NE(source->Transfers().GetNewVirementKey(&target->Side()), other.virementKey);
}

// Targets -------------------------------------------------------------------------------

TEST_F(CompteVirements, APaymentModeImpliesItsTarget)
{
    Mode virement;
    // The mode itself names the account that receives the transfer, so choosing the mode is enough
    // to find the target.
    virement.virementID = targetId;
    CPResourceSet& modes = source->store.GetModes();
    const short withTarget = modes.GetUniqueID();
    modes.AddResource(withTarget, PStr("Virement"), &virement, sizeof virement, nullptr);
    Mode cheque;
    const short without = modes.GetUniqueID();
    modes.AddResource(without, PStr("Ch\x8Fque"), &cheque, sizeof cheque, nullptr);

    short id = 0;
    EXPECT_TRUE(source->Transfers().GetVirementTarget(withTarget, &id, nullptr, true));
    EXPECT_EQ(id, targetId);
    // Cleared so that the value left by the successful call cannot hide a write by the two failing
    // ones. A mode without a target and mode 0, which is no mode at all, both leave the caller's
    // id at 0.
    id = 0;
    EXPECT_FALSE(source->Transfers().GetVirementTarget(without, &id, nullptr, true));
    EXPECT_FALSE(source->Transfers().GetVirementTarget(0, &id, nullptr, true));
    EXPECT_EQ(id, 0);
}

// The event text ---------------------------------------------------------------------------

TEST_F(CompteVirements, TheEventTextCarriesTheOperationAndItsLinesInTheReferenceCurrency)
{
    AddCurrencies();
    // A source account outside the reference currency makes the conversion visible: an unconverted
    // text would read back as 100 rather than 80.
    source->store.devise = group->DeviseNameToCode(PStr("USD"));
    SousOperation line;
    SetPascal(line.libelle, "Frais");
    line.montant = -10;
    Operation op = StoreTransfer("Achat", -100, kOpEngagee, {line});
    // The key is set by hand because no handler runs in this test; the text is built straight from
    // the operation.
    op.virementKey = 31;
    const Operation before = op;
    CPHandleStream text(true, true);
    ASSERT_TRUE(source->Transfers().ConvertVirementToEvent(1, op, true, text));
    // The copy is compared byte by byte, which also covers fields this test does not name.
    // Conversion to the reference currency must work on a copy and not on the caller's operation.
    EXPECT_EQ(std::memcmp(&op, &before, sizeof op), 0) << "the source operation is not changed";

    std::string bytes(text.GetLength(), '\0');
    // Writing leaves the marker at the end of the text, so a read without this step would get
    // nothing.
    text.SetMarker(0, kCPFromStart);
    unsigned int count = static_cast<unsigned int>(bytes.size());
    text.ReadData(bytes.data(), &count);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), 2) << "one record for the operation, one per line";
    EXPECT_EQ(bytes.find('\n'), std::string::npos);
    EXPECT_EQ(bytes.back(), '\r');
    const std::string first = bytes.substr(0, bytes.find('\r'));
    EXPECT_NE(first.find("Achat"), std::string::npos);
    // More than 10 tabs means at least 12 fields in the record of the operation.
    EXPECT_GT(std::count(first.begin(), first.end(), '\t'), 10);

    // Read back in T, in euros: 100 USD are 80 EUR, received.
    Operation read;
    // The read above has left the marker at the end again and nobody resets it here, so the
    // conversion must find the start of the text by itself.
    ASSERT_TRUE(target->Transfers().ConvertEventToVirement(text, &read));
    EXPECT_EQ(Label(read.libelle), "Achat");
    EXPECT_DOUBLE_EQ(read.montant, 80);
    // Dates count seconds, and dividing by 86400 leaves the day. The time of day is not expected
    // to survive the trip through the text.
    EXPECT_EQ(read.date / 86400, op.date / 86400);

    CPHandleStream empty(true, true);
    Operation untouched;
    // A label set beforehand shows that a failed conversion leaves the caller's operation as it
    // was instead of clearing it.
    SetPascal(untouched.libelle, "Inchang\x8E");
    EXPECT_FALSE(target->Transfers().ConvertEventToVirement(empty, &untouched));
    EXPECT_EQ(Label(untouched.libelle), "Inchang\x8E");
}

// Scheduled transfers ------------------------------------------------------------------------

class CompteOpAutoVirements : public TransferEnds {
protected:
    OperationAuto Schedule(const char* montant, MontantType sense)
    {
        return TransferSchedule(targetId, montant, sense);
    }
    // `virementDestID` is the id of the mirror among the target's scheduled operations. The result
    // is a copy: to change the mirror, a test must write it back with `WriteResource`.
    OperationAuto MirrorOf(const OperationAuto& schedule)
    {
        OperationAuto mirror;
        target->store.GetOpAutomatiques().GetResource(schedule.virementDestID, &mirror, sizeof mirror);
        return mirror;
    }
    // The id returned is valid only in the category set of that end. The same name can have
    // another id in the other account, so ids must not be compared across accounts.
    short AddCategorie(TransferEnd& end, const char* name)
    {
        Categorie categorie;
        const short id = end.store.GetCategories().GetUniqueID();
        end.store.GetCategories().AddResource(id, PStr(name), &categorie, sizeof categorie, nullptr);
        return id;
    }
};

// Differs from a single operation, which offers to post an event when its target stays closed. A
// schedule is simply left without a mirror, even when the caller allows questions.
TEST_F(CompteOpAutoVirements, ATargetThatStaysClosedGetsNoMirrorAndNoQuestion)
{
    CloseTarget();
    OperationAuto schedule = Schedule("100", kMontantDebit);
    // A yes is queued although none should be needed. If a question were asked after all, it would
    // be accepted and show up in both checks below.
    dialogs.answers = {true};
    EXPECT_FALSE(source->Scheduled().HandleOperationAutomatiqueVirement(PStr("Epargne"), nullptr, &schedule, true, false));
    EXPECT_EQ(schedule.virementDestID, 0);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(CompteOpAutoVirements, ANewMirrorRunsTheOtherWayWithTheSameAmountText)
{
    AddCurrencies();
    // The accounts get different currencies on purpose, since only then could a conversion of the
    // amount text be noticed.
    target->store.devise = group->DeviseNameToCode(PStr("USD"));
    const short loyer = AddCategorie(*source, "Loyer");
    for (MontantType sense : {kMontantDebit, kMontantCredit}) {
        OperationAuto schedule = Schedule("12,50*2", sense);
        schedule.categorie = loyer;
        // A null previous schedule stands for one that is new, so there are no earlier values to
        // compare with and the mirror is made from scratch.
        ASSERT_TRUE(source->Scheduled().HandleOperationAutomatiqueVirement(PStr("Epargne"), nullptr, &schedule, false, true));
        ASSERT_NE(schedule.virementDestID, 0);
        const OperationAuto mirror = MirrorOf(schedule);
        EXPECT_EQ(mirror.debCred, sense == kMontantDebit ? kMontantCredit : kMontantDebit);
        EXPECT_EQ(Label(mirror.montant), "12,50*2") << "not converted between the currencies";
        EXPECT_EQ(mirror.next, schedule.next);
        // Without a target or a mirror id of its own, the new schedule cannot create a mirror back
        // in the source.
        EXPECT_EQ(mirror.virement, 0);
        EXPECT_EQ(mirror.virementDestID, 0);
        // Room for the longest Pascal string: one length byte and 255 characters.
        unsigned char name[256];
        target->store.GetCategories().GetResourceName(mirror.categorie, name);
        EXPECT_EQ(Label(name), "Loyer") << "the category is made in T";
    }
}

TEST_F(CompteOpAutoVirements, AMirrorKeepsWhatTheUserChangedInIt)
{
    const short loyer = AddCategorie(*source, "Loyer");
    const short epargne = AddCategorie(*source, "Epargne");
    OperationAuto before = Schedule("100", kMontantDebit);
    before.categorie = loyer;
    ASSERT_TRUE(source->Scheduled().HandleOperationAutomatiqueVirement(PStr("Epargne"), nullptr, &before, false, true));

    // The user gives the mirror a category and a label of T's own.
    OperationAuto mirror = MirrorOf(before);
    const short own = AddCategorie(*target, "Placements");
    mirror.categorie = own;
    SetPascal(mirror.libelle, "Depuis le courant");
    target->store.GetOpAutomatiques().WriteResource(before.virementDestID, PStr("Epargne"), &mirror, sizeof mirror);

    OperationAuto after = before;
    after.categorie = epargne;
    SetPascal(after.libelle, "Epargne mensuelle");
    after.periode = 2;
    // The previous schedule lets the handler tell whose value a field of the mirror holds. "Depuis
    // le courant" is not what the old source had, so it belongs to the user and stays; the period
    // was left alone and follows to 2.
    ASSERT_TRUE(source->Scheduled().HandleOperationAutomatiqueVirement(PStr("Epargne"), &before, &after, false, true));
    mirror = MirrorOf(after);
    EXPECT_EQ(mirror.categorie, own);
    EXPECT_EQ(Label(mirror.libelle), "Depuis le courant");
    EXPECT_EQ(mirror.periode, 2);

    // Values the user left follow the source.
    const OperationAuto previous = after;
    mirror.categorie = ORVReferenceLists(source->store).CopyOut(ORVReferenceFamily::Categories, epargne, target->store.GetCategories(), true, false);
    // Puts the mirror back in step with `previous`: the label now equals the source's old one, so
    // the next update may replace it. `previous` is copied before `after` changes, or there would
    // be no old value to compare.
    SetPascal(mirror.libelle, "Epargne mensuelle");
    target->store.GetOpAutomatiques().WriteResource(after.virementDestID, PStr("Epargne"), &mirror, sizeof mirror);
    after.categorie = loyer;
    SetPascal(after.libelle, "Epargne de juin");
    ASSERT_TRUE(source->Scheduled().HandleOperationAutomatiqueVirement(PStr("Epargne"), &previous, &after, false, true));
    mirror = MirrorOf(after);
    // Both ids compared here belong to the target's set; `CopyOut` turns the source's id for
    // "Loyer" into the target's.
    EXPECT_EQ(mirror.categorie, ORVReferenceLists(source->store).CopyOut(ORVReferenceFamily::Categories, loyer, target->store.GetCategories(), false, false));
    EXPECT_EQ(Label(mirror.libelle), "Epargne de juin");
}

TEST_F(CompteOpAutoVirements, GeneratedAmountsAreOfferedOnlyWhenTheAmountChanged)
{
    // An operation already generated is offered the new amount only if the text or the sense
    // changed, it is not pointed, and it is not dated before the next date. Each row that is not
    // asked breaks one of these conditions.
    const struct {
        const char* what;
        const char* montant;
        MontantType sense;
        CPDate date;  // days from the next date
        OpStatus status;
        bool asked;
    } cases[] = {
        {"amount text changed", "120", kMontantDebit, 0, kOpEngagee, true},
        {"sense changed", "100", kMontantCredit, 3, kOpPrevue, true},
        {"nothing changed", "100", kMontantDebit, 0, kOpEngagee, false},
        {"only a pointed operation", "120", kMontantDebit, 0, kOpPointee, false},
        {"only an earlier operation", "120", kMontantDebit, CPDate(-1), kOpEngagee, false},
    };
    for (const auto& c : cases) {
        OperationAuto before = Schedule("100", kMontantDebit);
        ASSERT_TRUE(source->Scheduled().HandleOperationAutomatiqueVirement(PStr("Epargne"), nullptr, &before, false, true));
        Operation generated;
        // Generated operations point to the schedule they came from by its id. In the target that
        // is the mirror's id and not the source schedule's.
        generated.automatique = before.virementDestID;
        generated.status = c.status;
        generated.montant = 100;
        // The extra hour places the operation inside its day instead of exactly on the next date.
        // For the row with -1 this gives -86400 + 3600 seconds, 23 hours before the next date,
        // which is early enough to be left out.
        generated.date = before.next + c.date * 86400 + 3600;
        const unsigned int position = target->store.AddMemoryOperation(generated);

        OperationAuto after = before;
        SetPascal(after.montant, c.montant);
        after.debCred = c.sense;
        dialogs.shown.clear();
        dialogs.answers = {true};
        // Asked even though the caller asks nothing.
        ASSERT_TRUE(source->Scheduled().HandleOperationAutomatiqueVirement(PStr("Epargne"), &before, &after, false, true));
        EXPECT_EQ(dialogs.shown.size(), c.asked ? 1u : 0u) << c.what;
        Operation stored;
        // Read back by position, because `generated` is only the copy that was put in and does not
        // show what the handler wrote.
        target->store.GetOperation(position, &stored);
        // The mirror runs the other way: a debit in S is a credit in T.
        const double expected = !c.asked ? 100 : c.sense == kMontantDebit ? 120 : -100;
        // A changed text gives 120. Turning the debit into a credit makes the mirror a debit, so
        // 100 becomes -100.
        EXPECT_DOUBLE_EQ(stored.montant, expected) << c.what;
        dialogs.answers.clear();
        target->store.operations.clear();
    }
}

// One schedule with three operations of different status shows that a pointed one is passed over
// without stopping the others from being updated.
TEST_F(CompteOpAutoVirements, PointedGeneratedOperationsKeepTheirAmounts)
{
    OperationAuto before = Schedule("100", kMontantDebit);
    ASSERT_TRUE(source->Scheduled().HandleOperationAutomatiqueVirement(PStr("Epargne"), nullptr, &before, false, true));
    std::vector<unsigned int> positions;
    for (OpStatus status : {kOpPointee, kOpEngagee, kOpPrevue}) {
        Operation generated;
        generated.automatique = before.virementDestID;
        generated.status = status;
        generated.montant = 100;
        // Dated exactly on the next date, without an added hour: the limit itself counts as due
        // for the new amount.
        generated.date = before.next;
        positions.push_back(target->store.AddMemoryOperation(generated));
    }
    OperationAuto after = before;
    SetPascal(after.montant, "130");
    dialogs.answers = {true};
    ASSERT_TRUE(source->Scheduled().HandleOperationAutomatiqueVirement(PStr("Epargne"), &before, &after, false, true));
    // In the order of the statuses above: the pointed operation keeps 100, the committed and the
    // planned one take 130.
    const double expected[] = {100, 130, 130};
    for (std::size_t i = 0; i < positions.size(); ++i) {
        Operation stored;
        target->store.GetOperation(positions[i], &stored);
        EXPECT_DOUBLE_EQ(stored.montant, expected[i]) << i;
    }
}
