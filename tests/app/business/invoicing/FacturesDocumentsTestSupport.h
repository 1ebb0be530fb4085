#pragma once
// The invoices module over a group whose file lies in a temporary folder,
// so that its document folders are real ones: the desktop's opener
// recorded, the dialogs answered from a script.

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/core/CPDate.h"
#include "system/FileSystem.h"
#include "system/MacRoman.h"
#include "tests/app/business/invoicing/InvoicingTestSupport.h"
#include "tests/framework/core/CPRecordingDialogs.h"

class FacturesDocumentsTest : public InvoicingTest {
protected:
    FacturesDocumentsTest()
    {
        static std::atomic<int> counter{0};
        // Each test program has a temporary folder of its own.
        root = std::filesystem::temp_directory_path() /
               ("orv-factures-documents-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                "-" + std::to_string(counter++));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        group->groupFile = CPFileSpec(root / "Groupe.grp");
        SetDesktopOpenerForTesting([this](const std::filesystem::path& item) {
            opened.push_back(item);
            return desktopAnswer;
        });
    }
    ~FacturesDocumentsTest() override
    {
        SetDesktopOpenerForTesting(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    std::filesystem::path Documents() const { return root / "Documents"; }
    static void Write(const std::filesystem::path& path, const std::string& text)
    {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string Read(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A document of that kind and numbers, under key `key`.
    FactureHeader& AddDocument(unsigned int key, EtatFacture etat, const char* devis, const char* bl,
                               const char* facture, short client = 0)
    {
        FactureHeader header = Invoice(Day(1, 6, 2024), 120);
        header.etat = etat;
        SetPascal(header.no_devis, devis);
        SetPascal(header.no_bl, bl);
        SetPascal(header.numero, facture);
        header.client = client;
        return Add(key, header);
    }
    // The documents selected alone, by key.
    void Select(const std::vector<unsigned int>& keys)
    {
        view->SelectAllLines(false);
        for (unsigned int key : keys) {
            unsigned int line = 0;
            ASSERT_TRUE(module->FindFacture(key, &line)) << key;
            view->SelectLine(static_cast<long>(line) - 1, true);
        }
    }
    bool Run(unsigned long command)
    {
        bool enabled = false, checked = false;
        EXPECT_TRUE(module->GetCommandState(command, &enabled, &checked));
        return enabled && module->DoCommand(command);
    }
    // The alerts and questions, progress left out.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> texts;
        for (const auto& shown : dialogs.shown)
            if (shown.kind == CPRecordingDialogs::Kind::Alert)
                texts.push_back(MacRomanToUtf8(shown.message));
        return texts;
    }

    std::filesystem::path root;
    std::vector<std::filesystem::path> opened;
    bool desktopAnswer = true;
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope dialogsScope{dialogs};
};
