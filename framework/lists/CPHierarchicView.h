#pragma once
// A pane showing a one-column tree of groups, items and blank spaces, kept
// by its platform outline (the outline host). Entries are named three ways:
// an ID chosen by the caller (IDs need not be unique: searches find the
// first in display order; 0 is no identity), a ref handed out by the view
// (1, 2, ... never reused; ref 0 is the top level) and a line, the 1-based
// position among the rows shown (an entry in a collapsed group has none).
//
// The saved expansion state is an array of 16-byte records, stored with the
// array's stream form:
//   offset 0  8 bytes  the ID: little-endian, the signed 64-bit ID;
//                      big-endian, the low 32 bits then four bytes 0xFF or
//                      0x00 from bit 7 of the lowest byte (read back as the
//                      low 32 bits, sign-extended)
//   offset 8  1 byte   extended (1)
//   offset 9  1 byte   reserved (0)
//   offset 10 6 bytes  padding (0, not read)

#include "framework/core/CPGeometry.h"
#include "framework/drawing/CPDrawingTypes.h"
#include "framework/persistence/CPEncodableArray.h"
#include "framework/ui/CPPane.h"
#include "framework/ui/CPPaneHost.h"

#include <cstddef>
#include <cstdint>

struct CPDataEncoding;

struct CPHierarchicViewItem {
    CPHierarchicViewItem() = default;
    CPHierarchicViewItem(long id, const unsigned char* name, unsigned int icon, bool selectable);

    std::int64_t id = 0;
    unsigned char name[256] = {0};
    unsigned int icon = 0;  // 1-based in the icon list; 0 for none
    bool selectable = true;
    unsigned char reserved = 0;
    RGBColor colour{0, 0, 0};
    unsigned char secondText[256] = {0};
};

struct CPHierViewIconListItem {
    unsigned int number = 0;
    char imageName[255] = {0};  // zero-terminated
    bool flag = false;
};

struct CPHierViewItemState {
    std::int64_t id = 0;
    bool extended = false;
    unsigned char reserved = 0;
    unsigned char padding[6] = {0};

    // Convert the ID in place for a big-endian encoding; nothing otherwise.
    void Encode(const CPDataEncoding& encoding);
    void Decode(const CPDataEncoding& encoding);
    // The low 32 bits with their bytes reversed, sign-extended.
    void ByteSwap();
};
static_assert(sizeof(CPHierViewItemState) == 16);
static_assert(offsetof(CPHierViewItemState, id) == 0);
static_assert(offsetof(CPHierViewItemState, extended) == 8);
static_assert(offsetof(CPHierViewItemState, reserved) == 9);

using CPHierViewState = CPEncodableArray_T<CPHierViewItemState>;

class CPHierarchicView : public CPPane, private CPOutlineViewClient {
public:
    CPHierarchicView(CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top, long width,
                     long height, long resizing);
    ~CPHierarchicView() override;

    // Each component over 65536, opaque.
    virtual void SetBackGroundColor(const RGBColor& colour);
    virtual void SetTransparentBackGround();
    virtual void SetLineHeight(short height);
    virtual void SetIconHeight(short height);
    // Alignment 0 natural, 1 left, 2 right, 3 centred, 4 justified; other
    // values keep the current one.
    virtual void SetHeaderName(const unsigned char* title, CPHJustif justif);
    // The image names of the first `count` entries are taken.
    virtual void SetIconesList(const CPHierViewIconListItem* list, int count);

    // Insertions: into group `groupRef` (0 the top level) at 1-based `index`
    // (0 or past the children: appended). False, nothing inserted and no
    // ref handed out, when no group has that ref.
    virtual bool AddGroup(long groupRef, const CPHierarchicViewItem& item, long* ref);
    virtual bool InsertGroup(long groupRef, long index, const CPHierarchicViewItem& item, long* ref);
    virtual bool AddItem(long groupRef, const CPHierarchicViewItem& item, long* ref);
    virtual bool InsertItem(long groupRef, long index, const CPHierarchicViewItem& item, long* ref);
    virtual bool AddSpace(long groupRef, int height, long* ref);
    virtual bool InsertSpace(long groupRef, long index, int height, long* ref);
    virtual bool DeleteItem(long ref);

    // The lines shown.
    virtual long GetNbOfItems();
    virtual bool GetNthItem(long line, CPHierarchicViewItem* item, long* level, bool* expanded, long* ref);
    virtual long GetNbOfChildItems(long groupRef);
    virtual bool GetNthChildItem(long groupRef, long index, CPHierarchicViewItem* item, bool* expanded, long* ref);
    virtual bool GetChildIndexByRef(long groupRef, long ref, long* index, CPHierarchicViewItem* item, bool* expanded);
    virtual bool GetChildIndexByID(long groupRef, long id, long* index, CPHierarchicViewItem* item, bool* expanded,
                                   long* ref);
    // Renames the entry; answers false.
    virtual bool SetItem(long ref, CPHierarchicViewItem& item);
    // Fills the ID and name only.
    virtual bool GetItem(long ref, CPHierarchicViewItem* item, long*, long*, bool*);

    virtual bool ExpandItem(long ref, bool expand);
    // False for ref 0 (every top-level entry and all inside) and for an
    // unknown ref.
    virtual bool ExpandAllItems(long ref, bool expand);
    virtual bool IsExpanded(long ref);

    // Lines are 0 for an entry hidden in a collapsed group.
    virtual bool FindItemByRef(long ref, long* line);
    virtual bool FindItemByID(long id, long* ref, long* line);
    virtual bool FindItemByName(const unsigned char* name, long* ref, long* line);

    // An entry hidden in a collapsed group clears the selection.
    virtual bool SelectItemByRef(long ref);
    virtual bool SelectItemByID(long id);
    virtual bool SelectItemByIndex(long line);
    virtual bool SelectChildItem(long, long) { return false; }
    virtual bool GetSelectedItemRef(long* ref, long* line);
    virtual bool GetSelectedItemID(long* id, long* line);
    virtual void ClearSelection();
    virtual void ShowSelection();

    // Hooks.
    virtual void ClickInItem(long ref, bool doubleClick, short modifiers);
    virtual void LongClickInItem(long ref, Point where, short modifiers);
    virtual void ItemExtended(long ref, bool expanded);
    virtual bool GetHelp(long ref, unsigned char* text);
    virtual void SetTextFont(unsigned short font);
    virtual void SetTextSize(unsigned short size);
    virtual void EditItem(long ref);
    virtual bool ItemRenamed(long ref, unsigned char* name);

    // The expanded groups with an ID, parents first, in display order.
    virtual void GetState(CPHierViewState& state);
    // Collapses everything, then expands the recorded IDs still present.
    virtual void SetState(CPHierViewState& state);
    virtual void GetState(long groupRef, CPHierViewState& state);

    CPOutlineViewHost* Host() const;

private:
    bool Insert(long groupRef, long index, CPOutlineKind kind, const CPHierarchicViewItem* item, int height, long* ref);
    bool SelectRef(long ref);
    void Fill(long ref, CPHierarchicViewItem* item, bool* expanded, long* level);

    void OutlineSelected(long ref) override { ClickInItem(ref, false, 0); }
    void OutlineDoubleClicked(long ref, short modifiers) override { ClickInItem(ref, true, modifiers); }
    void OutlineContextClicked(long ref, Point where, short modifiers) override
    {
        LongClickInItem(ref, where, modifiers);
    }
    bool OutlineHelp(long ref, std::string* text) override;
};
