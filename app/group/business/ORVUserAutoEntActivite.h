#pragma once
// The group's receipts categories and catalogue articles fitted to the
// sole trader's kinds of activity: sale of goods, services taxed as
// commercial profits (BIC), services taxed as non-commercial profits (BNC)
// and the liberal profession. Each kind on has a category flagged with it,
// first in the list and attached to "Recettes d'exploitation", and an
// article booking to it; a kind switched off loses its article and, when no
// operation uses it, its category. While both service kinds exist their
// names carry " (BIC)" and " (BNC)".

struct ORVUserAutoEntActivitePrefs;
class ORVUserPreferences;

// Fits the lists of `group` to `activite` (stored already) where its four
// kinds differ from `previous`. A group with member accounts first asks
// whether to, and then opens them all so every change reaches them. Errors
// of the sets and of the accounts are thrown with the changes made so far
// kept.
void ORVUpdateActiviteLists(ORVUserPreferences& group, const ORVUserAutoEntActivitePrefs& previous,
                            const ORVUserAutoEntActivitePrefs& activite);
