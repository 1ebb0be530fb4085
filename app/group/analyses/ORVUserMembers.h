#pragma once
// What the group's totals need of its open member accounts: their amounts
// in the group's reference currency, and the accounts a listener follows.
//
// An account's amounts are converted on copies, with the account's present
// currency, when its currency code is not 0 and its ID in the group's
// currencies is not 1; quantities never are. The coefficient and the
// decimals are read when the account is set, so that a converter set on
// one thread converts on any without reading the group.

#include <map>
#include <string>

#include "app/records/ORVOperation.h"
#include "app/records/ORVRecordLayout.h"

class CPBroadcaster;
class CPResourceSet;
class CPListener;
class ORVGroupCompteInterface;
class ORVTotauxCompteInterface;
class ORVUserPreferences;
struct UserCompte;

// An account's entries matched to a group set's by exact name; the lookups
// are kept until the set's next message (`valid` false).
struct ORVUserNameIndex {
    CPResourceSet* set = nullptr;
    std::map<std::string, short> ids;
    bool valid = false;
    // The group's ID of the name, 0 when the set lacks it.
    short Find(const unsigned char* name);
    // The group's ID of the account's entry `id` of `accountSet`; 0 for
    // entry 0, an entry the account lacks or a name the group lacks.
    short ToGroup(CPResourceSet& accountSet, short id);
};

class ORVUserDeviseConverter {
public:
    explicit ORVUserDeviseConverter(ORVUserPreferences& group) : mGroup(&group) {}

    // The currency of the account whose data is applied next.
    void SetCompteDevise(DeviseCode code);
    DeviseCode GetCompteDevise() const { return mCode; }
    bool MustConvert() const { return mCode != 0 && mID != 1; }
    double Convert(double amount) const;
    void Convert(Operation& op) const;
    void Convert(SousOperation& sous) const;

private:
    ORVUserPreferences* mGroup;  // not owned
    DeviseCode mCode = 0;
    short mID = 1;
    double mCoefficient = 1;
    short mDecimals = 2;
};

// The open member accounts one listener follows, by the broadcaster each
// sends from; each is followed once.
class ORVUserMemberListeners {
public:
    struct Member {
        ORVGroupCompteInterface* compte;
        ORVTotauxCompteInterface* totaux;
        short id;  // its member ID, which moves with no reordering
    };

    ORVUserMemberListeners(ORVUserPreferences& group, CPListener& listener) : mGroup(&group), mListener(&listener) {}

    // The open, not closing member account at `position` with its totals
    // side (and its entry when asked); false otherwise.
    bool OpenMember(short position, ORVGroupCompteInterface** compte, ORVTotauxCompteInterface** totaux,
                    UserCompte* entry = nullptr);
    // Starts (or keeps) following the account; stops.
    void Listen(ORVGroupCompteInterface& compte, ORVTotauxCompteInterface& totaux, short position);
    void StopListening(ORVGroupCompteInterface& compte);
    // The member followed behind `from`, or null.
    const Member* MemberOf(CPBroadcaster* from) const;
    // The account document is both the group's member and a totals account.
    static ORVTotauxCompteInterface* TotauxSide(ORVGroupCompteInterface& compte);

private:
    ORVUserPreferences* mGroup;  // not owned
    CPListener* mListener;       // not owned
    std::map<CPBroadcaster*, Member> mMembers;
};
