/*
 * Turns an errno value into a Russian phrase through a fixed switch, and falls back to the error's
 * symbol, or else its bare number, for values the switch lacks.
 */
#include "SystemReason.h"

#include <cerrno>
#include <cstring>

std::string SystemReason(int error) {
    switch (error) {
        case ENOENT:
            return "нет такого файла или папки";
        case EACCES:
        case EPERM:
            return "нет прав доступа";
        case EROFS:
            return "файловая система только для чтения";
        case ENOSPC:
            return "на диске нет места";
        case EDQUOT:
            return "превышена дисковая квота";
        case EFBIG:
            return "файл слишком велик";
        case ENAMETOOLONG:
            return "слишком длинное имя";
        case ENOTDIR:
            return "часть пути — не папка";
        case EISDIR:
            return "это папка";
        case ELOOP:
            return "слишком много символических ссылок";
        case EIO:
            return "ошибка ввода-вывода";
        case EMFILE:
        case ENFILE:
            return "открыто слишком много файлов";
        case ENOMEM:
            return "не хватает памяти";
        case ETXTBSY:
        case EBUSY:
            return "файл занят";
        case ENXIO:
        case ENODEV:
            return "нет такого устройства";
        case EINVAL:
            return "файловая система не принимает такое имя";
        default:
            break;
    }
    // A glibc extension that gives the constant's name untranslated, or null for a number it
    // doesn't know; zero and negatives skip the lookup and take the same null path.
    const char* symbol = error > 0 ? ::strerrorname_np(error) : nullptr;
    // The temporary from to_string lives until the full expression ends, so its c_str() is still
    // valid while being appended; -5 gives "системная ошибка -5".
    return std::string("системная ошибка ") + (symbol ? symbol : std::to_string(error).c_str());
}
