/*
 * Gives the elementary drag and drop operations inert answers and builds the composite ones on
 * them. The composites reach the elementary calls through virtual dispatch, so a subclass that
 * overrides the raw forms changes what they deliver. With the answers here, a file type search
 * sees zero flavours and a stream read stops at the size query, so both answer false.
 */
#include "framework/ui/CPDragDrop.h"

#include "framework/core/CPMemory.h"
#include "framework/persistence/CPStream.h"

bool CPDraggable::Drag(EventRecord*, Rect, Point where, short modifiers, bool* dragged)
{
    mDragPoint = where;
    mDragModifiers = modifiers;
    if (dragged)
        *dragged = false;
    return false;
}

void CPDraggable::FillDragData(OpaqueDragRef*) {}

void CPDraggable::FillDragData(OpaqueDragRef*, void*) {}

void CPDraggable::AddDragData(OpaqueDragRef*, void*, unsigned int, unsigned int, void*, bool) {}

void CPDraggable::AddDragData(OpaqueDragRef* drag, void* item, unsigned int type, CPHandleStream& stream, bool flag)
{
    // Size and pointer describe the same handle; the pointer comes from a lock that lasts until
    // this method returns, so the raw form runs within its scope.
    Handle handle = stream;
    auto size = static_cast<unsigned int>(CPGetHandleSize(handle));
    CPStackHandleLock lock(handle);
    AddDragData(drag, item, type, size, static_cast<char*>(lock), flag);
}

void CPDraggable::AddDragFile(OpaqueDragRef*, void*, CPFileSpec&, bool) {}

void CPDraggable::DrawDragItems(OpaqueDragRef*, Rect, OpaqueRgnHandle*, CPGraphicEnv*) {}

void CPDraggable::DrawDragItem(OpaqueDragRef*, Rect, void*, OpaqueRgnHandle*, CPGraphicEnv*) {}

CPDroppable::CPDroppable(CPPane* pane) : CPNullObject(nullptr, 0), mPane(pane) {}

bool CPDroppable::AcceptDrop(OpaqueDragRef*, void*)
{
    return false;
}

bool CPDroppable::Drop(OpaqueDragRef*, void*, bool, bool, bool)
{
    return false;
}

void CPDroppable::DropEnteredArea(OpaqueDragRef*, bool) {}

void CPDroppable::DropLeftArea(OpaqueDragRef*) {}

void CPDroppable::DropInArea(OpaqueDragRef*, Point) {}

unsigned short CPDroppable::GetDropItemsCount(OpaqueDragRef*)
{
    return 0;
}

unsigned short CPDroppable::GetDropItemTypesCount(OpaqueDragRef*, void*)
{
    return 0;
}

bool CPDroppable::GetDropItemType(OpaqueDragRef*, void*, unsigned short, unsigned int*)
{
    return false;
}

bool CPDroppable::GetDropItemDataSize(OpaqueDragRef*, void*, unsigned int, unsigned int*)
{
    return false;
}

bool CPDroppable::GetDropItemData(OpaqueDragRef*, void*, unsigned int, unsigned int, void*)
{
    return false;
}

bool CPDroppable::GetDropItemData(OpaqueDragRef* drag, void* item, unsigned int type, CPHandleStream& stream)
{
    unsigned int size = 0;
    if (!GetDropItemDataSize(drag, item, type, &size))
        return false;
    CPStackHandle block(static_cast<long>(size));
    CPStackHandleLock lock(block);
    if (!GetDropItemData(drag, item, type, size, static_cast<char*>(lock)))
        return false;
    // Writing comes last, once the size and the bytes have both been obtained, so a refusal at
    // either step leaves the stream unwritten.
    stream.WriteData(static_cast<char*>(lock), size);
    return true;
}

bool CPDroppable::GetDropFileTypes(OpaqueDragRef* drag, void* item, unsigned int* creator, unsigned int* fileType)
{
    const unsigned short count = GetDropItemTypesCount(drag, item);
    // The index is wider than the count: at a count of 65535 a 16-bit index would wrap to 0 and
    // the loop would never end.
    for (unsigned int index = 1; index <= count; ++index) {
        unsigned int type = 0;
        if (!GetDropItemType(drag, item, static_cast<unsigned short>(index), &type) || type != kCPFileFlavorType)
            continue;
        CPHFSFlavor record{};
        // A failed read moves on to the next flavour: with 'hfs ' at 2 and 3 and only 3
        // delivering, the outputs come from 3. Either output may be null.
        if (GetDropItemData(drag, item, type, sizeof record, &record)) {
            if (creator)
                *creator = record.fileCreator;
            if (fileType)
                *fileType = record.fileType;
            return true;
        }
    }
    return false;
}

bool CPDroppable::GetDropFile(OpaqueDragRef*, void*, CPFileSpec*)
{
    return false;
}
