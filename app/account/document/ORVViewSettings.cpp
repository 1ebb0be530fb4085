// The settings of an account's views.

#include "app/account/document/ORVViewSettings.h"

#include "app/account/document/ORVCompteMessages.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "framework/core/CPCollaborators.h"

void ORVViewSettings::Set(const ORVCompteListPrefs& prefs)
{
    mListPrefs = prefs;
    // The record is stored before the message goes out, so a listener that calls Get while
    // handling it already finds the new settings. The pointer sent is to the member, not to the
    // caller's argument.
    mAccount.BroadcastMessage(kORVCompteMessage, kORVCompteListPrefsChanged, &mListPrefs);
}

void ORVViewSettings::Set(const ORVCompteEcheancierPrefs& prefs)
{
    mEcheancierPrefs = prefs;
    // Unlike the register's message this one carries no record, so a listener has to fetch the
    // thresholds with Get.
    mAccount.BroadcastMessage(kORVCompteMessage, kORVCompteEcheancierPrefsChanged, nullptr);
}

void ORVViewSettings::Get(CPEncodableArray_T<ORVCompteListGroupPref>* groups) const
{
    groups->Clear();
    ORVCompteListGroupPref item;
    // Array items are numbered from 1, hence the inclusive bound; an empty array skips the loop.
    for (unsigned int n = 1; n <= mListGroupPrefs.GetNumItems(); ++n) {
        mListGroupPrefs.GetArrayItem(n, &item);
        groups->AddItem(item);
    }
}

void ORVViewSettings::Set(const CPEncodableArray_T<ORVCompteListGroupPref>& groups)
{
    mListGroupPrefs.Clear();
    ORVCompteListGroupPref item;
    for (unsigned int n = 1; n <= groups.GetNumItems(); ++n) {
        groups.GetArrayItem(n, &item);
        mListGroupPrefs.AddItem(item);
    }
}
