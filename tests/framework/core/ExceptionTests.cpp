/*
 * Checks how an exception carries a code and a message, and how it is shown to the user. The
 * message comes either from a numbered list entry or from text given by the thrower. ReportOf
 * throws a value and calls CPReportCurrentException in the handler, with dialogs going to a
 * recorder whose contents the tests then compare.
 */
#include "framework/core/CPException.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(Exception, CodeAloneCarriesTheGenericMessage)
{
    const CPException e(5);
    EXPECT_EQ(e.GetError(), 5);
    EXPECT_EQ(static_cast<short>(e), 5);
    EXPECT_EQ(Bytes(e.GetErrorStr()), "Une erreur est intervenue\xCA!");
}

TEST(Exception, ListReferenceAloneCarriesCodeOneAndTheEntry)
{
    // With two numbers the arguments are list and entry, and the code falls back to 1; with three
    // the code comes first.
    const CPException e(258, 2);
    EXPECT_EQ(e.GetError(), 1);
    EXPECT_EQ(Bytes(e.GetErrorStr()), "Une erreur de m\x8Emoire est intervenue\xCA!");

    const CPException withCode(-108, 258, 4);
    EXPECT_EQ(withCode.GetError(), -108);
    EXPECT_EQ(Bytes(withCode.GetErrorStr()), "Une erreur de ressource est intervenue\xCA!");
}

TEST(Exception, UnknownListGivesAnEmptyMessageButKeepsTheCode)
{
    const CPException e(9, 999, 1);
    EXPECT_EQ(e.GetError(), 9);
    // Byte 0 of the string is its length, so zero there means an empty message.
    EXPECT_EQ(e.GetErrorStr()[0], 0);
}

TEST(Exception, TextIsKeptWholeAndCopiedWithTheException)
{
    // 255 is the most a one-byte length can count, so this catches a copy that drops the last
    // character.
    PStr text(std::string(255, 'x'));
    CPException e(text);
    EXPECT_EQ(e.GetError(), 1);
    text.bytes[1] = 'y';  // the exception holds its own copy

    const CPException copy = e;
    EXPECT_EQ(Bytes(copy.GetErrorStr()), std::string(255, 'x'));

    const CPException coded(42, PStr("abc"));
    EXPECT_EQ(coded.GetError(), 42);
    EXPECT_EQ(Bytes(coded.GetErrorStr()), "abc");
}

namespace {

template <typename Thrown>
CPRecordingDialogs ReportOf(Thrown thrown)
{
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope scope(dialogs);
    try {
        throw thrown;
    } catch (...) {
        // The call takes no argument and has to run inside the handler, while the thrown value is
        // still the current exception.
        CPReportCurrentException();
    }
    return dialogs;
}

}  // namespace

TEST(Exception, CancellationInEitherFormShowsNothing)
{
    // Code 0 stands for a cancelled action, whether thrown as an exception or as a bare short.
    EXPECT_TRUE(ReportOf(CPException(0)).shown.empty());
    EXPECT_TRUE(ReportOf(static_cast<short>(0)).shown.empty());
}

TEST(Exception, ReportingShowsCodeAndMessage)
{
    struct Case {
        const char* name;
        CPRecordingDialogs dialogs;
        // A value with a code gives "Erreur : 12, " and then its message; the runtime_error has no
        // such code, so the generic sentence stands alone and its own "x" is not shown.
        std::string expected;
    } cases[] = {
        {"exception", ReportOf(CPException(12, PStr("Disque plein"))), "Erreur : 12, Disque plein"},
        {"bare code", ReportOf(static_cast<short>(-43)), "Erreur : -43, Une erreur est intervenue\xCA!"},
        {"other", ReportOf(std::runtime_error("x")), "Une erreur est intervenue\xCA!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.dialogs.shown.size(), 1u);
        EXPECT_EQ(c.dialogs.shown[0].message, c.expected);
        EXPECT_EQ(c.dialogs.shown[0].defaultButton, "OK");
        EXPECT_EQ(c.dialogs.shown[0].cancelButton, "");
    }
}
