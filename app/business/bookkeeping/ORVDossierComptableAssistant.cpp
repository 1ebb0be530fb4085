/*
 * Walks the user through four panels that edit one set of settings, held by the form. The form
 * fills the set from the group's preference blocks, and each panel takes its initial values from
 * it as it is built. Leaving a panel by the next or back button writes its items back into the
 * set, so a panel built again later shows what was entered. When the assistant quits, confirmed or
 * not, the owner is given the set and the outcome.
 */
#include "app/business/bookkeeping/ORVDossierComptableAssistant.h"

#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupPreferenceBlocks.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"

#include <cstring>

namespace {

constexpr short kDossierAssistantTexts = 650;

// The text of `field` into `out`, a length-prefixed buffer of `size`
// bytes; the field takes no more than that holds.
void KeepText(CPAssistantFormEditText& field, unsigned char* out, short size)
{
    // The first byte is the length, so a buffer of 32 bytes allows 31 characters and the copy
    // below moves at most 32 bytes. Bytes of `out` past the new text keep their former content.
    unsigned char text[256] = {};
    field.GetText(text, short(size - 1));
    std::memcpy(out, text, std::size_t(text[0]) + 1);
}

}  // namespace

ORVDossierComptableAssistantForm::ORVDossierComptableAssistantForm(
    ORVUserPreferences* group, CPDialogOwner_T<ORVDossierComptableInfos>& owner, long id,
    CPPlateformWindowOwnerSupervisor& supervisor)
    : CPAssistantForm(supervisor, CPString(kDossierAssistantTexts, 2)), CPDialogOwned_T(owner, id)
{
    // Loaded before Start, because the panels read these settings in their constructors.
    ORVGroupPreferenceBlocksOf(*group).Get(&mParams);
    Start(true);
}

void ORVDossierComptableAssistantForm::DoQuit(bool ok)
{
    // Told as the stack object goes, once the assistant has quit.
    CPDialogOwnedStackReturn_T<ORVDossierComptableInfos> back(mOwner, mParams, mID, ok);
    // The assistant may be deleted by this call, so no member can be read after it. That is why
    // `back` takes the owner, settings and id beforehand.
    CPAssistantForm::DoQuit(ok);
}

CPFormView* ORVDossierComptableAssistantForm::GetPanel(short id)
{
    return id >= 1 && id <= kPanels ? new ORVDossierComptableAssistantPanel(this, id) : nullptr;
}

bool ORVDossierComptableAssistantForm::GetNextPanel(short& id)
{
    // Steps 1 to 3 become 2 to 4, and 4 becomes -1, still answering true. An id such as 0 or 5
    // answers false and is left unchanged.
    if (id < 1 || id > kPanels)
        return false;
    // Going on from the last step finishes the assistant: its button stays
    // "Suite", since a "Fin" button (no next step) is never enabled.
    id = id == kPanels ? short(-1) : short(id + 1);
    return true;
}

bool ORVDossierComptableAssistantForm::GetPreviousPanel(short& id)
{
    // Step 1 has nothing before it, so it is refused along with ids out of range.
    if (id <= 1 || id > kPanels)
        return false;
    --id;
    return true;
}

ORVDossierComptableAssistantPanel::ORVDossierComptableAssistantPanel(ORVDossierComptableAssistantForm* assistant,
                                                                     short step)
    : CPAssistantFormPanel(assistant, 36), mAssistant(assistant), mStep(step)
{
    const ORVDossierComptableInfos& infos = assistant->GetParams();
    auto text = [](short entry) { return CPString(kDossierAssistantTexts, entry); };
    // Each case sets only the item pointers of its own step. The others stay null, and Keep relies
    // on that to know what it may store.
    switch (step) {
        case 1:
            SetTitle(text(3));
            SetComment(text(4));
            new CPAssistantFormStaticText(this, 2, 0, 0, 10, 10, 34, text(5));
            new CPAssistantFormStaticText(this, 2, 20, 0, 10, 0, 34, text(6));
            new CPAssistantFormStaticText(this, 2, 0, 0, 10, 10, 34, text(7));
            new CPAssistantFormStaticText(this, 2, 20, 0, 10, 0, 34, text(8));
            break;
        case 2:
            SetTitle(text(9));
            SetComment(text(10));
            new CPAssistantFormStaticText(this, 3, 10, 130, 10, 15, 17, text(11));
            mDebut = new CPAssistantFormDateEditText(this, 14, 10, 70, 12, 1, 22, infos.debutExercice, false, false);
            new CPAssistantFormStaticText(this, 14, 20, 40, 12, 0, 17, text(12));
            mFin = new CPAssistantFormDateEditText(this, 14, 10, 70, 12, 1, 22, infos.finExercice, false, false);
            break;
        case 3:
            SetTitle(text(13));
            SetComment(text(14));
            new CPAssistantFormStaticText(this, 3, 10, 150, 10, 15, 17, text(15));
            mCabinet = new CPAssistantFormEditText(this, 14, 10, 250, 12, 1, 22, infos.cabinet, false);
            // One byte less than the buffer, which also has to hold the length byte.
            mCabinet->SetMaxLength(short(sizeof infos.cabinet - 1));
            new CPAssistantFormStaticText(this, 3, 10, 150, 10, 15, 17, text(16));
            mComptable = new CPAssistantFormEditText(this, 14, 10, 250, 12, 1, 22, infos.comptable, false);
            mComptable->SetMaxLength(short(sizeof infos.comptable - 1));
            break;
        // Step 4, as GetPanel builds no panel outside 1 to 4.
        default:
            SetTitle(text(17));
            SetComment(text(18));
            mLetter = new CPAssistantFormCheckBox(this, 2, 10, 0, 10, 10, 20, text(19), infos.optionLetter != 0);
            mListePieces =
                new CPAssistantFormCheckBox(this, 2, 10, 0, 10, 6, 20, text(20), infos.optionListePieces != 0);
            mModificationsTVA =
                new CPAssistantFormCheckBox(this, 2, 10, 0, 10, 6, 20, text(21), infos.optionModificationsTVA != 0);
            new CPAssistantFormStaticText(this, 2, 0, 0, 10, 15, 17, text(22));
            mEmployes = new CPAssistantFormCheckBox(this, 2, 10, 0, 10, 6, 20, text(23), infos.optionEmployes != 0);
            new CPAssistantFormStaticText(this, 2, 0, 0, 6, 0, 18, text(24));
            break;
    }
}

void ORVDossierComptableAssistantPanel::Keep()
{
    ORVDossierComptableInfos& infos = mAssistant->GetParams();
    // Null on the other steps, whose settings then pass through untouched.
    if (mDebut && mFin) {
        infos.debutExercice = mDebut->GetDate();
        infos.finExercice = mFin->GetDate();
    }
    if (mCabinet && mComptable) {
        KeepText(*mCabinet, infos.cabinet, short(sizeof infos.cabinet));
        KeepText(*mComptable, infos.comptable, short(sizeof infos.comptable));
    }
    // The four check boxes are created together, so testing one is enough.
    if (mLetter) {
        infos.optionLetter = mLetter->IsTicked();
        infos.optionListePieces = mListePieces->IsTicked();
        infos.optionModificationsTVA = mModificationsTVA->IsTicked();
        infos.optionEmployes = mEmployes->IsTicked();
    }
}

void ORVDossierComptableAssistantPanel::HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event)
{
    // Stored before the base handles the button, since that may replace this panel or, on the last
    // step, end the assistant and hand the settings over. Events from other items store nothing.
    if (item && (item->GetID() == kCPAssistantNextItem || item->GetID() == kCPAssistantBackItem))
        Keep();
    CPAssistantFormPanel::HandleItemEvent(form, item, event);
}

void DisplayDossierComptableAssistantForm(ORVUserPreferences& group, CPDialogOwner_T<ORVDossierComptableInfos>& owner,
                                          long id, CPPlateformWindowOwnerSupervisor& supervisor)
{
    // The pointer is not kept because the form deletes itself when it ends.
    new ORVDossierComptableAssistantForm(&group, owner, id, supervisor);
}
