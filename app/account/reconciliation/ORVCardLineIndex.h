#pragma once
// The card lines of the reconciliation module's downloaded lines, by date
// and label: a card statement is checked for lines already held without a
// walk over every line for each of its lines. The index follows the lines
// added to the array it listens to and is made again, at the next look-up,
// after any other change.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/account/reconciliation/ORVInternetDataItem.h"
#include "app/account/reconciliation/ORVInternetLines.h"
#include "framework/core/CPCollaborators.h"

class ORVCardLineIndex : public CPListener {
public:
    struct Entry {
        std::string number;
        double amount = 0;
    };

    // The array must outlive the index.
    explicit ORVCardLineIndex(ORVInternetLines& lines);

    // The card lines of that date and label; null when there are none.
    const std::vector<Entry>* Find(CPDate date, const unsigned char* label);

    void ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data) override;

private:
    // The date's bytes, then the label's, made in `room`.
    static std::string_view Key(CPDate date, const unsigned char* label, char (&room)[sizeof(CPDate) + 255]);
    void Add(CPDate date, const unsigned char* label, const unsigned char* number, double amount);

    // Looked up by a key made on the stack, with no text of its own.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    ORVInternetLines* mLines;  // not owned
    std::unordered_map<std::string, std::vector<Entry>, KeyHash, std::equal_to<>> mByKey;
    bool mBuilt = false;
};
