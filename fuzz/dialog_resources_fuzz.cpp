// The dialog resources of a resource file: an item list with the dialog
// template of its id and one control template, walked and classified as the
// dialog converter does. The input is a 16-bit length and the template's
// bytes, a 16-bit length and the control template's bytes (a length of
// 0xFFFF: no control template), then the item list.

#include "fuzz/FuzzTarget.h"
#include "tools/ORVDialogConverter.h"

#include <optional>
#include <sstream>

namespace {

std::optional<FuzzBytes> takePart(const unsigned char*& data, std::size_t& size)
{
    if (size < 2)
        return std::nullopt;
    const std::size_t length = (std::size_t(data[0]) << 8) | data[1];
    data += 2;
    size -= 2;
    if (length == 0xFFFF)
        return std::nullopt;
    const std::size_t taken = length < size ? length : size;
    FuzzBytes part(data, data + taken);
    data += taken;
    size -= taken;
    return part;
}

void putPart(FuzzBytes& input, const FuzzBytes& part)
{
    input.push_back(static_cast<unsigned char>(part.size() >> 8));
    input.push_back(static_cast<unsigned char>(part.size() & 0xFF));
    input.insert(input.end(), part.begin(), part.end());
}

}  // namespace

void FuzzOne(const unsigned char* data, std::size_t size)
{
    const std::optional<FuzzBytes> dialogTemplate = takePart(data, size);
    const std::optional<FuzzBytes> control = takePart(data, size);
    const std::span<const unsigned char> itemList(data, size);
    std::string out;
    std::ostringstream log;
    const bool whole = ORVConvertItemList(
        128, "liste", dialogTemplate, "dialogue", itemList, [&control](short) { return control; }, out, log);
    FuzzCheck(out.starts_with("\t\tcase 128 :\r\n\t\t\treturn begin_dialog(\""), "an entry opens with its case");
    FuzzCheck(out.ends_with("\t\t\t\t\t\tend_dialog()\r\n"), "an entry is closed with its end line");
    FuzzCheck(whole || !log.str().empty(), "a walk cut short says why");
    // Each item takes 14 bytes of the list at least, and its line at most
    // 1,200 bytes (a title of 255 bytes, each written as up to four when it
    // is a control character, the kind's name, six numbers): a walk that ran
    // past its data would write more.
    const std::size_t items = size >= 2 ? (size - 2) / 14 : 0;
    FuzzCheck(out.size() <= 200 + items * 1200, "every item line stands for an item the list holds");
}

std::vector<FuzzBytes> FuzzSeeds()
{
    const FuzzBytes dialogTemplate = {0, 10, 0, 20, 0, 200, 1, 44, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 128, 0};
    const FuzzBytes control = {0, 5, 0, 5, 0, 25, 0, 105, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 3, 'A', 'b', 'c'};
    const FuzzBytes itemList = {0, 2,                                                      // three items
                                0, 0, 0, 0, 0, 10, 0, 10, 0, 30, 0, 90, 4,   2, 'O', 'K',  // a button
                                0, 0, 0, 0, 0, 40, 0, 10, 0, 60, 0, 90, 7,   2, 1,   44,   // a resource control
                                0, 0, 0, 0, 0, 70, 0, 10, 0, 90, 0, 90, 136, 3, 'N', 'o', 'm', 0};  // static text
    std::vector<FuzzBytes> seeds;
    FuzzBytes input;
    putPart(input, dialogTemplate);
    putPart(input, control);
    input.insert(input.end(), itemList.begin(), itemList.end());
    seeds.push_back(input);
    FuzzBytes bare = {0xFF, 0xFF, 0xFF, 0xFF};
    bare.insert(bare.end(), itemList.begin(), itemList.end());
    seeds.push_back(bare);
    return seeds;
}
