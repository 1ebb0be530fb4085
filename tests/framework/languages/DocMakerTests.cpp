// The document maker: output, pages, styles, columns, colours and variables.

#include "tests/framework/languages/DocMakerTestSupport.h"

#include "framework/core/CPException.h"
#include "framework/drawing/CPThemedDrawing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

// HPOS and VPOS give a single point, so the rectangle handed to DrawJustifString has equal left
// and right, and equal top and bottom.
TEST_F(DocMakerTest, TextLinesMakeOnePageWhoseMediaBoxIsTheDrawingRectangle)
{
    RecordedPdf& out = MakeDoc("TEXT\tTEXT=Bonjour,HPOS=10,VPOS=20\nTEXT\tTEXT=Suite,HPOS=10,VPOS=40\n");
    // The fixture builds its makers with a default CPPrintFormat too, so this rectangle is the one
    // the document was laid out in. The media box keeps its size but starts at 0,0.
    const Rect rect = CPPrintFormat().GetDrawingRect();
    EXPECT_EQ(out.mediaBox.x, 0);
    EXPECT_EQ(out.mediaBox.y, 0);
    EXPECT_EQ(out.mediaBox.width, rect.right - rect.left);
    EXPECT_EQ(out.mediaBox.height, rect.bottom - rect.top);
    EXPECT_EQ(out.pagesBegun, 1);
    EXPECT_EQ(out.pagesEnded, 1);
    EXPECT_TRUE(out.closed);
    EXPECT_THAT(Calls(out, {"DrawJustifString"}), ElementsAre("DrawJustifString(1,10,10,2,20,20,\"Bonjour\")",
                                                              "DrawJustifString(1,10,10,2,40,40,\"Suite\")"));
}

// Two NEWPAGE lines make three pages, because the first page is begun without one. NOPAGE is
// evaluated when its text is drawn, so the same line gives 1, 2 and 3.
TEST_F(DocMakerTest, EachNewPageStartsAPageAndNumbersIt)
{
    RecordedPdf& out = MakeDoc("TEXT\tTEXT=<NOPAGE>\nNEWPAGE\nTEXT\tTEXT=<NOPAGE>\nNEWPAGE\nTEXT\tTEXT=<NOPAGE>\n");
    EXPECT_EQ(out.pagesBegun, 3);
    EXPECT_EQ(out.pagesEnded, 3);
    // The recorded marks and drawing calls share one log, which proves that each number lands on
    // its own page and not merely that three numbers were drawn.
    EXPECT_THAT(Calls(out, {"BeginPage", "DrawLeftString"}),
                ElementsAre("BeginPage", "DrawLeftString(0,0,\"1\")", "BeginPage", "DrawLeftString(0,0,\"2\")",
                            "BeginPage", "DrawLeftString(0,0,\"3\")"));
}

// The test for the extension ignores case and looks at the end of the name, so "out.pdf.txt" still
// gets one. MakeDoc writes the completed path back into the caller's file, which must agree with
// the path given to the PDF service.
TEST_F(DocMakerTest, PdfExtensionIsAppendedOnlyWhenMissing)
{
    const struct {
        std::string given, made;
    } cases[] = {
        {"out", "out.pdf"}, {"out.pdf", "out.pdf"}, {"OUT.PDF", "OUT.PDF"}, {"out.pdf.txt", "out.pdf.txt.pdf"}};
    for (const auto& c : cases) {
        CPFileSpec output(root / c.given);
        EXPECT_TRUE(Make("TEXT\tTEXT=x\n").MakeDoc(&output));
        EXPECT_EQ(output.GetPath(), root / c.made) << c.given;
        EXPECT_EQ(pdf.outputs.back()->file.GetPath(), root / c.made) << c.given;
    }
}

// Four separate causes give false rather than an exception: an empty file, a service that refuses
// to create, a close that fails after the drawing is done, and no service at all.
TEST_F(DocMakerTest, MakeDocIsFalseWhenNoPdfCanBeMade)
{
    CPFileSpec empty;
    EXPECT_FALSE(Make("TEXT\tTEXT=x\n").MakeDoc(&empty));

    pdf.createSucceeds = false;
    CPFileSpec output(root / "refused");
    EXPECT_FALSE(Make("TEXT\tTEXT=x\n").MakeDoc(&output));

    pdf.createSucceeds = true;
    // Here the page is drawn normally, so the result has to come from Close and not just from the
    // creation of the output.
    pdf.closeSucceeds = false;
    EXPECT_FALSE(Make("TEXT\tTEXT=x\n").MakeDoc(&output));

    CPSetPdfService(nullptr);
    EXPECT_FALSE(Make("TEXT\tTEXT=x\n").MakeDoc(&output));
    // The fake is installed again so that the fixture ends with the service it set up.
    CPSetPdfService(&pdf);
}

// The INCLUDE line throws in the middle of the page. The output object is then destroyed without
// Close having been called, which is how a PDF service can tell an abandoned document from a
// finished one.
TEST_F(DocMakerTest, AnErrorOfTheDescriptionLeavesNoFinishedDocument)
{
    CPFileSpec output(root / "out");
    CPDocMaker& maker = Make("TEXT\tTEXT=avant\nINCLUDE\tFILE=../ailleurs.txt\nTEXT\tTEXT=après\n");
    EXPECT_THROW(maker.MakeDoc(&output), CPException);
    ASSERT_EQ(pdf.outputs.size(), 1u);
    EXPECT_FALSE(pdf.outputs[0]->closed);
    EXPECT_TRUE(pdf.outputs[0]->destroyed);

    // The maker does not draw on the discarded environment afterwards.
    auto stream = ScriptStream("TEXT\tTEXT=plus tard\n");
    // The environment belonged to the destroyed output, so a pointer kept by the maker would
    // dangle here. The TEXT line has to run without one.
    maker.ExecuteScript(stream.get(), 9);
}

// S is 10 when the style is declared and 20 when it is used, and the size comes out as 20.
// Evaluating at declaration would freeze it at 10.
TEST_F(DocMakerTest, StyleKeepsItsOptionsAsWrittenAndReadsThemWhenUsed)
{
    CPDocMaker& maker = Make("");
    auto stream = ScriptStream("SET\tNAME=S,VALUE=10\nSTYLE\tNAME=Big,SIZE=<S>,VAR=STYLENAME\nSET\tNAME=S,VALUE=20\n");
    maker.ExecuteScript(stream.get(), 1);
    unsigned char style[256];
    long level = 0;
    ASSERT_TRUE(maker.GetStyle(PStr("big"), &level, style));
    // NAME and VAR are taken out of the stored text, and each remaining option ends with a tab,
    // the form GetTextStyle reads.
    EXPECT_EQ(Bytes(style), "SIZE=<S>\t");
    EXPECT_EQ(level, 1);

    unsigned short font = 0, size = 0;
    unsigned char face = 0;
    RGBColor color;
    maker.GetTextStyle(style, &font, &size, &face, &color);
    EXPECT_EQ(size, 20);

    unsigned char value[256];
    long varLevel = 0;
    ASSERT_TRUE(maker.GetVar(PStr("STYLENAME"), &varLevel, value, 0));
    EXPECT_EQ(Bytes(value), "Big");
}

// The thirty options come to 470 bytes once each is ended by a tab, more than the 255 a Pascal
// string can hold. The maker throws instead of storing a shortened style.
TEST_F(DocMakerTest, AStyleTooLongForItsTextIsAnError)
{
    std::string options;
    for (int i = 0; i < 30; ++i)
        options += ",OPTION" + std::to_string(i) + "=valeur";
    CPFileSpec output(root / "out");
    EXPECT_THROW(Make("STYLE\tNAME=Long" + options + "\n").MakeDoc(&output), CPException);
}

// The second declaration replaces the first despite the different case, so "a" is drawn at 14. The
// style set by the script that DO runs outlives that script, so "b" is drawn at 30.
TEST_F(DocMakerTest, AStyleOfAnIncludedScriptWinsLaterLookups)
{
    Write(root / "styles.txt", "STYLE\tNAME=Titre,SIZE=30\n");
    RecordedPdf& out = MakeDoc(
        "STYLE\tNAME=Titre,SIZE=10\nSTYLE\tNAME=titre,SIZE=14\nTEXT\tTEXT=a,STYLE=Titre\n"
        "DO\tSCRIPT=styles.txt\nTEXT\tTEXT=b,STYLE=TITRE\n");
    EXPECT_THAT(Calls(out, {"SetTextStyle"}), ElementsAre("SetTextStyle(3,14,0,1)", "SetTextStyle(3,30,0,1)"));
}

// The setters answer true when they replaced an entry and false when they added one. A name
// already known at level 1 is added again at level 2, and a lookup then finds the level 2 entry.
TEST_F(DocMakerTest, SetStyleAndSetColumnReplaceOnlyAtTheSameLevel)
{
    CPDocMaker& maker = Make("");
    EXPECT_FALSE(maker.SetStyle(1, PStr("Corps"), PStr("SIZE=9\t")));
    EXPECT_TRUE(maker.SetStyle(1, PStr("CORPS"), PStr("SIZE=10\t")));
    EXPECT_FALSE(maker.SetStyle(2, PStr("corps"), PStr("SIZE=11\t")));
    unsigned char style[256];
    long level = 0;
    ASSERT_TRUE(maker.GetStyle(PStr("Corps"), &level, style));
    EXPECT_EQ(Bytes(style), "SIZE=11\t");
    EXPECT_EQ(level, 2);
    EXPECT_FALSE(maker.GetStyle(PStr("Autre"), &level, style));

    CPDocMakerColumn column;
    column.fWidth = 50;
    EXPECT_FALSE(maker.SetColumn(1, PStr("Prix"), column));
    column.fWidth = 60;
    EXPECT_TRUE(maker.SetColumn(1, PStr("PRIX"), column));
    CPDocMakerColumn found;
    ASSERT_TRUE(maker.GetColumn(PStr("prix"), &level, &found));
    EXPECT_EQ(found.fWidth, 60);
    // Replacing changes the contents but keeps the name as first written, so the spelling "PRIX"
    // is not stored.
    EXPECT_EQ(Bytes(found.fName), "Prix");
}

// Titles and contents are stored with their variables unevaluated. An unknown justification such
// as "nowhere" gives the default 2 instead of an error, and option names are matched without
// regard to case.
TEST_F(DocMakerTest, ColumnReadsItsOptions)
{
    CPDocMaker& maker = Make("");
    auto stream = ScriptStream(
        "COLUMN\tNAME=Libelle,VAR=COL,WIDTH=REMAINING,TITLE=<T>,TITLE_STYLE=Gras,title_hjustif=left,"
        "CONTENT=<LIB>,CONTENT_VJUSTIF=Top,CONTENT_HJUSTIF=nowhere\nCOLUMN\tNAME=Qte,WIDTH=40\n");
    maker.ExecuteScript(stream.get(), 1);
    CPDocMakerColumn column;
    long level = 0;
    ASSERT_TRUE(maker.GetColumn(PStr("libelle"), &level, &column));
    // REMAINING is stored as -1, and code that adds up widths has to allow for it.
    EXPECT_EQ(column.fWidth, -1);
    EXPECT_EQ(Bytes(column.fTitle), "<T>");
    EXPECT_EQ(Bytes(column.fTitleStyle), "Gras");
    EXPECT_EQ(column.fTitleHJustif, 1);
    EXPECT_EQ(column.fTitleVJustif, 3);
    EXPECT_EQ(Bytes(column.fContent), "<LIB>");
    EXPECT_EQ(column.fContentHJustif, 2);
    EXPECT_EQ(column.fContentVJustif, 1);
    ASSERT_TRUE(maker.GetColumn(PStr("Qte"), &level, &column));
    EXPECT_EQ(column.fWidth, 40);

    unsigned char value[256];
    ASSERT_TRUE(maker.GetVar(PStr("COL"), &level, value, 0));
    EXPECT_EQ(Bytes(value), "Libelle");
}

// Components are limited to 0 to 255 and then multiplied by 255: 300 becomes 255 and gives 0xFE01,
// and -4 becomes 0. The color is compared after failures as well, because "10,20" is refused yet
// has already written its first component, 2550.
TEST_F(DocMakerTest, ColoursByNameOrComponents)
{
    CPDocMaker& maker = Make("");
    const RGBColor unchanged{1, 2, 3};
    const struct {
        const char* text;
        bool read;
        RGBColor color;
    } cases[] = {
        {"red", true, kCPRedColor},
        {"Red", true, kCPRedColor},
        {"lightgray", true, {0xCCCC, 0xCCCC, 0xCCCC}},
        {"WHITE", true, kCPWhiteColor},
        {"255,0,0", true, {0xFE01, 0, 0}},
        {"0,128,1", true, {0, 128 * 255, 255}},
        {"300,-4,0", true, {0xFE01, 0, 0}},
        {"12", false, unchanged},
        {"rouge", false, unchanged},
        {"10,20", false, {10 * 255, 2, 3}},
    };
    for (const auto& c : cases) {
        RGBColor color = unchanged;
        EXPECT_EQ(maker.GetColor(PStr(c.text), &color), c.read) << c.text;
        EXPECT_EQ(color, c.color) << c.text;
    }
}

// An empty style gives font 3, size 12, plain face and black. Faces add up as QuickDraw bits, so
// BU is bold 1 plus underline 4.
TEST_F(DocMakerTest, StyleTextGivesFontSizeFaceAndColour)
{
    CPDocMaker& maker = Make("");
    maker.SetVar(1, PStr("C"), PStr("blue"), 0);
    const struct {
        const char* style;
        unsigned short font, size;
        unsigned char face;
        RGBColor color;
    } cases[] = {
        {"", 3, 12, 0, kCPBlackColor},
        {"font=Arial\tSIZE=9\tFACE=BU\tCOLOR=<C>\t", 5, 9, 5, kCPBlueColor},
        {"FACE=I\tface=B\tcolor=red\tSIZE\tSIZE=0\t", 3, 12, 2, kCPBlackColor},
    };
    for (const auto& c : cases) {
        // The outputs start with values that no case expects for font, size or colour, so a
        // default that was not written would show.
        unsigned short font = 0, size = 0;
        unsigned char face = 0;
        RGBColor color{9, 9, 9};
        maker.GetTextStyle(PStr(c.style), &font, &size, &face, &color);
        EXPECT_EQ(font, c.font) << c.style;
        EXPECT_EQ(size, c.size) << c.style;
        EXPECT_EQ(face, c.face) << c.style;
        EXPECT_EQ(color, c.color) << c.style;
    }
}

TEST_F(DocMakerTest, TableLineVariablesComeFromTheProviderFirst)
{
    MapProvider provider;
    provider.values = {{"P2", "deux"}, {"R", "du fournisseur"}};
    CPDocMaker& maker = Make("", &provider);
    maker.SetVar(1, PStr("P"), PStr("du script"), 0);
    maker.SetVar(1, PStr("Q"), PStr("q du script"), 0);
    maker.SetVar(1, PStr("R"), PStr("r du script"), 0);
    const struct {
        const char* text;
        short line;
        const char* value;
    } cases[] = {
        {"<P>", 2, "deux"},           {"<P>", 3, "du script"}, {"<Q>", 2, "q du script"},
        {"<R>", 0, "du fournisseur"}, {"<P>", 0, "du script"},
    };
    for (const auto& c : cases) {
        unsigned char value[256];
        EXPECT_EQ(Bytes(maker.EvaluateVar(PStr(c.text), c.line, value)), c.value) << c.text << c.line;
    }
    EXPECT_EQ(provider.kinds.front(), kCPDocVarDocMaker);

    // The line number is gone once the cell is evaluated.
    unsigned char value[256];
    EXPECT_EQ(Bytes(maker.EvaluateVar(PStr("<P>"), value)), "du script");
}

// The last argument of SetVar is the element index, 0 being used elsewhere for a plain variable.
// The form <L;2> reads the script's element directly, while a bare <L> still goes to the provider
// first.
TEST_F(DocMakerTest, ElementsOfScriptArraysAreNotAskedOfTheProvider)
{
    MapProvider provider;
    provider.values = {{"L", "du fournisseur"}};
    CPDocMaker& maker = Make("", &provider);
    maker.SetVar(1, PStr("L"), PStr("premier"), 1);
    maker.SetVar(1, PStr("L"), PStr("second"), 2);
    unsigned char value[256];
    EXPECT_EQ(Bytes(maker.EvaluateVar(PStr("<L;2>"), value)), "second");
    EXPECT_EQ(Bytes(maker.EvaluateVar(PStr("<L>"), value)), "du fournisseur");
}

// In print mode NEWPAGE starts nothing: Paginate reports one page, both texts land on it, and the
// page number remains 1.
TEST_F(DocMakerTest, PrintedPageRunsTheDescriptionOnThePageEnvironment)
{
    CPDocMaker& maker = Make("TEXT\tTEXT=<NOPAGE>,RIGHT_R=0,HJUSTIF=RIGHT\nNEWPAGE\nTEXT\tTEXT=ici\n");
    short across = 0, down = 0;
    bool order = true;
    maker.Paginate(Rect{0, 0, 800, 500}, &across, &down, &order);
    EXPECT_EQ(across, 1);
    EXPECT_EQ(down, 1);

    CPPrintFormat format;
    CPPrintSession session(maker, format);
    CPPrintDoc doc(session, format, 1, 1, 1, 1);
    CPPrintPage page(session, doc, format, 1, 1, 1);
    CPRecordingGraphicEnv env;
    // RIGHT_R is measured from the rectangle given here, so a distance of 0 puts the text at 600
    // and not at the 500 passed to Paginate.
    maker.PrintContents(doc, page, &env, Rect{0, 0, 800, 600});
    EXPECT_THAT(env.Calls({"DrawJustifString"}),
                ElementsAre("DrawJustifString(2,0,600,2,0,0,\"1\")", "DrawJustifString(1,0,0,2,0,0,\"ici\")"));
    EXPECT_EQ(maker.GetPageNumber(), 1);
}

}  // namespace
