#pragma once
// The micro-entrepreneur's figures of the group for the year of a day (N)
// and the year before (N-1): turnover, purchases and other expenses month
// by month on a cash basis, the contributions paid or due, the quarters and
// the years, the turnover ceilings, the last period paid and the next
// declaration with its amounts. sCalculate computes them in one pass over
// the professional accounts; ORVUserSynthese keeps them for the summary
// display and forgets them when what they were computed from changes. They
// are computed again at the next turn of the run loop after such a change
// (never inside a drawing, since the calculation opens the accounts and may
// have to tell the user about one that cannot be read), then the view is
// redrawn with them.

#include "framework/core/CPCollaborators.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPTimer.h"
#include "framework/ui/CPWindowOwner.h"

#include <cstdint>

class CPPane;
class CPWindow;
class ORVUserPreferences;

// One month, one quarter or one year. Amounts are magnitudes in the
// group's currency: receipts are added as they stand, expenses negated.
struct ORVAutoEntSynthesePeriodItem {
    double ventes = 0;          // sales of goods
    double prestationsBNC = 0;  // non-commercial services
    double prestationsBIC = 0;  // commercial and craft services
    double honoraires = 0;      // fees of a liberal profession
    double achats = 0;
    double autresDepenses = 0;
    double cotisationsSociales = 0;
    double taxeChambre = 0;
    double formationProfessionnelle = 0;
    double prelevementLiberatoire = 0;
    bool avecRecettes = false;       // some turnover was added to the month
    bool cotisationsPayees = false;  // the month counts as declared and paid
    bool aDeclarer = false;          // the period belongs to the next declaration
};

struct ORVAutoEntSyntheseInfos {
    std::int16_t annee = static_cast<std::int16_t>(CPGetCurrentYear());  // year N
    ORVAutoEntSynthesePeriodItem moisN[12];
    ORVAutoEntSynthesePeriodItem moisN_1[12];
    ORVAutoEntSynthesePeriodItem trimestresN[4];
    ORVAutoEntSynthesePeriodItem trimestresN_1[4];
    ORVAutoEntSynthesePeriodItem totalN;  // its flags stay false
    ORVAutoEntSynthesePeriodItem totalN_1;
    // Turnover ceilings; 0 means none. No ceiling of the sales alone.
    double caMaxiVentesN = 0;
    double caMaxiPrestationsN = 0;
    double caMaxiTotalN = 0;
    double caMaxiVentesN_1 = 0;
    double caMaxiPrestationsN_1 = 0;
    double caMaxiTotalN_1 = 0;
    // The last month paid (the end of its quarter when declaring by
    // quarters) and its year; 0 for none.
    std::uint16_t dernierMoisPaye = 0;
    std::uint16_t derniereAnneePayee = 0;
    // The last month of the period to declare next, its year and deadline.
    std::uint16_t moisDeclaration = 0;
    std::uint16_t anneeDeclaration = 0;
    CPDate dateDeclaration = 0;
    double declVentes = 0;
    double declPrestationsBIC = 0;
    double declPrestationsBNC = 0;
    double declHonoraires = 0;
    double declPrestations = 0;  // the three services together
    double declCotisationsSociales = 0;
    double declTaxeChambre = 0;
    double declFormationProfessionnelle = 0;
    double declPrelevementLiberatoire = 0;
};

class ORVUserSynthese : public CPWindowOwner, public CPListener {
public:
    // Listens to the group; the first calculation comes at the next turn
    // of the run loop.
    explicit ORVUserSynthese(ORVUserPreferences& preferences);
    ~ORVUserSynthese() override;

    // The figures of the year of `today` and the year before; `nonPointees`
    // tells whether some operation counted is committed but not reconciled.
    // The professional accounts are opened (without windows); one that
    // cannot be had is skipped. `listener`, when given, is registered once
    // with every account read and its category set. With `calculerTout`
    // the contributions of paid months are computed too, not taken as
    // paid.
    static void sCalculate(ORVUserPreferences& preferences, CPListener* listener, CPDate today, bool calculerTout,
                           ORVAutoEntSyntheseInfos* infos, bool* nonPointees);

    void IUserSynthese() {}

    // The figures of today, computed again only after a change they depend
    // on or when the day is not the one they were computed for. False,
    // copying nothing, while a calculation of this model runs.
    bool GetInfos(bool calculerTout, ORVAutoEntSyntheseInfos* infos, bool* nonPointees);
    // The figures last computed, as the view draws them: nothing is
    // computed here. False, copying nothing, before the first calculation.
    // Figures that are stale or of another day are still given, and their
    // calculation is asked for.
    bool GetHeldInfos(ORVAutoEntSyntheseInfos* infos, bool* nonPointees);
    // Computes the figures when they are stale or of another day, then
    // redraws the view; what the turn of the run loop after a change runs.
    // A failure is reported once, and the figures held before stay. A
    // member account that cannot be read is told of once, and left out
    // until its file changes or the group opens again.
    void UpdateInfos();

    // The display that shows the figures sets these; neither is owned.
    void SetWindow(CPWindow* window) override;
    void SetView(CPPane* summaryView) { view = summaryView; }
    CPPane* GetView() const { return view; }

    // Opens the declaration site in the user's browser; a beep when its
    // setting gives no address or the browser refuses it.
    virtual void DoGoToDeclaration();
    // The activity settings or the scales stored by the group, an operation
    // or a split line changed in an account, a category changed: the
    // figures are stale and the view is redrawn.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    // No command of its own: the window owner's, then the group's, then the
    // application's.
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;

protected:
    ORVUserPreferences* preferences;  // not owned
    CPWindow* window = nullptr;       // not owned
    CPPane* view = nullptr;           // the summary view; not owned
    ORVAutoEntSyntheseInfos infos;
    bool nonPointees = false;
    bool infosValides = false;
    bool calculEnCours = false;

private:
    class UpdateTimer : public CPTimer {
    public:
        explicit UpdateTimer(ORVUserSynthese& owner) : mOwner(owner) {}
        void Timer() override { mOwner.UpdateInfos(); }

    private:
        ORVUserSynthese& mOwner;
    };

    // Whether the figures need computing for today.
    bool IsStale() const;
    // The calculation of today's figures; false when it failed.
    bool Calculate(bool calculerTout);
    void ScheduleUpdate();

    long mInfosDay = 0;    // the calendar day the figures were computed for
    bool mHeld = false;    // some calculation has filled `infos`
    UpdateTimer mUpdate{*this};
};
