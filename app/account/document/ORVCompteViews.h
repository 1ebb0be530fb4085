#pragma once
// The views of an account, made by the layers above: each stores itself in
// its slot, as its class and as a module, when it is made, and clears the
// slot when it goes. A slot holds only a view of its own class (the
// register, a balance sheet, ...): a view of another class leaves it as it
// was. The account's getter of a balance sheet answers null for a kind
// outside 0 to 3. Nothing here is owned: the views go with the account, as
// its dependants when it is closed, and any view still in a slot after that
// in the slots' order.

#include <array>
#include <cstddef>
#include <type_traits>
#include <variant>

#include "app/account/datasets/ORVCompteModule.h"

class ORVCompteList;
class ORVCompteBilan;
class ORVCompteAffectations;
class ORVCompteBilanCroise;
class ORVCompteTresor;
class ORVCompteFiltres;
class ORVCompteTitres;
class ORVCompteTel;
class ORVCompteNotes;
class ORVCompteReleves;

// The slots, in the order the account deletes the views still open.
enum class ORVCompteViewSlot : unsigned char {
    Bilan0,
    Bilan1,
    Bilan2,
    Bilan3,
    Affectations,
    BilanCroise,
    Tresor,
    Filtres,
    Titres,
    Internet,
    Notes,
    Releves,
    List,
    Count
};

class ORVCompteViews {
public:
    // `view` (and the module it is) takes `slot` when the slot is of its
    // class; null, or a slot outside the range, changes nothing.
    template <class View>
    void Set(ORVCompteViewSlot slot, View* view, ORVCompteModule* module)
    {
        static_assert(IsView<View>(), "not a view of the account");
        if (!view || !Holds<View>(slot))
            return;
        mSlots[Index(slot)] = Slot{ViewOf(view), module};
    }
    // Empties the slot.
    void Clear(ORVCompteViewSlot slot)
    {
        if (slot < ORVCompteViewSlot::Count)
            mSlots[Index(slot)] = Slot();
    }
    // Empties every slot that holds `module`.
    void Forget(const ORVModule* module)
    {
        for (Slot& slot : mSlots)
            if (slot.module && static_cast<const ORVModule*>(slot.module) == module)
                slot = Slot();
    }
    // The view in the slot, null when it is empty (or outside the range).
    template <class View>
    View* Get(ORVCompteViewSlot slot) const
    {
        static_assert(IsView<View>(), "not a view of the account");
        if (slot >= ORVCompteViewSlot::Count)
            return nullptr;
        View* const* held = std::get_if<View*>(&mSlots[Index(slot)].view);
        return held ? *held : nullptr;
    }
    // The slot's view as a module; null when it is empty.
    ORVCompteModule* Module(ORVCompteViewSlot slot) const
    {
        return slot < ORVCompteViewSlot::Count ? mSlots[Index(slot)].module : nullptr;
    }
    // Empties the slot and hands out the module that was there (null when
    // none).
    ORVCompteModule* Take(ORVCompteViewSlot slot)
    {
        ORVCompteModule* module = Module(slot);
        Clear(slot);
        return module;
    }

private:
    using View = std::variant<std::monostate, ORVCompteBilan*, ORVCompteAffectations*, ORVCompteBilanCroise*,
                              ORVCompteTresor*, ORVCompteFiltres*, ORVCompteTitres*, ORVCompteTel*, ORVCompteNotes*,
                              ORVCompteReleves*, ORVCompteList*>;
    struct Slot {
        View view;
        ORVCompteModule* module = nullptr;
    };

    static constexpr std::size_t Index(ORVCompteViewSlot slot) { return static_cast<std::size_t>(slot); }
    template <class Class>
    static constexpr bool IsView()
    {
        return std::is_same_v<Class, ORVCompteBilan> || std::is_same_v<Class, ORVCompteAffectations> ||
               std::is_same_v<Class, ORVCompteBilanCroise> || std::is_same_v<Class, ORVCompteTresor> ||
               std::is_same_v<Class, ORVCompteFiltres> || std::is_same_v<Class, ORVCompteTitres> ||
               std::is_same_v<Class, ORVCompteTel> || std::is_same_v<Class, ORVCompteNotes> ||
               std::is_same_v<Class, ORVCompteReleves> || std::is_same_v<Class, ORVCompteList>;
    }
    // Whether `slot` is the slot, or one of the slots, of views of that class.
    template <class Class>
    static constexpr bool Holds(ORVCompteViewSlot slot)
    {
        switch (slot) {
            case ORVCompteViewSlot::Bilan0:
            case ORVCompteViewSlot::Bilan1:
            case ORVCompteViewSlot::Bilan2:
            case ORVCompteViewSlot::Bilan3: return std::is_same_v<Class, ORVCompteBilan>;
            case ORVCompteViewSlot::Affectations: return std::is_same_v<Class, ORVCompteAffectations>;
            case ORVCompteViewSlot::BilanCroise: return std::is_same_v<Class, ORVCompteBilanCroise>;
            case ORVCompteViewSlot::Tresor: return std::is_same_v<Class, ORVCompteTresor>;
            case ORVCompteViewSlot::Filtres: return std::is_same_v<Class, ORVCompteFiltres>;
            case ORVCompteViewSlot::Titres: return std::is_same_v<Class, ORVCompteTitres>;
            case ORVCompteViewSlot::Internet: return std::is_same_v<Class, ORVCompteTel>;
            case ORVCompteViewSlot::Notes: return std::is_same_v<Class, ORVCompteNotes>;
            case ORVCompteViewSlot::Releves: return std::is_same_v<Class, ORVCompteReleves>;
            case ORVCompteViewSlot::List: return std::is_same_v<Class, ORVCompteList>;
            case ORVCompteViewSlot::Count: break;
        }
        return false;
    }
    template <class Class>
    static View ViewOf(Class* view)
    {
        return View(std::in_place_type<Class*>, view);
    }

    std::array<Slot, static_cast<std::size_t>(ORVCompteViewSlot::Count)> mSlots{};
};
