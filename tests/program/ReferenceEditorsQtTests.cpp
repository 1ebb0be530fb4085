// The reference-record editors in the running program: a category added to
// an account's categories (what a resource combo's or a chooser's add
// command does) comes up in its editor on Qt widgets and is stored with the
// name typed; the payment-mode editor draws its debit and credit rows on
// its "Général" tab.

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteFacets.h"
#include "app/application/ORVContainer.h"
#include "app/records/ORVCategorie.h"
#include "framework/core/CPStringUtils.h"
#include "system/MacRoman.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/program/EditorProgramSupport.h"
#include "tests/program/EditorQtSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

class ReferenceEditorsProgram : public EditorProgramTest {
protected:
    // Runs the program with a group and a new account in it open.
    int Run(const std::function<void(ORVCompte&)>& withAccount)
    {
        return RunProgram([&] {
            CPFileSpec groupFile(groupFolder / "Famille");
            ORVCompteDocumentInterface* document = nullptr;
            CPFileSpec compteFile(groupFolder / "Courant");
            if (gContainer->ChangeUserPreferences(groupFile, false, false) &&
                gContainer->CreateCompte(compteFile, &document, false))
                if (auto* compte = ORVCompteOf(document))
                    withAccount(*compte);
            gContainer->CloseAllComptes();
            gContainer->CloseUserPreferences(&gUserPrefs);
        });
    }
};

TEST_F(ReferenceEditorsProgram, ANewCategoryIsNamedInItsEditorAndAModeDrawsItsRules)
{
    bool added = false;
    std::string stored;
    TypeOfCategorie type = 0;
    QStringList typeEntries;
    QString debitRule;
    int debitInk = 0;
    int creditInk = 0;
    int emptyInk = 0;
    bool modeAdded = true;
    const int code = Run([&](ORVCompte& compte) {
        // The category: its name typed over the proposed one, then OK.
        CPResourceSet& categories = compte.GetCategories();
        unsigned char name[256];
        categories.GetNewResourceName(name);
        const QString proposed = QString::fromStdString(MacRomanToUtf8(Bytes(name)));
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            for (QComboBox* combo : modal->findChildren<QComboBox*>())
                if (combo->isVisible())
                    for (int n = 0; n < combo->count(); ++n)
                        typeEntries << combo->itemText(n);
            for (QLineEdit* field : modal->findChildren<QLineEdit*>())
                if (field->text() == proposed) {
                    field->setFocus();
                    field->selectAll();
                    QTest::keyClicks(field, QStringLiteral("Loisirs"));
                }
            if (QPushButton* ok = ModalButton(QStringLiteral("OK")))
                QTest::mouseClick(ok, Qt::LeftButton);
        });
        short id = 0;
        short position = 0;
        added = categories.AddNewResource(&id, name, &position);
        if (added) {
            categories.GetResourceName(id, name);
            stored = Bytes(name);
            Categorie record;
            categories.GetResource(id, &record, sizeof record);
            type = record.type;
        }

        // The payment mode: its "Général" tab, grabbed, then cancelled.
        CPResourceSet& modes = compte.GetModes();
        modes.GetNewResourceName(name);
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            const QImage grab = modal->grab().toImage();
            for (QCheckBox* box : modal->findChildren<QCheckBox*>()) {
                if (!box->isVisible())
                    continue;
                const QRect at(box->mapTo(modal, QPoint(0, 0)), box->size());
                // The row: the box and what stands right of it.
                const QRect row(at.left(), at.top() - 2, modal->width() - at.left() - 10, at.height() + 4);
                if (box->text() == QStringLiteral("Débit"))
                    debitInk = GrabColours(grab, row);
                else if (box->text() == QStringLiteral("Crédit"))
                    creditInk = GrabColours(grab, row);
                else if (box->text() == QStringLiteral("Associé au chéquier"))
                    // The band between the credit row and the cheque-book row.
                    emptyInk = GrabColours(grab, QRect(at.left(), at.top() - 8, 40, 5));
            }
            for (QComboBox* combo : modal->findChildren<QComboBox*>())
                if (combo->isVisible() &&
                    combo->findText(QStringLiteral("Différé le dernier jour ouvré du mois")) >= 0 &&
                    debitRule.isEmpty())
                    debitRule = combo->currentText();
            if (QPushButton* cancel = ModalButton(QStringLiteral("Annuler")))
                QTest::mouseClick(cancel, Qt::LeftButton);
        });
        short modeID = 0;
        modeAdded = modes.AddNewResource(&modeID, name, &position);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_TRUE(added);
    EXPECT_EQ(stored, "Loisirs");
    EXPECT_EQ(+type, +kCategorieDepense);
    EXPECT_EQ(typeEntries.size(), 12) << typeEntries.join(" | ").toStdString();
    EXPECT_TRUE(typeEntries.contains(QStringLiteral("Prestation (BNC)")));
    EXPECT_FALSE(modeAdded) << "cancelled";
    EXPECT_EQ(debitRule, QStringLiteral("Immédiat"));
    EXPECT_GT(debitInk, 2);
    EXPECT_GT(creditInk, 2);
    EXPECT_EQ(emptyInk, 1);
}

}  // namespace
