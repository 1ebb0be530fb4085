// The questions a transfer asks in the running program before it makes,
// changes or removes its counterpart in the other account, a scheduled
// transfer's and an operation's, quote the name between guillemets with
// no-break spaces, as French writes them.

#include "app/account/document/ORVCompte.h"
#include "app/application/ORVContainer.h"
#include "app/records/ORVOperationAuto.h"
#include "framework/core/CPDate.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>

#include <string>
#include <vector>

namespace {

using TransferQuestionsProgram = GroupProgramTest;

TEST_F(TransferQuestionsProgram, TheQuestionsQuoteTheNameBetweenGuillemets)
{
    // Declared outside the run so that the questions, in the order asked, can be compared once it
    // has ended.
    std::vector<std::string> questions;
    bool made = false;
    bool removed = false;
    const int code = Run([&] {
        // Each question noted and answered "Oui".
        ProgramBoxAnswering answering([&](QMessageBox& box) {
            // The text is noted before the answer, so a box without a suitable button still leaves
            // its question in the list.
            questions.push_back(box.text().toStdString());
            // The button is found by its role and not its label, so the answer does not depend on
            // the wording of "Oui".
            for (QAbstractButton* button : box.buttons())
                if (box.buttonRole(button) == QMessageBox::YesRole ||
                    box.buttonRole(button) == QMessageBox::AcceptRole) {
                    button->click();
                    return true;
                }
            // Tells the answering helper that this box was not answered.
            return false;
        });
        InstallRows({"ORVMainWindowRegistry::RegisterDisplays 1001-1003"});
        ORVRegisterCompteDisplays(registry);
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Courant", "Livret"});
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kFirstMember, false, true));
        auto* courant = ORVCompteOf(window->GetCompte());
        ASSERT_NE(courant, nullptr);
        CPFileSpec livretFile(examples / "Livret");
        // A Pascal string written by hand: the length byte 6, then the six letters of "Livret".
        unsigned char livret[256] = "\x06Livret";
        // Receives the number by which the first account refers to the other one. Both kinds of
        // transfer below use it as their destination.
        short target = 0;
        CompteTarget link;
        ASSERT_TRUE(courant->AddCompteTarget(livretFile, livret, &target, &link));

        // A monthly transfer to the savings account, made, then changed,
        // then removed, each asked as the scheduled operations' list asks.
        OperationAuto before;
        before.virement = target;
        before.debCred = kMontantDebit;
        before.next = CPGetDate(5, 3, 2024);
        SetPascal(before.libelle, "Epargne");
        SetPascal(before.montant, "100");
        // With no earlier state given, the call is a creation. The later call passes both states
        // and is a change.
        made = courant->HandleOperationAutomatiqueVirement(PStr("Epargne"), nullptr, &before, true, true);
        // Copied after the creation, so that whatever that call wrote into before, the
        // virementDestID needed for the removal included, is carried along. Then the amount goes
        // from 100 to 150.
        OperationAuto after = before;
        SetPascal(after.montant, "150");
        courant->HandleOperationAutomatiqueVirement(PStr("Epargne"), &before, &after, true, true);
        removed =
            courant->RemoveOperationAutomatiqueVirement(PStr("Epargne"), target, after.virementDestID, true, true);

        // An operation's transfer, made, changed and removed the same way.
        Operation op;
        op.date = CPGetDate(12, 3, 2024);
        op.montant = -50;
        op.virementId = target;
        SetPascal(op.libelle, "Vers le livret");
        unsigned int position = 0;
        courant->AddOperation(op, &position, false);
        // The handler gets the operation by pointer and may complete it, so on success the
        // operation is stored again in the register.
        if (courant->HandleOperationVirement(position, &op, true, false, true, true))
            courant->ModifyOperation(position, op);
        // The new amount, -60 instead of -50, is stored first. The handler then asks about
        // updating the counterpart.
        op.montant = -60;
        courant->ModifyOperation(position, op);
        courant->HandleOperationVirement(position, &op, true, false, true, true);
        courant->HandleOperationVirementDelete(position, op, true, true);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(made);
    EXPECT_TRUE(removed);
    EXPECT_EQ(questions, (std::vector<std::string>{
                             "Créer l'opération automatique «\u00A0Epargne\u00A0» dans le compte Livret\u00A0?",
                             "Mettre à jour l'opération automatique «\u00A0Epargne\u00A0» dans le compte Livret\u00A0?",
                             "Supprimer l'opération automatique «\u00A0Epargne\u00A0» dans le compte Livret\u00A0?",
                             "Créer l'opération «\u00A0Vers le livret\u00A0» dans le compte Livret\u00A0?",
                             "Mettre à jour l'opération «\u00A0Vers le livret\u00A0» dans le compte Livret\u00A0?",
                             "Supprimer l'opération «\u00A0Vers le livret\u00A0» dans le compte Livret\u00A0?",
                         }));
}

}  // namespace
