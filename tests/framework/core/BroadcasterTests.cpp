#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "framework/core/CPCollaborators.h"
#include "framework/core/CPException.h"

namespace {

struct Heard {
    unsigned int code;
    std::vector<unsigned int> data;  // the indices a message carries
};

// Records what it hears and runs an optional action inside ListenTo.
class Recorder : public CPListener {
public:
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override
    {
        ++calls;
        std::vector<unsigned int> indices;
        if (message == kCPArrayMessage && data) {
            const auto* values = static_cast<const std::uint32_t*>(data);
            indices.assign(values, values + (code >= kCPArrayItemMoved ? 2 : 1));
        }
        heard.push_back({code, indices});
        if (onMessage)
            onMessage(from);
    }
    std::vector<unsigned int> Codes() const
    {
        std::vector<unsigned int> codes;
        for (const Heard& h : heard)
            codes.push_back(h.code);
        return codes;
    }

    int calls = 0;
    std::vector<Heard> heard;
    std::function<void(CPBroadcaster*)> onMessage;
};

TEST(Broadcaster, ServesListenersInOrderAndHonoursUnique)
{
    CPBroadcaster b;
    std::vector<int> order;
    Recorder first, second;
    first.onMessage = [&](CPBroadcaster*) { order.push_back(1); };
    second.onMessage = [&](CPBroadcaster*) { order.push_back(2); };
    EXPECT_FALSE(b.AddListener(&first, false));
    EXPECT_FALSE(b.AddListener(&second, true));
    EXPECT_TRUE(b.AddListener(&second, true));  // already there: kept once
    b.BroadcastMessage('TEST', 1, nullptr);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));

    b.AddListener(&first, false);  // attached twice: hears everything twice
    first.calls = 0;
    b.BroadcastMessage('TEST', 2, nullptr);
    EXPECT_EQ(first.calls, 2);
    b.RemoveListener(&first);
    first.calls = 0;
    b.BroadcastMessage('TEST', 3, nullptr);
    EXPECT_EQ(first.calls, 1);
}

TEST(Broadcaster, ListenerRemovingItselfIsNotCalledAgainAndLeavesNoHole)
{
    CPBroadcaster b;
    Recorder leaving, staying;
    leaving.onMessage = [&](CPBroadcaster* from) { from->RemoveListener(&leaving); };
    b.AddListener(&leaving, false);
    b.AddListener(&staying, false);
    b.BroadcastMessage('TEST', 1, nullptr);
    b.BroadcastMessage('TEST', 2, nullptr);
    EXPECT_EQ(leaving.calls, 1);
    EXPECT_EQ(staying.calls, 2);
    EXPECT_FALSE(b.IsListening(&leaving));

    // No null place is left: a listener added now is served right after the
    // one that stayed, and removing it empties nothing else.
    Recorder late;
    std::vector<int> order;
    staying.onMessage = [&](CPBroadcaster*) { order.push_back(1); };
    late.onMessage = [&](CPBroadcaster*) { order.push_back(2); };
    b.AddListener(&late, false);
    b.BroadcastMessage('TEST', 3, nullptr);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(Broadcaster, ListenerRemovedByAnotherDuringABroadcastIsSkipped)
{
    CPBroadcaster b;
    Recorder remover, removed;
    remover.onMessage = [&](CPBroadcaster* from) { from->RemoveListener(&removed); };
    b.AddListener(&remover, false);
    b.AddListener(&removed, false);
    b.BroadcastMessage('TEST', 1, nullptr);
    EXPECT_EQ(removed.calls, 0);
}

TEST(Broadcaster, ListenerAddedDuringABroadcastHearsTheSameMessage)
{
    CPBroadcaster b;
    Recorder adder, added;
    adder.onMessage = [&](CPBroadcaster* from) { from->AddListener(&added, true); };
    b.AddListener(&adder, false);
    b.BroadcastMessage('TEST', 7, nullptr);
    ASSERT_EQ(added.calls, 1);
    EXPECT_EQ(added.heard[0].code, 7u);
}

TEST(Broadcaster, AFailingListenerStopsNoOtherAndItsFailureReachesTheSender)
{
    CPBroadcaster b;
    const std::vector<std::function<void()>> throwers = {
        [] { throw CPException(3); },
        [] { throw short(4); },
        [] { throw std::runtime_error("listener"); },
    };
    for (const auto& doThrow : throwers) {
        Recorder thrower, next;
        thrower.onMessage = [&](CPBroadcaster*) { doThrow(); };
        b.AddListener(&thrower, false);
        b.AddListener(&next, false);
        EXPECT_ANY_THROW(b.BroadcastMessage('TEST', 1, nullptr));
        EXPECT_EQ(next.calls, 1);
        b.RemoveListener(&thrower);
        b.RemoveListener(&next);
    }
    // Of two failures the first goes on; the broadcaster is sound after it.
    Recorder first, second, last;
    first.onMessage = [](CPBroadcaster*) { throw short(1); };
    second.onMessage = [](CPBroadcaster*) { throw short(2); };
    b.AddListener(&first, false);
    b.AddListener(&second, false);
    b.AddListener(&last, false);
    short caught = 0;
    try {
        b.BroadcastMessage('TEST', 1, nullptr);
    } catch (short code) {
        caught = code;
    }
    EXPECT_EQ(caught, 1);
    EXPECT_EQ(last.calls, 1);
    b.RemoveListener(&first);
    b.RemoveListener(&second);
    b.BroadcastMessage('TEST', 2, nullptr);
    EXPECT_EQ(last.calls, 2);
}

TEST(Broadcaster, AFailingListenerThatDeletesTheBroadcasterStillReachesTheSender)
{
    auto* b = new CPBroadcaster;
    Recorder deleter;
    deleter.onMessage = [&](CPBroadcaster* from) {
        delete from;
        throw short(9);
    };
    b->AddListener(&deleter, false);
    EXPECT_THROW(b->BroadcastMessage('TEST', 1, nullptr), short);
}

TEST(Broadcaster, NestedBroadcastRunsCompletelyFirst)
{
    CPBroadcaster b;
    Recorder first, second;
    first.onMessage = [&](CPBroadcaster* from) {
        if (first.calls == 1)
            from->BroadcastMessage('TEST', 2, nullptr);
    };
    b.AddListener(&first, false);
    b.AddListener(&second, false);
    b.BroadcastMessage('TEST', 1, nullptr);
    EXPECT_EQ(second.Codes(), (std::vector<unsigned int>{2, 1}));
}

TEST(Broadcaster, EitherSideMayBeDestroyedFirst)
{
    auto listener = std::make_unique<Recorder>();
    CPBroadcaster b1, b2, b3;
    for (CPBroadcaster* b : {&b1, &b2, &b3})
        b->AddListener(listener.get(), false);
    listener.reset();
    for (CPBroadcaster* b : {&b1, &b2, &b3})
        EXPECT_NO_THROW(b->BroadcastMessage('TEST', 1, nullptr));

    Recorder survivor;
    {
        CPBroadcaster gone;
        gone.AddListener(&survivor, false);
        b1.AddListener(&survivor, false);
    }
    // The listener no longer points to the broadcaster that went away: its
    // own destruction only detaches from b1.
    b1.BroadcastMessage('TEST', 1, nullptr);
    EXPECT_EQ(survivor.calls, 1);
}

TEST(Broadcaster, ListenerMayDestroyTheBroadcasterInsideABroadcast)
{
    auto b = std::make_unique<CPBroadcaster>();
    Recorder killer, after;
    killer.onMessage = [&](CPBroadcaster*) { b.reset(); };
    b->AddListener(&killer, false);
    b->AddListener(&after, false);
    b->BroadcastMessage('TEST', 1, nullptr);
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(after.calls, 0);
}

// --- broadcasting arrays

struct ArrayFixture : ::testing::Test {
    void SetUp() override { array.AddListener(&recorder, false); }
    CPBroadcastArray_T<int> array;
    Recorder recorder;
};

TEST_F(ArrayFixture, EveryChangeIsReportedWithItsIndices)
{
    struct Case {
        const char* name;
        std::function<void(CPBroadcastArray_T<int>&)> op;
        std::vector<Heard> expected;
    };
    const std::vector<Case> cases = {
        {"clear", [](auto& a) { a.Clear(); }, {{1, {}}, {2, {}}}},
        {"set", [](auto& a) { a.SetArrayItem(2, 9); }, {{5, {2}}}},
        {"add", [](auto& a) { a.AddItem(9); }, {{6, {4}}}},
        {"insert", [](auto& a) { a.InsertItem(2, 9); }, {{7, {2}}}},
        {"insert past the end", [](auto& a) { a.InsertItem(99, 9); }, {{7, {99}}}},
        {"delete", [](auto& a) { a.DeleteItem(3); }, {{8, {3}}}},
        {"move", [](auto& a) { a.MoveItemToIndex(1, 3); }, {{9, {1, 3}}}},
        {"swap", [](auto& a) { a.SwapItems(3, 1); }, {{10, {3, 1}}}},
        {"load items",
         [](auto& a) {
             int v[2] = {4, 5};
             a.LoadItems(2, v);
         },
         {{3, {}}, {4, {}}}},
        {"index error",
         [](auto& a) {
             try {
                 a.DeleteItem(9);
             } catch (const CPException&) {
             }
         },
         {}},
    };
    for (const auto& c : cases) {
        array.Clear();
        for (int v : {30, 10, 20})
            array.AddItem(v);
        recorder.heard.clear();
        c.op(array);
        ASSERT_EQ(recorder.heard.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(recorder.heard[i].code, c.expected[i].code) << c.name;
            EXPECT_EQ(recorder.heard[i].data, c.expected[i].data) << c.name;
        }
    }
}

TEST_F(ArrayFixture, IndicesTravelWhole)
{
    array.SetNumItems(70000);
    recorder.heard.clear();
    array.SetArrayItem(70000, 1);
    array.SwapItems(66000, 70000);
    ASSERT_EQ(recorder.heard.size(), 2u);
    EXPECT_EQ(recorder.heard[0].data, (std::vector<unsigned int>{70000}));
    EXPECT_EQ(recorder.heard[1].data, (std::vector<unsigned int>{66000, 70000}));
}

TEST_F(ArrayFixture, LoadingIsAnnouncedOnceForTheOutermostLoad)
{
    {
        CPStackArrayLoad outer(array);
        CPStackArrayLoad inner(array);
        EXPECT_TRUE(array.IsLoading());
        int v[1] = {1};
        array.LoadItems(1, v);
    }
    EXPECT_FALSE(array.IsLoading());
    EXPECT_EQ(recorder.Codes(), (std::vector<unsigned int>{3, 4}));
    EXPECT_FALSE(array.EndLoading());
    EXPECT_FALSE(array.StartLoading());
    EXPECT_TRUE(array.StartLoading());
}

TEST_F(ArrayFixture, SortingReportsEverySwap)
{
    for (int v : {3, 1, 2})
        array.AddItem(v);
    recorder.heard.clear();
    array.SortArray(nullptr, [](const int& k, const int& i, unsigned int, void*) { return std::int64_t(k) - i; });
    ASSERT_FALSE(recorder.heard.empty());
    for (const Heard& h : recorder.heard)
        EXPECT_EQ(h.code, 10u);
    int first = 0, last = 0;
    array.GetArrayItem(1, &first);
    array.GetArrayItem(3, &last);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 3);
}

TEST_F(ArrayFixture, AssignmentKeepsListenersAndReportsOneLoad)
{
    CPBroadcastArray_T<int> other;
    for (int v : {1, 2})
        other.AddItem(v);
    array = other;
    EXPECT_EQ(array.GetNumItems(), 2u);
    EXPECT_EQ(recorder.Codes(), (std::vector<unsigned int>{3, 4}));
    EXPECT_TRUE(array.IsListening(&recorder));
    EXPECT_FALSE(other.IsListening(&recorder));
}

}  // namespace
