/*
 * Keeps the sorted list of documents behind the invoices window, with its count, amounts and
 * unpaid balance. The lines hold only a kind and an id, and headers are fetched from the group
 * when they are needed. Preload rebuilds the whole list from the pending request,
 * InsertFactureLine and RemoveFactureLines change it one document at a time, and SaveListContent
 * and RestoreListContent carry it through the group's ORVUserTotaux. The totals are stored, not
 * computed on demand, so code that adds or removes lines must also bring them up to date. Changes
 * of selection, order and display are broadcast to the listeners.
 */
#include "app/business/invoicing/ORVUserFactures.h"

#include <string>

#include "app/business/invoicing/ORVUserFacturesHeader.h"
#include "app/group/business/ORVUserDocuments.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserModuleRegistry.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/group/document/ORVUserTotaux.h"
#include "app/records/ORVFactureObject.h"
#include "framework/core/CPException.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/lists/CPListView.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/persistence/CPStream.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr short kWindowTitles = 360;
constexpr short kWindowTitle = 75;  // "^1 (Factures)"
constexpr int kBusyCursor = 2;
// "Sélection des factures", in Mac Roman.
const unsigned char kListContentName[] = "\026S\216lection des factures";

// The cursor is popped in the destructor, so it is restored also when an exception leaves the
// block. A copy would pop it a second time, hence the deleted copy operations.
class BusyCursor {
public:
    BusyCursor() { CPPushCursor(kBusyCursor); }
    ~BusyCursor() { CPPopCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

void LogListContent(const char* what)
{
    std::string line = "Invoices list: ";
    line += what;
    unsigned char text[256];
    CPStrCopy(CPString(line.c_str(), 255), text);
    CPLog(text);
}

}  // namespace

CPPrintFormat ORVUserFactures::sPrintFormat;

ORVUserFactures::ORVUserFactures(ORVUserPreferences& group, bool mainModule)
    : ORVUserModule(group, kORVUserFacturesModule, kORVUserFacturesPrintFormat), mMainModule(mainModule)
{
    // The settings are read before the header object is made, since that object receives this
    // module while it is still being constructed.
    group.GetPrefs(&mPrefs);
    mHeader = std::make_unique<ORVUserFacturesHeader>(group, *this);
    // Only the main module enters itself in the registry; another instance works on the same group
    // without replacing it there.
    if (mMainModule)
        group.GetModuleRegistry().factures = this;
}

ORVUserFactures::~ORVUserFactures()
{
    ORVUserPreferences& group = GetUserPrefs();
    // The entry is cleared only while it still names this module, so one that has since taken its
    // place stays registered.
    if (mMainModule && group.GetModuleRegistry().factures == this)
        group.GetModuleRegistry().factures = nullptr;
    // The header was given a reference to this module, so it is destroyed here, while the members
    // are still alive.
    mHeader.reset();
}

// The list, the settings and the column layout go to the group as the
// module ends; the destructor writes nothing. Each is tried whatever the
// one before met, and the first failure reaches the caller.
void ORVUserFactures::ModuleEnding()
{
    CPFirstFailure writes;
    writes.Try([this] { SaveStream(); });
    // A module that is not the main one keeps its copy of the settings to itself at this point, so
    // that closing it does not overwrite those of the main one.
    if (mMainModule)
        writes.Try([this] { GetUserPrefs().SetPrefs(mPrefs); });
    writes.Try([this] { mHeader->SaveColumns(); });
    writes.Rethrow();
}

void ORVUserFactures::IUserFactures(CPWindow* window)
{
    // The saved list is read into the group's totals object first, because that is where
    // RestoreListContent looks for it.
    LoadStream();
    IUserModule(window);
    mHeader->CheckColumns();
    if (mListView)
        mListView->ScrollToBottom();
    ORVUserPreferences& group = GetUserPrefs();
    group.GetFacSelections().AddListener(this, true);
    group.GetTiers().AddListener(this, true);
    // The three handlers are called once directly, so the module starts from the present
    // selections, colours and customers instead of waiting for a first message.
    SelectionsChanged();
    ColorChoiceChanged();
    ClientsChanged();
    // Only a window of the module's own is titled, placed and shown here; one passed in is left to
    // the caller. With a group named Atelier, "^1 (Factures)" becomes "Atelier (Factures)".
    if (!window) {
        if (CPWindow* own = GetWindow()) {
            unsigned char title[256] = {0};
            unsigned char name[256] = {0};
            CPStrGet(kWindowTitles, kWindowTitle, title);
            group.GetName(name);
            CPStrInsertVar(title, 1, name);
            own->SetName(title);
            own->LoadPosition();
            own->Show();
        }
    }
}

void ORVUserFactures::Reset()
{
    mLines.Clear();
    ZeroTotals();
    ORVUserModule::Reset();
}

// Totals.

void ORVUserFactures::ZeroTotals()
{
    mCount = 0;
    mTotalHT = mTotalTTC = mUnpaidBalance = 0;
    mUnpaidCount = 0;
}

// With sign 1 a document is counted, with -1 taken out again. An unpaid invoice of 100 before tax,
// 120 with tax and 50 still due adds 1, 100, 120, 1 and 50. Removing it brings the totals back
// only if the header still holds the amounts that were counted, so a changed document must be
// removed with its former header.
void ORVUserFactures::AddToTotals(const FactureHeader& header, int sign)
{
    mCount += sign;
    mTotalHT += sign * header.total_ht;
    mTotalTTC += sign * header.total_ttc;
    // Quotes, delivery notes and settled invoices count in the number and the two amounts, but not
    // in the unpaid figures.
    if (header.etat == kEtatFacture && !header.soldee) {
        mUnpaidCount += sign;
        mUnpaidBalance += sign * header.solde;
    }
}

// Adds up the headers that came along with the sorted lines, without reading the store, and sets
// mTotalsKnown so that Preload does not sum the list a second time.
void ORVUserFactures::SumTotals(const std::vector<ORVUserFacturesOrder::Line>& sorted)
{
    ZeroTotals();
    for (const ORVUserFacturesOrder::Line& line : sorted)
        if (line.item.kind == kFacturesDocument && line.header)
            AddToTotals(*line.header, 1);
    mTotalsKnown = true;
}

// The slower way, for lines whose headers are not at hand: each document is read from the group.
// Group lines and documents the store no longer gives are left out, as GetNextFacture skips them.
void ORVUserFactures::SumTotals()
{
    ZeroTotals();
    FactureHeader header;
    unsigned int id = 0;
    long line = 0;
    for (bool more = GetFirstFacture(&header, &id, &line); more; more = GetNextFacture(&header, &id, &line))
        AddToTotals(header, 1);
}

long ORVUserFactures::GetListTotal(double* totalHT, double* totalTTC, long* unpaidCount, double* unpaidBalance) const
{
    // Each of the four pointers may be null when the caller has no use for that figure; the count
    // is returned in every case.
    if (totalHT)
        *totalHT = mTotalHT;
    if (totalTTC)
        *totalTTC = mTotalTTC;
    if (unpaidCount)
        *unpaidCount = mUnpaidCount;
    if (unpaidBalance)
        *unpaidBalance = mUnpaidBalance;
    return mCount;
}

long ORVUserFactures::GetSelectionTotal(double* totalHT, double* totalTTC)
{
    double ht = 0;
    double ttc = 0;
    long count = 0;
    long row = 0;
    if (mListView) {
        // List view rows count from 0 and mLines from 1, so row 0 is item 1. The row is stepped
        // past the one just handled before the next is asked for, and a row beyond the present
        // list is skipped.
        for (bool more = mListView->GetFirstSelectedLine(&row); more; ++row, more = mListView->GetNextSelectedLine(&row)) {
            if (row < 0 || static_cast<unsigned long>(row) >= mLines.GetNumItems())
                continue;
            FacturesDataItem item;
            mLines.GetArrayItem(static_cast<unsigned int>(row + 1), &item);
            // Every selected line is counted, group lines too, while only documents add amounts: a
            // group line and two invoices selected give a count of 3 and the amounts of two.
            ++count;
            FactureHeader header;
            if (item.kind == kFacturesDocument && GetUserPrefs().GetFacture(item.facture, &header)) {
                ht += header.total_ht;
                ttc += header.total_ttc;
            }
        }
    }
    if (totalHT)
        *totalHT = ht;
    if (totalTTC)
        *totalTTC = ttc;
    return count;
}

void ORVUserFactures::SelectionChanged()
{
    BroadcastMessage(kORVUserFacturesMessage, kORVFacturesSelectionChanged, nullptr);
}

void ORVUserFactures::UserSelectionChanged()
{
    BroadcastMessage(kORVUserFacturesMessage, kORVFacturesSelectionChanged, nullptr);
}

// Lines.

bool ORVUserFactures::GetFirstFacture(FactureHeader* header, unsigned int* id, long* line) const
{
    // The search runs on a local position, so the caller's line keeps its value when no document
    // is found.
    long before = 0;
    if (!GetNextFacture(header, id, &before))
        return false;
    *line = before;
    return true;
}

bool ORVUserFactures::GetNextFacture(FactureHeader* header, unsigned int* id, long* line) const
{
    const long count = static_cast<long>(mLines.GetNumItems());
    // The line passed in is the 1-based position of the last document returned: 3 resumes at 4,
    // and 0 or a negative value starts at 1.
    for (long n = *line < 0 ? 1 : *line + 1; n <= count; ++n) {
        FacturesDataItem item;
        mLines.GetArrayItem(static_cast<unsigned int>(n), &item);
        if (item.kind != kFacturesDocument)
            continue;
        // A line whose document the store no longer gives is not a document.
        if (!GetUserPrefs().GetFacture(item.facture, header))
            continue;
        *id = item.facture;
        *line = n;
        return true;
    }
    return false;
}

void ORVUserFactures::GetListItem(long index, FacturesDataItem* item) const
{
    // The test has to come before the cast, which would turn -1 into a huge unsigned index.
    if (index <= 0)
        throw CPException(short(7));
    mLines.GetArrayItem(static_cast<unsigned int>(index), item);
}

void ORVUserFactures::SetListItem(long index, const FacturesDataItem& item)
{
    if (index <= 0)
        throw CPException(short(7));
    mLines.SetArrayItem(static_cast<unsigned int>(index), item);
}

void ORVUserFactures::LoadLines(const std::vector<ORVUserFacturesOrder::Line>& sorted)
{
    // Only the lines are replaced, not the totals: the rebuilds sum them afterwards, and
    // SetClassement has no need to because it merely reorders the same lines.
    std::vector<FacturesDataItem> items;
    items.reserve(sorted.size());
    for (const ORVUserFacturesOrder::Line& line : sorted)
        items.push_back(line.item);
    mLines.Clear();
    if (!items.empty())
        mLines.LoadItems(static_cast<unsigned int>(items.size()), items.data());
}

void ORVUserFactures::InsertFactureLine(unsigned int id, const FactureHeader& header)
{
    // A document already in the list is neither inserted nor counted again.
    if (FindFacture(id, nullptr))
        return;
    FacturesDataItem item;
    item.kind = kFacturesDocument;
    item.facture = id;
    // The comparison is given the caller's header for the new id, so the place can be found from
    // it rather than from the stored document. The context merely points at this map, which must
    // therefore live until the insertion is done.
    std::unordered_map<unsigned int, FactureHeader> known{{id, header}};
    FactureCompareData context = GetCompareData();
    context.headers = &known;
    mLines.InsertSortedItem(item, &context, &sCompareItems, nullptr);
    AddToTotals(header, 1);
}

void ORVUserFactures::RemoveFactureLines(unsigned int id, const FactureHeader& header)
{
    unsigned int index = 0;
    // The index is looked up again after each deletion because the following lines move up; an id
    // present on several lines is removed and discounted once for each.
    while (FindFacture(id, &index)) {
        mLines.DeleteItem(index);
        AddToTotals(header, -1);
    }
}

// Building the lines.

FactureCompareData ORVUserFactures::GetCompareData()
{
    // The sort keys are taken from mPrefs at the time of the call. Callers that have headers at
    // hand point the context's headers at their own map.
    FactureCompareData context;
    context.group = &GetUserPrefs();
    GetClassement(&context.classement1, &context.ascendant1, &context.classement2, &context.ascendant2);
    return context;
}

void ORVUserFactures::Preload()
{
    ZeroTotals();
    mTotalsKnown = false;
    const FactureCompareData context = GetCompareData();
    // A pending detail goes before a pending quick search, which goes before the full list, and
    // the selection comes last. Each pending flag is dropped before its build starts, so a build
    // that throws is not tried again by the next Preload.
    if (mDetailPending) {
        CPStackArrayLoad batch(mLines);
        mDetailPending = false;
        BuildDetail(context);
    } else {
        CPStackArrayLoad batch(mLines);
        BusyCursor busy;
        if (mQuickSearchPending) {
            mQuickSearchPending = false;
            FactureCompareData search = context;
            QuickSearch(mLines, search);
        } else if (mShowAll) {
            BuildAll(context);
        } else {
            BuildSelection(context);
        }
    }
    // The flag is worked out again from the result: a selection that matches 40 of 40 documents
    // counts as the full list, and the next Preload without a pending request then takes BuildAll.
    mShowAll = mLines.GetNumItems() == GetUserPrefs().GetNbOfFactures();
    // The rebuilds that read every header they show have summed them.
    if (!mTotalsKnown)
        SumTotals();
    AnnouncePreloaded();
}

void ORVUserFactures::BuildAll(const FactureCompareData& context)
{
    // Each header is handed over as it is read, so the sorting and the totals can share this
    // single pass over the store.
    ORVUserFacturesOrder order(context);
    ORVUserPreferences& group = GetUserPrefs();
    FactureHeader header;
    unsigned int id = 0;
    for (bool more = group.GetFirstFacture(&header, &id); more; more = group.GetNextFacture(&header, &id))
        order.Add({kFacturesDocument, 0, id, {}}, header);
    const auto sorted = order.Sorted();
    LoadLines(sorted);
    SumTotals(sorted);
}

void ORVUserFactures::BuildSelection(const FactureCompareData& context)
{
    ORVUserPreferences& group = GetUserPrefs();
    const CPDataEncoding encoding;
    Handle criteria = nullptr;
    // When the mask can't be converted the lines stay as they were, and as mTotalsKnown is still
    // false Preload sums them again.
    if (!mSelection.ConvertMaskToSelection(&criteria, encoding, group.AsSetsOwner()) || !criteria)
        return;
    CPStackHandle owned(criteria);
    mSelectionMode = mSelection.version;  // the mask's first field is its mode
    const auto selected = [&](const FactureHeader& header) {
        return FactureIsSelected(group.AsSetsOwner(), header, criteria, encoding);
    };
    ORVUserFacturesOrder order(context);
    FactureHeader header;
    unsigned int id = 0;
    long line = 0;
    // Modes 1 and 3 search the whole group, 2 and 4 only the lines shown. With A, B and C shown
    // and a selection matching B and D, mode 1 gives B and D, mode 2 gives B, mode 4 gives A and
    // C, and mode 3 gives all four.
    switch (mSelectionMode) {
        case 1:
            for (bool more = group.GetFirstFacture(&header, &id); more; more = group.GetNextFacture(&header, &id))
                if (selected(header))
                    order.Add({kFacturesDocument, 0, id, {}}, header);
            break;
        case 2:
        case 4:
            // The kept lines are gathered apart and mLines is replaced only after the loop, so the
            // positions the loop relies on don't shift under it.
            for (bool more = GetFirstFacture(&header, &id, &line); more; more = GetNextFacture(&header, &id, &line))
                if (selected(header) == (mSelectionMode == 2))
                    order.Add({kFacturesDocument, 0, id, {}}, header);
            break;
        case 3: {
            // The lines shown keep their order; the new matches go in at
            // their places among them.
            CPArray_T<FacturesDataItem> lines{5};
            std::unordered_map<unsigned int, FactureHeader> known;
            for (bool more = GetFirstFacture(&header, &id, &line); more; more = GetNextFacture(&header, &id, &line)) {
                lines.AddItem({kFacturesDocument, 0, id, {}});
                known.emplace(id, header);
            }
            // The map serves twice: it keeps a shown document from being added again, and it gives
            // the comparison the headers of the lines. A new match is therefore entered in it
            // before being inserted.
            FactureCompareData placing = context;
            placing.headers = &known;
            for (bool more = group.GetFirstFacture(&header, &id); more; more = group.GetNextFacture(&header, &id)) {
                if (known.count(id) || !selected(header))
                    continue;
                known.emplace(id, header);
                lines.InsertSortedItem({kFacturesDocument, 0, id, {}}, &placing, &sCompareItems, nullptr);
            }
            mLines.Clear();
            mLines.LoadArray(lines);
            // This way out leaves mTotalsKnown false, so it is Preload that sums the merged list.
            return;
        }
        // An unknown mode gathers nothing, so the code below empties the list and zeroes its
        // totals.
        default: break;
    }
    const auto sorted = order.Sorted();
    LoadLines(sorted);
    SumTotals(sorted);
}

// Saving and restoring the list.

ORVUserTotaux* ORVUserFactures::Totaux() const
{
    return GetUserPrefs().GetTotaux();
}

void ORVUserFactures::LoadStream()
{
    ORVUserTotaux* totaux = Totaux();
    CPResourceSet& prefs = GetUserPrefs().GetPreferences();
    if (!totaux || !prefs.ResourceExists(kORVFacturesListContentPref))
        return;
    Handle record = nullptr;
    if (!prefs.ReadResource(kORVFacturesListContentPref, &record) || !record)
        return;
    CPHandleStream stream(record, true);
    // A damaged record must not keep the window from opening: the reader
    // keeps nothing of it, and the list starts with every document.
    try {
        totaux->GetFrom(stream, CPDataEncoding());
    } catch (const CPException&) {
        LogListContent("the saved list (record 1060) is damaged and was ignored");
    } catch (short) {
        LogListContent("the saved list (record 1060) is of another version and was ignored");
    }
}

void ORVUserFactures::SaveStream()
{
    ORVUserTotaux* totaux = Totaux();
    if (!totaux)
        return;
    CPHandleStream stream(true, true);
    totaux->PutTo(stream, CPDataEncoding());
    // Totals that keep no lines write nothing: a saved list stays as it is.
    if (stream.GetLength() == 0)
        return;
    unsigned char name[256];
    CPStrCopy(kListContentName, name);
    GetUserPrefs().GetPreferences().WriteResource(kORVFacturesListContentPref, name, static_cast<Handle>(stream));
}

void ORVUserFactures::SaveListContent()
{
    // Groups are opened first so that the documents under a collapsed one are in the lines copied.
    // The copy goes only to the totals object, and it is SaveStream that writes it to the
    // preferences, so this method has to run before it.
    if (mPrefs.displayGroups)
        ExpandGroupsBeforeSave();
    if (ORVUserTotaux* totaux = Totaux())
        totaux->SetPreloadFacturesArray(mLines);
}

void ORVUserFactures::ExpandGroupsBeforeSave()
{
    // The number of items is read at each turn because opening a group lengthens the list.
    for (unsigned int index = 1; index <= mLines.GetNumItems(); ++index) {
        FacturesDataItem item;
        mLines.GetArrayItem(index, &item);
        if (item.kind == kFacturesGroup && !IsExpanded(item))
            ExpandGroup(index, false);
    }
}

bool ORVUserFactures::RestoreListContent()
{
    ORVUserTotaux* totaux = Totaux();
    CPArray_T<FacturesDataItem>* saved = nullptr;
    if (!totaux || !totaux->GetPreloadFacturesArray(&saved) || !saved)
        return false;
    {
        // The block ends the batch before the groups are collapsed and the totals summed, which
        // both work on the finished lines.
        CPStackArrayLoad batch(mLines);
        mLines.Clear();
        ORVUserPreferences& group = GetUserPrefs();
        for (unsigned int index = 1; index <= saved->GetNumItems(); ++index) {
            FacturesDataItem item;
            saved->GetArrayItem(index, &item);
            if (item.kind == kFacturesDocument) {
                // A document deleted since (or a place the store no longer
                // holds a document at) is dropped.
                FactureHeader header;
                // Set before the read, so a document whose read throws counts as gone and costs
                // one line instead of the whole restoration.
                bool live = false;
                try {
                    live = group.GetFacture(item.facture, &header) && !header.header.deleted;
                } catch (const CPException&) {
                } catch (short) {
                }
                if (!live)
                    continue;
            }
            // Lines that are not documents, such as group lines, are taken over without a check.
            mLines.AddItem(item);
        }
    }
    saved->Clear();
    if (mPrefs.displayGroups)
        RestoreGroups();
    mShowAll = mLines.GetNumItems() == GetUserPrefs().GetNbOfFactures();
    SumTotals();
    AnnouncePreloaded();
    return true;
}

void ORVUserFactures::RestoreGroups()
{
    // The list view's selection survives the collapsing once the view
    // keeps its selection by entries.
    for (unsigned int index = 1; index <= mLines.GetNumItems(); ++index) {
        FacturesDataItem item;
        mLines.GetArrayItem(index, &item);
        if (item.kind != kFacturesGroup)
            continue;
        const bool expanded = IsExpanded(item);
        RememberGroup(index, expanded);
        if (!expanded)
            CollapseGroup(index, false);
    }
}

// Settings.

void ORVUserFactures::SetPrefs(const ORVUserFacturesPrefs& prefs)
{
    // The setters below change mPrefs in place and pass it here, which makes this an assignment to
    // itself; what counts then is the next line, which hands the settings to the group.
    mPrefs = prefs;
    GetUserPrefs().SetPrefs(mPrefs);
}

void ORVUserFactures::GetClassement(ClassementFactures* key1, bool* ascending1, ClassementFactures* key2,
                                    bool* ascending2) const
{
    *key1 = mPrefs.classement1;
    *ascending1 = mPrefs.ascendant1 != 0;
    *key2 = mPrefs.classement2;
    *ascending2 = mPrefs.ascendant2 != 0;
}

void ORVUserFactures::SetClassement(ClassementFactures key1, bool ascending1, ClassementFactures key2,
                                    bool ascending2)
{
    // The keys must be stored before GetCompareData is called, as it reads them from mPrefs;
    // otherwise the list would be sorted in its former order.
    mPrefs.classement1 = key1;
    mPrefs.ascendant1 = ascending1;
    mPrefs.classement2 = key2;
    mPrefs.ascendant2 = ascending2;
    {
        // The cursor and the batch end with this block, so the listeners are told once the list is
        // in its new order.
        BusyCursor busy;
        FactureCompareData context = GetCompareData();
        ORVUserFacturesOrder order(context);
        for (unsigned int index = 1; index <= mLines.GetNumItems(); ++index) {
            FacturesDataItem item;
            mLines.GetArrayItem(index, &item);
            order.Add(item);
        }
        CPStackArrayLoad batch(mLines);
        LoadLines(order.Sorted());
    }
    SetPrefs(mPrefs);
    BroadcastMessage(kORVUserFacturesMessage, kORVFacturesClassementChanged, &mPrefs);
}

void ORVUserFactures::SetListDisplay(ColorMode mode)
{
    mPrefs.colorMode = mode;
    SetPrefs(mPrefs);
    BroadcastMessage(kORVUserFacturesMessage, kORVFacturesDisplayChanged, &mPrefs);
    ColorChoiceChanged();
}

void ORVUserFactures::SetTextFont(unsigned short font)
{
    mTextFont = font;
    // The header takes font and size as a pair, so the size in force is read back from it, with
    // the default as fallback. SetTextSize does the same with the font.
    mHeader->SetTextFontAndSize(font, mHeader->GetTextSize(kORVFacturesDefaultTextSize));
    BroadcastMessage(kORVUserFacturesMessage, kORVFacturesDisplayChanged, &mPrefs);
}

void ORVUserFactures::SetTextFont(const unsigned char* name)
{
    SetTextFont(CPImpGetTextFont(name));
}

void ORVUserFactures::SetTextSize(unsigned short size)
{
    mTextSize = size;
    mHeader->SetTextFontAndSize(mHeader->GetTextFont(ORVFacturesDefaultTextFont()), size);
    // The line height follows the text with 5 to spare: size 9 gives lines of 14, size 12 lines of
    // 17.
    if (mListView)
        mListView->SetLineHeight(static_cast<short>(size + 5));
    BroadcastMessage(kORVUserFacturesMessage, kORVFacturesDisplayChanged, &mPrefs);
}

void ORVUserFactures::SetPrintParams(bool printRupture1, bool printRupture2, short printFont, short printSize)
{
    mPrefs.printRupture1 = printRupture1;
    mPrefs.printRupture2 = printRupture2;
    mPrefs.printFont = printFont;
    mPrefs.printSize = printSize;
    SetPrefs(mPrefs);
    BroadcastMessage(kORVUserFacturesMessage, kORVFacturesPrintChanged, &mPrefs);
}

// Document files and drops.

bool ORVUserFactures::HasDocument(const FactureHeader& header, bool checkFile)
{
    // Cleared beforehand, so a kind for which GetNumero writes nothing reads as a document without
    // a number, and the answer is false.
    unsigned char number[256] = {0};
    header.GetNumero(number);
    if (number[0] == 0)
        return false;
    // Without checkFile the number alone is enough, and no file is looked for.
    if (!checkFile)
        return true;
    ORVUserDocuments documents(GetUserPrefs());
    // The number is looked up among the files of the document's own kind. A document of any other
    // kind gives false here, even when it has a number.
    switch (header.etat) {
        case kEtatDevis: return documents.HasDevis(number, nullptr);
        case kEtatBonLivraison: return documents.HasBonDeLivraison(number, nullptr);
        case kEtatFacture: return documents.HasFacture(number, nullptr);
        default: return false;
    }
}

