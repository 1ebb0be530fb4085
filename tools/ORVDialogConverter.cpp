/*
 * Turns the dialog item lists of a resource file into the text of a switch with one case per list.
 * The program entry checks its arguments and calls ORVConvertDLOGtoCocoa, which opens the
 * resources, pairs each list with the dialog template of the same id and appends its entry to one
 * string. ORVConvertItemList walks the bytes of a list and hands each item to classifyItem, which
 * picks the kind, title and rectangle to write. The helpers that read raw bytes check no bounds,
 * so lengths are tested before they are called. The output file is written once, after the last
 * list has been converted.
 */
#include "tools/ORVDialogConverter.h"

#include "framework/core/CPException.h"
#include "framework/dialogs/CPDialog.h"
#include "framework/persistence/CPFileStream.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPResourceSet.h"
#include "platform/services/MacFileStream.h"
#include "platform/services/MacResourceStorage.h"
#include "system/FileSystem.h"

#include <cstdint>
#include <string_view>

namespace {

// The walk relies on this layout: the rectangle is at 4, the type byte at 12, the length byte at
// 13, and the item's data starts at 14.
constexpr std::size_t kDitlItemHeaderSize = 14;  // reserved 4, rectangle 8, type, length

// Item kinds of the item lists (the low 7 bits of the type byte).
enum : int {
    // These are compared after the top bit of the type byte has been masked off, so a disabled
    // static text stored as 136 still matches 8.
    kDitlUserItemKind = 0,
    kDitlButtonKind = 4,
    kDitlCheckBoxKind = 5,
    kDitlRadioButtonKind = 6,
    kDitlResourceControlKind = 7,
    kDitlStaticTextKind = 8,
    kDitlEditTextKind = 16,
    kDitlIconKind = 32,
    kDitlPictureKind = 64,
};

// Kinds of the dialog framework written into the file; 99 an unrecognised
// control (written, like 0, with an empty type field).
constexpr int kNoItemKind = 0;
constexpr int kUnrecognisedControl = 99;

// The members stand in the stored order, top, left, bottom, right, because ditlRectangle fills
// them by position. Reordering them would swap coordinates without any compile error.
struct ItemRectangle {
    int top = 0, left = 0, bottom = 0, right = 0;
    // Only four zeros count as empty. A rectangle with no area but a non-zero corner is still
    // classified.
    bool IsEmpty() const { return top == 0 && left == 0 && bottom == 0 && right == 0; }
};

// Reads two bytes, high byte first, as a signed number: FF F6 gives 65526 and then -10. The caller
// must make sure that at + 1 lies inside the span.
int ditlShort(std::span<const unsigned char> bytes, std::size_t at)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>((bytes[at] << 8) | bytes[at + 1]));
}

// Needs eight readable bytes from `at`.
ItemRectangle ditlRectangle(std::span<const unsigned char> bytes, std::size_t at)
{
    return {ditlShort(bytes, at), ditlShort(bytes, at + 2), ditlShort(bytes, at + 4), ditlShort(bytes, at + 6)};
}

std::string decimalText(long value)
{
    return std::to_string(value);
}

// `bytes` as the inside of a C literal: a quote and a backslash escaped, a
// control character in octal (three digits, which no digit after it can
// join); every other byte as it is.
std::string cLiteralText(const std::string& bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        // Where char is signed, a byte above 0x7F would be negative and pass the test for control
        // characters below. The cast keeps such bytes unescaped.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            text += '\\';
            text += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            // A CR, 13, gives the digits 0, 1 and 5, hence \015. All three are written even when
            // the first is zero, since a shorter escape would absorb a digit following it in the
            // title.
            text += '\\';
            text += static_cast<char>('0' + (byte >> 6));
            text += static_cast<char>('0' + ((byte >> 3) & 7));
            text += static_cast<char>('0' + (byte & 7));
        } else {
            text += c;
        }
    }
    return text;
}

// The framework fills a length-prefixed text: name[0] holds the length and the characters start at
// name + 1.
std::string itemKindName(int kind)
{
    unsigned char name[256];
    CPDialog::GetItemTypeAsString(kind, name);
    return std::string(reinterpret_cast<const char*>(name + 1), name[0]);
}

// The defaults are what gets written for an item that classifyItem accepts without finding a kind:
// no kind and an empty title.
struct ConvertedItem {
    int kind = kNoItemKind;
    ItemRectangle rect;
    std::string title;
};

// The kind of a push button: the default one at position 0.
int pushButtonKind(int position)
{
    return position == 0 ? kItemTypeDefaultButton : kItemTypeButton;
}

// Maps the definition number of a control template to a framework kind. A number not listed here
// still yields a line in the output, unlike an unknown item kind, which ends the walk of its list.
int controlDefinitionKind(int definition, int position)
{
    switch (definition) {
        case 0: return pushButtonKind(position);
        case 1: return kItemTypeCheckBox;
        case 2: return kItemTypeRadioButton;
        case 1008: return kItemTypePopUpItem;
        case 80: return kItemTypeProgressBar;
        case 256: return kItemTypeList;
        default: return kUnrecognisedControl;
    }
}

std::string itemLogLine(const char* label, int position, int type, int disabled, const std::string& data)
{
    return std::string(label) + " " + decimalText(position) + " : " + decimalText(type) + ", disabled " +
           decimalText(disabled) + ", title " + data;
}

// Classifies one item; false for an unknown kind (its log lines written).
bool classifyItem(int position, int type, ItemRectangle rect, const std::string& data, short listID,
                  const ORVControlTemplateLookup& controls, ConvertedItem& line, std::ostream& log, bool& damaged)
{
    // Set before any return, so an item left without a kind still carries its own rectangle. Only
    // a resource control with a usable template replaces it later.
    line.rect = rect;
    if (rect.IsEmpty())
        return true;  // no rectangle: no kind, an empty title
    // The type byte holds two things: 132 is 0x84, which splits into kind 4, a button, and the
    // disabled bit. The disabled state goes to the log only, not into the converted line.
    const int kind = type & 0x7F;
    const int disabled = (type & 0x80) ? 1 : 0;
    // Every case that leaves the switch with break sets a label. The resource control and the
    // default case return by themselves, so the shared log line after the switch never sees a null
    // pointer. A new case must follow one of these two ways.
    const char* label = nullptr;
    switch (kind) {
        case kDitlButtonKind:
            line.kind = pushButtonKind(position);
            line.title = data;
            label = "Button";
            break;
        case kDitlCheckBoxKind:
            line.kind = kItemTypeCheckBox;
            line.title = data;
            label = "Checkbox";
            break;
        case kDitlRadioButtonKind:
            line.kind = kItemTypeRadioButton;
            line.title = data;
            label = "RadioButton";
            break;
        // No title is taken for a user item, nor for an icon or a picture below. Their data bytes
        // appear in the log line only.
        case kDitlUserItemKind:
            line.kind = kItemTypeUserItem;
            label = "UserItem";
            break;
        case kDitlStaticTextKind:
            line.kind = kItemTypeStaticText;
            line.title = data;
            label = "StaticText";
            break;
        case kDitlEditTextKind:
            line.kind = kItemTypeEditText;
            line.title = data;
            label = "EditText";
            break;
        case kDitlIconKind:
            line.kind = kItemTypeIcon;
            label = "Icon";
            break;
        case kDitlPictureKind:
            line.kind = kItemTypePicture;
            label = "Picture";
            break;
        case kDitlResourceControlKind: {
            // Logged here because each path of this case returns before the common log line.
            log << itemLogLine("ResourceControl", position, type, disabled, data) << '\n';
            if (data.size() < 2) {
                log << "DITL " << listID << ", item " << position << ": the resource control holds no control id\n";
                damaged = true;
                return true;
            }
            const short controlID = static_cast<short>(
                ditlShort(std::span(reinterpret_cast<const unsigned char*>(data.data()), data.size()), 0));
            // The lookup may be an empty function. It is tested first because calling an empty
            // std::function throws, and it then counts as a missing template.
            const std::optional<std::vector<unsigned char>> control = controls ? controls(controlID) : std::nullopt;
            if (!control)
                return true;  // a missing template: no kind, an empty title, the item's rectangle
            const std::vector<unsigned char>& bytes = *control;
            // The fields read below are the rectangle at 0, the definition number at 16 and the
            // title's length byte at 22, so 23 bytes are the least that can be read.
            if (bytes.size() < 23) {
                log << "CNTL " << controlID << " (DITL " << listID << ", item " << position
                    << "): the control template is too short\n";
                damaged = true;
                return true;
            }
            const std::size_t titleLength = bytes[22];
            // The title follows its length byte: a length of 5 needs a template of at least 28
            // bytes.
            if (23 + titleLength > bytes.size()) {
                log << "CNTL " << controlID << " (DITL " << listID << ", item " << position
                    << "): the title passes the end of the control template\n";
                damaged = true;
                return true;
            }
            // The template's rectangle takes the place of the one in the item list, so position
            // and size in the output are those of the control.
            line.rect = ditlRectangle(bytes, 0);
            line.kind = controlDefinitionKind(ditlShort(bytes, 16), position);
            line.title.assign(reinterpret_cast<const char*>(bytes.data() + 23), titleLength);
            log << "Is control with title " << line.title << '\n';
            return true;
        }
        default:
            // The value after "control" is bit 2 of the kind, which is set in the button, check
            // box, radio button and resource control kinds, 4 to 7.
            log << "Unknown " << position << " with type " << type << ", item type " << kind << ", control "
                << ((kind & 0x04) ? 1 : 0) << ", disabled " << disabled << ", title " << data << " -> " << kNoItemKind
                << '\n';
            log << "Type de DialogItem inconnu !\n";
            return false;
    }
    log << itemLogLine(label, position, type, disabled, data) << '\n';
    return true;
}

}  // namespace

std::string ORVDialogConverterHead()
{
    // Both macros take their numbers as left, width, top, height. ORVConvertItemList writes its
    // arguments in that same order, so the two must be changed together.
    return "#include 'ORVCocoaDialogs.h'\r\n\r\n"
           "#define begin_dialog(n,c,l,w,t,h) [NSDictionary dictionaryWithObjectsAndKeys: @(n), @\"title\", @(c), "
           "@\"count\", @(l), @\"left\", @(w), @\"width\", @(t), @\"top\", @(h), @\"height\", [NSArray "
           "arrayWithObjects :\r\n"
           "#define add_dialog_item(i,n,p,l,w,t,h) [NSDictionary dictionaryWithObjectsAndKeys: @(i), @\"index\", "
           "@(n), @\"title\", @(p), @\"type\", @(l), @\"left\", @(w), @\"width\", @(t), @\"top\", @(h), "
           "@\"height\", nil],\r\n"
           "#define end_dialog() nil], @\"items\", nil];\r\n\r\n\r\n"
           "\tswitch (theDialogID)\r\n\t{\r\n";
}

bool ORVConvertItemList(short id, const std::string& listName,
                        const std::optional<std::vector<unsigned char>>& dialogTemplate, const std::string& dialogName,
                        std::span<const unsigned char> itemList, const ORVControlTemplateLookup& controls,
                        std::string& out, std::ostream& log)
{
    bool whole = true;
    std::string name = listName;
    // In the order top, left, bottom, right, these defaults come out as left 0, width 300, top 0,
    // height 400.
    ItemRectangle bounds{0, 0, 400, 300};
    if (dialogTemplate) {
        name = dialogName;
        // The template starts with the bounds, so eight bytes are enough here. A shorter one keeps
        // the default bounds but still gives the dialog's name.
        if (dialogTemplate->size() >= 8) {
            bounds = ditlRectangle(*dialogTemplate, 0);
        } else {
            log << "DLOG " << id << ": the dialog template is too short for its bounds\n";
            whole = false;
        }
    }
    // The list stores its item count less one. An empty list holds -1, which is written as a count
    // of 0 and lets the loop below run no turn; a list too short for its count is handled the same
    // way.
    int storedCount = -1;
    if (itemList.size() >= 2) {
        storedCount = ditlShort(itemList, 0);
    } else {
        log << "DITL " << id << ": the item list is too short for its count\n";
        whole = false;
    }

    out += "\t\tcase " + decimalText(id) + " :\r\n";
    // The count comes from the list's own header, not from the lines written after it. Edges
    // become sizes here: left 40 and right 340 are written as 40, 300.
    out += "\t\t\treturn begin_dialog(\"" + cLiteralText(name) + "\", " + decimalText(storedCount + 1) + ", " +
           decimalText(bounds.left) + ", " + decimalText(bounds.right - bounds.left) + ", " + decimalText(bounds.top) +
           ", " + decimalText(bounds.bottom - bounds.top) + ")\r\n";

    // The first item follows the two-byte count.
    std::size_t offset = 2;
    for (int position = 0; position <= storedCount; ++position) {
        // The first test must come first, since the second reads the length byte at offset + 13.
        // The padding byte is not asked for, so a last item of odd length may end exactly with the
        // list.
        if (offset + kDitlItemHeaderSize > itemList.size() ||
            offset + kDitlItemHeaderSize + itemList[offset + 13] > itemList.size()) {
            log << "DITL " << id << ": item " << position << " of " << storedCount + 1
                << " passes the end of the item list; the list ends there\n";
            whole = false;
            break;
        }
        const ItemRectangle rect = ditlRectangle(itemList, offset + 4);
        const int type = itemList[offset + 12];
        const std::size_t length = itemList[offset + 13];
        const std::string data(reinterpret_cast<const char*>(itemList.data() + offset + kDitlItemHeaderSize), length);
        // Items start at even offsets: 5 bytes of data advance by 14 + 5 + 1 = 20. Without the
        // padding, every item after an odd length would be read one byte early.
        offset += kDitlItemHeaderSize + length + (length % 2);

        ConvertedItem line;
        if (!classifyItem(position, type, rect, data, id, controls, line, log, whole)) {
            whole = false;
            break;
        }
        // Item numbers start at 1 in the output, while the default button is chosen by the
        // position counted from 0.
        out += "\t\t\t\t\t\tadd_dialog_item(" + decimalText(position + 1) + ", \"" + cLiteralText(line.title) + "\", " +
               itemKindName(line.kind) + ", " + decimalText(line.rect.left) + ", " +
               decimalText(line.rect.right - line.rect.left) + ", " + decimalText(line.rect.top) + ", " +
               decimalText(line.rect.bottom - line.rect.top) + ")\r\n";
    }
    out += "\t\t\t\t\t\tend_dialog()\r\n";
    return whole;
}

namespace {

std::string resourceNameOf(CPResourceSet& set, short id)
{
    // The buffer starts zeroed, so its length byte reads as 0 and the name comes out empty if the
    // call writes nothing.
    unsigned char name[256] = {};
    set.GetResourceName(id, name);
    return std::string(reinterpret_cast<const char*>(name + 1), name[0]);
}

std::vector<unsigned char> resourceBytesOf(CPResourceSet& set, short id)
{
    // The buffer is sized from the set first, then resized to the count that GetResource returns.
    // An empty resource is not fetched at all.
    std::vector<unsigned char> bytes(set.GetResourceSize(id));
    if (!bytes.empty())
        bytes.resize(set.GetResource(id, nullptr, bytes.data(), static_cast<unsigned int>(bytes.size())));
    return bytes;
}

// The chosen file's resources: its fork (N.rsrc or "._N") when it has one,
// else the file itself as a resource map.
ResFileRefNum openDialogResources(CMacFileStream& stream)
{
    try {
        return stream.OpenResourcesFile(kCPReadAccess, true);
    } catch (const CPException& e) {
        // Only a missing fork leads to the second attempt. Any other error is passed on, so a fork
        // that exists but cannot be opened does not make the file itself be read instead.
        if (e.GetError() != kResourceFileNotFoundError)
            throw;
    }
    return stream.OpenResourcesFile(kCPReadAccess, false);
}

}  // namespace

bool ORVConvertDLOGtoCocoa(const std::filesystem::path& resources, const std::filesystem::path& output,
                           std::ostream& log)
{
    CMacFileStream stream{CPFileSpec(resources)};
    const ResFileRefNum file = openDialogResources(stream);
    MacResourceStorage storage(file);
    CPResourceSet dialogs(storage, 'DLOG', kCPVariableSize);
    CPResourceSet lists(storage, 'DITL', kCPVariableSize);
    CPResourceSet controls(storage, 'CNTL', kCPVariableSize);
    // Holds `controls` by reference, so it must not outlive this call. ORVConvertItemList uses it
    // only while it runs.
    const ORVControlTemplateLookup lookup = [&controls](short id) -> std::optional<std::vector<unsigned char>> {
        if (!controls.ResourceExists(id))
            return std::nullopt;
        return resourceBytesOf(controls, id);
    };

    bool whole = true;
    std::string text = ORVDialogConverterHead();
    const short count = lists.GetResourcesCount();
    // The item lists drive the conversion, numbered from 1: a dialog template with no list of the
    // same id produces no entry.
    for (short n = 1; n <= count; ++n) {
        const short id = lists.GetNthResource(n, false);
        const std::vector<unsigned char> itemList = resourceBytesOf(lists, id);
        std::optional<std::vector<unsigned char>> dialogTemplate;
        std::string dialogName;
        if (dialogs.ResourceExists(id)) {
            dialogTemplate = resourceBytesOf(dialogs, id);
            dialogName = resourceNameOf(dialogs, id);
        }
        log << "DITL : " << dialogName << '\n';
        if (id == 1001)
            log << "DLOG : " << dialogName << '\n';
        // A false result is remembered but does not stop the loop, so the lists after it are still
        // converted.
        if (!ORVConvertItemList(id, resourceNameOf(lists, id), dialogTemplate, dialogName, itemList, lookup, text, log))
            whole = false;
    }
    // By now all resources have been read into `text`, so an exception while reading them leaves
    // an existing output untouched.
    if (const int error = WriteFileAtomically(output, text.data(), text.size()))
        throw CPException(static_cast<short>(error));
    return whole;
}

void ORVConvertDLOGtoWin() {}
void ORVConvertDLOGtoPlist() {}
void ORVConvertSTRtoWin() {}

int ORVDialogConverterMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err)
{
    const char* usage =
        "usage: orvalis-dialog-converter RESOURCES [OUTPUT]   writes the dialog descriptions of RESOURCES\n"
        "       into OUTPUT (RESOURCES followed by \".cp\" when not given)\n";
    if (argc < 2) {
        out << usage;
        return 0;
    }
    if (argc > 3 || argv[1][0] == '\0' || (argc == 3 && argv[2][0] == '\0')) {
        err << usage;
        return 2;
    }
    const std::filesystem::path resources = argv[1];
    std::filesystem::path output = argc == 3 ? std::filesystem::path(argv[2]) : resources;
    // Appends to the whole name instead of replacing the extension: "Main.rsrc" gives
    // "Main.rsrc.cp".
    if (argc < 3)
        output += ".cp";
    try {
        // The log goes to `err`, ahead of the summary line. With status 1 the output file has been
        // written all the same.
        if (!ORVConvertDLOGtoCocoa(resources, output, err)) {
            err << "converted with faults (see above): " << output.string() << '\n';
            return 1;
        }
    } catch (const CPException& e) {
        err << "could not convert " << resources.string() << " into " << output.string() << " (error " << e.GetError()
            << "); nothing was written\n";
        return 2;
    }
    return 0;
}
