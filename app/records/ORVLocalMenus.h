#pragma once
// The initial items of every local menu (the pop-up and pull-down buttons of
// dialogs, forms and views): a button built on a menu id asks for items 1,
// 2, 3 ... and adds each text until the first item that has none. The same
// texts name the fixed choices they stand for (months, statuses, time units,
// comparison operators, VAT kinds, payment terms, colourings, account types
// ...).

// Item `item` (from 1) of local menu `menu` into `text` (length-prefixed,
// Mac Roman, 256 bytes) and true; false, `text` untouched, when the menu has
// no such item (every menu has none below 1 or past its last).
bool gGetLocalMenuDefaultItem(short menu, short item, unsigned char* text);
