// The frame of the balance sheet: its settings record kept in the account,
// its period stepped and set through the commands (and refused when it
// would leave no month or the dates a date holds), its modes and columns.

#include "tests/app/account/analyses/BilanTestSupport.h"

#include <algorithm>

#include "app/account/register/ORVCompteList.h"
#include "tests/framework/dialogs/DialogTestSupport.h"
#include "tests/framework/dialogs/ListTestSupport.h"
#include "tests/framework/ui/CPRecordingHosts.h"

#include "framework/drawing/CPPrint.h"
#include "framework/lists/CPTableSelection.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"
#include "framework/lists/CPTableView.h"

namespace {

// Builds one scripted step for a dialog: the text goes into item 4, then item 1 is clicked. The
// text is captured by value because the step runs later, when the argument is gone.
ScriptedHostFactory::Step Answer(std::string text)
{
    return [text](CPRecordingDialogHost& h) {
        h.Item(4)->SetText(text);
        h.ButtonClick(*h.Item(1));
    };
}

// A sheet of one kind and a register that note their going.
class NotedSheet : public SubBilan {
public:
    // The list is held by reference and written by the destructor, so it must outlive the sheet.
    // The kind is kept apart so that the entry can name it.
    NotedSheet(ORVCompte& compte, TypeOfBilan kind, std::vector<std::string>& gone)
        : SubBilan(compte, kind, true), mKind(kind), mGone(gone)
    {
    }
    ~NotedSheet() override { mGone.push_back("bilan " + std::to_string(mKind)); }

private:
    TypeOfBilan mKind;
    std::vector<std::string>& mGone;
};

class NotedRegister : public ORVCompteList {
public:
    NotedRegister(ORVCompte& compte, std::vector<std::string>& gone) : ORVCompteList(compte), mGone(gone) {}
    ~NotedRegister() override { mGone.push_back("register"); }

private:
    std::vector<std::string>& mGone;
};

}  // namespace

using BilanFrame = BilanFixture;

TEST_F(BilanFrame, TheViewsStillOpenAreFoundInTheirSlotsAndGoWithTheAccount)
{
    // Declared before the views, because their destructors still add to it when the account is
    // deleted.
    std::vector<std::string> gone;
    // The three views are made with plain new and held by no smart pointer: deleting the account
    // deletes them, and a second owner would free them twice.
    auto* list = new NotedRegister(*compte, gone);
    auto* savings = new NotedSheet(*compte, kBilanEpargne, gone);
    auto* expenses = new NotedSheet(*compte, kBilanDepenses, gone);
    savings->ICompteBilan(nullptr);
    expenses->ICompteBilan(nullptr);
    EXPECT_EQ(compte->GetCompteList(), list);
    EXPECT_EQ(compte->GetCompteBilan(kBilanEpargne), savings);
    EXPECT_EQ(compte->GetCompteBilan(kBilanDepenses), expenses);
    // The kinds nobody opened give null, and so do 4 and 255, which lie outside the known kinds.
    for (TypeOfBilan other :
         {TypeOfBilan(kBilanResultat), TypeOfBilan(kBilanRecettes), TypeOfBilan(4), TypeOfBilan(255)})
        EXPECT_EQ(compte->GetCompteBilan(other), nullptr) << int(other);
    EXPECT_EQ(compte->GetNbOfModules(), 3u);

    delete compte;  // as its window closes it
    // The pointer is cleared because the account it named no longer exists.
    compte = nullptr;
    // Each once, whatever the order (the account's dependants go first).
    std::sort(gone.begin(), gone.end());
    // The whole list is compared, so a view destroyed twice would show as a repeated entry and one
    // left behind as a missing one.
    EXPECT_EQ(gone, (std::vector<std::string>{"bilan 1", "bilan 3", "register"}));
}

TEST_F(BilanFrame, ANewAccountOpensInModeOneOverTheCurrentYearWithEveryStatusAndNoExtraColumn)
{
    auto sheet = MakeBilan();
    ExpectPeriod(*sheet, 1, 2024, 12);
    EXPECT_EQ(sheet->GetDisplayMode(), kBilanModeMontants);
    EXPECT_TRUE(sheet->ShowPrevu() && sheet->ShowEngage() && sheet->ShowPointe());
    EXPECT_FALSE(sheet->GetShowObjectifs());
    // Twelve months and Total.
    EXPECT_EQ(sheet->GetColumns().GetNbOfHeaders(), 13);
    EXPECT_EQ(ColumnName(*sheet, 1), "Janvier 24");
    EXPECT_EQ(ColumnName(*sheet, 12), Utf8ToMacRoman("Décembre 24"));
    EXPECT_EQ(ColumnName(*sheet, 13), "Total");
    EXPECT_EQ(sheet->GetModuleType(), static_cast<unsigned int>('eBil'));
    EXPECT_EQ(compte->GetCompteBilan(kBilanResultat), sheet.get());
    // Its own window, titled after the account and the kind.
    ASSERT_NE(windows.made, nullptr);
    unsigned char title[256] = {0};
    EXPECT_EQ(Bytes(windows.made->GetName(title)), "Courant (Suivi)");

    // The flag adds Moyenne, Objectif and Ecart.
    ASSERT_TRUE(sheet->DoCommand(kBilanObjectifsCommand));
    // The three extra columns come after Total, so the 13 columns become 16 and the last one is
    // Ecart.
    EXPECT_EQ(sheet->GetColumns().GetNbOfHeaders(), 16);
    EXPECT_EQ(ColumnName(*sheet, 16), "Ecart");
    bool enabled = false, checked = false;
    ASSERT_TRUE(sheet->GetCommandState(kBilanObjectifsCommand, &enabled, &checked));
    EXPECT_TRUE(enabled && checked);
    // 9113 is the command for a length of twelve months, marked because that is the length shown.
    ASSERT_TRUE(sheet->GetCommandState(9113, &enabled, &checked));  // 12 months
    EXPECT_TRUE(checked);
}

TEST_F(BilanFrame, ItsSettingsGoBackToTheAccountOnlyWhenRegisteredWithThePeriodShownAndAZeroPadding)
{
    ORVCompteBilanPrefs stored;
    compte->GetPrefs(kBilanResultat, &stored);
    // A mark in the padding. A registered sheet writes a zero there, as the end of this test
    // shows, so the mark reveals a write even if every other field came out the same.
    stored.pad1 = 0x55;
    compte->SetPrefs(kBilanResultat, stored);
    {
        auto unregistered = MakeBilan(false);
        EXPECT_EQ(compte->GetCompteBilan(kBilanResultat), nullptr);
        // The mode and the period are both changed before Ending, so the record would differ if
        // this sheet wrote its settings back.
        unregistered->DoCommand(9102);
        unregistered->DoCommand(kBilanNextPeriodCommand);
        unregistered->Ending();
    }
    ORVCompteBilanPrefs after;
    compte->GetPrefs(kBilanResultat, &after);
    // A byte by byte comparison, so that the padding is compared along with the settings.
    EXPECT_EQ(std::memcmp(&after, &stored, sizeof after), 0);

    auto sheet = MakeBilan();
    sheet->DoCommand(9102);
    sheet->DoCommand(kBilanNextPeriodCommand);
    ExpectPeriod(*sheet, 1, 2025, 12);
    // GetPrefs keeps the period the sheet opened with.
    ORVCompteBilanPrefs opened;
    // Asked of the sheet while it shows 2025, this still answers 2024. The account's record, read
    // after Ending, is the one that gets 2025.
    sheet->GetPrefs(&opened);
    EXPECT_EQ(CPGetYear(opened.period.begin), 2024);
    sheet->Ending();
    sheet.reset();
    compte->GetPrefs(kBilanResultat, &after);
    EXPECT_EQ(after.displayMode, kBilanModeStatuts);
    EXPECT_EQ(CPGetYear(after.period.begin), 2025);
    EXPECT_EQ(CPGetYear(after.period.end), 2025);
    EXPECT_EQ(after.pad1, 0);
    EXPECT_EQ(compte->GetCompteBilan(kBilanResultat), nullptr);
}

TEST_F(BilanFrame, TwoSubSheetsShareOneRecordAndTheLastEndedDecides)
{
    auto receipts = MakeSubBilan(kBilanRecettes);
    auto expenses = MakeSubBilan(kBilanDepenses);
    EXPECT_EQ(compte->GetCompteBilan(kBilanRecettes), receipts.get());
    EXPECT_EQ(compte->GetCompteBilan(kBilanDepenses), expenses.get());
    EXPECT_EQ(receipts->GetModuleType(), static_cast<unsigned int>('eBiR'));
    EXPECT_EQ(expenses->GetModuleType(), static_cast<unsigned int>('eBiD'));
    // Receipts go to mode 4 and expenses to mode 2. Expenses end first and receipts last, so the
    // shared record is left with mode 4, and a reopened expenses sheet starts in it although it
    // was closed in mode 2.
    receipts->DoCommand(9103);
    expenses->DoCommand(9101);
    expenses->Ending();
    receipts->Ending();
    expenses.reset();
    receipts.reset();
    auto reopened = MakeSubBilan(kBilanDepenses);
    EXPECT_EQ(reopened->GetDisplayMode(), kBilanModePeriodesN1);
}

// Each kind of sheet: the title of its own window, the view the window
// shows, its module type and the account's slot it takes.
TEST_F(BilanFrame, EachKindTitlesItsWindowAndNamesItsViewAndModuleType)
{
    // One row for each kind. The titles are in UTF-8 and are converted to Mac Roman before the
    // comparison, which matters for the accented letters.
    const struct {
        TypeOfBilan kind;
        const char* title;  // UTF-8
        long viewID;
        unsigned int type;
    } kinds[] = {
        {kBilanResultat, "Courant (Suivi)", 2000, 'eBil'},
        {kBilanDepenses, "Courant (Suivi des dépenses)", 2001, 'eBiD'},
        {kBilanRecettes, "Courant (Suivi des recettes)", 2002, 'eBiR'},
        {kBilanEpargne, "Courant (Suivi de l'épargne)", 2004, 'eBiE'},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(int(k.kind));
        // Cleared at each pass, otherwise the check below could be satisfied by the window of the
        // previous kind.
        windows.made = nullptr;
        // Declared inside the loop so that the sheet is destroyed at the end of its pass and gives
        // its slot back. The slot check expects the other kinds to be empty.
        std::unique_ptr<ORVCompteBilan> sheet;
        if (k.kind == kBilanResultat)
            sheet = MakeBilan();
        else
            sheet = MakeSubBilan(k.kind);
        ASSERT_NE(windows.made, nullptr);
        EXPECT_EQ(sheet->GetWindow(), windows.made);
        unsigned char title[256] = {0};
        EXPECT_EQ(Bytes(windows.made->GetName(title)), Utf8ToMacRoman(k.title));
        EXPECT_EQ(windows.made->GetShowViewEvent(), k.viewID);
        EXPECT_EQ(sheet->GetModuleType(), k.type);
        // The kinds are consecutive numbers, which lets the loop visit each slot. Only the one of
        // the current kind may hold the sheet.
        for (TypeOfBilan slot = kBilanResultat; slot <= kBilanEpargne; ++slot)
            EXPECT_EQ(compte->GetCompteBilan(slot), slot == k.kind ? sheet.get() : nullptr) << int(slot);
    }

    // A kind past savings takes no slot and has no module type.
    auto other = std::make_unique<Bilan>(*compte, static_cast<TypeOfBilan>(4),
                                         dynamic_cast<CPResourceSet_T<Categorie>&>(compte->GetCategories()), true);
    other->ICompteBilan(nullptr);
    EXPECT_EQ(other->GetModuleType(), 0u);
    // The loop goes up to 4, the sheet's own kind, to show that asking for that very number finds
    // nothing either.
    for (TypeOfBilan slot = kBilanResultat; slot <= 4; ++slot)
        EXPECT_EQ(compte->GetCompteBilan(slot), nullptr) << int(slot);
}

// Each case: the keys held, the command, the period before (begin month,
// begin year, months) and after.
struct StepCase {
    unsigned short keys;
    unsigned long command;
    // Begin month, begin year and number of months. A period kept this way can be rebuilt before
    // each command without working out its end.
    int before[3];
    int after[3];
};

TEST_F(BilanFrame, StepsFollowTheKeysHeld)
{
    // With Option a step moves the period by one month and keeps its length. With Shift it changes
    // the length by one month, and a single month stays one. Without a key it moves by its whole
    // length: three months from May 2024 go back to February 2024. The last two commands set the
    // length to 3 and 24 months and leave the beginning alone.
    const StepCase cases[] = {
        {kModifierOption, kBilanNextPeriodCommand, {1, 2024, 12}, {2, 2024, 12}},
        {kModifierOption, kBilanPreviousPeriodCommand, {1, 2024, 12}, {12, 2023, 12}},
        {kModifierShift, kBilanPreviousPeriodCommand, {3, 2024, 1}, {3, 2024, 1}},
        {kModifierShift, kBilanNextPeriodCommand, {3, 2024, 1}, {3, 2024, 2}},
        {0, kBilanNextPeriodCommand, {1, 2024, 12}, {1, 2025, 12}},
        {0, kBilanPreviousPeriodCommand, {5, 2024, 3}, {2, 2024, 3}},
        {0, 9110, {5, 2024, 12}, {5, 2024, 3}},
        {0, 9114, {5, 2024, 12}, {5, 2024, 24}},
    };
    auto sheet = MakeBilan();
    for (const StepCase& c : cases) {
        const auto month = static_cast<unsigned short>(c.before[0]), year = static_cast<unsigned short>(c.before[1]);
        // The period is first made of the single month it begins with, then stretched to its
        // length, so the beginning is what stays fixed.
        sheet->GetPeriod() = CPMonthPeriod(month, year, month, year);
        sheet->GetPeriod().SetNbOfMonths(c.before[2]);
        feedback->keys = c.keys;
        // Taken before the command, so that exactly one change is counted for each, including the
        // case where the period comes out the same.
        const int changes = sheet->periodChanges;
        ASSERT_TRUE(sheet->DoCommand(c.command));
        ExpectPeriod(*sheet, c.after[0], c.after[1], c.after[2]);
        EXPECT_EQ(sheet->periodChanges, changes + 1) << c.command;
        // One column for each month, plus Total: the columns are rebuilt along with the period.
        EXPECT_EQ(sheet->GetColumns().GetNbOfHeaders(), c.after[2] + 1);
    }
    unsigned short month = 0, year = 0;
    feedback->keys = kModifierOption;
    // January to December 2024 moved by one month ends in January 2025, so the end must carry into
    // the next year while the beginning stays in 2024.
    sheet->GetPeriod() = CPMonthPeriod(1, 2024, 12, 2024);
    sheet->DoCommand(kBilanNextPeriodCommand);
    sheet->GetPeriod().GetEndMonthYear(&month, &year);
    EXPECT_EQ(month, 1);
    EXPECT_EQ(year, 2025);
    EXPECT_EQ(feedback->beeps, 0);
}

TEST_F(BilanFrame, APeriodOfNoMonthOrOutOfTheDatesIsRefusedWithABeep)
{
    ListDialogFixture dialogs;
    dialogs.table.Add(901, QuestionDescription("Demander", kItemTypeEditText));
    // The scripts are used up in order, one for each length question: 0 and -3 are refused, then 7
    // is accepted.
    dialogs.factory.scripts.push_back({Answer("0")});
    dialogs.factory.scripts.push_back({Answer("-3")});
    dialogs.factory.scripts.push_back({Answer("7")});
    dialogs.alerts.typed = {"1/12/2039", "pas une date"};
    dialogs.alerts.answers = {true, true};

    auto sheet = MakeBilan();
    sheet->DoCommand(kBilanPeriodLengthCommand);
    sheet->DoCommand(kBilanPeriodLengthCommand);
    ExpectPeriod(*sheet, 1, 2024, 12);
    EXPECT_EQ(feedback->beeps, 2);
    // A refused length beeps and leaves the period alone, so no change is announced.
    EXPECT_EQ(sheet->periodChanges, 0);
    sheet->DoCommand(kBilanPeriodLengthCommand);
    ExpectPeriod(*sheet, 1, 2024, 7);

    // December 2039 and seven months would end past what a date holds.
    sheet->DoCommand(kBilanPeriodBeginCommand);
    ExpectPeriod(*sheet, 1, 2024, 7);
    EXPECT_EQ(feedback->beeps, 3);
    // Text that is no date changes nothing, silently.
    sheet->DoCommand(kBilanPeriodBeginCommand);
    ExpectPeriod(*sheet, 1, 2024, 7);
    EXPECT_EQ(feedback->beeps, 3);

    feedback->keys = 0;
    // A step moves by the whole length: from 2039 it would reach 2040, and from the first half of
    // 1904 it would go back into 1903. Both are refused, which brings the beeps from 3 to 5.
    sheet->GetPeriod() = CPMonthPeriod(1, 2039, 12, 2039);
    sheet->DoCommand(kBilanNextPeriodCommand);
    ExpectPeriod(*sheet, 1, 2039, 12);
    sheet->GetPeriod() = CPMonthPeriod(1, 1904, 6, 1904);
    sheet->DoCommand(kBilanPreviousPeriodCommand);
    ExpectPeriod(*sheet, 1, 1904, 6);
    EXPECT_EQ(feedback->beeps, 5);
}

TEST_F(BilanFrame, TheBeginDateQuestionKeepsTheNumberOfMonths)
{
    ListDialogFixture dialogs;
    dialogs.table.Add(901, QuestionDescription("Demander", kItemTypeEditText));
    dialogs.alerts.typed = {"01/04/2023"};
    dialogs.alerts.answers = {true};
    auto sheet = MakeBilan();
    // The length is set first, and this is the first of the two changes counted below. The new
    // beginning, read day first as 1 April 2023, must then keep the six months.
    sheet->DoCmdDefinePeriodLength(6);
    sheet->DoCommand(kBilanPeriodBeginCommand);
    ExpectPeriod(*sheet, 4, 2023, 6);
    EXPECT_EQ(sheet->periodChanges, 2);
    ASSERT_FALSE(dialogs.alerts.shown.empty());
    EXPECT_EQ(dialogs.alerts.shown.back().answer, "01/01/24");  // the begin date it showed
}

TEST_F(BilanFrame, ThroughItsTableViewTheLinesFollowTheModeAndASelectedRowIsTheSelectedCategory)
{
    // The recording hosts replace the factory for the whole program, so the previous one is kept.
    // The inner block makes sure the view and the sheet are destroyed before it is put back.
    CPRecordingHostFactory hosts;
    CPHostFactory* previous = CPSetHostFactory(&hosts);
    {
        auto sheet = MakeBilan();
        CPTableView view(sheet->GetTable(), sheet->GetTopLeft(), sheet->GetColumns(), sheet->GetRows(), nullptr,
                         nullptr, 1, 0, 0, 600, 300, 0);
        view.ITableView();
        // The sheet needs to know its view to answer what is selected, since the selection belongs
        // to the view.
        sheet->SetTableView(&view);
        EXPECT_EQ(view.GetMainHeaderKind(), kCPTableRowHeaderKind);  // the categories run down
        const auto lines = [&] {
            CPTableDisplayInfos infos;
            view.GetDisplayInfos(&infos);
            return infos.NbOfLines;
        };
        // One amount, then expenses and receipts, the three statuses, two years and three years.
        const short expected[] = {1, 2, 3, 2, 3};
        for (short mode = 1; mode <= 5; ++mode) {
            sheet->DoCommand(kBilanModeFirstCommand + mode - 1);
            EXPECT_EQ(lines(), expected[mode - 1]) << mode;
        }

        short id = 0;
        EXPECT_FALSE(sheet->GetSelectedCategorie(&id));
        view.GetSelection()->SelectRow(sheet->GetRows().GetHeaderIndex(kLoyer), 0);
        // Counted after the row is selected, so the single change expected comes from the call
        // below.
        const int heard = sheet->selectionChanges;
        view.SelectionChanged();  // 'TABV' 11
        EXPECT_EQ(sheet->selectionChanges, heard + 1);
        ASSERT_TRUE(sheet->GetSelectedCategorie(&id));
        EXPECT_EQ(id, kLoyer);
        // The Total row is no category.
        view.GetSelection()->SelectRow(sheet->GetRows().GetNbOfDataHeaders() + 1, 0);
        EXPECT_FALSE(sheet->CategorieSelected());

        // Printed: the window's title and the date above the table, the page
        // number below it.
        short h = 0, v = 0;
        bool across = false;
        sheet->Paginate(Rect{0, 0, 1000, 1400}, &h, &v, &across);
        EXPECT_EQ(v, 1);
        CPPrintFormat format;
        CPPrintHandler handler(*sheet, format);
        CPPrintSession session(handler, format);
        CPPrintDoc doc(session, format, 1, 1, 1, 1);
        CPPrintPage page(session, doc, format, 1, 1, 1);
        CPRecordingGraphicEnv env;
        sheet->PrintContents(doc, page, &env, Rect{0, 0, 1000, 1400});
        // Two centred strings and no more: the band above the table comes first and the one below
        // it last, which is why the front and the back are read.
        const std::vector<std::string> bands = env.Calls({"DrawCenterString"});
        ASSERT_EQ(bands.size(), 2u);
        EXPECT_NE(bands.front().find("Courant (Suivi) - 15/06/24"), std::string::npos) << bands.front();
        EXPECT_NE(bands.back().find("Page 1/1"), std::string::npos) << bands.back();
        // The table's texts are drawn in separate calls, so they are joined before a month's and a
        // category's names are searched for.
        std::string texts;
        for (const std::string& call : env.Calls({"DrawJustifString"}))
            texts += call;
        EXPECT_NE(texts.find("Janvier 24"), std::string::npos);
        EXPECT_NE(texts.find("Alimentation"), std::string::npos);
        // The view is declared after the sheet and is destroyed first. Without this the sheet
        // would still point to it during its own destruction.
        sheet->SetTableView(nullptr);
    }
    CPSetHostFactory(previous);
}
