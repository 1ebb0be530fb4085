// The write faults of crash-point tests: the chosen write of a file stream
// is stopped or torn, every later write fails, and other files are spared.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "framework/persistence/CPFileStream.h"
#include "framework/persistence/CPStreamFaults.h"
#include "tests/system/FileSystemTestSupport.h"

namespace {

using StreamFaults = TemporaryFolderTest;

void Put(CPFileStream& stream, const std::string& text)
{
    // WriteData gets the count by address, so it may change it; the helper drops the result, and
    // only an exception reaches the caller.
    unsigned int count = static_cast<unsigned int>(text.size());
    stream.WriteData(text.data(), &count);
}

TEST_F(StreamFaults, ChosenWriteStopsOrTearsAndTheProcessWritesNoMore)
{
    const struct {
        CPStreamFault fault;
        std::string expected;
    } cases[] = {{CPStreamFault::Stop, "1111"}, {CPStreamFault::Tear, "111122"}};
    for (const auto& c : cases) {
        const auto path = root / "data";
        // Both cases write to the same path, so what the first left is removed before the second
        // starts.
        std::filesystem::remove(path);
        CPFileStream stream{CPFileSpec(path)};
        stream.Create(0, 0, false, false);
        stream.Open(kCPReadWriteAccess);
        {
            // Armed for the second write: 1111 goes through whole, and of 2222 Stop lets nothing
            // out while Tear lets out the first half, 22.
            CPStreamFaultsScope faults(2, c.fault);
            Put(stream, "1111");
            EXPECT_THROW(Put(stream, "2222"), CPSimulatedCrash);
            EXPECT_TRUE(CPStreamFaults::Crashed());
            EXPECT_THROW(Put(stream, "3333"), CPSimulatedCrash);
            EXPECT_THROW(stream.SetLength(0), CPSimulatedCrash);
            // The two calls refused after the crash are not counted, so the total stays at the
            // faulted write.
            EXPECT_EQ(2, CPStreamFaults::Writes());
        }
        Put(stream, "4");  // disarmed: writes again
        stream.Close();
        EXPECT_EQ(c.expected + "4", Read(path));
    }
}

TEST_F(StreamFaults, OnlyTheChosenFileIsCounted)
{
    CPFileStream chosen{CPFileSpec(root / "chosen")}, other{CPFileSpec(root / "other")};
    for (CPFileStream* stream : {&chosen, &other}) {
        stream->Create(0, 0, false, false);
        stream->Open(kCPReadWriteAccess);
    }
    CPStreamFaultsScope faults(1, CPStreamFault::Stop, root / "chosen");
    Put(other, "ab");
    Put(other, "cd");
    EXPECT_EQ(0, CPStreamFaults::Writes());
    EXPECT_THROW(Put(chosen, "x"), CPSimulatedCrash);
    // The crash is tied to the chosen path, so this write still succeeds after it and ef joins
    // abcd.
    Put(other, "ef");
    other.Close();
    EXPECT_EQ("abcdef", Read(root / "other"));
}

}  // namespace
