#pragma once
// The automatic backups of a group go under the user's home folder; tests
// put a folder of their own in its place.

#include <functional>

class CPFileSpec;

// An empty source puts the user's home folder back.
void ORVSetBackupHomeFolder(std::function<bool(CPFileSpec*)> source);
