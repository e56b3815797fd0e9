#pragma once

// What a screen reader reads of the program's text boxes. Orca builds the line
// it speaks from the text's attribute runs, and the text boxes of Qt before
// 6.8 answer that each offset is an empty run of its own: Orca 43 read an
// answer of 36 as "3". Where the program runs on such a Qt, its text boxes say
// that the whole text is one run, and answer line questions with the whole
// text, as a one-line box should; everything else they answer as Qt's own do.
// From Qt 6.8 on, Qt's own serve.
void installAccessibleLineEdits();
