// The events due at opening where the account's own answers are the point:
// the split lines an occurrence takes from predefined lines (made by the
// account over its formulas and VAT rates), the steps the cycle asks of the
// account (which a file class or a test overrides). The rest of the cycle
// is tested over a store alone (CompteOpenEventsTests.cpp).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/account/document/ORVDueEvents.h"
#include "app/account/document/ORVOpeningEvents.h"
#include "app/records/ORVOperationAuto.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/app/account/document/OpenEventsTestSupport.h"
#include "tests/app/application/ORVRecordingRecordDialogs.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

class CompteOpenEventsOnTheAccount : public CompteFixture {
protected:
    void SetUp() override
    {
        CompteFixture::SetUp();
        group->SetDecimals(2);
        compte = MakeCompte("Courant.cpt");
    }
    void TearDown() override
    {
        compte.reset();
        CompteFixture::TearDown();
    }

    void AddSchedule(short id, const OperationAuto& schedule)
    {
        compte->GetOpAutomatiques().AddResource(id, PStr("Auto " + std::to_string(id)), &schedule, sizeof schedule,
                                                nullptr);
    }
    OperationAuto ReadSchedule(short id)
    {
        OperationAuto schedule;
        EXPECT_TRUE(compte->GetOpAutomatiques().ReadResource(id, &schedule, sizeof schedule));
        return schedule;
    }
    // The cycle up to `date`, the dialog validated as it is.
    void RunCycle(CPDate date)
    {
        recordDialogs.eventsAnswers.push_back(std::function<void(CPArray_T<ORVOpenEvent>&)>{});
        compte->DueEvents().HandleOpenEvents(false, date);
    }
    std::vector<Operation> Operations() const
    {
        std::vector<Operation> ops;
        for (const auto& entry : compte->operations)
            ops.push_back(entry.second);
        return ops;
    }
    std::vector<std::string> Alerts() const { return dialogs.Messages(CPRecordingDialogs::Kind::Alert); }

    ORVRecordingRecordDialogs recordDialogs;
    ORVRecordingRecordDialogs::Scope recordDialogsScope{recordDialogs};
    std::unique_ptr<MemoryCompte> compte;
};

TEST_F(CompteOpenEventsOnTheAccount, AnOccurrenceTakesItsSplitLinesAndTheirVat)
{
    TauxTVA rate;
    rate.taux = 20;
    compte->GetTVAs().AddResource(1, PStr("Normal"), &rate, sizeof rate, nullptr);
    // Half the operation's amount, as a debit, at 20 %.
    SousOpPredefinie half;
    SetPascal(half.libelle, "Moitie");
    SetPascal(half.montant, "MontantOp()/2");
    half.askForMontant = 0;
    half.debCred = kMontantDebit;
    half.opTva = 0;
    half.tva = 1;
    for (short id : {1, 2})
        compte->GetSousOpPredefinies().AddResource(id, PStr("Ligne " + std::to_string(id)), &half, sizeof half,
                                                   nullptr);
    OperationAuto schedule = Schedule(Day(2028, 1, 31), "Loyer", "100");
    AddSchedule(1, schedule);
    ASSERT_EQ(+ReadSchedule(1).sousOpsID, 1);
    CPArray_T<short> ids;
    ids.AddItem(1);
    ids.AddItem(2);
    compte->OpeningEvents().SetOpAutoSousOpsArray(1, PStr("Loyer"), ids);
    CPArray_T<short> read;
    ASSERT_TRUE(compte->OpeningEvents().GetOpAutoSousOpsArray(1, read));
    ASSERT_EQ(read.GetNumItems(), 2u);

    RunCycle(Day(2028, 1, 31));
    ASSERT_EQ(compte->operations.size(), 1u);
    const Operation op = Operations()[0];
    EXPECT_TRUE(Alerts().empty());
    const auto& lines = compte->sousOperations[static_cast<unsigned int>(op.header.dataID)];
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(+lines[0].montant, -50);
    EXPECT_EQ(+lines[1].montant, -50);
    EXPECT_NEAR(+lines[0].montantTva, -8.33, 0.001);
    // The operation has no rate of its own: it takes its lines' VAT.
    EXPECT_NEAR(+op.montantTva, -16.66, 0.001);
}

// The cycle asks the account for each of its steps, so an account that
// answers the list's dialog or the making of an occurrence itself is heard.
TEST_F(CompteOpenEventsOnTheAccount, TheCycleGoesThroughTheAccountsOwnSteps)
{
    class OwnSteps : public MemoryCompte {
    public:
        using MemoryCompte::MemoryCompte;
        bool EditOpenEventsArray(CPArray_T<ORVOpenEvent>& events) override
        {
            listed += events.GetNumItems();
            return true;
        }
        bool AutoToOperation(OperationAuto& schedule, short id, Operation* op, OpStatus status,
                             bool interactive) override
        {
            if (!MemoryCompte::AutoToOperation(schedule, id, op, status, interactive))
                return false;
            SetPascal(op->libelle, "Loyer vu");
            return true;
        }
        unsigned int listed = 0;
    };
    Write(root / "Propre.cpt", "account");
    OwnSteps own("Propre", CPFileSpec(root / "Propre.cpt"));
    const OperationAuto schedule = Schedule(Day(2028, 1, 31));
    own.GetOpAutomatiques().AddResource(1, PStr("Auto 1"), &schedule, sizeof schedule, nullptr);

    own.DueEvents().HandleOpenEvents(false, Day(2028, 2, 29));
    EXPECT_EQ(own.listed, 2u);
    EXPECT_TRUE(recordDialogs.eventsDialogs.empty());
    ASSERT_EQ(own.operations.size(), 2u);
    for (const auto& entry : own.operations)
        EXPECT_EQ(Bytes(entry.second.libelle), "Loyer vu");
}

}  // namespace
