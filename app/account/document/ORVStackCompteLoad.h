#pragma once
// While it lives, listeners of the account may hold their refreshes: 'CPTE'
// 20 when made, 21 when it ends. Brackets are not counted: a nested one
// sends its own pair.
//
// The end makes listeners work (the account puts the bracket's stores on
// disk, the group checks the names the account gained), so it is sent
// where a failure can travel: End, as the bracket's work is done, and on
// the way out of a failure of that work. ORVInCompteLoad does both.

#include <type_traits>

#include "framework/core/CPException.h"

class ORVCompte;

class ORVStackCompteLoad {
public:
    explicit ORVStackCompteLoad(ORVCompte& compte);
    // 'CPTE' 21, once; what a listener throws reaches the caller.
    void End();
    // A bracket left without End (no caller does) is ended here as a last
    // resort, its listeners' failures kept for the user.
    ~ORVStackCompteLoad();
    ORVStackCompteLoad(const ORVStackCompteLoad&) = delete;
    ORVStackCompteLoad& operator=(const ORVStackCompteLoad&) = delete;

private:
    ORVCompte* mCompte;
    bool mEnded = false;
};

// Runs `change` inside a bracket of the account and ends it as `change`
// returns, a failure of the end reaching the caller; on the way out of a
// failure of `change` the bracket is ended too, a failure of the end kept
// for the user beside the one that travels. Gives what `change` gives.
template <typename Change>
auto ORVInCompteLoad(ORVCompte& compte, Change&& change)
{
    ORVStackCompteLoad bracket(compte);
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Change&>>) {
            change();
            bracket.End();
        } else {
            auto result = change();
            bracket.End();
            return result;
        }
    } catch (...) {
        CPKeepingFailures([&bracket] { bracket.End(); });
        throw;
    }
}
