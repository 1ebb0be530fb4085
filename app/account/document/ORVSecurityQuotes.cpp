// Quotes of the account's securities: the quotes text file (read, linked,
// generated) and the web service of the maker.

#include "app/account/document/ORVSecurityQuotes.h"

#include "app/account/datasets/ORVCompteSetsAccount.h"
#include "app/account/document/ORVCompteContext.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/document/ORVCompteFileSpecAlias.h"
#include "app/application/ORVContainer.h"
#include "system/SystemFeedback.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "app/records/ORVTitre.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPNotification.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/dialogs/CPStockExchangeScript.h"
#include "framework/dialogs/CPTextFiles.h"
#include "framework/internet/CPStockExchange.h"
#include "framework/persistence/CPFilePack.h"
#include "framework/persistence/CPFileStream.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPResourceSet.h"

#include <memory>

namespace {

// A downloaded script serves for one day.
constexpr long kScriptLifetime = 86400;

constexpr short kAlertsList = 351;
constexpr short kRatesFileFormatError = 15;
constexpr short kPromptsList = 353;
constexpr short kRatesFilePrompt = 61;
constexpr short kLogPromptList = 425;
constexpr short kLogPrompt = 52;
constexpr short kInternetList = 439;
// Message numbers in kInternetList: the progress text, then the reports for one or several
// failures, with or without the error's text.
enum : short {
    kInternetProgress = 15,
    kOneErrorWithText = 16,
    kOneError = 17,
    kSeveralErrorsWithText = 18,
    kSeveralErrors = 19
};
constexpr unsigned int kQuotesNotification = 128;

// The callers may pass a null error when they do not want the text.
void NoScriptAddress(unsigned char* error)
{
    if (error)
        CPUtf8ToPString("Impossible d'obtenir l'URL du script de mise à jour des titres.", error);
}

// The code the file and the service prefer: the ISIN code when there is one.
const unsigned char* PreferredCode(const Titre& titre)
{
    return titre.codeISIN[0] ? titre.codeISIN : titre.codeSICOVAM;
}

bool HasCode(const Titre& titre)
{
    // Either code is enough to identify a security; the first byte is zero when a code is empty.
    return titre.codeISIN[0] != 0 || titre.codeSICOVAM[0] != 0;
}

// The connection log the user asks for with the Option key; null when none.
std::unique_ptr<CPFileStream> OpenConnectionLog()
{
    // Read at each call, so an update of all the securities offers the log once for each security
    // reached with the key held down.
    if ((CPGetKeyModifiers() & kModifierOption) == 0)
        return nullptr;
    unsigned char prompt[256];
    unsigned char name[256];
    CPStrGet(kLogPromptList, kLogPrompt, prompt);
    CPUtf8ToPString("Log.txt", name);
    CPFileSpec file;
    bool replace = false;
    // Cancelling the dialog gives up the log, not the request: the caller goes on as if the key
    // had not been held.
    if (!CPStandardSaveFile(prompt, name, nullptr, kCPTextFileType, &file, &replace, nullptr))
        return nullptr;
    auto log = std::make_unique<CPFileStream>(file);
    // The callers open the log inside their try block, so a CPException raised here ends up as the
    // error text of the request.
    log->Create(kCPTextFileCreator, kCPTextFileType, true, false);
    log->Open(kCPWriteAccess);
    return log;
}

void CopyExceptionText(const CPException& exception, unsigned char* error)
{
    if (!error)
        return;
    CPStrCopy(exception.GetErrorStr(), error);
}

}  // namespace

// True also covers having nothing to do: automatic update turned off, no file linked, or a link
// that cannot be resolved. False means that the file was found but its first line does not have
// the expected fields, and the user has then been told.
bool ORVSecurityQuotes::AutoUpdateTitres(ORVCompteTitresPrefs& prefs)
{
    ORVCompteFileSpecAlias alias(mStore, prefs.autoFileRefID);
    if (!prefs.autoUpdate || !alias.AliasIsPresent())
        return true;
    CPFileSpec base;
    // The base file lets the alias be resolved relative to it; without one, resolution goes ahead
    // with a null base.
    const bool hasBase = mStore.GetAliasRelativeFileSpec(&base);
    unsigned char prompt[256];
    CPStrGet(kPromptsList, kRatesFilePrompt, prompt);
    unsigned int types[] = {kCPTextFileType};
    CPFileSpec file;
    if (!alias.ResolveAlias(true, prompt, types, 1, hasBase ? &base : nullptr, &file))
        return true;
    if (!UpdateTitresRates(file)) {
        CPAlertDialog(kAlertsList, kRatesFileFormatError);
        return false;
    }
    return true;
}

// Each line holds a name, a code, a buying price and a selling price. False is returned before any
// security is touched, when the first line has fewer than four fields. Later trouble just stops
// the reading: if the third line is unreadable, the first two have been applied and the result is
// still true.
bool ORVSecurityQuotes::UpdateTitresRates(CPFileSpec& file)
{
    CPFileStream stream(file);
    stream.Open(kCPReadAccess);
    CPTabCrStream text(&stream, true);
    bool endOfStream = false;
    if (text.GetNbOfFields(true, &endOfStream) < 4)
        return false;
    // Counting went through the first line only to come back: a file of one
    // line ends there, but its line is still to be read.
    endOfStream = stream.GetMarker() >= stream.GetLength();

    CPResourceSet& titres = mStore.GetTitres();
    const CPDate today = CPGetDate();
    // One pass over the lines: a file of many lines is read in linear time.
    while (!endOfStream) {
        unsigned char fields[4][256];
        bool endOfRecord = false;
        int read = 0;
        // The end of the stream can come with the fourth field of a last line that has no line
        // end. That line is still handled below, and the outer loop stops after it.
        while (read < 4 && !endOfRecord && !endOfStream)
            endOfStream = text.ReadField(fields[read++], &endOfRecord);
        // The fields after the fourth are not ours.
        unsigned char rest[256];
        // Extra fields are read and dropped, so that the next round starts at the beginning of a
        // line.
        while (!endOfRecord && !endOfStream)
            endOfStream = text.ReadField(rest, &endOfRecord);
        // A line with fewer than four fields ends the reading, as an unreadable price does.
        if (read < 4)
            break;
        double buy = 0;
        double sell = 0;
        // A price that cannot be read ends the file: a blank last line,
        // or something that is not a quotes file from there on.
        if (!MacStrToNum(fields[2], &buy) || !MacStrToNum(fields[3], &sell))
            break;
        Titre titre;
        short id = 0;
        // The security is looked up by its name, the first field; lines for names this account
        // does not hold are passed over.
        if (!titres.ReadResource(fields[0], &id, &titre, sizeof titre))
            continue;
        const unsigned char* code = fields[1];
        // The code confirms the name. An empty code accepts the name alone, while a code that
        // matches neither of the security's two leaves its prices untouched, which keeps apart
        // securities that share a name but not a code.
        if (code[0] == 0 || CPStrEqual(code, titre.codeSICOVAM, true) || CPStrEqual(code, titre.codeISIN, true)) {
            titre.coursAchat = buy;
            titre.coursVente = sell;
            titre.dateMAJ = today;
            titres.SetResource(id, &titre, sizeof titre);
        }
    }
    return true;
}

// Writes the four columns in the order UpdateTitresRates reads them: name, code, buying price,
// selling price. A security without any code gets an empty second field, which the reader accepts
// on the name alone.
bool ORVSecurityQuotes::MakeTitresRatesFile(CPFileSpec& file)
{
    // The new file replaces the old one only once it is fully written.
    CPFileStream stream(file);
    stream.Create(kCPTextFileCreator, kCPTextFileType, true, false);
    stream.Open(kCPWriteAccess);
    CPTabCrStream text(&stream, true);
    CPResourceSet& titres = mStore.GetTitres();
    const short count = titres.GetResourcesCount();
    // The prices follow the account's display settings, so they are written with the decimals
    // shown on screen and not with their full precision.
    const long decimals = mDisplay.GetDecimals();
    const bool thousands = mDisplay.GetThousands();
    for (short n = 1; n <= count; ++n) {
        const short id = titres.GetNthResource(n, true);
        Titre titre;
        if (!titres.ReadResource(id, &titre, sizeof titre))
            continue;
        // One buffer serves for the name and both prices in turn, so each field has to be written
        // before the next one is formatted.
        unsigned char field[256];
        text.WriteField(titres.GetResourceName(id, field), false);
        text.WriteField(PreferredCode(titre), false);
        text.WriteField(MacNumToStr(titre.coursAchat, field, decimals, thousands), false);
        // The last argument marks the end of the line; the three fields before it pass false.
        text.WriteField(MacNumToStr(titre.coursVente, field, decimals, thousands), true);
    }
    stream.Close();
    return true;
}

// Sets both prices and the given date on the first security that bears the code under either of
// its two forms, then stops: a second security with the same code is not updated. False means that
// no security matched, and nothing was stored.
bool ORVSecurityQuotes::UpdateTitreRate(unsigned char* code, unsigned int date, double& buy, double& sell)
{
    CPResourceSet& titres = mStore.GetTitres();
    const short count = titres.GetResourcesCount();
    for (short n = 1; n <= count; ++n) {
        const short id = titres.GetNthResource(n, true);
        Titre titre;
        if (!titres.ReadResource(id, &titre, sizeof titre))
            continue;
        // Each stored code must be non-empty before it is compared; otherwise an empty `code`
        // would match the first security that lacks one.
        if ((titre.codeSICOVAM[0] && CPStrEqual(titre.codeSICOVAM, code, true)) ||
            (titre.codeISIN[0] && CPStrEqual(titre.codeISIN, code, true))) {
            titre.coursAchat = buy;
            titre.coursVente = sell;
            titre.dateMAJ = date;
            titres.SetResource(id, &titre, sizeof titre);
            return true;
        }
    }
    return false;
}

// Asks for the securities one after the other, and a failure does not stop the rest. Failures are
// counted and the last text is kept, so the user gets one report at the end and not an alert for
// each security.
void ORVSecurityQuotes::UpdateRatesOnInternet()
{
    CPDialDialog progress(kInternetList, kInternetProgress, 0, 0);
    CPResourceSet& titres = mStore.GetTitres();
    const short count = titres.GetResourcesCount();
    int failures = 0;
    unsigned char lastError[256] = {0};
    for (short n = 1; n <= count; ++n) {
        const short id = titres.GetNthResource(n, true);
        unsigned char error[256] = {0};
        if (!UpdateRateOnInternet(id, error)) {
            // UpdateRateOnInternet returns false both for a failed request and for a security
            // without a code, so the record is read again to tell them apart.
            Titre titre;
            // A security without any code was not asked for: no failure.
            if (titres.ReadResource(id, &titre, sizeof titre) && HasCode(titre)) {
                ++failures;
                // Copied even when empty: if the last failure gave no text, the report falls back
                // to the message without one.
                CPStrCopy(error, lastError);
            }
        }
        // The share done in whole percent: after 3 of 8 securities, 300 / 8 gives 37. The count
        // cannot be zero inside the loop.
        progress.SetValue(static_cast<short>(n * 100 / count));
    }

    ORVReportQuotesUpdate(failures, lastError);
}

// No failure posts a notification; otherwise one alert is shown. With three failures and a text,
// the message for several errors is used and quotes the last error alone. A null or empty text
// selects the message without one.
void ORVReportQuotesUpdate(int failures, const unsigned char* lastError)
{
    if (failures <= 0) {
        CPInstallNotification(kQuotesNotification);
        return;
    }
    const bool several = failures > 1;
    if (!lastError || lastError[0] == 0) {
        CPAlertDialog(kInternetList, several ? kSeveralErrors : kOneError);
        return;
    }
    unsigned char message[256];
    CPStrGet(kInternetList, several ? kSeveralErrorsWithText : kOneErrorWithText, message);
    CPStrInsertVar(message, 1, lastError);
    CPAlertDialog(message);
}

bool ORVTitreHasCode(const Titre& titre)
{
    return HasCode(titre);
}

// Fetches one quote and stores the security again whether or not it succeeded. False comes with an
// empty `error` when the id is unknown or the security has no code, so a caller that counts
// failures has to check for that itself.
bool ORVSecurityQuotes::UpdateRateOnInternet(short titreId, unsigned char* error)
{
    // Taken and cleared before any test, so the first call uses up the flag even if it returns
    // without making a request.
    const bool first = mFirstQuoteRequest;
    mFirstQuoteRequest = false;

    CPResourceSet& titres = mStore.GetTitres();
    Titre titre;
    if (titreId == 0 || !titres.ReadResource(titreId, &titre, sizeof titre))
        return false;
    // The old quote is no longer current whatever happens now.
    titre.dateMAJ = 0;
    if (!HasCode(titre)) {
        // Stored before leaving, or the cleared date would be lost with the local copy.
        titres.SetResource(titreId, &titre, sizeof titre);
        return false;
    }

    bool updated = false;
    try {
        std::unique_ptr<CPFileStream> log = OpenConnectionLog();
        unsigned char url[256] = {0};
        ORVContainer* container = mContext.Container();
        // Without a container, or without an address from it, no request is made, and the user
        // gets a text that says why.
        if (!container || !container->GetTitreUpdateScriptURL(url)) {
            NoScriptAddress(error);
        } else {
            unsigned char address[256];
            unsigned char name[256];
            // The configured address is cut in two: the place that holds the scripts, and the name
            // of the script to run from it.
            ORVSplitScriptAddress(url, address, name);
            CPFileContainer scripts(address);
            CPFileSpec cache;
            // A logged exchange fetches the script again.
            const bool useCache = !log && ORVGetScriptCacheFolder(&cache);
            double rate = 0;
            // The service's text goes to a local buffer first, because `error` may be null and is
            // filled just when the rate was not obtained.
            unsigned char failure[256] = {0};
            // Comes before the request so that a script service is there to run it; one that is
            // already installed is kept.
            CPInstallStockExchangeScriptServiceIfNone();
            updated = CPGetStockExchangeRate(container, &scripts, name, useCache ? &cache : nullptr, kScriptLifetime,
                                             first, titre.codeSICOVAM, titre.codeISIN, &rate, failure, log.get());
            if (updated) {
                // The rate goes to the selling price alone; coursAchat keeps its value, unlike an
                // update from the quotes file, which sets both.
                titre.coursVente = rate;
                titre.dateMAJ = CPGetDate();
            } else if (error) {
                CPStrCopy(failure, error);
            }
        }
        if (log)
            log->Close();
    } catch (const CPException& exception) {
        // The security is stored back below, with its date cleared.
        updated = false;
        CopyExceptionText(exception, error);
    } catch (short) {
        updated = false;
    }
    // Reached from the normal path and from both handlers, since the date was changed in the local
    // copy and must get back to the store in each case.
    titres.SetResource(titreId, &titre, sizeof titre);
    return updated;
}

// Follows the same path as UpdateRateOnInternet, with another script address and the view as the
// destination, but it reads the security without storing it, so prices and date stay as they are.
// An unknown id or a security without a code returns false with no text.
bool ORVSecurityQuotes::DisplayTitreInfosOnInternet(short titreId, CPWebView* view, unsigned char* error)
{
    CPResourceSet& titres = mStore.GetTitres();
    Titre titre;
    if (titreId == 0 || !titres.ReadResource(titreId, &titre, sizeof titre) || !HasCode(titre))
        return false;
    try {
        std::unique_ptr<CPFileStream> log = OpenConnectionLog();
        unsigned char url[256] = {0};
        ORVContainer* container = mContext.Container();
        if (!container || !container->GetTitreInfosScriptURL(url)) {
            NoScriptAddress(error);
            return false;
        }
        unsigned char address[256];
        unsigned char name[256];
        ORVSplitScriptAddress(url, address, name);
        CPFileContainer scripts(address);
        CPFileSpec cache;
        // As for a quote, asking for a log bypasses the cache, so that the log covers the fetching
        // of the script too.
        const bool useCache = !log && ORVGetScriptCacheFolder(&cache);
        CPInstallStockExchangeScriptServiceIfNone();
        const bool shown =
            CPGetStockExchangeInfos(container, &scripts, name, useCache ? &cache : nullptr, kScriptLifetime,
                                    titre.codeSICOVAM, titre.codeISIN, error, view, log.get());
        if (log)
            log->Close();
        return shown;
    } catch (const CPException& exception) {
        CopyExceptionText(exception, error);
        return false;
    }
}
