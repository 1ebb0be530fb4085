#pragma once
// The choices of the note and enclosure pop-ups that lists of operations
// share (the register, the details): 1 shows the note, 2 removes it; 1
// attaches a file, 2 shows it, 3 opens it, 4 removes it. Any other item
// does nothing. `Owner` has the DoUser... operations of those choices.

template <typename Owner>
void ORVRunNotePopUpChoice(Owner& owner, short item)
{
    switch (item) {
        case 1: owner.DoUserShowNote(); break;
        case 2: owner.DoUserRemoveNote(); break;
        default: break;
    }
}

template <typename Owner>
void ORVRunEnclosurePopUpChoice(Owner& owner, short item)
{
    switch (item) {
        case 1: owner.DoUserSetEnclosure(); break;
        case 2: owner.DoUserShowEnclosure(); break;
        case 3: owner.DoUserOpenEnclosure(); break;
        case 4: owner.DoUserRemoveEnclosure(); break;
        default: break;
    }
}
