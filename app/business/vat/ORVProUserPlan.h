#pragma once
// The group's chart of accounts ("Plan comptable"): one line per category,
// VAT rate and third party of the group's lists under ten headings, one
// column for the group and one per member account, each cell the
// accounting number that the record of that name holds in that column's
// list (a member's bank account number on the bank heading). Commands
// spread, clear, rename and delete, number the customers, suppliers and
// employees, print the table and open the chart import and export
// assistants.
//
// Life: its host builds it on the group (registered: the group's one
// chart), gives it its table view with SetTableView, then runs IUserPlan.
// Any change of the lists it follows rebuilds the lines.

#include <memory>
#include <string>
#include <vector>

#include "app/group/document/ORVUserModule.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVProPrefs.h"
#include "app/records/ORVUserTiers.h"
#include "framework/lists/CPTable.h"
#include "framework/lists/CPTableDisplayInfos.h"

class CPTableView;
class ORVCompte;
class ORVUserPlan;

inline constexpr ModuleGlobal kORVUserPlanKind = 18;
inline constexpr short kORVUserPlanPrintFormat = 1024;

inline constexpr unsigned long kUserPlanClearCommand = 15;
inline constexpr unsigned long kUserPlanCopyNoCompteCommand = 4000;
inline constexpr unsigned long kUserPlanCopyAllNoComptesCommand = 4001;
inline constexpr unsigned long kUserPlanDuplicateNoCompteCommand = 4002;
inline constexpr unsigned long kUserPlanDuplicateAllNoComptesCommand = 4003;
inline constexpr unsigned long kUserPlanImportCommand = 4004;
inline constexpr unsigned long kUserPlanExportCommand = 4005;
inline constexpr unsigned long kUserPlanRenameCommand = 4006;
inline constexpr unsigned long kUserPlanDeleteCommand = 4007;
inline constexpr unsigned long kUserPlanNumerotationAutoCommand = 4008;

// The list a line belongs to; a heading's text is UI list 632, entry kind.
using TypeOfPlanItem = unsigned char;
enum : TypeOfPlanItem {
    kPlanItemAutre = 0,  // a category or third party of no known type
    kPlanItemBanque = 1,
    kPlanItemClients = 2,
    kPlanItemFournisseurs = 3,
    kPlanItemEmployes = 4,
    kPlanItemAssocies = 5,
    kPlanItemAutresTiers = 6,
    kPlanItemTVA = 7,
    kPlanItemCharges = 8,
    kPlanItemProduits = 9,
    kPlanItemEpargne = 10,
};

// One line of the chart, in memory only.
struct ORVPlanItem {
    ORVPlanItem() = default;
    // A heading.
    ORVPlanItem(TypeOfPlanItem kind, const unsigned char* text);
    ORVPlanItem(CPResID id, const unsigned char* name, const Categorie& categorie);
    ORVPlanItem(CPResID id, const unsigned char* name, const TauxTVA& taux);
    ORVPlanItem(CPResID id, const unsigned char* name, const UserTiers& tiers);

    TypeOfPlanItem type = kPlanItemAutre;
    bool title = false;
    unsigned char name[256] = {};
    CPComptaNoCompte noCompte = {};
    CPResID id = 0;
    unsigned char typeOfCategorie = 0;
    unsigned char typeOfTiers = 0;
    bool dontExportTiers = false;
    bool dontExportAchatVente = false;
    TauxTVA taux;

    // A line without a record behind it: a heading, or no id.
    bool HasRecord() const { return !title && id != 0; }
};

// By kind, headings first, then name, then number.
int sComparePlanItems(const ORVPlanItem& a, const ORVPlanItem& b);

// The id of the record of that name in `set`, 0 for none (a file's set
// throws where none is found).
short ORVPlanRecordID(CPResourceSet& set, const unsigned char* name);

// The table: the chart's lines along its first header, the group and the
// members along its second.
class ORVUserPlanTable : public CPTable, public CPListener {
public:
    ORVUserPlanTable(ORVUserPreferences& group, ORVUserPlan& module);
    ~ORVUserPlanTable() override;
    ORVUserPlanTable(const ORVUserPlanTable&) = delete;
    ORVUserPlanTable& operator=(const ORVUserPlanTable&) = delete;

    void GetNumContext(short* decimals, bool* thousands) override;
    using CPTable::GetNumContext;
    // Line `index` becomes the current one.
    void BeforeGettingData(int index) override;
    void BeforeEvaluatingData(int index) override;
    using CPTable::BeforeEvaluatingData;
    // The number of the current line in table column `column` (1: the
    // group), "?" for none, "-" where the record is missing, red where the
    // copy differs from the group's, italic when left out of the exports.
    void GetStringData(int line, int column, short cellLine, unsigned char* text, RGBColor* color,
                       unsigned char* face, CPHJustif* justif) override;
    unsigned char* GetLineName(short line, unsigned char* name, RGBColor* color) override;
    // Edits the record of that column in its dialog (made when missing), or
    // asks for a member's bank account number; nothing to view.
    std::unique_ptr<CPCellViewer> OpenCell(int line, int column, short cellLine, bool open) override;
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

private:
    void Load(int index);
    void OpenBanqueCell(int line, int column);

    ORVUserPreferences* mGroup;  // not owned
    ORVUserPlan* mModule;        // not owned
    ORVPlanItem mItem;
    int mLoaded = 0;
};

class ORVUserPlanRows : public CPTableHeader {
public:
    ORVUserPlanRows(CPTable& table, ORVUserPreferences& group, ORVUserPlan& module)
        : CPTableHeader(table, true), mGroup(&group), mModule(&module)
    {
    }
    int GetNbOfDataHeaders() override;
    using CPTableHeader::GetHeaderName;
    // Headings in bold.
    unsigned char* GetHeaderName(int index, unsigned char* name, unsigned char* face, RGBColor* color) override;
    // Above each heading.
    bool HasSeparator(int index) override;

private:
    ORVUserPreferences* mGroup;  // not owned
    ORVUserPlan* mModule;        // not owned
};

class ORVUserPlanColumns : public CPTableHeader {
public:
    ORVUserPlanColumns(CPTable& table, ORVUserPreferences& group, ORVUserPlan& module)
        : CPTableHeader(table, false), mGroup(&group), mModule(&module)
    {
    }
    // The group and its members.
    int GetNbOfDataHeaders() override;
    using CPTableHeader::GetHeaderName;
    // The group's name, then each member's file name.
    unsigned char* GetHeaderName(int index, unsigned char* name, unsigned char* face, RGBColor* color) override;
    // Between the group and the members.
    bool HasSeparator(int index) override { return index == 2; }

private:
    ORVUserPreferences* mGroup;  // not owned
    ORVUserPlan* mModule;        // not owned
};

class ORVUserPlanTopLeft : public CPTableTopLeft {
public:
    using CPTableTopLeft::CPTableTopLeft;
};

class ORVUserPlan : public ORVUserModule {
public:
    static constexpr unsigned int kModuleType = 'ePla';

    // Registered as the group's chart.
    explicit ORVUserPlan(ORVUserPreferences& group);
    ~ORVUserPlan() override;
    // The settings written to the group.
    void ModuleEnding() override;
    ORVUserPlan(const ORVUserPlan&) = delete;
    ORVUserPlan& operator=(const ORVUserPlan&) = delete;

    // The lines built, the window (null: the module's own) named and
    // shown, the lists followed. The table view must be set first.
    virtual void IUserPlan(CPWindow* window);
    virtual CPTableView* GetFrontTableView() { return mTableView; }
    // The view the chart follows (not owned; null for none).
    virtual void SetTableView(CPTableView* view);
    virtual void SelectionChanged() {}
    virtual void PeriodChanged() {}
    void Paginate(Rect pageRect, short* hPages, short* vPages, bool* acrossFirst) override;
    // Titled with the group's name.
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect) override;

    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;
    unsigned int GetModuleType() const override { return kModuleType; }
    void ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data) override;
    // The ten headings.
    void Reset() override;
    // The group's categories, VAT rates and third parties.
    void Preload() override;
    void CompteOpened(ORVGroupCompteInterface& compte) override;
    void CompteClosed(ORVGroupCompteInterface& compte) override;

    // Lines ----------------------------------------------------------------------------------------
    unsigned int GetNbOfPlanItems() const { return static_cast<unsigned int>(mItems.size()); }
    // Line `index` (1-based); false outside.
    bool GetPlanItem(unsigned int index, ORVPlanItem* item) const;
    // At its sorted place, unless an equal line is there.
    void AddPlanItem(const ORVPlanItem& item);

    // Columns: 0 the group, 1 to GetNbOfPlanComptes() the members.
    short GetNbOfPlanComptes() const { return mNbOfComptes; }
    // The open account of column `column` (1 and up), or null.
    ORVCompte* GetPlanCompte(short column) const;
    // The list that holds the line's records in that column; false for a
    // closed account or a kind without list.
    bool GetResourceSet(const ORVPlanItem& item, short column, CPResourceSet** set) const;
    bool GetResourceSet(const ORVPlanItem& item, CPResourceSet** set) const { return GetResourceSet(item, 0, set); }
    // The line's number in the column (`number` 15 bytes); `excluded` when
    // the category is left out of the exports, `differs` when the copy is
    // not the group's line. False where there is no record.
    bool GetNoCompte(const ORVPlanItem& item, short column, unsigned char* number, bool* excluded,
                     bool* differs) const;
    // The number into every column holding the line's record (with
    // `create`, made where missing).
    void CopyNoCompte(const ORVPlanItem& item, const unsigned char* number, bool create);
    // False where the column's list has no record of the line.
    bool ClearNoCompte(const ORVPlanItem& item, short column);
    // Removes the line's record from the column's list unless it is used
    // (then the user is told where); always false.
    bool DeleteItem(const ORVPlanItem& item, short column);

    // The selection of the front table view.
    bool LineSelected() const;
    bool CompteSelected() const;
    bool ItemSelected() const;
    bool GetSelectedLineIndex(unsigned int* line) const;
    // The module column (0: the group).
    bool GetSelectedCompteIndex(short* column) const;
    bool GetSelectedItemIndex(unsigned int* line, short* column) const;

    // Commands -------------------------------------------------------------------------------------
    void DoCmdClear();
    void DoCmdCopyNoCompte(bool create);
    void DoCmdCopyAllNoComptes(bool create);
    void DoCmdImportPlan();
    void DoCmdExportPlan();
    void DoCmdRename();
    void DoCmdDelete();
    // Customers, suppliers and employees without a number get one after
    // the highest of their kind. The names of those whose number would not
    // fit are answered (and told the user).
    std::vector<std::string> DoCmdNumerotationAuto();

    ORVUserPlanTable& GetTable() const { return *mTable; }
    ORVUserPlanRows& GetRows() const { return *mRows; }
    ORVUserPlanColumns& GetColumns() const { return *mColumns; }
    ORVUserPlanTopLeft& GetTopLeft() const { return *mTopLeft; }
    ORVUserPlanPrefs* GetPrefs(ORVUserPlanPrefs* prefs) const;

private:
    // The lines again, once the command running is over.
    void Rebuild();
    void FollowLists(ORVGroupCompteInterface& compte, bool on);
    // One of the group's or an open member's categories, third parties or
    // VAT rates.
    bool FollowsList(CPBroadcaster* sender) const;
    bool FirstSelected(CPTableSelectionKind kind, int* first, int* second) const;
    // Numbers one kind of third party.
    void NumberTiers(unsigned char kind, const char* root, std::vector<std::string>& refused);

    std::vector<ORVPlanItem> mItems;
    ORVUserPlanPrefs mPrefs;
    CPTableView* mTableView = nullptr;  // not owned
    short mNbOfComptes = 0;
    int mCommandDepth = 0;
    bool mRebuildPending = false;
    std::unique_ptr<ORVUserPlanTable> mTable;
    std::unique_ptr<ORVUserPlanTopLeft> mTopLeft;
    std::unique_ptr<ORVUserPlanRows> mRows;
    std::unique_ptr<ORVUserPlanColumns> mColumns;
};
