#pragma once
// What a main window keeps of a display it has left: the view state the
// display gave (scroll positions, selections, columns, the page of a
// preview ...) under the keys (document id, display id, state reference),
// given back to the display when it is shown again in the same window. A
// display fills the fields its own view has and leaves the others at their
// defaults.

#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPCollections.h"
#include "framework/core/CPGeometry.h"
#include "framework/lists/CPListHeaderItem.h"
#include "framework/lists/CPTableDisplayInfos.h"
#include "framework/persistence/CPEncodableArray.h"

#include <cstdint>
#include <memory>

class ORVSelectionMask;

// One change of one operation of an account whose register is not shown.
struct ORVMainWindowOpChange {
    std::int32_t operationID = 0;  // the operation's data id
    std::uint32_t index = 0;       // its index in the account
    // For a modification, the operation as it was before; else a default one.
    Operation operation{};
};
using ORVMainWindowOpChanges = CPArray_T<ORVMainWindowOpChange>;

// A table's scroll position, whole: a table may be taller or wider than
// 16 bits of pixels.
struct ORVTableScroll {
    std::int32_t h = 0;
    std::int32_t v = 0;
};

class ORVDisplayState {
public:
    ORVDisplayState() = default;
    virtual ~ORVDisplayState();
    ORVDisplayState(const ORVDisplayState&) = delete;
    ORVDisplayState& operator=(const ORVDisplayState&) = delete;

    // The keys.
    short documentID = 0;
    short displayID = 0;
    // The document the display shows, 0 for none: a group as its
    // ORVUserDocumentInterface*, an account as its ORVCompteDocumentInterface*.
    long stateRef = 0;

    std::int32_t listScroll = 0;
    CPArray_T<long> listSelection{5};
    CPEncodableArray_T<CPListHeaderItem> listColumns{5};
    std::int32_t value1 = 0;
    std::int32_t value2 = 0;
    std::uint32_t calendarDate = 0;
    std::uint32_t calendarDay = 0;
    ORVTableScroll tableScroll;
    CPArray_T<CPTableSelectionItem> tableSelection{5};
    CPTableSelectionItem tableSelectionItem;
    unsigned char text[256] = {};  // length-prefixed
    bool flag = false;
    // The selection criteria of a detail display; null for the default
    // criteria.
    std::shared_ptr<ORVSelectionMask> selectionMask;
    std::int32_t paneID = 0;
    std::int32_t previewPage = 1;
    std::int32_t previewZoom = 1;

    // The same for the display's sub-view.
    std::int32_t subListScroll = 0;
    CPArray_T<long> subListSelection{5};
    CPEncodableArray_T<CPListHeaderItem> subListColumns{5};
    std::int32_t subValue1 = 0;
    std::int32_t subValue2 = 0;
    ORVTableScroll subTableScroll;
    CPArray_T<CPTableSelectionItem> subTableSelection{5};
    CPTableSelectionItem subTableSelectionItem;
    unsigned char subText[256] = {};
    bool subFlag = false;

    ORVTVAReportInfos vatReportInfos{};
    bool thirdPartySaved = false;
    CPResID thirdParty = 0;  // read only when thirdPartySaved

    // The operations added, modified and deleted in the account of a
    // register state while the register was not shown; null until the
    // first change of each kind.
    std::unique_ptr<ORVMainWindowOpChanges> addedOperations;
    std::unique_ptr<ORVMainWindowOpChanges> modifiedOperations;
    std::unique_ptr<ORVMainWindowOpChanges> deletedOperations;
};
