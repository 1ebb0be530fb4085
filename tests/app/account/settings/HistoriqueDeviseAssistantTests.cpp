// The history date and currency conversion assistants: what they offer
// from the account and the group, and what they hand the account once
// they have gone.

#include "app/account/settings/ORVCompteHistoriqueAssistant.h"
#include "app/records/ORVRecordLayout.h"
#include "app/records/ORVUserRecords.h"
#include "framework/core/CPDate.h"
#include "tests/app/account/settings/CompteAssistantsTestSupport.h"

#include <string>
#include <vector>

namespace {

using HistoriqueForm = ORVCompteHistoriqueAssistantForm;
using DatePanel = ORVCompteHistoriqueAssistantDatePanel;
using DeviseForm = ORVCompteConvertDeviseAssistantForm;
using DevisePanel = ORVCompteConvertDeviseAssistantWelcomePanel;

// An account with a history date of its own that notes what it is asked,
// and whether the assistant was still there then.
class AskedCompte : public MemoryCompte {
public:
    using MemoryCompte::MemoryCompte;
    // Returns the field, so a test sets the account's history date by plain assignment.
    CPDate GetHistoriqueDate() const override { return historique; }
    // Only notes the request, without calling the base class, so the account stays as it was. The
    // flag is read at the moment of the call, and " while open" betrays a request made too early.
    void DoUserSetHistoriqueDate(unsigned int date) override
    {
        asked.push_back("historique " + std::to_string(date) + (*assistantOpen ? " while open" : ""));
    }
    void DoUserConvertToDevise(unsigned int currency, bool replace, bool open) override
    {
        // The first letter in the low byte; the fourth, a space, left out.
        std::string code;
        // Shifts of 0, 8 and 16 take out the three letters in turn: for USD, U, then S, then D.
        for (int shift = 0; shift < 24; shift += 8)
            code += static_cast<char>((currency >> shift) & 0xFF);
        asked.push_back("devise " + code + (replace ? " replace" : "") + (open ? " open" : "") +
                        (*assistantOpen ? " while open" : ""));
    }

    CPDate historique = 0;
    std::vector<std::string> asked;
    // Points to the fixture's own flag. It has to be set before either request arrives, as both
    // read through it.
    bool* assistantOpen = nullptr;
};

class HistoriqueDeviseAssistants : public CompteAssistantsTest {
protected:
    void SetUp() override
    {
        CompteAssistantsTest::SetUp();
        // The account is given this path, so the file is written first.
        Write(root / "Compte", "account");
        auto made = std::make_unique<AskedCompte>("Compte", CPFileSpec(root / "Compte"));
        made->assistantOpen = &open;
        made->ICompte(false, true, false, false);
        // The container has the account from here on, so the unique_ptr lets go of it and the test
        // keeps a plain pointer.
        compte = made.release();
    }
    void AddDevise(short id, const char* code)
    {
        Devise devise;
        devise.taux = 1;
        devise.base = 1;
        unsigned char name[256];
        group->GetDevises().AddResource(id, CPUtf8ToPString(code, name), &devise, sizeof devise, nullptr);
    }
    template <class Form>
    void OpenOnCompte()
    {
        // The form takes the same account twice, as the account to act on and as the window's
        // supervisor, so it is first converted to each of the two types.
        ORVCompte* target = compte;
        CPPlateformWindowOwnerSupervisor& supervisor = *compte;
        OpenAssistant<Form>(target, supervisor);
    }
    void OpenHistorique() { OpenOnCompte<HistoriqueForm>(); }
    void OpenDevise() { OpenOnCompte<DeviseForm>(); }
    // Makes the date by way of text, as a user would type it, with the year's last two digits: 1,
    // 1, 2020 becomes "1/1/20".
    static CPDate Date(int day, int month, int year)
    {
        CPDate date = 0;
        unsigned char text[256];
        CPUtf8ToPString(std::to_string(day) + "/" + std::to_string(month) + "/" + std::to_string(year % 100), text);
        CPStrToDate(text, &date, false);
        return date;
    }

    AskedCompte* compte = nullptr;  // the container's
};

TEST_F(HistoriqueDeviseAssistants, WithoutAHistoryDateATypedDateIsHandedOverOnceTheAssistantIsGone)
{
    OpenHistorique();
    EXPECT_EQ(Title(), "Introduction");
    EXPECT_FALSE(Button(kCPAssistantBackItem).IsEnabled());
    Next();
    DatePanel& panel = Current<DatePanel>();
    // With no history date to remove, the choice to set one is already made, but the empty field
    // keeps Suite disabled.
    EXPECT_NE(panel.GetDateButton()->GetValue(), 0);
    EXPECT_TRUE(panel.GetDateField()->GetText().empty());
    EXPECT_FALSE(NextEnabled());
    // A date a stored date cannot hold keeps Suite disabled.
    Type(*panel.GetDateField(), "12/05/2041");
    EXPECT_FALSE(NextEnabled());
    Type(*panel.GetDateField(), "12/05/2024");
    EXPECT_TRUE(NextEnabled());
    // Read before Next, because the panel is gone once the assistant closes.
    const CPDate typed = panel.GetDateField()->GetDate();
    ASSERT_NE(typed, 0u);
    EXPECT_TRUE(Next());
    EXPECT_FALSE(open);
    // The exact text also proves the order: had the assistant still been there, the note would end
    // in " while open".
    EXPECT_EQ(compte->asked, std::vector<std::string>{"historique " + std::to_string(typed)});
}

TEST_F(HistoriqueDeviseAssistants, WithAHistoryDateSuiteRemovesItAndGoingBackLosesTheEdits)
{
    compte->historique = Date(1, 1, 2020);
    OpenHistorique();
    Next();
    // A pointer, because the panel is looked up again after going back and forth.
    DatePanel* panel = &Current<DatePanel>();
    EXPECT_NE(panel->GetNoDateButton()->GetValue(), 0);
    EXPECT_EQ(panel->GetDateField()->GetDate(), compte->historique);
    EXPECT_TRUE(NextEnabled());
    panel->GetDateButton()->Click();
    Type(*panel->GetDateField(), "02/02/2022");
    Back();
    Next();
    panel = &Current<DatePanel>();
    // The panel starts again from the account: the choice is back on no date and the typed
    // 02/02/2022 has given way to the stored date.
    EXPECT_NE(panel->GetNoDateButton()->GetValue(), 0);
    EXPECT_EQ(panel->GetDateField()->GetDate(), compte->historique);
    EXPECT_TRUE(Next());
    // A date of 0 asks the account to remove its history date.
    EXPECT_EQ(compte->asked, std::vector<std::string>{"historique 0"});
}

TEST_F(HistoriqueDeviseAssistants, QuitterOnEitherPanelTouchesNothing)
{
    // The first turn quits from the introduction, the second from the date panel.
    for (int steps = 0; steps < 2; ++steps) {
        OpenHistorique();
        for (int n = 0; n < steps; ++n)
            Next();
        Quit();
        EXPECT_FALSE(open);
    }
    AddDevise(1, "EUR");
    AddDevise(2, "USD");
    OpenDevise();
    Quit();
    // One check at the end covers all three quits, as the notes are never cleared in between.
    EXPECT_TRUE(compte->asked.empty());
}

TEST_F(HistoriqueDeviseAssistants, TheConversionOffersTheGroupsOtherCurrenciesInOrder)
{
    AddDevise(1, "EUR");
    AddDevise(2, "USD");
    AddDevise(3, "CHF");
    // The account's own currency is left out of the menu; the other two keep the group's order.
    compte->devise = ORVDeviseCode("EUR");
    OpenDevise();
    EXPECT_EQ(Title(), "Assistant de conversion du compte en devise");
    DevisePanel& panel = Current<DevisePanel>();
    EXPECT_EQ(Items(*panel.GetDevisePopUp()), (std::vector<std::string>{"USD", "CHF"}));
    EXPECT_EQ(panel.GetDevisePopUp()->GetValue(), 1);
    EXPECT_FALSE(panel.GetReplaceBox()->IsTicked());
    EXPECT_FALSE(Button(kCPAssistantBackItem).IsEnabled());
    EXPECT_EQ(Button(kCPAssistantNextItem).GetTitle(), "Suite");
    // Menu values count from 1, so 2 is CHF, the second of the two offered.
    panel.GetDevisePopUp()->Choose(2);
    panel.GetReplaceBox()->Click();
    EXPECT_TRUE(Next());
    EXPECT_FALSE(open);
    EXPECT_EQ(compte->asked, std::vector<std::string>{"devise CHF replace open"});

    OpenDevise();
    EXPECT_TRUE(Next());
    // A new assistant remembers nothing of the last one: it is back on USD with the box unticked.
    EXPECT_EQ(compte->asked.back(), "devise USD open");
}

TEST_F(HistoriqueDeviseAssistants, AGroupWithoutAnotherCurrencyLeavesSuiteDisabled)
{
    AddDevise(1, "EUR");
    compte->devise = ORVDeviseCode("EUR");
    OpenDevise();
    EXPECT_TRUE(Items(*Current<DevisePanel>().GetDevisePopUp()).empty());
    EXPECT_FALSE(NextEnabled());
    // With nothing to convert to, Next is refused, the assistant stays open and the account is
    // asked nothing.
    EXPECT_FALSE(Next());
    EXPECT_TRUE(open);
    EXPECT_TRUE(compte->asked.empty());
}

}  // namespace

namespace {

// The copy's name the account makes from the currency the assistant hands
// it: the tag of the name replaced, the blank before it dropped.
TEST(ConvertDeviseCopyName, TheCurrencyTagReplacesTheNamesOwn)
{
    // The first name loses its tag and the blank before it, then gains the new tag. The second has
    // no tag, so the new one is simply appended. The third has no blank to drop.
    const struct {
        const char* name;
        const char* copy;
    } cases[] = {
        {"Compte [EUR]", "Compte[USD]"},
        {"Livret", "Livret[USD]"},
        {"Livret[CHF]", "Livret[USD]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ORVCompteCurrencyName(c.name, ORVDeviseCode("USD"), true), c.copy) << c.name;
}

}  // namespace
