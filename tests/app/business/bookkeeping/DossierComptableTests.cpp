// The accountant's file: which pages the settings include and how they are
// numbered, the first page's blocks, the flowing of text, the letter, the
// checklist and the blank forms, drawn into recording environments.

#include "app/business/bookkeeping/ORVDossierComptable.h"
#include "app/records/ORVFacture.h"
#include "framework/core/CPStringUtils.h"
#include "tests/app/business/bookkeeping/ReportsTestSupport.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// One text drawn, with the style and colour it was drawn in.
struct Drawn {
    // Pen position of the text as logged, horizontal first. In the tests below, h is 0 at the left
    // edge of the page and v grows downwards.
    short h = 0, v = 0;
    std::string text;  // UTF-8
    // Size and face in force when the text was drawn. They are 0 if no style had been set before
    // it; the tests read face 1 as bold.
    int size = 0, face = 0;
    // Red component alone, which is enough to tell black (0) from the grey of a form's first row
    // (52428).
    int red = 0;
};

// Fixture that turns a recorded drawing log into checkable texts. The usual path is Paginate, then
// DrawPage into a fresh environment, then Texts, then Find, Has or Footer on the result.
class DossierComptable : public ReportsTest {
protected:
    // Replays the log in order. Style and colour entries only update the running state, and each
    // drawn string takes a copy of that state, so a text carries the last style set before it.
    // Entries of other kinds are ignored.
    static std::vector<Drawn> Texts(const CPRecordingGraphicEnv& env)
    {
        std::vector<Drawn> out;
        int size = 0, face = 0, red = 0;
        for (const std::string& entry : env.Log()) {
            int font = 0, mode = 0, g = 0, b = 0;
            if (std::sscanf(entry.c_str(), "SetTextStyle(%d,%d,%d,%d)", &font, &size, &face, &mode) == 4)
                continue;
            if (std::sscanf(entry.c_str(), "SetForeColor((%d,%d,%d))", &red, &g, &b) == 3)
                continue;
            Drawn d;
            int h = 0, v = 0, used = 0;
            // sscanf does not count %n in its result, so `used` must be tested as well: it stays 0
            // when the comma after v doesn't match. When it does, it is the offset just past that
            // comma.
            if (std::sscanf(entry.c_str(), "DrawLeftString(%d,%d,%n", &h, &v, &used) == 2 && used > 0) {
                // Skips one delimiter before the text and the two closing characters after it. For
                // Paris drawn at (0,795), `used` is 21 and the entry is 29 long, so the 5
                // characters from offset 22 are kept.
                const std::string macRoman = entry.substr(std::size_t(used) + 1, entry.size() - used - 3);
                d.h = short(h);
                d.v = short(v);
                // The log holds Mac Roman bytes while the expected strings are UTF-8, so accented
                // titles compare equal only after this conversion.
                d.text = CPPStringToUtf8(CPString(macRoman.c_str()));
                d.size = size;
                d.face = face;
                d.red = red;
                out.push_back(d);
            }
        }
        return out;
    }
    // Gives the first match in drawing order, or null. The pointer aims into `texts`, so the
    // vector must be kept in a named variable for as long as the result is used.
    static const Drawn* Find(const std::vector<Drawn>& texts, const std::string& text)
    {
        for (const Drawn& d : texts)
            if (d.text == text)
                return &d;
        return nullptr;
    }
    // Counts log entries equal to the whole string, arguments included, so a stroke of another
    // length or place is not counted.
    static std::size_t Count(const CPRecordingGraphicEnv& env, const std::string& entry)
    {
        std::size_t n = 0;
        for (const std::string& e : env.Log())
            n += e == entry;
        return n;
    }

    // Runs the file's own pagination and returns its page count. Pages are expected side by side
    // in a single row, hence the checks that `down` is 1 and the order is by rows.
    short Paginate(ORVDossierComptable& file, Rect r = kPage)
    {
        short across = 0, down = 0;
        bool byRows = false;
        file.Paginate(r, &across, &down, &byRows);
        EXPECT_EQ(down, 1);
        EXPECT_TRUE(byRows);
        return across;
    }
    // Page `number` of a paginated file drawn into `env`.
    static void DrawPage(ORVDossierComptable& file, short number, CPRecordingGraphicEnv& env, Rect r = kPage)
    {
        CPPrintFormat& format = file.GetFormat();
        CPPrintSession session(file, format);
        CPPrintDoc doc(session, format, file.GetNbOfPages(), 1, 1, file.GetNbOfPages());
        CPPrintPage page(session, doc, format, number, number, 1);
        file.Print(doc, page, &env, r);
    }
    // The texts of every page, in order.
    std::vector<std::vector<Drawn>> DrawAll(ORVDossierComptable& file, Rect r = kPage)
    {
        std::vector<std::vector<Drawn>> pages;
        for (short n = 1, count = Paginate(file, r); n <= count; ++n) {
            CPRecordingGraphicEnv env;
            DrawPage(file, n, env, r);
            pages.push_back(Texts(env));
        }
        return pages;
    }
    static bool Has(const std::vector<Drawn>& texts, const std::string& text) { return Find(texts, text) != nullptr; }
    // The footer of a page: a text "- n -", or empty.
    static std::string Footer(const std::vector<Drawn>& texts)
    {
        for (const Drawn& d : texts)
            if (d.text.size() > 4 && d.text.rfind("- ", 0) == 0 && d.text.substr(d.text.size() - 2) == " -")
                return d.text;
        return {};
    }
    // Sets the four page options explicitly and leaves every other setting at its default.
    static ORVDossierComptableInfos Options(bool letter, bool pieces, bool tva, bool employes)
    {
        ORVDossierComptableInfos infos;
        infos.optionLetter = letter;
        infos.optionListePieces = pieces;
        infos.optionModificationsTVA = tva;
        infos.optionEmployes = employes;
        return infos;
    }
    // GetName fills a Pascal string: 256 bytes hold the length byte and up to 255 characters.
    std::string GroupName()
    {
        unsigned char name[256];
        group->GetName(name);
        return CPPStringToUtf8(CPString(name));
    }
};

TEST_F(DossierComptable, TheOptionsChooseThePages)
{
    struct Case {
        ORVDossierComptableInfos infos;
        short pages;
    };
    // The first page is always there. The letter adds 1 page, the list of documents 6, the VAT
    // sheets 4. Employees add 1, but only together with the list: alone they leave 1 page. All
    // four give 1 + 1 + 7 + 4 = 13, and the default settings give 12, the same without employees.
    const Case cases[] = {
        {Options(false, false, false, false), 1}, {Options(false, false, false, true), 1},
        {Options(true, false, false, false), 2},  {Options(false, true, false, false), 7},
        {Options(false, true, false, true), 8},   {Options(false, false, true, false), 5},
        {ORVDossierComptableInfos(), 12},         {Options(true, true, true, true), 13},
    };
    for (const Case& c : cases) {
        ORVDossierComptable file(*group, c.infos, format);
        EXPECT_EQ(Paginate(file), c.pages);
        EXPECT_EQ(file.GetNbOfPages(), c.pages);
    }
}

TEST_F(DossierComptable, BlocksAreNumberedFromTheirStartAndTheLetterHasNoFooter)
{
    ORVDossierComptable letter(*group, Options(true, false, false, false), format);
    const auto letterPages = DrawAll(letter);
    // Index 0 is the first page and index 1 the letter; neither may carry a footer.
    ASSERT_EQ(letterPages.size(), 2u);
    EXPECT_TRUE(Has(letterPages[1], "Madame, Monsieur,"));
    EXPECT_EQ(Footer(letterPages[1]), "");
    EXPECT_EQ(Footer(letterPages[0]), "");

    // Titles in page order. The fifth, at index 4, is the employees' form, which is taken out
    // below when that option is off.
    const std::vector<std::string> documents = {
        "Liste des pièces à fournir", "Factures clients dont le recouvrement est incertain",
        "Factures clients à établir", "Factures fournisseurs à recevoir",
        "Liste des sommes dûes et/ou avancées aux salariés", "Liste des achats immobilisés",
        "Liste des cessions ou mises hors service de matériels"};
    for (bool employes : {false, true}) {
        ORVDossierComptable file(*group, Options(true, true, false, employes), format);
        const auto pages = DrawAll(file);
        std::vector<std::string> expected = documents;
        if (!employes)
            expected.erase(expected.begin() + 4);
        // Two pages come before the block, the first page and the letter. The assertion also
        // protects the indexing by i + 2 below.
        ASSERT_EQ(pages.size(), expected.size() + 2);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_TRUE(Has(pages[i + 2], expected[i])) << expected[i];
            // The number counts within the block and not within the file: the checklist is the
            // third page and is marked "- 1 -".
            EXPECT_EQ(Footer(pages[i + 2]), "- " + std::to_string(i + 1) + " -");
        }
    }

    ORVDossierComptable tva(*group, Options(false, false, true, false), format);
    const auto tvaPages = DrawAll(tva);
    const char* titles[] = {"TVA perçue taux normal", "TVA perçue taux réduit", "TVA déductible",
                            "TVA déductible (immobilisations)"};
    // Without letter or list, the sheets follow the first page directly, so sheet i is at index i
    // + 1 and is again numbered from 1.
    ASSERT_EQ(tvaPages.size(), 5u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Has(tvaPages[i + 1], titles[i]));
        EXPECT_EQ(Footer(tvaPages[i + 1]), "- " + std::to_string(i + 1) + " -");
    }
}

TEST_F(DossierComptable, APageDrawnAloneIsThePageDrawnInOrder)
{
    ORVDossierComptableInfos infos;
    infos.optionEmployes = true;
    ORVDossierComptable file(*group, infos, format);
    const short count = Paginate(file);
    std::vector<std::vector<std::string>> inOrder;
    for (short n = 1; n <= count; ++n) {
        CPRecordingGraphicEnv env;
        DrawPage(file, n, env);
        inOrder.push_back(env.Log());
    }
    // Each page is now drawn by a new object, from last to first, and its whole log is compared,
    // not just its texts. A page that relied on a pen position, style or counter left by an
    // earlier page would differ here.
    for (short n = count; n >= 1; --n) {
        ORVDossierComptable alone(*group, infos, format);
        Paginate(alone);
        CPRecordingGraphicEnv env;
        DrawPage(alone, n, env);
        EXPECT_EQ(env.Log(), inOrder[n - 1]) << "page " << n;
    }
}

TEST_F(DossierComptable, TheFirstPageNamesTheBusinessTheYearAndTheAccountant)
{
    ORVUserAddress address;
    SetPascal(address.town, "Paris");
    group->SetUserAddress(address);
    ORVDossierComptableInfos infos;
    // The start of the year is left unset, which is why the expected period below has two spaces
    // between "du" and "au".
    infos.finExercice = CPGetDate(31, 12, 2024);
    SetPascal(infos.cabinet, "Cabinet Dupont");
    SetPascal(infos.comptable, "Jean Dupont");
    ORVDossierComptable file(*group, infos, format);
    Paginate(file);
    CPRecordingGraphicEnv env;
    DrawPage(file, 1, env);
    const std::vector<Drawn> texts = Texts(env);

    // kPage: 800 high, 600 wide; the middle is 400.
    const Drawn* name = Find(texts, GroupName());
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->v, 360);
    EXPECT_EQ(name->size, 30);
    EXPECT_EQ(name->face, 1);
    const Drawn* title = Find(texts, "Dossier comptable");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->v, 400);
    EXPECT_EQ(title->size, 20);
    unsigned char fin[256];
    const std::string period = "Exercice du  au " + CPPStringToUtf8(CPString(CPDateToStr(infos.finExercice, fin)));
    const Drawn* year = Find(texts, period);
    ASSERT_NE(year, nullptr) << period;
    EXPECT_EQ(year->v, 435);
    EXPECT_EQ(year->size, 16);

    // The business block is the town alone, without a leading space, and
    // no bold line of a company.
    const Drawn* town = Find(texts, "Paris");
    ASSERT_NE(town, nullptr);
    EXPECT_EQ(town->h, 0);
    EXPECT_EQ(town->v, 795);
    for (const Drawn& d : texts) {
        if (d.size == 10 && d.h == 0) {
            EXPECT_EQ(d.text, "Paris");
        }
    }

    // The accountant's block, right-aligned, read from the top.
    const Drawn* comptable = Find(texts, "Jean Dupont");
    const Drawn* cabinet = Find(texts, "Cabinet Dupont");
    ASSERT_NE(comptable, nullptr);
    ASSERT_NE(cabinet, nullptr);
    EXPECT_EQ(comptable->v, 795);
    // "Jean Dupont" has 11 characters, each 6 wide in the recording environment, so a text ending
    // at the right edge of 600 starts at 534.
    EXPECT_EQ(comptable->h, 600 - 6 * 11);
    EXPECT_EQ(cabinet->v, 783);
    EXPECT_EQ(cabinet->face, 1);

    // With a company: its name in 30 points and a bold line above the rest.
    SetPascal(address.company, "SARL Exemple");
    SetPascal(address.firstName, "Marie");
    SetPascal(address.lastName, "Durand");
    SetPascal(address.phone, "0102030405");
    group->SetUserAddress(address);
    CPRecordingGraphicEnv withCompany;
    // The same file is drawn again without a new pagination; the changed address has to show all
    // the same.
    DrawPage(file, 1, withCompany);
    const std::vector<Drawn> company = Texts(withCompany);
    std::vector<std::string> block;
    for (const Drawn& d : company)
        if (d.size == 10 && d.h == 0)
            block.push_back(d.text);
    // The log gives the drawing order, and the block is drawn from the bottom up: the telephone
    // comes first and the company, at the top, last.
    EXPECT_EQ(block, (std::vector<std::string>{"Tel : 0102030405", "Paris", "Marie Durand", "SARL Exemple"}));
    // The company appears twice, in 30 points and in the block. Find returns the one drawn first,
    // the large one, which takes the place of the group's name.
    EXPECT_EQ(Find(company, "SARL Exemple")->size, 30);
    EXPECT_FALSE(Has(company, GroupName()));
}

TEST_F(DossierComptable, TextFlowsToTheLeftEdgeWhenAPiecePassesTheRight)
{
    ORVDossierComptableInfos infos;
    ORVPiecesComptablesDoc doc(*group, infos);
    ORVDossierComptable file(*group, infos, format);
    CPPrintSession session(file, format);
    CPPrintDoc printDoc(session, format, 1, 1, 1, 1);
    CPPrintPage page(session, printDoc, format, 1, 1, 1);
    // The fields are top, left, bottom, right, so the text runs between 10 and 100.
    const Rect r{0, 10, 500, 100};
    // "abc " and "defg", each 24 wide: from 52 the second ends at 100.
    struct Case {
        short start;
        short secondH, secondV;
    };
    // A piece may end exactly on the right edge: 52 + 24 + 24 = 100 stays on the line at 76. From
    // 53 it would end at 101, so it moves to the left edge, 10, and down by the line height, 50 +
    // 15 = 65.
    for (const Case& c : {Case{52, 76, 50}, Case{53, 10, 65}}) {
        CPRecordingGraphicEnv env;
        env.MoveTo(c.start, 50);
        doc.PrintText(printDoc, page, &env, r, CPString("abc defg"), 15);
        const std::vector<Drawn> texts = Texts(env);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].text, "abc ");
        EXPECT_EQ(texts[1].text, "defg");
        EXPECT_EQ(texts[1].h, c.secondH) << c.start;
        EXPECT_EQ(texts[1].v, c.secondV) << c.start;
    }
    // A negative height is the font's height * 1.3.
    CPRecordingGraphicEnv env;
    env.SetTextStyle(1, 12, 0, 1);
    // Three characters from 90 would end at 108, past 100, so the piece must wrap and its v shows
    // the line height that was used. The product is cut to a whole number before it is added.
    env.MoveTo(90, 50);
    doc.PrintText(printDoc, page, &env, r, CPString("abc"), -1);
    EXPECT_EQ(Texts(env)[0].v, short(50 + short(env.CurrentFontHeight() * 1.3)));
}

TEST_F(DossierComptable, TheLetterSpeaksOfTheVATSheetsOnlyWithThem)
{
    for (bool tva : {true, false}) {
        ORVDossierComptable file(*group, Options(true, false, tva, false), format);
        Paginate(file);
        CPRecordingGraphicEnv env;
        DrawPage(file, 2, env);
        const std::vector<Drawn> texts = Texts(env);
        // The letter is drawn piece by piece, each word with its following space, so the expected
        // texts keep that space.
        EXPECT_EQ(Has(texts, "bordereaux "), tva);
        EXPECT_EQ(Has(texts, "reporter "), tva);
        // The two entries of that paragraph keep a space between them.
        EXPECT_EQ(Has(texts, "apportées "), tva);
        // The closing paragraph starts 30 below the last line before it.
        std::size_t closing = 0;
        while (closing < texts.size() && texts[closing].text != "Si ")
            ++closing;
        ASSERT_LT(closing, texts.size());
        const Drawn& before = texts[closing - 1];
        // The last piece before the closing paragraph shows which paragraph precedes it: the one
        // about the VAT sheets, or the earlier one when that is left out.
        EXPECT_EQ(before.text, tva ? "ORV. " : "annuel. ");
        EXPECT_EQ(texts[closing].h, 50);
        EXPECT_EQ(texts[closing].v, before.v + 30);
    }
}

TEST_F(DossierComptable, TheChecklistHasTheEmployeesBoxOnlyWithEmployees)
{
    for (bool employes : {false, true}) {
        ORVDossierComptable file(*group, Options(false, true, false, employes), format);
        Paginate(file);
        CPRecordingGraphicEnv env;
        DrawPage(file, 2, env);
        // One such stroke is counted for each box, so the employees' entry accounts for the ninth.
        EXPECT_EQ(Count(env, "Line(-10,0)"), employes ? 9u : 8u);
        const std::vector<Drawn> texts = Texts(env);
        EXPECT_EQ(Has(texts, "Détail des sommes dues et/ou avancées aux salariés."), employes);
        const Drawn* achats = Find(texts, "Détail des achats immobilisés.");
        ASSERT_NE(achats, nullptr);
        EXPECT_EQ(achats->h, 68);
        // The entries after the missing one move up by its 60, leaving no gap: 522 - 60 = 462.
        EXPECT_EQ(achats->v, employes ? 522 : 462);
    }
}

TEST_F(DossierComptable, FormsFillThePageWithRowsTheFirstGreyAndTitled)
{
    // Page 3 is the doubtful invoices form: rows of 60 from 220 while v is
    // below the bottom less 60.
    for (auto [bottom, rows] : {std::pair{800, 9}, std::pair{1000, 12}}) {
        const Rect r{0, 0, short(bottom), 600};
        ORVDossierComptable file(*group, Options(false, true, false, false), format);
        Paginate(file, r);
        CPRecordingGraphicEnv env;
        DrawPage(file, 3, env, r);
        std::vector<Drawn> braces;
        // Each row of this form draws one brace, so the braces give both the number of rows and
        // the colour of each.
        for (const Drawn& d : Texts(env))
            if (d.text == "{")
                braces.push_back(d);
        ASSERT_EQ(braces.size(), std::size_t(rows)) << bottom;
        EXPECT_EQ(braces[0].red, 52428);
        for (std::size_t i = 1; i < braces.size(); ++i)
            EXPECT_EQ(braces[i].red, 0);
        const std::vector<Drawn> texts = Texts(env);
        const Drawn* column = Find(texts, "No Facture");
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->face, 1);
        EXPECT_EQ(column->red, 52428);
        EXPECT_EQ(column->v, 220);
        // The grey must not outlast the form: the environment is left with black as its colour.
        EXPECT_EQ(env.GetForeColor().red, 0);
    }

    // A VAT sheet ends with its total, black and right-aligned.
    ORVDossierComptable file(*group, Options(false, false, true, false), format);
    Paginate(file);
    CPRecordingGraphicEnv env;
    DrawPage(file, 2, env);
    const std::vector<Drawn> texts = Texts(env);
    ASSERT_FALSE(texts.empty());
    const Drawn& total = texts.back();
    EXPECT_EQ(total.text, "Total");
    // "Total" is 5 characters of 6, so 30 wide, and ends 110 short of the right edge, at 490.
    EXPECT_EQ(total.h, 600 - 110 - 30);
    // Rows of 40 from 220 while v < 720: the total stands at 740.
    EXPECT_EQ(total.v, 740);
    EXPECT_EQ(total.red, 0);
    EXPECT_EQ(total.face, 1);
    EXPECT_EQ(Count(env, "LineTo(600,740)"), 1u);
}

}  // namespace
