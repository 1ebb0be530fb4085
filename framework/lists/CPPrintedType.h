#pragma once
// What a list's cells do with a text too wide for them on paper, where the
// reader cannot widen a column: set it in a smaller type rather than cut
// it, a figure whole, a word of a text that wraps whole, a column title
// whole.

class CPGraphicEnv;

// The smallest type a printed cell is set in; below it the text is drawn
// whole all the same, past its cell.
inline constexpr unsigned short kCPSmallestPrintedSize = 4;

// Sets the environment's type smaller, keeping its font, face and mode,
// until `text` (length-prefixed) fits `room` pixels or the type is the
// smallest.
void CPShrinkTypeToFit(CPGraphicEnv& env, const unsigned char* text, short room);
