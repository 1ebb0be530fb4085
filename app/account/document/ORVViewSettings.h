#pragma once
// The settings of an account's views, kept in memory: the register's
// settings and the states of its groups, one record shared by the four
// kinds of balance sheet, and the records of the assignments, cross balance,
// filters, treasury, securities, internet, notes, statements and schedule
// views. The account file class fills them from the account's stored
// preference records when the file is opened and writes them back when it
// is saved. Get copies a record out, Set copies it in. Setting the
// register's record announces 5 with the record as held, the schedule's 25
// (ORVCompteMessages.h); the other records go unannounced. GetCurrentPrefs
// of the account gives the register's or a balance sheet's settings as its
// open view shows them, these otherwise. One record serves the four kinds
// of balance sheet.

#include "app/records/ORVCompteViewPrefs.h"
#include "app/records/ORVListItems.h"
#include "framework/persistence/CPEncodableArray.h"

class CPBroadcaster;

class ORVViewSettings {
public:
    // `account` announces the changes; it is not owned.
    explicit ORVViewSettings(CPBroadcaster& account) : mAccount(account) {}
    ORVViewSettings(const ORVViewSettings&) = delete;
    ORVViewSettings& operator=(const ORVViewSettings&) = delete;

    void Get(ORVCompteListPrefs* prefs) const { *prefs = mListPrefs; }
    void Set(const ORVCompteListPrefs& prefs);
    // `groups` is emptied and gets a copy of each state, in order.
    void Get(CPEncodableArray_T<ORVCompteListGroupPref>* groups) const;
    void Set(const CPEncodableArray_T<ORVCompteListGroupPref>& groups);
    void Get(ORVCompteBilanPrefs* prefs) const { *prefs = mBilanPrefs; }
    void Set(const ORVCompteBilanPrefs& prefs) { mBilanPrefs = prefs; }
    void Get(ORVCompteAffectationsPrefs* prefs) const { *prefs = mAffectationsPrefs; }
    void Set(const ORVCompteAffectationsPrefs& prefs) { mAffectationsPrefs = prefs; }
    void Get(ORVCompteBilanCroisePrefs* prefs) const { *prefs = mBilanCroisePrefs; }
    void Set(const ORVCompteBilanCroisePrefs& prefs) { mBilanCroisePrefs = prefs; }
    void Get(ORVCompteFiltresPrefs* prefs) const { *prefs = mFiltresPrefs; }
    void Set(const ORVCompteFiltresPrefs& prefs) { mFiltresPrefs = prefs; }
    void Get(ORVCompteTresorPrefs* prefs) const { *prefs = mTresorPrefs; }
    void Set(const ORVCompteTresorPrefs& prefs) { mTresorPrefs = prefs; }
    void Get(ORVCompteTitresPrefs* prefs) const { *prefs = mTitresPrefs; }
    void Set(const ORVCompteTitresPrefs& prefs) { mTitresPrefs = prefs; }
    void Get(ORVCompteInternetPrefs* prefs) const { *prefs = mInternetPrefs; }
    void Set(const ORVCompteInternetPrefs& prefs) { mInternetPrefs = prefs; }
    void Get(ORVCompteNotesPrefs* prefs) const { *prefs = mNotesPrefs; }
    void Set(const ORVCompteNotesPrefs& prefs) { mNotesPrefs = prefs; }
    void Get(ORVCompteRelevesPrefs* prefs) const { *prefs = mRelevesPrefs; }
    void Set(const ORVCompteRelevesPrefs& prefs) { mRelevesPrefs = prefs; }
    // The schedule's alert thresholds.
    void Get(ORVCompteEcheancierPrefs* prefs) const { *prefs = mEcheancierPrefs; }
    void Set(const ORVCompteEcheancierPrefs& prefs);

private:
    CPBroadcaster& mAccount;
    ORVCompteListPrefs mListPrefs;
    CPEncodableArray_T<ORVCompteListGroupPref> mListGroupPrefs{5};
    ORVCompteBilanPrefs mBilanPrefs;
    ORVCompteAffectationsPrefs mAffectationsPrefs;
    ORVCompteBilanCroisePrefs mBilanCroisePrefs;
    ORVCompteFiltresPrefs mFiltresPrefs;
    ORVCompteTresorPrefs mTresorPrefs;
    ORVCompteTitresPrefs mTitresPrefs;
    ORVCompteInternetPrefs mInternetPrefs;
    ORVCompteNotesPrefs mNotesPrefs;
    ORVCompteRelevesPrefs mRelevesPrefs;
    ORVCompteEcheancierPrefs mEcheancierPrefs;
};
