// A copy of an account whose register is open: the register settings
// copied are those the register shows, which it hands to the account only
// as it closes.

#include <gtest/gtest.h>

#include "app/account/interchange/ORVCompteCopyMaker.h"
#include "app/account/register/ORVCompteList.h"
#include "tests/app/account/document/CompteTestSupport.h"

namespace {

using CompteCopyRegister = CompteFixture;

TEST_F(CompteCopyRegister, TheRegisterSettingsCopiedAreThoseTheOpenRegisterShows)
{
    MemoryCompte* source = Open(MakeCompte("Courant.cpt", "Courant"));
    MemoryCompte* target = Open(MakeCompte("Copie.cpt", "Copie"));
    ORVCompteListPrefs stored;
    stored.classement1 = 2;
    source->SetPrefs(stored);
    ORVCompteList list(*source);
    // Shown by the register, not yet handed to the account.
    list.GetPrefs().classement1 = 4;
    list.GetPrefs().showTotaux = 1;

    ORVCompteCopyMaker(*source, nullptr).Copy(*target, 0, 0);
    ORVCompteListPrefs copied;
    target->GetPrefs(&copied);
    EXPECT_EQ(short{copied.classement1}, 4);
    EXPECT_EQ(int{copied.showTotaux}, 1);
    source->GetPrefs(&copied);
    EXPECT_EQ(short{copied.classement1}, 2) << "the source's stored settings stay as they were";
}

}  // namespace
