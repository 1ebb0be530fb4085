// The account's deals and third parties: the criteria that keep the lines
// of one record of the account's own sets (by ID, a split line by its own
// field, no record keeping the lines without one), their names following
// the set, the filters' settings; the two lists' columns, their detail of
// a line after the lines were moved, and the colour column drawn as a
// swatch and the colour's name.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/account/datasets/ORVCompteListSets.h"
#include "app/business/parties/ORVCompteTiersListes.h"
#include "app/details/ORVCompteDetailFilters.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPStream.h"
#include "framework/core/CPBridge.h"
#include "system/MacRoman.h"
#include "tests/app/details/DetailTestSupport.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"

using namespace detail_testing;

namespace compte_tiers_listes_testing {

// An account whose deals and third parties are the account's own sets,
// whose order the user may change.
class OrderedCompte : public MemoryCompte {
public:
    using MemoryCompte::MemoryCompte;
    // The tests reach the sets through pointers to ORVCompte's members. These getters are virtual,
    // so such a call still lands on the sets held here.
    CPResourceSet& GetTiers() const override { return tiers; }
    CPResourceSet& GetAffaires() const override { return affaires; }

    // Mutable because the const getters hand out a reference that can be changed. The sets are
    // built after the MemoryCompte base, whose storage they are given, and they live as long as
    // the account.
    mutable ORVCompteTiersSet tiers{AsSetsOwner(), storage};
    mutable ORVCompteAffairesSet affaires{AsSetsOwner(), storage};
};

// What the deal and third-party families differ by, for the cases that
// run on both.
struct Family {
    const char* name;
    // Together with the two field pointers below, this lets one test body fill and read either
    // family without a branch.
    CPResourceSet& (ORVCompte::*set)() const;
    CPResID Operation::*opField;
    CPResID SousOperation::*sousField;
    // The three makers return a filter made with new. The caller owns it, and either holds it in a
    // unique_ptr or hands it to OpenOwned().
    std::function<ORVCompteDetailFilter*(ORVCompte&, short)> whole;
    std::function<ORVCompteDetailFilter*(ORVCompte&)> monthWithout;     // March 2024
    std::function<ORVCompteDetailFilter*(ORVCompte&, short)> monthsOf;  // February to April 2024
    // The filterKind expected of the filter for a whole record: 40 for deals, 42 for third
    // parties.
    short wholeKind;
};

const Family kFamilies[] = {
    {"deals", &ORVCompte::GetAffaires, &Operation::affaire, &SousOperation::affaire,
     [](ORVCompte& c, short id) { return new ORVCompteAffaireDetailFilter(c, id); },
     [](ORVCompte& c) {
         return new ORVCompteAffairesMonthDetailFilter(c, false, kORVStatusAll, kMontantBoth, kTvaFilterTTC, 3, 2024);
     },
     [](ORVCompte& c, short id) {
         return new ORVCompteAffairesAffaireMonthsDetailFilter(c, false, kORVStatusAll, kMontantBoth, kTvaFilterTTC, id,
                                                               2, 2024, 4, 2024);
     },
     40},
    {"third parties", &ORVCompte::GetTiers, &Operation::tiers, &SousOperation::tiers,
     [](ORVCompte& c, short id) { return new ORVCompteTiersDetailFilter(c, id); },
     [](ORVCompte& c) {
         return new ORVCompteTiersMonthDetailFilter(c, false, kORVStatusAll, kMontantBoth, kTvaFilterTTC, 3, 2024);
     },
     [](ORVCompte& c, short id) {
         return new ORVCompteTiersTiersMonthsDetailFilter(c, false, kORVStatusAll, kMontantBoth, kTvaFilterTTC, id, 2,
                                                          2024, 4, 2024);
     },
     42},
};

class CompteTiersListes : public DetailWindowFixture {
protected:
    void SetUp() override
    {
        DetailWindowFixture::SetUp();
        // Detail windows opened by the lists go to the recording factory, where a test can look at
        // them. The previous factory is kept for TearDown.
        mPreviousWindows = ORVSetWindowFactory(&recording);
        compte = std::make_unique<OrderedCompte>("Courant");
    }
    void TearDown() override
    {
        // The recorded details belong to the fixture and are deleted here, while the account still
        // exists. The view goes before the viewer it was built on, and the window factory is put
        // back last.
        for (ORVDetail* detail : recording.details)
            delete detail;
        view.reset();
        viewer.reset();
        ORVSetWindowFactory(mPreviousWindows);
        DetailWindowFixture::TearDown();
    }

    static short AddRecord(CPResourceSet& set, const char* name, short colorID = 0)
    {
        // Records are told apart by this fresh ID, so two of them may bear the same name. The ID
        // is returned for the operations to refer to.
        const short id = set.GetUniqueID();
        UserTiers record;  // large enough for a deal too
        record.colorID = colorID;
        UserAffaire deal;
        deal.colorID = colorID;
        // Deals and third parties have different structures, so the set's type decides which one
        // is stored and with what size.
        if (set.GetType() == 'AFFA')
            set.AddResource(id, PStr(name).bytes, &deal, sizeof deal, nullptr);
        else
            set.AddResource(id, PStr(name).bytes, &record, sizeof record, nullptr);
        return id;
    }
    // An operation of 10 March 2024 naming `id` in `field`, with its split
    // lines.
    void AddNaming(CPResID Operation::*field, short id, double montant, std::vector<SousOperation> lines = {},
                   CPMonth mois = 3)
    {
        Operation op = MakeOp(montant);
        // The field is chosen by the caller, so the same code names a deal or a third party. An
        // `id` of 0 makes an operation that names no record.
        op.*field = id;
        op.mois = mois;
        op.date = CPGetDate(10, mois, 2024);
        // Split lines carry a month of their own, which must follow the operation's for the month
        // filters to treat them alike. The lines were taken by value, so the caller's are not
        // changed.
        for (SousOperation& line : lines)
            line.mois = mois;
        AddOp(*compte, op, std::move(lines));
    }
    static SousOperation Split(CPResID SousOperation::*field, short id, double montant)
    {
        // Made without a record in the field under test, then given its own, which may differ from
        // its operation's.
        SousOperation line = MakeSousOp(montant, 0);
        line.*field = id;
        return line;
    }
    // Gives UTF-8 for comparison with literals, whereas Cell() below returns the raw bytes.
    static std::string Text(const unsigned char* text) { return MacRomanToUtf8(Bytes(text)); }

    // The list and its view over the group, as the account's display makes
    // them.
    template <class Liste, class View>
    Liste& Open()
    {
        // The old view is dropped before the viewer it refers to, and both before the new ones are
        // made.
        view.reset();
        viewer.reset();
        auto made = std::make_unique<Liste>(*compte);
        // Taken before `made` is moved into `viewer`, which knows only the base type. The object
        // itself stays in place, so the reference holds until the next Open() or reset.
        Liste& shown = *made;
        viewer = std::move(made);
        view =
            std::make_unique<View>(*group, *viewer, nullptr, nullptr, 1, 0, 0, 800, 300, 0, &viewer->GetListHeader());
        // Called once the view exists, since the view is built on the viewer's list header.
        shown.IDataViewer(nullptr);
        return shown;
    }
    std::string Cell(long line, short column)
    {
        // Lines are counted from 1 here, and the text comes back as a Pascal string with its
        // length in the first byte.
        unsigned char text[256] = {0};
        view->GetLineString(line, column, text);
        return Bytes(text);
    }
    // The columns a fresh layout offers (the position column apart) and
    // those it shows.
    template <class Liste>
    static void Columns(Liste& liste, std::vector<unsigned short>* offered, std::vector<unsigned short>* shown,
                        std::vector<short>* widths)
    {
        // Headers are numbered from 1. The results are appended, so a caller that reuses its
        // vectors must clear them first.
        for (unsigned short n = 1; n <= liste.GetNbOfHeaders(); ++n) {
            const unsigned short id = liste.GetNthHeader(n);
            if (id == kCPPositionColumnID)
                continue;
            bool always = false, visible = false;
            short width = 0, min = 0, max = 0, before = 0;
            unsigned short style = 0;
            unsigned char title[256] = {};
            // A number that has no header is passed over and counts as not offered.
            if (!liste.GetHeader(id, &always, &visible, &width, &min, &max, title, &style, &before))
                continue;
            offered->push_back(id);
            // A column that can't be hidden counts as shown whatever its visible flag. `widths`
            // grows with `shown`, so the two match index by index.
            if (visible || always) {
                shown->push_back(id);
                widths->push_back(width);
            }
        }
    }

    RecordingDetailWindows recording;
    std::unique_ptr<CPDataViewer> viewer;
    std::unique_ptr<CPDataViewerListView> view;

private:
    ORVWindowFactory* mPreviousWindows = nullptr;
};

TEST_F(CompteTiersListes, ARecordIsItsIdEachSplitLineGoesByItsOwnAndNoRecordKeepsTheLinesWithoutOne)
{
    for (const Family& family : kFamilies) {
        SCOPED_TRACE(family.name);
        // A new account for each family, so the operations of the first do not show up in the
        // second.
        compte = std::make_unique<OrderedCompte>("Courant");
        CPResourceSet& set = (compte.get()->*family.set)();
        const short first = AddRecord(set, "Chantier");
        const short second = AddRecord(set, "Chantier");  // the same name, another record
        // The four operations: 10 names the first record, 20 names none but splits off 5 and 7 to
        // the two records, 30 names none, and 40 names the first record in May.
        AddNaming(family.opField, first, 10);
        AddNaming(family.opField, 0, 20, {Split(family.sousField, first, 5), Split(family.sousField, second, 7)});
        AddNaming(family.opField, 0, 30);
        AddNaming(family.opField, first, 40, {}, 5);

        // Held here while its settings are checked, then released to OpenOwned(), which takes it
        // over.
        std::unique_ptr<ORVCompteDetailFilter> whole(family.whole(*compte, first));
        EXPECT_EQ(whole->filterKind, family.wholeKind);
        EXPECT_EQ(whole->sortColumn, 2);
        EXPECT_EQ(whole->statusMask, kORVStatusAll);
        EXPECT_EQ(whole->montantType, kMontantBoth);
        EXPECT_EQ(whole->tvaFilter, kTvaFilterTTC);
        EXPECT_FALSE(whole->ht);
        EXPECT_TRUE(whole->sousOpsSeparees);
        auto detail = OpenOwned(whole.release());
        // Amounts are in hundredths: the operations of 10 and 40 and the split line of 5, whose
        // operation itself names no record. With no limit of months, May is included.
        EXPECT_EQ(Sorted(LinesOf(*detail)),
                  Sorted({{kORVDetailOperation, 1000}, {kORVDetailSousOperation, 500}, {kORVDetailOperation, 4000}}));
        // The second record shares the first one's name but gets just its own split line of 7, so
        // names play no part in the choice.
        EXPECT_EQ(Sorted(LinesOf(*OpenOwned(family.whole(*compte, second)))), (Shown{{kORVDetailSousOperation, 700}}));

        // Without a record: the month's lines that name none, the split
        // lines' part left on its operation's line.
        ORVCompteDetailFilter* without = family.monthWithout(*compte);
        EXPECT_EQ(without->filterKind, 10);
        // The operation of 20 is left with 20 - 5 - 7 = 8, shown as 800, beside the whole 30. The
        // 10 of the same month names a record and stays out.
        EXPECT_EQ(Sorted(LinesOf(*OpenOwned(without))),
                  Sorted({{kORVDetailOperation, 800}, {kORVDetailOperation, 3000}}));
        // From February to April the 40 booked in May drops out, while the split line of March
        // stays.
        EXPECT_EQ(Sorted(LinesOf(*OpenOwned(family.monthsOf(*compte, first)))),
                  Sorted({{kORVDetailOperation, 1000}, {kORVDetailSousOperation, 500}}));
    }
}

TEST_F(CompteTiersListes, TheNameFollowsTheSetAndARemovedRecordLeavesTheSeparatorAlone)
{
    for (const Family& family : kFamilies) {
        SCOPED_TRACE(family.name);
        // Both families can share one account here, as each works on a set of its own.
        CPResourceSet& set = (compte.get()->*family.set)();
        const short id = AddRecord(set, "Chantier");
        // The filter is made before the record is renamed or removed, so the titles below show
        // that it follows the set and does not keep the first name.
        std::unique_ptr<ORVCompteDetailFilter> filter(family.whole(*compte, id));
        auto& addOn = dynamic_cast<ORVDetailFilterAddOn&>(*filter);
        const auto title = [&](const char* before) {
            unsigned char name[256];
            // AddToFilterName() writes on from the text already in this buffer, which has room for
            // the longest Pascal string. The result is converted to a std::string before the
            // buffer goes away.
            CPStrCopy(PStr(before).bytes, name);
            return Text(addOn.AddToFilterName(name));
        };
        EXPECT_EQ(title("Final"), "Final, Chantier");
        // The separator is written when there is text before it, so an empty start gives the bare
        // name.
        EXPECT_EQ(title(""), "Chantier");

        set.SetResourceName(id, PStr("Chantier Nord").bytes);
        EXPECT_EQ(title("Final"), "Final, Chantier Nord") << "the next title after the set's message";

        set.RemoveResource(id);
        // With the record gone the name is empty, but the separator still depends on the text
        // before it: "Final" becomes "Final, " and an empty start stays empty.
        EXPECT_EQ(title("Final"), "Final, ");
        EXPECT_EQ(title(""), "");
        // A record that comes back under the ID renames it again.
        set.AddResource(id, PStr("Salon").bytes, nullptr, 0, nullptr);
        EXPECT_EQ(title(""), "Salon");

        // Without a record the name is left as it is.
        std::unique_ptr<ORVCompteDetailFilter> without(family.monthWithout(*compte));
        unsigned char name[256];
        CPStrCopy(PStr("Mars 24").bytes, name);
        // A filter without a record is an add-on too, but adds neither name nor separator.
        EXPECT_EQ(Text(dynamic_cast<ORVDetailFilterAddOn&>(*without).AddToFilterName(name)), "Mars 24");
    }
}

TEST_F(CompteTiersListes, AFreshLayoutShowsThreeColumnsOfTheDealsThreeAndOfTheThirdPartiesFortyEight)
{
    std::vector<unsigned short> offered, shown;
    std::vector<short> widths;
    ORVCompteAffairesListe affaires(*compte);
    Columns(affaires, &offered, &shown, &widths);
    // All three columns offered for deals are shown at once, the colour being the third.
    EXPECT_EQ(offered, (std::vector<unsigned short>{1, 2, 3}));
    EXPECT_EQ(shown, (std::vector<unsigned short>{1, 2, 3}));
    EXPECT_EQ(widths, (std::vector<short>{250, 120, 80}));
    bool always = false, visible = false;
    short width = 0, min = 0, max = 0, before = 0;
    // Starts with all bits set, so the check on the two low bits below can pass only if
    // GetHeader() wrote the style.
    unsigned short style = 0xFFFF;
    unsigned char title[256] = {};
    ASSERT_TRUE(affaires.GetHeader(3, &always, &visible, &width, &min, &max, title, &style, &before));
    EXPECT_EQ(style & 3, 0) << "the colour on the left";
    EXPECT_EQ(Text(title), "Couleur");
    EXPECT_EQ(affaires.GetColumnsID(), 10033);

    // Columns() appends, so the deals' results have to go before the third parties are read.
    offered.clear();
    shown.clear();
    widths.clear();
    ORVCompteTiersListe tiers(*compte);
    Columns(tiers, &offered, &shown, &widths);
    EXPECT_EQ(offered.size(), 48u);
    // Of the 48 columns offered three appear at first, with the same widths as the deals' three.
    // Their colour column is 44, the one the last test draws.
    EXPECT_EQ(shown, (std::vector<unsigned short>{1, 43, 44}));
    EXPECT_EQ(widths, (std::vector<short>{250, 120, 80}));
    EXPECT_EQ(tiers.GetColumnsID(), 10034);
}

TEST_F(CompteTiersListes, TheDetailOfALineOpensItsRecordAfterTheLinesWereMoved)
{
    CPResourceSet& set = compte->GetAffaires();
    const short chantier = AddRecord(set, "Chantier");
    const short salon = AddRecord(set, "Salon");
    // The two amounts differ in size and sign, so the line found in the detail tells which record
    // was opened.
    AddNaming(&Operation::affaire, chantier, -50);
    AddNaming(&Operation::affaire, salon, 80);
    ORVCompteAffairesListe& liste = Open<ORVCompteAffairesListe, ORVCompteAffairesListView>();
    ASSERT_TRUE(liste.CanMoveData());
    // MoveData() counts from 0, so this takes the second line to the top, while GetNthResource()
    // and DoOpenDetail() count from 1.
    liste.MoveData(1, 0);  // "Salon" dragged above "Chantier"
    ASSERT_EQ(set.GetNthResource(1, true), salon);
    liste.DoOpenDetail(1u);
    ASSERT_EQ(recording.details.size(), 1u);
    ORVDetail& detail = *recording.details[0];
    // The cast checks the kind of filter, and the record's ID then checks that the line was turned
    // into the right deal.
    auto* filter = dynamic_cast<ORVCompteAffaireDetailFilter*>(&detail.GetFilter());
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->GetRecordID(), salon);
    EXPECT_TRUE(detail.GetShowSolde());
    EXPECT_EQ(filter->sortColumn, 2);
    EXPECT_EQ(LinesOf(detail), (Shown{{kORVDetailOperation, 8000}}));
}

TEST_F(CompteTiersListes, TheColourColumnNamesEveryColourOfTheGroupAfterItsSwatchAndOtherNumbersBare)
{
    RGBColor first{};
    unsigned char firstName[256] = {0};
    ASSERT_TRUE(group->GetColor(0, &first, firstName));
    // The test needs a number that is no colour of the group, and 32 is one. That call was also
    // handed `first`, so colour 0 is read again to be sure of its value.
    ASSERT_FALSE(group->GetColor(32, &first, nullptr));
    group->GetColor(0, &first, nullptr);
    // Top 10, left 100, bottom 30, right 180; the positions expected below are all taken from
    // these edges.
    const Rect cell{10, 100, 30, 180};
    struct Case {
        const char* name;
        // The list and view types differ by case and are template arguments, so each case wraps
        // its own call of Open().
        std::function<void()> open;
        CPResourceSet& (ORVCompte::*set)() const;
        short column;
    };
    const Case cases[] = {
        {"deals", [&] { Open<ORVCompteAffairesListe, ORVCompteAffairesListView>(); }, &ORVCompte::GetAffaires, 3},
        {"third parties", [&] { Open<ORVCompteTiersListe, ORVCompteTiersListView>(); }, &ORVCompte::GetTiers, 44},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list and its view still refer to the account of the previous case, so they go before
        // it is replaced.
        view.reset();
        viewer.reset();
        compte = std::make_unique<OrderedCompte>("Courant");
        CPResourceSet& set = (compte.get()->*c.set)();
        AddRecord(set, "A", 0);
        AddRecord(set, "B", 32);
        c.open();
        // The line is looked up through the record's ID, so the test does not rely on the order in
        // which the set lists A and B.
        const long zero = set.GetResourceIndex(set.GetResourceID(PStr("A").bytes));
        const long other = set.GetResourceIndex(set.GetResourceID(PStr("B").bytes));
        EXPECT_EQ(Cell(zero, c.column), Bytes(firstName));
        // A number without a colour is written as plain digits.
        EXPECT_EQ(Cell(other, c.column), "32");

        CPRecordingGraphicEnv env;
        view->DrawLineItem(&env, zero, c.column, cell, 0, false);
        // The swatch lies inside the cell, from 10 + 1 to 30 - 3 in height and 25 wide from 100 +
        // 2. The name begins 4 after its right edge, at 127 + 4 = 131, on the baseline 30 - 4 =
        // 26.
        EXPECT_EQ(env.Calls({"PaintRoundRect", "DrawLeftString"}),
                  (std::vector<std::string>{"PaintRoundRect(11,102,27,127,4)",
                                            "DrawLeftString(131,26,\"" + Bytes(firstName) + "\")"}));
        EXPECT_EQ(env.GetForeColor().red, first.red);
        // Empties the log so that the next check sees the calls of the second drawing alone.
        env.ClearLog();
        view->DrawLineItem(&env, other, c.column, cell, 0, false);
        // With no swatch the digits start 4 inside the cell, at 104, and no rounded rectangle may
        // be logged.
        EXPECT_EQ(env.Calls({"PaintRoundRect", "DrawLeftString"}),
                  (std::vector<std::string>{"DrawLeftString(104,26,\"32\")"}));

        // Copied as text, the line carries the colour's name.
        CPListHeader& header = viewer->GetListHeader();
        // Positions count from 1. The colour column is left as the one shown, so the copied line
        // is a single cell with no tab.
        for (unsigned int position = 1; position <= header.GetNbOfColumns(); ++position)
            header.ShowColumn(position, header.ColumnToId(position) == static_cast<CPListHeaderColumnID>(c.column));
        CPHandleStream bytes(true, true);
        CPTabCrStream text(&bytes, false);
        // The selection counts lines from 0, hence the 1 taken off the index used for drawing.
        view->SelectionToTabCrStream({zero - 1}, text);
        // The copy holds the name without any trace of the swatch, and the line ends with a
        // carriage return and a line feed.
        EXPECT_EQ(CPHandleToUtf8(static_cast<Handle>(bytes)), Text(firstName) + "\r\n");
    }
}

}  // namespace compte_tiers_listes_testing
