// The text view on the recording text host.

#include "tests/framework/ui/UiTestSupport.h"

#include "framework/core/CPCommand.h"
#include "framework/core/CPMemory.h"
#include "framework/ui/CPTextView.h"
#include "framework/ui/CPView.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Handler : public CPCommandHandler {
public:
    void BecomeTheTarget() override {}
    bool GetCommandState(unsigned long, bool*, bool*) override { return false; }
    bool DoCommand(unsigned long) override { return false; }
};

void Fill(CPText& text, const std::string& bytes)
{
    text.Clear();
    text.mText = CPNewHandle(bytes.data(), static_cast<long>(bytes.size()));
}

std::string BlockBytes(const CPText& text)
{
    return text.mText ? std::string(*text.mText, static_cast<std::size_t>(CPGetHandleSize(text.mText))) : std::string();
}

class TextViews : public RecordingHostsTest {
protected:
    Handler handler;
    CPContainerView root{nullptr, nullptr, 1, 0, 0, 400, 300, 0};
    CPTextView view{handler, nullptr, &root, 2, 10, 10, 200, 100, 0x30};
    CPRecordingTextViewHost& host = static_cast<CPRecordingTextViewHost&>(*view.GetCocoaController());
};

TEST_F(TextViews, WholeBlocksGoInAndComeOutByteForByte)
{
    CPText text;
    view.GetText(text);
    EXPECT_EQ(text.mText, nullptr);  // an empty view gives no handle

    // Mac Roman accents, line ends and a zero byte all come back.
    const std::string note(
        "Relev\x8E \x8E"
        "t\x8E\rabc\0def\r\n",
        20);
    Fill(text, note);
    view.SetText(text);
    EXPECT_EQ(host.Text(), note);
    CPText out;
    Fill(out, "old");
    view.GetText(out);
    EXPECT_EQ(BlockBytes(out), note);

    // A block without handle changes nothing; nor does a null buffer.
    CPText none;
    view.SetText(none);
    view.SetText(nullptr, 4);
    EXPECT_EQ(host.Text(), note);

    view.SetText("xyz\0w", 5);
    EXPECT_EQ(host.Text(), std::string("xyz\0w", 5));

    view.SetText("", 0);
    view.GetText(out);
    EXPECT_EQ(out.mText, nullptr);
}

TEST_F(TextViews, InsertionsReplaceTheSelection)
{
    view.SetText("Bonjour monde", 13);
    EXPECT_FALSE(view.TextIsSelected());
    host.Select(8, 5);
    EXPECT_TRUE(view.TextIsSelected());

    const unsigned char word[] = {5, 't', 'o', 'u', 's', ' '};
    view.InsertText(word);
    EXPECT_EQ(host.Text(), "Bonjour tous ");
    view.InsertText(static_cast<const unsigned char*>(nullptr));
    EXPECT_EQ(host.Text(), "Bonjour tous ");
}

TEST_F(TextViews, InsertingATextBlockChangesNothing)
{
    view.SetText("Bonjour monde", 13);
    host.Select(8, 5);
    CPText block;
    Fill(block, "l\x88");
    view.InsertText(block);
    CPText none;
    view.InsertText(none);
    EXPECT_EQ(host.Text(), "Bonjour monde");
    EXPECT_TRUE(view.TextIsSelected());
}

TEST_F(TextViews, EditingCommandsMoveTheSelectionThroughTheClipboard)
{
    view.SetText("un deux trois", 13);
    host.Select(3, 5);
    view.Cut();
    EXPECT_EQ(host.Text(), "un trois");
    EXPECT_EQ(hosts.Clipboard(), "deux ");
    EXPECT_FALSE(view.TextIsSelected());

    view.SelectAll();
    EXPECT_EQ(host.SelectionLength(), 8u);
    view.Copy();
    EXPECT_EQ(hosts.Clipboard(), "un trois");

    host.Select(0, 0);
    view.Copy();  // nothing selected: the clipboard stays
    EXPECT_EQ(hosts.Clipboard(), "un trois");
    view.Paste();
    EXPECT_EQ(host.Text(), "un troisun trois");

    host.Select(2, 6);
    view.Clear();
    EXPECT_EQ(host.Text(), "unun trois");
    EXPECT_EQ(hosts.Clipboard(), "un trois");  // Clear leaves the clipboard
}

TEST_F(TextViews, ColourPagesAndPlace)
{
    RGBColor colour{0xFFFF, 0x8000, 0};
    view.SetBackgroundColor(colour);
    EXPECT_EQ(host.BackgroundColor(), colour);

    short across = 0;
    short down = 0;
    bool acrossFirst = true;
    view.Paginate(Rect{0, 0, 5000, 5000}, &across, &down, &acrossFirst);
    EXPECT_EQ(across, 1);
    EXPECT_EQ(down, 1);
    EXPECT_FALSE(acrossFirst);

    EXPECT_EQ(CPRecordingViewOf(view)->Superview(), CPRecordingViewOf(root));
    EXPECT_EQ(FrameOf(view).x, 10);
    EXPECT_EQ(FrameOf(view).width, 200);
}

}  // namespace
