#pragma once
// The bank statements of an account, derived from its reconciled operations:
// every reconciled, non-fictive operation carries a statement number (up to
// 5 characters) and a reconciliation date; runs of operations of the same
// number in reconciliation-date order make the statements, each with its
// opening and closing balance, debits, credits and count, plus a subtotal
// per payment mode shown apart (the modes whose "own statement" flag is
// set). Each statement may have one PDF document in the account's statement
// folder, named after its number. The module renames a statement (all its
// operations and its document) as one undoable action.
//
// The operation items are kept sorted; the statements are rebuilt from them
// in one pass, lazily, at the first read after a change (Update).
//
// Life: its display builds it (registered: it takes the account's
// statements slot and hands the settings back when it goes), builds the
// table view over GetTable, calls ICompteReleves with the main window (or
// null: the module makes a window of its own) and SetTableView. The two
// pop-ups and SelectionChanged are the display's.

#include <cstdint>
#include <memory>
#include <vector>

#include "app/account/actions/ORVCompteAction.h"
#include "app/account/datasets/ORVCompteModule.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "framework/persistence/CPSubResourceSet.h"

class CPFileSpec;
class CPMenuControlController;
class CPTableView;
class ORVCompte;
class ORVCompteReleves;
class ORVCompteRelevesColumns;
class ORVCompteRelevesRows;
class ORVCompteRelevesTable;
class ORVCompteRelevesTopLeft;

// The program's own texts of the statements.
inline constexpr short kORVRelevesStrings = 731;

// The commands of the statements.
enum : unsigned long {
    kRelevesWindowCommand = 1103,
    kRelevesRenameCommand = 3801,
    kRelevesShowModesCommand = 3802,
    kRelevesDocumentActionCommand = 3803,
    kRelevesSetDocumentCommand = 3804,
    kRelevesShowDocumentCommand = 3805,
    kRelevesOpenDocumentCommand = 3806,
    kRelevesRemoveDocumentCommand = 3807,
    kRelevesShowFolderCommand = 3808,
    kRelevesDeviseCommand = 9200,
};

// One reconciled, non-fictive operation as the statements see it.
struct ORVReleveOpItem {
    CPDate date = 0;  // datePointe
    Releve releve = {};
    double montant = 0;
    CPResID mode = 0;
    long day = 0;  // the date's calendar day (CPGetDayNumber), worked out once
};

struct ORVReleveItem {
    Releve releve = {};
    CPDate firstDate = 0;
    CPDate lastDate = 0;
    double soldeInitial = 0;
    double soldeFinal = 0;
    double debits = 0;  // positive: the negated negative amounts
    double credits = 0;
    std::uint64_t count = 0;
};

// The amount of one separated mode in one statement.
struct ORVReleveSepareItem {
    std::uint32_t releve = 0;  // 1-based statement position
    CPResID mode = 0;
    double montant = 0;
};

// The account's payment modes that have their own statement column.
class ORVCompteRelevesSeparesModes : public CPSubResourceSet_T<Mode> {
public:
    explicit ORVCompteRelevesSeparesModes(CPResourceSet_T<Mode>& modes);

    using CPSubResourceSet_T<Mode>::IsConcerned;
    bool IsConcerned(const unsigned char* name, const Mode& record) override;
    // A mode whose flag changes enters or leaves the set.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;
};

class ORVCompteReleves : public ORVCompteModule {
public:
    static constexpr short kModuleID = 1019;
    static constexpr unsigned int kModuleType = 'eRel';
    static constexpr short kNumberLength = 5;

    ORVCompteReleves(ORVCompte& compte, bool registered);
    ~ORVCompteReleves() override;
    // When registered, the settings written to the account; a failure
    // reaches the caller.
    void ModuleEnding() override;
    ORVCompteReleves(const ORVCompteReleves&) = delete;
    ORVCompteReleves& operator=(const ORVCompteReleves&) = delete;

    // Binds the window (null: one of the module's own, titled
    // "<account> (Relevés)", placed and shown) and preloads.
    virtual void ICompteReleves(CPWindow* window);

    // Readers (callers run Update first). Indexes are 1-based.
    virtual unsigned int GetNbOfReleves() const { return static_cast<unsigned int>(mReleves.size()); }
    virtual bool GetReleveItem(unsigned int n, ORVReleveItem* out) const;
    virtual unsigned short GetNbOfRelevesSepares();
    virtual unsigned char* GetRelevesSeparesName(unsigned short n, unsigned char* out);
    virtual CPResID GetRelevesSeparesID(unsigned short n);
    // False when that mode has no operation in that statement.
    virtual bool GetReleveSepareItem(unsigned int releve, short n, ORVReleveSepareItem* out);
    // The statements again from the operation items, when they changed.
    void Update();
    // The operation items, in order.
    const std::vector<ORVReleveOpItem>& GetOpItems() const { return mOpItems; }

    virtual void AddItem(const Operation& op);
    virtual void RemoveItem(const Operation& op);

    // Documents: "<number>.pdf" in the account's statement folder; a "/"
    // of the number is written ":" so the name never leaves the folder.
    virtual bool SetDocument(const ORVReleveItem& item, const CPFileSpec& source);
    virtual bool GetDocument(const ORVReleveItem& item, CPFileSpec* out);
    virtual bool HasDocument(const ORVReleveItem& item);
    virtual void OpenDocument(const ORVReleveItem& item);
    virtual void ShowDocument(const ORVReleveItem& item);
    virtual bool RenameDocument(const ORVReleveItem& item, const unsigned char* number);
    virtual bool RemoveDocument(const ORVReleveItem& item);
    // The file a statement number's document has (existing or not); false
    // without a folder (made when `create`).
    bool GetDocumentFile(const unsigned char* number, bool create, CPFileSpec* out);

    virtual void SetTableView(CPTableView* view);
    virtual CPTableView* GetFrontTableView() const { return mTableView; }
    // The display's pop-ups.
    virtual CPMenuControlController* GetDeviseMenuControl() = 0;
    virtual unsigned int GetMenuDevise();
    virtual void SetMenuDevise(unsigned int code);
    virtual CPMenuControlController* GetDocumentPopUpMenuControl() = 0;
    // The pop-up's choice (1 attach, 2 show, 3 open, 4 delete), the pop-up
    // reset to no choice; 0 without a pop-up.
    virtual int GetDocumentPopUpAction();
    virtual void SelectionChanged() {}

    virtual void DoUserShowDocumentsFolder();
    virtual void DoUserDocumentAction();
    virtual void DoUserSetDocument();
    virtual void DoUserShowDocument();
    virtual void DoUserOpenDocument();
    virtual void DoUserRemoveDocument();
    // The account settings (pane 7: the dialog opens on its first tab).
    virtual void DoCmdShowModes();
    // Asks the new number and posts the rename.
    void DoCmdSetReleveName();

    bool ReleveSelected();
    // 1-based; false without a statement selected.
    bool GetSelectedReleveIndex(unsigned int* out);

    void Paginate(Rect pageRect, short* hPages, short* vPages, bool* acrossFirst) override;
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect) override;

    unsigned int GetDeviseCode() override { return mPrefs.devise; }
    void SetDeviseCode(unsigned int code) override;
    void GetPrefs(ORVCompteRelevesPrefs* prefs) const { *prefs = mPrefs; }

    // Collects every operation and sorts the items once.
    void Preload() override;
    void Reset() override;
    void AddOperation(std::uint32_t id, Operation& op) override;
    void ModifyOperation(std::uint32_t id, Operation& old, Operation& changed) override;
    void DeleteOperation(std::uint32_t id, Operation& op) override;

    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;
    unsigned int GetModuleType() const override { return kModuleType; }
    void ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data) override;

    ORVCompte& GetRelevesCompte() const { return *mCompte; }
    ORVCompteRelevesSeparesModes& GetSeparesModes() { return mSepares; }
    ORVCompteRelevesTable& GetTable() const { return *mTable; }
    ORVCompteRelevesTopLeft& GetTopLeft() const { return *mTopLeft; }
    ORVCompteRelevesColumns& GetColumns() const { return *mColumns; }
    ORVCompteRelevesRows& GetRows() const { return *mRows; }

    // Date by calendar day, then number (bytes), then amount.
    static int sCompareOpItems(const ORVReleveOpItem& a, const ORVReleveOpItem& b);
    static int sCompareRelevesSeparesItems(const ORVReleveSepareItem& a, const ORVReleveSepareItem& b);

private:
    static ORVReleveOpItem MakeItem(const Operation& op);
    static bool Counts(const Operation& op);
    void MarkChanged();
    // The selected statement, read afresh.
    bool GetSelectedReleve(ORVReleveItem* out);
    void RefreshTableView();

    ORVCompte* mCompte;  // not owned
    ORVCompteRelevesSeparesModes mSepares;
    std::vector<ORVReleveOpItem> mOpItems;
    std::vector<ORVReleveItem> mReleves;
    std::vector<ORVReleveSepareItem> mSeparesItems;
    bool mRebuild = true;
    bool mPreloading = false;
    std::unique_ptr<ORVCompteRelevesTable> mTable;
    std::unique_ptr<ORVCompteRelevesTopLeft> mTopLeft;
    std::unique_ptr<ORVCompteRelevesColumns> mColumns;
    std::unique_ptr<ORVCompteRelevesRows> mRows;
    CPTableView* mTableView = nullptr;  // not owned
    ORVCompteRelevesPrefs mPrefs;
    bool mRegistered;
};

// A statement's new number, on its operations and its document. A document
// that cannot take the new name (a file of that name exists) refuses the
// rename before any operation changes.
class ORVCompteRelevesSetAction : public ORVCompteAction {
public:
    ORVCompteRelevesSetAction(ORVCompteReleves& module, const ORVReleveItem& item, const unsigned char* number);

    bool UndoAction() override;
    bool RedoAction() override;

protected:
    bool RecordAction() override;

private:
    // Throws when the held statement's document cannot take the other
    // number (a file of that name exists).
    void CheckDocumentTarget();
    // The document under the held statement's number takes the other one.
    void RenameHeldDocument();
    void SwapNumbers();

    ORVCompteReleves* mModule;  // not owned
    ORVReleveItem mItem;
    Releve mOther = {};
};
