#pragma once
// The window a module of the account made for itself: titled with entry
// `titleIndex` of the window titles (list 360, "^1" the account's name),
// placed where it was last and shown.

class ORVCompte;
class ORVCompteModule;

void ORVShowOwnModuleWindow(ORVCompteModule& module, ORVCompte& compte, short titleIndex);
