// Remembering a downloaded line's label from the reconciliation on Qt
// widgets (offscreen): the "Mémoriser" command opens the bank-label rule
// dialog of the installed record dialogs with the line's label, and only
// its OK stores the rule in the account.

#include "app/account/reconciliation/ORVCompteTel.h"
#include "app/application/ORVRecordDialogs.h"
#include "app/editors/ORVCompteRuleDialogs.h"
#include "app/editors/ORVEditorDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "platform/qt/dialogs/CocoaDialogButtons.h"
#include "platform/qt/dialogs/CocoaDialogTextItems.h"
#include "platform/qt/host/QtHostFactory.h"
#include "system/MacRoman.h"
#include "tests/app/account/reconciliation/ReconciliationTestSupport.h"
#include "tests/program/EditorQtSupport.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr unsigned long kRemember = 3403;

class BankLabelRuleQt : public EditorQtTest {
protected:
    void SetUp() override
    {
        EditorQtTest::SetUp();
        mPreviousHosts = CPSetHostFactory(&hosts);
        mPreviousDialogs = ORVSetRecordDialogs(&ORVGetEditorDialogs());
    }
    void TearDown() override
    {
        if (module)
            module->SetDataListView(nullptr);
        operations.reset();
        lines.reset();
        module.reset();
        ORVSetRecordDialogs(mPreviousDialogs);
        CPSetHostFactory(mPreviousHosts);
        DeleteReleasedWidgets();
        EditorQtTest::TearDown();
    }

    // The module over the account with these downloaded records, started,
    // its first line selected in its lines list.
    RecordingCompteTel& Open(const std::string& records)
    {
        std::ofstream(root / "Cheques.cpt (Tel)", std::ios::binary) << records;
        module = std::make_unique<RecordingCompteTel>(*compte);
        module->ICompteTel(nullptr);
        lines = std::make_unique<LinesView>();
        module->SetDataListView(lines.get());
        operations = std::make_unique<OperationsView>(*module);
        lines->SetNbOfLines(static_cast<long>(module->GetShownLines().GetNumItems()));
        lines->SetSelection({0});
        return *module;
    }

    // Runs "Mémoriser" and, once its dialog shows, reads the dialog's title
    // and label and presses its button `button`.
    void RunWithDialog(RecordingCompteTel& tel, int button)
    {
        factory.last = nullptr;
        QTimer::singleShot(0, [&] {
            ASSERT_NE(factory.last, nullptr);
            title = factory.last->Window()->windowTitle().toStdString();
            if (auto* field = dynamic_cast<CocoaDialogLineField*>(factory.last->GetDialogItemAtIndex(kORVTelLibBegin)))
                label = field->TextField()->text().toStdString();
            auto* pressed = dynamic_cast<CocoaDialogButton*>(factory.last->GetDialogItemAtIndex(button));
            ASSERT_NE(pressed, nullptr);
            QTest::mouseClick(pressed->Button(), Qt::LeftButton);
        });
        EXPECT_TRUE(tel.DoCommand(kRemember));
    }

    QtHostFactory hosts;
    ModuleWindows windows;
    std::unique_ptr<RecordingCompteTel> module;
    std::unique_ptr<LinesView> lines;
    std::unique_ptr<OperationsView> operations;
    std::string title;
    std::string label;

private:
    CPHostFactory* mPreviousHosts = nullptr;
    ORVRecordDialogs* mPreviousDialogs = nullptr;
};

TEST_F(BankLabelRuleQt, RememberingALineShowsTheRuleDialogWithItsLabelAndOnlyOkStoresTheRule)
{
    RecordingCompteTel& tel = Open("OPER\t05/06/24\tPRLV EDF\t-42\t\t\r");
    ASSERT_EQ(tel.GetShownLines().GetNumItems(), 1u);
    CPResourceSet& rules = compte->GetLibelles();

    RunWithDialog(tel, kORVTelLibCancel);
    EXPECT_EQ(title, "Libellé bancaire");
    EXPECT_EQ(label, "PRLV EDF");
    EXPECT_EQ(rules.GetResourcesCount(), 0);

    title.clear();
    label.clear();
    RunWithDialog(tel, kORVTelLibOK);
    EXPECT_EQ(label, "PRLV EDF");
    ASSERT_EQ(rules.GetResourcesCount(), 1);
    unsigned char name[256];
    rules.GetNthResource(1, name);
    // The rule's name: the label's beginning, a backslash and the (empty)
    // constant word.
    EXPECT_EQ(MacRomanToUtf8(CPPascalBytes(name)), "PRLV EDF\\");
    LibelleTelematique rule;
    short id = 0;
    ASSERT_TRUE(rules.ReadResource(name, &id, &rule, sizeof rule));
    EXPECT_EQ(MacRomanToUtf8(CPPascalBytes(rule.libelle)), "PRLV EDF");
    EXPECT_TRUE(rule.pointe);
}

}  // namespace
