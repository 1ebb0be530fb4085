#include "app/group/assistants/ORVUserDevisesUpdater.h"

#include "app/application/ORVContainer.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/records/ORVUserRecords.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPNotification.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPTextFiles.h"
#include "framework/internet/CPInternetScripts.h"
#include "framework/persistence/CPFilePack.h"
#include "framework/persistence/CPFileStream.h"
#include "framework/ui/CPWindow.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>
#include <utility>

namespace {

constexpr short kDevisesTexts = 425;
constexpr short kDevisesAssistantTitle = 44;
constexpr short kDevisesWelcomeTitle = 45;
constexpr short kDevisesWelcomeComment = 46;
constexpr short kDevisesCompleteList = 47;
constexpr short kDevisesImportAll = 48;
constexpr short kDevisesLogExplained = 49;
constexpr short kDevisesMakeLog = 50;
constexpr short kDevisesGoOn = 51;
constexpr short kDevisesLogPrompt = 52;
constexpr short kDevisesLogName = 53;
constexpr short kDevisesLegalTitle = 54;
constexpr short kDevisesLegalComment = 55;
constexpr short kDevisesLegalFirst = 56;  // to 59
constexpr short kDevisesDoneTitle = 61;
constexpr short kDevisesDoneComment = 62;
constexpr short kDevisesDoneText = 63;
constexpr short kDevisesErrorTitle = 64;
constexpr short kDevisesErrorComment = 66;

constexpr short kDevisesAlerts = 351;
constexpr short kDevisesNoRatesFile = 14;

constexpr short kDevisesCommentHeight = 54;
constexpr short kDevisesNameLength = 31;
constexpr unsigned int kDevisesNotification = 128;
// A downloaded script serves for one day.
constexpr long kDevisesScriptLifetime = 86400;
// The placement of the four conditions: vertical offset and height.
constexpr short kDevisesLegalPlacement[4][2] = {{5, 54}, {5, 36}, {5, 36}, {0, 36}};

using DevisesParams = ORVUserDevisesUpdateParams;

// The connection log, created afresh and readable by the user alone before
// anything is written into it.
std::unique_ptr<CPFileStream> DevisesOpenLog(const CPFileSpec& file)
{
    auto log = std::make_unique<CPFileStream>(file);
    log->Create(kCPTextFileCreator, kCPTextFileType, true, false);
    std::error_code failure;
    std::filesystem::permissions(file.GetPath(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, failure);
    if (failure) {
        unsigned char text[256];
        throw CPException(short(-54), CPUtf8ToPString("Le journal de connexion « " + file.GetPath().filename().string() +
                                                          " » ne peut pas être réservé à son propriétaire.",
                                                      text));
    }
    log->Open(kCPWriteAccess);
    return log;
}

// The update failed: the rates file could not be reached, with the
// runner's reason after it when it gave one.
void DevisesFail(DevisesParams& params, const unsigned char* reason)
{
    params.failed = true;
    CPStrGet(kDevisesAlerts, kDevisesNoRatesFile, params.message);
    if (!reason || reason[0] == 0)
        return;
    if (params.message[0] + 1 + reason[0] <= 255) {
        CPStrConcat(params.message, '\r');
        CPStrConcat(params.message, reason);
        return;
    }
    // Too long for both: the runner's reason says more.
    CPStrCopy(reason, params.message);
}

bool DevisesUpperCode(const unsigned char* code, unsigned char* upper)
{
    if (!code || code[0] != 3)
        return false;
    upper[0] = 3;
    for (short i = 1; i <= 3; ++i) {
        unsigned char c = code[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<unsigned char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z')
            return false;
        upper[i] = c;
    }
    return true;
}

}  // namespace

// The updater -----------------------------------------------------------------------------------

ORVUserDevisesUpdater::ORVUserDevisesUpdater(ORVUserPreferences* group, CPPlateformWindowOwnerSupervisor& supervisor,
                                             bool deleteWhenClosed)
    : mGroup(group), mSupervisor(supervisor), mDeleteWhenClosed(deleteWhenClosed)
{
}

ORVUserDevisesUpdater::~ORVUserDevisesUpdater()
{
    if (ORVUserDevisesAssistantForm* open = std::exchange(mOpenAssistant, nullptr))
        open->OwnerGone();
}

void ORVUserDevisesUpdater::DisplayUpdateAssistant(CPWebView* view)
{
    mWebView = view;
    // It starts itself and deletes itself when it ends.
    new ORVUserDevisesUpdateAssistantForm(mGroup, *this, kUpdateAssistant, mSupervisor);
}

void ORVUserDevisesUpdater::DialogClosed(long id, ORVUserDevisesUpdateParams& params, bool ok)
{
    if (id == kUpdateAssistant) {
        if (ok)
            UpdateDevises(params);
        else if (mDeleteWhenClosed)
            delete this;  // nothing more will come
        return;
    }
    if (id != kResultAssistant)
        return;
    if (ok && params.showList && gFrontMainWindow)
        gFrontMainWindow->SelectDisplay(1902, false);
    if (mDeleteWhenClosed)
        delete this;
}

void ORVUserDevisesUpdater::UpdateDevises(ORVUserDevisesUpdateParams& params)
{
    params.failed = false;
    CPStrClear(params.message);
    mParams = params;
    try {
        std::unique_ptr<CPFileStream> log;
        if (params.makeLog)
            log = DevisesOpenLog(params.logFile);
        unsigned char url[256] = {0};
        if (!gContainer || !mGroup || !gContainer->GetDevisesUpdateScriptURL(url)) {
            DevisesFail(params, nullptr);
        } else {
            unsigned char address[256];
            unsigned char name[256];
            ORVSplitScriptAddress(url, address, name);
            CPFileContainer scripts(address);
            CPFileSpec cache;
            const bool useCache = ORVGetScriptCacheFolder(&cache);
            unsigned char reference[256] = {0};
            ORVUserStoreOf(*mGroup).GetDevises().GetResourceName(1, reference);
            unsigned char reason[256] = {0};
            const bool ran = CPUpdateDevises(gContainer, &scripts, name, useCache ? &cache : nullptr,
                                             kDevisesScriptLifetime, reference, &sCallBack,
                                             reinterpret_cast<long>(this), reason, mWebView, log.get());
            if (!ran) {
                DevisesFail(params, reason);
            } else if (reason[0] != 0) {
                // The script's own error row.
                params.failed = true;
                CPStrCopy(reason, params.message);
            }
        }
        if (log)
            log->Close();
    } catch (const CPException& exception) {
        params.failed = true;
        CPStrCopy(exception.GetErrorStr(), params.message);
        if (params.message[0] == 0)
            CPStrGet(kDevisesAlerts, kDevisesNoRatesFile, params.message);
    }
    mParams.failed = params.failed;
    CPStrCopy(params.message, mParams.message);
    CPInstallNotification(kDevisesNotification);
    new ORVUserDevisesUpdateParamsAssistantForm(mGroup, *this, kResultAssistant, params, mSupervisor);
}

bool ORVUserDevisesUpdater::sCallBack(long context, unsigned char* code, unsigned char* name, unsigned int date,
                                      double rate)
{
    return reinterpret_cast<ORVUserDevisesUpdater*>(context)->CallBack(code, name, date, rate);
}

bool ORVUserDevisesUpdater::CallBack(unsigned char* code, unsigned char* name, unsigned int, double rate)
{
    // A rate of 0 would leave every conversion unchanged without a word.
    unsigned char upper[4];
    if (!mGroup || !std::isfinite(rate) || rate <= 0 || !DevisesUpperCode(code, upper))
        return false;
    ORVUserDevisesSet& devises = ORVUserStoreOf(*mGroup).GetDevises();
    Devise devise;
    short id = 0;
    if (devises.ReadResource(upper, &id, &devise, sizeof devise)) {
        devise.taux = rate;
        devise.base = 1;
        devises.SetResource(id, &devise, sizeof devise);
        return false;
    }
    if (!mParams.importAll)
        return false;
    Devise added;
    if (name)
        CPStrCopy(name, added.monnaie, kDevisesNameLength);
    added.taux = rate;
    added.base = 1;
    devises.AddResource(devises.GetUniqueID(), upper, &added, sizeof added, nullptr);
    return false;
}

void ORVUserDevisesUpdater::DisplayResultAssistant(ORVUserDevisesUpdateParams&) {}

void ORVStartUserDevisesUpdater(ORVUserPreferences& group)
{
    // It deletes itself when its assistants are done.
    (new ORVUserDevisesUpdater(&group, ORVGroupWindowOwnerOf(group), true))->DisplayUpdateAssistant(nullptr);
}

// The update assistant --------------------------------------------------------------------------

ORVUserDevisesAssistantForm::ORVUserDevisesAssistantForm(ORVUserPreferences* group,
                                                         CPDialogOwner_T<DevisesParams>& owner, long id,
                                                         CPPlateformWindowOwnerSupervisor& supervisor)
    : CPAssistantForm(supervisor, CPString(kDevisesTexts, kDevisesAssistantTitle)),
      CPDialogOwned_T<DevisesParams>(owner, id),
      mGroup(group),
      mUpdater(dynamic_cast<ORVUserDevisesUpdater*>(&owner))
{
    if (mUpdater)
        mUpdater->mOpenAssistant = this;
}

ORVUserDevisesAssistantForm::~ORVUserDevisesAssistantForm()
{
    // Still registered only when it goes without having ended.
    if (mUpdater && mUpdater->mOpenAssistant == this)
        mUpdater->mOpenAssistant = nullptr;
}

void ORVUserDevisesAssistantForm::OwnerGone()
{
    mOwnerGone = true;
    mUpdater = nullptr;
    Quit();
}

void ORVUserDevisesAssistantForm::DoQuit(bool ok)
{
    if (mOwnerGone) {
        CPAssistantForm::DoQuit(ok);
        return;
    }
    // Its deletion may wait past the owner's: the form forgets the updater
    // as it ends.
    if (mUpdater && mUpdater->mOpenAssistant == this)
        mUpdater->mOpenAssistant = nullptr;
    mUpdater = nullptr;
    // The form may be gone once the base has quit: the owner hears from the
    // copy, at the end of this scope.
    CPDialogOwnedStackReturn_T<DevisesParams> report(mOwner, mParams, mID, ok);
    CPAssistantForm::DoQuit(ok);
}

ORVUserDevisesUpdateAssistantForm::ORVUserDevisesUpdateAssistantForm(ORVUserPreferences* group,
                                                                     CPDialogOwner_T<DevisesParams>& owner, long id,
                                                                     CPPlateformWindowOwnerSupervisor& supervisor)
    : ORVUserDevisesAssistantForm(group, owner, id, supervisor)
{
    Start(true);
}

CPFormView* ORVUserDevisesUpdateAssistantForm::GetPanel(short id)
{
    switch (id) {
        case kWelcomePanel: return new ORVUserDevisesUpdateAssistantWelcomePanel(this);
        case kUpdatePanel: return new ORVUserDevisesUpdateAssistantUpdatePanel(this);
        default: return nullptr;
    }
}

bool ORVUserDevisesUpdateAssistantForm::GetNextPanel(short& id)
{
    switch (id) {
        case kWelcomePanel: id = kUpdatePanel; return true;
        case kUpdatePanel: id = -1; return true;
        default: return false;
    }
}

bool ORVUserDevisesUpdateAssistantForm::GetPreviousPanel(short& id)
{
    if (id != kUpdatePanel)
        return false;
    id = kWelcomePanel;
    return true;
}

ORVUserDevisesUpdateAssistantWelcomePanel::ORVUserDevisesUpdateAssistantWelcomePanel(
    ORVUserDevisesUpdateAssistantForm* form)
    : CPAssistantFormPanel(form, kDevisesCommentHeight), mForm(form)
{
    const DevisesParams& params = form->GetParams();
    SetTitle(CPString(kDevisesTexts, kDevisesWelcomeTitle));
    SetComment(CPString(kDevisesTexts, kDevisesWelcomeComment));
    // Two lines and three for the texts that the system font needs them for.
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 10, 36, CPString(kDevisesTexts, kDevisesCompleteList));
    mImportAll = new CPAssistantFormCheckBox(this, 8, 10, 300, 10, 5, 20, CPString(kDevisesTexts, kDevisesImportAll),
                                             params.importAll);
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 10, 54, CPString(kDevisesTexts, kDevisesLogExplained));
    mMakeLog = new CPAssistantFormCheckBox(this, 8, 10, 300, 10, 5, 20, CPString(kDevisesTexts, kDevisesMakeLog),
                                           params.makeLog);
    new CPAssistantFormStaticText(this, 2, 0, 0, 11, 5, 18, CPString(kDevisesTexts, kDevisesGoOn));
}

void ORVUserDevisesUpdateAssistantWelcomePanel::HandleItemEvent(CPFormView* form, CPFormViewItem* item,
                                                                CPFormViewEvent event)
{
    DevisesParams& params = mForm->GetParams();
    params.importAll = mImportAll->GetValue() != 0;
    const bool ticked = mMakeLog->GetValue() != 0;
    if (item == mMakeLog && ticked != params.makeLog) {
        params.makeLog = false;
        if (ticked) {
            unsigned char prompt[256];
            unsigned char name[256];
            CPStrGet(kDevisesTexts, kDevisesLogPrompt, prompt);
            CPStrGet(kDevisesTexts, kDevisesLogName, name);
            CPFileSpec chosen;
            bool replace = false;
            if (CPStandardSaveFile(prompt, name, nullptr, kCPTextFileType, &chosen, &replace,
                                   mForm->GetWindow())) {
                params.logFile = chosen;
                params.makeLog = true;
            }
        }
        mMakeLog->SetValue(params.makeLog ? 1 : 0);
    }
    CPAssistantFormPanel::HandleItemEvent(form, item, event);
}

ORVUserDevisesUpdateAssistantUpdatePanel::ORVUserDevisesUpdateAssistantUpdatePanel(
    ORVUserDevisesUpdateAssistantForm* form)
    : CPAssistantFormPanel(form, kDevisesCommentHeight)
{
    SetTitle(CPString(kDevisesTexts, kDevisesLegalTitle));
    SetComment(CPString(kDevisesTexts, kDevisesLegalComment));
    for (short n = 0; n < 4; ++n) {
        const short vCode = n == 3 ? 11 : 10;
        new CPAssistantFormStaticText(this, 2, 0, 0, vCode, kDevisesLegalPlacement[n][0], kDevisesLegalPlacement[n][1],
                                      CPString(kDevisesTexts, static_cast<short>(kDevisesLegalFirst + n)));
    }
}

// The result assistant --------------------------------------------------------------------------

ORVUserDevisesUpdateParamsAssistantForm::ORVUserDevisesUpdateParamsAssistantForm(
    ORVUserPreferences* group, CPDialogOwner_T<DevisesParams>& owner, long id, ORVUserDevisesUpdateParams& params,
    CPPlateformWindowOwnerSupervisor& supervisor)
    : ORVUserDevisesAssistantForm(group, owner, id, supervisor)
{
    mParams = params;
    Start(false);
}

CPFormView* ORVUserDevisesUpdateParamsAssistantForm::GetPanel(short id)
{
    if (id != kResultPanel)
        return nullptr;
    if (mParams.failed)
        return new ORVUserDevisesUpdateAssistantErrorPanel(this);
    return new ORVUserDevisesUpdateAssistantDonePanel(this);
}

bool ORVUserDevisesUpdateParamsAssistantForm::GetNextPanel(short& id)
{
    id = -1;
    return true;
}

bool ORVUserDevisesUpdateParamsAssistantForm::GetPreviousPanel(short&)
{
    return false;
}

ORVUserDevisesUpdateAssistantResultPanel::ORVUserDevisesUpdateAssistantResultPanel(
    ORVUserDevisesUpdateParamsAssistantForm* form)
    : CPAssistantFormPanel(form, kDevisesCommentHeight), mForm(form)
{
}

void ORVUserDevisesUpdateAssistantResultPanel::HandleItemEvent(CPFormView* form, CPFormViewItem* item,
                                                               CPFormViewEvent event)
{
    if (item && item->GetID() == kCPAssistantNextItem)
        mForm->GetParams().showList = true;
    CPAssistantFormPanel::HandleItemEvent(form, item, event);
}

ORVUserDevisesUpdateAssistantDonePanel::ORVUserDevisesUpdateAssistantDonePanel(
    ORVUserDevisesUpdateParamsAssistantForm* form)
    : ORVUserDevisesUpdateAssistantResultPanel(form)
{
    SetTitle(CPString(kDevisesTexts, kDevisesDoneTitle));
    SetComment(CPString(kDevisesTexts, kDevisesDoneComment));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 5, 36, CPString(kDevisesTexts, kDevisesDoneText));
}

ORVUserDevisesUpdateAssistantErrorPanel::ORVUserDevisesUpdateAssistantErrorPanel(
    ORVUserDevisesUpdateParamsAssistantForm* form)
    : ORVUserDevisesUpdateAssistantResultPanel(form)
{
    SetTitle(CPString(kDevisesTexts, kDevisesErrorTitle));
    SetComment(CPString(kDevisesTexts, kDevisesErrorComment));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 5, 36, form->GetParams().message);
}
