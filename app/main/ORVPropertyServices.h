#pragma once
// The record descriptions' links to the layers above them: the category
// description that the container makes to read model files, the current
// group's budget items and families of categories, and the saved masks
// seen as plain fields.

// Installs them for the program's life.
void ORVInstallPropertyServices();
