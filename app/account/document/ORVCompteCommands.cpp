// The account's commands: its command table, the copies and currency
// conversions, the history date, the detail and statement commands, and the
// letter and bank-identity documents.

#include "app/account/document/ORVCompteCommands.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/account/datasets/ORVCompteFileType.h"
#include "app/account/datasets/ORVCompteModule.h"
#include "app/account/datasets/ORVSelectionMask.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteCallbacks.h"
#include "app/account/document/ORVCompteContext.h"
#include "app/account/document/ORVCompteFacets.h"
#include "app/application/ORVContainer.h"
#include "app/application/ORVCopySteps.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/application/ORVRecordDialogs.h"
#include "app/group/document/ORVEuro.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupMembers.h"
#include "app/resources/strings/ORVStrings.h"
#include "system/SystemFeedback.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/core/CPTimer.h"
#include "framework/languages/CPDocUtils.h"
#include "framework/languages/CPSimpleScript.h"
#include "framework/persistence/CPResourceSet.h"
#include "system/FileSystem.h"

namespace {

// Commands.
enum : unsigned long {
    kCmdFramework5 = 5,
    kCmdFramework6 = 6,
    kCmdSaveCopy = 18,
    kCmdConvertToDevise = 1027,
    kCmdConvertToEuro = 1033,
    kCmdHistoriqueDate = 1034,
    kCmdShowListe = 1100,
    kCmdShowTresorerie = 1101,
    kCmdShowInternet = 1102,
    kCmdShowReleves = 1103,
    kCmdShowBilan = 1104,
    kCmdShowFiltres = 1105,
    kCmdShowDetail = 1106,
    kCmdShowPortefeuille = 1107,
    kCmdShowNotes = 1108,
    kCmdCourrier = 1109,
    kCmdRIB = 1110,
    kCmdAddToConfig = 1111,
    kCmdAssistant = 1112,
    kCmdPreferences = 1113,
    kCmdUpdateHistorique = 1115,
    kCmdShowDepenses = 1116,
    kCmdShowRecettes = 1117,
    kCmdShowEpargne = 1118,
    kCmdShowAffectations = 1119,
    // Listed only so that GetCommandState can answer for it with a disabled state; DoCommand has
    // no case for it and answers false.
    kCmdUnused1120 = 1120,
    kCmdShowWeb = 1121,
};

// Texts.
constexpr short kCommandMessages = 353;
constexpr short kReleveNumberQuestion = 55;
constexpr short kSaveCopyPrompt = 62;
constexpr short kHistoriqueChanged = 64;
constexpr short kHistoriqueRemoved = 65;
constexpr short kConvertPrompt = 75;
constexpr short kOwnCommandMessages = kOwnMessagesList;
constexpr short kScriptWaiting = 30;
constexpr short kConvertTargetInUse = 31;
constexpr short kConvertTargetExists = 32;
constexpr short kReopenFailed = 33;
constexpr short kCopyMessages = 351;
constexpr short kCopyProblem = 31;
constexpr short kCopyNamesList = 361;
constexpr short kCopyNameFormat = 1;
constexpr short kMenuTitles = 408;
constexpr short kConvertMenuTitle = 13;
constexpr short kDetailTitle = 12;
constexpr short kDetailNames = 376;
constexpr short kCustomDetailName = 15;
constexpr short kFileNames = 430;
constexpr short kTemporarySuffix = 41;
constexpr short kFrameworkMessages = 270;
constexpr short kProcessing = 11;

// Limit on the stem plus the text the copy format puts around it. The account extension is added
// after the cut and does not count.
constexpr std::size_t kCopyNameLength = 31;
constexpr short kBadNameError = -37;
// Kept in lower case because Split lowers each character of a name's tail before comparing it with
// this text.
constexpr std::string_view kCompteExtension = ".cpt";

// Null until a service is registered; the three display functions below then do nothing. The
// pointer is borrowed and is not deleted here.
ORVCompteAssistantService* gAssistants = nullptr;
// Called after each rename of an exchange; an empty function lets every step go on.
std::function<bool(int)> gExchangeProbe;

// The first byte is the length, so the result does not depend on a terminating zero and may hold
// up to 255 characters.
std::string FromPascal(const unsigned char* text)
{
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

// Into a 256-byte buffer; longer texts are refused rather than cut.
void ToPascal(const std::string& text, unsigned char* out)
{
    // One length byte cannot count past 255, and 255 characters plus that byte exactly fill the
    // buffer. The test comes before any write, so `out` is untouched when this throws.
    if (text.size() > 255)
        throw CPException(short(kBadNameError));
    out[0] = static_cast<unsigned char>(text.size());
    std::memcpy(out + 1, text.data(), text.size());
}

// The buffer starts zeroed, so its length byte is 0 and the result is an empty string if CPStrGet
// writes nothing.
std::string StringOf(short list, short index)
{
    unsigned char text[256] = {0};
    CPStrGet(list, index, text);
    return FromPascal(text);
}

// "^1" replaced by `value` in a string list entry.
std::string MessageWith(short list, short index, const std::string& value)
{
    unsigned char text[256] = {0};
    CPStrGet(list, index, text);
    unsigned char var[256] = {0};
    // The value is cut to 255 bytes first, so ToPascal cannot throw here; a longer value loses its
    // end instead.
    ToPascal(value.substr(0, 255), var);
    CPStrInsertVar(text, 1, var);
    return FromPascal(text);
}

// Like ShowAlert and Confirm, cuts the text to 255 bytes before the conversion, so that a long
// message is shown shortened rather than ending in an exception from ToPascal.
void ShowMessage(const std::string& text)
{
    unsigned char message[256] = {0};
    ToPascal(text.substr(0, 255), message);
    CPMessageDialog(message);
}

void ShowAlert(const std::string& text)
{
    unsigned char message[256] = {0};
    ToPascal(text.substr(0, 255), message);
    CPAlertDialog(message);
}

bool Confirm(const std::string& text)
{
    unsigned char message[256] = {0};
    ToPascal(text.substr(0, 255), message);
    return CPConfirmDialog(message);
}

// A name split before its account extension, which stays at the end.
struct SplitName {
    std::string stem;
    std::string extension;
};

// Compares the last four characters without regard to case and returns them as they were written:
// "Main.CPT" gives the stem "Main" and the extension ".CPT". A name without the extension comes
// back whole as the stem, with an empty extension.
SplitName Split(const std::string& name)
{
    // Strictly longer, so the stem is not empty when an extension is split off: a file named just
    // ".cpt" is all stem.
    if (name.size() > kCompteExtension.size()) {
        const std::string tail = name.substr(name.size() - kCompteExtension.size());
        bool same = true;
        // The cast matters for accented characters: std::tolower is undefined for the negative
        // values a signed char can give.
        for (std::size_t i = 0; i < tail.size(); ++i)
            same = same && std::tolower(static_cast<unsigned char>(tail[i])) == kCompteExtension[i];
        if (same)
            return {name.substr(0, name.size() - tail.size()), tail};
    }
    return {name, std::string()};
}

// 'USER' 20 when made and 21 when destroyed, around a copy of an account.
class GroupCopyBracket {
public:
    explicit GroupCopyBracket(const ORVCompteContext& context) : mContext(context)
    {
        // The group may be absent, and then there is nobody to tell. The destructor asks the
        // context again rather than keeping this pointer, since the group could change during the
        // copy.
        if (ORVUserPreferences* group = mContext.Group())
            ORVGroupBroadcasterOf(*group).BroadcastMessage(kORVUserMessage, kORVUserComptesClosingStarts, nullptr);
    }
    // Runs on every way out of the scope, early returns and exceptions included, so listeners told
    // of a start also hear of the end as long as the context still has a group.
    ~GroupCopyBracket()
    {
        if (ORVUserPreferences* group = mContext.Group())
            ORVGroupBroadcasterOf(*group).BroadcastMessage(kORVUserMessage, kORVUserComptesClosingEnds, nullptr);
    }
    // A copied bracket would send the closing message a second time.
    GroupCopyBracket(const GroupCopyBracket&) = delete;
    GroupCopyBracket& operator=(const GroupCopyBracket&) = delete;

private:
    const ORVCompteContext& mContext;
};

// Runs a copy with its progress dial inside the group's bracket. A failure
// is shown once (the copy problem) and answers false.
bool RunCopy(const ORVCompteContext& context, const std::function<void(CPDialDialog&)>& copy)
{
    // Declared outside the try block, so the dial is destroyed first and the group's end message
    // goes out last, whether the copy succeeded or threw.
    GroupCopyBracket bracket(context);
    try {
        CPDialDialog dial(kFrameworkMessages, kProcessing, 0, 0);
        ORVRunCopySteps([&] { copy(dial); });
        return true;
    } catch (...) {
        // The exception stops here; callers learn only that the copy did not complete and must not
        // use the target file after a false.
        return false;
    }
}

// Renames inside one folder; never over an existing item.
bool RenameItem(const std::filesystem::path& from, const std::filesystem::path& to)
{
    // The test is needed because std::filesystem::rename silently replaces an existing file on
    // POSIX systems. symlink_status does not follow links, so a dangling link under the target
    // name also counts as an existing item.
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(to, ec)))
        return false;
    std::filesystem::rename(from, to, ec);
    return !ec;
}

bool Exists(const std::filesystem::path& item)
{
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(item, ec));
}

// The hidden staging name of an exchange of `file`.
std::filesystem::path StagingOf(const std::filesystem::path& file)
{
    // Built from the name alone, so a later recovery finds the files without any record of the
    // exchange: "Main.cpt" gives ".Main.cpt.exchange". It is in the same folder, which keeps each
    // rename within one directory.
    return file.parent_path() / ("." + file.filename().string() + ".exchange");
}

// Step numbers run from 1 to 6, as in the list of renames further down. A false answer stops the
// exchange right after that step.
bool Probe(int step)
{
    return !gExchangeProbe || gExchangeProbe(step);
}

}  // namespace

// Assistants ------------------------------------------------------------------------------------

ORVCompteAssistantService* ORVSetCompteAssistantService(ORVCompteAssistantService* service)
{
    // The caller gets the earlier service back, so it can put it in place again; null unregisters.
    ORVCompteAssistantService* previous = gAssistants;
    gAssistants = service;
    return previous;
}

void ORVDisplayCompteConvertDeviseAssistantForm(ORVCompte& compte, CPPlateformWindowOwnerSupervisor& supervisor)
{
    // With no service registered the command ends here without a message.
    if (gAssistants)
        gAssistants->DisplayConvertDeviseAssistant(compte, supervisor);
}

void ORVDisplayCompteHistoriqueAssistantForm(ORVCompte& compte, CPPlateformWindowOwnerSupervisor& supervisor)
{
    if (gAssistants)
        gAssistants->DisplayHistoriqueAssistant(compte, supervisor);
}

void ORVDisplayCompteSetupAssistantForm(ORVCompte& compte)
{
    if (gAssistants)
        gAssistants->DisplaySetupAssistant(compte);
}

// Names -----------------------------------------------------------------------------------------

std::string ORVCompteCopyName(const std::string& name)
{
    const SplitName split = Split(name);
    const std::string format = StringOf(kCopyNamesList, kCopyNameFormat);
    // The length of the text around "^1".
    const std::string probe = MessageWith(kCopyNamesList, kCopyNameFormat, std::string());
    std::string stem = split.stem;
    // Cuts the stem so that stem and surrounding text fit in 31 bytes. If the format adds 8 bytes,
    // a stem of 30 becomes 23; with ".cpt" the full name is then 35 long. A format that fills the
    // limit alone leaves an empty stem, and the subtraction is guarded because it is unsigned.
    if (probe.size() + stem.size() > kCopyNameLength)
        stem.resize(probe.size() < kCopyNameLength ? kCopyNameLength - probe.size() : 0);
    return MessageWith(kCopyNamesList, kCopyNameFormat, stem) + split.extension;
}

std::string ORVCompteCurrencyName(const std::string& name, unsigned int currency, bool trimSpace)
{
    const SplitName split = Split(name);
    std::string stem = split.stem;
    // Only a bracket pair around exactly three characters at the very end is taken for an old
    // currency mark, and only with something before it. In "Main [FRF].cpt" the stem has 10
    // characters and '[' is at 5, so 5 + 5 matches and "Main " remains. A stem that is just
    // "[FRF]" is kept whole. The length test also keeps the index open + 4 inside the string.
    const std::size_t open = stem.rfind('[');
    if (open != std::string::npos && open > 0 && open + 5 == stem.size() && stem[open + 4] == ']') {
        stem.resize(open);
        // Decides between "Main[EUR].cpt" and "Main [EUR].cpt" for a file "Main [FRF].cpt" turned
        // into EUR: with trimSpace the one space before the old mark goes too.
        if (trimSpace && !stem.empty() && stem.back() == ' ')
            stem.pop_back();
    }
    // Currency codes keep their first letter in the low byte.
    std::string code;
    // Reads the four bytes from low to high and skips blanks and zeros, so a three-letter code
    // does not leave a gap: 0x00525545 gives 'E', 'U', 'R', and its zero top byte adds nothing.
    for (int shift = 0; shift <= 24; shift += 8) {
        const char c = static_cast<char>((currency >> shift) & 0xFF);
        if (c != ' ' && c != 0)
            code += c;
    }
    return stem + "[" + code + "]" + split.extension;
}

CPFileSpec ORVCompteTemporaryFileOf(const CPFileSpec& file)
{
    std::string name;
    CPGetFileName(file, &name, true);
    const SplitName split = Split(name);
    // Starts from a copy of the specification and changes only the name, so the temporary file
    // lies beside the account. The exchange and its recovery both compute the name here, so the
    // suffix text must stay the same between them.
    CPFileSpec temporary = file;
    CPSetFileName(&temporary, split.stem + StringOf(kFileNames, kTemporarySuffix) + split.extension);
    return temporary;
}

// Exchange of an account file with its temporary file ----------------------------------------------
//
// Data fork D and resource fork R of the file N, of its temporary file T and
// of the staging name S go through these renames:
//   1 N.D -> S.D   2 N.R -> S.R   3 T.D -> N.D   4 T.R -> N.R   5 S.D -> T.D   6 S.R -> T.R
// Once 4 is done the new account stands whole as N: an exchange cut short
// is finished. Before, it is undone: the old account goes back to N.

void ORVSetCompteExchangeProbe(std::function<bool(int step)> probe)
{
    gExchangeProbe = std::move(probe);
}

// Works out how far an exchange got from which names exist, with no log to read. It can be called
// at any time: without a staging name it changes nothing. It can also be rerun after being cut
// short itself, because each rename leaves a state that the same tests recognise.
void ORVRecoverCompteFileExchange(const CPFileSpec& file)
{
    if (file.IsEmpty())
        return;
    const std::filesystem::path n = file.GetPath();
    const std::filesystem::path t = ORVCompteTemporaryFileOf(file).GetPath();
    const std::filesystem::path s = StagingOf(n);
    const std::filesystem::path nr = ResourceForkPath(n), tr = ResourceForkPath(t), sr = ResourceForkPath(s);
    // The staging names exist only between step 1 and step 6. Without them no exchange is under
    // way, and a temporary file that happens to be there is left alone.
    if (!Exists(s) && !Exists(sr))
        return;
    // Step 2 empties N.R and step 4 fills it again, so S.R and N.R exist together only once step 4
    // is done. After step 5, S.D is already gone, hence the separate test for it.
    if (Exists(sr) && Exists(nr)) {
        // Steps 5 and 6 were left.
        if (Exists(s))
            RenameItem(s, t);
        RenameItem(sr, tr);
        return;
    }
    // Back, in the reverse order: the new data fork (step 3) first.
    if (Exists(s) && Exists(n))
        RenameItem(n, t);
    // N.D must be free by now, since RenameItem does not overwrite. After step 3, for instance,
    // the new data fork has just gone back to T.D, and the old one now follows from S.D. After
    // step 1 alone, N.D was free already and this is the only rename needed.
    if (Exists(s))
        RenameItem(s, n);
    // S.R exists here only after step 2 or 3, when N.R is empty. After step 1 the old resource
    // fork never left N.R.
    if (Exists(sr))
        RenameItem(sr, nr);
}

// Swaps the two accounts, so that the old one ends up under the temporary name. Calling it a
// second time therefore swaps them back, which RestoreAndReopen relies on.
bool ORVExchangeCompteFiles(const CPFileSpec& file)
{
    const std::filesystem::path n = file.GetPath();
    const std::filesystem::path t = ORVCompteTemporaryFileOf(file).GetPath();
    const std::filesystem::path s = StagingOf(n);
    const std::filesystem::path nr = ResourceForkPath(n), tr = ResourceForkPath(t), sr = ResourceForkPath(s);
    // Nothing is renamed unless both pairs are whole and the staging names are free. A leftover
    // from an earlier cut makes this answer false, so ORVRecoverCompteFileExchange has to come
    // first, as in HistoriqueDateJob::Run.
    if (!Exists(n) || !Exists(nr) || !Exists(t) || !Exists(tr) || Exists(s) || Exists(sr))
        return false;
    // The order is what lets the recovery tell the states apart: S.R must be filled before N.R is
    // filled again. Swapping rows breaks its test for a completed step 4.
    const std::pair<const std::filesystem::path*, const std::filesystem::path*> steps[] = {
        {&n, &s}, {&nr, &sr}, {&t, &n}, {&tr, &nr}, {&s, &t}, {&sr, &tr}};
    int step = 0;
    for (const auto& [from, to] : steps) {
        // A refused rename leaves the files between two states. When one of the first four steps
        // fails, the recovery finds N.R or S.R missing and takes the undoing branch.
        if (!RenameItem(*from, *to)) {
            ORVRecoverCompteFileExchange(file);
            return false;
        }
        // Leaves the files exactly as they stand after this step, with no recovery, the way an
        // interruption would. The answer is true even though later renames were not made.
        if (!Probe(++step))
            return true;
    }
    return true;
}

// The history-date job ------------------------------------------------------------------------

namespace {

// The rebuilding of an account from a new history date, run from the run
// loop once the command has returned: it deletes the account it works on.
// It keeps only the account's file, the date and the account's address,
// checked against the container's open accounts before any use, and the
// accounts' context, which outlives the account.
class HistoriqueDateJob : public CPTimer {
public:
    HistoriqueDateJob(ORVCompteContext& context, ORVCompteDocumentInterface* compte, CPFileSpec file, CPDate date)
        : mContext(context), mCompte(compte), mFile(std::move(file)), mDate(date)
    {
    }
    void Timer() override;
    void Run();

private:
    // The account, while it is still open; null once it went.
    ORVCompte* StillOpen() const;
    // Puts the old account back under its name and opens it.
    void RestoreAndReopen(const CPFileSpec& temporary);

    // A reference, so the context must outlive the job; the job still needs it after the account
    // has been deleted.
    ORVCompteContext& mContext;
    ORVCompteDocumentInterface* mCompte;  // compared only, never used unchecked
    CPFileSpec mFile;
    CPDate mDate;
};

// Owns the posted jobs: a job stays alive through this list until its timer fires, and Timer then
// takes it out.
std::vector<std::unique_ptr<HistoriqueDateJob>>& PendingJobs()
{
    static std::vector<std::unique_ptr<HistoriqueDateJob>> jobs;
    return jobs;
}

void HistoriqueDateJob::Timer()
{
    // The job leaves the list as it runs and goes once done.
    std::unique_ptr<HistoriqueDateJob> self;
    // The pointer is moved out before the erase, because erasing the entry as it stands would
    // destroy the job while it runs. `self` destroys it when Timer returns, so no member may be
    // touched after that.
    auto& jobs = PendingJobs();
    for (auto it = jobs.begin(); it != jobs.end(); ++it) {
        if (it->get() == this) {
            self = std::move(*it);
            jobs.erase(it);
            break;
        }
    }
    // A job missing from the list has already been taken by an earlier call, so a second firing
    // does not run it again.
    if (!self)
        return;
    StopTimer();
    try {
        Run();
    } catch (...) {
        // Run reports its own failures.
    }
}

// Looks the file up among the open accounts and then compares addresses. The stored pointer is not
// followed: the account returned comes from the container's own answer. A closed account, or the
// same file opened as an object at another address, gives null.
ORVCompte* HistoriqueDateJob::StillOpen() const
{
    ORVCompteDocumentInterface* found = nullptr;
    ORVContainer* container = mContext.Container();
    if (!container || !container->GetCompte(mFile, &found) || found != mCompte)
        return nullptr;
    return ORVCompteOf(found);
}

void HistoriqueDateJob::RestoreAndReopen(const CPFileSpec& temporary)
{
    ORVUserPreferences* group = mContext.Group();
    // The second exchange brings the old account back under its name and moves the new one to the
    // temporary name. If it fails, or if the old account does not open, the temporary file is
    // kept, so neither account is deleted.
    if (ORVExchangeCompteFiles(mFile) && group) {
        CPFileSpec file = mFile;
        if (ORVGroupMembersOf(*group).OpenCompte(file, true, false)) {
            CPFileSpec leftover = temporary;
            if (ORVContainer* container = mContext.Container())
                container->DeleteCompteFile(leftover);
        }
    }
}

// Works in an order that keeps one whole account on disk: copy to the temporary file, close and
// delete the old object, exchange the files, open the new account, and only then delete the old
// files. Each failure before the close leaves the old account open.
void HistoriqueDateJob::Run()
{
    // Time has passed since the command, so the account may have been closed or may already have
    // the wanted date; both end the job quietly.
    ORVCompte* compte = StillOpen();
    ORVUserPreferences* group = mContext.Group();
    // StillOpen found the account among the container's open ones.
    ORVContainer* container = mContext.Container();
    if (!compte || !group || compte->GetHistoriqueDate() == mDate)
        return;
    // The account could not be closed now: nothing is done.
    if (CPScriptIsWaiting()) {
        CPAlertDialog(kOwnCommandMessages, kScriptWaiting);
        return;
    }
    // Must come before the temporary file is deleted and before the new exchange. It clears the
    // staging names, which would make ORVExchangeCompteFiles refuse, and puts any half-moved fork
    // back under one of the two names.
    ORVRecoverCompteFileExchange(mFile);
    CPFileSpec temporary = ORVCompteTemporaryFileOf(mFile);
    // A leftover that cannot be removed would be in the way of the new copy, so the job stops
    // while nothing has changed.
    if (CPIsFile(temporary) && !container->DeleteCompteFile(temporary)) {
        CPErrorDialog(short(kFilePermissionError), kCopyMessages, kCopyProblem);
        return;
    }

    bool closed = false;
    // Kept for the last broadcast, after the object is gone. From then on it only identifies the
    // old account and must not be followed.
    void* const oldAddress = compte;
    {
        // The scope ends after the old object is deleted and before the files are exchanged, so
        // the group hears the end of the closing before it is asked to open the new account.
        GroupCopyBracket bracket(mContext);
        // Sent while the account is still alive, so listeners can still use the pointer at this
        // moment.
        ORVGroupBroadcasterOf(*group).BroadcastMessage(kORVUserMessage, kORVUserCompteFileReplacing, compte);
        try {
            CPDialDialog dial(kFrameworkMessages, kProcessing, 0, 0);
            // The currency argument is 0 here, as in DoUserSaveCopyAs, where the conversions pass
            // a currency code; only the history date differs from the open account.
            ORVRunCopySteps([&] { compte->CopyToFile(temporary, &dial, 0u, static_cast<unsigned int>(mDate)); });
        } catch (...) {
            // Removes whatever part of the copy was written. The old account has not been closed
            // and stays in use.
            container->DeleteCompteFile(temporary);
            return;
        }
        // The copy can return without an exception and still leave no file. Going on would close
        // the old account with nothing to replace it.
        if (!CPIsFile(temporary)) {
            CPAlertDialog(kCopyMessages, kCopyProblem);
            return;
        }
        // The account file's close step refuses while a script waits.
        if (!compte->CloseFile()) {
            container->DeleteCompteFile(temporary);
            CPAlertDialog(kOwnCommandMessages, kScriptWaiting);
            return;
        }
        delete compte;  // the container's open accounts are owned this way
        compte = nullptr;
        closed = true;
    }
    if (!closed)
        return;

    // The old pair stays under the temporary name until the new account
    // has opened.
    if (!ORVExchangeCompteFiles(mFile)) {
        CPErrorDialog(short(kFilePermissionError), kCopyMessages, kCopyProblem);
        // The old object is already deleted, so the account has to be opened again from its file
        // even though the date change failed. Returning without this would leave the user with the
        // account closed.
        CPFileSpec file = mFile;
        ORVGroupMembersOf(*group).OpenCompte(file, true, false);
        container->DeleteCompteFile(temporary);
        return;
    }
    CPFileSpec file = mFile;
    if (!ORVGroupMembersOf(*group).OpenCompte(file, true, false)) {
        CPAlertDialog(kOwnCommandMessages, kReopenFailed);
        RestoreAndReopen(temporary);
        return;
    }
    // Since the exchange the temporary name holds the old account, so this is where the old data
    // goes for good. It must stay behind the successful opening, because RestoreAndReopen needs
    // these files.
    container->DeleteCompteFile(temporary);
    ORVGroupBroadcasterOf(*group).BroadcastMessage(kORVUserMessage, kORVUserCompteFileReopened, oldAddress);
    // Date 0 means the account no longer has a history date, hence the other message without a
    // date in it.
    if (mDate != 0) {
        unsigned char date[256] = {0};
        CPDateToStr(mDate, date);
        ShowMessage(MessageWith(kCommandMessages, kHistoriqueChanged, FromPascal(date)));
    } else {
        CPMessageDialog(kCommandMessages, kHistoriqueRemoved);
    }
}

}  // namespace

// The command table ----------------------------------------------------------------------------

bool ORVCompte::GetCommandState(unsigned long command, bool* enabled, bool*)
{
    // The result tells whether the command is known here, and `enabled` whether it can be chosen.
    // For an unknown command `enabled` is left untouched, so callers must look at the result
    // first.
    switch (command) {
        // These are known but greyed out. DoCommand does not consult this state: it still carries
        // out those that have a case there, such as kCmdShowBilan.
        case kCmdFramework5:
        case kCmdFramework6:
        case kCmdShowBilan:
        case kCmdUpdateHistorique:
        case kCmdShowDepenses:
        case kCmdShowRecettes:
        case kCmdShowEpargne:
        case kCmdShowAffectations:
        case kCmdUnused1120: *enabled = false; return true;
        case kCmdConvertToDevise: {
            unsigned char title[256] = {0};
            CPStrGet(kMenuTitles, kConvertMenuTitle, title);
            // The title is set each time the state is asked for, so it follows the current string
            // list.
            SetCommandName(command, title);
            *enabled = true;
            return true;
        }
        case kCmdConvertToEuro: *enabled = GetCompteDevise() != kORVEuroCode; return true;
        // An account with securities, as HasTitres tells, has no history date command; the next
        // case offers the portfolio to exactly those accounts.
        case kCmdHistoriqueDate: *enabled = !HasTitres(); return true;
        case kCmdShowPortefeuille: *enabled = HasTitres(); return true;
        // Available while the account is not among the group's members. It is also enabled when
        // there is no group, and DoUserAddToConfig then answers false.
        case kCmdAddToConfig: {
            short index = 0;
            ORVUserPreferences* group = Context().Group();
            *enabled = !(group && ORVGroupMembersOf(*group).GetCompteIndex(AsGroupMember(), &index));
            return true;
        }
        case kCmdSaveCopy:
        case kCmdShowListe:
        case kCmdShowTresorerie:
        case kCmdShowInternet:
        case kCmdShowReleves:
        case kCmdShowFiltres:
        case kCmdShowDetail:
        case kCmdShowNotes:
        case kCmdCourrier:
        case kCmdRIB:
        case kCmdAssistant:
        case kCmdPreferences:
        case kCmdShowWeb: *enabled = true; return true;
        default: return false;
    }
}

bool ORVCompte::DoCommand(unsigned long command)
{
    // True means the command belongs to the account, not that it succeeded: a cancelled dialog or
    // a failed copy also gives true.
    switch (command) {
        case kCmdSaveCopy: DoUserSaveCopyAs(); return true;
        case kCmdConvertToDevise: DoUserConvertToDevise(); return true;
        case kCmdConvertToEuro: DoUserConvertToEuro(); return true;
        case kCmdHistoriqueDate: DoUserSetHistoriqueDate(); return true;
        case kCmdShowListe: DoUserShowListe(0); return true;
        case kCmdShowTresorerie: DoUserShowTresorerie(); return true;
        case kCmdShowInternet: DoUserShowInternet(); return true;
        case kCmdShowReleves: DoUserShowReleves(); return true;
        case kCmdShowBilan: DoUserShowBilan(0); return true;
        case kCmdShowFiltres: DoUserShowFiltres(); return true;
        case kCmdShowDetail: DoUserShowDetail(); return true;
        case kCmdShowPortefeuille: DoUserShowPortefeuille(); return true;
        case kCmdShowNotes: DoUserShowNotes(); return true;
        case kCmdCourrier: DoUserCourrier(); return true;
        case kCmdRIB: DoUserRIB(); return true;
        case kCmdAddToConfig: DoUserAddToConfig(); return true;
        case kCmdAssistant: DoUserAssistant(); return true;
        case kCmdPreferences: DoUserPreferences(); return true;
        case kCmdUpdateHistorique: DoUserUpdateHistorique(); return true;
        // The numbers 1 to 3 choose the variant of the same view that kCmdShowBilan opens with 0.
        // ShowCompteModule uses the same numbers and must be kept in step.
        case kCmdShowDepenses: DoUserShowBilan(1); return true;
        case kCmdShowRecettes: DoUserShowBilan(2); return true;
        case kCmdShowEpargne: DoUserShowBilan(3); return true;
        case kCmdShowAffectations: DoUserShowAffectations(); return true;
        case kCmdShowWeb: DoUserShowWeb(); return true;
        default: return false;
    }
}

// Modules ----------------------------------------------------------------------------------

void ORVCompte::ShowCompteModule(unsigned int moduleType)
{
    // The types are multi-character constants, whose numeric value depends on the compiler, so
    // they should be compared with constants written the same way. An unknown type is ignored.
    switch (moduleType) {
        case 'eLis': DoUserShowListe(0); break;
        case 'eBil': DoUserShowBilan(0); break;
        case 'eBiD': DoUserShowBilan(1); break;
        case 'eBiR': DoUserShowBilan(2); break;
        case 'eBiE': DoUserShowBilan(3); break;
        case 'eFil': DoUserShowFiltres(); break;
        case 'eNot': DoUserShowNotes(); break;
        case 'ePor': DoUserShowPortefeuille(); break;
        case 'eTel': DoUserShowInternet(); break;
        case 'eTre': DoUserShowTresorerie(); break;
        default: break;
    }
}

ORVCompteModule* ORVCompte::GetCompteModule(unsigned int moduleType) const
{
    // Modules are numbered from 1, so the last index is included. The cast passes over modules
    // that are not account modules, and the first one of the wanted type wins.
    for (unsigned int i = 1; i <= GetNbOfModules(); ++i) {
        auto* module = dynamic_cast<ORVCompteModule*>(ModuleAt(i));
        if (module && module->GetModuleType() == moduleType)
            return module;
    }
    return nullptr;
}

// Copies and conversions ------------------------------------------------------------------------

void ORVAccountCommands::DoUserSaveCopyAs()
{
    unsigned char name[256] = {0};
    mAccount.GetName(name);
    unsigned char defaultName[256] = {0};
    ToPascal(ORVCompteCopyName(FromPascal(name)), defaultName);
    unsigned char prompt[256] = {0};
    CPStrGet(kCommandMessages, kSaveCopyPrompt, prompt);
    CPFileSpec chosen;
    if (!CPStandardSaveFile(prompt, defaultName, nullptr, kCompteFileType, &chosen, nullptr, nullptr))
        return;
    RunCopy(mContext, [&](CPDialDialog& dial) {
        // Passes the account's present history date, so the copy is made for the same date. The
        // result of RunCopy is not needed, as nothing is opened or added to the group afterwards.
        mAccount.CopyToFile(chosen, &dial, 0u, static_cast<unsigned int>(mAccount.GetHistoriqueDate()));
    });
}

void ORVAccountCommands::DoUserConvertToEuro()
{
    // Asked before the file dialog, so the user does not choose a name for a conversion that
    // cannot go on.
    if (CPScriptIsWaiting()) {
        CPAlertDialog(kOwnCommandMessages, kScriptWaiting);
        return;
    }
    unsigned char name[256] = {0};
    mAccount.GetName(name);
    unsigned char defaultName[256] = {0};
    // Keeps a space before the currency mark in the proposed name, where the conversion to a given
    // currency removes it.
    ToPascal(ORVCompteCurrencyName(FromPascal(name), kORVEuroCode, false), defaultName);
    unsigned char prompt[256] = {0};
    CPStrGet(kCommandMessages, kConvertPrompt, prompt);
    CPFileSpec chosen;
    if (!CPStandardSaveFile(prompt, defaultName, nullptr, kCompteFileType, &chosen, nullptr, nullptr))
        return;
    const bool copied = RunCopy(mContext, [&](CPDialDialog& dial) {
        mAccount.CopyToFile(chosen, &dial, kORVEuroCode, static_cast<unsigned int>(mAccount.GetHistoriqueDate()));
    });
    // The group must not be pointed at a file that was not completely written.
    if (!copied)
        return;
    ORVUserPreferences* group = mContext.Group();
    if (!group)
        return;
    short index = 0;
    ORVGroupMembers& members = ORVGroupMembersOf(*group);
    // A member's place in the group is handed over to the converted file. An account outside the
    // group is not added to it, but the new file is opened in both cases.
    if (members.GetCompteIndex(mAccount.AsGroupMember(), &index))
        members.SetNthCompte(index, chosen);
    members.OpenCompte(chosen, true, false);
}

void ORVCompte::DoUserConvertToDevise()
{
    // Without arguments the command only shows the assistant; the overload with a currency does
    // the conversion.
    ORVDisplayCompteConvertDeviseAssistantForm(*this, GetWindowOwnerSupervisor());
}

void ORVAccountCommands::DoUserConvertToDevise(unsigned int currency, bool replaceInGroup, bool open)
{
    CPFileSpec own;
    mAccount.GetFileSpec(&own);
    std::string fileName;
    // The target is named after the account's own file and put beside it, so an account without a
    // file cannot be converted this way.
    if (own.IsEmpty() || !CPGetFileName(own, &fileName, true))
        return;
    CPFileSpec target = own;
    const std::string targetName = ORVCompteCurrencyName(fileName, currency, true);
    // The account is already in that currency under that name: a copy would
    // have to replace the account itself.
    std::error_code ec;
    if (targetName == fileName) {
        ShowAlert(MessageWith(kOwnCommandMessages, kConvertTargetInUse, targetName));
        return;
    }
    CPSetFileName(&target, targetName);
    // Catches two spellings of one file, such as names differing only in case on a disk that
    // ignores case, or a link to the account. With the error code passed in, a target that does
    // not exist simply gives false.
    if (std::filesystem::equivalent(target.GetPath(), own.GetPath(), ec)) {
        ShowAlert(MessageWith(kOwnCommandMessages, kConvertTargetInUse, targetName));
        return;
    }
    if (CPScriptIsWaiting()) {
        CPAlertDialog(kOwnCommandMessages, kScriptWaiting);
        return;
    }
    // Only an existing target needs questions. One that is open as an account is refused outright,
    // and any other is replaced only if the user agrees.
    if (Exists(target.GetPath())) {
        ORVCompteDocumentInterface* openDocument = nullptr;
        ORVContainer* container = mContext.Container();
        if (container && container->GetCompte(target, &openDocument)) {
            ShowAlert(MessageWith(kOwnCommandMessages, kConvertTargetInUse, targetName));
            return;
        }
        if (!Confirm(MessageWith(kOwnCommandMessages, kConvertTargetExists, targetName)))
            return;
    }
    // The copy refuses a target open elsewhere and takes the place of an
    // older file only once complete.
    const bool copied = RunCopy(mContext, [&](CPDialDialog& dial) {
        mAccount.CopyToFile(target, &dial, currency, static_cast<unsigned int>(mAccount.GetHistoriqueDate()));
    });
    if (!copied)
        return;
    ORVUserPreferences* group = mContext.Group();
    if (!group)
        return;
    short index = 0;
    ORVGroupMembers& members = ORVGroupMembersOf(*group);
    // The place in the group is handed over only on request and only if the account has one.
    // Replacing and opening are independent of each other, but both need a group, so without one
    // the copy is just left on disk.
    if (replaceInGroup && members.GetCompteIndex(mAccount.AsGroupMember(), &index))
        members.SetNthCompte(index, target);
    if (open)
        members.OpenCompte(target, true, false);
}

// History date ----------------------------------------------------------------------------------

void ORVCompte::DoUserSetHistoriqueDate()
{
    ORVDisplayCompteHistoriqueAssistantForm(*this, GetWindowOwnerSupervisor());
}

void ORVAccountCommands::DoUserSetHistoriqueDate(unsigned int date)
{
    // The same date would rebuild the account for nothing. HistoriqueDateJob::Run repeats the
    // test, since the date can change before the job starts.
    if (date == mAccount.GetHistoriqueDate())
        return;
    CPFileSpec file;
    mAccount.GetFileSpec(&file);
    if (file.IsEmpty())
        return;
    // The work is put off because it deletes this very account, whose method is still running.
    // Everything the job needs afterwards is copied into it, apart from the context, which it
    // refers to.
    auto job = std::make_unique<HistoriqueDateJob>(mContext, &mAccount.AsDocument(), file, date);
    // Taken before the move, which leaves `job` empty; the list owns the object from then on.
    HistoriqueDateJob* posted = job.get();
    PendingJobs().push_back(std::move(job));
    // Started only after the job is in the list, because Timer looks itself up there and does
    // nothing if it is missing.
    posted->StartTimer(0, false);
}

// Group, details and documents -------------------------------------------------------------------

bool ORVAccountCommands::DoUserAddToConfig()
{
    ORVUserPreferences* group = mContext.Group();
    if (!group)
        return false;
    CPFileSpec file;
    mAccount.GetFileSpec(&file);
    return ORVUserDocumentOf(*group).AddCompte(file, 0) != 0;
}

void ORVCompte::DoUserAssistant()
{
    ORVDisplayCompteSetupAssistantForm(*this);
}

void ORVCompte::DoUserPreferences()
{
    EditParametres(nullptr);
}

void ORVCompte::DoUserShowListe(short list)
{
    // List 0, which the command table and ShowCompteModule pass, leaves the current panel as it
    // is, and so does a missing operation view.
    if (list > 0 && mOperationView)
        mOperationView->ShowPanel(list);
}

void ORVAccountCommands::DoUserShowDetail(ORVSelectionMask& mask)
{
    // With the option key held, the user picks one of the stored selections and the detail opens
    // by its number. `mask` is then neither read nor changed.
    if (CPGetKeyModifiers() & kModifierOption) {
        unsigned char title[256] = {0};
        mAccount.GetSelections().GetResourceSetName(title);
        Point position = mAccount.GetEnumerationPos();
        short id = 0;
        if (CPChooseResource(title, mAccount.GetSelections(), &id, false, &position))
            mAccount.OpenDetail(id);
        return;
    }
    unsigned char title[256] = {0};
    CPStrGet(kMenuTitles, kDetailTitle, title);
    // The dialog works on the caller's mask itself. On cancel no detail is opened.
    if (!ORVCompteSelectionDialog(&mAccount.AsCompteInterface(), title, &mask, false, false, false, false))
        return;
    // A mask made up in the dialog has no stored name, so the detail gets the fixed name for
    // custom ones.
    unsigned char name[256] = {0};
    CPStrGet(kDetailNames, kCustomDetailName, name);
    mAccount.OpenDetail(mask, name);
}

void ORVCompte::DoUserShowDetail()
{
    // A new mask for each call, so the dialog does not start from the choices made last time.
    ORVSelectionMask mask;
    DoUserShowDetail(mask);
}

void ORVAccountCommands::DoUserShowReleve()
{
    unsigned char answer[256] = {0};
    // Cancelling opens nothing. The answer is passed on as typed, in its length-prefixed form.
    if (CPAskDialog(kCommandMessages, kReleveNumberQuestion, answer))
        mAccount.OpenReleve(answer);
}

namespace {

// A model of that kind written with the account's document variables to a
// file the user names, then opened. Nothing is opened when the model could
// not be written whole.
void MakeCompteDocument(ORVCompte& compte, ModelsFolder kind)
{
    // The models are chosen through the container, so without one there is nothing to write. The
    // model is asked for before the target file, and cancelling either question ends the command
    // before any file is written.
    ORVContainer* container = compte.Context().Container();
    if (!container)
        return;
    CPFileSpec model;
    if (!container->ChooseModelFile(kind, &model))
        return;
    unsigned char prompt[256] = {0};
    unsigned char name[256] = {0};
    CPFileSpec document;
    if (!CPStandardSaveFile(prompt, name, nullptr, 0, &document, nullptr, nullptr))
        return;
    if (CPFindAndReplaceDocVariables(model, &document, ORVCompte::sCompteDocVariables, static_cast<void*>(&compte)))
        CPOpenFile(document, false, true);
}

}  // namespace

void ORVAccountCommands::DoUserCourrier()
{
    // The contact comes first, so it is already settled when the letter's variables are filled in.
    // Declining it ends the command before a model is asked for; DoUserRIB has no such step.
    if (!mAccount.ChooseCurrentContact())
        return;
    MakeCompteDocument(mAccount, kModelsCourriers);
}

void ORVAccountCommands::DoUserRIB()
{
    MakeCompteDocument(mAccount, kModelsRIBs);
}

// The account's commands that its commands role carries out --------------------------------------

void ORVCompte::DoUserSaveCopyAs()
{
    // This and the methods below keep the account's entry points, which DoCommand calls, while the
    // steps are in the role object; mCommands must exist before any of them runs.
    mCommands->DoUserSaveCopyAs();
}

void ORVCompte::DoUserConvertToEuro()
{
    mCommands->DoUserConvertToEuro();
}

void ORVCompte::DoUserConvertToDevise(unsigned int currency, bool replaceInGroup, bool open)
{
    // Skips the assistant and converts at once. The overload without arguments is the one the
    // command table uses.
    mCommands->DoUserConvertToDevise(currency, replaceInGroup, open);
}

void ORVCompte::DoUserSetHistoriqueDate(unsigned int date)
{
    // Returns before the rebuilding starts. Once a job is posted, the run loop may delete this
    // account, so callers must not keep pointers to it beyond the current event.
    mCommands->DoUserSetHistoriqueDate(date);
}

bool ORVCompte::DoUserAddToConfig()
{
    // False when there is no group or when the group did not take the account; DoCommand ignores
    // the answer.
    return mCommands->DoUserAddToConfig();
}

void ORVCompte::DoUserShowDetail(ORVSelectionMask& mask)
{
    // The caller's mask may come back changed by the selection dialog.
    mCommands->DoUserShowDetail(mask);
}

void ORVCompte::DoUserShowReleve()
{
    mCommands->DoUserShowReleve();
}

void ORVCompte::DoUserCourrier()
{
    mCommands->DoUserCourrier();
}

void ORVCompte::DoUserRIB()
{
    mCommands->DoUserRIB();
}
