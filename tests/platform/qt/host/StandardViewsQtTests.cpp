// The standard views and the text view on the Qt hosts, offscreen.

#include "platform/qt/bridge/QtDrawingPlatform.h"
#include "platform/qt/bridge/QtImages.h"
#include "platform/qt/host/QtHostFactory.h"
#include "platform/qt/views/QtHosts.h"

#include "tests/framework/core/StringTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"

#include "framework/core/CPCommand.h"
#include "framework/core/CPMemory.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/ui/CPStandardViews.h"
#include "framework/ui/CPTextView.h"
#include "framework/ui/CPView.h"

#include <QClipboard>
#include <QGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Builds framework views straight from their constructors while the Qt factory is the installed
// host factory, then checks what the framework reports against the Qt widget underneath or against
// pixels grabbed from it. The base fixture starts the application and swaps the factory before a
// view exists, and puts the previous factory back once the test's views are gone. The text fixture
// adds one text view, and with it this handler, which refuses each command. Text travels as raw
// bytes through handles, so the helpers that fill and read them never depend on a terminator.
class Handler : public CPCommandHandler {
public:
    void BecomeTheTarget() override {}
    bool GetCommandState(unsigned long, bool*, bool*) override { return false; }
    bool DoCommand(unsigned long) override { return false; }
};

// Clear runs before the assignment, which overwrites mText without looking at what it held. The
// handle gets exactly the bytes of the string, with neither a length byte nor a terminator.
void Fill(CPText& text, const std::string& bytes)
{
    text.Clear();
    text.mText = CPNewHandle(bytes.data(), static_cast<long>(bytes.size()));
}

// The length comes from the handle, so zero bytes are kept. A null handle and an empty one both
// give an empty string; a test that must tell them apart has to look at mText itself.
std::string Bytes(const CPText& text)
{
    return text.mText ? std::string(*text.mText, static_cast<std::size_t>(CPGetHandleSize(text.mText))) : std::string();
}

class QtStandardViews : public ::testing::Test {
protected:
    QtStandardViews() : mPrevious(CPSetHostFactory(&hosts)) {}
    // Views that are members of a derived fixture or locals of a test are already destroyed here,
    // so the widgets they released can be deleted now. The factory is put back while hosts still
    // exists, since members are destroyed only after this body.
    ~QtStandardViews() override
    {
        CPSetHostFactory(mPrevious);
        DeleteReleasedWidgets();
    }

private:
    // Members are initialised in the order they are declared, so this one must stay first: the
    // application has to exist before a widget is made. The comma expression runs the call and
    // stores true.
    bool mApplication = (EnsureQtApplication(), true);
    CPHostFactory* mPrevious;

protected:
    QtHostFactory hosts;
};

class QtTextViews : public QtStandardViews {
protected:
    Handler handler;
    // Declared after handler, which its constructor takes by reference. The base fixture has
    // installed the Qt factory by then, and the unchecked cast in Edit relies on that.
    CPTextView view{handler, nullptr, nullptr, 2, 0, 0, 300, 200, 0};
    QTextEdit* Edit() { return static_cast<QtTextViewHost&>(*view.GetCocoaController()).TextEdit(); }

    // Leaves the view holding the given bytes, which is why some tests call it and ignore the
    // answer. A fresh CPText receives the result, so the input block cannot be mistaken for it.
    std::string RoundTrip(const std::string& bytes)
    {
        CPText in;
        Fill(in, bytes);
        view.SetText(in);
        CPText out;
        view.GetText(out);
        return Bytes(out);
    }
};

TEST_F(QtTextViews, TextsGoInAndComeOutByteForByte)
{
    CPText text;
    view.GetText(text);
    EXPECT_EQ(text.mText, nullptr);  // empty view: no handle

    const std::string releve =
        "Relev\x8E \x8E"
        "t\x8E";  // Mac Roman é
    EXPECT_EQ(RoundTrip(releve), releve);
    EXPECT_EQ(Edit()->toPlainText(), QString::fromUtf8("Relevé été"));

    // The first case states its length, 3 + 1 + 3 = 7, because a string made from the literal
    // alone would stop at the zero byte. The next three differ in their line ends, which must not
    // be converted into one another.
    const std::string cases[] = {
        std::string("abc\0def", 7),              // a zero byte keeps what follows
        "Ligne 1\rLigne 2\r\rfin\r",             // returns, as notes have them
        "Ligne 1\nLigne 2",                      // line feeds
        "Ligne 1\r\nLigne 2\r\n",                // both
        "100\xCA\x80 \xDB\xA5\xD0\xE1\xF0\xFF",  // non-breaking space, euro ...
    };
    for (const std::string& bytes : cases)
        EXPECT_EQ(RoundTrip(bytes), bytes);

    // A block without handle changes nothing.
    CPText none;
    view.SetText(none);
    view.GetText(text);
    // The loop's last text is still in the view, so this is what an ignored SetText must leave.
    EXPECT_EQ(Bytes(text), cases[4]);

    // A character without Mac Roman form comes out as "?".
    Edit()->setPlainText(QString::fromUtf8("Co\u00FBt \u2192 z\u00E9ro"));
    view.GetText(text);
    // This text was put into the widget directly, so its characters have to be converted: û gives
    // 0x9E and é gives 0x8E, while the arrow has no Mac Roman code.
    EXPECT_EQ(Bytes(text), "Co\x9Et ? z\x8Ero");
}

// A new line takes the line end the loaded text uses: a lone return after "a\rb", a return and
// line feed after "x\r\ny".
TEST_F(QtTextViews, LinesTypedByTheUserEndAsTheTextsDid)
{
    RoundTrip("a\rb");
    QTextCursor cursor = Edit()->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();  // Return typed at the end
    cursor.insertText(QStringLiteral("c"));
    CPText out;
    view.GetText(out);
    EXPECT_EQ(Bytes(out), "a\rb\rc");

    RoundTrip("x\r\ny");
    // The cursor is not moved first, so the expected text also shows that setting a text leaves
    // the cursor at its end.
    Edit()->textCursor().insertBlock();
    view.GetText(out);
    EXPECT_EQ(Bytes(out), "x\r\ny\r\n");
}

TEST_F(QtTextViews, InsertionAndEditingGoThroughTheSelectionAndTheClipboard)
{
    view.SetText("un deux trois", 13);
    EXPECT_FALSE(view.TextIsSelected());

    QTextCursor cursor = Edit()->textCursor();
    cursor.setPosition(3);
    // Positions lie between characters: 3 to 8 covers "deux " with its trailing space. textCursor
    // returns a copy, so the selection reaches the widget only through setTextCursor.
    cursor.setPosition(8, QTextCursor::KeepAnchor);
    Edit()->setTextCursor(cursor);
    EXPECT_TRUE(view.TextIsSelected());
    view.Cut();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("deux "));
    EXPECT_EQ(Edit()->toPlainText(), QStringLiteral("un trois"));

    // The cut left the cursor at 3, so pasting there rebuilds the original text.
    view.Paste();
    EXPECT_EQ(Edit()->toPlainText(), QStringLiteral("un deux trois"));

    view.SelectAll();
    EXPECT_TRUE(view.TextIsSelected());
    view.Copy();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("un deux trois"));

    cursor = Edit()->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    Edit()->setTextCursor(cursor);
    view.Clear();  // only the selection goes, the clipboard stays
    EXPECT_EQ(Edit()->toPlainText(), QStringLiteral("deux trois"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("un deux trois"));

    // A Pascal string: the length byte 4, then four Mac Roman characters. It lands at the front
    // because clearing the selection from 0 to 3 left the cursor at 0.
    const unsigned char word[] = {4, 'b', 'e', 'l', 0x8E};
    view.InsertText(word);
    EXPECT_EQ(Edit()->toPlainText(), QString::fromUtf8("belédeux trois"));

    // A whole text set is one edit: one undo puts the previous text back.
    view.SetText("nouveau\rtexte", 13);
    Edit()->undo();
    EXPECT_EQ(Edit()->toPlainText(), QString::fromUtf8("belédeux trois"));
}

TEST_F(QtTextViews, BackgroundFontAndPages)
{
    view.SetBackgroundColor(RGBColor{0xFFFF, 0x8000, 0});
    const QColor base = Edit()->palette().color(QPalette::Base);
    // A full channel comes out just below 1: 0xFFFF / 65536 is about 0.999985, inside the
    // tolerance, while dividing by 65535 would give 1 and fail. Green needs a tolerance too, as
    // QColor keeps 16 bits per channel and 32768 / 65535 is about 0.500008.
    EXPECT_NEAR(base.redF(), 0.99998, 1e-5);
    EXPECT_NEAR(base.greenF(), 0.5, 1e-5);
    EXPECT_DOUBLE_EQ(base.blueF(), 0);
    EXPECT_EQ(base.alphaF(), 1);

    EXPECT_EQ(Edit()->font().pixelSize(), 14);
    EXPECT_EQ(Edit()->textColor(), QColor(Qt::black));
    EXPECT_FALSE(Edit()->isReadOnly());

    // Each variable starts with a value other than the expected one, so the checks prove that
    // Paginate wrote all three.
    short across = 0, down = 0;
    bool acrossFirst = true;
    view.Paginate(Rect{0, 0, 10000, 10000}, &across, &down, &acrossFirst);
    EXPECT_EQ(across, 1);
    EXPECT_EQ(down, 1);
    EXPECT_FALSE(acrossFirst);
}

TEST_F(QtStandardViews, TheMessageIsWhiteTextCentredInAGreyBand)
{
    CPMessageView view(nullptr, nullptr, 2, 0, 0, 600, 100, 0, 24, 400, PStr("Aucune op\x8Eration \x88 afficher"));
    const QImage image = WidgetOf(view)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(image.size(), QSize(600, 100));
    image.save(QString::fromStdString(TestOutputPath("message.png")));

    const QColor grey(0xDD, 0xDD, 0xDD);
    // The bounds start inside out, so the first pixel that differs from the band sets all four.
    int white = 0, top = image.height(), bottom = -1, left = image.width(), right = -1, otherOutside = 0;
    // The environment fills a rectangle one pixel short of its top and
    // right edges (its frame rule): the band is what lies inside them.
    for (int y = 1; y < image.height(); ++y) {
        for (int x = 0; x < image.width() - 1; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c == grey)
                continue;
            // Anything else is text: white, or between white and the band
            // at the edges of the glyphs.
            const bool text = c.red() == c.green() && c.green() == c.blue() && c.red() > 0xDD;
            // Counts pixels that are coloured or darker than the band; glyph edges smoothed with
            // colour fringes would fail here as well.
            otherOutside += !text;
            white += c == QColor(Qt::white);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    EXPECT_EQ(otherOutside, 0);
    EXPECT_GT(white, 100);
    // Rows 33 to 67 lie evenly about the middle of the 100-pixel height, as column 300 halves the
    // 600-pixel width.
    EXPECT_GE(top, 33);
    EXPECT_LE(bottom, 67);
    EXPECT_NEAR((left + right) / 2.0, 300, 4);
}

TEST_F(QtStandardViews, TheBottomBarShowsItsPictureAndAMissingPictureNothing)
{
    CPWindowBottomView bottom(nullptr, nullptr, 2, 0, 0, 300, 22, 0);
    const QImage bar = WidgetOf(bottom)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    bar.save(QString::fromStdString(TestOutputPath("window-bottom.png")));
    // A dark line over a light gradient, stretched over the whole bar.
    EXPECT_LT(bar.pixelColor(150, 0).red(), 0xB0);
    // The last column is dark too, so the picture reaches the right edge and is not merely drawn
    // at its own size from the left.
    EXPECT_LT(bar.pixelColor(299, 0).red(), 0xB0);
    EXPECT_GT(bar.pixelColor(0, 5).red(), 0xD0);
    EXPECT_GT(bar.pixelColor(150, 5).red(), bar.pixelColor(150, 20).red());

    CPImageView missing(PStr("nowhere.tiff"), nullptr, nullptr, 3, 0, 0, 300, 22, 0);
    CPImageView unnamed(nullptr, nullptr, nullptr, 4, 0, 0, 300, 22, 0);
    EXPECT_EQ(WidgetOf(missing)->grab().toImage(), WidgetOf(unnamed)->grab().toImage());

    CPImageView named(PStr("window_bottom.tiff"), nullptr, nullptr, 5, 0, 0, 300, 22, 0);
    // QImage counts images of different formats as unequal, so this grab is converted to the
    // format bar already has.
    EXPECT_EQ(WidgetOf(named)->grab().toImage().convertToFormat(QImage::Format_RGB32), bar);
}

TEST_F(QtStandardViews, AnImageViewReadsItsPictureWhenMadeAndItsDrawingReadsNone)
{
    // The first start's assistant draws this one over its whole window; no
    // other test of this program draws it, so nothing holds it before.
    CPDrawingPlatform* previous = CPSetDrawingPlatform(&TheQtDrawingPlatform());
    // The counter runs for the whole program, so only differences from this value mean anything.
    const unsigned long before = QtApplicationImageReads();
    CPImageView view(PStr("assistant_background.png"), nullptr, nullptr, 6, 0, 0, 600, 420, 0);
    const unsigned long made = QtApplicationImageReads();
    const QImage drawn = WidgetOf(view)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const unsigned long afterDrawing = QtApplicationImageReads();
    // Restored before the checks, so a fatal assertion below cannot leave the Qt platform
    // installed for later tests.
    CPSetDrawingPlatform(previous);

    EXPECT_EQ(made, before + 1);
    EXPECT_EQ(afterDrawing, made);
    // What it draws is the picture itself, pixel for pixel.
    const QImage picture = QtApplicationImage(QStringLiteral("assistant_background.png"));
    // The picture must have the view's own size, or scaling would make the comparison below
    // meaningless.
    ASSERT_EQ(picture.size(), QSize(600, 420));
    EXPECT_EQ(drawn, picture.convertToFormat(QImage::Format_RGB32));
}

TEST_F(QtStandardViews, TabsShowTheirPanesAndReportEachChangeOnce)
{
    struct CountingTabView : CPTabView {
        using CPTabView::CPTabView;
        int changes = 0;
        void HandleSelectionChanged() override { ++changes; }
    };
    CountingTabView tabs(nullptr, nullptr, 1, 0, 0, 300, 200, 0);
    // Naming tabs as the parent is what adds a page for the pane, under the pane's number. The
    // size of -1 makes it fill the page, as the height check below shows.
    CPView first(nullptr, &tabs, 10, 0, 0, -1, -1, 0);
    CPView second(nullptr, &tabs, 20, 0, 0, -1, -1, 0);
    auto* widget = static_cast<QtTabViewHost&>(*tabs.GetCocoaController()).TabWidget();

    EXPECT_EQ(widget->count(), 2);
    EXPECT_EQ(widget->tabText(0), QString());
    EXPECT_EQ(WidgetOf(second)->parentWidget(), widget->widget(1));
    Rect content;
    tabs.GetContainerFrame(&content);
    EXPECT_GT(content.top, 0);
    EXPECT_EQ(WidgetOf(first)->height(), content.bottom - content.top);

    // Adding the first pane selected it and counted once; adding the second left the selection
    // alone.
    EXPECT_EQ(tabs.changes, 1);
    widget->tabBar()->setCurrentIndex(1);  // the user's click
    EXPECT_EQ(tabs.changes, 2);
    EXPECT_EQ(tabs.GetSelectedTabItem(), 20);
    tabs.SelectTabItem(10);
    tabs.SelectTabItem(10);
    // Only the first of the two calls changes the selection, so the count goes from 2 to 3.
    EXPECT_EQ(tabs.changes, 3);

    EXPECT_TRUE(tabs.InsertTabItem(30, 20, PStr("X")));
    EXPECT_EQ(tabs.GetNthTabItem(2), 30);
    // Items count from 1, unlike Qt's pages, and the new one goes in front of the item named: 10,
    // 30, 20. An unknown neighbour, such as 99 below, is refused.
    EXPECT_EQ(tabs.GetTabItemIndex(20), 3);
    EXPECT_FALSE(tabs.InsertTabItem(40, 99, PStr("Y")));
    EXPECT_EQ(tabs.changes, 3);
}

TEST_F(QtStandardViews, ABoxWithoutTitleLineGivesItsContentTheRoom)
{
    CPBoxView box(nullptr, nullptr, 1, 0, 0, 200, 120, 0, kCPPrimaryBox, PStr("Solde"));
    QGroupBox* widget = static_cast<QtBoxViewHost&>(*box.GetCocoaController()).Box();
    EXPECT_EQ(widget->title(), QStringLiteral("Solde"));
    Rect titled;
    box.GetContainerFrame(&titled);
    EXPECT_GT(titled.top, 0);

    box.SetTitle(PStr(""));
    EXPECT_TRUE(widget->title().isEmpty());
    Rect untitled;
    box.GetContainerFrame(&untitled);
    EXPECT_LT(untitled.top, titled.top);

    // Made after the title went, so it is laid out in the enlarged content area and takes its full
    // width.
    CPView inside(nullptr, &box, 2, 0, 0, -1, -1, 0);
    EXPECT_EQ(WidgetOf(inside)->width(), untitled.right - untitled.left);
}

}  // namespace
