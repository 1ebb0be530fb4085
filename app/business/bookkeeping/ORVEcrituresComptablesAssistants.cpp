#include "app/business/bookkeeping/ORVEcrituresComptablesAssistants.h"

#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteContext.h"
#include "app/account/document/ORVCompteFacets.h"
#include "app/account/register/ORVCompteList.h"
#include "app/account/register/ORVCompteListServices.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/business/bookkeeping/ORVComptaInfosPanels.h"
#include "app/business/bookkeeping/ORVExportComptable.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupMembers.h"
#include "app/group/document/ORVGroupPreferenceBlocks.h"
#include "app/group/document/ORVUserStore.h"
#include "app/records/ORVOperation.h"
#include "framework/accounting/CPComptaExport.h"
#include "framework/accounting/CPComptaStructures.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPExportDialogs.h"
#include "framework/dialogs/CPImExDialogs.h"
#include "framework/persistence/CPFileStream.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPStream.h"

namespace {

constexpr short kTexts = 646;
enum : short {
    kWindowTitle = 1,
    kStartTitle = 2,
    kStartComment = 3,
    kWhatText = 4,
    kAchatVenteText = 5,
    kBanqueText = 6,
    kFormatText = 7,
    kColumnsTitle = 22,
    kSavePrompt = 24,
    kDefaultName = 25,
    kContinueText = 35,
    kLockQuestion = 37,
};

// The export's own messages.
constexpr short kOwnTexts = 746;
enum : short {
    kNothingWrittenAnomalies = 1,  // "Aucun fichier n'a été écrit : l'export a rencontré des anomalies. …"
    kNothingWrittenBecause = 2,    // "Aucun fichier n'a été écrit : ^1"
    kNothingWritten = 3,           // "Aucun fichier n'a été écrit."
    kNoLineInPeriod = 4,           // "Aucune écriture à exporter du ^1 au ^2 : …"
    kNoLineInList = 5,             // "Aucune écriture à exporter dans les opérations de la liste : …"
    kWrittenWithRemarks = 6,       // "Le fichier a été écrit. Le rapport d'export contient des remarques : …"
    kLockAccountsQuestion = 7,     // "Voulez-vous verrouiller les ^2 comptes au ^1 ?"
    kNoLineButNextPeriod = 16,     // "Aucune écriture à exporter du ^1 au ^2 : … datées du ^3 au ^4 : …"
    kOneUnreconciled = 17,         // "… l'opération « ^2 » du ^3 (^4) du compte ^1 n'est pas pointée."
    kUnreconciled = 18,            // "… n'est pas pointée, ni ^5 autres de la période."
    kReconcileIt = 19,             // "Pointez-la, ou décochez « Le journal de banque », …"
    kReconcileThem = 20,           // "Pointez-les, ou décochez …"
    kSaveReportQuestion = 21,      // "Voulez-vous enregistrer le rapport ?"
};

constexpr unsigned int kTextType = 'TEXT';
constexpr unsigned int kTextCreator = 'ttxt';
// The take-part flags: the professional module, and every member.
constexpr ModuleGlobal kModulePro = 12;
constexpr ModuleGlobal kModuleAll = 1;
// What a file name offered for an account keeps.
constexpr short kShortName = 31;
constexpr short kWholeName = 255;

bool IsRecettesFormat(CPExportComptaFormat format)
{
    return format == kCPExportCielLiberalMac || format == kCPExportCielLiberalPC || format == kCPExportFECLiberal;
}

bool IsTextFormat(CPExportComptaFormat format)
{
    return format == kCPExportTexteMac || format == kCPExportTextePC;
}

// `text` with ^1 replaced by `name`, offered as a file name of at most
// `maxLength` characters.
unsigned char* OfferedName(const unsigned char* text, const unsigned char* name, short maxLength, unsigned char* out)
{
    unsigned char filled[256];
    CPStrCopy(text, filled);
    CPStrInsertVar(filled, 1, name);
    return ORVProposedFileName(filled, out, maxLength);
}

// The file chosen for the export, with the column dialog of the text
// formats, which their column structure reads from.
struct ChosenFile {
    CPFileSpec spec;
    std::unique_ptr<CPExportDialog> dialog;
    std::unique_ptr<CPImExDlgStructure> columns;
};

// The column dialog first for the two text formats (the fourteen entry
// properties as its used columns), then the save panel; false when the user
// cancelled either.
bool ChooseExportFile(CPExportComptaFormat format, const unsigned char* name, bool shortName, ChosenFile& chosen)
{
    unsigned char prompt[256];
    unsigned char defaultName[256];
    CPStrGet(kTexts, kSavePrompt, prompt);
    const bool text = IsTextFormat(format);
    OfferedName(CPString(kTexts, kDefaultName), name, shortName && !text ? kShortName : kWholeName, defaultName);
    if (text) {
        chosen.dialog = std::make_unique<CPExportDialog>(CPString(kTexts, kColumnsTitle));
        CPComptaEcritureStructure structure;
        unsigned char property[256];
        for (short n = 1; n <= structure.GetNbOfProperties(); ++n)
            chosen.dialog->GetUsedList()->AddStringRow(structure.GetPropertyName(n, property), false);
        if (!chosen.dialog->Process())
            return false;
    }
    bool replace = false;
    if (!CPStandardSaveFile(prompt, defaultName, nullptr, kTextType, &chosen.spec, &replace, nullptr))
        return false;
    if (text)
        chosen.columns = std::make_unique<CPImExDlgStructure>(chosen.dialog.get());
    return true;
}

// Puts `bytes` in the file's place once they are all written; a failure
// throws and leaves an existing file as it was.
void WriteWholeFile(const CPFileSpec& spec, CPHandleStream& bytes)
{
    CPFileStream stream(spec);
    stream.Create(kTextCreator, kTextType, true, false);
    stream.Open(kCPWriteAccess);
    stream.WriteHandleStream(bytes);
    stream.Close();
}

// The nth line of the lines gathered, counted from 1.
void GetLine(const CPArray_T<CPComptaDepenseRecette>& lines, unsigned int n, CPComptaDepenseRecette& line)
{
    lines.GetArrayItem(n, &line);
}
void GetLine(const CPComptaEcritures& lines, unsigned int n, CPComptaEcriture& line)
{
    lines.GetLine(n, line);
}

// The lines in the order given (positions from 1), or as gathered.
template <class Line, class Lines>
void WriteLines(CPExportComptaFormat format, const Lines& lines, const std::vector<unsigned int>& order,
                const CPImExStructure* columns, CPHandleStream& out)
{
    CPComptaExportEcrituresWriteHeader(format, out, columns);
    Line line;
    for (unsigned int n = 1; n <= lines.GetNumItems(); ++n) {
        GetLine(lines, order.empty() ? n : order[n - 1], line);
        CPComptaExportEcrituresWriteEcriture(line, format, out, columns);
    }
    CPComptaExportEcrituresWriteEnd(format, out, columns);
}

// The FEC numbers and orders its entries its own way; the other formats
// keep the lines' movement numbers and their order.
std::vector<unsigned int> NumberEntries(CPExportComptaFormat format, CPComptaEcritures& lines)
{
    if (format == kCPExportFEC)
        return CPComptaNumberFECEntries(lines);
    return {};
}
std::vector<unsigned int> NumberEntries(CPExportComptaFormat, CPArray_T<CPComptaDepenseRecette>&)
{
    return {};
}

// Inside a catch block: what stopped a writer or the file, said with what
// it left, no file. The message is told whole, alone before the notice
// when the two do not fit one alert.
void ReportNothingWritten()
{
    try {
        throw;
    } catch (const CPException& e) {
        if (e.GetError() == 0)
            return;
        unsigned char text[256];
        CPStrGet(kOwnTexts, kNothingWrittenBecause, text);
        if (text[0] - 2 + e.GetErrorStr()[0] <= 255) {
            CPStrInsertVar(text, 1, e.GetErrorStr());
            CPErrorDialog(e.GetError(), text);
            return;
        }
    } catch (short code) {
        if (code == 0)
            return;
    } catch (...) {
    }
    CPReportCurrentException();
    CPAlertDialog(kOwnTexts, kNothingWritten);
}

// The lines written into the chosen file; false, after saying so, when a
// writer or the file refused them (no file is then made or changed).
template <class Line, class Lines>
bool WriteExport(CPExportComptaFormat format, Lines& lines, const ChosenFile& chosen)
{
    try {
        const std::vector<unsigned int> order = NumberEntries(format, lines);
        CPHandleStream bytes(true, true);
        WriteLines<Line>(format, lines, order, chosen.columns.get(), bytes);
        WriteWholeFile(chosen.spec, bytes);
        return true;
    } catch (...) {
        ReportNothingWritten();
        return false;
    }
}

// The save panel for the report, then the report saved as a text file of
// the desktop's and shown.
void SaveReport(CPHandleStream& report, const unsigned char* name, short maxLength)
{
    unsigned char prompt[256];
    unsigned char defaultName[256];
    CPStrCopy(CPString("Rapport d'export comptable"), prompt);
    OfferedName(CPString("Rapport ^1"), name, maxLength, defaultName);
    CPFileSpec spec;
    bool replace = false;
    if (!CPStandardSaveFile(prompt, defaultName, nullptr, kTextType, &spec, &replace, nullptr))
        return;
    try {
        const std::string text = ORVExportReportText(report);
        CPHandleStream bytes(true, true);
        bytes.WriteData(text.data(), static_cast<unsigned int>(text.size()));
        WriteWholeFile(spec, bytes);
    } catch (...) {
        CPReportCurrentException();
        return;
    }
    CPOpenFile(spec);
}

// The Mac Roman text of a length-prefixed one.
std::string TextOf(const unsigned char* text)
{
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

// `text` with ^n replaced by `value`, whatever their lengths.
void PutVar(std::string& text, int n, const std::string& value)
{
    const std::string mark = "^" + std::to_string(n);
    if (const std::size_t at = text.find(mark); at != std::string::npos)
        text.replace(at, mark.size(), value);
}

// The sentences told one after the other, as few alerts as hold them
// whole, the last sentence the question asked: its answer. A sentence
// longer than an alert holds is told over several, broken between words.
bool AskAfterTelling(const std::vector<std::string>& sentences)
{
    constexpr std::size_t kRoom = 255;
    std::vector<std::string> pieces;
    for (std::string sentence : sentences) {
        while (sentence.size() > kRoom) {
            std::size_t at = sentence.rfind(' ', kRoom);
            if (at == std::string::npos || at == 0)
                at = kRoom;
            pieces.push_back(sentence.substr(0, at));
            sentence.erase(0, at == kRoom ? at : at + 1);
        }
        pieces.push_back(sentence);
    }
    std::vector<std::string> shown(1);
    for (const std::string& piece : pieces) {
        if (!shown.back().empty() && shown.back().size() + 1 + piece.size() > kRoom)
            shown.emplace_back();
        if (!shown.back().empty())
            shown.back() += ' ';
        shown.back() += piece;
    }
    for (std::size_t n = 0; n + 1 < shown.size(); ++n)
        CPAlertDialog(CPString(shown[n].c_str()));
    return CPYesOrNotDialog(CPString(shown.back().c_str()));
}

// The question of an export refused for its anomalies, which offers to
// save the report: when the only anomalies came from operations of the
// period the bank journal could not take, not reconciled, it names the
// earliest and says what lets the file be written.
bool AskToSaveTheReport(const ORVExportComptableInfos& infos, const ORVExportUnreconciled* unreconciled)
{
    if (!unreconciled || unreconciled->count == 0 || unreconciled->otherAnomalies || !infos.exportBanque)
        return CPYesOrNotDialog(kOwnTexts, kNothingWrittenAnomalies);
    const bool one = unreconciled->count == 1;
    unsigned char text[256];
    std::string which = TextOf(CPStrGet(kOwnTexts, one ? kOneUnreconciled : kUnreconciled, text));
    unsigned char date[256];
    unsigned char montant[256];
    PutVar(which, 1, TextOf(unreconciled->compte));
    PutVar(which, 2, TextOf(unreconciled->libelle));
    PutVar(which, 3, TextOf(CPDateToStr(unreconciled->date, date)));
    PutVar(which, 4, TextOf(MacNumToStr(unreconciled->montant, montant, 2, false)));
    PutVar(which, 5, TextOf(CPLongToString(static_cast<std::int32_t>(unreconciled->count - 1), text)));
    return AskAfterTelling({which, TextOf(CPStrGet(kOwnTexts, one ? kReconcileIt : kReconcileThem, text)),
                            TextOf(CPStrGet(kOwnTexts, kSaveReportQuestion, text))});
}

// The day after the period, and the day a year later than its end: the
// period that follows it.
bool NextPeriod(const ORVExportComptableInfos& infos, CPDate* from, CPDate* upto)
{
    unsigned short day = 0, month = 0, year = 0;
    CPGetDayMonthYear(infos.exportUpto, &day, &month, &year);
    *from = CPGetDate(static_cast<unsigned short>(day + 1), month, year);
    *upto = CPSetYear(*from, static_cast<unsigned short>(CPGetYear(*from) + 1)) - kCPSecondsPerDay;
    return infos.exportUpto != 0 && CPGetDayNumber(*from) > CPGetDayNumber(infos.exportUpto) &&
           CPGetDayNumber(*upto) >= CPGetDayNumber(*from);
}

// Whether an operation of the accounts is dated, or reconciled, within
// the days [from, upto] (`reconciled` false: by its date alone).
bool AnyOperationIn(const std::vector<ORVCompte*>& comptes, CPDate from, CPDate upto, bool reconciled)
{
    const long first = CPGetDayNumber(from);
    const long last = CPGetDayNumber(upto);
    const auto within = [&](CPDate date) {
        const long day = CPGetDayNumber(date);
        return day >= first && day <= last;
    };
    for (ORVCompte* compte : comptes) {
        Operation op;
        unsigned int id = 0;
        for (bool more = compte->GetFirstOperation(&op, &id); more; more = compte->GetNextOperation(&op, &id))
            if (within(op.date) || (reconciled && within(op.GetDatePointe())))
                return true;
    }
    return false;
}

// The alert of an export of the period that wrote no line: when the
// accounts hold no operation of the period but some of the period after
// it, it names that period.
void TellNoLineInPeriod(const ORVExportComptableInfos& infos, const std::vector<ORVCompte*>& comptes)
{
    unsigned char text[256];
    unsigned char date[256];
    CPDate nextFrom = 0, nextUpto = 0;
    const bool next = NextPeriod(infos, &nextFrom, &nextUpto) &&
                      !AnyOperationIn(comptes, infos.exportFrom, infos.exportUpto, true) &&
                      AnyOperationIn(comptes, nextFrom, nextUpto, false);
    CPStrGet(kOwnTexts, next ? kNoLineButNextPeriod : kNoLineInPeriod, text);
    CPStrInsertVar(text, 1, CPDateToStr(infos.exportFrom, date));
    CPStrInsertVar(text, 2, CPDateToStr(infos.exportUpto, date));
    if (next) {
        CPStrInsertVar(text, 3, CPDateToStr(nextFrom, date));
        CPStrInsertVar(text, 4, CPDateToStr(nextUpto, date));
    }
    CPAlertDialog(text);
}

// What follows the lines gathered, for an account and for the group alike:
// an anomaly writes no file and says so; otherwise the file is written,
// an export without any line says so, and a report of remarks is offered.
// True when the lock question may follow: a file of lines written, and
// the report not saved. `comptes` are the accounts exported;
// `unreconciled`, when the export gathers it, what the bank journal could
// not take.
template <class Line, class Lines>
bool Conclude(bool gathered, CPExportComptaFormat format, Lines& lines, const ChosenFile& chosen,
              CPHandleStream& report, const ORVExportComptableInfos& infos, bool selection, const unsigned char* name,
              short maxLength, const std::vector<ORVCompte*>& comptes, const ORVExportUnreconciled* unreconciled)
{
    if (!gathered) {
        if (AskToSaveTheReport(infos, unreconciled))
            SaveReport(report, name, maxLength);
        return false;
    }
    if (!WriteExport<Line>(format, lines, chosen))
        return false;
    bool goOn = true;
    if (lines.GetNumItems() == 0) {
        if (selection)
            CPAlertDialog(kOwnTexts, kNoLineInList);
        else
            TellNoLineInPeriod(infos, comptes);
        goOn = false;
    }
    if (report.GetLength() > 0 && CPYesOrNotDialog(kOwnTexts, kWrittenWithRemarks)) {
        SaveReport(report, name, maxLength);
        goOn = false;
    }
    return goOn;
}

// "Voulez-vous verrouiller le compte au ^1 ?" with the period's end, or
// the question worded for the `count` accounts it locks.
bool AskLock(CPDate upto, short count = 1)
{
    unsigned char question[256];
    unsigned char date[256];
    if (count > 1) {
        CPStrGet(kOwnTexts, kLockAccountsQuestion, question);
        unsigned char number[256];
        CPStrInsertVar(question, 2, CPLongToString(count, number));
    } else {
        CPStrGet(kTexts, kLockQuestion, question);
    }
    CPStrInsertVar(question, 1, CPDateToStr(upto, date));
    return CPYesOrNotDialog(question);
}

bool SameDay(CPDate a, CPDate b)
{
    return CPGetDayOfMonth(a) == CPGetDayOfMonth(b) && CPGetMonth(a) == CPGetMonth(b) && CPGetYear(a) == CPGetYear(b);
}

// The day the lock is offered at: the period's end, or today when the
// period runs past it, so that a yes never locks the days to come (and
// the operations not made yet); 0 without a period's end.
CPDate LockDateOffered(CPDate upto)
{
    if (upto == 0)
        return 0;
    const CPDate today = CPGetDate(CPGetCurrentDayOfMonth(), CPGetCurrentMonth(), CPGetCurrentYear());
    return CPGetDayNumber(upto) > CPGetDayNumber(today) ? today : upto;
}

// The account export, on the copies the assistant handed over.
void ExportCompte(ORVCompte& compte, ORVCompteList* list, ORVExportComptableInfos infos)
{
    // Kept before any file is chosen: a cancel later keeps the choices.
    compte.SetPrefs(infos);
    unsigned char name[256] = {0};
    compte.GetName(name);
    ChosenFile chosen;
    if (!ChooseExportFile(infos.formatEcritures, name, true, chosen))
        return;
    CPHandleStream reportBytes(true, true);
    CPTabCrStream report(&reportBytes, true);
    const bool selection = infos.exportSelection && list;
    const std::vector<ORVCompte*> comptes{&compte};
    bool lock = false;
    if (IsRecettesFormat(infos.formatEcritures)) {
        CPArray_T<CPComptaDepenseRecette> lines;
        const bool gathered = ORVExportComptableDepensesRecettes(compte, list, infos, lines, report);
        lock = Conclude<CPComptaDepenseRecette>(gathered, infos.formatEcritures, lines, chosen, reportBytes, infos,
                                                selection, name, kShortName, comptes, nullptr);
    } else {
        CPComptaEcritures lines;
        ORVExportUnreconciled unreconciled;
        const bool gathered = ORVExportComptableEcritures(compte, list, infos, lines, report, unreconciled);
        lock = Conclude<CPComptaEcriture>(gathered, infos.formatEcritures, lines, chosen, reportBytes, infos, selection,
                                          name, kShortName, comptes, &unreconciled);
    }
    const CPDate offered = LockDateOffered(infos.exportUpto);
    if (lock && offered != 0 && !SameDay(offered, compte.GetLockDate()) && AskLock(offered))
        compte.SetLockDate(offered);
}

// The group export: every account taken, appending to one array and one
// report; the file is written only when no account met an anomaly.
void ExportGroup(ORVUserPreferences& preferences, ORVExportComptableInfos infos)
{
    // Kept before any file is chosen, as the account's export keeps its
    // choices: the next export starts from them.
    ORVGroupPreferenceBlocksOf(preferences).Write(infos);
    unsigned char name[256] = {0};
    ORVUserStoreOf(preferences).GetName(name);
    ChosenFile chosen;
    if (!ChooseExportFile(infos.formatEcritures, name, false, chosen))
        return;
    CPHandleStream reportBytes(true, true);
    CPTabCrStream report(&reportBytes, true);
    using Group = ORVUserExportEcrituresComptablesAssistantForm;
    const short count = Group::GetNbOfComptes(preferences, infos);
    if (infos.whichComptes == 1)
        ORVUserDocumentOf(preferences).OpenAllComptes(kModulePro, true);
    else if (infos.whichComptes == 2)
        ORVUserDocumentOf(preferences).OpenAllComptes(kModuleAll, true);

    const bool recettes = IsRecettesFormat(infos.formatEcritures);
    CPArray_T<CPComptaDepenseRecette> recettesLines;
    CPComptaEcritures lines;
    ORVExportUnreconciled unreconciled;
    std::vector<ORVCompte*> comptes;
    bool failed = false;
    short taken = 0;
    for (short n = 1; n <= count; ++n) {
        ORVCompte* compte = nullptr;
        if (!Group::GetNthCompte(preferences, infos, n, &compte))
            continue;
        ++taken;
        comptes.push_back(compte);
        // Each account keeps its own bank journal, and in entries its own
        // bank ledger account.
        ORVExportComptableInfos own(false);
        compte->GetPrefs(&own);
        std::memcpy(infos.journalANBanque, own.journalANBanque, sizeof infos.journalANBanque);
        if (!recettes)
            infos.compteBanque = own.compteBanque;
        const bool ok = recettes ? ORVExportComptableDepensesRecettes(*compte, nullptr, infos, recettesLines, report)
                                 : ORVExportComptableEcritures(*compte, nullptr, infos, lines, report, unreconciled);
        if (!ok)
            failed = true;
    }
    const bool lock =
        recettes ? Conclude<CPComptaDepenseRecette>(!failed, infos.formatEcritures, recettesLines, chosen, reportBytes,
                                                    infos, false, name, kWholeName, comptes, nullptr)
                 : Conclude<CPComptaEcriture>(!failed, infos.formatEcritures, lines, chosen, reportBytes, infos, false,
                                              name, kWholeName, comptes, &unreconciled);
    const CPDate offered = LockDateOffered(infos.exportUpto);
    if (!lock || offered == 0 || !AskLock(offered, taken))
        return;
    for (short n = 1; n <= count; ++n) {
        ORVCompte* compte = nullptr;
        if (Group::GetNthCompte(preferences, infos, n, &compte))
            compte->SetLockDate(offered);
    }
}

// The start panel both assistants show.
void MakeStartItems(CPAssistantFormPanel* panel, ORVExportComptableInfos* infos, bool group,
                    CPAssistantFormCheckBox** achatVente, CPAssistantFormCheckBox** banque,
                    CPAssistantFormPopUp** format)
{
    panel->SetTitle(CPString(kTexts, kStartTitle));
    panel->SetComment(CPString(kTexts, kStartComment));
    new CPAssistantFormStaticText(panel, 2, 0, 0, 10, 20, 17, CPString(kTexts, kWhatText));
    *achatVente = new CPAssistantFormCheckBox(panel, 2, 0, 180, 10, 10, 20, CPString(kTexts, kAchatVenteText),
                                              infos->exportAchatVente != 0);
    *banque = new CPAssistantFormCheckBox(panel, 2, 0, 180, 10, 5, 20, CPString(kTexts, kBanqueText),
                                          infos->exportBanque != 0);
    new CPAssistantFormStaticText(panel, 3, 0, 200, 10, 30, 17, CPString(kTexts, kFormatText));
    *format = new CPAssistantFormPopUp(panel, 14, 10, 180, 12, 1, 24);
    const short items = group ? static_cast<short>(std::size(kORVUserFormatMenu))
                              : static_cast<short>(std::size(kORVCompteFormatMenu));
    for (short item = 1; item <= items; ++item) {
        const CPExportComptaFormat code = ORVFormatMenuCode(group, item);
        if (code == 0) {
            (*format)->AddSeparator(false);
            continue;
        }
        unsigned char label[256];
        (*format)->AppendMenuItem(CPGetExportComptaFormatName(code, label));
    }
    (*format)->SetValue(ORVFormatMenuItem(group, infos->formatEcritures));
    new CPAssistantFormStaticText(panel, 2, 0, 0, 6, 0, 17, CPString(kTexts, kContinueText));
}

void StoreStartItems(ORVExportComptableInfos* infos, bool group, CPAssistantFormCheckBox* achatVente,
                     CPAssistantFormCheckBox* banque, CPAssistantFormPopUp* format)
{
    infos->exportAchatVente = achatVente->IsTicked() ? 1 : 0;
    infos->exportBanque = banque->IsTicked() ? 1 : 0;
    if (const CPExportComptaFormat code = ORVFormatMenuCode(group, static_cast<short>(format->GetValue())))
        infos->formatEcritures = code;
}

}  // namespace

short ORVFormatMenuItem(bool group, CPExportComptaFormat format)
{
    const CPExportComptaFormat* menu = group ? kORVUserFormatMenu : kORVCompteFormatMenu;
    const std::size_t count = group ? std::size(kORVUserFormatMenu) : std::size(kORVCompteFormatMenu);
    for (std::size_t n = 0; n < count; ++n)
        if (format != 0 && menu[n] == format)
            return static_cast<short>(n + 1);
    return 1;
}

CPExportComptaFormat ORVFormatMenuCode(bool group, short item)
{
    const CPExportComptaFormat* menu = group ? kORVUserFormatMenu : kORVCompteFormatMenu;
    const std::size_t count = group ? std::size(kORVUserFormatMenu) : std::size(kORVCompteFormatMenu);
    if (item < 1 || static_cast<std::size_t>(item) > count)
        return 0;
    return menu[item - 1];
}

// The account's assistant --------------------------------------------------------------------

ORVCompteExportEcrituresComptablesAssistantForm::ORVCompteExportEcrituresComptablesAssistantForm(
    ORVCompteList& compteList, const ORVExportComptableInfos& infos, CPPlateformWindowOwnerSupervisor& supervisor)
    : CPAssistantForm(supervisor, CPString(kTexts, kWindowTitle)),
      mCompte(&compteList.GetCompte()),
      mCompteList(&compteList),
      mInfos(infos),
      mGroup(ORVCompteContextOf(compteList.GetCompte()).Group())
{
    if (mGroup)
        ORVGroupPreferenceBlocksOf(*mGroup).Read(&mVirements);
    mVirementsRead = mVirements;
    Start(true);
}

CPFormView* ORVCompteExportEcrituresComptablesAssistantForm::GetPanel(short id)
{
    switch (id) {
        case 1: return new ORVCompteExportEcrituresComptablesStartPanel(mCompte, mCompteList, this, &mInfos);
        case 2:
            return new ORVCompteExportEcrituresComptablesInfosPanel(mCompte, mCompteList, this, &mInfos,
                                                                    mGroup ? &mVirements.compte : nullptr);
        default: return nullptr;
    }
}

bool ORVCompteExportEcrituresComptablesAssistantForm::GetNextPanel(short& id)
{
    switch (id) {
        case 1: id = 2; return true;
        case 2: id = -1; return true;
        default: return false;
    }
}

bool ORVCompteExportEcrituresComptablesAssistantForm::GetPreviousPanel(short& id)
{
    if (id != 2)
        return false;
    id = 1;
    return true;
}

void ORVCompteExportEcrituresComptablesAssistantForm::DoQuit(bool finished)
{
    // The assistant is gone once the base has quit: the export works on
    // these copies, after the window has closed.
    const ORVExportComptableInfos infos = mInfos;
    ORVCompte* compte = mCompte;
    ORVCompteList* list = mCompteList;
    ORVUserPreferences* group = mGroup;
    const bool virementsChanged = std::memcmp(&mVirements, &mVirementsRead, sizeof mVirements) != 0;
    const ORVVirementsInternesInfos virements = mVirements;
    CPAssistantForm::DoQuit(finished);
    if (!finished)
        return;
    try {
        if (group && virementsChanged)
            ORVGroupPreferenceBlocksOf(*group).Write(virements);
        ExportCompte(*compte, list, infos);
    } catch (...) {
        CPReportCurrentException();
    }
}

ORVCompteExportEcrituresComptablesStartPanel::ORVCompteExportEcrituresComptablesStartPanel(
    ORVCompte* compte, ORVCompteList* compteList, CPAssistantForm* assistant, ORVExportComptableInfos* infos)
    : CPAssistantFormPanel(assistant, 36), mCompte(compte), mCompteList(compteList), mInfos(infos)
{
    MakeStartItems(this, infos, false, &mAchatVente, &mBanque, &mFormat);
}

void ORVCompteExportEcrituresComptablesStartPanel::HandleItemEvent(CPFormView* form, CPFormViewItem* item,
                                                                  CPFormViewEvent event)
{
    if (item && item->GetID() == kCPAssistantNextItem)
        StoreStartItems(mInfos, false, mAchatVente, mBanque, mFormat);
    CPAssistantFormPanel::HandleItemEvent(form, item, event);
}

// The group's assistant ----------------------------------------------------------------------

ORVUserExportEcrituresComptablesAssistantForm::ORVUserExportEcrituresComptablesAssistantForm(
    ORVUserPreferences* preferences, CPPlateformWindowOwnerSupervisor& supervisor)
    : CPAssistantForm(supervisor, CPString(kTexts, kWindowTitle)), mPreferences(preferences), mInfos(false)
{
    ORVGroupPreferenceBlocksOf(*mPreferences).Read(&mInfos);
    mInfos.Check();
    ORVGroupPreferenceBlocksOf(*mPreferences).Read(&mVirements);
    mVirementsRead = mVirements;
    Start(true);
}

CPFormView* ORVUserExportEcrituresComptablesAssistantForm::GetPanel(short id)
{
    switch (id) {
        case 1: return new ORVUserExportEcrituresComptablesStartPanel(mPreferences, this, &mInfos);
        case 2: return new ORVUserExportEcrituresComptablesInfosPanel(mPreferences, this, &mInfos, &mVirements.compte);
        default: return nullptr;
    }
}

bool ORVUserExportEcrituresComptablesAssistantForm::GetNextPanel(short& id)
{
    switch (id) {
        case 1: id = 2; return true;
        case 2: id = -1; return true;
        default: return false;
    }
}

bool ORVUserExportEcrituresComptablesAssistantForm::GetPreviousPanel(short& id)
{
    if (id != 2)
        return false;
    id = 1;
    return true;
}

void ORVUserExportEcrituresComptablesAssistantForm::DoQuit(bool finished)
{
    const ORVExportComptableInfos infos = mInfos;
    ORVUserPreferences* preferences = mPreferences;
    // A group keeps no record of its own until the user changes the account.
    const bool virementsChanged = std::memcmp(&mVirements, &mVirementsRead, sizeof mVirements) != 0;
    const ORVVirementsInternesInfos virements = mVirements;
    CPAssistantForm::DoQuit(finished);
    if (!finished)
        return;
    try {
        // Kept before any file is chosen, as the account's export keeps its choices.
        if (virementsChanged)
            ORVGroupPreferenceBlocksOf(*preferences).Write(virements);
        ExportGroup(*preferences, infos);
    } catch (...) {
        CPReportCurrentException();
    }
}

short ORVUserExportEcrituresComptablesAssistantForm::GetNbOfComptes(ORVUserPreferences& preferences,
                                                                    ORVExportComptableInfos& infos)
{
    switch (infos.whichComptes) {
        case 0:
        case 2: return ORVUserDocumentOf(preferences).GetNbOfComptes();
        case 1: return ORVGroupMembersOf(preferences).GetNbOfComptes(kModulePro);
        default: return 0;
    }
}

bool ORVUserExportEcrituresComptablesAssistantForm::GetNthCompte(ORVUserPreferences& preferences,
                                                                 ORVExportComptableInfos& infos, short n,
                                                                 ORVCompte** compte)
{
    short position = n;
    switch (infos.whichComptes) {
        case 0:
        case 2: break;
        case 1:
            if (!ORVGroupMembersOf(preferences).GetNthCompte(n, kModulePro, &position))
                position = n;
            break;
        default: return false;
    }
    ORVCompteDocumentInterface* open = nullptr;
    if (!ORVUserDocumentOf(preferences).GetNthCompte(position, &open, false) || !open)
        return false;
    *compte = ORVCompteOf(open);
    return *compte != nullptr;
}

ORVUserExportEcrituresComptablesStartPanel::ORVUserExportEcrituresComptablesStartPanel(
    ORVUserPreferences* preferences, CPAssistantForm* assistant, ORVExportComptableInfos* infos)
    : CPAssistantFormPanel(assistant, 36), mPreferences(preferences), mInfos(infos)
{
    MakeStartItems(this, infos, true, &mAchatVente, &mBanque, &mFormat);
}

void ORVUserExportEcrituresComptablesStartPanel::HandleItemEvent(CPFormView* form, CPFormViewItem* item,
                                                                CPFormViewEvent event)
{
    if (item && item->GetID() == kCPAssistantNextItem)
        StoreStartItems(mInfos, true, mAchatVente, mBanque, mFormat);
    CPAssistantFormPanel::HandleItemEvent(form, item, event);
}

// Opening ----------------------------------------------------------------------------------

void ORVDisplayCompteEcrituresComptablesAssistantForm(ORVCompteList& compteList,
                                                      CPPlateformWindowOwnerSupervisor& supervisor)
{
    ORVExportComptableInfos infos(false);
    compteList.GetCompte().GetPrefs(&infos);
    infos.Check();
    new ORVCompteExportEcrituresComptablesAssistantForm(compteList, infos, supervisor);
}

void ORVDisplayUserEcrituresComptablesAssistantForm(ORVUserPreferences& group,
                                                    CPPlateformWindowOwnerSupervisor& supervisor)
{
    new ORVUserExportEcrituresComptablesAssistantForm(&group, supervisor);
}
