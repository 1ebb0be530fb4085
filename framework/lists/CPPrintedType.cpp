/*
 * Steps the current type down one size at a time, measuring the text again after each step, until
 * it fits.
 */
#include "framework/lists/CPPrintedType.h"

#include "framework/drawing/CPGraphicEnv.h"

void CPShrinkTypeToFit(CPGraphicEnv& env, const unsigned char* text, short room)
{
    unsigned short font = 0, size = 0, mode = 0;
    unsigned char face = 0;
    env.GetTextStyle(&font, &size, &face, &mode);
    while (env.GetStringWidth(text) > room && size > kCPSmallestPrintedSize)
        env.SetTextStyle(font, --size, face, mode);
}
