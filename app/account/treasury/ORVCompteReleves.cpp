/*
 * Derives an account's bank statements from its checked operations and manages the PDF document
 * filed under each statement's number. Operations arrive through Preload and the Add, Modify and
 * Delete hooks and are kept as items sorted by day, number and amount; a change only raises
 * mRebuild. Update later walks the items once to form the statements, their running balances and
 * the subtotals of the separated modes, so it must run before the lists are read. ListenTo turns
 * changes of modes, operations and opening balance into table refreshes. Renaming a statement is
 * an undoable action that rewrites its operations and renames its document with them.
 */
#include "app/account/treasury/ORVCompteReleves.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteMessages.h"
#include "app/account/document/ORVCompteViews.h"
#include "app/account/document/ORVStackCompteLoad.h"
#include "app/account/treasury/ORVModuleWindowTitle.h"
#include "app/account/treasury/ORVCompteRelevesTable.h"
#include "app/application/ORVDevisePopUp.h"
#include "app/displays/ORVPageBands.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/ui/CPControl.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr short kRelevesTitle = 15;
constexpr short kQuestions = 353;
constexpr short kRenameQuestion = 84;
constexpr short kActionNames = 411;
constexpr short kRedoRename = 1;
constexpr short kUndoRename = 2;
constexpr short kDocumentExists = 2;
constexpr short kModesPane = 7;
constexpr unsigned int kPDFType = 'PDF ';
// The file system's "a file of that name exists".
constexpr short kDuplicateFileName = -48;

CPResourceSet_T<Mode>& ModesOf(ORVCompte& compte)
{
    // The cast to a reference throws std::bad_cast if the account's set is of another type, so no
    // null check is needed.
    return dynamic_cast<CPResourceSet_T<Mode>&>(compte.GetModes());
}

// Orders length-prefixed strings by their bytes, not by numeric value: "10" comes before "9"
// because '1' is below '9'. When one is the beginning of the other, the shorter comes first: for
// "12" and "123" the two common bytes are equal, then length 2 against 3 gives -1.
int CompareReleves(const unsigned char* a, const unsigned char* b)
{
    const int common = std::min(a[0], b[0]);
    if (const int c = std::memcmp(a + 1, b + 1, static_cast<std::size_t>(common)); c != 0)
        return c < 0 ? -1 : 1;
    return a[0] == b[0] ? 0 : (a[0] < b[0] ? -1 : 1);
}

bool SameReleve(const unsigned char* a, const unsigned char* b)
{
    return CompareReleves(a, b) == 0;
}

// Numbers stored in items and statements pass through here, so they are cut to the same length and
// can be compared with each other.
void CopyReleve(const unsigned char* from, Releve to)
{
    CPStrCopy(from, to, ORVCompteReleves::kNumberLength);
}

// "<number>.pdf", a "/" written ":" (the file system's own way of showing
// a ":" of a name), so that the name stays a name.
std::string DocumentName(const unsigned char* number)
{
    // The number "12/3" gives "12:3.pdf"; left as it is, the slash would make "12" a folder when
    // the name is joined to a path.
    std::string name = CPPStringToUtf8(number);
    std::replace(name.begin(), name.end(), '/', ':');
    return name + ".pdf";
}

}  // namespace

// Separated modes ---------------------------------------------------------------------

ORVCompteRelevesSeparesModes::ORVCompteRelevesSeparesModes(CPResourceSet_T<Mode>& modes)
    : CPSubResourceSet_T<Mode>(modes)
{
    // Done in this constructor because a virtual call made while the base is being constructed
    // would not reach this class's IsConcerned.
    mMembers.CheckArray();
}

bool ORVCompteRelevesSeparesModes::IsConcerned(const unsigned char*, const Mode& record)
{
    return record.releveSepare != 0;
}

void ORVCompteRelevesSeparesModes::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    // The base class handles the message first; after that, changes in the master set also bring
    // the membership up to date, since editing a mode can turn its releveSepare flag on or off.
    CPSubResourceSet_T<Mode>::ListenTo(from, message, code, data);
    if (from == static_cast<CPBroadcaster*>(mMaster) && message == kCPResourceMessage)
        KeepMembersCurrent(code);
}

// The module -----------------------------------------------------------------------------

ORVCompteReleves::ORVCompteReleves(ORVCompte& compte, bool registered)
    : ORVCompteModule(compte.AsModuleHost(), kModuleID),
      mCompte(&compte),
      mSepares(ModesOf(compte)),
      mTable(std::make_unique<ORVCompteRelevesTable>(compte, *this)),
      mTopLeft(std::make_unique<ORVCompteRelevesTopLeft>(*mTable)),
      mRows(std::make_unique<ORVCompteRelevesRows>(*mTable, *this)),
      mRegistered(registered)
{
    mColumns = std::make_unique<ORVCompteRelevesColumns>(*mTable, *this);
    // An unregistered module works on the same account without taking its view slot, and
    // ModuleEnding does not write its settings back.
    if (mRegistered)
        compte.SetView(ORVCompteViewSlot::Releves, this, this);
    compte.GetPrefs(&mPrefs);
    mSepares.AddListener(this, true);
}

ORVCompteReleves::~ORVCompteReleves()
{
    mSepares.RemoveListener(this);
    if (mTableView)
        mTableView->RemoveListener(this);
    // The slot is emptied only if it still points here, so another module registered since is not
    // removed.
    if (mRegistered && mCompte->GetCompteReleves() == this)
        mCompte->SetView(ORVCompteViewSlot::Releves, nullptr, nullptr);
}

// The settings go to the account as the module ends; the destructor writes
// nothing.
void ORVCompteReleves::ModuleEnding()
{
    if (mRegistered)
        mCompte->SetPrefs(mPrefs);
}

void ORVCompteReleves::ICompteReleves(CPWindow* window)
{
    ICompteModule(window);
    // The items are loaded before the module's own window is shown, so that it has statements to
    // display from the start.
    Preload();
    if (!window)
        ORVShowOwnModuleWindow(*this, *mCompte, kRelevesTitle);
    if (mTableView)
        mTableView->SetNbOfLines(1);
}

// Items -------------------------------------------------------------------------------------

int ORVCompteReleves::sCompareOpItems(const ORVReleveOpItem& a, const ORVReleveOpItem& b)
{
    if (a.day != b.day)
        return a.day < b.day ? -1 : 1;
    if (const int c = CompareReleves(a.releve, b.releve); c != 0)
        return c;
    if (a.montant != b.montant)
        return a.montant < b.montant ? -1 : 1;
    return 0;
}

// Position of the statement first, then mode id. Update and GetReleveSepareItem both search by
// this order, so it must stay the same for the two.
int ORVCompteReleves::sCompareRelevesSeparesItems(const ORVReleveSepareItem& a, const ORVReleveSepareItem& b)
{
    if (a.releve != b.releve)
        return a.releve < b.releve ? -1 : 1;
    if (a.mode != b.mode)
        return a.mode < b.mode ? -1 : 1;
    return 0;
}

ORVReleveOpItem ORVCompteReleves::MakeItem(const Operation& op)
{
    ORVReleveOpItem item;
    item.date = op.datePointe;
    // Sorting uses the day number, so two operations checked at different hours of one day are
    // ordered by number and amount instead.
    item.day = CPGetDayNumber(op.datePointe);
    CopyReleve(op.releve, item.releve);
    item.montant = op.montant;
    item.mode = op.mode;
    return item;
}

bool ORVCompteReleves::Counts(const Operation& op)
{
    return op.status == kOpPointee && !op.fictive;
}

void ORVCompteReleves::AddItem(const Operation& op)
{
    const ORVReleveOpItem item = MakeItem(op);
    // During a preload, inserting each item in its place would move the later ones again and
    // again, so items are appended and Preload sorts them at the end.
    if (mPreloading) {
        mOpItems.push_back(item);  // sorted once at the end of the preload
    } else {
        // After every equal item.
        const auto at = std::upper_bound(mOpItems.begin(), mOpItems.end(), item,
                                         [](const auto& a, const auto& b) { return sCompareOpItems(a, b) < 0; });
        mOpItems.insert(at, item);
    }
    mRebuild = true;
}

// Finds the item by rebuilding it from the operation, so `op` must carry the values it had when it
// was added; that is why ModifyOperation passes the old record.
void ORVCompteReleves::RemoveItem(const Operation& op)
{
    const ORVReleveOpItem item = MakeItem(op);
    const auto at = std::lower_bound(mOpItems.begin(), mOpItems.end(), item,
                                     [](const auto& a, const auto& b) { return sCompareOpItems(a, b) < 0; });
    // lower_bound gives the first item not below the wanted one, which may be a different item or
    // the end. Without an equal item nothing is removed.
    if (at == mOpItems.end() || sCompareOpItems(*at, item) != 0)
        return;
    mOpItems.erase(at);
    mRebuild = true;
}

void ORVCompteReleves::AddOperation(std::uint32_t id, Operation& op)
{
    if (Counts(op))
        AddItem(op);
    ORVCompteModule::AddOperation(id, op);
}

void ORVCompteReleves::ModifyOperation(std::uint32_t id, Operation& old, Operation& changed)
{
    // The two tests are independent, which covers an operation entering or leaving the statements.
    // One that has just been checked is only added, one unchecked is only removed, and a new
    // amount does both.
    if (Counts(old))
        RemoveItem(old);
    if (Counts(changed))
        AddItem(changed);
    ORVCompteModule::ModifyOperation(id, old, changed);
}

void ORVCompteReleves::DeleteOperation(std::uint32_t id, Operation& op)
{
    if (Counts(op))
        RemoveItem(op);
    ORVCompteModule::DeleteOperation(id, op);
}

void ORVCompteReleves::Preload()
{
    mPreloading = true;
    try {
        // The base class runs the load, and the flag must come down even if it throws: otherwise
        // later additions would be appended out of order and the binary searches would fail.
        ORVCompteModule::Preload();
    } catch (...) {
        mPreloading = false;
        throw;
    }
    mPreloading = false;
    // The stable sort leaves equal items in order of arrival, the same result as AddItem's
    // insertion after its equals.
    std::stable_sort(mOpItems.begin(), mOpItems.end(),
                     [](const auto& a, const auto& b) { return sCompareOpItems(a, b) < 0; });
    mRebuild = true;
    mTable->CellsChanged();
}

void ORVCompteReleves::Reset()
{
    mOpItems.clear();
    mReleves.clear();
    mSeparesItems.clear();
    mRebuild = true;
    ORVCompteModule::Reset();
}

// Computes nothing by itself; the next Update does the work, so several changes in a row cost one
// rebuild.
void ORVCompteReleves::MarkChanged()
{
    mRebuild = true;
}

// Statements ------------------------------------------------------------------------------

void ORVCompteReleves::Update()
{
    // Makes repeated calls cheap, so readers can call Update whenever they need current lists.
    if (!mRebuild)
        return;
    mReleves.clear();
    mSeparesItems.clear();
    MontantSet reports;
    mCompte->GetReportValues(&reports);
    // The opening balance of the first statement. With 100 here and items "1" -30, "1" +50 and "2"
    // -20, statement 1 goes from 100 to 120 with debits 30 and credits 50, and statement 2 goes
    // from 120 to 100.
    const double start = reports.pointe;
    // Without items the list still gets one statement, labelled by a string resource and with both
    // balances at the opening value, so the table has something to show.
    if (mOpItems.empty()) {
        ORVReleveItem placeholder;
        unsigned char unknown[256] = {0};
        CPStrGet(440, 1, unknown);
        CopyReleve(unknown, placeholder.releve);
        placeholder.soldeInitial = placeholder.soldeFinal = start;
        mReleves.push_back(placeholder);
        mRebuild = false;
        return;
    }
    // The separated modes, by id, looked up once.
    std::vector<CPResID> separes;
    for (unsigned short n = 1, count = GetNbOfRelevesSepares(); n <= count; ++n)
        separes.push_back(GetRelevesSeparesID(n));
    // Sorted by id for the binary_search below, as the set's own order can differ.
    std::sort(separes.begin(), separes.end());

    ORVReleveItem* current = nullptr;
    for (const ORVReleveOpItem& item : mOpItems) {
        const double amount = item.montant;
        // An item is compared with the latest statement only. Numbers met in the order "1", "2",
        // "1" therefore give three statements, and a number used again later does not merge with
        // its earlier use.
        if (current && SameReleve(current->releve, item.releve)) {
            current->lastDate = item.date;
            current->soldeFinal += amount;
        } else {
            ORVReleveItem next;
            CopyReleve(item.releve, next.releve);
            next.firstDate = next.lastDate = item.date;
            // The previous closing balance is read before push_back, which may move the array and
            // leave `current` dangling; `current` is then set again from the new last element.
            next.soldeInitial = current ? current->soldeFinal : start;
            next.soldeFinal = next.soldeInitial + amount;
            mReleves.push_back(next);
            current = &mReleves.back();
        }
        // Debits are added up as positive sums. A zero amount changes neither total but still
        // counts as an operation.
        if (amount < 0)
            current->debits += -amount;
        else if (amount > 0)
            current->credits += amount;
        ++current->count;
        if (std::binary_search(separes.begin(), separes.end(), item.mode)) {
            ORVReleveSepareItem subtotal;
            // The size after the push is the 1-based position of the current statement, the same
            // numbering as GetReleveItem uses.
            subtotal.releve = static_cast<std::uint32_t>(mReleves.size());
            subtotal.mode = item.mode;
            // The statements come in order: a subtotal is among the last
            // statement's, kept sorted by mode.
            auto at = std::lower_bound(mSeparesItems.begin(), mSeparesItems.end(), subtotal,
                                       [](const auto& a, const auto& b) { return sCompareRelevesSeparesItems(a, b) < 0; });
            // The first operation of a mode in a statement creates the subtotal and later ones add
            // to it: -30 and then -10 leave one entry lowered by 40.
            if (at == mSeparesItems.end() || sCompareRelevesSeparesItems(*at, subtotal) != 0)
                at = mSeparesItems.insert(at, subtotal);
            at->montant += amount;
        }
    }
    // Cleared last, so that a rebuild interrupted by an exception is done again at the next call.
    mRebuild = false;
}

bool ORVCompteReleves::GetReleveItem(unsigned int n, ORVReleveItem* out) const
{
    // Positions count from 1. The list is read as it stands, without an Update, so the caller must
    // have made it current.
    if (n < 1 || n > mReleves.size())
        return false;
    *out = mReleves[n - 1];
    return true;
}

unsigned short ORVCompteReleves::GetNbOfRelevesSepares()
{
    // A negative count is raised to 0 before the cast, which would turn -1 into 65535.
    return static_cast<unsigned short>(std::max<short>(mSepares.GetResourcesCount(), 0));
}

unsigned char* ORVCompteReleves::GetRelevesSeparesName(unsigned short n, unsigned char* out)
{
    out[0] = 0;
    if (n >= 1 && n <= GetNbOfRelevesSepares())
        mSepares.GetNthResource(static_cast<short>(n), out);
    return out;
}

CPResID ORVCompteReleves::GetRelevesSeparesID(unsigned short n)
{
    // 0 means that there is no such mode, and GetReleveSepareItem relies on it.
    if (n < 1 || n > GetNbOfRelevesSepares())
        return 0;
    return mSepares.GetNthResource(static_cast<short>(n), true);
}

bool ORVCompteReleves::GetReleveSepareItem(unsigned int releve, short n, ORVReleveSepareItem* out)
{
    ORVReleveSepareItem wanted;
    wanted.releve = releve;
    // A negative `n` becomes a large unsigned value, for example 65535 for -1, which is beyond the
    // count and so yields mode 0.
    wanted.mode = GetRelevesSeparesID(static_cast<unsigned short>(n));
    if (wanted.mode == 0)
        return false;
    const auto at = std::lower_bound(mSeparesItems.begin(), mSeparesItems.end(), wanted,
                                     [](const auto& a, const auto& b) { return sCompareRelevesSeparesItems(a, b) < 0; });
    // No entry exists when the statement has no operation of that mode; the caller gets false and
    // `*out` is untouched.
    if (at == mSeparesItems.end() || sCompareRelevesSeparesItems(*at, wanted) != 0)
        return false;
    *out = *at;
    return true;
}

// Documents -----------------------------------------------------------------------------

bool ORVCompteReleves::GetDocumentFile(const unsigned char* number, bool create, CPFileSpec* out)
{
    CPFileSpec folder;
    if (!mCompte->GetRelevesPDFFolder(&folder, create))
        return false;
    // With `create` false a missing folder means failure, so merely asking for a document makes no
    // folder here. With `create` true the folder is made. Success says nothing about the file
    // itself, only that its path is known.
    if (!CPIsFolder(folder) && (!create || !CPMakeDirectory(folder)))
        return false;
    *out = CPFileSpec(folder.GetPath() / DocumentName(number));
    return true;
}

bool ORVCompteReleves::GetDocument(const ORVReleveItem& item, CPFileSpec* out)
{
    CPFileSpec file;
    if (!GetDocumentFile(item.releve, false, &file))
        return false;
    // The path is handed out even if no file is there; the result alone tells whether the document
    // exists.
    if (out)
        *out = file;
    return CPIsFile(file);
}

bool ORVCompteReleves::HasDocument(const ORVReleveItem& item)
{
    return GetDocument(item, nullptr);
}

bool ORVCompteReleves::SetDocument(const ORVReleveItem& item, const CPFileSpec& source)
{
    CPFileSpec target;
    if (!GetDocumentFile(item.releve, true, &target))
        return false;
    CPFileSpec folder;
    CPGetDirectory(target, &folder);
    // An existing document is kept: the copy refuses a name taken.
    const bool copied = CPCopyFile(source, folder, target.GetPath().filename().string());
    // The table is refreshed whether or not the copy succeeded, and the result goes to the caller
    // unchanged.
    RefreshTableView();
    return copied;
}

void ORVCompteReleves::ShowDocument(const ORVReleveItem& item)
{
    CPFileSpec file;
    if (GetDocument(item, &file))
        CPShowFile(file);
}

void ORVCompteReleves::OpenDocument(const ORVReleveItem& item)
{
    CPFileSpec file;
    if (GetDocument(item, &file))
        CPOpenFile(file);
}

bool ORVCompteReleves::RenameDocument(const ORVReleveItem& item, const unsigned char* number)
{
    CPFileSpec file;
    if (!GetDocument(item, &file))
        return false;
    // An exception while renaming becomes a plain false, so the rename action can carry on with
    // the operations when the file cannot follow.
    try {
        return CPRenameFile(file, DocumentName(number), nullptr);
    } catch (...) {
        return false;
    }
}

bool ORVCompteReleves::RemoveDocument(const ORVReleveItem& item)
{
    CPFileSpec file;
    if (!GetDocument(item, &file))
        return false;
    const bool removed = CPDeleteFile(file);
    RefreshTableView();
    return removed;
}

void ORVCompteReleves::RefreshTableView()
{
    mTable->CellsChanged();
}

// Display -----------------------------------------------------------------------------------

void ORVCompteReleves::SetTableView(CPTableView* view)
{
    // The former view must stop reporting here, or its selection changes would still reach the
    // module. Passing null detaches the module, which has to happen before a view is destroyed
    // because the destructor still calls mTableView.
    if (mTableView && mTableView != view)
        mTableView->RemoveListener(this);
    mTableView = view;
    if (view)
        view->AddListener(this, true);
}

unsigned int ORVCompteReleves::GetMenuDevise()
{
    return ORVGetDevisePopUp(GetDeviseMenuControl());
}

void ORVCompteReleves::SetMenuDevise(unsigned int code)
{
    // No display currency: the amounts are the account's own.
    ORVSetDevisePopUp(GetDeviseMenuControl(), code != 0 ? code : GetMainDeviseCode());
}

void ORVCompteReleves::SetDeviseCode(unsigned int code)
{
    // Code 0 is kept as 0 in the settings, although SetMenuDevise then shows the main currency in
    // the pop-up.
    mPrefs.devise = code;
    ORVModule::SetDeviseCode(code);
    SetMenuDevise(code);
}

int ORVCompteReleves::GetDocumentPopUpAction()
{
    CPMenuControlController* popUp = GetDocumentPopUpMenuControl();
    if (!popUp)
        return 0;
    const int value = popUp->GetValue();
    // Reading the choice also consumes it: the pop-up goes back to no selection, so a second call
    // does not repeat the action. Without a pop-up the result is 0, which DoUserDocumentAction
    // ignores.
    popUp->SetValue(-1);
    return value;
}

// Selection ----------------------------------------------------------------------------------

bool ORVCompteReleves::ReleveSelected()
{
    CPTableSelection* selection = mTableView ? mTableView->GetSelection() : nullptr;
    if (!selection || selection->GetNbOfItems() < 1)
        return false;
    const CPTableSelectionKind kind = selection->GetSelectionKind();
    // Statements can run down the rows or across the columns. A cell selection is accepted either
    // way, a whole row or column only when it stands for a statement.
    const bool rowsDown = mTableView->GetMainHeaderKind() == kCPTableRowHeaderKind;
    return kind == kCPTableCellSelection || (rowsDown && kind == kCPTableRowsSelection) ||
           (!rowsDown && kind == kCPTableColumnsSelection);
}

bool ORVCompteReleves::GetSelectedReleveIndex(unsigned int* out)
{
    if (!ReleveSelected())
        return false;
    // The index is checked against the number of statements, so the list has to be current first.
    // This also makes the list ready for GetReleveItem in GetSelectedReleve.
    Update();
    CPTableSelection* selection = mTableView->GetSelection();
    const bool rowsDown = mTableView->GetMainHeaderKind() == kCPTableRowHeaderKind;
    for (short n = 1, count = selection->GetNbOfItems(); n <= count; ++n) {
        CPTableSelectionItem item;
        selection->GetNthItem(n, &item);
        const int index = rowsDown ? item.fRow : item.fColumn;
        // Selected items outside the statements are passed over: with rows 0 and 3 selected and
        // five statements, the result is 3. In a cell selection the search stops at the first
        // cell.
        if (index >= 1 && static_cast<unsigned int>(index) <= GetNbOfReleves()) {
            *out = static_cast<unsigned int>(index);
            return true;
        }
        if (selection->GetSelectionKind() == kCPTableCellSelection)
            return false;  // the first cell decides
    }
    return false;
}

bool ORVCompteReleves::GetSelectedReleve(ORVReleveItem* out)
{
    unsigned int index = 0;
    // The index is meaningful only when the first call succeeds, and the short circuit keeps it
    // from being used otherwise.
    return GetSelectedReleveIndex(&index) && GetReleveItem(index, out);
}

// User commands --------------------------------------------------------------------------

void ORVCompteReleves::DoUserShowDocumentsFolder()
{
    CPFileSpec folder;
    if (mCompte->GetRelevesPDFFolder(&folder, true))
        CPShowFolderContent(folder);
}

void ORVCompteReleves::DoUserDocumentAction()
{
    switch (GetDocumentPopUpAction()) {
        case 1: DoUserSetDocument(); break;
        case 2: DoUserShowDocument(); break;
        case 3: DoUserOpenDocument(); break;
        case 4: DoUserRemoveDocument(); break;
        default: break;
    }
}

void ORVCompteReleves::DoUserSetDocument()
{
    ORVReleveItem item;
    if (!GetSelectedReleve(&item))
        return;
    unsigned int types[] = {kPDFType};
    unsigned char prompt[1] = {0};
    CPFileSpec chosen;
    if (CPStandardChooseFile(prompt, nullptr, types, 1, false, nullptr, &chosen, GetWindow()))
        SetDocument(item, chosen);
}

void ORVCompteReleves::DoUserShowDocument()
{
    ORVReleveItem item;
    // The file is looked for again when the command runs, as it may have gone since the command
    // was enabled.
    if (GetSelectedReleve(&item) && HasDocument(item))
        ShowDocument(item);
}

void ORVCompteReleves::DoUserOpenDocument()
{
    ORVReleveItem item;
    if (GetSelectedReleve(&item) && HasDocument(item))
        OpenDocument(item);
}

void ORVCompteReleves::DoUserRemoveDocument()
{
    ORVReleveItem item;
    if (GetSelectedReleve(&item) && HasDocument(item))
        RemoveDocument(item);
}

void ORVCompteReleves::DoCmdShowModes()
{
    // The pane is set before the settings open, so that they can open on it.
    mCompte->SetDefaultPrefsPane(kModesPane);
    mCompte->EditParametres(nullptr);
}

void ORVCompteReleves::DoCmdSetReleveName()
{
    ORVReleveItem item;
    if (!GetSelectedReleve(&item))
        return;
    unsigned char answer[256] = {0};
    CPStrCopy(item.releve, answer);
    if (!CPAskDialog(kQuestions, kRenameQuestion, answer))
        return;
    // Byte 0 holds the length of the answer. Cutting it here keeps it within what a statement
    // number can hold.
    CPStrSetLength(answer, std::min<short>(answer[0], kNumberLength));
    GetActionHandler().PostToDoAction(std::make_unique<ORVCompteRelevesSetAction>(*this, item, answer));
}

// Printing --------------------------------------------------------------------------------

void ORVCompteReleves::Paginate(Rect pageRect, short* hPages, short* vPages, bool* acrossFirst)
{
    // Pages are counted on the body rectangle, leaving out the bands that PrintContents prints.
    // Without a view the outputs are not touched.
    if (mTableView)
        mTableView->Paginate(ORVGetDefaultBodyRect(pageRect), hPages, vPages, acrossFirst);
}

void ORVCompteReleves::PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect)
{
    unsigned char name[256] = {0};
    mCompte->GetName(name);
    const Rect body = ORVPrintDefaultBands(doc, page, env, rect, name);
    if (mTableView)
        mTableView->PrintContents(doc, page, env, body);
}

// Commands ---------------------------------------------------------------------------------

bool ORVCompteReleves::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    ORVReleveItem item;
    switch (command) {
        case kRelevesWindowCommand:
            *enabled = true;
            *checked = IsInFront();
            return true;
        // The kind of selection is enough here, while the document commands below need an actual
        // statement and the last three also look for its file on disk.
        case kRelevesRenameCommand: *enabled = ReleveSelected(); return true;
        case kRelevesShowModesCommand:
        case kRelevesShowFolderCommand:
        case kRelevesDeviseCommand: *enabled = true; return true;
        case kRelevesDocumentActionCommand:
        case kRelevesSetDocumentCommand: *enabled = GetSelectedReleve(&item); return true;
        case kRelevesShowDocumentCommand:
        case kRelevesOpenDocumentCommand:
        case kRelevesRemoveDocumentCommand: *enabled = GetSelectedReleve(&item) && HasDocument(item); return true;
        default: break;
    }
    // The table view is asked before the base class, here and in DoCommand, so that its own
    // commands apply to the statement table.
    if (mTableView && mTableView->GetCommandState(command, enabled, checked))
        return true;
    return ORVCompteModule::GetCommandState(command, enabled, checked);
}

bool ORVCompteReleves::DoCommand(unsigned long command)
{
    switch (command) {
        case kRelevesWindowCommand: return false;  // the account's
        case kRelevesRenameCommand: DoCmdSetReleveName(); return true;
        case kRelevesShowModesCommand: DoCmdShowModes(); return true;
        case kRelevesDocumentActionCommand: DoUserDocumentAction(); return true;
        case kRelevesSetDocumentCommand: DoUserSetDocument(); return true;
        case kRelevesShowDocumentCommand: DoUserShowDocument(); return true;
        case kRelevesOpenDocumentCommand: DoUserOpenDocument(); return true;
        case kRelevesRemoveDocumentCommand: DoUserRemoveDocument(); return true;
        case kRelevesShowFolderCommand: DoUserShowDocumentsFolder(); return true;
        case kRelevesDeviseCommand: SetDeviseCode(GetMenuDevise()); return true;
        default: break;
    }
    if (mTableView && mTableView->DoCommand(command))
        return true;
    return ORVCompteModule::DoCommand(command);
}

void ORVCompteReleves::ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data)
{
    if (mTableView && sender == static_cast<CPBroadcaster*>(mTableView) && message == kCPTableViewMessage) {
        if (code == kCPTableViewSelectionChanged)
            SelectionChanged();
        return;
    }
    if (sender == static_cast<CPBroadcaster*>(&mSepares)) {
        if (message != kCPResourceMessage)
            return;
        // A separated mode that comes or goes changes both the subtotals and the number of
        // columns. A rename or a move affects the headers alone, because subtotals are stored by
        // mode id and not by column position.
        switch (code) {
            case kCPResourcesReplaced:
            case kCPResourcesLoadingEnds:
            case kCPResourceAdded:
            case kCPResourceRemoved:
                MarkChanged();
                mTable->NbOfHeadersChanged(*mColumns);
                break;
            case kCPResourceChanged:
            case kCPResourceRenamed:
            case kCPResourceMoved:
            case kCPResourcesSorted: mTable->HeaderChanged(*mColumns); break;
            default: break;
        }
        return;
    }
    // The base class handles the message first, so its part is finished before the table is told
    // to count its rows again.
    ORVCompteModule::ListenTo(sender, message, code, data);
    if (sender == static_cast<CPBroadcaster*>(mCompte) && message == kORVCompteMessage) {
        if (code == kORVCompteOperationAdded || code == kORVCompteOperationModified ||
            code == kORVCompteOperationDeleted) {
            mTable->NbOfHeadersChanged(*mRows);
        } else if (code == kORVCompteReportValuesChanged) {
            // The opening balance comes from the report values, and each later balance builds on
            // it, so the statements are all computed again.
            MarkChanged();
            mTable->CellsChanged();
        }
    }
}

// The rename action ----------------------------------------------------------------------------

ORVCompteRelevesSetAction::ORVCompteRelevesSetAction(ORVCompteReleves& module, const ORVReleveItem& item,
                                                     const unsigned char* number)
    : ORVCompteAction(kActionNames, kUndoRename, kActionNames, kRedoRename, module.GetRelevesCompte()),
      mModule(&module),
      mItem(item)
{
    CopyReleve(number, mOther);
}

// mItem.releve holds the number the operations carry now and mOther the one to change to. After
// renaming "12" to "13" they hold "13" and "12", so undo and redo can run the same steps.
void ORVCompteRelevesSetAction::SwapNumbers()
{
    Releve held;
    CopyReleve(mItem.releve, held);
    CopyReleve(mOther, mItem.releve);
    CopyReleve(held, mOther);
}

void ORVCompteRelevesSetAction::CheckDocumentTarget()
{
    CPFileSpec target;
    // There is no conflict when the number stays the same, when the statement has no document to
    // move, or when no file bears the new name.
    if (SameReleve(mItem.releve, mOther) || !mModule->HasDocument(mItem) ||
        !mModule->GetDocumentFile(mOther, false, &target) || !CPIsFile(target))
        return;
    unsigned char message[256] = {0};
    unsigned char name[256] = {0};
    CPStrGet(kORVRelevesStrings, kDocumentExists, message);
    CPStrInsertVar(message, 1, CPUtf8ToPString(target.GetPath().filename().string(), name));
    // Thrown before any operation is modified, so a refused rename leaves the account and its
    // documents as they were.
    throw CPException(kDuplicateFileName, message);
}

void ORVCompteRelevesSetAction::RenameHeldDocument()
{
    if (mModule->HasDocument(mItem))
        mModule->RenameDocument(mItem, mOther);
}

bool ORVCompteRelevesSetAction::RecordAction()
{
    ORVCompte& compte = GetCompte();
    // The positions first: modifying during the walk would move it.
    std::vector<unsigned int> positions;
    Operation op;
    unsigned int position = 0;
    for (bool more = compte.GetFirstOperation(&op, &position); more; more = compte.GetNextOperation(&op, &position)) {
        // The number alone is not enough, since a later statement may bear it again. If "1" covers
        // days 1 to 5 and returns on days 20 to 25, renaming the first leaves the operations of
        // the second alone.
        if (op.status == kOpPointee && SameReleve(op.releve, mItem.releve) && op.datePointe >= mItem.firstDate &&
            op.datePointe <= mItem.lastDate)
            positions.push_back(position);
    }
    // With no matching operation nothing is changed and the false result reports that nothing was
    // done.
    if (positions.empty())
        return false;
    // Refused before anything changes when the document cannot follow.
    CheckDocumentTarget();
    {
        ORVInCompteLoad(compte, [&] {
            for (unsigned int at : positions) {
                // The whole operation is read again at its position, so that writing it back
                // changes nothing but the number.
                compte.GetOperation(at, &op);
                CopyReleve(mOther, op.releve);
                ModifyOperation(at, op, false);
            }
        });
    }
    // Must precede SwapNumbers, because the document is still looked up under the old number in
    // mItem. A statement without a document just makes this return false.
    mModule->RenameDocument(mItem, mOther);
    SwapNumbers();
    return true;
}

bool ORVCompteRelevesSetAction::UndoAction()
{
    // The document is renamed before the swap, while mItem still holds the number it is filed
    // under. The base class then restores the operations.
    RenameHeldDocument();
    SwapNumbers();
    return ORVCompteAction::UndoAction();
}

bool ORVCompteRelevesSetAction::RedoAction()
{
    // The same steps as in UndoAction: the swap made there has already turned the two numbers
    // round for this direction.
    RenameHeldDocument();
    SwapNumbers();
    return ORVCompteAction::RedoAction();
}
