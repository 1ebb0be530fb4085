// Stored selection criteria, as a saved filter is read and applied: the first
// byte picks the block's encoding, the rest is the block. The block is
// checked, then applied to one object with a callback that reads each
// parameter the way the application's criteria do.

#include <cstring>

#include "framework/core/CPDataEncoding.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPSelection.h"
#include "framework/languages/CPFormule.h"
#include "fuzz/FuzzTarget.h"

namespace {

// Maps any byte to one of the three encodings by its remainder, so no input is refused here: 0 and
// 3 give PowerPC, 1 and 4 Intel, 2 and 5 Windows. FuzzSeeds goes through it too, which keeps a
// seed's first byte and its block in agreement.
CPDataEncoding EncodingOf(unsigned char selector)
{
    switch (selector % 3) {
        case 0: return CPMacPowerPCEncoding();
        case 1: return CPMacIntelEncoding();
        default: return CPWindowsEncoding();
    }
}

// The callback FuzzOne hands to ApplySelection. Each branch passes offset on to the function that
// reads or jumps the parameter, even where the value itself is ignored.
bool ReadParam(void*, void*, Handle selection, const CPDataEncoding& encoding, short property, unsigned char flag,
               CPSelectionComparator, CPSelectionParam* param, int* offset)
{
    switch (param->type) {
        // A set flag inverts the answer: a comparison result of 1 gives true with flag 0 and false
        // with flag 1.
        case kCPSelectionDate: return (GetSelectionParamDate(selection, encoding, *param, offset) > 0) != (flag != 0);
        case kCPSelectionCents:
        case kCPSelectionAmount:
            return (GetSelectionParamMontant(selection, encoding, *param, offset) > 0) != (flag != 0);
        case kCPSelectionText: {
            unsigned char text[64];
            GetSelectionParamString(selection, encoding, *param, text, sizeof text, offset);
            // text[0] is the length byte, so a 64-byte buffer holds at most 63 characters after
            // it.
            FuzzCheck(text[0] < sizeof text, "a text read fits its buffer");
            return text[0] > 0;
        }
        default:
            // The parity of the property sends a block through both ways past a parameter: even
            // ones get the content as a handle, which must be disposed here, odd ones only jump
            // it.
            if (property % 2 == 0) {
                Handle content = GetSelectionParamContent(selection, encoding, *param, offset);
                CPDisposeHandle(content);
            } else {
                JumpSelectionParamContent(selection, encoding, *param, offset);
            }
            return flag != 0;
    }
}

// Disposes its handle on every way out of a scope, the rethrow in FuzzOne included. A handle
// belongs to one Owned only.
struct Owned {
    Handle h;
    ~Owned() { CPDisposeHandle(h); }
};

// Copies the block's bytes behind the selector byte, the layout FuzzOne takes apart; the caller
// still owns the block.
FuzzBytes Seed(unsigned char selector, Handle block)
{
    FuzzBytes seed{selector};
    seed.insert(seed.end(), reinterpret_cast<unsigned char*>(*block),
                reinterpret_cast<unsigned char*>(*block) + CPGetHandleSize(block));
    return seed;
}

}  // namespace

void FuzzOne(const unsigned char* data, std::size_t size)
{
    static CPFormuleSelectionService service;
    // The service is static because its address stays installed between inputs; the comma
    // expression makes the installation run once, on the first call.
    static const bool installed = (CPSetSelectionService(&service), true);
    (void)installed;
    // Without a first byte there is no encoding to pick, and size - 1 below would wrap around. A
    // single byte is accepted and gives an empty block.
    if (size == 0)
        return;
    const CPDataEncoding encoding = EncodingOf(data[0]);
    Owned selection{CPNewHandle(data + 1, static_cast<long>(size - 1))};
    bool unused = true;
    // The verdict is only remembered: a block found invalid still goes on to be read and applied.
    const bool valid = IsValidSelection(selection.h, encoding, &unused);
    CPSelection header;
    int offset = 0;
    if (!GetSelection(selection.h, encoding, &header, &offset))
        return;
    try {
        ApplySelection(nullptr, nullptr, selection.h, encoding, header, offset, ReadParam);
    } catch (...) {
        // A block found valid is applied without failure.
        FuzzCheck(!valid, "a valid block applies");
        // A block found invalid may fail, and its exception goes on to the caller of FuzzOne.
        throw;
    }
    CPSelectionCriteria criteria;
    if (valid && FindSelectionCriteria(selection.h, encoding, 1, &criteria, &offset))
        RemoveSelectionCriteria(selection.h, encoding, criteria, offset);
}

std::vector<FuzzBytes> FuzzSeeds()
{
    std::vector<FuzzBytes> seeds;
    for (unsigned char selector = 0; selector < 3; ++selector) {
        const CPDataEncoding e = EncodingOf(selector);
        Owned selection{NewSelection(e)};
        // Takes over param and disposes it with the criteria on return, so callers pass a fresh
        // handle and keep no Owned on it.
        const auto add = [&](CPSelectionOperator op, short property, Handle param) {
            Owned owned{param};
            Owned criteria{NewSelectionCriteria(op, property, false, static_cast<CPSelectionComparator>(0), param, e)};
            AddCriteriaToSelection(selection.h, e, criteria.h);
        };
        const unsigned char text[] = "\x05Loyer";
        add(kCPSelectionAnd, 1, NewSelectionParam(kCPSelectionText, text, sizeof text - 1, e));
        // The literal is split because the hex escape would otherwise take in the D, e and b that
        // follow it. The length byte 9 counts the characters of the second part.
        const unsigned char dateText[] =
            "\x09"
            "DebM()-30";
        add(kCPSelectionOr, 2, NewSelectionParam(kCPSelectionText, dateText, sizeof dateText - 1, e));
        const double amount = 19.99;
        Owned range{NewSelectionRange(false, e)};
        Owned low{NewSelectionParam(kCPSelectionAmount, &amount, sizeof amount, e)};
        Owned high{NewSelectionParam(kCPSelectionAmount, &amount, sizeof amount, e)};
        AddSelectionParamToRange(range.h, e, low.h);
        AddSelectionParamToRange(range.h, e, high.h);
        add(kCPSelectionAndNot, 3, NewSelectionParam(kCPSelectionRange, range.h, e));
        Owned list{NewSelectionList(kCPSelectionListAny, e)};
        const unsigned char opaque[] = {1, 2, 3};
        Owned item{NewSelectionParam(static_cast<CPSelectionParamType>(20), opaque, sizeof opaque, e)};
        // One item added twice makes a list of two, while its handle is still disposed once, by
        // item.
        AddSelectionParamToList(list.h, e, item.h);
        AddSelectionParamToList(list.h, e, item.h);
        add(kCPSelectionAnd, 4, NewSelectionParam(kCPSelectionList, list.h, e));
        seeds.push_back(Seed(selector, selection.h));
    }
    return seeds;
}
