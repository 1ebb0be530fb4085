#pragma once
// Panes as drag sources (CPDraggable, a base of every view and of the line
// lists) and drop targets (CPDroppable, a base of the line lists).
//
// A drag carries items, each offering its data in one or more flavours
// named by four-character types. The elementary operations below are where
// a platform drag and drop plugs in; on this platform they are inert (no
// drag starts, nothing is offered, nothing is read). The composite
// operations, built on the elementary ones, are the same everywhere.

#include "framework/core/CPGeometry.h"
#include "framework/core/CPModelObject.h"

#include <cstddef>
#include <cstdint>

class CPFileSpec;
class CPGraphicEnv;
class CPHandleStream;
class CPPane;
// The platform's drag, region and event; never filled on this platform.
struct OpaqueDragRef;
struct OpaqueRgnHandle;
struct EventRecord;

// The flavour that carries a dragged file.
inline constexpr unsigned int kCPFileFlavorType = 0x68667320;  // 'hfs '

// The 'hfs ' flavour's data, in the byte order of the running machine (it
// only travels between programs of one session, never to a file).
#pragma pack(push, 1)
struct CPHFSFlavor {
    std::uint32_t fileType;
    std::uint32_t fileCreator;
    std::uint16_t fdFlags;
    std::uint8_t fileSpec[70];  // volume (2), parent folder (4), name (64)
};
#pragma pack(pop)
static_assert(sizeof(CPHFSFlavor) == 80);
static_assert(offsetof(CPHFSFlavor, fileType) == 0);
static_assert(offsetof(CPHFSFlavor, fileCreator) == 4);
static_assert(offsetof(CPHFSFlavor, fdFlags) == 8);
static_assert(offsetof(CPHFSFlavor, fileSpec) == 10);

class CPDraggable {
public:
    CPDraggable() = default;
    virtual ~CPDraggable() = default;

    // Starts a drag from the event; `dragged` tells whether one took place.
    // Keeps the point and modifiers.
    virtual bool Drag(EventRecord* event, Rect rect, Point where, short modifiers, bool* dragged);
    virtual void FillDragData(OpaqueDragRef* drag);
    virtual void FillDragData(OpaqueDragRef* drag, void* item);
    virtual void AddDragData(OpaqueDragRef* drag, void* item, unsigned int type, unsigned int size, void* data,
                             bool flag);
    // The whole content of the stream's handle, through the raw form.
    virtual void AddDragData(OpaqueDragRef* drag, void* item, unsigned int type, CPHandleStream& stream, bool flag);
    virtual void AddDragFile(OpaqueDragRef* drag, void* item, CPFileSpec& file, bool flag);
    virtual void DrawDragItems(OpaqueDragRef* drag, Rect rect, OpaqueRgnHandle* region, CPGraphicEnv* env);
    virtual void DrawDragItem(OpaqueDragRef* drag, Rect rect, void* item, OpaqueRgnHandle* region, CPGraphicEnv* env);

    Point GetDragPoint() const { return mDragPoint; }
    short GetDragModifiers() const { return mDragModifiers; }

private:
    Point mDragPoint;
    short mDragModifiers = 0;
};

class CPDroppable : public CPNullObject {
public:
    // The pane that is the drop target; not owned.
    explicit CPDroppable(CPPane* pane);
    ~CPDroppable() override = default;

    virtual bool AcceptDrop(OpaqueDragRef* drag, void* item);
    virtual bool Drop(OpaqueDragRef* drag, void* item, bool, bool, bool);
    virtual void DropEnteredArea(OpaqueDragRef* drag, bool);
    virtual void DropLeftArea(OpaqueDragRef* drag);
    virtual void DropInArea(OpaqueDragRef* drag, Point where);
    virtual unsigned short GetDropItemsCount(OpaqueDragRef* drag);
    virtual unsigned short GetDropItemTypesCount(OpaqueDragRef* drag, void* item);
    // Flavour indices are 1-based.
    virtual bool GetDropItemType(OpaqueDragRef* drag, void* item, unsigned short index, unsigned int* type);
    virtual bool GetDropItemDataSize(OpaqueDragRef* drag, void* item, unsigned int type, unsigned int* size);
    virtual bool GetDropItemData(OpaqueDragRef* drag, void* item, unsigned int type, unsigned int size, void* data);
    // Writes the flavour's data to the stream at its position. When the
    // flavour cannot be read, answers false and the stream is as it was; a
    // stream that cannot take the bytes throws as streams do.
    virtual bool GetDropItemData(OpaqueDragRef* drag, void* item, unsigned int type, CPHandleStream& stream);
    // The creator and file type of the first 'hfs ' flavour that delivers
    // its record; false, and both outputs untouched, when none does.
    virtual bool GetDropFileTypes(OpaqueDragRef* drag, void* item, unsigned int* creator, unsigned int* fileType);
    virtual bool GetDropFile(OpaqueDragRef* drag, void* item, CPFileSpec* file);

    CPPane* GetPane() const { return mPane; }

private:
    CPPane* mPane;
};
