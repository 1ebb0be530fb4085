#pragma once
// How most layout loaders turn a reader's entries into lines: the header,
// then each entry as a statement line, or as a card line in card mode for
// the layouts that honour it, its label cut to the record's 128 characters.

#include <string>
#include <string_view>
#include <type_traits>

#include "app/banks/loading/ORVBanqueLoader.h"
#include "app/banks/loading/ORVDetectorChain.h"
#include "app/banks/loading/ORVStatementEntries.h"

class CPStream;

// A statement line's label holds at most this.
inline constexpr std::size_t kORVLayoutLabelLength = 128;

// The entries `next` reads from `source`, after the header
// `Reader::GetHeader` reads, as statement lines (with `cards`, as card lines
// in card mode); `kept` sees each entry written. `next` may tell that it
// stopped at the line its layout ends with. `reference` gives a statement
// line's reference (a view of the entry), empty without it. Finishes the load.
template <class Reader, class Header, class Entry, class Next, class Kept>
void ORVLoadLayoutLines(ORVStatementEntries& entries, CPStream& source, Reader& reader, Next next, Kept kept,
                        bool cards = false, std::string_view (*reference)(const Entry&) = nullptr)
{
    Header header;
    if (reader.GetHeader(&header)) {
        const bool cardLines = cards && entries.CardMode();
        if (cardLines)
            entries.BeforeCards();
        Entry entry;
        entries.ReadEntries(source, [&](bool* lastLine) {
            if (!next(reader, header, entry, lastLine))
                return false;
            const std::string_view label = std::string_view(entry.label).substr(0, kORVLayoutLabelLength);
            const std::string_view pieceNumber = reference ? reference(entry) : std::string_view();
            if (cardLines ? entries.AddCardLine(entry.date, entry.amount, label)
                          : entries.AddStatementLine(entry.date, entry.amount, label, pieceNumber))
                kept(entry);
            return true;
        });
    }
    entries.Finish();
}

// Nothing more is done with an entry kept.
inline constexpr auto kORVLayoutNothingMore = [](const auto&) {};
// The entry read by the reader's GetEcriture(header, entry).
inline constexpr auto kORVLayoutNextOf = [](auto& reader, auto& header, auto& entry, bool*) {
    return reader.GetEcriture(header, &entry);
};

// The row of a layout read on one view of the statement (`Member` of the
// views) whose loader takes the may-ask flag.
template <class View, View ORVStatementViews::*Member, bool (*Detect)(View&),
          void (ORVBanqueLoader::*Load)(CPStream&, View&, bool)>
ORVDetectorRow ORVAskingLayoutRow(const char* detector, const char* loader)
{
    return {detector,
            loader,
            std::is_same_v<View, CPCSVStream> ? ORVStatementView::kCSV : ORVStatementView::kTabCr,
            true,
            [](const CPFileSpec&, ORVStatementViews& views) { return Detect(views.*Member); },
            [](ORVBanqueLoader& banque, CPStream& data, ORVStatementViews& views, bool mayAsk) {
                (banque.*Load)(data, views.*Member, mayAsk);
            }};
}
