/*
 * Tests the drop, drag and keyboard focus classes with null drag references, so no system drag is
 * needed. FakeDrop and RecordingDrag override the elementary operations, and the composed ones
 * inherited from the base classes run on top of them: reading file types, and moving item data
 * into or out of a stream. Output variables start with recognisable values, so a failed call that
 * wrote to them would show.
 */
#include "framework/core/CPMemory.h"
#include "framework/persistence/CPStream.h"
#include "framework/ui/CPDragDrop.h"
#include "framework/ui/CPFocusHandler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr unsigned int kText = 0x54455854;  // 'TEXT'

// One drag item offering flavours; a flavour without data fails to deliver.
struct Flavor {
    unsigned int type;
    // Empty means that the flavour is announced but cannot be delivered. An empty string is
    // different: it is delivered, with size 0.
    std::optional<std::string> data;
    // When false, the size query fails even though the data is there.
    bool sizeKnown = true;
};

// Serves the flavours in list order. Overriding one GetDropItemData hides the base's stream
// overload, so the using declaration brings it back for the tests.
class FakeDrop : public CPDroppable {
public:
    FakeDrop() : CPDroppable(nullptr) {}
    std::vector<Flavor> flavors;

    unsigned short GetDropItemTypesCount(OpaqueDragRef*, void*) override
    {
        return static_cast<unsigned short>(flavors.size());
    }
    bool GetDropItemType(OpaqueDragRef*, void*, unsigned short index, unsigned int* type) override
    {
        // Indexes count from one: with two flavours, 1 and 2 are valid, while 0 and 3 return false
        // and leave type unwritten.
        if (index < 1 || index > flavors.size())
            return false;
        *type = flavors[index - 1].type;
        return true;
    }
    bool GetDropItemDataSize(OpaqueDragRef*, void*, unsigned int type, unsigned int* size) override
    {
        // Looks at the first flavour of the type alone. If that one has no data the query fails,
        // even when a later one of the same type could deliver.
        const Flavor* flavor = Find(type);
        if (!flavor || !flavor->sizeKnown || !flavor->data)
            return false;
        *size = static_cast<unsigned int>(flavor->data->size());
        return true;
    }
    // Delivers the first flavour of the type that has data of that size.
    bool GetDropItemData(OpaqueDragRef*, void*, unsigned int type, unsigned int size, void* data) override
    {
        for (const Flavor& flavor : flavors) {
            // The size must match exactly, so the 40-byte file record in the cases below is not
            // delivered to a caller asking for another size.
            if (flavor.type == type && flavor.data && flavor.data->size() == size) {
                std::memcpy(data, flavor.data->data(), size);
                return true;
            }
        }
        return false;
    }
    using CPDroppable::GetDropItemData;

private:
    const Flavor* Find(unsigned int type) const
    {
        for (const Flavor& flavor : flavors)
            if (flavor.type == type)
                return &flavor;
        return nullptr;
    }
};

std::string FileRecord(unsigned int fileType, unsigned int creator)
{
    // Zeroed first, so the fields not set here have known contents. The string is built with an
    // explicit length and keeps the zero bytes.
    CPHFSFlavor record{};
    record.fileType = fileType;
    record.fileCreator = creator;
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

TEST(DropTarget, FileTypesComeFromTheFirstFileFlavourThatDelivers)
{
    struct Case {
        const char* name;
        std::vector<Flavor> flavors;
        // Creator first, then type, the reverse of FileRecord's parameters: FileRecord('CPT3',
        // 'ORVL') is expected back as the pair ('ORVL', 'CPT3').
        std::optional<std::pair<unsigned int, unsigned int>> creatorAndType;
    };
    const Case cases[] = {
        {"no flavour", {}, std::nullopt},
        {"text only", {{kText, std::string("abc")}}, std::nullopt},
        {"text then file",
         {{kText, std::string("abc")}, {kCPFileFlavorType, FileRecord('CPT3', 'ORVL')}},
         std::pair<unsigned int, unsigned int>('ORVL', 'CPT3')},
        {"file that fails, then one that delivers",
         {{kCPFileFlavorType, std::nullopt}, {kCPFileFlavorType, FileRecord('SOC3', 'ORVX')}},
         std::pair<unsigned int, unsigned int>('ORVX', 'SOC3')},
        {"file record of the wrong size", {{kCPFileFlavorType, std::string(40, 'x')}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDrop drop;
        drop.flavors = c.flavors;
        // Without a usable file flavour these must still be 1 and 2 afterwards, which is what
        // value_or supplies as the expected pair.
        unsigned int creator = 1, fileType = 2;
        EXPECT_EQ(drop.GetDropFileTypes(nullptr, nullptr, &creator, &fileType), c.creatorAndType.has_value());
        const auto expected = c.creatorAndType.value_or(std::pair<unsigned int, unsigned int>(1, 2));
        EXPECT_EQ(creator, expected.first);
        EXPECT_EQ(fileType, expected.second);
    }
}

TEST(DropTarget, ItemDataGoesIntoTheStreamOnlyWhenDelivered)
{
    struct Case {
        const char* name;
        Flavor flavor;
        bool delivered;
        const char* content;  // the stream "head", written from position 2
        unsigned int marker;
    };
    // On delivery the data overwrites from position 2: "he" plus "data" gives 6 bytes and a marker
    // at 6. The empty item counts as delivered too, but leaves both content and marker as they
    // were.
    const Case cases[] = {
        {"size query fails", {kText, std::string("data"), false}, false, "head", 2},
        {"no data", {kText, std::nullopt}, false, "head", 2},
        {"delivered", {kText, std::string("data")}, true, "hedata", 6},
        {"empty", {kText, std::string()}, true, "head", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDrop drop;
        drop.flavors = {c.flavor};
        CPHandleStream stream(true, true);
        stream.WriteData("head", 4);
        stream.SetMarker(2, kCPFromStart);

        EXPECT_EQ(drop.GetDropItemData(nullptr, nullptr, kText, stream), c.delivered);

        std::string content(stream.GetLength(), '\0');
        // A Handle points to a pointer to the bytes, hence the extra dereference.
        std::memcpy(content.data(), *static_cast<Handle>(stream), content.size());
        EXPECT_EQ(content, c.content);
        EXPECT_EQ(stream.GetMarker(), c.marker);
    }
}

TEST(DropTarget, ElementaryOperationsAreInert)
{
    CPDroppable drop(nullptr);
    unsigned int type = 7, size = 7;
    char byte = 'x';
    EXPECT_EQ(drop.GetDropItemsCount(nullptr), 0);
    EXPECT_FALSE(drop.GetDropItemType(nullptr, nullptr, 1, &type));
    EXPECT_FALSE(drop.GetDropItemDataSize(nullptr, nullptr, kText, &size));
    EXPECT_FALSE(drop.GetDropItemData(nullptr, nullptr, kText, 1, &byte));
    EXPECT_FALSE(drop.AcceptDrop(nullptr, nullptr));
    EXPECT_EQ(type, 7u);
    EXPECT_EQ(size, 7u);
    EXPECT_EQ(byte, 'x');
}

// Catches what the stream overload passes on to the elementary one. The using declaration keeps
// that overload visible beside the override.
class RecordingDrag : public CPDraggable {
public:
    std::vector<std::pair<unsigned int, std::string>> added;
    using CPDraggable::AddDragData;
    void AddDragData(OpaqueDragRef*, void*, unsigned int type, unsigned int size, void* data, bool) override
    {
        // Copies the bytes during the call, so the record does not depend on the stream's memory
        // afterwards.
        added.emplace_back(type, std::string(static_cast<char*>(data), size));
    }
};

TEST(DragSource, AStreamIsAddedWholeAndItsHandleLeftAsItWas)
{
    RecordingDrag drag;
    CPHandleStream stream(true, true);
    stream.WriteData("payload", 7);

    drag.AddDragData(nullptr, nullptr, kText, stream, false);

    ASSERT_EQ(drag.added.size(), 1u);
    EXPECT_EQ(drag.added[0], (std::pair<unsigned int, std::string>(kText, "payload")));
    // The handle was unlocked before the call and must be so again, or its block could no longer
    // move.
    EXPECT_FALSE(CPIsHandleLocked(stream));
}

TEST(FocusHandler, FocusFollowsBecomeAndLoose)
{
    CPFocusHandler handler;
    EXPECT_FALSE(handler.HasFocus());
    handler.BecomeFocus();
    EXPECT_TRUE(handler.HasFocus());
    handler.LooseFocus();
    EXPECT_FALSE(handler.HasFocus());
    // The base class takes no keys and reports the key as not handled.
    EXPECT_FALSE(handler.HandleKeyDown(30, 0x0100));
}

}  // namespace
