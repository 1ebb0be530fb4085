// The register's "Générer un document…" chosen the user's way on the sample
// account's operation: with no document model in the group's models, the
// user is told so; with one, the document made from it is asked a file.

#include "app/account/displays/ORVMainWindowCompteListDisplay.h"
#include "app/account/document/ORVCompte.h"
#include "app/application/ORVModelsFolder.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupFolders.h"
#include "app/group/document/ORVCurrentGroup.h"
#include "tests/program/FilePanelSupport.h"
#include "tests/program/ModalDialogSupport.h"
#include "tests/program/RegisterProgramSupport.h"
#include "tests/program/SampleAccountSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Chooses the menu command in two runs of the program, first without a model and then with one,
// and compares the alert and the file panel each run produces. Within a run the order matters: the
// model is written and the operation clicked before the command is chosen, and the panel's handler
// is already in place by then.
class RegisterDocument : public SampleAccountProgramTest {};

TEST_F(RegisterDocument, WithoutAModelTheUserIsToldWhyNoDocumentComesAndWithOneTheDocumentIsAskedAFile)
{
    struct Case {
        bool model;
        const char* alert;  // null: none
        bool panel;
    };
    const Case cases[] = {
        {false,
         "Aucun document ne peut être généré : le groupe n'a aucun modèle de document dans son dossier « "
         "Modèles/Documents ».",
         false},
        {true, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model ? "a model" : "no model");
        alerts.clear();
        bool panel = false;
        const int code = Run([&] {
            ORVMainWindowCompteListDisplay* display = ShownRegister(ShowSampleAccount());
            ASSERT_NE(display, nullptr);
            ORVUserPreferences* group = ORVUserPreferencesOf(gUserPrefs);
            ASSERT_NE(group, nullptr);
            CPFileSpec folder;
            ASSERT_TRUE(ORVGroupFoldersOf(*group).GetModelsFolder(kModelsDocuments, &folder, true));
            // The stream is a temporary, closed at the end of the statement, so the model is
            // complete on disk before the command looks for it.
            if (c.model)
                std::ofstream(folder.GetPath() / "Lettre.txt") << "Objet : ^LIBELLE\n";
            // An operation of the account clicked in the register.
            ORVCompte& compte = display->ORVCompteList::GetCompte();
            AddSampleOperation(compte, "Loyer", -650.0);
            DeliverQueuedEvents();
            Operation op;
            unsigned int position = 0;
            ASSERT_TRUE(compte.GetFirstOperation(&op, &position));
            unsigned int line = 0;
            // The register can also hold lines that are not operations, so the operation's line is
            // looked up from its position.
            ASSERT_TRUE(display->FindOperation(position, &line));
            QAbstractItemView* table = RegisterTable(*display);
            ASSERT_NE(table, nullptr);
            const QModelIndex index = table->model()->index(int(line) - 1, 1);
            QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualRect(index).center());
            DeliverQueuedEvents();
            // Stands before the menu choice because the panel would open during it; `panel` stays
            // false if none does.
            FilePanelCancel panels([&](QFileDialog&) { panel = true; });
            EXPECT_TRUE(ChooseMenuPath({"Édition", "Générer un document…"}));
        });
        EXPECT_EQ(code, 0);
        if (c.alert) {
            // Stops the test unless there is exactly one alert, so that `front()` is not called on
            // an empty list.
            ASSERT_EQ(alerts.size(), 1u);
            EXPECT_EQ(alerts.front(), c.alert);
        } else {
            // The message after `<<` is evaluated only on failure, when there is an alert to read.
            EXPECT_TRUE(alerts.empty()) << alerts.front();
        }
        EXPECT_EQ(panel, c.panel);
    }
}

}  // namespace
