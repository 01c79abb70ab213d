/*
 * Keeps the installed clock's pointer and swaps it on request.
 */
#include "Clock.h"

#include <utility>

TClock* TClock::installed_ = nullptr;

TClock* TClock::Install(TClock* clock) {
    return std::exchange(installed_, clock);
}
