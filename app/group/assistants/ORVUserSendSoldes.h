#pragma once
// Sending the balances of a group's member accounts, by the method its
// send-balances settings choose: a mail, a contacts card (which this
// platform cannot write), a task of the group's calendar, or the phone
// application through the maker's relay. The texts are Mac Roman with CR
// line ends; the phone payload is property-list text in ASCII.

#include "app/records/ORVRecordLayout.h"

#include <string>
#include <vector>

class ORVUserPreferences;
struct ORVUserSendSoldesPrefs;

// One member account's figures: an open account's own, else those its
// entry in the group keeps.
struct ORVSoldesCompte {
    std::string name;  // Mac Roman
    double banque = 0;
    double reel = 0;
    double final = 0;
    double encours = 0;  // card outstanding
    DeviseCode devise = 0;
};

// The member accounts in the group's order.
std::vector<ORVSoldesCompte> ORVGetSoldesComptes(ORVUserPreferences& group);

// The balances text of today: the dated header, then one block per account,
// each cut at 255 characters. The task comment is the same text stopped at
// 255 characters; the mail body keeps it whole.
struct ORVSoldesText {
    std::string body;
    std::string comment;
};
ORVSoldesText ORVMakeSoldesText(ORVUserPreferences& group);

// The phone application's payload of today: version, date, the three
// balance colours and the accounts, in property-list notation, every
// character without an ASCII form written "?".
std::string ORVMakeSoldesPayload(ORVUserPreferences& group);

// Sends the balances by the settings' method; true when they went out. The
// calendar method writes its task's identifier into `taskID`; nothing is
// saved here and nothing is shown.
bool SendSoldes(ORVUserPreferences& group, ORVUserSendSoldesPrefs& prefs);

// Sends by the saved method when its automatic flag is set; a mail sent
// moves the next mailing date on and saves the settings. No caller yet.
void AutoSendSoldes(ORVUserPreferences& group);

// The accounts list's send command: with `now`, by the saved settings at
// once (the result is not told; of the settings only the calendar task's
// identifier is saved); otherwise the assistant.
void ORVSendUserSoldes(ORVUserPreferences& group, bool now);
