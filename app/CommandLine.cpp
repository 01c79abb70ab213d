/*
 * Turns the argument list and the locale variables into either a finished answer or a file to
 * open; it neither prints nor exits itself. MessageLanguage picks the language, which
 * ReadCommandLine takes as a parameter and uses to fetch its table through TextsIn. Help, version
 * and an unknown option end the walk over the arguments at once, while the number of files is
 * judged only after it. Nothing is kept between calls.
 */
#include "CommandLine.h"

#include <cstdlib>
#include <string_view>

#include "PatternText.h"

namespace {

// Both tables fill these fields by position, so the order here and there must agree. Neighbouring
// literals join into one string and a comma ends a field: one comma too few or too many shifts the
// texts after it.
struct TTexts {
    const char* Usage;
    const char* Help;
    const char* Unknown;  // the option follows
    const char* TooMany;  // the second FILE follows
    const char* Try;
};

// The option names and keys are the same in both.
constexpr TTexts kEnglish{
    "Usage: quellar [OPTION]... [FILE]\n",
    "Plays Conway's Game of Life (B3/S23) on a wrapping field of up to 50 x 100\n"
    "cells.\n"
    "\n"
    "FILE is a pattern in RLE (.rle) or plaintext (.cells) form, placed with its\n"
    "top left cell at the field's top left cell, as a drop of that file there\n"
    "would place it.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "  -v, --version  show the version and exit\n"
    "\n"
    "Keys beyond the plain game:\n"
    "  Ctrl+Z, Ctrl+Shift+Z, Ctrl+Y  undo, redo a change of the field: an edit,\n"
    "                                a run or a step\n"
    "  Backspace                     one generation back, in the field\n"
    "  Ctrl+V or Shift+Insert        paste a pattern at the current cell\n"
    "  Ctrl+C or Ctrl+Insert         copy the field, as RLE and as a picture\n"
    "  Ctrl+O, Ctrl+S                open a pattern file at the current cell,\n"
    "                                save the field as RLE, PNG or SVG\n"
    "  Ctrl+Shift+S                  save the run since the last edit (or the next\n"
    "                                100 generations) as an animated GIF\n"
    "  Ctrl+L                        the pattern library: choose one to place at\n"
    "                                the current cell\n"
    "  Space, Shift+arrow            toggle the current cell, move and toggle\n"
    "  Ctrl+Plus or Ctrl+=           larger cells\n"
    "  Ctrl+Minus                    smaller cells\n"
    "  Ctrl+0                        cells of ten pixels, as at the start\n"
    "  Ctrl+wheel                    larger or smaller cells around the pointer\n"
    "\n"
    "Tab and Shift+Tab move between the controls; Space, Enter or Return press\n"
    "the focused button. In the field the arrows, Page Up, Page Down, Home, End,\n"
    "Ctrl+Home and Ctrl+End move the current cell.\n",
    "quellar: unknown option '",
    "quellar: one FILE at most; also given: '",
    "Try 'quellar --help' for more information.\n",
};

constexpr TTexts kRussian{
    "Использование: quellar [ПАРАМЕТР]... [ФАЙЛ]\n",
    "Игра «Жизнь» Конвея (B3/S23) на замкнутом поле до 50 × 100 клеток.\n"
    "\n"
    "ФАЙЛ — образец в виде RLE (.rle) или простого текста (.cells); он ставится\n"
    "левой верхней клеткой в левую верхнюю клетку поля, как если бы файл\n"
    "бросили туда.\n"
    "\n"
    "  -h, --help     показать эту справку и выйти\n"
    "  -v, --version  показать версию и выйти\n"
    "\n"
    "Клавиши сверх самой игры:\n"
    "  Ctrl+Z, Ctrl+Shift+Z, Ctrl+Y  отменить, вернуть изменение поля: правку,\n"
    "                                игру или шаг\n"
    "  Backspace                     на поколение назад, в поле\n"
    "  Ctrl+V или Shift+Insert       вставить образец в текущую клетку\n"
    "  Ctrl+C или Ctrl+Insert        скопировать поле в RLE и картинкой\n"
    "  Ctrl+O, Ctrl+S                открыть файл образца в текущей клетке,\n"
    "                                сохранить поле в RLE, PNG или SVG\n"
    "  Ctrl+Shift+S                  сохранить ход игры после последней правки\n"
    "                                (или 100 следующих поколений) как анимацию GIF\n"
    "  Ctrl+L                        библиотека образцов: выбрать образец и\n"
    "                                поставить его в текущую клетку\n"
    "  Пробел, Shift+стрелка         переключить текущую клетку,\n"
    "                                шагнуть и переключить\n"
    "  Ctrl+Plus или Ctrl+=          крупнее клетки\n"
    "  Ctrl+Minus                    мельче клетки\n"
    "  Ctrl+0                        клетки в десять точек, как вначале\n"
    "  Ctrl+колесо                   крупнее или мельче клетки вокруг указателя\n"
    "\n"
    "Tab и Shift+Tab переходят между элементами окна; Пробел, Enter или Return\n"
    "нажимают кнопку в фокусе. В поле стрелки, Page Up, Page Down, Home, End,\n"
    "Ctrl+Home и Ctrl+End двигают текущую клетку.\n",
    "quellar: неизвестный параметр «",
    "quellar: не больше одного ФАЙЛА; дан ещё и «",
    "Подробнее: quellar --help\n",
};

const TTexts& TextsIn(TTextLanguage language) {
    return language == TTextLanguage::Russian ? kRussian : kEnglish;
}

// The texts and the language must belong together: what ends in its language's opening quote, and
// language picks the quote that closes it. An unknown -x in English, where ShownText leaves it
// unchanged, gives "quellar: unknown option '-x'" and then the Try line.
TCommandLine Mistake(const TTexts& texts, const char* what, const std::string& arg,
                     TTextLanguage language) {
    TCommandLine line;
    line.Exit = 2;
    const char* close = language == TTextLanguage::Russian ? "»\n" : "'\n";
    // The argument as the terminal is to show it: never a control sequence of its own.
    line.Err = std::string(what) + ShownText(arg) + close + texts.Try;
    return line;
}

}  // namespace

TTextLanguage MessageLanguage() {
    // LANGUAGE is a list of languages, read only where the locale is not the plain C one.
    const char* chosen = nullptr;
    // The order is the precedence, and a variable set to nothing counts as unset: with LC_ALL
    // empty and LC_MESSAGES unset, LANG=ru_RU.UTF-8 decides.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            chosen = value;
            break;
        }
    }
    // A string_view must not be built from a null pointer, so no locale at all becomes an empty
    // one, which counts as plain.
    const std::string_view locale = chosen ? chosen : "";
    const bool plain = locale.empty() || locale == "C" || locale == "POSIX";
    const char* languages = std::getenv("LANGUAGE");
    // Just the head of the list matters, as two characters are compared in the end: under
    // LANG=ru_RU.UTF-8, LANGUAGE=en:ru gives English. Under LANG=C, LANGUAGE=ru is ignored and the
    // result is English too.
    const std::string_view first =
        !plain && languages && *languages ? std::string_view(languages) : locale;
    return first.substr(0, 2) == "ru" ? TTextLanguage::Russian : TTextLanguage::English;
}

TCommandLine ReadCommandLine(const std::vector<std::string>& args, const std::string& version,
                             TTextLanguage language) {
    const TTexts& texts = TextsIn(language);
    // Options are read wherever they stand, as getopt reads them, and the files after them.
    std::vector<std::string> files;
    // Cleared by the first "--"; after that "-h" is a file name, and so is a second "--".
    bool options = true;
    for (const std::string& arg : args) {
        if (options && arg == "--") {
            options = false;
        } else if (options && (arg == "-h" || arg == "--help")) {
            // Files already collected are dropped here, so "a b --help" prints the help with
            // status 0, although "a b" alone is a mistake.
            return TCommandLine{0, std::string(texts.Usage) + texts.Help, {}, {}};
        } else if (options && (arg == "-v" || arg == "--version")) {
            return TCommandLine{0, "quellar " + version + "\n", {}, {}};
        } else if (options && arg.size() > 1 && arg[0] == '-') {
            // Has to stand after the known options, which would match it too. A lone "-" is too
            // short for it and counts as a file; joined letters such as "-hv" match nothing above
            // and end here.
            return Mistake(texts, texts.Unknown, arg, language);
        } else {
            files.push_back(arg);
        }
    }
    // With "a b -x" the option has already been reported, so this is not reached. Of three files
    // the message names the second.
    if (files.size() > 1) return Mistake(texts, texts.TooMany, files[1], language);
    TCommandLine line;
    // Exit stays unset on this path, which is how the caller knows to open the window.
    if (!files.empty()) line.File = files.front();
    return line;
}
