#include "framework/dialogs/CPResourceSetPane.h"

#include "framework/core/CPDate.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPFrameworkMessages.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/dialogs/CPExportDialogs.h"
#include "framework/dialogs/CPFrameworkPrompts.h"
#include "framework/dialogs/CPImExDialogs.h"
#include "framework/dialogs/CPTextFiles.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/CPThemedDrawing.h"
#include "framework/persistence/CPDataStructure.h"
#include "framework/persistence/CPFileStream.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/persistence/CPResourceSetExchange.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Print layout.
constexpr unsigned short kPrintFont = 3;
constexpr unsigned short kPrintSize = 12;
constexpr unsigned char kBold = 1;
constexpr unsigned char kBoldUnderlined = 5;
constexpr short kHeaderBaseline = 15;
constexpr short kBodyMargin = 25;
constexpr short kFooterBaseline = 28;
constexpr short kLineHeight = 18;
constexpr short kFirstLineHeight = 30;
constexpr short kSubIndent = 30;

unsigned char* AppendText(unsigned char* text, const unsigned char* more)
{
    const std::size_t room = 255 - text[0];
    const std::size_t n = std::min<std::size_t>(more[0], room);
    std::memcpy(text + 1 + text[0], more + 1, n);
    text[0] = static_cast<unsigned char>(text[0] + n);
    return text;
}

unsigned char* AppendText(unsigned char* text, const char* more)
{
    unsigned char p[256];
    const std::size_t n = std::min<std::size_t>(std::strlen(more), 255);
    p[0] = static_cast<unsigned char>(n);
    std::memcpy(p + 1, more, n);
    return AppendText(text, p);
}

// Clears the print job's state however PrintResources ends.
struct PrintJobReset {
    CPImExDialog*& dialog;
    CPDialogTextListItem*& list;
    std::int64_t& row;
    ~PrintJobReset()
    {
        dialog = nullptr;
        list = nullptr;
        row = -1;
    }
};

}  // namespace

// CPResourceSetPaneList ---------------------------------------------------------

CPResourceSetPaneList::CPResourceSetPaneList(CPDialog* dialog, CPResourceSetPane* pane, CPResourceSet* set, short item,
                                             bool focus)
    : CPDialogTextListItem(dialog, item, 0, 12, false, false, true, focus), mPane(pane), mSet(set)
{
    SetSelectionMode(0);
    EnableCellsMove(mSet->CanMoveResource());
    StartLoading();
    AddRows(mSet->GetResourcesCount(true));
    EndLoading();
    mSet->AddListener(this, false);
}

CPResourceSetPaneList::~CPResourceSetPaneList()
{
    mSet->RemoveListener(this);
}

short CPResourceSetPaneList::RowResource(std::int64_t r, bool* isSub) const
{
    *isSub = false;
    if (r < 0 || r >= mSet->GetResourcesCount(true))
        return 0;
    return mSet->GetNthResource(static_cast<short>(r + 1), true, isSub);
}

bool CPResourceSetPaneList::DoubleClick(std::int64_t r)
{
    mPane->ListDoubleClick(this, static_cast<long>(r));
    return false;
}

void CPResourceSetPaneList::StartMovingCells()
{
    mSet->StartMovingResources();
}

void CPResourceSetPaneList::EndMovingCells()
{
    mSet->EndMovingResources();
}

void CPResourceSetPaneList::MoveCellsTo(std::int64_t target)
{
    if (mSet->HasSubResources()) {
        // A selected record takes the sub-record rows right below it.
        std::vector<std::int64_t> parents;
        std::int64_t r = 0;
        for (bool found = GetFirstSelectedRow(&r); found; found = GetNextSelectedRow(&r))
            parents.push_back(r);
        const std::int64_t rows = GetNbOfRows();
        for (const std::int64_t parent : parents) {
            bool sub = false;
            RowResource(parent, &sub);
            if (sub)
                continue;
            for (std::int64_t next = parent + 1; next < rows; ++next) {
                RowResource(next, &sub);
                if (!sub)
                    break;
                SelectRow(next, true);
            }
        }
    }
    CPDialogTextListItem::MoveCellsTo(target);
}

void CPResourceSetPaneList::MoveCell(std::int64_t from, std::int64_t to)
{
    // Rows hold nothing of their own: the set moves and tells the list.
    mSet->MoveResourceTo(static_cast<short>(from + 1), static_cast<short>(to + 1));
}

void CPResourceSetPaneList::DrawLine(CPGraphicEnv* env, std::int64_t r, Rect rect, bool hilite)
{
    bool sub = false;
    RowResource(r, &sub);
    if (!sub) {
        CPDialogTextListItem::DrawLine(env, r, rect, hilite);
        return;
    }
    Rect strip = rect;
    strip.right = static_cast<short>(rect.left + kSubIndent);
    rect.left = strip.right;
    env->SetForeColor(kCPWhiteColor);
    env->PaintRect(strip);
    CPDialogTextListItem::DrawLine(env, r, rect, hilite);
    if (hilite)
        HiliteLine(env, r, strip, true);
}

unsigned char* CPResourceSetPaneList::GetStringRow(std::int64_t r, unsigned char* text)
{
    bool sub = false;
    const short id = RowResource(r, &sub);
    if (id == 0)
        return CPStrClear(text);
    if (!sub)
        return mSet->GetResourceName(id, text);
    if (CPResourceSet* subs = mSet->GetSubResources())
        subs->GetResourceName(id, text);
    return text;
}

void CPResourceSetPaneList::SetStyle(CPGraphicEnv* env, std::int64_t r)
{
    CPDialogTextListItem::SetStyle(env, r);
    bool sub = false;
    const short id = RowResource(r, &sub);
    CPResourceSet* owner = sub ? mSet->GetSubResources() : mSet;
    RGBColor colour{};
    if (owner != nullptr && id != 0 && CPImpCanUseColors(env) && owner->GetResourceColor(id, &colour))
        env->SetForeColor(colour);
    env->SetTextFace(!sub && mSet->HasSubResources() ? kBold : 0);
}

void CPResourceSetPaneList::ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* data)
{
    if (message != kCPResourceMessage)
        return;
    try {
        switch (code) {
            case kCPResourcesLoadingStarts: CPDialogTextListItem::StartLoading(); break;
            case kCPResourcesLoadingEnds: CPDialogTextListItem::EndLoading(); break;
            case kCPResourceAdded: {
                const short id = *static_cast<short*>(data);
                const std::int64_t r = mSet->GetResourceIndex(id, true) - 1;
                InsertRow(r, nullptr, 0);
                SelectOneRow(r);
                ScrollTo(r);
                Refresh();
                break;
            }
            case kCPResourceChanged:
            case kCPResourceRenamed:
            case kCPResourcesSorted: Refresh(); break;
            case kCPResourceRemoved:
                RemoveRow(*static_cast<short*>(data) - 1);
                Refresh();
                break;
            case kCPResourcesMovingStarts: CPDialogTextListItem::StartMovingCells(); break;
            case kCPResourcesMovingEnds: CPDialogTextListItem::EndMovingCells(); break;
            default: break;
        }
    } catch (...) {
        CPBeep();
    }
}

// CPResourceSetPane -------------------------------------------------------------

CPResourceSetPane::CPResourceSetPane(CPPrefsDialog* dialog, CPDataStructure* structure, short prefID,
                                     const unsigned char* name, short iconID, const unsigned char* comment,
                                     CPResourceSet* set)
    : CPPrefsPane(dialog, prefID, name, kCPResourceSetPaneID, iconID, comment), mSet(set), mStructure(structure)
{
}

CPResourceSetPane::CPResourceSetPane(CPPrefsDialog* dialog, CPDataStructure* structure, short nameList, short prefID,
                                     short iconID, short commentList, short commentIndex, CPResourceSet* set)
    : CPPrefsPane(dialog, nameList, prefID, kCPResourceSetPaneID, iconID, commentList, commentIndex),
      mSet(set),
      mStructure(structure)
{
}

short CPResourceSetPane::Process(short ownItems, void* data)
{
    CPPrefsDialog* dialog = GetDialog();
    const short b = ownItems;
    CPResourceSetPaneList list(dialog, this, mSet, static_cast<short>(b + 1), true);
    CPDialogLineItem line(dialog, static_cast<short>(b + 6), false);
    static constexpr short kButtonOffsets[kButtonCount] = {2, 3, 4, 5, 7, 8, 9, 10};
    std::vector<std::unique_ptr<CPDialogButton>> buttons;
    for (const short offset : kButtonOffsets)
        buttons.push_back(std::make_unique<CPDialogButton>(dialog, static_cast<short>(b + offset)));

    if (data != nullptr) {
        try {
            auto* request = static_cast<CPResourceSetPaneRequest*>(data);
            if (request->action == CPResourceSetPaneRequest::kAdd) {
                AddResource(request->name, request->data);
            } else if (request->action == CPResourceSetPaneRequest::kModify && mSet->ResourceExists(request->id)) {
                list.SelectOneRow(mSet->GetResourceIndex(request->id, true) - 1);
                std::int64_t r = -1;
                if (list.GetFirstSelectedRow(&r))
                    ModifyResource(static_cast<long>(r));
            }
        } catch (...) {
            // A request that cannot be carried out leaves the pane as it is.
        }
    }

    for (;;) {
        std::int64_t row = -1;
        const bool selected = list.GetFirstSelectedRow(&row);
        bool several = false;
        if (selected) {
            std::int64_t next = row;
            several = list.GetNextSelectedRow(&next);
        }
        UpdateButtons(&list, selected, static_cast<long>(row), several);
        for (int i = 0; i < kButtonCount; ++i)
            buttons[i]->Enable(mEnabled[i]);

        const short hit = dialog->WaitForAction();
        if (hit == CPPrefsDialog::kDefaultsItem) {
            SetDefaultSettings();
            list.Refresh();
            continue;
        }
        const short code = static_cast<short>(hit - b);
        if ((code >= 2 && code <= 5) || (code >= 7 && code <= 10)) {
            DoAction(code, &list, selected, static_cast<long>(row), several);
            continue;
        }
        if (dialog->HandleDefaultAction(hit))
            return hit;
    }
}

void CPResourceSetPane::UpdateButtons(CPDialogTextListItem*, bool selected, long row, bool several)
{
    bool sub = false;
    if (selected)
        mSet->GetNthResource(static_cast<short>(row + 1), true, &sub);
    const bool props = HasProperties();
    mEnabled[kAdd] = mSet->CanAddResource();
    mEnabled[kModify] = selected && !several && mSet->CanChangeResource();
    mEnabled[kDuplicate] = selected && !sub && !several && mSet->CanAddResource();
    mEnabled[kDelete] = selected && !sub && mSet->CanRemoveResource();
    mEnabled[kImport] = props && (mSet->CanAddResource() || mSet->CanChangeResource());
    mEnabled[kExport] = props && selected && !sub;
    mEnabled[kPrint] = props && selected && !sub;
    mEnabled[kSort] = mSet->CanSortResources();
}

bool CPResourceSetPane::DoAction(short code, CPDialogTextListItem* list, bool selected, long row, bool)
{
    try {
        switch (code) {
            case 2: AddResource(); break;
            case 3:
                if (selected)
                    ModifyResource(row);
                break;
            case 4:
                if (selected)
                    DuplicateResource(row);
                break;
            case 5: {
                if (!CPConfirmDialog(kCPFrameworkPromptList, 16))
                    break;
                list->StartLoading();
                try {
                    // Each removal moves the rows below up by one: the next
                    // selected row is looked for after the row that went.
                    std::int64_t r = -1;
                    for (bool found = list->GetFirstSelectedRow(&r); found; found = list->GetNextSelectedRow(&r)) {
                        if (DeleteResource(static_cast<long>(r)))
                            --r;
                    }
                } catch (...) {
                }
                list->Refresh();
                list->EndLoading();
                break;
            }
            case 7: ImportResources(); break;
            case 8:
                if (selected)
                    ExportResources(list, row);
                break;
            case 9:
                if (selected)
                    PrintResources(list, row);
                break;
            case 10: SortResources(); break;
            default: break;
        }
    } catch (...) {
        CPBeep();
    }
    return false;
}

void CPResourceSetPane::ListDoubleClick(CPDialogTextListItem* list, long)
{
    std::int64_t row = -1;
    const bool selected = list->GetFirstSelectedRow(&row);
    bool several = false;
    if (selected) {
        std::int64_t next = row;
        several = list->GetNextSelectedRow(&next);
    }
    UpdateButtons(list, selected, static_cast<long>(row), several);
    if (mEnabled[kModify])
        DoAction(3, list, selected, static_cast<long>(row), several);
}

bool CPResourceSetPane::EditResource(unsigned char* name, void* record, unsigned int size)
{
    return mSet->EditResource(name, record, size);
}

void CPResourceSetPane::AddResource()
{
    unsigned char name[256];
    mSet->GetNewResourceName(name);
    short id = 0;
    short position = 0;
    mSet->AddNewResource(&id, name, &position);
}

void CPResourceSetPane::AddResource(unsigned char* name, void* record)
{
    const unsigned int size = mSet->GetDefaultSize();
    std::vector<unsigned char> buffer(std::max(size, mSet->MinimumRecordBuffer()));
    if (record != nullptr && size > 0)
        std::memcpy(buffer.data(), record, size);
    unsigned char edited[256];
    CPStrCopy(name, edited);
    if (!EditResource(edited, buffer.data(), size))
        return;
    mSet->MakeUniqueName(edited);
    const short id = mSet->GetUniqueID();
    short position = 0;
    mSet->AddResource(id, edited, buffer.data(), size, &position);
}

void CPResourceSetPane::ModifyResource(long row)
{
    bool sub = false;
    const short id = mSet->GetNthResource(static_cast<short>(row + 1), true, &sub);
    unsigned char name[256];
    short position = 0;
    if (sub && mSet->HasSubResources()) {
        CPResourceSet* subs = mSet->GetSubResources();
        if (subs != nullptr && subs->ResourceExists(id)) {
            subs->GetResourceName(id, name);
            subs->ModifyResource(id, name, &position);
        }
        return;
    }
    mSet->GetResourceName(id, name);
    mSet->ModifyResource(id, name, &position);
}

void CPResourceSetPane::DuplicateResource(long row)
{
    bool sub = false;
    const short id = mSet->GetNthResource(static_cast<short>(row + 1), true, &sub);
    if (sub)
        return;
    unsigned char name[256];
    mSet->GetResourceName(id, name);
    short newID = 0;
    short position = 0;
    mSet->DuplicateResource(id, name, true, &newID, &position);
}

bool CPResourceSetPane::DeleteResource(long row)
{
    bool sub = false;
    const short id = mSet->GetNthResource(static_cast<short>(row + 1), true, &sub);
    if (sub)
        return false;
    if (mSet->CanRemoveResource(id)) {
        mSet->RemoveResource(id, static_cast<short>(row + 1));
        return true;
    }
    unsigned char message[256];
    unsigned char name[256];
    CPStrGet(kCPFrameworkErrorList, 6, message);
    CPStrInsertVar(message, 1, mSet->GetResourceName(id, name));
    CPAlertDialog(message);
    return false;
}

void CPResourceSetPane::SortResources()
{
    if (mSet->CanSortResources())
        mSet->SortResources();
}

void CPResourceSetPane::ImportResources()
{
    if (!HasProperties())
        return;
    unsigned char prompt[256];
    unsigned char setName[256];
    CPStrGet(kCPFrameworkPromptList, 5, prompt);
    CPStrInsertVar(prompt, 1, mSet->GetResourceSetName(setName));
    unsigned int types[1] = {kCPTextFileType};
    CPFileSpec spec;
    if (!CPStandardOpenFile(prompt, nullptr, types, 1, false, nullptr, &spec, nullptr))
        return;

    CPFileStream file(spec);
    file.Open(kCPReadAccess);
    file.SetMarker(0, kCPFromStart);
    CPTabCrStream stream(&file, true);
    CPImportDialog dialog;
    CPImExDlgStructure structure(&dialog);
    unsigned int records = 0;
    if (!CPCheckImportText(stream, &records))
        return;
    if (CPProcessImportDialog(dialog, stream, *mStructure, records))
        CPResourceSetImportResources(*mSet, stream, *mStructure, structure, true, true);
}

void CPResourceSetPane::ExportResources(CPDialogTextListItem* list, long row)
{
    if (!HasProperties())
        return;
    unsigned char text[256];
    CPExportDialog dialog(CPStrGet(259, 1, text));
    unsigned char defaultName[256];
    mSet->GetResourceSetName(defaultName);
    CPFileSpec spec;
    bool replace = false;
    if (!CPAskTextExport(dialog, *mStructure, defaultName, &spec, &replace))
        return;

    // The selected records, in row order, sub-records left out.
    CPArray_T<short> ids(5);
    std::int64_t r = row;
    do {
        bool sub = false;
        const short id = r >= 0 && r < mSet->GetResourcesCount(true)
                             ? mSet->GetNthResource(static_cast<short>(r + 1), true, &sub)
                             : short{0};
        if (id != 0 && !sub && mSet->ResourceExists(id))
            ids.AddItem(id);
    } while (list->GetNextSelectedRow(&r));

    try {
        // A file being replaced is written beside the old one and put in its
        // place only once complete: a failed export loses nothing.
        CPFileStream file(spec);
        file.Create(kCPTextFileCreator, kCPTextFileType, replace, false);
        file.Open(kCPWriteAccess);
        CPTabCrStream stream(&file, true);
        CPImExDlgStructure columns(&dialog);
        CPResourceSetExportResources(*mSet, stream, ids, *mStructure, columns);
        file.Close();
    } catch (const CPException& e) {
        if (e.GetError() != 0)
            CPErrorDialog(e.GetError(), e.GetErrorStr());
    } catch (short code) {
        if (code != 0)
            CPErrorDialog(code, kCPFrameworkErrorList, 1);
    }
}

void CPResourceSetPane::PrintResources(CPDialogTextListItem* list, long row)
{
    PrintJobReset reset{mPrintDialog, mPrintList, mPrintRow};
    CPPrintFormat format;
    CPImExPrintDialog dialog(&format);
    CPPrintHandler handler(*this, format);
    SetPrintJob(list, row, &dialog);
    if (mStructure != nullptr) {
        unsigned char name[256];
        const short n = mStructure->GetNbOfProperties();
        for (short i = 1; i <= n; ++i)
            dialog.GetUsedList()->AddStringRow(mStructure->GetPropertyName(i, name), false);
    }
    if (dialog.Process())
        handler.PrintDocument(true);
}

void CPResourceSetPane::SetPrintJob(CPDialogTextListItem* list, std::int64_t row, CPImExDialog* dialog)
{
    mPrintList = list;
    mPrintRow = row;
    mPrintDialog = dialog;
}

bool CPResourceSetPane::HasProperties() const
{
    return mStructure != nullptr && mStructure->GetNbOfProperties() > 0;
}

short CPResourceSetPane::PrintColumns() const
{
    if (mPrintDialog == nullptr)
        return 0;
    CPImExDlgStructure columns(mPrintDialog);
    return std::max<short>(columns.GetNbOfRubriques(), 0);
}

CPResourceSetPane::Block CPResourceSetPane::MeasureBlock(short id, short columns) const
{
    Block block;
    const short subs = mSet->HasSubResources() ? mSet->GetSubResourcesCount(id) : short{0};
    block.fit = static_cast<short>(kLineHeight * columns + 12);
    if (subs > 0)
        block.fit = static_cast<short>(block.fit + kLineHeight * subs + kLineHeight);
    // What is drawn: the first column's line, one line per other named
    // column, and, in a set with sub-records, their title line and one line
    // each.
    CPImExDlgStructure chosen(mPrintDialog);
    unsigned char name[256];
    for (short c = 1; c <= columns; ++c) {
        bool used = false;
        CPStrClear(name);
        chosen.GetRubrique(static_cast<unsigned int>(c), name, &used);
        if (name[0] != 0)
            block.drawn = static_cast<short>(block.drawn + (c == 1 ? kFirstLineHeight : kLineHeight));
    }
    if (mSet->HasSubResources())
        block.drawn = static_cast<short>(block.drawn + kLineHeight * (subs + 1));
    return block;
}

bool CPResourceSetPane::NextPrintedRow(std::int64_t* r, bool first) const
{
    if (mPrintList == nullptr)
        return false;
    bool found = first ? mPrintList->GetFirstSelectedRow(r) : mPrintList->GetNextSelectedRow(r);
    while (found) {
        bool sub = false;
        if (*r >= 0 && *r < mSet->GetResourcesCount(true))
            mSet->GetNthResource(static_cast<short>(*r + 1), true, &sub);
        if (!sub)
            return true;
        found = mPrintList->GetNextSelectedRow(r);
    }
    return false;
}

void CPResourceSetPane::Paginate(Rect drawingRect, short* hPages, short* vPages, bool* acrossFirst)
{
    *hPages = 1;
    *acrossFirst = false;
    *vPages = 0;
    std::int64_t r = -1;
    if (mPrintList == nullptr || !mPrintList->GetFirstSelectedRow(&r))
        return;
    *vPages = 1;
    const short columns = PrintColumns();
    const short top = static_cast<short>(drawingRect.top + kBodyMargin);
    const short limit = static_cast<short>(drawingRect.bottom - kBodyMargin);
    short y = top;
    for (bool found = NextPrintedRow(&r, true); found; found = NextPrintedRow(&r, false)) {
        const short id = mSet->GetNthResource(static_cast<short>(r + 1), true);
        const Block block = MeasureBlock(id, columns);
        if (top + block.fit > limit) {
            // No page can hold it: say so once and print what comes before.
            CPAlertDialog(kCPFrameworkErrorList, 15);
            return;
        }
        if (y + block.fit > limit) {
            ++*vPages;
            y = top;
        }
        y = static_cast<short>(y + block.drawn);
    }
}

void CPResourceSetPane::DrawHeader(CPGraphicEnv* env, Rect r)
{
    unsigned char text[256];
    env->SetForeColor(kCPBlackColor);
    env->SetTextStyle(kPrintFont, kPrintSize, kBoldUnderlined, 1);
    mSet->GetResourceSetName(text);
    env->DrawLeftString(static_cast<short>((r.left + r.right - env->GetStringWidth(text)) / 2),
                        static_cast<short>(r.top + kHeaderBaseline), text);
    env->SetTextStyle(kPrintFont, kPrintSize, 0, 1);
    CPDateToStr(CPGetDate(), text);
    env->DrawRightString(r.right, static_cast<short>(r.top + kHeaderBaseline), text);
}

void CPResourceSetPane::DrawBlock(CPPrintPage& page, CPGraphicEnv* env, Rect r, short id, short columns, short* y)
{
    RGBColor colour{};
    const bool coloured = page.IsColorPage() && mSet->GetResourceColor(id, &colour);
    env->SetForeColor(coloured ? colour : kCPBlackColor);
    CPImExDlgStructure chosen(mPrintDialog);
    unsigned char name[256];
    unsigned char value[256];
    unsigned char line[256];
    for (short c = 1; c <= columns; ++c) {
        bool used = false;
        CPStrClear(name);
        chosen.GetRubrique(static_cast<unsigned int>(c), name, &used);
        if (name[0] == 0)
            continue;
        CPStrClear(value);
        unsigned int property = 0;
        short recordID = id;
        if (mStructure != nullptr && mStructure->FindPropertyIndex(name, &property))
            mStructure->GetProperty(static_cast<void*>(&recordID), static_cast<short>(property), value);
        if (c == 1) {
            env->SetTextStyle(kPrintFont, kPrintSize, kBold, 1);
            env->DrawLeftString(r.left, static_cast<short>(*y + 25), value);
            *y = static_cast<short>(*y + kFirstLineHeight);
        } else {
            env->SetTextStyle(kPrintFont, kPrintSize, 0, 1);
            CPStrCopy(name, line);
            AppendText(line, " : ");
            AppendText(line, value);
            env->DrawLeftString(r.left, static_cast<short>(*y + 14), line);
            *y = static_cast<short>(*y + kLineHeight);
        }
    }
    if (mSet->HasSubResources()) {
        CPResourceSet* subs = mSet->GetSubResources();
        env->SetTextStyle(kPrintFont, kPrintSize, 0, 1);
        subs->GetResourceSetName(line);
        AppendText(line, " : ");
        env->DrawLeftString(r.left, static_cast<short>(*y + 14), line);
        *y = static_cast<short>(*y + kLineHeight);
        const short count = mSet->GetSubResourcesCount(id);
        for (short k = 1; k <= count; ++k) {
            subs->GetResourceName(mSet->GetNthSubResource(id, k), line);
            env->DrawLeftString(static_cast<short>(r.left + kSubIndent), static_cast<short>(*y + 14), line);
            *y = static_cast<short>(*y + kLineHeight);
        }
    }
    env->SetForeColor(kCPBlackColor);
}

void CPResourceSetPane::PrintContents(CPPrintDoc&, CPPrintPage& page, CPGraphicEnv* env, Rect r)
{
    if (page.GetPageNbr() == 1) {
        mPrintRow = -1;
        std::int64_t first = -1;
        if (mPrintList != nullptr && mPrintList->GetFirstSelectedRow(&first))
            mPrintRow = first;
    }
    if (mPrintRow == -1 || env == nullptr)
        return;
    DrawHeader(env, r);
    const short columns = PrintColumns();
    const short top = static_cast<short>(r.top + kBodyMargin);
    const short limit = static_cast<short>(r.bottom - kBodyMargin);
    short y = top;
    std::int64_t row = mPrintRow;
    // The print row may show a sub-record: printing starts at the next
    // record.
    bool found = true;
    {
        bool sub = false;
        if (row >= 0 && row < mSet->GetResourcesCount(true))
            mSet->GetNthResource(static_cast<short>(row + 1), true, &sub);
        if (sub)
            found = NextPrintedRow(&row, false);
    }
    for (; found; found = NextPrintedRow(&row, false)) {
        const short id = mSet->GetNthResource(static_cast<short>(row + 1), true);
        const Block block = MeasureBlock(id, columns);
        if (top + block.fit > limit)
            break;  // no page holds it; pagination already said so
        if (y + block.fit > limit) {
            mPrintRow = row;
            return;
        }
        // A record that fails to print is reported and the next one goes on
        // where its block would have ended.
        const short blockTop = y;
        try {
            DrawBlock(page, env, r, id, columns, &y);
        } catch (const CPException& e) {
            env->SetForeColor(kCPBlackColor);
            if (e.GetError() != 0)
                CPErrorDialog(e.GetError(), kCPFrameworkErrorList, 13);
            y = static_cast<short>(blockTop + block.drawn);
        } catch (...) {
            env->SetForeColor(kCPBlackColor);
            CPAlertDialog(kCPFrameworkErrorList, 13);
            y = static_cast<short>(blockTop + block.drawn);
        }
    }
    mPrintRow = -1;
    unsigned char number[256];
    env->SetTextStyle(kPrintFont, kPrintSize, 0, 1);
    CPLongToString(page.GetPageNbr(), number);
    env->DrawLeftString(static_cast<short>((r.left + r.right) / 2), static_cast<short>(r.bottom - kFooterBaseline),
                        number);
}
