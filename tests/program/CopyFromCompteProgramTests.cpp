// The copy from another account in the running program: with the sample
// group open, the File menu's "Nouveau compte…" opens the new account
// assistant; "Compte basé sur le compte suivant :" with the group's account
// "Courant" chosen, Suite on every step makes "Compte chèque", which holds
// the category that only "Courant" had, while "Courant", opened for the
// copy, is closed again.

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteCommands.h"
#include "app/account/document/ORVCompteServices.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/records/ORVCategorie.h"
#include "framework/persistence/CPResourceSet.h"
#include "tests/program/SampleAccountSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <filesystem>

namespace {

// Gives the first visible top-level window with exactly this title, or null. Callers look it up
// again at each step rather than keep a pointer across clicks that may close the window.
QWidget* CopyShownWindow(const QString& title)
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowTitle() == title)
            return top;
    return nullptr;
}

// The window must not be null. The mnemonic marker is taken out of a copy of the text, so a button
// labelled "&Suite" is found as "Suite" and keeps its label.
template <class Widget>
Widget* CopyShownWidget(QWidget* window, const QString& text)
{
    for (Widget* widget : window->findChildren<Widget*>())
        if (widget->isVisible() && widget->text().remove(QLatin1Char('&')) == text)
            return widget;
    return nullptr;
}

// Recognises an assistant step by a visible label with exactly this text; hidden labels, such as
// those of other pages, do not count.
bool CopyHeads(QWidget* window, const QString& heading)
{
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->isVisible() && label->text() == heading)
            return true;
    return false;
}

// "Suite" on the assistant, then `next` heading it (an empty heading: the
// assistant gone).
bool CopySuite(const QString& title, const QString& next)
{
    // A missing window, or a missing or disabled button, gives false at once, without a click or a
    // wait.
    QWidget* window = CopyShownWindow(title);
    auto* suite = window ? CopyShownWidget<QAbstractButton>(window, QStringLiteral("Suite")) : nullptr;
    if (!suite || !suite->isEnabled())
        return false;
    QTest::mouseClick(suite, Qt::LeftButton);
    return QTest::qWaitFor(
        [&] {
            QWidget* now = CopyShownWindow(title);
            // The window is looked up at each poll. With "Étape 2 : ..." it must be there and show
            // that heading; with an empty string it must be gone, which is how the last step is
            // awaited.
            return next.isEmpty() ? now == nullptr : now && CopyHeads(now, next);
        },
        kProgramEventLimitMs);
}

// The category is stored under this ID in "Courant" and looked for under the same ID in the new
// account, so the test also requires that the copy keeps IDs.
constexpr short kSkiCategory = 30000;

class CopyFromCompteProgram : public SampleAccountProgramTest {
protected:
    // The services are read after the base class has set up, and TearDown puts them back before
    // the base class takes down, undoing the three rows the test installs.
    void SetUp() override
    {
        SampleAccountProgramTest::SetUp();
        mServices = ORVGetCompteServices();
    }
    void TearDown() override
    {
        ORVSetAssistantService(nullptr);
        ORVSetCompteAssistantService(nullptr);
        ORVSetCompteServices(mServices);
        SampleAccountProgramTest::TearDown();
    }

    // The sample group, whose account "Courant" has a category of its own;
    // both closed again.
    void MakeGroupWithCourant()
    {
        // A failed assertion in this helper leaves only the helper, not the test that called it.
        CPFileSpec groupFile(examples / "Exemple");
        ASSERT_TRUE(gContainer->ChangeUserPreferences(groupFile, false, false));
        ORVCompteDocumentInterface* made = nullptr;
        CPFileSpec compteFile(examples / "Courant");
        ASSERT_TRUE(gContainer->CreateCompte(compteFile, &made, false));
        ASSERT_NE(ORVCurrentUserDocument()->AddCompte(compteFile, 0), 0);
        auto* courant = ORVCompteOf(made);
        ASSERT_NE(courant, nullptr);
        Categorie ski;
        unsigned char name[256] = "\x0FVacances au ski";
        // The name is a Pascal string: 0x0F is the 15 characters of "Vacances au ski". The count
        // must follow if the text changes.
        courant->GetCategories().AddResource(kSkiCategory, name, &ski, sizeof ski, nullptr);
        // Closing "Courant" here matters for the end of the test: if it is open then, the copy
        // left it so. `courant` and `made` are not used past this point.
        gContainer->CloseAllComptes();
        gContainer->CloseUserPreferences(&gUserPrefs);
    }

private:
    ORVCompteServices* mServices = nullptr;
};

TEST_F(CopyFromCompteProgram, ANewAccountBasedOnCourantTakesItsCategories)
{
    const QString title = QStringLiteral("Assistant de création de comptes");
    std::string copiedName;
    // Both flags start at the value that fails, so a run that an assertion cuts short cannot pass
    // by default.
    bool courantOpen = true;
    bool madeOpen = false;
    const int code = Run([&] {
        InstallRows({"ORVSetAssistantService", "ORVSetCompteAssistantService", "ORVSetCompteServices"});
        MakeGroupWithCourant();
        CPFileSpec groupFile(examples / "Exemple");
        ASSERT_TRUE(gContainer->ChangeUserPreferences(groupFile, false, false));

        QAction* item = MenuBarItem(QStringLiteral("Nouveau compte"));
        ASSERT_NE(item, nullptr);
        // The assistant's steps are taken inside its modal run.
        const bool ended = InAssistantRun(
            title,
            [&] {
                // The first Suite leaves the opening page for step 1. An assertion here returns
                // from this inner function only; the outcome of the run is checked through
                // `ended`.
                ASSERT_TRUE(CopySuite(title, QStringLiteral("Étape 1 : Choix du type d'assistance...")));
                auto* basedOn = CopyShownWidget<QRadioButton>(CopyShownWindow(title),
                                                              QStringLiteral("Compte basé sur le compte suivant :"));
                ASSERT_NE(basedOn, nullptr);
                QTest::mouseClick(basedOn, Qt::LeftButton);
                // The choice must have taken effect before Suite is clicked, because step 2 is the
                // page for an account based on another.
                ASSERT_TRUE(WaitForEvent([&] { return basedOn->isChecked(); }));
                ASSERT_TRUE(CopySuite(title, QStringLiteral("Étape 2 : Choix des informations à recopier...")));
                ASSERT_TRUE(CopySuite(title, QStringLiteral("Étape 3 : Création du compte...")));
                ASSERT_TRUE(CopySuite(title, QString()));
            },
            [&] { item->trigger(); });
        ASSERT_TRUE(ended) << "no assistant, or it did not end";

        ORVCompteDocumentInterface* found = nullptr;
        madeOpen = gContainer->GetCompte(CPFileSpec(examples / "Compte chèque"), &found) && found;
        auto* made = ORVCompteOf(found);
        ASSERT_NE(made, nullptr);
        // Without the category the name stays empty, and the comparison after the run reports it.
        if (made->GetCategories().ResourceExists(kSkiCategory)) {
            unsigned char name[256] = {0};
            made->GetCategories().GetResourceName(kSkiCategory, name);
            copiedName.assign(reinterpret_cast<const char*>(name + 1), name[0]);
        }
        ORVCompteDocumentInterface* courant = nullptr;
        // Here the lookup is expected to find nothing: the assistant has to have closed the
        // account it read from.
        courantOpen = gContainer->GetCompte(CPFileSpec(examples / "Courant"), &courant) && courant;
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(madeOpen);
    EXPECT_EQ(copiedName, "Vacances au ski");
    EXPECT_FALSE(courantOpen);
    EXPECT_TRUE(std::filesystem::is_regular_file(examples / "Compte chèque"));
    EXPECT_EQ(alerts, std::vector<std::string>{});
}

}  // namespace
