#pragma once
// While it lives, listeners of the account may hold their refreshes: 'CPTE'
// 20 when made, 21 when destroyed. Brackets are not counted: a nested one
// sends its own pair.

class ORVCompte;

class ORVStackCompteLoad {
public:
    explicit ORVStackCompteLoad(ORVCompte& compte);
    ~ORVStackCompteLoad();
    ORVStackCompteLoad(const ORVStackCompteLoad&) = delete;
    ORVStackCompteLoad& operator=(const ORVStackCompteLoad&) = delete;

private:
    ORVCompte* mCompte;
};
