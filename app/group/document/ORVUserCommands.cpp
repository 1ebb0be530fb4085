// The group's answers to its commands, read from its command table, and
// its listening to member accounts and to the container, with what it does
// as a member account opens or starts closing.

#include "app/group/document/ORVUserCommands.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/application/ORVContainer.h"
#include "app/application/ORVDocumentModule.h"
#include "app/group/document/ORVEuro.h"
#include "app/group/document/ORVGroupCommandTable.h"
#include "app/group/document/ORVGroupCommands.h"
#include "app/group/document/ORVGroupCompteInterface.h"
#include "app/group/document/ORVUserCommandServices.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesFacets.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"

namespace {

ORVUserCommandServices* gUserCommandServices = nullptr;

// String list 407 entry 9: how the currency-conversion item reads.
constexpr short kCommandNamesList = 407;
constexpr short kChangeDeviseRefName = 9;

// 'CPTE' messages of an account that the group follows.
constexpr unsigned int kCompteMessage = 'CPTE';

unsigned char* AppendDecimal(unsigned char* text, unsigned value, int width)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%0*u", width, value);
    for (const char* c = digits; *c; ++c)
        CPStrConcat(text, *c);
    return text;
}

void TrimBlanks(unsigned char* text)
{
    while (text[0] > 0 && text[text[0]] == ' ')
        --text[0];
    short lead = 0;
    while (lead < text[0] && text[1 + lead] == ' ')
        ++lead;
    if (lead > 0)
        CPStrDelete(text, 1, lead);
}

void AppendCut(unsigned char* out, const unsigned char* text)
{
    const short room = static_cast<short>(kORVUserCopyNameMax - out[0]);
    const short taken = std::min<short>(room, text[0]);
    if (taken <= 0)
        return;
    std::memcpy(out + 1 + out[0], text + 1, static_cast<std::size_t>(taken));
    out[0] = static_cast<unsigned char>(out[0] + taken);
}

}  // namespace

ORVUserCommandServices* ORVSetUserCommandServices(ORVUserCommandServices* services)
{
    ORVUserCommandServices* previous = gUserCommandServices;
    gUserCommandServices = services;
    return previous;
}

ORVUserCommandServices* ORVGetUserCommandServices()
{
    return gUserCommandServices;
}

// Names

unsigned char* ORVDatedSaveName(unsigned short year, unsigned short month, unsigned short day,
                                const unsigned char* groupName, unsigned char* out)
{
    out[0] = 0;
    AppendDecimal(out, year, 4);
    CPStrConcat(out, '-');
    AppendDecimal(out, month, 2);
    CPStrConcat(out, '-');
    AppendDecimal(out, day, 2);
    CPStrConcat(out, ' ');
    // Mac Roman holds one character per byte: a cut never splits one.
    AppendCut(out, groupName);
    return out;
}

unsigned char* ORVFileSafeDeviseCode(const unsigned char* code, unsigned char* out)
{
    unsigned char safe[256];
    safe[0] = 0;
    for (short i = 1; i <= code[0]; ++i) {
        unsigned char c = code[i];
        if (c == ' ')
            continue;
        if (c == '/' || c < 0x20 || c == 0x7F || (c == '.' && safe[0] == 0))
            c = '_';
        safe[++safe[0]] = c;
    }
    return CPStrCopy(safe, out);
}

unsigned char* ORVDeviseCopyName(const unsigned char* name, const unsigned char* separator, const unsigned char* code,
                                 unsigned char* out)
{
    unsigned char base[256];
    CPStrCopy(name, base);
    const short open = CPStrPos(base, '[', false);
    if (open > 0 && open + 4 <= base[0] && base[open + 4] == ']')
        base[0] = static_cast<unsigned char>(open - 1);
    TrimBlanks(base);

    unsigned char suffix[256];
    CPStrCopy(separator, suffix);
    unsigned char safeCode[256];
    CPStrConcat(suffix, ORVFileSafeDeviseCode(code, safeCode));
    CPStrConcat(suffix, ']');

    // The suffix always survives; the name gives way.
    out[0] = 0;
    const short room = static_cast<short>(kORVUserCopyNameMax - std::min<short>(suffix[0], kORVUserCopyNameMax));
    if (base[0] > room)
        base[0] = static_cast<unsigned char>(room);
    AppendCut(out, base);
    AppendCut(out, suffix);
    return out;
}

// The commands

bool ORVUserPreferences::GetCommandState(unsigned long command, bool* enabled, bool*)
{
    const ORVGroupCommand* known = ORVFindGroupCommand(command);
    if (!known || known->rule == ORVGroupCommandRule::WindowOnly)
        return false;
    bool on = true;
    switch (known->rule) {
        case ORVGroupCommandRule::WindowOnly:
        case ORVGroupCommandRule::Never: on = false; break;
        case ORVGroupCommandRule::Always: on = true; break;
        case ORVGroupCommandRule::Tax: on = HasTVA(); break;
        case ORVGroupCommandRule::NotEuro: on = GetDeviseRef() != DeviseNameToCode(kORVEuroName); break;
    }
    if (enabled)
        *enabled = on;
    // The item of the file menu reads as the change of reference currency
    // whatever its description says.
    if (command == kORVUserConvertToDeviseCommand) {
        unsigned char name[256];
        SetCommandName(command, CPStrGet(kCommandNamesList, kChangeDeviseRefName, name));
    }
    return true;
}

bool ORVUserPreferences::DoCommand(unsigned long command)
{
    const ORVGroupCommand* known = ORVFindGroupCommand(command);
    if (!known || known->rule == ORVGroupCommandRule::WindowOnly)
        return false;
    if (known->run)
        known->run(*this);
    return true;
}

// Messages of the members and of the container

void ORVUserPreferences::ListenToComptes(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    if (message == kORVContainerMessage) {
        // Only these two codes carry an account: the others carry a group
        // or nothing, which is not to be looked at as an account.
        if (code != kORVCompteOpened && code != kORVCompteClosed)
            return;
        auto* document = static_cast<ORVCompteDocumentInterface*>(data);
        auto* compte = dynamic_cast<ORVGroupCompteInterface*>(document);
        if (!compte)
            return;
        if (code == kORVCompteOpened)
            CompteOpened(*compte);
        else
            CompteBeingClosed(*compte);
        return;
    }
    if (message != kCompteMessage || !from)
        return;
    // Only the codes below concern the group: the others (every edit of an
    // operation above all) cost no search through the member files.
    switch (code) {
        case 2:
        case 3:
        case 15:
        case 16:
        case 17:
        case 18:
        case 19:
        case 22:
        case 23:
        case 24:
        case 20:  // a bulk change starts
        case 21:  // and ends
            break;
        default: return;
    }
    ORVGroupCompteInterface* compte = nullptr;
    for (unsigned int n = 1; n <= mFacets->listenedComptes.GetNumItems() && !compte; ++n) {
        ORVGroupCompteInterface* listened = mFacets->listenedComptes.GetObject(n);
        if (&listened->GetBroadcaster() == from)
            compte = listened;
    }
    if (!compte)
        return;
    // Inside a bulk change of a member, a name joining its lists only makes
    // the check at its end due: the member's place in the group, a look-up
    // through every member's file, was found as the change began.
    const bool joined = (code >= 15 && code <= 17) || (code >= 22 && code <= 24);
    if (joined && mFacets->takingGroupLists.contains(compte))
        return;
    if (auto bulk = mFacets->bulkComptes.find(compte); joined && bulk != mFacets->bulkComptes.end()) {
        bulk->second.second = true;
        return;
    }
    short position = 0;
    if (!GetCompteIndex(*compte, &position))
        return;
    switch (code) {
        case 2:   // bank information
        case 3:   // owner's address
        case 18:  // account type
        case 19:  // securities flag
            SaveCompteInfos(*compte, position);
            break;
        case 15:  // a category, assignment, payment mode, VAT rate, third
        case 16:  // party or deal joined the account's lists
        case 17:
        case 22:
        case 23:
        case 24:
            // Outside a bulk change; inside one, the check waits for its end
            // rather than run for each name it brings, each reading every
            // name of the lists.
            CheckCompte(*compte);
            break;
        case 20: ++mFacets->bulkComptes[compte].first; break;
        case 21: {
            auto bulk = mFacets->bulkComptes.find(compte);
            if (bulk == mFacets->bulkComptes.end() || --bulk->second.first > 0)
                break;
            const bool due = bulk->second.second;
            mFacets->bulkComptes.erase(bulk);
            if (due)
                CheckCompte(*compte);
            break;
        }
        default: break;
    }
}

// An account opens or starts closing

void ORVUserPreferences::CompteOpened(ORVGroupCompteInterface& compte)
{
    short position = 0;
    if (!GetCompteIndex(compte, &position))
        return;
    CheckCompte(compte);
    BroadcastMessage(kORVUserMessage, kORVUserCompteOpened, &compte);
    compte.GetBroadcaster().AddListener(this, true);
    mFacets->listenedComptes.AddUniqueObject(&compte);
}

void ORVUserPreferences::CompteBeingClosed(ORVGroupCompteInterface& compte)
{
    short position = 0;
    if (!GetCompteIndex(compte, &position))
        return;
    // Whether its summary is written or not, the group lets go of the
    // account and its modules hear of it: none may keep an account that is
    // going. The first failure then reaches the closing.
    // An account let go unsaved leaves the group its summary of its file
    // as it is.
    CPFirstFailure steps;
    steps.Try([&] {
        if (!Application() || !Application()->IsLettingGo())
            SaveCompteInfos(compte, position);
    });
    mFacets->bulkComptes.erase(&compte);
    if (mFacets->listenedComptes.RemoveObject(&compte))
        compte.GetBroadcaster().RemoveListener(this);
    steps.Try([&] { BroadcastMessage(kORVUserMessage, kORVUserCompteBeingClosed, &compte); });
    steps.Rethrow();
}

// Checking accounts against the group

void ORVUserPreferences::TakeGroupLists(ORVGroupCompteInterface& compte, const std::function<void()>& take)
{
    // A copy run inside another leaves the mark to the outer one.
    const bool marked = mFacets->takingGroupLists.insert(&compte).second;
    struct Unmark {
        ORVUserPreferences& group;
        ORVGroupCompteInterface& compte;
        bool marked;
        ~Unmark()
        {
            if (marked)
                group.mFacets->takingGroupLists.erase(&compte);
        }
    } unmark{*this, compte, marked};
    take();
}

void ORVUserPreferences::CheckComptes()
{
    for (short n = 1; n <= GetNbOfComptes(); ++n) {
        ORVGroupCompteInterface* compte = nullptr;
        if (GetNthCompte(n, &compte, false))
            CheckCompte(*compte);
    }
}
