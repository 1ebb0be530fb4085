/*
 * Tests the column model behind a list header: sharing out widths, refreshing stored columns,
 * titles with images, sorting, and the two stored forms. TestHeader keeps a sort order, while a
 * recording controller and a listener note what the header reports and in what order. Columns are
 * addressed by position, counted from 1, or by a signed ID that stays the same when columns move.
 * Stored forms are checked by writing to memory, altering single bytes, and reading the result
 * into another header. Where reading is refused, the tests also check that the earlier columns are
 * still there.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/CPCollaborators.h"
#include "framework/core/CPException.h"
#include "framework/lists/CPListController.h"
#include "framework/lists/CPListHeader.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/persistence/CPStream.h"
#include "system/SystemFeedback.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/ui/FeedbackTestSupport.h"

namespace {

constexpr CPListHeaderStyle kFixed = kCPColumnFixedWidth;
constexpr CPListHeaderStyle kElastic = kCPColumnElasticWidth;
// A column of this kind keeps its width while another can take up the difference: 33 stays 33
// beside an elastic column. As the last column, with only a fixed one before it, it grows to 130.
constexpr CPListHeaderStyle kFrozen = 0x0200;

// A list's header: it keeps a sort order when given one.
class TestHeader : public CPListHeader {
public:
    CPListView* GetList() override { return nullptr; }

    bool GetSortColumn(CPListHeaderColumnID* id, bool* ascending, CPListHeaderColumnID* id2, bool* ascending2) override
    {
        // Until an order has been set the outputs are left untouched, so a caller must look at the
        // result before reading them.
        if (!sorted)
            return false;
        *id = primary;
        *ascending = primaryAscending;
        *id2 = secondary;
        *ascending2 = secondaryAscending;
        return true;
    }
    // The one-argument SetSortColumn of the base class works out the new order and ends up here.
    // This override would hide that overload, which is why the using declaration below is needed.
    bool SetSortColumn(CPListHeaderColumnID id, bool ascending, CPListHeaderColumnID id2, bool ascending2) override
    {
        // The fields are set before the base class is called, so GetSortColumn already answers
        // with the new order during that call.
        sorted = true;
        primary = id;
        primaryAscending = ascending;
        secondary = id2;
        secondaryAscending = ascending2;
        return CPListHeader::SetSortColumn(id, ascending, id2, ascending2);
    }
    using CPListHeader::SetSortColumn;

    bool sorted = false;
    CPListHeaderColumnID primary = 0, secondary = 0;
    bool primaryAscending = true, secondaryAscending = true;
};

class RecordingController : public CPListController {
public:
    void refresh() override { calls.push_back("refresh"); }
    void resetAllColumns() override { calls.push_back("reset"); }
    // The column's ID arrives as a Pascal string of its decimal digits, so column -7 is recorded
    // as "sort -7 down".
    void sortColumn(const unsigned char* id, bool ascending) override
    {
        calls.push_back("sort " + Bytes(id) + (ascending ? " up" : " down"));
    }
    std::vector<std::string> calls;
};

// Records 'LSTH' codes with their position ("1@3"; "8" without data).
class HeaderMessages : public CPListener {
public:
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* data) override
    {
        if (message != kCPListHeaderMessage)
            return;
        std::string entry = std::to_string(code);
        // The data, when present, is a 32-bit position; it is turned into text at once and no
        // pointer is kept after the call.
        if (data)
            entry += "@" + std::to_string(*static_cast<std::uint32_t*>(data));
        seen.push_back(entry);
    }
    std::vector<std::string> seen;
};

// Turns the outcome of a call into one number: -1 if nothing was thrown, -2 for an unknown type,
// the error of a CPException as it is, and a bare short raised by 1000. A result of 7 is thus a
// CPException, while 1006 is a thrown short with the value 6.
short ExceptionCode(const std::function<void()>& call)
{
    try {
        call();
    } catch (const CPException& e) {
        return e.GetError();
    } catch (short code) {
        return static_cast<short>(1000 + code);  // bare codes read as 1000 + code
    } catch (...) {
        return -2;
    }
    return -1;
}

// Lists the widths of visible columns only, so the result gets shorter when a computation hides
// one.
std::vector<short> Widths(const CPListHeader& header)
{
    std::vector<short> widths;
    for (unsigned int i = 1; i <= header.GetNbOfColumns(); ++i) {
        CPListHeaderItem item;
        header.GetColumn(i, &item);
        if (item.visible)
            widths.push_back(item.width);
    }
    return widths;
}

std::string Title(const CPListHeader& header, unsigned int position)
{
    PStr title;
    header.GetColumn(position, title);
    return title.Text();
}

// ---------------------------------------------------------------------------

struct WidthCase {
    const char* name;
    std::vector<std::tuple<short, short, CPListHeaderStyle>> columns;  // wanted, min, kind
    short width;
    std::vector<short> expected;  // widths of the columns left visible
};

// One pixel of the given width is not shared out: 501 gives 500, and 301 gives 70 + 50 + 180 =
// 300. When a column is given up a second pixel goes, so 86 gives 49 + 35 = 84.
class WidthComputation : public testing::TestWithParam<WidthCase> {};

TEST_P(WidthComputation, SharesTheWidthOutAsTheKindsSay)
{
    // Shrinking follows the wanted widths. At 101 there are 100 to share, the elastic column falls
    // to its minimum of 20, and 80 * 70 / 120 is cut to 46, which leaves 34 for the other fixed
    // column. At 86 the minimums add up to 85, equal to what is left, and that already counts as
    // not fitting.
    const WidthCase& c = GetParam();
    TestHeader header;
    CPListHeaderColumnID id = 1;
    for (auto [wanted, min, kind] : c.columns)
        header.AddColumn(id++, true, wanted, min, 2000, PStr("c"), kind);
    header.CalculateColumns(c.width);
    EXPECT_EQ(Widths(header), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WidthComputation,
    testing::Values(
        WidthCase{"OneElastic", {{1000, 20, kElastic}}, 501, {500}},
        WidthCase{"RoomForAll", {{70, 45, kFixed}, {50, 20, kFixed}, {1000, 20, kElastic}}, 301, {70, 50, 180}},
        WidthCase{"FixedShrink", {{70, 45, kFixed}, {50, 20, kFixed}, {1000, 20, kElastic}}, 101, {46, 34, 20}},
        WidthCase{"MinimumsDoNotFit", {{70, 45, kFixed}, {50, 20, kFixed}, {1000, 20, kElastic}}, 86, {49, 35}},
        WidthCase{
            "FrozenKeepsItsWidth", {{70, 45, kFixed}, {33, 10, kFrozen}, {1000, 20, kElastic}}, 301, {70, 33, 197}},
        WidthCase{"FrozenLastTakesTheRest", {{70, 45, kFixed}, {33, 10, kFrozen}}, 201, {70, 130}}),
    [](const testing::TestParamInfo<WidthCase>& info) { return std::string(info.param.name); });

TEST(ListHeader, WidthComputationEdges)
{
    TestHeader header;
    header.AddColumn(1, true, 70, 45, 100, PStr("a"), kFixed);
    header.AddColumn(2, true, 1000, 20, 2000, PStr("b"), kElastic);
    header.AddColumn(3, false, 80, 20, 100, PStr("hidden"), kFixed);
    // -1 stands for "no computation yet". A width of 0 is ignored, so it remains -1 and the
    // columns keep the widths they were given.
    EXPECT_EQ(header.GetColumnsWidth(), -1);
    header.CalculateColumns(0);
    EXPECT_EQ(header.GetColumnsWidth(), -1);
    EXPECT_EQ(Widths(header), (std::vector<short>{70, 1000}));

    // Giving up a column is part of the columns: the elastic one is hidden.
    header.CalculateColumns(60);
    // The minimums 45 + 20 = 65 exceed 59, so the elastic column goes and the other gets 60 - 2 =
    // 58, still above its minimum of 45.
    EXPECT_EQ(header.GetColumnsWidth(), 58);
    EXPECT_FALSE(header.ColumnIsVisible(2));
    EXPECT_EQ(Widths(header), (std::vector<short>{58}));

    // A column hidden for lack of space does not come back by itself when the width grows; it has
    // to be shown again first.
    header.ShowColumn(2, true);
    header.CalculateColumns(201);
    EXPECT_EQ(Widths(header), (std::vector<short>{70, 130}));
    EXPECT_EQ(header.ColumnOffset(1), 0);
    // Column 3 is hidden and takes no room, so its offset is the right edge of column 2. Position
    // 0 asks for the total width, here 200 as well.
    EXPECT_EQ(header.ColumnOffset(3), 200);
    EXPECT_EQ(header.ColumnOffset(0), 200);
    // Offsets run from 0, so column 1 covers 0 to 69 and offset 70 is the first one in column 2.
    EXPECT_EQ(header.OffsetColumn(69), 1u);
    EXPECT_EQ(header.OffsetColumn(70), 2u);
    EXPECT_EQ(header.OffsetColumn(500), 4u);  // right of every column: N + 1
    EXPECT_EQ(header.GetVisibleColumnPosition(2), 2u);
    EXPECT_EQ(header.GetVisibleColumnPosition(3), 0u);

    // With nothing visible, even the minimums "do not fit" and nothing moves.
    TestHeader empty;
    empty.AddColumn(1, false, 50, 20, 100, PStr("a"), kFixed);
    // A width of 1 leaves 0 to share, and the minimums also add up to 0, which counts as not
    // fitting. There is no column to give up, and the call must still return.
    empty.CalculateColumns(1);
    EXPECT_EQ(empty.GetNbOfVisibleColumns(), 0u);
}

TEST(ListHeader, CheckColumnRefreshesAStoredColumnAndKeepsTheUsersChoices)
{
    TestHeader header;
    header.AddColumn(1, true, 10, 5, 200, PStr("Old"), 0);
    header.AddColumn(2, false, 300, 5, 400, PStr("Hidden"), 0);
    header.AddColumn(3, false, 50, 5, 100, PStr("Shown"), 0);
    HeaderMessages messages;
    // The listener is added after the columns, so the messages checked at the end come from the
    // CheckColumn calls alone.
    header.AddListener(&messages, true);

    // After the ID come "always visible" and "visible when new", then width, minimum, maximum,
    // title, style and the ID to insert before. For a column that exists, the proposed width of 80
    // is not used: the stored width is kept and brought into the new range.
    header.CheckColumn(1, false, true, 80, 30, 200, PStr("Date"), 0x0101, 0);
    header.CheckColumn(2, false, true, 80, 30, 250, PStr("Libell\x8E"), 0, 0);
    header.CheckColumn(3, true, false, 80, 30, 250, PStr("Solde"), 0, 0);
    header.CheckColumn(4, false, true, 90, 20, 200, PStr("Inserted"), 0, 2);

    CPListHeaderItem item;
    header.GetColumn(1, &item);
    EXPECT_EQ(item.width, 30);  // raised to the new minimum
    EXPECT_EQ(item.wantedWidth, 30);
    EXPECT_EQ(item.style, 0x0101);
    EXPECT_EQ(Title(header, 1), "Date");
    EXPECT_TRUE(item.visible);
    header.GetColumn(header.IdToColumn(2), &item);
    EXPECT_EQ(item.width, 250);              // lowered to the new maximum
    EXPECT_FALSE(item.visible);              // stays hidden: not always visible
    // The order is now 1, 4, 2, 3, so position 4 is the column with ID 3, the one checked as
    // always visible.
    EXPECT_TRUE(header.ColumnIsVisible(4));  // shown because always visible
    EXPECT_EQ(header.ColumnToId(2), 4);      // the new column went before id 2
    EXPECT_EQ(header.IdToColumn(2), 3u);
    // Code 7 is sent for each of the three refreshed columns and 1 for the inserted one, with its
    // new position 2; the single 8 follows that insertion.
    EXPECT_EQ(messages.seen, (std::vector<std::string>{"7@1", "7@2", "7@3", "1@2", "8"}));
}

TEST(ListHeader, ImageTitlesAndCaptions)
{
    TestHeader header;
    header.AddColumn(1, true, 50, 20, 100, PStr("Solde [up]"), kCPColumnImageTitle);
    header.AddColumn(2, true, 50, 20, 100, PStr("Pointage"), kCPColumnImageExtra);

    // The image name is the part in brackets. Setting an image replaces that part and keeps the
    // caption, which reads back as "Solde" without the brackets or the space before them.
    EXPECT_TRUE(header.SetColumnImage(1, PStr("down")));
    EXPECT_EQ(Title(header, 1), "Solde [down]");
    PStr caption;
    header.GetColumn(1, nullptr, nullptr, caption);
    EXPECT_EQ(caption.Text(), "Solde");

    // With this style the new image name replaces the whole title and the style bit changes to
    // kCPColumnImageTitle. A title without brackets then serves as its own caption.
    EXPECT_TRUE(header.SetColumnImage(2, PStr("down")));
    EXPECT_EQ(Title(header, 2), "down");
    CPListHeaderStyle style = 0;
    header.GetColumn(2, nullptr, nullptr, nullptr, &style);
    EXPECT_EQ(style, kCPColumnImageTitle);
    header.GetColumn(2, nullptr, nullptr, caption);
    EXPECT_EQ(caption.Text(), "down");

    // A plain title drops both image bits; titles stop at 31 characters.
    EXPECT_TRUE(header.SetColumn(1, PStr("A title that is far longer than thirty-one")));
    EXPECT_EQ(Title(header, 1), "A title that is far longer than");
    header.GetColumn(1, nullptr, nullptr, nullptr, &style);
    EXPECT_EQ(style, 0);
    // Positions count from 1 and there are two columns, so 3 and 0 are refused with false; no
    // exception is thrown here, unlike for moving and resizing.
    EXPECT_FALSE(header.SetColumnImage(3, PStr("x")));
    EXPECT_FALSE(header.SetColumn(0, PStr("x")));
    EXPECT_FALSE(header.GetColumn(3, caption));
}

// Truncation shows the name in brackets if there is one, and otherwise drops a part in parentheses
// along with the surrounding spaces. A lone "[" yields an empty name, the edge case where nothing
// follows the bracket.
TEST(ListHeader, DisplayNames)
{
    struct {
        const char* title;
        bool truncate;
        const char* shown;
    } cases[] = {
        {"Montant (EUR)", true, "Montant"},
        {"  Montant  (EUR)", true, "Montant"},
        {"Solde [up]", true, "up"},
        {"Solde [up]", false, "Solde [up]"},
        {"Date", true, "Date"},
        {"[", true, ""},
    };
    for (const auto& c : cases) {
        PStr name;
        CPListHeaderDisplayName(PStr(c.title), c.truncate, name);
        EXPECT_EQ(name.Text(), c.shown) << c.title;
    }
}

TEST(ListHeader, EditingBroadcastsAndTellsTheController)
{
    TestHeader header;
    RecordingController controller;
    header.SetCocoaController(&controller);
    HeaderMessages messages;
    header.AddListener(&messages, true);

    EXPECT_EQ(header.AddColumn(1, true, 50, 20, 100, PStr("a"), 0), 1u);
    EXPECT_EQ(header.AddColumn(2, false, 50, 20, 100, PStr("b"), 0), 2u);
    // Inserting at position 1 makes the order c, a, b, so the resize below acts on "a" and the
    // later move to position 3 gives a, b, c.
    EXPECT_EQ(header.InsertColumn(1, 3, true, 50, 20, 100, PStr("c"), 0), 1u);
    header.ResizeColumn(2, 77);
    header.MoveColumn(1, 3);
    EXPECT_TRUE(header.ShowColumn(2, true));
    EXPECT_FALSE(header.ShowColumn(2, true));
    EXPECT_FALSE(header.ShowColumn(9, true));
    header.CheckColumns();
    // Codes 1, 3, 4 and 5 report an addition, a resize, a move and a show, and 9 comes from
    // CheckColumns. A move carries the old position. Adding the hidden "b" sends no 8, and the two
    // ShowColumn calls that return false send nothing.
    EXPECT_EQ(messages.seen,
              (std::vector<std::string>{"1@1", "8", "1@2", "1@1", "8", "3@2", "8", "4@1", "8", "5@2", "8", "9"}));
    EXPECT_EQ(controller.calls.back(), "refresh");
    EXPECT_EQ(header.ColumnToId(3), 3);
    CPListHeaderItem item;
    header.GetColumn(1, &item);
    EXPECT_EQ(item.wantedWidth, 77);

    // Invalid positions are refused before anything changes or is sent.
    const std::size_t sent = messages.seen.size();
    // The lambda lets ExceptionCode run the call itself. The plain 7 shows that a CPException is
    // thrown, since a bare code would read as 1007.
    EXPECT_EQ(ExceptionCode([&] { header.ResizeColumn(0, 10); }), 7);
    EXPECT_EQ(ExceptionCode([&] { header.MoveColumn(1, 4); }), 7);
    EXPECT_EQ(ExceptionCode([&] { header.HandleLackOfSpace(1, 9); }), 7);
    EXPECT_EQ(messages.seen.size(), sent);
    EXPECT_EQ(header.ColumnToId(1), 1);
}

TEST(ListHeader, SortClicks)
{
    TestHeader header;
    RecordingController controller;
    header.SetCocoaController(&controller);

    // Unsorted: the clicked column becomes the ascending primary.
    header.SetSortColumn(4);
    EXPECT_EQ(controller.calls.back(), "sort 4 up");

    // The primary clicked again flips and also becomes the secondary.
    header.SetSortColumn(4);
    EXPECT_EQ(header.primary, 4);
    EXPECT_FALSE(header.primaryAscending);
    // The former order, column 4 ascending, is moved down as a whole, which is why the secondary
    // has the same ID but the opposite direction.
    EXPECT_EQ(header.secondary, 4);
    EXPECT_TRUE(header.secondaryAscending);
    EXPECT_EQ(controller.calls.back(), "sort 4 down");

    // Another column keeps the direction and demotes the former primary.
    header.SetSortColumn(-7);
    EXPECT_EQ(header.primary, -7);
    EXPECT_FALSE(header.primaryAscending);
    EXPECT_EQ(header.secondary, 4);
    EXPECT_FALSE(header.secondaryAscending);
    EXPECT_EQ(controller.calls.back(), "sort -7 down");

    // With Option, the clicked column becomes the secondary; again, it flips.
    {
        KeysHeld option(0x0800);
        // The primary stays at -7. The new secondary starts out descending, the direction in
        // force, and the second call turns it to ascending.
        header.SetSortColumn(2);
        EXPECT_EQ(header.primary, -7);
        EXPECT_EQ(header.secondary, 2);
        EXPECT_FALSE(header.secondaryAscending);
        header.SetSortColumn(2);
        EXPECT_TRUE(header.secondaryAscending);
    }

    // The platform list reports a click with the direction it shows.
    header.SortChanged(5, true);
    EXPECT_EQ(header.primary, 5);
    EXPECT_TRUE(header.primaryAscending);
    EXPECT_EQ(header.secondary, -7);
    EXPECT_FALSE(header.secondaryAscending);
}

// ---------------------------------------------------------------------------
// Stored forms

void FillColumns(TestHeader& header)
{
    header.AddColumn(1, true, 80, 20, 200, PStr("Date"), 0x0101);
    header.AddColumn(-300, false, 120, 30, 400, PStr("Libell\x8E (\x80)"), kCPColumnImageTitle);
    // Font and size are kept as one more hidden column record, so two added columns give a count
    // of three.
    header.SetTextFontAndSize(3, 11);
}

std::vector<unsigned char> StreamBytes(TestHeader& header, const CPDataEncoding& encoding)
{
    CPHandleStream stream(true, true);
    header.PutTo(stream, encoding);
    const Handle handle = stream;
    const auto* bytes = reinterpret_cast<const unsigned char*>(*handle);
    return std::vector<unsigned char>(bytes, bytes + stream.GetLength());
}

// Takes the bytes by value because the stream is given a pointer to modifiable data; the caller's
// vector stays as it was, and exceptions pass through to the caller.
void ReadStream(TestHeader& header, std::vector<unsigned char> bytes, const CPDataEncoding& encoding)
{
    CPPtrStream stream(bytes.data(), unsigned(bytes.size()));
    header.GetFrom(stream, encoding);
}

// Compares whole records byte by byte, so even the bytes behind a short title must match. That is
// stricter than comparing field by field.
bool SameColumns(const CPListHeader& a, const CPListHeader& b)
{
    if (a.GetNbOfColumns() != b.GetNbOfColumns())
        return false;
    for (unsigned int i = 1; i <= a.GetNbOfColumns(); ++i) {
        CPListHeaderItem x, y;
        a.GetColumn(i, &x);
        b.GetColumn(i, &y);
        if (std::memcmp(&x, &y, sizeof x) != 0)
            return false;
    }
    return true;
}

// The parameter true selects the big-endian encoding and false the little-endian one.
class StoredColumns : public testing::TestWithParam<bool> {
protected:
    CPDataEncoding Encoding() const
    {
        return GetParam() ? CPDataEncoding(CPMacPowerPCEncoding()) : CPDataEncoding(CPMacIntelEncoding());
    }
};

TEST_P(StoredColumns, StreamFormRoundTripsWithTheFontRecord)
{
    TestHeader header;
    FillColumns(header);
    EXPECT_EQ(header.GetNbOfColumns(), 3u);  // the font record counts
    EXPECT_EQ(header.GetNbOfVisibleColumns(), 1u);
    EXPECT_FALSE(header.ColumnIsVisible(3));

    const std::vector<unsigned char> bytes = StreamBytes(header, Encoding());
    // The stream starts with three 4-byte numbers, version, count and record size, followed by 48
    // bytes per record: 12 + 144 = 156.
    ASSERT_EQ(bytes.size(), 12u + 3 * 48);
    const bool big = GetParam();
    // Small values fit in the lowest byte, which comes last in big-endian order and first in
    // little-endian order; hence offset 3 or 0.
    EXPECT_EQ(bytes[big ? 3 : 0], 1);    // version
    EXPECT_EQ(bytes[big ? 7 : 4], 3);    // count
    EXPECT_EQ(bytes[big ? 11 : 8], 48);  // record size
    // The second record's id, -300, in the encoding's byte order.
    const std::size_t id = 12 + 48;
    // As a 16-bit number -300 is 0xFED4, so the byte 0xFE comes first in big-endian order and 0xD4
    // in little-endian order.
    EXPECT_EQ(bytes[id], big ? 0xFE : 0xD4);
    EXPECT_EQ(bytes[id + 1], big ? 0xD4 : 0xFE);

    TestHeader read;
    ReadStream(read, bytes, Encoding());
    EXPECT_TRUE(SameColumns(header, read));
    EXPECT_EQ(read.GetTextFont(0), 3);
    EXPECT_EQ(read.GetTextSize(12), 11);

    read.ClearColumns();
    EXPECT_EQ(read.GetNbOfColumns(), 0u);
    // Clearing removes the font record with the columns, so the getters fall back to the value
    // passed in. Above, the recorded 3 and 11 won over the 0 and 12 passed there.
    EXPECT_EQ(read.GetTextFont(5), 5);
    EXPECT_EQ(read.GetTextSize(12), 12);
}

TEST_P(StoredColumns, LayoutRecordRoundTripsThroughAResourceSet)
{
    CPMemoryResourceStorage storage(Encoding());
    CPResourceSet set(storage, 'LSTH', kCPVariableSize);
    TestHeader header;
    FillColumns(header);
    header.SaveLayout(set, 128, PStr("Courant"));
    // A layout has a 2-byte count and then the records, with no version or record size: 2 + 144 =
    // 146.
    EXPECT_EQ(set.GetResourceSize(128), 2u + 3 * 48);

    TestHeader read;
    // This column must be gone after loading, which shows that a layout replaces the columns and
    // is not merged with them.
    read.AddColumn(9, true, 10, 10, 10, PStr("replaced"), 0);
    EXPECT_TRUE(read.LoadLayout(set, 128));
    EXPECT_TRUE(SameColumns(header, read));
    // A missing layout is reported with false and leaves the loaded columns alone.
    EXPECT_FALSE(read.LoadLayout(set, 129));
    EXPECT_TRUE(SameColumns(header, read));
}

INSTANTIATE_TEST_SUITE_P(ByteOrders, StoredColumns, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "BigEndian" : "LittleEndian");
});

TEST(ListHeader, StreamFormFailures)
{
    TestHeader source;
    FillColumns(source);
    const CPMacPowerPCEncoding encoding;
    const std::vector<unsigned char> good = StreamBytes(source, encoding);

    TestHeader header;
    // A column with its own ID, so a failed read that had already touched the header would be
    // noticed.
    header.AddColumn(5, true, 10, 10, 10, PStr("kept"), 0);

    std::vector<unsigned char> newer = good;
    newer[3] = 2;
    // 1006 means that a bare 6 was thrown; the failure below arrives as a CPException instead, so
    // callers have to expect both kinds.
    EXPECT_EQ(ExceptionCode([&] { ReadStream(header, newer, encoding); }), 1006);
    EXPECT_EQ(header.ColumnToId(1), 5);

    // A count above the records there is refused and the columns stay.
    std::vector<unsigned char> longCount = good;
    longCount[7] = 4;
    EXPECT_EQ(ExceptionCode([&] { ReadStream(header, longCount, encoding); }), kCPStreamEndError);
    EXPECT_EQ(header.ColumnToId(1), 5);

    // Records of another size are not read.
    std::vector<unsigned char> size47 = good;
    size47[11] = 47;
    // The data is cut to match the smaller record size, so the size alone is what differs. No
    // exception follows, but the kept column is gone and the header is empty.
    size47.resize(12 + 3 * 47);
    ReadStream(header, size47, encoding);
    EXPECT_EQ(header.GetNbOfColumns(), 0u);

    // Version 0 reads as 1.
    std::vector<unsigned char> version0 = good;
    version0[3] = 0;
    ReadStream(header, version0, encoding);
    EXPECT_TRUE(SameColumns(source, header));
}

TEST(ListHeader, LayoutRecordLengths)
{
    TestHeader source;
    FillColumns(source);
    const CPMacIntelEncoding encoding;
    std::vector<unsigned char> records(3 * 48);
    {
        CPListHeaderColumns copy;
        copy.LoadArray(source.GetColumns());
        // Room for the 2-byte count and the three records. The count is dropped afterwards so that
        // the lambda below can put other counts in front of the same records.
        std::vector<unsigned char> block(2 + records.size());
        CPSaveArrayToPtr(copy, block.data(), unsigned(block.size()), encoding);
        std::memcpy(records.data(), block.data() + 2, records.size());
    }
    auto layout = [&](std::vector<unsigned char> count) {
        count.insert(count.end(), records.begin(), records.end());
        return count;
    };

    TestHeader header;
    const std::vector<unsigned char> short16 = layout({3, 0});
    header.LoadLayout(short16.data(), unsigned(short16.size()), encoding);
    EXPECT_TRUE(SameColumns(source, header));

    header.ClearColumns();
    // The count may also take 4 bytes. With a count of 3 the total length tells the forms apart: 2
    // + 144 = 146 or 4 + 144 = 148.
    const std::vector<unsigned char> long32 = layout({3, 0, 0, 0});
    header.LoadLayout(long32.data(), unsigned(long32.size()), encoding);
    EXPECT_TRUE(SameColumns(source, header));

    // The first has 147 bytes, which fits neither form. The second claims four records, needing
    // 194 bytes in the short form, but has 146. Both throw a bare 8 and keep the columns.
    for (const std::vector<unsigned char>& bad : {layout({3, 0, 0}), layout({4, 0})}) {
        EXPECT_EQ(ExceptionCode([&] { header.LoadLayout(bad.data(), unsigned(bad.size()), encoding); }), 1008);
        EXPECT_TRUE(SameColumns(source, header));
    }

    // No data is not an error: it empties the header, where a wrong length would have left it
    // alone.
    header.LoadLayout(nullptr, 0, encoding);
    EXPECT_EQ(header.GetNbOfColumns(), 0u);
}

TEST(ListHeaderItem, EncodingSwapsTheSixNumbersOnly)
{
    CPListHeaderItem item(0x0102, true, 0x0304, 0x0506, 0x0708, PStr("Libell\x8E"), 0x090A);
    // Set apart from the width so that the expected bytes show which of the two is stored first.
    item.wantedWidth = 0x0B0C;
    CPListHeaderItem stored = item;
    stored.Encode(CPMacPowerPCEncoding());
    const auto* bytes = reinterpret_cast<const unsigned char*>(&stored);
    const unsigned char expected[] = {0x01, 0x02, 1, 0, 0x03, 0x04, 0x0B, 0x0C, 0x05, 0x06, 0x07, 0x08};
    EXPECT_EQ(std::memcmp(bytes, expected, sizeof expected), 0);
    EXPECT_EQ(Bytes(stored.title), "Libell\x8E");
    // The style is the sixth number and sits behind the title field, in the last two bytes of the
    // 48-byte record.
    EXPECT_EQ(bytes[46], 0x09);
    stored.Decode(CPMacPowerPCEncoding());
    EXPECT_EQ(std::memcmp(&stored, &item, sizeof item), 0);

    // A title that grows past the field in UTF-8 is cut before a whole
    // character, never inside one.
    std::string accented = "a" + std::string(20, '\x8E');
    CPListHeaderItem utf8(1, true, 1, 1, 1, PStr(accented.substr(0, 21)), 0);
    utf8.Encode(CPDataEncoding(kCPLittleEndianIntegers, kCPUTF8Strings, kCP1904Dates));
    // The title is 1 + 20 * 2 = 41 bytes in UTF-8. Fifteen accented characters end at byte 31 and
    // a sixteenth would end at 33, past the field's 32, so the cut comes at 31. The last byte kept
    // is 0xA9, the second half of a whole character.
    EXPECT_EQ(utf8.title[0], 31);
    EXPECT_EQ(utf8.title[31], 0xA9);
    EXPECT_EQ(utf8.title[32], 0);

    // The record's own constructor keeps 32 characters.
    CPListHeaderItem longTitle(1, true, 1, 1, 1, PStr("0123456789012345678901234567890123456789"), 0);
    // One more than the 31 that a title set through the header's SetColumn keeps, so the two
    // limits must not be taken for the same.
    EXPECT_EQ(Bytes(longTitle.title).size(), 32u);
}

}  // namespace
