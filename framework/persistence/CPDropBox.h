#pragma once
// The local folder of the Dropbox file-sync service.

class CPFileSpec;

// The folder named in the service's settings file (~/.dropbox/host.db: its
// second line holds the folder's UTF-8 path in Base64) when that folder
// exists, else the "Dropbox" folder of the home folder (either spelling of
// its case); false when neither is found. Never throws.
bool CPGetDropBoxFolder(CPFileSpec* out);
