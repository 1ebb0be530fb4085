// The register's list view: the texts of its cells for every kind of line,
// the running balances, the colours and faces of lines, what the cells
// draw on screen and on paper, and the corner button's column chooser.

#include <random>
#include <string>
#include <vector>

#include "app/records/ORVCompteRecords.h"
#include "framework/drawing/CPPrint.h"
#include "framework/drawing/CPThemedDrawing.h"
#include "tests/app/account/register/RegisterDisplayTestSupport.h"

namespace {

// A colour as the recording environment logs SetForeColor's argument.
std::string ColorText(const RGBColor& color)
{
    // The doubled parentheses are the call's own around those of the struct, so black reads
    // "((0,0,0))". The tests join this to "SetForeColor" and compare whole strings, so the spacing
    // and the decimal components must match the log exactly.
    return "((" + std::to_string(color.red) + "," + std::to_string(color.green) + "," + std::to_string(color.blue) +
           "))";
}

// The tests fill the account first, then call MakeRegister, and only then use the helpers that go
// through the list or its view. AddCategorie touches the account alone, so it can come before.
class RegisterViewTest : public RegisterDisplayTest {
protected:
    // The 1-based line of an operation line.
    unsigned int LineOf(unsigned int op)
    {
        // Lines count from 1, so 0 names no line. EXPECT_TRUE doesn't stop the test: a caller can
        // still go on with this value after a failed search.
        unsigned int line = 0;
        EXPECT_TRUE(list->FindOperation(op, &line));
        return line;
    }
    double Solde(long line)
    {
        // A value that no test here expects, so a failed call that leaves it untouched can't pass
        // for a balance, as 0 might.
        double solde = -12345;
        EXPECT_TRUE(listView->GetLineSolde(line, &solde)) << line;
        return solde;
    }
    void AddCategorie(short id, const char* name, CPResID colour = 0)
    {
        Categorie categorie;
        categorie.colorID = colour;
        compte->GetCategories().AddResource(id, PStr(name), &categorie, sizeof categorie, nullptr);
    }
    // Group titles by category, the categories in order.
    void GroupByCategorie()
    {
        list->GetPrefs().displayGroups = 1;
        list->SetClassement(kClassementCategorie, true, kClassementDate, true);
        ASSERT_EQ(list->GetListItemType(1), kListGroup);
    }
    RGBColor GroupColor(short id)
    {
        RGBColor color{};
        group->GetColor(id, &color, nullptr);
        return color;
    }
};

TEST_F(RegisterViewTest, CellTextsFollowTheKindOfLine)
{
    // The rate record keeps its default values: this test reads the names of the rates, and the
    // VAT amounts are set by hand on the operation and its split lines.
    TauxTVA taux;
    compte->GetTVAs().AddResource(5, PStr("Normal"), &taux, sizeof taux, nullptr);
    // The literal is cut after \x8E because a hex escape takes every hex digit that follows, and
    // the "d" of "duit" is one. The byte is a Mac Roman e acute; the cell is expected to give it
    // back as UTF-8, C3 A9.
    compte->GetTVAs().AddResource(6,
                                  PStr("R\x8E"
                                       "duit"),
                                  &taux, sizeof taux, nullptr);
    // The figures behind the table below: 100 with 20 of VAT, split into 60 with 3 of VAT and 30.
    // The remainder is 100 - 60 - 30 = 10, its VAT 20 - 3 = 17, and so its amount before VAT 10 -
    // 17 = -7.
    Operation split = Op(1, 2, 2024, 100, "Courses");
    split.tva = 5;
    split.montantTva = 20;
    SousOperation first = Sous(60);
    first.tva = 6;
    first.montantTva = 3;
    SousOperation second = Sous(30);
    second.note = 7;
    // The operation carries the VAT total of its split lines itself. It has to agree with the
    // amounts set on them, here 3, for the remainder's 17,00 to come out.
    split.montantTvaSousOp = 3;
    const unsigned int withSplit = Add(split, {first, second});
    const unsigned int zero = Add(Op(2, 2, 2024, 0, "Rien", kOpPrevue));
    Operation titre = Op(3, 2, 2024, -1000, "Achat", kOpPointee);
    titre.isATitre = 1;
    titre.quantity = 12.5;
    const unsigned int securities = Add(titre);
    MakeRegister();
    // Extending the operation puts its two split lines and the remainder under it, which is why
    // the table below can address them as op + 1 to op + 3.
    list->ExtendOperation(LineOf(withSplit), true);
    const long op = LineOf(withSplit);
    // Shown codes a split line as 1000 plus the operation's number and the remainder as 2000 plus
    // it. This fixes the order of lines that the table's offsets rely on.
    ASSERT_EQ(Shown(), (std::vector<unsigned int>{withSplit, 1000 + withSplit, 1000 + withSplit, 2000 + withSplit, zero,
                                                  securities}));

    struct Case {
        long line;
        CPListHeaderColumnID column;
        std::string text;
    };
    // Amounts lose their sign in the expense column: -1000 reads "1000,00". The note cell shows
    // "N" and not the number 7. The VAT percentage is taken on the amount before VAT: 20 / (100 -
    // 20) gives 25,00.
    const std::vector<Case> cases = {
        {op, kCompteColumnDisclosure, "-"},
        {op, kOperationFieldTva, ""},  // its split lines have rates of their own
        {op + 1, kOperationFieldTva,
         "R\xC3\xA9"
         "duit"},
        {op + 1, kCompteColumnDisclosure, ""},
        {op + 1, kOperationFieldDate, ""},
        {op + 2, kOperationFieldNote, "N"},
        {op + 1, kOperationFieldMontantHT, "57,00"},
        // The remainder: what the split lines leave, with the VAT they leave.
        {op + 3, kOperationFieldLibelle, "Compl\xC3\xA9ment"},
        {op + 3, kOperationFieldMontant, "10,00"},
        {op + 3, kOperationFieldRecette, "10,00"},
        {op + 3, kOperationFieldDepense, ""},
        {op + 3, kOperationFieldMontantTva, "17,00"},
        {op + 3, kOperationFieldMontantHT, "-7,00"},
        {op + 3, kOperationFieldTva, "Normal"},
        {op + 3, kOperationFieldStatus, ""},
        // A zero amount is a receipt.
        {op + 4, kOperationFieldRecette, "0,00"},
        {op + 4, kOperationFieldDepense, ""},
        {op + 4, kOperationFieldStatus, "?"},
        {op + 4, kOperationFieldQuantity, "0"},
        {op + 4, kCompteColumnDisclosure, ""},
        {op + 4, kOperationFieldDate, "02/02/24"},
        // A securities operation: its quantity without trailing zeros.
        {op + 5, kOperationFieldQuantity, "12,5"},
        {op + 5, kOperationFieldDepense, "1000,00"},
        {op + 5, kOperationFieldStatus, "\xE2\x88\x9A"},
        {op, kOperationFieldStatus, "\xE2\x80\xA2"},
        {op, kOperationFieldPourcentageTva, "25,00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Cell(c.line, c.column), c.text) << "line " << c.line << " column " << c.column;
}

TEST_F(RegisterViewTest, AGroupWithoutExpensesShowsItsReceiptsAndNoExpense)
{
    AddCategorie(3, "Salaire");
    Operation a = Op(1, 1, 2024, 1500, "Paie");
    a.categorie = 3;
    // The zero amount counts as a receipt, as it does on a single line, so the group has two
    // receipts and no expense. Its expense cell must then be empty rather than "0,00".
    Operation b = Op(2, 1, 2024, 0, "Prime");
    b.categorie = 3;
    Add(a);
    Add(b);
    MakeRegister();
    GroupByCategorie();
    EXPECT_EQ(Cell(1, kOperationFieldLibelle), "Salaire");
    EXPECT_EQ(Cell(1, kOperationFieldDepense), "");
    EXPECT_EQ(Cell(1, kOperationFieldRecette), "1500,00");
    EXPECT_EQ(Cell(1, kOperationFieldMontant), "1500,00");
    EXPECT_EQ(Cell(1, kCompteColumnDisclosure), "-");
    // The category's name stands in the label column of a title, so the category column stays
    // empty even though the group is made by category.
    EXPECT_EQ(Cell(1, kOperationFieldCategorie), "");
}

TEST_F(RegisterViewTest, BalancesRunAlongTheFirstKeyFromTheCarriedForwardAmounts)
{
    // All three carried forward amounts enter the balance: 1 + 2 + 3 is the 6 added to each
    // expected value below.
    compte->reports = MontantSet(1, 2, 3);
    const unsigned int jan = Add(Op(1, 1, 2024, -10, "Jan"));
    const unsigned int feb = Add(Op(1, 2, 2024, 100, "Feb"));
    const unsigned int mar = Add(Op(1, 3, 2024, -40, "Mar"));
    MakeRegister();
    list->SetClassement(kClassementDate, false, kClassementCreation, true);
    // Descending: the last line is the earliest, its own amount plus what
    // was carried forward; each line above adds its own.
    ASSERT_EQ(LineOf(jan), 3u);
    EXPECT_DOUBLE_EQ(Solde(3), -10 + 6);
    EXPECT_DOUBLE_EQ(Solde(2), 90 + 6);
    EXPECT_DOUBLE_EQ(Solde(1), 50 + 6);
    EXPECT_EQ(Cell(1, kOperationFieldSolde), "56,00");

    // The balances follow a new order and a changed operation.
    list->SetClassement(kClassementDate, true, kClassementCreation, true);
    EXPECT_DOUBLE_EQ(Solde(LineOf(jan)), -10 + 6);
    EXPECT_DOUBLE_EQ(Solde(LineOf(mar)), 50 + 6);
    // From here the list hears the account's changes, so ModifyOperation alone has to bring the
    // balances up to date; the test neither sorts nor rebuilds after it.
    compte->AddListener(list.get(), false);
    Operation changed;
    compte->GetOperation(feb, &changed);
    changed.montant = 200;
    compte->ModifyOperation(feb, changed);
    // March comes last in ascending order, so it takes in the changed February: -10 + 200 - 40 =
    // 150, plus the 6 carried forward.
    EXPECT_DOUBLE_EQ(Solde(LineOf(mar)), 150 + 6);

    // Not every operation shown: balances start from 0.
    list->SetQuickSearch(PStr("Mar"));
    ASSERT_EQ(list->GetLines().GetNumItems(), 1u);
    // The 6 is left out as well as the hidden operations: -40, not -34.
    EXPECT_DOUBLE_EQ(Solde(1), -40);
    // Only operation lines have a balance.
    double solde = 0;
    // With one line left, 2 is just past the end and 0 just before the start; both must be
    // refused.
    EXPECT_FALSE(listView->GetLineSolde(2, &solde));
    EXPECT_FALSE(listView->GetLineSolde(0, &solde));
}

TEST_F(RegisterViewTest, ACollapsedGroupBeforeALineCountsInItsBalance)
{
    AddCategorie(3, "Courses");
    AddCategorie(4, "Loyer");
    Operation a = Op(1, 1, 2024, -30, "A");
    a.categorie = 3;
    Operation b = Op(2, 1, 2024, -20, "B");
    b.categorie = 3;
    Operation c = Op(3, 1, 2024, -500, "C");
    c.categorie = 4;
    Add(a);
    Add(b);
    const unsigned int idc = Add(c);
    MakeRegister();
    GroupByCategorie();
    ASSERT_TRUE(list->CollapseGroup(1, true));
    ASSERT_EQ(Shown(), (std::vector<unsigned int>{3001, 3000 + idc, idc}));
    EXPECT_EQ(Cell(1, kCompteColumnDisclosure), "+");
    EXPECT_EQ(Cell(1, kOperationFieldMontant), "-50,00");
    // The two hidden operations still count: -30 - 20 - 500 = -550. Adding up the visible
    // operation lines alone would give -500.
    EXPECT_DOUBLE_EQ(Solde(3), -550);
}

TEST_F(RegisterViewTest, LinesTakeTheirColourModesColourAndGroupsTheirOwn)
{
    AddCategorie(3, "Courses", 7);
    Operation planned = Op(1, 1, 2024, -30, "P", kOpPrevue);
    planned.categorie = 3;
    Add(planned);
    Add(Op(2, 1, 2024, 20, "R", kOpPointee));
    MakeRegister();
    group->colorsCount = 5;  // no colour 5: reconciled lines keep the default

    struct Case {
        ColorMode mode;
        long line;
        bool colored;
        short colour;
    };
    // Eight colours make the ids 0 to 7 valid, so the category's colour 7 is the last one that
    // exists.
    group->colorsCount = 8;
    const std::vector<Case> withEight = {{0, 1, true, 0},  {1, 1, true, 1},  {1, 2, true, 2},  {2, 1, true, 3},
                                         {2, 2, true, 5},  {3, 1, true, 7},  {3, 2, false, 0}, {4, 1, false, 0},
                                         {5, 1, false, 0}, {6, 1, false, 0}, {9, 1, false, 0}};
    for (const Case& c : withEight) {
        list->SetListDisplay(c.mode);
        // A new environment for each case keeps the log to this line's calls, so the comparison
        // also proves that the colour is set exactly once.
        CPRecordingGraphicEnv env;
        // The view is told which line comes next before it styles or draws it. Every test here
        // that draws keeps this order; keep it in new ones.
        listView->BeforeDrawingLine(c.line);
        listView->SetLineStyle(&env, c.line);
        const std::vector<std::string> colours = env.Calls({"SetForeColor"});
        if (c.colored)
            EXPECT_EQ(colours, std::vector<std::string>{"SetForeColor" + ColorText(GroupColor(c.colour))})
                << int(c.mode) << " " << c.line;
        else
            EXPECT_TRUE(colours.empty()) << int(c.mode) << " " << c.line;
    }
    // Five colours leave the ids 0 to 4, so the colour 5 that mode 2 wants for the reconciled line
    // is missing. The line must then fall back to the default black without any SetForeColor.
    group->colorsCount = 5;
    list->SetListDisplay(2);
    CPRecordingGraphicEnv missing;
    listView->BeforeDrawingLine(2);
    listView->SetLineStyle(&missing, 2);
    EXPECT_TRUE(missing.Calls({"SetForeColor"}).empty());
    EXPECT_EQ(missing.GetForeColor(), (RGBColor{0, 0, 0}));

    // Dark: the text keeps its colour; the line's colour is the rounded
    // box of the first column.
    CPRecordingViewOf(*listView)->SetDarkMode(true);
    CPRecordingGraphicEnv dark(Rect{0, 0, 768, 1024}, true);
    listView->BeforeDrawingLine(1);
    listView->SetLineStyle(&dark, 1);
    EXPECT_TRUE(dark.Calls({"SetForeColor"}).empty());
    // The cell is 17 high and 18 wide. The box expected below is that rectangle drawn in by 1 on
    // each side: 1, 1, 16, 17.
    listView->DrawLineItem(&dark, 1, kCompteColumnDisclosure, Rect{0, 0, 17, 18}, 0x1002, false);
    const std::vector<std::string> box = dark.Calls({"SetForeColor", "PaintRoundRect"});
    ASSERT_GE(box.size(), 2u);
    EXPECT_EQ(box[0], "SetForeColor" + ColorText(GroupColor(3)));
    EXPECT_EQ(box[1], "PaintRoundRect(1,1,16,17,5)");
    // A line without colour draws no box.
    dark.ClearLog();
    listView->BeforeDrawingLine(2);
    listView->SetLineStyle(&dark, 2);
    listView->DrawLineItem(&dark, 2, kCompteColumnDisclosure, Rect{0, 0, 17, 18}, 0x1002, false);
    EXPECT_TRUE(dark.Calls({"PaintRoundRect"}).empty());
}

TEST_F(RegisterViewTest, GroupLinesAreBoldInTheirOwnColourAndUnreconciledLinesItalicUnderTheReconciliationKey)
{
    AddCategorie(3, "Courses");
    Operation a = Op(1, 1, 2024, -30, "A");
    a.categorie = 3;
    Add(a);
    MakeRegister();
    GroupByCategorie();
    // The same colour and face are expected in each of these modes, including mode 2, which
    // colours operation lines: a title doesn't follow the colour mode.
    for (ColorMode mode : {0, 2, 5}) {
        list->SetListDisplay(mode);
        CPRecordingGraphicEnv env;
        listView->BeforeDrawingLine(1);
        listView->SetLineStyle(&env, 1);
        EXPECT_EQ(env.GetForeColor(), (RGBColor{0x5000, 0x5D00, 0x6D00})) << int(mode);
        EXPECT_EQ(env.GetTextFace(), 1) << int(mode);
    }
    list->ShowGroups(false);
    list->SetClassement(kClassementDatePointe, true, kClassementDate, true);
    ASSERT_EQ(list->GetListItemType(1), kListOperation);
    CPRecordingGraphicEnv env;
    listView->BeforeDrawingLine(1);
    listView->SetLineStyle(&env, 1);
    EXPECT_EQ(env.GetTextFace(), 2);
    // The two keys change places: the reconciliation date now comes second and no longer makes the
    // line italic. The environment is reused on purpose, so SetLineStyle has to put the face back
    // from 2 to 0 and not merely leave it alone.
    list->SetClassement(kClassementDate, true, kClassementDatePointe, true);
    listView->BeforeDrawingLine(1);
    listView->SetLineStyle(&env, 1);
    EXPECT_EQ(env.GetTextFace(), 0);
}

TEST_F(RegisterViewTest, PrintedLinesAreLowerWithGreyGroupsAndStatusMarksAsText)
{
    AddCategorie(3, "Courses");
    Operation a = Op(1, 1, 2024, -30, "A", kOpPointee);
    a.categorie = 3;
    Add(a);
    MakeRegister();
    GroupByCategorie();
    // The page's lines and height are given to the view ahead of PreparePrinting, and the checks
    // below expect the view to answer with them.
    ListPageInfos page;
    page.firstLine = 1;
    page.lastLine = 2;
    page.lineHeight = 14;
    listView->SetPageInfos(page);

    // On screen: the status is a picture over an oval, and the group's
    // cells lie on the group background.
    {
        CPRecordingGraphicEnv env;
        listView->BeforeDrawingLine(2);
        listView->DrawLine(&env, 2, Rect{20, 0, 37, 2000}, false);
        EXPECT_EQ(env.Calls({"PaintOval"}).size(), 1u);
        EXPECT_EQ(env.Calls({"DrawPicture"}).size(), 1u);
        EXPECT_TRUE(env.Calls({"DrawRightString", "DrawCenterString"}).size() >= 1u);
        // C3 is the square root sign in Mac Roman, used as the reconciled mark. No centred text
        // may hold it on screen, where the mark is a picture.
        for (const std::string& call : env.Calls({"DrawCenterString"}))
            EXPECT_EQ(call.find("\xC3"), std::string::npos) << call;
        // This local environment hides the fixture's member of the same name until the end of the
        // block.
        CPRecordingGraphicEnv group;
        listView->BeforeDrawingLine(1);
        listView->DrawLine(&group, 1, Rect{0, 0, 17, 2000}, false);
        EXPECT_FALSE(group.Calls({"DrawPicture"}).empty());
        EXPECT_TRUE(group.Calls({"PaintRect"}).empty());
    }

    CPPrintFormat format;
    CPPrintHandler handler(*listView, format);
    CPPrintSession session(handler, format);
    CPPrintDoc doc(session, format, 1, 1, 1, 1);
    CPPrintPage printed(session, doc, format, 1, 1, 1);
    listView->PreparePrinting(doc, printed);
    EXPECT_EQ(listView->GetLineHeight(), 14);
    // The 5 passed here and below doesn't matter to the result: the lines to print are those of
    // the page infos, 1 to 2.
    EXPECT_EQ(listView->GetFirstLineToPrint(5), 1);
    EXPECT_EQ(listView->GetLastLineToPrint(5, Rect{}, 1), 2);

    CPRecordingGraphicEnv env;
    listView->BeforeDrawingLine(1);
    listView->DrawLine(&env, 1, Rect{0, 0, 14, 2000}, false);
    // Each group cell is painted light grey, then the text is black.
    const std::vector<std::string> paints = env.Calls({"PaintRect"});
    // One rectangle for each visible column; the line is 2000 wide so that the cells have room to
    // be drawn.
    EXPECT_EQ(paints.size(), VisibleIds().size());
    for (const std::string& paint : paints)
        EXPECT_EQ(paint.rfind("PaintRect(2,", 0), 0u) << paint;  // 2 points lower
    // The log keeps the order of calls, so the first three entries must be grey, the rectangle,
    // then black. Were black set before the rectangle, the background would not be grey.
    const std::vector<std::string> colours = env.Calls({"SetForeColor", "PaintRect"});
    ASSERT_GE(colours.size(), 3u);
    EXPECT_EQ(colours[0], "SetForeColor" + ColorText(kCPLightGrayColor));
    EXPECT_EQ(colours[2], "SetForeColor((0,0,0))");
    EXPECT_TRUE(env.Calls({"DrawPicture"}).empty());

    CPRecordingGraphicEnv line;
    listView->BeforeDrawingLine(2);
    listView->DrawLine(&line, 2, Rect{14, 0, 28, 2000}, false);
    EXPECT_TRUE(line.Calls({"PaintOval", "DrawPicture"}).empty());
    const std::vector<std::string> status = line.Calls({"DrawCenterString"});
    EXPECT_NE(std::find_if(status.begin(), status.end(),
                           [](const std::string& s) { return s.find(",26,\"\xC3\"") != std::string::npos; }),
              status.end());
    listView->PrintingDone(doc);
}

TEST_F(RegisterViewTest, SplitAndRemainderLabelsAreIndented)
{
    // A split line of 60 out of 100 leaves 40, so the extended operation has three lines: itself,
    // the split line and the remainder.
    const unsigned int op = Add(Op(1, 2, 2024, 100, "Courses"), {Sous(60)});
    MakeRegister();
    list->ExtendOperation(LineOf(op), true);
    const short left = 100;
    for (long line : {1L, 2L, 3L}) {
        CPRecordingGraphicEnv env;
        listView->BeforeDrawingLine(line);
        listView->DrawLineItem(&env, line, kOperationFieldLibelle, Rect{0, left, 17, 300}, 0, false);
        const std::vector<std::string> texts = env.Calls({"DrawLeftString"});
        ASSERT_EQ(texts.size(), 1u);
        const int indent = line == 1 ? 0 : 15;
        EXPECT_EQ(texts[0].rfind("DrawLeftString(" + std::to_string(left + indent + 4) + ",", 0), 0u) << texts[0];
    }
}

TEST_F(RegisterViewTest, TheCornerMenuTogglesColumnsKeepingTheAmountAndItsPairExclusive)
{
    MakeRegister();
    // The column items: every column with an id and a name, in order.
    int depense = 0, categorie = 0, items = 0;
    // This counts the way the menu is expected to number its items, from 1 and without the columns
    // that have no id or no name. The caption is a Pascal string, so a first byte of 0 means an
    // empty name.
    for (unsigned int at = 1; at <= Header().GetNbOfColumns(); ++at) {
        CPListHeaderColumnID id = 0;
        bool visible = false;
        unsigned char caption[256] = {0};
        Header().GetColumn(at, &id, &visible, caption);
        if (id <= 0 || caption[0] == 0)
            continue;
        ++items;
        if (id == kOperationFieldDepense)
            depense = items;
        if (id == kOperationFieldCategorie)
            categorie = items;
    }
    ASSERT_TRUE(Visible(kOperationFieldMontant));
    // The choice is the number of the menu item that the test's host answers with, not a column
    // id. Picking the expense column must bring in the receipts too and drop the amount.
    hosts.choice = depense;
    corner->ClickInside(nullptr, Point{}, 0, 1, 0);
    EXPECT_TRUE(Visible(kOperationFieldDepense) && Visible(kOperationFieldRecette));
    EXPECT_FALSE(Visible(kOperationFieldMontant));

    hosts.choice = categorie;
    corner->ClickInside(nullptr, Point{}, 0, 1, 0);
    EXPECT_FALSE(Visible(kOperationFieldCategorie));

    // The sizes sub-menu follows the separator and the fonts.
    hosts.choice = items + 3;
    // After the columns come the separator at items + 1, the fonts at items + 2 and the sizes at
    // items + 3. The sub-choice 1 is the first size, and the line height follows it as the text
    // size plus 5.
    hosts.subChoice = 1;
    corner->ClickInside(nullptr, Point{}, 0, 1, 0);
    CPTextSizesMenu sizes;
    EXPECT_EQ(list->GetTextSize(false), sizes.GetTextSize(1));
    EXPECT_EQ(listView->GetLineHeight(), short(sizes.GetTextSize(1) + 5));

    // "Présentation d'origine" brings the declared columns back.
    hosts.choice = items + 5;
    // The sub-choice is cleared because this item is a plain one, and the 1 left from the sizes
    // would otherwise still be set.
    hosts.subChoice = 0;
    corner->ClickInside(nullptr, Point{}, 0, 1, 0);
    // The ids come in the header's order, which isn't numerical. The comparison covers the whole
    // list, so it also shows that the toggles made above are undone.
    EXPECT_EQ(VisibleIds(), (std::vector<CPListHeaderColumnID>{1, 3, 2, 4, 7, 8, 24, 9, 10, 20, 23}));

    unsigned char help[256] = {0};
    Rect frame{};
    EXPECT_TRUE(corner->GetHelp(Point{}, help, &frame));
    EXPECT_EQ(CPPStringToUtf8(help).rfind("Liste des colonnes", 0), 0u);
}

// The balances kept through the register's changes (an operation's date,
// amount and status changed, one added, one deleted, by the line's move
// the list tells) are, line for line and to the last bit, those a whole
// build of them gives: sorted by date either way, with the titles shown
// and one group collapsed.
TEST_F(RegisterViewTest, TheBalancesKeptThroughChangesAreThoseBuiltWhole)
{
    // The fixed seed makes a failing step come back on the next run. How the draws map to numbers
    // and in which order arguments are evaluated is up to the library and compiler, so another
    // build may run other changes.
    std::mt19937 random(29);
    std::uniform_int_distribution<int> pick(0, 9999);
    std::vector<unsigned int> ids;
    // Days stop at 28 so that every month has them. Dividing by 7 gives amounts that mostly have
    // no exact binary form, so adding them in another order can change the last bits, which is
    // what this test looks for.
    for (int n = 0; n < 120; ++n)
        ids.push_back(Add(Op(1 + pick(random) % 28, 1 + pick(random) % 12, 2022 + pick(random) % 3,
                             (pick(random) - 6000) / 7.0, "Op" + std::to_string(n))));
    MakeRegister();
    compte->AddListener(list.get(), false);
    // Titles have no balance and are skipped, so the vector holds one value for each operation
    // line shown. The number of lines is read anew each time because changes add and remove lines.
    auto balances = [&] {
        std::vector<double> all;
        for (unsigned int line = 1; line <= list->GetLines().GetNumItems(); ++line) {
            double solde = 0;
            if (listView->GetLineSolde(long(line), &solde))
                all.push_back(solde);
        }
        return all;
    };
    // The four combinations run on the same account, so each starts from the operations left by
    // the one before.
    for (const bool ascending : {true, false}) {
        for (const bool titles : {false, true}) {
            SCOPED_TRACE(std::string(ascending ? "ascending" : "descending") + (titles ? ", titles" : ""));
            list->GetPrefs().displayGroups = titles ? 1 : 0;
            list->SetClassement(kClassementDate, ascending, kClassementCreation, true);
            if (titles) {
                ASSERT_EQ(list->GetListItemType(1), kListGroup);
                ASSERT_TRUE(list->CollapseGroup(1, true));
            }
            // The result is dropped; the call makes sure that balances exist before the first
            // change, so that the steps test keeping them and not a first build.
            balances();
            for (int step = 0; step < 40; ++step) {
                // Out of ten: 0 adds, 1 deletes, 2 to 4 move the date, 5 to 7 change the amount, 8
                // and 9 the status. Deleted numbers stay in ids, so a step may draw one;
                // GetOperation then fails, nothing changes, and the balances are compared all the
                // same.
                const int what = pick(random) % 10;
                const unsigned int id = ids[std::size_t(pick(random)) % ids.size()];
                Operation op;
                if (what == 0) {
                    Operation made = Op(1 + pick(random) % 28, 1 + pick(random) % 12, 2023, 12.5);
                    unsigned int position = 0;
                    compte->AddOperation(made, &position, false);
                    ids.push_back(position);
                } else if (what == 1 && compte->GetOperation(id, &op)) {
                    compte->DeleteOperation(id);
                } else if (compte->GetOperation(id, &op)) {
                    // The date moves forward by 0 to 89 days, counted in seconds, so a line can
                    // keep its place or pass many others. The status goes round its three values.
                    if (what < 5)
                        op.date += CPDate(86400 * (pick(random) % 90));
                    else if (what < 8)
                        op.montant = (pick(random) - 5000) / 3.0;
                    else
                        op.status = OpStatus((op.status + 1) % 3);
                    compte->ModifyOperation(id, op);
                }
                // These have to be read before the message below, which makes the view build its
                // balances again; read afterwards, both sides would be the rebuilt ones.
                const std::vector<double> kept = balances();
                // A change the list does not tell: built whole.
                listView->ListenTo(&list->GetLines(), kCPArrayMessage, kCPArrayLoadingEnds, nullptr);
                // Comparing the vectors is exact, unlike EXPECT_DOUBLE_EQ, which lets the last
                // bits differ. ASSERT ends the test at the first step that differs, and the trace
                // adds the sort order and whether titles were shown.
                ASSERT_EQ(kept, balances()) << "step " << step;
            }
        }
    }
}

}  // namespace
