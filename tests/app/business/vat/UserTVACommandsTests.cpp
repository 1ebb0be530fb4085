// The VAT statement's commands: the declared and outstanding lines shown
// together, the commands of a selected period, the difference not carried
// of its first declaration, and the display flags kept in the group.

#include "app/business/vat/ORVUserTVATable.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "tests/app/business/vat/VatTestSupport.h"

using namespace vat_testing;

namespace {

class UserTVACommands : public VatFixture {
protected:
    // The view goes first, as its window takes it.
    struct Viewed {
        std::unique_ptr<TestTVA> statement;
        std::unique_ptr<CPTableView> view;
        Viewed() = default;
        Viewed(Viewed&&) = default;
        ~Viewed()
        {
            if (statement)
                statement->SetTableView(nullptr);
            view.reset();
        }
    };
    Viewed Show()
    {
        Viewed made;
        made.statement = Statement();
        ORVUserTVA& s = *made.statement;
        made.view = std::make_unique<CPTableView>(s.GetTableModel(), s.GetTopLeft(), s.GetColumnHeader(),
                                                  s.GetRowHeader(), nullptr, nullptr, 1, 0, 0, 600, 300, 0);
        made.view->ITableView();
        s.SetTableView(made.view.get());
        return made;
    }
    static bool Enabled(ORVUserTVA& statement, unsigned long command, bool* checked = nullptr)
    {
        bool enabled = false, mark = false;
        EXPECT_TRUE(statement.GetCommandState(command, &enabled, &mark)) << command;
        if (checked)
            *checked = mark;
        return enabled;
    }
    static ORVUserCalculTVAPrefs Flags(ORVUserTVA& statement)
    {
        ORVUserCalculTVAPrefs prefs;
        statement.GetPrefs(&prefs);
        return prefs;
    }
    static int ColumnOf(ORVUserTVA& statement, unsigned short month, unsigned short year)
    {
        for (unsigned int i = 1; i <= statement.GetNbOfTVAItems(); ++i) {
            ORVCalculTVAItem item;
            statement.GetTVAItem(i, &item);
            if (item.IsConcerned(month, year))
                return static_cast<int>(i);
        }
        return 0;
    }
};

TEST_F(UserTVACommands, TheDeclaredAndOutstandingLinesGoTogether)
{
    SetPrefs(kDeclarationMensuelle);
    Viewed shown = Show();
    ORVUserTVA& statement = *shown.statement;
    ASSERT_TRUE(Flags(statement).showDeclarations);
    ASSERT_TRUE(Flags(statement).showEncours);
    EXPECT_EQ(shown.view->GetNbOfLines(), 3);

    EXPECT_TRUE(statement.DoCommand(kUserTVAShowDeclarationsCommand));
    EXPECT_FALSE(Flags(statement).showDeclarations);
    EXPECT_FALSE(Flags(statement).showEncours) << "no outstanding line without the declared one";
    EXPECT_EQ(shown.view->GetNbOfLines(), 1);

    EXPECT_TRUE(statement.DoCommand(kUserTVAShowEncoursCommand));
    EXPECT_TRUE(Flags(statement).showEncours);
    EXPECT_TRUE(Flags(statement).showDeclarations) << "the outstanding line brings the declared one";
    EXPECT_EQ(shown.view->GetNbOfLines(), 3);
    bool checked = false;
    EXPECT_TRUE(Enabled(statement, kUserTVAShowEncoursCommand, &checked));
    EXPECT_TRUE(checked);

    // The rates show as rows of their own.
    EXPECT_EQ(statement.GetNbOfLines(), 21);
    EXPECT_TRUE(statement.DoCommand(kUserTVAShowTauxCommand));
    EXPECT_EQ(statement.GetNbOfLines(), 23);

    // Declared and outstanding lines and the forecast are kept by the
    // group when the statement goes; the rates are not.
    statement.DoCommand(kUserTVAShowDeclarationsCommand);
    statement.DoCommand(kUserTVAPrevisionnelCommand);
    EXPECT_TRUE(Enabled(statement, kUserTVAPrevisionnelCommand, &checked));
    EXPECT_TRUE(checked);
    shown.statement->SetTableView(nullptr);
    shown.statement.reset();
    ORVUserCalculTVAPrefs kept;
    group->GetPrefs(&kept);
    EXPECT_FALSE(kept.showDeclarations);
    EXPECT_FALSE(kept.showEncours);
    EXPECT_TRUE(kept.previsionnel);
    EXPECT_FALSE(kept.showTaux);
}

TEST_F(UserTVACommands, ThePeriodCommandsNeedAColumnAndTheDifferenceOfTheFirstDeclarationIsNotCarried)
{
    SetPrefs(kDeclarationMensuelle);
    AddOp(*euros, Line(*euros, kVente20, 120, 20, CPGetDate(3, 4, 2024)));
    DeclarationTVA april;
    april.annee = 2024;
    april.periode = 4;
    april.ventes = 90;
    const short first = Declare(april);
    april.ventes = 10;
    const short second = Declare(april);
    Viewed shown = Show();
    ORVUserTVA& statement = *shown.statement;
    const int column = ColumnOf(statement, 4, 2024);
    ASSERT_NE(column, 0);

    // Without a selection of columns the period commands do nothing.
    for (unsigned long command :
         {kUserTVAEditDeclarationCommand, kUserTVAJustificationCommand, kUserTVADoNotReportEcartCommand}) {
        SCOPED_TRACE(command);
        EXPECT_FALSE(Enabled(statement, command));
        EXPECT_TRUE(statement.DoCommand(command));
    }
    shown.view->GetSelection()->SelectRow(1, 0);
    EXPECT_FALSE(Enabled(statement, kUserTVADoNotReportEcartCommand));
    statement.DoCommand(kUserTVADoNotReportEcartCommand);
    DeclarationTVA read;
    ASSERT_TRUE(group->GetDeclarationsTVA().ReadResource(first, &read, sizeof read));
    EXPECT_FALSE(read.doNotReportEcart) << "a row selected is no period";

    shown.view->GetSelection()->SelectColumn(column, 0);
    EXPECT_TRUE(Enabled(statement, kUserTVAEditDeclarationCommand));
    EXPECT_TRUE(Enabled(statement, kUserTVAJustificationCommand));
    bool checked = true;
    EXPECT_TRUE(Enabled(statement, kUserTVADoNotReportEcartCommand, &checked));
    EXPECT_FALSE(checked);
    statement.DoCommand(kUserTVADoNotReportEcartCommand);
    ASSERT_TRUE(group->GetDeclarationsTVA().ReadResource(first, &read, sizeof read));
    EXPECT_TRUE(read.doNotReportEcart);
    ASSERT_TRUE(group->GetDeclarationsTVA().ReadResource(second, &read, sizeof read));
    EXPECT_FALSE(read.doNotReportEcart) << "only the first declaration of the period";
    statement.DoCommand(kUserTVADoNotReportEcartCommand);
    ASSERT_TRUE(group->GetDeclarationsTVA().ReadResource(first, &read, sizeof read));
    EXPECT_FALSE(read.doNotReportEcart) << "inverted back";
}

}  // namespace
