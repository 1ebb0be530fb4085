// The variables of document-number templates and the voucher numbers of
// purchase operations: proposing the next number of the sequence a typed
// beginning names, and validating a number as used.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "app/group/document/ORVNoFactureVarProvider.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPBridge.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/StringTestSupport.h"
#include "framework/core/CPException.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/records/ORVProPrefs.h"

namespace {

// A field of a packed record, read by value (the assertions take references).
template <class T>
T Unpacked(T field)
{
    return field;
}

// The purchase and invoicing settings announced by the group.
class AchatsMessages : public CPListener {
public:
    std::vector<std::int32_t> next1;
    std::vector<std::int32_t> nextNoFacture;
    // The code says which settings block the data points to, so it is checked before the cast.
    // Each announced counter is appended, which lets the tests see how often and in what order the
    // settings changed.
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* data) override
    {
        if (message == kORVUserMessage && code == kORVUserAchatsPrefsChanged)
            next1.push_back(Unpacked(static_cast<ORVUserAchatsPrefs*>(data)->next1));
        if (message == kORVUserMessage && code == kORVUserFacturesPrefsChanged)
            nextNoFacture.push_back(Unpacked(static_cast<ORVUserFacturesPrefs*>(data)->nextNoFacture));
    }
};

// A group file whose writes can be refused, as a full disk refuses them.
class RefusingStorage : public CPMemoryResourceStorage {
public:
    bool refuse = false;
    void AddResource(unsigned long long ref, short id, const CPDataEncoding& encoding, const unsigned char* name,
                     const void* data, unsigned int size, short* position) override
    {
        // The refusal comes before the base class is called, so a refused write leaves the stored
        // data as it was.
        if (refuse)
            throw CPException(short(-34));
        CPMemoryResourceStorage::AddResource(ref, id, encoding, name, data, size, position);
    }
    void SetResource(unsigned long long ref, short id, const CPDataEncoding& encoding, const void* data,
                     unsigned int size) override
    {
        if (refuse)
            throw CPException(short(-34));
        CPMemoryResourceStorage::SetResource(ref, id, encoding, data, size);
    }
};

// A length-prefixed Mac Roman text from UTF-8.
struct TypedText {
    explicit TypedText(const std::string& utf8) { CPUtf8ToPString(utf8, bytes); }
    unsigned char bytes[256];
};

std::string NumberUtf8(const unsigned char* text)
{
    return CPPStringToUtf8(text);
}

void SetAchatsFormat(FormatNoFacture& format, const std::string& utf8)
{
    // The length counts Mac Roman bytes, where « and » take one each instead of the two of UTF-8.
    const TypedText text(utf8);
    // The template must fit its fixed array beside the length byte, and this is checked before the
    // copy. A failure leaves this helper only; the calling test goes on.
    ASSERT_LE(text.bytes[0], sizeof(FormatNoFacture) - 1);
    std::memcpy(format, text.bytes, text.bytes[0] + 1u);
}

class DocumentNumbering : public testing::Test {
protected:
    void SetUp() override
    {
        ORVInstallApplicationStringTable();
        group.AddListener(&messages, true);
    }

    // The three sequences: templates and counters.
    void SetSequences(const std::string& format1, std::int32_t next1, const std::string& format2 = "",
                      std::int32_t next2 = 1, const std::string& format3 = "", std::int32_t next3 = 1)
    {
        ORVUserAchatsPrefs prefs;
        SetAchatsFormat(prefs.format1, format1);
        SetAchatsFormat(prefs.format2, format2);
        SetAchatsFormat(prefs.format3, format3);
        prefs.next1 = next1;
        prefs.next2 = next2;
        prefs.next3 = next3;
        group.SetPrefs(prefs);
        // Storing the settings announces them too. Forgetting that message lets a test see only
        // what its own calls cause.
        messages.next1.clear();
    }

    ORVUserAchatsPrefs Read() const
    {
        ORVUserAchatsPrefs prefs;
        group.GetPrefs(&prefs);
        return prefs;
    }

    // The invoicing settings: each kind's template and counter.
    void SetFactures(const std::string& format, std::int32_t next)
    {
        ORVUserFacturesPrefs prefs;
        SetAchatsFormat(prefs.formatNoFacture, format);
        SetAchatsFormat(prefs.formatNoDevis, "D«XX»«NNN»");
        SetAchatsFormat(prefs.formatNoBL, "BL«JJ»«N»");
        // The other kinds run ahead, within the counters' range.
        prefs.nextNoFacture = next;
        // The distinct offsets show which counter a number came from: 7 gives 107 and 207. Near
        // the largest 32-bit value adding them would overflow, so all three kinds then share one
        // value.
        prefs.nextNoDevis = next > 1000000 ? next : next + 100;
        prefs.nextNoBL = next > 1000000 ? next : next + 200;
        group.SetPrefs(prefs);
        messages.nextNoFacture.clear();
    }
    ORVUserFacturesPrefs ReadFactures() const
    {
        ORVUserFacturesPrefs prefs;
        group.GetPrefs(&prefs);
        return prefs;
    }
    // The block as the group file holds it; false when none is written.
    template <class Record>
    bool Stored(short id, Record* record)
    {
        // Reads the group's preferences resource directly instead of asking the group for its
        // current settings, which may differ from what is written.
        return group.GetPreferences().ReadResource(id, record, sizeof *record);
    }

    // The arguments are day, month and year, so «AA» gives 24, «MM» 03 and «JJ» 05.
    const CPDate march5 = CPGetDate(5, 3, 2024);
    RefusingStorage storage;
    MemoryGroup group{storage};
    AchatsMessages messages;
};

TEST_F(DocumentNumbering, TemplatesExpandTheirCounterAndDateVariables)
{
    // The number of N sets the width: a shorter counter is padded with zeros and a longer one
    // keeps its last digits. A single N writes the counter whole, sign included.
    const struct {
        const char* format;
        std::int32_t counter;
        const char* expected;
    } cases[] = {
        {"F«AA»«MM»«NNNN»", 7, "F24030007"},
        {"F«AA»«MM»«NNNN»", 12345, "F24032345"},  // the last four digits
        {"«N»/«NNN»/«NNNNN»", 42, "42/042/00042"},
        {"«N»", -3, "-3"},
        {"FACT-«AAAA»-«JJ»", 1, "FACT-2024-05"},  // «JJ» is evaluated, though not offered
        {"D«XX»«NNN»", 5, "D«XX»005"},            // an unknown name stays as written
        {"B«nnn»", 5, "B«nnn»"},                  // names are compared exactly
        {"", 9, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        unsigned char out[256];
        ORVExpandNoFacture(TypedText(c.format).bytes, c.counter, march5, 255, out);
        EXPECT_EQ(NumberUtf8(out), c.expected);
    }
    unsigned char cut[256];
    // The full text would be FACT-2024-00007. The limit counts characters of the result, so the
    // cut can fall inside the counter.
    ORVExpandNoFacture(TypedText("FACT-«AAAA»-«NNNNN»").bytes, 7, march5, 12, cut);
    EXPECT_EQ(NumberUtf8(cut), "FACT-2024-00");

    // The variables menus offer the first seven names.
    const ORVNoFactureVarProvider provider(1, march5);
    ASSERT_EQ(provider.GetNbOfVariables(), 7);
    VariablesInfos last;
    provider.GetVariablesInfos(7, &last);
    EXPECT_EQ(NumberUtf8(last.name), "MM");
}

TEST_F(DocumentNumbering, TheTypedBeginningOfATemplateProposesItsNextNumberWithoutTakingIt)
{
    // What is typed is compared with the template's own text, variables included, and not with the
    // number it expands to. "A«aa" therefore matches, and the whole template is then expanded with
    // the counter as it stands.
    SetSequences("A«AA»«MM»«NNNN»", 41, "École«NNN»", 8, "FACT-«AAAA»-«NNNNN»", 3);
    const struct {
        const char* typed;
        const char* expected;
    } cases[] = {
        {"a", "A24030041"},                                // case ignored
        {"A«aa", "A24030041"},                             // as many characters as typed
        {"e", "École008"},                                 // accents ignored
        {"ECOLE«", "École008"}, {"fact", "FACT-2024-00"},  // cut to a voucher's 12 characters
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        unsigned char result[256] = {0};
        EXPECT_TRUE(group.GetNextNoPiece(TypedText(c.typed).bytes, march5, result));
        EXPECT_EQ(NumberUtf8(result), c.expected);
    }
    // The counters are unchanged, so asking again would propose the same number.
    EXPECT_EQ(Unpacked(Read().next1), 41);
    EXPECT_EQ(Unpacked(Read().next2), 8);
    EXPECT_TRUE(messages.next1.empty()) << "a proposal stores nothing";
}

TEST_F(DocumentNumbering, NoTemplateBegunAnswersFalseAndLeavesTheOutputAlone)
{
    SetSequences("A«AA»«MM»«NNNN»", 1, "", 1, "", 1);
    // "A2" begins the number A24030001 but not the template, so it matches nothing. The empty text
    // matches nothing either, even beside empty templates, and a text longer than the template
    // can't be its beginning.
    for (const char* typed : {"", "B", "A2", "A«AA»«MM»«NNNN»X"}) {
        SCOPED_TRACE(typed);
        unsigned char result[256];
        CPUtf8ToPString("inchangé", result);
        EXPECT_FALSE(group.GetNextNoPiece(TypedText(typed).bytes, march5, result));
        EXPECT_EQ(NumberUtf8(result), "inchangé");
    }
}

TEST_F(DocumentNumbering, ValidatingTheCurrentNumberMovesOnlyItsSequenceAndStoresTheSettings)
{
    SetSequences("A«AA»«MM»«NNNN»", 41, "B«NNN»", 8, "FACT-«AAAA»-«NNNNN»", 3);
    // Validation compares with the expanded number, ignoring case as the proposal does, and then
    // moves the counter from 41 to 42.
    EXPECT_TRUE(group.ValidateNextNoPiece(TypedText("a24030041").bytes, march5));
    EXPECT_EQ(Unpacked(Read().next1), 42);
    EXPECT_EQ(Unpacked(Read().next2), 8);
    EXPECT_EQ(messages.next1, (std::vector<std::int32_t>{42}));

    // The next one proposed is the following number.
    unsigned char result[256];
    ASSERT_TRUE(group.GetNextNoPiece(TypedText("A").bytes, march5, result));
    EXPECT_EQ(NumberUtf8(result), "A24030042");

    // The first letter leads to the second sequence: its counter goes from 8 to 9 while the other
    // two stay.
    EXPECT_TRUE(group.ValidateNextNoPiece(TypedText("B008").bytes, march5));
    EXPECT_EQ(Unpacked(Read().next1), 42);
    EXPECT_EQ(Unpacked(Read().next2), 9);
    EXPECT_EQ(Unpacked(Read().next3), 3);

    // A number as proposed validates even when its template expands beyond
    // a voucher's 12 characters.
    ASSERT_TRUE(group.GetNextNoPiece(TypedText("F").bytes, march5, result));
    // The proposal was cut to FACT-2024-00, which lacks the end of the counter. It is accepted
    // because the expected number is cut the same way before they are compared.
    EXPECT_TRUE(group.ValidateNextNoPiece(result, march5));
    EXPECT_EQ(Unpacked(Read().next3), 4);
}

TEST_F(DocumentNumbering, TheFirstSequenceOfTheFirstLetterDecidesAlone)
{
    SetSequences("A«AA»«MM»«NNNN»", 41, "A-«NNN»", 8, "", 1);
    // A24030040 is one behind the counter. A-008 is the second sequence's current number, but the
    // first template also starts with A and its number differs, so the search ends there. No
    // template starts with Z, and an empty number names no sequence.
    const std::vector<const char*> refused = {"A24030040", "A-008", "Z001", ""};
    for (const char* number : refused) {
        SCOPED_TRACE(number);
        EXPECT_FALSE(group.ValidateNextNoPiece(TypedText(number).bytes, march5));
    }
    EXPECT_EQ(Unpacked(Read().next1), 41);
    EXPECT_EQ(Unpacked(Read().next2), 8);
    EXPECT_TRUE(messages.next1.empty()) << "nothing stored";
}

TEST_F(DocumentNumbering, EachKindProposesItsTemplateWithItsCounterAndTheDocumentsDate)
{
    const struct {
        const char* format;
        std::int32_t counter;
        const char* facture;
    } cases[] = {
        {"F«AA»«MM»«NNNN»", 7, "F24030007"},
        {"F«AA»«MM»«NNNN»", 12345, "F24032345"},
        {"FACT-«AAAA»-«NNNNN»", 7, "FACT-2024-00"},  // the first 12 characters
        {"F«JJ»/«N»", 7, "F05/7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        SetFactures(c.format, c.counter);
        long counter = 0;
        unsigned char number[256];
        // The function returns the buffer it was given, which lets the calls below be used
        // directly as expressions. With false as last argument the counter is reported but not
        // moved.
        EXPECT_EQ(group.GetNextNoFacture(&counter, march5, number, false), number);
        EXPECT_EQ(NumberUtf8(number), c.facture);
        EXPECT_EQ(counter, c.counter);
        // «XX» is not a variable and stays as written, and «NNN» keeps three digits: the counter
        // 12445 gives "445".
        EXPECT_EQ(NumberUtf8(group.GetNextNoDevis(&counter, march5, number, false)),
                  "D«XX»" + std::to_string(c.counter + 100).substr(std::to_string(c.counter + 100).size() - 3));
        EXPECT_EQ(counter, c.counter + 100);
        // "BL05" already takes 4 of the 12 characters, which leaves at most 8 for the counter.
        EXPECT_EQ(NumberUtf8(group.GetNextNoBL(&counter, march5, number, false)),
                  "BL05" + std::to_string(c.counter + 200).substr(0, 8));
        EXPECT_EQ(counter, c.counter + 200);
    }
}

TEST_F(DocumentNumbering, ANumberTakenIsInTheGroupFileBeforeItIsGiven)
{
    SetFactures("F«AA»«MM»«NNNN»", 7);
    long counter = 0;
    unsigned char first[256];
    unsigned char second[256];
    group.GetNextNoFacture(&counter, march5, first, false);
    group.GetNextNoFacture(&counter, march5, second, false);
    EXPECT_EQ(NumberUtf8(first), NumberUtf8(second)) << "a proposal reserves nothing";
    EXPECT_TRUE(messages.nextNoFacture.empty());
    ORVUserFacturesPrefs stored;
    // Setting the preferences in the helper did not write this block either, so the block found
    // further down can only come from the number taken.
    EXPECT_FALSE(Stored(1027, &stored)) << "nothing written by proposals";

    unsigned char taken[256];
    // Taking the number hands out 7 and leaves 8 in three places: the announcement, the stored
    // block and the group's current settings.
    group.GetNextNoFacture(&counter, march5, taken, true);
    EXPECT_EQ(NumberUtf8(taken), "F24030007");
    EXPECT_EQ(counter, 7) << "the counter before it moved on";
    EXPECT_EQ(messages.nextNoFacture, (std::vector<std::int32_t>{8}));
    ASSERT_TRUE(Stored(1027, &stored));
    EXPECT_EQ(Unpacked(stored.nextNoFacture), 8);
    EXPECT_EQ(Unpacked(ReadFactures().nextNoFacture), 8);
    EXPECT_EQ(NumberUtf8(group.GetNextNoFacture(&counter, march5, taken, false)), "F24030008");

    // A write the file refuses gives no number and moves nothing.
    storage.refuse = true;
    CPUtf8ToPString("inchangé", taken);
    // The write has to succeed before anything else shows: the buffer keeps its old text, the
    // counter stays at 8 and no second announcement is made.
    EXPECT_THROW(group.GetNextNoFacture(&counter, march5, taken, true), CPException);
    storage.refuse = false;
    EXPECT_EQ(NumberUtf8(taken), "inchangé");
    EXPECT_EQ(Unpacked(ReadFactures().nextNoFacture), 8);
    EXPECT_EQ(messages.nextNoFacture.size(), 1u);
}

TEST_F(DocumentNumbering, ACounterAtItsLargestValueIsRefusedNeverWrapped)
{
    const std::int32_t largest = std::numeric_limits<std::int32_t>::max();
    SetFactures("F«N»", largest);
    long counter = 0;
    unsigned char number[256];
    // The last number can still be proposed, since that needs no following value. Taking it would
    // have to store 2147483648, which 32 bits can't hold, so the call throws before it writes or
    // announces anything.
    EXPECT_EQ(NumberUtf8(group.GetNextNoFacture(&counter, march5, number, false)), "F2147483647");
    EXPECT_THROW(group.GetNextNoFacture(&counter, march5, number, true), CPException);
    EXPECT_EQ(Unpacked(ReadFactures().nextNoFacture), largest);
    EXPECT_TRUE(messages.nextNoFacture.empty());

    SetSequences("A«N»", largest);
    // Validation obeys the same limit. The number does match, and the refusal comes only from the
    // counter that can't move on.
    EXPECT_THROW(group.ValidateNextNoPiece(TypedText("A2147483647").bytes, march5), CPException);
    EXPECT_EQ(Unpacked(Read().next1), largest);
    EXPECT_TRUE(messages.next1.empty());
}

TEST_F(DocumentNumbering, AValidatedVoucherNumberIsInTheGroupFile)
{
    SetSequences("A«AA»«MM»«NNNN»", 41);
    storage.refuse = true;
    // The number is right, so the exception comes from the refused write and not from the
    // comparison, which would have answered false.
    EXPECT_THROW(group.ValidateNextNoPiece(TypedText("A24030041").bytes, march5), CPException);
    storage.refuse = false;
    EXPECT_EQ(Unpacked(Read().next1), 41) << "a refused write moves nothing";
    EXPECT_TRUE(messages.next1.empty());

    // The same number validates once writing works again, because the failed attempt did not use
    // it up. The block read back from the group's preferences then holds 42.
    ASSERT_TRUE(group.ValidateNextNoPiece(TypedText("A24030041").bytes, march5));
    ORVUserAchatsPrefs stored;
    ASSERT_TRUE(Stored(1059, &stored));
    EXPECT_EQ(Unpacked(stored.next1), 42);
}

}  // namespace
