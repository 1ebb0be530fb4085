#pragma once
// The reconciliation module's fixture: an account in memory under a French
// calendar with a comma as the decimal sign, the module over it (a subclass
// that records the calls the display would answer), and helpers for its
// operations, its downloaded-data file and its lines.

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/account/reconciliation/ORVCompteTel.h"
#include "app/account/reconciliation/ORVInternetDataFile.h"
#include "app/account/reconciliation/ORVInternetHeaders.h"
#include "app/account/reconciliation/ORVStatementLoader.h"
#include "app/application/ORVWindow.h"
#include "app/displays/ORVStdListView.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPListView.h"
#include "system/Calendar.h"
#include "system/LocaleFormat.h"
#include "tests/app/account/document/CompteTestSupport.h"

// The module with the display's controls and hooks recorded.
class RecordingCompteTel : public ORVCompteTel {
public:
    using ORVCompteTel::ORVCompteTel;
    CPPopUpButton* GetCartesPopUpButton() override { return cardsPopUp; }
    CPPullDownButton* GetColorsPullDownButton() override { return colorsPullDown; }
    void ColorChoiceChanged() override { ++colorChoices; }
    void EncoursCartesChanged() override
    {
        ++cardChanges;
        ORVCompteTel::EncoursCartesChanged();
    }
    void LoadDownloadedEncours() override
    {
        ++cardLoads;
        ORVCompteTel::LoadDownloadedEncours();
    }
    // Enters or leaves the card view as the card states do.
    void ShowCards(bool on)
    {
        cardView = on;
        Reset();
        Preload();
    }
    // The view flags alone, for the command states.
    void SetViewFlags(bool card, bool deferred)
    {
        cardView = card;
        deferredDebit = deferred;
    }
    void SetCardTotal(double total) { cardTotal = total; }
    // Menu item titles, kept here in place of a menu bar.
    unsigned char* GetCommandName(unsigned long command, unsigned char* name) override
    {
        const std::string& title = titles[command];
        name[0] = static_cast<unsigned char>(title.size());
        std::memcpy(name + 1, title.data(), title.size());
        return name;
    }
    const unsigned char* SetCommandName(unsigned long command, const unsigned char* name) override
    {
        titles[command].assign(reinterpret_cast<const char*>(name + 1), name[0]);
        return name;
    }
    // The commands asked through the command handler, each run as the
    // module's state allows.
    bool ExecuteCommand(unsigned long command) override
    {
        executed.push_back(command);
        return ORVCompteTel::ExecuteCommand(command);
    }
    void UserSelectionChanged() override
    {
        if (onSelectionReport)
            onSelectionReport();
        ORVCompteTel::UserSelectionChanged();
    }
    // Counts the reads of the whole data file.
    using ORVCompteTel::ReadData;
    bool ReadData(const CPFileSpec& file) override
    {
        ++fileReads;
        return ORVCompteTel::ReadData(file);
    }
    std::map<unsigned long, std::string> titles;
    std::vector<unsigned long> executed;
    std::function<void()> onSelectionReport;
    CPPopUpButton* cardsPopUp = nullptr;         // the display's, when a test gives one
    CPPullDownButton* colorsPullDown = nullptr;  // likewise
    int colorChoices = 0;
    int cardChanges = 0;
    int cardLoads = 0;
    int fileReads = 0;
};

// The 'INTE' messages of the module, with the data each carried.
class InternetMessages : public CPListener {
public:
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* data) override
    {
        if (message != kORVInternetMessage)
            return;
        codes.push_back(code);
        if (code == kORVInternetSoldeChanged)
            soldes.push_back(*static_cast<double*>(data));
        if (code == kORVInternetCarteChanged)
            cards.push_back(*static_cast<short*>(data));
    }
    std::vector<unsigned int> codes;
    std::vector<double> soldes;
    std::vector<short> cards;
};

// A list without a window, standing for the display's lists.
class LinesView : public CPListView {
public:
    LinesView() : CPListView(nullptr, nullptr, 1, 0, 0, 300, 200, 0, nullptr) {}
};

// The operations list over the module's entries, without a window,
// standing for the display's.
class OperationsView : public ORVStdListView {
public:
    explicit OperationsView(ORVCompteTel& module)
        : ORVStdListView(module, nullptr, nullptr, 2, 0, 0, 300, 200, 0, nullptr), mModule(module)
    {
    }
    // In a pane tree.
    OperationsView(ORVCompteTel& module, CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left,
                   long top, long width, long height, long resizing)
        : ORVStdListView(module, window, parent, paneId, left, top, width, height, resizing, nullptr), mModule(module)
    {
    }
    bool GetLineData(long line, ORVStdListData* item) override
    {
        auto& entries = mModule.GetOpList();
        if (line < 1 || static_cast<unsigned long>(line) > entries.GetNumItems())
            return false;
        entries.GetArrayItem(static_cast<unsigned int>(line), item);
        return true;
    }
    bool SearchDataLine(const ORVStdListData& item, long* line) override
    {
        unsigned int index = 0;
        if (!mModule.GetOpList().Search(item, nullptr, &ORVStdListOwner::sEqualItems, &index))
            return false;
        *line = static_cast<long>(index);
        return true;
    }
    using ORVStdListView::GetLineData;

private:
    ORVCompteTel& mModule;
};

// A clock that moves on by a second each time it is read.
struct SteppingClock {
    std::chrono::steady_clock::time_point now{};
    int reads = 0;
    ORVCompteTel::Clock Clock()
    {
        return [this] {
            ++reads;
            now += std::chrono::seconds(1);
            return now;
        };
    }
};

// The statement readers, standing in for the real ones: a statement file
// holds records of the downloaded-data file, which it appends as the
// readers do (the data file saved first; card lines asked of the module
// before they go in), then the lines are read again. A file that holds
// "unreadable" fails, as a reader does after saying so.
class AppendingStatementLoader : public ORVStatementLoader {
public:
    AppendingStatementLoader() : mPrevious(ORVSetStatementLoader(this)) {}
    ~AppendingStatementLoader() override { ORVSetStatementLoader(mPrevious); }
    AppendingStatementLoader(const AppendingStatementLoader&) = delete;
    AppendingStatementLoader& operator=(const AppendingStatementLoader&) = delete;

    struct Call {
        std::string file;  // its name; empty for lines handed over
        bool american = false;
        bool askSolde = false;
    };
    std::vector<Call> calls;

    bool LoadBanqueFile(ORVCompteTel& module, const CPFileSpec& dataFile, const CPFileSpec& file, bool american, bool,
                        bool askSolde) override
    {
        calls.push_back({file.GetPath().filename().string(), american, askSolde});
        std::ifstream in(file.GetPath(), std::ios::binary);
        const std::string records(std::istreambuf_iterator<char>(in), {});
        if (records.find("unreadable") != std::string::npos) {
            CPAlertDialog(reinterpret_cast<const unsigned char*>("\x0Funreadable file"));
            return false;
        }
        module.SaveData(dataFile);
        std::string appended;
        const ORVInternetLines lines = ORVReadInternetData(records, CPGetDate()).lines;
        std::size_t start = 0;
        bool cardStatement = false;
        for (unsigned int index = 1; index <= lines.GetNumItems(); ++index) {
            const ORVInternetDataItem line = lines.GetLine(index);
            const std::size_t end = records.find('\r', start);
            const std::string record = records.substr(start, end + 1 - start);
            start = end + 1;
            if (line.kind == kORVInternetCardKind) {
                if (!cardStatement)
                    module.BeforeLoadingEncoursCarte(line.number[0] != 0 ? line.number : nullptr);
                cardStatement = true;
                if (!module.CanLoadEncoursCarte(line))
                    continue;
                // What the real readers do: the line joins at once.
                module.GetAllLines().AddItem(line);
            }
            appended += record;
        }
        std::ofstream(dataFile.GetPath(), std::ios::binary | std::ios::app) << appended;
        module.ReadData(dataFile);
        module.LoadData();
        return true;
    }
    bool LoadInternetData(ORVCompteTel&, const CPFileSpec&, const std::vector<CPComptaReleveItem>& lines) override
    {
        calls.push_back({"", false, false});
        handed = lines.size();
        return true;
    }
    std::size_t handed = 0;

private:
    ORVStatementLoader* mPrevious;
};

// Module windows made as the main window frame makes them.
class ModuleWindows : public ORVWindowFactory {
public:
    ModuleWindows() : mPrevious(ORVSetWindowFactory(this)) {}
    ~ModuleWindows() override { ORVSetWindowFactory(mPrevious); }
    CPWindow* MakeWindow(ORVWindowPosSet& positions, short windowID, CPWindowOwner& owner, CPWindowKind kind,
                         const unsigned char* title, long attributes, CPWindowPos* position) override
    {
        return new ORVWindow(positions, windowID, owner, kind, title, attributes, position);
    }

private:
    ORVWindowFactory* mPrevious;
};

class ReconciliationTest : public CompteFixture {
protected:
    void SetUp() override
    {
        SetTimeZoneForTesting("Europe/Paris");
        SetCalendarLocaleForTesting("fr_FR");
        SetLocaleSeparatorsForTesting({",", " "});
        CPResetSystemSeparatorsForTesting();
        SetClockForTesting(CPDateToUnixSeconds(CPGetDate(15, 6, 2024)));
        CompteFixture::SetUp();
        group->SetDecimals(2);
        compte = MakeCompte("Courant.cpt");
    }
    void TearDown() override
    {
        module.reset();
        compte.reset();
        CompteFixture::TearDown();
        SetClockForTesting(std::nullopt);
        ResetLocaleSeparators();
        CPResetSystemSeparatorsForTesting();
        SetTimeZoneForTesting("");
        SetCalendarLocaleForTesting("");
    }

    RecordingCompteTel& MakeModule()
    {
        module = std::make_unique<RecordingCompteTel>(*compte);
        return *module;
    }

    static Operation Op(double montant, OpStatus status = kOpEngagee, const std::string& cheque = "", CPResID tiers = 0,
                        int day = 1, CPResID mode = 0)
    {
        Operation op;
        op.date = CPGetDate(static_cast<unsigned short>(day), 6, 2024);
        op.montant = montant;
        op.status = status;
        op.tiers = tiers;
        op.mode = mode;
        SetPascal(op.noCheque, cheque);
        return op;
    }
    unsigned int Add(const Operation& op) { return compte->AddMemoryOperation(op); }

    // A payment mode of the account; its id.
    CPResID AddMode(TypeOfMode type, bool ownStatements)
    {
        Mode mode;
        mode.type = type;
        mode.releveSepare = ownStatements;
        auto& modes = dynamic_cast<CPResourceSet_T<Mode>&>(compte->GetModes());
        const short id = modes.GetUniqueID();
        unsigned char name[32];
        SetPascal(name, "Mode " + std::to_string(id));
        modes.AddResource(id, name, mode, nullptr);
        return id;
    }

    // A credit card of the account, by its number.
    CPResID AddCard(const std::string& number, bool ownStatements)
    {
        const CPResID id = AddMode(kModeCarteCredit, ownStatements);
        auto& modes = dynamic_cast<CPResourceSet_T<Mode>&>(compte->GetModes());
        Mode mode;
        modes.GetResource(id, &mode);
        SetPascal(mode.noCarte, number);
        modes.SetResource(id, mode);
        return id;
    }

    // The operation numbers of the operations list, in its order.
    std::vector<unsigned int> Listed() const
    {
        std::vector<unsigned int> out;
        auto& list = module->GetOpList();
        for (unsigned int i = 1; i <= list.GetNumItems(); ++i) {
            ORVStdListData entry;
            list.GetArrayItem(i, &entry);
            out.push_back(entry.operation);
        }
        return out;
    }

    CPFileSpec DataFile() const { return CPFileSpec(root / "Courant.cpt (Tel)"); }
    void WriteData(const std::string& bytes) const
    {
        std::ofstream out(DataFile().GetPath(), std::ios::binary);
        out << bytes;
    }
    std::string ReadBack() const
    {
        std::ifstream in(DataFile().GetPath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // A statement waiting for the account in the downloaded-statements folder.
    void WriteWaiting(const std::string& name, const std::string& records) const
    {
        std::filesystem::create_directories(RecordingCompteServices::DownloadFolder(compte->file));
        std::ofstream(RecordingCompteServices::DownloadFolder(compte->file) / name, std::ios::binary) << records;
    }
    bool IsWaiting(const std::string& name) const
    {
        return std::filesystem::exists(RecordingCompteServices::DownloadFolder(compte->file) / name);
    }

    static ORVInternetDataItem Line(double amount, const std::string& number = "", CPDate date = 0)
    {
        ORVInternetDataItem line;
        line.kind = kORVInternetLineKind;
        line.amount = amount;
        line.date = date ? date : CPGetDate(1, 6, 2024);
        SetPascal(line.number, number);
        return line;
    }
    // Shows these lines, as the shown-lines array would hold them.
    void Show(const std::vector<ORVInternetDataItem>& lines)
    {
        auto& shown = module->GetShownLines();
        shown.Clear();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            ORVInternetDataItem line = lines[i];
            line.id = static_cast<std::int32_t>(i * 10);
            shown.AddItem(line);
        }
    }
    std::vector<ORVInternetDataItem> AllLines() const
    {
        std::vector<ORVInternetDataItem> out;
        auto& lines = module->GetAllLines();
        for (unsigned int i = 1; i <= lines.GetNumItems(); ++i) {
            ORVInternetDataItem line;
            lines.GetArrayItem(i, &line);
            out.push_back(line);
        }
        return out;
    }

    std::unique_ptr<MemoryCompte> compte;
    std::unique_ptr<RecordingCompteTel> module;  // goes before the account
};

inline std::string Text(const unsigned char* pascal)
{
    return std::string(reinterpret_cast<const char*>(pascal + 1), pascal[0]);
}
