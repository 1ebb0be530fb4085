#include "app/account/reconciliation/ORVInternetLists.h"

#include <cstring>
#include <set>
#include <tuple>

#include "app/account/document/ORVCompte.h"
#include "app/account/reconciliation/ORVCompteTel.h"
#include "app/account/reconciliation/ORVInternetHeaders.h"
#include "app/application/ORVContainer.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/application/ORVSmallNotes.h"
#include "app/displays/ORVStdListView.h"
#include "app/records/ORVListItems.h"
#include "app/records/ORVOperationFields.h"
#include "framework/core/CPDate.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/core/CPStringTables.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/core/CPText.h"
#include "framework/drawing/CPDrawingTypes.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/lists/CPListHeader.h"
#include "framework/lists/CPListHeaderMenu.h"
#include "framework/ui/CPDragDrop.h"

namespace {

// The module's commands the lists call.
enum : unsigned long {
    kListCmdAdd = 3400,
    kListCmdPointer = 3402,
    kListCmdRemember = 3403,
    kListCmdFind = 3404,
    kListCmdFindNext = 3405,
    kListCmdEdit = 3406,
    kListCmdSwitchDebitDiffere = 3412,
    kListCmdShowEnclosure = 3415,
    kListCmdOpenEnclosure = 3416,
    kListCmdOpenNote = 3417,
    kListCmdShowInList = 3420,
    kListCmdPointerWithFrais = 3426,
    kListCmdPointerWithAcompte = 3427,
    kListCmdPointerWithErreur = 3428,
};

constexpr short kListHelpStrings = 404;
constexpr short kListOpHelp = 1;
constexpr short kListDataHelp = 2;
constexpr short kListDataTitles = 441;
constexpr short kListLabelJoin = 10;
constexpr short kListMenuStrings = 276;
constexpr short kListFontsTitle = 4;
constexpr short kListSizesTitle = 5;
constexpr short kListOptionKey = 0x0800;
constexpr short kListPrintOffset = 2;
constexpr unsigned int kListTextFileType = 'TEXT';
constexpr unsigned int kListAnyFileType = 0x3F3F3F3F;  // '????', any type
// Group colours by sign.
constexpr short kListExpenseColour = 1;
constexpr short kListReceiptColour = 2;

// Pops up the module's commands that it handles (0: a separator) at
// `point` and runs the one chosen when it is still handled and enabled.
void PopUpModuleCommands(CPPane& pane, ORVCompteTel& module, const std::vector<unsigned long>& commands, Point point)
{
    CPMenu menu(false);
    std::vector<unsigned long> items;
    auto place = [&](short position, unsigned long command) {
        if (position > 0) {
            items.resize(static_cast<std::size_t>(position), 0);
            items[static_cast<std::size_t>(position) - 1] = command;
        }
    };
    for (const unsigned long command : commands) {
        if (command == 0) {
            place(menu.AddSeparator(false), 0);
            continue;
        }
        bool enabled = false;
        bool checked = false;
        if (!module.GetCommandState(command, &enabled, &checked))
            continue;
        unsigned char title[256] = {0};
        module.GetCommandName(command, title);
        place(menu.AddItem(title, enabled, checked, false), command);
    }
    const short chosen = menu.ChooseItem(0, pane, point, nullptr, nullptr);
    if (chosen <= 0 || static_cast<std::size_t>(chosen) > items.size())
        return;
    const unsigned long command = items[static_cast<std::size_t>(chosen) - 1];
    bool enabled = false;
    bool checked = false;
    if (command != 0 && module.GetCommandState(command, &enabled, &checked) && enabled)
        module.DoCommand(command);
}

// Shows or hides a column of the downloaded lines; the amount column and
// the expense and receipt pair take opposite visibilities.
void ToggleDataColumn(CPListHeader& header, unsigned int position)
{
    const CPListHeaderColumnID id = header.ColumnToId(position);
    auto show = [&](CPListHeaderColumnID other, bool visible) {
        if (const unsigned int at = header.IdToColumn(other); at != 0)
            header.ShowColumn(at, visible);
    };
    if (id == kORVInternetColMontant) {
        const bool visible = !header.ColumnIsVisible(position);
        header.ShowColumn(position, visible);
        show(kORVInternetColDepense, !visible);
        show(kORVInternetColRecette, !visible);
    } else if (id == kORVInternetColDepense || id == kORVInternetColRecette) {
        const bool visible = !header.ColumnIsVisible(position);
        show(kORVInternetColDepense, visible);
        show(kORVInternetColRecette, visible);
        show(kORVInternetColMontant, !visible);
    } else {
        header.ShowColumn(position, !header.ColumnIsVisible(position));
    }
}

unsigned char* AppendText(unsigned char* text, const unsigned char* more)
{
    const std::size_t room = 255 - text[0];
    const std::size_t n = more[0] < room ? more[0] : room;
    std::memcpy(text + 1 + text[0], more + 1, n);
    text[0] = static_cast<unsigned char>(text[0] + n);
    return text;
}

}  // namespace

// Downloaded lines ---------------------------------------------------------------------------------

ORVInternetDataListView::ORVInternetDataListView(ORVCompte& compte, ORVCompteTel& module, CPPaneContainer* window,
                                                 CPPane* parent, unsigned int paneId, long left, long top, long width,
                                                 long height, long resizing)
    : CPListWithHeaderView(window, parent, paneId, left, top, width, height, resizing, &module.GetDataHeader()),
      mCompte(&compte),
      mModule(&module)
{
    mModule->SetDataListView(this);
    if (gContainer)
        gContainer->AddListener(this, true);
    ListenToGroup();
    static_cast<ORVCompteModule&>(module).AddListener(this, true);
    DependUpon(&module.GetShownLines());
    SetPermanentHighlight(true);
    SetDrawFocusRing(false);
}

ORVInternetDataListView::~ORVInternetDataListView()
{
    if (mModule->GetDataListView() == this)
        mModule->SetDataListView(nullptr);
}

void ORVInternetDataListView::ListenToGroup()
{
    mGroup = ORVFollowGroupLook(*this, true);
}

CPListHeader* ORVInternetDataListView::GetHeader()
{
    return &mModule->GetDataHeader();
}

CPListHeaderView* ORVInternetDataListView::GetHeaderView()
{
    return static_cast<CPListHeaderView*>(mModule->GetDataHeaderView());
}

void ORVInternetDataListView::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    if (message == kORVInternetMessage && from == static_cast<ORVCompteModule*>(mModule) &&
        code == kORVInternetDataFontChanged) {
        Refresh();
        return;
    }
    if (ORVGroupLookMessage(*this, mGroup, true, from, message, code, data))
        return;
    CPListWithHeaderView::ListenTo(from, message, code, data);
}

void ORVInternetDataListView::SelectionChanged()
{
    CPListWithHeaderView::SelectionChanged();
    mModule->UserSelectionChanged();
}

void ORVInternetDataListView::BeforeDrawingLine(long line)
{
    mTextFont = mModule->GetDataTextFont(IsPrinting());
    mTextSize = mModule->GetDataTextSize(IsPrinting());
    if (ORVUserDocumentInterface* group = ORVCurrentUserDocument()) {
        mDecimals = group->GetDecimals();
        mThousands = group->GetThousands();
    }
    mLine = ORVInternetDataItem();
    if (line > 0 && !mModule->GetDataItem(static_cast<unsigned int>(line), &mLine))
        mLine = ORVInternetDataItem();
}

void ORVInternetDataListView::DrawLine(CPGraphicEnv* env, long line, Rect rect, bool highlighted)
{
    if (IsPrinting())
        CPOffsetRect(rect, 0, kListPrintOffset);
    CPListWithHeaderView::DrawLine(env, line, rect, highlighted);
}

void ORVInternetDataListView::SetLineStyle(CPGraphicEnv* env, long line)
{
    env->ClearDrawingMode();
    if (line > 0 && !env->IsDarkMode()) {
        RGBColor color{0, 0, 0};
        if (ORVUserDocumentInterface* group = ORVCurrentUserDocument())
            group->GetColor(mLine.amount >= 0 ? kListReceiptColour : kListExpenseColour, &color, nullptr);
        env->SetForeColor(color);
    }
    unsigned char face = mLine.forgotten ? 2 : 0;
    if (mModule->GetEncours() && mLine.added)
        face = static_cast<unsigned char>(face | 1);
    env->SetTextStyle(mTextFont, mTextSize, face, 1);
}

void ORVInternetDataListView::GetLineString(long, CPListHeaderColumnID columnId, unsigned char* text)
{
    text[0] = 0;
    switch (columnId) {
        case kORVInternetColDate: CPDateToStr(mLine.date, text); break;
        case kORVInternetColNumber: CPStrCopy(mLine.number, text); break;
        case kORVInternetColLabel:
            CPStrCopy(mLine.label, text);
            if (mLine.label2[0] > 0) {
                unsigned char join[256];
                AppendText(text, CPStrGet(kListDataTitles, kListLabelJoin, join));
                AppendText(text, mLine.label2);
            }
            break;
        case kORVInternetColMontant: MacNumToStr(mLine.amount, text, mDecimals, mThousands); break;
        case kORVInternetColDepense:
            if (mLine.amount < 0)
                MacNumToStr(-mLine.amount, text, mDecimals, mThousands);
            break;
        case kORVInternetColRecette:
            if (mLine.amount >= 0)
                MacNumToStr(mLine.amount, text, mDecimals, mThousands);
            break;
        default: break;
    }
}

bool ORVInternetDataListView::ClickInLine(long, Point, bool doubleClick, short)
{
    if (doubleClick)
        mModule->DoUserFindFirstOperation();
    mModule->UserSelectionChanged();
    return true;
}

std::vector<unsigned long> ORVInternetDataListView::MenuCommands() const
{
    std::vector<unsigned long> commands{kListCmdAdd,
                                        kListCmdRemember,
                                        0,
                                        kListCmdFind,
                                        kListCmdFindNext,
                                        0,
                                        kListCmdPointer,
                                        kListCmdPointerWithFrais,
                                        kListCmdPointerWithAcompte,
                                        kListCmdPointerWithErreur};
    if (!mModule->GetDebitDiffere()) {
        commands.push_back(0);
        commands.push_back(kListCmdSwitchDebitDiffere);
    }
    return commands;
}

void ORVInternetDataListView::LongClickInLine(long, Point point)
{
    if (!IsActive())
        return;
    PopUpModuleCommands(*this, *mModule, MenuCommands(), point);
}

bool ORVInternetDataListView::AcceptDrop(OpaqueDragRef* drag, void* item)
{
    if (CPListWithHeaderView::AcceptDrop(drag, item))
        return true;
    if (!ApplicationIsInFront())
        return false;
    unsigned int fileType = 0;
    return GetDropFileTypes(drag, item, nullptr, &fileType) &&
           (fileType == kListTextFileType || fileType == kListAnyFileType);
}

bool ORVInternetDataListView::Drop(OpaqueDragRef* drag, void* item, bool a, bool b, bool c)
{
    if (CPListWithHeaderView::Drop(drag, item, a, b, c))
        return true;
    if (!AcceptDrop(drag, item))
        return false;
    CPFileSpec file;
    if (!GetDropFile(drag, item, &file))
        return false;
    CPFileSpec dataFile;
    mCompte->GetInternetDataFileSpec(&dataFile);
    mModule->LoadBanqueFile(dataFile, file, false, false, true);
    return true;
}

bool ORVInternetDataListView::ApplicationIsInFront() const
{
    return CPApplicationIsInFront();
}

bool ORVInternetDataListView::GetHelp(Point, unsigned char* text, Rect* rect)
{
    CPStrGet(kListHelpStrings, kListDataHelp, text);
    if (rect)
        GetFrame(rect);
    return true;
}

// Downloaded lines' button -------------------------------------------------------------------------

ORVInternetDataDisplayView::ORVInternetDataDisplayView(ORVCompte& compte, ORVCompteTel& module,
                                                       ORVInternetDataListView* list, CPPaneContainer* window,
                                                       CPPane* parent, unsigned int paneId, long left, long top,
                                                       long width, long height, long resizing)
    : CPListWithHeaderDisplayView(list, window, parent, paneId, left, top, width, height, resizing),
      mCompte(&compte),
      mModule(&module)
{
    mModule->SetDataDisplayView(this);
}

ORVInternetDataDisplayView::~ORVInternetDataDisplayView()
{
    if (mModule->GetDataDisplayView() == this)
        mModule->SetDataDisplayView(nullptr);
}

bool ORVInternetDataDisplayView::ClickInside(CPGraphicEnv*, Point, short, short, short)
{
    CPListHeader& header = mModule->GetDataHeader();
    CPMenu menu(false);
    const std::vector<unsigned int> positions = AddHeaderColumnItems(menu, header);
    mFonts.SetTextFont(mModule->GetDataTextFont(false));
    mSizes.SetTextSize(mModule->GetDataTextSize(false));
    menu.AddSeparator(false);
    unsigned char title[256];
    menu.AddSubMenuItem(CPStrGet(kListMenuStrings, kListFontsTitle, title), true, mFonts);
    menu.AddSubMenuItem(CPStrGet(kListMenuStrings, kListSizesTitle, title), true, mSizes);
    SetupHeaderMenuManager(&menu, nullptr, nullptr);
    const Point at{static_cast<short>(GetHeight() - 1), 1};
    short menuTag = 0, subItem = 0;
    const short item = menu.ChooseItem(1, *this, at, &menuTag, &subItem);
    HandleMenuChoice(item, menuTag, subItem, positions);
    return false;
}

void ORVInternetDataDisplayView::HandleMenuChoice(short item, short menuTag, short subItem,
                                                  const std::vector<unsigned int>& positions)
{
    CPListHeader& header = mModule->GetDataHeader();
    if (item <= 0)
        return;
    const auto n = static_cast<short>(positions.size());
    if (item <= n) {
        ToggleDataColumn(header, positions[static_cast<std::size_t>(item - 1)]);
        return;
    }
    // The separator and the two sub-menus.
    if (item <= n + 3) {
        if (menuTag == kCPTextFontsMenuID) {
            unsigned char name[256] = {0};
            mModule->SetDataTextFont(mFonts.GetTextFont(subItem, name));
        } else if (menuTag == kCPTextSizesMenuID) {
            mModule->SetDataTextSize(mSizes.GetTextSize(subItem));
        }
        return;
    }
    bool reset = false;
    if (HandleHeaderMenuChoice(header, nullptr, nullptr, static_cast<short>(item - n - 3), nullptr, &reset, nullptr)) {
        if (reset)
            header.ClearColumns();
        else
            header.CheckColumns();
    }
}

// Operations -----------------------------------------------------------------------------------------

ORVInternetOpListView::ORVInternetOpListView(ORVCompte& compte, ORVCompteTel& module, CPPaneContainer* window,
                                             CPPane* parent, unsigned int paneId, long left, long top, long width,
                                             long height, long resizing)
    : ORVStdListView(module, window, parent, paneId, left, top, width, height, resizing, &module.GetOpHeader()),
      mCompte(&compte),
      mModule(&module)
{
    SetPermanentHighlight(true);
    DependUpon(&module.GetOpList());
    static_cast<ORVCompteModule&>(module).AddListener(this, true);
}

ORVInternetOpListView::~ORVInternetOpListView() = default;

void ORVInternetOpListView::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    if (message == kORVInternetMessage && code == kORVInternetColorModeChanged &&
        from == static_cast<ORVCompteModule*>(mModule)) {
        Refresh();
        return;
    }
    ORVStdListView::ListenTo(from, message, code, data);
}

void ORVInternetOpListView::SelectionChanged()
{
    ORVStdListView::SelectionChanged();
    mModule->UserSelectionChanged();
}

std::vector<unsigned long> ORVInternetOpListView::MenuCommands()
{
    return {kListCmdPointer, kListCmdPointerWithFrais, kListCmdPointerWithAcompte, kListCmdPointerWithErreur, 0,
            kListCmdEdit,    kListCmdShowInList};
}

void ORVInternetOpListView::LongClickInLine(long, Point point)
{
    if (!IsActive())
        return;
    PopUpModuleCommands(*this, *mModule, MenuCommands(), point);
}

bool ORVInternetOpListView::ClickInLineItem(long, CPListHeaderColumnID columnId, Point, bool doubleClick,
                                            short modifiers)
{
    if (!doubleClick)
        return true;
    if (columnId == kOperationFieldNote)
        mModule->ExecuteCommand(kListCmdOpenNote);
    else if (columnId == kOperationFieldPieceJointe)
        mModule->ExecuteCommand((modifiers & kListOptionKey) ? kListCmdShowEnclosure : kListCmdOpenEnclosure);
    else
        mModule->DoUserEditOperation();
    return true;
}

void ORVInternetOpListView::MoveBy(short dh, short dv, bool refresh)
{
    ORVStdListView::MoveBy(dh, dv, refresh);
    if (ORVStdListDisplayView* button = mModule->GetCornerView())
        button->MoveBy(dh, dv, refresh);
}

bool ORVInternetOpListView::GetLineData(long line, ORVStdListData* item)
{
    auto& entries = mModule->GetOpList();
    if (line < 1 || static_cast<unsigned long>(line) > entries.GetNumItems())
        return false;
    entries.GetArrayItem(static_cast<unsigned int>(line), item);
    return true;
}

bool ORVInternetOpListView::SearchDataLine(const ORVStdListData& item, long* line)
{
    auto& entries = mModule->GetOpList();
    for (unsigned int index = 1; index <= entries.GetNumItems(); ++index) {
        ORVStdListData entry;
        entries.GetArrayItem(index, &entry);
        if (ORVStdListOwner::sEqualItems(entry, item, index, nullptr)) {
            *line = static_cast<long>(index);
            return true;
        }
    }
    return false;
}

void ORVInternetOpListView::SetUserSelection(CPArray_T<ORVStdListData>& items)
{
    // The items by what makes two of them the same line (sEqualItems).
    auto key = [](const ORVStdListData& item) {
        const unsigned int number = item.type == kORVStdListSousOperation ? item.sousOperation : item.operation;
        return std::make_tuple(item.type, item.account, number);
    };
    std::set<decltype(key(ORVStdListData{}))> wanted;
    for (unsigned int n = 1; n <= items.GetNumItems(); ++n) {
        ORVStdListData item;
        items.GetArrayItem(n, &item);
        wanted.insert(key(item));
    }
    std::vector<long> rows;
    auto& entries = mModule->GetOpList();
    for (unsigned int index = 1; index <= entries.GetNumItems() && !wanted.empty(); ++index) {
        ORVStdListData entry;
        entries.GetArrayItem(index, &entry);
        if (wanted.erase(key(entry)) > 0)
            rows.push_back(static_cast<long>(index) - 1);
    }
    SetSelection(rows);
}

bool ORVInternetOpListView::GetHelp(Point where, unsigned char* text, Rect* rect)
{
    long row = 0;
    CPListHeader& header = mModule->GetOpHeader();
    ORVStdListData item;
    if (PointToLine(where, &row) && header.ColumnToId(header.OffsetColumn(where.h)) == kOperationFieldNote &&
        GetLineData(row + 1, &item) && item.account) {
        Operation op;
        SousOperation split;
        bool hasNote = false;
        std::uint32_t kind = kORVNoteOperation;
        std::uint32_t splitIndex = 0;
        if (item.type == kORVStdListOperation) {
            hasNote = item.account->GetOperation(item.operation, &op) && op.note != 0;
        } else if (item.type == kORVStdListSousOperation) {
            hasNote = item.account->GetSousOperation(item.sousOperation, &split) && split.note != 0;
            kind = kORVNoteSousOperation;
            splitIndex = item.sousOperation;
        }
        if (hasNote) {
            CPText note;
            ORVSmallNoteInfos infos;
            try {
                if (item.account->GetNoteHandler().GetNote(kind, item.operation, splitIndex, note, infos)) {
                    note.GetAsString(text);
                    LineToRect(row, rect);
                    return true;
                }
            } catch (...) {
                // A note that cannot be read leaves the list's help.
            }
        }
    }
    CPStrGet(kListHelpStrings, kListOpHelp, text);
    if (rect)
        GetFrame(rect);
    return true;
}

// Operations' button ---------------------------------------------------------------------------------

ORVInternetOpDisplayView::ORVInternetOpDisplayView(ORVCompte&, ORVCompteTel& module, ORVInternetOpListView* list,
                                                   CPPaneContainer* window, CPPane* parent, unsigned int paneId,
                                                   long left, long top, long width, long height, long resizing)
    : ORVStdListDisplayView(module, list, window, parent, paneId, left, top, width, height, resizing)
{
}

ORVInternetOpDisplayView::~ORVInternetOpDisplayView() = default;

// The display's lists ----------------------------------------------------------------------------------

std::unique_ptr<CPListView> ORVInternetLists::MakeDataList(CPPaneContainer* window, CPPane* parent, unsigned int paneId,
                                                           long left, long top, long width, long height, long resizing)
{
    return std::make_unique<ORVInternetDataListView>(mCompte, mModule, window, parent, paneId, left, top, width, height,
                                                     resizing);
}

std::unique_ptr<CPPane> ORVInternetLists::MakeDataDisplay(CPListView& list, CPPaneContainer* window, CPPane* parent,
                                                          unsigned int paneId, long width, long height, long resizing)
{
    return std::make_unique<ORVInternetDataDisplayView>(mCompte, mModule, dynamic_cast<ORVInternetDataListView*>(&list),
                                                        window, parent, paneId, 0, 0, width, height, resizing);
}

std::unique_ptr<ORVStdListView> ORVInternetLists::MakeOpList(CPPaneContainer* window, CPPane* parent,
                                                             unsigned int paneId, long left, long top, long width,
                                                             long height, long resizing)
{
    return std::make_unique<ORVInternetOpListView>(mCompte, mModule, window, parent, paneId, left, top, width, height,
                                                   resizing);
}

std::unique_ptr<CPPane> ORVInternetLists::MakeOpDisplay(ORVStdListView& list, CPPaneContainer* window, CPPane* parent,
                                                        unsigned int paneId, long width, long height, long resizing)
{
    return std::make_unique<ORVInternetOpDisplayView>(mCompte, mModule, dynamic_cast<ORVInternetOpListView*>(&list),
                                                      window, parent, paneId, 0, 0, width, height, resizing);
}
