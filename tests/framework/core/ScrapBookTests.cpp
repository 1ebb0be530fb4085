/*
 * Checks the typed scrap functions against an in-memory clipboard. The fixture installs it before
 * each test and puts the previous clipboard back afterwards, while the tests store bytes by type
 * and read them back through a handle.
 */
#include "framework/core/CPScrapBook.h"

#include "system/Clipboard.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ScrapBookTest : public ::testing::Test {
protected:
    ScrapBookTest()
    {
        auto memory = MakeMemoryClipboard();
        // The raw pointer is taken before ownership moves to InstallClipboard, so a test can still
        // look at the stored entries directly.
        clipboard = memory.get();
        mPrevious = InstallClipboard(std::move(memory));
    }
    ~ScrapBookTest() override { InstallClipboard(std::move(mPrevious)); }

    std::string Read(unsigned int type)
    {
        Handle h = nullptr;
        // The marker tells a type that is missing from an entry of zero bytes, which reads as an
        // empty text.
        if (!CPGetScrapData(type, &h))
            return "<none>";
        std::string bytes(*h, size_t(CPGetHandleSize(h)));
        CPDisposeHandle(h);
        return bytes;
    }

    Clipboard* clipboard;

private:
    std::unique_ptr<Clipboard> mPrevious;
};

TEST_F(ScrapBookTest, BytesComeBackUnderTheirTypeOnly)
{
    CPPutToScrap('TEXT', "D\0pense", 7);
    EXPECT_TRUE(CPScrapAvailable('TEXT'));
    EXPECT_EQ(std::string("D\0pense", 7), Read('TEXT'));
    EXPECT_FALSE(CPScrapAvailable('PICT'));

    // Putting clears what was there under other types.
    CPPutToScrap('PICT', "img", 3);
    EXPECT_FALSE(CPScrapAvailable('TEXT'));
    EXPECT_EQ("img", Read('PICT'));
}

TEST_F(ScrapBookTest, ZeroBytesLeaveAnEmptyEntryOfTheType)
{
    CPPutToScrap('TEXT', "", 0);
    EXPECT_TRUE(CPScrapAvailable('TEXT'));
    EXPECT_EQ("", Read('TEXT'));

    CPPutToScrap('CPTE', Handle(nullptr));
    EXPECT_TRUE(CPScrapAvailable('CPTE'));
    EXPECT_EQ("", Read('CPTE'));
}

TEST_F(ScrapBookTest, AHandleIsCopiedAndLeftToItsOwner)
{
    Handle h = CPNewHandle("ligne 1\rligne 2", 15);
    CPLockHandle(h);
    CPPutToScrap('TEXT', h);
    EXPECT_TRUE(CPIsHandleLocked(h));  // its lock state is kept
    CPDisposeHandle(h);
    EXPECT_EQ("ligne 1\rligne 2", Read('TEXT'));
}

TEST_F(ScrapBookTest, ATypeNeverPutGivesFalseAndLeavesTheOutputAlone)
{
    // The handle holds its own address, a value that is neither null nor a real block, so a write
    // to it would show.
    Handle untouched = reinterpret_cast<Handle>(&untouched);
    EXPECT_FALSE(CPGetScrapData('TEXT', &untouched));
    EXPECT_EQ(reinterpret_cast<Handle>(&untouched), untouched);
}

TEST_F(ScrapBookTest, TheTypeNameIsTheFourCharactersOfTheCodeInMemoryOrder)
{
    CPPutToScrap('TEXT', "x", 1);
    // With the usual packing of 'TEXT', a little-endian machine gives the name TXET, so the
    // expected name is copied from memory and not written out.
    const unsigned int code = 'TEXT';
    const std::string name(reinterpret_cast<const char*>(&code), 4);
    EXPECT_TRUE(clipboard->Get(name).has_value());
}

}  // namespace
