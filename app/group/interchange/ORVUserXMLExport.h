#pragma once
// The group's XML document: root "orv" with the application's "version",
// then "GROUPE" (name, password flag, the accounts list's currency and
// order, the address, ten reference lists) and "COMPTES" (each member
// account with its record and the account's own elements). It has no
// reader; the password itself is never written.

class CPXMLWriterNode;
class ORVUserPreferences;

// "GROUPE" and "COMPTES" under `node`. Members opened for the export are
// closed again; a member that cannot be found gets no element, one that
// cannot be opened stops the export with an exception.
void ORVExportUserXML(ORVUserPreferences& group, CPXMLWriterNode& node);
class CPStream;

// The whole document into `output`: written as it is made, or without
// `streamed` built whole first (the same bytes).
void ORVExportUserXML(ORVUserPreferences& group, CPStream& output, bool streamed = true);
// The file: the save panel suggests the group file's name followed by
// ".xml"; false when it is cancelled. The document is streamed into the file
// as it is made (a group of large accounts does not fit in memory whole);
// the chosen file is replaced only once the new one is whole; a failure is
// thrown and leaves it as it was.
bool ORVExportUserXML(ORVUserPreferences& group);
