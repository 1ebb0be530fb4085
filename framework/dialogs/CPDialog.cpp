/*
 * Builds a modal dialog from its numbered description and runs it one pass at a time. The
 * constructor turns the description into item records, loads these as host objects and then opens
 * the modal session, which the destructor ends. WaitForAction runs a pass and returns an item
 * number or -1; HandleDefaultAction then tells whether that item ends the dialog, after a validity
 * check where one applies. Methods taking an item number use the wrapper registered under it, or
 * else a temporary one. Items can be appended and removed later, as long as the item count and the
 * wrapper table stay in step.
 */
#include "framework/dialogs/CPDialog.h"

#include "framework/core/CPBridge.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/dialogs/CPDialogItems.h"
#include "framework/dialogs/CPDialogLog.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/ui/CPWindow.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

// A Pascal string begins with its length byte, so the text starts at offset 1. The bytes are
// copied as they are, without conversion.
std::string MacRomanOf(const unsigned char* text)
{
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

// Characters of a UTF-8 text: each becomes one Mac Roman byte.
std::size_t CharacterCount(const std::string& utf8)
{
    std::size_t count = 0;
    // UTF-8 continuation bytes have 10 as their top two bits and are not counted: an e acute,
    // stored as 0xC3 0xA9, counts once.
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80)
            ++count;
    return count;
}

void ConvertTitle(const std::string& utf8, unsigned char* out)
{
    // The length byte of a Pascal string stops at 255. Characters are compared, not UTF-8 bytes,
    // so 200 accented letters in 400 bytes raise no message.
    if (CharacterCount(utf8) > 255)
        CPDialogLog("Dialog title longer than 255 characters, cut: " + utf8);
    CPUtf8ToPString(utf8, out);
}

// Descriptions give a corner and a size, a Rect holds edges: left 20, top 10, width 80, height 16
// become right 100 and bottom 26.
Rect RectOf(short left, short top, short width, short height)
{
    Rect r;
    r.top = top;
    r.left = left;
    r.bottom = static_cast<short>(top + height);
    r.right = static_cast<short>(left + width);
    return r;
}

CPHostRect FrameOf(const Rect& r)
{
    return CPRectToDialogRect(r);
}

// Indexed by the item type's value, so the order must follow the type constants and the last entry
// must be kItemTypePasswordText, the upper bound GetItemTypeAsString checks.
const char* const kItemTypeNames[] = {
    "",
    "kItemTypeDefaultButton",
    "kItemTypeCancelButton",
    "kItemTypeButton",
    "kItemTypeCheckBox",
    "kItemTypeRadioButton",
    "kItemTypeStaticText",
    "kItemTypeEditText",
    "kItemTypePicture",
    "kItemTypeIcon",
    "kItemTypePopUpItem",
    "kItemTypeComboItem",
    "kItemTypeProgressBar",
    "kItemTypeList",
    "kItemTypeTabView",
    "kItemTypeTabItemBegin",
    "kItemTypeTabItemEnd",
    "",  // the box kinds have no name in the log
    "",
    "",
    "kItemTypeUserItem",
    "kItemTypePasswordText",
};

}  // namespace

// Shared by all dialogs, so that one run from inside another's pass can tell the outer one that
// the action is dealt with. A pass clears it at its start and leaves it set at its end; an outer
// pass that then finds it set returns -1.
bool CPDialog::sActionHandled = false;

CPDialog::CPDialog(short dialogID, CPDialogFilterProc, const unsigned char* title, short defaultItem, short cancelItem,
                   short, unsigned short, unsigned short)
    : CPNullObject(nullptr, 0), mDialogID(dialogID)
{
    // The host comes first, since loading the items, fitting the view and setting the title all go
    // through it.
    mController = CPGetDialogHostFactory().MakeDialogHost(*this);

    const std::optional<CPDialogDescription> description = GetCocoaDialogDescription(dialogID);
    unsigned char descriptionTitle[256] = {0};
    Rect rect;
    bool convert = false;
    CPArray_T<CDDialogItemInfos> infos;
    ReadCocoaDialogDescription(description ? &*description : nullptr, descriptionTitle, &rect, &convert, &infos);

    const short count = description ? description->count : 0;
    if (count < 0)
        CPDialogLog("CPDialog " + std::to_string(dialogID) + ": negative item count taken as 0");
    SetNbOfItems(count > 0 ? static_cast<unsigned int>(count) : 0);

    LoadCocoaDialogItems(infos, convert);
    AutoResizeDialog();

    unsigned char windowTitle[256];
    if (title != nullptr)
        std::memcpy(windowTitle, title, std::size_t(title[0]) + 1);
    else
        std::memcpy(windowTitle, descriptionTitle, std::size_t(descriptionTitle[0]) + 1);
    SetTitle(windowTitle);
    // The described size, unscaled, whatever the fitting found.
    SetSize(static_cast<short>(rect.right - rect.left), static_cast<short>(rect.bottom - rect.top));

    // Zero or a negative number leaves the member's initial value in place.
    if (defaultItem > 0)
        mDefaultItem = defaultItem;
    if (cancelItem > 0)
        mCancelItem = cancelItem;
    // The session opens last, once the items, title and size are in place.
    mController->BeginModalSession();
}

CPDialog::~CPDialog()
{
    // Teardown order matters: the session ends while the host still knows its dialog, then the
    // link back is cut, so that closing the host does not reach a dialog being destroyed.
    mValidityMarker = 0;
    if (mController) {
        mController->EndModalSession();
        mController->SetCPDialog(nullptr);
        mController->Close();
        mController.reset();
    }
}

// Registers a wrapper under its item number and returns the one it displaces, null if none. From
// then on the methods that take this number call the new wrapper.
CPDialogItem* CPDialog::SetDialogItem(CPDialogItem* wrapper, short item)
{
    const unsigned int slot = static_cast<unsigned short>(item);
    CPDialogItem* previous = mItems.GetObject(slot);
    mItems.SetObject(slot, wrapper);
    return previous;
}

// Numbers outside 1 to mItemCount give null instead of reaching the table, so callers may pass a
// hit such as -1 without checking it.
CPDialogItem* CPDialog::GetDialogItem(short item)
{
    if (item < 1 || item > mItemCount)
        return nullptr;
    return mItems.GetObject(static_cast<unsigned int>(item));
}

void CPDialog::ReadCarbonDITL(int, unsigned char* title, Rect* rect, CPArray_T<CDDialogItemInfos>*)
{
    // No classic item lists exist on this system; nothing constructs from
    // one.
    if (title)
        title[0] = 0;
    if (rect)
        *rect = Rect{};
}

void CPDialog::ReadCocoaDialogDescription(const CPDialogDescription* description, unsigned char* title, Rect* rect,
                                          bool* convert, CPArray_T<CDDialogItemInfos>* infos)
{
    // A null description is read as a default one, so the outputs still get values.
    const CPDialogDescription empty;
    const CPDialogDescription& d = description ? *description : empty;

    // The scales go into the dialog itself, not into an output, and LoadCocoaDialogItem applies
    // them to each record. AppendDialogItems therefore saves and restores them around its call.
    mHScale = d.hScale.value_or(1.0f);
    mVScale = d.vScale.value_or(1.0f);
    *rect = RectOf(d.left, d.top, d.width, d.height);
    *convert = d.convert;
    title[0] = 0;
    if (!d.title.empty())
        ConvertTitle(d.title, title);

    for (const CPDialogItemDescription& item : d.items) {
        CDDialogItemInfos info{};
        info.itemIndex = item.index;
        info.itemType = item.type;
        info.itemRect = RectOf(item.left, item.top, item.width, item.height);
        ConvertTitle(item.title, info.itemTitle);
        info.labelOffset = item.offset;
        info.hasMarks = item.marks;
        info.tabNumber = item.tab;
        info.pageHOffset = item.hOffset;
        info.pageVOffset = item.vOffset;
        infos->AddItem(info);
    }
}

// Walks the records in order, with the order giving the nesting. A tab view must come before its
// pages; records between a page's begin and end go into that page. A box is announced by its own
// record, then its begin record opens it and its end record forgets it. A record that breaks these
// rules is logged and the walk goes on, so one bad entry does not stop the dialog from opening.
void CPDialog::LoadCocoaDialogItems(CPArray_T<CDDialogItemInfos>& infos, bool convert)
{
    CPDialogContainer& dialogView = mController->DialogView();
    CPDialogContainer* boxContent = nullptr;
    bool inBox = false;
    bool tabViewSeen = false;
    bool inPage = false;
    CPDialogContainer* pageView = nullptr;
    unsigned char pageTitle[256] = {0};
    short pageHOffset = 0;
    short pageVOffset = 0;
    Rect tabViewRect;

    const unsigned int count = infos.GetNumItems();
    for (unsigned int i = 1; i <= count; ++i) {
        CDDialogItemInfos info;
        infos.GetArrayItem(i, &info);
        // The contents made for this very record: a box described where it
        // cannot take contents never takes another box's.
        CPDialogContainer* madeContent = nullptr;
        CPDialogLog("CocoaDialogItem index=" + std::to_string(i) + ", type=" + std::to_string(info.itemType) +
                    " title=" + CPPStringToUtf8(info.itemTitle));

        // Converted descriptions express a combo box as an edit field followed by a user item on
        // the same line. Tops and bottoms may differ by up to 4, and the gap between them by up to
        // 9: an edit field ending at 100 and a user item from 104 to 120 become one combo box
        // ending at 120.
        if (convert && info.itemType == kItemTypeEditText && i < count) {
            CDDialogItemInfos next;
            infos.GetArrayItem(i + 1, &next);
            const Rect& edit = info.itemRect;
            const Rect& user = next.itemRect;
            if (next.itemType == kItemTypeUserItem && std::abs(edit.top - user.top) < 5 &&
                std::abs(edit.bottom - user.bottom) < 5 && std::abs(edit.right - user.left) < 10) {
                info.itemType = kItemTypeComboItem;
                info.itemRect.right = user.right;
                // The user item is now part of the combo box. The mark has to be written back into
                // the array, because the next turn of the loop reads its own copy from there.
                next.skipItem = true;
                infos.SetArrayItem(i, info);
                infos.SetArrayItem(i + 1, next);
            }
        }

        switch (info.itemType) {
            case kItemTypeTabView:
                tabViewSeen = true;
                tabViewRect = info.itemRect;
                break;
            case kItemTypeTabItemBegin:
                if (!tabViewSeen) {
                    CPDialogLog("CocoaDialogItem kItemTypeTabItemBegin error = no tab");
                } else if (inPage) {
                    CPDialogLog("CocoaDialogItem kItemTypeTabItemBegin error = already in tab item");
                } else {
                    // The title stands in the begin record, but the tab is only made at the end
                    // record, so it is kept until then.
                    std::memcpy(pageTitle, info.itemTitle, sizeof pageTitle);
                    pageView = &mController->MakeTabPageView(FrameOf(tabViewRect), MacRomanOf(pageTitle));
                    pageHOffset = info.pageHOffset;
                    pageVOffset = info.pageVOffset;
                    inPage = true;
                }
                break;
            case kItemTypeTabItemEnd: inPage = false; break;
            case kItemTypeBoxItem:
                if (boxContent != nullptr) {
                    CPDialogLog("CocoaDialogItem kItemTypeBoxItem error = box already exists");
                } else if (inBox) {
                    CPDialogLog("CocoaDialogItem kItemTypeBoxItem error = already in box item");
                } else {
                    const Rect& r = info.itemRect;
                    boxContent = &mController->MakeBoxContentView(
                        CPHostRect{0, 0, double(r.right) - r.left, double(r.bottom) - r.top});
                    madeContent = boxContent;
                }
                break;
            case kItemTypeBoxItemBegin:
                if (boxContent == nullptr) {
                    CPDialogLog("CocoaDialogItem kItemTypeBoxItemBegin error = no box");
                } else if (inBox) {
                    CPDialogLog("CocoaDialogItem kItemTypeBoxItem error = already in box item");
                } else {
                    inBox = true;
                    // The begin record only switches the container; it makes no object of its own.
                    info.skipItem = true;
                }
                break;
            case kItemTypeBoxItemEnd:
                boxContent = nullptr;
                inBox = false;
                break;
            default: break;
        }

        if (info.skipItem)
            continue;
        CPDialogItemHost* made = nullptr;
        bool onContentView = false;
        if (inBox) {
            made = LoadCocoaDialogItem(info, boxContent, nullptr, nullptr, nullptr);
        } else if (info.itemType == kItemTypeTabItemBegin) {
            // the page opened above
        } else if (info.itemType == kItemTypeTabItemEnd) {
            // The tab is added once its page has been filled. The end record has already cleared
            // `inPage`, which is why this branch tests the type before `inPage` is looked at.
            made = LoadCocoaDialogItem(info, &dialogView, nullptr, pageView, pageTitle);
            // A page goes into one tab only.
            pageView = nullptr;
        } else if (inPage) {
            // Items in a page are described apart from the page's origin and are moved by the
            // offsets its begin record gave.
            CPOffsetRect(info.itemRect, pageHOffset, pageVOffset);
            made = LoadCocoaDialogItem(info, pageView, nullptr, nullptr, nullptr);
        } else {
            CPDialogContainer* content = info.itemType == kItemTypeBoxItem ? madeContent : boxContent;
            made = LoadCocoaDialogItem(info, &dialogView, content, nullptr, nullptr);
            onContentView = true;
        }
        // Only objects placed straight on the dialog's view are remembered, because
        // GrowWindowToItems compares their edges with the window. One inside a box or page stores
        // null, which also drops an earlier object of the same number.
        if (made != nullptr)
            mContentItems[info.itemIndex] = onContentView ? made : nullptr;
    }
}

// Makes the host object for one record and returns it, or null for kinds that have none and for a
// tab without a page. A null container means the dialog's own view. `boxContent` matters only to a
// box, `tabPage` and `tabTitle` only to the end of a page.
CPDialogItemHost* CPDialog::LoadCocoaDialogItem(CDDialogItemInfos& info, CPDialogContainer* container,
                                                CPDialogContainer* boxContent, CPDialogContainer* tabPage,
                                                const unsigned char* tabTitle)
{
    unsigned char kindName[256];
    GetItemTypeAsString(info.itemType, kindName);
    CPDialogLog("LoadCocoaDialogItem index=" + std::to_string(info.itemIndex) + ", type=" + CPPStringToUtf8(kindName) +
                " title=" + CPPStringToUtf8(info.itemTitle));

    CPDialogHost& host = *mController;
    CPDialogContainer& into = container ? *container : host.DialogView();
    const int index = info.itemIndex;
    const int kind = info.itemType;
    const std::string title = MacRomanOf(info.itemTitle);

    Rect scaled;
    // Edges are scaled, not widths and heights, so two items that share an edge in the description
    // still share it afterwards.
    scaled.left = CPHostCoordinate(info.itemRect.left * mHScale);
    scaled.right = CPHostCoordinate(info.itemRect.right * mHScale);
    scaled.top = CPHostCoordinate(info.itemRect.top * mVScale);
    scaled.bottom = CPHostCoordinate(info.itemRect.bottom * mVScale);

    switch (kind) {
        // The last argument tells the button's role: 1 for default, 2 for cancel, 0 for neither.
        case kItemTypeDefaultButton: return host.LoadButton(index, kind, title, into, scaled, 1);
        case kItemTypeCancelButton: return host.LoadButton(index, kind, title, into, scaled, 2);
        case kItemTypeButton: return host.LoadButton(index, kind, title, into, scaled, 0);
        case kItemTypeCheckBox: return host.LoadCheckBox(index, kind, title, into, scaled);
        case kItemTypeRadioButton: return host.LoadRadioButton(index, kind, title, into, scaled);
        case kItemTypeStaticText: return host.LoadStaticText(index, kind, title, into, scaled);
        case kItemTypeEditText: return host.LoadEditField(index, kind, title, into, scaled);
        case kItemTypePopUpItem:
            // A titled pop-up becomes two objects split at the offset, which is an x position and
            // not a width. At scale 1, an item from 20 to 200 with offset 90 gets a label from 20
            // to 90 and a menu from 90 to 200. The label takes the negated index, so it never
            // collides with an item number and ShortenDialogItems can find it.
            if (!title.empty() && info.labelOffset > 0) {
                const short split = CPHostCoordinate(mHScale * info.labelOffset);
                Rect label = scaled;
                label.right = split;
                host.LoadStaticText(-index, kItemTypeStaticText, title, into, label);
                scaled.left = split;
            }
            return host.LoadPopUp(index, kind, into, scaled);
        case kItemTypeComboItem: return host.LoadComboBox(index, kind, into, scaled);
        case kItemTypeProgressBar: return host.LoadProgressBar(index, kind, 100, into, scaled);
        case kItemTypeList: return host.LoadList(index, kind, into, scaled, info.hasMarks);
        case kItemTypeTabView: return host.LoadTabView(index, kind, into, scaled);
        case kItemTypeTabItemEnd:
            if (tabPage == nullptr) {
                CPDialogLog("LoadCocoaDialogItem kItemTypeTabItemEnd error = no open tab item");
                return nullptr;
            }
            return host.LoadTabItem(index, kind, info.tabNumber, *tabPage, tabTitle ? MacRomanOf(tabTitle) : title,
                                    into, scaled);
        case kItemTypeBoxItem:
            if (boxContent == nullptr) {
                // A box described where it cannot take contents shows empty.
                const Rect& r = info.itemRect;
                boxContent =
                    &host.MakeBoxContentView(CPHostRect{0, 0, double(r.right) - r.left, double(r.bottom) - r.top});
            }
            return host.LoadBox(index, kind, into, *boxContent, scaled);
        case kItemTypeUserItem: return host.LoadUserItem(index, kind, into, scaled);
        case kItemTypePasswordText: return host.LoadPasswordField(index, kind, title, into, scaled);
        default: return nullptr;
    }
}

// Sizes the view and the window to the subviews' furthest right and bottom edges. In the
// constructor the described size then replaces the window's size, while the view keeps the frame
// set here.
void CPDialog::AutoResizeDialog()
{
    CPDialogLog("AutoResizeDialog");
    CPDialogContainer& view = mController->DialogView();
    bool any = false;
    short maxRight = 0;
    short maxBottom = 0;
    for (const CPDialogContainer::Subview& subview : view.Subviews()) {
        const CPHostRect& f = subview.frame;
        const short right = CPHostCoordinate(f.x + f.width);
        const short bottom = CPHostCoordinate(f.y + f.height);
        // The first subview sets both maxima even when its edges are negative; the later test then
        // leaves the sizes alone if nothing reaches 1.
        if (!any || right > maxRight)
            maxRight = right;
        if (!any || bottom > maxBottom)
            maxBottom = bottom;
        any = true;
        CPDialogLog("View : class=" + subview.className + ", x=" + std::to_string(CPHostCoordinate(f.x)) + ", y=" +
                    std::to_string(CPHostCoordinate(f.y)) + ", w=" + std::to_string(CPHostCoordinate(f.width)) +
                    ", h=" + std::to_string(CPHostCoordinate(f.height)));
        CPDialogLog("width=" + std::to_string(maxRight) + ", height=" + std::to_string(maxBottom));
    }
    if (!any || maxRight < 1 || maxBottom < 1)
        return;
    // The margins are 5 at the right and 30 at the bottom: edges at 300 and 200 give 305 by 230.
    const double width = double(maxRight) + 5;
    const double height = double(maxBottom) + 30;
    view.SetFrameSize(width, height);
    mController->SetWindowSize(width, height);
}

void CPDialog::GrowWindowToItems()
{
    // Texts first: a label cut off on the platform's font widens, within
    // the window as described.
    mController->FitItemTexts();
    bool any = false;
    short maxRight = 0;
    short maxBottom = 0;
    for (const auto& [number, object] : mContentItems) {
        // An object replaced since by a later entry of its number is gone.
        if (object == nullptr || mController->GetDialogItemAtIndex(number) != object)
            continue;
        // User items are the opener's areas, often laid out of sight on
        // purpose; they do not hold the window open.
        if (object->Type() == kItemTypeUserItem || object->IsHidden())
            continue;
        const Rect r = object->GetRect();
        if (!any || r.right > maxRight)
            maxRight = r.right;
        if (!any || r.bottom > maxBottom)
            maxBottom = r.bottom;
        any = true;
    }
    if (!any)
        return;
    // The window only grows. With a frame of 300 by 200 and items reaching 320 and 150, the width
    // becomes 325 and the height stays 200, since 180 is less.
    const CPHostRect frame = mController->WindowFrame();
    const double width = std::max(frame.width, double(maxRight) + 5);
    const double height = std::max(frame.height, double(maxBottom) + 30);
    if (width == frame.width && height == frame.height)
        return;
    CPDialogLog("GrowWindowToItems: width = " + std::to_string(CPHostCoordinate(width)) +
                ", height = " + std::to_string(CPHostCoordinate(height)));
    mController->SetWindowSize(width, height);
    mController->RefreshDialogView();
}

// Adds another description's items after the present ones and returns the number of the first.
// With 10 items, a description of 4 makes items 11 to 14 and returns 11. When there is nothing to
// append it returns the same number without adding an item, so the caller cannot tell the two
// cases apart from the result. The window is not resized here; Show or a first pass does that.
short CPDialog::AppendDialogItems(short dialogID)
{
    const short first = static_cast<short>(mItemCount + 1);
    const std::optional<CPDialogDescription> description = GetCocoaDialogDescription(dialogID);
    if (!description || description->count <= 0)
        return first;
    // Item numbers are shorts, so the sum is checked as an int before anything is changed.
    if (int(mItemCount) + description->count > std::numeric_limits<short>::max())
        throw std::length_error("dialog " + std::to_string(mDialogID) + ": too many items to append dialog " +
                                std::to_string(dialogID));

    unsigned char title[256];
    Rect rect;
    bool convert = false;
    CPArray_T<CDDialogItemInfos> infos;
    // Reading the appended description overwrites the dialog's scales. They are needed while its
    // items load and are put back afterwards, also when loading throws.
    const double hScale = mHScale;
    const double vScale = mVScale;
    ReadCocoaDialogDescription(&*description, title, &rect, &convert, &infos);
    const short base = mItemCount;
    for (unsigned int i = 1; i <= infos.GetNumItems(); ++i) {
        CDDialogItemInfos info;
        infos.GetArrayItem(i, &info);
        // Tab numbers name a tab view by its item number, so they shift together with the item
        // numbers. Records without a positive number stay as they are.
        if (info.itemIndex > 0)
            info.itemIndex = static_cast<short>(info.itemIndex + base);
        if (info.tabNumber > 0)
            info.tabNumber = static_cast<short>(info.tabNumber + base);
        infos.SetArrayItem(i, info);
    }
    SetNbOfItems(static_cast<unsigned int>(base + description->count));
    try {
        LoadCocoaDialogItems(infos, convert);
    } catch (...) {
        mHScale = hScale;
        mVScale = vScale;
        throw;
    }
    mHScale = hScale;
    mVScale = vScale;
    return first;
}

// Removes the items after `count`; one less than the number AppendDialogItems returned takes its
// items away again. A negative count, or one that would remove nothing, is ignored.
void CPDialog::ShortenDialogItems(short count)
{
    if (count < 0 || count >= mItemCount)
        return;
    // Wrappers are looked for over the whole range first, so the exception leaves the dialog as it
    // was, with no item removed.
    for (int n = count + 1; n <= mItemCount; ++n)
        if (mItems.GetObject(static_cast<unsigned int>(n)) != nullptr)
            throw std::logic_error("dialog " + std::to_string(mDialogID) + ": item " + std::to_string(n) +
                                   " still has a wrapper");
    for (int n = count + 1; n <= mItemCount; ++n) {
        mController->RemoveDialogItem(n);
        mController->RemoveDialogItem(-n);  // a pop-up's label
        mContentItems.erase(n);
    }
    SetNbOfItems(static_cast<unsigned int>(count));
}

// The table and mItemCount must change together: GetDialogItem trusts the count as the limit of
// the table.
void CPDialog::SetNbOfItems(unsigned int count)
{
    mItems.SetNumItems(count);
    mItemCount = static_cast<short>(count);
}

// Gives 0, which is no item type, when the host has no object under that number.
short CPDialog::GetItemType(short item) const
{
    const CPDialogItemHost* object = mController->GetDialogItemAtIndex(item);
    return object ? static_cast<short>(object->Type()) : 0;
}

// Writes a Pascal string and returns the same buffer. A kind outside the table gives an empty
// string, and no zero byte is added at the end.
unsigned char* CPDialog::GetItemTypeAsString(int kind, unsigned char* out)
{
    out[0] = 0;
    if (kind >= 1 && kind <= kItemTypePasswordText) {
        const char* name = kItemTypeNames[kind];
        const std::size_t length = std::strlen(name);
        out[0] = static_cast<unsigned char>(length);
        std::memcpy(out + 1, name, length);
    }
    return out;
}

CPDialogItemHost* CPDialog::GetCocoaDialogItem(short item) const
{
    return mController->GetDialogItemAtIndex(item);
}

CPHostView* CPDialog::GetCocoaDialogItemView(short item) const
{
    CPDialogItemHost* object = GetCocoaDialogItem(item);
    return object ? object->ItemView() : nullptr;
}

unsigned char* CPDialog::SetTitle(unsigned char* text)
{
    mController->SetWindowTitle(MacRomanOf(text));
    return text;
}

unsigned char* CPDialog::GetTitle(unsigned char* out) const
{
    const std::string title = mController->WindowTitle();
    // A longer title is cut to 255 bytes, the most the length byte can express, so `out` needs 256
    // bytes.
    const std::size_t length = title.size() < 255 ? title.size() : 255;
    out[0] = static_cast<unsigned char>(length);
    std::memcpy(out + 1, title.data(), length);
    return out;
}

void CPDialog::SetSize(short h, short v)
{
    mController->SetWindowSize(h, v);
}

void CPDialog::GetSize(short* h, short* v) const
{
    const CPHostRect frame = mController->WindowFrame();
    *h = CPHostCoordinate(frame.width);
    *v = CPHostCoordinate(frame.height);
}

// Changes the current frame by the given amounts, unlike SetSize, which takes the new size itself;
// negative amounts shrink the window.
void CPDialog::Resize(short dh, short dv)
{
    const CPHostRect frame = mController->WindowFrame();
    mController->SetWindowSize(frame.width + dh, frame.height + dv);
    mController->RefreshDialogView();
}

// The point (-1, -1) asks for a centred window. Other points are first kept within the area for
// windows, so GetPosition may afterwards differ from what was given.
void CPDialog::SetPosition(Point p)
{
    if (p.h == -1 && p.v == -1) {
        mController->CenterWindow();
    } else {
        const CPHostRect frame = mController->WindowFrame();
        int left = p.h;
        int top = p.v;
        CPKeepOriginInArea(&left, &top, CPHostCoordinate(frame.width), CPDialogRectToRect(mController->WindowsArea()));
        mController->SetWindowOrigin(left, top);
    }
    mController->RefreshDialogView();
}

Point CPDialog::GetPosition() const
{
    const CPHostRect frame = mController->WindowFrame();
    Point p;
    p.h = CPHostCoordinate(frame.x);
    p.v = CPHostCoordinate(frame.y);
    return p;
}

// Made at the first request and kept by the dialog, so the pointer is good only as long as the
// dialog is and callers must not delete it.
CPGraphicEnv* CPDialog::GetGraphicContext()
{
    if (!mGraphicEnv)
        mGraphicEnv = mController->MakeGraphicEnv();
    return mGraphicEnv.get();
}

// Growing comes before showing, so the user does not see the window change size. mShown then keeps
// WaitForAction from doing it again.
void CPDialog::Show()
{
    GrowWindowToItems();
    mShown = true;
    mController->Show();
}

void CPDialog::Refresh()
{
    mController->RefreshDialogView();
}

// The modal loop ----------------------------------------------------------------

short CPDialog::WaitForAction()
{
    // Asked for while a view is drawn, the dialog answers as cancelled when
    // it can be: its loop would paint the window under the painter in use.
    if (HasCancelItem() && !CPDialogMayRun())
        return GetCancelItem();
    // Cleared before the session runs, so that a value found set after it comes from something
    // handled during this pass, such as a dialog opened on top of this one.
    sActionHandled = false;
    // A pass shows a dialog that was not shown yet.
    if (!mShown) {
        GrowWindowToItems();
        mShown = true;
    }
    int result = static_cast<short>(mController->RunModalSession());
    mPassAborted = false;

    // A focus change requested through SetNextFocusItem takes the place of the pass's own result.
    // The request is used once, and the flag is cleared so that the item number is returned below
    // instead of -1.
    if (mNextFocusItem != -1) {
        result = mNextFocusItem;
        if (GetItemType(mNextFocusItem) == kItemTypeEditText) {
            if (CPDialogItemHost* field = GetCocoaDialogItem(mNextFocusItem))
                field->SelectText();
        } else {
            SetFocusItem(mNextFocusItem);
        }
        SetNextFocusItem(-1);
        sActionHandled = false;
    }

    // The action was already dealt with during the pass, so the caller gets -1, nothing to handle.
    if (sActionHandled)
        return -1;
    sActionHandled = true;
    if (result != kCPModalContinue)
        CPDialogLog("CPDialog WaitForAction item : " + std::to_string(result));
    if (result == kCPModalContinue)
        return -1;
    // A pass that was stopped or aborted (the program told to quit under the
    // dialog) ends the dialog as cancelled: answered "nothing to handle",
    // the caller would ask again at once, and every later pass would end the
    // same way.
    if (result == kCPModalStop || result == kCPModalAbort) {
        mPassAborted = true;
        return HasCancelItem() ? GetCancelItem() : 2;
    }
    if (result == 0)
        return 2;
    return static_cast<short>(result);
}

// Answers whether the dialog should end for this hit. An unwrapped cancel button ends it without a
// validity check, so that wrong input cannot hold the user in the dialog.
bool CPDialog::HandleDefaultAction(short hit)
{
    // An aborted pass ends the dialog before wrappers or validity checks have a say; a refusal
    // would only lead to another aborted pass.
    if (mPassAborted)
        return true;
    // A wrapper decides before the item's type does. Its false keeps the dialog open, and its true
    // ends the dialog only if the items are valid.
    if (CPDialogItem* wrapper = GetDialogItem(hit)) {
        if (!wrapper->HandleMouseDown())
            return false;
        return IsValidDialog();
    }
    // The button's type alone is not enough: the hit must also be the number set as default or
    // cancel item. A plain button under one of these numbers acts in that role.
    const bool isDefault = HasDefaultItem() && GetDefaultItem() == hit;
    const bool isCancel = HasCancelItem() && GetCancelItem() == hit;
    switch (GetItemType(hit)) {
        case kItemTypeDefaultButton: return isDefault && IsValidDialog();
        case kItemTypeCancelButton: return isCancel;
        case kItemTypeButton:
            if (isDefault)
                return IsValidDialog();
            return isCancel;
        case kItemTypeCheckBox:
            // The click stands: the box keeps the state the user gave it.
            return false;
        case kItemTypeRadioButton: {
            CPDialogRadioButton alone(this, hit, true);
            return false;
        }
        default: return false;
    }
}

bool CPDialog::IsValidDialog()
{
    return IsValidDialog(1, mItemCount);
}

// Checks items `first` to `last`, both included, and stops at the first invalid one, so the user
// sees one message at a time. Items without a wrapper are not checked, and an empty range is
// valid.
bool CPDialog::IsValidDialog(short first, short last)
{
    for (int i = first; i <= last; ++i) {
        const short item = static_cast<short>(i);
        CPDialogItem* wrapper = GetDialogItem(item);
        if (wrapper == nullptr)
            continue;
        unsigned char message[256] = {0};
        if (wrapper->IsValid(message))
            continue;
        CPAlertDialog(message);
        // The faulty text is selected so that the user can type over it at once.
        if (GetItemType(item) == kItemTypeEditText) {
            if (CPDialogItemHost* field = GetCocoaDialogItem(item))
                field->SelectText();
        }
        return false;
    }
    return true;
}

// The base class takes no key and leaves the item alone. Dialogs with keys of their own override
// this, as CPChooseItemDialog does for Tab.
bool CPDialog::FilterProc(unsigned char, short, short*)
{
    return false;
}

// Focus ---------------------------------------------------------------------------

bool CPDialog::FindNextFocusItem(short* item, bool backwards)
{
    // An edit field qualifies by its type, even without a wrapper; another kind needs a wrapper
    // that accepts the focus.
    const auto candidate = [this](int i) {
        const short n = static_cast<short>(i);
        CPDialogItem* wrapper = GetDialogItem(n);
        return (wrapper != nullptr && wrapper->CanGetFocus()) || GetItemType(n) == kItemTypeEditText;
    };
    // The search wraps round and leaves out the starting item. With 5 items and a start at 3, it
    // tries 4, 5, 1, 2 forwards and 2, 1, 5, 4 backwards. When none qualifies, the result is false
    // and `*item` keeps its value.
    const int start = *item;
    int found = 0;
    if (!backwards) {
        for (int i = start + 1; i <= mItemCount && found == 0; ++i)
            if (candidate(i))
                found = i;
        for (int i = 1; i < start && found == 0; ++i)
            if (candidate(i))
                found = i;
    } else {
        for (int i = start - 1; i >= 1 && found == 0; --i)
            if (candidate(i))
                found = i;
        for (int i = mItemCount; i > start && found == 0; --i)
            if (candidate(i))
                found = i;
    }
    if (found == 0)
        return false;
    *item = static_cast<short>(found);
    return true;
}

// Leaves a request that WaitForAction picks up after the current pass, and passes the number to
// the host as well; -1 withdraws it.
short CPDialog::SetNextFocusItem(short item)
{
    mNextFocusItem = item;
    mController->DidReceiveQuit(item);
    return item;
}

// The base class moves no focus. WaitForAction calls this for items other than edit fields, so a
// dialog that wants the focus on those has to override it.
bool CPDialog::SetFocusItem(short)
{
    return false;
}

bool CPDialog::FocusItemChanged(short)
{
    return false;
}

// Items by number -------------------------------------------------------------------

bool CPDialog::CanGetFocus(short item)
{
    // -1 stands for no item, as in mNextFocusItem.
    if (item == -1)
        return false;
    if (CPDialogItem* wrapper = GetDialogItem(item))
        return wrapper->CanGetFocus();
    CPDialogItem temporary(this, item);
    return temporary.CanGetFocus();
}

bool CPDialog::GetItemEnable(short item)
{
    // The registered wrapper is asked first, so that an override in its class takes effect. The
    // temporary one serves items nobody wrapped and lives for this call only. The methods below
    // follow the same pattern.
    if (CPDialogItem* wrapper = GetDialogItem(item))
        return wrapper->IsEnabled();
    CPDialogItem temporary(this, item);
    return temporary.IsEnabled();
}

void CPDialog::SetItemEnable(short item, bool on)
{
    if (CPDialogItem* wrapper = GetDialogItem(item)) {
        wrapper->Enable(on);
        return;
    }
    CPDialogItem temporary(this, item);
    temporary.Enable(on);
}

void CPDialog::SetButtonState(short item, bool on)
{
    if (CPDialogItem* wrapper = GetDialogItem(item)) {
        wrapper->Enable(on);
        return;
    }
    // A button's temporary wrapper is a control item, where SetItemEnable uses a plain one.
    CPDialogControlItem temporary(this, item);
    temporary.Enable(on);
}

void CPDialog::HideItem(short item)
{
    if (CPDialogItem* wrapper = GetDialogItem(item)) {
        wrapper->Hide();
        return;
    }
    CPDialogItem temporary(this, item);
    temporary.Hide();
}

void CPDialog::ShowItem(short item)
{
    if (CPDialogItem* wrapper = GetDialogItem(item)) {
        wrapper->Show();
        return;
    }
    CPDialogItem temporary(this, item);
    temporary.Show();
}

void CPDialog::ShowHideItem(short item, bool show)
{
    if (CPDialogItem* wrapper = GetDialogItem(item)) {
        wrapper->ShowHide(show);
        return;
    }
    CPDialogItem temporary(this, item);
    temporary.ShowHide(show);
}

// Fills `*r` and returns what the wrapper returns. The geometry methods below read through here
// and write through SetItemRect, so they respect a wrapper's own idea of its rectangle.
Rect* CPDialog::GetItemRect(short item, Rect* r)
{
    if (CPDialogItem* wrapper = GetDialogItem(item))
        return wrapper->GetRect(r);
    CPDialogItem temporary(this, item);
    return temporary.GetRect(r);
}

void CPDialog::SetItemRect(short item, Rect r)
{
    if (CPDialogItem* wrapper = GetDialogItem(item)) {
        wrapper->SetRect(r);
        return;
    }
    CPDialogItem temporary(this, item);
    temporary.SetRect(r);
}

void CPDialog::MoveItem(short item, short dh, short dv)
{
    if (CPDialogItem* wrapper = GetDialogItem(item)) {
        wrapper->Move(dh, dv);
        return;
    }
    CPDialogItem temporary(this, item);
    temporary.Move(dh, dv);
}

void CPDialog::SetStaticItemText(short item, const unsigned char* text)
{
    // Only a static text wrapper is used. An item wrapped as another kind goes the temporary way,
    // as if it had no wrapper.
    if (auto* wrapper = dynamic_cast<CPDialogStaticTextItem*>(GetDialogItem(item))) {
        wrapper->SetText(text);
        return;
    }
    CPDialogStaticTextItem temporary(this, item, true);
    temporary.SetText(text);
}

void CPDialog::SetItemsEnable(short first, short last, bool on)
{
    // Both ends are included and a `first` beyond `last` does nothing. The counter is an int so
    // that it can pass the largest short and end the loop.
    for (int i = first; i <= last; ++i)
        SetItemEnable(static_cast<short>(i), on);
}

void CPDialog::ShowHideItems(short first, short last, bool show)
{
    for (int i = first; i <= last; ++i)
        ShowHideItem(static_cast<short>(i), show);
}

void CPDialog::MoveItems(short first, short last, short dh, short dv)
{
    for (int i = first; i <= last; ++i)
        MoveItem(static_cast<short>(i), dh, dv);
}

// Reaches wrapped items only; there is no temporary wrapper here, so the other items keep their
// state.
void CPDialog::ActivateItems()
{
    for (int i = 1; i <= mItemCount; ++i)
        if (CPDialogItem* wrapper = GetDialogItem(static_cast<short>(i)))
            wrapper->Activate(true);
}

void CPDialog::DeactivateItems()
{
    for (int i = 1; i <= mItemCount; ++i)
        if (CPDialogItem* wrapper = GetDialogItem(static_cast<short>(i)))
            wrapper->Activate(false);
}

// Moves the right and bottom edges and keeps the top left corner: an item 80 wide changed by 20
// becomes 100 wide, in the same place.
void CPDialog::ChangeItemSize(short item, short dh, short dv)
{
    Rect r;
    GetItemRect(item, &r);
    r.right = static_cast<short>(r.right + dh);
    r.bottom = static_cast<short>(r.bottom + dv);
    SetItemRect(item, r);
}

// Takes the new size itself, where ChangeItemSize takes a difference. The top left corner stays.
void CPDialog::SetItemSize(short item, short width, short height)
{
    Rect r;
    GetItemRect(item, &r);
    r.right = static_cast<short>(r.left + width);
    r.bottom = static_cast<short>(r.top + height);
    SetItemRect(item, r);
}

// Measures from `a` to `b` between top left corners. With `a` at left 20 and `b` at left 120, `dh`
// is 100, the amount that MoveItem needs to bring `a` level with `b`.
void CPDialog::GetItemsDeltaPos(short a, short b, short* dh, short* dv)
{
    Rect ra;
    Rect rb;
    GetItemRect(a, &ra);
    GetItemRect(b, &rb);
    *dh = static_cast<short>(rb.left - ra.left);
    *dv = static_cast<short>(rb.top - ra.top);
}

short CPDialog::GetItemsDeltaHPos(short a, short b)
{
    short dh = 0;
    short dv = 0;
    GetItemsDeltaPos(a, b, &dh, &dv);
    return dh;
}

short CPDialog::GetItemsDeltaVPos(short a, short b)
{
    short dh = 0;
    short dv = 0;
    GetItemsDeltaPos(a, b, &dh, &dv);
    return dv;
}

// Exchanges whole rectangles, so each item also takes the other's size. Both are read before
// either is set, or the second would get its own rectangle back.
void CPDialog::SwapItems(short a, short b)
{
    Rect ra;
    Rect rb;
    GetItemRect(a, &ra);
    GetItemRect(b, &rb);
    SetItemRect(a, rb);
    SetItemRect(b, ra);
}

void CPDialog::RefreshItem(short item)
{
    // A number without a host object is ignored.
    if (CPDialogItemHost* object = GetCocoaDialogItem(item))
        object->Refresh();
}
