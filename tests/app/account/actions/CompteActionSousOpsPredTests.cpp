// Split lines made from predefined ones through an undoable action: each
// is recorded, so undo removes them all and redo brings them back.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/account/actions/ORVCompteAction.h"
#include "app/account/document/ORVPredefinedSplitLines.h"
#include "app/records/ORVOperationAuto.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// Adds the account's predefined split lines 1 to 3 under one operation.
class AddPredefinedLinesAction : public ORVCompteAction {
public:
    // The operation must already be stored, as the action keeps only its position.
    AddPredefinedLinesAction(ORVCompte& compte, unsigned int position)
        : ORVCompteAction(0, 0, 0, 0, compte), mPosition(position)
    {
    }

protected:
    // Passes itself to CreateListOfSousOps, so that the lines are added through this action and
    // each becomes an item undo can take back.
    bool RecordAction() override
    {
        CPArray_T<short> ids;
        for (short id : {1, 2, 3})
            ids.AddItem(id);
        return GetCompte().PredefinedSplitLines().CreateListOfSousOps(*this, mPosition, ids, false);
    }

private:
    unsigned int mPosition;
};

class CompteActionSousOpsPred : public CompteFixture {
protected:
    void SetUp() override
    {
        CompteFixture::SetUp();
        group->SetDecimals(2);
        compte = MakeCompte("Courant.cpt");
    }
    // The amount is given as text and the sign apart from it, as a debit.
    void AddPred(short id, const char* libelle, const char* montant)
    {
        SousOpPredefinie pred;
        SetPascal(pred.libelle, libelle);
        SetPascal(pred.montant, montant);
        pred.debCred = kMontantDebit;
        pred.askForMontant = 0;
        compte->GetSousOpPredefinies().AddResource(id, PStr(libelle), &pred, sizeof pred, nullptr);
    }
    std::vector<std::string> Labels(unsigned int position)
    {
        Operation op;
        EXPECT_TRUE(compte->GetOperation(position, &op));
        std::vector<std::string> labels;
        SousOperation line;
        unsigned int at = 0;
        // `at` is the cursor of the walk: the first call sets it and each later call moves on from
        // it.
        for (bool more = compte->GetFirstSousOperation(op, &line, &at); more;
             more = compte->GetNextSousOperation(op, &line, &at))
            labels.push_back(Bytes(line.libelle));
        return labels;
    }

    std::unique_ptr<MemoryCompte> compte;
};

TEST_F(CompteActionSousOpsPred, LinesAddedThroughTheActionAreUndoneAndRedone)
{
    AddPred(1, "Loyer", "400");
    AddPred(3, "Charges", "50");  // 2 is missing
    Operation op;
    SetPascal(op.libelle, "Logement");
    op.montant = -450;
    op.status = kOpEngagee;
    unsigned int position = 0;
    compte->AddOperation(op, &position, false);

    // Used without a handler, so the test itself calls do, undo and redo in that order.
    AddPredefinedLinesAction action(*compte, position);
    ASSERT_TRUE(action.DoAction());
    EXPECT_EQ(Labels(position), (std::vector<std::string>{"Loyer", "Charges"}));
    // Three IDs were asked for and two were found: the missing one is skipped without failing the
    // action and records no item. Items are numbered from 1.
    ASSERT_EQ(action.GetNbOfItems(), 2u);
    for (unsigned int index = 1; index <= 2; ++index)
        EXPECT_EQ(action.GetItem(index).kind, kORVActionAddSousOperation);

    action.UndoAction();
    EXPECT_TRUE(Labels(position).empty());
    // Read again, because the copy in `op` dates from before the lines were added and would not
    // show whether undo brought the count back to 0.
    ASSERT_TRUE(compte->GetOperation(position, &op));
    EXPECT_EQ(op.sousOpsNbr, 0);

    action.RedoAction();
    EXPECT_EQ(Labels(position), (std::vector<std::string>{"Loyer", "Charges"}));
}

}  // namespace
