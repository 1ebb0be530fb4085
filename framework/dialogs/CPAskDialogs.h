#pragma once
// Questions that ask for one value in a described dialog: an integer
// (dialog 901), an integer within bounds (901) and a password (905). Each
// has the text form (length-prefixed Mac Roman) and the string list form;
// "OK" (item 1, Return) answers true and writes the value, "Annuler" (item
// 2, Escape) answers false and writes nothing.
//
// The password question is asked through CPAskPasswordDialog of the
// standard dialogs; the window layer's dialog service answers it with
// CPRunPasswordDialog.

#include <cstdint>

bool CPAskLongDialog(const unsigned char* text, std::int64_t* value);
bool CPAskLongDialog(short list, short index, std::int64_t* value);
// "OK" is refused, with the range message, until the value lies within
// minimum..maximum, both included.
bool CPAskMinMaxLongDialog(const unsigned char* text, std::int64_t* value, std::int64_t minimum, std::int64_t maximum);
bool CPAskMinMaxLongDialog(short list, short index, std::int64_t* value, std::int64_t minimum, std::int64_t maximum);
// The field hides what is typed and takes up to 255 characters; on "OK"
// `password` (256 bytes) receives the whole of it.
bool CPRunPasswordDialog(const unsigned char* text, unsigned char* password);
bool CPRunPasswordDialog(short list, short index, unsigned char* password);

// A record kept for the file dialogs' callers; nothing fills or reads it.
struct MacFileDialogData {
    std::int64_t reference = 0;
    short value = -1;
    void* pointer = nullptr;
    bool flag = false;
    void* first = nullptr;
    void* second = nullptr;
    void* third = nullptr;
};
