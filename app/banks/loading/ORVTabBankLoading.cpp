// The loaders of the People's Bank statements and of CBSL's in their three
// layouts, read on the tab/CR view, and their rows of the detector chain.
// None names the account; in card mode every entry is a card line of the
// current card.

#include <string>
#include <string_view>

#include "app/banks/ORVCBSLStream.h"
#include "app/banks/ORVPeoplesBankStream.h"
#include "app/banks/loading/ORVBanqueLoader.h"
#include "app/banks/loading/ORVLayoutLines.h"
#include "app/banks/loading/ORVStatementEntries.h"
#include "framework/persistence/CPFormattedStream.h"

namespace {

// Entries read by the reader's GetEcriture(entry).
constexpr auto kTabNextOf = [](auto& reader, auto&, auto& entry, bool*) { return reader.GetEcriture(&entry); };

// The CBSL entries, card lines in card mode; the files give no balance, so
// the user may be asked for one.
template <class Reader, class Header>
void LoadCBSLLines(ORVStatementEntries& entries, CPTabCrStream& source, bool mayAsk,
                   std::string_view (*reference)(const CBSL1Ecriture&) = nullptr)
{
    Reader reader(&source);
    ORVLoadLayoutLines<Reader, Header, CBSL1Ecriture>(entries, source, reader, kTabNextOf, kORVLayoutNothingMore, true,
                                                      reference);
    entries.AskSolde(mayAsk);
}

}  // namespace

void ORVBanqueLoader::LoadPeoplesBankData(CPStream& data, CPTabCrStream& source, bool)
{
    ORVStatementEntries entries(Module(), data);
    ORVPeoplesBankStream reader(&source);
    ORVLoadLayoutLines<ORVPeoplesBankStream, PeoplesBankHeader, PeoplesBankEcriture>(
        entries, source, reader, kTabNextOf,
        [&](const PeoplesBankEcriture& e) {
            if (!entries.CardMode())
                entries.KeepRunningSolde(e.date, e.balance);
        },
        true);
}

void ORVBanqueLoader::LoadCBSL1Data(CPStream& data, CPTabCrStream& source, bool mayAsk)
{
    ORVStatementEntries entries(Module(), data);
    LoadCBSLLines<ORVCBSL1Stream, CBSL1Header>(entries, source, mayAsk);
}

void ORVBanqueLoader::LoadCBSL2Data(CPStream& data, CPTabCrStream& source, bool mayAsk)
{
    ORVStatementEntries entries(Module(), data);
    LoadCBSLLines<ORVCBSL2Stream, CBSL2Header>(entries, source, mayAsk);
}

void ORVBanqueLoader::LoadCBSL3Data(CPStream& data, CPTabCrStream& source, bool mayAsk)
{
    ORVStatementEntries entries(Module(), data);
    // Only the fixed columns' cheque number is the line's reference.
    LoadCBSLLines<ORVCBSL3Stream, CBSL3Header>(
        entries, source, mayAsk, [](const CBSL3Ecriture& e) -> std::string_view { return e.chequeNumber; });
}

namespace {

template <bool (*Detect)(CPTabCrStream&), void (ORVBanqueLoader::*Load)(CPStream&, CPTabCrStream&, bool)>
ORVDetectorRow AskingTabRow(const char* detector, const char* loader)
{
    return ORVAskingLayoutRow<CPTabCrStream, &ORVStatementViews::tabCr, Detect, Load>(detector, loader);
}

}  // namespace

ORVDetectorRow ORVPeoplesBankDetectorRow()
{
    return AskingTabRow<&ORVPeoplesBankStream::IsGoodStream, &ORVBanqueLoader::LoadPeoplesBankData>(
        "ORVPeoplesBankStream::IsGoodStream", "LoadPeoplesBankData");
}

ORVDetectorRow ORVCBSL1DetectorRow()
{
    return AskingTabRow<&ORVCBSL1Stream::IsCBSL1Stream, &ORVBanqueLoader::LoadCBSL1Data>(
        "ORVCBSL1Stream::IsCBSL1Stream", "LoadCBSL1Data");
}

ORVDetectorRow ORVCBSL2DetectorRow()
{
    return AskingTabRow<&ORVCBSL2Stream::IsCBSL2Stream, &ORVBanqueLoader::LoadCBSL2Data>(
        "ORVCBSL2Stream::IsCBSL2Stream", "LoadCBSL2Data");
}

ORVDetectorRow ORVCBSL3DetectorRow()
{
    return AskingTabRow<&ORVCBSL3Stream::IsGoodStream, &ORVBanqueLoader::LoadCBSL3Data>("ORVCBSL3Stream::IsGoodStream",
                                                                                        "LoadCBSL3Data");
}
