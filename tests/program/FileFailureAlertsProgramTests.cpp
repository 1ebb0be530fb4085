// What the running program says when the system refuses a file for a known
// cause (simulated under the file operations the program's readers and
// writers go through): a new group made on a full disk, or where the files
// may not be written or are in use by another application, and a group
// opened that may not be read or is in use, bring an alert that keeps the
// code and says what happened.

#include "system/FileAccess.h"
#include "system/FileSystem.h"
#include "tests/program/FilePanelSupport.h"
#include "tests/program/SampleAccountSupport.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The real file system, but each write (or each opening) ends with `code`.
class RefusingFileAccess : public FileAccess {
public:
    RefusingFileAccess(bool onOpen, int code) : mOnOpen(onOpen), mCode(code) {}
    int Open(const std::filesystem::path& file, int access, int* descriptor) override
    {
        return mOnOpen ? mCode : FileAccess::Open(file, access, descriptor);
    }
    int CreateTemporary(const std::filesystem::path& file, std::filesystem::path* temporary, int* descriptor) override
    {
        return mOnOpen ? mCode : FileAccess::CreateTemporary(file, temporary, descriptor);
    }
    int Write(int descriptor, const void* data, std::size_t count, std::size_t* moved) override
    {
        if (mOnOpen)
            return FileAccess::Write(descriptor, data, count, moved);
        *moved = 0;
        return mCode;
    }

private:
    bool mOnOpen;
    int mCode;
};

using FileFailureAlertsProgram = SampleAccountProgramTest;

TEST_F(FileFailureAlertsProgram, ANewGroupRefusedByTheSystemSaysWhy)
{
    struct Case {
        const char* cause;
        bool onOpen;
        int code;
        const char* alert;
    };
    const Case cases[] = {
        {"a full disk", false, kFileDiskFullError, "Erreur : -34, Le disque est plein\u00a0!"},
        {"no permission", true, kFilePermissionError,
         "Erreur : -54, Vous n'avez pas l'autorisation d'accéder à ce fichier\u00a0!"},
        {"a file in use", true, kFileBusyError, "Erreur : -47, Le fichier est utilisé par une autre application\u00a0!"},
    };
    std::vector<std::vector<std::string>> seen;
    const int code = Run([&] {
        for (const Case& c : cases) {
            alerts.clear();
            RefusingFileAccess refusing(c.onOpen, c.code);
            {
                FileAccessScope scope(refusing);
                FilePanelAnswer answer(root / (std::string("Groupe ") + c.cause));
                QAction* item = MenuBarItem(QStringLiteral("Nouveau groupe de comptes"));
                ASSERT_NE(item, nullptr);
                item->trigger();
                EXPECT_TRUE(QTest::qWaitFor([&] { return !alerts.empty(); }, kProgramEventLimitMs));
            }
            seen.push_back(alerts);
        }
    });
    EXPECT_EQ(code, 0);
    ASSERT_EQ(seen.size(), std::size(cases));
    for (std::size_t n = 0; n < seen.size(); ++n) {
        SCOPED_TRACE(cases[n].cause);
        EXPECT_NE(std::find(seen[n].begin(), seen[n].end(), std::string(cases[n].alert)), seen[n].end())
            << ::testing::PrintToString(seen[n]);
    }
}

TEST_F(FileFailureAlertsProgram, AGroupTheSystemWillNotOpenSaysWhy)
{
    struct Case {
        const char* cause;
        int code;
        const char* alert;
    };
    const Case cases[] = {
        {"no permission to read it", kFilePermissionError,
         "Erreur : -54, Vous n'avez pas l'autorisation d'accéder à ce fichier\u00a0!"},
        {"in use", kFileBusyError, "Erreur : -47, Le fichier est utilisé par une autre application\u00a0!"},
    };
    std::vector<std::vector<std::string>> seen;
    const int code = Run([&] {
        MakeSampleGroup();
        for (const Case& c : cases) {
            alerts.clear();
            RefusingFileAccess refusing(true, c.code);
            {
                FileAccessScope scope(refusing);
                FilePanelAnswer answer(examples / "Exemple");
                QAction* item = MenuBarItem(QStringLiteral("Ouvrir un groupe de comptes"));
                ASSERT_NE(item, nullptr);
                item->trigger();
                EXPECT_TRUE(QTest::qWaitFor([&] { return !alerts.empty(); }, kProgramEventLimitMs));
            }
            seen.push_back(alerts);
        }
    });
    EXPECT_EQ(code, 0);
    ASSERT_EQ(seen.size(), std::size(cases));
    for (std::size_t n = 0; n < seen.size(); ++n) {
        SCOPED_TRACE(cases[n].cause);
        EXPECT_EQ(seen[n], std::vector<std::string>{cases[n].alert});
    }
}

}  // namespace
