/*
 * Builds operations and split lines in memory, opens details over them and turns what a detail
 * shows into plain values that tests can compare. DetailFixture supplies the account, and its Open
 * creates, resets and preloads a detail that LinesOf and TypesOf then read from position 1.
 * DetailWindowFixture adds window hosts, a window factory, menus and separators, which are global
 * and are put back in TearDown. Fixtures that derive from these call the base SetUp and TearDown
 * so that this pairing holds.
 */
#pragma once
// What the detail tests share: operations made in memory, the lines of a
// detail as (type, amount in cents), the 'DETL' messages a detail sends and
// a fixture that opens details over memory accounts.

#include "app/application/ORVWindow.h"
#include "app/details/ORVDetail.h"
#include "app/details/ORVDetailFilter.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/ui/CPWindow.h"
#include "system/LocaleFormat.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/framework/ui/CPRecordingControlHosts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace detail_testing {

// Every 'DETL' message, with the line of 2 and 3.
class DetailMessages : public CPListener {
public:
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* data) override
    {
        if (message != kORVDetailMessage)
            return;
        codes.push_back(code);
        // `data` is read as a DetailItem for these two codes only. The line is copied, so it can
        // be examined after the message, and `lines` may be shorter than `codes`.
        if (code == kORVDetailItemAdded || code == kORVDetailItemRemoved)
            lines.push_back(*static_cast<DetailItem*>(data));
    }
    std::vector<unsigned int> codes;
    std::vector<DetailItem> lines;
};

// The date falls in March 2024, so `day` runs from 1 to 31. A test that needs another month sets
// the date afterwards, as VatFixture::Line does.
inline Operation MakeOp(double montant, double tva = 0, OpStatus status = kOpEngagee, unsigned short day = 1)
{
    Operation op;
    op.montant = montant;
    op.montantTva = tva;
    op.status = status;
    op.date = CPGetDate(day, 3, 2024);
    return op;
}

inline SousOperation MakeSousOp(double montant, double tva)
{
    SousOperation line;
    line.montant = montant;
    line.montantTva = tva;
    return line;
}

// An operation with its split lines, its sums set as the account keeps them.
inline unsigned int AddOp(MemoryCompte& compte, Operation op, std::vector<SousOperation> lines = {})
{
    // The sums are added to what `op` already holds, so it should come with zero sums. Lines of 30
    // and 12 then give a count of 2 and a sum of 42. Nothing compares that sum with the
    // operation's own amount.
    op.sousOpsNbr = static_cast<short>(lines.size());
    for (const SousOperation& line : lines) {
        op.montantSousOp += line.montant;
        op.montantTvaSousOp += line.montantTva;
    }
    return compte.AddMemoryOperation(op, std::move(lines));
}

// The lines as (type, amount in cents).
using Shown = std::vector<std::pair<int, long>>;

// Orders by type, then by amount, so a test can compare lines whatever order the detail lists them
// in: (2, 500), (1, 900), (1, -300) becomes (1, -300), (1, 900), (2, 500).
inline Shown Sorted(Shown shown)
{
    std::sort(shown.begin(), shown.end());
    return shown;
}

class DetailFixture : public CompteFixture {
protected:
    void SetUp() override
    {
        CompteFixture::SetUp();
        compte = std::make_unique<MemoryCompte>("Courant");
    }
    void TearDown() override
    {
        // The account goes before the base fixture is torn down, the reverse of SetUp.
        compte.reset();
        CompteFixture::TearDown();
    }

    // A detail over `filter`, which it owns, filled.
    ORVDetail* Open(ORVDetailFilter* filter, DeviseCode main = 0)
    {
        // The last argument gives the filter to the detail, so it must come from `new` and the
        // caller must not delete it. `main` serves as both the main and the displayed currency.
        auto* detail = new ORVDetail(supervisor, nullptr, *filter, main, main, kTotauxByStatus, compte->GetWindowPos(),
                                     compte->GetPageSetup(), true);
        detail->Reset();
        detail->Preload();
        // The caller owns the detail returned. OpenOwned wraps it so that it is deleted at the end
        // of the test's scope, and its filter with it.
        return detail;
    }
    std::unique_ptr<ORVDetail> OpenOwned(ORVDetailFilter* filter, DeviseCode main = 0)
    {
        return std::unique_ptr<ORVDetail>(Open(filter, main));
    }

    static Shown LinesOf(ORVDetail& detail)
    {
        Shown shown;
        // Positions start at 1 and include the count itself, so an empty detail gives an empty
        // list.
        for (unsigned int i = 1; i <= detail.GetNbOfItems(); ++i) {
            DetailItem line;
            detail.GetDetailItem(i, &line);
            double amount = 0;
            bool positive = false;
            bool vat = false;
            detail.GetDetailItemInfos(line, &amount, &positive, &vat);
            // Rounds instead of truncating: 0.29 * 100 is slightly below 29 in floating point, and
            // a plain cast would give 28. The sign of the amount is kept, while the two flags are
            // ignored.
            shown.emplace_back(line.type, std::lround(amount * 100));
        }
        return shown;
    }
    static std::vector<int> TypesOf(ORVDetail& detail)
    {
        std::vector<int> types;
        for (unsigned int i = 1; i <= detail.GetNbOfItems(); ++i)
            types.push_back(detail.GetDetailItemType(i));
        return types;
    }
    static void ExpectSameTotals(const ExtMontantSet& a, const ExtMontantSet& b, const TvaMontant& va,
                                 const TvaMontant& vb)
    {
        // Sums built in a different order may differ in their last bits, hence the tolerance.
        // EXPECT rather than ASSERT lets each differing field be reported in one run.
        EXPECT_NEAR(a.depense.prevu, b.depense.prevu, 1e-9);
        EXPECT_NEAR(a.depense.engage, b.depense.engage, 1e-9);
        EXPECT_NEAR(a.depense.pointe, b.depense.pointe, 1e-9);
        EXPECT_NEAR(a.recette.prevu, b.recette.prevu, 1e-9);
        EXPECT_NEAR(a.recette.engage, b.recette.engage, 1e-9);
        EXPECT_NEAR(a.recette.pointe, b.recette.pointe, 1e-9);
        EXPECT_NEAR(va.ht, vb.ht, 1e-9);
        EXPECT_NEAR(va.tva, vb.tva, 1e-9);
    }

    // The group's euro (its reference) and dollar (rate 0.8): the fixture's
    // account in euros, `dollars` in dollars.
    void UseEurosAndDollars(MemoryCompte& dollars)
    {
        // The currencies are added before their names are looked up, since the codes come from
        // that lookup. At 0.8, 100 dollars are worth 80 euros.
        auto& devises = group->GetDevises();
        devises.AddResource(1, PStr("EUR"), Devise(), nullptr);
        Devise dollar;
        dollar.taux = 0.8;
        devises.AddResource(2, PStr("USD"), dollar, nullptr);
        compte->devise = group->DeviseNameToCode(PStr("EUR"));
        dollars.devise = group->DeviseNameToCode(PStr("USD"));
    }

    CPPlateformWindowOwnerSupervisor supervisor;
    std::unique_ptr<MemoryCompte> compte;
};

// Plain windows for the details that make their own.
class DetailWindows : public ORVWindowFactory {
public:
    CPWindow* MakeWindow(ORVWindowPosSet&, short, CPWindowOwner& owner, CPWindowKind kind, const unsigned char* title,
                         long attributes, CPWindowPos*) override
    {
        // The position set, the id and the saved position are ignored, so a window's place does
        // not depend on stored settings.
        return new CPWindow(owner, kind, title, attributes, nullptr);
    }
};

// The details made, by their windows' owners.
class RecordingDetailWindows : public DetailWindows {
public:
    CPWindow* MakeWindow(ORVWindowPosSet& positions, short id, CPWindowOwner& owner, CPWindowKind kind,
                         const unsigned char* title, long attributes, CPWindowPos* position) override
    {
        // Owners that are not details still get their window but are not noted. The pointers are
        // not removed when a detail closes.
        if (auto* detail = dynamic_cast<ORVDetail*>(&owner))
            details.push_back(detail);
        return DetailWindows::MakeWindow(positions, id, owner, kind, title, attributes, position);
    }
    std::vector<ORVDetail*> details;
};

// Details in windows of their own, on recording hosts whose menus choose
// `hosts.nextChoice`, with the program's menus and "," as the decimal
// separator.
class DetailWindowFixture : public DetailFixture {
protected:
    void SetUp() override
    {
        // The separators are set before anything else is built, and the framework's own are reset
        // after each locale change, here and in TearDown, so that it does not keep earlier ones.
        SetLocaleSeparatorsForTesting({",", " "});
        CPResetSystemSeparatorsForTesting();
        DetailFixture::SetUp();
        mPreviousHosts = CPSetHostFactory(&hosts);
        mPreviousWindows = ORVSetWindowFactory(&windows);
        mPreviousMenus = CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp. `hosts` and `windows` are members, so the globals
        // must stop pointing at them before the fixture is destroyed.
        CPSetMenuDescriptionProvider(mPreviousMenus);
        ORVSetWindowFactory(mPreviousWindows);
        CPSetHostFactory(mPreviousHosts);
        DetailFixture::TearDown();
        ResetLocaleSeparators();
        CPResetSystemSeparatorsForTesting();
    }

    CPChoosingHostFactory hosts;
    DetailWindows windows;

private:
    CPHostFactory* mPreviousHosts = nullptr;
    ORVWindowFactory* mPreviousWindows = nullptr;
    CPMenuDescriptionProvider* mPreviousMenus = nullptr;
};

}  // namespace detail_testing

using namespace detail_testing;
