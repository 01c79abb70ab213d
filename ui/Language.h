#pragma once

// The languages the program's own texts are in: Russian, as the window is, and English for a
// terminal whose language is another.
enum TLanguage { lnRussian, lnEnglish };
