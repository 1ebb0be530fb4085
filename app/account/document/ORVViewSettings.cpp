// The settings of an account's views.

#include "app/account/document/ORVViewSettings.h"

void ORVViewSettings::Get(CPEncodableArray_T<ORVCompteListGroupPref>* groups) const
{
    groups->Clear();
    ORVCompteListGroupPref item;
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
