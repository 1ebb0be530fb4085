#pragma once
// The frame of an account's analysis over a period of whole months (the
// assignments, the cross table): a module of a table by month
// (ORVPeriodSheet_T) over the account, whose settings record has the
// totals views' layout and a VAT choice (ORVCompteTotalsViewPrefs, 22
// bytes), whose flag shows the objectives columns, and which answers the
// VAT commands. The module builds its table and headers and hands them to
// InstallFrame; the table refills at its next read.
//
// Its hooks DisplayModeChanged, PeriodChanged and SelectionChanged are the
// owning display's.

#include "app/account/analyses/ORVCompteBilan.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteViews.h"
#include "app/account/document/ORVViewSettings.h"
#include "app/account/datasets/ORVCompteModule.h"
#include "app/displays/ORVPeriodSheet.h"
#include "app/records/ORVCategorie.h"

// Amounts net of VAT, or with it.
enum : unsigned long {
    kAnalysisHTCommand = 2107,
    kAnalysisTTCCommand = 2108,
};

class ORVCompteAnalysisFrame : public ORVPeriodSheet_T<ORVCompteModule, ORVCompteTotalsViewPrefs> {
public:
    // The settings at their defaults; the module reads its stored record
    // and gives it to UsePrefs.
    ORVCompteAnalysisFrame(ORVCompte& compte, short moduleID);

    // The Moyenne, Objectif and Ecart columns (the frame's flag, 9107).
    virtual void SetShowObjectifs(bool show);
    bool GetShowObjectifs() const { return mPrefs.showObjectifs != 0; }
    bool GetFrameFlag() const override { return GetShowObjectifs(); }
    void SetFrameFlag(bool on) override { SetShowObjectifs(on); }
    bool GetDisplayTTC() const { return mPrefs.display_ttc != 0; }
    // The settings record as read when the module was built, with every
    // change since (its period included: the live one is GetPeriod's).
    void GetPrefs(ORVCompteTotalsViewPrefs* prefs) const { *prefs = mPrefs; }
    // Amounts with VAT or net of it: stored here; the module recounts.
    virtual void SetDisplayTTC(bool ttc) { mPrefs.display_ttc = ttc ? 1 : 0; }

protected:
    // 2107 and 2108 (net of VAT, with it: SetDisplayTTC) and the account's
    // command `showCommand` that opens the analysis (marked while its
    // window is in front, handled by the account); false for another.
    bool GetVatCommandState(unsigned long command, unsigned long showCommand, bool* enabled, bool* checked);
    bool DoVatCommand(unsigned long command);
    // Reads the module's record `Record` from the account: its VAT choice
    // goes to `useTTC` before the period (so that the totals count once);
    // when registered, `view` takes the account's slot.
    template <class Record, class View, class UseTTC>
    void OpenAnalysis(ORVCompte& compte, ORVCompteViewSlot slot, View* view, bool registered, UseTTC useTTC)
    {
        Record stored;
        ORVViewSettingsOf(compte).Get(&stored);
        useTTC(stored.display_ttc != 0);
        UsePrefs(stored);
        if (registered)
            ORVCompteViewsOf(compte).Set(slot, view, this);
    }
    // As the module ends: the live period into the record, zero paddings,
    // the record into the account.
    template <class Record>
    void SaveAnalysis(ORVCompte& compte)
    {
        Record stored;
        static_cast<ORVCompteTotalsViewPrefs&>(stored) = PrefsToSave();
        stored.pad2 = 0;
        ORVViewSettingsOf(compte).Set(stored);
    }
};
