#include "app/group/assistants/ORVUserSendSoldes.h"

#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVOpeningBalances.h"
#include "app/application/ORVContainer.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/assistants/ORVUserSendSoldesAssistant.h"
#include "app/group/document/ORVGroupCompteInterface.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupCurrencies.h"
#include "app/group/document/ORVGroupMembers.h"
#include "app/group/document/ORVGroupPreferenceBlocks.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/records/ORVUserRecords.h"
#include "app/records/ORVUserViewPrefs.h"
#include "framework/core/CPBase64.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPException.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/internet/CPSendMail.h"
#include "framework/internet/CPWebRequest.h"
#include "framework/ui/CPCalendar.h"
#include "platform/services/GroupCalendar.h"
#include "system/HttpClient.h"
#include "system/MacRoman.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

namespace {

constexpr short kSoldesTexts = 425;
constexpr short kSoldesHeader = 78;
constexpr short kSoldesBanqueLabel = 79;
constexpr short kSoldesReelLabel = 80;
constexpr short kSoldesFinalLabel = 81;
constexpr short kSoldesEncoursLabel = 82;

// The line buffer of an account block and the task's comment.
constexpr std::size_t kSoldesLineMax = 255;
constexpr char kCR = '\r';

// The colours of the final, real and bank balances in the group's list.
constexpr short kFinalColor = 3;
constexpr short kReelColor = 4;
constexpr short kBanqueColor = 5;

constexpr int kMailPort = 25;
constexpr long kMailTimeout = 30;
constexpr CPDate kSecondsPerDay = 86400;

std::string Pascal(const unsigned char* text)
{
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

// Appends as much of `piece` as `text` has room for below `max` characters.
void AppendCut(std::string& text, std::string_view piece, std::size_t max)
{
    if (text.size() < max)
        text.append(piece.substr(0, max - text.size()));
}

std::string Amount(double value, long decimals, bool thousands)
{
    unsigned char text[256] = {0};
    return Pascal(MacNumToStr(value, text, decimals, thousands));
}

std::string Today(CPDate now)
{
    unsigned char text[256] = {0};
    return Pascal(CPDateToStr(now, text));
}

// Mac Roman to ASCII: every character past 127 becomes "?".
std::string LossyAscii(std::string_view macRoman)
{
    std::string ascii(macRoman);
    for (char& c : ascii)
        if (static_cast<unsigned char>(c) > 127)
            c = '?';
    return ascii;
}

// A quoted property-list string, its quotes and backslashes escaped.
std::string Quoted(std::string_view macRoman)
{
    std::string quoted = "\"";
    for (char c : LossyAscii(macRoman)) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

void Entry(std::string& text, const std::string& indent, std::string_view key, const std::string& value)
{
    text += indent + Quoted(key) + " = " + value + ";\n";
}

// The currency's letters, padded with spaces to four characters.
std::string DeviseLetters(const ORVUserPreferences& group, DeviseCode code)
{
    unsigned char name[256] = {0};
    std::string letters =
        code == 0 ? std::string() : Pascal(ORVGroupCurrenciesOf(group).DeviseCodeToName(code, name)).substr(0, 4);
    std::replace(letters.begin(), letters.end(), '\0', ' ');
    letters.resize(4, ' ');
    return letters;
}

// The template with ^1 and ^2 filled, each placeholder once; what is put in
// is never read again for placeholders.
std::string FillTemplate(std::string_view pattern, const std::string& first, const std::string& second)
{
    std::string filled;
    bool firstDone = false;
    bool secondDone = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '^' && i + 1 < pattern.size()) {
            if (pattern[i + 1] == '1' && !firstDone) {
                filled += first;
                firstDone = true;
                ++i;
                continue;
            }
            if (pattern[i + 1] == '2' && !secondDone) {
                filled += second;
                secondDone = true;
                ++i;
                continue;
            }
        }
        filled += pattern[i];
    }
    return filled;
}

void LogLine(const std::string& macRoman)
{
    unsigned char line[256] = {0};
    CPLog(CPSetPascalBytes(line, macRoman));
}

bool SendByMail(ORVUserPreferences& group, const ORVUserSendSoldesPrefs& prefs, const std::string& body)
{
    unsigned char name[256] = {0};
    ORVUserStoreOf(group).GetName(name);
    const unsigned char none[1] = {0};
    CPStackHandle message(body.data(), static_cast<long>(body.size()));
    return CPSendMail(prefs.email, prefs.email, name, message, prefs.emailSMTP, false, none, none, kMailPort, nullptr,
                      kMailTimeout);
}

bool SendToCalendar(ORVUserPreferences& group, ORVUserSendSoldesPrefs& prefs, const std::string& comment,
                    CPDate now)
{
    unsigned char name[256] = {0};
    ORVUserStoreOf(group).GetName(name);
    std::unique_ptr<CPCalendar> calendar = MakeGroupCalendar(name);
    if (!calendar || !calendar->Open(nullptr, nullptr))
        return false;
    CPCalendarToDo* found = nullptr;
    if (prefs.taskID[0] == 0 || !calendar->FindToDo(prefs.taskID, &found) || !found) {
        found = nullptr;
        if (!calendar->AddToDo(&found) || !found) {
            calendar->Close();
            return false;
        }
    }
    std::unique_ptr<CPCalendarToDo> task(found);
    unsigned char text[256] = {0};
    task->SetDate(now);
    task->SetSummary(CPSetPascalBytes(text, std::string_view("Soldes")));
    task->SetComment(CPSetPascalBytes(text, comment));
    const bool written = task->Flush();
    if (written)
        task->GetID(prefs.taskID);
    task.reset();
    try {
        calendar->Close();
    } catch (const CPException&) {
        // The store kept nothing: the task is not there.
        return false;
    }
    return written;
}

bool SendToPhone(ORVUserPreferences& group, ORVUserSendSoldesPrefs& prefs)
{
    if (!gContainer)
        return false;
    unsigned char url[256] = {0};
    unsigned char post[256] = {0};
    if (!gContainer->GetiPhoneSoldesHTTP(url, post, prefs.phoneKey))
        return false;
    // The body holds the key and the balances: over https only.
    const std::string address = Pascal(url);
    if (address.rfind("https://", 0) != 0)
        return false;
    const std::string payload = ORVMakeSoldesPayload(group);
    const std::string encoded = CPBase64EncodeToString(payload.data(), payload.size(), false);
    const std::string body = FillTemplate(LossyAscii(Pascal(post)), LossyAscii(Pascal(prefs.phoneKey)), encoded);

    HttpRequest request;
    request.method = "POST";
    request.url = address;
    request.headerFields.emplace_back("Content-Length", std::to_string(body.size()));
    request.body.assign(body.begin(), body.end());
    // A failure is logged there with the relay's host and the reason only.
    const HttpResponse response = CPSendWebRequest(request);
    const bool accepted = response.ok && response.status >= 200 && response.status <= 299;
    if (!accepted) {
        if (response.status != 0)
            LogLine(Utf8ToMacRoman("Envoi des soldes : HTTP " + std::to_string(response.status) + " " +
                                   response.error + " (" + HttpOutgoingAddress(address).host + ")"));
        return false;
    }
    // The acknowledgement answers in a buffer of its own: the key stays the
    // one the user typed on the phone.
    unsigned char ack[256] = {0};
    CPStrCopy(prefs.phoneKey, ack);
    return gContainer->GetiPhoneSoldesSENT(ack);
}

}  // namespace

std::vector<ORVSoldesCompte> ORVGetSoldesComptes(ORVUserPreferences& group)
{
    std::vector<ORVSoldesCompte> comptes;
    ORVUserDocumentInterface& document = ORVUserDocumentOf(group);
    ORVGroupMembers& members = ORVGroupMembersOf(group);
    // The count is read again at each turn.
    for (short n = 1; n <= document.GetNbOfComptes(); ++n) {
        ORVSoldesCompte figures;
        unsigned char name[256] = {0};
        ORVGroupCompteInterface* open = nullptr;
        if (members.GetNthCompte(n, &open, false) && open) {
            MontantSet soldes;
            if (auto* compte = ORVCompteOf(open)) {
                ORVOpeningBalancesOf(*compte).GetSoldesValues(&soldes);
            } else {
                MontantSet reports, sums, gains;
                open->GetReportValues(&reports);
                open->GetSumsValues(&sums);
                open->GetPlusValues(&gains);
                soldes.pointe = reports.pointe + sums.pointe + gains.pointe;
                soldes.engage = soldes.pointe + reports.engage + sums.engage + gains.engage;
                soldes.prevu = soldes.engage + reports.prevu + sums.prevu + gains.prevu;
            }
            figures.banque = soldes.pointe;
            figures.reel = soldes.engage;
            figures.final = soldes.prevu;
            figures.encours = open->GetEncoursCartes();
            figures.devise = open->GetCompteDevise();
            open->GetName(name);
        } else {
            short id = 0;
            UserCompte entry;
            if (!document.GetNthCompte(n, &id) || !members.GetCompteInfos(n, &entry))
                continue;
            const double pointe = entry.reports.pointe + entry.sums.pointe + entry.plusValues.pointe;
            const double engage = entry.reports.engage + entry.sums.engage + entry.plusValues.engage;
            const double prevu = entry.reports.prevu + entry.sums.prevu + entry.plusValues.prevu;
            figures.banque = pointe;
            figures.reel = pointe + engage;
            figures.final = pointe + engage + prevu;
            figures.encours = entry.encours;
            figures.devise = document.DeviseIdToCode(entry.devise);
            ORVUserStoreOf(group).GetComptes().GetResourceName(id, name);
        }
        figures.name = Pascal(name);
        comptes.push_back(std::move(figures));
    }
    return comptes;
}

namespace {

ORVSoldesText MakeSoldesText(const std::vector<ORVSoldesCompte>& comptes, CPDate now)
{
    ORVSoldesText text;
    CPString header(kSoldesTexts, kSoldesHeader);
    unsigned char date[256] = {0};
    CPDateToStr(now, date);
    CPStrInsertVar(header, 1, date);
    const std::string line = Pascal(header) + kCR;
    text.body = line;
    AppendCut(text.comment, line, kSoldesLineMax);
    const std::string labels[] = {Pascal(CPString(kSoldesTexts, kSoldesBanqueLabel)),
                                  Pascal(CPString(kSoldesTexts, kSoldesReelLabel)),
                                  Pascal(CPString(kSoldesTexts, kSoldesFinalLabel)),
                                  Pascal(CPString(kSoldesTexts, kSoldesEncoursLabel))};
    for (const ORVSoldesCompte& compte : comptes) {
        std::string block;
        const double amounts[] = {compte.banque, compte.reel, compte.final, compte.encours};
        AppendCut(block, std::string(1, kCR) + compte.name + ":" + kCR, kSoldesLineMax);
        for (std::size_t i = 0; i < 4; ++i) {
            if (i > 0)
                AppendCut(block, ", ", kSoldesLineMax);
            AppendCut(block, labels[i] + Amount(amounts[i], 0, false), kSoldesLineMax);
        }
        text.body += block;
        AppendCut(text.comment, block, kSoldesLineMax);
    }
    return text;
}

std::string MakeSoldesPayload(ORVUserPreferences& group, const std::vector<ORVSoldesCompte>& comptes, CPDate now)
{
    ORVUserDocumentInterface& document = ORVUserDocumentOf(group);
    std::string text = "{\n";
    const std::string indent = "    ";
    Entry(text, indent, "version", Quoted("1.0"));
    Entry(text, indent, "date", Quoted(Today(now)));
    const std::pair<const char*, short> colors[] = {
        {"prevu", kFinalColor}, {"engage", kReelColor}, {"pointe", kBanqueColor}};
    for (const auto& [name, id] : colors) {
        RGBColor color{0, 0, 0};
        if (!document.GetColor(id, &color, nullptr))
            color = RGBColor{0, 0, 0};
        Entry(text, indent, std::string(name) + ".red", std::to_string(color.red));
        Entry(text, indent, std::string(name) + ".green", std::to_string(color.green));
        Entry(text, indent, std::string(name) + ".blue", std::to_string(color.blue));
    }
    const long decimals = document.GetDecimals();
    const bool thousands = document.GetThousands();
    std::string array = "(";
    for (std::size_t n = 0; n < comptes.size(); ++n) {
        const ORVSoldesCompte& compte = comptes[n];
        const std::string inner = indent + indent + indent;
        std::string dictionary = "\n" + indent + indent + "{\n";
        // Code 0 stands for the group's reference currency.
        const DeviseCode devise = compte.devise != 0 ? compte.devise : document.GetDeviseRef();
        unsigned char symbol[256] = {0};
        ORVGroupCurrenciesOf(group).GetDeviseSymbol(devise, symbol);
        Entry(dictionary, inner, "label", Quoted(compte.name));
        Entry(dictionary, inner, "devise", Quoted(DeviseLetters(group, devise)));
        Entry(dictionary, inner, "symbol", Quoted(Pascal(symbol).substr(0, 4)));
        Entry(dictionary, inner, "solde_banque", Quoted(Amount(compte.banque, decimals, thousands)));
        Entry(dictionary, inner, "solde_reel", Quoted(Amount(compte.reel, decimals, thousands)));
        Entry(dictionary, inner, "solde_final", Quoted(Amount(compte.final, decimals, thousands)));
        Entry(dictionary, inner, "encours", Quoted(Amount(compte.encours, decimals, thousands)));
        dictionary += indent + indent + "}";
        if (n + 1 < comptes.size())
            dictionary += ",";
        array += dictionary;
    }
    array += comptes.empty() ? ")" : "\n" + indent + ")";
    Entry(text, indent, "comptes", array);
    return text + "}\n";
}

}  // namespace

ORVSoldesText ORVMakeSoldesText(ORVUserPreferences& group)
{
    return MakeSoldesText(ORVGetSoldesComptes(group), CPGetDate());
}

std::string ORVMakeSoldesPayload(ORVUserPreferences& group)
{
    return MakeSoldesPayload(group, ORVGetSoldesComptes(group), CPGetDate());
}

bool SendSoldes(ORVUserPreferences& group, ORVUserSendSoldesPrefs& prefs)
{
    switch (prefs.sendMethod) {
        case kSendSoldesEmail: return SendByMail(group, prefs, ORVMakeSoldesText(group).body);
        case kSendSoldesAddressBook: return false;  // no contacts card can be written here
        case kSendSoldesCalendar: {
            const CPDate now = CPGetDate();
            const std::string comment = MakeSoldesText(ORVGetSoldesComptes(group), now).comment;
            return SendToCalendar(group, prefs, comment, now);
        }
        case kSendSoldesPhone: return SendToPhone(group, prefs);
        default: return false;
    }
}

void AutoSendSoldes(ORVUserPreferences& group)
{
    try {
        ORVUserSendSoldesPrefs prefs;
        ORVGroupPreferenceBlocksOf(group).Get(&prefs);
        switch (prefs.sendMethod) {
            case kSendSoldesEmail:
                if (prefs.emailAuto && SendSoldes(group, prefs)) {
                    prefs.emailNextDate += static_cast<CPDate>(prefs.emailDelay) * kSecondsPerDay;
                    ORVGroupPreferenceBlocksOf(group).Set(prefs);
                }
                break;
            case kSendSoldesAddressBook:
                if (prefs.addressUpdateAuto)
                    SendSoldes(group, prefs);
                break;
            case kSendSoldesCalendar:
                if (prefs.taskUpdateAuto)
                    SendSoldes(group, prefs);
                break;
            case kSendSoldesPhone:
                if (prefs.phoneUpdateAuto)
                    SendSoldes(group, prefs);
                break;
            default: break;
        }
    } catch (...) {
        // Nothing is shown for a sending nobody asked for.
        CPBeep();
    }
}

void ORVSendUserSoldes(ORVUserPreferences& group, bool now)
{
    if (!now) {
        DisplayUserSendSoldesAssistant(group);
        return;
    }
    ORVUserSendSoldesPrefs prefs;
    ORVGroupPreferenceBlocksOf(group).Get(&prefs);
    SendSoldes(group, prefs);
    // The settings stay as saved but for the calendar task just written:
    // without its identifier every sending would add another task.
    ORVUserSendSoldesPrefs saved;
    ORVGroupPreferenceBlocksOf(group).Get(&saved);
    if (std::memcmp(saved.taskID, prefs.taskID, sizeof saved.taskID) != 0) {
        std::memcpy(saved.taskID, prefs.taskID, sizeof saved.taskID);
        ORVGroupPreferenceBlocksOf(group).Set(saved);
    }
}
