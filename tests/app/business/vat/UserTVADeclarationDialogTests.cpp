// The VAT statement's declarations through the declaration dialog itself
// (the application's description, passes scripted): "Nouvelle
// déclaration…" from the question to the planned payment, "Déclaration…"
// on a period's stored declaration or on a period without one; and the
// statement printed between the page's bands.

#include "app/business/records/ORVDeclarationTvaDialog.h"
#include "app/business/vat/ORVUserTVATable.h"
#include "app/resources/dialogs/ORVDialogDescriptions.h"
#include "framework/core/CPBridge.h"
#include "framework/dialogs/CPDialogLog.h"
#include "framework/drawing/CPPrint.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "system/MacRoman.h"
#include "tests/app/business/vat/VatTestSupport.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"
#include "tests/framework/dialogs/ListTestSupport.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace vat_testing;

namespace {

using DeclarationStep = ScriptedHostFactory::Step;

// Builds one step of a dialog script that puts text in a field and then reports the edit. SetText
// is followed by an explicit EditFieldDidChange on the same item, so the dialog's own handling of
// a changed field runs as part of the step. The text is given in UTF-8 and converted to Mac Roman,
// the encoding the item holds.
DeclarationStep TypeInDeclaration(short item, const std::string& utf8)
{
    return [item, utf8](CPRecordingDialogHost& h) {
        h.Item(item)->SetText(Utf8ToMacRoman(utf8));
        h.EditFieldDidChange(*h.Item(item));
    };
}

std::string DeclarationText(CPRecordingDialogHost& h, short item)
{
    return MacRomanToUtf8(h.Item(item)->Text());
}

std::string NameOfDeclaration(CPResourceSet& set, short id)
{
    // A Pascal string: one length byte and up to 255 characters. Zeroed, it reads as an empty name
    // if the set writes nothing into it.
    unsigned char name[256] = {0};
    set.GetResourceName(id, name);
    return CPPStringToUtf8(name);
}

// Runs the statement's commands against scripted dialogs. Each entry pushed on factory.scripts is
// a list of steps for one dialog, and factory.hosts keeps the hosts made so far, so its size
// counts the dialogs opened since the test began. Yes/No answers and picks come from dialogs
// instead, and must be set before the command that asks for them.
class UserTVADeclarationDialog : public VatFixture {
protected:
    void SetUp() override
    {
        VatFixture::SetUp();
        // These three hooks are global to the program. Each setter returns what it replaces, and
        // TearDown puts that back so that the next test starts from the same state.
        mPreviousDescriptions = CPSetDialogDescriptionProvider(&ORVDialogDescriptionProvider());
        mPreviousSink = CPSetDialogLogSink([](const std::string&) {});
        mPreviousFactory = CPSetDialogHostFactory(&factory);
    }
    // The order matters. The statement first lets go of the view, then the view is destroyed while
    // the model and headers it was built on still exist, and the statement goes last. The global
    // hooks are restored after both, and the base fixture, whose accounts the statement reads, is
    // torn down at the end.
    void TearDown() override
    {
        // A test that stops before Show has no statement to detach.
        if (statement)
            statement->SetTableView(nullptr);
        view.reset();
        statement.reset();
        CPSetDialogHostFactory(mPreviousFactory);
        CPSetDialogLogSink(mPreviousSink);
        CPSetDialogDescriptionProvider(mPreviousDescriptions);
        VatFixture::TearDown();
    }

    // The statement over the members, on a table view of its own.
    ORVUserTVA& Show()
    {
        // The statement comes first because the view is built from its model and headers. Call
        // this once per test, after the preferences and the first operations are in place:
        // replacing the statement would pull those objects from under the view still standing on
        // them.
        statement = Statement();
        view = std::make_unique<CPTableView>(statement->GetTableModel(), statement->GetTopLeft(),
                                             statement->GetColumnHeader(), statement->GetRowHeader(), nullptr, nullptr,
                                             1, 0, 0, 600, 300, 0);
        view->ITableView();
        statement->SetTableView(view.get());
        return *statement;
    }
    // Selects the column of the period that contains the given month. Periods are numbered from 1
    // and so are the columns, which is why the index serves for both. Show must have run, since
    // both the statement and its view are used.
    void SelectPeriod(unsigned short month, unsigned short year)
    {
        for (unsigned int i = 1; i <= statement->GetNbOfTVAItems(); ++i) {
            ORVCalculTVAItem item;
            statement->GetTVAItem(i, &item);
            if (item.IsConcerned(month, year)) {
                view->GetSelection()->SelectColumn(static_cast<int>(i), 0);
                return;
            }
        }
        // This marks the test as failed but does not stop it, and the selection stays as it was.
        ADD_FAILURE() << "no period " << month << "/" << year;
    }
    // The declarations stored, by id.
    std::vector<short> Declarations() const
    {
        std::vector<short> ids;
        CPResourceSet& set = group->GetDeclarationsTVA();
        // Positions in the set count from 1. The ids come out in the set's own order, so a caller
        // with several declarations must not assume that the newest is last.
        for (short n = 1, count = set.GetResourcesCount(); n <= count; ++n)
            ids.push_back(set.GetNthResource(n, true));
        return ids;
    }
    DeclarationTVA Read(short id) const
    {
        // If the resource can't be read, the expectation fails and the caller gets the default
        // declaration, so the test goes on to its own comparisons.
        DeclarationTVA read;
        EXPECT_TRUE(group->GetDeclarationsTVA().ReadResource(id, &read, sizeof read));
        return read;
    }
    static std::vector<Operation> PlannedPayments(MemoryCompte& member)
    {
        // Tells a payment from the other operations by its shape: planned, with no VAT amount and
        // a negative total. The sale that gives rise to the VAT is positive and carries VAT, so it
        // is passed over.
        std::vector<Operation> planned;
        Operation op;
        // The cursor of the walk: GetFirstOperation sets it and GetNextOperation moves it on, so
        // both must get the same variable.
        unsigned int position = 0;
        for (bool more = member.GetFirstOperation(&op, &position); more;
             more = member.GetNextOperation(&op, &position))
            if (op.status == kOpPrevue && op.montantTva == 0 && op.montant < 0)
                planned.push_back(op);
        return planned;
    }

    ScriptedHostFactory factory;
    CPRecordingDialogs dialogs;
    // Declared after dialogs because it takes a reference to it. Members are destroyed in reverse
    // order, so the scope ends before the recorder does.
    CPRecordingDialogs::Scope dialogScope{dialogs};
    std::unique_ptr<TestTVA> statement;
    std::unique_ptr<CPTableView> view;

private:
    CPDialogDescriptionProvider* mPreviousDescriptions = nullptr;
    CPDialogLogSink mPreviousSink;
    CPDialogHostFactory* mPreviousFactory = nullptr;
};

TEST_F(UserTVADeclarationDialog, ANewDeclarationGoesFromTheQuestionsThroughTheDialogToThePlannedPayment)
{
    SetPrefs(kDeclarationMensuelle);
    // 7404 including 1234 of VAT leaves a base of 6170, and 20% of 6170 is 1234. With no purchase
    // to deduct, the same 1234 is expected as VAT collected, VAT due and payment.
    AddOp(*euros, Line(*euros, kVente20, 7404, 1234, CPGetDate(3, 5, 2024)));
    ORVUserTVA& shown = Show();

    // A No to the first reconciliation question: no dialog.
    dialogs.answers = {false};
    // The command counts as handled even though the user declined, so true is expected here and
    // the refusal shows in the two empty lists below.
    EXPECT_TRUE(shown.DoCommand(kUserTVANewDeclarationCommand));
    EXPECT_TRUE(factory.hosts.empty());
    EXPECT_TRUE(Declarations().empty());

    // Cancel in the dialog: nothing stored, nothing more asked.
    dialogs.answers = {true, true, true, true};
    // Filled by the script while DoCommand runs and compared afterwards, because the host's fields
    // are read while the dialog is open.
    std::string period, year, vat;
    factory.scripts.push_back({[&](CPRecordingDialogHost& h) {
        period = DeclarationText(h, kORVDeclarationPeriode);
        year = DeclarationText(h, kORVDeclarationAnnee);
        vat = DeclarationText(h, kORVDeclarationTvaN);
        h.ButtonClick(*h.Item(kORVDeclarationCancel));
    }});
    shown.DoCommand(kUserTVANewDeclarationCommand);
    ASSERT_EQ(factory.hosts.size(), 1u);
    EXPECT_EQ(period, "5") << "May, the month before the 15th of June";
    EXPECT_EQ(year, "2024");
    // Compares the start of the text, so the field may go on with decimals. rfind with position 0
    // can match at the beginning and nowhere else.
    EXPECT_EQ(vat.rfind("1234", 0), 0u) << vat;
    EXPECT_TRUE(Declarations().empty());
    // The recorder's list keeps growing across the runs, so its length is noted here to show later
    // that the third run asked something again.
    const std::size_t askedBefore = dialogs.shown.size();
    dialogs.answers.clear();

    // OK: the declaration stored under its period's name, then the payment
    // planned in the account chosen.
    dialogs.answers = {true, true, true, true, true};
    dialogs.picks = {0};
    factory.scripts.push_back({[](CPRecordingDialogHost& h) { h.ButtonClick(*h.Item(kORVDeclarationOK)); }});
    shown.DoCommand(kUserTVANewDeclarationCommand);
    // Two hosts in total: one from the cancelled run and one from this run. The refused run opened
    // none.
    ASSERT_EQ(factory.hosts.size(), 2u);
    const std::vector<short> stored = Declarations();
    ASSERT_EQ(stored.size(), 1u);
    const DeclarationTVA declared = Read(stored[0]);
    // The unary plus makes a plain value of the field. The macros take their arguments by
    // reference, and a reference can't bind to a field of a packed structure.
    EXPECT_EQ(+declared.annee, 2024);
    EXPECT_EQ(+declared.periode, 5);
    EXPECT_DOUBLE_EQ(+declared.tvaN, 1234);
    EXPECT_DOUBLE_EQ(+declared.tvaDue, 1234);
    EXPECT_EQ(NameOfDeclaration(group->GetDeclarationsTVA(), stored[0]), "2024 - 05");
    EXPECT_GT(dialogs.shown.size(), askedBefore);
    const std::vector<Operation> planned = PlannedPayments(*euros);
    ASSERT_EQ(planned.size(), 1u);
    EXPECT_DOUBLE_EQ(+planned[0].montant, -1234);
    // Counted from the 15th of June: the payment is dated the following day, the 16th, and its
    // datePointe falls five days before that, on the 11th.
    EXPECT_EQ(+planned[0].date, CPGetDate(16, 6, 2024));
    EXPECT_EQ(+planned[0].datePointe, CPGetDate(11, 6, 2024));
    // Rate ids belong to the account, so the payment's rate is looked up in the account that
    // received it.
    EXPECT_EQ(+planned[0].tva, RateID(*euros, kPaiement));
}

TEST_F(UserTVADeclarationDialog, DeclarationOnAPeriodEditsItsStoredDeclarationOrMakesOne)
{
    SetPrefs(kDeclarationMensuelle);
    // One sale in March and one in April, each with a base of 100, so that both months have a
    // column to select.
    AddOp(*euros, Line(*euros, kVente20, 120, 20, CPGetDate(3, 3, 2024)));
    AddOp(*euros, Line(*euros, kVente20, 120, 20, CPGetDate(3, 4, 2024)));
    DeclarationTVA april;
    april.annee = 2024;
    april.periode = 4;
    // Deliberately not the 100 that April's sale works out to: finding 90 in the dialog proves
    // that the stored declaration was loaded and not a newly calculated one.
    april.ventes = 90;
    const short stored = Declare(april);
    ORVUserTVA& shown = Show();

    // The stored declaration of April, edited in place.
    SelectPeriod(4, 2024);
    std::string ventes, period;
    // The three steps run in this order: the fields are read before the new amount is typed over
    // them, and OK comes last because it ends the dialog.
    factory.scripts.push_back({[&](CPRecordingDialogHost& h) {
                                   ventes = DeclarationText(h, kORVDeclarationVentes);
                                   period = DeclarationText(h, kORVDeclarationPeriode);
                               },
                               TypeInDeclaration(kORVDeclarationVentes, "100"),
                               [](CPRecordingDialogHost& h) { h.ButtonClick(*h.Item(kORVDeclarationOK)); }});
    EXPECT_TRUE(shown.DoCommand(kUserTVAEditDeclarationCommand));
    ASSERT_EQ(factory.hosts.size(), 1u);
    EXPECT_EQ(ventes.rfind("90", 0), 0u) << ventes;
    EXPECT_EQ(period, "4");
    // The same single id as before means that the resource was rewritten in place, neither added
    // to nor replaced under another id.
    EXPECT_EQ(Declarations(), std::vector<short>{stored});
    EXPECT_DOUBLE_EQ(+Read(stored).ventes, 100);
    EXPECT_EQ(NameOfDeclaration(group->GetDeclarationsTVA(), stored), "2024 - 04");

    // Cancel leaves it.
    factory.scripts.push_back({TypeInDeclaration(kORVDeclarationVentes, "5"),
                               [](CPRecordingDialogHost& h) { h.ButtonClick(*h.Item(kORVDeclarationCancel)); }});
    shown.DoCommand(kUserTVAEditDeclarationCommand);
    EXPECT_DOUBLE_EQ(+Read(stored).ventes, 100);

    // March has none (the set changed since the command was enabled): a
    // declaration of March, the rest empty, added on OK.
    SelectPeriod(3, 2024);
    std::string year;
    factory.scripts.push_back({[&](CPRecordingDialogHost& h) {
        period = DeclarationText(h, kORVDeclarationPeriode);
        year = DeclarationText(h, kORVDeclarationAnnee);
        ventes = DeclarationText(h, kORVDeclarationVentes);
        h.ButtonClick(*h.Item(kORVDeclarationOK));
    }});
    shown.DoCommand(kUserTVAEditDeclarationCommand);
    EXPECT_EQ(period, "3");
    EXPECT_EQ(year, "2024");
    // No digit other than 0 may appear, so both an empty field and a formatted zero pass. March
    // does have a sale of 100, whose 1 would be caught here: the dialog doesn't fill itself from
    // the calculated amounts.
    EXPECT_EQ(ventes.find_first_of("123456789"), std::string::npos) << ventes;
    const std::vector<short> now = Declarations();
    ASSERT_EQ(now.size(), 2u);
    // The set's order is not assumed: whichever of the two ids isn't April's is the new one.
    const short added = now[0] == stored ? now[1] : now[0];
    EXPECT_EQ(+Read(added).periode, 3);
    EXPECT_EQ(+Read(added).annee, 2024);
    EXPECT_DOUBLE_EQ(+Read(added).ventes, 0);
}

TEST_F(UserTVADeclarationDialog, TheStatementPrintsItsTableBetweenThePagesBands)
{
    SetPrefs(kDeclarationMensuelle);
    AddOp(*euros, Line(*euros, kVente20, 120, 20, CPGetDate(3, 4, 2024)));
    ORVUserTVA& shown = Show();
    const Rect pageRect{0, 0, 800, 600};
    short across = 0, down = 0;
    bool acrossFirst = false;
    // Paginate runs before PrintContents, and at least one page each way is required before
    // anything is drawn.
    shown.Paginate(pageRect, &across, &down, &acrossFirst);
    ASSERT_GE(across, 1);
    ASSERT_GE(down, 1);

    // Built in this order because each object's constructor takes ones made before it. One page is
    // enough, as the whole check rests on the first.
    CPPrintFormat format;
    CPPrintHandler handler(shown, format);
    CPPrintSession session(handler, format);
    CPPrintDoc doc(session, format, 1, 1, 1, 1);
    CPPrintPage page(session, doc, format, 1, 1, 1);
    CPRecordingGraphicEnv env;
    shown.PrintContents(doc, page, &env, pageRect);

    // The header holds the group's name, the footer the page; the table's
    // titles go between them.
    unsigned char name[256] = {0};
    group->GetName(name);
    // The first byte is the length, so the characters run from name + 1 for name[0] bytes.
    const std::string groupName = MacRomanToUtf8(std::string(name + 1, name + 1 + name[0]));
    // -1 stands for not found. The assertions after the loop need both bands before any position
    // is compared with them.
    int headerAt = -1, footerAt = -1;
    std::vector<std::pair<std::string, int>> tableTexts;
    for (const std::string& call : env.Calls({"DrawLeftString"})) {
        const std::string utf8 = MacRomanToUtf8(call);
        int h = 0, v = 0;
        const auto quote = utf8.find('"');
        // Records that don't have two numbers followed by a quoted text are skipped.
        if (std::sscanf(utf8.c_str(), "DrawLeftString(%d,%d,", &h, &v) != 2 || quote == std::string::npos)
            continue;
        // Three characters are left out of the length: the opening quote, the closing quote and
        // the parenthesis. For DrawLeftString(10,20,"Abc") the size is 27 and the quote is at 21,
        // so 27 - 21 - 3 = 3 characters are kept.
        const std::string text = utf8.substr(quote + 1, utf8.size() - quote - 3);
        // The group's name must not be empty here, since every text begins with the empty string
        // and would be taken for the header.
        if (text.rfind(groupName, 0) == 0)
            headerAt = v;
        else if (text.rfind("Page 1", 0) == 0)
            footerAt = v;
        else
            tableTexts.emplace_back(text, v);
    }
    ASSERT_GE(headerAt, 0) << groupName;
    ASSERT_GT(footerAt, headerAt);
    int titles = 0;
    // Two kinds of text are checked, the column title of April and whatever begins with "Ventes";
    // the rest of the table is passed over. v grows down the page, so a title lies above the
    // footer when its v is smaller.
    for (const auto& [text, v] : tableTexts) {
        if (text != "Avril 2024" && text.rfind("Ventes", 0) != 0)
            continue;
        ++titles;
        EXPECT_GT(v, headerAt) << text;
        EXPECT_LT(v, footerAt) << text;
    }
    EXPECT_GE(titles, 2) << "the period's column and the sales box printed";
}

}  // namespace
